#include "games/martial/flow/MARStateGameMain.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/RectTransform.h"
#include "frame/content/AssetManager.h"
#include "games/martial/flow/MAR_FlowContent.h"
#include "games/martial/screens/MAR_UIController.h"
#include "games/martial/world/MAR_GameController.h"
#include "games/martial/world/MAR_Stage.h"

namespace martial {

void MARStateGameMain::OnStartAnimationComplete() {
  std::vector<engine::GameObject*> roots = UIRoots();
  engine::GameObject* parent = roots.empty() ? gameObject() : roots.front();
  // The match controller first: the game controller's launch finds it as a singleton.
  engine::GameObject* ui =
      common::AssetManager::InstantiateByName(MAR_UIController::TemplateName, parent);
  if (!ui) {
    engine::Log::Error("MARStateGameMain: no MAR_UIController");
  } else if (auto* rect = engine::ui::RectTransform::Of(ui)) {
    // The controller's canvas covers the whole of the state's canvas.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
  }
  engine::GameObject* world =
      common::AssetManager::InstantiateByName("MAR_GameController", gameObject());
  MAR_GameController* game = world ? world->GetComponent<MAR_GameController>() : nullptr;
  if (!game) {
    engine::Log::Error("MARStateGameMain: no MAR_GameController");
    return;
  }
  // The stage table came with the loading's text assets, not as a template's.
  if (game->stage && game->stage->stageDataJson.empty())
    game->stage->stageDataJson = MAR_FlowContent::StageDataJson();
  game->Launch();
}

}  // namespace martial
