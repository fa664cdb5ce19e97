#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/render/Sprite.h"
#include "frame/data/Constants.h"
#include "frame/scenes/SingletonMonoBehaviour.h"
#include "games/memory_game/data/MGCardData.h"
#include "games/memory_game/grid/MGCard.h"

namespace memorygame {

// The card grid: builds the dealt cards on the layout that fits their number, turns them as the
// scene root says, hides taken ones and flies copies of a taken pair to the taker's icon. It
// decides nothing itself.
class MGCardManager : public SingletonMonoBehaviour<MGCardManager> {
 public:
  static constexpr const char* CardTemplate = "MGCard";
  static constexpr const char* BackSpriteName = "card";
  static constexpr int LayoutCount = 5;
  // The largest card count of each layout but the last, which takes the rest.
  static constexpr std::array<int, LayoutCount - 1> LayoutLimits{12, 16, 20, 30};
  static constexpr float FlightSeconds = 0.3f;
  using Listener = std::function<void(MGCard*)>;

  // The layout roots, smallest first; each carries a grid layout and a canvas group.
  std::array<engine::Ref<engine::GameObject>, LayoutCount> _cardRoots;
  // The grid's own canvas, shown only during play.
  engine::Ref<engine::GameObject> _gridCanvas;
  // Where a taken pair's copies fly: a canvas over the icons and the turn banner, laid out
  // like the grid so that a copy starts where its card lies.
  engine::Ref<engine::GameObject> _flightRoot;

  // The layout for `count` cards: 12 or fewer 0, up to 16 1, up to 20 2, up to 30 3, else 4.
  static int LayoutIndex(size_t count);
  // The face's sprite name, "club_7" for a spade 7; empty for a joker.
  static std::string FrontSpriteName(common::Constants::PlayingCardType type, int number);

  // Builds the grid, unless it is built already and `force` is false.
  void Initialize(const std::vector<MGCardData>& cards,
                  std::shared_ptr<engine::render::SpriteAtlas> atlas, bool force);
  bool IsInitialized() const { return _initialize; }
  engine::GameObject* CardRoot() const { return _cardRoot.Get(); }
  const std::vector<engine::Ref<MGCard>>& MGCardList() const { return _mgCardList; }
  void SetOnClickCardListener(Listener listener) { _onClickCardListener = std::move(listener); }

  void SetMGCardData(const MGCardData& data, bool faceDown);
  MGCard* GetMGCard(int32_t cardID) const;
  void FaceUp(int32_t cardID, const std::function<void()>& onComplete = nullptr);
  void FaceDown(int32_t cardID, const std::function<void()>& onComplete = nullptr);
  // Hides both cards and flies face-up copies of them to `target`; onComplete once both land.
  void Acquire(int32_t firstID, int32_t secondID, engine::Vec3 target,
               std::function<void()> onComplete);
  MGCard* DuplicateCard(MGCard* card, engine::GameObject* parent);
  // Shows the picks face up and hides every card the live record has as taken.
  void SyncGameData(int32_t firstID, int32_t secondID);
  void SetInteractable(bool interactable);
  bool IsInteractable() const;
  // Shows or hides the whole grid (it shows only during play).
  void SetVisible(bool visible);
  void DebugFaceUpAll();
  void DebugFaceDownAll();

 protected:
  void OnClickCard(MGCard* card);

 private:
  void CreateCardObj(const std::vector<MGCardData>& cards);
  void SetSprites(MGCardData& data) const;
  MGCard* MakeCard(const MGCardData& data, engine::GameObject* parent);

  engine::Ref<engine::GameObject> _cardRoot;
  Listener _onClickCardListener;
  std::vector<engine::Ref<MGCard>> _mgCardList;
  bool _initialize = false;
  std::shared_ptr<engine::render::SpriteAtlas> _cardsAtlas;
};

}  // namespace memorygame
