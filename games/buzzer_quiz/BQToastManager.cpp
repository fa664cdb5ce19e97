/*
 * Builds the toast list in a fixed order that matters, because later steps look at what earlier
 * ones added: the two-question step skips players who already have a toast, and the first-place
 * step adds nothing to a list with entries. The earlier record serves only to compare leaders.
 */
#include "games/buzzer_quiz/BQToastManager.h"

#include <algorithm>

#include "games/buzzer_quiz/data/BQGameDataManager.h"

namespace buzzer_quiz {

namespace {
using T = Constants::ToastIDType;

// A toast without a player, such as the last-question notice, never matches.
bool HasToastFor(const BQToastManager::ToastList& list, int32_t userID) {
  return std::any_of(list.begin(), list.end(), [userID](const BQToastData& t) {
    return t._playerDataWithRank && t._playerDataWithRank->user_id == userID;
  });
}

// Gives every player sharing rank 1, leavers included, since the ranking is asked not to drop
// them.
std::vector<BQGamePlayerDataWithRank> Leaders(const BQGameData& record) {
  std::vector<BQGamePlayerDataWithRank> out;
  for (const auto& p : BQGameDataManager::GetRanking(record, false))
    if (p.rank == 1) out.push_back(p);
  return out;
}
}  // namespace

std::optional<BQToastManager::ToastList> BQToastManager::Valid(const BQGameData& befGameData,
                                                               const BQGameData& currentGameData) {
  if (BQGameDataManager::IsLastQuestion(currentGameData)) return std::nullopt;
  ToastList list;
  LastQuestion(currentGameData, list);
  ClearAt1Question(currentGameData, list);
  ClearAt2Question(currentGameData, list);
  FirstPlaceChanged(befGameData, currentGameData, list);
  FirstPlace(currentGameData, list);
  return list;
}

void BQToastManager::LastQuestion(const BQGameData& current, ToastList& list) {
  // With 10 questions this holds at progress 9, when one question is still to come.
  if (current.quiz_progress + 1 == current.number_of_questions)
    list.push_back({T::LastQuestion, std::nullopt});
}

void BQToastManager::ClearAt1Question(const BQGameData& current, ToastList& list) {
  for (const auto& p : BQGameDataManager::ClearAt1QuestionPlayers(current))
    list.push_back({T::ClearAt1Question, p});
}

void BQToastManager::ClearAt2Question(const BQGameData& current, ToastList& list) {
  // With 10 questions, progress 9 leaves 1, too few for a two-question prediction; progress 8
  // leaves 2 and passes.
  if (current.number_of_questions - current.quiz_progress < 2) return;
  for (const auto& p : BQGameDataManager::ClearAt2QuestionPlayers(current))
    if (!HasToastFor(list, p.user_id)) list.push_back({T::ClearAt2Question, p});
}

void BQToastManager::FirstPlaceChanged(const BQGameData& bef, const BQGameData& current,
                                       ToastList& list) {
  auto before = Leaders(bef);
  auto now = Leaders(current);
  // Without players in either record there is no change of lead to speak of.
  if (now.empty() || before.empty()) return;
  // One leader in common counts as no change: leaders {1} followed by {1, 2} give no toast.
  for (const auto& leader : now)
    for (const auto& old : before)
      if (leader.user_id == old.user_id) return;
  list.push_back({T::FirstPlaceChanged, now.front()});
}

void BQToastManager::FirstPlace(const BQGameData& current, ToastList& list) {
  if (!list.empty()) return;
  auto ranking = BQGameDataManager::GetRanking(current, false);
  bool someoneBehind =
      std::any_of(ranking.begin(), ranking.end(), [](const auto& p) { return p.rank != 1; });
  // When all players are level they all have rank 1, and a lead over nobody is not announced.
  if (!someoneBehind) return;
  for (const auto& p : ranking)
    if (p.rank == 1 && p.point > 0) list.push_back({T::FirstPlace, p});
}

}  // namespace buzzer_quiz
