#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"
#include "frame/data/Constants.h"

namespace engine {
class GameObject;
}

namespace common {

// Card faces and the back drawn in code and packed into one atlas: a sprite per suit prefix
// and number 01 to 13, and the back "card"; and the two card templates.
class CardArt {
 public:
  static constexpr std::string_view CardsAtlas = "CardsAtlas";
  static constexpr std::string_view CardViewTemplate = "CardView";
  static constexpr std::string_view PlayingCardTemplate = "PlayingCard";
  static constexpr int CardWidth = 120;
  static constexpr int CardHeight = 168;

  static std::shared_ptr<engine::render::SpriteAtlas> BuildCardsAtlas();
  // A CardView on one image, its pointer events routed to the view.
  static engine::GameObject* BuildCardView(engine::GameObject* parent);
  // A PlayingCard with a face-up and a face-down image, face down at first.
  static engine::GameObject* BuildPlayingCard(engine::GameObject* parent);
  // Registers the atlas and template builders (idempotent).
  static void Register();
};

}  // namespace common
