/*
 * Talks to the game server to get a player into a running session and packs the outcome into the
 * two JSON texts a host would hand over. A small client sends one request at a time and turns the
 * asynchronous answer into a blocking call by running the world's io_context itself. The
 * preparation goes from group to room to session, creates or joins the session as needed, and then
 * reads the room again so that the result reflects the server's own records. The first step that
 * fails sets the error text and ends the whole preparation.
 */
#include "HostedSession.h"

#include <boost/asio/io_context.hpp>
#include <chrono>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/World.h"
#include "platform/net/HttpClient.h"
#include "platform/net/NetServices.h"

namespace {

using nlohmann::json;
// Longer than either 15-second timeout set on the request, which leaves the HTTP client time to
// report such a timeout itself before the wait gives up with "no answer".
constexpr auto kExchangeLimit = std::chrono::seconds(20);

// Holds references to the arguments of Prepare, so it must not outlive that call. `error` is the
// caller's own string: a failed Send has already filled it, and Prepare can simply return.
struct Client {
  engine::World& world;
  std::string server;
  const KestronaUnityEnvDummyPlayerData& player;
  std::string& error;

  // One request, waited for on the world's io_context; nullopt (with `error`) unless it
  // answered 2xx with a JSON object.
  std::optional<json> Send(platform::HttpMethod method, const std::string& path,
                           const json& body = nullptr) {
    platform::HttpRequest request;
    request.method = method;
    request.url = server + path;
    request.headers = {{"Authorization", "Bearer " + player.token},
                       {"X-Device-Id", player.device_id},
                       {"Content-Type", "application/json"},
                       {"Accept", "application/json"}};
    // A null body means none is sent, while an empty object is sent as "{}"; the request that
    // enters the room relies on that difference.
    if (!body.is_null()) request.body = body.dump();
    request.keepAlive = false;
    request.connectTimeoutSeconds = request.requestTimeoutSeconds = 15;
    std::optional<platform::HttpResult> result;
    platform::NetServices::Of(world).Http().Send(
        std::move(request), [&result](platform::HttpResult r) { result = std::move(r); });
    auto& io = world.Io();
    auto deadline = std::chrono::steady_clock::now() + kExchangeLimit;
    while (!result && std::chrono::steady_clock::now() < deadline) {
      // An io_context that ran out of work is stopped, and running it again would return at once.
      // The restart makes every round able to wait for new work.
      io.restart();
      // Handles at most one event and waits no longer than 100 ms, so the deadline is looked at
      // regularly even when nothing arrives.
      io.run_one_for(std::chrono::milliseconds(100));
    }
    std::string what = std::string(platform::HttpMethodName(method)) + " " + path;
    if (!result) {
      error = what + ": no answer";
      return std::nullopt;
    }
    // Has to come before the status and body are read: here the exchange itself failed, and the
    // text comes from the client instead of the server.
    if (!result->Finished()) {
      error = what + ": " + result->error;
      return std::nullopt;
    }
    // Parsing without exceptions gives a discarded value for bad JSON, which the is_object test
    // below rejects. A 2xx answer with an empty body therefore counts as a failure too.
    json reply = json::parse(result->response->body, nullptr, false);
    if (result->Status() < 200 || result->Status() >= 300 || !reply.is_object()) {
      error = what + ": status " + std::to_string(result->Status()) + " " +
              result->response->body.substr(0, 200);
      return std::nullopt;
    }
    return reply;
  }
};

// The room's first session, or null.
json FirstSession(const json& roomUsers) {
  // Stays null when a key is missing or has an unexpected type, so such a room is treated like one
  // without a session.
  const json* sessions = nullptr;
  if (auto room = roomUsers.find("chat_group_room"); room != roomUsers.end() && room->is_object())
    if (auto s = room->find("chat_group_room_sessions"); s != room->end() && s->is_array())
      sessions = &*s;
  return sessions && !sessions->empty() ? sessions->front() : json();
}

// The member entry of `userId` in a session, or null.
json MemberOf(const json& session, int32_t userId) {
  if (!session.is_object()) return {};
  for (const auto& member : session.value("chat_group_room_session_users", json::array())) {
    // Entries that are not objects are skipped, since value() on them would throw.
    if (!member.is_object()) continue;
    const json user = member.value("user", json::object());
    if (user.is_object() && user.value("id", 0) == userId) return member;
  }
  return {};
}

}  // namespace

