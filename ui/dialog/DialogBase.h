#pragma once
#include <functional>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace common::ui::dialog {

// Base of the stacked dialogs: one is shown at a time; each fades in and out by its canvas
// group's opacity and is destroyed by the manager once closed.
class DialogBase : public engine::Behaviour {
 public:
  enum class Status { Standby = 0, Open = 1, Close = 2, Hide = 3 };
  static constexpr float FADE_SECONDS = 0.3f;

  // 0 until the dialog first finishes opening; then its place in the stack at that moment.
  int _id = 0;

  Status GetStatus() const { return _status; }
  bool IsOpen() const { return _status == Status::Open; }
  bool IsClose() const { return _status == Status::Close; }
  bool IsHide() const { return _status == Status::Hide; }

  // Fades out the current dialog first when it is open.
  void Open(std::function<void()> onComplete = {});
  void OpenCore(std::function<void()> onComplete);
  void Close(std::function<void()> onComplete = {});
  // Fades out and stays, transparent, until the dialogs in front of it have closed.
  void Hide(std::function<void()> onComplete = {});
  void OpenAnim(std::function<void()> onComplete);
  void CloseAnim(std::function<void()> onComplete);
  void SetInteractable(bool interactable);

  engine::ui::CanvasGroup* CanvasGroup() const { return _canvasGroup.Get(); }
  // Set by the template before the object wakes.
  engine::Ref<engine::GameObject> _windowRoot;

 protected:
  void Awake() override;

  engine::Ref<engine::ui::CanvasGroup> _canvasGroup;

 private:
  // Fades the canvas group from `from` to `to`; without a canvas group the dialog cannot fade,
  // so the callback runs at once and the stack goes on.
  void Fade(float from, float to, bool easeOut, std::function<void()> onComplete);

  Status _status = Status::Standby;
  engine::Ref<engine::ui::RectTransform> _rectTransform;
};

}  // namespace common::ui::dialog
