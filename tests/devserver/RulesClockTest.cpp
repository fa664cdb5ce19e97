/*
 * Drives the server's game rules through a clock that the tests step by hand, so deadlines and
 * ticks happen at exact moments without waiting. WindowRules is a small game that keeps counters
 * in its session record; requests, ticks, deadlines and commands each change that record, and the
 * tests read it back through Count. A refusal must roll back what the rules did while handling the
 * request, both record and deadlines. The last tests follow commands from the HTTP post through
 * the rules to the other member's socket.
 */
#include <gtest/gtest.h>

#include "DevServerFixture.h"
#include "devtools/server/GameRules.h"
#include "devtools/server/JsonUtil.h"

namespace devserver::testing {
namespace {

namespace http = boost::beast::http;
using std::chrono::seconds;

constexpr int kWindowAppId = 9;

// A game with one window that only the server closes: "open/N" opens it for N seconds,
// "cancel" closes it early, "open_refused" opens it and then refuses. Its command channel lets
// only the owner "Start", and counts what it let through.
class WindowRules : public GameRules {
 public:
  std::string Family() const override { return "window"; }
  int AppId() const override { return kWindowAppId; }
  // The counters start at 0 here, so a Count of -1 tells that no record exists, not that nothing
  // was counted.
  nlohmann::json NewRecord(GameContext&) const override {
    return {{"closed", 0}, {"ticks", 0}, {"commands", 0}};
  }
  GameReply Handle(GameContext& context, const GameRequest& request) const override {
    nlohmann::json& record = context.Record();
    const auto& path = request.path;
    if (path.size() == 2 && path[0] == "open") {
      // The path holds what follows the game's own segment: ".../window/open/10" arrives as
      // {"open", "10"} and sets the deadline ten seconds from now.
      context.SetDeadlineAfter("close", seconds(std::stoi(path[1])));
      return {200, record};
    }
    if (path.size() == 1 && path[0] == "cancel") {
      context.CancelDeadline("close");
      return {200, record};
    }
    if (path.size() == 1 && path[0] == "open_refused") {
      // The deadline is set before the error on purpose: the 409 has to undo it, which a later
      // clock step past one second shows.
      context.SetDeadlineAfter("close", seconds(1));
      return GameReply::Error(409, "refused after opening");
    }
    return GameReply::Error(404, "unknown path");
  }
  void OnTick(GameContext& context) const override {
    auto& ticks = context.Record()["ticks"];
    ticks = ticks.get<int>() + 1;
  }
  void OnDeadline(GameContext& context, std::string_view name) const override {
    auto& closed = context.Record()["closed"];
    closed = closed.get<int>() + 1;
    // A deadline is run by the clock and not by a member, so UserId() is 0 here, and the pushed
    // "by" carries that to the test.
    context.Push("WindowClosed", {{"name", name}, {"by", context.UserId()}});
  }
  std::optional<GameReply> CheckCommand(GameContext& context,
                                        const GameCommand& command) const override {
    auto& count = context.Record()["commands"];
    // Counting comes before the verdict, so a refused "Start" would leave a 1 behind if the server
    // kept the record of a refused command. An empty optional lets the command through.
    count = count.get<int>() + 1;
    if (command.channel == "Start" && !context.IsOwner()) {
      return GameReply::Error(403, "only the owner starts");
    }
    return std::nullopt;
  }
};

class DevServerRulesClock : public DevServerFixture {
 protected:
  ServerSettings Settings() override {
    ServerSettings settings;
    settings.defaultGameRules = false;
    return settings;
  }
  // The rules and the clock are in place before the session is created, so the session's whole
  // life runs on kStart and the steps added to it.
  void SetUp() override {
    DevServerFixture::SetUp();
    server->AddGameRules(std::make_shared<WindowRules>());
    server->SetClock(kStart);
    sessionId = CreateSession(2, kWindowAppId);
    base = SessionPath(sessionId) + "/window";
    commands = SessionPath(sessionId) + "/general_game/commands";
  }
  int Closed() const { return Count("closed"); }
  // -1 while the session has no record of the game.
  int Count(const char* key) const {
    auto record = server->GameRecord(sessionId, "window");
    // A missing key gives -1 as well, the same as a missing record.
    return record.is_object() ? record.value(key, -1) : -1;
  }

