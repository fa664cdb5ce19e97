/*
 * Builds the pile layout that fits a game record and routes cards to piles by placement id. The
 * controller instantiates the layout and fills it by index, which also gives each pile its id;
 * later calls find piles by that id alone. Before Init and after Clear there is no layout, so
 * lookups return null and added cards are ignored.
 */
#include "games/speed/cards/SPDFieldCardView.h"

#include <string>

#include "frame/scenes/Template.h"
#include "games/speed/cards/SPDCardViewProvider.h"
#include "games/speed/cards/SPDFieldCardPos.h"
#include "games/speed/data/SPDGameData.h"

namespace speed {

// The index is the pile's place in the layout. This overload also stores the placement id, which
// the other one relies on.
void SPDFieldCardView::SetCardView(engine::GameObject* card, size_t index, int32_t placementID) {
  if (index >= _fieldCardPos.size() || !_fieldCardPos[index]) return;
  _fieldCardPos[index]->SetFieldCardView(card, placementID);
}

void SPDFieldCardView::SetCardView(engine::GameObject* card, int32_t placementID) {
  if (SPDFieldCardPos* pos = GetSPDFieldCardPos(placementID)) pos->SetFieldCardView(card);
}

SPDFieldCardPos* SPDFieldCardView::GetSPDFieldCardPos(int32_t placementID) const {
  for (const auto& pos : _fieldCardPos)
    if (pos && pos->PlacementID() == placementID) return pos.Get();
  return nullptr;
}

// An earlier layout is not removed here, so call Clear before building again.
void SPDFieldCardViewController::Init(const SPDGameData& record) {
  // Any count other than 3 or 4 takes the two-pile layout.
  std::string name = record.number_of_fields == 4   ? "SPDFieldCardView_4"
                     : record.number_of_fields == 3 ? "SPDFieldCardView_3"
                                                    : "SPDFieldCardView_2";
  engine::GameObject* layout = Template(name, name).Instantiate(gameObject());
  _fieldCardView = layout ? layout->GetComponent<SPDFieldCardView>() : nullptr;
  SPDFieldCardView* view = _fieldCardView.Get();
  SPDCardViewProvider* provider = SPDCardViewProvider::Instance();
  if (!view || !provider) return;
  for (size_t i = 0; i < record.field_list.size(); ++i) {
    const auto& field = record.field_list[i];
    // The id is set before any card is laid, so a pile whose card list is empty can still be found
    // by placement id.
    if (i < view->_fieldCardPos.size() && view->_fieldCardPos[i])
      view->_fieldCardPos[i]->_placementID = field.placement_id;
    for (int32_t id : field.card_id_list)
      view->SetCardView(provider->CreateFieldCardView(id), i, field.placement_id);
  }
}

void SPDFieldCardViewController::Clear() {
  if (SPDFieldCardView* view = _fieldCardView.Get()) {
    // Destruction is deferred, so the layout is switched off first to disappear at once.
    view->gameObject()->SetActive(false);
    engine::Destroy(view->gameObject());
  }
  _fieldCardView = nullptr;
}

SPDFieldCardPos* SPDFieldCardViewController::GetSPDFieldCardPos(int32_t placementID) const {
  SPDFieldCardView* view = _fieldCardView.Get();
  return view ? view->GetSPDFieldCardPos(placementID) : nullptr;
}

SPDCardView* SPDFieldCardViewController::GetLastCardView(int32_t placementID) const {
  SPDFieldCardPos* pos = GetSPDFieldCardPos(placementID);
  return pos ? pos->GetLastCardView() : nullptr;
}

void SPDFieldCardViewController::SetCardView(engine::GameObject* card, int32_t placementID) {
  if (SPDFieldCardView* view = _fieldCardView.Get()) view->SetCardView(card, placementID);
}

}  // namespace speed
