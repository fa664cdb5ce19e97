/*
 * Hands a live member of a session a ticket for the room service, after checking method and path,
 * then membership, then the app id.
 */
#include "devtools/server/RoomTicketRules.h"

#include "devtools/server/RoomTicket.h"

namespace devserver {

GameReply RoomTicketRules::Handle(GameContext& context, const GameRequest& request) const {
  if (request.method != boost::beast::http::verb::get || !request.path.empty())
    return GameReply::Error(404, "not found");
  if (!context.GetSession().LiveEntryOf(context.UserId()))
    return GameReply::Error(403, "not a member of this session");
  auto app = request.query.find("app_id");
  if (app == request.query.end() || app->second.empty() || app->second.size() > kMaxAppIdLength)
    return GameReply::Error(400, "app_id missing");
  std::string userId =
      std::to_string(context.GetSession().id) + "_" + std::to_string(context.UserId());
  // Taken from the system clock, not from the game rules' clock, so setting or stepping that one
  // doesn't alter a ticket's life. The same number is signed and returned as expires_at.
  int64_t expiresAt = RoomTicket::UnixNow() + RoomTicket::kLifetimeSeconds;
  GameReply reply;
  reply.body = {{"user_id", userId},
                {"app_id", app->second},
                {"ticket", RoomTicket::Issue(RoomTicket::RunKey(), app->second, userId, expiresAt)},
                {"expires_at", expiresAt}};
  return reply;
}

}  // namespace devserver
