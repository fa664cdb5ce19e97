/*
 * Gives the menu default listeners that log each choice and, for colour and width, store it when a
 * data manager exists. Start reads the menu once, so SetMenu has to come before it.
 */
#include "games/whiteboard/menu/WBMenuManager.h"

#include <string>

#include "engine/Log.h"
#include "games/whiteboard/WBGameDataManager.h"

namespace whiteboard {

void WBMenuManager::LogToolButton(WBMenu::MenuButtonType type) {
  engine::Log::Info(std::string("buttonType:") + WBSelectToolMenu::Name(type));
}

void WBMenuManager::ApplyColor(Constants::ColorType type) {
  engine::Log::Info(std::string("ChangeColorListener colorType:") + Constants::Name(type));
  if (auto* data = WBGameDataManager::Instance()) data->SetColor(type);
}

void WBMenuManager::LogThickness(Constants::ThicknessType type) {
  engine::Log::Info(std::string("ChangeThicknessListener thicknessType:") + Constants::Name(type));
}

void WBMenuManager::Start() {
  WBMenu* menu = _menu.Get();
  if (!menu) return;
  // A board entered before this start keeps its own listeners.
  if (!menu->ToolMenuButtonListener) menu->ToolMenuButtonListener = LogToolButton;
  if (!menu->ChangeColorListener) menu->ChangeColorListener = ApplyColor;
  // LogThickness does no more than log, so this default adds the storing itself. ApplyColor does
  // both, which is why it can be installed directly.
  if (!menu->ChangeThicknessListener)
    menu->ChangeThicknessListener = [](Constants::ThicknessType type) {
      LogThickness(type);
      if (auto* data = WBGameDataManager::Instance()) data->SetThickness(type);
    };
}

}  // namespace whiteboard
