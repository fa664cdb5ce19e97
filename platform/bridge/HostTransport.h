#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// The channel between one player and its host: the player's texts go out through Send; the
// host's texts come back through the deliver function the bridge binds when it installs the
// transport. Any channel that carries texts both ways unchanged serves.
class HostTransport {
 public:
  using Deliver = std::function<void(std::string text)>;
  virtual ~HostTransport() = default;
  virtual void Send(std::string_view text) = 0;
  // The bridge passes its delivery when the transport is installed, and an empty function when
  // the transport is replaced or the bridge goes.
  virtual void Bind(Deliver deliver) { _deliver = std::move(deliver); }

 protected:
  // Hands a text to the player; it reaches the player's listeners on its next frame.
  void DeliverToPlayer(std::string text) {
    if (_deliver) _deliver(std::move(text));
  }

 private:
  Deliver _deliver;
};

}  // namespace platform
