/*
 * Starts a martial run: it passes the environment to MAR_Util, enters the title-loading state, and
 * gives PhotonManager its application id and background keep-alive. Host messages come in through
 * a connection to MAR_ReceiverHandler and go on to hostMessages. OnDestroy drops that connection,
 * turns the background camera back on and removes the debug items.
 */
#include "games/martial/flow/MARMainScene.h"

#include "engine/Log.h"
#include "engine/input/Touches.h"
#include "frame/bridge/SecretMask.h"
#include "frame/data/ApplicationDataManager.h"
#include "frame/scenes/BackgroundManager.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/flow/MARStateTitleLoading.h"
#include "games/martial/flow/MAR_DebugPanel.h"
#include "games/martial/flow/MAR_GameDataManager.h"
#include "games/martial/flow/MAR_ReceiverHandler.h"
#include "rooms/PhotonManager.h"

namespace martial {

namespace {
constexpr float kKeepAliveInBackground = 1;
}  // namespace

void MARMainScene::Start() {
  PhotonScene<MARMainScene>::Start();
  // The facade learns the environment before the first state is entered, so the loading and the
  // match already see the right answer.
  if (MAR_Util* util = MAR_Util::Instance()) util->SetUseNetwork(UseNetwork());
  initState(true);
  engine::input::Touches::Of(world()).SetMultiTouchEnabled(true);
  if (BackgroundManager* background = BackgroundManager::Instance()) background->DisableCamera();
  if (StateManager::Instance()) ChangeState<MARStateTitleLoading>();
  if (common::ApplicationDataManager* app = common::ApplicationDataManager::Instance()) {
    // Without an id an empty string is passed on, and the start continues.
    const std::string appId = app->AppIdPUN().value_or("");
    if (common::PhotonManager* manager = common::PhotonManager::Instance())
      manager->SetAppId(appId);
    // The id is the room service's key for this application: only its start is logged.
    engine::Log::Info("AppIdPUN:" + SecretMask::MaskToken(appId));
  }
  // The run's match count and previous result outlive this scene.
  MAR_GameDataManager::Ensure();
  // The callback holds a bare this, so the connection is kept in _onReceive and must be cut before
  // the scene goes.
  if (MAR_ReceiverHandler* handler = MAR_ReceiverHandler::Instance())
    _onReceive = handler->_onReceiveListener.Connect(
        [this](Constants::NetworkDataType type, const std::string& data) {
          ReceiverListener(type, data);
        });
  if (common::PhotonManager* manager = common::PhotonManager::Instance())
    manager->SetKeepAliveInBackground(kKeepAliveInBackground);
  MAR_DebugPanel::AddDebugItems();
}

void MARMainScene::OnDestroy() {
  _onReceive.Disconnect();
  if (BackgroundManager* background = BackgroundManager::Instance()) background->EnableCamera();
  MAR_DebugPanel::RemoveDebugItems();
}

void MARMainScene::ReceiverListener(Constants::NetworkDataType type, const std::string& data) {
  hostMessages.ReceiverListener(type, data);
}

}  // namespace martial
