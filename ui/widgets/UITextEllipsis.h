#pragma once
#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

// Cuts the text of its label to the rectangle's width, ending it with "...", whenever the
// label's text or size changes.
class UITextEllipsis : public engine::Behaviour {
 public:
  static constexpr std::string_view ELLIPSIS = "...";

  // Takes the label of this object once and follows its layout changes.
  void init();
  void DoEllipsisText();
  bool NeedsEllipsis(engine::ui::Text& text) const;
  static float GetPreferredWidth(const engine::ui::Text& text, const std::string& str);
  // Logs both widths ("<box> < <preferred>") and tells whether the text is too wide.
  static bool IsOverSize(float textBoxWidth, float preferredWidth);

  engine::ui::Text* Text() const { return _Text.Get(); }

 protected:
  void Awake() override { init(); }
  void OnDestroy() override { _layoutDirty.Disconnect(); }

 private:
  static float RectWidth(const engine::ui::Text& text);

  engine::Ref<engine::ui::Text> _Text;
  engine::Connection _layoutDirty;
};
