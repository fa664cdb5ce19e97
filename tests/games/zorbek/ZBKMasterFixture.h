#pragma once
#include <unistd.h>
#include <filesystem>
#include <string>

#include "engine/GameObject.h"
#include "frame/data/FileManager.h"
#include "games/zorbek/data/ZBKMasterDataManager.h"
#include "platform/device/DeviceServices.h"
#include "support/LoggedWorld.h"

namespace zorbek::testing {

// A world with the barrel game's master manager on the shipped settings asset, its files in
// a fresh folder.
struct ZBKMasterWorld : LoggedWorld {
  std::string filesDir;
  ZBKMasterDataManager* master = nullptr;

  static std::string AssetText() {
    return common::FileManager::ReadFile(std::string(KestronaAssets()) +
                                         "/content/data/ZBKMaster.json");
  }
  static const char* KestronaAssets() {
    const char* dir = std::getenv("KESTRONA_ASSETS");
    return dir && *dir ? dir : "assets";
  }
  ZBKMasterWorld() {
    filesDir = (std::filesystem::temp_directory_path() /
                // Test processes run side by side, and under the sanitizers their heaps lie
                // alike: the process id keeps their folders apart.
                ("zbk-" + std::to_string(::getpid()) + "-" +
                 std::to_string(reinterpret_cast<uintptr_t>(this))))
                   .string();
    std::filesystem::remove_all(filesDir);
    platform::DeviceServices::Of(world).Settings().SetFilesDirectory(filesDir);
    master =
        engine::GameObject::Create("ZBKMasterDataManager")->AddComponent<ZBKMasterDataManager>();
    NewRun();
  }
  ~ZBKMasterWorld() override { std::filesystem::remove_all(filesDir); }
  // The master as a new run starts with it: the asset's values, the same files.
  void NewRun() { master->_master = ZBKMaster(ZBKMasterData::FromAssetJson(AssetText())); }
  std::string StoredFile() const {
    return common::FileManager::ReadFile(filesDir + "/Data/zbk_master_data.json");
  }
};

}  // namespace zorbek::testing
