/*
 * Ties each flow view's TemplateName to its static Build function in TemplateRegistry, so a view
 * can be created by name without the caller including its header.
 */
#include "games/buzzer_quiz/views/BQFlowTemplates.h"

#include "frame/scenes/Template.h"
#include "games/buzzer_quiz/views/BQHowToPlayView.h"
#include "games/buzzer_quiz/views/BQRuleSettingView.h"
#include "games/buzzer_quiz/views/BQTitleLoadingView.h"

namespace buzzer_quiz {

void RegisterFlowTemplates() {
  TemplateRegistry::Register(BQTitleLoadingView::TemplateName, &BQTitleLoadingView::Build);
  TemplateRegistry::Register(BQRuleSettingView::TemplateName, &BQRuleSettingView::Build);
  TemplateRegistry::Register(BQHowToPlayView::TemplateName, &BQHowToPlayView::Build);
}

}  // namespace buzzer_quiz
