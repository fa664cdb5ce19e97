// Content and master-data texts from outside: the content catalog, downloaded template and font
// descriptors, and the master replies that the master-data holder maps onto its records.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "frame/content/ContentAssets.h"
#include "frame/data/MasterDataManager.h"
#include "frame/scenes/Template.h"
#include "platform/content/ContentCatalog.h"

namespace {
// Feeds one text to several independent readers in turn: the catalog parser, the template and font
// builders, then two master setters. A single static Player serves all runs, and its scope member
// keeps the world current between them, so no run opens a scope of its own. Members are built in
// the order written: the clock before the world that uses it, and the scope before the constructor
// creates the manager.
struct Player {
  engine::ManualClock clock;
  engine::World world{clock};
  engine::World::Scope scope{world};
  common::MasterDataManager* masters = nullptr;
  Player() {
    engine::Log::SetEnabled(false);
    masters =
        engine::GameObject::Create("MasterDataManager")->AddComponent<common::MasterDataManager>();
  }
};

// The bytes come in by value, so a caller passing its text gives a copy and can hand the same text
// to the next reader.
platform::ContentAsset AssetOf(platform::ContentAssetType type, std::string bytes) {
  platform::ContentAsset a;
  a.entry.address = a.entry.name = "fuzz";
  a.entry.type = type;
  a.bytes = std::move(bytes);
  return a;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Player player;
  std::string text(reinterpret_cast<const char*>(data), size);
  if (auto catalog = platform::ContentCatalog::Parse(text)) {
    // Every path in a catalog that parses has to pass IsSafeRelativePath; the trap turns a miss
    // into a crash the fuzzer reports.
    for (const auto& [address, entry] : catalog->Assets())
      if (!platform::ContentCatalog::IsSafeRelativePath(entry.file)) __builtin_trap();
    (void)catalog->KeyDependencies("BQDownLoad");
    (void)catalog->LabelAssets("BQPrefabs");
  }
  (void)Template::FromContent(AssetOf(platform::ContentAssetType::Template, text));
  (void)FontAsset::FromContent(AssetOf(platform::ContentAssetType::Font, text));
  player.masters->SetLoomLetMaster(text);
  player.masters->SetMemoryGameMaster(text);
  (void)player.masters->NumberOfCards();
  return 0;
}
