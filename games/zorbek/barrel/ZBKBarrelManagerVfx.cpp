// The stab outcomes' side of the barrel manager: the owner's draw and the effect sequences
// every device plays alike from the record.
#include <cmath>

#include "engine/Log.h"
#include "frame/content/AssetManager.h"
#include "frame/util/Util.h"
#include "frame/bridge/VibrationWrapper.h"
#include "games/zorbek/barrel/ZBKBarrelManager.h"
#include "games/zorbek/barrel/ZBKPrefabs.h"
#include "games/zorbek/barrel/ZBKStabOutcome.h"
#include "games/zorbek/data/ZBKMasterDataManager.h"

namespace zorbek {

namespace {
// The record keeps its vectors in wider numbers than the engine's floats, so each part is narrowed
// here.
engine::Vec3 ToVec3(const ZBKVector3& v) {
  return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}
}  // namespace

// The master data's chance of a fake effect goes into the draw as a percentage. Without master
// data it stays 0, and a stab that does not pop and comes with type None then always draws Wait.
ZBKGamePopUpData ZBKBarrelManager::CreateGamePopupDataRandom(int32_t userID, bool popup,
                                                             PopUpType type) const {
  int32_t prob = 0;
  if (auto* master = ZBKMasterDataManager::Instance())
    if (const ZBKMasterData* data = master->MasterData()) prob = data->prob_of_effect_if_fake;
  return ZBKStabOutcome::CreateGamePopupDataRandom(userID, popup, type, prob,
                                                   common::Util::Random());
}

void ZBKBarrelManager::PlayPopupVfx(const ZBKGamePopUpData& popupData,
                                    std::function<void()> onComplete) {
  StartRoutine(PopupVfxCo(popupData, std::move(onComplete)));
}

// Both arguments are taken by value because the routine runs on for seconds after its starter has
// returned. The switch plays the lead-in of the effect, then one of three endings follows: no pop,
// firework pop or plain pop.
engine::Routine ZBKBarrelManager::PopupVfxCo(ZBKGamePopUpData popupData,
                                             std::function<void()> onComplete) {
  std::string sfx = "game_explosion2";
  auto named = _vfxNameDict.find(popupData.type);
  // A type without an entry in the dictionary uses the explosion.
  const std::string vfx = named == _vfxNameDict.end() ? ZBKPrefabs::Explosion : named->second;
  bool firework = false;
  switch (popupData.type) {
    case PopUpType::Wait:
      co_await engine::WaitSeconds{2};
      break;
    case PopUpType::ShakeBarrel1:
    case PopUpType::ShakeBarrel2:
    case PopUpType::ShakeBarrel3: {
      co_await engine::WaitSeconds{0.2};
      struct Shake {
        float angle;
        int count;
        float dulation;
      };
      const Shake shake = popupData.type == PopUpType::ShakeBarrel1   ? Shake{2, 2, 0.5f}
                          : popupData.type == PopUpType::ShakeBarrel2 ? Shake{3, 3, 0.05f}
                                                                      : Shake{5, 5, 0.05f};
      if (ZBKBarrel* barrel = _barrel.Get())
        co_await barrel->ShakeCo(shake.angle, shake.count, shake.dulation);
      co_await engine::WaitSeconds{1};
      break;
    }
    case PopUpType::ShakePirate1:
      co_await engine::WaitSeconds{0.2};
      if (ZBKPirate* pirate = _pirate.Get()) co_await pirate->ShakeCo(0.002f, 3, 0.1f);
      co_await engine::WaitSeconds{1};
      break;
    case PopUpType::Firework1:
    case PopUpType::Firework2:
    case PopUpType::Firework3:
    case PopUpType::Firework4:
      firework = true;
      sfx = "rolling_rocket";
      // The view widens whether or not the figure will pop. For a fake firework this is the whole
      // show, and the ending without a pop narrows the view again.
      co_await ZoomCo(CorrectFieldOfView(90), 0.3f);
      co_await engine::WaitSeconds{0.5};
      break;
    case PopUpType::Scale:
      // The figure leaves the barrel's node first, so what the bounce does to that node no longer
      // reaches it.
      if (ZBKPirate* pirate = _pirate.Get()) pirate->BreakParent(_modelRoot.Get());
      // Started beside this routine and not awaited, so the wait below alone decides when the
      // sequence goes on: 0.35 seconds before a pop, 0.8 for a fake.
      if (ZBKBarrel* barrel = _barrel.Get()) StartRoutine(barrel->BounceCo(1.4f, 0.3f));
      co_await engine::WaitSeconds{popupData.isPopUp ? 0.35 : 0.8};
      break;
    // None and Immediately have no lead-in and go straight to the ending.
    default:
      break;
  }
  if (!popupData.isPopUp) {
    if (_camera && std::fabs(_camera->fieldOfView - DefaultFieldOfView()) > 0.1f)
      co_await ZoomCo(DefaultFieldOfView(), 0.1f);
    ResetPirate();
  } else if (firework) {
    // Starts before the launch so that the camera climbs with the figure from the beginning.
    _followCameraCo = StartRoutine(FollowCameraCo());
    // The rocket stage goes straight up without spin: at mass 1, an impulse of 15 adds 15 units a
    // second. PopCore returns a second later, and the recorded force is then added to whatever
    // speed is left.
    co_await PopCore({0, 15, 0}, {}, sfx, vfx);
    PlaySfx("game_explosion2");
    if (ZBKPirate* pirate = _pirate.Get())
      pirate->Popup(ToVec3(popupData.force), ToVec3(popupData.torque));
    co_await engine::WaitSeconds{3};
    // The follow loop has no end of its own, so it must be stopped here, about four seconds after
    // the launch.
    _followCameraCo.Stop();
  } else {
    co_await PopCore(ToVec3(popupData.force), ToVec3(popupData.torque), sfx, vfx);
    co_await engine::WaitSeconds{3};
    _followCameraCo.Stop();
  }
  if (onComplete) onComplete();
}

// The barrel is looked up again after the wait, since it may have gone in that second.
engine::Routine ZBKBarrelManager::PopCore(engine::Vec3 force, engine::Vec3 torque, std::string sfx,
                                          std::string vfx) {
  PlaySfx(sfx);
  common::VibrationWrapper::Vibrate();
  if (ZBKBarrel* barrel = _barrel.Get())
    common::AssetManager::InstantiateByName(vfx, barrel->GetPirateOriginTransform());
  if (ZBKPirate* pirate = _pirate.Get()) pirate->Popup(force, torque);
  co_await engine::WaitSeconds{1};
  // Only now: the figure has left the hole and may land on the barrel.
  if (ZBKBarrel* barrel = _barrel.Get()) barrel->SetColliderEnabled(true);
}

// Copies only the figure's height, once a frame, so the camera keeps its own x and z. It runs
// until its handle is stopped.
engine::Routine ZBKBarrelManager::FollowCameraCo() {
  for (;;) {
    if (_camera && _pirate) {
      engine::Transform& t = _camera->gameObject()->transform();
      engine::Vec3 p = t.Position();
      p.y = _pirate->gameObject()->transform().Position().y;
      t.SetPosition(p);
    }
    co_await engine::NextFrame{};
  }
}

}  // namespace zorbek
