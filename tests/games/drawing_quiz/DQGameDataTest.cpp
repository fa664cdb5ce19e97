// The drawing quiz's record and master: merging, the screens' questions, ranking, play order.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Json.h"
#include "frame/data/MasterDataManager.h"
#include "games/drawing_quiz/data/DQGameDataManager.h"
#include "games/drawing_quiz/data/DQMasterManager.h"
#include "support/HostedWorld.h"

namespace drawing_quiz::testing {
namespace {

using QR = Constants::QuizResultStatus;

// Feeds JSON records to the game data manager and reads the answers its queries give. The listener
// counts updates and notes whether the play order was already known when it was called, which a
// check after the merge could not tell.
class DQGameDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    manager = engine::GameObject::Create("DQGameDataManager")->AddComponent<DQGameDataManager>();
    hosted.Step();
    connection = manager->UpdateGameDataListener().Connect([this](const DQGameData&) {
      ++updates;
      orderSeenByListener = manager->OrderUSerID().has_value();
    });
  }
  bool Merge(const nlohmann::json& record) {
    // Passes on the manager's verdict: true for a record it accepted, false for a message it did
    // not recognise. Only the members given are sent, so a test can change one field and keep the
    // rest.
    return manager->SetGameData(engine::json::Dump({{"drawing_quiz", record}}));
  }
  static nlohmann::json Answer(int user, QR result, const char* text = "") {
    return {{"user_id", user}, {"answer_text", text}, {"quiz_result", static_cast<int>(result)}};
  }
  // A theme of 0 stands for no theme chosen yet, which is why it is the default.
  static nlohmann::json Player(int user, int point, int theme = 0) {
    return {{"user_id", user},
            {"selected_theme_id", theme},
            {"is_drawing_finished", false},
            {"point", point}};
  }

  HostedWorld hosted;
  DQGameDataManager* manager = nullptr;
  int updates = 0;
  bool orderSeenByListener = false;
  engine::Connection connection;
};

TEST_F(DQGameDataTest, AMergeKeepsWhatItOmitsAndForeignMessagesChangeNothing) {
  ASSERT_TRUE(
      Merge({{"user_ids", {1, 2}},
             {"status", 2},
             {"current_order", 0},
             {"player_data", {Player(1, 0), Player(2, 0)}},
             {"orders", {{{"order", 1}, {"user_id", 2}}, {{"order", 2}, {"user_id", 1}}}}}));
  EXPECT_TRUE(manager->IsRuleCreated());
  EXPECT_TRUE(manager->IsDrawing());
  // Without orders the stored ones stay; an empty player_data uncreates the rule.
  ASSERT_TRUE(Merge({{"status", 3}, {"current_order", 1}}));
  EXPECT_EQ(manager->GameData().orders.size(), 2u);
  // The new current_order 1 is looked up in the orders stored by the first merge, where order 1
  // belongs to user 2.
  EXPECT_TRUE(manager->IsQuestioner(2));
  ASSERT_TRUE(Merge({{"player_data", nlohmann::json::array()}}));
  EXPECT_FALSE(manager->IsRuleCreated());

  // Taken before the foreign messages, so the check after the loop shows that none of them reached
  // the listener.
  const int before = updates;
  for (const char* text : {"", "not json", "[1,2]", R"({"drawing_quiz_event":{"id":1}})",
                           R"({"drawing_quiz": 5})", R"({"drawing_quiz": [1]})"}) {
    EXPECT_FALSE(manager->SetGameData(text)) << text;
  }
  EXPECT_EQ(updates, before);
  // A member of the wrong type keeps its field.
  ASSERT_TRUE(Merge({{"status", "three"}, {"current_order", 1.5}, {"orders", "none"}}));
  EXPECT_TRUE(manager->IsAnswering());
  // 1.5 is refused as a whole and not cut down to an integer. The merge is still accepted, since a
  // bad member affects only its own field.
  EXPECT_EQ(manager->GameData().current_order, 1);
  EXPECT_EQ(manager->GameData().orders.size(), 2u);
}

