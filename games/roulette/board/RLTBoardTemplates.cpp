/*
 * Builds the wheel board and its items entirely in code, with no stored layout. BuildItem makes
 * one sector with its label, and BuildBoard stacks the backdrop, rim, sectors, result mask, lamps,
 * pointer and start button, then hands the parts to the board component that animates them. The
 * round parts share one generated disc image: plain discs show it whole, while sectors and mask
 * layers cut it with a radial fill. Creation order matters, because later siblings are meant to
 * cover earlier ones.
 */
#include "games/roulette/board/RLTBoardTemplates.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/scenes/Template.h"
#include "frame/tween/UITweenAnimation.h"
#include "games/roulette/board/RLTLamp.h"
#include "games/roulette/board/RLTLampManager.h"
#include "games/roulette/board/RLTRouletteBoard.h"
#include "games/roulette/board/RLTRouletteItem.h"
#include "ui/atlas/AtlasArt.h"
#include "ui/atlas/SpriteAtlasAnimation.h"
#include "ui/widgets/WidgetBuild.h"

namespace roulette {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::ui::Image;
namespace build = common::build;

constexpr float kPi = 3.14159265f;
const Color kRim = Color::FromRGBA8(0x8A, 0x1C, 0x2B);
const Color kRimEdge = Color::FromRGBA8(0xF2, 0xC1, 0x4E);
const Color kDim = Color(0, 0, 0, 0.55f);
const Color kHighlight = Color(1, 1, 1, 0.18f);
const Color kLabel = Color::FromRGBA8(0x33, 0x24, 0x1A);

// A white disc with a soft edge, so that tinted radial fills draw round sectors.
engine::render::SpritePtr DiscSprite() {
  // Made on the first call and shared from then on, so the per-pixel loop runs once.
  static engine::render::SpritePtr sprite = [] {
    constexpr int size = 512;
    auto texture = std::make_shared<engine::render::Texture>(size, size);
    const float c = (size - 1) / 2.0f, r = size / 2.0f - 1;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        float d = std::sqrt((x - c) * (x - c) + (y - c) * (y - c));
        // Alpha falls from 1 to 0 across the last pixel of the radius. With size 512 the centre is
        // 255.5 and r is 255, so a distance of 254 gives 1, 254.5 gives 0.5, and 255 or more
        // leaves the pixel untouched.
        float a = std::clamp(r - d, 0.0f, 1.0f);
        if (a > 0) texture->SetPixel(x, y, Color(1, 1, 1, a));
      }
    texture->Apply();
    return engine::render::Sprite::FromTexture(texture, "RLTDisc");
  }();
  return sprite;
}

Image* Disc(GameObject* go, Color color) {
  Image* image = build::AddImage(go, color, DiscSprite());
  image->SetType(Image::Type::Simple);
  return image;
}

// A radial fill of the disc that runs from `origin` in the given direction.
Image* RadialDisc(GameObject* go, Color color, Image::Origin360 origin, bool clockwise) {
  Image* image = Disc(go, color);
  image->SetType(Image::Type::Filled);
  image->SetFillMethod(Image::FillMethod::Radial360);
  image->SetFillOrigin(static_cast<int>(origin));
  image->SetFillClockwise(clockwise);
  // Nothing shows until an owner of the image raises the fill amount.
  image->SetFillAmount(0);
  return image;
}

// Tween animations 0 (fade in) and 1 (fade out) on a canvas group.
void AddFadeAnimations(GameObject* go, float seconds) {
  go->AddComponent<engine::ui::CanvasGroup>();
  // Both tweens are the same component type, so the order in which they are added is what makes
  // the fade in number 0 and the fade out number 1.
  auto* show = go->AddComponent<UITweenAnimation>();
  show->SetDuration(seconds);
  show->SetFade(true, false);
  auto* hide = go->AddComponent<UITweenAnimation>();
  hide->SetDuration(seconds);
  hide->SetFade(false, true);
}

