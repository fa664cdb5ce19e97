/*
 * Connects the names of the game's screens with the functions that build them. Register stores
 * only function addresses, so no screen is created here; a builder runs when it is called later
 * with a parent. The names are constants of the view classes, which keeps registration and lookup
 * on the same text.
 */
#include "games/zorbek/views/ZBKViewTemplates.h"

#include "frame/scenes/Template.h"
#include "games/zorbek/views/ZBKGameMainUI.h"
#include "games/zorbek/views/ZBKHowToPlayView.h"
#include "games/zorbek/views/ZBKModeSettingView.h"
#include "games/zorbek/views/ZBKNormalModeRuleSettingView.h"
#include "games/zorbek/views/ZBKOrderView.h"
#include "games/zorbek/views/ZBKPrepareView.h"
#include "games/zorbek/views/ZBKRandomSwordModeRuleSettingView.h"
#include "games/zorbek/views/ZBKResultView.h"
#include "games/zorbek/views/ZBKThemeSelectView.h"
#include "games/zorbek/views/ZBKTitleLoadingView.h"

namespace zorbek {

// A screen can be found by its name only after this has run, so it belongs before the first
// lookup.
void ZBKViewTemplates::Register() {
  TemplateRegistry::Register(ZBKModeSettingView::TemplateName, &ZBKModeSettingView::Build);
  TemplateRegistry::Register(ZBKNormalModeRuleSettingView::TemplateName,
                             &ZBKNormalModeRuleSettingView::Build);
  TemplateRegistry::Register(ZBKRandomSwordModeRuleSettingView::TemplateName,
                             &ZBKRandomSwordModeRuleSettingView::Build);
  TemplateRegistry::Register(ZBKHowToPlayView::TemplateName, &ZBKHowToPlayView::Build);
  // Its cells and confirmation dialog need no entry here, since the view reaches their builders
  // through its own function pointers.
  TemplateRegistry::Register(ZBKThemeSelectView::TemplateName, &ZBKThemeSelectView::Build);
  TemplateRegistry::Register(ZBKGameMainUI::TemplateName, &ZBKGameMainUI::Build);
  TemplateRegistry::Register(ZBKOrderView::TemplateName, &ZBKOrderView::Build);
  TemplateRegistry::Register(ZBKPrepareView::TemplateName, &ZBKPrepareView::Build);
  // The result view has two layouts, each with its own name and builder, so the name chosen at
  // lookup decides which one is made.
  TemplateRegistry::Register(ZBKResultView::NormalTemplateName, &ZBKResultView::BuildNormal);
  TemplateRegistry::Register(ZBKResultView::RandomTemplateName, &ZBKResultView::BuildRandom);
  TemplateRegistry::Register(ZBKTitleLoadingView::TemplateName, &ZBKTitleLoadingView::Build);
}

}  // namespace zorbek
