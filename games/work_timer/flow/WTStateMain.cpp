/*
 * Runs the working screen around the one record in WTGameDataManager. Replies and pushes are
 * merged into that record first, and the views are then redrawn from it, not from the message. A
 * control sends a request and redraws when a successful reply comes. OnEnable fills the views and
 * subscribes; OnDisable drops the subscriptions. Replies may come after this state is gone, so
 * their callbacks go through IfAlive. In the background pushes are cut off, and a fresh read on
 * return makes up for those missed.
 */
#include "games/work_timer/flow/WTStateMain.h"

#include "engine/Log.h"
#include "frame/scenes/BackgroundManager.h"
#include "frame/bridge/FirebaseAnalyticsEvent.h"
#include "frame/util/IfAlive.h"
#include "frame/util/StringUtil.h"
#include "frame/bridge/UnityMessageManagerWrapper.h"
#include "games/work_timer/WTChannels.h"
#include "games/work_timer/WTMainScene.h"
#include "games/work_timer/WTReceiverHandler.h"
#include "games/work_timer/data/WTGameDataManager.h"
#include "games/work_timer/views/WTBackgroundArt.h"
#include "games/work_timer/views/WT_UIController.h"
#include "server/Network.h"
#include "server/NetworkManager.h"
#include "server/Receiver.h"
#include "server/UserDataManager.h"

