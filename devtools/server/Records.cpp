/*
 * Turns the server's state into the JSON that clients receive and into finished text frames for
 * the sockets. Small records nest in larger ones: a user inside a session entry, entries inside a
 * session, sessions inside a room. Entries and member lists hold ids, and the users behind them
 * are looked up in the state when a record is built, so it shows their connection state at that
 * moment. Nothing here changes the state.
 */
#include "devtools/server/Records.h"

#include "devtools/server/ApiTypes.h"
#include "devtools/server/JsonUtil.h"

namespace devserver {

ApiReply ErrorReply(unsigned status, std::string_view message) {
  ApiReply r;
  r.status = status;
  r.body = ErrorBody(message);
  return r;
}

nlohmann::json Records::UserJson(const User& user) const {
  return {{"id", user.id},
          {"name", user.name},
          {"gender", user.gender},
          {"user_image", ImageUrl("user_images/" + std::to_string(user.id) + ".png")},
          {"twitter_id", user.twitterId},
          {"is_connected", user.connections > 0}};
}

// An id without a user still gives a record that holds just the id, e.g. {"id":42}. Lists built
// from ids therefore keep their length, and a reader can't count on a name being there.
nlohmann::json Records::UserJson(int userId) const {
  if (const User* u = _state->FindUser(userId)) return UserJson(*u);
  return {{"id", userId}};
}

nlohmann::json Records::SessionUserJson(const SessionUser& entry) const {
  return {{"id", entry.id},
          {"is_player", !entry.isObserver && !entry.isDeleted},
          {"is_deleted", entry.isDeleted},
          {"is_owner", entry.isOwner},
          {"is_observer", entry.isObserver},
          {"user", UserJson(entry.userId)}};
}

nlohmann::json Records::SessionJson(const Session& session) const {
  // An explicit empty array, because a default json value is null: a session without live entries
  // would otherwise be sent as null instead of [].
  nlohmann::json users = nlohmann::json::array();
  for (const auto& entry : session.users) {
    if (!entry.isDeleted) users.push_back(SessionUserJson(entry));
  }
  return {{"id", session.id},
          {"app_id", session.appId},
          {"app_type", session.appType},
          {"chat_group_room_session_users", std::move(users)}};
}

nlohmann::json Records::RoomJson(const Room& room, std::vector<nlohmann::json> sessions) const {
  nlohmann::json users = nlohmann::json::array();
  for (int id : room.userIds) users.push_back(UserJson(id));
  return {{"id", room.id},
          {"name", room.name},
          {"chat_group_id", room.groupId},
          {"users", std::move(users)},
          {"chat_group_room_sessions", std::move(sessions)}};
}

nlohmann::json Records::GroupJson(const ChatGroup& group) const {
  nlohmann::json users = nlohmann::json::array();
  for (int id : group.userIds) users.push_back(UserJson(id));
  return {
      {"id", group.id}, {"type", group.type}, {"name", group.name}, {"users", std::move(users)}};
}

nlohmann::json Records::SessionUpdate(const Session& session) const {
  nlohmann::json update = {{"id", session.id}, {"match", session.closed ? "closed" : "playing"}};
  nlohmann::json guests = nlohmann::json::array();
  for (const auto& entry : session.users) {
    if (entry.isDeleted) continue;
    nlohmann::json user = UserJson(entry.userId);
    user["is_observer"] = entry.isObserver;
    if (entry.isOwner) {
      update["owner"] = std::move(user);
    } else {
      guests.push_back(std::move(user));
    }
  }
  // Reached when no live entry is an owner, so an owner entry found below is a deleted one. That
  // user may still have a socket open, hence the forced false. If no entry is an owner, the update
  // has no "owner" key.
  if (!update.contains("owner")) {
    // The owner left: report their record as disconnected so that guests notice.
    for (const auto& entry : session.users) {
      if (entry.isOwner) {
        nlohmann::json user = UserJson(entry.userId);
        user["is_connected"] = false;
        update["owner"] = std::move(user);
        break;
      }
    }
  }
  update["guests"] = std::move(guests);
  return update;
}

// True for "system" alone or followed by anything but a lowercase ASCII letter. "SYSTEM",
// "systemUpdate" and "system_x" match; "Systematic" doesn't, as its seventh character is 'a'.
bool Records::IsSystemChannel(std::string_view channel) {
  constexpr std::string_view kPrefix = "system";
  if (channel.size() < kPrefix.size()) return false;
  for (std::size_t i = 0; i < kPrefix.size(); ++i) {
    char c = channel[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kPrefix[i]) return false;
  }
  // "systemSessionUpdate" and its kin, in any case; "Systematic" is a word of its own.
  return channel.size() == kPrefix.size() || channel[kPrefix.size()] < 'a' ||
         channel[kPrefix.size()] > 'z';
}

// A null pointer leaves the "message" key out, while a pointer to a JSON null writes
// "message":null.
std::shared_ptr<const std::string> Records::ChannelFrame(std::string_view channel,
                                                         const nlohmann::json* message) {
  // Written straight out, without a tree that copies the message: the same text as dumping
  // {"identifier":{"channel":...},"message":...}, whose keys are already in order.
  auto frame = std::make_shared<std::string>();
  // The fixed text, with the message key and the channel's quotes, comes to 40 characters, so 48
  // covers it. The message itself may still make the string grow.
  frame->reserve(channel.size() + 48);
  frame->append(R"({"identifier":{"channel":)");
  AppendDump(*frame, nlohmann::json(channel));
  frame->push_back('}');
  if (message) {
    frame->append(R"(,"message":)");
    AppendDump(*frame, *message);
  }
  frame->push_back('}');
  return frame;
}

std::shared_ptr<const std::string> Records::SessionUpdateFrame(const Session& session) const {
  nlohmann::json frame = {{"type", kSessionUpdateType},
                          {"system", {{"session_update", SessionUpdate(session)}}}};
  return std::make_shared<const std::string>(Dump(frame));
}

}  // namespace devserver
