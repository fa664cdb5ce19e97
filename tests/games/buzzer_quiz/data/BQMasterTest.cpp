/*
 * Loads master data from JSON and checks the lookups and choices built on it. A text is accepted
 * with or without its wrapper key, and one that offers no usable choices is refused without
 * touching the record already held. Genre titles and the offered rule values are then computed
 * from that record.
 */
#include <gtest/gtest.h>

#include "frame/data/MasterDataManager.h"
#include "games/buzzer_quiz/data/BQMasterManager.h"
#include "support/HostedWorld.h"

namespace buzzer_quiz::testing {
namespace {

using GT = Constants::GenreType;
using Ints = std::vector<int32_t>;

// The two user sets have 9 and 12 questions so that one falls below the offering limit and the
// other above it.
constexpr const char* kMaster = R"({
  "default_bgm_volume": 0.2, "default_sfx_volume": 0.5,
  "default_number_of_question": 10, "default_end_score": 5, "default_genre_id": 1,
  "quiz_limit_time": 10, "answer_time": 8,
  "number_of_questions": [5, 10, 15, 20], "end_scores": [3, 5, 10, 15],
  "genre_data": [{"id": 1, "title": "Science"}, {"id": 5, "title": "History"}],
  "user_quizzes": [{"id": 2, "title": "Mine", "question_count": 9},
                   {"id": 3, "title": "Ours", "question_count": 12}]})";

TEST(BQMasterManager, ReadsTheRecordWithOrWithoutItsWrapper) {
  for (std::string text :
       {std::string(kMaster), std::string(R"({"buzzer_quiz_master":)") + kMaster + "}"}) {
    BQMasterManager m;
    ASSERT_TRUE(m.SetData(text));
    ASSERT_TRUE(m.MasterData());
    EXPECT_EQ(m.MasterData()->answer_time, 8);
    EXPECT_FLOAT_EQ(m.DefaultBgmVolume(), 0.2f);
    EXPECT_EQ(m.MasterData()->end_scores, (Ints{3, 5, 10, 15}));
    EXPECT_EQ(m.GetGenreDataAll().size(), 2u);
    ASSERT_TRUE(m.GetGenreData(5));
    EXPECT_EQ(m.GetGenreData(5)->title, "History");
  }
}

TEST(BQMasterManager, AnEmptyReplyIsNotLoadedAndKeepsTheRecord) {
  BQMasterManager m;
  // One manager takes all the refused texts in turn, so none of them may leave it loaded. The last
  // has question counts but no end scores, and that is not enough.
  for (std::string text :
       {"", "{}", "nonsense", R"({"buzzer_quiz_master":{}})", R"({"buzzer_quiz_master":[]})",
        R"({"number_of_questions":[10],"end_scores":[]})"}) {
    EXPECT_FALSE(m.SetData(text)) << text;
    EXPECT_FALSE(m.IsLoaded());
  }
  ASSERT_TRUE(m.SetData(kMaster));
  EXPECT_FALSE(m.SetData("{}"));
  ASSERT_TRUE(m.IsLoaded());
  EXPECT_EQ(m.MasterData()->quiz_limit_time, 10);
  // The setter changes the held record directly, and a value as large as 1000 is kept as given.
  m.SetQuizLimitTime(1000);
  EXPECT_EQ(m.MasterData()->quiz_limit_time, 1000);
}

TEST(BQMaster, GenreTitlesNeverFail) {
  BQMasterManager m;
  ASSERT_TRUE(m.SetData(kMaster));
  const BQMaster& master = *m.MasterData();
  struct Case {
    int32_t id;
    GT type;
    std::string title;
  } cases[] = {
      {1, GT::Default, "Science"},         {5, GT::Default, "History"},
      {3, GT::UserQuizzes, "Ours"},        {5, GT::UserQuizzes, "No Genre"},
      {1, GT::None, "No Genre"},           {9, GT::Default, "No Genre"},
      {1, static_cast<GT>(7), "No Genre"},
  };
  for (const auto& c : cases) EXPECT_EQ(master.GetGenreTitle(c.id, c.type), c.title) << c.id;
}

TEST(BQMaster, NarrowsTheChoicesOfTheRuleSetting) {
  BQMasterManager m;
  ASSERT_TRUE(m.SetData(kMaster));
  const BQMaster& master = *m.MasterData();
  auto sets = master.OfferedUserQuizzes();
  ASSERT_EQ(sets.size(), 1u) << "a set of 9 questions is not offered";
  EXPECT_EQ(sets[0].id, 3);
  EXPECT_EQ(master.OfferedNumberOfQuestions(GT::Default, 1), (Ints{5, 10, 15, 20}));
  // Set 3 has 12 questions, so 5 and 10 fit while 15 and 20 do not.
  EXPECT_EQ(master.OfferedNumberOfQuestions(GT::UserQuizzes, 3), (Ints{5, 10}));
  EXPECT_EQ(master.OfferedEndScores(5), (Ints{3, 5}));
  EXPECT_EQ(master.OfferedEndScores(20), (Ints{3, 5, 10, 15}));
  EXPECT_EQ(master.OfferedEndScores(1), (Ints{3})) << "never an empty table";
  // Set 2 is not offered itself, yet its 9 questions still limit the counts to 5.
  EXPECT_EQ(master.OfferedNumberOfQuestions(GT::UserQuizzes, 2), (Ints{5}));
}

TEST(BQMasterManager, LivesInTheFramesMasterHolderAndHasADevelopmentDummy) {
  HostedWorld hosted;
  // There is no instance until the master holder exists; after that, repeated calls return the
  // same object.
  EXPECT_EQ(BQMasterManager::Instance(), nullptr);
  hosted.managers->AddComponent<common::MasterDataManager>();
  BQMasterManager* m = BQMasterManager::Instance();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(BQMasterManager::Instance(), m);
  m->SetDummyData();
  ASSERT_TRUE(m->MasterData());
  EXPECT_EQ(m->MasterData()->user_quizzes.size(), 4u);
  EXPECT_EQ(m->MasterData()->OfferedUserQuizzes().size(), 3u);
  EXPECT_FLOAT_EQ(m->DefaultSfxVolume(), 0.4f);
}

}  // namespace
}  // namespace buzzer_quiz::testing
