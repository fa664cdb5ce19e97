/*
 * Joins the tool menu to the drawing while this state is enabled. OnEnable hangs handlers on the
 * menu, starts the pen and follows the drawing manager's events; OnDisable stops the pen and drops
 * that connection. Button presses run through OnToolButton to undo, clear, save or the eraser, and
 * each event asks the drawing manager again which buttons may be pressed. Tool choices are kept in
 * WBGameDataManager, not here.
 */
#include "games/whiteboard/WBGameStateMain.h"

#include "engine/Log.h"
#include "frame/data/ApplicationDataManager.h"
#include "frame/bridge/NativeShareManager.h"
#include "frame/content/TextureUtil.h"
#include "frame/bridge/UnityMessageManagerWrapper.h"
#include "frame/debug/DebugMenu.h"
#include "games/whiteboard/WBDrawingManager.h"
#include "games/whiteboard/WBGameDataManager.h"
#include "games/whiteboard/menu/WBMenuManager.h"

namespace whiteboard {

using Button = WBMenu::MenuButtonType;

void WBGameStateMain::OnEnable() {
  // The colour, thickness and eraser listeners stay on the menu after OnDisable, so each handler
  // tests this reference before calling in.
  engine::Ref<WBGameStateMain> self(this);
  if (WBMenu* menu = _menu.Get()) {
    menu->ToolMenuButtonListener = [self](Button type) {
      if (self) self->OnToolButton(type);
    };
    menu->ChangeColorListener = [self](Constants::ColorType type) {
      if (self) self->OnColor(type);
    };
    menu->ChangeThicknessListener = [self](Constants::ThicknessType type) {
      if (self) self->OnThickness(type);
    };
    menu->EraserButtonListener = [self] {
      if (self) self->OnEraser();
    };
  }
  RefreshButtons();
  // MenuData starts as Red; entering the board picks Black, and the listeners hear of it.
  if (auto* data = WBGameDataManager::Instance()) data->SetColor(Constants::ColorType::Black);
  if (auto* drawing = WBDrawingManager::Instance()) {
    drawing->StartDrawing();
    // The event's kind and flag are ignored, because RefreshButtons reads the state afresh.
    _eventConnection = drawing->AddEventListener.Connect([self](Constants::NetworkDataType, bool) {
      if (self) self->RefreshButtons();
    });
  }
  auto* app = common::ApplicationDataManager::Instance();
  if (app && app->IsDebug()) {
    if (auto* debug = DebugMenu::Instance()) {
      debug->AddButton(
          "100個描画",
          [] {
            if (auto* d = WBDrawingManager::Instance()) d->DebugRandomDraw(100);
          },
          DebugTag);
      debug->AddButton(
          "10個描画",
          [] {
            if (auto* d = WBDrawingManager::Instance()) d->DebugRandomDraw(10);
          },
          DebugTag);
      _debugItems = true;
    }
  }
}

void WBGameStateMain::OnDisable() {
  if (WBMenu* menu = _menu.Get()) menu->ToolMenuButtonListener = {};
  if (auto* drawing = WBDrawingManager::Instance()) drawing->StopDrawing();
  _eventConnection.Disconnect();
  if (_debugItems)
    if (auto* debug = DebugMenu::Instance()) debug->RemoveItemsByTag(DebugTag);
  _debugItems = false;
}

void WBGameStateMain::RefreshButtons() {
  WBMenu* menu = _menu.Get();
  auto* drawing = WBDrawingManager::Instance();
  if (!menu || !drawing) return;
  menu->ToolMenuButtonSetInteractable(Button::Undo, drawing->CanUndo());
  menu->ToolMenuButtonSetInteractable(Button::Delete, drawing->CanClear());
}

void WBGameStateMain::OnToolButton(Button type) {
  WBMenuManager::LogToolButton(type);
  auto* drawing = WBDrawingManager::Instance();
  switch (type) {
    case Button::Undo:
      if (drawing) drawing->Undo();
      break;
    case Button::Delete:
      if (drawing) drawing->Clear();
      break;
    case Button::Save:
      Save();
      break;
    case Button::Eraser:
      // The strip's own eraser key erases too, and its width key shows it.
      OnEraser();
      if (WBMenu* menu = _menu.Get(); menu && menu->toolMenu) menu->toolMenu->SetEraserButton();
      break;
    default:
      break;
  }
}

void WBGameStateMain::Save() {
  auto* share = NativeShareManager::Instance();
  auto* drawing = WBDrawingManager::Instance();
  // Does nothing while an earlier share is still open or before the board has a texture.
  if (!share || share->IsSharing() || !drawing || !drawing->GetTexture()) return;
  if (auto* bridge = UnityMessageManagerWrapper::Instance())
    bridge->SendLog("save", "name", "whiteboard");
  // The board texture's top row is the screen's top: the picture is saved as it is seen.
  auto* app = common::ApplicationDataManager::Instance();
  // Hands over a copy, so the shared picture is separate from the texture the board draws on.
  share->Share(TextureUtil::Copy(*drawing->GetTexture()), app ? app->HashTag() : std::string(),
               true);
}

void WBGameStateMain::OnColor(Constants::ColorType type) { WBMenuManager::ApplyColor(type); }

void WBGameStateMain::OnThickness(Constants::ThicknessType type) {
  WBMenuManager::LogThickness(type);
  if (auto* data = WBGameDataManager::Instance()) {
    // Must come before SetThickness, which calls the listeners at once: one that reads IsEraser
    // there already sees the pen.
    data->SetEraser(false);
    data->SetThickness(type);
  }
}

void WBGameStateMain::OnEraser() {
  if (auto* data = WBGameDataManager::Instance()) {
    data->SetEraser(true);
    // The eraser has no width of its own: this overwrites the pen's thickness, which stays
    // VeryThick until another is set.
    data->SetThickness(Constants::ThicknessType::VeryThick);
  }
}

}  // namespace whiteboard
