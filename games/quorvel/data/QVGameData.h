#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frame/data/JsonRecord.h"
#include "frame/time/TimeStampData.h"
#include "server/GameDataBase.h"

namespace quorvel {

// One candidate of one question: a member of the room and the votes they got.
struct QVAnswerData {
  int32_t user_id = 0;
  std::string user_image;
  std::string user_name;
  int32_t vote_count = 0;
};
KESTRONA_JSON_RECORD(QVAnswerData, user_id, user_image, user_name, vote_count)

// One question of a game; answer_data is in display order.
struct QVOrderData {
  int32_t order = 0;
  int32_t question_id = 0;
  std::vector<QVAnswerData> answer_data;
  std::string share_url;

  // The largest vote count, 0 when nobody got a vote.
  int32_t GetMostVotesCount() const;
  // Every candidate at the top, in answer_data order; empty when nobody got a vote.
  std::vector<QVAnswerData> GetMostVotesAnswerData() const;
};
KESTRONA_JSON_RECORD(QVOrderData, order, question_id, answer_data, share_url)

// One earlier game of the room, for the past-results list.
struct QVPastAggregationResultData {
  int32_t id = 0;
  std::vector<std::string> voting_user_images;
  int64_t play_time = 0;
  int64_t answer_deadline = 0;
  int64_t browsing_deadline = 0;
  std::string web_url;

  // Placeholder values for layouts: five image names and every time the device's now.
  void SetDummyData();
};
KESTRONA_JSON_RECORD(QVPastAggregationResultData, id, voting_user_images, play_time,
                     answer_deadline, browsing_deadline, web_url)

// The server's record of the game as it travels under "quorvel". `orders` is absent until the
// owner has created the game.
struct QVGameData : common::GameDataBase<QVGameData> {
  int32_t current_order = 0;
  bool is_finished = false;
  std::string share_url;
  std::string web_url;
  std::optional<std::vector<QVOrderData>> orders;
  TimeStampData answer_time;
  TimeStampData result_time;
  std::vector<QVPastAggregationResultData> past_voting_results;
  bool show_past_voting_results = false;

  // `orders` is present and holds a question.
  bool IsRuleCreated() const { return orders && !orders->empty(); }
  bool IsFinished() const { return is_finished; }
  const QVOrderData* GetOrderData(int32_t order) const;
  const QVOrderData* CurrentOrderData() const { return GetOrderData(current_order); }
  // Empty without a current question.
  const std::vector<QVAnswerData>& CurrentAnswerData() const;
  int32_t CurrentAnswerCount() const { return static_cast<int32_t>(CurrentAnswerData().size()); }
  int32_t NumberOfQuestions() const { return orders ? static_cast<int32_t>(orders->size()) : 0; }
  // Strictly past the window's end: the end's own second is still open.
  bool IsTimeUp() const { return IsTimeUp(Now()); }
  bool IsResultTimeUp() const { return IsResultTimeUp(Now()); }
  bool IsTimeUp(int64_t now) const { return answer_time.schedule_end < now; }
  bool IsResultTimeUp(int64_t now) const { return result_time.schedule_end < now; }
  int32_t GetTotalNumberOfVotes(int32_t order) const;
  int32_t GetMostVotes(int32_t order) const;
  static int32_t GetMostVotes(const QVOrderData* orderData);
  std::vector<QVAnswerData> MostVotesAnswerData(int32_t order) const;

 private:
  static int64_t Now();
};
COMMON_GAME_DATA_RECORD(QVGameData, current_order, is_finished, share_url, web_url, orders,
                        answer_time, result_time, past_voting_results, show_past_voting_results)

}  // namespace quorvel
