#include "games/buzzer_quiz/play/BQPlayTemplates.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "frame/content/AssetManager.h"
#include "frame/scenes/Template.h"
#include "games/buzzer_quiz/play/BQMainViewBuilder.h"
#include "games/buzzer_quiz/play/BQPlayViewsBuilder.h"
#include "ui/icons/PlayerIconTemplates.h"
#include "ui/share/ShareController.h"

namespace buzzer_quiz {

void BQPlayTemplates::Register() {
  TemplateRegistry::Register(GameMainView, &BQMainViewBuilder::Build);
  TemplateRegistry::Register(GameStartView, &BQPlayViewsBuilder::BuildStartView);
  TemplateRegistry::Register(GameStandbyView, &BQPlayViewsBuilder::BuildStandbyView);
  TemplateRegistry::Register(GameResult, &BQPlayViewsBuilder::BuildResult);
  TemplateRegistry::Register(MyScoreInfoView, &BQPlayViewsBuilder::BuildMyScoreInfoView);
  // The share picture's composition is the kit's; the game's content names it by its own builder.
  TemplateRegistry::Register(ShareControllerBuilder, [](engine::GameObject* parent) {
    return common::ShareController::Create(parent)->gameObject();
  });
  // The icon bar's row comes from the kit.
  common::PlayerIconTemplates::Register();
}

engine::GameObject* BQPlayTemplates::Instantiate(const std::string& name,
                                                 engine::GameObject* parent) {
  return common::AssetManager::InstantiateByName(name, parent);
}

}  // namespace buzzer_quiz
