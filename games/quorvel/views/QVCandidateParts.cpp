/*
 * Fills one candidate cell: the name during the call, the picture from the loader's callback.
 */
#include "games/quorvel/views/QVCandidateParts.h"

#include "frame/util/StringUtil.h"
#include "server/UserDataManager.h"

namespace quorvel {

void ShowCandidate(PlayerIcon* icon, AbbreviationText* name, const std::string& imageUrl,
                   const std::string& userName) {
  if (auto* users = common::UserDataManager::Instance()) {
    engine::Ref<PlayerIcon> target(icon);
    users->LoadTexture2D(imageUrl, [target](engine::render::TexturePtr texture) {
      // The icon may be gone when the callback runs, hence the Ref; without a texture the icon
      // keeps what it showed.
      if (!target || !texture) return;
      target->DestroySprite();
      target->SetTexture(texture);
      target->Show();
    });
  }
  if (name)
    name->SetText(StringUtil::ReplaceEmoji(userName, common::UserDataManager::EmojiReplacement));
}

}  // namespace quorvel
