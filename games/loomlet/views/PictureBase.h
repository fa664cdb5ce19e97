#pragma once
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/render/Texture.h"
#include "engine/ui/Text.h"
#include "games/loomlet/data/LMRecords.h"

namespace loomlet {

// Base of every picture cell: the turn it shows, its drawer, its word as far as known and its
// own copy of the picture.
class PictureBase : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> _letterText;  // the first-character cell's letter

  std::string InputWord;
  engine::render::TexturePtr DrawTexture;
  int32_t Order = 0;
  int32_t PlayerID = 0;
  std::string PlayerName;
  bool IsDisable = true;

  virtual void Init(const GameOrderData& turn, const std::string& playerName);
  // Copies the texture's pixels into the cell's own copy (made at the first picture).
  virtual void SetTexture(const engine::render::TexturePtr& texture);
  virtual void SetInputWord(const std::string& word);
  virtual void SetDisConnect(bool flag) {}
  virtual void UIUpdate(const GameOrderData& turn, int32_t currentOrder) {}
  void SetLetter(const std::string& letter);

 protected:
  void OnDestroy() override { DrawTexture.reset(); }
};

}  // namespace loomlet
