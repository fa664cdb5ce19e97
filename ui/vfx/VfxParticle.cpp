#include "ui/vfx/VfxParticle.h"

#include "engine/GameObject.h"

namespace common {

void VfxParticle::Init(std::function<void(VfxParticle*)> onComplete) {
  _ps = GetComponent<engine::ui::ParticleSystem>();
  _onComplete = std::move(onComplete);
}

void VfxParticle::Update() {
  if (_completed || !_ps || _ps->IsPlaying() || gameObject()->IsDestroying()) return;
  _completed = true;  // the object goes at the frame's end; report once
  auto onComplete = std::move(_onComplete);
  _onComplete = nullptr;
  if (onComplete) onComplete(this);
  engine::Destroy(gameObject());
}

}  // namespace common
