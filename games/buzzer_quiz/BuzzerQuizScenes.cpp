#include "games/buzzer_quiz/BuzzerQuizScenes.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "games/buzzer_quiz/play/PlayStates.h"

namespace buzzer_quiz {

namespace {

void BuildScene(engine::Scene& scene) {
  auto* root = engine::GameObject::Create("BuzzerQuizScene", scene);
  auto* stateRoot = engine::GameObject::Create("StateRoot", root);
  AddPlayStates(stateRoot);
}

}  // namespace

void RegisterScenes() {
  engine::SceneRegistry::Register("BuzzerQuizScene", BuildScene);
  RegisterPlayTemplates();
}

}  // namespace buzzer_quiz
