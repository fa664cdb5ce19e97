/*
 * Declares the manager of the scrolling strip, which creates the cells under one content object
 * and afterwards finds them by turn order.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "games/loomlet/data/Constants.h"
#include "games/loomlet/data/LMRecords.h"

namespace engine::ui {
class ScrollRect;
}

namespace loomlet {

class Picture;
class PictureBase;

// The strip of the whole chain: the first character, then an arrow and a cell per turn.
class PictureManager : public engine::Behaviour {
 public:
  static constexpr const char* FirstWordTemplate = "LMFirstWord";
  static constexpr const char* ArrowTemplate = "LMArrow";
  static constexpr const char* CellTemplate = "LMGameDrawerCell";
  static constexpr double CenterSeconds = 0.5;

  // Parent of the strip's objects. DeleteAll removes all its children, so anything else placed
  // here goes too.
  engine::Ref<engine::GameObject> _content;
  engine::Ref<engine::ui::ScrollRect> _scroll;

  void DeleteAll();
  void AddFirstLetter(const std::string& letter);
  void AddPicture(const GameOrderData& turn, const std::string& playerName, int32_t currentOrder);
  PictureBase* GetPicture(int32_t order) const;
  void UpdateListener(Constants::NetworkDataType type, const StartGameData& game);
  void SetIntercatble(bool flag);
  bool Interactable() const;
  // Index 0 means the first character, so the first picture is 1.
  void SetPictureCenter(int32_t index, bool animate);
  std::vector<Picture*> PictureList() const;
  PictureBase* FirstLetter() const { return _firstLetter.Get(); }

 private:
  engine::Ref<PictureBase> _firstLetter;
  // Kept in the order of the AddPicture calls; readers test each reference before using it.
  std::vector<engine::Ref<Picture>> _pictures;
  // The glide in progress, held so that the next centring can stop it.
  engine::Tween _centering;
};

}  // namespace loomlet
