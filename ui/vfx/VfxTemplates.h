#pragma once
#include <string_view>

namespace engine {
class GameObject;
}

namespace common {

// The builders of the shared effect templates ("FadeVfx", "StartVfx", "FinishVfx"), drawn in
// code; registering twice is harmless.
void RegisterVfxTemplates();

// Seconds of each part of the effects, for callers that wait on them.
struct VfxTimings {
  static constexpr float kFade = 0.5f;
  static constexpr float kBannerIn = 0.35f;
  static constexpr float kBannerHold = 0.8f;
  static constexpr float kBannerOut = 0.35f;
};

engine::GameObject* BuildFadeVfx(engine::GameObject* parent);
engine::GameObject* BuildBannerVfx(engine::GameObject* parent, std::string_view name,
                                   std::string_view text, bool finish);

}  // namespace common
