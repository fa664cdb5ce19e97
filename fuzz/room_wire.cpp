// Room frames from either side: both decoders, a re-encode of what decodes, and the server
// logic that reads client frames from a connection.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "devtools/rooms/RoomServerLogic.h"
#include "engine/Clock.h"
#include "platform/realtime/RoomWire.h"

namespace {

struct NullOutput : roomserver::RoomServerOutput {
  void Send(roomserver::ConnectionId, std::string) override {}
  void Close(roomserver::ConnectionId) override {}
};

struct Harness {
  engine::ManualClock clock;
  NullOutput output;
  roomserver::RoomServerLogic logic{clock, output, Settings()};
  roomserver::ConnectionId next = 1;

  static roomserver::RoomServerSettings Settings() {
    roomserver::RoomServerSettings s;
    s.checkTicket = [](std::string_view, std::string_view, std::string_view) { return true; };
    return s;
  }
};

template <class Decode>
void RoundTrip(std::string_view frame, Decode decode) {
  auto decoded = decode(frame);
  if (!decoded) return;
  // Whatever decodes encodes again, to a frame that decodes to the same message.
  std::string again = platform::wire::Encode(*decoded);
  if (again.empty()) std::abort();
  auto back = decode(again);
  if (!back || platform::wire::Encode(*back) != again) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Harness* harness = new Harness();
  std::string_view frame(reinterpret_cast<const char*>(data), size);
  RoundTrip(frame, platform::wire::DecodeClient);
  RoundTrip(frame, platform::wire::DecodeServer);
  // A connection that says hello, then sends the input; the logic must survive anything.
  auto id = harness->next++;
  harness->logic.Opened(id);
  platform::wire::Hello hello{platform::wire::kVersion, "app", "u" + std::to_string(id % 4), "",
                              ""};
  harness->logic.Received(id, platform::wire::Encode(platform::wire::ClientMessage(hello)));
  harness->logic.Received(id, frame);
  if (id % 16 == 0) harness->clock.Advance(20), harness->logic.Tick();
  return 0;
}
