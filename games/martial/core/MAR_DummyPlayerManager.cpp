#include "games/martial/core/MAR_DummyPlayerManager.h"

namespace martial {

void MAR_DummyPlayerManager::Awake() {
  actorNumbers.clear();
  for (int actor = 1; actor <= playerCount; ++actor) actorNumbers.push_back(actor);
}

std::string MAR_DummyPlayerManager::NickName(int actor) const {
  if (actor < 0 || actor >= static_cast<int>(nickNames.size())) return {};
  return nickNames[static_cast<size_t>(actor)];
}

engine::render::SpritePtr MAR_DummyPlayerManager::Icon(int actor) const {
  if (actor < 0 || actor >= static_cast<int>(icons.size())) return nullptr;
  return icons[static_cast<size_t>(actor)];
}

}  // namespace martial
