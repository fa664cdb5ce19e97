// The voting game's record and master readers with any text from the server, and every query
// that walks the merged record.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "FuzzWorld.h"
#include "engine/GameObject.h"
#include "games/quorvel/data/QVGameDataManager.h"
#include "games/quorvel/master/QVMasterDataManager.h"

namespace {

struct Harness : FuzzWorld {
  quorvel::QVGameDataManager* manager = nullptr;
  common::QVMasterDataManager* master = nullptr;

  Harness() {
    engine::World::Scope scope(world);
    manager =
        engine::GameObject::Create("QVGameDataManager")->AddComponent<quorvel::QVGameDataManager>();
    master = engine::GameObject::Create("QVMasterDataManager")
                 ->AddComponent<common::QVMasterDataManager>();
    master->SetMaster(std::make_unique<common::QVMaster>(std::make_unique<FuzzMemoryIO>()));
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Built on the first input and kept for the life of the process. The manager is not cleared
  // between inputs, so a record is merged into whatever earlier inputs left, and a failure may
  // need more than the last input to reproduce.
  static Harness* harness = new Harness();
  engine::World::Scope scope(harness->world);
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto* m = harness->manager;
  m->SetGameData(text);
  // A reference into the manager, taken after the merge, so the queries below read the merged
  // record and not the raw text.
  const auto& record = m->GameData();
  (void)record.ToJson();
  (void)record.IsRuleCreated();
  (void)record.IsTimeUp();
  (void)record.IsResultTimeUp();
  (void)m->CurrentAnswerCount();
  // The order list is optional; a record without one skips the per-order vote queries.
  if (record.orders) {
    for (const auto& order : *record.orders) {
      (void)record.GetTotalNumberOfVotes(order.order);
      (void)record.MostVotesAnswerData(order.order);
    }
  }
  // The master reader gets the same text whether or not the record reader could use it.
  harness->master->SetMasterData(text);
  harness->master->SetMasterData("");
  (void)harness->master->Version();
  (void)harness->master->GetQuestionText(static_cast<int32_t>(size));
  return 0;
}
