/*
 * Adds a genre choice to the shared rule panel. Build places a genre button below the two count
 * rows and creates the selection view; a click on the button opens that view, and the chosen id
 * comes back through OnGenreSelected. The id lands in the base's _genreID, from where the start
 * button passes it on with the counts.
 */
#include "games/zorbek/views/ZBKRandomSwordModeRuleSettingView.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "games/zorbek/views/ZBKGenreSelectView.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

namespace zorbek {

void ZBKRandomSwordModeRuleSettingView::Init(Constants::GameMode gameMode,
                                             const ZBKMasterData& masterData) {
  // Must run first: the base copies the master data and sets _genreID to the default genre, and
  // the lines below read both.
  ZBKRuleSettingViewBase::Init(gameMode, masterData);
  engine::Ref<ZBKRandomSwordModeRuleSettingView> self(this);
  if (_generalSelectView)
    _generalSelectView->Init(_genreID, _masterData.GetGenreDataAll(), [self](int32_t id) {
      if (self) self->OnGenreSelected(id);
    });
  if (_genreTitleText) _genreTitleText->SetText(_masterData.GetGenreTitle(_genreID));
}

void ZBKRandomSwordModeRuleSettingView::OpenGenreSelectView() {
  if (_generalSelectView) _generalSelectView->Open();
}

void ZBKRandomSwordModeRuleSettingView::OnGenreSelected(int32_t genreID) {
  _genreID = genreID;
  if (_genreTitleText) _genreTitleText->SetText(_masterData.GetGenreTitle(genreID));
}

engine::GameObject* ZBKRandomSwordModeRuleSettingView::Build(engine::GameObject* parent) {
  using namespace common::kit;
  const auto& theme = common::Theme::Current();
  auto* root = Fill(TemplateName, parent);
  auto* view = root->AddComponent<ZBKRandomSwordModeRuleSettingView>();
  auto* panel = BuildPanel(root, view);
  Label("GenreCaption", panel, {0, -120}, {860, 70}, Translate("pirate_ruleGenre"), 42, theme.ink);
  auto* genreButton =
      ButtonWithCaption("GenreButton", panel, {0, -220}, {760, 110}, "", theme.field, 44);
  // The button's own caption serves as the genre title. It is built empty and gets its text from
  // Init and later from OnGenreSelected.
  view->_genreTitleText = genreButton->gameObject()->GetComponentInChildren<engine::ui::Text>(true);
  if (view->_genreTitleText) view->_genreTitleText->SetColor(theme.ink);
  view->_generalSelectView = ZBKGenreSelectView::Build(root);
  engine::Ref<ZBKRandomSwordModeRuleSettingView> self(view);
  view->_connections.push_back(genreButton->onClick.Connect([self] {
    if (self) self->OpenGenreSelectView();
  }));
  return root;
}

}  // namespace zorbek
