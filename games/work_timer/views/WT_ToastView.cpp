/*
 * Works through a queue of names, one toast at a time. AddToast only stores a name; Update takes
 * the front one once Init has run and no toast is playing. Play holds _isAnimation from the
 * opening delay to the end of the fade-out, which is what makes the next name wait.
 */
#include "games/work_timer/views/WT_ToastView.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/ui/UITween.h"
#include "ui/kit/UiKit.h"
#include "ui/widgets/AbbreviationText.h"

namespace work_timer {

// The object is not deactivated here, unlike in the base Init: alpha alone hides it, and Update
// can keep watching the queue.
void WT_ToastView::Init() {
  _isAnimation = false;
  _queue.clear();
  if (_canvasGroup) {
    engine::Tween::KillTweensOf(_canvasGroup.Get());
    _canvasGroup->alpha = 0;
  }
  _watching = true;
}

void WT_ToastView::Update() {
  if (!_watching || _isAnimation || _queue.empty()) return;
  engine::Log::Info("きてる？");
  // Moved out first, since pop_front destroys the element.
  std::string name = std::move(_queue.front());
  _queue.pop_front();
  ShowToast(name);
}

void WT_ToastView::AddToast(const std::string& name) {
  _queue.push_back(name);
  engine::Log::Info("追加されてる？:" + std::to_string(_queue.size()));
}

void WT_ToastView::ShowToast(const std::string& name) {
  std::string shortened = name;
  if (_abbreviationText) {
    _abbreviationText->SetText(name);
    // The message uses the text the helper's label holds after SetText; with no helper or label it
    // uses the full name.
    if (auto* label = _abbreviationText->TargetText()) shortened = label->text();
  }
  if (_toastText) _toastText->SetText(common::kit::Translate(ToastKey, {shortened}));
  Play();
}

void WT_ToastView::Play() {
  if (_isAnimation || !_canvasGroup) return;
  _isAnimation = true;
  engine::Ref<WT_ToastView> self(this);
  engine::ui::UITween::Fade(_canvasGroup.Get(), 1, FadeInSeconds)
      .SetDelay(static_cast<float>(ShowDelaySeconds))
      .OnComplete([self] {
        if (!self || !self->_canvasGroup) return;
        engine::ui::UITween::Fade(self->_canvasGroup.Get(), 0, FadeOutSeconds)
            .SetDelay(static_cast<float>(HoldSeconds))
            .OnComplete([self] {
              if (self) self->_isAnimation = false;
            });
      });
}

}  // namespace work_timer
