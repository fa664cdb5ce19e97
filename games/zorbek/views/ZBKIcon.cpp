/*
 * Builds a round player icon from a disc, a silhouette and a picture, and later fills it with a
 * user's image. Make wires the parts into a PlayerIcon, and Show takes that icon along with a user
 * ID.
 */
#include "games/zorbek/views/ZBKIcon.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "server/UserDataManager.h"
#include "ui/icons/IconShapes.h"
#include "ui/icons/PlayerIcon.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

namespace zorbek {

PlayerIcon* ZBKIcon::Make(engine::GameObject* parent, const std::string& name, engine::Vec2 pos,
                          float size) {
  using namespace common::kit;
  const auto& theme = common::Theme::Current();
  auto* root = Node(parent, name, pos, {size, size});
  Panel(root, theme.onAccent)->SetSprite(common::IconShapes::Disc(128, theme.onAccent));
  // Both inner nodes are 16 smaller than the disc, which leaves a ring 8 wide: a 130 icon holds a
  // 114 picture.
  auto* placeholder = Node(root, "Placeholder", {0, 0}, {size - 16, size - 16});
  Panel(placeholder, theme.onAccent)->SetSprite(common::IconShapes::Silhouette(128));
  auto* picture = Node(root, "Picture", {0, 0}, {size - 16, size - 16});
  auto* image = Panel(picture, theme.onAccent);
  auto* icon = root->AddComponent<PlayerIcon>();
  icon->SetParts(nullptr, image, placeholder);
  return icon;
}

// A null icon is ignored. Without a user manager the icon is initialised with no image, and it is
// made active either way.
void ZBKIcon::Show(PlayerIcon* icon, int32_t userID) {
  if (!icon) return;
  auto* users = common::UserDataManager::Instance();
  icon->Init(users ? users->GetUserIamge(userID) : nullptr);
  icon->gameObject()->SetActive(true);
}

}  // namespace zorbek
