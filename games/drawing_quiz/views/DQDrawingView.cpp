/*
 * Runs the controls around the drawing canvas: theme, countdown, buttons and two status texts.
 * Build makes the tree; Init then stores the callbacks, starts the timer and puts the controls in
 * their starting state. Two nested canvas groups do the locking, the outer one for the whole
 * button bar and the inner one for clear and undo only. Clicks are just passed to the callbacks,
 * so the owner decides when to lock the buttons or offer a redraw.
 */
#include "games/drawing_quiz/views/DQDrawingView.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "games/drawing_quiz/views/DQViewKit.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

namespace drawing_quiz {

namespace {
// Clear and undo carry both covers, one under each name. Separate names let each group switch its
// own covers without touching the other's.
constexpr const char* kToolCover = "ToolDisableImage";
constexpr const char* kButtonCover = "DisableImage";
}  // namespace

void DQDrawingView::Init(const std::string& themeTitle, const TimeStampData& time,
                         std::function<void()> onClickReset, std::function<void()> onClickUndo,
                         std::function<void()> onClickRedraw, std::function<void()> onClickFinish,
                         std::function<void()> onTimesUp) {
  if (_timer) {
    // The time-up callback is handed to the timer, and the view keeps no copy, unlike the four
    // click callbacks below.
    _timer->Init(time, AlertSeconds, std::move(onTimesUp), 0, true);
    _timer->StartTimer();
  }
  if (_themeText) _themeText->SetText(themeTitle);
  _onClickReset = std::move(onClickReset);
  _onClickUndo = std::move(onClickUndo);
  _onClickRedraw = std::move(onClickRedraw);
  _onClickFinish = std::move(onClickFinish);
  // Resets whatever an earlier turn left behind. Both calls are needed: the first unlocks only the
  // outer group, while DeactivateAllButtons also locks the tools.
  ActivateAllButtons();
  SetTools(true);
  viewkit::SetShown(_redrawButtonObj, false);
  ShowButtons();
  HideWaitText();
  HideTimesUpText();
}

void DQDrawingView::OnClickReset() {
  if (_onClickReset) _onClickReset();
}
void DQDrawingView::OnClickUndo() {
  if (_onClickUndo) _onClickUndo();
}
void DQDrawingView::OnClickFinish() {
  if (_onClickFinish) _onClickFinish();
}
void DQDrawingView::OnClickRedraw() {
  if (_onClickRedraw) _onClickRedraw();
}

// Sets the inner group's input and its covers together, so the look matches the behaviour.
void DQDrawingView::SetTools(bool interactable) {
  if (_toolCanvasGroup) _toolCanvasGroup->interactable = interactable;
  if (_toolDisableImageGroup) _toolDisableImageGroup->SetActive(!interactable);
}

// Leaves the tools alone: after DeactivateAllButtons they stay locked until Init or
// DeactivateRedraw unlocks them.
void DQDrawingView::ActivateAllButtons() {
  if (_canvasGroup) _canvasGroup->interactable = true;
  if (_disableImageGroup) _disableImageGroup->SetActive(false);
}

void DQDrawingView::DeactivateAllButtons() {
  if (_canvasGroup) _canvasGroup->interactable = false;
  if (_disableImageGroup) _disableImageGroup->SetActive(true);
  SetTools(false);
}

// The redraw button takes the place of clear and undo, so the tools are locked before it appears
// over them. Finish is outside the tool group and stays usable.
void DQDrawingView::ActivateRedraw() {
  SetTools(false);
  viewkit::SetShown(_redrawButtonObj, true);
}

void DQDrawingView::DeactivateRedraw() {
  viewkit::SetShown(_redrawButtonObj, false);
  SetTools(true);
}

// Works on the bar's object, so finish and redraw appear and vanish with the tools, while the
// locked or unlocked state is kept.
void DQDrawingView::ShowButtons() {
  if (_canvasGroup) _canvasGroup->gameObject()->SetActive(true);
}

void DQDrawingView::HideButtons() {
  if (_canvasGroup) _canvasGroup->gameObject()->SetActive(false);
}

engine::GameObject* DQDrawingView::Build(engine::GameObject* parent) {
  namespace kit = common::kit;
  const auto& theme = common::Theme::Current();
  auto* root = kit::Fill(TemplateName, parent);
  auto* view = root->AddComponent<DQDrawingView>();
  auto* band = kit::Node(root, "ThemeBand", {0, 790}, {1080, 220});
  kit::Panel(band, theme.primary);
  kit::LabelAt(band, "Caption", kit::Translate("drawingquiz_drawTheme"), 40, theme.highlight,
               {0, 60}, {1000, 60});
  view->_themeText = kit::LabelAt(band, "ThemeText", "", 76, theme.onAccent, {0, -30}, {1000, 110});
  engine::GameObject* timer = DQTimer::Build(root);
  engine::ui::RectTransform::Of(timer)->SetAnchoredPosition({0, 580});
  view->_timer = timer->GetComponent<DQTimer>();
  // A frame around the canvas, which its own layer draws under this one.
  for (auto [pos, size] : {std::pair<engine::Vec2, engine::Vec2>{{0, 486}, {972, 12}},
                           {{0, -486}, {972, 12}},
                           {{-486, 0}, {12, 972}},
                           {{486, 0}, {12, 972}}})
    kit::Box(root, "CanvasFrame", pos, size, theme.primary);

  auto* bar = kit::Node(root, "ButtonBar", {0, -720}, {1080, 420});
  view->_canvasGroup = bar->AddComponent<engine::ui::CanvasGroup>();
  auto* tools = kit::Node(bar, "Tools", {0, 100}, {1000, 150});
  view->_toolCanvasGroup = tools->AddComponent<engine::ui::CanvasGroup>();
  // Makes one tool button at offset x and binds it to the given method. It gets both covers
  // because it can be locked alone with the tools or together with the whole bar.
  auto tool = [&](const char* name, const char* key, float x, void (DQDrawingView::*fn)()) {
    auto* button =
        kit::MakeButton(tools, name, kit::Translate(key), theme.muted, {x, 0}, {440, 140}, 50);
    viewkit::BindClick(button, view, fn);
    viewkit::Cover(button->gameObject(), kToolCover, false);
    viewkit::Cover(button->gameObject(), kButtonCover, false);
  };
  // With a width of 440, the offsets of 240 give spans of -460 to -20 and 20 to 460: a gap of 40,
  // and the same 920 overall as the finish and redraw buttons.
  tool("ClearButton", "drawingquiz_clear", -240, &DQDrawingView::OnClickReset);
  tool("UndoButton", "drawingquiz_undo", 240, &DQDrawingView::OnClickUndo);
  auto* finish = kit::MakeButton(bar, "FinishButton", kit::Translate("drawingquiz_finish"),
                                 theme.accent, {0, -80}, {920, 150}, 58);
  viewkit::BindClick(finish, view, &DQDrawingView::OnClickFinish);
  // Only the bar's cover is added here, so locking the tools does not make finish look disabled.
  viewkit::Cover(finish->gameObject(), kButtonCover, false);
  view->_finishButtonObj = finish->gameObject();
  // A child of the bar, not of the tools, at the tools' position; inside the tool group it would
  // be locked by the very call that shows it.
  auto* redraw = kit::MakeButton(bar, "RedrawButton", kit::Translate("drawingquiz_redraw"),
                                 theme.success, {0, 100}, {920, 150}, 58);
  viewkit::BindClick(redraw, view, &DQDrawingView::OnClickRedraw);
  viewkit::Cover(redraw->gameObject(), kButtonCover, false);
  view->_redrawButtonObj = redraw->gameObject();

  view->_toolDisableImageGroup = tools->AddComponent<common::GameObjectGroup>();
  view->_toolDisableImageGroup->SetObjectName(kToolCover);
  view->_disableImageGroup = bar->AddComponent<common::GameObjectGroup>();
  view->_disableImageGroup->SetObjectName(kButtonCover);
  // Both searches wait until every button has its covers and both names are set; a cover added
  // later would not be found.
  view->_toolDisableImageGroup->FindObject();
  view->_disableImageGroup->FindObject();
  view->_toolDisableImageGroup->SetActive(false);
  view->_disableImageGroup->SetActive(false);
  redraw->gameObject()->SetActive(false);

  // Makes a hidden status text. Both texts use the same position and showing one does not hide the
  // other, so the caller has to switch them.
  auto text = [&](const char* name, const char* key, engine::Color color) {
    auto* go = kit::Node(root, name, {0, 420}, {900, 110});
    kit::Panel(go, color);
    kit::Label(go, kit::Translate(key), 48, theme.onAccent);
    go->SetActive(false);
    return go;
  };
  view->_waitTextObj = text("WaitText", "drawingquiz_waitOthersDrawing", theme.backdrop);
  view->_timesUpTextObj = text("TimesUpText", "drawingquiz_timeUp", theme.danger);
  return root;
}

}  // namespace drawing_quiz
