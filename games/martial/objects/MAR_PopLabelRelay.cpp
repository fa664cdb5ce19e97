/*
 * Listens to the controller's pop event while enabled and, for an item with a stage object, spawns
 * a label under the controller, moves it to the item and lets it show its worth.
 */
#include "games/martial/objects/MAR_PopLabelRelay.h"

#include "engine/GameObject.h"
#include "frame/content/AssetManager.h"
#include "games/martial/objects/MAR_ObjectTemplates.h"
#include "games/martial/objects/MAR_PopLabel.h"
#include "games/martial/world/MAR_GameController.h"
#include "games/martial/world/MAR_ObjectBehavior.h"
#include "games/martial/world/MAR_StageObject.h"

namespace martial {

void MAR_PopLabelRelay::OnEnable() {
  auto* gc = GetComponent<MAR_GameController>();
  if (!gc) return;
  // The handler captures a Ref and tests it at each call, since the controller may be destroyed
  // while the connection exists.
  engine::Ref<MAR_GameController> controller(gc);
  _pop = gc->OnPopItemNum.Connect([controller](MAR_ObjectBehavior& item) {
    if (!controller || !item.stageObject) return;
    engine::GameObject* label = common::AssetManager::InstantiateByName(
        MAR_ObjectTemplates::PopLabel, controller->gameObject());
    auto* pop = label ? label->GetComponent<MAR_PopLabel>() : nullptr;
    if (!pop) return;
    label->transform().SetPosition(item.transform().Position());
    pop->Show(*item.stageObject);
  });
}

void MAR_PopLabelRelay::OnDisable() { _pop.Disconnect(); }

}  // namespace martial
