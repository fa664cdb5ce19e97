/*
 * Checks the small helpers for text, rotation, objects, random picks, colours, textures, records,
 * collections and anchors. They are largely independent, and many tests run through a table of
 * inputs and expected results. Where a helper needs the engine, its log or a replaceable hook such
 * as the translator, a HostedWorld is created first and lives as long as the test. Objects
 * destroyed there are gone only after Step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/text/Utf8.h"
#include "frame/util/CollectionHelper.h"
#include "frame/util/ObjectExtension.h"
#include "frame/util/ObjectExtensions.h"
#include "frame/util/RectTransformExtensions.h"
#include "frame/util/StringExtensions.h"
#include "frame/content/TextureUtil.h"
#include "frame/util/Util.h"
#include "support/HostedWorld.h"

using common::Constants;
using common::Util;

TEST(Util, CharacterClassesAndTypes) {
  using T = Constants::CharacterType;
  // ー and ゠ lie in Unicode's katakana block but count as Hiragana here, while the katakana letter
  // ア has no type. Letters and digits count in both their ASCII and full-width forms.
  struct Case {
    char32_t c;
    T type;
  } cases[] = {
      {U'a', T::Alphabet},  {U'Z', T::Alphabet},  {U'Ａ', T::Alphabet}, {U'ｚ', T::Alphabet},
      {U'ぁ', T::Hiragana}, {U'ん', T::Hiragana}, {U'ー', T::Hiragana}, {U'゠', T::Hiragana},
      {U'ア', T::None},     {U'0', T::Numbers},   {U'９', T::Numbers},  {U'０', T::Numbers},
      {U'!', T::None},      {U'漢', T::None},     {U'゛', T::Hiragana},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Util::GetCharacterType(c.c), c.type) << static_cast<uint32_t>(c.c);
  EXPECT_TRUE(Util::IsUpperLatin(U'Ｑ'));
  EXPECT_FALSE(Util::IsUpperLatin(U'q'));
  EXPECT_TRUE(Util::IsLowerLatin(U'ｑ'));
  EXPECT_TRUE(Util::IsAsciiDigit(U'7'));
  EXPECT_FALSE(Util::IsAsciiDigit(U'７'));
  EXPECT_TRUE(Util::IsFullwidthDigit(U'７'));
  EXPECT_FALSE(Util::IsHiragana(U'ア'));
}

TEST(Util, GetRankingTextUsesTheNumberedKeyUpToThree) {
  HostedWorld w(false);
  struct Case {
    int rank;
    const char* key;
  } cases[] = {{-2, "common_rank-2"},  {0, "common_rank0"},   {1, "common_rank1"},
               {3, "common_rank3"},    {4, "common_rank456"}, {5, "common_rank456"},
               {100, "common_rank456"}};
  // With no translator set in this test the key itself comes back. Ranks above three share one
  // key, while zero and negative ranks put their own number into it.
  for (const auto& c : cases) EXPECT_EQ(Util::GetRankingText(c.rank), c.key) << c.rank;
  // The translator receives the key and the English flag; without the second argument the flag is
  // false, so rank 6 comes back as ja.
  Util::SetTranslator(
      [](const std::string& key, bool english) { return (english ? "en:" : "ja:") + key; });
  EXPECT_EQ(Util::GetRankingText(2, true), "en:common_rank2");
  EXPECT_EQ(Util::GetRankingText(6), "ja:common_rank456");
}

TEST(Util, LanguageKeyFollowsTheCurrentLanguage) {
  HostedWorld w(false);
  Util::SetCurrentLanguage([] { return SystemLanguage::Japanese; });
  EXPECT_EQ(Util::LanguageToTranslationKey(), "ja");
  Util::SetCurrentLanguage([] { return SystemLanguage::English; });
  EXPECT_EQ(Util::LanguageToTranslationKey(), "en");
}

TEST(Util, RotationsEqualByWholeDegrees) {
  struct Case {
    engine::Vec3 a, b;
    bool equal;
  } cases[] = {
      {{359.6f, 0, 0}, {0.2f, 0, 0}, true},  {{10.4f, 20, 30}, {10, 20.3f, 29.8f}, true},
      {{10.6f, 0, 0}, {10.4f, 0, 0}, false}, {{0.5f, 0, 0}, {0, 0, 0}, true},  // halves to even
      {{1.5f, 0, 0}, {2, 0, 0}, true},       {{-90, 0, 0}, {270, 0, 0}, true},
      {{0, 180, 0}, {0, -180, 0}, true},     {{0, 0, 45}, {0, 0, 46}, false},
  };
  // Each angle is rounded to a whole degree and compared modulo 360: 359.6 becomes 360, the same
  // as 0, and -90 matches 270. Nearness alone is not enough, since 10.6 rounds to 11 and 10.4 to
  // 10 although they differ by 0.2.
  for (const auto& c : cases)
    EXPECT_EQ(Util::IsRotationEqual(c.a, c.b), c.equal) << c.a.x << "," << c.a.y << "," << c.a.z;
}

TEST(Util, EllipsisKeepsWhatFitsAndCutsTheRest) {
  HostedWorld w(false);
  auto width = [](const std::string& s) {
    return 10.0f * static_cast<float>(engine::text::CodePointCount(s));
  };
  EXPECT_EQ(Util::DoEllipsisText("abc", 100, width), "abc");
  // Eight characters measure 80 against a limit of 50. The text is cut to four, 40 wide, and the
  // dots are added on top without counting towards the limit.
  EXPECT_EQ(Util::DoEllipsisText("abcdefgh", 50, width), "abcd...");
  EXPECT_EQ(Util::DoEllipsisText("あいうえお", 30, width), "あい...");
  EXPECT_EQ(Util::DoEllipsisText("", 10, width), "");
  // The second number has to exceed the first; equal sizes still fit. The comparison is also
  // written to the log, which is read below.
  EXPECT_TRUE(Util::IsOverSize(10, 11));
  EXPECT_FALSE(Util::IsOverSize(10, 10));
  EXPECT_TRUE(w.Logged("10 < 11"));
}

TEST(Util, AngleOfAVector) {
  EXPECT_FLOAT_EQ(Util::GetAngle({0, 0}, {1, 0}), 0);
  EXPECT_FLOAT_EQ(Util::GetAngle({0, 0}, {0, 2}), 90.0f * 57.29578f * (3.14159265f / 180.0f));
  // The angle runs from the first point to the second: both differences are -1, which is -135
  // degrees and not 225.
  EXPECT_NEAR(Util::GetAngle({1, 1}, {0, 0}), -135, 1e-3);
}

TEST(Util, ObjectTreeHelpersSeeActiveObjectsOnly) {
  HostedWorld w(false);
  auto* root = engine::GameObject::Create("root");
  auto* a = engine::GameObject::Create("item", root);
  auto* hidden = engine::GameObject::Create("hidden", root);
  auto* deep = engine::GameObject::Create("item", hidden);
  auto* b = engine::GameObject::Create("item", a);
  hidden->SetActive(false);
  // The match nearer the root comes first, ahead of the item nested inside it. The one below the
  // inactive object is not found although its name fits.
  EXPECT_EQ(Util::FindChildObject(root, "item"), a);
  EXPECT_EQ(Util::FindChildObjects(root, "item"), (std::vector<engine::GameObject*>{a, b}));
  EXPECT_EQ(Util::FindChildObject(root, "root"), root);
  EXPECT_EQ(Util::FindChildObject(root, "none"), nullptr);
  Util::SetLayerChildren(root, 5);
  EXPECT_EQ(root->Layer, 5);
  EXPECT_EQ(b->Layer, 5);
  // The layer stops at the inactive object too, so what lies below it keeps layer 0.
  EXPECT_EQ(deep->Layer, 0);
  // Unlike the searches, this also removes the inactive child. Two direct children are counted
  // until the frame ends, so code running in the same frame still sees them.
  Util::DestroyChildObject(root);
  EXPECT_EQ(root->ChildCount(), 2u);  // at the frame's end
  w.Step();
  EXPECT_EQ(root->ChildCount(), 0u);
  Util::SafeDestroy(nullptr);
}

TEST(Util, ItemsAreDrawnFromTheWholeList) {
  HostedWorld w(false);
  Util::SetRandomSeed(1);
  std::vector<int> items{1, 2, 3};
  std::set<int> seen;
  // The result is a pointer to an item, or null for an empty list, so it may be dereferenced here
  // only because items is not empty. With a fixed seed, 200 draws are repeatable and ample to meet
  // all three values.
  for (int i = 0; i < 200; ++i) seen.insert(*Util::GetItemRandom(items));
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(Util::GetItemRandom(std::vector<int>{}), nullptr);
}

TEST(StringExtensions, ParsesHtmlColourCodes) {
  HostedWorld w(false);
  struct Case {
    const char* code;
    engine::Color color;
  } cases[] = {
      {"#1D3461", engine::Color::FromRGBA8(0x1D, 0x34, 0x61)},
      {"#1D346180", engine::Color::FromRGBA8(0x1D, 0x34, 0x61, 0x80)},
      {"#fff", engine::Color::FromRGBA8(255, 255, 255)},
      {"#f008", engine::Color::FromRGBA8(255, 0, 0, 0x88)},
      {"red", engine::Color::FromRGBA8(255, 0, 0)},
      {"Lime", engine::Color::FromRGBA8(0, 255, 0)},
  };
  // A short code doubles each digit: #f008 reads as ff, 00, 00 and alpha 88. Colour names are
  // matched without regard to case.
  for (const auto& c : cases) EXPECT_EQ(StringExtensions::ToColor(c.code), c.color) << c.code;
  for (const char* bad : {"#12", "#GGGGGG", "1D3461", "", "#", "nocolour"}) {
    // Clearing the log ties the message to the current code and not to an earlier one. A failed
    // parse gives a colour of four zeros, so its alpha is 0 as well.
    w.log.clear();
    EXPECT_EQ(StringExtensions::ToColor(bad), (engine::Color{0, 0, 0, 0})) << bad;
    EXPECT_TRUE(w.Logged(std::string("Unknown color code... ") + bad)) << bad;
  }
}

TEST(TextureUtil, CopiesAndTurnsPictures) {
  HostedWorld w(false);
  engine::render::Texture t(2, 2);
  t.SetPixel32(0, 0, 0x11111111);
  t.SetPixel32(1, 0, 0x22222222);
  t.SetPixel32(0, 1, 0x33333333);
  t.SetPixel32(1, 1, 0x44444444);
  t.SetFilter(engine::render::FilterMode::Point);
  auto copy = TextureUtil::Copy(t);
  EXPECT_EQ(copy->Pixels(), t.Pixels());
  EXPECT_EQ(copy->Filter(), engine::render::FilterMode::Point);
  copy->SetPixel32(0, 0, 0);
  EXPECT_EQ(t.GetPixel32(0, 0), 0x11111111u);  // independent
  auto turned = TextureUtil::FlipTexture(t, false);
  // A half turn sends (x, y) to (1 - x, 1 - y): the corner (0, 0) receives the 0x44444444 of (1,
  // 1), and (1, 0) receives the 0x33333333 of (0, 1).
  EXPECT_EQ(turned->GetPixel32(0, 0), 0x44444444u);
  EXPECT_EQ(turned->GetPixel32(1, 1), 0x11111111u);
  EXPECT_EQ(turned->GetPixel32(1, 0), 0x33333333u);
  engine::render::Texture other(3, 1);
  // Copying into an existing texture requires equal sizes; 3 by 1 against 2 by 2 is refused and
  // reported by the result.
  EXPECT_FALSE(TextureUtil::Copy(t, other));
  engine::render::Texture same(2, 2);
  EXPECT_TRUE(TextureUtil::Copy(t, same));
  EXPECT_EQ(same.Pixels(), t.Pixels());
}

TEST(RecordHelpers, DeepCloneAndDebugTextsFollowTheFields) {
  KestronaChatRoomSessionData s;
  s.id = 3;
  s.chat_group_room_session_users.resize(1);
  s.chat_group_room_session_users[0].user.name = "A";
  auto copy = ObjectExtension::DeepClone(s);
  // The change is made in a nested list element, where a shallow copy would have altered the
  // source as well.
  copy.chat_group_room_session_users[0].user.name = "B";
  EXPECT_EQ(s.chat_group_room_session_users[0].user.name, "A");
  EXPECT_EQ(copy.id, 3);
  KestronaUserData u;
  u.id = 7;
  u.name = "N";
  u.is_connected = true;
  // Empty fields keep their name and colon, and a bool prints as True. The reflection form differs
  // by its trailing comma.
  EXPECT_EQ(ObjectExtensions::ToStringFields(u),
            "id:7,name:N,gender:,user_image:,twitter_id:,is_connected:True");
  EXPECT_EQ(ObjectExtensions::ToStringReflection(u), ObjectExtensions::ToStringFields(u) + ",");
}

TEST(CollectionHelper, EmptinessAndContainment) {
  std::vector<int> empty, values{1, 2, 2, 3};
  // A null pointer counts as empty. The container type is spelled out because it cannot be deduced
  // from nullptr.
  EXPECT_TRUE(CollectionHelper<int>::IsNullOrEmpty<std::vector<int>>(nullptr));
  EXPECT_TRUE(CollectionHelper<int>::IsNullOrEmpty(&empty));
  EXPECT_FALSE(CollectionHelper<int>::IsNullOrEmpty(&values));
  EXPECT_TRUE(CollectionHelper<int>::ContainsAll(values, empty));
  // Repeats do not matter: 1 is asked for twice and held once, which is enough.
  EXPECT_TRUE(CollectionHelper<int>::ContainsAll(values, std::vector<int>{3, 1, 1}));
  EXPECT_FALSE(CollectionHelper<int>::ContainsAll(values, std::vector<int>{4}));
}

TEST(RectTransformExtensions, AnchorsOfEachPreset) {
  using A = AnchorPresets;
  using engine::Vec2;
  auto anchors = [](A a) { return RectTransformExtensions::AnchorsOf(a); };
  // The pair holds the minimum and maximum anchor. Equal values on an axis pin it to a point,
  // while 0 and 1 stretch it across the parent, as the cases below do for one axis or both.
  EXPECT_EQ(anchors(A::TopLeft), std::make_pair(Vec2{0, 1}, Vec2{0, 1}));
  EXPECT_EQ(anchors(A::BottonCenter), std::make_pair(Vec2{0.5f, 0}, Vec2{0.5f, 0}));
  EXPECT_EQ(anchors(A::VertStretchCenter), std::make_pair(Vec2{0.5f, 0}, Vec2{0.5f, 1}));
  EXPECT_EQ(anchors(A::HorStretchBottom), std::make_pair(Vec2{0, 0}, Vec2{1, 0}));
  EXPECT_EQ(anchors(A::StretchAll), std::make_pair(Vec2{0, 0}, Vec2{1, 1}));
  // This preset has no anchors, so the result is empty and must be tested before it is used.
  EXPECT_FALSE(anchors(A::BottomStretch));
}
