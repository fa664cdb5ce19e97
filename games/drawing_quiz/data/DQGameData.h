#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frame/data/JsonRecord.h"
#include "frame/time/TimeStampData.h"
#include "games/drawing_quiz/data/Constants.h"
#include "server/GameDataBase.h"
#include "ui/text/TranslationText.h"

namespace drawing_quiz {

struct DQThemeData {
  int32_t id = 0;
  common::TranslationText title;
};
KESTRONA_JSON_RECORD(DQThemeData, id, title)

struct DQPlayerThemeData {
  int32_t user_id = 0;
  std::vector<int32_t> selectable;
};
KESTRONA_JSON_RECORD(DQPlayerThemeData, user_id, selectable)

struct DQSelectThemeData {
  int32_t genre_id = 0;
  int32_t theme_language = 0;
  TimeStampData time;
};
KESTRONA_JSON_RECORD(DQSelectThemeData, genre_id, theme_language, time)

struct DQDrawingData {
  TimeStampData time;
};
KESTRONA_JSON_RECORD(DQDrawingData, time)

struct DQGamePlayerData {
  int32_t user_id = 0;
  int32_t selected_theme_id = 0;  // 0 while none is chosen
  bool is_drawing_finished = false;
  int32_t point = 0;
};
KESTRONA_JSON_RECORD(DQGamePlayerData, user_id, selected_theme_id, is_drawing_finished, point)

struct DQGamePlayerAnswerData {
  int32_t user_id = 0;
  std::string answer_text;
  Constants::QuizResultStatus quiz_result = Constants::QuizResultStatus::None;

  bool IsAnswered() const {
    return quiz_result == Constants::QuizResultStatus::Correct ||
           quiz_result == Constants::QuizResultStatus::Incorrect;
  }
};
KESTRONA_JSON_RECORD(DQGamePlayerAnswerData, user_id, answer_text, quiz_result)

struct DQOrderData {
  int32_t order = 0;  // 1-based
  int32_t user_id = 0;
  TimeStampData answer_time;
  TimeStampData result_time;
  std::vector<DQGamePlayerAnswerData> answer_data;

  const DQGamePlayerAnswerData* GetAnswerData(int32_t userID) const;
  bool IsAnswered(int32_t userID) const;
};
KESTRONA_JSON_RECORD(DQOrderData, order, user_id, answer_time, result_time, answer_data)

// A player with their competition rank (ties share it) and their place in the sorted list.
struct DQGamePlayerDataWithRank : DQGamePlayerData {
  int32_t rank = 0;
  int32_t internalRank = 0;
};

// The drawing quiz's record as it travels under "drawing_quiz". Absent lists read as empty.
struct DQGameData : common::GameDataBase<DQGameData> {
  GameStatus status = GameStatus::None;
  int32_t current_order = 0;
  bool is_finished = false;
  std::vector<DQThemeData> theme_data;
  std::vector<DQPlayerThemeData> player_theme_data;
  DQSelectThemeData select_theme_data;
  DQDrawingData drawing_data;
  std::vector<DQGamePlayerData> player_data;
  std::vector<DQOrderData> orders;

  bool IsRuleCreated() const { return !player_data.empty(); }
  bool IsSelectingTheme() const { return status == GameStatus::SelectingTheme; }
  bool IsDrawing() const { return status == GameStatus::Drawing; }
  bool IsAnswering() const { return status == GameStatus::Answering; }
  bool IsResult() const { return status == GameStatus::Result; }
  bool IsFinished() const { return is_finished; }
  int32_t ThemeLanguage() const { return select_theme_data.theme_language; }

  const DQOrderData* GetOrderData(int32_t order) const;
  const DQOrderData* CurrentOrderData() const { return GetOrderData(current_order); }
  bool IsQuestioner(int32_t order, int32_t userID) const;
  bool IsQuestioner(int32_t userID) const { return IsQuestioner(current_order, userID); }
  bool IsFirstQuestion() const;
  const DQThemeData* GetThemeData(int32_t id) const;
  const DQGamePlayerData* GetGamePlayerData(int32_t userID) const;
  // "" for a player without an entry; none when the chosen id names no theme.
  std::optional<std::string> GetThemeName(int32_t userID) const;
  const DQGamePlayerAnswerData* GetAnswerData(int32_t order, int32_t userID) const;
  const DQGamePlayerAnswerData* GetCurrentOrderAnswerData(int32_t userID) const {
    return GetAnswerData(current_order, userID);
  }
  // Every player still in the game but the drawer has a judged answer.
  bool IsAllPlayerAnswered() const;
  // None while player_data is empty.
  std::optional<std::vector<DQGamePlayerDataWithRank>> GetRanking() const;
  // player_data by play order; players without an order come last, in record order.
  std::vector<DQGamePlayerData> GetOrderedPlayerData() const;
};
COMMON_GAME_DATA_RECORD(DQGameData, status, current_order, is_finished, theme_data,
                        player_theme_data, select_theme_data, drawing_data, player_data, orders)

// A record no game flow uses.
struct DQDummyGameData : DQGameData {};

}  // namespace drawing_quiz
