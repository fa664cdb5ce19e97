// Speed's record merge with any text from the server, one after another as pushes come, and
// what the table reads from the merged record: seats, cards by id, pile tops, hand slots,
// ranks and the clear times.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzWorld.h"
#include "engine/GameObject.h"
#include "games/speed/data/SPDGameDataManager.h"
#include "games/speed/data/SPDMasterManager.h"

namespace {

struct Harness {
  FuzzWorld fuzz;
  speed::SPDGameDataManager* manager = nullptr;
  speed::SPDMasterManager master;
  int runs = 0;

  Harness() {
    engine::World::Scope scope(fuzz.world);
    manager = engine::GameObject::Create("Managers")->AddComponent<speed::SPDGameDataManager>();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Harness* harness = new Harness();
  engine::World::Scope scope(harness->fuzz.world);
  std::string_view text(reinterpret_cast<const char*>(data), size);
  speed::SPDGameDataManager& m = *harness->manager;
  // Records pile up over runs, as a game's pushes do; now and then a new game starts.
  if (++harness->runs % 64 == 0) m.ClearGameData();
  m.SetSpeedData(text);
  m.InitPlayerPosition();
  const speed::SPDGameData& record = m.GameData();
  for (const auto& hand : record.hand_list) {
    (void)m.GetPlayerPosition(hand.user_id);
    (void)m.GetHandCardCount(hand.user_id);
    (void)m.GetDeckCardCount(hand.user_id);
    (void)m.GetRank(hand.user_id);
    (void)m.GetClearTimeString(hand.user_id);
    (void)m.GetServerClearTimeString(hand.user_id);
    for (int32_t id : hand.card_id_list) {
      (void)m.GetCardData(id);
      (void)m.IsCurrentCard(id);
      (void)m.GetHandCardIndex(hand.user_id, id);
    }
  }
  for (const auto& pile : record.field_list) (void)m.GetFieldTopCardData(pile.placement_id);
  (void)m.CurrentRank();
  (void)m.GetClearPlayerNum();
  (void)m.GetRemainingPlayerNum();
  if (m.BefGameData()) (void)speed::SPDGameDataManager::GetCurrentRank(*m.BefGameData());
  // The same text as a master reply.
  harness->master.SetData(text);
  (void)harness->master.GetNumberOfCarsTable(static_cast<int32_t>(size % 6));
  (void)harness->master.GetInformationInterval();
  return 0;
}
