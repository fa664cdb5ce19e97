#pragma once
// A world with the barrel game's master, seven session users, the text managers and a
// screen canvas, for pictures of the game's screens at 1080 x 1920.
#include <cmath>
#include <memory>
#include <string>

#include "ZBKMasterFixture.h"
#include "engine/render/HeadlessRenderer.h"
#include "games/zorbek/data/ZBKGameDataManager.h"
#include "server/UserDataManager.h"
#include "ui/kit/Theme.h"
#include "ui/text/KitManagers.h"
#include "ui/text/TranslationManager.h"

namespace zorbek::testing {

struct ZBKScreens : ZBKMasterWorld {
  engine::GameObject* canvas = nullptr;
  ZBKGameDataManager* data = nullptr;

  ZBKScreens() {
    auto* managers = engine::GameObject::Create("Managers");
    common::AddTextManagers(managers);
    auto* users = managers->AddComponent<common::UserDataManager>();
    for (int i = 0; i < 7; ++i) {
      common::UserDataManager::SessionUser u;
      u.is_player = true;
      u.user.id = 200 + i;
      users->AddUsersData(u);
    }
    data = managers->AddComponent<ZBKGameDataManager>();
    canvas = MakeScreenCanvas();
  }
  void Japanese() {
    auto* t = common::TranslationManager::Instance();
    t->SetForceLanaguage(SystemLanguage::Japanese);
    t->SetUseForceLanguage(true);
  }
  // The picture after the views' animations have played.
  std::shared_ptr<engine::render::Texture> Shot(const std::string& name) {
    Step(30);
    engine::render::HeadlessRenderer renderer(1080, 1920);
    if (!renderer.Ok()) return nullptr;
    renderer.Render(world);
    Step(1);
    auto picture = renderer.Render(world);
    renderer.SaveScreenshot(OutputPath(name));
    return picture;
  }
  static bool Near(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) < 0.05f && std::abs(a.g - b.g) < 0.05f &&
           std::abs(a.b - b.b) < 0.05f;
  }
};

}  // namespace zorbek::testing
