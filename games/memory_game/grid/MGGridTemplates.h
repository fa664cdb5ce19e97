#pragma once

namespace engine {
class GameObject;
}

namespace memorygame {

class MGCardManager;

// The grid's templates drawn in code: the grid card ("MGCard", the shared playing card in a
// layout cell) and the two particle effects of a taken pair ("CardMoveVfx", "CardAquireVfx").
void RegisterGridTemplates();

// The card grid of the scene: its own canvas under `parent` with the five layouts, hidden
// until play starts, and the canvas its taken pairs fly on.
MGCardManager* BuildCardGrid(engine::GameObject* parent, int sortingOrder, int flightSortingOrder);

}  // namespace memorygame
