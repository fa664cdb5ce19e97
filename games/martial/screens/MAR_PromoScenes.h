#pragma once
#include <string_view>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace martial {

class MAR_UIPV1;
class MAR_UIPV2;
class MAR_UIPV3;
class MAR_UIPV4;

// The promotional loops, each a development scene of its own outside the game's scene table
// (`kestrona-player --scene martial_pv1` to `martial_pv4`).
class MAR_PromoScenes {
 public:
  static constexpr std::string_view kSceneNames[4] = {"martial_pv1", "martial_pv2", "martial_pv3",
                                                     "martial_pv4"};
  // Registers the four scenes. Process-wide; calling it again changes nothing.
  static void Register();
  // The martial singletons a promo relies on, and the controller's canvas the promo stands in.
  static engine::GameObject* BuildStage(engine::Scene& scene, const char* name);

  static MAR_UIPV1* BuildPV1(engine::GameObject* parent);
  static MAR_UIPV2* BuildPV2(engine::GameObject* parent);
  static MAR_UIPV3* BuildPV3(engine::GameObject* parent);
  static MAR_UIPV4* BuildPV4(engine::GameObject* parent);
};

}  // namespace martial