TEST_F(DQGameDataTest, RankingSharesTiesAndTheNextScoreTakesItsPosition) {
  struct Case {
    std::vector<int> points;
    std::vector<int> users;  // in ranking order
    std::vector<int> ranks;
  };
  // In the last case users 2 and 3 share rank 1 with five points, and users 1 and 4 take rank 3,
  // because two players stand above them. Equal scores keep the order of the record.
  const std::vector<Case> cases = {
      {{30, 30, 10}, {1, 2, 3}, {1, 1, 3}},
      {{10, 20}, {2, 1}, {1, 2}},
      {{0, 5, 5, 0}, {2, 3, 1, 4}, {1, 1, 3, 3}},
  };
  for (const Case& c : cases) {
    nlohmann::json players = nlohmann::json::array();
    for (size_t i = 0; i < c.points.size(); ++i)
      players.push_back(Player(static_cast<int>(i) + 1, c.points[i]));
    // The cases have three, two and four players, so each merge must replace the previous list; a
    // leftover player would break the size check below.
    ASSERT_TRUE(Merge({{"player_data", players}}));
    auto ranking = manager->GetRanking();
    ASSERT_TRUE(ranking.has_value());
    ASSERT_EQ(ranking->size(), c.users.size());
    for (size_t i = 0; i < c.users.size(); ++i) {
      EXPECT_EQ((*ranking)[i].user_id, c.users[i]) << i;
      EXPECT_EQ((*ranking)[i].rank, c.ranks[i]) << i;
      // Counts positions without regard to ties, so it differs from rank wherever scores are
      // equal: in the first case the second player has rank 1 but internalRank 2.
      EXPECT_EQ((*ranking)[i].internalRank, static_cast<int>(i) + 1);
    }
  }
  ASSERT_TRUE(Merge({{"player_data", nlohmann::json::array()}}));
  // No players give no ranking at all, which a caller must tell apart from an empty list.
  EXPECT_FALSE(manager->GetRanking().has_value());
}

TEST_F(DQGameDataTest, AllAnsweredWaitsForEveryPlayerButTheDrawerAndNeverForALeaver) {
  // User 1 draws and so has no answer of its own; the two arguments set the results of users 2 and
  // 3. None means that the player has not answered.
  auto order = [](QR second, QR third) {
    return nlohmann::json::array(
        {{{"order", 1}, {"user_id", 1}, {"answer_data", {Answer(2, second), Answer(3, third)}}}});
  };
  ASSERT_TRUE(Merge(
      {{"user_ids", {1, 2, 3}}, {"current_order", 1}, {"orders", order(QR::Correct, QR::None)}}));
  EXPECT_FALSE(manager->IsAllPlayerAnswered());
  ASSERT_TRUE(Merge({{"orders", order(QR::Correct, QR::Incorrect)}}));
  EXPECT_TRUE(manager->IsAllPlayerAnswered());
  ASSERT_TRUE(Merge({{"orders", order(QR::Correct, QR::None)}, {"user_ids", {1, 2}}}));
  EXPECT_TRUE(manager->IsAllPlayerAnswered()) << "player 3 left";
  // An answer of someone outside the game does not stand in for a player's.
  ASSERT_TRUE(Merge({{"user_ids", {1, 2, 4}}}));
  // There are two answer entries and two players besides the drawer, so comparing counts would not
  // do. The entries belong to 2 and 3 while the players are 2 and 4, and user 4 is still missing.
  EXPECT_FALSE(manager->IsAllPlayerAnswered());
}

