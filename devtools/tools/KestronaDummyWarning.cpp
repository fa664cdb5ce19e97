/*
 * Builds a modal warning on its own canvas and closes it once. Open lays out the shade, the box,
 * the text and the button, then stores the completion in the component that the button calls back
 * into. Close runs that completion before it destroys the whole canvas object.
 */
#include "devtools/tools/KestronaDummyWarning.h"

#include "devtools/tools/DevUi.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

using engine::Color;
using engine::GameObject;

KestronaDummyWarning* KestronaDummyWarning::Open(GameObject* parent, const std::string& text,
                                                 std::function<void()> onComplete) {
  // The order of 1000 puts this canvas above the harness screen, which uses 0.
  GameObject* go = devtools::ui::MakeCanvas(parent, "DialogDummyWarning", 1000);
  // The shade takes every touch, so nothing behind the dialog can be pressed.
  GameObject* shade = GameObject::Create("Shade", go);
  devtools::ui::Stretch(shade);
  devtools::ui::Panel(shade, Color(0, 0, 0, 0.6f));
  GameObject* box = GameObject::Create("Box", go);
  devtools::ui::Place(box, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {880, 520});
  devtools::ui::Panel(box, Color::FromRGBA8(250, 250, 255));
  GameObject* message = GameObject::Create("Message", box);
  devtools::ui::Place(message, {0, 0}, {1, 1}, {0.5f, 1}, {0, -30}, {-60, -200});
  devtools::ui::Label(message, text, 44, Color::FromRGBA8(40, 40, 60));
  auto* close =
      devtools::ui::MakeButton(box, "CloseButton", "閉じる", Color::FromRGBA8(230, 57, 70));
  devtools::ui::Place(close->gameObject(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 40}, {360, 110});
  auto* dialog = go->AddComponent<KestronaDummyWarning>();
  dialog->_text = text;
  dialog->_onComplete = std::move(onComplete);
  close->onClick
      .Connect([self = engine::Ref<KestronaDummyWarning>(dialog)] {
        if (auto* d = self.Get()) d->Close();
      })
      .Release();
  return dialog;
}

void KestronaDummyWarning::Close() {
  if (_closed) return;
  // Set before the completion runs, so a completion that calls Close again returns at once and
  // neither runs twice nor destroys twice.
  _closed = true;
  auto onComplete = std::move(_onComplete);
  if (onComplete) onComplete();
  engine::Destroy(gameObject());
}
