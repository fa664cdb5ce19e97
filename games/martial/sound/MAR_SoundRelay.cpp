/*
 * Ties outside sound requests to the sound manager while the component is enabled. OnEnable first
 * fills the screens' empty callback slots, then, if a MAR_GameController sits on the same object,
 * subscribes to its three sound events; OnDisable drops those three connections. Each handler
 * looks the manager up when it runs, so a sound raised while there is no manager is dropped, not
 * queued.
 */
#include "games/martial/sound/MAR_SoundRelay.h"

#include <optional>
#include <string>

#include "engine/GameObject.h"
#include "games/martial/screens/MAR_UIController.h"
#include "games/martial/sound/MAR_SoundManager.h"
#include "games/martial/world/MAR_GameController.h"
#include "games/martial/world/MAR_Puppet.h"

namespace martial {

void MAR_SoundRelay::OnEnable() {
  HookScreens();
  auto* gc = GetComponent<MAR_GameController>();
  if (!gc) return;
  engine::Ref<MAR_GameController> controller(gc);
  _play2D = gc->OnPlay2DSE.Connect(
      [controller](const std::string& name, engine::Vec2 at, float pitch, float scale) {
        MAR_SoundManager* sound = MAR_SoundManager::Instance();
        if (!sound || !controller || controller->IsStageFreezing()) return;
        // Stays empty until AddPuppet has settled an own puppet, and again after the controller's
        // Clear, so an observer passes no listener.
        std::optional<engine::Vec2> listener;
        if (MAR_Puppet* own = controller->myPuppet.Get()) {
          engine::Vec3 p = own->transform().Position();
          listener = engine::Vec2{p.x, p.y};
        }
        sound->Play2DSE(name, at, pitch, scale, listener);
      });
  _play = gc->OnPlaySE.Connect([](const std::string& name) {
    if (MAR_SoundManager* sound = MAR_SoundManager::Instance()) sound->PlaySE(name);
  });
  _clear = gc->OnClearSounds.Connect([] {
    if (MAR_SoundManager* sound = MAR_SoundManager::Instance()) sound->Clear();
  });
}

void MAR_SoundRelay::HookScreens() {
  // The screens' buttons and transitions, unless their controller already has a player.
  if (MAR_UIController* ui = MAR_UIController::Instance()) {
    // Only an empty slot is filled, so enabling the relay again, or a second relay, keeps the
    // callback already there.
    if (!ui->playSE)
      ui->playSE = [](const std::string& name) {
        if (MAR_SoundManager* sound = MAR_SoundManager::Instance()) sound->PlaySE(name);
      };
    if (!ui->stopSE)
      ui->stopSE = [](const std::string& name) {
        if (MAR_SoundManager* sound = MAR_SoundManager::Instance()) sound->StopSE(name);
      };
  }
}

void MAR_SoundRelay::OnDisable() {
  _play2D.Disconnect();
  _play.Disconnect();
  _clear.Disconnect();
}

}  // namespace martial