  static inline const ServerClock::TimePoint kStart =
      ServerClock::TimePoint(std::chrono::seconds(1'800'000'000));
  int sessionId = 0;
  std::string base;
  std::string commands;
};

// Deadlines belong to the session under their name, which is why one member can cancel what
// another opened and why a second "close" replaces the first. The clock is only moved by
// StepClock, and the steps add up over the whole test, so each window below opens at the time the
// earlier steps have reached.
TEST_F(DevServerRulesClock, ADeadlineFiresAtItsTimeOnceAndACancelledOneNever) {
  auto watcher = SocketFor(1);
  ASSERT_EQ(ClientFor(0).Patch(base + "/open/10").status, 200u);
  server->StepClock(seconds(9));
  EXPECT_EQ(Closed(), 0);
  server->StepClock(seconds(1));
  EXPECT_EQ(Closed(), 1);
  auto frame = watcher->ReadChannelFrame();
  ASSERT_TRUE(frame);
  EXPECT_EQ((*frame)["identifier"]["channel"], "WindowClosed");
  EXPECT_EQ((*frame)["message"], (nlohmann::json{{"name", "close"}, {"by", 0}}));
  server->StepClock(seconds(60));
  EXPECT_EQ(Closed(), 1) << "a deadline fires once";

  // Cancelled, moved, and undone by a refusal.
  ASSERT_EQ(ClientFor(0).Patch(base + "/open/5").status, 200u);
  // Player 1 cancels the window that player 0 opened.
  ASSERT_EQ(ClientFor(1).Patch(base + "/cancel").status, 200u);
  server->StepClock(seconds(30));
  EXPECT_EQ(Closed(), 1);
  ASSERT_EQ(ClientFor(0).Patch(base + "/open/5").status, 200u);
  ASSERT_EQ(ClientFor(0).Patch(base + "/open/20").status, 200u);
  // The clock stands at kStart + 100 here, after steps of 9, 1, 60 and 30. The first window would
  // close at 105 and the second at 120; stepping to 119 passes the first time without a close, and
  // the next second brings the second one.
  server->StepClock(seconds(19));
  EXPECT_EQ(Closed(), 1) << "setting a deadline again moves it";
  server->StepClock(seconds(1));
  EXPECT_EQ(Closed(), 2);
  ASSERT_EQ(ClientFor(0).Patch(base + "/open_refused").status, 409u);
  server->StepClock(seconds(30));
  EXPECT_EQ(Closed(), 2) << "a refused request sets no deadline";
}

TEST_F(DevServerRulesClock, TicksReachTheSessionsOfTheGameAndStopWhenTheSessionCloses) {
  // Opening a window also creates the record; without it Count("ticks") would start from -1 and
  // have no counter to follow.
  ASSERT_EQ(ClientFor(0).Patch(base + "/open/10").status, 200u);
  int before = Count("ticks");
  server->StepClock(seconds(1));
  server->StepClock(seconds(1));
  // At least two, as the test allows for ticks beyond the two steps.
  EXPECT_GE(Count("ticks"), before + 2);
  EXPECT_EQ(server->Now(), kStart + seconds(2)) << "a set clock stands between steps";

  ASSERT_EQ(ClientFor(0).Delete(SessionPath(sessionId)).status, 200u);
  int closedAt = Count("ticks");
  // The window was due at kStart + 10 and this step goes to kStart + 22, so a deadline that
  // outlived the session would show in Closed(). The record itself stays readable after the
  // delete.
  server->StepClock(seconds(20));
  EXPECT_EQ(Count("ticks"), closedAt);
  EXPECT_EQ(Closed(), 0) << "a closed session's deadlines are gone";
}

TEST_F(DevServerRulesClock, TheGamesRulesMayRefuseACommandAndNothingIsRelayedOrKept) {
  auto owner = SocketFor(0);
  nlohmann::json spin = {{"angle", 90}};
  auto refused = ClientFor(1).Post(commands, Command("Start", &spin));
  EXPECT_EQ(refused.status, 403u);
  EXPECT_EQ(refused.FirstError(), "only the owner starts");
  EXPECT_EQ(Count("commands"), -1) << "the record the rules made before refusing is undone";
  EXPECT_TRUE(server->Commands(sessionId).empty());

  nlohmann::json hello = {{"hi", 1}};
  ASSERT_EQ(ClientFor(1).Post(commands, Command("Hello", &hello)).status, 200u);
  // Frames come in order, so a relayed "Start" would be read here ahead of "Hello".
  auto frame = owner->ReadChannelFrame();
  ASSERT_TRUE(frame);
  EXPECT_EQ((*frame)["identifier"]["channel"], "Hello") << "the refused command came before";
  // One and not two: the count made for the refused command did not stay.
  EXPECT_EQ(Count("commands"), 1);
  ASSERT_EQ(server->Commands(sessionId).size(), 1u);

  // Another game's session is not this game's to judge.
  int other = CreateSession(2, 14);
  // The session has app id 14 and not kWindowAppId, so WindowRules is not asked and a member who
  // is not the owner may send "Start".
  EXPECT_EQ(ClientFor(1)
                .Post(SessionPath(other) + "/general_game/commands", Command("Start", &spin))
                .status,
            200u);
}

TEST_F(DevServerRulesClock, NoClientPostsOnAChannelOfTheServersOwn) {
  auto owner = SocketFor(0);
  nlohmann::json update = {{"owner", {{"id", players[0].id}, {"is_connected", false}}}};
  // The reserved prefix counts with a small or a capital first letter and whatever word follows
  // it. "Systematic" below begins with the same letters but runs on in lower case, and passes.
  for (const char* channel : {"systemSessionUpdate", "SystemSessionUpdate", "systemAnything"}) {
    SCOPED_TRACE(channel);
    auto refused = ClientFor(1).Post(commands, Command(channel, &update));
    EXPECT_EQ(refused.status, 403u);
    EXPECT_FALSE(refused.FirstError().empty());
  }
  EXPECT_TRUE(server->Commands(sessionId).empty());
  EXPECT_EQ(Count("commands"), -1) << "the rules were never asked";
  nlohmann::json hello = {{"hi", 1}};
  ASSERT_EQ(ClientFor(1).Post(commands, Command("Systematic", &hello)).status, 200u);
  // The first frame the owner sees is the permitted one, so none of the three refused channels was
  // relayed.
  auto frame = owner->ReadChannelFrame();
  ASSERT_TRUE(frame);
  EXPECT_EQ((*frame)["identifier"]["channel"], "Systematic");
}

}  // namespace
}  // namespace devserver::testing
