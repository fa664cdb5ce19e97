#pragma once
#include <cstdint>

#include "engine/render/Sprite.h"
#include "frame/data/Constants.h"
#include "frame/data/JsonRecord.h"

namespace common {

// One playing card; the games' card records extend it. Only the type and the number are JSON
// members; the sprites are attached by the game for display.
struct PlayingCardData {
  Constants::PlayingCardType card_type = Constants::PlayingCardType::Spade;
  int32_t card_number = 1;  // 1 ace, 2 to 10, 11 jack, 12 queen, 13 king
  engine::render::SpritePtr frontSprite;
  engine::render::SpritePtr backSprite;

  bool IsSpade() const { return card_type == Constants::PlayingCardType::Spade; }
  bool IsHeart() const { return card_type == Constants::PlayingCardType::Heart; }
  bool IsClover() const { return card_type == Constants::PlayingCardType::Clover; }
  bool IsDia() const { return card_type == Constants::PlayingCardType::Dia; }
  bool IsJoker() const { return card_type == Constants::PlayingCardType::Joker; }
  bool IsAce() const { return card_number == 1; }
  bool IsJack() const { return card_number == 11; }
  bool IsQueen() const { return card_number == 12; }
  bool IsKing() const { return card_number == 13; }
};

KESTRONA_JSON_RECORD(PlayingCardData, card_type, card_number)

}  // namespace common
