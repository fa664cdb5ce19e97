/*
 * Declares the ranking view, whose owner supplies the click callbacks while the view supplies the
 * rows and the object to be shared. One of the two Init methods must run before the buttons do
 * anything, since it both stores the callbacks and connects the clicks.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "games/speed/data/SPDCardData.h"
#include "games/speed/result/SPDResultUserItem.h"
#include "ui/share/ShareController.h"

namespace speed {

// The ranking by rank with the server's clear times, and share, play again and other games.
class SPDGameResult : public engine::Behaviour {
 public:
  static constexpr const char* UserItemTemplate = "SPDResultUserItem";
  using ShareAction = std::function<void(const common::ShareController::Param&)>;

  // The code checks the three buttons and _buttonObject for null before use, so a layout may leave
  // them out. _userItemRoot becomes the parent of the rows.
  engine::Ref<engine::GameObject> _userItemRoot;
  engine::Ref<engine::GameObject> _shareRoot;
  engine::Ref<engine::GameObject> _buttonObject;
  engine::Ref<engine::ui::Button> _shareButton;
  engine::Ref<engine::ui::Button> _playAgainButton;
  engine::Ref<engine::ui::Button> _playOtherGamesButton;

  void Init(ShareAction onClickShare, std::function<void()> onClickPlayAgain,
            std::function<void()> onClickPlayOtherGames);
  // The test screen's rows: hands in the given order, times from `startTime`.
  void InitWithDummyData(ShareAction onClickShare, std::function<void()> onClickPlayAgain,
                         int64_t startTime, const std::vector<SPDHandCardData>& hands);
  void OnClickShare();
  void OnClickPlayAgain();
  void OnClickPlayOtherGames();
  void HideButtons();
  const std::vector<engine::Ref<SPDResultUserItem>>& Items() const { return _items; }

 private:
  SPDResultUserItem* AddRow();
  void BindButtons();

  // May be empty; the OnClick methods test each callback before calling it.
  ShareAction _onClickShare;
  std::function<void()> _onClickPlayAgain;
  std::function<void()> _onClickPlayOtherGames;
  // In display order: by rank after Init, in the given order after InitWithDummyData.
  std::vector<engine::Ref<SPDResultUserItem>> _items;
  engine::Connection _share, _again, _others;
};

}  // namespace speed
