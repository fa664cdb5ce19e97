// Whiteboard pushes from the game server: the receiver's frame handling and the drawing
// manager's recording of the event it carries, replays included, on a fresh board each time.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzInput.h"
#include "FuzzWorld.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "games/whiteboard/WBDrawingManager.h"
#include "games/whiteboard/WBReceiverHandler.h"
#include "games/whiteboard/WBSender.h"
#include "server/Receiver.h"

namespace {

struct Harness {
  FuzzWorld fuzz;
  common::Receiver* receiver = nullptr;
  whiteboard::WBDrawingManager* drawing = nullptr;

  Harness() {
    engine::World::Scope scope(fuzz.world);
    auto* managers = engine::GameObject::Create("Managers");
    receiver = managers->AddComponent<common::Receiver>();
    managers->AddComponent<whiteboard::WBReceiverHandler>();
    managers->AddComponent<whiteboard::WBSender>();
    drawing = managers->AddComponent<whiteboard::WBDrawingManager>();
    fuzz.world.Frame();  // Start: the handler listens to the receiver, the drawing manager to it
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Harness* harness = new Harness();
  engine::World::Scope scope(harness->fuzz.world);
  harness->drawing->History().Reset();
  harness->receiver->OnMessageReceived(FuzzInput::Text(data, size));
  return 0;
}
