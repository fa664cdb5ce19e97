/*
 * Plays a round, a ranking and a four-player icon bar in the fixture's single player world and
 * saves the screens as pictures. The tests feed in server records and let simulated time pass
 * between captures, so a picture shows a known moment of the round. An empty path from the first
 * capture means that nothing can be drawn, and the test is skipped. At and Near then turn a saved
 * picture back into a colour check at one point.
 */
#include <gtest/gtest.h>

#include "BQPlayFixture.h"
#include "engine/render/Texture.h"
#include "games/buzzer_quiz/play/BQAnswerGroupCell.h"
#include "games/buzzer_quiz/play/BQAnswerGroupView.h"
#include "games/buzzer_quiz/play/BQAnswerView.h"
#include "games/buzzer_quiz/play/BQStateGameResult.h"

namespace buzzer_quiz::testing {
namespace {

using T = Constants::NetworkDataType;

// Headless pictures of the rounds' screens, with a few pixels checked where the look matters.
class BQPlayScreenshotTest : public BQPlayFixture {
 protected:
  // The colour at a point given in reference units (1080 x 1920, origin top left).
  static engine::Color At(const std::string& path, float x, float y) {
    // A picture that can't be loaded reads as the clear colour, so the buzzer checks fail instead
    // of dereferencing null.
    auto picture = engine::render::Texture::LoadFile(path);
    if (!picture) return engine::Color::Clear();
    // The halving fits pictures 540 wide: the buzzer's point (540, 1630) is read at pixel (270,
    // 815). A picture taken at 1080 x 1920 would be read in the wrong place.
    return picture->GetPixel(static_cast<int>(x / 2), static_cast<int>(y / 2));
  }
  // Compares the three colour channels with a tolerance of about 15 steps out of 255; alpha is
  // ignored.
  static bool Near(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) < 0.06f && std::abs(a.g - b.g) < 0.06f &&
           std::abs(a.b - b.b) < 0.06f;
  }
};

TEST_F(BQPlayScreenshotTest, TheQuestionTheBuzzerLooksThePickerTheBannersAndTheRanking) {
  engine::World::Scope scope(player.world);
  StartQuestion();
  Run(1.2);
  std::string typing = Screenshot("bq_play_typing.png");
  if (typing.empty()) GTEST_SKIP() << "no headless renderer";
  // The buzzer in its default red at the bottom centre.
  EXPECT_TRUE(Near(At(typing, 540, 960 + 520 + 150), engine::Color(0.886f, 0.298f, 0.290f)));

  // The claim names the local player, which turns the buzzer from red to its yellow active look
  // within one frame.
  Push(T::PressBuzzer, Claimed(Self));
  player.Frame();
  std::string active = Screenshot("bq_play_buzzer_active.png");
  EXPECT_TRUE(Near(At(active, 540, 960 + 520 + 150), engine::Color(0.973f, 0.827f, 0.310f)));

  Run(1.05);
  auto cells = main->GameMainView()->_answerView->_answerGroupView->Cells();
  // The press on the first cell comes before the record that accepts character 0, in the order of
  // a real answer. In these records status 1 is an accepted character, 2 a correct answer and 3 a
  // wrong one.
  cells[0]->OnClickButton();
  Push(T::Answer, Judged(Self, {0}, 1));
  Run(0.5);
  Screenshot("bq_play_picker.png");

  Push(T::Answer, Judged(Self, {0, 6}, 3, {Self}));
  Run(0.5);
  Screenshot("bq_play_incorrect.png");
  // The buzzer is read 2.1 seconds after the wrong answer, when it has its grey look.
  Run(1.6);
  player.Frame();
  std::string disabled = Screenshot("bq_play_buzzer_disabled.png");
  EXPECT_TRUE(Near(At(disabled, 540, 960 + 520 + 150), engine::Color(0.62f, 0.64f, 0.68f)));

  Push(T::PressBuzzer, Claimed(Other));
  Run(1.05);
  Screenshot("bq_play_watching.png");
  Push(T::Answer, Judged(Other, {0, 1, 2}, 2, {Self}));
  Run(0.5);
  Screenshot("bq_play_correct_watchers.png");
  Run(2.0);
  Screenshot("bq_play_question_result.png");

  nlohmann::json end = Game();
  end["is_finished"] = true;
  // Two players tie at 4 points, so the picture shows a shared first rank. The record is merged
  // and the state entered directly, without waiting for the round to lead there.
  end["player_data"][0]["point"] = 4;
  end["player_data"][1]["point"] = 4;
  end["player_data"][2]["point"] = 2;
  Merge(end);
  Enter<BQStateGameResult>();
  Run(0.5);
  std::string ranking = Screenshot("bq_play_result.png");
  EXPECT_FALSE(ranking.empty());
}

TEST_F(BQPlayScreenshotTest, TheIconBarOfFourPlayersAtBothScreenSizes) {
  engine::World::Scope scope(player.world);
  constexpr int32_t Fourth = 4;
  common::UserDataManager::SessionUser user;
  user.is_player = true;
  user.user.id = Fourth;
  user.user.name = "Daichi";
  // The new player has to be known here as well as in the record's player_data and user_ids. An id
  // missing from user_ids would be drawn as a player who has left.
  player.users->AddUsersData(user);
  nlohmann::json game = Game();
  game["player_data"].push_back({{"user_id", Fourth}, {"point", 0}, {"can_answer", true}});
  game["user_ids"].push_back(Fourth);
  // The first and fourth players tie at 2 points behind the leader with 4.
  const int points[] = {2, 4, 0, 2};
  for (size_t i = 0; i < 4; ++i) game["player_data"][i]["point"] = points[i];
  StartQuestion(game);
  // As the question intro does.
  icons->Init(data->GameData());
  icons->Show();
  Run(1.2);
  std::string large = Screenshot("bq_play_icon_bar_1080.png", 1080, 1920);
  if (large.empty()) GTEST_SKIP() << "no headless renderer";
  // The same moment is captured again at the default size, with no time passing in between.
  std::string small = Screenshot("bq_play_icon_bar_540.png");
  EXPECT_FALSE(small.empty());
}

}  // namespace
}  // namespace buzzer_quiz::testing
