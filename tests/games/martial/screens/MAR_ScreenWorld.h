#pragma once
// One offline martial player world for the screens: the controller's canvas with martial's
// facade, room-state table and the eight dummies, the kit's text managers, and every sound the
// screens play recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/render/HeadlessRenderer.h"
#include "games/martial/core/MAR_DummyPlayerManager.h"
#include "games/martial/core/MAR_RoomProperties.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/screens/MAR_ScreenTemplates.h"
#include "games/martial/screens/MAR_UIController.h"
#include "support/LoggedWorld.h"
#include "ui/text/KitManagers.h"
#include "ui/text/TranslationManager.h"

namespace martial::testing {

struct MAR_ScreenWorld : LoggedWorld {
  engine::GameObject* root = nullptr;
  MAR_UIController* ui = nullptr;
  MAR_Util* util = nullptr;
  MAR_RoomProperties* room = nullptr;
  MAR_DummyPlayerManager* dummy = nullptr;
  std::vector<std::string> sounds;
  std::vector<std::string> stopped;
  int finished = 0;
  int done = 0;

  explicit MAR_ScreenWorld(int players = 4) {
    RegisterScreenTemplates();
    common::AddTextManagers(engine::GameObject::Create("Managers"));
    root = MAR_UIController::Build(nullptr);
    ui = root->GetComponent<MAR_UIController>();
    util = root->AddComponent<MAR_Util>();
    room = root->AddComponent<MAR_RoomProperties>();
    dummy = root->AddComponent<MAR_DummyPlayerManager>();
    dummy->playerCount = players;
    dummy->nickNames = {"", "みさき", "Ken", "Lena", "Tom", "E", "F", "G", "H"};
    ui->playSE = [this](const std::string& name) { sounds.push_back(name); };
    ui->stopSE = [this](const std::string& name) { stopped.push_back(name); };
    ui->finishHandler = [this] { ++finished; };
    ui->doneHandler = [this] { ++done; };
    ui->Init();
    Step();
  }

  void Language(SystemLanguage language) {
    auto* t = common::TranslationManager::Instance();
    t->SetForceLanaguage(language);
    t->SetUseForceLanguage(true);
  }
  int Played(const std::string& name) const {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
  }
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5)); }
  // The picture of the world at the reference size, written under the test output.
  std::shared_ptr<engine::render::Texture> Shot(const std::string& name) {
    engine::render::HeadlessRenderer renderer(1080, 1920);
    if (!renderer.Ok()) return nullptr;
    auto picture = renderer.Render(world);
    renderer.SaveScreenshot(OutputPath(name));
    return picture;
  }
};

// A fixture made by hand inside a test, for a table of cases that each need a world of their own.
template <class Fixture>
struct Standalone : Fixture {
  using Fixture::Fixture;
  void TestBody() override {}
};

}  // namespace martial::testing
