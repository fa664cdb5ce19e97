/*
 * Answers questions about one game record by linear search through its lists, without changing the
 * record. The lookups build on each other: current_order picks an entry of orders, whose user_id
 * is the drawer and whose answer_data holds the judged guesses. A missing entry travels up as null
 * or false instead of failing. Returned pointers lead into the record's own vectors, so they must
 * not be kept across a merge or a clear. The ranking and the play order are sorted copies.
 */
#include "games/drawing_quiz/data/DQGameData.h"

#include <algorithm>
#include <climits>

#include "engine/Log.h"

namespace drawing_quiz {

const DQGamePlayerAnswerData* DQOrderData::GetAnswerData(int32_t userID) const {
  for (const auto& answer : answer_data)
    if (answer.user_id == userID) return &answer;
  return nullptr;
}

bool DQOrderData::IsAnswered(int32_t userID) const {
  const DQGamePlayerAnswerData* answer = GetAnswerData(userID);
  return answer && answer->IsAnswered();
}

const DQOrderData* DQGameData::GetOrderData(int32_t order) const {
  for (const auto& entry : orders)
    if (entry.order == order) return &entry;
  return nullptr;
}

bool DQGameData::IsQuestioner(int32_t order, int32_t userID) const {
  const DQOrderData* entry = GetOrderData(order);
  return entry && entry->user_id == userID;
}

bool DQGameData::IsFirstQuestion() const {
  const DQOrderData* entry = CurrentOrderData();
  return entry && entry->order == 1;
}

const DQThemeData* DQGameData::GetThemeData(int32_t id) const {
  for (const auto& theme : theme_data)
    if (theme.id == id) return &theme;
  return nullptr;
}

const DQGamePlayerData* DQGameData::GetGamePlayerData(int32_t userID) const {
  for (const auto& player : player_data)
    if (player.user_id == userID) return &player;
  return nullptr;
}

// The title comes in the record's theme_language, not in the viewer's display language, so it
// reads the same for everyone in the game.
std::optional<std::string> DQGameData::GetThemeName(int32_t userID) const {
  const DQGamePlayerData* player = GetGamePlayerData(userID);
  if (!player) return std::string();
  const DQThemeData* theme = GetThemeData(player->selected_theme_id);
  if (!theme) return std::nullopt;
  return theme->title.GetText(static_cast<SystemLanguage>(ThemeLanguage()));
}

const DQGamePlayerAnswerData* DQGameData::GetAnswerData(int32_t order, int32_t userID) const {
  const DQOrderData* entry = GetOrderData(order);
  return entry ? entry->GetAnswerData(userID) : nullptr;
}

bool DQGameData::IsAllPlayerAnswered() const {
  const DQOrderData* entry = CurrentOrderData();
  const std::vector<int32_t> members = user_ids.value_or(std::vector<int32_t>{});
  // Without a current order the drawer is 0 and nobody counts as answered, so the result is false
  // as soon as one member with a non-zero id is present.
  const int32_t drawer = entry ? entry->user_id : 0;
  std::vector<int32_t> answered, waited;
  for (int32_t id : members) {
    if (id == drawer) continue;
    waited.push_back(id);
    if (entry && entry->IsAnswered(id)) answered.push_back(id);
  }
  std::sort(answered.begin(), answered.end());
  std::sort(waited.begin(), waited.end());
  for (int32_t id : answered) engine::Log::Info("sorted answer user_ids:" + std::to_string(id));
  for (int32_t id : waited) engine::Log::Info("sorted user_ids:" + std::to_string(id));
  // answered holds only ids that are also in waited, so equality means nobody is missing. If there
  // is no member besides the drawer, both lists are empty and the result is true.
  return answered == waited;
}

std::optional<std::vector<DQGamePlayerDataWithRank>> DQGameData::GetRanking() const {
  if (player_data.empty()) return std::nullopt;
  std::vector<DQGamePlayerData> sorted = player_data;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a.point > b.point; });
  std::vector<DQGamePlayerDataWithRank> out;
  int32_t position = 1, rank = 1;
  int64_t previous = -1;
  // Points 50, 30, 30, 10 give rank 1, 2, 2, 4 and internalRank 1, 2, 3, 4: rank jumps to the
  // position only when the points drop, and the stable sort keeps tied players in record order.
  for (const auto& player : sorted) {
    DQGamePlayerDataWithRank ranked;
    static_cast<DQGamePlayerData&>(ranked) = player;
    ranked.internalRank = position;
    if (player.point < previous) rank = position;
    ranked.rank = rank;
    previous = player.point;
    out.push_back(ranked);
    ++position;
  }
  return out;
}

std::vector<DQGamePlayerData> DQGameData::GetOrderedPlayerData() const {
  auto orderOf = [this](int32_t userID) {
    for (const auto& entry : orders)
      if (entry.user_id == userID) return entry.order;
    // The largest value sorts a player without an order behind the others.
    return INT32_MAX;
  };
  std::vector<DQGamePlayerData> sorted = player_data;
  std::stable_sort(sorted.begin(), sorted.end(), [&](const auto& a, const auto& b) {
    return orderOf(a.user_id) < orderOf(b.user_id);
  });
  return sorted;
}

}  // namespace drawing_quiz
