#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Event.h"
#include "frame/SingletonMonoBehaviour.h"
#include "games/memory_game/data/Constants.h"

namespace memorygame {

// Turns the memory game's push channels into its channel enum and hands each message on,
// unchanged, to the one listener the scene root sets.
class MGReceiverHandler : public SingletonMonoBehaviour<MGReceiverHandler> {
 public:
  using NetworkDataType = Constants::NetworkDataType;
  using Listener = std::function<void(NetworkDataType, const std::string&)>;

  // The channel's type, or none for a channel that is not the game's.
  static std::optional<NetworkDataType> ToType(std::string_view channel);
  static std::string_view TypeName(NetworkDataType type);

  const Listener& OnReceiveListener() const { return _onReceiveListener; }
  void SetOnReceiveListener(Listener listener) { _onReceiveListener = std::move(listener); }

  void receiverListener(const std::string& channel, const std::string& message);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Listener _onReceiveListener;
  engine::Connection _receiverConnection;
};

}  // namespace memorygame
