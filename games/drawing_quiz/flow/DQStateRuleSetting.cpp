/*
 * Holds the two states before the theme selection. In the first, the owner picks genre and
 * language while the others read how to play; a pushed Create message stores the game data, and a
 * poll on each frame sees that the rule exists and changes the state. So owner and guests move on
 * by the same path, not by the owner's reply. The second state plays the start animation and then
 * goes to the theme selection.
 */
#include "games/drawing_quiz/flow/DQStateRuleSetting.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Timers.h"
#include "frame/content/AssetManager.h"
#include "frame/bridge/FirebaseAnalytics.h"
#include "frame/util/IfAlive.h"
#include "frame/bridge/UnityMessageManagerWrapper.h"
#include "games/drawing_quiz/DQMainScene.h"
#include "games/drawing_quiz/DQReceiverHandler.h"
#include "games/drawing_quiz/data/DQGameDataManager.h"
#include "games/drawing_quiz/data/DQMasterManager.h"
#include "games/drawing_quiz/flow/DQAnalytics.h"
#include "games/drawing_quiz/flow/DQStates.h"
#include "games/drawing_quiz/views/DQHowToPlayView.h"
#include "games/drawing_quiz/views/DQRuleSettingView.h"
#include "server/Network.h"
#include "server/NetworkManager.h"
#include "server/UserDataManager.h"

namespace drawing_quiz {

void DQStateRuleSetting::OnEnable() {
  if (DQReceiverHandler* handler = DQReceiverHandler::Instance())
    _receiveConnection = handler->_onReceiveListener.Connect(
        common::IfAlive(this, &DQStateRuleSetting::ReceiveListener));
  _once = false;
  // Views left from an earlier entry are removed, since the user may now get the other kind.
  DestroyUIObject();
  if (auto* bridge = UnityMessageManagerWrapper::Instance()) bridge->HideNextContentList();
  engine::GameObject* ui = UIRoots().empty() ? gameObject() : UIRoots().front();
  if (common::UserDataManager::IsOwner()) {
    engine::GameObject* go =
        common::AssetManager::InstantiateByName(DQRuleSettingView::TemplateName, ui);
    _ruleSettingView = go ? go->GetComponent<DQRuleSettingView>() : nullptr;
    if (_ruleSettingView) {
      if (DQMasterManager* master = DQMasterManager::Instance())
        _ruleSettingView->Init(master->MasterData());
      engine::Ref<DQStateRuleSetting> self(this);
      _ruleSettingView->SetOnClickGameStartListener([self](int32_t genre, int32_t language) {
        if (self) self->Create(genre, language);
      });
    }
  } else {
    engine::GameObject* go =
        common::AssetManager::InstantiateByName(DQHowToPlayView::TemplateName, ui);
    _howToPlayView = go ? go->GetComponent<DQHowToPlayView>() : nullptr;
    engine::Ref<DQHowToPlayView> view = _howToPlayView;
    // Leaving waits for the how-to-play panel to close. If the view is already gone, next is
    // called directly, or the change of state would hang.
    SetEndAnimation([view](std::function<void()> next) {
      if (view)
        view->Close(std::move(next));
      else if (next)
        next();
    });
  }
}

void DQStateRuleSetting::OnDisable() {
  _receiveConnection.Disconnect();
  _poll.Dispose();
  // Dropped so that a later entry as owner does not run the guest's closing animation.
  SetEndAnimation({});
  DestroyUIObject();
}

void DQStateRuleSetting::DestroyUIObject() {
  if (_ruleSettingView) engine::Destroy(_ruleSettingView->gameObject());
  if (_howToPlayView) engine::Destroy(_howToPlayView->gameObject());
  _ruleSettingView = nullptr;
  _howToPlayView = nullptr;
}

// Polling starts only after the panel's opening has finished, even if the rule was created
// meanwhile; the first poll then finds it. Without any view it starts at once.
void DQStateRuleSetting::OnStartAnimationComplete() {
  engine::Ref<DQStateRuleSetting> self(this);
  auto poll = [self] {
    if (self) self->StartPoll();
  };
  if (_ruleSettingView)
    _ruleSettingView->Open(poll);
  else if (_howToPlayView)
    _howToPlayView->Open(poll);
  else
    poll();
}

void DQStateRuleSetting::StartPoll() {
  engine::Ref<DQStateRuleSetting> self(this);
  _poll = engine::rx::EveryUpdate([self] {
    if (!self) return;
    DQGameDataManager* data = DQGameDataManager::Instance();
    // _once lets the change happen a single time. It is set before the poll is disposed and the
    // state changes, so a further tick does nothing.
    if (!data || !data->IsRuleCreated() || self->_once) return;
    self->_once = true;
    self->_poll.Dispose();
    DQMainScene::ChangeState<DQStateStartQuiz>();
  });
  _poll.AddTo(this);
}

// Success only sends the analytics here. The change of state comes from the poll, once the game
// data holds the created rule.
void DQStateRuleSetting::Create(int32_t genreID, int32_t language) {
  NetworkManager* net = NetworkManager::Instance();
  if (!net) return;
  engine::Ref<DQStateRuleSetting> self(this);
  net->DrawingQuizCreate(
      genreID, language, [self, genreID, language](const std::shared_ptr<Network>& reply) {
        if (!self) return;
        if (reply && reply->ResultCode() == Network::NetworkResultCode::Success) {
          FireBaseEvent(genreID, language);
          return;
        }
        // Refused: the panel closed on the press, so it opens again.
        engine::Log::Warning("DrawingQuizCreate refused");
        // Not reopened once the poll has started the change to the next state.
        if (self->_ruleSettingView && !self->_once) self->_ruleSettingView->Open({});
      });
}

void DQStateRuleSetting::ReceiveListener(Constants::NetworkDataType kind,
                                         const std::string& message) {
  // Other kinds of push are ignored in this state.
  if (kind != Constants::NetworkDataType::Create) return;
  if (DQGameDataManager* data = DQGameDataManager::Instance()) data->SetGameData(message);
}

void DQStateRuleSetting::FireBaseEvent(int32_t genreID, int32_t language) {
  // An unknown language sends nothing at all, not even the genre. Otherwise three events go out,
  // one each for name, genres and language.
  if (language != Constants::LanguageJapanese && language != Constants::LanguageEnglish) return;
  SendViewLog({{"name", "setting"},
               {"genres", std::to_string(genreID)},
               {"language", language == Constants::LanguageJapanese ? "日本語" : "英語"}});
}

void DQStateStartQuiz::OnEnable() {
  engine::GameObject* ui = UIRoots().empty() ? gameObject() : UIRoots().front();
  _startQuizView = common::AssetManager::InstantiateByName(DQStartQuizView::TemplateName, ui);
  FirebaseAnalytics::ContentView::LogStart();
}

// When the view or its component could not be created, the animation is skipped and the game still
// goes on to the theme selection.
void DQStateStartQuiz::OnStartAnimationComplete() {
  auto* view = _startQuizView ? _startQuizView->GetComponent<DQStartQuizView>() : nullptr;
  if (!view) {
    DQMainScene::ChangeState<DQStateThemeSelect>();
    return;
  }
  view->PlayStartAnimation([] { DQMainScene::ChangeState<DQStateThemeSelect>(); });
}

void DQStateStartQuiz::OnDisable() {
  if (_startQuizView) engine::Destroy(_startQuizView.Get());
  _startQuizView = nullptr;
}

}  // namespace drawing_quiz
