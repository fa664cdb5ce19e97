#pragma once
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"

namespace engine {
class GameObject;
namespace ui {
class Toggle;
class ToggleGroup;
class Text;
}  // namespace ui
}  // namespace engine

namespace common::ui {
class UITimerSlider;
}

namespace drawing_quiz::viewkit {

// Binds a button to a member of its view; nothing once the view is gone. The connection lives
// as long as the button, which dies with the view.
template <class T>
void BindClick(engine::ui::Button* button, T* owner, void (T::*method)()) {
  if (!button) return;
  engine::Ref<T> self(owner);
  button->onClick
      .Connect([self, method] {
        if (self) (self.Get()->*method)();
      })
      .Release();
}

// Whether an optional part is switched on; switching one that may be missing.
inline bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->ActiveSelf(); }
inline void SetShown(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// A countdown bar 1000 wide at `pos` with the seconds on a badge at its right end.
struct TimerBar {
  engine::GameObject* root = nullptr;
  common::ui::UITimerSlider* slider = nullptr;
  engine::ui::Text* seconds = nullptr;
};
TimerBar MakeTimerBar(engine::GameObject* parent, const std::string& name, engine::Vec2 pos);

// A labelled switch: a field-coloured box whose accent fill shows while on.
engine::ui::Toggle* MakeToggle(engine::GameObject* parent, const std::string& name,
                               const std::string& label, engine::Vec2 pos, engine::Vec2 size,
                               engine::ui::ToggleGroup* group);
// A screen heading on an accent band across the top of `parent`.
engine::ui::Text* Heading(engine::GameObject* parent, const std::string& text, float y = 780);
// A translucent cover over `parent` that makes it look (and be) out of use while shown. A
// cover that a GameObjectGroup will switch starts shown, so that the group can find it.
engine::GameObject* Cover(engine::GameObject* parent, const std::string& name = "DisableImage",
                          bool hidden = true);

// A score with its unit: "1 pt", "2 pts" (the unit in the display language).
std::string PointsText(int score);

}  // namespace drawing_quiz::viewkit
