// The drawing quiz's drawing events from other clients: a pushed event message, its batch of
// samples and the time of a command, applied at once and on the replay timeline.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzWorld.h"
#include "engine/GameObject.h"
#include "games/drawing_quiz/data/Constants.h"
#include "games/drawing_quiz/draw/DQDrawing.h"
#include "games/drawing_quiz/draw/DQDrawingManager.h"

namespace {

// Applies one text as a drawing event by three routes: through the manager's listener, directly on
// a plane, and as a replay of one event. The manager, plane and world are shared by all runs, so a
// run stops its replay before it returns.
struct Harness : FuzzWorld {
  drawing_quiz::DQDrawingManager* manager = nullptr;
  drawing_quiz::DQDrawing* plane = nullptr;

  Harness() {
    engine::World::Scope scope(world);
    manager = engine::GameObject::Create("DQDrawingManager")
                  ->AddComponent<drawing_quiz::DQDrawingManager>();
    plane = engine::GameObject::Create("Plane")->AddComponent<drawing_quiz::DQDrawing>();
    plane->Init(drawing_quiz::Constants::DRAWING_RESOLUTION,
                drawing_quiz::Constants::DRAWING_RESOLUTION);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Harness* harness = new Harness();
  engine::World::Scope scope(harness->world);
  std::string text(reinterpret_cast<const char*>(data), size);
  harness->manager->ReceiveListener(drawing_quiz::Constants::NetworkDataType::Event, text);
  // Counts on across runs, so the loop gets fresh ids each time: 1, 2 and 3 in the first run, 4, 5
  // and 6 in the second.
  static int32_t id = 0;
  for (const char* type :
       {"DrawingQuizEvent::Add", "DrawingQuizEvent::Undo", "DrawingQuizEvent::Clear"}) {
    harness->plane->UpdateEvent({type, text, ++id, 1});
  }
  (void)drawing_quiz::DQDrawing::CommandTime(text);
  // Has to come before the replay, whose event carries id 1 in every run, an id the first run's
  // loop already used.
  harness->plane->ClearProcessedEvent();
  auto replay =
      harness->plane->UpdateEventsAsync({{"DrawingQuizEvent::Add", text, 1, 1}}, 0, {}, 70000);
  harness->Frame();
  // Only one frame has passed, so the replay may be unfinished; without the stop it could run on
  // into the next input.
  replay.Stop();
  return 0;
}
