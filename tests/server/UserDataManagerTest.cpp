// Session users: identity, membership queries and icons downloaded from the local server.
#include <gtest/gtest.h>

#include "devtools/server/GameServer.h"
#include "server/UserDataManager.h"
#include "support/ServerTestPlayer.h"

using common::UserDataManager;
using servertest::ServerTestPlayer;

namespace {

// Tests the user manager on two levels: the first tests fill it by hand and query it, and the
// fixture's tests let it fetch pictures over HTTP from a server they start. Users are built by one
// helper that makes each either player or observer, never both. Each test makes a player's world
// current before using the manager, because the identity behind the static calls belongs to that
// world. Downloads are awaited by running the player with RunUntil, while cases that need no
// download are checked straight after the call.
UserDataManager::SessionUser User(int32_t id, std::string name, bool observer = false,
                                  bool owner = false, std::string image = "") {
  UserDataManager::SessionUser u;
  u.user.id = id;
  u.user.name = std::move(name);
  u.user.user_image = std::move(image);
  u.is_observer = observer;
  u.is_player = !observer;
  u.is_owner = owner;
  return u;
}

}  // namespace

TEST(UserDataManager, AnswersWhoPlaysWhoWatchesAndWhoIsMe) {
  ServerTestPlayer player;
  engine::World::Scope scope(player.world);
  UserDataManager& users = *player.users;
  UserDataManager::SetUserID(30);
  UserDataManager::SetOwnerUserID(10);
  users.AddUsersData(User(10, "Aki", false, true));
  users.AddUsersData(User(20, "Ben", /*observer=*/true));
  users.AddUsersData(User(30, "Cho 🎉 ok"));
  users.AddUsersData(User(10, "Duplicate"));

  // Ben only observes, so he counts among the three users but not among the two players. The
  // second record for id 10 adds nothing.
  EXPECT_EQ(users.NumberOfUsers(), 3);
  EXPECT_EQ(users.NumberOfPlayers(), 2);
  EXPECT_EQ(users.GetUserIDs(), (std::vector<int32_t>{10, 20, 30}));
  EXPECT_EQ(users.GetPlayerIDs(), (std::vector<int32_t>{10, 30}));
  EXPECT_EQ(users.GetPlayerIDsWithoutSelf(), (std::vector<int32_t>{10}));
  EXPECT_EQ(users.GetPlayerName(10), "Aki");  // the first record of an id stays
  // The emoji of the stored name comes back as a single □, and the spaces and letters around it
  // are kept.
  EXPECT_EQ(users.GetPlayerName(30), "Cho □ ok");
  // An id that was never added gives an empty name and a null record, not a failure.
  EXPECT_EQ(users.GetPlayerName(99), "");
  EXPECT_EQ(users.GetUserData(99), nullptr);
  EXPECT_EQ(users.GetMyName(), "Cho □ ok");

  EXPECT_TRUE(UserDataManager::IsMyself(30));
  EXPECT_TRUE(UserDataManager::IsOwnerUserID(10));
  // An observer sees the game from the owner's seat but keeps its own name.
  player.app->SetIsObserver(true);
  EXPECT_EQ(UserDataManager::UserIDWithExceptObserver(), 10);
  EXPECT_TRUE(UserDataManager::IsMyself(10));
  EXPECT_FALSE(UserDataManager::IsMyself(30));
  EXPECT_EQ(users.GetMyName(), "Cho □ ok");
  // Plain equality would not do here: 0 equals the stored owner id, yet the answer must be false.
  UserDataManager::SetOwnerUserID(0);
  EXPECT_FALSE(UserDataManager::IsOwnerUserID(0));
}

// The setters are static, so two players stay apart only through the world that is current. Player
// b stores id 2 while a holds 1; one process-wide variable would make the last check read 2.
// Likewise b must not see the owner flag that a has set.
TEST(UserDataManager, KeepsEachPlayersIdentityApartInOneProcess) {
  ServerTestPlayer a("a"), b("b");
  {
    engine::World::Scope scope(a.world);
    UserDataManager::SetUserID(1);
    UserDataManager::SetIsOwner(true);
  }
  {
    engine::World::Scope scope(b.world);
    UserDataManager::SetUserID(2);
    EXPECT_FALSE(UserDataManager::IsOwner());
  }
  engine::World::Scope scope(a.world);
  EXPECT_EQ(UserDataManager::UserID(), 1);
  EXPECT_TRUE(UserDataManager::IsOwner());
}