GameObject* Lamp(const std::string& name, GameObject* parent, Vec2 position) {
  GameObject* go = build::Node(name, parent, position, {44, 44});
  auto atlas = common::AtlasArt::BuildLampAtlas();
  // The base image is the unlit lamp and stays on. Lit and Lighting lie over it at the same size
  // and both start off, so a new lamp looks dark.
  build::AddImage(go, Color::White(), atlas->sprites["lamp_00"]);
  GameObject* lit = build::Node("Lit", go, {}, {44, 44});
  build::AddImage(lit, Color::White(), atlas->sprites["lamp_03"]);
  lit->SetActive(false);
  GameObject* lighting = build::Node("Lighting", go, {}, {44, 44});
  build::AddImage(lighting, Color::White(), atlas->sprites["lamp_00"]);
  auto* animation = lighting->AddComponent<common::SpriteAtlasAnimation>();
  animation->_atlas = atlas;
  animation->SetInterval(0.08f);
  lighting->SetActive(false);
  auto* lamp = go->AddComponent<RLTLamp>();
  lamp->_lit = lit;
  lamp->_lighting = lighting;
  return go;
}

std::shared_ptr<engine::render::SpriteAtlas> StartButtonAtlas() {
  std::vector<std::string> names;
  std::vector<Color> colors;
  for (int i = 0; i < 4; ++i) {
    names.push_back("start_0" + std::to_string(i));
    // Dividing by 3, one less than the number of frames, makes frame 0 exactly the first colour
    // and frame 3 exactly the second, with the others a third and two thirds of the way.
    colors.push_back(engine::Lerp(Color::FromRGBA8(0xD8, 0x32, 0x2E),
                                  Color::FromRGBA8(0xFF, 0x7A, 0x45), static_cast<float>(i) / 3));
  }
  return common::AtlasArt::BuildDiscAtlas(names, colors, 160);
}
}  // namespace

void RLTBoardTemplates::Register() {
  TemplateRegistry::Register(std::string(BoardTemplate), &BuildBoard);
  TemplateRegistry::Register(std::string(ItemTemplate), &BuildItem);
}

GameObject* RLTBoardTemplates::BuildItem(GameObject* parent) {
  // Every item is as large as the whole wheel and centred on it; the fill amount, not the size,
  // makes it a sector.
  GameObject* go = build::Node("RLTRouletteItem", parent, {}, {WheelDiameter, WheelDiameter});
  auto* item = go->AddComponent<RLTRouletteItem>();
  item->_image = RadialDisc(go, Color::White(), Image::Origin360::Right, false);
  // This node has no size and sits at the wheel's centre, so turning it swings the label around
  // the wheel. The label's offset of 0.3 diameters places it at 60% of the radius.
  GameObject* labelRoot = build::Node("LabelRoot", go, {}, {0, 0});
  GameObject* label = build::Node("Label", labelRoot, {WheelDiameter * 0.3f, 0}, {300, 60});
  item->_labelRoot = labelRoot;
  item->_label = build::AddText(label, "", 38, kLabel);
  return go;
}