namespace work_timer {

namespace {
constexpr const char* kEmojiMark = "□";

// These three are looked up at each use and may be null, so callers check the result.
WTGameDataManager* Data() { return WTGameDataManager::Instance(); }
WT_UIController* UI() { return WT_UIController::Instance(); }
NetworkManager* Net() { return NetworkManager::Instance(); }
// A missing reply counts as a failure, so callers need no null check of their own.
bool Succeeded(const std::shared_ptr<Network>& result) {
  return result && result->ResultCode() == Network::NetworkResultCode::Success;
}
}  // namespace

void WTStateMain::SendLog(const std::string& key, const std::string& value) {
  UnityMessageManagerWrapper::SendLogEvent(Constants::FIREBASE_EVENT_NAME,
                                           {FirebaseAnalyticsEvent::Param(key, value)});
}

// True tells that the request succeeded, not that the record changed: SetGameData's own result is
// not passed on.
bool WTStateMain::Merge(const std::shared_ptr<Network>& result) {
  if (!Succeeded(result)) return false;
  if (WTGameDataManager* data = Data()) data->SetGameData(result->DataAsText());
  return true;
}

void WTStateMain::OnEnable() {
  WT_UIController* ui = UI();
  WTGameDataManager* data = Data();
  // Leaves before any subscription is made, so without a controller or a record this state hears
  // no pushes.
  if (!ui || !data) return;
  ui->InitToastView();
  ui->ShowToastView();

  // The timer view gets its data and listeners before it is shown, and the member list below
  // follows the same order.
  ui->InitTimerView();
  ui->SetDataTimerView(data->GameData());
  ui->SetListenerTimerView(common::IfAlive(this, &WTStateMain::Restart),
                           common::IfAlive(this, &WTStateMain::Stop),
                           common::IfAlive(this, &WTStateMain::ShowRuleSettingView));
  ui->ShowTimerView();

  ui->InitUserListView();
  ui->SetOwnCommentListener(common::IfAlive(this, &WTStateMain::OpenComment));
  ui->SetDataUserListView(data->GameData());
  ui->ShowUserListView();

  SetBackGround(data->GameData());

  Listen();
  // A merge raises this listener, so the background follows each one without a call from the
  // redraw methods.
  _updateConnection = data->UpdateGameDataListener().Connect(&WTStateMain::SetBackGround);
  // These two functions also act as a switch: OnDisable empties them, and RedrawTimer and
  // RedrawUserList then do nothing, so a late reply cannot draw. They look the controller up when
  // called instead of holding it.
  _updateTimerView = [](const WTGameData& record) {
    if (WT_UIController* ui = UI()) ui->SetDataTimerView(record);
  };
  _updateUserListView = [](const WTGameData& record) {
    if (WT_UIController* ui = UI()) ui->SetDataUserListView(record);
  };
  if (auto* receiver = common::Receiver::Instance())
    _reconnectConnection = receiver->OnReconnectListener().Connect(
        common::IfAlive(this, &WTStateMain::RequestGameData));
  if (WTMainScene* scene = WTMainScene::Instance())
    _backgroundConnection =
        scene->_onChangeBackGround.Connect(common::IfAlive(this, &WTStateMain::ChangeBackGround));
}

void WTStateMain::OnDisable() {
  _receiveConnection.Disconnect();
  _updateConnection.Disconnect();
  _reconnectConnection.Disconnect();
  _backgroundConnection.Disconnect();
  _updateTimerView = nullptr;
  _updateUserListView = nullptr;
}

// The old connection is dropped first, so calling this twice cannot leave two subscriptions that
// handle each push twice.
void WTStateMain::Listen() {
  _receiveConnection.Disconnect();
  if (WTReceiverHandler* handler = WTReceiverHandler::Instance())
    _receiveConnection =
        handler->_onReceiveListener.Connect(common::IfAlive(this, &WTStateMain::ReceiveListener));
}

void WTStateMain::SetBackGround(const WTGameData& data) {
  BackgroundManager* background = BackgroundManager::Instance();
  if (!background) return;
  // Only Rest selects the rest picture; None, the value before any timer, shows the work one.
  bool rest = data.timer_classification == Constants::TimerClassification::Rest;
  background->ShowBackground(rest ? BackgroundRest : BackgroundWork, false);
}

void WTStateMain::ReceiveListener(NetworkDataType type, const std::string& message) {
  engine::Log::Info("ReceiveListener");
  WTGameDataManager* data = Data();
  // A push without the record changes nothing on the screen.
  if (!data || !data->SetGameData(message)) return;
  // The merge has to come first, because the reactions take no message and read only the record.
  Channels().Dispatch(*this, type);
}

void WTStateMain::RedrawTimer() {
  if (_updateTimerView && Data()) _updateTimerView(Data()->GameData());
}

void WTStateMain::RedrawUserList() {
  if (_updateUserListView && Data()) _updateUserListView(Data()->GameData());
}

// The push supplies the name for the toast, and a full read then brings the member list. The name
// is taken before that read, whose reply may carry a different one.
void WTStateMain::OnJoinUser() {
  WTGameDataManager* data = Data();
  if (!data) return;
  std::string name = StringUtil::ReplaceEmoji(data->GameData().join_user_name, kEmojiMark);
  engine::Log::Info("入室者:" + name);
  if (WT_UIController* ui = UI()) ui->AddJoinUserToast(name);
  RequestGameData();
}

void WTStateMain::RequestGameData() {
  NetworkManager* net = Net();
  if (!net) return;
  net->WorkTimerGetInfo(
      common::IfAlive(this, [](WTStateMain& self, const std::shared_ptr<Network>& result) {
        // After a failed read the views keep what they last showed.
        if (!Merge(result)) return;
        self.RedrawTimer();
        self.RedrawUserList();
      }));
}

void WTStateMain::ChangeBackGround(bool isBackground) {
  if (isBackground) {
    engine::Log::Info("アプリがバックグラウンドへ");
    // Only the pushes are cut; the reconnect and background subscriptions stay, and the latter is
    // needed to notice the return.
    _receiveConnection.Disconnect();
    return;
  }
  engine::Log::Info("アプリがバックグラウンドから復帰");
  engine::Log::Info("きてる？");
  NetworkManager* net = Net();
  if (!net) {
    Listen();
    return;
  }
  net->WorkTimerGetInfo(
      common::IfAlive(this, [](WTStateMain& self, const std::shared_ptr<Network>& result) {
        // Listening resumes before the result is checked, because after a failed read the state
        // would otherwise stay deaf to pushes.
        self.Listen();
        engine::Log::Info("ゲーム情報取得完了:" +
                          std::to_string(result ? static_cast<int>(result->ResultCode()) : -1));
        if (!Merge(result)) return;
        self.RedrawTimer();
        self.RedrawUserList();
      }));
}

// The timer view changes with the reply, not with the press. Success is checked before the log is
// sent, so a failed request is not counted as a start.
void WTStateMain::Restart() {
  if (NetworkManager* net = Net())
    net->WorkTimerRestartTimer(
        common::IfAlive(this, [](WTStateMain& self, const std::shared_ptr<Network>& result) {
          if (!Succeeded(result)) return;
          SendLog("action", "start");
          Merge(result);
          self.RedrawTimer();
        }));
}

void WTStateMain::Stop() {
  if (NetworkManager* net = Net())
    net->WorkTimerStopTimer(
        common::IfAlive(this, [](WTStateMain& self, const std::shared_ptr<Network>& result) {
          if (!Succeeded(result)) return;
          SendLog("action", "stop");
          Merge(result);
          self.RedrawTimer();
        }));
}

void WTStateMain::ShowRuleSettingView() {
  WT_UIController* ui = UI();
  WTGameDataManager* data = Data();
  if (!ui || !data) return;
  ui->InitRuleSettingView();
  // The dialog opens with the record's lengths: the master's defaults set during loading, until a
  // merged record brings others.
  ui->SetDataRuleSettingView(data->GameData().work_time, data->GameData().rest_time);
  ui->SetListenerRuleSettingView(common::IfAlive(this, &WTStateMain::StartTimer));
  ui->ShowRuleSettingView();
}

void WTStateMain::StartTimer(int32_t work, int32_t rest) {
  // The dialog closes at once, before the network is even looked up, so it does not wait for a
  // reply or stay open after a failure.
  if (WT_UIController* ui = UI()) ui->HideRuleSettingView();
  NetworkManager* net = Net();
  if (!net) return;
  net->WorkTimerStartTimer(
      work, rest,
      common::IfAlive(this,
                      [work, rest](WTStateMain& self, const std::shared_ptr<Network>& result) {
                        if (!Merge(result)) return;
                        self.RedrawTimer();
                        // Closes the dialog again in case it was reopened while the request was
                        // under way.
                        if (WT_UIController* ui = UI()) ui->HideRuleSettingView();
                        SendLog("action", "setting");
                        // Both lengths go into one value: 25 and 5 are sent as "25,5".
                        SendLog("set_time", std::to_string(work) + "," + std::to_string(rest));
                      }));
}

void WTStateMain::OpenComment(int32_t userID) {
  WT_UIController* ui = UI();
  WTGameDataManager* data = Data();
  const WTUserData* member = data ? data->GameData().GetUserData(userID) : nullptr;
  // A user who is not in the record's list has no comment to edit, so no dialog opens.
  if (!ui || !member) return;
  ui->InitInputCommentView();
  ui->SetListenerInputCommentView(common::IfAlive(this, &WTStateMain::SaveComment));
  ui->SetDataInputCommentView(*member);
  ui->ShowInputCommentView();
}

void WTStateMain::SaveComment(const std::string& text) {
  WTGameDataManager* data = Data();
  int32_t me = common::UserDataManager::UserIDWithExceptObserver();
  const WTUserData* member = data ? data->GameData().GetUserData(me) : nullptr;
  if (!member) return;
  // The common ending of both paths below. It holds its own copy of the text because it may run
  // long after SaveComment has returned.
  auto saved = [text] {
    if (WT_UIController* ui = UI()) ui->HideInputCommentView();
    SendLog("action", "status");
    SendLog("message", text);
  };
  // An unchanged comment needs no request, but the dialog still closes and the log is still sent.
  if (member->comment == text) {
    saved();
    return;
  }
  NetworkManager* net = Net();
  if (!net) return;
  net->WorkTimerSetComment(
      common::UserDataManager::UserID(), text,
      common::IfAlive(this,
                      [text, saved](WTStateMain& self, const std::shared_ptr<Network>& result) {
                        if (!Succeeded(result)) return;
                        // This reply is not merged; the new text is written straight into the
                        // record. The member is searched for again because a merge during the
                        // request may have replaced the list, leaving the earlier pointer invalid.
                        if (WTGameDataManager* data = Data())
                          if (WTUserData* mine = data->MutableGameData().GetUserData(
                                  common::UserDataManager::UserIDWithExceptObserver()))
                            mine->comment = text;
                        // Writing through MutableGameData raises no listener, so the list has to
                        // be redrawn explicitly.
                        self.RedrawUserList();
                        saved();
                      }));
}

}  // namespace work_timer
