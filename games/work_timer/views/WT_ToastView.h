/*
 * Holds the waiting names, the playing flag and the timings of one toast. Queued leaves out the
 * name on screen, because that one is taken off the queue before it shows.
 */
#pragma once
#include <deque>
#include <string>

#include "engine/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "games/work_timer/views/WT_UIBase.h"

class AbbreviationText;

namespace work_timer {

// The join toast: names queue up and show one after another, each for 1.8 s.
class WT_ToastView : public WT_UIBase {
 public:
  static constexpr const char* ToastKey = "worktimer_join_user_toast_text";
  // One toast takes 0.5 + 0.1 + 1.0 + 0.2 = 1.8 s from its start to the next name's turn, with the
  // text fully opaque for the 1.0.
  static constexpr double ShowDelaySeconds = 0.5;
  static constexpr float FadeInSeconds = 0.1f;
  static constexpr double HoldSeconds = 1.0;
  static constexpr float FadeOutSeconds = 0.2f;

  void Init() override;
  void AddToast(const std::string& name);

  bool IsAnimating() const { return _isAnimation; }
  std::size_t Queued() const { return _queue.size(); }
  std::string ToastText() const { return _toastText ? _toastText->text() : ""; }
  float Alpha() const { return _canvasGroup ? _canvasGroup->alpha : 0.f; }

  engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
  engine::Ref<AbbreviationText> _abbreviationText;
  engine::Ref<engine::ui::Text> _toastText;

 protected:
  void Update() override;

 private:
  void ShowToast(const std::string& name);
  void Play();

  std::deque<std::string> _queue;
  bool _isAnimation = false;
  // Update does nothing until Init sets this; Init also drops names added before it.
  bool _watching = false;
};

}  // namespace work_timer
