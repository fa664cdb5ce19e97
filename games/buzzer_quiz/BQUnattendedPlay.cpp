#include "games/buzzer_quiz/BQUnattendedPlay.h"

#include <cstdint>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "frame/states/StateManager.h"
#include "games/buzzer_quiz/data/BQGameDataManager.h"
#include "games/buzzer_quiz/flow/BQStateRuleSetting.h"
#include "games/buzzer_quiz/play/BQAnswerGroupCell.h"
#include "games/buzzer_quiz/play/BQAnswerGroupView.h"
#include "games/buzzer_quiz/play/BQAnswerView.h"
#include "games/buzzer_quiz/play/BQBuzzerView.h"
#include "games/buzzer_quiz/play/BQGameMainView.h"
#include "games/buzzer_quiz/play/BQStateGameMain.h"
#include "games/buzzer_quiz/play/BQStateGameResult.h"
#include "games/buzzer_quiz/views/BQRuleSettingView.h"
#include "server/UserDataManager.h"
#include "ui/widgets/UINumberOfSelectController.h"

namespace buzzer_quiz {

namespace {
// Frames the rule screen is up and listening before the owner presses, as a hand would.
constexpr int kFramesBeforeRules = 30;
// Frames of a question read before the buzz, and between two picks of the answer.
constexpr int kFramesBeforeBuzz = 45;
constexpr int kFramesBetweenPicks = 12;

struct UnattendedState {
  int framesOnRules = 0;
  bool rulesPressed = false;
  int32_t question = 0;
  int framesOnQuestion = 0;
  int framesSincePick = 0;
};

// The candidate that fills the next empty slot with the answer's own character.
int NextPick(const BQGameData& record) {
  const BQGameQuestionData* question = record.CurrentQuestion();
  if (!question) return -1;
  const auto slot = static_cast<int32_t>(record.answer_char_indexes.size());
  auto want = question->AnswerCharAt(slot);
  if (!want) return -1;
  // A candidate may be picked again: an answer can repeat a character the grid holds once.
  for (int32_t i = 0; i < question->CandidateCount(); ++i)
    if (!record.IsExcluded(i) && question->CandidateAt(i) == want) return i;
  return -1;
}

// A question as a quick hand plays it: buzz once it has been read a little, then pick the
// answer's characters one by one on the candidate grid.
void PlayQuestion(UnattendedState& state, BQStateGameMain& main) {
  BQGameDataManager* data = BQGameDataManager::Instance();
  BQGameMainView* view = main.GameMainView();
  if (!data || !view) return;
  const BQGameData& record = data->GameData();
  if (record.quiz_progress != state.question) {
    state.question = record.quiz_progress;
    state.framesOnQuestion = 0;
  }
  ++state.framesOnQuestion;
  ++state.framesSincePick;
  BQBuzzerView* buzzer = view->_buzzerView.Get();
  if (record.answer_user_id == 0 && buzzer && buzzer->IsInteractable() && !main.BuzzerBlock() &&
      state.framesOnQuestion >= kFramesBeforeBuzz) {
    view->OnClickAnswerButton();
    return;
  }
  BQAnswerView* answer = view->_answerView.Get();
  if (!answer || !answer->gameObject()->ActiveInHierarchy() || answer->IsShielded() ||
      state.framesSincePick < kFramesBetweenPicks || !answer->_answerGroupView)
    return;
  const int pick = NextPick(record);
  if (pick < 0) return;
  for (BQAnswerGroupCell* cell : answer->_answerGroupView->Cells()) {
    if (cell->Index() != pick || cell->IsStruckOut()) continue;
    state.framesSincePick = 0;
    cell->OnClickButton();
    return;
  }
}

// Steps a picker towards `value` with its buttons; false when its table lacks the value.
bool Choose(UINumberOfSelectController* picker, int32_t value) {
  if (!picker) return false;
  const auto& table = picker->DataTable();
  int want = -1;
  for (size_t i = 0; i < table.size(); ++i)
    if (table[i] == value) want = static_cast<int>(i);
  if (want < 0) return false;
  for (size_t steps = 0; steps <= table.size() && picker->SelectIndex() != want; ++steps) {
    if (want > picker->SelectIndex())
      picker->OnClickPlus();
    else
      picker->OnClickMinus();
  }
  const int* chosen = picker->SelectedValue();
  return chosen && *chosen == value;
}
}  // namespace

bool PlayUnattended(const std::vector<int>& rules) {
  if (rules.size() < 2) return false;
  StateManager* states = StateManager::Instance();
  if (!states) return false;
  UnattendedState& state = engine::World::Current().Service<UnattendedState>();
  if (states->GetCurrentState<BQStateGameResult>()) return true;
  if (auto* main = states->GetCurrentState<BQStateGameMain>()) {
    PlayQuestion(state, *main);
    return false;
  }
  auto* setting = states->GetCurrentState<BQStateRuleSetting>();
  if (state.rulesPressed || !setting || setting->Handled() || !common::UserDataManager::IsOwner())
    return false;
  BQRuleSettingView* view = setting->RuleSettingView();
  if (!view || !view->gameObject()->ActiveInHierarchy() || !view->_onClickGameStartListener) {
    state.framesOnRules = 0;
    return false;
  }
  if (++state.framesOnRules < kFramesBeforeRules) return false;
  bool questions = Choose(view->QuestionController(), rules[0]);
  bool score = Choose(view->EndScoreController(), rules[1]);
  if (!questions || !score)
    engine::Log::Warning("kestrona-player: the rule screen does not offer " +
                         std::to_string(rules[0]) + " questions and score " +
                         std::to_string(rules[1]) + "; starting with what it shows");
  engine::Log::Info("kestrona-player: rules questions " + std::to_string(view->NumberOfQuestion()) +
                    " end_score " + std::to_string(view->EndScore()));
  view->OnClickGameStart();
  state.rulesPressed = true;
  return false;
}

int Progress() {
  BQGameDataManager* data = BQGameDataManager::Instance();
  return data ? data->GameData().quiz_progress : 0;
}

}  // namespace buzzer_quiz
