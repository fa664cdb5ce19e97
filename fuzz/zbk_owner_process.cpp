// The barrel game's owner with any run of player requests and session updates: each input line
// is one message (a first byte of 'S' makes it a session update, else a "Server" request); after
// every step the record must read back as itself, hold no duplicate players and never list a
// ready player the owner does not know.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzInput.h"
#include "FuzzWorld.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "frame/util/Util.h"
#include "games/zorbek/data/Constants.h"
#include "games/zorbek/data/ZBKGameDataManager.h"
#include "games/zorbek/data/ZBKMasterDataManager.h"
#include "games/zorbek/flow/ZBKOwnerProcess.h"

namespace {

struct Harness {
  FuzzWorld fuzz;
  zorbek::ZBKGameDataManager* data = nullptr;

  Harness() {
    engine::World::Scope scope(fuzz.world);
    auto* go = engine::GameObject::Create("ZBK");
    data = go->AddComponent<zorbek::ZBKGameDataManager>();
    go->AddComponent<zorbek::ZBKMasterDataManager>();
  }
};

constexpr std::string_view kStates[] = {zorbek::Constants::StateGameMain,
                                        zorbek::Constants::StateGameResult,
                                        zorbek::Constants::StateThemeSelect, ""};

bool NoDuplicates(std::vector<int32_t> ids) {
  std::sort(ids.begin(), ids.end());
  return std::adjacent_find(ids.begin(), ids.end()) == ids.end();
}

void Check(const zorbek::ZBKGameData& record) {
  const std::string json = record.ToJson();
  auto back = zorbek::ZBKGameData::FromJson(json);
  if (!back || back->ToJson() != json) __builtin_trap();
  if (record.user_ids && !NoDuplicates(*record.user_ids)) __builtin_trap();
  if (record.ready_user_ids) {
    if (!NoDuplicates(*record.ready_user_ids)) __builtin_trap();
    for (int32_t id : *record.ready_user_ids)
      if (!record.user_ids ||
          std::find(record.user_ids->begin(), record.user_ids->end(), id) == record.user_ids->end())
        // A leaver leaves both lists; only a listed player is ever made ready.
        __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Harness* harness = new Harness();
  auto input = FuzzInput::Split(data, size);
  if (!input) return 0;
  engine::World::Scope scope(harness->fuzz.world);
  const uint8_t selector = input->selector;
  common::Util::SetRandomSeed(selector);
  zorbek::ZBKGameData record;
  record.Init();
  // Half the runs start before the first Ready, without a player list.
  if (selector & 0x40) record.user_ids = std::vector<int32_t>{11, 12, 13};
  const auto mode = static_cast<zorbek::Constants::GameMode>(1 + selector % 3);
  (void)harness->data->SetGameData(record, mode, 2 + selector % 15, 1 + (selector >> 4) % 3, 1);
  zorbek::ZBKGameDataManager::SetNextSword(record);
  zorbek::ZBKOwnerProcess::Context context;
  context.playerIDs = [] { return std::vector<int32_t>{11, 12, 13}; };
  context.drawOutcome = [](int32_t userID, bool popup) {
    zorbek::ZBKGamePopUpData outcome;
    outcome.user_id = userID;
    outcome.isPopUp = popup;
    return outcome;
  };
  int step = 0;
  while (!input->Empty() && step < 64) {
    const std::string_view line = input->NextLine();
    context.currentState = std::string(kStates[(selector + step++) % 4]);
    if (!line.empty() && line[0] == 'S')
      (void)zorbek::ZBKOwnerProcess::SessionUpdate(record, line.substr(1), context);
    else
      (void)zorbek::ZBKOwnerProcess::Process(record, line, context);
    Check(record);
  }
  return 0;
}
