/*
 * Checks that an analytics event becomes a log line and, when the world's application data manager
 * permits it, a sendLog request to the fake host. Observers, stand-alone runs and worlds without
 * that manager get the log line alone. The session id and the round counter are kept between the
 * static calls, and setting a session id starts the rounds again. The tests read the requests
 * straight after each call, with no step between.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "frame/bridge/FirebaseAnalytics.h"
#include "frame/content/Resources.h"
#include "frame/bridge/UnityMessageManager.h"
#include "support/HostedWorld.h"

namespace {
// The event travels as a text inside the request's data, so a test that wants its members has to
// parse this result again.
std::string JsonEvent(const platform::FakeHost::Request& r) {
  return r.data.at("jsonEvent").get<std::string>();
}
}  // namespace

// Compares the event and the whole message as texts, so the order of members counts too. The
// session id is sent as the text "123" with type "i", and the quotes of the inner event are
// escaped once more in the outer message.
TEST(FirebaseAnalytics, RelaysContentViewAsTheExactSendLogText) {
  HostedWorld w;
  w.app->LoadKestronaUnityEnv();
  FirebaseAnalytics::SetSessionId(123);
  FirebaseAnalytics::ContentView::LogBoot();
  ASSERT_EQ(w.host->Requests().size(), 1u);
  const auto& r = w.host->Requests()[0];
  EXPECT_EQ(r.name, "sendLog");
  EXPECT_EQ(
      JsonEvent(r),
      R"({"n":"content_view","p":[{"k":"action","t":"s","v":"boot"},{"k":"session_id","t":"i","v":"123"}]})");
  EXPECT_EQ(
      r.text,
      std::string(platform::HostProtocol::kMarker) +
          R"({"id":1,"seq":"start","name":"sendLog","data":{"jsonEvent":"{\"n\":\"content_view\",\"p\":[{\"k\":\"action\",\"t\":\"s\",\"v\":\"boot\"},{\"k\":\"session_id\",\"t\":\"i\",\"v\":\"123\"}]}"}})");
  EXPECT_TRUE(w.Logged(
      "[FireBaseEvent] eventName:content_view key1:action value1:boot key2:session_id value2:123"));
}

// LogStart raises the round before sending it, while LogFinish sends the current one. A finish
// before any start therefore reports 0, two starts give 1 and 2, the next finish repeats 2, and
// the new session 6 begins at 1.
TEST(FirebaseAnalytics, CountsRoundsPerSession) {
  HostedWorld w;
  FirebaseAnalytics::SetSessionId(5);
  FirebaseAnalytics::ContentView::LogFinish();
  FirebaseAnalytics::ContentView::LogStart();
  FirebaseAnalytics::ContentView::LogStart();
  FirebaseAnalytics::ContentView::LogFinish();
  FirebaseAnalytics::SetSessionId(6);
  FirebaseAnalytics::ContentView::LogStart();
  std::vector<std::string> rounds;
  for (const auto& r : w.host->Requests()) {
    auto e = nlohmann::json::parse(JsonEvent(r));
    // Puts the parameters in the order action, round, session; the event itself carries the
    // session id second and the round third.
    rounds.push_back(e["p"][0]["v"].get<std::string>() + " " + e["p"][2]["v"].get<std::string>() +
                     " " + e["p"][1]["v"].get<std::string>());
  }
  EXPECT_EQ(rounds, (std::vector<std::string>{"finish 0 5", "start 1 5", "start 2 5", "finish 2 5",
                                              "start 1 6"}));
}

// The ids keep the order they are given in and are cut after the tenth, not sorted. Of the twelve
// ids from 12 down to 1, the last two, 2 and 1, are left out.
TEST(FirebaseAnalytics, ListsAtMostTenReadyUsers) {
  HostedWorld w;
  struct Case {
    std::vector<int32_t> ids;
    std::string text;
  } cases[] = {
      {{}, ""},
      {{7}, "7"},
      {{3, 1, 2}, "3,1,2"},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "1,2,3,4,5,6,7,8,9,10"},
      {{12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, "12,11,10,9,8,7,6,5,4,3"},
  };
  for (const auto& c : cases) {
    // Drops the previous case's request, so that the first one found below belongs to this case.
    w.host->Clear();
    FirebaseAnalytics::ContentView::LogReceiveReady(c.ids);
    auto e = nlohmann::json::parse(JsonEvent(w.host->Requests().at(0)));
    EXPECT_EQ(e["p"][2], (nlohmann::json{{"k", "ready_user_ids"}, {"t", "s"}, {"v", c.text}}));
  }
}

TEST(FirebaseAnalytics, ObserversAndStandAloneRunsOnlyLog) {
  HostedWorld w;
  FirebaseAnalytics::ContentView::LogBoot();  // before the observer flag is stored: relayed
  w.app->SetIsObserver(true);
  FirebaseAnalytics::ContentView::LogLaunch();
  w.wrapper->SendLog("quiz", "answer", "yes");
  // The single request is the boot event; the launch and quiz events after the flag reached the
  // log alone.
  EXPECT_EQ(w.host->Requests().size(), 1u);
  EXPECT_TRUE(w.Logged(
      "[FireBaseEvent] eventName:content_view key1:action value1:launch key2:session_id value2:0"));
  EXPECT_TRUE(w.Logged("[FireBaseEvent] eventName:quiz key1:answer value1:yes"));

  // From here the static calls act on this second world, as its own log shows.
  HostedWorld standAlone;
  std::string root = std::string(std::getenv("KESTRONA_TEST_OUTPUT")) + "/analytics-standalone";
  std::filesystem::create_directories(root + "/Env");
  std::ofstream(root + "/Env/kestrona-unity-env.json") << R"({"isStandAlone":true})";
  Resources::SetRoot(root);
  standAlone.app->LoadKestronaUnityEnv();
  ASSERT_TRUE(standAlone.app->IsStandAlone());
  FirebaseAnalytics::ContentView::LogSendReady();
  EXPECT_TRUE(standAlone.host->Requests().empty());
  // An event that is not sent uses up no request id either.
  EXPECT_EQ(UnityMessageManager::Of(standAlone.world).LastId(), 0);
  EXPECT_TRUE(standAlone.LoggedContaining("value1:send_ready"));
}

// Without the manager there is no way to ask about observers or stand-alone runs, and the event is
// logged but not relayed.
TEST(FirebaseAnalytics, NothingIsSentWithoutTheApplicationDataManager) {
  HostedWorld w(false);
  FirebaseAnalytics::ContentView::LogWebSocketOpen();
  EXPECT_TRUE(w.host->Requests().empty());
  EXPECT_TRUE(w.LoggedContaining("value1:websocket_open"));
}

// Every value is written as a text, and the type letter alone tells integers from strings: -12
// becomes "-12" with "i". A quote inside a string value is escaped.
TEST(FirebaseAnalyticsEvent, WritesIntegersAsDecimalTexts) {
  FirebaseAnalyticsEvent e("e", {{"a", -12}, {"b", "x\"y"}, {"c", 0}});
  EXPECT_EQ(
      e.ToJson(),
      R"({"n":"e","p":[{"k":"a","t":"i","v":"-12"},{"k":"b","t":"s","v":"x\"y"},{"k":"c","t":"i","v":"0"}]})");
  EXPECT_EQ(e.p[0].Key(), "a");
  EXPECT_EQ(e.p[0].Value(), "-12");
}
