#pragma once
#include <cstdint>

#include "engine/Object.h"
#include "frame/states/StateBase.h"

namespace speed {

class SPDModeRuleSetting;

// The rules: the owner chooses the number of piles and creates the game while the others read
// how to play; every device moves on once the record holds the dealt cards.
class SPDStateRuleSetting : public StateBase {
 public:
  engine::Ref<engine::GameObject> _ownerRoot;
  engine::Ref<engine::GameObject> _participantRoot;

  SPDModeRuleSetting* ModeRuleSettingUI() const { return _modeRuleSettingUI.Get(); }
  bool Started() const { return _started; }
  void OnClickStartGame(int32_t numberOfFields);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::Ref<SPDModeRuleSetting> _modeRuleSettingUI;
  engine::Ref<engine::GameObject> _howToPlayUI;
  bool _started = false;
  bool _once = false;
};

}  // namespace speed
