#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "games/drawing_quiz/data/DQMaster.h"

namespace drawing_quiz {

// Holds the drawing quiz's master for the run; made on first use by the frame's
// MasterDataManager.
class DQMasterManager {
 public:
  static constexpr std::string_view RecordKey = "drawing_quiz_master";

  // The holder of the current player, or null while no MasterDataManager is loaded.
  static DQMasterManager* Instance();

  // Reads a master reply (its "drawing_quiz_master" member when present, else the whole
  // object). False, and the master unchanged, for a reply that is not an object or offers no
  // genre, so that the caller can ask again.
  bool SetData(std::string_view json);
  void SetDummyData() { _masterData = DQMasterDummy(); }

  const DQMaster& MasterData() const { return _masterData; }
  float DefaultBgmVolume() const { return _masterData.default_bgm_volume; }
  float DefaultSfxVolume() const { return _masterData.default_sfx_volume; }
  const std::vector<DQGenreData>& GetGenreDataAll() const { return _masterData.genre_data; }
  const DQGenreData* GetGenreData(int32_t id) const { return _masterData.GetGenreData(id); }

 private:
  DQMaster _masterData;
};

}  // namespace drawing_quiz
