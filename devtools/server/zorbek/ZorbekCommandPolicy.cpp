/*
 * Judges a command by its sender, its channel, the current turn and, for "Server" requests, the
 * message. Check returns an empty optional to let it through, or a Refusal with 422 for a
 * malformed request and 403 for a sender who may not send it. Nothing is stored here: the Turn is
 * passed in, and AfterBroadcast computes the next one from a broadcast that Check has let through,
 * so later turn checks depend on its result being kept.
 */
#include "devtools/server/zorbek/ZorbekCommandPolicy.h"

#include <array>

#include "devtools/server/JsonUtil.h"

namespace devserver::zorbek {

namespace {
// Names match exactly, including case. The array size must equal the number of names: a larger one
// would leave empty entries at the end, which an empty channel name would match.
constexpr std::array<std::string_view, 11> kBroadcasts = {"Create",
                                                          "Ready",
                                                          "SendGameData",
                                                          "EndStabbing",
                                                          "NextUser",
                                                          "UpdateGameData",
                                                          "OpenThemeConfirmDialog",
                                                          "ThemeConfirmDialogReturn",
                                                          "ThemeConfirmDialogDecision",
                                                          "Result",
                                                          "Restart"};
constexpr std::array<std::string_view, 4> kTurnRelays = {"SelectHole", "StartStabbing",
                                                         "CancelStabbing", "StopStabbing"};

// Request kinds on "Server".
constexpr int kReady = 2;
// The one kind an observer may send.
constexpr int kRequestGameData = 4;
constexpr int kEndStabbing = 10;
constexpr int kNextUser = 11;
constexpr int kOpenThemeConfirmDialog = 13;
constexpr int kResult = 16;
constexpr int kRestart = 17;

template <std::size_t N>
bool In(const std::array<std::string_view, N>& list, std::string_view channel) {
  for (std::string_view c : list)
    if (c == channel) return true;
  return false;
}

ZorbekCommandPolicy::Refusal Forbidden(std::string message) { return {403, std::move(message)}; }

std::optional<ZorbekCommandPolicy::Refusal> OnTurnOnly(const ZorbekCommandPolicy::Sender& sender,
                                                       const ZorbekCommandPolicy::Turn& turn,
                                                       std::string_view what) {
  // A userId of 0 means nobody is known to be on turn, so it must not match a sender whose id is
  // 0. The owner gets no exception here.
  if (turn.open && turn.userId != 0 && sender.userId == turn.userId) return std::nullopt;
  return Forbidden("only the player on turn may send " + std::string(what));
}
}  // namespace

bool ZorbekCommandPolicy::IsBroadcast(std::string_view channel) { return In(kBroadcasts, channel); }
bool ZorbekCommandPolicy::IsTurnRelay(std::string_view channel) { return In(kTurnRelays, channel); }

std::optional<ZorbekCommandPolicy::Refusal> ZorbekCommandPolicy::CheckServerRequest(
    const Sender& sender, const Turn& turn, const nlohmann::json* message) {
  if (!message || !message->is_object()) return Refusal{422, "a request must be an object"};
  auto kind = IntMember(*message, "network_data_type");
  if (!kind) return Refusal{422, "network_data_type must be an integer"};
  // Tested before the switch, so an observer gets 403 even for a kind that does not exist.
  if (sender.isObserver && *kind != kRequestGameData)
    return Forbidden("observers may only ask for the record");
  switch (*kind) {
    case kReady: {
      auto id = IntMember(*message, "user_id");
      if (!id || *id != sender.userId) return Forbidden("Ready must carry the sender's own id");
      return std::nullopt;
    }
    case kRequestGameData: {
      auto id = IntMember(*message, "request_user_id");
      if (!id || *id != sender.userId)
        return Forbidden("RequestGameData must carry the sender's own id");
      return std::nullopt;
    }
    // Depends on ownership alone, so the owner can restart whoever is on turn, and also when no
    // turn is open.
    case kRestart:
      if (!sender.isOwner) return Forbidden("only the session's owner may restart");
      return std::nullopt;
    case kEndStabbing:
    case kNextUser:
    case kOpenThemeConfirmDialog:
    // Kinds 14 and 15 have no constants of their own but follow the same turn rule.
    case kOpenThemeConfirmDialog + 1:
    case kOpenThemeConfirmDialog + 2:
    case kResult:
      return OnTurnOnly(sender, turn, "this request");
    default:
      return Refusal{422, "no request of kind " + std::to_string(*kind)};
  }
}

std::optional<ZorbekCommandPolicy::Refusal> ZorbekCommandPolicy::Check(
    const Sender& sender, const Turn& turn, std::string_view channel,
    const nlohmann::json* message) {
  if (channel == "Server") return CheckServerRequest(sender, turn, message);
  if (IsBroadcast(channel)) {
    // Only the sender is checked; the broadcast's content passes unread, and AfterBroadcast copes
    // with a message that lacks the turn.
    if (!sender.isOwner)
      return Forbidden("only the session's owner may send " + std::string(channel));
    return std::nullopt;
  }
  if (IsTurnRelay(channel)) {
    // Comes before the turn check, so an observer is refused even when his id is the one on turn.
    if (sender.isObserver) return Forbidden("observers do not play");
    return OnTurnOnly(sender, turn, channel);
  }
  // Channels of no kind are relayed; every client ignores them.
  return std::nullopt;
}

ZorbekCommandPolicy::Turn ZorbekCommandPolicy::AfterBroadcast(const Turn& turn,
                                                              std::string_view channel,
                                                              const nlohmann::json* message) {
  // The default Turn is closed with no player, so turn messages are refused until a new "Create".
  if (channel == "Restart") return Turn{};
  Turn next = turn;
  if (channel == "Create") next.open = true;
  // Until "Create" opens the turn, other broadcasts cannot name a player. A message without
  // mode_rule_data, as after the next check, leaves the player as he was.
  if (!next.open || !message || !message->is_object()) return next;
  const nlohmann::json* rules = ObjectMember(*message, "mode_rule_data");
  if (!rules) return next;
  // Once rules are present, the old player no longer counts: if the index or the order is
  // unusable, nobody is on turn.
  next.userId = 0;
  auto index = IntMember(*rules, "current_order");
  auto order = rules->find("order");
  // current_order is a zero-based index into order: with order [7, 9, 4], index 1 puts user 9 on
  // turn, while index 3 or -1 leaves 0.
  if (index && order != rules->end() && order->is_array() && *index >= 0 &&
      static_cast<std::size_t>(*index) < order->size())
    next.userId = AsInt32((*order)[static_cast<std::size_t>(*index)]).value_or(0);
  return next;
}

}  // namespace devserver::zorbek
