#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "frame/SingletonMonoBehaviour.h"
#include "games/martial/core/MAR_GameControllerConstants.h"
#include "games/martial/core/MAR_TableData.h"

namespace martial {

class MAR_ObjectBehavior;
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

  engine::Ref<MAR_Stage> stage;
  std::vector<engine::Color> teamColorList;
  // Particle templates by ParticleId, as template names of the content.
  std::vector<std::string> particlePrefabList;
  MAR_RuleData* currentRuleData = nullptr;

  // A positional sound effect: (name, position, pitch, volume scale). The sound manager plays
  // what it hears here.
  engine::Event<const std::string&, engine::Vec2, float, float> OnPlay2DSE;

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

 protected:
  void Awake() override;
};

}  // namespace martial
