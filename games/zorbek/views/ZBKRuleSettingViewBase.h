#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "games/zorbek/data/Constants.h"
#include "games/zorbek/data/ZBKMasterData.h"
#include "ui/anim/UIAnimation.h"
#include "ui/widgets/UINumberOfSelectController.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace zorbek {

// The owner's rule view of one mode: the hole and loss counts (losses always below the
// holes), and in the theme modes the genre; the start button hands them to the state.
class ZBKRuleSettingViewBase : public engine::Behaviour {
 public:
  using GameStartListener = std::function<void(int32_t, int32_t, int32_t)>;

  engine::Ref<engine::ui::Text> _headerTitleText;
  engine::Ref<UINumberOfSelectController> _holesController;
  engine::Ref<UINumberOfSelectController> _lossesController;
  engine::Ref<UIAnimation> _animation;
  std::function<void()> _onClickReturnListener;
  GameStartListener _onClickGameStartListener;

  virtual void Init(Constants::GameMode gameMode, const ZBKMasterData& masterData);
  void OnClickReturn();
  void OnClickGameStart();

  // The entries of the table at least as large as the number of players, in order.
  static std::vector<int32_t> RangeLimitNumberOfHolesTable(
      const std::vector<int32_t>& numberOfHolesTable, int32_t defaultNumberOfHoles,
      int32_t numberOfUsers);
  // The holes the view offers to P players: the whole table when its first entry suffices,
  // else the entries ≥ P, and the largest entry when none is.
  static std::vector<int32_t> OfferedHoles(const std::vector<int32_t>& table, int32_t players);
  // The loss counts below `holes`; the smallest entry alone when none is.
  static std::vector<int32_t> OfferedLosses(const std::vector<int32_t>& table, int32_t holes);
  // The debug self-check of the holes filter; logs its verdict.
  static void Test(const ZBKMasterData& masterData);

  Constants::GameMode GameMode() const { return _gameMode; }
  int32_t NumberOfHoles() const { return _numberOfHoles; }
  int32_t NumberOfLosses() const { return _numberOfLosses; }
  int32_t GenreID() const { return _genreID; }

 protected:
  // The panel every variant shares; the variants add their rows below the two counts.
  static engine::GameObject* BuildPanel(engine::GameObject* root, ZBKRuleSettingViewBase* view);

  Constants::GameMode _gameMode = Constants::GameMode::None;
  int32_t _numberOfHoles = 0;
  int32_t _numberOfLosses = 0;
  int32_t _genreID = 0;
  ZBKMasterData _masterData;
  std::vector<engine::Connection> _connections;

 private:
  void NarrowLosses();
};

}  // namespace zorbek
