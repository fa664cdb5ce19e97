#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "games/buzzer_quiz/data/BQGameData.h"
#include "server/GameDataManagerBase.h"

namespace buzzer_quiz {

// The resident holder of the live game record: merges every received record into it in place,
// keeps two snapshots and answers the game's questions about it (answerer, ranking, win
// prediction, wrong candidates). Indexes that come from the server are checked before use.
class BQGameDataManager : public common::GameDataManagerBase<BQGameData, BQGameDataManager> {
 public:
  static constexpr std::string_view RecordKey = "buzzer_quiz";
  using PlayerList = std::vector<BQGamePlayerData>;
  using RankedList = std::vector<BQGamePlayerDataWithRank>;

  // Merges the member "buzzer_quiz" of a received JSON text; false, and nothing changed, for an
  // empty text, one that is not JSON or one without that member.
  bool SetGameData(std::string_view json);

  // The record just before the latest merge; none until a merge has happened.
  const std::optional<BQGameData>& PreGameData() const { return _preGameData; }
  // The record when the current question's intro started.
  const std::optional<BQGameData>& BefGameData() const { return _befGameData; }

  bool IsGameDataCreated() const { return true; }
  bool IsRuleCreated() const;
  bool IsInProgress() const { return _gameData.quiz_progress > 0; }
  bool IsFinished() const { return _gameData.is_finished; }
  // The current question, or null (with a warning) when quiz_progress names none.
  const BQGameQuestionData* CurrentQuestion() const;
  // The answerer is the local seat (the owner's, on an observer's device).
  bool AnswererIsSelf() const;
  const PlayerList& PlayerDataList() const { return _gameData.player_data; }
  // Nobody still in the session may answer the current question.
  bool IsNoCorrectAnswer() const;

  void UpdateBefGameData() { _befGameData = _gameData.DeepCloneByJsonUtility(); }
  void InitExclutionAnswerCharaIndexes() { _gameData.exclusion_answer_char_indexes.clear(); }
  // Records the last pick of gameData as wrong, unless its character occurs in the answer.
  void SetExclusionAnswerCharIndexes(const BQGameData& gameData);

  static RankedList GetRanking(const PlayerList& playerDataList);
  static RankedList GetRanking(const BQGameData& gameData, bool excludeLeaveUser);
  static std::optional<BQGamePlayerDataWithRank> GetMyRanking(const RankedList& ranking);
  static std::optional<BQGamePlayerDataWithRank> GetMyRanking(const PlayerList& playerDataList);
  static bool IsLastQuestion(const BQGameData& gameData);
  // Players (in ranking order) who win with one more correct answer.
  static RankedList ClearAt1QuestionPlayers(const BQGameData& gameData);
  // Players who win with two more correct answers (those of the first list included).
  static RankedList ClearAt2QuestionPlayers(const BQGameData& gameData);
  static bool ContainsClearAt1QuestionPlayer(const BQGameData& gameData, int32_t userID);
  static const BQGamePlayerData* GetPlayerData(const BQGameData& gameData, int32_t userID);

  // Development aids.
  void SetDummyData(int32_t numberOfQuestions, int32_t endScore, int32_t genreID);
  void AddUser(int32_t userID);
  void AddReadyUser(int32_t userID);
  // The position (in code points) of a character in the current answer; -1 when absent.
  int32_t GetAnswerCharIndex(std::string_view character) const;

 private:
  static RankedList ClearAtPlayers(const BQGameData& gameData, int32_t questions);

  std::optional<BQGameData> _preGameData;
  std::optional<BQGameData> _befGameData;
  // The last out-of-range progress warned about, so a view asking every frame logs once.
  mutable int32_t _warnedProgress = 0;
};

}  // namespace buzzer_quiz
