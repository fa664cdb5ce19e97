/*
 * Shows the themes on offer and, on top of them, a dialog to confirm one. Init fills the list with
 * a cell for each theme record, all sharing one callback; OpenDialog makes the dialog on first use
 * and takes the same one again later; Close takes down both. Cells and dialog come from builder
 * functions that Build stores in the view. The view reports a choice through callbacks and does
 * not mark a theme as used itself.
 */
#include "games/zorbek/views/ZBKThemeSelectView.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/util/Util.h"
#include "games/zorbek/data/ZBKGameDataManager.h"
#include "games/zorbek/data/ZBKMasterDataManager.h"
#include "games/zorbek/views/ZBKThemeSelectCellView.h"
#include "games/zorbek/views/ZBKThemeSelectDialogView.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

namespace zorbek {

namespace {
// Gives cells and dialog the same text for a theme; it is empty while there is no master data
// manager.
std::string Description(int32_t themeID) {
  const auto* master = ZBKMasterDataManager::Instance();
  return master ? master->GetThemeDesctiption(themeID) : std::string();
}
}  // namespace

void ZBKThemeSelectView::Open() {
  common::kit::PlayOpen(_bgAnimation.Get(), _dialogAnimation.Get(), nullptr);
}

void ZBKThemeSelectView::Init(int32_t, bool isCurrentOrderUser,
                              const ZBKGameThemeDataArray& gameThemeDataArray,
                              std::function<void(int32_t)> onValueChanged) {
  if (_scrollViewRT) {
    auto size = _scrollViewRT->sizeDelta();
    // The list starts 180 below the panel's top, so it ends at 1130 with a height of 950 and at
    // 920 with 740, which leaves room for the waiting notice. The width stays as built.
    size.y = isCurrentOrderUser ? CurrentUserListHeight : OtherUserListHeight;
    _scrollViewRT->SetSizeDelta(size);
  }
  if (_otherTurnText) _otherTurnText->SetActive(!isCurrentOrderUser);
  // Height and notice are already set at this point, so they are right even when no cells can be
  // made.
  if (!_content || !_cellPrefab) return;
  // Clearing first lets Init run again for another turn without doubling the rows.
  common::Util::DestroyChildObject(_content.Get());
  const auto* data = ZBKGameDataManager::Instance();
  for (const ZBKGameThemeData& theme : gameThemeDataArray.theme_data_list) {
    engine::GameObject* go = _cellPrefab(_content.Get());
    auto* cell = go ? go->GetComponent<ZBKThemeSelectCellView>() : nullptr;
    // A builder result without a cell component costs only its own row; the other themes are still
    // listed.
    if (!cell) continue;
    // The game data manager's answer takes precedence; the flag in the passed record counts only
    // when there is no manager.
    bool used = data ? data->IsGameThemeUsed(theme.theme_id) : theme.used;
    cell->Init(theme.theme_id, Description(theme.theme_id), used, isCurrentOrderUser,
               onValueChanged);
  }
}

std::vector<ZBKThemeSelectCellView*> ZBKThemeSelectView::Cells() const {
  std::vector<ZBKThemeSelectCellView*> out;
  if (!_content) return out;
  // Skips cells already marked for destruction, such as those a repeated Init has just cleared.
  for (auto* cell : _content->GetComponentsInChildren<ZBKThemeSelectCellView>(true))
    if (!cell->gameObject()->IsDestroying()) out.push_back(cell);
  return out;
}

void ZBKThemeSelectView::OpenDialog(int32_t themeID, bool isCurrentOrderUser,
                                    std::function<void()> onClickReturn,
                                    std::function<void()> onClickDecision) {
  // The builder runs only while no dialog exists. If none can be made, the method returns and
  // neither callback is ever called.
  if (!_themeSelectDialogView && _themeSelectDialogViewPrefab)
    if (engine::GameObject* go = _themeSelectDialogViewPrefab(gameObject()))
      _themeSelectDialogView = go->GetComponent<ZBKThemeSelectDialogView>();
  if (!_themeSelectDialogView) return;
  _themeSelectDialogView->gameObject()->SetActive(true);
  _themeSelectDialogView->Init(Description(themeID), isCurrentOrderUser, std::move(onClickReturn),
                               std::move(onClickDecision));
}

void ZBKThemeSelectView::CloseConfirmDialog(std::function<void()> onComplete) {
  // A dialog that was never made or is already hidden has no animation to wait for, so onComplete
  // runs at once and the caller's sequence goes on.
  if (!_themeSelectDialogView || !_themeSelectDialogView->gameObject()->ActiveSelf()) {
    if (onComplete) onComplete();
    return;
  }
  // The callback gets its own Ref to the dialog, so it does not rely on this view still existing.
  engine::Ref<ZBKThemeSelectDialogView> dialog = _themeSelectDialogView;
  _themeSelectDialogView->Close([dialog, onComplete = std::move(onComplete)] {
    if (dialog) dialog->gameObject()->SetActive(false);
    if (onComplete) onComplete();
  });
}

void ZBKThemeSelectView::Close(std::function<void()> onComplete) {
  // The dialog gets no callback: onComplete goes to the list's own closing below, so it is not
  // called twice and does not depend on the dialog's animation.
  CloseConfirmDialog(nullptr);
  common::kit::PlayClose(_bgAnimation.Get(), _dialogAnimation.Get(), std::move(onComplete));
}

engine::GameObject* ZBKThemeSelectView::Build(engine::GameObject* parent) {
  using namespace common::kit;
  const auto& theme = common::Theme::Current();
  auto* root = Fill(TemplateName, parent);
  auto* view = root->AddComponent<ZBKThemeSelectView>();
  auto* bg = Fill("Bg", root);
  Picture(bg, theme.backdrop);
  view->_bgAnimation = Animated(bg, false);
  auto* panel = Rect("Panel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {940, 1300});
  Picture(panel, theme.surface);
  view->_dialogAnimation = Animated(panel);
  auto* header = Rect("Header", panel, {0, 1}, {1, 1}, {0, -75}, {0, 150});
  Picture(header, theme.accent);
  Label("Title", header, {0, 0}, {880, 120}, Translate("pirate_selectThemeTitle"), 58,
        theme.onAccent);
  // The list grows down from under the header; the waiting notice sits below a shorter list.
  auto* content = ListView("ScrollView", panel, {0, 0}, {860, CurrentUserListHeight}, 12);
  // The content's parent is the rect that Init resizes. With anchors and pivot at the top centre,
  // a new height moves only its lower edge.
  if (auto* rt = engine::ui::RectTransform::Of(content->Parent())) {
    rt->SetAnchorMin({0.5f, 1});
    rt->SetAnchorMax({0.5f, 1});
    rt->SetPivot({0.5f, 1});
    // The header is 150 high, so 180 leaves a gap of 30 under it.
    rt->SetAnchoredPosition({0, -180});
    view->_scrollViewRT = rt;
  }
  view->_content = content;
  // Builder functions take the place of prefabs: each is called with a parent and returns the new
  // root object.
  view->_cellPrefab = &ZBKThemeSelectCellView::Build;
  view->_themeSelectDialogViewPrefab = &ZBKThemeSelectDialogView::Build;
  auto* other = Label("OtherTurnText", panel, {0, -520}, {860, 120},
                      Translate("pirate_selectThemeOtherTurn"), 42, theme.muted);
  other->SetEnableWordWrapping(true);
  view->_otherTurnText = other->gameObject();
  return root;
}

}  // namespace zorbek
