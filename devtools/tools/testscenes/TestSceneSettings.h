#pragma once
#include <string>

#include "frame/data/JsonRecord.h"

namespace devtools {

// Addresses the test scenes reach, from the packaged text asset "Env/test-scenes" so that no
// address is built into the code. Empty values mean: the WebSocket test uses the local game
// server's push socket, the web-view test loads no page.
struct TestSceneSettings {
  std::string webSocketTestAddress;
  std::string webViewTestPage;

  static constexpr const char* ResourcePath = "Env/test-scenes";
  // The asset's values; the defaults when it is missing or unreadable.
  static TestSceneSettings Load();
};

KESTRONA_JSON_RECORD(TestSceneSettings, webSocketTestAddress, webViewTestPage)

}  // namespace devtools
