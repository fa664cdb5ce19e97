#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "frame/scenes/SingletonMonoBehaviour.h"
#include "games/quorvel/master/QVMaster.h"

namespace common {

// The resident holder of the voting master; it outlives the game scene.
class QVMasterDataManager : public SingletonMonoBehaviour<QVMasterDataManager> {
 public:
  QVMasterDataManager() : _master(std::make_unique<QVMaster>()) {}

  // A master reply: a modified "quorvel_master" is stored and used; anything else (an empty
  // text, "not_modified", no master) reloads the stored copy.
  void SetMasterData(std::string_view text);
  int32_t Version() const { return _master->MasterData()->quorvel_master.version; }
  // The question in the display language; "" (and a log line) for an unknown id.
  std::string GetQuestionText(int32_t id) const;
  QVMasterData* MasterData() { return _master->MasterData(); }
  // Tests keep their files elsewhere.
  void SetMaster(std::unique_ptr<QVMaster> master) { _master = std::move(master); }

 private:
  std::unique_ptr<QVMaster> _master;
};

}  // namespace common

// Nothing: a component the content's manager object carries.
class QVMasterManager : public engine::Behaviour {};
