#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace common {

// Switches every object of one name below it (itself included) on or off together.
class GameObjectGroup : public engine::Behaviour {
 public:
  // The members: same-named objects among this one and its active descendants, looked up once.
  void FindObject();
  void SetActive(bool flag);

  void SetObjectName(std::string name) { _objectName = std::move(name); }
  const std::string& ObjectName() const { return _objectName; }
  size_t Count() const { return _list ? _list->size() : 0; }

 protected:
  void Awake() override { FindObject(); }

 private:
  std::string _objectName;
  std::optional<std::vector<engine::Ref<engine::GameObject>>> _list;
};

}  // namespace common
