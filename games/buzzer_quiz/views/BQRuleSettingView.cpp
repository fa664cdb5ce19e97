/*
 * Lets the owner pick the question count, the end score and the genre, and hands the result to the
 * start listener. The choices depend on each other in one direction: the genre decides which
 * question counts are offered, and the count decides which end scores are offered. After a list is
 * replaced, the stored number is read back from its picker, so the two stay equal. Build makes the
 * tree and connects the buttons; Init then fills the pickers and attaches their callbacks.
 */
#include "games/buzzer_quiz/views/BQRuleSettingView.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/buzzer_quiz/views/BQGenreSelectView.h"
#include "ui/anim/UIAnimation.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"
#include "ui/widgets/UINumberOfSelectController.h"
#include "ui/widgets/WidgetTemplates.h"

namespace buzzer_quiz {

void BQRuleSettingView::Init(const BQMaster& masterData) {
  _masterData = masterData;
  // Without both pickers just the master data is stored, and the genre and the dialog are not set
  // up.
  if (!_questionController || !_endScoreController) return;
  // The callbacks of an earlier Init are removed first, so refilling the pickers cannot run them
  // while the members still hold old values.
  _questionController->_onValueChanged = {};
  _endScoreController->_onValueChanged = {};
  _questionController->Init(_masterData.number_of_questions,
                            _masterData.default_number_of_question);
  _endScoreController->Init(_masterData.end_scores, _masterData.default_end_score);
  // What is sent is what the selectors show, also when a default is not among the choices.
  _numberOfQuestion = ValueOf(_questionController.Get());
  // The genre starts from the master's default id together with the Default type; the dialog and
  // the title below are given the same pair.
  _genreID = _masterData.default_genre_id;
  _genreType = Constants::GenreType::Default;
  // The question count has to be read before this line, because the offered end scores are worked
  // out from it.
  _endScoreController->SetDataTable(_masterData.OfferedEndScores(_numberOfQuestion));
  _endScore = ValueOf(_endScoreController.Get());

  // The callbacks are attached after the pickers are filled, so the setup above does not trigger
  // them.
  engine::Ref<BQRuleSettingView> self(this);
  _questionController->_onValueChanged = [self](int32_t v) {
    if (!self) return;
    self->_numberOfQuestion = v;
    self->NarrowEndScores();
  };
  _endScoreController->_onValueChanged = [self](int32_t v) {
    if (!self) return;
    self->_endScore = v;
    // A score above the question count, such as 10 with 5 questions, has the list set again for
    // that count and the stored score read anew.
    if (v > self->_numberOfQuestion) self->NarrowEndScores();
  };

  if (_generalSelectView)
    _generalSelectView->Init(
        _genreID, _masterData.genre_data, _masterData.user_quizzes,
        [self](int32_t id, Constants::GenreType type) {
          if (self) self->OnGenreSelected(id, type);
        },
        _genreType);
  if (_genreTitleText) _genreTitleText->SetText(_masterData.GetGenreTitle(_genreID, _genreType));
}

// A missing controller or a null selected value gives 0, so callers can store the result without a
// check of their own.
int32_t BQRuleSettingView::ValueOf(const UINumberOfSelectController* controller) {
  const int* value = controller ? controller->SelectedValue() : nullptr;
  return value ? *value : 0;
}

UINumberOfSelectController* BQRuleSettingView::NumberRow(const char* name,
                                                         engine::GameObject* parent, float y,
                                                         const std::string& caption) {
  using namespace common::kit;
  auto* row = Rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, y}, {860, 200});
  Label("Caption", row, {0, 60}, {860, 70}, caption, 42, common::Theme::Current().ink);
  // The picker writes its number in white: a dark field behind it keeps it readable here.
  Picture(Rect("ValueField", row, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -40}, {220, 110}),
          common::Theme::Current().ink);
  engine::GameObject* picker = common::WidgetTemplates::BuildNumberOfSelect(row);
  // Moves the picker 40 down, onto the centre of the dark field built above.
  if (auto* rt = engine::ui::RectTransform::Of(picker)) rt->SetAnchoredPosition({0, -40});
  return picker->GetComponent<UINumberOfSelectController>();
}

