/*
 * Builds the canvas object that RegisterState gives to a state with a UI, scaled from the shared
 * reference resolution.
 */
#include "frame/scenes/MySceneBase.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "frame/data/Constants.h"

engine::GameObject* MakeStateCanvas(engine::GameObject* parent, int sortingOrder,
                                    const std::string& name) {
  // The new object itself stays active; a registered state's canvas is hidden through its parent,
  // which RegisterState switches off first.
  auto* go = engine::GameObject::Create(name, parent);
  engine::ui::RectTransform::Ensure(go);
  auto* canvas = go->AddComponent<engine::ui::Canvas>();
  canvas->sortingOrder = sortingOrder;
  auto* scaler = go->AddComponent<engine::ui::CanvasScaler>();
  scaler->uiScaleMode = engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = common::Constants::ReferenceResolution;
  go->AddComponent<engine::ui::CanvasGroup>();
  return go;
}
