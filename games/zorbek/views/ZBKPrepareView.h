#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Disposable.h"
#include "engine/Object.h"
#include "games/zorbek/data/Constants.h"

class PlayerIcon;
namespace engine {
class GameObject;
namespace ui {
class GridLayoutGroup;
class Image;
}  // namespace ui
}  // namespace engine

namespace zorbek {

// One icon of the preparation grid, with the arrow to the next player.
class ZBKPrepareIconCellView : public engine::Behaviour {
 public:
  engine::Ref<PlayerIcon> _playerIcon;
  engine::Ref<engine::GameObject> _arrow;

  void Init(int32_t userID, bool showArrow);
  bool ArrowShown() const;
  static engine::GameObject* Build(engine::GameObject* parent);
};

// The preparation dialog: the mode's title, the players' icons in turn order three per row,
// and a bar that fills over three seconds of frame time.
class ZBKPrepareView : public engine::Behaviour {
 public:
  static constexpr const char* TemplateName = "ZBKPrepareView";
  static constexpr float FillSeconds = 3;
  static constexpr int Columns = 3;

  engine::GameObject* (*_iconCellPrefab)(engine::GameObject*) = &ZBKPrepareIconCellView::Build;
  engine::Ref<engine::GameObject> _iconCellRoot;
  engine::Ref<engine::ui::GridLayoutGroup> _gridLayoutGroup;
  engine::Ref<engine::ui::Image> _slider;
  engine::Ref<engine::GameObject> _dialogTitleNormal;
  engine::Ref<engine::GameObject> _dialogTitleRandom;
  engine::Ref<engine::GameObject> _dialogTitleSelect;
  float _progress = 0;
  engine::rx::Disposable _obs;

  void Init(Constants::GameMode gameMode, const std::vector<int32_t>& order,
            std::function<void()> loadComplete);
  std::vector<ZBKPrepareIconCellView*> Cells() const;
  float BarValue() const;

  static engine::GameObject* Build(engine::GameObject* parent);

 protected:
  void OnDestroy() override { _obs.Dispose(); }
};

}  // namespace zorbek
