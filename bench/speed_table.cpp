// Speed's card table over a whole game: the pile refreshes of 78 plays (three players of 26
// cards, every played card kept on its pile) and the cost of a frame once the piles hold them
// all, each beside its bare baseline (a bare walk over the same records, a frame of the table
// with one card on each pile).
#include <benchmark/benchmark.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "frame/scenes/Template.h"
#include "games/speed/cards/SPDCardViewManager.h"
#include "games/speed/cards/SPDCardViewProvider.h"
#include "games/speed/cards/SPDPrefabs.h"
#include "games/speed/data/SPDGameDataManager.h"
#include "server/UserDataManager.h"
#include "support/HostedWorld.h"
#include "ui/cards/CardArt.h"

namespace {

using json = nlohmann::json;
constexpr int kPlayers = 3;
constexpr int kPlays = 78;

json Card(int id, int owner) {
  return {
      {"card_id", id}, {"card_type", 1 + id % 4}, {"card_number", id % 13 + 1}, {"user_id", owner}};
}

// The record after `plays` plays: the played cards laid on the two piles in turn.
json Record(int plays) {
  json cards = json::array(), hands = json::array(), ids = json::array();
  for (int p = 1; p <= kPlayers; ++p) {
    ids.push_back(p);
    json slots = json::array();
    for (int k = 1; k <= 4; ++k) {
      cards.push_back(Card(1000 * p + k, p));
      slots.push_back(1000 * p + k);
    }
    hands.push_back({{"user_id", p}, {"remain_count", 26}, {"card_id_list", slots}});
  }
  json piles = {{{"placement_id", 1}, {"card_id_list", json::array()}},
                {{"placement_id", 2}, {"card_id_list", json::array()}}};
  for (int c = 1; c <= plays + 2; ++c) {
    cards.push_back(Card(c, 0));
    piles[c % 2]["card_id_list"].push_back(c);
  }
  return {{"speed",
           {{"user_ids", ids},
            {"ready_user_ids", ids},
            {"number_of_fields", 2},
            {"card_all_list", cards},
            {"hand_list", hands},
            {"field_list", piles}}}};
}

struct Table {
  HostedWorld hosted;
  speed::SPDGameDataManager* data = nullptr;
  speed::SPDCardViewManager* manager = nullptr;
  std::vector<std::string> records;

  Table() {
    engine::Log::SetEnabled(false);
    speed::SPDPrefabs::Register();
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    engine::ui::RectTransform::Ensure(canvas);
    canvas->AddComponent<engine::ui::Canvas>();
    auto* users =
        engine::GameObject::Create("UserDataManager")->AddComponent<common::UserDataManager>();
    for (int id = 1; id <= kPlayers; ++id) {
      KestronaChatRoomSessionData::SessionUser user;
      user.is_player = true;
      user.user.id = id;
      users->AddUsersData(user);
    }
    data = engine::GameObject::Create("Data")->AddComponent<speed::SPDGameDataManager>();
    auto* provider =
        engine::GameObject::Create("Provider")->AddComponent<speed::SPDCardViewProvider>();
    provider->_cardViewPrefab = std::make_shared<Template>(speed::SPDPrefabs::CardViewTemplate,
                                                           speed::SPDPrefabs::CardViewTemplate);
    provider->Initialize(common::CardArt::BuildCardsAtlas());
    manager = engine::GameObject::Create("Cards")->AddComponent<speed::SPDCardViewManager>();
    for (auto* root : {&manager->_playerCardRoot, &manager->_fieldCardRoot}) {
      *root = engine::GameObject::Create("Root", canvas);
      engine::ui::RectTransform::Ensure(root->Get());
    }
    hosted.Step();
    common::UserDataManager::SetUserID(1);
    for (int plays = 0; plays <= kPlays; ++plays)
      records.push_back(engine::json::Dump(Record(plays)));
  }
  // Starts a game: the record before the first play, the table built from it.
  void Deal() {
    data->ClearGameData();
    data->SetSpeedData(records[0]);
    data->InitPlayerPosition();
    manager->Initialize(data->GameData(), true);
  }
};

// 78 plays, each merged and its new top laid on the pile over all the cards before it.
void BM_WholeGamePileRefreshes(benchmark::State& state) {
  Table table;
  for (auto _ : state) {
    state.PauseTiming();
    table.Deal();
    state.ResumeTiming();
    for (int plays = 1; plays <= kPlays; ++plays) {
      table.data->SetSpeedData(table.records[static_cast<size_t>(plays)]);
      table.manager->UpdateFieldCardView(table.data->GameData(), false);
      table.manager->UpdatePlayerCardView(table.data->GameData());
    }
  }
}
BENCHMARK(BM_WholeGamePileRefreshes)->Unit(benchmark::kMillisecond);

// Baseline: the same 78 records merged, and their pile tops read, with no view touched.
void BM_BareRecordWalk(benchmark::State& state) {
  Table table;
  for (auto _ : state) {
    table.data->ClearGameData();
    int64_t sum = 0;
    for (int plays = 1; plays <= kPlays; ++plays) {
      table.data->SetSpeedData(table.records[static_cast<size_t>(plays)]);
      for (const auto& pile : table.data->GetFieldCardDataAll())
        sum += table.data->GetFieldTopCardID(pile.placement_id);
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_BareRecordWalk)->Unit(benchmark::kMillisecond);

void Frame(benchmark::State& state, int plays) {
  Table table;
  table.data->SetSpeedData(table.records[static_cast<size_t>(plays)]);
  table.data->InitPlayerPosition();
  table.manager->Initialize(table.data->GameData(), true);
  table.hosted.Step();
  engine::render::HeadlessRenderer renderer(1080, 1920);
  for (auto _ : state) {
    table.hosted.Step();
    benchmark::DoNotOptimize(renderer.Render(table.hosted.world));
  }
}

// One frame (update and headless drawing) with all 80 pile cards of a whole game laid.
void BM_FrameWithEveryPlayedCard(benchmark::State& state) { Frame(state, kPlays); }
BENCHMARK(BM_FrameWithEveryPlayedCard)->Unit(benchmark::kMillisecond);

// Baseline: the same table with one card on each pile.
void BM_FrameBareTable(benchmark::State& state) { Frame(state, 0); }
BENCHMARK(BM_FrameBareTable)->Unit(benchmark::kMillisecond);

}  // namespace
