// A player goes back to the entry scene with the debug button while its title screen animates
// out, and starts the game again: the state machine is free for the new scene, and the game
// that the owner then sets plays to its result on every seat.
#include <gtest/gtest.h>

#include "BQScenarioSteps.h"
#include "frame/scenes/MySceneManager.h"
#include "frame/states/StateManager.h"
#include "games/buzzer_quiz/data/BQMasterManager.h"
#include "games/buzzer_quiz/flow/BQStateGameSync.h"
#include "games/buzzer_quiz/flow/BQStateRuleSetting.h"
#include "games/buzzer_quiz/flow/BQStateTitleLoading.h"
#include "games/buzzer_quiz/play/BQStateGameResult.h"
#include "server/NetworkManager.h"

namespace buzzer_quiz::testing {
namespace {

class BQRestartScenario : public BQScenarioSteps {
 protected:
  BQRestartScenario() : BQScenarioSteps(true) {}
  // As start-up loads a game's scene: through the scene manager.
  static void ChangeScene(PlaySeat& seat, SceneType scene) {
    engine::World::Scope scope(*seat.world);
    MySceneManager::Instance()->ChangeScene(scene, {}, false, FadeManager::FadeColorType::None);
  }
  static std::string ActiveScene(PlaySeat& seat) {
    engine::Scene* active = seat.world->ActiveScene();
    return active ? active->Name() : "";
  }
  // The title screen animates out on its way to the game's sync state.
  static bool TitleLeaving(PlaySeat& seat) {
    engine::World::Scope scope(*seat.world);
    StateManager* states = StateManager::Instance();
    return states && states->IsBusy() && states->GetCurrentState<BQStateTitleLoading>() &&
           dynamic_cast<BQStateGameSync*>(states->NextState());
  }
  template <class T>
  bool AllSeatsIn() {
    for (PlaySeat* s : worlds.Seats())
      if (!Current<T>(*s)) return false;
    return true;
  }
};

TEST_F(BQRestartScenario, BackToTheEntrySceneDuringALeaveAnimationThenAGameToItsResult) {
  PlaySeat& owner = worlds.owner;
  PlaySeat& second = worlds.second;
  for (PlaySeat* s : worlds.Seats())
    if (s != &second) worlds.LoadGame(*s);
  ChangeScene(second, SceneType::BuzzerQuiz);

  ASSERT_TRUE(worlds.RunUntil([&] { return TitleLeaving(second); }));
  ChangeScene(second, SceneType::Entry);  // what the debug button "EntrySceneに戻る" does
  ASSERT_TRUE(worlds.RunUntil([&] { return ActiveScene(second) == "EntryScene"; }));
  EXPECT_EQ(second.world->GetSceneByName("BuzzerQuizScene"), nullptr);

  // The player starts again and gets through its title screen like everyone else.
  ChangeScene(second, SceneType::BuzzerQuiz);
  ASSERT_TRUE(worlds.RunUntil([&] { return AllSeatsIn<BQStateRuleSetting>(); }));
  EXPECT_EQ(ActiveScene(second), "BuzzerQuizScene");
  worlds.Screenshot(second, "bq_restart_rules");

  // A one-question game: the second player answers right and wins.
  {
    engine::World::Scope scope(*owner.world);
    const BQMaster* master = BQMasterManager::Instance()->MasterData();
    ASSERT_NE(master, nullptr);
    ASSERT_FALSE(master->genre_data.empty());
    NetworkManager::Instance()->BuzzerQuizCreate(1, 1, master->genre_data.front().id, 1, {});
  }
  ASSERT_TRUE(worlds.RunUntil([&] { return AllIn(1); }));
  Answer(second, Spelling(Record(second)));
  ASSERT_TRUE(worlds.RunUntil([&] { return AllSeatsIn<BQStateGameResult>(); }));
  worlds.Advance(0.5);
  worlds.Screenshot(second, "bq_restart_result");
  EXPECT_EQ(BQGameDataManager::GetPlayerData(Record(owner), second.creds.id)->point, 2);
}

}  // namespace
}  // namespace buzzer_quiz::testing
