/*
 * Runs a turn's stab as coroutines around one held sword and three tween slots: barrel turn,
 * camera zoom and sword move. StartStabbingSword brings the hole to the front, then moves a sword
 * inward while the camera zooms in; afterwards FixStabbingSword leaves the sword in the barrel, or
 * CancelStabbingSword pulls it out and destroys it. Each of these first stops the routine and
 * tweens of the one before, so the slots have one user at a time. Hole ids here are game ids,
 * which ZBKBarrel converts to the model's. Init must come first, as it builds the barrel that the
 * other calls look up.
 */
#include "games/zorbek/barrel/ZBKBarrelManager.h"

#include <cmath>
#include <memory>

#include "engine/Ease.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "frame/content/AssetManager.h"
#include "frame/scenes/CameraFixFOV.h"
#include "frame/bridge/VibrationWrapper.h"
#include "games/zorbek/barrel/ZBKPrefabs.h"
#include "games/zorbek/barrel/ZBKStabOutcome.h"
#include "games/zorbek/barrel/ZBKSword.h"
#include "ui/audio/AudioManager.h"

namespace zorbek {

using engine::GameObject;
using engine::Tween;

// Models are built only when absent, while the camera and the vibrations are renewed on each call.
// An existing barrel keeps the layout it was built with, so a different number of holes needs
// DestroyModels first.
void ZBKBarrelManager::Init(int32_t numberOfHoles, uint32_t vibrationSeed,
                            std::function<void(int32_t)> onSelectHole) {
  if (!_barrel) {
    if (GameObject* go =
            common::AssetManager::InstantiateByName(ZBKPrefabs::Barrel, _modelRoot.Get()))
      _barrel = go->GetComponent<ZBKBarrel>();
    if (ZBKBarrel* barrel = _barrel.Get()) {
      // Holding a Ref instead of `this` lets a tap that comes after the manager has gone be
      // dropped. OnSelectHole is read at the time of the tap, so a callback replaced later takes
      // effect without touching the barrel.
      engine::Ref<ZBKBarrelManager> self = this;
      barrel->Init(numberOfHoles, [self](ZBKHole* hole) {
        ZBKBarrelManager* manager = self.Get();
        if (!manager || !manager->_barrel) return;
        const int32_t holeID = manager->_barrel->getHoleID(hole->Id());
        if (manager->OnSelectHole) manager->OnSelectHole(holeID);
      });
      // The model's front faces away at first; this turn makes no sound.
      barrel->Rotate(180);
    }
  }
  // The figure needs the barrel, whose set-up finds the origin node the figure is given.
  if (!_pirate && _barrel) {
    if (GameObject* go = common::AssetManager::InstantiateByName(ZBKPrefabs::Pirate, nullptr))
      _pirate = go->GetComponent<ZBKPirate>();
    if (ZBKPirate* pirate = _pirate.Get()) pirate->Init(_barrel->GetPirateOriginTransform());
  }
  // An empty argument keeps the callback set before.
  if (onSelectHole) OnSelectHole = std::move(onSelectHole);
  ResetCamera();
  _swordVibrations = ZBKStabOutcome::BuildSwordVibrations(numberOfHoles, vibrationSeed);
}

void ZBKBarrelManager::DestroyModels() {
  if (ZBKBarrel* barrel = _barrel.Get()) engine::Destroy(barrel->gameObject());
  if (ZBKPirate* pirate = _pirate.Get()) engine::Destroy(pirate->gameObject());
  // Cleared at once, because the objects themselves last until the frame's end; an Init in the
  // same frame then builds new models.
  _barrel = nullptr;
  _pirate = nullptr;
}

void ZBKBarrelManager::OnDestroy() {
  StopStabbing();
  _followCameraCo.Stop();
}

void ZBKBarrelManager::SetSelectable(bool flag) {
  if (ZBKBarrel* barrel = _barrel.Get()) barrel->SetSelectable(flag);
}

void ZBKBarrelManager::RotateBarrel(float angle) {
  const double now = engine::Time::time();
  // Both tests must pass for a sound: more than 1 degree in this call, and over half a second
  // since the last one. Smaller turns still move the barrel, silently.
  if (std::fabs(angle) > 1 && now > _rotateSfxTime + RotateSfxInterval) {
    PlaySfx("swing3", 0.2f);
    _rotateSfxTime = now;
  }
  if (ZBKBarrel* barrel = _barrel.Get()) barrel->Rotate(angle);
}

// Wraps the remaining turn into -180..180 and allows 0.3 s for a half turn, with 0.1 s as the
// least. A hole at 90 with the root at 180 gives -270, which wraps to 90 and takes 0.15 s;
// anything up to 60 degrees takes 0.1 s.
float ZBKBarrelManager::TurnToFrontSeconds(int32_t holeID) const {
  ZBKBarrel* barrel = _barrel.Get();
  ZBKHole* hole = barrel ? barrel->GetHole(holeID) : nullptr;
  if (!hole || !barrel->RootObject()) return 0;
  const float a = hole->gameObject()->transform().LocalEulerAngles().y;
  const float b = barrel->RootObject()->transform().LocalEulerAngles().y;
  float delta = std::fmod(-a - b, 360.0f);
  if (delta < 0) delta += 360;
  if (delta > 180) delta -= 360;
  return std::fmax(0.1f, 0.3f * std::fabs(delta) / 180);
}

engine::Routine ZBKBarrelManager::TurnToFrontCo(int32_t holeID) {
  ZBKBarrel* barrel = _barrel.Get();
  ZBKHole* hole = barrel ? barrel->GetHole(holeID) : nullptr;
  if (!hole || !barrel->RootObject()) co_return;
  const float a = hole->gameObject()->transform().LocalEulerAngles().y;
  // The target is an absolute angle: a hole at 90 sends the root to -75. Keeping the tween in its
  // slot lets KillTweens and PauseTweens reach it.
  _barrelTween =
      Tween::LocalRotateShortest(barrel->RootObject(), {0, 15 - a, 0}, TurnToFrontSeconds(holeID))
          .SetEase(engine::Ease::Linear);
  co_await _barrelTween.WaitForCompletion();
  _barrelTween = {};
}

void ZBKBarrelManager::TurnBarrelToFront(int32_t holeID, std::function<void()> onComplete) {
  if (!_barrel || !_barrel->GetHole(holeID)) {
    // An unknown hole still completes, so a caller waiting for the turn is not left hanging.
    if (onComplete) onComplete();
    return;
  }
  // Everything is passed as a parameter and nothing is captured: a coroutine keeps its parameters
  // in its own frame, whereas captures would die with this lambda when the function returns.
  auto turn = [](ZBKBarrelManager* self, int32_t id,
                 std::function<void()> done) -> engine::Routine {
    co_await self->TurnToFrontCo(id);
    if (done) done();
  };
  StartRoutine(turn(this, holeID, std::move(onComplete)));
}

void ZBKBarrelManager::SelectHole(int32_t holeID) {
  if (ZBKBarrel* barrel = _barrel.Get()) barrel->SelectHole(holeID);
}

void ZBKBarrelManager::DeselectHole() {
  if (ZBKBarrel* barrel = _barrel.Get()) barrel->DeselectHole();
}

int32_t ZBKBarrelManager::GetSelectedHoleID() const {
  ZBKBarrel* barrel = _barrel.Get();
  return barrel ? barrel->GetSelectedHoleID() : 0;
}

// Only adds swords: an entry with sword_id 0 does not empty a hole, and SetSword leaves filled
// holes alone, so the same record can be applied again.
void ZBKBarrelManager::UpdateSwords(const ZBKGameHoleDataArray& holeDataArray) {
  for (const ZBKGameHoleData& hole : holeDataArray.hole_data_list)
    if (hole.sword_id > 0) SetSword(hole.id, hole.sword_id);
}

void ZBKBarrelManager::SetSword(int32_t holeID, int32_t swordID) {
  ZBKBarrel* barrel = _barrel.Get();
  ZBKHole* hole = barrel ? barrel->GetHole(holeID) : nullptr;
  if (!hole || hole->SwordID() != 0) return;
  GameObject* end = barrel->GetSwordEndPositionObject(holeID);
  // Checked before the hole is marked, so a hole without an anchor does not count as filled.
  if (!end) {
    engine::Log::Error("SetSword: hole " + std::to_string(holeID) + " has no inner anchor");
    return;
  }
  hole->SetSword(swordID);
  // After a fixed stab the sword already rests in the hole but still hangs under the outer anchor.
  // It is found by name and moved under the inner one, so no second sword appears.
  if (GameObject* sword = FindSword(swordID)) {
    engine::Log::Info("SetSword move sword");
    sword->SetParent(end, false);
    sword->transform().SetLocalPosition({});
    sword->transform().SetLocalEulerAngles({0, 90, 0});
  } else {
    engine::Log::Info("SetSword create sword");
    CreateSword(end, swordID);
  }
}

GameObject* ZBKBarrelManager::CreateSword(GameObject* anchor, int32_t swordID) {
  GameObject* sword = common::AssetManager::InstantiateByName(ZBKPrefabs::Sword, anchor);
  if (!sword) return nullptr;
  // The name is the key by which FindSword recognises this sword later.
  sword->SetName(SwordName(swordID));
  if (auto* look = sword->GetComponent<ZBKSword>()) look->Init(swordID);
  sword->transform().SetLocalEulerAngles({0, 90, 0});
  return sword;
}

// Searches the barrel's active nodes with an explicit stack; a hidden node is passed over with its
// children.
GameObject* ZBKBarrelManager::FindSword(int32_t swordID) const {
  ZBKBarrel* barrel = _barrel.Get();
  if (!barrel) return nullptr;
  const std::string name = SwordName(swordID);
  std::vector<GameObject*> pending{barrel->gameObject()};
  while (!pending.empty()) {
    GameObject* node = pending.back();
    pending.pop_back();
    if (!node->ActiveSelf()) continue;
    if (node->Name() == name) return node;
    for (GameObject* child : node->Children()) pending.push_back(child);
  }
  return nullptr;
}

void ZBKBarrelManager::DestroySword(GameObject* sword) {
  if (!sword) return;
  // Destruction waits for the frame's end: a new sword of the same id must not find this one.
  sword->SetName("ZBKSword_removed");
  // Hides the sword now instead of at the frame's end, and FindSword skips inactive nodes too.
  sword->SetActive(false);
  engine::Destroy(sword);
}

float ZBKBarrelManager::DefaultFieldOfView() const {
  if (engine::render::Camera* camera = _camera.Get())
    if (auto* fix = camera->gameObject()->GetComponent<CameraFixFOV>(); fix && fix->Enabled())
      return fix->TargetFieldOfView();
  return DEFAULT_CAMERA_FIELD_OF_VIEW;
}

// Without an enabled CameraFixFOV the value passes through unchanged: 30 stays 30.
float ZBKBarrelManager::CorrectFieldOfView(float fov) const {
  if (engine::render::Camera* camera = _camera.Get())
    if (auto* fix = camera->gameObject()->GetComponent<CameraFixFOV>(); fix && fix->Enabled())
      return fix->CalcFieldOfView(fov);
  return fov;
}

void ZBKBarrelManager::ResetCamera() {
  engine::render::Camera* camera = _camera.Get();
  if (!camera) return;
  camera->gameObject()->transform().SetPosition(DEFAULT_CAMERA_POSITION);
  camera->gameObject()->transform().SetLocalEulerAngles(DEFAULT_CAMERA_ROTATION);
  camera->fieldOfView = DefaultFieldOfView();
}

Tween ZBKBarrelManager::ZoomTween(float targetFov, float dulation) {
  engine::Ref<engine::render::Camera> camera = _camera;
  // With no camera an empty interval of the same length stands in, so routines that wait for the
  // zoom keep their timing.
  if (!camera) return Tween::Interval(dulation);
  return Tween::To(
             engine::Ref<engine::Object>(camera.Get()),
             [camera] { return camera ? camera->fieldOfView : 0.0f; },
             [camera](float fov) {
               if (camera) camera->fieldOfView = fov;
             },
             targetFov, dulation)
      .SetEase(engine::Ease::Linear);
}

engine::Routine ZBKBarrelManager::ZoomCo(float targetFov, float dulation) {
  _cameraTween = ZoomTween(targetFov, dulation);
  co_await _cameraTween.WaitForCompletion();
}

void ZBKBarrelManager::KillTweens() {
  for (Tween* tween : {&_barrelTween, &_cameraTween, &_swordTween}) {
    if (tween->IsActive()) tween->Kill();
    *tween = {};
  }
  if (_longTapSfxChannel >= 0)
    if (auto* audio = common::AudioManager::Instance()) audio->StopSfx(_longTapSfxChannel);
}

// The routine is stopped before its tweens are killed, so that the kill cannot wake it and run it
// on to Complete.
void ZBKBarrelManager::StopStabbing() {
  _stabbingCo.Stop();
  _stabbingCo = {};
  KillTweens();
}

// The handle is cleared before the callback runs. IsStabbing is then already false inside it, and
// if the callback starts the next action, StopStabbing finds an empty handle instead of stopping
// the routine that is still executing this call. Moving the callback out makes it run once at
// most.
void ZBKBarrelManager::Complete(std::function<void()>& onComplete) {
  _stabbingCo = {};
  std::function<void()> done = std::move(onComplete);
  onComplete = nullptr;
  if (done) done();
}

void ZBKBarrelManager::StartStabbingSword(bool isMyTurn, int32_t holeID, int32_t swordID,
                                          std::function<void()> onComplete) {
  StopStabbing();
  _stabbingCo = StartRoutine(StabbingCo(isMyTurn, holeID, swordID, std::move(onComplete)));
}

// Turns, then zooms and stabs together. The turn must end first, because the sword's target is a
// world position read once and the anchors turn with the barrel.
engine::Routine ZBKBarrelManager::StabbingCo(bool isMyTurn, int32_t holeID, int32_t swordID,
                                             std::function<void()> onComplete) {
  co_await TurnToFrontCo(holeID);
  // Looked up after the wait, since the models may have been destroyed during the turn.
  ZBKBarrel* barrel = _barrel.Get();
  GameObject* start = barrel ? barrel->GetSwordStartPositionObject(holeID) : nullptr;
  GameObject* end = barrel ? barrel->GetSwordEndPositionObject(holeID) : nullptr;
  if (!barrel || !barrel->GetHole(holeID) || !start || !end) {
    // Completing keeps the turn going: a stab that never ends would hold every device.
    engine::Log::Error("StartStabbingSword: hole " + std::to_string(holeID) +
                       " or its sword anchors are missing");
    Complete(onComplete);
    co_return;
  }
  _longTapSfxChannel = PlaySfx("button_sword_longtap");
  _cameraTween = ZoomTween(CorrectFieldOfView(StabFieldOfView), StabSeconds);
  // A sword still held from an interrupted stab carries on from where it is.
  if (!_currentSwordObject) _currentSwordObject = CreateSword(start, swordID);
  GameObject* sword = _currentSwordObject.Get();
  if (!sword) {
    engine::Log::Error("StartStabbingSword: no sword template");
    Complete(onComplete);
    co_return;
  }
  // Hole 0 would wrap to a huge index; the range test below gives it no vibrations.
  const size_t index = static_cast<size_t>(holeID - 1);
  // Shared, so that copies of the update callback count down the same number.
  auto remaining = std::make_shared<int32_t>(
      holeID >= 1 && index < _swordVibrations.size() ? _swordVibrations[index] : 0);
  engine::Ref<GameObject> swordRef = sword;
  engine::Ref<GameObject> endRef = end;
  _swordTween = Tween::Move(sword, end->transform().Position(), StabSeconds)
                    .SetEase(engine::Ease::Linear)
                    .OnUpdate([isMyTurn, remaining, swordRef, endRef] {
                      if (!isMyTurn || *remaining <= 0 || !swordRef || !endRef) return;
                      const engine::Vec3 d =
                          swordRef->transform().Position() - endRef->transform().Position();
                      // Squared distance against remaining / 10, one pulse per update at most.
                      // With 3 left the pulses come at distances of about 0.55, 0.45 and 0.32,
                      // closer together as the sword goes in.
                      if (d.x * d.x + d.y * d.y + d.z * d.z < static_cast<float>(*remaining) / 10) {
                        common::VibrationWrapper::VibrateNope();
                        --*remaining;
                      }
                    });
  co_await _swordTween.WaitForCompletion();
  _swordTween = {};
  // The sword stays held and the camera zoomed in until a fix or a cancel follows.
  Complete(onComplete);
}

void ZBKBarrelManager::FixStabbingSword(int32_t holeID, int32_t, std::function<void()> onComplete) {
  StopStabbing();
  GameObject* sword = _currentSwordObject.Get();
  if (!sword) {
    if (onComplete) onComplete();
    return;
  }
  ZBKBarrel* barrel = _barrel.Get();
  // The stab may have been cut short by the stop above, so the sword is put at its resting place
  // directly.
  if (GameObject* end = barrel ? barrel->GetSwordEndPositionObject(holeID) : nullptr)
    sword->transform().SetPosition(end->transform().Position());
  else
    engine::Log::Error("FixStabbingSword: hole " + std::to_string(holeID) + " has no inner anchor");
  // Released, not destroyed: a later cancel cannot remove it. The hole itself is marked as filled
  // only by SetSword.
  _currentSwordObject = nullptr;
  _stabbingCo = StartRoutine(FixCo(std::move(onComplete)));
}

engine::Routine ZBKBarrelManager::FixCo(std::function<void()> onComplete) {
  co_await ZoomCo(DefaultFieldOfView(), FixSeconds);
  Complete(onComplete);
}

void ZBKBarrelManager::CancelStabbingSword(std::function<void()> onComplete) {
  StopStabbing();
  // With no sword held there is nothing to pull back, as during the opening turn, when the zoom
  // has not begun either.
  if (!_currentSwordObject) {
    if (onComplete) onComplete();
    return;
  }
  _stabbingCo = StartRoutine(CancelCo(std::move(onComplete)));
}

engine::Routine ZBKBarrelManager::CancelCo(std::function<void()> onComplete) {
  _cameraTween = ZoomTween(DefaultFieldOfView(), CancelSeconds);
  GameObject* sword = _currentSwordObject.Get();
  // The parent is the outer anchor the sword was created under, so moving to it takes the sword
  // back out the way it came.
  GameObject* parent = sword ? sword->Parent() : nullptr;
  if (sword && parent) {
    _swordTween = Tween::Move(sword, parent->transform().Position(), CancelSeconds)
                      .SetEase(engine::Ease::Linear);
    co_await _swordTween.WaitForCompletion();
    _swordTween = {};
  }
  // Read through the Ref again, as the sword may have gone during the wait; DestroySword accepts
  // null.
  DestroySword(_currentSwordObject.Get());
  _currentSwordObject = nullptr;
  Complete(onComplete);
}

void ZBKBarrelManager::CancelStabbingSwordImmediately() {
  // Must precede ResetCamera: a live zoom would go on writing the field of view after it.
  StopStabbing();
  DestroySword(_currentSwordObject.Get());
  _currentSwordObject = nullptr;
  ResetCamera();
}

// The stab routine stays waiting on its paused tween, so IsStabbing remains true until something
// stops it.
void ZBKBarrelManager::PauseTweens() {
  for (Tween* tween : {&_barrelTween, &_cameraTween, &_swordTween})
    if (tween->IsActive()) tween->Pause();
}

void ZBKBarrelManager::Reset() {
  ResetCamera();
  ResetPirate();
  ResetBarrel();
}

void ZBKBarrelManager::ResetPirate() {
  if (ZBKPirate* pirate = _pirate.Get()) pirate->Reset();
}

void ZBKBarrelManager::ResetBarrel() {
  if (ZBKBarrel* barrel = _barrel.Get()) barrel->Reset();
}

void ZBKBarrelManager::DebugShowPopupMarker(const ZBKGameHoleDataArray& holeDataArray) {
  // Old markers go first, so repeated calls do not stack them.
  DebugHidePopupMarker();
  ZBKBarrel* barrel = _barrel.Get();
  if (!barrel) return;
  for (const ZBKGameHoleData& hole : holeDataArray.hole_data_list) {
    if (!hole.lose_hole) continue;
    if (GameObject* end = barrel->GetSwordEndPositionObject(hole.id))
      if (GameObject* marker =
              common::AssetManager::InstantiateByName(ZBKPrefabs::DebugMarker, end))
        _debugMarkerList.emplace_back(marker);
  }
}

void ZBKBarrelManager::DebugHidePopupMarker() {
  // A marker may already have gone along with the barrel it was placed in, hence the test.
  for (auto& marker : _debugMarkerList)
    if (marker) engine::Destroy(marker.Get());
  _debugMarkerList.clear();
}

// Returns the channel, which the stab keeps so that its sound can be stopped early, or -1 without
// an audio manager.
int ZBKBarrelManager::PlaySfx(const std::string& name, float time) {
  engine::Log::Info("PlaySfx " + name);
  auto* audio = common::AudioManager::Instance();
  return audio ? audio->PlaySfx(name, common::AudioManager::kDefaultVolume, 1, time) : -1;
}

}  // namespace zorbek
