#include "games/roulette/RouletteScenes.h"

#include "games/roulette/board/RLTBoardTemplates.h"
#include "ui/atlas/AtlasArt.h"

namespace roulette {

void RegisterScenes() {
  common::AtlasArt::Register();
  RLTBoardTemplates::Register();
}

}  // namespace roulette
