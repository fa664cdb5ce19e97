#pragma once
#include "devtools/server/GameRules.h"

namespace devserver {

// GET "<session>/room_ticket?app_id=<realtime app id>": a ticket that admits the caller to the
// room service as "<session>_<user>" for that app. Only live members of the session get one.
// {"user_id": "5012_77", "app_id": ..., "ticket": ..., "expires_at": UNIX seconds}
class RoomTicketRules final : public GameRules {
 public:
  static constexpr size_t kMaxAppIdLength = 64;
  std::string Family() const override { return "room_ticket"; }
  GameReply Handle(GameContext& context, const GameRequest& request) const override;
};

}  // namespace devserver