namespace {

// Gives each test a running server and a player connected with the first account's credentials.
// The first two account ids are kept because the server has pictures for them.
class UserIconsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Recording is switched on before the server starts, so the request counts in the tests miss
    // nothing.
    server.RecordRequests();
    // Port 0 leaves the choice of a free port to the system; a result of 0 ends the set-up.
    ASSERT_NE(server.Start(0), 0u);
    // This scope ends with SetUp, so each test has to open its own.
    engine::World::Scope scope(player.world);
    auto creds = server.Players();
    player.Connect(server.BaseUrl(), creds[0].token, creds[0].deviceId);
    for (int i = 0; i < 2; ++i) ids.push_back(creds[static_cast<size_t>(i)].id);
  }
  void TearDown() override { server.Stop(); }
  // The id is not checked, so 900 and 901 give well-formed addresses that can be used for the
  // failing cases.
  std::string Picture(int id) const {
    return server.BaseUrl() + "/user_images/" + std::to_string(id) + ".png";
  }
  devserver::GameServer server;
  ServerTestPlayer player;
  std::vector<int> ids;
};

}  // namespace

// Mixes two good pictures with four users that must end without one. Completion belongs to the
// whole batch: it comes once, and a failed user neither blocks nor repeats it.
TEST_F(UserIconsTest, LoadsEveryIconAndCompletesOnceWhenSomeFail) {
  engine::World::Scope scope(player.world);
  UserDataManager& users = *player.users;
  users.AddUsersData(User(ids[0], "A", false, true, Picture(ids[0])));
  users.AddUsersData(User(ids[1], "B", true, false, Picture(ids[1])));
  users.AddUsersData(User(900, "NotFound", false, false, Picture(900)));     // 404 page
  users.AddUsersData(User(901, "Unreachable", false, false, Picture(901)));  // every try reset
  users.AddUsersData(
      User(902, "NotAPicture", false, false, server.BaseUrl() + "/websocket_endpoint"));
  users.AddUsersData(User(903, "FileUrl", false, false, "file:///etc/passwd"));
  // Four resets match the four tries counted below; with only three, the last try would get the
  // server's ordinary reply.
  server.Faults().ResetNext("/user_images/901.png", 4);
  int completed = 0;
  users.LoadUsersImage([&] { ++completed; });
  ASSERT_TRUE(player.RunUntil([&] { return completed > 0; }));
  // Runs on after completion, so that a late second callback would still be counted.
  player.Advance(5);
  EXPECT_EQ(completed, 1);

  for (int id : ids) {
    auto icon = users.GetUserIamge(id);
    ASSERT_TRUE(icon) << id;
    ASSERT_TRUE(icon->texture);
    EXPECT_GT(icon->texture->Width(), 0);
    EXPECT_EQ(icon->rect.width, static_cast<float>(icon->texture->Width()));
    EXPECT_EQ(icon->pivot.x, 0.f);
    EXPECT_EQ(icon->pivot.y, 0.f);
  }
  for (int id : {900, 901, 902, 903}) EXPECT_FALSE(users.GetUserIamge(id)) << id;
  // The 404 was not retried; the reset one was tried four times.
  int tries404 = 0, triesReset = 0;
  for (auto& r : server.RecordedRequests()) {
    tries404 += r.target == "/user_images/900.png";
    triesReset += r.target == "/user_images/901.png";
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // Picture requests may carry just these two headers, so the player's token and device id must
    // not go out with them.
    if (r.target.rfind("/user_images/", 0) == 0) {
      for (auto& [k, v] : r.headers) EXPECT_TRUE(k == "Host" || k == "Connection") << k;
    }
  }
  EXPECT_EQ(tries404, 1);
  EXPECT_EQ(triesReset, 4);
}

// With nothing to fetch, the callback must run inside LoadUsersImage itself, which is why 1 and 3
// are checked with no frame in between. Only the middle call has a download to wait for.
TEST_F(UserIconsTest, CompletesAtOnceWhenNothingIsLeftToLoad) {
  engine::World::Scope scope(player.world);
  int completed = 0;
  player.users->LoadUsersImage([&] { ++completed; });
  EXPECT_EQ(completed, 1);  // no users

  player.users->AddUsersData(User(ids[0], "A", false, true, Picture(ids[0])));
  player.users->LoadUsersImage([&] { ++completed; });
  ASSERT_TRUE(player.RunUntil([&] { return completed == 2; }));
  player.users->LoadUsersImage([&] { ++completed; });
  EXPECT_EQ(completed, 3);  // cached
}

TEST_F(UserIconsTest, LoadTexture2DHandsOverAPictureAndIgnoresAnEmptyAddress) {
  engine::World::Scope scope(player.world);
  int calls = 0;
  engine::render::TexturePtr got;
  // Both callbacks raise the same counter, so a final 1 together with a picture in `got` shows
  // that this one never ran.
  player.users->LoadTexture2D("", [&](engine::render::TexturePtr) { ++calls; });
  player.users->LoadTexture2D(Picture(ids[1]), [&](engine::render::TexturePtr t) {
    ++calls;
    got = t;
  });
  ASSERT_TRUE(player.RunUntil([&] { return calls > 0; }));
  player.Advance(2);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(got);
  EXPECT_FALSE(player.users->GetUserIamge(ids[1]));  // nothing cached
}
