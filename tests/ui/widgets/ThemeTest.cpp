/*
 * Checks that a theme set in one world colours the kit's buttons there and stays unseen from a
 * second world.
 */
#include <gtest/gtest.h>

#include "WidgetTestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

namespace {

struct ThemeTest : WidgetTestWorld {};

bool Same(engine::Color a, engine::Color b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace

TEST_F(ThemeTest, AGamesThemeColoursTheKitsButtonsInItsOwnWorldOnly) {
  const common::Theme defaults = common::Theme::Default();
  // Starts from the defaults and changes two colours, so a button still using the default ones
  // fails the comparisons.
  common::Theme mine = defaults;
  mine.onAccent = {0.1f, 0.2f, 0.3f, 1};
  mine.accent = {0.9f, 0.1f, 0.1f, 1};
  common::Theme::Set(mine);

  auto* button = common::kit::MakeButton(canvas, "Start", "Start", common::Theme::Current().accent,
                                         {0, 0}, {400, 120});
  auto* caption = button->gameObject()->GetComponentInChildren<engine::ui::Text>();
  ASSERT_NE(caption, nullptr);
  EXPECT_TRUE(Same(caption->color(), mine.onAccent));
  EXPECT_TRUE(Same(button->gameObject()->GetComponent<engine::ui::Image>()->color(), mine.accent));

  engine::ManualClock otherClock;
  engine::World other(otherClock, "other");
  {
    // Makes the second world current until the block closes; after that Current() reads the
    // fixture's world again and must find its theme intact.
    engine::World::Scope scope(other);
    EXPECT_TRUE(Same(common::Theme::Current().onAccent, defaults.onAccent));
  }
  EXPECT_TRUE(Same(common::Theme::Current().onAccent, mine.onAccent));
}