// Needs _numberOfQuestion to be up to date and the end score picker to exist. OnGenreSelected
// tests for the picker first, and the change callbacks are attached only once Init has found both.
void BQRuleSettingView::NarrowEndScores() {
  _endScoreController->SetDataTable(_masterData.OfferedEndScores(_numberOfQuestion));
  _endScore = ValueOf(_endScoreController.Get());
}

// The order matters: the new genre decides the question counts, the count is read back, and then
// the end scores are set for that count. Reading the numbers back here means the result does not
// depend on the pickers calling their change callbacks.
void BQRuleSettingView::OnGenreSelected(int32_t id, Constants::GenreType type) {
  _genreID = id;
  _genreType = type;
  if (_genreTitleText) _genreTitleText->SetText(_masterData.GetGenreTitle(id, type));
  if (!_questionController || !_endScoreController) return;
  _questionController->SetDataTable(_masterData.OfferedNumberOfQuestions(type, id));
  _numberOfQuestion = ValueOf(_questionController.Get());
  NarrowEndScores();
}

void BQRuleSettingView::Open(std::function<void()> enableComplete) {
  common::kit::PlayOpen(_bg.Get(), _animation.Get(), std::move(enableComplete));
}

void BQRuleSettingView::Close(std::function<void()> onComplete) {
  common::kit::PlayClose(_bg.Get(), _animation.Get(), std::move(onComplete));
}

void BQRuleSettingView::OpenGenreSelectView() {
  if (_generalSelectView) _generalSelectView->Open();
}

// Sends the stored members, not a fresh reading of the pickers. Without a listener the click has
// no effect.
void BQRuleSettingView::OnClickGameStart() {
  if (_onClickGameStartListener)
    _onClickGameStartListener(_numberOfQuestion, _endScore, _genreID, _genreType);
}

engine::GameObject* BQRuleSettingView::Build(engine::GameObject* parent) {
  using namespace common::kit;
  auto* root = Fill("BQRuleSettingView", parent);
  auto* view = root->AddComponent<BQRuleSettingView>();
  auto* bg = Fill("Bg", root);
  Picture(bg, common::Theme::Current().backdrop);
  view->_bg = Animated(bg, false);

  auto* panel = Rect("Panel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {940, 1360});
  Picture(panel, common::Theme::Current().surface);
  view->_animation = Animated(panel);
  auto* header = Rect("Header", panel, {0, 1}, {1, 1}, {0, -80}, {0, 160});
  Picture(header, common::Theme::Current().accent);
  Label("Title", header, {0, 0}, {880, 120}, Translate("buzzerquiz_ruleSettingTitle"), 64,
        common::Theme::Current().onAccent);

  view->_questionController =
      NumberRow("QuestionController", panel, 360, Translate("buzzerquiz_ruleNumberOfQuestions"));
  view->_endScoreController =
      NumberRow("EndScoreController", panel, 100, Translate("buzzerquiz_ruleEndScore"));

  Label("GenreCaption", panel, {0, -100}, {860, 70}, Translate("buzzerquiz_ruleGenre"), 42,
        common::Theme::Current().ink);
  auto* genreButton = ButtonWithCaption("GenreButton", panel, {0, -200}, {760, 110}, "",
                                        common::Theme::Current().field, 44);
  // The button is built with an empty caption, and that text object becomes the genre title, which
  // Init and OnGenreSelected fill in.
  view->_genreTitleText = genreButton->gameObject()->GetComponentInChildren<engine::ui::Text>(true);
  // The caption is recoloured to ink to suit the field colour used for this button.
  if (view->_genreTitleText) view->_genreTitleText->SetColor(common::Theme::Current().ink);

  auto* start =
      ButtonWithCaption("StartButton", panel, {0, -480}, {640, 150},
                        Translate("buzzerquiz_ruleStart"), common::Theme::Current().accentDark, 56);
  // The dialog lies over the whole screen, above the panel.
  view->_generalSelectView = BQGenreSelectView::Build(root);

  // The handlers capture a Ref, not the raw pointer, and test it before they touch the view.
  engine::Ref<BQRuleSettingView> self(view);
  genreButton->onClick
      .Connect([self] {
        if (self) self->OpenGenreSelectView();
      })
      .Release();
  start->onClick
      .Connect([self] {
        if (self) self->OnClickGameStart();
      })
      .Release();
  return root;
}

}  // namespace buzzer_quiz
