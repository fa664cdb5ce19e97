/*
 * Checks a single player icon and the rank badge: picture, name, score, frame, and the marks laid
 * over them. Much of the visible state is a set of named child objects switched on or off, which
 * the tests read through Active. A picture is either made from a texture and owned by the icon, or
 * lent as a finished sprite that the icon must leave intact. Names come from the user data
 * manager, which the fixture creates only when a test first adds a user.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "server/UserDataManager.h"
#include "tests/ui/widgets/WidgetTestWorld.h"
#include "ui/icons/PlayerIconTemplates.h"
#include "ui/icons/PlayerIconWithScore.h"
#include "ui/icons/UIIconRank.h"

namespace {

using common::PlayerIconTemplates;
using common::PlayerIconWithScore;
using engine::GameObject;
using FrameColor = PlayerIconWithScore::FrameColor;

struct PlayerIconTest : WidgetTestWorld {
  PlayerIconWithScore* icon = nullptr;

  PlayerIconTest() {
    engine::World::BuildScope build(world);
    icon =
        PlayerIconTemplates::BuildPlayerIconWithScore(canvas)->GetComponent<PlayerIconWithScore>();
  }
  // Returns false both for a child that is switched off and for a name that is not found. It reads
  // the child's own flag, not whether its parents are active.
  bool Active(const char* name) const {
    GameObject* o = icon->gameObject()->FindDeep(name);
    return o && o->ActiveSelf();
  }
  void AddUser(int32_t id, const std::string& name) {
    auto* users = UsersManager();
    common::UserDataManager::SessionUser u;
    u.user.id = id;
    u.user.name = name;
    users->AddUsersData(u);
  }
  // Created on first use, so a test can check the icon before a manager exists; later calls reuse
  // the same one.
  common::UserDataManager* UsersManager() {
    if (!_users)
      _users = GameObject::Create("UserDataManager")->AddComponent<common::UserDataManager>();
    return _users;
  }

 private:
  common::UserDataManager* _users = nullptr;
};

TEST_F(PlayerIconTest, SetTextureOwnsThePictureAndTakesItsAspectRatio) {
  // The width of 200 over the height of 100 gives the expected ratio of 2.0.
  auto tex = std::make_shared<engine::render::Texture>(200, 100, engine::Color{1, 0, 0, 1});
  icon->SetTexture(tex);
  EXPECT_TRUE(icon->OwnsSprite());
  EXPECT_EQ(icon->Texture(), tex);
  EXPECT_FLOAT_EQ(icon->Fitter()->aspectRatio(), 2.0f);
  const auto& sprite = icon->IconImage()->sprite();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->pivot, engine::Vec2(0, 0));
  EXPECT_EQ(sprite->rect.width, 200);
  EXPECT_FALSE(Active("Placeholder"));
  // Dropping the picture clears both texture and sprite and brings the placeholder back.
  icon->DestroySprite();
  EXPECT_EQ(icon->Texture(), nullptr);
  EXPECT_EQ(icon->IconImage()->sprite(), nullptr);
  EXPECT_TRUE(Active("Placeholder"));
}

TEST_F(PlayerIconTest, ALentSpriteIsShownButNeverOwned) {
  // The test keeps its own reference to the sprite, standing in for a cache, to see that the icon
  // leaves it alone. The ratio is 90 / 120 = 0.75.
  auto tex = std::make_shared<engine::render::Texture>(90, 120);
  auto cached = engine::render::Sprite::FromTexture(tex, "user");
  icon->Init(cached);
  EXPECT_TRUE(icon->gameObject()->ActiveSelf());
  EXPECT_FALSE(icon->OwnsSprite());
  EXPECT_FLOAT_EQ(icon->Fitter()->aspectRatio(), 0.75f);
  // Without arguments, Init hides the whole icon and lets go of the lent sprite.
  icon->Init();
  EXPECT_FALSE(icon->gameObject()->ActiveSelf());
  EXPECT_EQ(icon->IconImage()->sprite(), nullptr);
  EXPECT_EQ(cached->texture, tex);  // the cache's sprite is untouched
  // No sprite: no picture, the ratio stays, the placeholder shows.
  icon->Init(engine::render::SpritePtr());
  EXPECT_FLOAT_EQ(icon->Fitter()->aspectRatio(), 0.75f);
  EXPECT_TRUE(Active("Placeholder"));
  icon->SetTexture(nullptr);
  EXPECT_EQ(icon->Texture(), nullptr);
}

TEST_F(PlayerIconTest, InitWithoutAPictureStillSetsNameFrameScoreAndScale) {
  AddUser(7, "Mika");
  // The two flags show the name and hide the score; the 12 is the score and 0.8 the uniform scale.
  icon->Init(7, FrameColor::Yellow, true, false, 12, 0.8f);
  EXPECT_EQ(icon->UserID(), 7);
  EXPECT_EQ(icon->NameText()->text(), "Mika");
  EXPECT_EQ(icon->ScoreText()->text(), "12");
  EXPECT_EQ(icon->Score(), 12);
  EXPECT_TRUE(Active("Frame_Yellow"));
  EXPECT_FALSE(Active("Frame_White"));
  EXPECT_TRUE(Active("NameRoot"));
  // Only the score's root is hidden: its text and value were still set to 12 above, so showing it
  // later needs no new score.
  EXPECT_FALSE(Active("ScoreRoot"));
  EXPECT_FALSE(Active("Disconnect"));
  EXPECT_TRUE(Active("Placeholder"));
  EXPECT_EQ(icon->transform().LocalScale(), engine::Vec3(0.8f, 0.8f, 0.8f));
}

TEST_F(PlayerIconTest, NamesCannotCarryMarkupAndWithoutTheManagerTheNameIsEmpty) {
  // No user has been added yet, so there is no manager, and the name must come out empty without a
  // failure.
  icon->Init(3);
  EXPECT_EQ(icon->NameText()->text(), "");
  AddUser(4, "<b>Al</b>");
  icon->Init(4, FrameColor::White, true);
  EXPECT_EQ(icon->NameText()->text().find("<b>"), std::string::npos);
  // What is drawn is the name as typed (the escape is a zero-width space).
  std::string drawn = icon->NameText()->textInfo().displayedText;
  // The zero-width space takes three bytes in UTF-8, hence the erase of 3. The loop ends when find
  // reports no further match.
  for (size_t at; (at = drawn.find("\u200B")) != std::string::npos;) drawn.erase(at, 3);
  EXPECT_EQ(drawn, "<b>Al</b>");
}

TEST_F(PlayerIconTest, FramesDisconnectMarkAndCover) {
  icon->SetFrameColor(FrameColor::TranslucentWhite);
  EXPECT_TRUE(Active("Frame_TranslucentWhite"));
  // The value 5 matches none of the three frames, so all of them must be off; the previous frame
  // must not stay on.
  icon->SetFrameColor(static_cast<FrameColor>(5));
  EXPECT_FALSE(Active("Frame_White") || Active("Frame_Yellow") || Active("Frame_TranslucentWhite"));

  struct Case {
    bool flag, hideText, mark, text;
  };
  // The mark follows the first flag alone. The text is hidden only when both flags are set, so
  // hideText has no effect on a connected player.
  for (const Case c : {Case{true, true, true, false}, Case{true, false, true, true},
                       Case{false, true, false, true}, Case{false, false, false, true}}) {
    icon->SetDisconnect(c.flag, c.hideText);
    EXPECT_EQ(Active("Disconnect"), c.mark) << c.flag << c.hideText;
    EXPECT_EQ(Active("DisconnectText"), c.text) << c.flag << c.hideText;
  }
  icon->Deactivate();
  EXPECT_TRUE(Active("Inactive"));
  icon->Activate();
  EXPECT_FALSE(Active("Inactive"));
  // The given label replaces the number in the text, while Score still returns 3.
  icon->SetScore(3, "3 pt");
  EXPECT_EQ(icon->ScoreText()->text(), "3 pt");
  EXPECT_EQ(icon->Score(), 3);
}

TEST_F(PlayerIconTest, ShowAndHideCompleteAtOnce) {
  int done = 0;
  icon->Hide([&] { ++done; });
  EXPECT_FALSE(icon->gameObject()->ActiveSelf());
  icon->Show([&] { ++done; });
  EXPECT_TRUE(icon->gameObject()->ActiveSelf());
  // No frame is stepped in this test, so both callbacks must have run before Hide and Show
  // returned.
  EXPECT_EQ(done, 2);
}

using UIIconRankTest = WidgetTestWorld;

TEST_F(UIIconRankTest, EnablesOnlyTheBaseOfTheRank) {
  auto* rank = PlayerIconTemplates::BuildUIIconRank(canvas)->GetComponent<common::ui::UIIconRank>();
  struct Case {
    int rank;
    bool first, second, other;
  };
  // Ranks 1 and 2 have a base of their own; other values, including 0, use the common one.
  for (const Case c : {Case{1, true, false, false}, Case{2, false, true, false},
                       Case{3, false, false, true}, Case{0, false, false, true}}) {
    rank->SetRank(c.rank);
    EXPECT_EQ(rank->RankText()->text(), std::to_string(c.rank));
    // Enabled is the state of the image component, not of its object.
    EXPECT_EQ(rank->Base1st()->Enabled(), c.first) << c.rank;
    EXPECT_EQ(rank->Base2nd()->Enabled(), c.second) << c.rank;
    EXPECT_EQ(rank->BaseOther()->Enabled(), c.other) << c.rank;
    // Even for rank 1, where the common base is disabled, its object must stay active: the badge
    // switches components, not objects.
    EXPECT_TRUE(rank->BaseOther()->gameObject()->ActiveSelf());
  }
}

}  // namespace
