/*
 * Keeps a match's shared values as typed entries in a key-value table: the room's custom
 * properties when there is a room, a local table otherwise. Setters write to a pending batch while
 * getters read the table, so a new value is not seen by its getter until Save has run and, in a
 * room, the room's table has changed. Changes then reach Dispatch, through OnRoomPropertiesUpdate
 * in a room or straight from Save without one, and Dispatch calls the controller or the HUD for
 * the keys they react to.
 */
#include "games/martial/core/MAR_RoomProperties.h"

#include <charconv>

#include "games/martial/core/MAR_RoomStateListener.h"
#include "games/martial/core/MAR_Util.h"
#include "platform/realtime/RoomClient.h"

namespace martial {

namespace {
// Builds a key per role or actor: K("ran", 2) is "ran2".
std::string K(const char* prefix, int index) { return prefix + std::to_string(index); }
}  // namespace

// The table is picked anew at each read, so getters switch as soon as a room exists or is gone;
// local values are not carried into the room here.
const platform::RoomProperties& MAR_RoomProperties::Source() const {
  const platform::CurrentRoom* room = Client().Room();
  return room ? room->customProperties : _localProps;
}

MAR_MatchState MAR_RoomProperties::Status() const {
  // The stored number is cast without a range check, so one outside 0 to 15 yields a state with no
  // name; a missing key reads as Launch.
  return static_cast<MAR_MatchState>(GetValue<int32_t>(KeyStatus, 0));
}
void MAR_RoomProperties::SetStatus(MAR_MatchState state) {
  Set(KeyStatus, static_cast<int32_t>(state));
}

uint8_t MAR_RoomProperties::ModeDataId() const { return GetValue<uint8_t>(KeyModeDataId, 0); }
void MAR_RoomProperties::SetModeDataId(uint8_t id) { Set(KeyModeDataId, id); }

std::vector<int32_t> MAR_RoomProperties::GetRoleActorNumbers(int role) const {
  return GetValue<std::vector<int32_t>>(K(KeyRoleActorNumbers, role), {});
}
void MAR_RoomProperties::SetRoleActorNumbers(int role, std::vector<int32_t> actors) {
  Set(K(KeyRoleActorNumbers, role), std::move(actors));
}

uint8_t MAR_RoomProperties::GetRoleTeam(int role) const {
  return GetValue<uint8_t>(K(KeyRoleTeam, role), 0);
}
void MAR_RoomProperties::SetRoleTeam(int role, uint8_t team) { Set(K(KeyRoleTeam, role), team); }

std::vector<int32_t> MAR_RoomProperties::RuleDataIds() const {
  return GetValue<std::vector<int32_t>>(KeyRuleDataIds, {});
}
void MAR_RoomProperties::SetRuleDataIds(std::vector<int32_t> ids) {
  Set(KeyRuleDataIds, std::move(ids));
}

int32_t MAR_RoomProperties::RuleDataId() const { return GetValue<int32_t>(KeyRuleDataId, 0); }
void MAR_RoomProperties::SetRuleDataId(int32_t id) { Set(KeyRuleDataId, id); }

int32_t MAR_RoomProperties::RuleType() const { return GetValue<int32_t>(KeyRuleType, 0); }
void MAR_RoomProperties::SetRuleType(int32_t type) { Set(KeyRuleType, type); }

bool MAR_RoomProperties::GetDone(int actor) const {
  return GetValue<bool>(K(KeyDone, actor), false);
}
void MAR_RoomProperties::SetDone(int actor, bool done) { Set(K(KeyDone, actor), done); }

int32_t MAR_RoomProperties::Sec() const { return GetValue<int32_t>(KeySec, kDefaultSec); }
void MAR_RoomProperties::SetSec(int32_t seconds) { Set(KeySec, seconds); }

int32_t MAR_RoomProperties::RemainingSec() const { return GetValue<int32_t>(KeyRemainingSec, 0); }
void MAR_RoomProperties::SetRemainingSec(int32_t seconds) { Set(KeyRemainingSec, seconds); }

int32_t MAR_RoomProperties::GradationIdx() const { return GetValue<int32_t>(KeyGradationIdx, 0); }
void MAR_RoomProperties::SetGradationIdx(int32_t index) { Set(KeyGradationIdx, index); }

std::vector<uint8_t> MAR_RoomProperties::PuppetIdxes() const {
  // Without a stored list the result is the identity order for four entries.
  return GetValue<std::vector<uint8_t>>(KeyPuppetIdxes, {0, 1, 2, 3});
}
void MAR_RoomProperties::SetPuppetIdxes(std::vector<uint8_t> indexes) {
  Set(KeyPuppetIdxes, std::move(indexes));
}

int32_t MAR_RoomProperties::PlayCount() const { return GetValue<int32_t>(KeyPlayCount, 0); }
void MAR_RoomProperties::SetPlayCount(int32_t count) { Set(KeyPlayCount, count); }

int32_t MAR_RoomProperties::StartTime() const { return GetValue<int32_t>(KeyStartTime, 0); }
void MAR_RoomProperties::SetStartTime(int32_t time) { Set(KeyStartTime, time); }

int32_t MAR_RoomProperties::Meter() const { return GetValue<int32_t>(KeyMeter, 0); }
void MAR_RoomProperties::SetMeter(int32_t metres) { Set(KeyMeter, metres); }

float MAR_RoomProperties::GetPuppetHp(int role) const {
  return MAR_Util::FromHInt(GetValue<int32_t>(K(KeyPuppetHp, role), 0));
}
void MAR_RoomProperties::SetPuppetHp(int role, float hp) {
  // The cast fixes the stored type as int32_t, the type GetPuppetHp asks for; GetValue treats a
  // value of another type as missing.
  Set(K(KeyPuppetHp, role), static_cast<int32_t>(MAR_Util::ToHInt(hp)));
}

int32_t MAR_RoomProperties::GetRoleEarn(int role) const {
  return GetValue<int32_t>(K(KeyRoleEarn, role), 0);
}
void MAR_RoomProperties::SetRoleEarn(int role, int32_t earn) { Set(K(KeyRoleEarn, role), earn); }

std::vector<int32_t> MAR_RoomProperties::TotalScores() const {
  // The default holds five zeros, so teams 0 to 4 can be indexed before a score is stored; a
  // stored list comes back with whatever length it was given.
  return GetValue<std::vector<int32_t>>(KeyTotalScores, std::vector<int32_t>(kTeamCount, 0));
}
void MAR_RoomProperties::SetTotalScores(std::vector<int32_t> scores) {
  Set(KeyTotalScores, std::move(scores));
}

std::vector<int32_t> MAR_RoomProperties::FixedScores() const {
  return GetValue<std::vector<int32_t>>(KeyFixedScores, {});
}
void MAR_RoomProperties::SetFixedScores(std::vector<int32_t> scores) {
  Set(KeyFixedScores, std::move(scores));
}

void MAR_RoomProperties::Save() {
  // The batch is taken out first: a handler that writes and saves starts a batch of its own.
  platform::RoomProperties batch;
  batch.swap(_propsToSet);
  if (onSave && !batch.empty()) onSave(batch);
  if (Client().InRoom()) {
    // No change handler is called here in a room: reactions wait for OnRoomPropertiesUpdate. An
    // empty batch sends nothing.
    if (!batch.empty()) Client().SetRoomProperties(std::move(batch));
    return;
  }
  // The whole batch is stored before Dispatch, so a handler for one key already reads the new
  // values of the others, whichever key comes first.
  for (const auto& [key, value] : batch) _localProps[key] = value;
  Dispatch(batch);
}

void MAR_RoomProperties::OnRoomPropertiesUpdate(const platform::RoomProperties& changed) {
  Dispatch(changed);
}

void MAR_RoomProperties::Dispatch(const platform::RoomProperties& changed) {
  for (const auto& [key, value] : changed) {
    if (key == KeyStatus) {
      if (_controller) _controller->UpdateStatus();
    } else if (key == KeySec) {
      if (_hud) _hud->ResetTimeLimit();
    } else if (key.find(KeyRoleEarn) != std::string::npos) {
      // The role index follows the first three characters; anything else is no earn key.
      std::string_view suffix = std::string_view(key).substr(3);
      int role = -1;
      auto [end, error] = std::from_chars(suffix.data(), suffix.data() + suffix.size(), role);
      // The number must fill the whole suffix: "ren12" gives role 12, while "ren", "ren1x",
      // "ren-1" and "ren300" are ignored. The find above also lets through keys with those letters
      // further along, but their suffix still holds a letter and fails here.
      if (error == std::errc() && end == suffix.data() + suffix.size() && !suffix.empty() &&
          role >= 0 && role <= 255 && _controller)
        _controller->UpdateEarn(role);
    } else if (key == KeyMeter) {
      if (_hud) _hud->UpdateMeterLabel();
    } else if (key == KeyFixedScores) {
      if (_controller) _controller->UpdateFixedScores();
    }
  }
}

}  // namespace martial
