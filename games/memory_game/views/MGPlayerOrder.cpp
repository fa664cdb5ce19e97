/*
 * Picks one of two list roots by player count and fills it with a numbered icon per user, in the
 * given order. Icons are appended, so Init should run once per view.
 */
#include "games/memory_game/views/MGPlayerOrder.h"

#include "engine/GameObject.h"
#include "frame/content/AssetManager.h"

namespace memorygame {

void MGPlayerOrder::Init(const std::vector<int32_t>& userIDs) {
  bool many = static_cast<int>(userIDs.size()) > FourOrLess;
  _activeRoot = many ? _fiveOrMoreRoot : _fourOrLessRoot;
  if (_fourOrLessRoot) _fourOrLessRoot->SetActive(!many);
  if (_fiveOrMoreRoot) _fiveOrMoreRoot->SetActive(many);
  if (!_activeRoot) return;
  for (size_t i = 0; i < userIDs.size(); ++i) {
    engine::GameObject* go =
        common::AssetManager::InstantiateByName(OrderIconTemplate, _activeRoot.Get());
    auto* icon = go ? go->GetComponent<MGPlayerOrderIcon>() : nullptr;
    if (!icon) continue;
    // Places count from 1, and the first icon gets no arrow because nobody comes before it.
    icon->Init(userIDs[i], static_cast<int>(i) + 1, i > 0);
    _icons.emplace_back(icon);
  }
}

}  // namespace memorygame
