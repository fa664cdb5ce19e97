#include "games/buzzer_quiz/BQUnattendedPlay.h"

#include <cstdint>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "frame/states/StateManager.h"
#include "games/buzzer_quiz/data/BQGameDataManager.h"
#include "games/buzzer_quiz/flow/BQStateRuleSetting.h"
#include "games/buzzer_quiz/views/BQRuleSettingView.h"
#include "server/UserDataManager.h"
#include "ui/widgets/UINumberOfSelectController.h"

namespace buzzer_quiz {

namespace {
// Frames the rule screen is up and listening before the owner presses, as a hand would.
constexpr int kFramesBeforeRules = 30;

struct UnattendedState {
  int framesOnRules = 0;
};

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
  auto* setting = states ? states->GetCurrentState<BQStateRuleSetting>() : nullptr;
  if (!setting || setting->Handled() || !common::UserDataManager::IsOwner()) return false;
  UnattendedState& state = engine::World::Current().Service<UnattendedState>();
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
  return true;
}

int Progress() {
  BQGameDataManager* data = BQGameDataManager::Instance();
  return data ? data->GameData().quiz_progress : 0;
}

}  // namespace buzzer_quiz
