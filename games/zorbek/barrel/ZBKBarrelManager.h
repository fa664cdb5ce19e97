/*
 * Holds the stage's shared state: references to the barrel, the figure and the sword being
 * stabbed, one slot for each kind of tween, and handles for the running routines. Public calls
 * take game hole ids and either pass them to the barrel or start one of the private routines.
 * Stab, fix and cancel share a single routine handle, so starting one replaces another. Until Init
 * has built the barrel, selection calls do nothing and GetSelectedHoleID returns 0.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "engine/render/Camera.h"
#include "frame/scenes/SingletonMonoBehaviour.h"
#include "games/zorbek/barrel/ZBKBarrel.h"
#include "games/zorbek/barrel/ZBKPirate.h"
#include "games/zorbek/data/Constants.h"
#include "games/zorbek/data/ZBKGameData.h"

namespace zorbek {

// The barrel game's 3D stage: builds the barrel and the figure, keeps the camera at its pose
// and zooms it, forwards hole taps, shows the record's swords and plays a turn's stab, fix and
// cancel; it also plays the stab outcomes' effect sequences and draws them for the owner.
class ZBKBarrelManager : public SingletonMonoBehaviour<ZBKBarrelManager> {
 public:
  using PopUpType = Constants::PiratePopUpType;

  // Set in the scene.
  engine::Ref<engine::GameObject> _modelRoot;
  engine::Ref<engine::render::Camera> _camera;

  static constexpr engine::Vec3 DEFAULT_CAMERA_POSITION{0, 1, -4};
  static constexpr engine::Vec3 DEFAULT_CAMERA_ROTATION{15, 0, 0};  // Euler degrees
  // Used only when the camera has no enabled CameraFixFOV to ask.
  static constexpr float DEFAULT_CAMERA_FIELD_OF_VIEW = 60;
  static constexpr float StabFieldOfView = 30;
  // The sword's travel alone. The turn before it adds 0.1 to 0.3 s, so a whole stab takes about
  // 1.6 to 1.8 s.
  static constexpr float StabSeconds = 1.5f;
  static constexpr float FixSeconds = 0.1f;
  static constexpr float CancelSeconds = 0.2f;
  static constexpr float RotateSfxInterval = 0.5f;

  // Receives the game hole id, not the model's. Taps raise it; SelectHole from code does not.
  std::function<void(int32_t)> OnSelectHole;

  void Init(int32_t numberOfHoles, uint32_t vibrationSeed,
            std::function<void(int32_t)> onSelectHole);
  void DestroyModels();
  void SetSelectable(bool flag);
  void RotateBarrel(float angle);
  void TurnBarrelToFront(int32_t holeID, std::function<void()> onComplete);
  void SelectHole(int32_t holeID);
  void DeselectHole();
  int32_t GetSelectedHoleID() const;
  bool IsSelectedHole() const { return GetSelectedHoleID() != 0; }
  void UpdateSwords(const ZBKGameHoleDataArray& holeDataArray);
  void SetSword(int32_t holeID, int32_t swordID);
  // `onComplete` comes when the sword has arrived or the stab could not be played, not when the
  // turn is settled: a fix or a cancel has to follow.
  void StartStabbingSword(bool isMyTurn, int32_t holeID, int32_t swordID,
                          std::function<void()> onComplete);
  void FixStabbingSword(int32_t holeID, int32_t swordID, std::function<void()> onComplete);
  void CancelStabbingSword(std::function<void()> onComplete);
  // Takes no callback and plays no motion; the sword goes and the camera is back at its pose when
  // it returns.
  void CancelStabbingSwordImmediately();
  void PauseTweens();
  void Reset();
  void ResetCamera();
  void ResetPirate();
  void ResetBarrel();
  void DebugShowPopupMarker(const ZBKGameHoleDataArray& holeDataArray);
  void DebugHidePopupMarker();

  // Outcomes and their effects.
  ZBKGamePopUpData CreateGamePopupDataRandom(int32_t userID, bool popup, PopUpType type) const;
  void PlayPopupVfx(const ZBKGamePopUpData& popupData, std::function<void()> onComplete);
  // Indexed by game hole id - 1; each value is the number of pulses for a stab in that hole.
  const std::vector<int32_t>& SwordVibrations() const { return _swordVibrations; }

  ZBKBarrel* Barrel() const { return _barrel.Get(); }
  ZBKPirate* Pirate() const { return _pirate.Get(); }
  engine::GameObject* CurrentSword() const { return _currentSwordObject.Get(); }
  // Also true during a fix or a cancel, which use the same handle.
  bool IsStabbing() const { return !_stabbingCo.IsDone(); }
  // The default field of view, and `fov` corrected for the screen's aspect.
  float DefaultFieldOfView() const;
  float CorrectFieldOfView(float fov) const;
  // The seconds the barrel takes to bring `holeID` to the front from where it is now.
  float TurnToFrontSeconds(int32_t holeID) const;
  // SwordName(3) is "ZBKSword_3". FindSword compares whole names, so objects that are not live
  // swords must not carry this form.
  static std::string SwordName(int32_t swordID) { return "ZBKSword_" + std::to_string(swordID); }

 protected:
  void OnDestroy() override;

 private:
  engine::Routine StabbingCo(bool isMyTurn, int32_t holeID, int32_t swordID,
                             std::function<void()> onComplete);
  engine::Routine FixCo(std::function<void()> onComplete);
  engine::Routine CancelCo(std::function<void()> onComplete);
  engine::Routine TurnToFrontCo(int32_t holeID);
  engine::Routine ZoomCo(float targetFov, float dulation);
  engine::Routine PopupVfxCo(ZBKGamePopUpData popupData, std::function<void()> onComplete);
  engine::Routine PopCore(engine::Vec3 force, engine::Vec3 torque, std::string sfx,
                          std::string vfx);
  engine::Routine FollowCameraCo();
  void StopStabbing();
  void KillTweens();
  engine::Tween ZoomTween(float targetFov, float dulation);
  engine::GameObject* CreateSword(engine::GameObject* anchor, int32_t swordID);
  engine::GameObject* FindSword(int32_t swordID) const;
  void DestroySword(engine::GameObject* sword);
  int PlaySfx(const std::string& name, float time = 0);
  // Takes a reference so that it can empty the routine's own copy of the callback.
  void Complete(std::function<void()>& onComplete);

  engine::Ref<ZBKBarrel> _barrel;
  engine::Ref<ZBKPirate> _pirate;
  // Set from a sword's creation until its fix or cancel. A fix only lets go of it, while a cancel
  // destroys it.
  engine::Ref<engine::GameObject> _currentSwordObject;
  // Kept as members so that they can be killed or paused from outside the routines waiting on
  // them.
  engine::Tween _barrelTween, _cameraTween, _swordTween;
  engine::RoutineHandle _stabbingCo;
  std::vector<int32_t> _swordVibrations;
  // -1 while no long-tap sound has been started.
  int _longTapSfxChannel = -1;
  engine::RoutineHandle _followCameraCo;
  // Engine time of the last swing sound, from which RotateSfxInterval is counted.
  double _rotateSfxTime = 0;
  std::map<PopUpType, std::string> _vfxNameDict = {{PopUpType::Firework1, "ZBKFirework1"},
                                                   {PopUpType::Firework2, "ZBKFirework2"},
                                                   {PopUpType::Firework3, "ZBKFirework3"},
                                                   {PopUpType::Firework4, "ZBKFirework4"}};
  // Remembered so that DebugHidePopupMarker can remove exactly the markers that were added.
  std::vector<engine::Ref<engine::GameObject>> _debugMarkerList;
};

}  // namespace zorbek
