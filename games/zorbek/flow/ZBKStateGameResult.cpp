/*
 * Shows who lost, and in the theme modes which theme applies, then offers sharing and playing
 * again. OnEnable clears the play screen's objects, reads loser and theme from the record's
 * ResultData and builds the view that fits the game mode. The view's two buttons come back through
 * OnClickShare and OnClickPlayAgain. Opening the view is a separate step, left to
 * OnStartAnimationComplete.
 */
#include "games/zorbek/flow/ZBKStateGameResult.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "frame/data/ApplicationDataManager.h"
#include "frame/content/AssetManager.h"
#include "frame/scenes/BackgroundManager.h"
#include "frame/bridge/FirebaseAnalytics.h"
#include "frame/bridge/UnityMessageManagerWrapper.h"
#include "games/zorbek/barrel/ZBKBarrelManager.h"
#include "games/zorbek/data/ZBKGameDataManager.h"
#include "games/zorbek/data/ZBKMasterDataManager.h"
#include "games/zorbek/net/ZBKNetworkWrapper.h"
#include "games/zorbek/views/ZBKOrderViewManager.h"
#include "games/zorbek/views/ZBKResultView.h"
#include "games/zorbek/views/ZBKShareController.h"
#include "server/UserDataManager.h"
#include "ui/dialog/DialogManager.h"

