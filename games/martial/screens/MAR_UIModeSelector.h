/*
 * Declares the mode card and the selector screen that owns its data. The selector holds the
 * filtered mode list and the page index, while the card keeps only a reference back and reads the
 * current mode whenever it is told to refill. Build has to come before Init, which uses the child
 * references that Build assigns, and Reset has to supply the modes before Show, which otherwise
 * presents the screen without a card.
 */
#pragma once
#include <functional>
#include <vector>

#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "engine/render/Sprite.h"
#include "games/martial/core/MAR_TableData.h"
#include "games/martial/flow/MAR_FlowScreens.h"
#include "games/martial/screens/MAR_UIBase.h"

namespace engine::ui {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace martial {

class MAR_UIArrow;
class MAR_UIButton;
class MAR_UIDots;
class MAR_UIHeader;
class MAR_UIModeSelector;

// The selector's card: a mode's picture, title, description, player range and the
// recommended badge.
class MAR_UIMode : public engine::Behaviour {
 public:
  // Until this is set, Reset finds no mode and leaves the card's texts alone.
  void Init(MAR_UIModeSelector* uiModeSelector) { _uiModeSelector = uiModeSelector; }
  void ResetLocalize();
  void Reset();
  void Show(std::function<void()> action, float d);
  void Hide(std::function<void()> action, float d);
  void Scroll(int direction, std::function<void()> action, float d);
  // Plays the page turn without changing the selector's page index; the refill shows whatever page
  // is current then.
  void Next(std::function<void()> action) { Scroll(+1, std::move(action), 0.15f); }
  void Prev(std::function<void()> action) { Scroll(-1, std::move(action), 0.15f); }
  // "2-4", or one number when both ends are equal.
  static std::string RangeText(int min, int max);

  engine::Ref<engine::ui::Image> thumb;
  engine::Ref<engine::ui::Text> titleLabel;
  engine::Ref<engine::ui::Text> descriptionLabel;
  engine::Ref<engine::ui::Text> playerCountLabel;
  // Hidden by scale 0 and shown by scale 1.
  engine::Ref<engine::ui::RectTransform> recommended;
  engine::Ref<engine::ui::Text> recommendedLabel;
  engine::Ref<engine::ui::CanvasGroup> group;
  // The page turn in progress; Show, Hide and Scroll each kill it before they start their own
  // motion.
  engine::Sequence seq;

 private:
  engine::ui::RectTransform* rect() const;
  engine::Ref<MAR_UIModeSelector> _uiModeSelector;
};

// The friend match's mode choice: one card a page in a ring, the room's player count, and the
// master's OK while the count fits the mode.
class MAR_UIModeSelector : public MAR_UIModeSelectorScreen {
 public:
  static constexpr const char* TemplateName = "MAR_UIModeSelector";
  // The length of one half of a turn, so a full page change takes 0.3 seconds.
  static constexpr float PageSeconds = 0.15f;
  // Counted from the end of the card's entrance, not from the call to Selected.
  static constexpr float SelectedHoldSeconds = 1;

  void Init() override;
  void ResetLocalize() override;
  void Reset(const std::vector<MAR_ModeData>& modeDataList) override;
  void Show(std::function<void()> action, float d) override;
  void Hide(std::function<void()> action, float d) override;
  void Selected(const MAR_ModeData& modeData, std::function<void()> action);
  // With no mode there is nothing to present, so the flow goes straight on to `next`; an empty
  // `next` is accepted.
  void Selected(const MAR_ModeData* mode, std::function<void()> next) override {
    if (mode)
      Selected(*mode, std::move(next));
    else if (next)
      next();
  }
  const MAR_ModeData* GetCurrentModeData() const;
  engine::render::SpritePtr GetCurrentModeSprite() const;
  bool IsRecommendation(int idx) const;
  bool IsCurrentRecommendation() const { return IsRecommendation(pageIdx); }
  void ResetPlayerCountLabel();
  void UpdatePlayerCount();
  void UpdateOkButtonActive();
  void OnScrollLeft();
  void OnScrollRight();
  void OnOk();
  // Show and Selected ask this to choose the path without a card.
  bool HasPages() const { return !_modeDataList.empty(); }

  static engine::GameObject* Build(engine::GameObject* parent);

  engine::Ref<MAR_UIHeader> uiHeader;
  engine::Ref<engine::ui::RectTransform> playerCount;
  engine::Ref<engine::ui::Text> playerCountLabel;
  engine::Ref<MAR_UIMode> uiMode;
  engine::Ref<MAR_UIArrow> uiArrow;
  engine::Ref<MAR_UIDots> uiDots;
  engine::Ref<engine::ui::Text> infoLabel;
  engine::Ref<MAR_UIButton> okButton;
  std::vector<engine::render::SpritePtr> modeSpriteList;
  // Holds just the modes flagged for selection. Reset rebuilds it, which ends the life of pointers
  // from GetCurrentModeData.
  std::vector<MAR_ModeData> _modeDataList;
  // An index into _modeDataList. It is 0 for an empty list too, so readers must check the range.
  int pageIdx = 0;

 private:
  void Page(int step);
  // Filled near the end of Show and emptied by Hide, so the player count is followed only while
  // the screen is up.
  std::vector<engine::Connection> _playerListeners;
};

}  // namespace martial
