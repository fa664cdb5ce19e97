/*
 * Assembles the object trees for cards, hands and piles and registers a builder for each under a
 * template name. Each builder adds the components and wires their references, so the views find
 * their parts ready when instantiated. The hands come complete with four seats, while the field
 * controller starts empty and receives a pile layout later. Slot and pile order here is the index
 * order the views use.
 */
#include "games/speed/cards/SPDPrefabs.h"

#include <string>

#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "frame/scenes/Template.h"
#include "games/speed/cards/SPDCardView.h"
#include "games/speed/cards/SPDFieldCardPos.h"
#include "games/speed/cards/SPDFieldCardView.h"
#include "games/speed/cards/SPDPlayerCardView.h"
#include "ui/widgets/WidgetBuild.h"

namespace speed {

namespace build = common::build;
using P = Constants::PlayerPosition;
using engine::Vec2;

namespace {
// Larger than a pile card of 234 x 339, leaving a rim of the play area visible around it.
constexpr Vec2 kPileSize{270, 380};
constexpr int kSlots = 4;

// The layout of one hand: centre is the middle of the whole row or column, and slot is the size of
// a single slot.
struct Seat {
  P seat;
  Vec2 centre;
  Vec2 step;  // from one slot to the next
  Vec2 slot;
};
// The reference screen is 1080 x 1920 with the origin at its centre.
constexpr Seat kSeats[] = {
    {P::Bottom, {0, -730}, {250, 0}, {234, 339}},
    {P::Top, {0, 700}, {130, 0}, {117, 177}},
    {P::Left, {-455, 40}, {0, -190}, {117, 177}},
    {P::Right, {455, 40}, {0, -190}, {117, 177}},
};
}  // namespace

engine::GameObject* SPDPrefabs::BuildCardView(engine::GameObject* parent) {
  engine::GameObject* root = build::Node(CardViewTemplate, parent, {0, 0}, {234, 339});
  engine::ui::Image* image = build::AddImage(root, engine::Color::White());
  image->raycastTarget = true;
  auto* view = root->AddComponent<SPDCardView>();
  view->_cardImage = image;
  view->_leanSelectable = root->AddComponent<engine::LeanSelectable>();
  auto* box = root->AddComponent<engine::physics2d::TriggerBox2D>();
  box->tag = "Card";
  // The card's trigger starts switched off, so it takes no part in overlaps until something
  // enables it.
  box->SetEnabled(false);
  view->_boxCollider2D = box;
  return root;
}

engine::GameObject* SPDPrefabs::BuildPlayerCardViewController(engine::GameObject* parent) {
  engine::GameObject* root = build::Stretch("SPDPlayerCardViewController", parent);
  auto* controller = root->AddComponent<SPDPlayerCardViewController>();
  for (const Seat& s : kSeats) {
    // Three steps plus one slot cover the hand: the bottom one is 250 * 3 + 234 = 984 wide. The
    // vertical step is negated because side hands run downward, giving 190 * 3 + 177 = 747 high.
    Vec2 span{s.step.x * (kSlots - 1) + s.slot.x, -s.step.y * (kSlots - 1) + s.slot.y};
    engine::GameObject* hand = build::Node("Hand", root, s.centre, span);
    auto* view = hand->AddComponent<SPDPlayerCardView>();
    view->_playerPosition = s.seat;
    for (int k = 0; k < kSlots; ++k) {
      // Centres the slots on the hand: t runs -1.5, -0.5, 0.5, 1.5, so the bottom slots lie at x
      // -375, -125, 125 and 375. On the sides slot 0 is the highest, at y 285.
      float t = static_cast<float>(k) - (kSlots - 1) / 2.0f;
      view->_posRoots.emplace_back(
          build::Node("Slot" + std::to_string(k), hand, {s.step.x * t, s.step.y * t}, s.slot));
    }
    controller->_playerCardView.emplace_back(view);
  }
  return root;
}

engine::GameObject* SPDPrefabs::BuildFieldCardViewController(engine::GameObject* parent) {
  engine::GameObject* root = build::Stretch("SPDFieldCardViewController", parent);
  root->AddComponent<SPDFieldCardViewController>();
  return root;
}

// The count must be 2, 3 or 4, since piles - 2 indexes the layout table unchecked. Four piles form
// two rows, with the first two in the upper one.
engine::GameObject* SPDPrefabs::BuildFieldCardView(engine::GameObject* parent, int piles) {
  static const std::vector<Vec2> kLayouts[] = {
      {{-160, 20}, {160, 20}},
      {{-300, 20}, {0, 20}, {300, 20}},
      {{-160, 230}, {160, 230}, {-160, -190}, {160, -190}},
  };
  engine::GameObject* root = build::Stretch("SPDFieldCardView_" + std::to_string(piles), parent);
  auto* view = root->AddComponent<SPDFieldCardView>();
  for (Vec2 at : kLayouts[piles - 2]) {
    engine::GameObject* pile = build::Node("FieldCardPos", root, at, kPileSize);
    auto* pos = pile->AddComponent<SPDFieldCardPos>();
    engine::GameObject* area = build::Stretch("PlayArea", pile);
    build::AddImage(area, engine::Color{1, 1, 1, 0.12f});
    pos->_playArea = area;
    // Cards get a root of their own, so the play area and the trigger are never counted or hidden
    // as cards of the pile.
    pos->_cardRoot = build::Stretch("CardRoot", pile);
    engine::GameObject* trigger = build::Stretch("FieldArea", pile);
    trigger->AddComponent<engine::physics2d::TriggerBox2D>()->tag = SPDFieldCardPos::FieldAreaTag;
    view->_fieldCardPos.emplace_back(pos);
  }
  return root;
}

void SPDPrefabs::Register() {
  TemplateRegistry::Register(CardViewTemplate,
                             [](engine::GameObject* p) { return BuildCardView(p); });
  TemplateRegistry::Register("SPDPlayerCardViewController", [](engine::GameObject* p) {
    return BuildPlayerCardViewController(p);
  });
  TemplateRegistry::Register("SPDFieldCardViewController",
                             [](engine::GameObject* p) { return BuildFieldCardViewController(p); });
  // These names must match the ones SPDFieldCardViewController::Init asks for. The count is
  // captured by value because the builder runs after the loop variable is gone.
  for (int piles = 2; piles <= 4; ++piles) {
    TemplateRegistry::Register(
        "SPDFieldCardView_" + std::to_string(piles),
        [piles](engine::GameObject* p) { return BuildFieldCardView(p, piles); });
  }
}

}  // namespace speed
