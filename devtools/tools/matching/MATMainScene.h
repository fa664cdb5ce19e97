#pragma once
#include <string>

#include "engine/Object.h"
#include "rooms/PhotonScene.h"

namespace engine::ui {
class Text;
}

namespace matching_test {

// The matching test's scene root: the realtime scene base, the host room's members, then the
// layout choice.
class MATMainScene : public common::PhotonScene<MATMainScene> {
 public:
  static constexpr const char* kMembersHeading = "ホストのルームに居る人\n";
  engine::Ref<engine::ui::Text> _kestronaMembersText;

  // The host room's members, the own user in red; names are escaped so none opens a tag.
  static std::string MembersText();
  // Registers the scene "matching_test" and its templates.
  static void Register();

 protected:
  void Start() override;
};

}  // namespace matching_test
