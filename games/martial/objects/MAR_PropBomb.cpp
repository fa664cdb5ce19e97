/*
 * Runs a bomb's fuse and its blast. A strike arrives through the base class's Reset and lights the
 * fuse in ResetExec, which starts the timer, the ignition effect and the colour blink. Update
 * counts down and, on the owner, runs ExplosionExec and then sends it to the others. The explosion
 * first puts everything out through SetAllEnabledExec and only then asks for a respawn.
 */
#include "games/martial/objects/MAR_PropBomb.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldParticleSystem.h"
#include "games/martial/sound/MAR_SoundManager.h"
#include "games/martial/world/MAR_GameController.h"
#include "platform/realtime/NetworkView.h"

namespace martial {
namespace {
void PlaySE(const char* name, int mode, bool loop) {
  if (MAR_SoundManager* sound = MAR_SoundManager::Instance()) sound->PlaySE(name, 1, mode, loop);
}
void StopSE(const char* name) {
  if (MAR_SoundManager* sound = MAR_SoundManager::Instance()) sound->StopSE(name);
}
}  // namespace

void MAR_PropBomb::RegisterPropRpcs() {
  // The base call keeps ResetExec registered; the bomb needs a flag of its own because this method
  // can run twice, from Awake and from OnInstantiated.
  MAR_Prop::RegisterPropRpcs();
  if (_bombRpcs || !View()) return;
  _bombRpcs = true;
  RegisterOwnerRpc("ExplosionExec", [this](const platform::RoomValue::Array&) { ExplosionExec(); });
}

// The effect object's active state doubles as the burning flag, so whatever hides that object also
// allows the fuse to be lit again.
bool MAR_PropBomb::IsBurning() const {
  return particleIgnition && particleIgnition->gameObject()->ActiveSelf();
}

// The team is dropped, so _team stays 0 and the base's collision damage does not fire for a bomb.
void MAR_PropBomb::ResetExec(uint8_t) {
  if (IsBurning()) return;
  time = TimeLimit;
  if (particleIgnition) {
    particleIgnition->gameObject()->SetActive(true);
    particleIgnition->Play();
  }
  StopBlink();
  if (spriteRenderer) {
    // The tween loops without end, so its lambdas hold a Ref and test it in case the sprite goes
    // first.
    engine::Ref<engine::render::SpriteRenderer> sprite = spriteRenderer;
    _blink = engine::Tween::To(
                 engine::Ref<engine::Object>(gameObject()),
                 [sprite] { return sprite ? sprite->color : NeutralColor; },
                 [sprite](engine::Color c) {
                   if (sprite) sprite->color = c;
                 },
                 BurningColor, 0.2f)
                 .SetLoops(-1, engine::LoopType::Yoyo);
  }
  if (circle) circle->SetEnabled(true);
}

void MAR_PropBomb::Update() {
  if (time <= 0) return;
  time -= static_cast<float>(engine::Time::deltaTime());
  if (time <= 0 && IsMine()) {
    ExplosionExec();
    SendOthers("ExplosionExec", {});
    return;
  }
  // A copy whose fuse ran out keeps the sound until the owner's blast arrives.
  PlaySE("Se_Ignition", MAR_SoundManager::PlayModeOnce, true);
}

void MAR_PropBomb::ExplosionExec() {
  SetAllEnabledExec(false, false);
  PlaySE("Se_Explosion", MAR_SoundManager::PlayModeForce, false);
  if (MAR_GameController* gc = MAR_GameController::Instance()) {
    engine::Vec3 p = transform().Position();
    if (engine::GameObject* blast =
            gc->InstantiateParticle(MAR_GameController::ParticleId::Explosion))
      blast->transform().SetPosition({p.x, p.y, 0});
  }
  Respawn(0, false);
}

// Runs for switching on as well as off, so a bomb also comes back unlit, with its timer at 0 and
// its effect hidden.
void MAR_PropBomb::SetAllEnabledExec(bool on, bool) {
  time = 0;
  StopSE("Se_Ignition");
  MAR_Prop::SetAllEnabledExec(on, false);
  if (particleIgnition) {
    particleIgnition->Stop(true);
    particleIgnition->gameObject()->SetActive(false);
  }
  // The blink has to end before the grey is set, or its next step would paint over it.
  StopBlink();
  if (spriteRenderer) spriteRenderer->color = NeutralColor;
  if (circle) circle->SetEnabled(false);
}

void MAR_PropBomb::Destroy() {
  MAR_Prop::Destroy();
  StopSE("Se_Ignition");
}

void MAR_PropBomb::StopBlink() {
  if (_blink.IsActive()) _blink.Kill();
  _blink = {};
}

}  // namespace martial
