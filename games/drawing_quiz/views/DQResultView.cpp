/*
 * Shows the final ranking as a grid of drawings, with buttons to share it and to play again. Build
 * makes the frame and stores a table of grid layouts. Init picks the layout for the number of
 * ranked players, rebuilds the cells from the record, the drawings and the user names, and shows
 * the play again button or the waiting text. The title, logo and grid lie under the share root,
 * which OnClickShare hands to the caller; the buttons lie outside it and so are not part of what
 * is shared.
 */
#include "games/drawing_quiz/views/DQResultView.h"

#include <string>
#include <utility>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "games/drawing_quiz/draw/DQDrawingManager.h"
#include "games/drawing_quiz/views/DQViewKit.h"
#include "server/UserDataManager.h"
#include "ui/icons/PlayerIconTemplates.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

namespace drawing_quiz {

void DQResultDrawingPictureCellView::Init(const engine::render::TexturePtr& texture,
                                          const std::string& userName, const std::string& themeName,
                                          int rank, int score) {
  if (texture) _texture = texture;
  if (_dpPanel) _dpPanel->SetTexture(texture);
  if (_userNameText) _userNameText->SetText(userName);
  if (_themeNameText) _themeNameText->SetText(themeName);
  if (_iconRank) _iconRank->SetRank(rank);
  if (_scoreText)
    _scoreText->SetText(viewkit::PointsText(score));
}

// Showing and hiding change only the active flag. The text written by Init stays, so the score can
// come back without a new Init.
void DQResultDrawingPictureCellView::ShowScore() {
  if (_scoreText) _scoreText->gameObject()->SetActive(true);
}

void DQResultDrawingPictureCellView::HideScore() {
  if (_scoreText) _scoreText->gameObject()->SetActive(false);
}

engine::GameObject* DQResultDrawingPictureCellView::Build(engine::GameObject* parent) {
  namespace kit = common::kit;
  const auto& theme = common::Theme::Current();
  // The position is only a start value: the grid layout on the parent places the cell. The size is
  // the same CellSize that Build gives the layout, so the offsets below fit the cell.
  auto* root = kit::Node(parent, "DQResultDrawingPictureCell", {0, 0}, DQResultView::CellSize);
  kit::Panel(root, theme.surface);
  auto* cell = root->AddComponent<DQResultDrawingPictureCellView>();
  auto* picture = kit::Node(root, "Picture", {0, 55}, {290, 290});
  auto* panel = picture->AddComponent<common::ui::UIDrawingPicturePanel>();
  // The panel component draws on this image, so it has to be connected before Init passes a
  // texture to it.
  panel->_picturePanel = kit::Panel(picture, engine::Color::White());
  cell->_dpPanel = panel;
  engine::GameObject* rank = common::PlayerIconTemplates::BuildUIIconRank(root);
  engine::ui::RectTransform::Of(rank)->SetAnchoredPosition({-125, 180});
  cell->_iconRank = rank->GetComponent<common::ui::UIIconRank>();
  cell->_userNameText = kit::LabelAt(root, "UserName", "", 34, theme.ink, {0, -125}, {300, 50});
  // One line: a long name ends in an ellipsis instead of wrapping over the theme and score.
  cell->_userNameText->SetEnableWordWrapping(false);
  cell->_userNameText->SetOverflowMode(engine::text::Overflow::Ellipsis);
  cell->_themeNameText =
      kit::LabelAt(root, "ThemeName", "", 30, theme.accentDark, {0, -165}, {300, 44});
  cell->_scoreText = kit::LabelAt(root, "Score", "", 34, theme.primary, {0, -200}, {300, 44});
  return root;
}

// One entry for each player count from 1 to 8, with the count as its id. The scale follows the
// number of columns more than the number of players: 3 players stand in one row of three at 1.0,
// while 4 stand two by two at 1.35.
common::GridLayoutGroupParamTable DQResultView::GridTable() {
  using C = engine::ui::GridLayoutGroup::Constraint;
  common::GridLayoutGroupParamTable table;
  // Spacing and top padding are given before scaling. Init scales the whole grid object, so they
  // grow with the cells: the 60 above a single player becomes 60 * 1.8 = 108.
  auto row = [&](int id, float scale, int columns, float sx, float sy, int top) {
    common::GridLayoutGroupParam p;
    p.id = id;
    p.scale = {scale, scale, 1};
    p.spacing = {sx, sy};
    p.padding = {0, 0, top, 0};
    p.constraint = C::FixedColumnCount;
    p.constraintCount = columns;
    table.param.push_back(p);
  };
  row(1, 1.8f, 1, 0, 0, 60);
  row(2, 1.4f, 2, 30, 0, 120);
  row(3, 1.0f, 3, 24, 30, 40);
  row(4, 1.35f, 2, 30, 30, 0);
  row(5, 1.0f, 3, 24, 30, 40);
  row(6, 1.0f, 3, 24, 30, 40);
  row(7, 0.78f, 4, 20, 30, 140);
  row(8, 0.78f, 4, 20, 30, 140);
  return table;
}

void DQResultView::Init(bool isOwner, const DQGameData& record,
                        std::function<void(common::ShareController::Param)> onClickShare,
                        std::function<void()> onClickPlayAgain) {
  _onClickShare = std::move(onClickShare);
  _onClickPlayAgain = std::move(onClickPlayAgain);
  // A record without a ranking is treated as an empty list, so no cells are made, while the
  // buttons are still set up below.
  const auto ranking = record.GetRanking().value_or(std::vector<DQGamePlayerDataWithRank>{});
  const common::GridLayoutGroupParam p =
      _gridLayoutGroupParamTabl.GetParam(static_cast<int>(ranking.size()));
  if (_gridLayoutGroup) {
    _gridLayoutGroup->transform().SetLocalScale(p.scale);
    _gridLayoutGroup->padding = {p.padding.left, p.padding.right, p.padding.top, p.padding.bottom};
    _gridLayoutGroup->spacing = p.spacing;
    _gridLayoutGroup->constraint = p.constraint;
    _gridLayoutGroup->constraintCount = p.constraintCount;
  }
  // Removes the cells of an earlier Init, so that a second result does not add its cells to the
  // first one's.
  for (const auto& cell : _cells)
    if (cell) engine::Destroy(cell->gameObject());
  _cells.clear();
  auto* users = common::UserDataManager::Instance();
  DQDrawingManager* drawings = DQDrawingManager::Instance();
  for (const DQGamePlayerDataWithRank& player : ranking) {
    engine::GameObject* go = DQResultDrawingPictureCellView::Build(_drawingPictureCellRoot.Get());
    auto* cell = go->GetComponent<DQResultDrawingPictureCellView>();
    // Each lookup has a fallback: no texture, an empty name or an empty theme. A player with
    // missing data still gets a cell with rank and points, and the grid keeps the number of cells
    // its layout was chosen for.
    cell->Init(drawings ? drawings->GetTexture(player.user_id) : nullptr,
               users ? users->GetPlayerName(player.user_id) : std::string(),
               record.GetThemeName(player.user_id).value_or(""), player.rank, player.point);
    _cells.emplace_back(cell);
  }
  // The two share one place beside the share button, so they take opposite values: the owner can
  // start again, the others see that they have to wait.
  viewkit::SetShown(_buttonPlayAgainObj.Get(), isOwner);
  viewkit::SetShown(_textWaitHostObj.Get(), !isOwner);
}

void DQResultView::OnClickShare() {
  // With no handler there is nobody to take the parameters, so none are put together.
  if (!_onClickShare) return;
  common::ShareController::Param param;
  param._shareObj = _shareRoot.Get();
  param._offset = ShareOffset;
  _onClickShare(param);
}

void DQResultView::OnClickPlayAgain() {
  if (_onClickPlayAgain) _onClickPlayAgain();
}

engine::GameObject* DQResultView::Build(engine::GameObject* parent) {
  namespace kit = common::kit;
  const auto& theme = common::Theme::Current();
  auto* root = kit::Fill(TemplateName, parent);
  auto* view = root->AddComponent<DQResultView>();
  // Init reads the layout from this copy, so it has to be filled before the first Init.
  view->_gridLayoutGroupParamTabl = GridTable();
  auto* share = kit::Node(root, "ShareRoot", {0, 120}, {1080, 1640});
  view->_shareRoot = share;
  auto* band = kit::Node(share, "TitleBand", {0, 730}, {1080, 180});
  kit::Panel(band, theme.primary);
  view->_titleBand = band;
  view->_titleText =
      kit::Label(band, kit::Translate("drawingquiz_resultTitle"), 76, theme.onAccent);
  // Shown in the share picture only, below the share layout's own logo (which covers the
  // title band's place there) and above the first row of cells.
  auto* logo = kit::Node(share, "Logo", {0, 652}, {1080, 92});
  kit::Panel(logo, theme.accent);
  kit::Label(logo, kit::Translate("drawingquiz_title"), 60, theme.onAccent);
  logo->SetActive(false);
  view->_logo = logo;
  // Scaled from its top edge, so that a large scale grows the grid downwards, never over the
  // title.
  auto* grid = kit::Node(share, "Grid", {0, 640}, {1000, 1400});
  // The pivot is also the point that the y of 640 refers to, so the grid's top edge stays there at
  // each of the table's scales.
  engine::ui::RectTransform::Of(grid)->SetPivot({0.5f, 1.0f});
  auto* layout = grid->AddComponent<engine::ui::GridLayoutGroup>();
  layout->cellSize = CellSize;
  layout->childAlignment = engine::ui::TextAnchor::UpperCenter;
  view->_gridLayoutGroup = layout;
  view->_drawingPictureCellRoot = grid;

  auto* buttons = kit::Node(root, "ButtonRoot", {0, -840}, {1080, 220});
  view->_buttonRoot = buttons;
  viewkit::BindClick(kit::MakeButton(buttons, "ShareButton", kit::Translate("drawingquiz_share"),
                                     theme.primary, {-270, 0}, {480, 150}, 52),
                     view, &DQResultView::OnClickShare);
  auto* again = kit::MakeButton(buttons, "PlayAgainButton", kit::Translate("drawingquiz_playAgain"),
                                theme.accent, {270, 0}, {480, 150}, 52);
  viewkit::BindClick(again, view, &DQResultView::OnClickPlayAgain);
  // Kept as a game object because Init shows or hides the button as a whole.
  view->_buttonPlayAgainObj = again->gameObject();
  // Has the same position and size as the play again button, so the waiting text fills exactly the
  // place that the hidden button leaves.
  auto* wait = kit::Node(buttons, "TextWaitHost", {270, 0}, {480, 150});
  kit::Label(wait, kit::Translate("drawingquiz_waitHost"), 40, theme.muted);
  view->_textWaitHostObj = wait;
  return root;
}

}  // namespace drawing_quiz
