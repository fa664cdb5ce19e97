#pragma once
#include <optional>
#include <string>

#include "devtools/server/GameRules.h"

namespace devserver::roulette {

// The roulette keeps its wheel on the owner's client: the server only relays its commands,
// after RouletteCommandPolicy let them through. It has no REST family.
class RouletteRules : public GameRules {
 public:
  std::string Family() const override { return "roulette"; }
  int AppId() const override;
  GameReply Handle(GameContext& context, const GameRequest& request) const override;
  std::optional<GameReply> CheckCommand(GameContext& context,
                                        const GameCommand& command) const override;
};

}  // namespace devserver::roulette
