// Drawing events as peers send them: the first byte picks the type, the rest is the payload.
// The canvas must clip whatever coordinates arrive, never crash and finish quickly.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "ui/canvas/Drawing.h"

namespace {

struct Plane {
  engine::ManualClock clock;
  engine::World world{clock, "fuzz"};
  Drawing* drawing = nullptr;
  Plane() {
    engine::Log::SetEnabled(false);
    engine::World::Scope scope(world);
    drawing = engine::GameObject::Create("Plane")->AddComponent<Drawing>();
    drawing->initOnStart = false;
    drawing->Init(64, 64);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Plane plane;
  static int32_t id = 0;
  if (size == 0) return 0;
  engine::World::Scope scope(plane.world);
  static const char* types[] = {"LoomletEvent::Add", "LoomletEvent::Clear", "LoomletEvent::Undo",
                                "LoomletEvent::Other"};
  struct Event {
    std::string type, data;
    int32_t id;
  } event{types[data[0] % 4], std::string(reinterpret_cast<const char*>(data + 1), size - 1), ++id};
  plane.drawing->UpdateEvent(event);
  // The same id again is refused without drawing.
  plane.drawing->UpdateEvent(event);
  if (plane.drawing->SnapshotCount() > 64) plane.drawing->Clear();
  return 0;
}
