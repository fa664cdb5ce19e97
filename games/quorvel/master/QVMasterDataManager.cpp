/*
 * Picks the voting master out of a server reply, hands it to the held QVMaster, and looks question
 * texts up there by id.
 */
#include "games/quorvel/master/QVMasterDataManager.h"

#include "engine/Json.h"
#include "engine/Log.h"

namespace common {

void QVMasterDataManager::SetMasterData(std::string_view text) {
  nlohmann::json root = engine::json::ParseObject(text);
  auto member = root.find("quorvel_master");
  // A master without "not_modified" is taken as a new one.
  if (member != root.end() && member->is_object()) {
    auto flag = member->find("not_modified");
    // A "not_modified" that is no boolean counts as false, so a master with "not_modified": 1 is
    // still passed on as a new one.
    bool notModified = flag != member->end() && flag->is_boolean() && flag->get<bool>();
    if (!notModified) {
      _master->SetMasterData(&*member);
      return;
    }
  }
  _master->SetMasterData(nullptr);
}

std::string QVMasterDataManager::GetQuestionText(int32_t id) const {
  const QVQuestionData* question = _master->GetQuestionData(id);
  if (!question) {
    engine::Log::Info("data is null");
    return "";
  }
  return question->text.GetText();
}

}  // namespace common
