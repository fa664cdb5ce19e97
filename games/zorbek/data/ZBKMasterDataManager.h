#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frame/scenes/SingletonMonoBehaviour.h"
#include "games/zorbek/data/ZBKMasterData.h"

namespace zorbek {

// The resident holder of the barrel game's master: the settings asset's values and the
// genres and themes from the server or the stored file.
class ZBKMasterDataManager : public SingletonMonoBehaviour<ZBKMasterDataManager> {
 public:
  static constexpr const char* TemplateName = "ZBKMasterDataManager";
  static constexpr const char* AssetName = "ZBKMaster";

  ZBKMaster _master;

  ZBKMasterData* MasterData() { return _master.MasterData(); }
  const ZBKMasterData* MasterData() const { return _master.MasterData(); }
  int32_t Version() const;
  float DefaultBgmVolume() const;
  float DefaultSfxVolume() const;
  int32_t RandomGenreID() const;

  // The master request's reply: a changed master is stored and applied; anything else (not
  // modified, empty, unreadable) applies the stored copy, if any.
  void SetMasterData(std::string_view text);
  void SetThemeData(std::string_view) {}

  std::vector<ZBKThemeData> GetThemeDataAll() const;
  std::vector<ZBKGenreData> GetGenreDataAll() const;
  std::vector<ZBKGenreData> GetGenreDataAllExcludeRandomGenre() const;
  const ZBKThemeData* GetThemeData(int32_t id) const { return _master.GetThemeData(id); }
  const ZBKGenreData* GetGenreData(int32_t id) const { return _master.GetGenreData(id); }
  std::string GetThemeDesctiption(int32_t id) const;
  std::vector<ZBKThemeData> GetThemeDataWithGenreID(int32_t genreID) const {
    return _master.GetThemeDataWithGenreID(genreID);
  }
  const ZBKHoleLayoutData* GetHoleLayoutData(int32_t numberOfHoles) const {
    return _master.GetHoleLayoutData(numberOfHoles);
  }
};

}  // namespace zorbek
