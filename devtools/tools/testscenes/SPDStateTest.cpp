/*
 * Sends card game requests from three buttons and shows each reply in one text, replacing the one
 * before. The requests go through the shared NetworkManager, and a click does nothing when there
 * is none. Replies come back through callbacks that hold a Ref to the component, so a late one is
 * still logged after the scene has gone.
 */
#include "devtools/tools/testscenes/SPDStateTest.h"

#include <algorithm>
#include <memory>
#include <string>

#include "devtools/tools/testscenes/TestSceneKit.h"
#include "devtools/tools/testscenes/TestScenes.h"
#include "engine/Log.h"
#include "server/Network.h"
#include "server/NetworkManager.h"

namespace devtools {

namespace {

void BuildScene(engine::Scene& scene) {
  using namespace testscenes;
  engine::GameObject* canvas = Stage(scene, "SPDStateTest", "Card game requests");
  auto* test = canvas->AddComponent<SPDStateTest>();
  test->_replyText = Line(canvas, "Reply", {0, 250}, {960, 700}, 32);
  Button(canvas, "Create", {0, -300}, test, [](SPDStateTest& t) { t.OnClickCreate(); });
  Button(canvas, "Ready", {0, -450}, test, [](SPDStateTest& t) { t.OnClickReady(); });
  Button(canvas, "Test", {0, -600}, test, [](SPDStateTest& t) { t.OnClickTest(); });
}

}  // namespace

void SPDStateTest::Register() {
  engine::SceneRegistry::Register(std::string(kSPDStateTestSceneName), BuildScene);
}

void SPDStateTest::Show(const std::string& line) {
  engine::Log::Info(line);
  auto* text = _replyText.Get();
  if (!text) return;
  // A whole record does not fit the page: its start is shown, the log has it all.
  size_t cut = std::min(line.size(), kShownBytes);
  // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut steps back to where that
  // character starts. A three-byte character at bytes 399 to 401 makes the cut go from 400 to 399
  // and drops out whole.
  while (cut > 0 && cut < line.size() && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
    --cut;
  text->SetText(cut < line.size() ? line.substr(0, cut) + "…" : line);
}

void SPDStateTest::OnClickCreate() {
  auto* net = NetworkManager::Instance();
  if (!net) return;
  // ShowReply runs at the click, while the component exists; the lambda keeps only the callback it
  // returns, not this.
  net->SpeedCreate(kNumberOfFields, [show = ShowReply()](const std::shared_ptr<Network>& request) {
    // The finished request: its status and reply, the token masked.
    std::string line = "SpeedCreate status:" + std::to_string(request->StatusCode()) +
                       " result:" + std::to_string(static_cast<int>(request->ResultCode())) + " " +
                       request->Masked(request->DataAsText());
    show(line);
  });
}

// The reply text, logged and shown while the scene lives.
NetworkManager::TextCallback SPDStateTest::ShowReply() {
  engine::Ref<SPDStateTest> self(this);
  return [self](const std::string& text) {
    if (auto* me = self.Get())
      me->Show(text);
    else
      engine::Log::Info(text);
  };
}

void SPDStateTest::OnClickReady() {
  if (auto* net = NetworkManager::Instance()) net->SpeedReady(ShowReply());
}

void SPDStateTest::OnClickTest() {
  if (auto* net = NetworkManager::Instance()) net->SpeedTest(ShowReply());
}

}  // namespace devtools
