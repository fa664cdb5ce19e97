#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "games/speed/data/SPDMaster.h"

namespace speed {

// Holds Speed's master for the run (made by MasterDataManager on first use).
class SPDMasterManager {
 public:
  // Reads the member "speed_master", or the whole object without one. A text that is empty,
  // not an object or holds no table keeps the built-in master instead; false then.
  bool SetData(std::string_view json);
  void SetDummyData() { _speedMaster = SPDMasterDummy(); }
  const std::optional<SPDMaster>& SpeedMaster() const { return _speedMaster; }

  // The pile counts offered to this many players; 2, 3 and 4 when no row matches.
  std::vector<int32_t> GetNumberOfCarsTable(int32_t numberOfPlayers) const;
  // Seconds; 0 (the poll off) with no master held.
  int32_t GetInformationInterval() const;

 private:
  std::optional<SPDMaster> _speedMaster;
};

}  // namespace speed