GameObject* RLTBoardTemplates::BuildBoard(GameObject* parent) {
  const float d = WheelDiameter;
  GameObject* root = build::Node("RouletteBoard", parent, {}, {1080, 1300});
  auto* board = root->AddComponent<RLTRouletteBoard>();
  // The board receives the builder directly, although the same function is also registered as a
  // template.
  board->_itemTemplate = &BuildItem;

  GameObject* backdrop = build::Node("GreyBackdrop", root, {}, {3000, 4000});
  // As a raycast target the full backdrop takes touches that would otherwise reach what lies
  // behind the board.
  build::AddImage(backdrop, kDim)->raycastTarget = true;
  AddFadeAnimations(backdrop, 0.3f);
  board->_greyBackdrop = backdrop;

  // The wheel is centred at height 120, and the stand, lamps, pointer, start button and its cover
  // repeat that offset. Moving the wheel means changing all of them together.
  GameObject* wheel = build::Node("Wheel", root, {0, 120}, {d + 120, d + 120});
  GameObject* stand = build::Node("Stand", root, {0, 120 - d / 2 - 120}, {420, 150});
  build::AddImage(stand, kRim);
  // The larger disc goes in first, and the rim covers all but its outer 10 units: (d + 120) / 2
  // minus (d + 100) / 2.
  Disc(build::Node("RimEdge", wheel, {}, {d + 120, d + 120}), kRimEdge);
  Disc(build::Node("Rim", wheel, {}, {d + 100, d + 100}), kRim);

  GameObject* greyWheel = build::Node("GreyWheel", wheel, {}, {d + 120, d + 120});
  Disc(greyWheel, kDim);
  AddFadeAnimations(greyWheel, 0.3f);
  // The grey wheel must start invisible, since it fades in later; its group was added by
  // AddFadeAnimations just above.
  greyWheel->GetComponent<engine::ui::CanvasGroup>()->alpha = 0;
  board->_greyWheel = greyWheel;

  GameObject* sectors = build::Node("WheelRoot", wheel, {}, {d, d});
  board->_wheelRoot = sectors;

  // The mask dims all but the result; the two reveals light it from the pointer either way.
  GameObject* mask = build::Node("MaskLayer", wheel, {}, {d, d});
  GameObject* cover = build::Node("Cover", mask, {}, {d, d});
  // The cover starts at the right and runs counterclockwise, exactly as the items' sectors do, so
  // an angle means the same on both.
  Image* coverImage = RadialDisc(cover, kDim, Image::Origin360::Right, false);
  // The reveals start at the top, where the pointer stands, and run in opposite directions.
  board->_revealRight = RadialDisc(build::Node("RevealRight", mask, {}, {d, d}), kHighlight,
                                   Image::Origin360::Top, true);
  board->_revealLeft = RadialDisc(build::Node("RevealLeft", mask, {}, {d, d}), kHighlight,
                                  Image::Origin360::Top, false);
  board->_maskCover = coverImage;
  board->_maskLayer = mask;

  GameObject* lamps = build::Node("Lamps", root, {}, {0, 0});
  GameObject* around = build::Node("Around", lamps, {0, 120}, {0, 0});
  for (int i = 0; i < AroundLampCount; ++i) {
    // Clockwise from the top, as a chase reads.
    float a = kPi / 2 - 2 * kPi * static_cast<float>(i) / AroundLampCount;
    // Lamp centres lie 28 beyond the wheel's edge. A lamp is 44 wide, so it spans 6 to 50 past
    // that edge, and the rim ends at exactly 50.
    float r = d / 2 + 28;
    Lamp("Lamp" + std::to_string(i), around, {r * std::cos(a), r * std::sin(a)});
  }
  GameObject* base = build::Node("Base", lamps, {0, 120 - d / 2 - 120}, {0, 0});
  // The row starts at -165 and steps by 66, which is centred for six lamps: the sixth lands at
  // +165. A different count needs a different start.
  for (int i = 0; i < BaseLampCount; ++i)
    Lamp("Lamp" + std::to_string(i), base, {-165.0f + 66.0f * static_cast<float>(i), 0});
  auto* lampManager = root->AddComponent<RLTLampManager>();
  // The manager is given the two parent nodes, not single lamps, so only lamps should be placed
  // under them.
  lampManager->_aroundRoot = around;
  lampManager->_baseRoot = base;
  board->_lampManager = lampManager;

  GameObject* pointer = build::Node("Pointer", root, {0, 120 + d / 2 + 10}, {70, 70});
  // Turned by 45 degrees the square becomes a diamond. Its half diagonal is about 49.5 and its
  // centre is 10 above the wheel's edge, so the lower tip reaches about 39 into the wheel.
  pointer->transform().SetLocalEulerAngles({0, 0, 45});
  build::AddImage(pointer, kRimEdge);

  GameObject* start = build::Node("StartButton", root, {0, 120}, {200, 200});
  auto atlas = StartButtonAtlas();
  Image* startImage = build::AddImage(start, Color::White(), atlas->sprites["start_00"]);
  startImage->raycastTarget = true;
  auto* glow = start->AddComponent<common::SpriteAtlasAnimation>();
  glow->_atlas = atlas;
  glow->_pingpong = true;
  glow->SetInterval(0.15f);
  auto* button = start->AddComponent<engine::ui::Button>();
  // The click handler captures this reference and tests it before calling the board. No field
  // stores the connection, which is why it is released at the end of the chain.
  engine::Ref<RLTRouletteBoard> self(board);
  button->onClick
      .Connect([self] {
        if (self) self->OnClickStart();
      })
      .Release();
  build::AddText(build::Node("Label", start, {}, {200, 80}), "START", 46, Color::White(),
                 "OdibeeSans-Regular SDF");
  board->_startButton = start;

  GameObject* startCover = build::Node("StartButtonCover", root, {0, 120}, {210, 210});
  // Slightly larger than the button and created after it, so that when switched on it greys the
  // button and takes its taps.
  Disc(startCover, Color(0.25f, 0.25f, 0.25f, 0.6f))->raycastTarget = true;
  startCover->SetActive(false);
  board->_startButtonCover = startCover;
  return root;
}

}  // namespace roulette
