#pragma once

namespace engine {
class GameObject;
}

namespace loomlet {

// The game's templates, drawn in code at the reference resolution: the strip's first
// character, arrow and cell, the turn-order screen and its cells, the result chain and its
// cells, the scene's strip and canvases.
struct LMPrefabs {
  static constexpr float CanvasSide = 760;  // the drawing area on the reference screen
  static void Register();
  // The panels: rules, how to play, the drawer's and the watchers' panels, word entry.
  static void RegisterPanels();
  // The strip across the top of the play screens, on a canvas of its own.
  static engine::GameObject* BuildStrip(engine::GameObject* parent, int sortingOrder);
  // The paper behind every play screen, on its own canvas below the drawing areas.
  static constexpr int BackdropSortingOrder = 0;
  static engine::GameObject* BuildBackdrop(engine::GameObject* parent);
  // A 512 x 512 canvas shown by a raw image of CanvasSide under `parent`.
  static engine::GameObject* BuildCanvas(engine::GameObject* parent, const char* name);
};

}  // namespace loomlet
