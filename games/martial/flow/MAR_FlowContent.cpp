/*
 * Holds the mode, rule and stage tables as process-wide texts and assembles the match controller
 * with its screens. The title loading writes the texts; BuildMatchController hands the mode and
 * rule texts to the controller, and MARStateGameMain gives the stage text to the stage. Register
 * must run before the templates are instantiated by name.
 */
#include "games/martial/flow/MAR_FlowContent.h"

#include "engine/GameObject.h"
#include "frame/scenes/Template.h"
#include "games/martial/core/MAR_RoomProperties.h"
#include "games/martial/flow/MAR_FlowSupport.h"
#include "games/martial/flow/MAR_VersusModeFlow.h"
#include "games/martial/objects/MAR_WorldAssets.h"
#include "games/martial/screens/MAR_ScreenTemplates.h"
#include "games/martial/screens/MAR_UIController.h"
#include "games/martial/screens/MAR_UIGame.h"
#include "games/martial/screens/MAR_UIModeSelector.h"
#include "games/martial/screens/MAR_UIResult.h"
#include "games/martial/screens/MAR_UIRoleAssignment.h"
#include "games/martial/screens/MAR_UIRoleFixed.h"
#include "games/martial/screens/MAR_UIScoreBoard.h"
#include "games/martial/screens/MAR_UIScoreOne.h"
#include "games/martial/screens/MAR_UITitle.h"

namespace martial {

// Returns a reference to a function-local static, so callers assign through it and the text
// outlives the scene. It stays empty until a table is loaded.
std::string& MAR_FlowContent::ModeDataJson() {
  static std::string text;
  return text;
}

std::string& MAR_FlowContent::RuleDataJson() {
  static std::string text;
  return text;
}

std::string& MAR_FlowContent::StageDataJson() {
  static std::string text;
  return text;
}

// Builds the controller first, because the screens are made under its screens object and then
// stored in its fields. The versus check is made on each build, not at registration.
engine::GameObject* MAR_FlowContent::BuildMatchController(engine::GameObject* parent) {
  engine::GameObject* root = MAR_UIController::Build(parent);
  auto* ui = root->GetComponent<MAR_UIController>();
  root->AddComponent<MAR_RoomProperties>();
  ui->uiGame = MAR_UIGame::Build(ui->screens.Get())->GetComponent<MAR_UIGame>();
  engine::GameObject* screens = ui->screens.Get();
  ui->uiModeSelector = MAR_UIModeSelector::Build(screens)->GetComponent<MAR_UIModeSelector>();
  ui->uiRoleAssignment = MAR_UIRoleAssignment::Build(screens)->GetComponent<MAR_UIRoleAssignment>();
  ui->uiRoleFixed = MAR_UIRoleFixed::Build(screens)->GetComponent<MAR_UIRoleFixed>();
  ui->uiResult = MAR_UIResult::Build(screens)->GetComponent<MAR_UIResult>();
  ui->uiScoreBoard = MAR_UIScoreBoard::Build(screens)->GetComponent<MAR_UIScoreBoard>();
  ui->uiScoreOne = MAR_UIScoreOne::Build(screens)->GetComponent<MAR_UIScoreOne>();
  ui->uiTitle = MAR_UITitle::Build(screens)->GetComponent<MAR_UITitle>();
  // The tables are passed on at build time, so they must have been read before this template is
  // instantiated.
  ui->modeDataJson = ModeDataJson();
  ui->ruleDataJson = RuleDataJson();
  // The versus screens and steps only where the run matches two groups.
  if (flow::IsVersusMode()) MAR_VersusModeFlow::Install(ui);
  return root;
}

void MAR_FlowContent::Register() {
  RegisterScreenTemplates();
  // Registers the function and not a finished object, so nothing is built until the template is
  // asked for.
  TemplateRegistry::Register(MAR_UIController::TemplateName, &BuildMatchController);
  // The world's and the sound's own assets, with every world object's template.
  MAR_WorldAssets::Register();
}

}  // namespace martial
