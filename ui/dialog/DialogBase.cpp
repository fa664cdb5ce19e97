/*
 * Runs a dialog's status changes and the fades that go with them. Open first fades out another
 * open dialog, then OpenCore fades this one in, restores input and reports to the manager. Close
 * reports after its fade, while Hide reports nothing. Status changes when a fade starts, not when
 * it ends.
 */
#include "ui/dialog/DialogBase.h"

#include "engine/Ease.h"
#include "engine/ui/UITween.h"
#include "ui/dialog/DialogManager.h"

namespace common::ui::dialog {

void DialogBase::Awake() {
  if (_windowRoot) _rectTransform = engine::ui::RectTransform::Of(_windowRoot.Get());
  _canvasGroup = GetComponent<engine::ui::CanvasGroup>();
  gameObject()->SetActive(false);
}

void DialogBase::Open(std::function<void()> onComplete) {
  DialogManager* manager = DialogManager::Instance();
  DialogBase* current = manager ? manager->CurrentDialog() : nullptr;
  // A dialog that is itself current skips the hand-over, as does one whose predecessor is already
  // hiding or closing. Otherwise the fades run in sequence: 0.3 s out, then 0.3 s in, 0.6 s in
  // all.
  if (current && current != this && current->IsOpen()) {
    current->_status = Status::Hide;
    engine::Ref<DialogBase> self(this);
    current->CloseAnim([self, onComplete = std::move(onComplete)]() mutable {
      if (self) self->OpenCore(std::move(onComplete));
    });
    return;
  }
  OpenCore(std::move(onComplete));
}

void DialogBase::OpenCore(std::function<void()> onComplete) {
  _status = Status::Open;
  engine::Ref<DialogBase> self(this);
  OpenAnim([self, onComplete = std::move(onComplete)] {
    if (!self) return;
    self->SetInteractable(true);
    if (onComplete) onComplete();
    // Tested again because onComplete may have destroyed the dialog.
    if (self)
      if (DialogManager* manager = DialogManager::Instance()) manager->OpenListener(self.Get());
  });
}

void DialogBase::Close(std::function<void()> onComplete) {
  _status = Status::Close;
  engine::Ref<DialogBase> self(this);
  CloseAnim([self, onComplete = std::move(onComplete)] {
    // Runs even if the dialog is gone by now; the manager is told afterwards, and only about a
    // living dialog.
    if (onComplete) onComplete();
    if (self)
      if (DialogManager* manager = DialogManager::Instance()) manager->CloseListener(self.Get());
  });
}

void DialogBase::Hide(std::function<void()> onComplete) {
  _status = Status::Hide;
  CloseAnim(std::move(onComplete));
}

void DialogBase::OpenAnim(std::function<void()> onComplete) {
  // Input stays shut during the fade; OpenCore's callback opens it again.
  SetInteractable(false);
  gameObject()->SetActive(true);
  Fade(0, 1, true, std::move(onComplete));
}

void DialogBase::CloseAnim(std::function<void()> onComplete) {
  SetInteractable(false);
  // The object stays active at zero opacity.
  Fade(1, 0, false, std::move(onComplete));
}

void DialogBase::Fade(float from, float to, bool easeOut, std::function<void()> onComplete) {
  if (!_canvasGroup) {
    if (onComplete) onComplete();
    return;
  }
  // Set outright, so a fade that interrupts another jumps to its own starting opacity.
  _canvasGroup->alpha = from;
  auto tween = engine::ui::UITween::Fade(_canvasGroup.Get(), to, FADE_SECONDS)
                   .SetEase(easeOut ? engine::Ease::OutQuad : engine::Ease::InQuad);
  if (onComplete) tween.OnComplete(std::move(onComplete));
}

void DialogBase::SetInteractable(bool interactable) {
  if (_canvasGroup) _canvasGroup->interactable = interactable;
}

}  // namespace common::ui::dialog
