/*
 * Builds in code what the card grid is made of: the card, two particle effects and the grid itself
 * with its five layouts. Registering only stores builders under their names, so it has to happen
 * before a card or effect is asked for by name. BuildCardGrid() creates the manager and fills its
 * public references to the layout roots, the grid canvas and the flight area. The canvas and all
 * the roots start inactive, and the manager switches them on later.
 */
#include "games/memory_game/grid/MGGridTemplates.h"

#include <array>

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "frame/scenes/Template.h"
#include "games/memory_game/grid/MGCard.h"
#include "games/memory_game/grid/MGCardManager.h"
#include "ui/cards/CardArt.h"
#include "ui/cards/PlayingCard.h"
#include "ui/vfx/VfxParticle.h"
#include "ui/widgets/ShapeUi.h"
#include "ui/widgets/WidgetBuild.h"

namespace memorygame {

namespace {

// Rows are not stored, as they follow from the card count. A layout's largest count has to fit the
// area of 1040 by 1280: 30 cards in 6 columns make 5 rows, 6 * 140 + 5 * 16 = 920 wide and 5 * 196
// + 4 * 16 = 1044 high. The last layout holds up to 7 rows, 56 cards, at 1171 high; an eighth row
// would need 1340.
struct GridLayout {
  int columns;
  engine::Vec2 cell;
  float spacing;
};
// Cards keep the 5:7 face; the more cards, the smaller the cells, all inside GridArea.
constexpr std::array<GridLayout, MGCardManager::LayoutCount> kLayouts{{
    {4, {200, 280}, 30},
    {4, {180, 252}, 24},
    {5, {160, 224}, 20},
    {6, {140, 196}, 16},
    {8, {112, 157}, 12},
}};
// The grid area and the flight area share this centre and size, which keeps the two aligned.
constexpr engine::Vec2 kGridCentre{0, -170};
constexpr engine::Vec2 kGridArea{1040, 1280};

// The card component sits on the root and the view is its child, so hiding the view of a taken
// card leaves the root in its cell.
engine::GameObject* BuildMGCard(engine::GameObject* parent) {
  engine::GameObject* root = common::build::Node(MGCardManager::CardTemplate, parent, {0, 0},
                                                 {static_cast<float>(common::CardArt::CardWidth),
                                                  static_cast<float>(common::CardArt::CardHeight)});
  auto* card = root->AddComponent<MGCard>();
  engine::GameObject* view = common::CardArt::BuildPlayingCard(root);
  common::shapes::Stretch(view);
  card->_playingCard = view->GetComponent<common::PlayingCard>();
  return root;
}

// `speed` and `size` are ranges, with the minimum in x and the maximum in y. The shortest lifetime
// is 60% of the given one, so 0.35 yields sparks lasting from 0.21 to 0.35.
engine::GameObject* BuildParticles(engine::GameObject* parent, const char* name, int count,
                                   float lifetime, engine::Vec2 speed, engine::Vec2 size,
                                   engine::Color start, engine::Color end) {
  engine::GameObject* o = engine::GameObject::Create(name, parent);
  engine::ui::RectTransform::Ensure(o);
  auto* ps = o->AddComponent<engine::ui::ParticleSystem>();
  ps->count = count;
  ps->startLifetimeMin = lifetime * 0.6f;
  ps->startLifetimeMax = lifetime;
  ps->startSpeedMin = speed.x;
  ps->startSpeedMax = speed.y;
  ps->startSizeMin = size.x;
  ps->startSizeMax = size.y;
  ps->gravity = {0, -200};
  ps->startColor = start;
  ps->endColor = end;
  o->AddComponent<common::VfxParticle>();
  return o;
}

}  // namespace

void RegisterGridTemplates() {
  TemplateRegistry::Register(MGCardManager::CardTemplate, BuildMGCard);
  // A few short-lived sparks a frame behind a flying card.
  TemplateRegistry::Register("CardMoveVfx", [](engine::GameObject* p) {
    // The end colour has an alpha of 0, so the sparks fade out instead of vanishing at full
    // strength.
    return BuildParticles(p, "CardMoveVfx", 3, 0.35f, {30, 110}, {10, 18}, {1.0f, 0.92f, 0.45f, 1},
                          {1.0f, 0.75f, 0.2f, 0});
  });
  // The burst over the taker's icon.
  TemplateRegistry::Register("CardAquireVfx", [](engine::GameObject* p) {
    return BuildParticles(p, "CardAquireVfx", 28, 0.7f, {260, 560}, {14, 26},
                          {1.0f, 0.95f, 0.55f, 1}, {1.0f, 0.55f, 0.25f, 0});
  });
}

MGCardManager* BuildCardGrid(engine::GameObject* parent, int sortingOrder, int flightSortingOrder) {
  engine::GameObject* holder = engine::GameObject::Create("MGCardManager", parent);
  auto* manager = holder->AddComponent<MGCardManager>();
  engine::GameObject* canvas = common::shapes::MakeCanvas(holder, "CardGridCanvas", sortingOrder);
  engine::GameObject* area = common::build::Node("GridArea", canvas, kGridCentre, kGridArea);
  // The index ties each entry of kLayouts to the same slot of _cardRoots and to the result of
  // LayoutIndex(), so the table must stay in order from fewest cards to most.
  for (size_t i = 0; i < kLayouts.size(); ++i) {
    const GridLayout& l = kLayouts[i];
    engine::GameObject* root = common::build::Stretch("CardRoot" + std::to_string(i), area);
    auto* grid = root->AddComponent<engine::ui::GridLayoutGroup>();
    grid->cellSize = l.cell;
    grid->spacing = {l.spacing, l.spacing};
    // With the columns fixed, the rows grow with the count: 18 cards in 5 columns fill three rows
    // and put 3 in a fourth.
    grid->constraint = engine::ui::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = l.columns;
    grid->childAlignment = engine::ui::TextAnchor::MiddleCenter;
    // SetInteractable() and IsInteractable() look for this group on the root; without it the first
    // does nothing and the second returns false.
    root->AddComponent<engine::ui::CanvasGroup>();
    root->SetActive(false);
    manager->_cardRoots[i] = root;
  }
  manager->_gridCanvas = canvas;
  canvas->SetActive(false);
  // A canvas with its own sorting order lets the flying copies be layered apart from the grid.
  engine::GameObject* flight =
      common::shapes::MakeCanvas(holder, "CardFlightCanvas", flightSortingOrder);
  manager->_flightRoot = common::build::Node("FlightArea", flight, kGridCentre, kGridArea);
  return manager;
}

}  // namespace memorygame
