#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine::render {

// Objects a camera rig keeps in view, each with a weight (its pull on the centre; 0 drops it
// from the framing) and a radius (the room kept around it).
class CameraTargetGroup : public Behaviour {
 public:
  struct Target {
    Ref<GameObject> target;
    float weight = 1;
    float radius = 1;
  };
  std::vector<Target> m_Targets;

  void AddMember(GameObject* target, float weight, float radius);
  void RemoveMember(GameObject* target);
  void Clear() { m_Targets.clear(); }
  // The index of target among the members, -1 when it is none of them.
  int FindMember(const GameObject* target) const;
  bool IsEmpty() const;
  // The weighted centre of the live members with weight > 0, and the box that holds each of
  // them with its radius; false when there is none.
  bool Bounds(Vec2& centre, Rect& box) const;
};

}  // namespace engine::render
