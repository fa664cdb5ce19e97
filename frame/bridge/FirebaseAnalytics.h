#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frame/bridge/FirebaseAnalyticsEvent.h"

// The analytics session of a launch and the "content_view" event every game shares. The events
// are relayed to the host (UnityMessageManagerWrapper::SendLog); the player records nothing.
class FirebaseAnalytics {
 public:
  static int32_t SessionId();
  static int32_t Round();
  // Also starts the round count again at 0.
  static void SetSessionId(int32_t id);
  static void IncrementRound();

  // The stages of a launch.
  class ContentView {
   public:
    static constexpr std::string_view EventName = "content_view";
    static void LogBoot();
    static void LogLaunch();
    static void LogWebSocketOpen();
    static void LogWebSocketClosed();
    static void LogSendReady();
    // Lists the first ten ids, joined by ",".
    static void LogReceiveReady(const std::vector<int32_t>& readyUserIds);
    // Counts a round first.
    static void LogStart();
    static void LogFinish();

   private:
    static void Send(std::string_view action,
                     std::vector<FirebaseAnalyticsEvent::Param> extra = {});
  };
};
