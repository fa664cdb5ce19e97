// Martial's shared numbers, compressed text and tables, and the facade offline and hosted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Base64.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "frame/scenes/Template.h"
#include "games/martial/core/MAR_DummyPlayerManager.h"
#include "games/martial/core/MAR_Tables.h"
#include "games/martial/core/MAR_Util.h"
#include "platform/realtime/NetworkView.h"
#include "server/UserDataManager.h"

namespace martial {
namespace {

// ToHInt rounds down, not towards zero: -0.001 is -0.1 hundredths and becomes -1. Converting back
// therefore loses the rest, as 1.234 becomes 123 and then 1.23.
TEST(MAR_Util, HundredthsFloorAndAnglesAreWholeDegrees) {
  EXPECT_EQ(MAR_Util::ToHInt(1.234f), 123);
  EXPECT_EQ(MAR_Util::ToHInt(-0.001f), -1);
  EXPECT_EQ(MAR_Util::ToHInt(0), 0);
  EXPECT_FLOAT_EQ(MAR_Util::FromHInt(123), 1.23f);
  // Angles run counterclockwise from the positive x axis: straight left is 180 and straight down
  // -90. Two equal points have no direction and give 0.
  struct Case {
    engine::Vec2 to;
    int angle;
  } cases[] = {{{-1, 0}, 180}, {{0, -1}, -90}, {{1, 1}, 45},
               {{0, 0}, 0},    {{1, 0}, 0},    {{0, 1}, 90}};
  for (const auto& c : cases)
    EXPECT_EQ(MAR_Util::GetAngle({0, 0}, c.to), c.angle) << c.to.x << "," << c.to.y;
  EXPECT_EQ(MAR_Util::GetAngle({2, 3}, {2, 3}), 0);
  engine::Vec2 p = MAR_Util::GetCirclePosition(90, 2);
  // Sine and cosine of these angles are not exact in floats, so the results are compared with a
  // tolerance.
  EXPECT_NEAR(p.x, 0, 1e-5);
  EXPECT_NEAR(p.y, 2, 1e-5);
  engine::Vec2 q = MAR_Util::GetCirclePosition(180, 3, 1);
  EXPECT_NEAR(q.x, -3, 1e-5);
  EXPECT_NEAR(q.y, 0, 1e-5);
  // With true the bare array is wrapped in an object under "list"; with false the text passes
  // through unchanged.
  EXPECT_EQ(MAR_Util::GetJsonText("[1,2]", true), "{\"list\":[1,2]}");
  EXPECT_EQ(MAR_Util::GetJsonText("[1,2]", false), "[1,2]");
}

TEST(MAR_Util, ShuffleKeepsEveryElementAndFollowsTheSeed) {
  std::vector<int> a{0, 1, 2, 3, 4, 5, 6, 7}, b = a;
  // Seeding again before the second shuffle restarts the sequence, so equal inputs must end in the
  // same order. Sorting afterwards proves that no element was lost or doubled.
  MAR_Util::SetRandomSeed(7);
  MAR_Util::Shuffle(a);
  MAR_Util::SetRandomSeed(7);
  MAR_Util::Shuffle(b);
  EXPECT_EQ(a, b);
  std::vector<int> sorted = a;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  std::vector<int> none;
  MAR_Util::Shuffle(none);
}

TEST(MAR_Util, CompressedTextRoundTripsAndIsGzipInBase64) {
  const std::string text = "1,100,-250,0,0,100,100,0\n床と壁のステージ「はじめて」";
  std::string packed = MAR_Util::Compress(text);
  auto bytes = engine::base64::Decode(packed);
  ASSERT_TRUE(bytes);
  // A gzip member has a 10-byte header and an 8-byte trailer, so 18 is the least possible size.
  // The assertion also keeps the two index reads below in range.
  ASSERT_GE(bytes->size(), 18u);
  EXPECT_EQ((*bytes)[0], 0x1f);  // the gzip magic
  EXPECT_EQ((*bytes)[1], 0x8b);
  EXPECT_EQ(MAR_Util::Decompress(packed), text);
  // Packed empty text is still a complete gzip member and unpacks to "", whereas an empty packed
  // string is an error, as the next test shows.
  EXPECT_EQ(MAR_Util::Decompress(MAR_Util::Compress("")), "");
}

TEST(MAR_Util, CorruptCompressedTextGivesNothingAndAnErrorLine) {
  std::vector<std::string> errors;
  engine::Log::SetConsole(false);
  // The listener writes to errors by reference, so that vector is declared first and has to
  // outlive the subscription. Switching the console off does not stop listeners.
  engine::Connection listen =
      engine::Log::Listen([&](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error) errors.emplace_back(text);
      });
  std::string good =
      MAR_Util::Compress("a layout long enough to be cut in the middle of its deflate data");
  auto bytes = *engine::base64::Decode(good);
  // Each damaged copy starts from the good bytes and changes one thing: the first magic byte, the
  // length cut to half, or a single byte added after the end.
  std::vector<uint8_t> badHeader = bytes;
  badHeader[0] = 0x00;
  std::vector<uint8_t> truncated(bytes.begin(),
                                 bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
  std::vector<uint8_t> trailing = bytes;
  trailing.push_back(0x42);
  // 2 << 20 is 2,097,152 zero bytes, which pack into a very short text. The packed data is not
  // damaged, yet Decompress must refuse it too.
  std::string zeros = MAR_Util::Compress(std::string(2 << 20, '\0'));
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"not Base64", "this is not base64!"},
      {"bad header", engine::base64::Encode(badHeader)},
      {"truncated", engine::base64::Encode(truncated)},
      {"bytes after the member", engine::base64::Encode(trailing)},
      {"2 MiB of zeros", zeros},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    size_t before = errors.size();
    EXPECT_FALSE(MAR_Util::Decompress(c.text).has_value()) << c.name;
    // Exactly one line for each failure: neither silence nor a second report of the same problem.
    EXPECT_EQ(errors.size(), before + 1) << c.name;
  }
  engine::Log::SetConsole(true);
}

