/*
 * Leads into a new round by two separate paths. For the owner, the mode view calls ModeSelected,
 * the rule view it creates calls OnGameStart, and that fills the game record, posts it and changes
 * to the prepare state once the post succeeds. For the others, the how-to-play view is opened and
 * a check on each update waits for the record to report created rules before making the same
 * change. _started guards the owner's path and _moved the others'; both are cleared on enable,
 * while the views are destroyed on enable and on disable.
 */
#include "games/zorbek/flow/ZBKStateRuleSetting.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Timers.h"
#include "frame/content/AssetManager.h"
#include "frame/scenes/BackgroundManager.h"
#include "frame/bridge/FirebaseAnalytics.h"
#include "frame/bridge/UnityMessageManagerWrapper.h"
#include "games/zorbek/ZBKMainScene.h"
#include "games/zorbek/data/ZBKGameDataManager.h"
#include "games/zorbek/data/ZBKMasterDataManager.h"
#include "games/zorbek/views/ZBKHowToPlayView.h"
#include "games/zorbek/views/ZBKModeSettingView.h"
#include "games/zorbek/views/ZBKNormalModeRuleSettingView.h"
#include "games/zorbek/views/ZBKRandomSwordModeRuleSettingView.h"
#include "games/zorbek/views/ZBKRuleSettingViewBase.h"
#include "server/Network.h"
#include "server/NetworkManager.h"
#include "server/UserDataManager.h"

