#pragma once
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "frame/data/Constants.h"
#include "frame/util/ObjectExtension.h"
#include "frame/scenes/SingletonMonoBehaviour.h"
#include "frame/scenes/Template.h"
#include "ui/cards/CardView.h"
#include "ui/cards/PlayingCardData.h"

namespace common {

// Makes card views from one template and finds each card's sprites in one atlas by name:
// the suit's prefix and the number in two digits ("Card_Heart_01"); the back is "card".
template <class T>
class CardViewProvider : public SingletonMonoBehaviour<T> {
 public:
  static constexpr const char* BackSpriteName = "card";

  TemplatePtr _cardViewPrefab;
  std::shared_ptr<engine::render::SpriteAtlas> _cardsAtlas;
  // There is no spade prefix: spades use "Card_Club". Jokers have no entry.
  const std::vector<std::pair<Constants::PlayingCardType, std::string>> _typeNameDict{
      {Constants::PlayingCardType::Clover, "Card_Clover"},
      {Constants::PlayingCardType::Spade, "Card_Club"},
      {Constants::PlayingCardType::Dia, "Card_Dia"},
      {Constants::PlayingCardType::Heart, "Card_Heart"},
  };

  void Initialize(std::shared_ptr<engine::render::SpriteAtlas> cardAtlas) {
    _cardsAtlas = std::move(cardAtlas);
  }

  engine::GameObject* CreateCardView(const PlayingCardData& cardData) {
    engine::GameObject* made = _cardViewPrefab ? _cardViewPrefab->Instantiate(nullptr) : nullptr;
    if (auto* view = made ? made->GetComponent<CardView>() : nullptr)
      view->Initialize(cardData, GetFrontSprite(cardData), GetBackSprite());
    return made;
  }

  // A new view under `root` over `src`, with its own copy of src's record.
  CardView* DuplicateCard(CardView* src, engine::GameObject* root) {
    if (!src || !_cardViewPrefab) return nullptr;
    engine::GameObject* made = _cardViewPrefab->Instantiate(root);
    auto* view = made ? made->GetComponent<CardView>() : nullptr;
    if (!view) return nullptr;
    made->transform().SetPosition(src->transform().Position());
    if (auto* from = src->RectTransform())
      if (auto* to = view->RectTransform())
        to->SetSizeDelta({from->rect().width, from->rect().height});
    PlayingCardData copy = ObjectExtension::DeepClone(src->GetPlayingCardData());
    view->Initialize(copy, GetFrontSprite(copy), GetBackSprite());
    return view;
  }

  virtual engine::render::SpritePtr GetFrontSprite(const PlayingCardData& cardData) const {
    std::string name = GetSpriteName(cardData.card_type, cardData.card_number);
    if (name.empty() || !_cardsAtlas) return nullptr;
    return _cardsAtlas->GetSprite(name);
  }
  virtual engine::render::SpritePtr GetBackSprite() const {
    return _cardsAtlas ? _cardsAtlas->GetSprite(BackSpriteName) : nullptr;
  }

 protected:
  // Empty for a type without a prefix.
  virtual std::string GetSpriteName(Constants::PlayingCardType type, int number) const {
    for (const auto& [t, prefix] : _typeNameDict)
      if (t == type) return prefix + "_" + TwoDigits(number);
    return "";
  }

 private:
  // At least two digits, a minus sign before them ("07", "13", "-05").
  static std::string TwoDigits(int number) {
    std::string digits = std::to_string(std::llabs(static_cast<long long>(number)));
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return number < 0 ? "-" + digits : digits;
  }
};

}  // namespace common
