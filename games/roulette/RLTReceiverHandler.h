#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/Event.h"
#include "frame/SingletonMonoBehaviour.h"
#include "games/roulette/data/Constants.h"

namespace roulette {

// Turns the roulette's push channels into its message kinds and hands each message on,
// unchanged, to the game's listeners.
class RLTReceiverHandler : public SingletonMonoBehaviour<RLTReceiverHandler> {
 public:
  using NetworkDataType = Constants::NetworkDataType;
  using ReceiveEvent = engine::Event<NetworkDataType, const std::string&>;

  ReceiveEvent _onReceiveListener;

  // The channel's kind; none for a channel not in the table ("SystemSessionUpdate" among them:
  // the session update's channel starts with a lower-case letter).
  static std::optional<NetworkDataType> ToType(std::string_view channel);

  void receiverListener(const std::string& channel, const std::string& message);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Connection _receiverConnection;
};

}  // namespace roulette
