/*
 * Creates the shared share controller under the parent, sets its colour and gives it a card with
 * two translated labels to show, then returns the controller's object.
 */
#include "games/quorvel/views/QVShareArt.h"

#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"
#include "ui/share/ShareController.h"

namespace quorvel {

namespace kit = common::kit;

engine::GameObject* BuildShareController(engine::GameObject* parent) {
  common::ShareController* controller = common::ShareController::Create(parent);
  const common::Theme& t = common::Theme::Current();
  controller->SetReamostColor(engine::Color{0.96f, 0.45f, 0.50f, 1});
  // The card needs this root as its parent; without one, _shareObj stays as Create left it and the
  // controller is still returned.
  if (controller->_shareUIRoot) {
    engine::GameObject* card =
        kit::Node(controller->_shareUIRoot.Get(), "QVShareCard", {0, 0}, {900, 700});
    kit::Panel(card, t.surface);
    kit::LabelAt(card, "Title", kit::Translate("quorvel_title"), 120, t.primary, {0, 160},
                 {860, 180});
    kit::LabelAt(card, "Text", kit::Translate("quorvel_finalTitle"), 64, t.ink, {0, -80},
                 {860, 140});
    controller->_shareObj = card;
  }
  return controller->gameObject();
}

}  // namespace quorvel
