/*
 * Checks the message exchange between the wrapper and the host, with the fake host in the host's
 * place. A wrapper call takes the next id from its world's UnityMessageManager and sends the
 * marker followed by JSON; a callback then waits under that id until a reply with the same id and
 * seq "end" is handled. The tests hand in replies and run a Step before looking at the outcome.
 * Dummy mode bypasses all this and answers from asset files before the call returns. The last test
 * covers notifications that the host addresses to an object by name.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "frame/bridge/NativeMessageReceiver.h"
#include "frame/content/Resources.h"
#include "frame/bridge/UnityMessageManager.h"
#include "support/HostedWorld.h"

using common::Constants;
using platform::HostProtocol;

namespace {
// Held as a std::string so that the tests can join raw literals to it with +.
const std::string kMarker(HostProtocol::kMarker);
}

// One counter serves all kinds of request, so four different calls get the ids 1 to 4.
TEST(UnityMessageManagerWrapper, NumbersEveryRequestFromOneInSendOrder) {
  HostedWorld w;
  w.wrapper->GetAppID([](Constants::ApplicationID) {});
  w.wrapper->HideNextContentList();
  w.wrapper->CloseWebView();
  w.wrapper->OpenWebView("https://example.com/help?a=1&b=2");
  const auto& sent = w.host->Requests();
  ASSERT_EQ(sent.size(), 4u);
  for (size_t i = 0; i < sent.size(); ++i) {
    EXPECT_EQ(sent[i].id, static_cast<int32_t>(i + 1));
    EXPECT_EQ(sent[i].seq, "start");
  }
  EXPECT_EQ(w.host->Names(), (std::vector<std::string>{"getAppID", "hideNextContentList",
                                                       "closeWebView", "openWebView"}));
  // A request without arguments still carries the data member, as null; its log line shows nothing
  // after "data:".
  EXPECT_EQ(sent[0].text, kMarker + R"({"id":1,"seq":"start","name":"getAppID","data":null})");
  EXPECT_EQ(sent[3].data, (nlohmann::json{{"url", "https://example.com/help?a=1&b=2"}}));
  EXPECT_TRUE(w.Logged("SendMessageWrapper name:getAppID data:"));
  EXPECT_TRUE(w.Logged(
      R"(SendMessageWrapper name:openWebView data:{"url":"https://example.com/help?a=1&b=2"})"));
}

// The id alone decides which callback gets a reply. Here 1 asks for the app id, 2 for the init
// values and 3 for the session, and false asks the host instead of the dummy files.
TEST(UnityMessageManagerWrapper, MatchesRepliesToTheirRequestsByIdInAnyOrder) {
  HostedWorld w;
  std::vector<std::string> calls;
  w.wrapper->GetAppID(
      [&](Constants::ApplicationID id) { calls.push_back("app " + std::to_string(int(id))); });
  w.wrapper->GetInitValue(
      [&](const KestronaInitData& d) { calls.push_back("init " + std::to_string(d.user_id)); },
      false);
  w.wrapper->GetChatRoomSession(
      [&](const KestronaChatRoomSessionDataAll& s) {
        calls.push_back("session " + std::to_string(s.chat_group_room_session.id));
      },
      false);
  // Replies are handled in the order they arrive, so the session callback runs before the init
  // callback although it was requested later.
  w.host->Reply(3, R"({"chat_group_room_session":{"id":77}})");
  w.host->Reply(2, R"({"user_id":5})");
  w.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"session 77", "init 5"}));
  // Request 1 stayed pending through the earlier step, so a late reply still finds its callback.
  w.host->Reply(1, R"({"app_id":16})");
  w.Step();
  EXPECT_EQ(calls.back(), "app 16");
  EXPECT_EQ(UnityMessageManager::Of(w.world).PendingCount(), 0u);
}

// Separates two outcomes. A text that is no valid reply leaves the request pending, while a reply
// with the right id but no text as data ends the request without running its callback.
TEST(UnityMessageManagerWrapper, IgnoresDuplicatesStrangersAndRepliesWithoutAText) {
  HostedWorld w;
  int appCalls = 0, initCalls = 0;
  w.wrapper->GetAppID([&](Constants::ApplicationID) { ++appCalls; });             // 1
  w.wrapper->GetInitValue([&](const KestronaInitData&) { ++initCalls; }, false);  // 2
  w.wrapper->GetAppID([&](Constants::ApplicationID) { ++appCalls; });             // 3
  w.wrapper->GetAppID([&](Constants::ApplicationID) { ++appCalls; });             // 4
  auto& manager = UnityMessageManager::Of(w.world);

  // This reply removes request 1, so the repeated one below finds nothing to call and the count
  // stays at 1.
  w.host->Reply(1, R"({"app_id":4})");
  w.host->Reply(1, R"({"app_id":4})");                                    // second reply to 1
  w.host->Reply(99, R"({"app_id":4})");                                   // never sent
  w.host->DeliverText(R"({"id":2,"seq":"end","name":"x","data":"{}"})");  // no marker
  w.host->DeliverText(kMarker + R"({"id":2,"seq":"start","name":"x","data":"{}"})");  // not a reply
  w.host->ReplyValue(3, nullptr);  // null data: leaves, calls nothing
  w.host->DeliverText(kMarker +
                      R"({"id":4,"seq":"end","name":"x"})");  // no data: leaves, calls nothing
  w.Step();
  EXPECT_EQ(appCalls, 1);
  EXPECT_EQ(initCalls, 0);
  // Neither of the two texts with id 2 counted as a reply, so the request still waits.
  EXPECT_TRUE(manager.IsPending(2));
  EXPECT_FALSE(manager.IsPending(3));
  EXPECT_FALSE(manager.IsPending(4));

  // The data must be a text that holds JSON. The number 12 ends the request, but the callback does
  // not run.
  w.host->ReplyValue(2, 12);  // data that is not a string
  w.Step();
  EXPECT_EQ(initCalls, 0);
  EXPECT_EQ(manager.PendingCount(), 0u);
}

TEST(UnityMessageManagerWrapper, DropsMalformedTextsWithALogLineThatHidesTheirContent) {
  HostedWorld w;
  int calls = 0;
  w.wrapper->GetInitValue([&](const KestronaInitData&) { ++calls; }, false);
  // The data text is never closed, so the message cannot be parsed although it carries the right
  // id and seq "end". Its token must not show up in the log line about the failure.
  const std::string secret =
      R"({"id":1,"seq":"end","name":"x","data":"{\"token\":\"abcdefghijklmnop\"})";
  // The texts are a bare marker, a cut-off object, an array, the unclosed message, an object
  // without an id, and bytes that are not valid UTF-8.
  for (std::string text : {kMarker, kMarker + "{", kMarker + "[]", kMarker + secret,
                           kMarker + R"({"seq":"end"})", kMarker + "\xff\xfe{"})
    w.host->DeliverText(text);
  w.Step();
  EXPECT_EQ(calls, 0);
  // The broken reply named id 1, yet the request is kept, so a proper reply could still answer it.
  EXPECT_TRUE(UnityMessageManager::Of(w.world).IsPending(1));
  EXPECT_TRUE(w.LoggedContaining("dropped a malformed host message"));
  EXPECT_FALSE(w.LoggedContaining("abcdefghijklmnop"));
}

TEST(UnityMessageManagerWrapper, TypedRepliesThatCannotBeReadCallNothing) {
  HostedWorld w;
  std::vector<int> apps;
  int inits = 0;
  w.wrapper->GetAppID([&](Constants::ApplicationID id) { apps.push_back(int(id)); });
  w.wrapper->GetAppID([&](Constants::ApplicationID id) { apps.push_back(int(id)); });
  w.wrapper->GetAppID([&](Constants::ApplicationID id) { apps.push_back(int(id)); });
  w.wrapper->GetInitValue([&](const KestronaInitData&) { ++inits; }, false);
  w.host->Reply(1, R"({"other":1})");       // no app_id: no call
  w.host->Reply(2, R"({"app_id":"16"})");   // not a number: None
  w.host->Reply(3, R"({"app_id":1e300})");  // out of range: None, no undefined conversion
  w.host->Reply(4, R"([1,2])");             // init values that are no object
  w.Step();
  // The two zeros come from requests 2 and 3, whose callbacks run with None; request 1 had no
  // app_id and made no call.
  EXPECT_EQ(apps, (std::vector<int>{0, 0}));
  EXPECT_EQ(inits, 0);
}

TEST(UnityMessageManagerWrapper, MapsTheHostRecordsLenientlyAndInFull) {
  HostedWorld w;
  // The callbacks get their record by reference and copy it out here, so that it can be checked
  // after the step.
  KestronaInitData init;
  KestronaChatRoomSessionDataAll session;
  w.wrapper->GetInitValue([&](const KestronaInitData& d) { init = d; }, false);
  w.wrapper->GetChatRoomSession([&](const KestronaChatRoomSessionDataAll& s) { session = s; },
                                false);
  // The user id has the wrong type and "extra" is an unknown member; neither stops the rest from
  // being read.
  w.host->Reply(
      1, R"({"chat_group_id":3,"api_host":"http://h","device_id":"d","token":"t","user_id":"oops",
    "chat_group_room_id":4,"chat_group_room_session_id":5,"platform":"android","app_version":"1.2",
    "accept_language":"ja","is_observer":true,"matching_mode":2,"build_env":"staging","extra":[1]})");
  w.host->Reply(2, R"({"chat_group_room_session":{"id":9,"app_id":16,"app_type":"game",
    "chat_group_room_session_users":[
      {"is_player":true,"is_owner":false,"user":{"id":1,"name":"A"}},
      {"is_player":true,"is_owner":true,"user":{"id":2,"name":"B","user_image":"http://i","is_connected":true}}]}})");
  w.Step();
  EXPECT_EQ(init.chat_group_id, 3);
  EXPECT_EQ(init.api_host, "http://h");
  EXPECT_EQ(init.user_id, 0);  // a member of another type keeps its default
  EXPECT_EQ(init.chat_group_room_session_id, 5);
  EXPECT_TRUE(init.is_observer);
  EXPECT_EQ(init.matching_mode, Constants::MatchingMode::Versus);
  EXPECT_EQ(init.build_env, "staging");
  const auto& s = session.chat_group_room_session;
  EXPECT_EQ(s.id, 9);
  ASSERT_EQ(s.chat_group_room_session_users.size(), 2u);
  EXPECT_EQ(s.chat_group_room_session_users[1].user.user_image, "http://i");
  // The owner is found by is_owner and not by position: the second user is marked, so the result
  // is 2.
  EXPECT_EQ(s.OwnerUserID(), 2);
  // With no users there is no owner, and the result is 0 together with a log line.
  KestronaChatRoomSessionData noOwner;
  EXPECT_EQ(noOwner.OwnerUserID(), 0);
  EXPECT_TRUE(w.Logged("OwnerUserID Is 0"));
}

// With true as the last argument, the wrapper reads the packaged dummy file and runs the callback
// within the call, so no step is needed. The optionals show whether a callback ran at all.
TEST(UnityMessageManagerWrapper, DummyModeAnswersFromThePackageAtOnceWithoutAnId) {
  HostedWorld w;
  std::optional<KestronaInitData> init;
  std::optional<KestronaChatRoomSessionDataAll> session;
  w.wrapper->GetInitValue([&](const KestronaInitData& d) { init = d; }, true);
  ASSERT_TRUE(init);  // before the call returned
  w.wrapper->GetChatRoomSession([&](const KestronaChatRoomSessionDataAll& s) { session = s; },
                                true);
  ASSERT_TRUE(session);
  EXPECT_EQ(init->build_env, "development");
  EXPECT_FALSE(session->chat_group_room_session.chat_group_room_session_users.empty());
  EXPECT_TRUE(w.host->Requests().empty());
  EXPECT_EQ(UnityMessageManager::Of(w.world).LastId(), 0);
  EXPECT_TRUE(w.LoggedContaining("GetInitValue:{"));
  EXPECT_TRUE(w.LoggedContaining("GetChatRoomSession:{"));
  // The dummy answers used no id, so the first real request still gets 1.
  w.wrapper->GetAppID([](Constants::ApplicationID) {});
  EXPECT_EQ(w.host->Requests().front().id, 1);
}

TEST(UnityMessageManagerWrapper, DummyModeMasksTheTokenInTheLog) {
  HostedWorld w;
  std::string root = std::string(std::getenv("KESTRONA_TEST_OUTPUT")) + "/frame-dummy-assets";
  std::filesystem::create_directories(root + "/Dummy");
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before the wrapper reads it.
  std::ofstream(root + "/Dummy/DummyInitData.json")
      << R"({"token":"secret-token-0123456789","user_id":7,"build_env":"development"})";
  Resources::SetRoot(root);
  std::optional<KestronaInitData> init;
  w.wrapper->GetInitValue([&](const KestronaInitData& d) { init = d; }, true);
  ASSERT_TRUE(init);
  EXPECT_EQ(init->token, "secret-token-0123456789");  // the record keeps it
  EXPECT_FALSE(w.LoggedContaining("secret-token-0123456789"));
  // The log keeps the first four characters of the token and puts four asterisks in place of the
  // rest.
  EXPECT_TRUE(w.LoggedContaining(R"("token":"secr****")"));

  // A missing dummy file calls nothing.
  int calls = 0;
  w.wrapper->GetChatRoomSession([&](const KestronaChatRoomSessionDataAll&) { ++calls; }, true);
  EXPECT_EQ(calls, 0);
}

// The query is asked on each call, so changing the captured flag takes effect at once. A skipped
// call takes no id, and the first one sent therefore gets 1.
TEST(UnityMessageManagerWrapper, SkipsShowNextContentListWhileTheTapperRuns) {
  HostedWorld w;
  bool tapping = true;
  UnityMessageManagerWrapper::SetAutoTappingQuery([&] { return tapping; });
  w.wrapper->ShowNextContentList();
  EXPECT_TRUE(w.host->Requests().empty());
  EXPECT_EQ(UnityMessageManager::Of(w.world).LastId(), 0);
  tapping = false;
  w.wrapper->ShowNextContentList();
  ASSERT_EQ(w.host->Requests().size(), 1u);
  EXPECT_EQ(w.host->Requests()[0].id, 1);
}

TEST(UnityMessageManagerWrapper, ResetSessionLogsItsReply) {
  HostedWorld w;
  w.wrapper->ResetSession();
  w.wrapper->ShowFooter();
  w.wrapper->HideFooter();
  // The reset was sent first and so has id 1; the footer requests have 2 and 3 and get no reply.
  w.host->Reply(1, "{}");
  w.Step();
  EXPECT_TRUE(w.Logged("resetSession:"));
  EXPECT_EQ(w.host->Names(),
            (std::vector<std::string>{"resetSession", "showFooter", "hideFooter"}));
}

// The counter belongs to the world. The second world begins at 1 while the first one still exists
// and stays at 2.
TEST(UnityMessageManagerWrapper, EachPlayerKeepsItsOwnCounter) {
  HostedWorld a;
  a.wrapper->CloseWebView();
  a.wrapper->CloseWebView();
  HostedWorld b;
  b.wrapper->CloseWebView();
  EXPECT_EQ(b.host->Requests().front().id, 1);
  EXPECT_EQ(UnityMessageManager::Of(a.world).LastId(), 2);
}

TEST(NativeMessageReceiver, RunsTheUnloadActionOnTheHostsUnloadNotification) {
  HostedWorld w;
  auto* receiver = w.managers->AddComponent<NativeMessageReceiver>();
  int unloads = 0;
  receiver->SetOnUnloadUnity([&] { ++unloads; });
  auto& bridge = platform::HostBridge::Of(w.world);
  // None of these three may run the action: the first has another identifier, the second is
  // addressed to another object, and the third is not JSON.
  bridge.DeliverNamed("NativeMessageReceiver", "OnReceiveMessage", R"({"identifier":"something"})");
  bridge.DeliverNamed("Other", "OnReceiveMessage", R"({"identifier":"unload"})");
  bridge.DeliverNamed("NativeMessageReceiver", "OnReceiveMessage", "not json");
  w.Step();
  EXPECT_EQ(unloads, 0);
  bridge.DeliverNamed("NativeMessageReceiver", "OnReceiveMessage", R"({"identifier":"unload"})");
  w.Step();
  EXPECT_EQ(unloads, 1);
  // The notification is logged with its text as received.
  EXPECT_TRUE(w.Logged(R"(OnReceiveMessage:{"identifier":"unload"})"));
}
