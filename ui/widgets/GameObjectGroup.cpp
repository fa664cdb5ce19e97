/*
 * Looks its members up by name, keeps references to them and switches those still alive together.
 */
#include "ui/widgets/GameObjectGroup.h"

#include "frame/util/Util.h"

namespace common {

void GameObjectGroup::FindObject() {
  std::vector<engine::Ref<engine::GameObject>> list;
  for (engine::GameObject* o : Util::FindChildObjects(gameObject(), _objectName))
    list.emplace_back(o);
  _list = std::move(list);
}

void GameObjectGroup::SetActive(bool flag) {
  // A call that comes before Awake does the lookup itself.
  if (!_list) FindObject();
  for (const auto& member : *_list)
    if (member) member->SetActive(flag);
}

}  // namespace common
