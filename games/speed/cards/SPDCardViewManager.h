/*
 * Interface of the card table, which refers to one controller for the hands and one for the piles
 * and takes the game record as input for both. Moves to a pile are named by user, card and
 * placement id, while selection and the return to the hand work on the card view itself.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Timers.h"
#include "ui/cards/CardManager.h"

namespace speed {

// Forward declarations are enough while this header uses these types only through pointers,
// references and Ref; code that reaches into their members needs their own headers.
class SPDCardView;
class SPDFieldCardPos;
class SPDFieldCardViewController;
class SPDPlayerCardViewController;
struct SPDGameData;

// The card table: every hand and pile on screen, the drop of a dragged card (sent to the
// server, never judged here) and the flights of played, dealt and refused cards.
class SPDCardViewManager : public common::CardManager<SPDCardViewManager> {
 public:
  static constexpr float MoveDuration = 0.2f;
  static constexpr float ResizeDuration = 0.1f;
  static constexpr float DealStart = 600;

  engine::Ref<engine::GameObject> _playerCardRoot;
  engine::Ref<engine::GameObject> _fieldCardRoot;
  engine::Ref<SPDPlayerCardViewController> _playerCardViewController;
  engine::Ref<SPDFieldCardViewController> _fieldCardViewController;
  std::vector<SPDCardView*> _cardViewList;  // never used

  void Initialize(const SPDGameData& record, bool forceInit);
  bool IsInitialized() const { return _initialize; }
  void InitPlayerCardView();
  void InitFieldCardView(const SPDGameData& record);
  void UpdatePlayerCardView(const SPDGameData& record);
  void UpdateFieldCardView(const SPDGameData& record, bool isDealt,
                           std::function<void()> dealtOnComplete = nullptr);
  void OnSelectCard(SPDCardView* view);
  void OnSelectUpCard(SPDCardView* view);
  void BackToHand(SPDCardView* view);
  void MoveToField(int32_t userID, int32_t cardID, int32_t placementID,
                   std::function<void()> onComplete);
  SPDFieldCardPos* GetFieldCardPos(int32_t placementID) const;
  void BlockPlayCards();
  void UnBlockPlayCards();
  bool IsBlockPlayCards() const;

 private:
  int RandomTilt();

  bool _initialize = false;
  // Seeded once when the manager is constructed; later draws advance this one state.
  std::mt19937 _random{std::random_device{}()};
  engine::rx::Disposable _dealtTimer;
};

}  // namespace speed
