#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Event.h"
#include "frame/states/StateBase.h"
#include "games/work_timer/data/Constants.h"
#include "games/work_timer/data/WTGameData.h"

class Network;

namespace work_timer {

// The one working state: the timer view, the member list, the dialogs and the toasts, fed from
// the record that every reply, push and read brings; every member but an observer may start,
// stop and restart the timer and edit his own comment.
class WTStateMain : public StateBase {
 public:
  using NetworkDataType = Constants::NetworkDataType;

  void ReceiveListener(NetworkDataType type, const std::string& message);
  // The reactions of the channel table.
  void RedrawTimer();
  void RedrawUserList();
  void OnJoinUser();

  // What the controls do.
  void Restart();
  void Stop();
  void ShowRuleSettingView();
  void StartTimer(int32_t work, int32_t rest);
  void OpenComment(int32_t userID);
  void SaveComment(const std::string& text);

  // Reads the record again and redraws both views (the push connection came back).
  void RequestGameData();
  void ChangeBackGround(bool isBackground);
  static void SetBackGround(const WTGameData& data);
  bool IsListening() const { return _receiveConnection.Connected(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static void SendLog(const std::string& key, const std::string& value);
  // Merges a successful reply into the record; false for a failed one.
  static bool Merge(const std::shared_ptr<Network>& result);
  void Listen();

  std::function<void(const WTGameData&)> _updateTimerView;
  std::function<void(const WTGameData&)> _updateUserListView;
  engine::Connection _receiveConnection;
  engine::Connection _updateConnection;
  engine::Connection _reconnectConnection;
  engine::Connection _backgroundConnection;
};

}  // namespace work_timer
