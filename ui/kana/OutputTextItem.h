#pragma once
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "ui/kana/KeyData.h"

// One character slot of an answer field.
class OutputTextItem : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> _text;

  void SetText(const KeyData& keyData);
  // Toggle the slot between its key's default form and its voiced, semi-voiced or small form;
  // nothing when the slot is empty or its key has no such form.
  void SetDakuten();
  void SetHandakuten();
  void SetKomoji();
  void Clear();
  std::string OutputText() const;
  bool HasKey() const { return _keyData.has_value(); }

 private:
  void Toggle(std::string KeyData::*form);
  void Show(const std::string& text);

  std::optional<KeyData> _keyData;
  std::string _shown;  // what the slot shows when it has no label
};
