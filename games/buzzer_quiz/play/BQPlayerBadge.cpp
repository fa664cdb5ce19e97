/*
 * Draws a player as stacked images: the frame on the root, a smaller picture in it, then a grey
 * overlay and a disconnect bar, with the name below and the score above. Create builds the parts
 * once with empty texts, and Init fills them for a user. Init can run again for another user and
 * clears both marks, so Deactivate and SetDisconnect have to come after it.
 */
#include "games/buzzer_quiz/play/BQPlayerBadge.h"

#include "engine/GameObject.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/util/StringUtil.h"
#include "server/UserDataManager.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"
#include "ui/text/RichText.h"

using engine::Color;
using engine::GameObject;

namespace buzzer_quiz {

namespace {
// A stable colour per user, so players are told apart when they have no picture.
Color PictureColor(int32_t userID) {
  static constexpr Color palette[] = {{0.36f, 0.55f, 0.86f, 1}, {0.91f, 0.49f, 0.36f, 1},
                                      {0.40f, 0.72f, 0.48f, 1}, {0.72f, 0.48f, 0.84f, 1},
                                      {0.93f, 0.70f, 0.25f, 1}, {0.35f, 0.70f, 0.74f, 1}};
  // The unsigned cast gives negative ids a valid index too: -1 becomes 4294967295, whose remainder
  // by 6 is 3.
  uint32_t u = static_cast<uint32_t>(userID);
  return palette[u % (sizeof(palette) / sizeof(palette[0]))];
}

// White, like a value outside the enum, leaves the switch and reaches the final return.
Color FrameTint(BQPlayerBadge::FrameColor frame) {
  switch (frame) {
    case BQPlayerBadge::FrameColor::Yellow:
      return common::Theme::Current().highlight;
    case BQPlayerBadge::FrameColor::TranslucentWhite:
      return Color(1, 1, 1, 0.35f);
    case BQPlayerBadge::FrameColor::White:
      break;
  }
  return Color::White();
}
}  // namespace

BQPlayerBadge* BQPlayerBadge::Create(GameObject* parent, const std::string& name, engine::Vec2 pos,
                                     float size) {
  GameObject* root = common::kit::Node(parent, name, pos, {size, size});
  auto* badge = root->AddComponent<BQPlayerBadge>();
  badge->_frameImage = common::kit::Panel(root, Color::White());
  // The picture is 12 units smaller than the badge, so 6 units of frame show on each side; a badge
  // of 110 has a picture of 98.
  badge->_picture = common::kit::Box(root, "Picture", {0, 0}, {size - 12, size - 12},
                                     common::Theme::Current().disabled);
  badge->_initial =
      common::kit::Label(badge->_picture->gameObject(), "", size * 0.42f, Color::White());
  GameObject* overlay =
      common::kit::Box(root, "Overlay", {0, 0}, {size, size}, Color(0.2f, 0.2f, 0.2f, 0.6f))
          ->gameObject();
  overlay->SetActive(false);
  badge->_overlay = overlay;
  GameObject* disconnect = common::kit::Box(root, "Disconnect", {0, 0}, {size, size * 0.36f},
                                            Color(0.1f, 0.1f, 0.1f, 0.85f))
                               ->gameObject();
  common::kit::Label(disconnect, "OFF", size * 0.22f, Color::White());
  disconnect->SetActive(false);
  badge->_disconnect = disconnect;
  // For a size of 100 the name is centred at -66 and 30 high, spanning -81 to -51, just under the
  // badge's edge at -50. The score mirrors this above.
  badge->_name = common::kit::LabelAt(root, "Name", "", size * 0.2f, Color::White(),
                                      {0, -size * 0.5f - size * 0.16f}, {size * 1.6f, size * 0.3f});
  badge->_name->SetOverflowMode(engine::text::Overflow::Ellipsis);
  badge->_score = common::kit::LabelAt(root, "Score", "", size * 0.24f, Color::White(),
                                       {0, size * 0.5f + size * 0.16f}, {size * 1.4f, size * 0.3f});
  return badge;
}

void BQPlayerBadge::Init(int32_t userID, FrameColor frame, bool showName, bool showScore,
                         int32_t score, float scale) {
  _userID = userID;
  _frame = frame;
  if (_frameImage) _frameImage->SetColor(FrameTint(frame));
  std::string name;
  engine::render::SpritePtr picture;
  // Without a user manager the name and picture stay empty, which leaves a plain coloured square
  // with no initial.
  if (common::UserDataManager* users = common::UserDataManager::Instance()) {
    name = users->GetPlayerName(userID);
    picture = users->GetUserIamge(userID);
  }
  if (_picture) {
    _picture->SetSprite(picture);
    // White shows the sprite in its own colours; with no sprite the bare rectangle takes the
    // user's palette colour.
    _picture->SetColor(picture ? Color::White() : PictureColor(userID));
  }
  // The initial appears only when there is no picture. It is cut by UTF-8 character, not by byte,
  // so a multi-byte first letter stays whole.
  if (_initial) _initial->SetText(picture || name.empty() ? "" : engine::text::Utf8Prefix(name, 1));
  if (_name) {
    _name->gameObject()->SetActive(showName);
    _name->SetText(common::RichText::UserName(name));
  }
  if (_score) {
    _score->gameObject()->SetActive(showScore);
    // The score is written even while hidden, so showing it later needs no new value.
    SetScore(score);
  }
  if (_overlay) _overlay->SetActive(false);
  if (_disconnect) _disconnect->SetActive(false);
  transform().SetLocalScale({scale, scale, 1});
}

void BQPlayerBadge::SetScore(int32_t score) {
  if (_score) _score->SetText(std::to_string(score));
}

void BQPlayerBadge::SetScoreColor(Color color) {
  if (_score) _score->SetColor(color);
}

void BQPlayerBadge::Deactivate() {
  if (_overlay) _overlay->SetActive(true);
}

// The bar's first child is its "OFF" text, so hideText leaves just the dark bar. With disconnected
// false the whole bar is hidden, whatever hideText says.
void BQPlayerBadge::SetDisconnect(bool disconnected, bool hideText) {
  if (!_disconnect) return;
  _disconnect->SetActive(disconnected);
  if (GameObject* text = _disconnect->Child(0)) text->SetActive(!hideText);
}

// The objects' own active flags hold the state, so there is no second flag to keep in step, and a
// hidden parent does not change the answer.
bool BQPlayerBadge::IsDeactivated() const { return _overlay && _overlay->ActiveSelf(); }
bool BQPlayerBadge::IsDisconnected() const { return _disconnect && _disconnect->ActiveSelf(); }
Color BQPlayerBadge::ScoreColor() const { return _score ? _score->color() : Color::White(); }
std::string BQPlayerBadge::ScoreText() const { return _score ? _score->text() : std::string(); }

}  // namespace buzzer_quiz
