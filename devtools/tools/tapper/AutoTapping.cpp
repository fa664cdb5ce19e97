/*
 * Starts automatic tapping and returns the tapper that does it, preferring the debug menu's own
 * one through its toggle and otherwise creating a separate object.
 */
#include "devtools/tools/tapper/AutoTapping.h"

#include "devtools/tools/tapper/DefaultDebugTapper.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Toggle.h"
#include "frame/debug/DebugItemToggle.h"
#include "frame/debug/DebugMenu.h"

namespace Tovik {

DefaultDebugTapper* StartAutoTapping(uint32_t seed) {
  DebugMenu* menu = DebugMenu::Instance();
  auto* tapper = menu ? dynamic_cast<DefaultDebugTapper*>(menu->_debugTapper.Get()) : nullptr;
  auto* toggle = menu
                     ? dynamic_cast<DebugItemToggle*>(menu->GetItemByName(DebugMenu::kAutoTapLabel))
                     : nullptr;
  if (tapper && toggle && toggle->Toggle()) {
    // A tapper already running keeps its seed; the one passed in is ignored.
    if (tapper->IsStarted()) return tapper;
    tapper->SetSeed(seed);
    // Switched on after seeding, so taps begun by the toggle use this seed.
    toggle->Toggle()->SetIsOn(true);
    return tapper;
  }
  engine::GameObject* go = engine::GameObject::Create("AutoTapper");
  // Keeps the tapper alive across scene loads.
  engine::World::Current().DontDestroyOnLoad(go);
  tapper = go->AddComponent<DefaultDebugTapper>();
  tapper->SetSeed(seed);
  tapper->ManualStart();
  if (menu) {
    menu->Hide();
    menu->SetIsAutoTapping(true);
  }
  return tapper;
}

}  // namespace Tovik
