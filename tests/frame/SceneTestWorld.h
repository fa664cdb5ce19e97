/*
 * Sets up a player in which scene changes can be watched. The constructor installs the fake
 * content, registers scene builders, boots the manager scene and then loads and activates the
 * entry scene. The builders of the other scenes put a SceneRecorder at the root, which reports
 * building and unloading to a SceneEvents service held by the world. Tests read that same list
 * through Events, so the order of loads and unloads can be compared directly.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/render/Texture.h"
#include "frame/scenes/BackgroundManager.h"
#include "frame/scenes/FadeManager.h"
#include "frame/scenes/MySceneManager.h"
#include "frame/states/StateManager.h"
#include "platform/content/ContentServices.h"
#include "platform/content/FakeContentService.h"
#include "tests/frame/FrameTestWorld.h"

// What the test scenes of a world report, in order.
struct SceneEvents {
  std::vector<std::string> events;
  void Add(std::string event) { events.push_back(std::move(event)); }
};

// The root of a test scene: reports when it is built and when it goes.
class SceneRecorder : public engine::Behaviour {
 protected:
  // RecordingScene names the object after its scene, so loading BuzzerQuizScene reports "build
  // BuzzerQuizScene".
  void Awake() override { world().Service<SceneEvents>().Add("build " + gameObject()->Name()); }
  void OnDestroy() override {
    world().Service<SceneEvents>().Add("unload " + gameObject()->Name());
  }
};

// A scene manager whose buzzer quiz row names a picture and a tune, as a game may.
class PictureSceneManager : public MySceneManager {
 public:
  static constexpr const char* Picture = "BG_16_a.png";
  static constexpr const char* Tune = "bgm_title";
  // The rows are filled in while the manager is being constructed, so they are in place before any
  // scene change can read them.
  PictureSceneManager() {
    MutableSceneDataDict()[SceneType::BuzzerQuiz].backgroundName = Picture;
    MutableSceneDataDict()[SceneType::BuzzerQuiz].bgmName = Tune;
  }
};

// A player with the resident managers in "ManagerScene" and the entry scene loaded and active;
// content comes from a fake service, which serves one background picture.
struct SceneTestWorld : FrameTestWorld {
  std::shared_ptr<platform::FakeContentService> content =
      std::make_shared<platform::FakeContentService>(world.Io());
  MySceneManager* scenes = nullptr;
  StateManager* states = nullptr;
  FadeManager* fade = nullptr;
  BackgroundManager* background = nullptr;

  static void RecordingScene(engine::Scene& scene) {
    engine::GameObject::Create(scene.Name(), scene)->AddComponent<SceneRecorder>();
  }

  explicit SceneTestWorld(bool pictureRows = true) {
    // Service, picture and scene builders must all be in place before Boot, which builds the
    // manager scene by its registered name.
    platform::ContentServices::Of(world).SetService(content);
    content->AddAddress(
        std::string(BackgroundManager::AddressPrefix) + PictureSceneManager::Picture,
        PictureAsset(std::string(BackgroundManager::AddressPrefix) + PictureSceneManager::Picture));
    engine::SceneRegistry::Register("ManagerScene", [pictureRows](engine::Scene& scene) {
      auto* root = engine::GameObject::Create("Managers", scene);
      FadeManager::Create(root);
      BackgroundManager::Create(root);
      // Passing false gives the plain manager, for tests of the scene table without these changes
      // to the quiz row.
      if (pictureRows)
        root->AddComponent<PictureSceneManager>();
      else
        root->AddComponent<MySceneManager>();
      root->AddComponent<StateManager>();
    });
    for (const char* name : {"EntryScene", "BuzzerQuizScene", "ZorbekScene"})
      engine::SceneRegistry::Register(name, RecordingScene);
    world.Boot("ManagerScene");
    auto load = world.LoadSceneAsync("EntryScene");
    // The load is asynchronous. This frame lets it finish, so that the scene can be found by name
    // and made active on the next line.
    Step();
    world.SetActiveScene(world.GetSceneByName("EntryScene"));
    // The instances are fetched only now, because the managers come into being when Boot builds
    // their scene.
    scenes = MySceneManager::Instance();
    states = StateManager::Instance();
    fade = FadeManager::Instance();
    background = BackgroundManager::Instance();
    // Drops the "build EntryScene" report of the setup, so a test's list begins with its own first
    // scene change.
    Events().clear();
  }

  std::vector<std::string>& Events() { return world.Service<SceneEvents>().events; }
  // Gives an empty string when no scene is active, so tests can compare names without a null
  // check.
  std::string ActiveName() const { return world.ActiveScene() ? world.ActiveScene()->Name() : ""; }

  static platform::ContentAsset PictureAsset(std::string address, int w = 4, int h = 2) {
    // A real encoded PNG is served, so whoever loads the picture can decode it and find the size
    // asked for, 4 by 2 by default.
    engine::render::Texture texture(w, h, engine::Color(0, 0, 1, 1));
    std::vector<uint8_t> png = texture.EncodePNG();
    platform::ContentAsset asset;
    asset.entry.address = std::move(address);
    // Copied from the entry, because the parameter was moved from on the line above.
    asset.entry.name = asset.entry.address;
    asset.entry.type = platform::ContentAssetType::Picture;
    asset.bytes.assign(png.begin(), png.end());
    asset.entry.size = static_cast<int64_t>(asset.bytes.size());
    return asset;
  }
};
