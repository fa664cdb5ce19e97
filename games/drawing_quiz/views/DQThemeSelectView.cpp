/*
 * Runs the screen on which a player picks one of the offered themes before a countdown ends. Init
 * fills the cells, arms and starts the timer, then sets the dialogs and the button through
 * UIUpdate. The toggles themselves hold the current choice: both the decision click and the
 * time-up read it through SelectedThemeID and pass it to their listener. Neither of them changes
 * the dialogs or the button, which follow only when UIUpdate is called with the new state.
 */
#include "games/drawing_quiz/views/DQThemeSelectView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ToggleGroup.h"
#include "games/drawing_quiz/data/DQGameDataManager.h"
#include "games/drawing_quiz/views/DQViewKit.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"
#include "ui/widgets/WidgetTemplates.h"

namespace drawing_quiz {

using viewkit::SetShown;

// The theme is stored even without a label, because ThemeID and the selection lookups depend on
// it. Any language other than Japanese shows the English title.
void DQThemeSelectCellView::Init(const DQThemeData& theme, int32_t language) {
  _themeData = theme;
  if (_text)
    _text->SetText(language == Constants::LanguageJapanese ? theme.title.ja : theme.title.en);
}

void DQThemeSelectCellView::Selected() {
  // Switched without notification, since this reflects a known state and is not a new choice.
  if (_toggle) _toggle->SetIsOnWithoutNotify(true);
  ShowDefaultBG();
}

void DQThemeSelectCellView::ShowDefaultBG() {
  viewkit::SetShown(_defaultBGImage, true);
  viewkit::SetShown(_disableBGImage, false);
}

void DQThemeSelectCellView::ShowDisableBG() {
  viewkit::SetShown(_defaultBGImage, false);
  viewkit::SetShown(_disableBGImage, true);
}

// Hiding the toggle's object also removes the row's tap area, which Build places beneath it, so an
// observer cannot choose by tapping anywhere on the row.
void DQThemeSelectCellView::ShowObserverBG() {
  if (_toggle) _toggle->gameObject()->SetActive(false);
  viewkit::SetShown(_disableBGImage, true);
}

// The cells come first because UIUpdate skips inactive cells and compares theme ids, both of which
// are set there. The timer's listeners must likewise be in place before it starts.
void DQThemeSelectView::Init(bool isObserver, const DQSelectThemeData& selectThemeData,
                             const DQGamePlayerData* playerData,
                             const std::vector<DQThemeData>& themes) {
  InitThemesCellView(isObserver, themes, selectThemeData.theme_language);
  // The window arrives in seconds and the timer takes milliseconds. Converting to double before
  // multiplying avoids integer overflow: 1700000000 s becomes 1700000000000 ms, far beyond 32
  // bits.
  InitTimer(static_cast<double>(selectThemeData.time.start) * 1000.0,
            static_cast<double>(selectThemeData.time.schedule_end) * 1000.0);
  StartTimer();
  // Without player data the id is 0, the same value SelectedThemeID gives when no cell is on.
  UIUpdate(playerData ? playerData->selected_theme_id : 0, isObserver, false);
}

void DQThemeSelectView::InitThemesCellView(bool isObserver, const std::vector<DQThemeData>& themes,
                                           int32_t language) {
  // The loop follows the cells, not the themes: with two themes the third cell is hidden, and a
  // fourth theme would be ignored.
  for (size_t i = 0; i < _themesCellView.size(); ++i) {
    DQThemeSelectCellView* cell = _themesCellView[i].Get();
    if (!cell) continue;
    // A cell without an offered theme is hidden, so it can never be chosen.
    const bool offered = i < themes.size();
    cell->gameObject()->SetActive(offered);
    if (!offered) continue;
    cell->Init(themes[i], language);
    if (isObserver) cell->ShowObserverBG();
  }
}

void DQThemeSelectView::InitTimer(double startTime, double endTime) {
  if (!_timer) return;
  // The timer needs a positive full-scale value, so a missing slider or a maximum of 0 or less
  // falls back to 1.
  float max = _timerSlider ? _timerSlider->MaxValue() : 1.0f;
  if (max <= 0) max = 1.0f;
  _timer->InitTimer(startTime, endTime, max, TimerDelay);
  engine::Ref<DQThemeSelectView> self(this);
  // The listener lives on in the timer, so the view and its timer are tested again on each update.
  _timer->_updateListener = [self] {
    if (!self || !self->_timer) return;
    RxUnixTimeTimer& t = *self->_timer;
    if (self->_timerSlider) {
      self->_timerSlider->SetValue(std::clamp(t.Value(), 0.0f, self->_timerSlider->MaxValue()));
      // The comparison is strict: exactly 5 s left does not raise the alert yet, 4.9 s does.
      if (t.TimeRemaining() < AlertSeconds) {
        self->_timerSlider->ShowAlert();
        self->_alert = true;
      }
    }
    // Rounds up, so 4200 ms reads 5 and 1 ms still reads 1; 0 appears only when no time is left.
    const double left = t.TimeRemainingMS();
    if (self->_timeRemainingText)
      self->_timeRemainingText->SetText(
          std::to_string(left <= 0 ? 0 : static_cast<int>(std::ceil(left / 1000.0))));
  };
  _timer->_timeUpListener = [self] {
    if (!self) return;
    // Writes the end state explicitly, as the last update may have left a small rest on the slider
    // and a 1 in the text.
    if (self->_timerSlider) self->_timerSlider->SetValue(0);
    if (self->_timeRemainingText) self->_timeRemainingText->SetText("0");
    // Reports the cell that is on at this moment, even if the decision button was never pressed,
    // or 0 if none is on.
    if (self->_timeUpListener) self->_timeUpListener(self->SelectedThemeID());
  };
}

void DQThemeSelectView::StartTimer() {
  if (_timer) _timer->StartTimer();
}

// Before time-up, the button and the waiting dialog exclude each other: an undecided player sees
// the button, a decided player or an observer sees the dialog. At time-up the button goes away,
// and the waiting dialog stays only for observers.
void DQThemeSelectView::UIUpdate(int32_t selectedThemeID, bool isObserver, bool showTimeUp) {
  UpdateThemeSelectCell(selectedThemeID, isObserver);
  const bool decided = DQGameDataManager::IsThemeDecided(selectedThemeID);
  viewkit::SetShown(_timeUpDialog, showTimeUp);
  viewkit::SetShown(_waitForOtherDialog, showTimeUp ? isObserver : (decided || isObserver));
  viewkit::SetShown(_decisionButton, !showTimeUp && !decided && !isObserver);
}

void DQThemeSelectView::UpdateThemeSelectCell(int32_t selectedThemeID, bool isObserver) {
  const bool decided = DQGameDataManager::IsThemeDecided(selectedThemeID);
  for (const auto& ref : _themesCellView) {
    DQThemeSelectCellView* cell = ref.Get();
    // A hidden cell has no current theme, and the id it still carries must not take part in the
    // comparison.
    if (!cell || !cell->gameObject()->ActiveSelf()) continue;
    // The order matters: the observer look wins over everything, then the selected cell, then the
    // rest. With themes 11, 12 and 13 and a decided 12, cell 12 is shown as selected while 11 and
    // 13 get the disabled background.
    if (isObserver)
      cell->ShowObserverBG();
    else if (cell->ThemeID() == selectedThemeID)
      cell->Selected();
    else if (decided)
      cell->ShowDisableBG();
    else
      cell->ShowDefaultBG();
  }
}

// The listener can be handed 0 when no cell is on.
void DQThemeSelectView::OnClickDecision() {
  if (_onClickDecisionListener) _onClickDecisionListener(SelectedThemeID());
}

DQThemeSelectCellView* DQThemeSelectView::SelectedThemeCellView() const {
  for (const auto& ref : _themesCellView)
    if (ref && ref->gameObject()->ActiveSelf() && ref->IsOn()) return ref.Get();
  return nullptr;
}

int32_t DQThemeSelectView::SelectedThemeID() const {
  DQThemeSelectCellView* cell = SelectedThemeCellView();
  return cell ? cell->ThemeID() : 0;
}

// Unlike Selected, this switches the toggle with notification. It returns false, with nothing
// changed, if no visible cell with a toggle carries the theme.
bool DQThemeSelectView::Select(int32_t themeID) {
  for (const auto& ref : _themesCellView)
    if (ref && ref->gameObject()->ActiveSelf() && ref->ThemeID() == themeID && ref->_toggle) {
      ref->_toggle->SetIsOn(true);
      return true;
    }
  return false;
}

engine::GameObject* DQThemeSelectView::Build(engine::GameObject* parent) {
  namespace kit = common::kit;
  const auto& theme = common::Theme::Current();
  auto* root = kit::Fill(TemplateName, parent);
  auto* view = root->AddComponent<DQThemeSelectView>();
  view->_timer = root->AddComponent<RxUnixTimeTimer>();
  viewkit::Heading(root, kit::Translate("drawingquiz_themeSelectTitle"));
  kit::LabelAt(root, "Guide", kit::Translate("drawingquiz_themeSelectGuide"), 44, theme.ink,
               {0, 620}, {1000, 80});
  viewkit::TimerBar timer = viewkit::MakeTimerBar(root, "Timer", {0, 520});
  view->_timerSlider = timer.slider;
  view->_timeRemainingText = timer.seconds;

  auto* cells = kit::Node(root, "Cells", {0, 80}, {900, 700});
  auto* group = cells->AddComponent<engine::ui::ToggleGroup>();
  for (int i = 0; i < CellCount; ++i) {
    // The rows stand at y 230, 0 and -230; at a height of 200 that leaves a gap of 30 between
    // them.
    auto* cellGo =
        kit::Node(cells, "ThemeCell" + std::to_string(i), {0, 230 - i * 230.0f}, {860, 200});
    auto* cell = cellGo->AddComponent<DQThemeSelectCellView>();
    auto* def = kit::Fill("DefaultBG", cellGo);
    kit::Panel(def, theme.surface);
    auto* dis = kit::Fill("DisableBG", cellGo);
    kit::Panel(dis, theme.disabled);
    dis->SetActive(false);
    cell->_defaultBGImage = def;
    cell->_disableBGImage = dis;
    engine::ui::Toggle* toggle =
        viewkit::MakeToggle(cellGo, "Toggle", "", {-360, 0}, {90, 90}, group);
    cell->_toggle = toggle;
    cell->_text = kit::LabelAt(cellGo, "Text", "", 64, theme.ink, {50, 0}, {700, 180});
    // The whole row answers a tap, the theme's name as much as its box.
    auto* row = kit::Node(toggle->gameObject(), "RowHitArea", {360, 0}, {860, 200});
    kit::Panel(row, engine::Color(0, 0, 0, 0), true);
    view->_themesCellView[static_cast<size_t>(i)] = cell;
  }
  auto* decision = kit::MakeButton(root, "DecisionButton", kit::Translate("drawingquiz_decide"),
                                   theme.accent, {0, -520}, {620, 160}, 60);
  view->_decisionButton = decision->gameObject();
  viewkit::BindClick(decision, view, &DQThemeSelectView::OnClickDecision);

  // Takes the same place as the decision button, which works because UIUpdate never shows both.
  auto* wait = kit::Node(root, "WaitForOtherDialog", {0, -520}, {900, 160});
  kit::Panel(wait, theme.backdrop, true);
  kit::Label(wait, kit::Translate("drawingquiz_waitOthers"), 48, theme.onAccent);
  wait->SetActive(false);
  view->_waitForOtherDialog = wait;
  auto* timeUp = kit::Node(root, "TimeUpDialog", {0, 0}, {900, 400});
  kit::Panel(timeUp, theme.danger, true);
  kit::LabelAt(timeUp, "Title", kit::Translate("drawingquiz_timeUp"), 96, theme.onAccent, {0, 60},
               {860, 140});
  kit::LabelAt(timeUp, "Text", kit::Translate("drawingquiz_themeTimeUpText"), 44, theme.onAccent,
               {0, -90}, {860, 120});
  timeUp->SetActive(false);
  view->_timeUpDialog = timeUp;
  return root;
}

}  // namespace drawing_quiz
