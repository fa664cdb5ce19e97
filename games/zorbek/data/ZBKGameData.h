/*
 * Holds the state of one barrel game as nested plain records, each with its fields listed for
 * JSON, so that the whole game can travel as one text. The parts refer to each other by id: the
 * selection names a hole and a sword, a hole keeps the id of the sword stuck in it, and swords and
 * the theme list keep theme ids. ZBKGameData bundles the parts and adds short accessors that
 * forward to them. The rules part keeps the turn as an index into a list of user ids, so the index
 * means something only together with that list.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/data/JsonRecord.h"
#include "games/zorbek/data/Constants.h"
#include "server/GameDataBase.h"

namespace zorbek {

// The rules and the turn order.
struct ZBKGameModeRuleData {
  // None until Init has run; the set-up accepts NormalMode, RandomMode and SelectMode and refuses
  // other values.
  Constants::GameMode game_mode = Constants::GameMode::None;
  // The set-up keeps 1 <= number_of_losses <= number_of_holes. Zero in either count means that no
  // rule exists yet, which is what isRuleCreated tests.
  int32_t number_of_holes = 0;
  int32_t number_of_losses = 0;
  int32_t select_genre_id = 0;
  // User ids in playing order. A player who leaves may stay in this list: the turn search skips
  // ids that are missing from user_ids.
  std::vector<int32_t> order;
  // A zero-based index into order, not a user id.
  int32_t current_order = 0;
  int32_t select_theme_id = 0;
  // A user id, unlike current_order. NextOrder fills it with the player whose turn has just ended.
  int32_t prev_user_id = 0;

  void Init(Constants::GameMode gameMode, int32_t holes, int32_t losses, int32_t genreID,
            std::vector<int32_t> orderIDs, int32_t currentOrder);
};
// The fields are listed by hand, so a field added to the struct has to be added here too, or the
// macro cannot know of it.
KESTRONA_JSON_RECORD(ZBKGameModeRuleData, game_mode, number_of_holes, number_of_losses,
                     select_genre_id, order, current_order, select_theme_id, prev_user_id)

struct ZBKGameHoleData {
  // Counted from 1: the set-up draws losing holes from 1 to N and marks them by this id, so an
  // empty list must give its first hole id 1.
  int32_t id = 0;
  // 0 while the hole is free; ShouldZorbek takes a value above 0 as a stab.
  int32_t sword_id = 0;
  // Fixed at set-up. It ends nothing by itself: the hole must also hold a sword.
  bool lose_hole = false;
};
KESTRONA_JSON_RECORD(ZBKGameHoleData, id, sword_id, lose_hole)

struct ZBKGameHoleDataArray {
  std::vector<ZBKGameHoleData> hole_data_list;

  // Hands out the vector itself. An entry pushed through it bypasses the numbering in AddData, and
  // references to entries are lost when the vector grows.
  std::vector<ZBKGameHoleData>& HoleDataList() { return hole_data_list; }
  void Cleare() { hole_data_list.clear(); }
  // Ids follow the list's length.
  void AddData();
  ZBKGameHoleData* GetData(int32_t id);
  const ZBKGameHoleData* GetData(int32_t id) const;
  void SetSwordID(int32_t id, int32_t swordID);
  int32_t GetSwordID(int32_t id) const;
  void SetLoseHole(int32_t id, bool flag);
  bool GetLoseHole(int32_t id) const;
  // A hole that does not exist counts as taken.
  bool IsStabbed(int32_t id) const;
};
KESTRONA_JSON_RECORD(ZBKGameHoleDataArray, hole_data_list)

struct ZBKGameSwordData {
  int32_t id = 0;
  // 0 at set-up, when no theme has been given to the sword yet.
  int32_t theme_id = 0;
  // SetNextSword passes over used swords and takes the first unused one in list order.
  bool used = false;
};
KESTRONA_JSON_RECORD(ZBKGameSwordData, id, theme_id, used)

struct ZBKGameSwordDataArray {
  std::vector<ZBKGameSwordData> sword_data_list;

  std::vector<ZBKGameSwordData>& SwordDataList() { return sword_data_list; }
  void Clear() { sword_data_list.clear(); }
  // The set-up calls this once per hole, so a game of 8 holes starts with 8 swords.
  void AddData(int32_t themeID);
  ZBKGameSwordData* GetData(int32_t id);
  const ZBKGameSwordData* GetData(int32_t id) const;
  // A theme id need not be unique here: right after the set-up all swords share theme 0.
  const ZBKGameSwordData* GetDataWithThemeID(int32_t themeID) const;
  void SetThemeID(int32_t id, int32_t themeID);
  int32_t GetThemeID(int32_t id) const;
  void SetUsed(int32_t id, bool used);
  bool GetUsed(int32_t id) const;
};
KESTRONA_JSON_RECORD(ZBKGameSwordDataArray, sword_data_list)

struct ZBKGameThemeData {
  int32_t theme_id = 0;
  bool used = false;
};
KESTRONA_JSON_RECORD(ZBKGameThemeData, theme_id, used)

struct ZBKGameThemeDataArray {
  // Filled at set-up in SelectMode, with one theme per hole; in the other modes the set-up leaves
  // it empty.
  std::vector<ZBKGameThemeData> theme_data_list;

  std::vector<ZBKGameThemeData>& ThemeDataList() { return theme_data_list; }
  void Clear() { theme_data_list.clear(); }
  void AddData(int32_t themeID);
  // Looks up by theme id, not by position in the list.
  ZBKGameThemeData* GetData(int32_t themeID);
  const ZBKGameThemeData* GetData(int32_t themeID) const;
  void SetUsed(int32_t themeID, bool used);
  bool GetUsed(int32_t themeID) const;
};
KESTRONA_JSON_RECORD(ZBKGameThemeDataArray, theme_data_list)

struct ZBKGameResultData {
  int32_t lose_user_id = 0;
  int32_t theme_id = 0;

  void Init(int32_t loseUserID, int32_t themeID) {
    lose_user_id = loseUserID;
    theme_id = themeID;
  }
};
KESTRONA_JSON_RECORD(ZBKGameResultData, lose_user_id, theme_id)

struct ZBKGameSelectData {
  int32_t select_hole_id = 0;
  // Keeps its old value when SetNextSword finds no unused sword.
  int32_t select_sword_id = 0;
};
KESTRONA_JSON_RECORD(ZBKGameSelectData, select_hole_id, select_sword_id)

// Doubles, so that the owner's numbers reach every client exactly as written.
struct ZBKVector3 {
  double x = 0;
  double y = 0;
  double z = 0;
};
KESTRONA_JSON_RECORD(ZBKVector3, x, y, z)

// The outcome of the last stab, drawn by the owner.
struct ZBKGamePopUpData {
  int32_t user_id = 0;
  bool isPopUp = false;
  Constants::PiratePopUpType type = Constants::PiratePopUpType::Immediately;
  ZBKVector3 force;
  ZBKVector3 torque;
  // Unsigned, so that a seed at or above 2^31 reads alike on every device.
  uint32_t vibrationSeed = 0;

  // A fresh part: seeded from the low 32 bits of the local clock's 100 ns ticks.
  static ZBKGamePopUpData New();
};
KESTRONA_JSON_RECORD(ZBKGamePopUpData, user_id, isPopUp, type, force, torque, vibrationSeed)

// The barrel game's whole shared record: the owner changes it and sends it whole; every
// client mirrors it.
class ZBKGameData : public common::GameDataBase<ZBKGameData> {
 public:
  std::string current_state;
  ZBKGameModeRuleData mode_rule_data;
  ZBKGameHoleDataArray hole_data;
  ZBKGameSwordDataArray sword_data;
  ZBKGameThemeDataArray theme_data;
  ZBKGameResultData result_data;
  ZBKGameSelectData select_data;
  // Each newly constructed record draws its own seed, so two otherwise default records can differ
  // here. The low 32 bits of 100 ns ticks wrap after 2^32 * 100 ns, about 429 seconds.
  ZBKGamePopUpData popup_data = ZBKGamePopUpData::New();

  // The game parts start again (a new seed); the players, the ready list and the state stay.
  void Init();

  // The record's JSON, keys in the record's order.
  std::string ToJson() const;
  static std::optional<ZBKGameData> FromJson(std::string_view json);

  Constants::GameMode GameMode() const { return mode_rule_data.game_mode; }
  int32_t NumberOfHoles() const { return mode_rule_data.number_of_holes; }
  int32_t NumberOfLosses() const { return mode_rule_data.number_of_losses; }
  int32_t SelectGenreID() const { return mode_rule_data.select_genre_id; }
  void SetSelectGenreID(int32_t id) { mode_rule_data.select_genre_id = id; }
  int32_t SelectThemeID() const { return mode_rule_data.select_theme_id; }
  void SetSelectThemeID(int32_t id) { mode_rule_data.select_theme_id = id; }
  // With order {7, 3, 9} and index 1 the turn belongs to user 3.
  int32_t CurrentOrder() const { return mode_rule_data.current_order; }
  void SetCurrentOrder(int32_t index) { mode_rule_data.current_order = index; }
  int32_t PrevOrderUserID() const { return mode_rule_data.prev_user_id; }
  void SetPrevOrderUserID(int32_t id) { mode_rule_data.prev_user_id = id; }
  int32_t SelectSwordID() const { return select_data.select_sword_id; }
  void SetSelectSwordID(int32_t id) { select_data.select_sword_id = id; }
  int32_t SelectHoleID() const { return select_data.select_hole_id; }
  void SetSelectHoleID(int32_t id) { select_data.select_hole_id = id; }
  const std::vector<int32_t>& Order() const { return mode_rule_data.order; }
  const ZBKGamePopUpData& PopupData() const { return popup_data; }
  void SetPopupData(const ZBKGamePopUpData& data) { popup_data = data; }

  // Returns the part itself, so a change lands in the record at once, but nothing here tells the
  // other clients about it.
  ZBKGameModeRuleData& ModeRuleData() { return mode_rule_data; }
  ZBKGameHoleDataArray& HoleData() { return hole_data; }
  ZBKGameSwordDataArray& SwordData() { return sword_data; }
  ZBKGameThemeDataArray& ThemeData() { return theme_data; }
  const ZBKGameThemeDataArray& ThemeData() const { return theme_data; }
  ZBKGameResultData& ResultData() { return result_data; }
  ZBKGameSelectData& SelectData() { return select_data; }
  const std::vector<ZBKGameHoleData>& HoleDataList() const { return hole_data.hole_data_list; }
  const std::vector<ZBKGameSwordData>& SwordDataList() const { return sword_data.sword_data_list; }
  const std::vector<ZBKGameThemeData>& ThemeDataList() const { return theme_data.theme_data_list; }

  // The user at "order"["current_order"]; 0 when there is none.
  int32_t CurrentOrderUserID() const;
  const ZBKGameHoleData* GetGameHoleData(int32_t id) const { return hole_data.GetData(id); }
  const ZBKGameSwordData* GetGameSwordData(int32_t id) const { return sword_data.GetData(id); }
  const ZBKGameThemeData* GetGameThemeData(int32_t id) const { return theme_data.GetData(id); }
  bool IsStabbedHole(int32_t id) const { return hole_data.IsStabbed(id); }
};
// user_ids and ready_user_ids, which the manager uses on this record, are inherited from the base
// and so are not named in this list.
COMMON_GAME_DATA_RECORD(ZBKGameData, current_state, mode_rule_data, hole_data, sword_data,
                        theme_data, result_data, select_data, popup_data)

}  // namespace zorbek
