/*
 * Builds the "content_view" events and passes them to UnityMessageManagerWrapper. The Log methods
 * choose an action and its extra parameters, and Send puts the shared ones in front. Session id
 * and round live in the current world, so a new world starts with both at 0. SetSessionId should
 * come before the first event that is to carry the id.
 */
#include "frame/bridge/FirebaseAnalytics.h"

#include <limits>

#include "engine/World.h"
#include "frame/bridge/UnityMessageManagerWrapper.h"

namespace {
struct AnalyticsState {
  int32_t sessionId = 0;
  int32_t round = 0;
};
AnalyticsState& State() {
  if (auto* w = engine::World::CurrentOrNull()) return w->Service<AnalyticsState>();
  static AnalyticsState outsideAnyWorld;  // nothing is relayed without a world anyway
  return outsideAnyWorld;
}
constexpr size_t kMaxReadyIds = 10;
}  // namespace

int32_t FirebaseAnalytics::SessionId() { return State().sessionId; }
int32_t FirebaseAnalytics::Round() { return State().round; }

// The round belongs to the session, so even setting the same id again restarts the count.
void FirebaseAnalytics::SetSessionId(int32_t id) {
  State().sessionId = id;
  State().round = 0;
}

void FirebaseAnalytics::IncrementRound() {
  auto& s = State();
  // The count stays at the largest value, because overflow of a signed integer is undefined.
  if (s.round < std::numeric_limits<int32_t>::max()) ++s.round;
}

void FirebaseAnalytics::ContentView::Send(std::string_view action,
                                          std::vector<FirebaseAnalyticsEvent::Param> extra) {
  // Extras follow action and session_id in the order given. The argument's type picks the Param
  // constructor: text is marked "s" and an int32_t "i".
  std::vector<FirebaseAnalyticsEvent::Param> params;
  params.emplace_back("action", std::string(action));
  params.emplace_back("session_id", SessionId());
  for (auto& p : extra) params.push_back(std::move(p));
  UnityMessageManagerWrapper::SendLogEvent(std::string(EventName), params);
}

void FirebaseAnalytics::ContentView::LogBoot() { Send("boot"); }
void FirebaseAnalytics::ContentView::LogLaunch() { Send("launch"); }
void FirebaseAnalytics::ContentView::LogWebSocketOpen() { Send("websocket_open"); }
void FirebaseAnalytics::ContentView::LogWebSocketClosed() { Send("websocket_closed"); }
void FirebaseAnalytics::ContentView::LogSendReady() { Send("send_ready"); }

void FirebaseAnalytics::ContentView::LogReceiveReady(const std::vector<int32_t>& readyUserIds) {
  std::string ids;
  // Ids 7 and 8 give "7,8"; an empty list gives an empty text, and the event is still sent.
  for (size_t i = 0; i < readyUserIds.size() && i < kMaxReadyIds; ++i) {
    if (i > 0) ids += ",";
    ids += std::to_string(readyUserIds[i]);
  }
  Send("receive_ready", {FirebaseAnalyticsEvent::Param("ready_user_ids", ids)});
}

void FirebaseAnalytics::ContentView::LogStart() {
  // Must come before Send, whose argument reads Round(): the first start after SetSessionId
  // reports round 1, and LogFinish repeats that 1.
  IncrementRound();
  Send("start", {FirebaseAnalyticsEvent::Param("round", Round())});
}

void FirebaseAnalytics::ContentView::LogFinish() {
  Send("finish", {FirebaseAnalyticsEvent::Param("round", Round())});
}
