/*
 * Ties the name of each screen and widget listed below to the function that builds it, so that
 * code holding just a name can create one under a parent. MAR_UIController does so for player
 * icons, teams, puppets and limb indicators: it finds the builder by name, calls it with the
 * parent and reads the wanted component from the object returned. A name must be registered before
 * it is looked up there, as the controller logs an error and returns null when it finds no
 * builder.
 */
#include "games/martial/screens/MAR_ScreenTemplates.h"

#include "frame/scenes/Template.h"
#include "games/martial/screens/MAR_UIController.h"
#include "games/martial/screens/MAR_UIDialog.h"
#include "games/martial/screens/MAR_UIGame.h"
#include "games/martial/screens/MAR_UIHp.h"
#include "games/martial/screens/MAR_UILimbArc.h"
#include "games/martial/screens/MAR_UILimbPlayerIndicator.h"
#include "games/martial/screens/MAR_UILoading.h"
#include "games/martial/screens/MAR_UIMatchFixed.h"
#include "games/martial/screens/MAR_UIMatchResult.h"
#include "games/martial/screens/MAR_UIMatchmaking.h"
#include "games/martial/screens/MAR_UIModeSelector.h"
#include "games/martial/screens/MAR_UIPlayerIcon.h"
#include "games/martial/screens/MAR_UIPuppet.h"
#include "games/martial/screens/MAR_UIResult.h"
#include "games/martial/screens/MAR_UIRoleAssignment.h"
#include "games/martial/screens/MAR_UIRoleFixed.h"
#include "games/martial/screens/MAR_UIScoreBoard.h"
#include "games/martial/screens/MAR_UIScoreOne.h"
#include "games/martial/screens/MAR_UITeam.h"
#include "games/martial/screens/MAR_UITitle.h"

namespace martial {

// Stores function pointers and builds nothing itself. A builder has to take just the parent and
// return the root object, with the screen's component on that object, where the controller's
// lookup reads it. MAR_UIButton::Build takes more arguments and is called directly instead, and so
// is MAR_UISettings::Build in the controller.
void RegisterScreenTemplates() {
  TemplateRegistry::Register(MAR_UIController::TemplateName, &MAR_UIController::Build);
  TemplateRegistry::Register(MAR_UIDialog::TemplateName, &MAR_UIDialog::Build);
  TemplateRegistry::Register(MAR_UIPlayerIcon::TemplateName, &MAR_UIPlayerIcon::Build);
  TemplateRegistry::Register(MAR_UIPuppet::TemplateName, &MAR_UIPuppet::Build);
  TemplateRegistry::Register(MAR_UITeam::TemplateName, &MAR_UITeam::Build);
  TemplateRegistry::Register(MAR_UILimbPlayerIndicator::TemplateName,
                             &MAR_UILimbPlayerIndicator::Build);
  TemplateRegistry::Register(MAR_UILimbArc::TemplateName, &MAR_UILimbArc::Build);
  TemplateRegistry::Register(MAR_UIHp::TemplateName, &MAR_UIHp::Build);
  TemplateRegistry::Register(MAR_UIGame::TemplateName, &MAR_UIGame::Build);
  TemplateRegistry::Register(MAR_UITitle::TemplateName, &MAR_UITitle::Build);
  TemplateRegistry::Register(MAR_UILoading::TemplateName, &MAR_UILoading::Build);
  TemplateRegistry::Register(MAR_UILoadingBar::TemplateName, &MAR_UILoadingBar::Build);
  TemplateRegistry::Register(MAR_UIMatchmaking::TemplateName, &MAR_UIMatchmaking::Build);
  TemplateRegistry::Register(MAR_UIMatchFixed::TemplateName, &MAR_UIMatchFixed::Build);
  TemplateRegistry::Register(MAR_UIMatchResult::TemplateName, &MAR_UIMatchResult::Build);
  TemplateRegistry::Register(MAR_UIModeSelector::TemplateName, &MAR_UIModeSelector::Build);
  TemplateRegistry::Register(MAR_UIRoleAssignment::TemplateName, &MAR_UIRoleAssignment::Build);
  TemplateRegistry::Register(MAR_UIRoleFixed::TemplateName, &MAR_UIRoleFixed::Build);
  TemplateRegistry::Register(MAR_UIResult::TemplateName, &MAR_UIResult::Build);
  TemplateRegistry::Register(MAR_UIScoreBoard::TemplateName, &MAR_UIScoreBoard::Build);
  TemplateRegistry::Register(MAR_UIScoreOne::TemplateName, &MAR_UIScoreOne::Build);
}

}  // namespace martial
