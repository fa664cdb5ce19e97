// The word chain's drawing-event pushes with any text: the kind read from the message, and a
// watcher's canvas applying what parses. Nothing may crash, and the canvas clips every sample.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzWorld.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "games/loomlet/data/Constants.h"
#include "games/loomlet/data/LMRecords.h"
#include "ui/canvas/Drawing.h"

namespace {

struct Harness : FuzzWorld {
  Drawing* canvas = nullptr;
  Harness() {
    engine::World::Scope scope(world);
    canvas = engine::GameObject::Create("Canvas")->AddComponent<Drawing>();
    canvas->initOnStart = false;
    canvas->Init(64, 64);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Harness* harness = new Harness();
  engine::World::Scope scope(harness->world);
  const std::string text(reinterpret_cast<const char*>(data), size);
  using Type = loomlet::Constants::NetworkDataType;
  const Type type = loomlet::Constants::GetNetworkDataType("LoomletEvent", text);
  if (type == Type::None) return 0;
  auto event = engine::json::TryParse<loomlet::WsLoomletEventData>(text);
  if (event) harness->canvas->UpdateEvent(event->loomlet_event);
  harness->canvas->ClearProcessedEvent();
  return 0;
}
