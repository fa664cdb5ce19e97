#include "games/martial/world/MAR_Stage.h"

#include "engine/Tween.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/world/MAR_ObjectBehavior.h"
#include "games/martial/world/MAR_StageObject.h"

namespace martial {

void MAR_Stage::SetFreeze(bool freeze) {
  _freeze = freeze;
  if (!content) return;
  for (auto* object : content->GetComponentsInChildren<MAR_ObjectBehavior>())
    object->SetIsKinematic(freeze);
}

void MAR_Stage::AddContent(MAR_StageObject* object) {
  if (!object || !content) return;
  object->gameObject()->SetParent(content.Get(), true);
}

engine::Vec2 MAR_Stage::GetRespawnPosition(int param) {
  std::vector<const MAR_StageObjectData*> candidates;
  for (const auto& r : respawnSODList)
    if (r.param == param) candidates.push_back(&r);
  if (candidates.empty()) return param != 0 ? GetRespawnPosition(0) : engine::Vec2{0, 0};
  const MAR_StageObjectData& r =
      *candidates[MAR_Util::RandomRange(0, static_cast<int>(candidates.size()) - 1)];
  engine::Vec2 p = r.Position(), size = r.Size();
  if (size.x > 1) p.x += MAR_Util::RandomRange(-size.x / 2, size.x / 2);
  if (size.y > 1) p.y += MAR_Util::RandomRange(-size.y / 2, size.y / 2);
  return p;
}

void MAR_Stage::Respawn(MAR_ObjectBehavior* behavior, int param, bool warp, float duration) {
  if (!behavior || !behavior->IsMine()) return;
  behavior->SetAllEnabled(false, warp);
  engine::GameObject* object = behavior->gameObject();
  engine::Tween::KillTweensOf(object);
  engine::Vec2 target = GetRespawnPosition(param);
  engine::Ref<MAR_ObjectBehavior> ref(behavior);
  engine::Ref<MAR_Stage> self(this);
  if (duration > 0) {
    engine::Tween::Move(object, {target.x, target.y, 0}, duration).OnComplete([self, ref] {
      if (self && ref) self->CompleteRespawn(ref.Get());
    });
    return;
  }
  object->transform().SetPosition({target.x, target.y, 0});
  CompleteRespawn(behavior);
}

void MAR_Stage::CompleteRespawn(MAR_ObjectBehavior* behavior) {
  if (_freeze) return;
  behavior->ResetRespawnParam();
  behavior->SetAllEnabled(true, false);
  behavior->Respawned();
}

}  // namespace martial