// Each step needs the ids found by the one before it, so the order is fixed. On failure it returns
// nullopt with `error` set, but requests already sent keep their effect: the player may have
// entered the room by then.
std::optional<HostedSession> HostedSession::Prepare(engine::World& world, const std::string& server,
                                                    const KestronaUnityEnvDummyPlayerData& player,
                                                    int32_t appId, const std::string& groupName,
                                                    const std::string& dummyInitValue,
                                                    std::string& error) {
  using platform::HttpMethod;
  Client client{world, server, player, error};
  auto groups = client.Send(HttpMethod::Get, "/v1/chat_groups");
  if (!groups) return std::nullopt;
  int32_t groupId = 0;
  // The first group serves as a fallback and a later one with the wanted name replaces it. With
  // groups 3 "A" and 7 "B", asking for "B" takes 3 and then 7; asking for "C" stays at 3.
  for (const auto& group : groups->value("chat_groups", json::array()))
    if (group.is_object() && (groupId == 0 || group.value("name", "") == groupName))
      groupId = group.value("id", 0);
  if (groupId == 0) {
    error = "the player belongs to no chat group";
    return std::nullopt;
  }
  std::string groupPath = "/v1/chat_groups/" + std::to_string(groupId);
  auto rooms = client.Send(HttpMethod::Get, groupPath + "/chat_group_rooms");
  if (!rooms) return std::nullopt;
  auto roomList = rooms->value("chat_group_rooms", json::array());
  if (roomList.empty() || !roomList.front().is_object()) {
    error = "the chat group has no room";
    return std::nullopt;
  }
  int32_t roomId = roomList.front().value("id", 0);
  std::string roomPath = groupPath + "/chat_group_rooms/" + std::to_string(roomId);
  // Sent before the users are read, so that the player is in the room when the session is looked
  // for. The reply's content is not needed, just its success.
  if (!client.Send(HttpMethod::Post, roomPath + "/chat_group_room_users", json::object()))
    return std::nullopt;
  auto roomUsers = client.Send(HttpMethod::Get, roomPath + "/chat_group_room_users");
  if (!roomUsers) return std::nullopt;

  json session = FirstSession(*roomUsers);
  if (session.is_null()) {
    // No game runs in the room: this player opens one for everyone in it.
    auto candidates =
        client.Send(HttpMethod::Get, roomPath + "/chat_group_room_sessions/candidates");
    if (!candidates) return std::nullopt;
    json ids = json::array();
    for (const auto& user : candidates->value("users", json::array()))
      if (user.is_object()) ids.push_back(user.value("id", 0));
    // With no candidates listed, the session is opened for this player alone instead of with an
    // empty list.
    if (ids.empty()) ids.push_back(player.id);
    json body = {{"chat_group_room_session",
                  {{"app_type", "internal"}, {"app_id", appId}, {"user_ids", ids}}}};
    if (!client.Send(HttpMethod::Post, roomPath + "/chat_group_room_sessions", body))
      return std::nullopt;
  } else if (MemberOf(session, player.id).is_null()) {
    json body = {{"chat_group_room_session_user",
                  {{"user_id", player.id}, {"is_owner", false}, {"is_observer", false}}}};
    if (!client.Send(HttpMethod::Post,
                     roomPath + "/chat_group_room_sessions/" +
                         std::to_string(session.value("id", 0)) + "/chat_group_room_session_users",
                     body))
      return std::nullopt;
  }
  // Read again because the replies to creating and joining were not kept. The session's id and the
  // player's entry come from this second reading in all three cases: created, joined or already a
  // member.
  roomUsers = client.Send(HttpMethod::Get, roomPath + "/chat_group_room_users");
  if (!roomUsers) return std::nullopt;
  session = FirstSession(*roomUsers);
  json me = MemberOf(session, player.id);
  if (me.is_null()) {
    error = "the room's session does not list the player";
    return std::nullopt;
  }

  HostedSession out;
  out.sessionId = session.value("id", 0);
  // Taken from the server's entry for the player, not assumed from having opened the session.
  out.isOwner = me.value("is_owner", false);
  // The given text serves as a base: its other keys are kept, while those set below overwrite any
  // of the same name. Text that is not a JSON object is replaced by an empty one.
  json init = json::parse(dummyInitValue, nullptr, false);
  if (!init.is_object()) init = json::object();
  init["api_host"] = server;
  init["token"] = player.token;
  init["device_id"] = player.device_id;
  init["user_id"] = player.id;
  init["chat_group_id"] = groupId;
  init["chat_group_room_id"] = roomId;
  init["chat_group_room_session_id"] = out.sessionId;
  init["is_observer"] = me.value("is_observer", false);
  init["build_env"] = "development";
  out.initValue = init.dump();
  out.session = json{{"chat_group_room_session", session}}.dump();
  return out;
}
