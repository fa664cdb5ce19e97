/*
 * Builds the card grid and carries out what it is told about its cards. The number of cards picks
 * one of five layout roots, each dealt record becomes a card with its sprites, and later calls
 * find cards by id to turn, refresh or hide them. Taps go from a card to the one listener set from
 * outside. A taken pair is hidden in place while copies fly under another parent, so the remaining
 * cards keep their cells. Initialize() has to come first, since until then there is no current
 * root and the list is empty.
 */
#include "games/memory_game/grid/MGCardManager.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "frame/content/AssetManager.h"
#include "frame/util/ObjectExtension.h"
#include "frame/scenes/Template.h"
#include "games/memory_game/data/MGGameDataManager.h"

namespace memorygame {

namespace {
using Suit = common::Constants::PlayingCardType;

// The spade's faces carry the club's name; the joker has none.
const char* SuitName(Suit type) {
  switch (type) {
    case Suit::Clover:
      return "clover";
    case Suit::Spade:
      return "club";
    case Suit::Dia:
      return "dia";
    case Suit::Heart:
      return "heart";
    default:
      return nullptr;
  }
}
}  // namespace

// Takes the first limit that holds the count: for 18 cards, 12 and 16 are too small and 20 is
// enough, so the result is 2. With 31 cards no limit is enough and the last layout is used.
int MGCardManager::LayoutIndex(size_t count) {
  for (size_t i = 0; i < LayoutLimits.size(); ++i)
    if (count <= static_cast<size_t>(LayoutLimits[i])) return static_cast<int>(i);
  return LayoutCount - 1;
}

std::string MGCardManager::FrontSpriteName(Suit type, int number) {
  const char* suit = SuitName(type);
  return suit ? std::string(suit) + "_" + std::to_string(number) : std::string();
}

// A repeated call without `force` is dropped if the grid already holds an atlas or if none is
// offered now. Only the step from no atlas to a loaded one rebuilds by itself.
void MGCardManager::Initialize(const std::vector<MGCardData>& cards,
                               std::shared_ptr<engine::render::SpriteAtlas> atlas, bool force) {
  // A grid built before the atlas had loaded is built again once it has.
  if (_initialize && !force && (_cardsAtlas || !atlas)) return;
  _initialize = true;
  _cardsAtlas = std::move(atlas);
  int index = LayoutIndex(cards.size());
  // The other roots are switched off as well, so a rebuild with a different number of cards does
  // not leave the earlier layout showing.
  for (int i = 0; i < LayoutCount; ++i)
    if (auto* root = _cardRoots[static_cast<size_t>(i)].Get()) root->SetActive(i == index);
  _cardRoot = _cardRoots[static_cast<size_t>(index)];
  CreateCardObj(cards);
}

// Without an atlas the sprites stay as the record brought them.
void MGCardManager::SetSprites(MGCardData& data) const {
  if (!_cardsAtlas) return;
  std::string name = FrontSpriteName(data.card_type, data.card_number);
  // A joker's name is empty, so it gets a null front sprite instead of an atlas lookup.
  data.frontSprite = name.empty() ? nullptr : _cardsAtlas->GetSprite(name);
  data.backSprite = _cardsAtlas->GetSprite(BackSpriteName);
}

// Sprites are set on a copy, so the caller's record stays unchanged. The grid's click listener is
// not attached here: CreateCardObj() adds it to grid cards, and flying copies go without it, so a
// tap on one picks nothing. Returns null when the template yields no MGCard.
MGCard* MGCardManager::MakeCard(const MGCardData& record, engine::GameObject* parent) {
  engine::GameObject* go = common::AssetManager::InstantiateByName(CardTemplate, parent);
  auto* card = go ? go->GetComponent<MGCard>() : nullptr;
  if (!card) return nullptr;
  MGCardData data = record;
  SetSprites(data);
  card->Initialize(data);
  return card;
}

void MGCardManager::CreateCardObj(const std::vector<MGCardData>& cards) {
  // Emptied before the root is checked, so that no entry of an earlier grid remains even when
  // there is nothing to build on.
  _mgCardList.clear();
  engine::GameObject* root = _cardRoot.Get();
  if (!root) return;
  for (engine::GameObject* child : root->Children()) engine::Destroy(child);
  engine::Ref<MGCardManager> self(this);
  for (const MGCardData& record : cards) {
    MGCard* card = MakeCard(record, root);
    if (!card) continue;
    card->SetOnClickListener([self](MGCard* c) {
      if (self) self->OnClickCard(c);
    });
    _mgCardList.emplace_back(card);
  }
}

void MGCardManager::OnClickCard(MGCard* card) {
  if (_onClickCardListener) _onClickCardListener(card);
}

// An id the grid does not hold is ignored. `faceDown` turns only a card that is face up, and false
// leaves the face as it is.
void MGCardManager::SetMGCardData(const MGCardData& record, bool faceDown) {
  MGCard* card = GetMGCard(record.card_id);
  if (!card) return;
  MGCardData data = record;
  SetSprites(data);
  card->SetMGCardData(data);
  if (faceDown) card->FaceDown();
}

MGCard* MGCardManager::GetMGCard(int32_t cardID) const {
  for (const auto& card : _mgCardList)
    if (card && card->CardData().card_id == cardID) return card.Get();
  return nullptr;
}

// The card itself runs the callback, so it is not run for an id the grid does not hold.
void MGCardManager::FaceUp(int32_t cardID, const std::function<void()>& onComplete) {
  if (MGCard* card = GetMGCard(cardID)) card->FaceUp(onComplete);
}

void MGCardManager::FaceDown(int32_t cardID, const std::function<void()>& onComplete) {
  if (MGCard* card = GetMGCard(cardID)) card->FaceDown(onComplete);
}

MGCard* MGCardManager::DuplicateCard(MGCard* source, engine::GameObject* parent) {
  if (!source) return nullptr;
  MGCard* copy = MakeCard(ObjectExtension::DeepClone(source->CardData()), parent);
  if (!copy) return nullptr;
  auto* from = engine::ui::RectTransform::Of(source->gameObject());
  auto* to = engine::ui::RectTransform::Of(copy->gameObject());
  if (from) from->ForceUpdateRectTransforms();
  if (from && to) {
    // The grid layout sizes its cells, and the copy's parent need not have one, so the copy takes
    // the source's laid-out size, such as 112 by 157 in the largest layout.
    to->SetSizeDelta({from->rect().width, from->rect().height});
    // Laid out once first, so that the rect follows the position set next.
    to->ForceUpdateRectTransforms();
  }
  // Set through the world position, because the copy may hang under a different parent than its
  // source.
  copy->gameObject()->transform().SetPosition(source->gameObject()->transform().Position());
  return copy;
}

void MGCardManager::Acquire(int32_t firstID, int32_t secondID, engine::Vec3 target,
                            std::function<void()> onComplete) {
  // Without a flight root the copies go beside the current card root, which still keeps them out
  // of its grid layout.
  engine::GameObject* parent =
      _flightRoot ? _flightRoot.Get() : (_cardRoot ? _cardRoot->Parent() : nullptr);
  // The count and the callback are shared, since both landings happen after this method has
  // returned. Two copies count 1, then 2. If only one flies, the missing one is added below, so
  // its landing makes 2. If none flies, the callback runs before returning.
  auto arrived = std::make_shared<int>(0);
  auto done = std::make_shared<std::function<void()>>(std::move(onComplete));
  int flying = 0;
  // The grid lays its cells out when it is drawn: lay it out now so the copies start where
  // their cards lie, whatever was drawn last.
  if (auto* rect = engine::ui::RectTransform::Of(_cardRoot.Get()))
    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
  for (int32_t id : {firstID, secondID}) {
    MGCard* card = GetMGCard(id);
    if (!card) continue;
    // The copy takes the card's place before the card leaves the grid's layout.
    MGCard* copy = DuplicateCard(card, parent);
    // Only the view is switched off; the card object stays active and holds its cell.
    card->Acquire();
    if (!copy) continue;
    ++flying;
    // A new card starts with the status FaceDown, so the copy has to be turned to show its face in
    // flight.
    copy->FaceUp();
    engine::Ref<MGCard> ref(copy);
    copy->Move(target, FlightSeconds, true, [ref, arrived, done] {
      if (ref) engine::Destroy(ref->gameObject());
      // The second copy to land ends the flight.
      if (++*arrived == 2 && *done) (*done)();
    });
  }
  // A pair the grid cannot show still ends its flight.
  *arrived += 2 - flying;
  if (flying == 0 && *done) (*done)();
}

void MGCardManager::SyncGameData(int32_t firstID, int32_t secondID) {
  // An id of 0 stands for no pick.
  for (int32_t id : {firstID, secondID})
    if (id != 0) FaceUp(id);
  MGGameDataManager* data = MGGameDataManager::Instance();
  if (!data) return;
  for (const auto& card : _mgCardList) {
    if (!card) continue;
    const MGCardData* record = data->GetCardData(card->CardData().card_id);
    if (record && record->IsAcquired()) card->Acquire();
  }
}

// Acts on the chosen layout's root only. Before Initialize() the call has no effect, and a rebuild
// onto another layout does not carry the setting over.
void MGCardManager::SetInteractable(bool interactable) {
  if (!_cardRoot) return;
  if (auto* group = _cardRoot->GetComponent<engine::ui::CanvasGroup>())
    group->interactable = interactable;
}

// Also false while there is no grid or its root lacks a canvas group.
bool MGCardManager::IsInteractable() const {
  auto* group = _cardRoot ? _cardRoot->GetComponent<engine::ui::CanvasGroup>() : nullptr;
  return group && group->interactable;
}

void MGCardManager::SetVisible(bool visible) {
  if (_gridCanvas) _gridCanvas->SetActive(visible);
}

void MGCardManager::DebugFaceUpAll() {
  for (const auto& card : _mgCardList)
    if (card) card->FaceUp();
}

void MGCardManager::DebugFaceDownAll() {
  for (const auto& card : _mgCardList)
    if (card) card->FaceDown();
}

}  // namespace memorygame
