/*
 * Answers no requests of its own, vets the commands members send to each other and announces the
 * session's players when they change.
 */
#include "devtools/server/martial/MartialRules.h"

namespace devserver::martial {

GameReply MartialRules::Handle(GameContext&, const GameRequest&) const {
  return GameReply::Error(404, "martial has no requests of its own");
}

// A returned reply is the refusal; nullopt means no objection, which is also the outcome for
// channels not named here.
std::optional<GameReply> MartialRules::CheckCommand(GameContext& context,
                                                    const GameCommand& command) const {
  if (command.channel == "CancelMatching" || command.channel == "RetryMatching") {
    if (!context.IsOwner())
      return GameReply::Error(403,
                              "only the session's owner may send " + std::string(command.channel));
    return std::nullopt;
  }
  if (command.channel == kUsersUpdatedChannel)
    return GameReply::Error(403, "the channel MartialUsersUpdated is the server's own");
  return std::nullopt;
}

// The doubled braces make nested JSON objects instead of arrays.
nlohmann::json MartialRules::UsersMessage(GameContext& context) {
  return {{"martial", {{"user_ids", context.PlayerIds()}}}};
}

void MartialRules::PushUsers(GameContext& context) {
  // Sessions of another app get no notice.
  if (context.GetSession().appId != kAppId) return;
  context.Push(kUsersUpdatedChannel, UsersMessage(context));
}

}  // namespace devserver::martial
