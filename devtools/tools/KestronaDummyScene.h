#pragma once
#include <string_view>

#include "frame/scenes/MySceneBase.h"

namespace engine {
class Scene;
}

// The root of the stand-alone harness scene: it hands its state root to the state machine and
// opens the harness's one screen.
class KestronaDummyScene : public MySceneBase<KestronaDummyScene> {
 public:
  static constexpr std::string_view kSceneName = "KestronaDummyScene";
  static constexpr std::string_view kAppItemTemplate = "KestronaDummy/AppItem";
  static constexpr std::string_view kRoomItemTemplate = "KestronaDummy/RoomItem";

  // Builds the scene's objects: the root, its state root and the screen.
  static void Build(engine::Scene& scene);
  // Registers the scene's builder and its list items' templates. Process-wide.
  static void Register();

 protected:
  void Start() override;
};
