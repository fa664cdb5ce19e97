/*
 * Creates the menu objects, lays them out and connects each key to its menu component. The tool
 * strip starts visible but folded, while the two sub-menus start inactive and transparent, ready
 * for their first fade-in. Key callbacks run long after the building is done, so they hold Refs
 * and copied values instead of references to locals. The hub only receives the three menus here;
 * its own Start links them to one another.
 */
#include "games/whiteboard/menu/WBMenuBuilder.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/whiteboard/WBText.h"
#include "games/whiteboard/WBToolTables.h"
#include "games/whiteboard/menu/WBColorButton.h"
#include "games/whiteboard/menu/WBMenu.h"
#include "games/whiteboard/menu/WBSelectColorMenu.h"
#include "games/whiteboard/menu/WBThicknessButton.h"
#include "ui/icons/IconShapes.h"
#include "ui/widgets/ShapeUi.h"

namespace whiteboard {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace shapes = common::shapes;
using Button = WBSelectToolMenu::MenuButtonType;

// An alpha of 235 out of 255 lets a little of the board show through the panels.
const Color kPanel = Color::FromRGBA8(0x2b, 0x33, 0x45, 235);
const Color kKey = Color::FromRGBA8(0x3d, 0x48, 0x60);
const Color kInk = Color::White();
// The keys stand clear of the screen's lowest band, where the phone's edge and the development
// overlay's row sit.
constexpr float kBottomBand = 56;
// 200 + 56 = 256 high. The folded strip is moved down by this same amount.
constexpr float kStripHeight = 200 + kBottomBand;
// The height of the base panel while folded; unfolded it grows to 90 + 256 = 346.
constexpr float kArrowHeight = 90;
constexpr float kWidth = 1040;

// Makes a disc centred in its parent and raised by 20, which leaves room for a caption. The sprite
// is white, so the image colour alone decides the tint, and the returned image can be tinted again
// later.
engine::ui::Image* Disc(GameObject* parent, const char* name, float size, Color color) {
  GameObject* go = GameObject::Create(name, parent);
  shapes::Place(go, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20}, {size, size});
  auto* image = shapes::Panel(go, color, false);
  image->SetSprite(common::IconShapes::Disc(128, Color::White()));
  return image;
}

// A key with an icon area above its caption.
engine::ui::Button* Key(GameObject* parent, const char* name, Vec2 pos,
                        const std::string& caption) {
  GameObject* go = GameObject::Create(name, parent);
  // The anchor is the middle of the parent's left edge and the pivot is the key's centre, so pos.x
  // counts from the left edge and pos.y from mid-height.
  shapes::Place(go, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, pos, {156, 170});
  auto* image = shapes::Panel(go, kKey, true);
  image->SetSprite(common::IconShapes::RoundedSquare(64, 20, Color::White()));
  // Slicing keeps the rounded corners in shape when the square sprite is stretched to 156 x 170.
  image->SetType(engine::ui::Image::Type::Sliced);
  auto* button = go->AddComponent<engine::ui::Button>();
  button->targetGraphic = image;
  GameObject* captionGo = GameObject::Create("Caption", go);
  shapes::Place(captionGo, {0, 0}, {1, 0}, {0.5f, 0}, {0, 8}, {0, 44});
  shapes::Label(captionGo, caption, 30, kInk, 0);
  return button;
}

void IconText(GameObject* key, const std::string& glyph) {
  GameObject* go = GameObject::Create("Icon", key);
  // Stretched over the key but 50 shorter and raised by 24: on a key 170 high the glyph gets an
  // area of 120, mostly above the caption.
  shapes::Place(go, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 24}, {0, -50});
  shapes::Label(go, glyph, 64, kInk, 0);
}

// The caller keeps no handle to the connection, so a callback must itself check that its target is
// still there.
template <class F>
void OnClick(engine::ui::Button* button, F f) {
  button->onClick.Connect(std::move(f)).Release();
}

// Makes the shared frame of a sub-menu: a rounded panel 40 above the bottom edge with a title
// along its top. The caller adds the menu component and the keys.
GameObject* MenuPanel(GameObject* canvas, const char* name, const std::string& title) {
  GameObject* go = GameObject::Create(name, canvas);
  shapes::Place(go, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 40}, {kWidth, 380});
  shapes::Panel(go, kPanel, true)
      ->SetSprite(common::IconShapes::RoundedSquare(64, 24, Color::White()));
  go->GetComponent<engine::ui::Image>()->SetType(engine::ui::Image::Type::Sliced);
  auto* group = go->AddComponent<engine::ui::CanvasGroup>();
  // These values and the inactive object below match what WBSelectMenuBase::Hide leaves behind, so
  // the first Show fades in from 0 like any later one.
  group->alpha = 0;
  group->interactable = false;
  group->blocksRaycasts = false;
  GameObject* titleGo = GameObject::Create("Title", go);
  shapes::Place(titleGo, {0, 1}, {1, 1}, {0.5f, 1}, {0, -16}, {0, 60});
  shapes::Label(titleGo, title, 38, kInk, 0);
  go->SetActive(false);
  return go;
}

