// The versus master's team work once matching has gathered its players: sixteen room user ids
// grouped by session into teams, written as the team table and read back on the receivers,
// beside a bare JSON round trip of the same sixteen ids (the baseline); and the room user id
// parse beside a bare two-number parse.
#include <benchmark/benchmark.h>

#include <charconv>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "rooms/PhotonGameDataManager.h"
#include "rooms/PhotonTeamData.h"
#include "rooms/PhotonUtil.h"

namespace {

std::vector<std::string> SixteenIds() {
  std::vector<std::string> ids;
  for (int i = 0; i < 16; ++i)
    ids.push_back(std::to_string(i % 2 ? 6100 : 5012) + "_" + std::to_string(70 + i));
  return ids;
}

void BM_TeamTableBuildWriteRead(benchmark::State& state) {
  engine::Log::SetEnabled(false);
  engine::ManualClock clock;
  engine::World world(clock, "bench");
  engine::World::Scope scope(world);
  auto* store = engine::GameObject::Create("store")->AddComponent<common::PhotonGameDataManager>();
  const auto ids = SixteenIds();
  for (auto _ : state) {
    store->Reset();
    for (const auto& id : ids) store->AddUserID(id);
    store->CreateTeam(false, 2);
    std::string json = store->TeamDataAll().ToJson();
    auto table = common::PhotonTeamDataList::FromJson(json);
    benchmark::DoNotOptimize(table);
  }
}
BENCHMARK(BM_TeamTableBuildWriteRead);

void BM_BareJsonRoundTripOfTheIds(benchmark::State& state) {
  const auto ids = SixteenIds();
  for (auto _ : state) {
    std::string json = nlohmann::json(ids).dump();
    auto back = nlohmann::json::parse(json, nullptr, false);
    benchmark::DoNotOptimize(back);
  }
}
BENCHMARK(BM_BareJsonRoundTripOfTheIds);

void BM_ParseRoomUserId(benchmark::State& state) {
  for (auto _ : state) {
    int32_t group = 0, user = 0;
    common::PhotonUtil::GetKestronaGroupRoomIDAndUserIDFromPhotonUserID("5012_77", group, user);
    benchmark::DoNotOptimize(group + user);
  }
}
BENCHMARK(BM_ParseRoomUserId);

void BM_BareTwoNumberParse(benchmark::State& state) {
  const std::string text = "5012_77";
  for (auto _ : state) {
    int32_t group = 0, user = 0;
    auto end = std::from_chars(text.data(), text.data() + text.size(), group).ptr;
    std::from_chars(end + 1, text.data() + text.size(), user);
    benchmark::DoNotOptimize(group + user);
  }
}
BENCHMARK(BM_BareTwoNumberParse);

}  // namespace
