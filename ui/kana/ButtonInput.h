#pragma once
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/kana/KeyData.h"

// One key on screen: shows its key's form and hands the key to its press handler.
class ButtonInput : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Button> _btn;
  engine::Ref<engine::ui::Text> _btnText;

  void Init(std::function<void(const KeyData&)> onClick, const KeyData& keyData);
  // The button's press.
  void OnClick();
  const KeyData& Key() const { return _keyData; }

 protected:
  void Awake() override;

 private:
  std::function<void(const KeyData&)> _onClick;
  KeyData _keyData;
  engine::Connection _pressConnection;
};
