#pragma once
#include <functional>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITween.h"
#include "games/martial/screens/MAR_UIBase.h"

namespace martial {

// The screens' one-step moves: over `d` with `ease`, or at once for d <= 0; then `action`.
inline void ScaleTo(engine::GameObject* go, float scale, float d, engine::Ease ease,
                    std::function<void()> action = nullptr) {
  if (d > 0) {
    engine::Tween::Scale(go, scale, d).SetEase(ease).OnComplete(
        [action = std::move(action)] { Run(action); });
    return;
  }
  go->transform().SetLocalScale({scale, scale, 1});
  Run(action);
}

inline void FadeTo(engine::ui::Graphic* graphic, float alpha, float d, engine::Ease ease,
                   std::function<void()> action = nullptr) {
  if (d > 0) {
    engine::ui::UITween::Fade(graphic, alpha, d).SetEase(ease).OnComplete(
        [action = std::move(action)] { Run(action); });
    return;
  }
  graphic->SetColor(graphic->color().WithAlpha(alpha));
  Run(action);
}

inline void SetScale(engine::GameObject* go, float scale) {
  go->transform().SetLocalScale({scale, scale, 1});
}

// Deactivates `go` if it still lives.
inline std::function<void()> Deactivate(engine::GameObject* go, std::function<void()> then = nullptr) {
  engine::Ref<engine::GameObject> ref(go);
  return [ref, then = std::move(then)] {
    if (ref) ref->SetActive(false);
    Run(then);
  };
}

}  // namespace martial

#include "frame/data/ApplicationDataManager.h"
#include "games/martial/screens/MAR_UIController.h"

namespace martial {

// A versus match: the flow's word, else the run's matching mode.
inline bool IsVersusMatch() {
  MAR_UIController* ui = MAR_UIController::Instance();
  if (ui && ui->isVersusMode) return true;
  common::ApplicationDataManager* app = common::ApplicationDataManager::Instance();
  return app && app->IsVersusMode();
}

}  // namespace martial
