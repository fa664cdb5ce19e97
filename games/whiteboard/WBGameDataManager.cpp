/*
 * Stores the pen's new colour or thickness, then passes the whole choice to the listeners, even
 * when nothing changed.
 */
#include "games/whiteboard/WBGameDataManager.h"

namespace whiteboard {

void WBGameDataManager::SetColor(Constants::ColorType type) {
  _menuData.colorType = type;
  MenuDataChangeListener.Invoke(_menuData);
}

void WBGameDataManager::SetThickness(Constants::ThicknessType type) {
  _menuData.thicknessType = type;
  MenuDataChangeListener.Invoke(_menuData);
}

}  // namespace whiteboard
