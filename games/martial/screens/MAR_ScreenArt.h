#pragma once
#include <cstdint>

#include "engine/Math.h"
#include "engine/render/Sprite.h"
#include "engine/text/TextLayout.h"

namespace martial {

// The martial screens' pictures, drawn in code (white shapes, tinted by their images).
class MAR_ScreenArt {
 public:
  // A filled disc and a ring of `width`.
  static engine::render::SpritePtr Disc();
  static engine::render::SpritePtr Ring(float width);
  // A translucent quarter ring with its corner at the bottom right: the limb arc's body.
  static engine::render::SpritePtr QuarterRing();
  // The same ring's outline, 6 pixels wide.
  static engine::render::SpritePtr QuarterRingOutline();
  // A five-pointed star and a burst of `points` rays.
  static engine::render::SpritePtr Star();
  static engine::render::SpritePtr Burst(int points);
  // An open hand (a palm with four fingers and a thumb) and a foot (a sole with toes).
  static engine::render::SpritePtr Hand();
  static engine::render::SpritePtr Foot();
  // The stand-in for a missing player picture, round so that it fits a round head.
  static engine::render::SpritePtr RoundSilhouette();
  // A crown of three points.
  static engine::render::SpritePtr Crown();
  // A mode card's picture for the selector's modes by id (1 to 4), in colour; none for another.
  static engine::render::SpritePtr ModeThumbnail(uint8_t modeId);
  // The host application's mark: a speech bubble holding a K, in its own colours.
  static engine::render::SpritePtr HostLogo();
  // A check mark.
  static engine::render::SpritePtr Check();
  // A 64-pixel tile of a team's pattern: stripes, dots, checks or zigzags; team 0 has none.
  static engine::render::SpritePtr TeamPattern(uint8_t team);
  // The dark outline of the screens' big figures and titles.
  static engine::text::TextStyle BigOutline();
  // The team's colour, and team 0's for a team outside the list.
  static engine::Color TeamColor(uint8_t team);
};

}  // namespace martial