void CloseKey(GameObject* menu, std::function<void()> onClose) {
  GameObject* go = GameObject::Create("Close", menu);
  // Anchor and pivot are both the panel's top right corner, so the offsets are margins: 16 from
  // the right and 12 from the top.
  shapes::Place(go, {1, 1}, {1, 1}, {1, 1}, {-16, -12}, {170, 64});
  auto* button = shapes::AddButton(go, WBText("whiteboard_close", "Close"), kKey, 30, 0);
  OnClick(button, std::move(onClose));
}

WBSelectToolMenu* BuildToolMenu(GameObject* canvas) {
  GameObject* root = GameObject::Create("WBSelectToolMenu", canvas);
  shapes::Stretch(root);
  // Left at its defaults, unlike the groups of the sub-menus, because the strip is on screen from
  // the start.
  root->AddComponent<engine::ui::CanvasGroup>();
  auto* menu = root->AddComponent<WBSelectToolMenu>();

  GameObject* base = GameObject::Create("BasePanel", root);
  // This size is what CaptureDefaults later records as the folded panel.
  menu->basePanel =
      shapes::Place(base, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 0}, {kWidth, kArrowHeight});
  shapes::Panel(base, kPanel, true)
      ->SetSprite(common::IconShapes::RoundedSquare(64, 24, Color::White()));
  base->GetComponent<engine::ui::Image>()->SetType(engine::ui::Image::Type::Sliced);

  GameObject* arrowKey = GameObject::Create("Arrow", base);
  // Fixed to the panel's top edge, so the arrow rides up when the panel grows. At the folded
  // height of 90 it fills the panel from top to bottom.
  shapes::Place(arrowKey, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {200, kArrowHeight});
  auto* arrowButton = shapes::AddButton(arrowKey, "", Color::Clear(), 10, 0);
  GameObject* glyph = GameObject::Create("Glyph", arrowKey);
  // Only this inner glyph is rotated; the key around it, which takes the taps, stays as it is.
  menu->arrow = shapes::Place(glyph, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 80});
  shapes::Label(glyph, "▲", 56, kInk, 0);
  engine::Ref<WBSelectToolMenu> self(menu);
  OnClick(arrowButton, [self] {
    if (self) self->OnClickArrow();
  });

  GameObject* strip = GameObject::Create("ButtonStrip", root);
  // Placed in its unfolded position; CaptureDefaults at the end moves it below the edge.
  menu->buttonStrip =
      shapes::Place(strip, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 0}, {kWidth, kStripHeight});
  struct Spec {
    Button type;
    const char* key;
    const char* english;
    const char* glyph;
  };
  // The order here is the order from left to right. A null glyph marks the keys that get an icon
  // showing the current choice.
  const Spec specs[] = {{Button::Color, "whiteboard_color", "Colour", nullptr},
                        {Button::Thickness, "whiteboard_thickness", "Width", nullptr},
                        {Button::Undo, "whiteboard_undo", "Undo", "←"},
                        {Button::Eraser, "whiteboard_eraser", "Eraser", "◇"},
                        {Button::Delete, "whiteboard_delete", "Clear", "×"},
                        {Button::Save, "whiteboard_save", "Save", "↓"}};
  // The key centres run from 95 to 945 in steps of 170. With keys 156 wide that covers 17 to 1023
  // of the 1040, with gaps of 14.
  float x = 95;
  for (const Spec& s : specs) {
    // Raised by 28, the key's centre is 128 + 28 = 156 above the strip's bottom, so the key spans
    // 71 to 241 and clears the band of 56.
    auto* key =
        Key(strip, WBSelectToolMenu::Name(s.type), {x, kBottomBand / 2}, WBText(s.key, s.english));
    x += 170;
    // MenuButtonSetInteractable finds the key through this map.
    menu->buttons[s.type] = key;
    // Copied because specs is a local array that is gone by the time of a click.
    const Button type = s.type;
    OnClick(key, [self, type] {
      if (self) self->OnClickButton(type);
    });
    if (s.glyph) IconText(key->gameObject(), s.glyph);
    if (s.type == Button::Color) {
      auto* swatch = key->gameObject()->AddComponent<WBColorButton>();
      // The type decides the lasting tint: the swatch's Start looks it up in the colour table and
      // replaces the plain black given to the disc.
      swatch->colorType = Constants::ColorType::Black;
      swatch->image = Disc(key->gameObject(), "Swatch", 84, Color::Black());
      menu->colorButton = swatch;
    }
    if (s.type == Button::Thickness) {
      auto* icons = key->gameObject()->AddComponent<WBThicknessButton>();
      // The three discs have the same sizes as those for these widths in the thickness menu, so a
      // choice looks alike in both places.
      icons->thinIcon = Disc(key->gameObject(), "Thin", 16, kInk)->gameObject();
      icons->normalIcon = Disc(key->gameObject(), "Normal", 32, kInk)->gameObject();
      icons->thickIcon = Disc(key->gameObject(), "Thick", 56, kInk)->gameObject();
      GameObject* eraser = GameObject::Create("EraserIcon", key->gameObject());
      shapes::Place(eraser, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 24}, {0, -50});
      shapes::Label(eraser, "◇", 64, kInk, 0);
      icons->eraserIcon = eraser;
      icons->SetThickness(Constants::ThicknessType::Thin);
      menu->thicknessButton = icons;
    }
  }
  // Has to follow the placing of both the panel and the strip, as it reads their sizes. Calling it
  // here folds the strip at once instead of waiting for Start.
  menu->CaptureDefaults();
  return menu;
}

