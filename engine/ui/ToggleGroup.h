#pragma once
#include <vector>

#include "engine/Object.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class Toggle;

// Keeps at most one of its toggles on; unless allowSwitchOff, exactly one once any is.
class ToggleGroup : public UIBehaviour {
 public:
  bool allowSwitchOff = false;

  void RegisterToggle(Toggle* toggle);
  void UnregisterToggle(Toggle* toggle);
  // Turns every other toggle off.
  void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  Toggle* GetFirstActiveToggle() const;
  void SetAllTogglesOff(bool sendCallback = true);
  // Without switch-off, turns the first toggle on when none is; keeps only the first of
  // several that are on.
  void EnsureValidState();

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  std::vector<Ref<Toggle>> _toggles;
  bool _started = false;
};

}  // namespace engine::ui
