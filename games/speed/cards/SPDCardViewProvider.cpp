/*
 * Turns cached card data into sized, initialised card views and passes their selection events on.
 * The id overloads look the card up, pick its kind and end in CreateCardView, which builds the
 * object through the base provider. Events come back through the two OnSelect methods to whichever
 * listeners are set at that moment.
 */
#include "games/speed/cards/SPDCardViewProvider.h"

#include "engine/ui/RectTransform.h"
#include "games/speed/cards/SPDCardView.h"
#include "games/speed/data/SPDGameDataManager.h"
#include "server/NetworkManager.h"

namespace speed {

engine::GameObject* SPDCardViewProvider::CreateCardView(const SPDCardData& card, bool touchEnable,
                                                        CardType type) {
  engine::GameObject* made = common::CardViewProvider<SPDCardViewProvider>::CreateCardView(card);
  auto* view = made ? made->GetComponent<SPDCardView>() : nullptr;
  // An object without an SPDCardView is returned unsized and uninitialised, and a failed creation
  // is returned as null.
  if (!view) return made;
  if (auto* rect = view->RectTransform()) rect->SetSizeDelta(GetCardSize(type));
  // The callbacks capture this provider, so it must outlive the views it makes.
  view->Initialize(
      card, touchEnable, [this](SPDCardView* v) { OnSelectCardView(v); },
      [this](SPDCardView* v) { OnSelectUpCardView(v); });
  return made;
}

engine::GameObject* SPDCardViewProvider::CreateHandCardView(int32_t cardID) {
  SPDGameDataManager* data = SPDGameDataManager::Instance();
  const SPDCardData* card = data ? data->GetCardData(cardID) : nullptr;
  if (!card) return nullptr;
  // Touch needs both a card of the current player and a client that is not observing.
  if (data->IsCurrentCard(cardID))
    return CreateCardView(*card, !NetworkManager::IsObserver(), CardType::CurrentPlayerCard);
  return CreateCardView(*card, false, CardType::OtherPlayerCard);
}

engine::GameObject* SPDCardViewProvider::CreateFieldCardView(int32_t cardID) {
  SPDGameDataManager* data = SPDGameDataManager::Instance();
  const SPDCardData* card = data ? data->GetCardData(cardID) : nullptr;
  return card ? CreateFieldCardView(*card) : nullptr;
}

engine::GameObject* SPDCardViewProvider::CreateFieldCardView(const SPDCardData& card) {
  return CreateCardView(card, false, CardType::FieldCard);
}

void SPDCardViewProvider::OnSelectCardView(SPDCardView* view) {
  if (_onSelectListener) _onSelectListener(view);
}

void SPDCardViewProvider::OnSelectUpCardView(SPDCardView* view) {
  if (_onSelectUpListener) _onSelectUpListener(view);
}

}  // namespace speed
