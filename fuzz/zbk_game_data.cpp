// The barrel game's record merge, its master reply and the server's command policy with any
// text: the first byte picks what reads the rest, then the owner's rules run on the result.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "FuzzInput.h"
#include "FuzzWorld.h"
#include "devtools/server/zorbek/ZorbekCommandPolicy.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "frame/util/Util.h"
#include "games/zorbek/data/ZBKGameDataManager.h"
#include "games/zorbek/data/ZBKMasterDataManager.h"

namespace {

struct Harness {
  FuzzWorld fuzz;
  zorbek::ZBKGameDataManager* data = nullptr;
  zorbek::ZBKMasterDataManager* master = nullptr;

  Harness() {
    engine::World::Scope scope(fuzz.world);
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
  const auto input = FuzzInput::Split(data, size);
  if (!input) return 0;
  engine::World::Scope scope(harness->fuzz.world);
  const uint8_t selector = input->selector;
  const std::string_view text = input->rest;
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
