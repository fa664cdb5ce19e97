#pragma once
#include "engine/Object.h"
#include "frame/states/StateBase.h"
#include "games/memory_game/data/Constants.h"

namespace memorygame {

class MGModeRuleSetting;

// The rules: the owner picks the number of cards and creates the game, the others read how
// to play; every client moves on once the record holds the dealt cards.
class MGStateRuleSetting : public StateBase {
 public:
  engine::Ref<engine::GameObject> _ownerRoot;
  engine::Ref<engine::GameObject> _participantRoot;

  MGModeRuleSetting* ModeRuleSettingUI() const { return _modeRuleSettingUI.Get(); }
  int NumberOfCards() const { return _numberOfCards; }
  bool Started() const { return _started; }

  void OnClickStartGame();
  void ModeRuleSettingOnValueChanged(Constants::RuleType type, int value);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void SetUp(const std::string& reply);

  engine::Ref<MGModeRuleSetting> _modeRuleSettingUI;
  engine::Ref<engine::GameObject> _howToPlayUI;
  bool _started = false;
  int _numberOfCards = 0;
  bool _once = false;
};

}  // namespace memorygame
