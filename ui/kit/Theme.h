#pragma once
// The colour roles every screen is drawn with. The kit's default is the project's look; a game
// that wants its own sets a theme when its scene starts, and every builder and view of that
// world reads it:
//
//   common::Theme theme = common::Theme::Default();
//   theme.accent = {0.2f, 0.6f, 0.9f, 1};
//   common::Theme::Set(theme);
//   ...
//   kit::Panel(go, common::Theme::Current().surface);
#include "engine/Math.h"

namespace common {

struct Theme {
  engine::Color backdrop{0.f, 0.f, 0.f, 0.55f};        // dims what lies under a dialog
  engine::Color surface{1.f, 0.98f, 0.93f, 1.f};       // panels and cards
  engine::Color paper{0.98f, 0.97f, 0.93f, 1};         // the play screens' boards
  engine::Color field{0.95f, 0.90f, 0.80f, 1.f};       // input fields, rows
  engine::Color accent{0.98f, 0.55f, 0.12f, 1.f};      // the main action
  engine::Color accentDark{0.78f, 0.36f, 0.05f, 1.f};  // emphasis on surfaces
  engine::Color ink{0.18f, 0.15f, 0.13f, 1.f};         // text on surfaces
  engine::Color muted{0.55f, 0.52f, 0.48f, 1.f};       // secondary text
  engine::Color onAccent{1.f, 1.f, 1.f, 1.f};          // text on coloured buttons
  engine::Color primary{0.114f, 0.204f, 0.380f, 1};    // "#1D3461", the play screens' ink
  engine::Color danger{0.886f, 0.298f, 0.290f, 1};     // "#E24C4A", wrong and time-up
  engine::Color highlight{0.973f, 0.827f, 0.310f, 1};  // the player's own, the claim
  engine::Color disabled{0.62f, 0.64f, 0.68f, 1};      // off and struck out
  engine::Color success{0.22f, 0.66f, 0.42f, 1};       // right
  engine::Color warning{0.96f, 0.55f, 0.18f, 1};       // running out

  static Theme Default() { return {}; }
  // The current world's theme; the default without a world or before Set.
  static const Theme& Current();
  static void Set(const Theme& theme);
};

}  // namespace common
