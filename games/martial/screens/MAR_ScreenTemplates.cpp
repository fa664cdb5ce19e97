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
#include "games/martial/screens/MAR_UIPlayerIcon.h"
#include "games/martial/screens/MAR_UIPuppet.h"
#include "games/martial/screens/MAR_UITitle.h"

namespace martial {

void RegisterScreenTemplates() {
  TemplateRegistry::Register(MAR_UIController::TemplateName, &MAR_UIController::Build);
  TemplateRegistry::Register(MAR_UIDialog::TemplateName, &MAR_UIDialog::Build);
  TemplateRegistry::Register(MAR_UIPlayerIcon::TemplateName, &MAR_UIPlayerIcon::Build);
  TemplateRegistry::Register(MAR_UIPuppet::TemplateName, &MAR_UIPuppet::Build);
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
}

}  // namespace martial