WBSelectColorMenu* BuildColorMenu(GameObject* canvas) {
  GameObject* go =
      MenuPanel(canvas, "WBSelectColorMenu", WBText("whiteboard_pickColor", "Pen colour"));
  auto* menu = go->AddComponent<WBSelectColorMenu>();
  engine::Ref<WBSelectColorMenu> self(menu);
  // The default table decides which keys exist and their order. Each swatch's Start then tints its
  // key from the data manager's table, if there is one.
  const WBDrawColorData table = WBDrawColorData::Default();
  // Six keys, 150 wide, have their centres at 110 to 930 in steps of 164, covering 35 to 1005 of
  // the panel's 1040.
  float x = 110;
  for (const auto& entry : table.list) {
    GameObject* key = GameObject::Create(Constants::Name(entry.type), go);
    shapes::Place(key, {0, 0}, {0, 0}, {0.5f, 0}, {x, 60}, {150, 150});
    auto* image = shapes::Panel(key, entry.color, true);
    image->SetSprite(common::IconShapes::Disc(128, Color::White()));
    auto* button = key->AddComponent<engine::ui::Button>();
    button->targetGraphic = image;
    auto* swatch = key->AddComponent<WBColorButton>();
    swatch->colorType = entry.type;
    swatch->image = image;
    engine::Ref<WBColorButton> chosen(swatch);
    // Both are tested because the menu is passed a reference to the swatch itself.
    OnClick(button, [self, chosen] {
      if (self && chosen) self->OnClickColorButton(*chosen);
    });
    x += 164;
  }
  CloseKey(go, [self] {
    if (self) self->OnClickClose();
  });
  return menu;
}

WBSelectThicknessMenu* BuildThicknessMenu(GameObject* canvas) {
  GameObject* go =
      MenuPanel(canvas, "WBSelectThicknessMenu", WBText("whiteboard_pickThickness", "Pen width"));
  auto* menu = go->AddComponent<WBSelectThicknessMenu>();
  engine::Ref<WBSelectThicknessMenu> self(menu);
  const struct {
    Constants::ThicknessType type;
    float disc;
  } widths[] = {{Constants::ThicknessType::Thin, 16},
                {Constants::ThicknessType::Normal, 32},
                {Constants::ThicknessType::Thick, 56},
                {Constants::ThicknessType::VeryThick, 96}};
  float x = 110;
  for (const auto& w : widths) {
    // The keys hang 70 below the panel's mid-height: centred at 190 - 70 = 120, they span 35 to
    // 205 and stay clear of the title. The disc takes the place of a caption.
    auto* key = Key(go, Constants::Name(w.type), {x, -70}, "");
    Disc(key->gameObject(), "Icon", w.disc, kInk);
    const Constants::ThicknessType type = w.type;
    OnClick(key, [self, type] {
      if (self) self->OnClickThicknessButton(type);
    });
    x += 190;
  }
  // After four steps x is 870, so the eraser is centred at 910. The extra 40 widens the gap before
  // it from 34 to 74 and sets it apart from the widths.
  auto* eraser = Key(go, "Eraser", {x + 40, -70}, WBText("whiteboard_eraser", "Eraser"));
  IconText(eraser->gameObject(), "◇");
  OnClick(eraser, [self] {
    if (self) self->OnClickEraserButton();
  });
  CloseKey(go, [self] {
    if (self) self->OnClickClose();
  });
  return menu;
}

}  // namespace

WBMenu* BuildMenu(GameObject* canvas) {
  GameObject* go = GameObject::Create("WBMenu", canvas);
  shapes::Stretch(go);
  auto* hub = go->AddComponent<WBMenu>();
  // All three must be set before the hub's Start, which connects only the menus it finds.
  hub->toolMenu = BuildToolMenu(go);
  hub->colorMenu = BuildColorMenu(go);
  hub->thicknessMenu = BuildThicknessMenu(go);
  return hub;
}

}  // namespace whiteboard
