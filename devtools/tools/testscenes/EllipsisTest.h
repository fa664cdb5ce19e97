#pragma once
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "ui/widgets/AdjustEllipsisText.h"

namespace devtools {

// Puts a long Latin text on an ellipsis label, which shows it whole or cut to its width.
class EllipsisTest : public engine::Behaviour {
 public:
  static constexpr const char* kSampleText = "abcdefghijklmnopq";
  engine::Ref<common::AdjustEllipsisText> _adjustEllipsisText;

 protected:
  void Start() override {
    if (auto* label = _adjustEllipsisText.Get()) label->SetText(kSampleText);
  }
};

}  // namespace devtools
