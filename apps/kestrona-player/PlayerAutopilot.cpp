#include "PlayerAutopilot.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "frame/StateManager.h"
#include "games/buzzer_quiz/data/BQGameDataManager.h"
#include "games/buzzer_quiz/flow/BQStateRuleSetting.h"
#include "games/buzzer_quiz/views/BQRuleSettingView.h"
#include "server/UserDataManager.h"
#include "ui/widgets/UINumberOfSelectController.h"

namespace {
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

void PlayerAutopilot::AfterFrame() {
  engine::World& world = engine::World::Current();
  engine::Scene* active = world.ActiveScene();
  std::string scene = active ? active->Name() : std::string();
  if (scene != _scene) {
    _scene = scene;
    engine::Log::Info(kScenePrefix + scene);
  }
  StateManager* states = StateManager::Instance();
  StateBase* current = states ? states->CurrentState() : nullptr;
  std::string state = current ? current->gameObject()->Name() : std::string();
  if (state != _state) {
    _state = state;
    if (!state.empty()) engine::Log::Info(kStatePrefix + state);
  }
  if (auto* data = buzzer_quiz::BQGameDataManager::Instance()) {
    int32_t question = data->GameData().quiz_progress;
    if (question != _question) {
      _question = question;
      engine::Log::Info(kQuestionPrefix + std::to_string(question));
    }
  }
  if (_rules && !_rulesApplied) ApplyRules();
}

void PlayerAutopilot::ApplyRules() {
  StateManager* states = StateManager::Instance();
  auto* rules = states ? states->GetCurrentState<buzzer_quiz::BQStateRuleSetting>() : nullptr;
  if (!rules || rules->Handled() || !common::UserDataManager::IsOwner()) return;
  buzzer_quiz::BQRuleSettingView* view = rules->RuleSettingView();
  // Pressed a second after the view is up and listening, as a hand would.
  if (!view || !view->gameObject()->ActiveInHierarchy() || !view->_onClickGameStartListener) {
    _framesOnRules = 0;
    return;
  }
  if (++_framesOnRules < kFramesBeforeRules) return;
  _rulesApplied = true;
  bool questions = Choose(view->QuestionController(), _rules->numberOfQuestions);
  bool score = Choose(view->EndScoreController(), _rules->endScore);
  if (!questions || !score)
    engine::Log::Warning("kestrona-player: the rule screen does not offer " +
                         std::to_string(_rules->numberOfQuestions) + " questions and score " +
                         std::to_string(_rules->endScore) + "; starting with what it shows");
  engine::Log::Info(std::string(kRulesPrefix) + "questions " +
                    std::to_string(view->NumberOfQuestion()) + " end_score " +
                    std::to_string(view->EndScore()));
  view->OnClickGameStart();
}
