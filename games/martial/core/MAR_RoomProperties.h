#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "games/martial/core/MAR_MatchState.h"
#include "platform/realtime/RoomBehaviour.h"
#include "platform/realtime/RoomValue.h"

namespace martial {

class MAR_RoomStateController;
class MAR_RoomStateHud;

// The match's shared state in the room's properties (a local table without a room). Writes
// gather in a batch that Save sends as one update; every client, the writer included, reacts
// to the change through the controller and the HUD.
class MAR_RoomProperties : public platform::RoomBehaviour {
 public:
  static constexpr const char* KeyStatus = "ste";
  static constexpr const char* KeyModeDataId = "mdi";
  static constexpr const char* KeyRoleActorNumbers = "ran";  // + role index
  static constexpr const char* KeyRoleTeam = "rtm";          // + role index
  static constexpr const char* KeyRuleDataIds = "rds";
  static constexpr const char* KeyRuleDataId = "rdi";
  static constexpr const char* KeyRuleType = "rut";
  static constexpr const char* KeyDone = "don";  // + actor number
  static constexpr const char* KeySec = "sec";
  static constexpr const char* KeyRemainingSec = "rms";
  static constexpr const char* KeyGradationIdx = "gdi";
  static constexpr const char* KeyPuppetIdxes = "pis";
  static constexpr const char* KeyPlayCount = "pct";
  static constexpr const char* KeyStartTime = "stm";
  static constexpr const char* KeyMeter = "mtr";
  static constexpr const char* KeyPuppetHp = "php";  // + role index
  static constexpr const char* KeyRoleEarn = "ren";  // + role index
  static constexpr const char* KeyTotalScores = "tsc";
  static constexpr const char* KeyFixedScores = "fsc";

  static constexpr int32_t kDefaultSec = 90;
  static constexpr int kTeamCount = 5;

  // The handlers of changes; they must outlive this component or be cleared.
  void SetController(MAR_RoomStateController* controller) { _controller = controller; }
  void SetHud(MAR_RoomStateHud* hud) { _hud = hud; }

  MAR_MatchState Status() const;
  void SetStatus(MAR_MatchState state);
  uint8_t ModeDataId() const;
  void SetModeDataId(uint8_t id);
  std::vector<int32_t> GetRoleActorNumbers(int role) const;
  void SetRoleActorNumbers(int role, std::vector<int32_t> actors);
  uint8_t GetRoleTeam(int role) const;
  void SetRoleTeam(int role, uint8_t team);
  std::vector<int32_t> RuleDataIds() const;
  void SetRuleDataIds(std::vector<int32_t> ids);
  int32_t RuleDataId() const;
  void SetRuleDataId(int32_t id);
  int32_t RuleType() const;
  void SetRuleType(int32_t type);
  bool GetDone(int actor) const;
  void SetDone(int actor, bool done);
  int32_t Sec() const;
  void SetSec(int32_t seconds);
  int32_t RemainingSec() const;
  void SetRemainingSec(int32_t seconds);
  int32_t GradationIdx() const;
  void SetGradationIdx(int32_t index);
  std::vector<uint8_t> PuppetIdxes() const;
  void SetPuppetIdxes(std::vector<uint8_t> indexes);
  int32_t PlayCount() const;
  void SetPlayCount(int32_t count);
  int32_t StartTime() const;
  void SetStartTime(int32_t time);
  int32_t Meter() const;
  void SetMeter(int32_t metres);
  float GetPuppetHp(int role) const;
  void SetPuppetHp(int role, float hp);
  int32_t GetRoleEarn(int role) const;
  void SetRoleEarn(int role, int32_t earn);
  std::vector<int32_t> TotalScores() const;
  void SetTotalScores(std::vector<int32_t> scores);
  std::vector<int32_t> FixedScores() const;
  void SetFixedScores(std::vector<int32_t> scores);

  // The value under key when it is a T; the default for a missing key or another type.
  template <class T>
  T GetValue(const std::string& key, T defaultValue) const {
    const platform::RoomProperties& source = Source();
    auto it = source.find(key);
    if (it == source.end()) return defaultValue;
    const T* value = it->second.Get<T>();
    return value ? *value : defaultValue;
  }

  // Sends the batch as one update (in a room), or applies it here and runs the handlers at
  // once (without one).
  void Save();
  const platform::RoomProperties& PendingBatch() const { return _propsToSet; }
  // Hears every batch as Save sends it (a log of the match's writes).
  std::function<void(const platform::RoomProperties&)> onSave;

  void OnRoomPropertiesUpdate(const platform::RoomProperties& changed) override;

 private:
  const platform::RoomProperties& Source() const;
  void Set(std::string key, platform::RoomValue value) {
    _propsToSet[std::move(key)] = std::move(value);
  }
  void Dispatch(const platform::RoomProperties& changed);

  platform::RoomProperties _propsToSet;
  platform::RoomProperties _localProps;
  MAR_RoomStateController* _controller = nullptr;
  MAR_RoomStateHud* _hud = nullptr;
};

}  // namespace martial
