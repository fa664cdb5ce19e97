#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/Event.h"
#include "frame/SingletonMonoBehaviour.h"
#include "games/buzzer_quiz/data/Constants.h"

namespace buzzer_quiz {

// Turns the push channels of the buzzer quiz into the game's channel enum and hands each
// message on, unchanged, to the game's listeners (the scene root first, then the states).
class BQReceiverHandler : public SingletonMonoBehaviour<BQReceiverHandler> {
 public:
  using NetworkDataType = Constants::NetworkDataType;
  using ReceiveEvent = engine::Event<NetworkDataType, const std::string&>;

  // Listeners run in the order they were added.
  ReceiveEvent _onReceiveListener;

  // The channel's type, or none for a channel that is not the game's.
  static std::optional<NetworkDataType> ToType(std::string_view channel);
  static std::string_view TypeName(NetworkDataType type);

  void receiverListener(const std::string& channel, const std::string& message);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Connection _receiverConnection;
};

}  // namespace buzzer_quiz
