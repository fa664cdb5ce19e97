#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "frame/scenes/Template.h"
#include "ui/icons/PlayerIconWithScore.h"

namespace common {

// A horizontal row of score icons, with the animations of a ranking change and of a swap.
// The animations move objects only: the list keeps its order and the icons their data.
class PlayerIconScrollView : public engine::Behaviour {
 public:
  struct ChangeIconsParam {
    // Moves `rankChange` places towards the front (negative: backwards).
    struct RankChange {
      int32_t userID = 0;
      int rankChange = 0;
    };
    std::vector<RankChange> focusList;
    std::vector<RankChange> moveList;
  };

  static constexpr float SlideSeconds = 0.5f;
  static constexpr float RiseSeconds = 0.3f;
  static constexpr float ScaleSeconds = 0.3f;
  static constexpr float SwapStepSeconds = 1.0f;
  static constexpr float SwapRise = 100;
  static constexpr int RankUpOffsetY = 0;
  static constexpr float RankUpScale = 1.5f;
  static constexpr int RankDownOffsetY = -250;
  static constexpr float RankDownScale = 1;

  // Null, with an error logged, when the icon template cannot be made.
  PlayerIconWithScore* AddIcon(
      int32_t userID,
      PlayerIconWithScore::FrameColor frameColor = PlayerIconWithScore::FrameColor::White,
      bool showName = false, bool showScore = false, int score = 0, float scale = 1);
  void RemoveAllIcons();
  void SetScore(int32_t userID, int score);
  PlayerIconWithScore* GetIcon(int32_t userID) const;
  PlayerIconWithScore* GetIconByIndex(int index) const;
  int IconCount() const { return static_cast<int>(_iconList.size()); }
  void Show();
  void Hide();
  void SetIntercatble(bool interactable);

  void ChangeIconPosition(int32_t userID1, int32_t userID2);
  void PlayRankUpAnimation(const ChangeIconsParam& param, std::function<void()> onComplete = {});
  void PlayRankDownAnimation(const ChangeIconsParam& param, std::function<void()> onComplete = {});
  // With an empty row, focus list or move list nothing plays and onComplete is not called.
  void PlayRankChangeAnimation(const ChangeIconsParam& param, int offsetY, float scale,
                               std::function<void()> onComplete = {});

  void SetContentRoot(engine::GameObject* root) { _contentRoot = root; }
  engine::GameObject* ContentRoot() const { return _contentRoot.Get(); }
  void SetIconPrefab(TemplatePtr prefab) { _iconPrefab = std::move(prefab); }

 private:
  int IndexOf(const PlayerIconWithScore* icon) const;
  // A sequence that ends quietly with this view.
  engine::Sequence NewSequence();

  engine::Ref<engine::GameObject> _contentRoot;
  TemplatePtr _iconPrefab;
  std::vector<engine::Ref<PlayerIconWithScore>> _iconList;
};

}  // namespace common