namespace zorbek {

namespace {
engine::GameObject* FirstRoot(StateBase& state) {
  auto roots = state.UIRoots();
  return roots.empty() ? nullptr : roots.front();
}

// Each entry goes out under the one event name, with key and value telling them apart; without a
// bridge it is dropped.
void SendLog(const std::string& key, const std::string& value) {
  if (auto* bridge = UnityMessageManagerWrapper::Instance())
    bridge->SendLog("pirate_view", key, value);
}
}  // namespace

void ZBKStateRuleSetting::DestroyViews() {
  // The check goes first: left running, it could still change the scene's state after this state
  // was disabled.
  _check.Dispose();
  // The three view types share just a base, hence the casts to put them in one list. Null entries
  // are skipped, so the call is harmless when nothing was built or when it is repeated.
  for (engine::Behaviour* view : {static_cast<engine::Behaviour*>(_modeSettingView.Get()),
                                  static_cast<engine::Behaviour*>(_howToPlayView.Get()),
                                  static_cast<engine::Behaviour*>(_ruleSettingView.Get())})
    if (view) engine::Destroy(view->gameObject());
  _modeSettingView = nullptr;
  _howToPlayView = nullptr;
  _ruleSettingView = nullptr;
}

void ZBKStateRuleSetting::OnEnable() {
  _moved = false;
  _started = false;
  // Clears whatever an earlier enable left, so a view is never built beside an old one.
  DestroyViews();
  if (auto* bridge = UnityMessageManagerWrapper::Instance()) bridge->HideNextContentList();
  if (auto* background = BackgroundManager::Instance())
    background->ShowBackground(std::string(Constants::TITLE_BG));
  engine::GameObject* root = FirstRoot(*this);
  // The role is tested here to build a view and again in OnStartAnimationComplete to open it. If
  // the view could not be created, its Ref stays null and the later step does nothing.
  if (common::UserDataManager::IsOwner()) {
    if (engine::GameObject* go =
            common::AssetManager::InstantiateByName(ZBKModeSettingView::TemplateName, root)) {
      _modeSettingView = go->GetComponent<ZBKModeSettingView>();
      engine::Ref<ZBKStateRuleSetting> self(this);
      _modeSettingView->Init([self](Constants::GameMode mode) {
        if (self) self->ModeSelected(mode);
      });
    }
    return;
  }
  if (engine::GameObject* go =
          common::AssetManager::InstantiateByName(ZBKHowToPlayView::TemplateName, root))
    _howToPlayView = go->GetComponent<ZBKHowToPlayView>();
}

void ZBKStateRuleSetting::OnDisable() { DestroyViews(); }

void ZBKStateRuleSetting::OnStartAnimationComplete() {
  if (common::UserDataManager::IsOwner()) {
    if (ZBKModeSettingView* view = _modeSettingView.Get()) view->Open({});
    return;
  }
  ZBKHowToPlayView* view = _howToPlayView.Get();
  if (!view) return;
  engine::Ref<ZBKStateRuleSetting> self(this);
  view->Open([self] {
    if (!self) return;
    // Started from the view's callback, not on enable. The check polls the record instead of
    // waiting for an event, so rules that arrived before this point are found on its first tick.
    self->_check =
        engine::rx::EveryUpdate([self](int64_t) {
          ZBKGameDataManager* data = ZBKGameDataManager::Instance();
          if (!self || !data || !data->isRuleCreated() || self->_moved) return;
          // Set ahead of the change, so a further tick cannot start a second one.
          self->_moved = true;
          self->_check.Dispose();
          FirebaseAnalytics::ContentView::LogStart();
          if (ZBKMainScene* scene = ZBKMainScene::Instance())
            ZBKMainScene::Change(scene->_zbkStateGamePrepare.Get(), ZBKMainScene::Fade::Black);
        }).AddTo(self.Get());
  });
}

void ZBKStateRuleSetting::ModeSelected(Constants::GameMode mode) {
  if (ZBKModeSettingView* view = _modeSettingView.Get()) view->gameObject()->SetActive(false);
  engine::Log::Info("selectedGameMode:" + std::to_string(static_cast<int>(mode)));
  const char* name = nullptr;
  if (mode == Constants::GameMode::NormalMode) name = ZBKNormalModeRuleSettingView::TemplateName;
  // The random and select modes share one template; Init receives the mode and lets the view tell
  // them apart.
  if (mode == Constants::GameMode::RandomMode || mode == Constants::GameMode::SelectMode)
    name = ZBKRandomSwordModeRuleSettingView::TemplateName;
  ZBKMasterDataManager* master = ZBKMasterDataManager::Instance();
  if (!name || !master || !master->MasterData()) return;
  engine::GameObject* go = common::AssetManager::InstantiateByName(name, FirstRoot(*this));
  auto* view = go ? go->GetComponent<ZBKRuleSettingViewBase>() : nullptr;
  if (!view) return;
  // One rule view exists at a time: a repeated selection replaces the earlier view instead of
  // stacking on it.
  if (_ruleSettingView) engine::Destroy(_ruleSettingView->gameObject());
  _ruleSettingView = view;
  view->Init(mode, *master->MasterData());
  engine::Ref<ZBKStateRuleSetting> self(this);
  view->_onClickReturnListener = [self] {
    if (!self) return;
    // Going back destroys the rule view but merely shows the mode view again, since ModeSelected
    // had hidden it; the callback given to it in OnEnable is still in place, so no new Init is
    // needed.
    if (self->_ruleSettingView) engine::Destroy(self->_ruleSettingView->gameObject());
    self->_ruleSettingView = nullptr;
    if (ZBKModeSettingView* modes = self->_modeSettingView.Get()) {
      modes->gameObject()->SetActive(true);
      modes->Open({});
    }
  };
  view->_onClickGameStartListener = [self](int32_t holes, int32_t losses, int32_t genreID) {
    if (self) self->OnGameStart(holes, losses, genreID);
  };
}

void ZBKStateRuleSetting::OnGameStart(int32_t holes, int32_t losses, int32_t genreID) {
  ZBKGameDataManager* data = ZBKGameDataManager::Instance();
  NetworkManager* net = NetworkManager::Instance();
  // _started turns away a second press while the first post is under way. The rule view must still
  // exist because the mode is read from it.
  if (!data || !net || !_ruleSettingView || _started) return;
  const Constants::GameMode mode = _ruleSettingView->GameMode();
  const auto setUp = data->SetGameData(data->Data(), mode, holes, losses, genreID);
  // _started is not yet set at this point, so after a refused set-up the owner can change the
  // rules and press start again.
  if (setUp != ZBKGameDataManager::SetUpResult::Done) {
    engine::Log::Warning("the game could not be set up: " +
                         std::to_string(static_cast<int>(setUp)));
    return;
  }
  // Must come before ToJson below, or the posted record would lack the sword chosen here.
  data->SetNextSword();
  _started = true;
  engine::Ref<ZBKStateRuleSetting> self(this);
  // The reply may come after this state has gone, so the Ref is tested before any member is
  // touched. The change of state waits for success; a failed post leaves the owner on the rule
  // view.
  net->ZBKCreate(data->Data().ToJson(), [self](const std::shared_ptr<Network>& result) {
    if (!self) return;
    if (!result || result->ResultCode() != Network::NetworkResultCode::Success) {
      self->_started = false;  // the owner may press start again
      return;
    }
    FirebaseAnalytics::ContentView::LogStart();
    self->FireBaseEvent();
    if (ZBKMainScene* scene = ZBKMainScene::Instance())
      ZBKMainScene::Change(scene->_zbkStateGamePrepare.Get(), ZBKMainScene::Fade::Black);
  });
}

void ZBKStateRuleSetting::FireBaseEvent() {
  ZBKGameDataManager* data = ZBKGameDataManager::Instance();
  if (!data) return;
  const ZBKGameData& record = data->Data();
  // Indexed by the mode's number, so the order must follow the enum: 2 logs "random". Entry 0 is a
  // filler, and the range test below keeps other numbers out of the array.
  static const char* const modes[] = {"", "normal", "random", "select"};
  const int mode = static_cast<int>(record.GameMode());
  SendLog("page_title", "start");
  if (mode >= 1 && mode <= 3) SendLog("mode", modes[mode]);
  SendLog("holes", std::to_string(record.NumberOfHoles()));
  SendLog("losses", std::to_string(record.NumberOfLosses()));
  if (record.GameMode() == Constants::GameMode::NormalMode) return;
  // The title is taken in Japanese whatever language the device uses, so one genre is logged under
  // one value. Normal mode has returned by now, having no genre to log.
  if (ZBKMasterDataManager* master = ZBKMasterDataManager::Instance())
    if (const ZBKGenreData* genre = master->GetGenreData(record.SelectGenreID()))
      SendLog("category", genre->title.GetText(SystemLanguage::Japanese));
}

}  // namespace zorbek
