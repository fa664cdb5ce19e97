/*
 * Keeps each session's drawing as an ordered list of events in memory and serves it back by id
 * range. Handle finds the board, then Post checks a new event and Store numbers it, pushes it to
 * the others and answers the sender. Once the list passes a threshold, Store's answer also asks
 * one member to compact; that member's PATCH reaches Unify, which swaps the older events for one
 * snapshot. Ids only grow, and compaction keeps the list in id order, so History can filter by id
 * alone.
 */
#include "devtools/server/whiteboard/WhiteboardRules.h"

#include <algorithm>
#include <charconv>

#include "devtools/server/JsonUtil.h"
#include "devtools/server/RequestScope.h"
#include "engine/Base64.h"
#include "engine/PngHeader.h"

namespace devserver::whiteboard {

namespace http = boost::beast::http;

namespace {

// A bare non-negative decimal number of the history query.
std::optional<int> Bare(std::string_view text) {
  int value = 0;
  if (text.empty()) return std::nullopt;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up, so "12a" fails although 12 was read; a number too large for an
  // int fails through ec.
  if (ec != std::errc{} || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

}  // namespace

WhiteboardRules::Board& WhiteboardRules::BoardOf(GameContext& context) const {
  // Boards of sessions that have closed go with them.
  for (auto it = _boards.begin(); it != _boards.end();) {
    const Session* s = context.State().FindSession(it->first);
    it = !s || s->closed ? _boards.erase(it) : std::next(it);
  }
  // The first request of a session creates its empty board here. The reference stays good for the
  // rest of the request, as a map does not move its entries.
  return _boards[context.GetSession().id];
}

GameReply WhiteboardRules::Handle(GameContext& context, const GameRequest& request) const {
  Board& board = BoardOf(context);
  const auto& path = request.path;
  if (path.empty()) {
    if (request.method != http::verb::get) return GameReply::Error(405, "method not allowed");
    return History(context, board, request);
  }
  if (path[0] != "whiteboard_events" || path.size() > 2)
    return GameReply::Error(404, "unknown path");
  if (path.size() == 1) {
    if (request.method != http::verb::post) return GameReply::Error(405, "method not allowed");
    return Post(context, board, request);
  }
  if (request.method != http::verb::patch) return GameReply::Error(405, "method not allowed");
  return Unify(context, board, request);
}

nlohmann::json WhiteboardRules::Message(const GameContext& context, const Event& event,
                                        bool unifyRequest) const {
  // The leave count tells the asked member how many of the newest events to keep out of its
  // snapshot; it is 0 when nothing is asked.
  return {
      {"whiteboard_event",
       {{"type", event.type}, {"data", event.data}, {"id", event.id}, {"user_id", event.userId}}},
      {"chat_group_room_session_id", context.GetSession().id},
      {"unify_request", unifyRequest},
      {"unify_leave_count", unifyRequest ? _settings.leaveCount : 0}};
}

GameReply WhiteboardRules::Post(GameContext& context, Board& board,
                                const GameRequest& request) const {
  // The user id is part of the key, so two members who pick the same request key do not get each
  // other's replies. Without a key, a resent event is stored again.
  const std::string key =
      request.requestKey.empty() ? "" : std::to_string(context.UserId()) + ":" + request.requestKey;
  if (!key.empty()) {
    // A resent batch whose first send was stored: the same answer, nothing stored twice.
    if (auto it = board.replies.find(key); it != board.replies.end()) return {200, it->second};
  }
  const json* fields = request.body ? ObjectMember(*request.body, "whiteboard_event") : nullptr;
  if (!fields) return GameReply::Error(422, "whiteboard_event is required");
  auto type = fields->find("type");
  auto data = fields->find("data");
  if (type == fields->end() || !type->is_string() || data == fields->end() || !data->is_string())
    return GameReply::Error(422, "whiteboard_event needs a type and a data text");
  Event event;
  event.type = type->get<std::string>();
  event.data = data->get<std::string>();
  event.userId = context.UserId();
  // This comes before the Undo branch marks its target, so a full board cannot leave an event
  // undone with no Undo stored. Unify does not pass here and can still make room.
  if (board.events.size() >= _settings.capacity) return GameReply::Error(422, "the board is full");
  if (event.type == kAdd) {
    if (!ValidSamples(event.data))
      return GameReply::Error(422, "an Add holds 1 to 200 samples on the board");
  } else if (event.type == kClear) {
    event.data.clear();
  } else if (event.type == kUndo) {
    auto parsed = ParseBody(event.data);
    auto target = parsed && parsed->is_object() ? IntMember(*parsed, "order") : std::nullopt;
    if (!target) return GameReply::Error(422, "an Undo names the order of its event");
    auto it = std::find_if(board.events.begin(), board.events.end(),
                           [&](const Event& e) { return e.id == *target; });
    if (it == board.events.end() || it->userId != context.UserId() || it->undone ||
        (it->type != kAdd && it->type != kClear))
      return GameReply::Error(403, "only the member's own live Add or Clear can be undone");
    // Undone events stay in the list, and the flag stops a second Undo of the same event. An Undo
    // cannot itself be undone, as only Add and Clear qualify as targets.
    it->undone = true;
  } else {
    return GameReply::Error(422, "unknown event type");
  }
  GameReply reply = Store(context, board, std::move(event));
  if (!key.empty()) {
    // Only stored events are remembered; a refused one is judged afresh when resent. Keys leave in
    // the order they came, and the lookup above keeps a key from entering keyOrder twice.
    board.replies[key] = reply.body;
    board.keyOrder.push_back(key);
    if (board.keyOrder.size() > _settings.keptRequestKeys) {
      board.replies.erase(board.keyOrder.front());
      board.keyOrder.pop_front();
    }
  }
  return reply;
}

GameReply WhiteboardRules::Store(GameContext& context, Board& board, Event event) const {
  // Numbered from lastId rather than the list's size, which shrinks on compaction and would give
  // out ids again.
  event.id = ++board.lastId;
  board.events.push_back(event);
  const int me = context.UserId();
  bool ask = false;
  if (board.events.size() > _settings.unifyThreshold) {
    const auto members = context.MemberIds();
    const bool askedIsHere =
        std::find(members.begin(), members.end(), board.unifyMember) != members.end();
    // The member asked last is asked again; another is asked once that one has let the
    // leave count go by, or has gone.
    if (board.unifyMember == 0 || board.unifyMember == me || !askedIsHere ||
        board.lastId - board.askedAtId > _settings.leaveCount) {
      // With a leave count of 100 and a member asked at id 500, another member's event 601 moves
      // the request over, since 601 - 500 > 100. Only the sender's reply carries the request; the
      // push to the others does not.
      board.unifyMember = me;
      board.askedAtId = board.lastId;
      ask = true;
    }
  }
  context.PushToOthers(kEventChannel, Message(context, event, false));
  return {200, Message(context, event, ask)};
}

GameReply WhiteboardRules::Unify(GameContext& context, Board& board,
                                 const GameRequest& request) const {
  auto id = ParseId(request.path[1]);
  if (!id) return GameReply::Error(404, "unknown event");
  if (board.unifyMember == 0 || board.unifyMember != context.UserId())
    return GameReply::Error(403, "only the member asked to compact may send a snapshot");
  const json* fields = request.body ? ObjectMember(*request.body, "whiteboard_event") : nullptr;
  // The empty iterators are never read, because the condition below tests fields first.
  auto type = fields ? fields->find("type") : json::const_iterator{};
  auto data = fields ? fields->find("data") : json::const_iterator{};
  if (!fields || type == fields->end() || *type != kUnify || data == fields->end() ||
      !data->is_string())
    return GameReply::Error(422, "a Unify event with its snapshot is required");
  // With lastId 600 and a leave count of 100, ids up to 500 may be folded in. This keeps recent
  // events, which the snapshot's sender may not have drawn yet, out of the replacement.
  if (*id < 1 || *id > board.lastId - _settings.leaveCount)
    return GameReply::Error(422, "the snapshot must leave the newest events alone");
  if (!ValidSnapshot(data->get_ref<const std::string&>()))
    return GameReply::Error(422, "the snapshot must be a 512 by 1080 PNG");
  Event event{kUnify, data->get<std::string>(), *id, context.UserId(), false};
  // The snapshot takes the id of the last event it covers and goes to the front: folding up to 500
  // leaves it as 500, followed by 501 onwards. An Undo that aims at a folded Add finds no target
  // and gets a 403.
  std::erase_if(board.events, [&](const Event& e) { return e.id <= *id; });
  board.events.insert(board.events.begin(), event);
  // The request is used up, so a second snapshot is refused until Store asks again.
  board.unifyMember = 0;
  context.PushToOthers(kEventChannel, Message(context, event, false));
  return {200, Message(context, event, false)};
}

GameReply WhiteboardRules::History(GameContext& context, const Board& board,
                                   const GameRequest& request) const {
  // Both ends are inclusive and the default is the whole board. The query "5&20" gives ids 5 to 20
  // and "5" gives 5 to the newest, while "5&" is refused because its second part is empty.
  int start = 0, stop = board.lastId;
  if (!request.rawQuery.empty()) {
    std::string_view q = request.rawQuery;
    auto amp = q.find('&');
    auto first = Bare(q.substr(0, amp));
    auto second =
        amp == std::string_view::npos ? std::optional<int>(stop) : Bare(q.substr(amp + 1));
    if (!first || !second) return GameReply::Error(422, "the range is two bare numbers");
    start = *first;
    stop = *second;
  }
  json events = json::array();
  for (const Event& e : board.events) {
    if (e.id < start || e.id > stop) continue;
    events.push_back({{"type", e.type}, {"data", e.data}, {"id", e.id}, {"user_id", e.userId}});
  }
  return {200,
          {{"whiteboard_events", std::move(events)},
           {"chat_group_room_session_id", context.GetSession().id}}};
}

bool WhiteboardRules::ValidSamples(const std::string& data) {
  auto parsed = ParseBody(data);
  if (!parsed || !parsed->is_array() || parsed->empty() || parsed->size() > kMaxSamples)
    return false;
  for (const json& s : *parsed) {
    if (!s.is_array() || s.size() != 4) return false;
    std::optional<int32_t> v[4];
    for (std::size_t i = 0; i < 4; ++i) v[i] = AsInt32(s[i]);
    if (!v[0] || !v[1] || !v[2] || !v[3]) return false;
    // Both coordinates must be -1 together: [-1, -1, 0, 0] passes, but [-1, 20, 0, 0] is neither
    // this nor on the board. One bad sample refuses the whole batch.
    const bool penUp = *v[0] == -1 && *v[1] == -1;
    const bool onBoard = *v[0] >= 0 && *v[0] < kWidth && *v[1] >= 0 && *v[1] < kHeight;
    if (!(penUp || onBoard) || *v[2] < 0 || *v[2] > 5 || *v[3] < 0 || *v[3] > 3) return false;
  }
  return true;
}

bool WhiteboardRules::ValidSnapshot(const std::string& data) {
  auto parsed = ParseBody(data);
  if (!parsed || !parsed->is_object()) return false;
  // A missing or non-integer member is an empty optional, which differs from any number and so
  // fails too. The size is tested twice, as stated in the JSON and as read from the PNG bytes,
  // since the two could disagree.
  if (IntMember(*parsed, "width") != kWidth || IntMember(*parsed, "height") != kHeight)
    return false;
  auto png = parsed->find("data");
  if (png == parsed->end() || !png->is_string()) return false;
  auto bytes = engine::base64::Decode(png->get_ref<const std::string&>());
  if (!bytes) return false;
  auto size = engine::png::ReadSize(*bytes);
  return size && size->width == static_cast<uint32_t>(kWidth) &&
         size->height == static_cast<uint32_t>(kHeight);
}

}  // namespace devserver::whiteboard
