#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "frame/data/JsonRecord.h"
#include "ui/text/TranslationText.h"

namespace drawing_quiz {

struct DQGenreData {
  int32_t id = 0;
  common::TranslationText title;
};
KESTRONA_JSON_RECORD(DQGenreData, id, title)

// The drawing quiz's master record: the genres of the rule setting, the phase times (only the
// result window's is read here) and the question replay's speed.
struct DQMaster {
  static constexpr const char* NoGenre = "No Genre";

  std::vector<DQGenreData> genre_data;
  int32_t select_theme_time = 0;
  int32_t draw_time = 0;
  int32_t answer_time = 0;
  int32_t result_time = 0;
  int32_t default_genre_id = 0;
  int32_t drawing_playback_speed = 0;
  float default_bgm_volume = 0;
  float default_sfx_volume = 0;

  const std::vector<DQGenreData>& GetGenreDataAll() const { return genre_data; }
  const DQGenreData* GetGenreData(int32_t id) const;
  // In the display language; "No Genre" for an id that names none.
  std::string GetGenreTitle(int32_t id) const;
};
KESTRONA_JSON_RECORD(DQMaster, genre_data, select_theme_time, draw_time, answer_time, result_time,
                     default_genre_id, drawing_playback_speed, default_bgm_volume,
                     default_sfx_volume)

// The fixed master used when none can be read: eight genres named "ダミー" once per id.
struct DQMasterDummy : DQMaster {
  DQMasterDummy();
};

}  // namespace drawing_quiz
