#pragma once
#include <memory>
#include <nlohmann/json.hpp>

#include "games/quorvel/master/QVMasterData.h"

namespace common {

// The master asset: its own content (a few packaged questions) is the master in use until a
// newer one is stored or fetched.
class QVMaster {
 public:
  explicit QVMaster(std::unique_ptr<IDataIO> io = nullptr);

  // With an object: the server's new master, stored and used. Without: the stored copy is
  // loaded when there is a readable one; otherwise the master in use stays.
  void SetMasterData(const nlohmann::json* master);
  const QVQuestionData* GetQuestionData(int32_t id) const;
  QVMasterData* MasterData() { return _masterData.get(); }
  const QVMasterData* MasterData() const { return _masterData.get(); }

  // The packaged master.
  static QVDBMasterData Default();

 private:
  // Maps a stored or fetched master; false, and nothing changed, when it is not one.
  bool Map(const nlohmann::json& master);

  std::unique_ptr<QVMasterData> _masterData;
};

}  // namespace common
