/*
 * Declares the final result screen in two parts: a cell that shows one drawing with its labels,
 * and a view that keeps a list of such cells beside its grid. The view receives its role, the game
 * record and both click handlers through Init, and afterwards its parts are switched on and off
 * separately, so the same screen can also be arranged for a share picture. Each of these switches
 * goes through one null-tolerant helper, and the matching queries treat a missing object as not
 * shown.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/render/Texture.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Text.h"
#include "games/drawing_quiz/data/DQGameData.h"
#include "ui/icons/UIIconRank.h"
#include "ui/share/ShareController.h"
#include "ui/share/UIDrawingPicturePanel.h"
#include "ui/widgets/GridLayoutGroupParamTable.h"

namespace drawing_quiz {

// One player's final drawing with name, theme, rank and points.
class DQResultDrawingPictureCellView : public engine::Behaviour {
 public:
  void Init(const engine::render::TexturePtr& texture, const std::string& userName,
            const std::string& themeName, int rank, int score);
  void ShowScore();
  void HideScore();
  // Reads the name back from the label instead of a stored copy, so it is exactly what the cell
  // displays, and an empty string while no label is attached.
  std::string UserName() const { return _userNameText ? _userNameText->text() : ""; }
  // Returns a reference to the cell's own member, so it must not be kept beyond the life of the
  // cell.
  const engine::render::TexturePtr& Texture() const { return _texture; }

  static engine::GameObject* Build(engine::GameObject* parent);

  engine::Ref<common::ui::UIDrawingPicturePanel> _dpPanel;
  engine::Ref<engine::ui::Text> _userNameText;
  engine::Ref<engine::ui::Text> _themeNameText;
  engine::Ref<common::ui::UIIconRank> _iconRank;
  engine::Ref<engine::ui::Text> _scoreText;

 private:
  engine::render::TexturePtr _texture;
};

// The final result: every drawing in a grid by rank, share and play again (owner) or the
// wait-for-host text.
class DQResultView : public engine::Behaviour {
 public:
  static constexpr const char* TemplateName = "DQResultView";
  static constexpr engine::Vec3 ShareOffset{0, -40.88f, 0};
  static constexpr engine::Vec2 CellSize{320, 430};

  void Init(bool isOwner, const DQGameData& record,
            std::function<void(common::ShareController::Param)> onClickShare,
            std::function<void()> onClickPlayAgain);
  // Switches the one root object that AreButtonsShown also reads, so the two always agree.
  void HideButtons() { SetShown(_buttonRoot.Get(), false); }
  // The title with its band, which the share picture leaves to the share layout's logo.
  void ShowTitleText() { SetShown(_titleBand.Get(), true); }
  void HideTitleText() { SetShown(_titleBand.Get(), false); }
  void ShowLogo() { SetShown(_logo.Get(), true); }
  void HideLogo() { SetShown(_logo.Get(), false); }
  void OnClickShare();
  void OnClickPlayAgain();

  // This is the live list, not a copy: a caller that holds the reference sees later changes, and
  // its iterators end with any change that reallocates the vector.
  const std::vector<engine::Ref<DQResultDrawingPictureCellView>>& Cells() const { return _cells; }
  engine::ui::GridLayoutGroup* Grid() const { return _gridLayoutGroup.Get(); }
  bool AreButtonsShown() const { return _buttonRoot && _buttonRoot->ActiveSelf(); }
  bool IsPlayAgainShown() const { return _buttonPlayAgainObj && _buttonPlayAgainObj->ActiveSelf(); }
  bool IsWaitHostShown() const { return _textWaitHostObj && _textWaitHostObj->ActiveSelf(); }
  engine::GameObject* ShareRoot() const { return _shareRoot.Get(); }

  // The grid's settings for 1 to 8 players.
  static common::GridLayoutGroupParamTable GridTable();
  static engine::GameObject* Build(engine::GameObject* parent);

  common::GridLayoutGroupParamTable _gridLayoutGroupParamTabl;
  engine::Ref<engine::ui::GridLayoutGroup> _gridLayoutGroup;
  engine::Ref<engine::GameObject> _drawingPictureCellRoot;
  engine::Ref<engine::ui::Text> _titleText;
  engine::Ref<engine::GameObject> _titleBand;
  engine::Ref<engine::GameObject> _buttonPlayAgainObj;
  engine::Ref<engine::GameObject> _textWaitHostObj;
  engine::Ref<engine::GameObject> _shareRoot;
  engine::Ref<engine::GameObject> _buttonRoot;
  engine::Ref<engine::GameObject> _logo;

 private:
  // The null test lets the show and hide calls run on a view whose references are not filled in;
  // such a call simply does nothing.
  static void SetShown(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
  }
  // Calling an empty std::function throws, so both handlers need a test before they are invoked.
  std::function<void(common::ShareController::Param)> _onClickShare;
  std::function<void()> _onClickPlayAgain;
  std::vector<engine::Ref<DQResultDrawingPictureCellView>> _cells;
};

}  // namespace drawing_quiz
