// The barrel game's record merge, its master reply and the server's command policy with any
// text: the first byte picks what reads the rest, then the owner's rules run on the result.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "devtools/server/zorbek/ZorbekCommandPolicy.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "frame/util/Util.h"
#include "games/zorbek/data/ZBKGameDataManager.h"
#include "games/zorbek/data/ZBKMasterDataManager.h"

namespace {

struct Harness {
  engine::ManualClock clock;
  engine::World world{clock, "fuzz"};
  zorbek::ZBKGameDataManager* data = nullptr;
  zorbek::ZBKMasterDataManager* master = nullptr;

  Harness() {
    engine::World::Scope scope(world);
    engine::Log::SetEnabled(false);
    auto* go = engine::GameObject::Create("ZBK");
    data = go->AddComponent<zorbek::ZBKGameDataManager>();
    master = go->AddComponent<zorbek::ZBKMasterDataManager>();
  }
};

constexpr const char* kChannels[] = {"Server",     "Create",  "NextUser",
                                     "SelectHole", "Restart", "StopStabbing"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Harness* harness = new Harness();
  if (size == 0) return 0;
  engine::World::Scope scope(harness->world);
  const uint8_t selector = data[0];
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  auto* m = harness->data;
  common::Util::SetRandomSeed(selector);
  if (selector & 1) {
    // A master reply: only the stored copy or the reply itself can change it; no file is kept.
    zorbek::ZBKMasterData asset;
    harness->master->_master = zorbek::ZBKMaster(asset);
    harness->master->SetMasterData(text);
    (void)harness->master->GetGenreDataAllExcludeRandomGenre();
  } else {
    m->ClearGameData();
    m->SetGameData(text);
  }
  zorbek::ZBKGameData record = m->GameData();
  record.Init();
  const auto mode = static_cast<zorbek::Constants::GameMode>(selector % 4);
  (void)m->SetGameData(record, mode, 1 + selector % 16, 1 + (selector >> 4) % 4, 1);
  zorbek::ZBKGameDataManager::NextOrder(record);
  zorbek::ZBKGameDataManager::SetNextSword(record);
  auto back = zorbek::ZBKGameData::FromJson(record.ToJson());
  if (!back || back->ToJson() != record.ToJson()) __builtin_trap();

  auto message = nlohmann::json::parse(text, nullptr, false);
  const nlohmann::json* body = message.is_discarded() ? nullptr : &message;
  using Policy = devserver::zorbek::ZorbekCommandPolicy;
  Policy::Turn turn{(selector & 2) != 0, selector};
  const char* channel = kChannels[selector % 6];
  (void)Policy::Check({selector, (selector & 4) != 0, (selector & 8) != 0}, turn, channel, body);
  (void)Policy::AfterBroadcast(turn, channel, body);
  return 0;
}
