#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "games/buzzer_quiz/data/BQMaster.h"

namespace buzzer_quiz {

// Holds the buzzer quiz's master record for the run; made on first use by the frame's
// MasterDataManager. Not cached on the device.
class BQMasterManager {
 public:
  static constexpr std::string_view RecordKey = "buzzer_quiz_master";

  // The holder of the current player, or null while no MasterDataManager is loaded.
  static BQMasterManager* Instance();

  // Reads a master reply (the member "buzzer_quiz_master" when present, else the whole
  // object). A reply that offers no choices (empty, not JSON, no question counts or winning
  // scores) is not loaded: the current record stays and false is returned, so the caller asks
  // again.
  bool SetData(std::string_view json);
  bool IsLoaded() const { return _bqMaster.has_value(); }

  // The current record, or null until one has been loaded.
  const BQMaster* MasterData() const { return _bqMaster ? &*_bqMaster : nullptr; }
  float DefaultBgmVolume() const { return _bqMaster ? _bqMaster->default_bgm_volume : 0.f; }
  float DefaultSfxVolume() const { return _bqMaster ? _bqMaster->default_sfx_volume : 0.f; }
  std::vector<BQGenreData> GetGenreDataAll() const;
  const BQGenreData* GetGenreData(int32_t id) const;

  void SetDummyData() { _bqMaster = BQMasterDummy(); }
  // The development toggle of the buzz window's length.
  void SetQuizLimitTime(int32_t seconds);

 private:
  std::optional<BQMaster> _bqMaster;
};

}  // namespace buzzer_quiz
