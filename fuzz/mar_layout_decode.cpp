// Martial stage layouts from any text: decompressed, split and parsed as the stage builder
// reads them, and through the layout tool, whose readable lines must give the records back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzWorld.h"
#include "devtools/martial/MAR_LayoutTool.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/world/MAR_StageObjectData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzWorld* fuzz = new FuzzWorld();
  engine::World::Scope scope(fuzz->world);
  std::string_view input(reinterpret_cast<const char*>(data), size);
  using martial::MAR_LayoutTool;
  using martial::MAR_StageObjectData;
  // The same bytes as a compressed layout, as record text, and as the tool's lines.
  std::string text(input);
  if (auto records = martial::MAR_Util::Decompress(text)) text = *records;
  for (const MAR_StageObjectData& d : MAR_StageObjectData::ParseList(text)) {
    (void)d.Position();
    (void)d.Size();
    (void)d.Scale();
  }
  auto lines = MAR_LayoutTool::DecodeRecords(text);
  if (lines.ok) {
    auto back = MAR_LayoutTool::EncodeRecords(lines.text);
    if (!back.ok || back.text != text) std::abort();
  }
  auto encoded = MAR_LayoutTool::EncodeRecords(input);
  if (encoded.ok) {
    auto again = MAR_LayoutTool::DecodeRecords(encoded.text);
    if (!again.ok) std::abort();
  }
  return 0;
}
