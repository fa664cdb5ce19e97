/*
 * Turns the start-up asset's text into records keyed by application id. Load fetches the text and
 * passes it to FromJson, which gives up only when the outer shape is wrong; an unusable entry is
 * logged and left out while the others still load. Add asks TryGetValue first, so the earliest
 * record for an id wins.
 */
#include "frame/data/ApplicationStartUpDataSO.h"

#include "engine/Json.h"
#include "engine/Log.h"
#include "frame/content/Resources.h"

namespace common {

const ApplicationStartUpDataSO::ApplicationStartUpData*
ApplicationStartUpDataSO::ApplicationStartUpDictionary::TryGetValue(
    Constants::ApplicationID id) const {
  // The result points into the vector, so a later Add may invalidate it.
  for (const auto& [key, record] : _entries)
    if (key == id) return &record;
  return nullptr;
}

bool ApplicationStartUpDataSO::ApplicationStartUpDictionary::Add(Constants::ApplicationID id,
                                                                 ApplicationStartUpData record) {
  if (TryGetValue(id)) return false;
  _entries.emplace_back(id, std::move(record));
  return true;
}

std::optional<ApplicationStartUpDataSO> ApplicationStartUpDataSO::FromJson(std::string_view text) {
  auto value = engine::json::Parse(text);
  if (!value || !value->is_object()) return std::nullopt;
  const nlohmann::json* data = engine::json::GetMember(*value, "Data");
  if (!data || !data->is_array()) return std::nullopt;
  ApplicationStartUpDataSO so;
  for (const auto& entry : *data) {
    Constants::ApplicationID id = Constants::ApplicationID::None;
    const nlohmann::json* key = engine::json::GetMember(entry, "key");
    const nlohmann::json* record = engine::json::GetMember(entry, "value");
    // The id needs only to fit int32, not to match an enumerator; 4.7 is truncated to 4.
    if (!key || !record || !JsonRecord::ReadValue(*key, id) || !record->is_object()) {
      engine::Log::Warning("ApplicationStartUpData: skipped an entry without key or value");
      continue;
    }
    // Members that are absent or mistyped keep the class defaults, so an empty object is a valid
    // record.
    ApplicationStartUpData r;
    from_json(*record, r);
    if (!so.Data.Add(id, std::move(r)))
      engine::Log::Warning("ApplicationStartUpData: second record for app " +
                           std::to_string(static_cast<int32_t>(id)) + " skipped");
  }
  return so;
}

std::optional<ApplicationStartUpDataSO> ApplicationStartUpDataSO::Load() {
  auto text = Resources::LoadText(ResourcePath);
  if (!text) {
    engine::Log::Error("ApplicationStartUpData: " + std::string(ResourcePath) + " is missing");
    return std::nullopt;
  }
  auto so = FromJson(*text);
  if (!so)
    engine::Log::Error("ApplicationStartUpData: " + std::string(ResourcePath) + " is not readable");
  return so;
}

}  // namespace common
