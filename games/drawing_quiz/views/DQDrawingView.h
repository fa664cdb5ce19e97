/*
 * Lets the owner of a drawing screen start a turn, lock or unlock its controls and read back what
 * is showing. Build fills the public references, and Init must follow to supply the callbacks and
 * start the timer. The state lives in the widgets themselves, in their active and interactable
 * flags, so the queries read those and there is no second copy to keep in step.
 */
#pragma once
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "frame/time/TimeStampData.h"
#include "games/drawing_quiz/views/DQTimer.h"
#include "games/drawing_quiz/views/DQViewKit.h"
#include "ui/widgets/GameObjectGroup.h"

namespace drawing_quiz {

// The drawing screen around the player's own canvas: the theme, the countdown, the tools
// (clear, undo), finish and redraw, and the waiting and time-up texts.
class DQDrawingView : public engine::Behaviour {
 public:
  static constexpr const char* TemplateName = "DQDrawingView";
  // Passed to the timer by Init as its alert threshold.
  static constexpr int AlertSeconds = 10;

  // Can be called again for a new turn: it replaces the callbacks and brings the buttons and texts
  // back to their starting state. An empty click callback is allowed and makes that button do
  // nothing.
  void Init(const std::string& themeTitle, const TimeStampData& time,
            std::function<void()> onClickReset, std::function<void()> onClickUndo,
            std::function<void()> onClickRedraw, std::function<void()> onClickFinish,
            std::function<void()> onTimesUp);
  void OnClickReset();
  void OnClickUndo();
  void OnClickFinish();
  void OnClickRedraw();
  void ActivateAllButtons();
  // Locks the tools as well, which ActivateAllButtons does not undo.
  void DeactivateAllButtons();
  // Swaps clear and undo for the redraw button; DeactivateRedraw swaps them back and unlocks the
  // tools.
  void ActivateRedraw();
  void DeactivateRedraw();
  void ShowButtons();
  void HideButtons();
  void ShowWaitText() { viewkit::SetShown(_waitTextObj, true); }
  void HideWaitText() { viewkit::SetShown(_waitTextObj, false); }
  void ShowTimesUpText() { viewkit::SetShown(_timesUpTextObj, true); }
  void HideTimesUpText() { viewkit::SetShown(_timesUpTextObj, false); }

  // Reads the inner group's own flag only. The tools also lie inside the bar's group, so check
  // AreAllButtonsInteractable too.
  bool AreToolsInteractable() const { return _toolCanvasGroup && _toolCanvasGroup->interactable; }
  bool AreAllButtonsInteractable() const { return _canvasGroup && _canvasGroup->interactable; }
  bool IsRedrawShown() const { return viewkit::Shown(_redrawButtonObj); }
  bool IsWaitTextShown() const { return viewkit::Shown(_waitTextObj); }
  bool IsTimesUpTextShown() const { return viewkit::Shown(_timesUpTextObj); }
  bool AreButtonsShown() const { return _canvasGroup && _canvasGroup->gameObject()->ActiveSelf(); }
  DQTimer* Timer() const { return _timer.Get(); }
  std::string ThemeText() const { return _themeText ? _themeText->text() : ""; }

  static engine::GameObject* Build(engine::GameObject* parent);

  engine::Ref<engine::ui::Text> _themeText;
  engine::Ref<DQTimer> _timer;
  // Covers clear and undo, and is nested inside _canvasGroup, which covers the whole bar.
  engine::Ref<engine::ui::CanvasGroup> _toolCanvasGroup;
  engine::Ref<common::GameObjectGroup> _toolDisableImageGroup;
  engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
  engine::Ref<common::GameObjectGroup> _disableImageGroup;
  engine::Ref<engine::GameObject> _finishButtonObj;
  engine::Ref<engine::GameObject> _redrawButtonObj;
  engine::Ref<engine::GameObject> _waitTextObj;
  engine::Ref<engine::GameObject> _timesUpTextObj;

 private:
  // Callers outside reach this through Init, DeactivateAllButtons and the redraw pair.
  void SetTools(bool interactable);

  // Replaced as a set by each Init.
  std::function<void()> _onClickReset;
  std::function<void()> _onClickUndo;
  std::function<void()> _onClickFinish;
  std::function<void()> _onClickRedraw;
};

}  // namespace drawing_quiz
