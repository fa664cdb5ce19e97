/*
 * Answers the server's hooks for a session whose game state it does not hold. Direct requests get
 * a 404, while commands go to RouletteCommandPolicy::Check, whose refusal becomes the error reply;
 * an empty result lets the command through.
 */
#include "devtools/server/roulette/RouletteRules.h"

#include "devtools/server/roulette/RouletteCommandPolicy.h"

namespace devserver::roulette {

int RouletteRules::AppId() const { return RouletteCommandPolicy::AppId; }

GameReply RouletteRules::Handle(GameContext&, const GameRequest&) const {
  return GameReply::Error(404, "the roulette has no requests of its own");
}

std::optional<GameReply> RouletteRules::CheckCommand(GameContext& context,
                                                     const GameCommand& command) const {
  auto refusal = RouletteCommandPolicy::Check(context.IsOwner(), command.channel, command.message);
  if (!refusal) return std::nullopt;
  return GameReply::Error(refusal->status, refusal->message);
}

}  // namespace devserver::roulette
