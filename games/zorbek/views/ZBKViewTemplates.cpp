#include "games/zorbek/views/ZBKViewTemplates.h"

#include "frame/Template.h"
#include "games/zorbek/views/ZBKHowToPlayView.h"
#include "games/zorbek/views/ZBKModeSettingView.h"
#include "games/zorbek/views/ZBKNormalModeRuleSettingView.h"
#include "games/zorbek/views/ZBKRandomSwordModeRuleSettingView.h"
#include "games/zorbek/views/ZBKThemeSelectView.h"

namespace zorbek {

void ZBKViewTemplates::Register() {
  TemplateRegistry::Register(ZBKModeSettingView::TemplateName, &ZBKModeSettingView::Build);
  TemplateRegistry::Register(ZBKNormalModeRuleSettingView::TemplateName,
                             &ZBKNormalModeRuleSettingView::Build);
  TemplateRegistry::Register(ZBKRandomSwordModeRuleSettingView::TemplateName,
                             &ZBKRandomSwordModeRuleSettingView::Build);
  TemplateRegistry::Register(ZBKHowToPlayView::TemplateName, &ZBKHowToPlayView::Build);
  TemplateRegistry::Register(ZBKThemeSelectView::TemplateName, &ZBKThemeSelectView::Build);
}

}  // namespace zorbek
