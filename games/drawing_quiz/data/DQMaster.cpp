/*
 * Looks up a master's genres by id and fills the fixed master with its phase times, volumes and
 * generated genres.
 */
#include "games/drawing_quiz/data/DQMaster.h"

namespace drawing_quiz {

const DQGenreData* DQMaster::GetGenreData(int32_t id) const {
  for (const auto& genre : genre_data)
    if (genre.id == id) return &genre;
  return nullptr;
}

std::string DQMaster::GetGenreTitle(int32_t id) const {
  const DQGenreData* genre = GetGenreData(id);
  return genre ? genre->title.GetText() : std::string(NoGenre);
}

DQMasterDummy::DQMasterDummy() {
  select_theme_time = 60;
  draw_time = 60;
  answer_time = 30;
  result_time = 30;
  default_genre_id = 1;
  drawing_playback_speed = 3;
  default_bgm_volume = 0.15f;
  default_sfx_volume = 0.4f;
  for (int32_t id = 1; id <= 8; ++id) {
    DQGenreData genre;
    genre.id = id;
    // Genre 3 gets the word three times, so the titles differ in length. Only the Japanese text is
    // filled.
    for (int32_t i = 0; i < id; ++i) genre.title.ja += "ダミー";
    genre_data.push_back(genre);
  }
}

}  // namespace drawing_quiz
