/*
 * Turns a JSON text into a change of the game record plus the broadcast that announces it, or into
 * nothing. Process handles one player request, chosen by its network_data_type, while
 * SessionUpdate reads the guest list and removes leavers. A nonzero SelectHoleID marks the turn as
 * stabbed: EndStabbing sets it, NextUser clears it, and the drawn popup data decides whether
 * NextUser or Result may follow. Nothing is kept here between calls; the state sits in the record
 * and in the Context the caller passes.
 */
#include "games/zorbek/flow/ZBKOwnerProcess.h"

#include <algorithm>

#include "engine/Log.h"
#include "games/zorbek/data/ZBKGameDataManager.h"
#include "nlohmann/json.hpp"

namespace zorbek {
namespace {

using Json = nlohmann::json;
using Broadcast = ZBKOwnerProcess::Broadcast;
using Kind = ZBKOwnerProcess::Kind;

// A missing key and a value of another type both give nullopt, so "5" in quotes or 5.0 is refused
// just like no value.
std::optional<int32_t> IntField(const Json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number_integer()) return std::nullopt;
  return it->get<int32_t>();
}

bool Contains(const std::vector<int32_t>& list, int32_t id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

Broadcast Send(Kind kind, bool loopBack = true) { return Broadcast{kind, loopBack, std::nullopt}; }

// This turn's stab has been made and its outcome drawn.
bool TurnStabbed(const ZBKGameData& record) { return record.SelectHoleID() != 0; }

}  // namespace

// True once a losing hole holds a sword. EndStabbing puts the sword in before asking, so the
// current stab counts too.
bool ZBKOwnerProcess::ShouldZorbek(const ZBKGameData& record) {
  for (const auto& hole : record.HoleDataList())
    if (hole.lose_hole && hole.sword_id > 0) return true;
  return false;
}

// Clearing the hole makes TurnStabbed false for the new turn, so a repeated NextUser request is
// turned away until the next player has stabbed.
Broadcast ZBKOwnerProcess::NextUser(ZBKGameData& record) {
  ZBKGameDataManager::NextOrder(record);
  ZBKGameDataManager::SetNextSword(record);
  record.SetSelectHoleID(0);
  return Send(Kind::NextUser);
}

std::optional<Broadcast> ZBKOwnerProcess::Process(ZBKGameData& record, std::string_view text,
                                                  const Context& context) {
  // With exceptions off, broken JSON comes back as a discarded value, which is not an object and
  // ends at the next check.
  const Json request = Json::parse(text, nullptr, false);
  if (!request.is_object()) return std::nullopt;
  const std::optional<int32_t> kindValue = IntField(request, "network_data_type");
  if (!kindValue) return std::nullopt;
  const bool inResult = context.currentState == Constants::StateGameResult;
  switch (static_cast<Kind>(*kindValue)) {
    case Kind::Ready: {
      const auto userID = IntField(request, "user_id");
      if (!userID) return std::nullopt;
      if ((!record.user_ids || record.user_ids->empty()) && context.playerIDs)
        record.user_ids = context.playerIDs();
      // Only a listed player counts: a stray id would never let the loading end.
      if (!record.user_ids || !Contains(*record.user_ids, *userID)) return std::nullopt;
      if (!record.ready_user_ids) record.ready_user_ids = std::vector<int32_t>{};
      // A second Ready from the same player adds no duplicate, yet it is still broadcast.
      if (!Contains(*record.ready_user_ids, *userID)) record.ready_user_ids->push_back(*userID);
      return Send(Kind::Ready, false);
    }
    case Kind::RequestGameData: {
      const auto asker = IntField(request, "request_user_id");
      if (!asker) return std::nullopt;
      // The answer is the record's JSON with the asker's id added at the top level; the record
      // itself does not change.
      Json answer = Json::parse(record.ToJson(), nullptr, false);
      if (!answer.is_object()) return std::nullopt;
      answer["request_user_id"] = *asker;
      return Broadcast{Kind::SendGameData, true, answer.dump()};
    }
    case Kind::EndStabbing: {
      const auto holeID = IntField(request, "hole_id");
      // The first report of a turn wins: once its hole is stored, resent reports of the same stab
      // stop here.
      if (!holeID || TurnStabbed(record) || inResult) return std::nullopt;
      ZBKGameHoleData* hole = record.HoleData().GetData(*holeID);
      if (!hole || hole->sword_id != 0) return std::nullopt;
      const int32_t swordID = record.SelectSwordID();
      hole->sword_id = swordID;
      record.SwordData().SetUsed(swordID, true);
      if (record.GameMode() == Constants::GameMode::SelectMode)
        record.ThemeData().SetUsed(record.SelectThemeID(), true);
      record.SetSelectHoleID(*holeID);
      // Must come after the sword is placed, as ShouldZorbek looks at the holes. If hole 4 is the
      // losing one, a stab with sword 2 there has already set its sword_id from 0 to 2, so popup
      // is passed as true; a stab in hole 5 passes false.
      if (context.drawOutcome)
        record.SetPopupData(context.drawOutcome(record.CurrentOrderUserID(), ShouldZorbek(record)));
      return Send(Kind::EndStabbing);
    }
    case Kind::NextUser:
      // A popping stab does not pass the turn on; it has to continue through Result.
      if (!TurnStabbed(record) || record.PopupData().isPopUp || inResult) return std::nullopt;
      return NextUser(record);
    case Kind::OpenThemeConfirmDialog: {
      const auto themeID = IntField(request, "theme_id");
      if (!themeID || record.GameMode() != Constants::GameMode::SelectMode) return std::nullopt;
      const ZBKGameThemeData* theme = record.ThemeData().GetData(*themeID);
      if (!theme || theme->used || TurnStabbed(record)) return std::nullopt;
      record.SetSelectThemeID(*themeID);
      return Send(Kind::OpenThemeConfirmDialog);
    }
    case Kind::ThemeConfirmDialogReturn:
      return Send(Kind::ThemeConfirmDialogReturn);
    case Kind::ThemeConfirmDialogDecision:
      return Send(Kind::ThemeConfirmDialogDecision);
    case Kind::Result: {
      const auto loser = IntField(request, "lose_user_id");
      const auto themeID = IntField(request, "theme_id");
      if (!loser || !themeID || inResult) return std::nullopt;
      if (!TurnStabbed(record) || !record.PopupData().isPopUp) return std::nullopt;
      // The report must agree with what the owner holds: the loser with the popup's player, the
      // theme with the selected one.
      if (*loser != record.PopupData().user_id || *themeID != record.SelectThemeID())
        return std::nullopt;
      if (record.ResultData().lose_user_id != 0) return std::nullopt;  // already reported
      record.ResultData().lose_user_id = *loser;
      record.ResultData().theme_id = *themeID;
      return Send(Kind::Result);
    }
    case Kind::Restart:
      if (!inResult) return std::nullopt;
      return Send(Kind::Restart);
    default:
      return std::nullopt;
  }
}

std::optional<Broadcast> ZBKOwnerProcess::SessionUpdate(ZBKGameData& record, std::string_view text,
                                                        const Context& context) {
  const Json update = Json::parse(text, nullptr, false);
  auto guests = update.is_object() ? update.find("guests") : update.end();
  if (!update.is_object() || guests == update.end() || !guests->is_array()) {
    engine::Log::Error("ownerSessionUpdateでデータ不正");
    return std::nullopt;
  }
  std::vector<int32_t> gone;
  for (const Json& guest : *guests) {
    if (!guest.is_object()) continue;
    auto id = guest.find("id");
    auto connected = guest.find("is_connected");
    if (id == guest.end() || connected == guest.end() || !id->is_number_integer() ||
        !connected->is_boolean())
      continue;
    const int32_t userID = id->get<int32_t>();
    // With 7 in seenConnected, an update showing both 7 and 9 as disconnected puts only 7 in gone;
    // 9 has not arrived yet and stays listed.
    if (connected->get<bool>()) {
      if (context.seenConnected) context.seenConnected->insert(userID);
    } else if (!context.seenConnected || context.seenConnected->count(userID)) {
      gone.push_back(userID);
    }
  }
  // Taken before the lists are trimmed, so it names the player who was on turn when the update
  // came in.
  const int32_t onTurn = record.CurrentOrderUserID();
  const bool turnGone = Contains(gone, onTurn);
  auto drop = [&gone](std::optional<std::vector<int32_t>>& list) {
    if (!list) return;
    std::erase_if(*list, [&gone](int32_t id) { return Contains(gone, id); });
  };
  drop(record.user_ids);
  // A leaver is no longer ready either, so nobody waits for them in the loading.
  drop(record.ready_user_ids);
  const bool inResult = context.currentState == Constants::StateGameResult;
  // In the result state the turn no longer matters, so a leaver only shortens the lists and
  // UpdateGameData goes out.
  if (turnGone && !inResult) {
    const ZBKGamePopUpData& popup = record.PopupData();
    // Gone right after a popping stab: that stab still loses, instead of passing the pop on.
    if (TurnStabbed(record) && popup.isPopUp && popup.user_id == onTurn &&
        record.ResultData().lose_user_id == 0) {
      record.ResultData().lose_user_id = onTurn;
      record.ResultData().theme_id = record.SelectThemeID();
      return Send(Kind::Result);
    }
    return NextUser(record);
  }
  return Send(Kind::UpdateGameData);
}

}  // namespace zorbek
