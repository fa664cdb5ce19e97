#include "devtools/tools/DevTools.h"

#include "devtools/tools/DebugMenuTemplates.h"
#include "devtools/tools/KestronaDummyScene.h"

namespace devtools {

void RegisterTools() {
  RegisterDebugMenuTemplates();
  KestronaDummyScene::Register();
}

}  // namespace devtools
