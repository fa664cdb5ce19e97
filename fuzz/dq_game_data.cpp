// The drawing quiz's record and master readers with any text from the server, and the queries
// the screens ask of the record after the merge.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzWorld.h"
#include "engine/GameObject.h"
#include "games/drawing_quiz/data/DQGameDataManager.h"
#include "games/drawing_quiz/data/DQMasterManager.h"

namespace {

// Loads one text into a long-lived record manager, puts the queries to the record, then tries the
// same text as a master. The manager outlives the run, so a text meets the record left by earlier
// inputs unless its first byte asks for a clean start.
struct Harness : FuzzWorld {
  drawing_quiz::DQGameDataManager* manager = nullptr;
  drawing_quiz::DQMasterManager master;

  Harness() {
    engine::World::Scope scope(world);
    manager = engine::GameObject::Create("DQGameDataManager")
                  ->AddComponent<drawing_quiz::DQGameDataManager>();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Harness* harness = new Harness();
  engine::World::Scope scope(harness->world);
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto* m = harness->manager;
  // The size test keeps data[0] from being read on an empty input. The R is not stripped:
  // SetGameData still gets the whole text.
  if (size > 0 && data[0] == 'R') m->ClearGameData();
  m->SetGameData(text);
  const auto& record = m->GameData();
  (void)m->GetRanking();
  (void)m->IsAllPlayerAnswered();
  (void)record.GetOrderedPlayerData();
  // The ids come from the record itself, so a record without players skips these queries.
  for (const auto& player : record.player_data) {
    (void)record.GetThemeName(player.user_id);
    (void)m->GetSelectableThemes(player.user_id);
    (void)record.GetCurrentOrderAnswerData(player.user_id);
  }
  (void)record.IsFirstQuestion();
  if (harness->master.SetData(text))
    (void)harness->master.MasterData().GetGenreTitle(harness->master.MasterData().default_genre_id);
  return 0;
}
