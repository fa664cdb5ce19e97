#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace speed {

// One choice of the number of piles.
class SPDFieldCardSelectToggle : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> _text;
  engine::Ref<engine::ui::Toggle> _toggle;

  int32_t Num() const { return _num; }
  bool IsOn() const { return _toggle && _toggle->isOn(); }
  void Init(int32_t num, bool isOn);

 private:
  int32_t _num = 0;
};

// The owner's panel: the pile counts the master offers, the first one chosen, and start.
class SPDModeRuleSetting : public engine::Behaviour {
 public:
  static constexpr float ChoiceSpacing = 270;
  std::vector<engine::Ref<SPDFieldCardSelectToggle>> _fieldCardSelectToggle;
  engine::Ref<engine::ui::Button> _startButton;
  int32_t _fieldCardNum = 0;  // not used
  std::function<void(int32_t)> OnClickStart;

  void Init(const std::vector<int32_t>& table);
  // The start button: the number of the first toggle that is on; nothing when none is.
  void OnClickStartInternal();
  void BindStart();
  // The offered counts, in order, and the one chosen (0 for none).
  std::vector<int32_t> Offered() const;
  int32_t Chosen() const;

 private:
  engine::Connection _start;
};

}  // namespace speed
