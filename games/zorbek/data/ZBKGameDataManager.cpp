/*
 * Takes in game records sent as JSON and makes the owner's decisions for a game. The set-up checks
 * the counts and the mode, draws the themes, and only then writes the turn order, holes, swords
 * and themes into the record. During play NextOrder moves the turn, SetNextSword picks the sword,
 * and ShouldZorbek reads from the holes whether a losing one has been stabbed. The functions that
 * take a record work on that argument and not on _gameData, so a new game can be prepared apart
 * from the one in force.
 */
#include "games/zorbek/data/ZBKGameDataManager.h"

#include <algorithm>
#include <numeric>

#include "engine/Json.h"
#include "engine/Log.h"
#include "frame/util/Util.h"
#include "games/zorbek/data/ZBKMasterDataManager.h"
#include "server/UserDataManager.h"

namespace zorbek {

namespace {
// An absent list counts as empty, so without user_ids nobody is found to be in the game.
bool Contains(const std::optional<std::vector<int32_t>>& list, int32_t id) {
  return list && std::find(list->begin(), list->end(), id) != list->end();
}

// Adds to a copy and assigns it at the end, which also creates the list when it was absent. An id
// already present returns early, so joining twice leaves one entry.
void Append(std::optional<std::vector<int32_t>>& list, int32_t id) {
  std::vector<int32_t> next = list.value_or(std::vector<int32_t>{});
  if (std::find(next.begin(), next.end(), id) != next.end()) return;
  next.push_back(id);
  list = std::move(next);
}
}  // namespace

bool ZBKGameDataManager::IsMyTurn() const {
  return common::UserDataManager::UserID() == _gameData.CurrentOrderUserID();
}

// Looks at all holes and not just the last stab, so the answer stays true for as long as the
// stabbed losing hole is in the record.
bool ZBKGameDataManager::ShouldZorbek() const {
  for (const auto& hole : _gameData.HoleDataList())
    if (hole.lose_hole && hole.sword_id > 0) return true;
  return false;
}

bool ZBKGameDataManager::SetGameData(std::string_view json) {
  if (json.empty()) return false;
  // Parsed here first, so that the addressee can be checked before _gameData is touched.
  auto parsed = engine::json::Parse(json);
  if (!parsed || !parsed->is_object()) return false;
  // A record without this key is meant for everyone. With it, only the client that asked takes the
  // record; an id that cannot be read is refused like a foreign one.
  auto request = parsed->find("request_user_id");
  if (request != parsed->end()) {
    int32_t asker = 0;
    if (!JsonRecord::ReadValue(*request, asker) || asker != common::UserDataManager::UserID())
      return false;
  }
  if (!FromJsonOverwrite(*parsed)) return false;
  engine::Log::Info("ゲームデータ更新");
  SendUpdatedGameData();
  return true;
}

void ZBKGameDataManager::AddReadyUser(int32_t userID) { Append(_gameData.ready_user_ids, userID); }
void ZBKGameDataManager::AddUser(int32_t userID) { Append(_gameData.user_ids, userID); }

// Takes at most one step per entry, so it ends even when nobody is left. With order {7, 3, 9},
// user_ids {7, 9} and index 1, user 3 is skipped and the result is 2.
std::optional<int32_t> ZBKGameDataManager::GetOrderIndex(const ZBKGameData& record,
                                                         const std::vector<int32_t>& order,
                                                         int32_t index) {
  const auto size = static_cast<int32_t>(order.size());
  for (int32_t step = 0; step < size; ++step, ++index) {
    // An index outside the list restarts at 0 and is not reduced modulo the size: index 5 in a
    // list of 3 starts at 0, not 2.
    if (index >= size || index < 0) index = 0;
    if (Contains(record.user_ids, order[static_cast<size_t>(index)])) return index;
  }
  return std::nullopt;
}

// Starts one past the current index, so the current player is tried last: from index 2 of 3 the
// search visits 0, 1, 2. A sole remaining player therefore gets the turn again.
int32_t ZBKGameDataManager::GetNextOrderIndex(const ZBKGameData& record) {
  return GetOrderIndex(record, record.Order(), record.CurrentOrder() + 1)
      .value_or(record.CurrentOrder());
}

int32_t ZBKGameDataManager::GetNextOrderUserID(const ZBKGameData& record) {
  int32_t index = GetNextOrderIndex(record);
  const auto& order = record.Order();
  // With an empty order the index falls back to the current one, which then points at nothing.
  if (index < 0 || index >= static_cast<int32_t>(order.size())) return 0;
  return order[static_cast<size_t>(index)];
}

void ZBKGameDataManager::NextOrder(ZBKGameData& record) {
  // Must come before the index moves, since CurrentOrderUserID is derived from it; afterwards it
  // would name the new player.
  record.SetPrevOrderUserID(record.CurrentOrderUserID());
  record.SetCurrentOrder(GetNextOrderIndex(record));
}

void ZBKGameDataManager::SetNextSword(ZBKGameData& record) {
  for (const auto& sword : record.SwordDataList()) {
    if (sword.used) continue;
    record.SetSelectSwordID(sword.id);
    return;
  }
}

std::vector<int32_t> ZBKGameDataManager::CreateOrder(const ZBKGameData& record,
                                                     std::mt19937& random, int32_t* startIndex) {
  std::vector<int32_t> order = record.user_ids.value_or(std::vector<int32_t>{});
  std::shuffle(order.begin(), order.end(), random);
  // startIndex may be null. An empty order gives 0.
  if (startIndex) *startIndex = GetOrderIndex(record, order, 0).value_or(0);
  return order;
}

// Shuffles all ids and keeps the first ones, so no hole is drawn twice. With 5 holes and 2 losses,
// a shuffle of 4, 1, 5, 2, 3 keeps 4 and 1 and returns {1, 4}.
std::vector<int32_t> ZBKGameDataManager::DrawLoseHoles(int32_t holes, int32_t losses,
                                                       std::mt19937& random) {
  std::vector<int32_t> ids(static_cast<size_t>(std::max(holes, 0)));
  std::iota(ids.begin(), ids.end(), 1);
  std::shuffle(ids.begin(), ids.end(), random);
  ids.resize(static_cast<size_t>(std::clamp(losses, 0, holes)));
  std::sort(ids.begin(), ids.end());
  return ids;
}

// Each genre that qualifies has the same chance, however many themes it has.
int32_t ZBKGameDataManager::GetGenreIDByRandom(const ZBKMasterDataManager& master, size_t minThemes,
                                               std::mt19937& random) {
  std::vector<int32_t> offered;
  for (const auto& genre : master.GetGenreDataAllExcludeRandomGenre())
    if (master.GetThemeDataWithGenreID(genre.id).size() >= minThemes) offered.push_back(genre.id);
  // Must precede the draw: size() - 1 would wrap around on an empty list.
  if (offered.empty()) return 0;
  std::uniform_int_distribution<size_t> pick(0, offered.size() - 1);
  return offered[pick(random)];
}

int32_t ZBKGameDataManager::GetThemeIDByRandom(const ZBKMasterDataManager& master, int32_t genreID,
                                               std::mt19937& random) {
  auto themes = master.GetThemeDataWithGenreID(genreID);
  if (themes.empty()) return 0;
  std::uniform_int_distribution<size_t> pick(0, themes.size() - 1);
  return themes[pick(random)].id;
}

ZBKGameDataManager::SetUpResult ZBKGameDataManager::SetGameData(ZBKGameData& record,
                                                                Constants::GameMode mode,
                                                                int32_t holes, int32_t losses,
                                                                int32_t genreID) {
  using GameMode = Constants::GameMode;
  // A reference, so the draws advance the shared generator; a copy would repeat the same numbers
  // at the next set-up.
  std::mt19937& random = common::Util::Random();
  // losses equal to holes is allowed, and then each hole loses.
  if (holes < 1 || losses < 1 || losses > holes ||
      (mode != GameMode::NormalMode && mode != GameMode::RandomMode &&
       mode != GameMode::SelectMode)) {
    engine::Log::Error("zorbek set-up refused: bad counts or mode");
    return SetUpResult::BadCounts;
  }
  // The themes first: a set-up the master cannot serve must leave the record as it was.
  std::vector<int32_t> themes;
  int32_t themeID = 0;
  if (mode != GameMode::NormalMode) {
    const ZBKMasterDataManager* master = ZBKMasterDataManager::Instance();
    // SelectMode lays out one theme per hole, so 8 holes need a genre with at least 8 themes;
    // RandomMode needs a single one.
    const size_t needed = mode == GameMode::SelectMode ? static_cast<size_t>(holes) : 1;
    if (!master) {
      engine::Log::Error("zorbek set-up refused: no master");
      return SetUpResult::NoGenre;
    }
    // The drawn genre replaces the placeholder id, so the record stores a real genre. A draw that
    // finds none gives 0 and is refused just below.
    if (IsGenreRandom(genreID)) genreID = GetGenreIDByRandom(*master, needed, random);
    if (genreID == 0 || !master->GetGenreData(genreID)) {
      engine::Log::Error("zorbek set-up refused: no genre with enough themes");
      return SetUpResult::NoGenre;
    }
    auto genreThemes = master->GetThemeDataWithGenreID(genreID);
    // A genre chosen by the caller has not been measured yet. This check also keeps genreThemes[i]
    // below within bounds.
    if (genreThemes.size() < needed) {
      engine::Log::Error("zorbek set-up refused: too few themes in genre " +
                         std::to_string(genreID));
      return SetUpResult::TooFewThemes;
    }
    if (mode == GameMode::SelectMode) {
      std::shuffle(genreThemes.begin(), genreThemes.end(), random);
      for (size_t i = 0; i < needed; ++i) themes.push_back(genreThemes[i].id);
    } else {
      themeID = GetThemeIDByRandom(*master, genreID, random);
    }
  }

  int32_t start = 0;
  std::vector<int32_t> order = CreateOrder(record, random, &start);
  // Writing starts here, and no refusal may follow, or the record would be left half changed.
  record.ModeRuleData().Init(mode, holes, losses, genreID, std::move(order), start);

  // These loops append, so the hole and sword lists must be empty on entry. The holes must exist
  // before SetLoseHole can mark them by id.
  for (int32_t i = 0; i < holes; ++i) record.HoleData().AddData();
  for (int32_t id : DrawLoseHoles(holes, losses, random)) record.HoleData().SetLoseHole(id, true);
  for (int32_t i = 0; i < holes; ++i) record.SwordData().AddData(0);

  // Cleared in each mode, so that themes of an earlier game do not linger where none are added.
  record.ThemeData().Clear();
  for (int32_t id : themes) record.ThemeData().AddData(id);
  if (mode == GameMode::RandomMode) record.SetSelectThemeID(themeID);
  return SetUpResult::Done;
}

}  // namespace zorbek
