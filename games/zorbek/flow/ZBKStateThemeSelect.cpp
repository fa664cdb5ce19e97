/*
 * Shows the theme list for the current turn and turns taps into requests. Tapping a theme, return
 * or decision only posts to the owner; the dialog itself opens and closes through the public
 * methods, apart from the tap. A view is built afresh for each turn, and a decision closes the
 * dialog, then the list, then moves to the main game state.
 */
#include "games/zorbek/flow/ZBKStateThemeSelect.h"

#include <string>

#include "engine/GameObject.h"
#include "frame/content/AssetManager.h"
#include "frame/scenes/BackgroundManager.h"
#include "games/zorbek/ZBKMainScene.h"
#include "games/zorbek/data/ZBKGameDataManager.h"
#include "games/zorbek/net/ZBKNetworkWrapper.h"
#include "games/zorbek/views/ZBKOrderViewManager.h"
#include "games/zorbek/views/ZBKThemeSelectView.h"

namespace zorbek {

namespace {
void ToPlay() {
  if (ZBKMainScene* scene = ZBKMainScene::Instance())
    ZBKMainScene::Change(scene->_zbkStateGameMain.Get());
}
}  // namespace

void ZBKStateThemeSelect::OnEnable() {
  BuildView();
  if (auto* background = BackgroundManager::Instance())
    background->ShowBackground(std::string(Constants::GAME_BG));
}

void ZBKStateThemeSelect::NextTurn() {
  BuildView();
  if (_themeSelectView) _themeSelectView->Open();
}

void ZBKStateThemeSelect::BuildView() {
  // The old view goes first, which lets NextTurn call this while a list, perhaps with its dialog,
  // is still on screen.
  if (_themeSelectView) engine::Destroy(_themeSelectView->gameObject());
  auto roots = UIRoots();
  engine::GameObject* go = common::AssetManager::InstantiateByName(
      ZBKThemeSelectView::TemplateName, roots.empty() ? nullptr : roots.front());
  _themeSelectView = go ? go->GetComponent<ZBKThemeSelectView>() : nullptr;
  ZBKGameDataManager* data = ZBKGameDataManager::Instance();
  if (_themeSelectView && data)
    _themeSelectView->Init(
        data->Data().SelectGenreID(), data->IsMyTurn(), data->ThemeData(),
        [](int32_t themeID) { ZBKNetworkWrapper::OpenThemeConfirmDialog(themeID); });
  // Refreshed even if the list could not be created, so the turn order still follows the record.
  if (ZBKOrderViewManager* order = ZBKOrderViewManager::Instance()) order->Init(false);
}

void ZBKStateThemeSelect::OnStartAnimationComplete() {
  if (_themeSelectView) _themeSelectView->Open();
}

void ZBKStateThemeSelect::OnDisable() {
  if (_themeSelectView) engine::Destroy(_themeSelectView->gameObject());
  _themeSelectView = nullptr;
}

void ZBKStateThemeSelect::OpenConfirmDialog() {
  ZBKGameDataManager* data = ZBKGameDataManager::Instance();
  if (!_themeSelectView || !data) return;
  // The theme shown comes from the record and not from the local tap, so the record must hold the
  // chosen ID before this is called.
  _themeSelectView->OpenDialog(
      data->Data().SelectThemeID(), data->IsMyTurn(),
      [] { ZBKNetworkWrapper::ThemeConfirmDialogReturn(); },
      [] { ZBKNetworkWrapper::ThemeConfirmDialogDecision(); });
}

void ZBKStateThemeSelect::OnClickReturn() {
  if (_themeSelectView) _themeSelectView->CloseConfirmDialog({});
}

void ZBKStateThemeSelect::OnClickDecision() {
  // With no list to close, the client moves on at once; otherwise it would stay behind in this
  // state.
  if (!_themeSelectView) {
    ToPlay();
    return;
  }
  engine::Ref<ZBKThemeSelectView> view = _themeSelectView;
  // The two closings run one after the other. If the view is destroyed while the dialog closes,
  // the callback finds a null Ref and goes straight to play instead of touching it.
  _themeSelectView->CloseConfirmDialog([view] {
    if (!view) {
      ToPlay();
      return;
    }
    view->Close([] { ToPlay(); });
  });
}

}  // namespace zorbek
