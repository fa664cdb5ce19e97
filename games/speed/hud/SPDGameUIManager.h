#pragma once
#include <chrono>
#include <cstdint>
#include <string>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "frame/time/GameTime.h"
#include "frame/scenes/SingletonMonoBehaviour.h"
#include "games/speed/data/SPDGameData.h"

namespace speed {

class SPDPlayerIconViewController;

// The elapsed game clock; before its zero it counts the seconds left down to it.
class SPDGameTime : public engine::Behaviour {
 public:
  static constexpr float ThreePlayersRaise = 117;
  engine::Ref<engine::ui::Text> _timeText;

  void Init(int32_t numberOfPlayers);
  // A started second counts as a whole one before the zero; after it whole seconds elapsed.
  void UIUpdate(std::chrono::duration<double> span);
};

// The local player's own clear time.
class SPDUserClearTime : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> _userClearTime;
  engine::Ref<engine::GameObject> _root;

  void SetClearTime(const std::string& text);
  void ShowClearTime();
  void HideClearTime();
};

// The HUD around the piles: the icons, the clock, the own clear time and the alert.
class SPDGameUIManager : public SingletonMonoBehaviour<SPDGameUIManager> {
 public:
  // An opponent with this many cards or fewer left raises the alert.
  static constexpr int32_t AlertRemaining = 10;

  engine::Ref<SPDGameTime> _gameTime;
  engine::Ref<engine::GameObject> _playerIconViewRoot;
  engine::Ref<SPDUserClearTime> _userClearTime;
  engine::Ref<SPDPlayerIconViewController> _playerIconViewController;

  void Initialize(const SPDGameData& record);
  void UIUpdate(const SPDGameData& record);
  void UpdateAlert(const SPDGameData& record, int32_t userID);
  // Whether an uncleared opponent still in the game is close to clearing.
  static bool ShouldAlert(const SPDGameData& record, int32_t userID);
  void TimerStart(GameTime::TimePoint startTime);
  void TimerStop() { _playTimer = false; }
  bool IsTimerRunning() const { return _playTimer; }

 protected:
  void Update() override;

 private:
  GameTime::TimePoint _startTime{};
  bool _playTimer = false;
};

}  // namespace speed
