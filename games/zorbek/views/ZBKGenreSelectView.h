/*
 * Declares the genre dialog, whose parts are filled in by Build and whose rows are made by Init
 * through a replaceable builder function.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "games/zorbek/data/ZBKMasterData.h"
#include "ui/anim/UIAnimation.h"

namespace engine {
class GameObject;
namespace ui {
class ToggleGroup;
}
}  // namespace engine

namespace zorbek {

class ZBKGenreSelectCellView;

// The genre list of the theme modes: one toggle per genre; a pick closes the list.
class ZBKGenreSelectView : public engine::Behaviour {
 public:
  using CellBuilder = engine::GameObject* (*)(engine::GameObject*);

  // Parent of the rows; Init destroys whatever is under it.
  engine::Ref<engine::GameObject> _content;
  // Must return a row carrying a ZBKGenreSelectCellView; a result without one is skipped and
  // cannot be picked.
  CellBuilder _cellPrefab = nullptr;
  engine::Ref<engine::ui::ToggleGroup> _toggleGroup;
  engine::Ref<UIAnimation> _bgAnimation;
  engine::Ref<UIAnimation> _dialogAnimation;

  void Init(int32_t selectedGenreID, const std::vector<ZBKGenreData>& genre_data,
            std::function<void(int32_t)> onClickCellEvent);
  void Open();
  void OnClickClose();
  // The pointers belong to the rows, so do not keep them across another Init.
  std::vector<ZBKGenreSelectCellView*> Cells() const;

  static ZBKGenreSelectView* Build(engine::GameObject* parent);

 private:
  // The close button's connection, kept with the view.
  std::vector<engine::Connection> _connections;
};

}  // namespace zorbek
