/*
 * Runs the rule setting from opening a view to starting the game. The owner's view sends the
 * create request, while a Create push is merged into the shared game record. A per-frame watch on
 * that record, not the push itself, then closes the view and calls the scene's Next. The watch
 * starts only once the view has opened, and _once keeps the ending from running twice.
 */
#include "games/buzzer_quiz/flow/BQStateRuleSetting.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Timers.h"
#include "frame/content/AssetManager.h"
#include "frame/bridge/FirebaseAnalytics.h"
#include "frame/scenes/Template.h"
#include "frame/bridge/UnityMessageManagerWrapper.h"
#include "games/buzzer_quiz/BQMainScene.h"
#include "games/buzzer_quiz/BQReceiverHandler.h"
#include "games/buzzer_quiz/data/BQGameDataManager.h"
#include "games/buzzer_quiz/data/BQMasterManager.h"
#include "games/buzzer_quiz/views/BQHowToPlayView.h"
#include "games/buzzer_quiz/views/BQRuleSettingView.h"
#include "server/NetworkManager.h"
#include "server/UserDataManager.h"
#include "ui/widgets/UIIndicator.h"

namespace buzzer_quiz {

namespace {
// Null when the template is missing, nothing could be instantiated or the object lacks the View
// component. The state still works without a view, because opening and closing then go straight to
// their callbacks.
template <class View>
View* InstantiateView(const char* name, engine::GameObject* parent) {
  common::AssetManager* assets = common::AssetManager::Instance();
  TemplatePtr view = assets ? assets->GetAssetByName(name) : nullptr;
  if (!view) {
    engine::Log::Error(std::string("no template ") + name);
    return nullptr;
  }
  engine::GameObject* go = view->Instantiate(parent);
  return go ? go->GetComponent<View>() : nullptr;
}
}  // namespace

void BQStateRuleSetting::OnEnable() {
  if (BQReceiverHandler* handler = BQReceiverHandler::Instance()) {
    engine::Ref<BQStateRuleSetting> self(this);
    // Connected before any view exists, so a Create push that arrives during the opening animation
    // is still merged. OnDisable disconnects it.
    _receiveConnection = handler->_onReceiveListener.Connect(
        [self](Constants::NetworkDataType type, const std::string& message) {
          if (self) self->ReceiveListener(type, message);
        });
  }
  // Cleared on each entry; otherwise a second visit to this state would ignore the created rules.
  _once = false;
  DestroyUIObject();
  if (auto* host = UnityMessageManagerWrapper::Instance()) host->HideNextContentList();
  std::vector<engine::GameObject*> roots = UIRoots();
  engine::GameObject* parent = roots.empty() ? gameObject() : roots.front();
  if (!common::UserDataManager::IsOwner()) {
    _howToPlayView = InstantiateView<BQHowToPlayView>(HowToPlayViewTemplate, parent);
  } else if (!_ruleSettingView) {
    _ruleSettingView = InstantiateView<BQRuleSettingView>(RuleSettingViewTemplate, parent);
    BQMasterManager* masters = BQMasterManager::Instance();
    // Without a loaded master the view stays uninitialised and its start button gets no listener
    // from here.
    if (_ruleSettingView && masters && masters->MasterData()) {
      _ruleSettingView->Init(*masters->MasterData());
      // Each press sends again: a create that failed leaves the view for another try.
      _ruleSettingView->_onClickGameStartListener = [](int32_t numberOfQuestion, int32_t endScore,
                                                       int32_t genreID,
                                                       Constants::GenreType genreType) {
        if (NetworkManager* net = NetworkManager::Instance())
          net->BuzzerQuizCreate(numberOfQuestion, endScore, genreID,
                                static_cast<int32_t>(genreType), {});
      };
    }
  }
}

// Undoes what the visit set up: the push connection, the watch, the views and the indicator that
// OnRulesCreated may have started.
void BQStateRuleSetting::OnDisable() {
  _receiveConnection.Disconnect();
  _check.Dispose();
  DestroyUIObject();
  if (_indicator) _indicator->Stop();
}

void BQStateRuleSetting::DestroyUIObject() {
  if (_howToPlayView) engine::Destroy(_howToPlayView->gameObject());
  if (_ruleSettingView) engine::Destroy(_ruleSettingView->gameObject());
  // Emptied as well as destroyed, so the view tests in OnStartAnimationComplete and OnRulesCreated
  // see no view from an earlier visit.
  _howToPlayView.Reset();
  _ruleSettingView.Reset();
}

// The same callback serves all three cases, so the watch starts whether the owner's view, the
// how-to-play view or no view is present.
void BQStateRuleSetting::OnStartAnimationComplete() {
  engine::Ref<BQStateRuleSetting> self(this);
  auto opened = [self] {
    if (self) self->WaitForRules();
  };
  if (_ruleSettingView)
    _ruleSettingView->Open(opened);
  else if (_howToPlayView)
    _howToPlayView->Open(opened);
  else
    opened();
}

void BQStateRuleSetting::WaitForRules() {
  // The opening animation can end after the state was left; a watch started then would act for an
  // inactive state.
  if (!IsActiveAndEnabled()) return;
  // A repeated call replaces the running watch instead of adding a second one.
  _check.Dispose();
  engine::Ref<BQStateRuleSetting> self(this);
  _check = engine::rx::EveryUpdate([self] {
             if (!self) return;
             BQGameDataManager* data = BQGameDataManager::Instance();
             // Asking every frame also catches rules that were already in the record before the
             // watch began, which waiting for the next push would miss.
             if (!data || !data->IsRuleCreated() || self->_once) return;
             self->OnRulesCreated();
           }).AddToDisable(this);
}

void BQStateRuleSetting::OnRulesCreated() {
  // Set before anything else, so a further tick of the watch returns early while the view is still
  // closing.
  _once = true;
  _check.Dispose();
  FirebaseAnalytics::ContentView::LogStart();
  // Only the owner's device reports the chosen rules, so one game is not logged again by every
  // player.
  if (common::UserDataManager::IsOwner()) FireBaseEvent();
  engine::Ref<BQStateRuleSetting> self(this);
  // Runs after the closing animation. The Ref is tested because the state may be gone by then; in
  // that case the scene is not advanced.
  auto closed = [self] {
    if (!self) return;
    if (self->_indicator) self->_indicator->Play();
    if (BQMainScene* scene = BQMainScene::Instance()) scene->Next();
  };
  if (_ruleSettingView)
    _ruleSettingView->Close(closed);
  else if (_howToPlayView)
    _howToPlayView->Close(closed);
  else
    closed();
}

void BQStateRuleSetting::ReceiveListener(Constants::NetworkDataType type,
                                         const std::string& message) {
  engine::Log::Info("受け取ってますか？ " + std::string(BQReceiverHandler::TypeName(type)));
  // Other pushes are logged but not merged here.
  if (type != Constants::NetworkDataType::Create) return;
  // Merging is all that happens on the push; the watch from WaitForRules reacts to the changed
  // record.
  if (BQGameDataManager* data = BQGameDataManager::Instance()) data->SetGameData(message);
}

// Reads the rules from the merged record, not from the view, so it must run after the create data
// has arrived. Each value goes out as its own event under the shared name "quiz_view": four events
// per call.
void BQStateRuleSetting::FireBaseEvent() {
  BQGameDataManager* data = BQGameDataManager::Instance();
  if (!data) return;
  const BQGameData& record = data->GameData();
  const std::string event = "quiz_view";
  UnityMessageManagerWrapper::SendLogEvent(event, {{"name", "setting"}});
  UnityMessageManagerWrapper::SendLogEvent(
      event, {{"numbers", std::to_string(record.number_of_questions)}});
  UnityMessageManagerWrapper::SendLogEvent(event,
                                           {{"win_score", std::to_string(record.end_score)}});
  UnityMessageManagerWrapper::SendLogEvent(event, {{"genres", std::to_string(record.genre_id)}});
}

}  // namespace buzzer_quiz