TEST_F(DQGameDataTest, SelectableThemesFollowTheRecordsThemeOrderAndThemeNamesItsLanguage) {
  auto theme = [](int id, const char* ja, const char* en) {
    return nlohmann::json{{"id", id}, {"title", {{"ja", ja}, {"en", en}}}};
  };
  ASSERT_TRUE(
      Merge({{"theme_data",
              {theme(1, "いぬ", "DOG"), theme(2, "ねこ", "CAT"), theme(5, "うま", "HORSE")}},
             {"player_theme_data", {{{"user_id", 7}, {"selectable", {5, 2}}}}},
             {"select_theme_data", {{"theme_language", 10}}},
             {"player_data", {Player(7, 0, 5), Player(8, 0, 9)}}}));
  EXPECT_FALSE(manager->GetSelectableThemes(8).has_value());
  auto offered = manager->GetSelectableThemes(7);
  ASSERT_TRUE(offered.has_value());
  ASSERT_EQ(offered->size(), 2u);
  // The player's list says 5, 2, but the themes come back as 2, 5, the order they have in
  // theme_data.
  EXPECT_EQ((*offered)[0].id, 2);
  EXPECT_EQ((*offered)[1].id, 5);
  // Player 7 chose theme 5. Language 10 picks its English title here, and 22 further down picks
  // the Japanese one.
  EXPECT_EQ(manager->GameData().GetThemeName(7), "HORSE");
  EXPECT_EQ(manager->GameData().GetThemeName(6), "") << "no entry";
  // The two failures differ on purpose: a user without an entry gives an empty name, while a
  // chosen theme that theme_data does not hold gives no value.
  EXPECT_FALSE(manager->GameData().GetThemeName(8).has_value()) << "theme 9 names none";
  ASSERT_TRUE(Merge({{"select_theme_data", {{"theme_language", 22}}}}));
  EXPECT_EQ(manager->GameData().GetThemeName(7), "うま");
  EXPECT_TRUE(DQGameDataManager::IsThemeDecided(1));
  EXPECT_FALSE(DQGameDataManager::IsThemeDecided(0));
}

TEST_F(DQGameDataTest, ThePlayOrderIsKnownToTheListenersAndEachGameBuildsItsOwn) {
  auto orders = [](int first, int second) {
    // The second turn is listed first, so the expected result appears only if the entries are
    // sorted by their order number: orders(2, 1) must give 2, 1.
    return nlohmann::json::array(
        {{{"order", 2}, {"user_id", second}}, {{"order", 1}, {"user_id", first}}});
  };
  ASSERT_TRUE(Merge({{"user_ids", {1, 2}}}));
  EXPECT_FALSE(manager->OrderUSerID().has_value());
  ASSERT_TRUE(Merge({{"orders", orders(2, 1)}}));
  // The order has to be built before the listeners are told, because a screen that reacts to the
  // update may ask for it at once.
  EXPECT_TRUE(orderSeenByListener);
  EXPECT_EQ(*manager->OrderUSerID(), (std::vector<int32_t>{2, 1}));
  // Later records do not move it within a game ...
  ASSERT_TRUE(Merge({{"orders", orders(1, 2)}}));
  EXPECT_EQ(*manager->OrderUSerID(), (std::vector<int32_t>{2, 1}));
  // ... and a restart forgets it, so the second game follows its own.
  manager->ClearGameData();
  // ClearGameData has to drop the order along with the record. Since an order once built is kept,
  // the next game would otherwise play in the sequence of the last one.
  EXPECT_FALSE(manager->OrderUSerID().has_value());
  EXPECT_FALSE(manager->IsRuleCreated());
  ASSERT_TRUE(Merge({{"orders", orders(1, 2)}}));
  EXPECT_EQ(*manager->OrderUSerID(), (std::vector<int32_t>{1, 2}));
}

