#pragma once
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/icons/IUIBase.h"

namespace quorvel {

// Base of every view and cell of the game: hidden by Init, switched on and off by Show/Hide.
class QV_UIBase : public engine::Behaviour, public common::IUIBase {
 public:
  void Init() override;
  void Show(std::function<void()> onComplete = {}) override;
  void Hide(std::function<void()> onComplete = {}) override;
};

// A view that fades in and out over 0.2 s on its own canvas group; it takes input only while
// fully shown.
class QV_FadeView : public QV_UIBase {
 public:
  static constexpr float FadeTime = 0.2f;

  void Init() override;
  void Show(std::function<void()> onComplete = {}) override;
  void Hide(std::function<void()> onComplete = {}) override;

  engine::ui::CanvasGroup* Group() const { return _canvasGroup.Get(); }
  void SetCanvasGroup(engine::ui::CanvasGroup* group) { _canvasGroup = group; }

 protected:
  engine::Ref<engine::ui::CanvasGroup> _canvasGroup;

 private:
  engine::ui::CanvasGroup* EnsureGroup();
};

}  // namespace quorvel
