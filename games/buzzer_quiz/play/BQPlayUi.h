#pragma once
#include <string>

#include "engine/Math.h"
#include "ui/widgets/ShapeUi.h"

// Builders for the rounds' screens, which are drawn in code from shapes, colours and text at
// the reference resolution (1080 x 1920).
namespace buzzer_quiz::playui {

inline constexpr engine::Color kNavy{0.114f, 0.204f, 0.380f, 1};  // "#1D3461"
inline constexpr engine::Color kRed{0.886f, 0.298f, 0.290f, 1};   // "#E24C4A"
inline constexpr engine::Color kYellow{0.973f, 0.827f, 0.310f, 1};
inline constexpr engine::Color kPaper{0.98f, 0.97f, 0.93f, 1};
inline constexpr engine::Color kGrey{0.62f, 0.64f, 0.68f, 1};
inline constexpr engine::Color kGreen{0.22f, 0.66f, 0.42f, 1};
inline constexpr engine::Color kOrange{0.96f, 0.55f, 0.18f, 1};

using common::shapes::Place;
// A centre-anchored rectangle of `size` at `pos` from the parent's centre.
engine::ui::RectTransform* Centered(engine::GameObject* go, engine::Vec2 pos, engine::Vec2 size);
using common::shapes::Stretch;
// A child object with a centred rectangle.
engine::GameObject* Node(engine::GameObject* parent, const std::string& name, engine::Vec2 pos,
                         engine::Vec2 size);
// An image that takes no touches.
engine::ui::Image* Panel(engine::GameObject* go, engine::Color color);
// A child panel with a centred rectangle.
engine::ui::Image* Box(engine::GameObject* parent, const std::string& name, engine::Vec2 pos,
                       engine::Vec2 size, engine::Color color);
// A label filling `parent` (inset by 4).
engine::ui::Text* Label(engine::GameObject* parent, const std::string& text, float size,
                        engine::Color color);
// A label in its own centred rectangle.
engine::ui::Text* LabelAt(engine::GameObject* parent, const std::string& name,
                          const std::string& text, float size, engine::Color color,
                          engine::Vec2 pos, engine::Vec2 rectSize);
engine::ui::Button* MakeButton(engine::GameObject* parent, const std::string& name,
                               const std::string& label, engine::Color color, engine::Vec2 pos,
                               engine::Vec2 size, float fontSize = 44);
// A horizontal bar filled from the left; returns the fill image (fillAmount is the value).
engine::ui::Image* Bar(engine::GameObject* parent, const std::string& name, engine::Vec2 pos,
                       engine::Vec2 size, engine::Color back, engine::Color fill);

}  // namespace buzzer_quiz::playui
