/*
 * Chooses the master in use from the server's reply or the stored copy. The manager sorts the
 * replies: a new master goes on to WTMaster as an object, anything else as no value. WTMaster then
 * either stores and adopts the object or tries to load what was stored earlier.
 */
#include "games/work_timer/data/WTMasterData.h"

#include "engine/Json.h"
#include "engine/Log.h"
#include "frame/data/MobileDataIO.h"

namespace common {

// Without a storage object, reading gives an empty text, which counts as no stored copy, and
// writing does nothing.
std::string WTMasterData::Read() const { return dataIO ? dataIO->Read(FileName, Extension) : ""; }

void WTMasterData::Write(const std::string& text) const {
  if (dataIO) dataIO->Write(FileName, text, Extension);
}

WTMaster::WTMaster() : WTMaster(std::make_shared<MobileDataIO>()) {}

WTMaster::WTMaster(std::shared_ptr<IDataIO> dataIO) { _data.dataIO = std::move(dataIO); }

void WTMaster::SetMasterData(const std::optional<nlohmann::json>& master) {
  if (master) {
    engine::Log::Info("マスター更新");
    std::string text = engine::json::Dump(*master);
    _data.Write(text);
    // The values are read into a copy, and the master in use is replaced only after the conversion
    // has finished.
    WTDBMasterData next = _data.work_timer_master;
    from_json(*master, next);
    _data.work_timer_master = next;
    return;
  }
  engine::Log::Info("ストレージからマスターロード");
  std::string stored = _data.Read();
  engine::Log::Info("master data : " + stored);
  if (stored.empty()) {
    engine::Log::Info("マスターがストレージに存在しない");
    // The master in use stays, at first the defaults of WTDBMasterData: 25 minutes of work and 5
    // of rest.
    return;
  }
  // A damaged copy must not take the place of the packaged master.
  auto parsed = engine::json::Parse(stored);
  if (!parsed || !parsed->is_object()) {
    engine::Log::Warning("stored work timer master is unreadable; the packaged one stays");
    return;
  }
  WTDBMasterData next = _data.work_timer_master;
  from_json(*parsed, next);
  _data.work_timer_master = next;
}

void WTMasterDataManager::SetMasterData(const std::string& json) {
  auto parsed = engine::json::Parse(json);
  const nlohmann::json* master = nullptr;
  if (parsed && parsed->is_object()) {
    auto it = parsed->find(MasterKey);
    if (it != parsed->end() && it->is_object()) master = &*it;
  }
  bool notModified = false;
  if (master) {
    auto flag = master->find("not_modified");
    // The type is checked first because get<bool> throws on a value that is not a boolean; such a
    // flag counts as false.
    notModified = flag != master->end() && flag->is_boolean() && flag->get<bool>();
  }
  if (master && !notModified) {
    _master.SetMasterData(*master);
    return;
  }
  // A reply that does not parse, or whose master is not an object, ends here too.
  _master.SetMasterData(std::nullopt);
}

}  // namespace common
