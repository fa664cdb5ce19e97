/*
 * Bundles the tools' separate registrations, so that a player needs a single call to get them all.
 */
#include "devtools/tools/DevTools.h"

#include "devtools/tools/DebugMenuTemplates.h"
#include "devtools/tools/KestronaDummyScene.h"
#include "devtools/tools/testscenes/TestScenes.h"

namespace devtools {

void RegisterTools() {
  RegisterDebugMenuTemplates();
  KestronaDummyScene::Register();
  RegisterTestScenes();
}

}  // namespace devtools