namespace zorbek {

namespace {
void SendLog(const std::string& key, const std::string& value) {
  if (auto* bridge = UnityMessageManagerWrapper::Instance())
    bridge->SendLog("pirate_view", key, value);
}
}  // namespace

// Used both before building and on leaving. The references are cleared right after the destroy
// calls, so a second call finds nothing left to do.
void ZBKStateGameResult::DestroyUIObject() {
  if (_resultView) engine::Destroy(_resultView->gameObject());
  if (_shareController) engine::Destroy(_shareController->gameObject());
  _resultView = nullptr;
  _shareController = nullptr;
}

void ZBKStateGameResult::OnEnable() {
  // The barrel models and the order display belong to the play screen and would otherwise stay
  // visible behind the result.
  if (ZBKBarrelManager* barrel = ZBKBarrelManager::Instance()) barrel->DestroyModels();
  if (ZBKOrderViewManager* order = ZBKOrderViewManager::Instance()) order->DestroyUIObject();
  DestroyUIObject();
  ZBKGameDataManager* data = ZBKGameDataManager::Instance();
  if (!data) return;
  ZBKGameData& record = data->Data();
  const int32_t loser = record.ResultData().lose_user_id;
  const int32_t themeID = record.ResultData().theme_id;
  auto* users = common::UserDataManager::Instance();
  engine::render::SpritePtr icon = users ? users->GetUserIamge(loser) : nullptr;
  const bool owner = common::UserDataManager::IsOwner();
  engine::Ref<ZBKStateGameResult> self(this);
  // Both callbacks hold a checked reference instead of a bare this, so a click arriving after this
  // state is gone does nothing.
  auto onShare = [self](const common::ShareController::Param& request) {
    if (self) self->OnClickShare(request);
  };
  auto onAgain = [self] {
    if (self) self->OnClickPlayAgain();
  };
  auto roots = UIRoots();
  engine::GameObject* root = roots.empty() ? nullptr : roots.front();
  const Constants::GameMode mode = record.GameMode();
  if (mode == Constants::GameMode::NormalMode) {
    engine::GameObject* go =
        common::AssetManager::InstantiateByName(ZBKResultView::NormalTemplateName, root);
    _resultView = go ? go->GetComponent<ZBKResultView>() : nullptr;
    // The owner flag goes to the view here, but OnClickPlayAgain checks ownership again by itself.
    if (_resultView) _resultView->Init(icon, owner, onShare, onAgain);
  } else if (mode == Constants::GameMode::RandomMode || mode == Constants::GameMode::SelectMode) {
    // Random and select mode share one view with name and theme text. Without user data or a
    // master these are empty strings, and the view is still built.
    ZBKMasterDataManager* master = ZBKMasterDataManager::Instance();
    const std::string name = users ? users->GetPlayerName(loser) : std::string();
    const std::string theme = master ? master->GetThemeDesctiption(themeID) : std::string();
    engine::GameObject* go =
        common::AssetManager::InstantiateByName(ZBKResultView::RandomTemplateName, root);
    auto* view = go ? go->GetComponent<ZBKRandomSwordModeResultView>() : nullptr;
    if (view) view->Init(name, theme, icon, owner, onShare, onAgain);
    _resultView = view;
  }
  if (common::ShareController* share = common::ShareController::Create(nullptr)) {
    _shareController = ZBKShareController::Attach(share);
    if (_shareController) _shareController->Init();
  }
  if (auto* background = BackgroundManager::Instance())
    background->ShowBackground(std::string(Constants::GAME_BG));
  FirebaseAnalytics::ContentView::LogFinish();
  FireBaseEvent();
}

// Does nothing if no view could be built in OnEnable.
void ZBKStateGameResult::OnStartAnimationComplete() {
  if (_resultView) _resultView->Open();
}

void ZBKStateGameResult::OnDisable() { DestroyUIObject(); }

// Only the owner gets past the first check, and a restart needs at least two listed players: with
// ids 3 and 8 the request is sent, with 3 alone the dialog about missing participants opens. A
// missing list counts as too few.
void ZBKStateGameResult::OnClickPlayAgain() {
  engine::Log::Info("OnClickPlayAgain");
  if (!common::UserDataManager::IsOwner()) return;
  ZBKGameDataManager* data = ZBKGameDataManager::Instance();
  // The conditional yields a copy of the list, kept alive by the const reference, so later changes
  // to the record do not reach it.
  const auto& ids = data ? data->Data().user_ids : std::nullopt;
  if (ids && ids->size() > 1) {
    ZBKNetworkWrapper::Restart();
    return;
  }
  if (auto* dialogs = common::ui::dialog::DialogManager::Instance())
    dialogs->OpenLackOfParticipantsDialog();
}

void ZBKStateGameResult::OnClickShare(const common::ShareController::Param& request) {
  engine::Log::Info("OnClickShare");
  if (auto* bridge = UnityMessageManagerWrapper::Instance())
    bridge->SendLog("share", "name", "pirate");
  FireBaseEventShare();
  common::ShareController* share = _shareController ? _shareController->Share() : nullptr;
  if (!share) return;
  // Copied because the request is const. The app's hash tag replaces the one in the request;
  // without the app data the request's own tag stays.
  common::ShareController::Param param = request;
  if (auto* app = common::ApplicationDataManager::Instance()) param._hashTag = app->HashTag();
  share->Share(param);
}

// Runs once per entry, at the end of OnEnable, so the loser is logged from the finished record.
// The theme is logged here and again on each share.
void ZBKStateGameResult::FireBaseEvent() {
  ZBKGameDataManager* data = ZBKGameDataManager::Instance();
  if (!data) return;
  SendLog("page_title", "result");
  SendLog("loser", std::to_string(data->Data().ResultData().lose_user_id));
  FireBaseEventShare();
}

void ZBKStateGameResult::FireBaseEventShare() {
  ZBKGameDataManager* data = ZBKGameDataManager::Instance();
  ZBKMasterDataManager* master = ZBKMasterDataManager::Instance();
  // Normal mode has no theme to report, so it logs nothing here.
  if (!data || !master || data->Data().GameMode() == Constants::GameMode::NormalMode) return;
  // An id without a theme is skipped. The text is taken in Japanese whatever language is set, so
  // one theme gives the same log value everywhere.
  if (const ZBKThemeData* theme = master->GetThemeData(data->Data().ResultData().theme_id))
    SendLog("order", theme->description.GetText(SystemLanguage::Japanese));
}

}  // namespace zorbek
