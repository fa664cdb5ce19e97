// The word chain's history reply with any text: merged into the live record, then its events
// replayed onto a canvas in turn order, as a late seat does.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzWorld.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "games/loomlet/data/LMGameDataManager.h"
#include "games/loomlet/data/LMRecords.h"
#include "ui/canvas/Drawing.h"

namespace {

// Gives one text to the game-data manager as a record and, when it also parses as an event list,
// draws its events on a small canvas. Both objects are shared by all runs, so each run ends by
// clearing the record and setting the canvas up again.
struct Harness : FuzzWorld {
  loomlet::LMGameDataManager* manager = nullptr;
  Drawing* canvas = nullptr;
  Harness() {
    engine::World::Scope scope(world);
    manager =
        engine::GameObject::Create("LMGameDataManager")->AddComponent<loomlet::LMGameDataManager>();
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
  harness->manager->SetGameData(text);
  (void)harness->manager->CurrentOrder();
  auto list = engine::json::TryParse<loomlet::WsLoomletEventDataList>(text);
  if (list) {
    auto& events = list->loomlet_events;
    // Sorts by order, then by id: events arriving as (order 2, id 1), (1, 9), (1, 3) are drawn as
    // (1, 3), (1, 9), (2, 1). Events equal in both keep their arrival order.
    std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) {
      return a.order != b.order ? a.order < b.order : a.id < b.id;
    });
    for (const auto& event : events) harness->canvas->UpdateEvent(event);
  }
  // Stays outside the branch because the manager was given the text even when the list did not
  // parse.
  harness->manager->ClearGameData();
  harness->canvas->Init(64, 64);
  return 0;
}
