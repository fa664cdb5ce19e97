/*
 * Holds the operations on the barrel game's record: filling its lists, looking entries up, and
 * turning the whole into JSON and back. Holes and swords are found by ids that follow from the
 * order they were added in, themes by their own id. Setters ignore an id that is not in the list,
 * and getters answer it with a fixed value, so callers need no check of their own.
 */
#include "games/zorbek/data/ZBKGameData.h"

#include <nlohmann/json.hpp>

#include "engine/Json.h"
#include "frame/util/MyRandom.h"

namespace zorbek {

namespace {
// Returns the first match, or null. The pointer goes into the vector itself, so it must not be
// kept across an AddData, which may move the entries.
template <class List, class Pred>
auto* FindIn(List& list, Pred pred) {
  for (auto& e : list)
    if (pred(e)) return &e;
  // The cast gives null the same type as &e, const or not, since auto needs both returns to agree.
  return static_cast<decltype(&list.front())>(nullptr);
}
}  // namespace

// currentOrder is a position in orderIDs, not a user id. The previous user goes back to 0, for
// nobody.
void ZBKGameModeRuleData::Init(Constants::GameMode gameMode, int32_t holes, int32_t losses,
                               int32_t genreID, std::vector<int32_t> orderIDs,
                               int32_t currentOrder) {
  game_mode = gameMode;
  number_of_holes = holes;
  number_of_losses = losses;
  select_genre_id = genreID;
  order = std::move(orderIDs);
  current_order = currentOrder;
  prev_user_id = 0;
}

void ZBKGameHoleDataArray::AddData() {
  // Ids run from 1 in the order of adding: the first hole is 1, the tenth is 10.
  hole_data_list.push_back({static_cast<int32_t>(hole_data_list.size()) + 1, 0, false});
}
ZBKGameHoleData* ZBKGameHoleDataArray::GetData(int32_t id) {
  return FindIn(hole_data_list, [id](const ZBKGameHoleData& h) { return h.id == id; });
}
const ZBKGameHoleData* ZBKGameHoleDataArray::GetData(int32_t id) const {
  // Reuses the other overload; the cast only serves the search, and the result is const again.
  return const_cast<ZBKGameHoleDataArray*>(this)->GetData(id);
}
void ZBKGameHoleDataArray::SetSwordID(int32_t id, int32_t swordID) {
  if (auto* h = GetData(id)) h->sword_id = swordID;
}
// 0 means that no sword is in the hole, and is also the answer for an unknown id.
int32_t ZBKGameHoleDataArray::GetSwordID(int32_t id) const {
  const auto* h = GetData(id);
  return h ? h->sword_id : 0;
}
void ZBKGameHoleDataArray::SetLoseHole(int32_t id, bool flag) {
  if (auto* h = GetData(id)) h->lose_hole = flag;
}
bool ZBKGameHoleDataArray::GetLoseHole(int32_t id) const {
  const auto* h = GetData(id);
  return h && h->lose_hole;
}
// An unknown id counts as stabbed, so a hole that does not exist never passes as free.
bool ZBKGameHoleDataArray::IsStabbed(int32_t id) const {
  const auto* h = GetData(id);
  return !h || h->sword_id != 0;
}

void ZBKGameSwordDataArray::AddData(int32_t themeID) {
  // Swords are numbered from 1 like the holes, and start unused.
  sword_data_list.push_back({static_cast<int32_t>(sword_data_list.size()) + 1, themeID, false});
}
ZBKGameSwordData* ZBKGameSwordDataArray::GetData(int32_t id) {
  return FindIn(sword_data_list, [id](const ZBKGameSwordData& s) { return s.id == id; });
}
const ZBKGameSwordData* ZBKGameSwordDataArray::GetData(int32_t id) const {
  return const_cast<ZBKGameSwordDataArray*>(this)->GetData(id);
}
// If several swords carry the theme, the one added first is found.
const ZBKGameSwordData* ZBKGameSwordDataArray::GetDataWithThemeID(int32_t themeID) const {
  return FindIn(sword_data_list,
                [themeID](const ZBKGameSwordData& s) { return s.theme_id == themeID; });
}
void ZBKGameSwordDataArray::SetThemeID(int32_t id, int32_t themeID) {
  if (auto* s = GetData(id)) s->theme_id = themeID;
}
int32_t ZBKGameSwordDataArray::GetThemeID(int32_t id) const {
  const auto* s = GetData(id);
  return s ? s->theme_id : 0;
}
void ZBKGameSwordDataArray::SetUsed(int32_t id, bool used) {
  if (auto* s = GetData(id)) s->used = used;
}
bool ZBKGameSwordDataArray::GetUsed(int32_t id) const {
  const auto* s = GetData(id);
  return s && s->used;
}

// The theme's own id is the key and duplicates are not checked: a second entry with the same id
// would never be reached by GetData.
void ZBKGameThemeDataArray::AddData(int32_t themeID) {
  theme_data_list.push_back({themeID, false});
}
ZBKGameThemeData* ZBKGameThemeDataArray::GetData(int32_t themeID) {
  return FindIn(theme_data_list,
                [themeID](const ZBKGameThemeData& t) { return t.theme_id == themeID; });
}
const ZBKGameThemeData* ZBKGameThemeDataArray::GetData(int32_t themeID) const {
  return const_cast<ZBKGameThemeDataArray*>(this)->GetData(themeID);
}
void ZBKGameThemeDataArray::SetUsed(int32_t themeID, bool used) {
  if (auto* t = GetData(themeID)) t->used = used;
}
bool ZBKGameThemeDataArray::GetUsed(int32_t themeID) const {
  const auto* t = GetData(themeID);
  return t && t->used;
}

ZBKGamePopUpData ZBKGamePopUpData::New() {
  ZBKGamePopUpData data;
  // The default generator is seeded from exactly that clock value.
  data.vibrationSeed = MyRandom().x;
  return data;
}

// The popup part is made by New and not by plain defaults, so that each fresh game gets its own
// vibration seed.
void ZBKGameData::Init() {
  mode_rule_data = {};
  hole_data = {};
  sword_data = {};
  theme_data = {};
  result_data = {};
  select_data = {};
  popup_data = ZBKGamePopUpData::New();
}

std::string ZBKGameData::ToJson() const {
  nlohmann::ordered_json j = *this;
  // Written compactly, with fields in the order they were added. Invalid UTF-8 is replaced; the
  // default handler would throw on it.
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Text that does not parse, or whose top level is not an object, gives nullopt. Otherwise the
// fields are read over a default record.
std::optional<ZBKGameData> ZBKGameData::FromJson(std::string_view json) {
  auto j = engine::json::Parse(json);
  if (!j || !j->is_object()) return std::nullopt;
  ZBKGameData data;
  from_json(*j, data);
  return data;
}

// With order {7, 3, 9} and current_order 1 the answer is 3. An empty order or a position outside
// it gives 0.
int32_t ZBKGameData::CurrentOrderUserID() const {
  const auto& order = mode_rule_data.order;
  int32_t index = mode_rule_data.current_order;
  if (index < 0 || index >= static_cast<int32_t>(order.size())) return 0;
  return order[static_cast<size_t>(index)];
}

}  // namespace zorbek
