#pragma once
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "frame/data/LoomLetMaster.h"
#include "frame/data/MemoryGameMaster.h"
#include "frame/scenes/SingletonMonoBehaviour.h"

namespace common {

// The resident holder of the master data that games keep in memory for the run.
class MasterDataManager : public SingletonMonoBehaviour<MasterDataManager> {
 public:
  const LoomLetMaster& GetLoomLetMaster() const { return _loomLetMaster; }
  // Takes the member "loomlet_master" of a master reply; without it the record stays as it is.
  void SetLoomLetMaster(const std::string& json);
  // Takes the member "memory_game_master" when present, else the whole object.
  void SetMemoryGameMaster(const std::string& json);
  int DefaultNumberOfCards() const;
  std::vector<int32_t> NumberOfCards() const;

  // A game's master holder (SPDMasterManager, BQMasterManager, DQMasterManager, ...), made on
  // first access and kept for the run. The holders are the games' own types.
  template <class Holder>
  Holder& GetMasterManager() {
    auto& slot = _holders[typeid(Holder)];
    if (!slot) slot = std::make_shared<Holder>();
    return *std::static_pointer_cast<Holder>(slot);
  }

  // Deletes the folder "Data" of the files directory with everything in it.
  static void Delete();

 private:
  LoomLetMaster _loomLetMaster;
  std::optional<MemoryGameMaster> _memoryGameMaster;
  std::unordered_map<std::type_index, std::shared_ptr<void>> _holders;
};

}  // namespace common
