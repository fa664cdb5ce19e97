#pragma once
// One world with the game's code-built UI under its controller, English texts and a manual
// clock: the fixture of the view tests.
#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/HeadlessRenderer.h"
#include "frame/data/ApplicationDataManager.h"
#include "frame/util/Util.h"
#include "games/quorvel/master/QVMasterDataManager.h"
#include "games/quorvel/ui/QV_UIController.h"
#include "games/quorvel/views/QVViewTemplates.h"
#include "support/LoggedWorld.h"
#include "ui/text/KitManagers.h"
#include "ui/text/TranslationManager.h"

namespace quorvel::testing {

struct QVViewWorld : LoggedWorld {
  common::ApplicationDataManager* app = nullptr;
  common::QVMasterDataManager* master = nullptr;
  QV_UIController* controller = nullptr;
  QV_UI* ui = nullptr;
  int64_t now = 0;

  QVViewWorld() {
    engine::GameObject* managers = engine::GameObject::Create("Managers");
    common::AddTextManagers(managers);
    if (auto* t = common::TranslationManager::Instance()) {
      t->SetForceLanaguage(SystemLanguage::English);
      t->SetUseForceLanguage(true);
    }
    app = managers->AddComponent<common::ApplicationDataManager>();
    master = managers->AddComponent<common::QVMasterDataManager>();
    engine::GameObject* canvas = MakeScreenCanvas();
    controller = engine::GameObject::Create("QV_UIController")->AddComponent<QV_UIController>();
    controller->_uiRoot = canvas;
    engine::GameObject* built = nullptr;
    {
      // As templates are built: every Awake once the whole UI is there.
      engine::World::BuildScope scope(world);
      built = QVViewTemplates::BuildUI(nullptr);
    }
    controller->Init(built);
    ui = controller->UI();
    Step();
    now = common::Util::UnixTimeStampNow();
  }

  void Screenshot(const std::string& name) {
    engine::render::HeadlessRenderer renderer(1080, 1920);
    if (renderer.Ok() && renderer.Render(world)) renderer.SaveScreenshot(OutputPath(name));
  }
};

}  // namespace quorvel::testing
