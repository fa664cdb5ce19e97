/*
 * Builds the game controller and the sound manager in code and registers both builders by name.
 * The controller's tree carries the stage with its content node, the world's camera and the
 * relays, and the builder hands the controller its references and lists. The sound manager gets
 * its mixer, the two groups found in it and its sound lists in the same way.
 */
#include "games/martial/objects/MAR_WorldAssets.h"

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig2D.h"
#include "engine/render/GradientSky.h"
#include "frame/scenes/Template.h"
#include "games/martial/objects/MAR_ObjectTemplates.h"
#include "games/martial/objects/MAR_PopLabelRelay.h"
#include "games/martial/screens/MAR_ScreenArt.h"
#include "games/martial/sound/MAR_SoundBank.h"
#include "games/martial/sound/MAR_SoundManager.h"
#include "games/martial/sound/MAR_SoundRelay.h"
#include "games/martial/world/MAR_GameController.h"
#include "games/martial/world/MAR_PuppetTemplate.h"
#include "games/martial/world/MAR_Stage.h"

namespace martial {

engine::GameObject* MAR_WorldAssets::BuildGameController(engine::GameObject* parent) {
  auto* go = engine::GameObject::Create(GameController, parent);
  auto* gc = go->AddComponent<MAR_GameController>();
  auto* stage = engine::GameObject::Create("MAR_Stage", go)->AddComponent<MAR_Stage>();
  stage->content = engine::GameObject::Create("Content", stage->gameObject());
  gc->stage = stage;
  // The world's own camera with its sky and rig: the scene's other cameras draw the screens.
  auto* cam = engine::GameObject::Create("Main Camera", go);
  cam->AddComponent<engine::render::Camera>();
  // Set 10 units off the z 0 plane, where blasts and zone markers are placed.
  cam->transform().SetPosition({0, 0, -10});
  // The sky component itself serves as the controller's gradationMaterial.
  gc->gradationMaterial = cam->AddComponent<engine::render::GradientSky>();
  gc->cameraRig = cam->AddComponent<engine::render::CameraRig2D>();
  // The world shows the teams in the colours the screens give them.
  for (uint8_t team = MAR_GameController::TeamDefault; team <= MAR_GameController::TeamD; ++team)
    gc->teamColorList.push_back(MAR_ScreenArt::TeamColor(team));
  // Sky colours; 0 is the neutral one the sky rests on between rounds.
  gc->gradationColorList = {{0.92f, 0.93f, 0.95f, 1}, {0.55f, 0.80f, 1.00f, 1},
                            {1.00f, 0.84f, 0.62f, 1}, {0.78f, 0.68f, 0.98f, 1},
                            {0.62f, 0.93f, 0.80f, 1}, {1.00f, 0.70f, 0.78f, 1},
                            {0.98f, 0.95f, 0.65f, 1}};
  // The position in this list is the particle id, with slot 0 empty for none, so a new entry must
  // not shift the earlier ones.
  gc->particlePrefabList = MAR_ObjectTemplates::ParticlePrefabList();
  go->AddComponent<MAR_SoundRelay>();
  // Has to sit on the controller's own object: its OnEnable looks there with GetComponent and
  // connects nothing if it finds no controller.
  go->AddComponent<MAR_PopLabelRelay>();
  return go;
}

engine::GameObject* MAR_WorldAssets::BuildSoundManager(engine::GameObject* parent) {
  auto* go = engine::GameObject::Create(SoundManager, parent);
  auto* sound = go->AddComponent<MAR_SoundManager>();
  sound->mixer = MAR_SoundManager::MakeMixer();
  // The groups are found by name, so "BGM" and "SE" must match the names that MakeMixer gives
  // them.
  sound->mixerBGMGroup = sound->mixer->FindGroup("BGM");
  sound->mixerSEGroup = sound->mixer->FindGroup("SE");
  sound->bgmList = MAR_SoundBank::Music();
  sound->seList = MAR_SoundBank::Effects();
  go->AddComponent<MAR_SoundRelay>();
  return go;
}

void MAR_WorldAssets::Register() {
  MAR_ObjectTemplates::Register();
  MAR_PuppetTemplate::Register();
  // The same constant names the template and the root object its builder creates, so changing it
  // renames both.
  TemplateRegistry::Register(GameController, &BuildGameController);
  TemplateRegistry::Register(SoundManager, &BuildSoundManager);
}

}  // namespace martial
