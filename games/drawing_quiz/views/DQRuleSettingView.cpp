/*
 * Lets the player choose a theme genre and an answer language, then reports both when the game is
 * started. Build assembles the widgets, Init loads the master data and the defaults, and Open
 * shows the panel again without touching the choices. The genre is kept in _genreID and updated by
 * the dialog's callback, while the language is not stored but read from the toggles when needed. A
 * start click closes the panel first and calls the listener after the animation; _starting blocks
 * further clicks until Init or Open clears it.
 */
#include "games/drawing_quiz/views/DQRuleSettingView.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/ui/ToggleGroup.h"
#include "frame/util/Util.h"
#include "games/drawing_quiz/data/Constants.h"
#include "games/drawing_quiz/views/DQViewKit.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

namespace drawing_quiz {

// The master data is stored in the view because the dialog's callback looks up titles in it long
// after this call has returned.
void DQRuleSettingView::Init(const DQMaster& masterData) {
  _masterData = masterData;
  _genreID = _masterData.default_genre_id;
  _starting = false;
  // The callback can run after this call, so it holds a Ref and tests it before touching the view
  // instead of relying on a bare this.
  engine::Ref<DQRuleSettingView> self(this);
  if (_generalSelectView)
    _generalSelectView->Init(_genreID, _masterData.genre_data, [self](int32_t id) {
      if (!self) return;
      self->_genreID = id;
      if (self->_genreTitleText)
        self->_genreTitleText->SetText(self->_masterData.GetGenreTitle(id));
    });
  // The default genre's title is written here, so the button has a caption before anything is
  // chosen in the dialog.
  if (_genreTitleText) _genreTitleText->SetText(_masterData.GetGenreTitle(_genreID));
  SetDefaultLanguage();
  if (_animation) _animation->PlayEnableAnimation();
}

// Clearing _starting makes the start button work again after an earlier start. With no animation
// attached, the completion runs at once, so the caller is told in both cases.
void DQRuleSettingView::Open(std::function<void()> onEnableComplete) {
  _starting = false;
  gameObject()->SetActive(true);
  if (!_animation) {
    if (onEnableComplete) onEnableComplete();
    return;
  }
  // The completion is set before playing, so it is in place however soon the animation ends. An
  // empty argument also replaces a callback left from an earlier Open.
  _animation->_enableComplete = std::move(onEnableComplete);
  _animation->PlayEnableAnimation();
}

void DQRuleSettingView::OpenGenreSelectView() {
  if (_generalSelectView) _generalSelectView->Open();
}

void DQRuleSettingView::OnClickGameStart() {
  // A second tap during the closing animation ends here; without this the listener could be called
  // twice for one game.
  if (_starting) return;
  _starting = true;
  engine::Ref<DQRuleSettingView> self(this);
  // Genre and language are read when this runs, after the closing animation, not at the moment of
  // the click.
  auto start = [self] {
    if (self && self->_onClickGameStartListener)
      self->_onClickGameStartListener(self->_genreID, self->SelectAnswerLanguage());
  };
  if (!_animation) {
    start();
    return;
  }
  _animation->PlayDisableAnimation(start);
}

// Only the Japanese toggle is consulted: if it is off or missing, the answer is English, whatever
// the English toggle says.
int32_t DQRuleSettingView::SelectAnswerLanguage() const {
  return _toggleLanguage_ja && _toggleLanguage_ja->isOn() ? Constants::LanguageJapanese
                                                          : Constants::LanguageEnglish;
}

void DQRuleSettingView::SetDefaultLanguage() {
  // Only the exact key "ja" selects Japanese; with "fr", for example, the Japanese toggle goes off
  // and the English one on.
  const bool japanese = common::Util::LanguageToTranslationKey() == "ja";
  if (_toggleLanguage_ja) _toggleLanguage_ja->SetIsOn(japanese);
  if (_toggleLanguage_en) _toggleLanguage_en->SetIsOn(!japanese);
}

engine::GameObject* DQRuleSettingView::Build(engine::GameObject* parent) {
  namespace kit = common::kit;
  const auto& theme = common::Theme::Current();
  auto* root = kit::Fill(TemplateName, parent);
  auto* view = root->AddComponent<DQRuleSettingView>();
  auto* panel = kit::Node(root, "Panel", {0, 0}, {960, 1300});
  kit::Panel(panel, theme.surface, true);
  view->_animation = kit::Animated(panel);
  auto* band = kit::Node(panel, "Band", {0, 560}, {960, 180});
  kit::Panel(band, theme.primary);
  kit::Label(band, kit::Translate("drawingquiz_ruleSettingTitle"), 64, theme.onAccent);

  kit::LabelAt(panel, "GenreCaption", kit::Translate("drawingquiz_genre"), 46, theme.muted,
               {0, 360}, {860, 70});
  auto* genre =
      kit::ButtonWithCaption("GenreButton", panel, {0, 250}, {800, 130}, "", theme.field, 52);
  // The caption is created empty and its text component is kept, so that Init and the genre
  // callback can write the title into it.
  view->_genreTitleText = genre->gameObject()->GetComponentInChildren<engine::ui::Text>(true);
  if (view->_genreTitleText) view->_genreTitleText->SetColor(theme.ink);
  viewkit::BindClick(genre, view, &DQRuleSettingView::OpenGenreSelectView);

  kit::LabelAt(panel, "LanguageCaption", kit::Translate("drawingquiz_answerLanguage"), 46,
               theme.muted, {0, 80}, {860, 70});
  auto* languages = kit::Node(panel, "Languages", {0, -40}, {800, 130});
  auto* group = languages->AddComponent<engine::ui::ToggleGroup>();
  view->_toggleLanguage_ja =
      viewkit::MakeToggle(languages, "Japanese", "日本語", {-205, 0}, {390, 120}, group);
  view->_toggleLanguage_en =
      viewkit::MakeToggle(languages, "English", "English", {205, 0}, {390, 120}, group);
  kit::LabelAt(panel, "LanguageNote", kit::Translate("drawingquiz_answerLanguageNote"), 36,
               theme.muted, {0, -150}, {860, 60});

  viewkit::BindClick(kit::MakeButton(panel, "StartButton", kit::Translate("drawingquiz_start"),
                                     theme.accent, {0, -470}, {620, 160}, 60),
                     view, &DQRuleSettingView::OnClickGameStart);

  // The dialog is a child of the root, not of the panel, so it stays outside the object that
  // carries the open and close animation.
  engine::GameObject* dialog = DQGenreSelectView::Build(root);
  view->_generalSelectView = dialog->GetComponent<DQGenreSelectView>();
  return root;
}

}  // namespace drawing_quiz
