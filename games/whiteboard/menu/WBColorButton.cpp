/*
 * Tints a swatch from the data manager's colour table, or from the default table while there is no
 * manager instance.
 */
#include "games/whiteboard/menu/WBColorButton.h"

#include "engine/ui/Image.h"
#include "games/whiteboard/WBGameDataManager.h"

namespace whiteboard {

void WBColorButton::SetColor(Constants::ColorType type) {
  const WBGameDataManager* data = WBGameDataManager::Instance();
  const WBDrawColorData table = data ? data->DrawColorData() : WBDrawColorData::Default();
  if (image) image->SetColor(table.GetColor(type));
}

}  // namespace whiteboard
