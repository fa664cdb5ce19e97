#pragma once

namespace engine {
class GameObject;
}

namespace martial {

// The world's two assets, built in code: "MAR_GameController" (the controller with its stage,
// its colour, particle and pop-label lists and the sound relay) and "MAR_SoundManager" (the
// manager with its mixer and generated sounds). Registering them also registers the templates
// of every world object.
struct MAR_WorldAssets {
  static constexpr const char* GameController = "MAR_GameController";
  static constexpr const char* SoundManager = "MAR_SoundManager";

  static void Register();
  static engine::GameObject* BuildGameController(engine::GameObject* parent);
  static engine::GameObject* BuildSoundManager(engine::GameObject* parent);
};

}  // namespace martial
