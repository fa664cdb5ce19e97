#pragma once

namespace whiteboard {

// Registers the "WhiteboardScene" builder (scene root, sender, drawing manager, the board and
// both states with the menus) and the game-data manager's template. Safe to call more than once.
void RegisterScenes();

}  // namespace whiteboard
