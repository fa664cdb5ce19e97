/*
 * Holds the data behind a picture cell, chiefly a copy of the picture that later changes to the
 * source texture don't reach.
 */
#include "games/loomlet/views/PictureBase.h"

#include "engine/Log.h"

namespace loomlet {

void PictureBase::Init(const GameOrderData& turn, const std::string& playerName) {
  PlayerName = playerName;
  Order = turn.order;
  PlayerID = turn.user_id;
}

void PictureBase::SetTexture(const engine::render::TexturePtr& texture) {
  if (!texture) {
    engine::Log::Warning("texture is null");
    return;
  }
  // The copy is reused while the sizes match. Going from 512 x 512 to 256 x 256 makes a new
  // texture object, so views showing the old one must be given DrawTexture again.
  if (!DrawTexture || DrawTexture->Width() != texture->Width() ||
      DrawTexture->Height() != texture->Height()) {
    DrawTexture = std::make_shared<engine::render::Texture>(texture->Width(), texture->Height());
    DrawTexture->SetFilter(engine::render::FilterMode::Point);
  }
  DrawTexture->Pixels() = texture->Pixels();
  DrawTexture->Apply();
}

void PictureBase::SetInputWord(const std::string& word) {
  engine::Log::Info("SetInputWord");
  InputWord = word;
}

void PictureBase::SetLetter(const std::string& letter) {
  if (_letterText) _letterText->SetText(letter);
  InputWord = letter;
}

}  // namespace loomlet
