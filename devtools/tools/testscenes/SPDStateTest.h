#pragma once
#include "engine/Object.h"
#include "frame/states/StateBase.h"
#include "server/NetworkManager.h"

namespace engine::ui {
class Text;
}

namespace devtools {

// Sends the card game's create, ready and test requests and logs their replies.
class SPDStateTest : public StateBase {
 public:
  static constexpr int kNumberOfFields = 2;
  static constexpr size_t kShownBytes = 400;
  engine::Ref<engine::ui::Text> _replyText;

  void OnClickCreate();
  void OnClickReady();
  void OnClickTest();
  static void Register();

 private:
  void Show(const std::string& line);
  NetworkManager::TextCallback ShowReply();
};

}  // namespace devtools
