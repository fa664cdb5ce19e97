#include "games/martial/flow/MAR_FlowContent.h"

#include "engine/GameObject.h"
#include "frame/scenes/Template.h"
#include "games/martial/core/MAR_RoomProperties.h"
#include "games/martial/screens/MAR_ScreenTemplates.h"
#include "games/martial/screens/MAR_UIController.h"
#include "games/martial/screens/MAR_UIGame.h"
#include "games/martial/screens/MAR_UITitle.h"
#include "games/martial/sound/MAR_SoundManager.h"
#include "games/martial/world/MAR_GameController.h"
#include "games/martial/world/MAR_Stage.h"

namespace martial {

std::string& MAR_FlowContent::ModeDataJson() {
  static std::string text;
  return text;
}

std::string& MAR_FlowContent::RuleDataJson() {
  static std::string text;
  return text;
}

engine::GameObject* MAR_FlowContent::BuildMatchController(engine::GameObject* parent) {
  engine::GameObject* root = MAR_UIController::Build(parent);
  auto* ui = root->GetComponent<MAR_UIController>();
  root->AddComponent<MAR_RoomProperties>();
  ui->uiGame = MAR_UIGame::Build(ui->screens.Get())->GetComponent<MAR_UIGame>();
  ui->uiTitle = MAR_UITitle::Build(ui->screens.Get())->GetComponent<MAR_UITitle>();
  ui->modeDataJson = ModeDataJson();
  ui->ruleDataJson = RuleDataJson();
  return root;
}

void MAR_FlowContent::Register() {
  RegisterScreenTemplates();
  TemplateRegistry::Register(MAR_UIController::TemplateName, &BuildMatchController);
  // Stand-ins until the world and the sound have assets of their own.
  if (!TemplateRegistry::Find("MAR_GameController"))
    TemplateRegistry::Register("MAR_GameController", [](engine::GameObject* parent) {
      auto* go = engine::GameObject::Create("MAR_GameController", parent);
      auto* game = go->AddComponent<MAR_GameController>();
      auto* stage = engine::GameObject::Create("MAR_Stage", go);
      game->stage = stage->AddComponent<MAR_Stage>();
      return go;
    });
  if (!TemplateRegistry::Find("MAR_SoundManager"))
    TemplateRegistry::Register("MAR_SoundManager", [](engine::GameObject* parent) {
      auto* go = engine::GameObject::Create("MAR_SoundManager", parent);
      go->AddComponent<MAR_SoundManager>();
      return go;
    });
}

}  // namespace martial
