#pragma once
#include <string>
#include <vector>

#include "engine/Math.h"

class UIAnimation;

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace buzzer_quiz::views {

// The buzzer quiz's palette: the screens are drawn from shapes, colours and text.
namespace palette {
inline const engine::Color Backdrop{0.f, 0.f, 0.f, 0.55f};
inline const engine::Color Panel{1.f, 0.98f, 0.93f, 1.f};
inline const engine::Color Accent{0.98f, 0.55f, 0.12f, 1.f};
inline const engine::Color AccentDark{0.78f, 0.36f, 0.05f, 1.f};
inline const engine::Color Ink{0.18f, 0.15f, 0.13f, 1.f};
inline const engine::Color Muted{0.55f, 0.52f, 0.48f, 1.f};
inline const engine::Color Field{0.95f, 0.90f, 0.80f, 1.f};
inline const engine::Color White{1.f, 1.f, 1.f, 1.f};
}  // namespace palette

// A rectangle under `parent`, anchored at (anchorMin, anchorMax), centred pivot.
engine::GameObject* Rect(const std::string& name, engine::GameObject* parent,
                         engine::Vec2 anchorMin, engine::Vec2 anchorMax, engine::Vec2 position,
                         engine::Vec2 size);
// A rectangle that fills its parent.
engine::GameObject* Fill(const std::string& name, engine::GameObject* parent);
engine::ui::Image* Picture(engine::GameObject* object, engine::Color color);
engine::ui::Text* Label(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                        engine::Vec2 size, const std::string& text, float fontSize,
                        engine::Color color);
// The object's show and hide animation: the kit's shared clips (a pop, or a fade for backdrops).
UIAnimation* Animated(engine::GameObject* object, bool pop = true);
// A coloured button with a centred caption.
engine::ui::Button* ButtonWithCaption(const std::string& name, engine::GameObject* parent,
                                      engine::Vec2 position, engine::Vec2 size,
                                      const std::string& caption, engine::Color color,
                                      float fontSize = 44);

}  // namespace buzzer_quiz::views

namespace buzzer_quiz::views {
// The key's text in the display language; the key itself while no translation manager runs.
std::string Translate(const std::string& key);
std::string Translate(const std::string& key, const std::vector<std::string>& args);
}  // namespace buzzer_quiz::views
