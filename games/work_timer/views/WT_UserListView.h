#pragma once
#include <functional>
#include <vector>

#include "engine/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "games/work_timer/data/WTGameData.h"
#include "games/work_timer/views/WT_UIBase.h"

namespace work_timer {

class WT_UserListCell;

// The members, the local user's cell first, one cell per member of the record.
class WT_UserListView : public WT_UIBase {
 public:
  void Init() override;
  void Show(std::function<void()> onComplete = {}) override;
  void Hide(std::function<void()> onComplete = {}) override;
  void SetData(const WTGameData& data);

  std::vector<WT_UserListCell*> Cells() const;
  WT_UserListCell* CellOf(int32_t userID) const;

  engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
  engine::Ref<engine::GameObject> _contentRoot;
  std::function<engine::GameObject*(engine::GameObject* parent)> _cellPrefab;
  // Opens the local user's comment dialog for his member record.
  std::function<void(int32_t userID)> _onClickOwnComment;
  float _cellHeight = 200;

 private:
  WT_UserListCell* CreateCell(const WTUserData& member);
};

}  // namespace work_timer
