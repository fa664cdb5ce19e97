#pragma once
// Base of a game's receiver handler: keeps the game's channels of the push receiver, by the
// game's channel table, and hands each on as (kind, message JSON text) to the game's
// listeners; and tells the game when it must read its whole record again (the push socket
// reopened after a loss, or the application came back from the background), since pushes may
// have been lost meanwhile.
//
//   class BQReceiverHandler
//       : public common::GameReceiverHandler<BQReceiverHandler, NetworkDataType> {
//    public:
//     static std::optional<NetworkDataType> ToType(std::string_view channel);  // from the table
//   };
//   // in the scene root's Start:
//   _receive = handler->_onReceiveListener.Connect(common::IfAlive(this, &BQMainScene::Receive));
//   _resync = handler->OnResyncListener().Connect(common::IfAlive(this, &BQMainScene::Resync));
#include <optional>
#include <string>

#include "engine/Event.h"
#include "engine/Log.h"
#include "frame/util/IfAlive.h"
#include "frame/scenes/SingletonMonoBehaviour.h"
#include "server/Receiver.h"

namespace common {

template <class T, class Kind>
class GameReceiverHandler : public SingletonMonoBehaviour<T> {
 public:
  using ReceiveEvent = engine::Event<Kind, const std::string&>;

  // Listeners run in the order they were added.
  ReceiveEvent _onReceiveListener;
  engine::Event<>& OnResyncListener() { return _onResyncListener; }

  void receiverListener(const std::string& channel, const std::string& message) {
    std::optional<Kind> kind = T::ToType(channel);
    if (!kind || _onReceiveListener.Empty()) return;
    _onReceiveListener.Invoke(*kind, message);
  }
  void Resync() { _onResyncListener.Invoke(); }

 protected:
  void Start() override {
    Receiver* receiver = Receiver::Instance();
    if (!receiver) {
      engine::Log::Error("GameReceiverHandler: no Receiver is loaded");
      return;
    }
    _receiverConnection = receiver->Listener().Connect(
        IfAlive(static_cast<GameReceiverHandler*>(this),
                [](GameReceiverHandler& self, const std::string& channel,
                   const std::string& message) { self.receiverListener(channel, message); }));
    _reconnectConnection = receiver->OnReconnectListener().Connect(
        IfAlive(static_cast<GameReceiverHandler*>(this), &GameReceiverHandler::Resync));
    _resumeConnection = receiver->OnApplicationPauselistener().Connect(
        IfAlive(static_cast<GameReceiverHandler*>(this), &GameReceiverHandler::Resync));
  }
  void OnDestroy() override {
    _receiverConnection.Disconnect();
    _reconnectConnection.Disconnect();
    _resumeConnection.Disconnect();
  }

 private:
  engine::Event<> _onResyncListener;
  engine::Connection _receiverConnection;
  engine::Connection _reconnectConnection;
  engine::Connection _resumeConnection;
};

}  // namespace common
