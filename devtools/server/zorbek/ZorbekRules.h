#pragma once
#include <atomic>
#include <optional>
#include <string>

#include "devtools/server/GameRules.h"

namespace devserver::zorbek {

// The barrel game keeps its game on the owner's client: the server serves the master and
// relays the commands that ZorbekCommandPolicy lets through.
class ZorbekRules : public GameRules {
 public:
  static constexpr int kDefaultMasterVersion = 1;

  std::string Family() const override { return "zorbek"; }
  int AppId() const override;
  nlohmann::json NewRecord(GameContext& context) const override;
  GameReply Handle(GameContext& context, const GameRequest& request) const override;
  std::optional<GameReply> CheckCommand(GameContext& context,
                                        const GameCommand& command) const override;

  // The master's current version, for every server of the process (tests set it).
  static void SetMasterVersion(int version) { _masterVersion = version; }
  static int MasterVersion() { return _masterVersion; }

 private:
  GameReply Master(const GameRequest& request) const;
  static inline std::atomic<int> _masterVersion{kDefaultMasterVersion};
};

}  // namespace devserver::zorbek
