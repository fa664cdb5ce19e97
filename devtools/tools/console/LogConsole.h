#pragma once
#include <deque>
#include <string>

#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/EventInterfaces.h"
#include "frame/debug/DebugConsoleBase.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace devtools {

// The debug menu's in-game log console: the latest log lines on an overlay, newest at the
// bottom. It keeps a bounded number of lines; dragging or the wheel scrolls back through them,
// and a new line scrolls back to the newest only when the view already showed it.
class LogConsole : public DebugConsoleBase,
                   public engine::ui::IDragHandler,
                   public engine::ui::IScrollHandler {
 public:
  static constexpr size_t kMaxLines = 500;
  static constexpr int kVisibleLines = 28;
  static constexpr float kLineHeight = 30;

  // Set by the console's template builder.
  engine::Ref<engine::GameObject> _panel;
  engine::Ref<engine::ui::Text> _text;

  void SetShown(bool shown) override;
  bool IsShown() const override;

  // Lines back from the newest; 0 follows the log.
  void ScrollBy(int lines);
  int Scroll() const { return _scroll; }
  const std::deque<std::string>& Lines() const { return _lines; }
  // What the overlay shows.
  std::string VisibleText() const;

  void OnDrag(engine::ui::PointerEventData& eventData) override;
  void OnScroll(engine::ui::PointerEventData& eventData) override;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  void Append(std::string line);

  std::deque<std::string> _lines;
  int _scroll = 0;
  float _dragRemainder = 0;
  bool _dirty = true;
  engine::Connection _logConnection;
};

// The console's template among the package's resources.
inline constexpr const char* kDebugConsoleTemplate = "Resident/DebugConsole";
// Registers the console's builder (the debug menu's templates call it).
void RegisterLogConsoleTemplate();

}  // namespace devtools
