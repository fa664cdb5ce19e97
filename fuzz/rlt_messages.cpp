// The roulette's relayed messages and its colour master with any text: the first byte picks
// what reads the rest (a record, an item, an item id, the colour master), then the wheel is
// built from whatever list results, and the server's command policy judges the same text.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "FuzzInput.h"
#include "FuzzWorld.h"
#include "devtools/server/roulette/RouletteCommandPolicy.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "games/roulette/board/RLTWheelGeometry.h"
#include "games/roulette/data/RLTGameDataManager.h"

namespace {

struct Harness {
  FuzzWorld fuzz;
  roulette::RLTGameDataManager* manager = nullptr;

  Harness() {
    engine::World::Scope scope(fuzz.world);
    manager = engine::GameObject::Create("RLTGameDataManager")
                  ->AddComponent<roulette::RLTGameDataManager>();
    manager->Initialize();
  }
};

constexpr const char* kChannels[] = {"SendGameData", "AddItem",       "RemoveItem", "EditItem",
                                     "RuleDecision", "RouletteStart", "EditRule"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Harness* harness = new Harness();
  const auto input = FuzzInput::Split(data, size);
  // Without a split there is no selector, and everything below depends on it.
  if (!input) return 0;
  engine::World::Scope scope(harness->fuzz.world);
  const uint8_t selector = input->selector;
  const std::string_view text = input->rest;
  auto* m = harness->manager;
  // The manager outlives the run, so each run first pushes a one-item record; the cases below that
  // edit or remove then have id 1 to aim at.
  m->SetGameData(R"({"_settingData":{"items":[{"id":1,"ratio":1}]}})");
  // One selector byte steers several choices at once. With 14, 14 % 4 = 2 reads an item id, bit 4
  // is set so the id is removed, bit 8 passes true to the policy, 14 % 7 = 0 names "SendGameData",
  // and the wheel angle is 14 * 141 = 1974.
  switch (selector % 4) {
    case 0:
      m->SetGameData(text);
      break;
    case 1:
      if (auto item = roulette::ItemFromJson(text)) m->SetItemData(*item);
      break;
    case 2: {
      auto j = nlohmann::json::parse(text, nullptr, false);
      // Stays 0 when the text is not a JSON object, so unparsable text still reaches the add or
      // remove call.
      int32_t id = 0;
      if (j.is_object()) JsonRecord::Read(j, "id", id);
      if (selector & 4)
        m->RemoveItem(id);
      else
        m->AddItem(id, "", 1);
      break;
    }
    default:
      m->SetColorMaster(text);
      (void)m->GetColor(selector);
      break;
  }
  auto sectors = roulette::RLTWheelGeometry::BuildSectors(m->Items());
  // Runs from 0 to 255 * 141 = 35955, so the lookup also meets angles far beyond one turn.
  const int32_t angle = static_cast<int32_t>(selector) * 141;
  if (const auto* result = roulette::RLTWheelGeometry::ResultOf(sectors, angle)) {
    (void)roulette::RLTWheelGeometry::RightRevealFill(*result, angle);
    (void)roulette::RLTWheelGeometry::LeftRevealFill(*result, angle);
  }
  (void)m->GameDataJson();

  auto message = nlohmann::json::parse(text, nullptr, false);
  // Text that fails to parse becomes a null body, which the policy can tell apart from a parsed
  // JSON null.
  const nlohmann::json* body = message.is_discarded() ? nullptr : &message;
  (void)devserver::roulette::RouletteCommandPolicy::Check((selector & 8) != 0,
                                                          kChannels[selector % 7], body);
  return 0;
}
