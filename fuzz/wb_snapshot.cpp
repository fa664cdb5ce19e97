// Whiteboard snapshots: the record and its Base64 as sent, and the bytes themselves as the
// picture inside a well-formed record, so that the PNG decoder sees them too.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Base64.h"
#include "engine/Log.h"
#include "server/whiteboard/WBUnifyTextureData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetEnabled(false);
  const std::string text(reinterpret_cast<const char*>(data), size);
  whiteboard::WBUnifyTextureData codec;
  (void)codec.FromJson(text);
  (void)engine::base64::Decode(text);
  const std::vector<uint8_t> bytes(data, data + size);
  (void)codec.FromJson("{\"width\":512, \"height\":1080,\"data\":\"" +
                       engine::base64::Encode(bytes) + "\"}");
  return 0;
}
