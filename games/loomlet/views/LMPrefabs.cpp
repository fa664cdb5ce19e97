/*
 * Builds the picture strip, the turn order and the result chain as node trees in code. A builder
 * typically creates the nodes, adds the behaviour to the root and stores the parts in its fields,
 * leaving texts empty and optional parts hidden for the behaviour to fill later. Register ties the
 * builders to template names and has to run before those names are used. The strip, the backdrop
 * and the drawing plane aren't registered; they are built by direct calls.
 */
#include "games/loomlet/views/LMPrefabs.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "frame/scenes/MySceneBase.h"
#include "frame/scenes/Template.h"
#include "games/loomlet/views/GameResult.h"
#include "games/loomlet/views/LoadingDrawer.h"
#include "games/loomlet/views/Picture.h"
#include "games/loomlet/views/PictureManager.h"
#include "ui/canvas/Drawing.h"
#include "ui/icons/IconShapes.h"
#include "ui/icons/PlayerIcon.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"
#include "ui/widgets/UITextEllipsis.h"
#include "ui/widgets/WidgetBuild.h"

namespace loomlet {

namespace {

using common::IconShapes;
using common::build::AddImage;
using common::build::AddText;
using common::build::Node;
using common::build::Stretch;
using engine::Color;
using engine::GameObject;

// The shapes are drawn in this white and coloured by the image's tint, so one shape serves several
// colours.
const Color kWhite{1, 1, 1, 1};
constexpr float kCellWidth = 220;
constexpr float kCellHeight = 300;
constexpr float kPictureSide = 200;
// The result chain: 24 cells in six columns and four rows.
constexpr float kResultWidth = 164;
constexpr float kResultHeight = 300;
constexpr float kResultPicture = 148;

engine::ui::Image* Rounded(GameObject* go, Color color, int radius = 24) {
  return AddImage(go, color, IconShapes::RoundedSquare(64, radius, kWhite));
}

// The silhouette is created before the picture so that the picture lies over it as the later
// sibling. SetParts hands both to the PlayerIcon, which has no first part here.
PlayerIcon* MakeIcon(GameObject* parent, engine::Vec2 pos, float side) {
  GameObject* holder = Node("PlayerIcon", parent, pos, {side, side});
  GameObject* placeholder = Stretch("Placeholder", holder);
  AddImage(placeholder, kWhite, IconShapes::Silhouette(128));
  GameObject* picture = Stretch("Icon", holder);
  engine::ui::Image* image = AddImage(picture, kWhite);
  auto* icon = holder->AddComponent<PlayerIcon>();
  icon->SetParts(nullptr, image, placeholder);
  return icon;
}

// A small labelled badge, used for the disconnected sign and for the chain marks. The text is
// inset by 4 so that it keeps clear of the rounded edge. It is returned active, so callers hide it
// themselves.
GameObject* Mark(GameObject* parent, const char* name, const std::string& text, Color color,
                 engine::Vec2 pos, engine::Vec2 size, float fontSize) {
  GameObject* mark = Node(name, parent, pos, size);
  Rounded(mark, color, 16);
  AddText(Stretch("Text", mark, 4), text, fontSize, kWhite);
  return mark;
}

// The chain's first entry has a letter and no drawing, so a plain PictureBase with only
// _letterText set is enough.
GameObject* BuildFirstWord(GameObject* parent) {
  const common::Theme& theme = common::Theme::Current();
  GameObject* root = Node("LMFirstWord", parent, {0, 0}, {kPictureSide, kPictureSide});
  AddImage(root, theme.accent, IconShapes::Disc(128, kWhite));
  auto* picture = root->AddComponent<PictureBase>();
  picture->_letterText = AddText(Stretch("Letter", root, 10), "", 110, theme.onAccent);
  return root;
}

GameObject* BuildArrow(GameObject* parent) {
  // As tall as a drawer cell, so the arrow's text is centred on the same line as the cells beside
  // it.
  GameObject* root = Node("LMArrow", parent, {0, 0}, {60, kCellHeight});
  AddText(Stretch("Arrow", root), "▶", 48, common::Theme::Current().accentDark);
  return root;
}

// Builds one of the two looks of a drawer cell. Both have the same parts and differ only in their
// background, so a part added here appears in both. Each look has its own picture, icon and name
// fields, and whoever fills a cell has to keep both up to date.
GameDrawerCell* BuildDrawerCellLook(GameObject* parent, const char* name, bool current) {
  const common::Theme& theme = common::Theme::Current();
  GameObject* root = Stretch(name, parent);
  Rounded(root, current ? theme.highlight : theme.surface);
  auto* cell = root->AddComponent<GameDrawerCell>();
  GameObject* picture = Node("Picture", root, {0, 30}, {kPictureSide, kPictureSide});
  AddImage(picture, kWhite);
  GameObject* image = Stretch("Image", picture);
  cell->_picture = image->AddComponent<engine::ui::RawImage>();
  cell->_icon = MakeIcon(root, {-78, -100}, 52);
  GameObject* nameBox = Node("Name", root, {26, -100}, {150, 44});
  cell->_name = AddText(nameBox, "", 26, theme.ink);
  nameBox->AddComponent<UITextEllipsis>();
  cell->_disconnected = Mark(root, "Disconnected", "退出", theme.disabled, {0, 30}, {160, 64}, 34);
  // Hidden from the start; the sign covers the middle of the picture and would otherwise show for
  // connected players as well.
  cell->_disconnected->SetActive(false);
  return cell;
}

// Puts both looks on top of each other in one cell and gives them to the same Picture. The root
// has a fixed size because the strip's layout doesn't resize its children.
GameObject* BuildDrawerCell(GameObject* parent) {
  const common::Theme& theme = common::Theme::Current();
  GameObject* root = Node("LMGameDrawerCell", parent, {0, 0}, {kCellWidth, kCellHeight});
  auto* picture = root->AddComponent<Picture>();
  picture->_otherCell = BuildDrawerCellLook(root, "OtherCell", false);
  picture->_currentCell = BuildDrawerCellLook(root, "CurrentCell", true);
  // The hint: one box per letter, five on the first line and the rest below.
  auto* hint = root->AddComponent<DrawerCellHint>();
  picture->_hint = hint;
  // The hint hangs below the cell: the cell's lower edge is at -150, and the box is 80 high around
  // -176.
  GameObject* lines = Node("Hint", root, {0, -176}, {kCellWidth, 80});
  for (int line = 0; line < 2; ++line) {
    GameObject* layout =
        Node(line == 0 ? "Line1" : "Line2", lines, {0, line == 0 ? 20.f : -20.f}, {kCellWidth, 36});
    // Lines and boxes start hidden, so a cell shows no hint until its letters are known.
    layout->SetActive(false);
    (line == 0 ? hint->_layout1 : hint->_layout2) = layout;
    const int count = line == 0 ? DrawerCellHint::LAYOUT_1_LENGTH_MAX : 15;
    for (int i = 0; i < count; ++i) {
      const int column = line == 0 ? i : i % 5;
      // Columns are 42 apart and centred on the cell: column 0 is at -84, column 2 at 0 and column
      // 4 at 84. Boxes 34 wide leave 8 between them.
      GameObject* box =
          Node("Box", layout, {-84.f + 42.f * static_cast<float>(column), 0}, {34, 34});
      Rounded(box, theme.paper, 6);
      box->SetActive(false);
      // One flat list holds both lines, the first line's boxes first, so the order here matches
      // the order of the letters.
      hint->_boxes.emplace_back(box);
    }
  }
  return root;
}

// Adds the parts of a turn-order cell to an existing root. The four backgrounds fill the same area
// and all start hidden, so the DrawerCell can show the one that fits the cell's role.
DrawerCell* BuildOrderCellParts(GameObject* root) {
  const common::Theme& theme = common::Theme::Current();
  auto* cell = root->AddComponent<DrawerCell>();
  auto part = [&](const char* name, Color color) {
    GameObject* go = Stretch(name, root, 4);
    Rounded(go, color, 18);
    go->SetActive(false);
    return go;
  };
  cell->_startCell = part("StartCell", theme.accent);
  cell->_blankCell = part("BlankCell", theme.field);
  cell->_userCell = part("UserCell", theme.highlight);
  cell->_otherCell = part("OtherCell", theme.surface);
  // A child of the start background, so the letter appears and disappears together with it.
  cell->_firstCharacter =
      AddText(Stretch("FirstCharacter", cell->_startCell.Get()), "", 80, theme.onAccent);
  cell->_icon = MakeIcon(root, {0, 6}, 96);
  cell->_icon->gameObject()->SetActive(false);
  GameObject* number = Node("Order", root, {0, -60}, {120, 34});
  cell->_orderText = AddText(number, "", 28, theme.ink, "OdibeeSans-Regular SDF");
  // Placed over the cell's left edge at -75, so that it reaches into the gap and points from the
  // cell before. It starts hidden, like the icon.
  GameObject* arrow = Node("Arrow", root, {-78, 0}, {28, 40});
  AddText(arrow, "›", 40, theme.accentDark);
  arrow->SetActive(false);
  cell->_arrow = arrow;
  return cell;
}

GameObject* BuildLoadingDrawerCell(GameObject* parent) {
  GameObject* root = Node("LMLoadingDrawerCell", parent, {0, 0}, {150, 150});
  BuildOrderCellParts(root);
  return root;
}

GameObject* BuildLoadingDrawer(GameObject* parent) {
  const common::Theme& theme = common::Theme::Current();
  GameObject* root = Stretch(LoadingDrawer::TemplateName, parent);
  auto* view = root->AddComponent<LoadingDrawer>();
  AddImage(root, theme.paper);
  AddText(Node("Title", root, {0, 760}, {1000, 90}), common::kit::Translate("loomlet_order_title"),
          64, theme.primary);
  // A width of 1000 holds six columns: 6 * 150 + 5 * 16 = 980, while a seventh would need 1146.
  // Changing the cell size or spacing changes how many turns stand in a row.
  GameObject* grid = Node("Cells", root, {0, 40}, {1000, 1100});
  auto* layout = grid->AddComponent<engine::ui::GridLayoutGroup>();
  layout->cellSize = {150, 150};
  layout->spacing = {16, 20};
  view->_cellRoot = grid;
  engine::ui::Image* fill =
      common::kit::Bar(root, "LoadingBar", {0, -700}, {860, 36}, theme.field, theme.accent);
  // The view keeps the GameObject of the bar's fill, not the image, and gets null if no bar was
  // made.
  view->_loadingBar = fill ? fill->gameObject() : nullptr;
  return root;
}

// One background of a result word, in both owner colours. The whole layout starts hidden and
// ResultWord::Init turns on the one that suits the word's length; ResultWordLayout::Init then
// picks the colour.
ResultWordLayout* BuildWordLayout(GameObject* parent, const char* name, float height) {
  const common::Theme& theme = common::Theme::Current();
  GameObject* root = Node(name, parent, {0, 0}, {kResultWidth, height});
  auto* layout = root->AddComponent<ResultWordLayout>();
  GameObject* user = Stretch("UserBackground", root);
  Rounded(user, theme.highlight, 14);
  GameObject* other = Stretch("OtherBackground", root);
  Rounded(other, theme.field, 14);
  layout->_userBackground = user;
  layout->_otherBackground = other;
  root->SetActive(false);
  return layout;
}

// Builds a cell in its blank state: the blank background is visible, and both owner backgrounds,
// the icon and the marks are hidden. PictureReuslt::Init with a null turn therefore has little to
// undo. The root must have the grid's cell size, which is why both use the same constants.
GameObject* BuildResultCell(GameObject* parent) {
  const common::Theme& theme = common::Theme::Current();
  GameObject* root = Node("LMGameResultCell", parent, {0, 0}, {kResultWidth, kResultHeight});
  auto* cell = root->AddComponent<PictureReuslt>();
  GameObject* blank = Stretch("BlankRoot", root, 6);
  Rounded(blank, theme.field);
  cell->_blankRoot = blank;
  // The first pass makes the others' background and the second the local user's. They are created
  // before the picture and the words, so they lie behind them.
  for (int mine = 0; mine < 2; ++mine) {
    GameObject* back = Stretch(mine ? "UserRoot" : "OtherRoot", root);
    Rounded(back, mine ? theme.highlight : theme.surface);
    back->SetActive(false);
    (mine ? cell->_userRoot : cell->_otherRoot) = back;
  }
  GameObject* picture = Node("Picture", root, {0, 60}, {kResultPicture, kResultPicture});
  AddImage(picture, kWhite);
  cell->_picture = Stretch("Image", picture)->AddComponent<engine::ui::RawImage>();
  cell->_icon = MakeIcon(root, {-58, 122}, 36);
  cell->_icon->gameObject()->SetActive(false);
  GameObject* words = Node("ResultWord", root, {0, -66}, {kResultWidth, 76});
  auto* word = words->AddComponent<ResultWord>();
  // The layouts come before the texts so that the letters are drawn over their backgrounds. The
  // taller one spans 37 up and down, which holds both lines: they reach from 34 down to -36.
  word->_layout1 = BuildWordLayout(words, "Layout1", 40);
  word->_layout2 = BuildWordLayout(words, "Layout2", 74);
  word->_text1 = AddText(Node("Text1", words, {0, 16}, {kResultWidth, 36}), "", 28, theme.ink);
  word->_text2 = AddText(Node("Text2", words, {0, -18}, {kResultWidth, 36}), "", 28, theme.ink);
  cell->_resultWord = word;
  GameObject* arrows = Node("ResultArrow", root, {0, -124}, {100, 40});
  auto* arrow = arrows->AddComponent<ResultArrow>();
  // Both marks share one place, and ResultArrow::Init shows exactly one of them. Until then
  // neither is visible, so a blank cell has no mark.
  arrow->_ok = Mark(arrows, "Ok", "○", theme.success, {0, 0}, {100, 40}, 28);
  arrow->_ng = Mark(arrows, "Ng", "×", theme.danger, {0, 0}, {100, 40}, 28);
  arrow->_ok->SetActive(false);
  arrow->_ng->SetActive(false);
  cell->_resultArrow = arrow;
  cell->_disconnected = Mark(root, "Disconnected", "退出", theme.disabled, {0, 60}, {130, 50}, 28);
  cell->_disconnected->SetActive(false);
  return root;
}

// Builds the page without its cells; GameResult::Init adds those under _content, where the grid
// places them.
GameObject* BuildGameResult(GameObject* parent) {
  const common::Theme& theme = common::Theme::Current();
  GameObject* root = Stretch(GameResult::TemplateName, parent);
  AddImage(root, theme.paper);
  auto* view = root->AddComponent<GameResult>();
  AddText(Node("Title", root, {0, 820}, {1000, 90}), common::kit::Translate("loomlet_result_title"),
          64, theme.primary);
  GameObject* first = Node("FirstCharacter", root, {0, 680}, {140, 140});
  AddImage(first, theme.accent, IconShapes::Disc(128, kWhite));
  view->_firstCharacter = AddText(Stretch("Text", first, 8), "", 72, theme.onAccent);
  // The size is six columns and four rows with gaps of 12: 6 * 164 + 5 * 12 = 1044 wide, inside
  // the 1080 of the screen, and 4 * 300 + 3 * 12 = 1236 high. That is room for the 24 cells of
  // RESULT_CELL_MAX, so the three have to change together.
  GameObject* grid =
      Node("Content", root, {0, -80}, {6 * kResultWidth + 5 * 12, 4 * kResultHeight + 3 * 12});
  auto* layout = grid->AddComponent<engine::ui::GridLayoutGroup>();
  layout->cellSize = {kResultWidth, kResultHeight};
  layout->spacing = {12, 12};
  view->_content = grid;
  return root;
}

}  // namespace

// Builds the sideways-scrolling strip of pictures on a canvas of its own. The mask cuts off cells
// that run past the view's edge. The view is returned, not the canvas, as it carries the
// PictureManager.
engine::GameObject* LMPrefabs::BuildStrip(GameObject* parent, int sortingOrder) {
  GameObject* canvas = MakeStateCanvas(parent, sortingOrder, "StripCanvas");
  GameObject* view = Node("PictureStrip", canvas, {0, 660}, {1080, 560});
  auto* manager = view->AddComponent<PictureManager>();
  view->AddComponent<engine::ui::RectMask2D>();
  auto* scroll = view->AddComponent<engine::ui::ScrollRect>();
  scroll->vertical = false;
  GameObject* content = common::kit::Rect("Content", view, {0, 0}, {0, 1}, {0, 0}, {0, 0});
  auto* rect = engine::ui::RectTransform::Of(content);
  // With the pivot on the left edge the content grows to the right as cells are added, and its
  // beginning stays where it is.
  rect->SetPivot({0, 0.5f});
  auto* row = content->AddComponent<engine::ui::HorizontalLayoutGroup>();
  row->spacing = 16;
  // The row only places its children and leaves their sizes alone, because first word, arrow and
  // drawer cell differ in width (200, 60 and 220).
  row->childControlWidth = false;
  row->childControlHeight = false;
  row->childForceExpandWidth = false;
  row->childForceExpandHeight = false;
  row->padding.left = 60;
  row->padding.right = 60;
  // Keeps the content as wide as its row, which tells the ScrollRect how far it can move. A first
  // word, an arrow and one cell need 60 + 200 + 16 + 60 + 16 + 220 + 60 = 632.
  auto* fitter = content->AddComponent<engine::ui::ContentSizeFitter>();
  fitter->horizontalFit = engine::ui::ContentSizeFitter::FitMode::PreferredSize;
  scroll->content = rect;
  manager->_content = content;
  manager->_scroll = scroll;
  return view;
}

// Neither image is a ray-cast target, so the backdrop takes no touches meant for something else.
// The band repeats the strip's position and size from BuildStrip and must be moved with it.
engine::GameObject* LMPrefabs::BuildBackdrop(GameObject* parent) {
  GameObject* canvas = MakeStateCanvas(parent, BackdropSortingOrder, "BackdropCanvas");
  const common::Theme& theme = common::Theme::Current();
  GameObject* paper = Stretch("Paper", canvas);
  AddImage(paper, theme.paper)->raycastTarget = false;
  // A band behind the picture strip, so that its cards stand out from the paper.
  GameObject* band = Node("StripBand", canvas, {0, 660}, {1080, 560});
  AddImage(band, theme.field)->raycastTarget = false;
  return canvas;
}

engine::GameObject* LMPrefabs::BuildCanvas(GameObject* parent, const char* name) {
  GameObject* plane = Node(name, parent, {0, -120}, {CanvasSide, CanvasSide});
  // The pen reads the plane itself, never through the UI's ray casts.
  plane->AddComponent<engine::ui::RawImage>()->raycastTarget = false;
  plane->AddComponent<Drawing>();
  return plane;
}

// Uses the name constants of the classes that own the templates, so a renamed template stays in
// step. RegisterPanels adds the remaining panels, which makes this one call enough for the game's
// templates.
void LMPrefabs::Register() {
  TemplateRegistry::Register(PictureManager::FirstWordTemplate, BuildFirstWord);
  TemplateRegistry::Register(PictureManager::ArrowTemplate, BuildArrow);
  TemplateRegistry::Register(PictureManager::CellTemplate, BuildDrawerCell);
  TemplateRegistry::Register(LoadingDrawer::TemplateName, BuildLoadingDrawer);
  TemplateRegistry::Register(LoadingDrawer::CellTemplate, BuildLoadingDrawerCell);
  TemplateRegistry::Register(GameResult::TemplateName, BuildGameResult);
  TemplateRegistry::Register(GameResult::CellTemplate, BuildResultCell);
  RegisterPanels();
}

}  // namespace loomlet