TEST(MAR_Tables, MissingMembersDefaultTheFirstEqualIdWinsAndAChangedRowKeepsItsChange) {
  // The second row has nothing but an id, so each other member must fall back to zero, false or an
  // empty list.
  MAR_ModeDataList modes = MAR_Tables::LoadModes(
      R"([{"id":1,"mode":1,"min":1,"max":4,"maxOnPuppet":1,"teams":[1,2],"recommendNums":[2,3],"showModeSelect":true},
          {"id":6}])");
  ASSERT_EQ(modes.list.size(), 2u);
  EXPECT_EQ(modes.list[0].teams, (std::vector<uint8_t>{1, 2}));
  EXPECT_TRUE(modes.list[0].showModeSelect);
  const MAR_ModeData* versus = MAR_Tables::FindMode(modes, 6);
  ASSERT_TRUE(versus);
  EXPECT_EQ(versus->mode, 0);
  EXPECT_TRUE(versus->teams.empty());
  EXPECT_TRUE(versus->recommendNums.empty());
  EXPECT_FALSE(versus->showModeSelect);

  // Both rows have id 2 and differ in the rest; getting stage 10 proves the lookup stops at the
  // first.
  MAR_RuleDataList rules = MAR_Tables::LoadRules(
      R"([{"id":2,"type":2,"stageId":10,"sec":60},{"id":2,"type":4,"stageId":11,"sec":30,"randomObjectIds":[10,100],"beginner":true}])");
  // The pointer leads into rules.list itself, so writes through it change the table, and it is
  // valid only while the list is not resized.
  MAR_RuleData* rule = MAR_Tables::FindRule(rules, 2);
  ASSERT_TRUE(rule);
  EXPECT_EQ(rule->stageId, 10);
  EXPECT_TRUE(rule->randomObjectIds.empty());
  EXPECT_EQ(rules.list[1].randomObjectIds, (std::vector<int32_t>{10, 100}));
  EXPECT_EQ(MAR_Tables::FindRule(rules, 3), nullptr);
  rule->type = 4;  // the round's set-up writes the room's type into the row
  rule->sec = 45;
  // Looks the row up again instead of reading through the old pointer, which shows the change
  // reached the table and not a copy.
  EXPECT_EQ(MAR_Tables::FindRule(rules, 2)->type, 4);
  EXPECT_EQ(MAR_Tables::FindRule(rules, 2)->sec, 45);

  MAR_StageDataList stages =
      MAR_Tables::LoadStages(R"([{"id":10,"layout":"first"},{"id":10,"layout":"second"}])");
  EXPECT_EQ(MAR_Tables::StageLayout(stages, 10), "first");
  EXPECT_EQ(MAR_Tables::StageLayout(stages, 99), "");
  EXPECT_TRUE(MAR_Tables::LoadRules("[]").list.empty());
  // LoadRules returns a temporary; holding it in a unique_ptr and dereferencing that gives
  // FindRule an lvalue, which lives until the comparison is done.
  EXPECT_EQ(
      MAR_Tables::FindRule(*std::make_unique<MAR_RuleDataList>(MAR_Tables::LoadRules("[]")), 1),
      nullptr);
}

// Member order matters: the world refers to the clock, and the scope refers to the world. They are
// built from top to bottom and destroyed in reverse.
struct MartialOffline : ::testing::Test {
  engine::ManualClock clock;
  engine::World world{clock};
  engine::World::Scope scope{world};
  MAR_Util* util = nullptr;

  void SetUp() override {
    auto* root = engine::GameObject::Create("MAR_GameController");
    util = root->AddComponent<MAR_Util>();
    auto* dummy = root->AddComponent<MAR_DummyPlayerManager>();
    // The names are indexed by actor number, so entry 0 is left empty and actor 3 is "C". Actor 9
    // falls just past the end.
    dummy->nickNames = {"", "A", "B", "C", "D", "E", "F", "G", "H"};
    world.Frame();
  }
};

