#pragma once
#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

// Shortens the text of a label, ending it with "…": to a number of characters, or to what fits
// the height of the label's rectangle. Recomputed on wake and whenever its rectangle's size
// changes.
class AbbreviationText : public engine::Behaviour {
 public:
  enum class LimitType { ParentRect = 0, WordCount = 1 };
  static constexpr std::string_view DefaultAbbreviationLastText = "…";
  static constexpr int DefaultCharacterLimit = 8;

  // The full text last given, or the label's own text before any.
  std::string GetOriginalText() const;
  void SetText(const std::string& text);

  engine::ui::Text* TargetText() const { return targetText.Get(); }

  engine::Ref<engine::ui::Text> targetText;
  LimitType limitType = LimitType::ParentRect;
  std::string abbreviationLastText{DefaultAbbreviationLastText};
  int characterLimit = DefaultCharacterLimit;

 protected:
  void Awake() override;

 private:
  void CutToCount(const std::u32string& text);
  void CutToRect(const std::u32string& text);

  std::string originalText_;
  engine::Connection _dimensions;
};
