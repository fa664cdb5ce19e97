/*
 * Decides which master text takes effect and supplies fallback values while no master is held.
 * SetMasterData picks the zorbek_master object out of a reply and passes it on, or passes nothing,
 * which makes _master load its stored copy. The list getters return copies, so their results stay
 * valid when the master is replaced later.
 */
#include "games/zorbek/data/ZBKMasterDataManager.h"

#include <nlohmann/json.hpp>

#include "engine/Json.h"

namespace zorbek {

// 0 without a master, the same as the version of a record not yet filled.
int32_t ZBKMasterDataManager::Version() const {
  const auto* d = MasterData();
  return d ? d->zorbek_master.version : 0;
}
// The fallback 1 equals the default of the field itself.
float ZBKMasterDataManager::DefaultBgmVolume() const {
  const auto* d = MasterData();
  return d ? d->default_bgm_volume : 1;
}
float ZBKMasterDataManager::DefaultSfxVolume() const {
  const auto* d = MasterData();
  return d ? d->default_sfx_volume : 1;
}
int32_t ZBKMasterDataManager::RandomGenreID() const {
  const auto* d = MasterData();
  return d ? d->random_genre_id : 1;
}

void ZBKMasterDataManager::SetMasterData(std::string_view text) {
  nlohmann::json reply = engine::json::ParseObject(text);
  auto it = reply.find("zorbek_master");
  if (it != reply.end() && it->is_object()) {
    // Only a whole master replaces the stored one: "not_modified" true, or an object without
    // both lists, would leave the game with no themes.
    auto notModified = it->find("not_modified");
    // A missing or non-boolean flag counts as modified. The type is tested before get<bool>(),
    // which throws on any other type.
    bool modified =
        notModified == it->end() || !notModified->is_boolean() || !notModified->get<bool>();
    auto themes = it->find("theme_data");
    auto genres = it->find("genre_data");
    bool whole =
        themes != it->end() && themes->is_array() && genres != it->end() && genres->is_array();
    if (modified && whole) {
      // Parsed a second time because nlohmann::json sorts object keys while ordered_json keeps
      // them as sent. Exceptions are off, so a failure shows as a discarded value and the first
      // parse is dumped instead.
      nlohmann::ordered_json kept = nlohmann::ordered_json::parse(text, nullptr, false);
      std::string objectText =
          kept.is_discarded()
              ? engine::json::Dump(*it)
              : kept["zorbek_master"].dump(-1, ' ', false,
                                           nlohmann::ordered_json::error_handler_t::replace);
      _master.SetMasterData(objectText);
      return;
    }
  }
  // Reached when the reply has no usable object, reports no change or lacks a list; the stored
  // copy is then applied.
  _master.SetMasterData(std::nullopt);
}

std::vector<ZBKThemeData> ZBKMasterDataManager::GetThemeDataAll() const {
  const auto* all = _master.GetThemeDataAll();
  return all ? *all : std::vector<ZBKThemeData>{};
}

std::vector<ZBKGenreData> ZBKMasterDataManager::GetGenreDataAll() const {
  const auto* all = _master.GetGenreDataAll();
  return all ? *all : std::vector<ZBKGenreData>{};
}

// The random genre is an entry of the master itself, so a draw among genres has to leave it out.
// It is recognised here by the master's id, while IsGenreRandom uses Constants::RandomGenreID, so
// the two must agree.
std::vector<ZBKGenreData> ZBKMasterDataManager::GetGenreDataAllExcludeRandomGenre() const {
  std::vector<ZBKGenreData> out;
  int32_t random = RandomGenreID();
  for (const auto& g : GetGenreDataAll())
    if (g.id != random) out.push_back(g);
  return out;
}

// An unknown id or a missing master gives an empty text.
std::string ZBKMasterDataManager::GetThemeDesctiption(int32_t id) const {
  const ZBKThemeData* theme = GetThemeData(id);
  return theme ? theme->Description() : std::string();
}

}  // namespace zorbek
