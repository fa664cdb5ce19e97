#pragma once
#include <string>

namespace engine {
class GameObject;
}

namespace buzzer_quiz {

// The rounds' view templates: their names and the builders registered under them.
class BQPlayTemplates {
 public:
  static constexpr const char* GameStartView = "BQGameStartView";
  static constexpr const char* GameMainView = "BQGameMainView";
  static constexpr const char* GameStandbyView = "BQGameStandbyView";
  static constexpr const char* GameResult = "BQGameResult";
  static constexpr const char* MyScoreInfoView = "BQMyScoreInfoView";
  static constexpr const char* ShareControllerView = "ShareController";
  static constexpr const char* ShareControllerBuilder = "BQShareController";

  // Registers every builder of the rounds' templates (idempotent).
  static void Register();
  // The downloaded template of that name under `parent`; before the content has loaded (or when
  // the content lacks it) the registered builder of the same name is used, since templates are
  // only descriptors naming our own builders.
  static engine::GameObject* Instantiate(const std::string& name, engine::GameObject* parent);
};

}  // namespace buzzer_quiz