// Outside the host and without a connection the eight dummies stand in for the players, and the
// local one, actor 1, is master. With no host users to wait for, everybody counts as ready.
TEST_F(MartialOffline, TheDummiesPlayAndObjectsAfterResetCountViewsFromTen) {
  EXPECT_FALSE(MAR_Util::IsKestrona());
  EXPECT_FALSE(MAR_Util::IsPhoton());
  EXPECT_TRUE(MAR_Util::IsMasterClient());
  EXPECT_TRUE(MAR_Util::IsDebug());
  EXPECT_FALSE(MAR_Util::IsObserver());
  EXPECT_EQ(MAR_Util::GetPlayerCount(), 8);
  EXPECT_EQ(MAR_Util::GetActorNumbers(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(MAR_Util::GetLocalActorNumber(), 1);
  EXPECT_EQ(MAR_Util::GetPlayerNickName(3), "C");
  EXPECT_EQ(MAR_Util::GetPlayerNickName(9), "");  // past the table: no name
  EXPECT_EQ(util->GetPlayerIcon(9), nullptr);
  EXPECT_EQ(MAR_Util::GetKestronaPlayerCount(), 0);
  EXPECT_TRUE(MAR_Util::GetKestronaUserIds().empty());
  EXPECT_TRUE(MAR_Util::IsAllReadyUsers());

  TemplateRegistry::Register("MARTestViewObject", [](engine::GameObject* parent) {
    auto* go = engine::GameObject::Create("MARTestViewObject", parent);
    go->AddComponent<platform::NetworkView>();
    return go;
  });
  // Reset restarts the numbering: the next two objects get view ids 10 and 11, and after another
  // Reset the count is back at 10.
  util->Reset();
  auto* first = util->Instantiate<platform::NetworkView>("MARTestViewObject", nullptr, {1.5f, -2});
  auto* second = util->Instantiate<platform::NetworkView>("MARTestViewObject", nullptr, {0, 0});
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->ViewId(), 10);
  EXPECT_EQ(second->ViewId(), 11);
  EXPECT_FLOAT_EQ(first->transform().Position().x, 1.5f);
  EXPECT_FLOAT_EQ(first->transform().Position().y, -2);
  util->Reset();
  EXPECT_EQ(
      util->Instantiate<platform::NetworkView>("MARTestViewObject", nullptr, {0, 0})->ViewId(), 10);
  // An unknown template name gives null, so callers have to check the result.
  EXPECT_EQ(util->InstantiateObject("NoSuchTemplate", nullptr, {0, 0}), nullptr);
}

// The callback must run once even for a refused address, or a caller waiting for its icons would
// never go on. The count is read right after the calls without a frame between them, so refusal
// completes at once.
TEST_F(MartialOffline, AnIconOutsideTheImageOriginsCachesNothingAndCompletes) {
  engine::Log::SetConsole(false);
  int completed = 0;
  for (const char* url : {"http://198.51.100.7/icon.png", "file:///etc/passwd", "", "not a url"})
    util->LoadPlayerIcon(2, url, [&] { ++completed; });
  EXPECT_EQ(completed, 4);
  EXPECT_EQ(util->LoadedPlayerIconCount(), 0u);
  engine::Log::SetConsole(true);
}

TEST_F(MartialOffline, InsideTheHostWithoutAConnectionTheLocalPlayerIsActorOneAndMaster) {
  // The id set here matches the first user added below, which makes that user the local player.
  common::UserDataManager::SetUserID(77);
  auto* users =
      engine::GameObject::Create("UserDataManager")->AddComponent<common::UserDataManager>();
  common::UserDataManager::SessionUser me, other;
  me.is_player = other.is_player = true;
  me.user.id = 77;
  me.user.name = "みさき";
  other.user.id = 78;
  other.user.name = "Ken";
  users->AddUsersData(me);
  users->AddUsersData(other);
  EXPECT_TRUE(MAR_Util::IsKestrona());
  EXPECT_FALSE(MAR_Util::IsPhoton());
  // Actors and players are counted differently here: without a connection there is just the local
  // actor, while the player count of 2 comes from the host's user list. User ids come back in the
  // order they were added.
  EXPECT_EQ(MAR_Util::GetActorNumbers(), (std::vector<int>{1}));
  EXPECT_EQ(MAR_Util::GetLocalActorNumber(), 1);
  EXPECT_TRUE(MAR_Util::IsMasterClient());
  EXPECT_EQ(MAR_Util::GetPlayerCount(), 2);
  EXPECT_EQ(MAR_Util::GetPlayerNickName(1), "みさき");
  EXPECT_EQ(MAR_Util::GetKestronaUserIds(), (std::vector<int32_t>{77, 78}));
  EXPECT_EQ(MAR_Util::GetPlayerNickNameByKestronaUserId(78), "Ken");
}

}  // namespace
}  // namespace martial
