/*
 * Builds a panel of numbered steps with a waiting line below, and plays its opening and closing
 * animations. Build has to run first, because it supplies the animation that Open and Close use.
 */
#include "games/zorbek/views/ZBKHowToPlayView.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

namespace zorbek {

// The view has no animated backdrop, hence the null first argument; only the panel moves.
void ZBKHowToPlayView::Open(std::function<void()> enableComplete) {
  common::kit::PlayOpen(nullptr, _animation.Get(), std::move(enableComplete));
}

// Leaves the game object active at the end; hiding or destroying it is up to onComplete.
void ZBKHowToPlayView::Close(std::function<void()> onComplete) {
  common::kit::PlayClose(nullptr, _animation.Get(), std::move(onComplete));
}

engine::GameObject* ZBKHowToPlayView::Build(engine::GameObject* parent) {
  using namespace common::kit;
  const auto& theme = common::Theme::Current();
  auto* root = Fill(TemplateName, parent);
  auto* view = root->AddComponent<ZBKHowToPlayView>();
  auto* panel = Rect("Panel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {940, 1320});
  Picture(panel, theme.surface);
  view->_animation = Animated(panel);
  auto* header = Rect("Header", panel, {0, 1}, {1, 1}, {0, -80}, {0, 160});
  Picture(header, theme.accent);
  Label("Title", header, {0, 0}, {880, 120}, Translate("pirate_howToPlayTitle"), 64,
        theme.onAccent);
  for (int i = 1; i <= Steps; ++i) {
    const std::string n = std::to_string(i);
    // Steps are 300 apart: 330, 30 and -270 for the three. With texts 260 high that leaves 40
    // between them. A fourth step would land at -570, on top of the waiting line at -560, so
    // raising Steps means laying out the panel anew.
    const float y = 330 - 300.f * static_cast<float>(i - 1);
    auto* badge = Rect("Step" + n, panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {-360, y}, {110, 110});
    Picture(badge, theme.accentDark);
    Label("Number", badge, {0, 0}, {110, 110}, n, 64, theme.onAccent);
    // The step number is also the end of the text key, so each step needs its own
    // pirate_howToPlayText_ entry.
    auto* text = Label("StepText" + n, panel, {70, y}, {680, 260},
                       Translate("pirate_howToPlayText_" + n), 40, theme.ink);
    text->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
    text->SetEnableWordWrapping(true);
  }
  Label("WaitHost", panel, {0, -560}, {880, 90}, Translate("pirate_waitHostRule"), 40, theme.muted);
  return root;
}

}  // namespace zorbek
