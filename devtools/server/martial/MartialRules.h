#pragma once
#include <optional>
#include <string>

#include "devtools/server/GameRules.h"

namespace devserver::martial {

// Martial plays over the realtime room service; the game server only relays its matchmaking
// commands between the members of a session and tells them when the session's users change.
class MartialRules : public GameRules {
 public:
  static constexpr int kAppId = 22;
  static constexpr const char* kUsersUpdatedChannel = "MartialUsersUpdated";

  std::string Family() const override { return "martial"; }
  int AppId() const override { return kAppId; }
  GameReply Handle(GameContext& context, const GameRequest& request) const override;
  // Cancelling and retrying the matchmaking is the owner's decision; "Server" asks the owner
  // for one and may come from any member. The users' notice is the server's alone.
  std::optional<GameReply> CheckCommand(GameContext& context,
                                        const GameCommand& command) const override;
  void OnUserJoined(GameContext& context) const override { PushUsers(context); }
  void OnUserLeft(GameContext& context) const override { PushUsers(context); }

  // {"martial": {"user_ids": [...]}} with the session's players (observers apart).
  static nlohmann::json UsersMessage(GameContext& context);

 private:
  static void PushUsers(GameContext& context);
};

}  // namespace devserver::martial
