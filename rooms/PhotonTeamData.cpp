/*
 * Member lookups for one team, and the JSON text form of the whole team table.
 */
#include "rooms/PhotonTeamData.h"

#include <algorithm>

namespace common {

void PhotonTeamData::Remove(const std::string& uid) {
  // Erases the first match only; an unknown uid leaves the list as it is.
  auto it = std::find(userIDs.begin(), userIDs.end(), uid);
  if (it != userIDs.end()) userIDs.erase(it);
}

bool PhotonTeamData::Contains(const std::string& uid) const {
  return std::find(userIDs.begin(), userIDs.end(), uid) != userIDs.end();
}

bool PhotonTeamData::ContainsAll(const std::vector<std::string>& ids) const {
  return std::all_of(userIDs.begin(), userIDs.end(), [&](const std::string& uid) {
    return std::find(ids.begin(), ids.end(), uid) != ids.end();
  });
}

std::string PhotonTeamDataList::ToJson() const {
  nlohmann::ordered_json j;
  // ordered_json keeps insertion order, where plain json would sort the keys by name.
  to_json(j, *this);
  return j.dump();
}

std::optional<PhotonTeamDataList> PhotonTeamDataList::FromJson(const std::string& json) {
  // With exceptions off, malformed text parses to a discarded value, which is not an object and so
  // ends in nullopt too.
  auto j = nlohmann::ordered_json::parse(json, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  PhotonTeamDataList list;
  from_json(j, list);
  return list;
}

}  // namespace common
