#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/data/IDataIO.h"
#include "frame/data/JsonRecord.h"
#include "ui/text/TranslationText.h"

namespace zorbek {

// A theme the loser talks about.
struct ZBKThemeData {
  int32_t id = 0;
  int32_t genre_id = 0;
  common::TranslationText description;
  const std::string& Description() const { return description.GetText(); }
};
KESTRONA_JSON_RECORD(ZBKThemeData, id, genre_id, description)

struct ZBKGenreData {
  int32_t id = 0;
  common::TranslationText title;
  const std::string& Title() const { return title.GetText(); }
};
KESTRONA_JSON_RECORD(ZBKGenreData, id, title)

// The server's part of the master: version, genres and themes.
struct ZBKDBMasterData {
  int32_t version = 0;
  bool not_modified = false;
  std::vector<ZBKThemeData> theme_data;
  std::vector<ZBKGenreData> genre_data;
};
KESTRONA_JSON_RECORD(ZBKDBMasterData, version, not_modified, theme_data, genre_data)

// Which model holes a game of N holes uses.
struct ZBKHoleLayoutData {
  std::vector<int32_t> use_hole_ids;
};
KESTRONA_JSON_RECORD(ZBKHoleLayoutData, use_hole_ids)

// The game's tuning values (from its settings asset) and the genres and themes (the asset's
// until the server's are applied).
class ZBKMasterData {
 public:
  static constexpr const char* FileName = "zbk_master_data";
  static constexpr const char* Extension = ".json";
  static constexpr const char* NoGenre = "No Genre";

  // The asset as JSON: its fields by name, the layout table as parallel "keys" and "values"
  // lists. A text that is not an object gives the defaults.
  static ZBKMasterData FromAssetJson(std::string_view json);

  std::shared_ptr<common::IDataIO> dataIO;
  float default_bgm_volume = 1;
  float default_sfx_volume = 1;
  int32_t random_genre_id = 1;
  int32_t default_number_of_holes = 0;
  int32_t default_number_of_losses = 0;
  int32_t default_genre_id = 1;
  std::vector<int32_t> number_of_holes_table;
  std::vector<int32_t> number_of_losses_table;
  int32_t prob_of_effect_if_fake = 0;
  std::map<int32_t, ZBKHoleLayoutData> hole_layout_table;
  ZBKDBMasterData zorbek_master;

  // The stored file's text; empty when there is none (or it is unreadable).
  std::string Read() const;
  void Write(const std::string& text) const;

  const std::vector<ZBKThemeData>& GetThemeDataAll() const { return zorbek_master.theme_data; }
  std::vector<ZBKThemeData> GetThemeDataWithGenreID(int32_t genreID) const;
  const ZBKThemeData* GetThemeData(int32_t id) const;
  const std::vector<ZBKGenreData>& GetGenreDataAll() const { return zorbek_master.genre_data; }
  const ZBKGenreData* GetGenreData(int32_t id) const;
  std::string GetGenreTitle(int32_t id) const;
  const ZBKHoleLayoutData* GetHoleLayoutData(int32_t numberOfHoles) const;
};

// The settings asset: it may hold no master, and then every lookup warns and gives none.
class ZBKMaster {
 public:
  explicit ZBKMaster(std::optional<ZBKMasterData> data = std::nullopt) : _data(std::move(data)) {}

  ZBKMasterData* MasterData() { return _data ? &*_data : nullptr; }
  const ZBKMasterData* MasterData() const { return _data ? &*_data : nullptr; }
  // With the server's object: store it and apply it. Without: apply the stored copy, if any.
  void SetMasterData(const std::optional<std::string>& masterObjectJson);

  const std::vector<ZBKThemeData>* GetThemeDataAll() const;
  const ZBKThemeData* GetThemeData(int32_t id) const;
  const std::vector<ZBKGenreData>* GetGenreDataAll() const;
  const ZBKGenreData* GetGenreData(int32_t id) const;
  std::vector<ZBKThemeData> GetThemeDataWithGenreID(int32_t genreID) const;
  const ZBKHoleLayoutData* GetHoleLayoutData(int32_t numberOfHoles) const;

 private:
  const ZBKMasterData* Found() const;
  std::optional<ZBKMasterData> _data;
};

}  // namespace zorbek
