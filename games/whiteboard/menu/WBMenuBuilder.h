#pragma once

namespace engine {
class GameObject;
}

namespace whiteboard {

class WBMenu;

// Builds the tool strip and the two sub-menus under a screen canvas, drawn in code at the
// 1080 x 1920 reference, and the hub that wires them.
WBMenu* BuildMenu(engine::GameObject* canvas);

}  // namespace whiteboard
