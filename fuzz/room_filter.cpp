// Lobby filters as a client may send them: parsed, and a parsed one evaluated.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "devtools/rooms/RoomFilter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const platform::RoomProperties room = {
      {"C0", int32_t(2)}, {"C1", int32_t(22)}, {"C2", uint8_t(1)}, {"S", platform::RoomValue("x")}};
  auto filter =
      roomserver::RoomFilter::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (filter) (void)filter->Matches(room);
  return 0;
}
