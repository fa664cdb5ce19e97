#pragma once
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "frame/scenes/SingletonMonoBehaviour.h"

namespace martial {

// The stand-by players of a game run with neither a room nor a host session. Names and icons
// are indexed by actor number (index 0 unused).
class MAR_DummyPlayerManager : public SingletonMonoBehaviour<MAR_DummyPlayerManager> {
 public:
  int playerCount = 8;
  int localActorNumber = 1;
  std::vector<engine::render::SpritePtr> icons;
  std::vector<std::string> nickNames;
  std::vector<int> actorNumbers;

  static constexpr int kIconPixels = 128;

  // Fills tables left empty with eight stand-ins: names, and round icons drawn in code (a
  // face on a disc of the player's own colour).
  void UseDrawnPlayers();
  // Bounded look-ups: an actor past the tables has no name and no icon.
  std::string NickName(int actor) const;
  engine::render::SpritePtr Icon(int actor) const;

 protected:
  void Awake() override;
};

}  // namespace martial
