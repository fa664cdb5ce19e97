#pragma once

namespace engine {
class GameObject;
}

namespace buzzer_quiz {

// Builds the smaller templates of the rounds: the intro card, the standby screen, the result
// and the own-score panel.
class BQPlayViewsBuilder {
 public:
  static engine::GameObject* BuildStartView(engine::GameObject* parent);
  static engine::GameObject* BuildStandbyView(engine::GameObject* parent);
  static engine::GameObject* BuildResult(engine::GameObject* parent);
  static engine::GameObject* BuildMyScoreInfoView(engine::GameObject* parent);
};

}  // namespace buzzer_quiz
