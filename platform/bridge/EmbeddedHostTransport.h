#pragma once
#include "platform/bridge/HostTransport.h"
#include "platform/bridge/KestronaPlayer.h"

namespace platform {

// The real transport: the host registered a C callback that receives the player's texts; the
// host's texts arrive through the kestrona_*deliver entry points.
class EmbeddedHostTransport final : public HostTransport {
 public:
  EmbeddedHostTransport(kestrona_host_receiver receiver, void* context)
      : _receiver(receiver), _context(context) {}
  void Send(std::string_view text) override;

 private:
  kestrona_host_receiver _receiver;
  void* _context;
};

}  // namespace platform
