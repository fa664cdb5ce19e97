/*
 * Reads the game's settings, genres and themes from JSON and answers lookups by id or by number of
 * holes. ZBKMasterData is first built from the asset text; ZBKMaster may hold one, and later
 * replaces just its genre and theme part, from a given text that it also stores or from the stored
 * copy. Lookups for a single entry return pointers into the data held, so a genre or theme pointer
 * must not be kept across a later SetMasterData.
 */
#include "games/zorbek/data/ZBKMasterData.h"

#include <nlohmann/json.hpp>

#include "engine/Json.h"
#include "engine/Log.h"
#include "frame/data/MobileDataIO.h"

namespace zorbek {

ZBKMasterData ZBKMasterData::FromAssetJson(std::string_view json) {
  ZBKMasterData data;
  // Set before parsing, so that even a master left at its defaults can read and write the stored
  // copy.
  data.dataIO = std::make_shared<common::MobileDataIO>();
  auto j = engine::json::Parse(json);
  if (!j || !j->is_object()) return data;
  JsonRecord::Read(*j, "default_bgm_volume", data.default_bgm_volume);
  JsonRecord::Read(*j, "default_sfx_volume", data.default_sfx_volume);
  JsonRecord::Read(*j, "random_genre_id", data.random_genre_id);
  JsonRecord::Read(*j, "default_number_of_holes", data.default_number_of_holes);
  JsonRecord::Read(*j, "default_number_of_losses", data.default_number_of_losses);
  JsonRecord::Read(*j, "default_genre_id", data.default_genre_id);
  JsonRecord::Read(*j, "number_of_holes_table", data.number_of_holes_table);
  JsonRecord::Read(*j, "number_of_losses_table", data.number_of_losses_table);
  JsonRecord::Read(*j, "prob_of_effect_if_fake", data.prob_of_effect_if_fake);
  JsonRecord::Read(*j, "zorbek_master", data.zorbek_master);
  auto table = j->find("hole_layout_table");
  if (table != j->end() && table->is_object()) {
    std::vector<int32_t> keys;
    std::vector<ZBKHoleLayoutData> values;
    JsonRecord::Read(*table, "keys", keys);
    JsonRecord::Read(*table, "values", values);
    // Pairs the lists by position and stops at the shorter one. Keys {8, 12} with a single value
    // give a layout for 8 only; a repeated key keeps its last value.
    for (size_t i = 0; i < keys.size() && i < values.size(); ++i)
      data.hole_layout_table[keys[i]] = values[i];
  }
  return data;
}

// Gives an empty text without a dataIO too, which SetMasterData treats as nothing stored.
std::string ZBKMasterData::Read() const { return dataIO ? dataIO->Read(FileName, Extension) : ""; }

void ZBKMasterData::Write(const std::string& text) const {
  if (dataIO) dataIO->Write(FileName, text, Extension);
}

// Returns copies, so the set-up can shuffle the result without disturbing the master.
std::vector<ZBKThemeData> ZBKMasterData::GetThemeDataWithGenreID(int32_t genreID) const {
  std::vector<ZBKThemeData> out;
  for (const auto& t : zorbek_master.theme_data)
    if (t.genre_id == genreID) out.push_back(t);
  return out;
}

// The first match wins if an id occurs twice; an unknown id gives null.
const ZBKThemeData* ZBKMasterData::GetThemeData(int32_t id) const {
  for (const auto& t : zorbek_master.theme_data)
    if (t.id == id) return &t;
  return nullptr;
}

const ZBKGenreData* ZBKMasterData::GetGenreData(int32_t id) const {
  for (const auto& g : zorbek_master.genre_data)
    if (g.id == id) return &g;
  return nullptr;
}

std::string ZBKMasterData::GetGenreTitle(int32_t id) const {
  const ZBKGenreData* genre = GetGenreData(id);
  return genre ? genre->Title() : NoGenre;
}

// Matches the exact number of holes and does not fall back to a nearby layout.
const ZBKHoleLayoutData* ZBKMasterData::GetHoleLayoutData(int32_t numberOfHoles) const {
  auto it = hole_layout_table.find(numberOfHoles);
  return it == hole_layout_table.end() ? nullptr : &it->second;
}

void ZBKMaster::SetMasterData(const std::optional<std::string>& masterObjectJson) {
  // Without a master there is neither a dataIO to use nor a place for the result.
  if (!_data) return;
  std::string text;
  if (masterObjectJson) {
    engine::Log::Info("マスター更新");
    _data->Write(*masterObjectJson);
    text = *masterObjectJson;
  } else {
    engine::Log::Info("ストレージからマスターロード");
    text = _data->Read();
    if (text.empty()) {
      engine::Log::Info("マスターがストレージに存在しない");
      return;
    }
  }
  // A stored text that is no object (a damaged file) leaves the master in force.
  auto j = engine::json::Parse(text);
  if (!j || !j->is_object()) {
    engine::Log::Warning("zorbek master unreadable, kept the one in force");
    return;
  }
  // Filled as a fresh record and then moved in whole, so no old genre or theme mixes with the new
  // ones. Volumes, default counts and layouts keep the asset's values.
  ZBKDBMasterData next;
  from_json(*j, next);
  _data->zorbek_master = std::move(next);
}

// The shared entry of the lookups that warn; callers must still test the result for null.
const ZBKMasterData* ZBKMaster::Found() const {
  if (!_data) engine::Log::Warning("zorbek master not found");
  return MasterData();
}

// Null means that there is no master; an empty list means a master without themes.
const std::vector<ZBKThemeData>* ZBKMaster::GetThemeDataAll() const {
  const auto* d = Found();
  return d ? &d->GetThemeDataAll() : nullptr;
}
const ZBKThemeData* ZBKMaster::GetThemeData(int32_t id) const {
  const auto* d = Found();
  return d ? d->GetThemeData(id) : nullptr;
}
const std::vector<ZBKGenreData>* ZBKMaster::GetGenreDataAll() const {
  const auto* d = Found();
  return d ? &d->GetGenreDataAll() : nullptr;
}
const ZBKGenreData* ZBKMaster::GetGenreData(int32_t id) const {
  const auto* d = Found();
  return d ? d->GetGenreData(id) : nullptr;
}
// Tests _data directly, so a missing master gives an empty list without the warning that the other
// lookups log.
std::vector<ZBKThemeData> ZBKMaster::GetThemeDataWithGenreID(int32_t genreID) const {
  return _data ? _data->GetThemeDataWithGenreID(genreID) : std::vector<ZBKThemeData>{};
}
const ZBKHoleLayoutData* ZBKMaster::GetHoleLayoutData(int32_t numberOfHoles) const {
  const auto* d = Found();
  return d ? d->GetHoleLayoutData(numberOfHoles) : nullptr;
}

}  // namespace zorbek
