#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "frame/scenes/SingletonMonoBehaviour.h"
#include "games/martial/core/MAR_GameControllerConstants.h"
#include "games/martial/core/MAR_TableData.h"
#include "games/martial/world/MAR_Role.h"
#include "platform/realtime/RoomValue.h"

namespace engine::render {
class CameraRig2D;
class CameraTargetGroup;
class GradientSky;
}  // namespace engine::render

namespace martial {

class MAR_HpBar;
class MAR_ObjectBehavior;
class MAR_Puppet;
class MAR_Stage;
class MAR_StageObject;

// Runs the martial world from one round to the next: the stage, the rules of the round, and
// the shared effects (particles, positional sounds) that the world's objects play.
class MAR_GameController : public SingletonMonoBehaviour<MAR_GameController>,
                           public MAR_GameControllerConstants {
 public:
  static constexpr int FrameRate = 30;
  static constexpr int DropStarNum = 3;
  static constexpr int TutorialStarNum = 5;
  static constexpr float SoundMaxDistance = 20.0f;
  static constexpr int BeginnerStageNum = 4;

  struct ParticleId {
    enum : int {
      None = 0,
      Click = 1,
      Twinkle = 2,
      Smoke = 3,
      Hit = 4,
      Get = 5,
      Warp = 6,
      Damage = 7,
      Add = 8,
      Explosion = 9,
      VS = 10,
    };
  };

  // Camera weights: full within this distance of the own puppet, none past twice it.
  static constexpr float CameraNearDistance = 20;
  static constexpr float CameraFarDistance = 40;

  engine::Ref<MAR_Stage> stage;
  engine::Ref<engine::render::CameraTargetGroup> targetGroup;
  engine::Ref<engine::render::CameraRig2D> cameraRig;
  // The sky behind the world; its two colours follow the round's gradation.
  engine::Ref<engine::render::GradientSky> gradationMaterial;
  std::vector<engine::Color> gradationColorList;
  // Every pair (i, j) of colour indexes with 1 <= i < j, by i then j.
  std::vector<std::pair<int, int>> gradationList;
  // The roles in the order they were added; they last the whole game.
  std::vector<std::unique_ptr<MAR_Role>> roleList;
  std::vector<engine::Color> teamColorList;
  // Particle templates by ParticleId, as template names of the content.
  std::vector<std::string> particlePrefabList;
  MAR_RuleData* currentRuleData = nullptr;
  engine::Ref<MAR_Puppet> myPuppet;
  // The puppets of the current round in the order they registered.
  std::vector<engine::Ref<MAR_Puppet>> puppetList;
  bool isReady = false;
  // The camera-weight cursor: one member is refreshed per frame.
  int targetGroupTargetIdx = 0;

  // Once per scene: the sky and the camera rig, the facade, the stage, the match controller.
  void Launch();
  // Sets a round up on every client: the stage, and on the master one puppet per role at the
  // start record the room drew for it.
  void Standby(MAR_RuleData* rule, const std::vector<uint8_t>& puppetPosIdxes);
  // The round starts: the world moves.
  void Go();
  // The round ends: the world stops.
  void Finish();
  // Takes the round down; the roles stay.
  void Clear();
  // A clock picked up: climb-down clocks grow rarer; the master adds the seconds to the room.
  void AddTime(int seconds);
  void OnTutorial();
  // The stage's room event (a climb-down board).
  void CreateStageObject(const platform::RoomValue& data);

  // A positional sound effect: (name, position, pitch, volume scale). The sound manager plays
  // what it hears here.
  engine::Event<const std::string&, engine::Vec2, float, float> OnPlay2DSE;
  // A sound effect that is not positional (a big star's fanfare).
  engine::Event<const std::string&> OnPlaySE;
  // A pop label for an item's worth, at the item (the label's builder listens).
  engine::Event<MAR_ObjectBehavior&> OnPopItemNum;
  // A round is set up or taken down: the sound manager drops its sources.
  engine::Event<> OnClearSounds;

  // A puppet registers on its client: it may become the own puppet; its bar comes from the HUD.
  MAR_HpBar* AddPuppet(MAR_Puppet* puppet);
  MAR_Puppet* GetPuppetByRoleIndex(uint8_t idx) const;
  MAR_Puppet* GetPuppetByActorNumber(int actor) const;
  // Frames the round once every role's puppet is present, then reports done (once a round).
  void Ready();
  // A limb-arc press: online the own puppet shoots, offline every puppet; not while frozen.
  void OnLimbArcPressed(uint8_t limbId, int angle, int power);
  // Shakes the camera only for the own puppet.
  void Shake(MAR_Puppet* puppet, float gain);
  void Goal(MAR_Puppet* puppet);
  // A puppet died under the survival rule: rank it and decide the round.
  void CheckSurvival(MAR_Puppet* dead);
  MAR_Role* AddRole(uint8_t idx, uint8_t team, const std::vector<int>& actorNumbers);
  // The first role the local actor fires a limb of, or none.
  MAR_Role* GetLocalRole() const;
  // The weight of a camera member d units from the own puppet.
  static float CameraWeight(float d);
  // Builds the gradation pairs for the colours of gradationColorList.
  void BuildGradationList();
  int GetGradationCount() const { return static_cast<int>(gradationList.size()); }
  // The colour pair of gradation idx (pair 0 for one past the list); the bottom colour.
  engine::Color SetBackgroundGradation(int idx);
  engine::Color SetBackgroundGradationByColorIndex(int top, int bottom);
  // The sky's two colours, as last set.
  engine::Color TopColor() const { return _topColor; }
  engine::Color BottomColor() const { return _bottomColor; }
  // A camera shake at position with velocity (gain, gain, gain).
  void ShakeAt(engine::Vec2 position, float gain);

  int GetCurrentRuleType() const { return currentRuleData ? currentRuleData->type : 0; }
  bool IsStageFreezing() const;
  // A team past the colour list takes team 0's colour (white without any).
  engine::Color GetTeamColor(uint8_t team) const;

  void Respawn(MAR_ObjectBehavior* behavior, int param, bool warp);
  void AddStageContent(MAR_StageObject* object);

  engine::GameObject* InstantiateParticle(int id);
  engine::GameObject* InstantiateParticleColor(int id, engine::Vec2 position, engine::Color color);
  engine::GameObject* InstantiateParticlePower(int id, engine::Vec2 position, float power,
                                               uint8_t team);
  void Play2DSE(const std::string& name, engine::Vec2 position, float pitch, float volumeScale);
  void PlaySE(const std::string& name) { OnPlaySE(name); }
  void PopItemNum(MAR_ObjectBehavior* item) {
    if (item) OnPopItemNum(*item);
  }

 protected:
  void Awake() override;
  void OnDisable() override;
  void Update() override;

 private:
  // Every puppet, the own one pulling hardest.
  void SetDefaultTargetGroup();
  void UpdateCameraWeights();
  engine::Color ColorAt(int index) const;
  engine::Color _topColor = engine::Color::White(), _bottomColor = engine::Color::White();
};

}  // namespace martial
