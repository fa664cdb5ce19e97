#pragma once

namespace engine {
class GameObject;
}

namespace buzzer_quiz {

// Builds the "BQGameMainView" template: the question screen with its sub-views, the picker and
// the banners, laid out at the reference resolution.
class BQMainViewBuilder {
 public:
  static engine::GameObject* Build(engine::GameObject* parent);
};

}  // namespace buzzer_quiz