TEST_F(DQGameDataTest, OrderedPlayersFollowThePlayOrderAndTheOrderQueriesAnswerNone) {
  ASSERT_TRUE(Merge({{"player_data", {Player(1, 0), Player(2, 0), Player(3, 0)}},
                     {"orders", {{{"order", 2}, {"user_id", 1}}, {{"order", 1}, {"user_id", 3}}}},
                     {"current_order", 1}}));
  // User 3 has order 1 and user 1 has order 2, so the result is 3, 1, 2. A player without an order
  // is put at the end and not left out.
  auto ordered = manager->GameData().GetOrderedPlayerData();
  ASSERT_EQ(ordered.size(), 3u);
  EXPECT_EQ(ordered[0].user_id, 3);
  EXPECT_EQ(ordered[1].user_id, 1);
  EXPECT_EQ(ordered[2].user_id, 2) << "without an order, last";
  EXPECT_TRUE(manager->GameData().IsFirstQuestion());
  // Unknown orders and unknown users give a null pointer, so callers must test the result before
  // using it.
  EXPECT_EQ(manager->GameData().GetOrderData(9), nullptr);
  EXPECT_EQ(manager->GameData().GetAnswerData(1, 5), nullptr);
  ASSERT_TRUE(Merge({{"current_order", 7}}));
  EXPECT_FALSE(manager->GameData().IsFirstQuestion());
  // Order 7 does not exist in the record, as can happen when current_order changes before its
  // entry arrives. The query gives null and not the nearest order.
  EXPECT_EQ(manager->CurrentOrderData(), nullptr);
}

TEST(DQMaster, ReadsItsMemberOrTheWholeObjectAndRefusesWhatOffersNoGenre) {
  HostedWorld hosted;
  engine::GameObject::Create("Masters")->AddComponent<common::MasterDataManager>();
  hosted.Step();
  // No DQMasterManager is added by hand; adding the common MasterDataManager and taking one step
  // is enough for the instance to exist.
  DQMasterManager* master = DQMasterManager::Instance();
  ASSERT_NE(master, nullptr);
  const char* genres = R"([{"id":3,"title":{"ja":"どうぶつ","en":"Animals"}}])";
  EXPECT_TRUE(master->SetData(std::string(R"({"drawing_quiz_master":{"genre_data":)") + genres +
                              R"(,"drawing_playback_speed":3,"result_time":30}})"));
  EXPECT_EQ(master->MasterData().drawing_playback_speed, 3);
  // The same genres without the enclosing member are accepted too, so both forms of the master
  // data can be loaded.
  EXPECT_TRUE(master->SetData(std::string(R"({"genre_data":)") + genres + "}"));
  for (const char* bad : {"", "[]", R"({"errors":["boom"]})", R"({"drawing_quiz_master":1})"})
    EXPECT_FALSE(master->SetData(bad)) << bad;
  EXPECT_EQ(master->MasterData().GetGenreTitle(99), "No Genre");
  // Genre 3 is still there after four refused loads: a failed SetData must leave the last good
  // master in place.
  ASSERT_NE(master->GetGenreData(3), nullptr);

  master->SetDummyData();
  const DQMaster& dummy = master->MasterData();
  ASSERT_EQ(dummy.genre_data.size(), 8u);
  EXPECT_EQ(dummy.genre_data[0].title.ja, "ダミー");
  // The title repeats its word once per position, so the third genre holds it three times. Such
  // growing lengths show how a layout copes with long titles.
  EXPECT_EQ(dummy.genre_data[2].title.ja, "ダミーダミーダミー");
  EXPECT_EQ(dummy.genre_data[7].title.en, "");
  EXPECT_EQ(dummy.drawing_playback_speed, 3);
  EXPECT_EQ(dummy.result_time, 30);
  EXPECT_FLOAT_EQ(master->DefaultSfxVolume(), 0.4f);
}

TEST(DQConstants, EventTypesAreMatchedExactly) {
  using T = Constants::NetworkEventType;
  EXPECT_EQ(Constants::ConvEventDataType("DrawingQuizEvent::Add"), T::PixelData);
  EXPECT_EQ(Constants::ConvEventDataType("DrawingQuizEvent::Clear"), T::ClearPicture);
  EXPECT_EQ(Constants::ConvEventDataType("DrawingQuizEvent::Undo"), T::UndoPicture);
  // The match is case-sensitive, and an unknown or empty name gives None instead of being taken
  // for a drawing event.
  EXPECT_EQ(Constants::ConvEventDataType("drawingquizevent::add"), T::None);
  EXPECT_EQ(Constants::ConvEventDataType(""), T::None);
}

}  // namespace
}  // namespace drawing_quiz::testing
