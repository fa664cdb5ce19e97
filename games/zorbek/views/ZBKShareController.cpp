/*
 * Adds the game's part to a share picture in two steps: Attach lays out an empty icon row and an
 * empty count label, and Init fills them later from the current user list. Init first asks the
 * background manager for the game's background and does the rest in a callback, so icons and count
 * appear only once that callback has run. This component and the share controller sit on the same
 * game object, which is how Share finds the controller again.
 */
#include "games/zorbek/views/ZBKShareController.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/scenes/BackgroundManager.h"
#include "games/zorbek/data/Constants.h"
#include "games/zorbek/views/ZBKIcon.h"
#include "server/UserDataManager.h"
#include "ui/icons/PlayerIcon.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"
#include "ui/share/ShareComposition.h"
#include "ui/share/ShareController.h"

namespace zorbek {

ZBKShareController* ZBKShareController::Attach(common::ShareController* share) {
  if (!share) return nullptr;
  using namespace common::kit;
  const auto& theme = common::Theme::Current();
  auto* part = share->gameObject()->AddComponent<ZBKShareController>();
  // The controller's own object serves as parent when it has no separate UI root.
  engine::GameObject* ui = share->_shareUIRoot ? share->_shareUIRoot.Get() : share->gameObject();
  part->_sharePlayerIconRoot = Node(ui, "SharePlayerIconRoot", {0, -720}, {1000, 180});
  part->_sharePlayerNumText =
      LabelAt(ui, "SharePlayerNumText", "", 44, theme.onAccent, {0, -840}, {900, 70});
  return part;
}

common::ShareController* ZBKShareController::Share() const {
  return gameObject()->GetComponent<common::ShareController>();
}

void ZBKShareController::Init() {
  // The flag is set before the load starts, so a second call, even while the texture is pending,
  // adds no second row of icons.
  if (_initialize) return;
  _initialize = true;
  // The load may finish after this component is gone, so the callback holds a Ref and tests it
  // first.
  engine::Ref<ZBKShareController> self(this);
  auto place = [self](const engine::render::TexturePtr& texture) {
    if (!self) return;
    // A null texture skips only the background; icons and count are still placed.
    if (common::ShareController* share = self->Share(); share && texture) {
      share->SetBackgroundTexture(texture, false);
      share->SetBackgroundAnchor(AnchorPresets::MiddleCenter);
      // Centred, the picture keeps only the size it is given: the whole share frame.
      if (engine::ui::Image* back = share->_back ? share->_back->BackgroundImage() : nullptr)
        back->rectTransform()->SetSizeDelta(
            {common::ShareComposition::kReferenceWidth, common::ShareComposition::kReferenceHeight});
      share->SetBackgroundImageType(engine::ui::Image::Type::Simple);
    }
    auto* users = common::UserDataManager::Instance();
    const int players = users ? static_cast<int>(users->UserList().size()) : 0;
    const int shown = std::min(players, MaxIcons);
    for (int i = 0; i < shown; ++i) {
      // Centres the row with 190 between icons: three give x = -190, 0 and 190, two give -95 and
      // 95, one gives 0.
      const float x = (static_cast<float>(i) - static_cast<float>(shown - 1) / 2) * 190;
      PlayerIcon* icon =
          ZBKIcon::Make(self->_sharePlayerIconRoot.Get(), "SharePlayerIcon", {x, 0}, 160);
      // users cannot be null here: without it players is 0 and the loop does not run.
      ZBKIcon::Show(icon, users->UserList()[static_cast<size_t>(i)].user.id);
    }
    if (self->_sharePlayerNumText) {
      // The test uses the full count, not the capped one: five players all have icons and no
      // label, six have five icons and the label.
      self->_sharePlayerNumText->gameObject()->SetActive(players >= CountFrom);
      self->_sharePlayerNumText->SetText(
          common::kit::Translate("common_peopleInTotal", {std::to_string(players)}));
    }
  };
  // Without a manager the callback runs at once with no texture, so the icons are still made.
  if (auto* background = BackgroundManager::Instance())
    background->LoadAsyncTexture(std::string(Constants::GAME_BG), place);
  else
    place(nullptr);
}

int ZBKShareController::IconCount() const {
  return _sharePlayerIconRoot ? static_cast<int>(_sharePlayerIconRoot->Children().size()) : 0;
}

}  // namespace zorbek
