#include "games/martial/flow/MARStateGameMain.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "frame/content/AssetManager.h"
#include "games/martial/screens/MAR_UIController.h"
#include "games/martial/world/MAR_GameController.h"

namespace martial {

void MARStateGameMain::OnStartAnimationComplete() {
  std::vector<engine::GameObject*> roots = UIRoots();
  engine::GameObject* parent = roots.empty() ? gameObject() : roots.front();
  // The match controller first: the game controller's launch finds it as a singleton.
  if (!common::AssetManager::InstantiateByName(MAR_UIController::TemplateName, parent))
    engine::Log::Error("MARStateGameMain: no MAR_UIController");
  engine::GameObject* world = common::AssetManager::InstantiateByName("MAR_GameController", gameObject());
  MAR_GameController* game = world ? world->GetComponent<MAR_GameController>() : nullptr;
  if (!game) {
    engine::Log::Error("MARStateGameMain: no MAR_GameController");
    return;
  }
  game->Launch();
}

}  // namespace martial
