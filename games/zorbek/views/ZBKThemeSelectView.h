/*
 * Declares the theme list of a turn together with its confirmation dialog. Build must have set the
 * content and the builders before Init can list themes, and the dialog member stays empty until
 * OpenDialog first needs it.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "games/zorbek/data/ZBKGameData.h"
#include "ui/anim/UIAnimation.h"

namespace engine {
class GameObject;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace zorbek {

class ZBKThemeSelectCellView;
class ZBKThemeSelectDialogView;

// The select mode's theme list of one turn, and its confirmation dialog mirrored on every
// device.
class ZBKThemeSelectView : public engine::Behaviour {
 public:
  static constexpr const char* TemplateName = "ZBKThemeSelectView";
  // Also the height Build gives the list, before Init knows whose turn it is.
  static constexpr float CurrentUserListHeight = 950;
  static constexpr float OtherUserListHeight = 740;
  using Builder = engine::GameObject* (*)(engine::GameObject*);

  // When null, OpenDialog can only show a dialog that already exists.
  Builder _themeSelectDialogViewPrefab = nullptr;
  // The list's outer rect, not its content; Init changes its height.
  engine::Ref<engine::ui::RectTransform> _scrollViewRT;
  engine::Ref<engine::GameObject> _content;
  // When null, Init adjusts height and notice but adds no cells.
  Builder _cellPrefab = nullptr;
  engine::Ref<UIAnimation> _bgAnimation;
  engine::Ref<UIAnimation> _dialogAnimation;
  engine::Ref<engine::GameObject> _otherTurnText;
  // Kept after closing, so a later OpenDialog fills it again instead of building another.
  engine::Ref<ZBKThemeSelectDialogView> _themeSelectDialogView;

  void Open();
  void Init(int32_t selectThemeID, bool isCurrentOrderUser,
            const ZBKGameThemeDataArray& gameThemeDataArray,
            std::function<void(int32_t)> onValueChanged);
  void OpenDialog(int32_t themeID, bool isCurrentOrderUser, std::function<void()> onClickReturn,
                  std::function<void()> onClickDecision);
  // onComplete also runs when no dialog is open, then immediately.
  void CloseConfirmDialog(std::function<void()> onComplete);
  void Close(std::function<void()> onComplete);
  std::vector<ZBKThemeSelectCellView*> Cells() const;

  static engine::GameObject* Build(engine::GameObject* parent);
};

}  // namespace zorbek
