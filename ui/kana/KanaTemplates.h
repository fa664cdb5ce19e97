#pragma once
#include <string_view>

namespace engine {
class GameObject;
}

// The keyboard's and the answer field's templates, built in code: key art in two colours, a
// keyboard with nine plus three key columns and a row of answer slots.
class KanaTemplates {
 public:
  static constexpr std::string_view ButtonInputTemplate = "ButtonInput";
  static constexpr std::string_view VoicingMarkTemplate = "ButtonInputVoicingMark";
  static constexpr std::string_view DevoicingMarkTemplate = "ButtonInputDevoicingMark";
  static constexpr std::string_view SmallTemplate = "ButtonInputSmall";
  static constexpr std::string_view HyphenTemplate = "ButtonInputHyphen";
  static constexpr std::string_view KeyboardTemplate = "SoftwareKeyboard";
  static constexpr std::string_view OutputTextFieldTemplate = "OutputTextField";
  static constexpr int DefaultSlotCount = 5;
  static constexpr float KeySize = 80;
  static constexpr float KeySpacing = 8;

  // Registers every builder (idempotent).
  static void Register();

  // One key: a rounded button with a label; mark keys are tinted.
  static engine::GameObject* BuildKey(engine::GameObject* parent, bool markKey);
  // A keyboard panel 1080 wide whose key templates are the registered ones.
  static engine::GameObject* BuildKeyboard(engine::GameObject* parent);
  // An answer field of `slots` character boxes in a row.
  static engine::GameObject* BuildOutputTextField(engine::GameObject* parent,
                                                  int slots = DefaultSlotCount);
  // The same boxes without the field, for a field of the caller's own type.
  static engine::GameObject* BuildOutputTextSlots(engine::GameObject* parent,
                                                  int slots = DefaultSlotCount);
};
