/*
 * Keeps the live game record, merges pushed JSON into it and derives rankings and win predictions.
 * A push goes through SetGameData, which parses it, copies the live record, merges, keeps the copy
 * as the previous record and then announces the update. The ranking and prediction helpers work on
 * whatever record or list they are given, so they serve older copies as well as the live one.
 * Dummy data, added users and exclusions change the live record directly, without an announcement
 * and without touching the previous record.
 */
#include "games/buzzer_quiz/data/BQGameDataManager.h"

#include <algorithm>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/text/Utf8.h"
#include "games/buzzer_quiz/data/BQDummyGameData.h"
#include "server/UserDataManager.h"

namespace buzzer_quiz {

namespace {

bool Contains(const std::vector<int32_t>& ids, int32_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// A missing list counts as empty and comes into being with its first id; an id already present
// leaves the list as it was.
void AddOnce(std::optional<std::vector<int32_t>>& list, int32_t id) {
  std::vector<int32_t> next = list.value_or(std::vector<int32_t>{});
  if (Contains(next, id)) return;
  next.push_back(id);
  list = std::move(next);
}

}  // namespace

bool BQGameDataManager::SetGameData(std::string_view json) {
  if (json.empty()) return false;
  engine::Log::Info("ゲームデータ json:" + std::string(json));
  auto parsed = engine::json::Parse(json);
  if (!parsed || !parsed->is_object()) return false;
  auto it = parsed->find(RecordKey);
  // A message without the record's key is passed over quietly, while a key holding the wrong type
  // is logged below.
  if (it == parsed->end()) return false;
  if (!it->is_object()) {
    engine::Log::Warning("ゲームデータ: buzzer_quiz is not an object");
    return false;
  }
  engine::Log::Info("ゲームデータ更新 " + engine::json::Dump(*it));
  // Copied before the merge, which writes into _gameData in place. The copy becomes the previous
  // record only once the merge has succeeded, so a failed one does not displace the older copy.
  BQGameData before = _gameData.DeepCloneByJsonUtility();
  if (!FromJsonOverwrite(*it)) return false;
  _preGameData = std::move(before);
  SendUpdatedGameData();
  return true;
}

// Both numbers are 0 in a fresh record, so this stays false until both have been set.
bool BQGameDataManager::IsRuleCreated() const {
  return _gameData.number_of_questions > 0 && _gameData.end_score > 0;
}

const BQGameQuestionData* BQGameDataManager::CurrentQuestion() const {
  const BQGameQuestionData* question = _gameData.CurrentQuestion();
  // Remembers the last number warned about, so repeated calls on the same missing question log
  // once; a different bad number logs again.
  if (!question && _warnedProgress != _gameData.quiz_progress) {
    _warnedProgress = _gameData.quiz_progress;
    engine::Log::Warning("BQGameDataManager: no question " +
                         std::to_string(_gameData.quiz_progress) + " of " +
                         std::to_string(_gameData.question_data.size()));
  }
  return question;
}

bool BQGameDataManager::AnswererIsSelf() const {
  return _gameData.answer_user_id == common::UserDataManager::UserIDWithExceptObserver();
}

// Looks for a player who is listed in user_ids and can still answer. Players missing from user_ids
// do not count, and without any user_ids the result is true.
bool BQGameDataManager::IsNoCorrectAnswer() const {
  const auto& users = _gameData.user_ids;
  for (const auto& player : _gameData.player_data) {
    if (users && Contains(*users, player.user_id) && player.can_answer) return false;
  }
  return true;
}

// Reads the last pick from the record passed in but writes to the live one, so both must be on the
// same question for the index to mean the same candidate. With answer "1980" and candidates
// "1234567890", a last pick of 1 ("2") is struck out, while 9 ("0") is not.
void BQGameDataManager::SetExclusionAnswerCharIndexes(const BQGameData& gameData) {
  if (gameData.answer_char_indexes.empty()) {
    engine::Log::Warning("BQGameDataManager: a wrong answer without any pick");
    return;
  }
  int32_t index = gameData.answer_char_indexes.back();
  const BQGameQuestionData* question = gameData.CurrentQuestion();
  auto candidate = question ? question->CandidateAt(index) : std::nullopt;
  if (!candidate) {
    engine::Log::Warning("BQGameDataManager: pick " + std::to_string(index) +
                         " is not a candidate of question " +
                         std::to_string(gameData.quiz_progress));
    return;
  }
  // A character of the answer picked for the wrong slot stays selectable.
  if (question->AnswerContains(*candidate)) return;
  _gameData.exclusion_answer_char_indexes.push_back(index);
}

// Equal points share a rank and the next lower score skips ahead: 30, 20, 20, 10 give ranks 1, 2,
// 2, 4 and internalRank 1, 2, 3, 4. The stable sort keeps tied players in their incoming order.
BQGameDataManager::RankedList BQGameDataManager::GetRanking(const PlayerList& playerDataList) {
  PlayerList sorted = playerDataList;
  std::stable_sort(
      sorted.begin(), sorted.end(),
      [](const BQGamePlayerData& a, const BQGamePlayerData& b) { return a.point > b.point; });
  RankedList ranking;
  int32_t position = 1;
  int32_t rank = 1;
  bool first = true;
  int32_t previous = 0;
  for (const auto& player : sorted) {
    if (!first && player.point < previous) rank = position;
    BQGamePlayerDataWithRank entry;
    static_cast<BQGamePlayerData&>(entry) = player;
    entry.rank = rank;
    entry.internalRank = position;
    ranking.push_back(entry);
    previous = player.point;
    first = false;
    ++position;
  }
  return ranking;
}

// Leavers are removed before ranking, so the players behind them move up and no gap is left.
BQGameDataManager::RankedList BQGameDataManager::GetRanking(const BQGameData& gameData,
                                                            bool excludeLeaveUser) {
  if (!excludeLeaveUser) return GetRanking(gameData.player_data);
  PlayerList present;
  for (const auto& player : gameData.player_data) {
    if (!gameData.IsLeaveUser(player.user_id)) present.push_back(player);
  }
  return GetRanking(present);
}

std::optional<BQGamePlayerDataWithRank> BQGameDataManager::GetMyRanking(const RankedList& ranking) {
  int32_t self = common::UserDataManager::UserIDWithExceptObserver();
  for (const auto& entry : ranking) {
    if (entry.user_id == self) return entry;
  }
  return std::nullopt;
}

std::optional<BQGamePlayerDataWithRank> BQGameDataManager::GetMyRanking(
    const PlayerList& playerDataList) {
  return GetMyRanking(GetRanking(playerDataList));
}

// Also true while both numbers are still 0.
bool BQGameDataManager::IsLastQuestion(const BQGameData& gameData) {
  return gameData.quiz_progress == gameData.number_of_questions;
}

// Finds who would reach end_score with this many more correct answers. If an answer gave 10 points
// and the goal were 50, a player on 40 would qualify for one question and a player on 30 only for
// two. Players already at the goal qualify as well.
BQGameDataManager::RankedList BQGameDataManager::ClearAtPlayers(const BQGameData& gameData,
                                                                int32_t questions) {
  RankedList out;
  // 64-bit sums: a point near the int32 limit must not wrap into a prediction.
  int64_t bonus = static_cast<int64_t>(questions) * Constants::CORRECT_ANSWER_POINT;
  for (const auto& entry : GetRanking(gameData.player_data)) {
    if (static_cast<int64_t>(entry.point) + bonus >= gameData.end_score) out.push_back(entry);
  }
  return out;
}

BQGameDataManager::RankedList BQGameDataManager::ClearAt1QuestionPlayers(
    const BQGameData& gameData) {
  return ClearAtPlayers(gameData, 1);
}

// Includes the players one answer away, which is why the toast step filters out those it has
// already listed.
BQGameDataManager::RankedList BQGameDataManager::ClearAt2QuestionPlayers(
    const BQGameData& gameData) {
  return ClearAtPlayers(gameData, 2);
}

bool BQGameDataManager::ContainsClearAt1QuestionPlayer(const BQGameData& gameData, int32_t userID) {
  auto players = ClearAt1QuestionPlayers(gameData);
  return std::any_of(players.begin(), players.end(),
                     [userID](const BQGamePlayerDataWithRank& p) { return p.user_id == userID; });
}

// The pointer leads into the given record's own list, so it must not outlive that record or be
// kept across a change to the list.
const BQGamePlayerData* BQGameDataManager::GetPlayerData(const BQGameData& gameData,
                                                         int32_t userID) {
  for (const auto& player : gameData.player_data) {
    if (player.user_id == userID) return &player;
  }
  return nullptr;
}

// Replaces the whole record instead of merging, so nothing from the earlier one remains.
void BQGameDataManager::SetDummyData(int32_t numberOfQuestions, int32_t endScore, int32_t genreID) {
  _gameData = BQDummyGameData(numberOfQuestions, endScore, genreID);
}

void BQGameDataManager::AddUser(int32_t userID) { AddOnce(_gameData.user_ids, userID); }

void BQGameDataManager::AddReadyUser(int32_t userID) { AddOnce(_gameData.ready_user_ids, userID); }

// Counts in code points, not bytes: in the answer "1980", "8" gives 2, and a multi-byte character
// counts as one. A repeated character gives its first position.
int32_t BQGameDataManager::GetAnswerCharIndex(std::string_view character) const {
  const BQGameQuestionData* question = _gameData.CurrentQuestion();
  std::u32string needle = engine::text::DecodeUtf8(character);
  // The empty text is refused here because find would report it at position 0.
  if (!question || needle.empty()) return -1;
  std::u32string answer = engine::text::DecodeUtf8(question->answer_text);
  auto pos = answer.find(needle);
  return pos == std::u32string::npos ? -1 : static_cast<int32_t>(pos);
}

}  // namespace buzzer_quiz
