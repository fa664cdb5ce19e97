#pragma once
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "frame/data/IDataIO.h"
#include "frame/data/JsonRecord.h"
#include "frame/scenes/SingletonMonoBehaviour.h"

namespace common {

// The work timer's master as the server sends it under "work_timer_master".
struct WTDBMasterData {
  int32_t version = 0;
  bool not_modified = false;
  float default_bgm_volume = 0.5f;
  float default_se_volume = 0.5f;
  int32_t default_work_time = 25;
  int32_t default_rest_time = 5;
};
KESTRONA_JSON_RECORD(WTDBMasterData, version, not_modified, default_bgm_volume, default_se_volume,
                     default_work_time, default_rest_time)

// The master in use and its stored copy in the files' "Data" folder.
struct WTMasterData {
  static constexpr const char* FileName = "wt_master_data";
  static constexpr const char* Extension = ".json";

  WTDBMasterData work_timer_master;
  std::shared_ptr<IDataIO> dataIO;

  std::string Read() const;
  void Write(const std::string& text) const;
};

// The master packaged with the player; the one in use until the server sends its own.
class WTMaster {
 public:
  WTMaster();
  explicit WTMaster(std::shared_ptr<IDataIO> dataIO);

  // With an object: it replaces the stored copy and becomes the master in use. Without: the
  // stored copy does, when there is one that reads as a master.
  void SetMasterData(const std::optional<nlohmann::json>& master);
  const WTMasterData& Data() const { return _data; }
  WTMasterData& Data() { return _data; }

 private:
  WTMasterData _data;
};

class WTMasterDataManager : public SingletonMonoBehaviour<WTMasterDataManager> {
 public:
  static constexpr const char* Template = "WTMasterDataManager";
  static constexpr const char* MasterKey = "work_timer_master";

  // The server's reply to the master request: a new master replaces the stored copy; one that
  // is not modified (or none) reads the stored copy.
  void SetMasterData(const std::string& json);

  const WTDBMasterData& MasterData() const { return _master.Data().work_timer_master; }
  int32_t Version() const { return MasterData().version; }
  float DefaultBgmVolume() const { return MasterData().default_bgm_volume; }
  float DefaultSfxVolume() const { return MasterData().default_se_volume; }
  int32_t DefaultWorkTime() const { return MasterData().default_work_time; }
  int32_t DefaultRestTime() const { return MasterData().default_rest_time; }

  WTMaster _master;
};

}  // namespace common
