#pragma once
// One offline martial player world for the screens: the controller's canvas with martial's
// facade, room-state table and the eight dummies, the kit's text managers, and every sound the
// screens play recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/ui/RectTransform.h"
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

  // One pass of a shine window over the shape it lights.
  struct ShinePass {
    const char* name;
    engine::ui::RectTransform* window;
    float at;  // the window's place over the middle of its shape
  };
  // Each pass lights only the bright shape it crosses, never the dark backdrop around it (a bare
  // translucent strip showed as a grey bar beside the shape): a shot with the window in the
  // middle of its pass against one with it switched off.
  void ExpectShinesLightOnlyTheirShapes(const std::string& shotPrefix,
                                        std::initializer_list<ShinePass> passes) {
    for (const ShinePass& p : passes) {
      SCOPED_TRACE(p.name);
      ASSERT_TRUE(StepUntil(
          [&] {
            const float x = p.window->anchoredPosition().x;
            return p.window->gameObject()->ActiveInHierarchy() && x >= p.at && x < p.at + 40;
          },
          300));
      auto lit = Shot(shotPrefix + "_shine_" + p.name + ".png");
      if (!lit) GTEST_SKIP() << "no headless renderer";
      p.window->gameObject()->SetActive(false);
      auto bare = Shot(shotPrefix + "_bare_" + p.name + ".png");
      p.window->gameObject()->SetActive(true);
      ASSERT_TRUE(bare);
      int litBackdrop = 0, litShape = 0;
      for (int y = 0; y < lit->Height(); ++y)
        for (int x = 0; x < lit->Width(); ++x) {
          const engine::Color a = lit->GetPixel(x, y), b = bare->GetPixel(x, y);
          if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 0.05f) continue;
          // The backdrops are dark; the shapes the shines cross are bright.
          const float light = 0.3f * b.r + 0.59f * b.g + 0.11f * b.b;
          (light < 0.35f ? litBackdrop : litShape) += 1;
        }
      EXPECT_GT(litShape, 0);
      EXPECT_LE(litBackdrop, litShape / 10) << litShape;
    }
  }
};

// A fixture made by hand inside a test, for a table of cases that each need a world of their own.
template <class Fixture>
struct Standalone : Fixture {
  using Fixture::Fixture;
  void TestBody() override {}
};

}  // namespace martial::testing
