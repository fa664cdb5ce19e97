/*
 * Holds the questions in use and replaces them only with a master that has a question list. The
 * constructor starts from the packaged text. SetMasterData then takes either the server's object,
 * which it also stores, or, when given null, the stored copy. Both pass through Map, so a refused
 * one leaves memory and file as they were.
 */
#include "games/quorvel/master/QVMaster.h"

#include <string>

#include "engine/Json.h"
#include "engine/Log.h"

namespace common {

namespace {

// The few questions the player ships with; the server's bank replaces them at the first start.
constexpr const char* kPackagedMaster = R"({"version":0,"not_modified":false,"question_data":[
{"id":1,"text":{"ja":"無人島で一番長く生き残りそうなのは？","en":"Who would survive longest on a desert island?"}},
{"id":2,"text":{"ja":"一番早起きしそうなのは？","en":"Who is most likely to be up first in the morning?"}},
{"id":3,"text":{"ja":"宝くじが当たったら全部使ってしまいそうなのは？","en":"Who would spend a lottery win all at once?"}},
{"id":4,"text":{"ja":"一番方向音痴なのは？","en":"Who is most likely to get lost?"}},
{"id":5,"text":{"ja":"将来有名人になりそうなのは？","en":"Who is most likely to become famous?"}}]})";

}  // namespace

QVMaster::QVMaster(std::unique_ptr<IDataIO> io)
    : _masterData(std::make_unique<QVMasterData>(std::move(io))) {
  _masterData->quorvel_master = Default();
}

// If the text did not parse, the result would be an empty master with version 0.
QVDBMasterData QVMaster::Default() {
  QVDBMasterData master;
  if (auto parsed = engine::json::Parse(kPackagedMaster)) from_json(*parsed, master);
  return master;
}

// An object such as {"version":3,"not_modified":true}, with no question_data, is refused here, so
// the current questions stay.
bool QVMaster::Map(const nlohmann::json& master) {
  auto questions = master.is_object() ? master.find("question_data") : master.end();
  if (!master.is_object() || questions == master.end() || !questions->is_array()) return false;
  // Converted into a separate value and moved in at the end, so a conversion that fails part way
  // cannot leave a half-filled master in use.
  QVDBMasterData next;
  from_json(master, next);
  _masterData->quorvel_master = std::move(next);
  return true;
}

void QVMaster::SetMasterData(const nlohmann::json* master) {
  if (master) {
    engine::Log::Info("マスター更新");
    // The stored text is the object as received, including members that QVDBMasterData does not
    // map.
    std::string text = engine::json::Dump(*master);
    if (!Map(*master)) {
      // Storing it would replace a good copy with one that can never be read.
      engine::Log::Warning("quorvel master without questions ignored");
      return;
    }
    _masterData->Write(text);
    return;
  }
  engine::Log::Info("ストレージからマスターロード");
  std::string text = _masterData->Read();
  engine::Log::Info("master data : " + text);
  if (text.empty()) {
    engine::Log::Info("マスターがストレージに存在しない");
    return;
  }
  // The parse result is tested first, because Map needs a value to read.
  auto parsed = engine::json::Parse(text);
  if (!parsed || !Map(*parsed)) engine::Log::Warning("stored quorvel master unreadable; kept");
}

// The pointer goes into the question list and must not be kept across a SetMasterData call, which
// may replace that list.
const QVQuestionData* QVMaster::GetQuestionData(int32_t id) const {
  if (!_masterData) {
    engine::Log::Warning("quorvel master not found");
    return nullptr;
  }
  return _masterData->GetQuestionData(id);
}

}  // namespace common
