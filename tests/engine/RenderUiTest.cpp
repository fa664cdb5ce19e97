// Headless pictures of UI trees, checked by region and colour.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/Texture.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextLayoutCache.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::render;
using namespace engine::ui;

namespace {
// Grey differs from each of the other three by half in every channel, far beyond any tolerance
// used below, so backdrop and painted pixels cannot be confused.
const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kGrey{0.5f, 0.5f, 0.5f, 1};

// Channels are compared one by one and alpha is left out. The default tolerance is four 8-bit
// steps, which absorbs rounding in blending and storage.
bool Near(Color a, Color b, float tol = 4 / 255.0f) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}
// A pixel by screen coordinates (origin bottom-left).
Color At(const Texture& t, float x, float yUp) {
  // Texture rows count down from the top, so y is flipped: in a picture 1920 high, yUp 0 reads row
  // 1919 and yUp 1919 reads row 0. Fractions are cut off, and callers must keep the point inside
  // the picture.
  return t.GetPixel(static_cast<int>(x), t.Height() - 1 - static_cast<int>(yUp));
}
// Every pixel of a rectangle (screen coordinates) inset by `inset` has the colour.
::testing::AssertionResult RegionIs(const Texture& t, Rect r, Color c, float inset = 2) {
  // Samples a grid instead of walking each pixel: the step is a sixteenth of the inset size, but
  // at least one pixel. A region 1080 wide with inset 2 is read every 1076 / 16 = 67.25 pixels. A
  // rectangle that the inset uses up has no samples and passes, so thin strips need a small inset.
  for (float y = r.yMin() + inset; y < r.yMax() - inset;
       y += std::max(1.0f, (r.height - 2 * inset) / 16))
    for (float x = r.xMin() + inset; x < r.xMax() - inset;
         x += std::max(1.0f, (r.width - 2 * inset) / 16))
      if (!Near(At(t, x, y), c)) {
        Color g = At(t, x, y);
        return ::testing::AssertionFailure()
               << "at (" << x << ", " << y << ") got " << g.r << "," << g.g << "," << g.b;
      }
  return ::testing::AssertionSuccess();
}
// Without the environment variable the pictures land in the current directory.
std::string OutputPath(const std::string& name) {
  const char* dir = std::getenv("KESTRONA_TEST_OUTPUT");
  return std::string(dir ? dir : ".") + "/" + name;
}

// Members are built in declaration order, which matters here: the world needs the clock and the
// scope needs the world. GameObject::Create takes no world argument, so the scope has to be in
// place before SetUp builds the canvas.
struct RenderUi : ::testing::Test {
  ManualClock clock;
  World world{clock, "ui"};
  World::Scope scope{world};
  GameObject* canvas = nullptr;
  CanvasScaler* scaler = nullptr;

  void SetUp() override {
    canvas = GameObject::Create("Canvas");
    RectTransform::Ensure(canvas);
    canvas->AddComponent<Canvas>();
    scaler = canvas->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // At a picture size of 1080 x 1920 the scale is 1 whichever side is matched, so tests that
    // render at that size can use canvas units and pixels interchangeably.
    scaler->referenceResolution = {1080, 1920};
    // A full-screen grey backdrop.
    Image* back = Add("back", Vec2{0, 0}, Vec2{1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The backdrop is the first child of the canvas, so later children paint over it, and a grey
    // pixel means that nothing else was drawn there.
    back->SetColor(kGrey);
  }
  // Size is added to the span between the anchors. With equal anchors it is the plain size; with
  // anchors 0 and 1 on an axis, 0 fills the parent and -400 leaves 400 units free. The image is
  // returned so that callers can set its colour or type.
  Image* Add(const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 pos, Vec2 size,
             GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent ? parent : canvas);
    RectTransform* rt = RectTransform::Ensure(go);
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
    return go->AddComponent<Image>();
  }
  // A white label of `size` pixels at (100, 1000), 600 x 80, its bottom-left corner there.
  Text* WhiteLabel(const std::string& content, float size) {
    GameObject* go = GameObject::Create("label", canvas);
    RectTransform* rt = RectTransform::Ensure(go);
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetAnchoredPosition({100, 1000});
    rt->SetSizeDelta({600, 80});
    Text* label = go->AddComponent<Text>();
    label->SetFontSize(size);
    label->SetColor(Color::White());
    label->SetText(content);
    return label;
  }
};
}  // namespace

// The same tree is rendered at three size and match settings, and each expected rectangle is
// worked out from the canvas scale. Grey strips beside the shapes catch one that has grown too
// large, which the colour checks inside the shapes would miss.
TEST_F(RenderUi, AnchoredLayoutFollowsTheScreenAndTheScalerMatch) {
  Add("header", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200})->SetColor(kRed);
  Add("button", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 100}, {400, 150})->SetColor(kGreen);
  Add("centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300})->SetColor(kBlue);
  Add("side", {0, 0}, {0, 1}, {0, 0.5f}, {20, 0}, {60, -400})->SetColor(kRed);

  struct Case {
    int w, h;
    float match;
    const char* shot;
  };
  for (const Case c : {Case{1080, 1920, 0, "ui_layout_1080x1920.png"},
                       Case{1080, 2400, 0, "ui_layout_1080x2400.png"},
                       Case{1080, 2400, 1, "ui_layout_1080x2400_match_height.png"}}) {
    SCOPED_TRACE(c.shot);
    scaler->matchWidthOrHeight = c.match;
    HeadlessRenderer r(c.w, c.h);
    const Texture& pic = *r.Render(world);
    // Match 0 scales by width and match 1 by height. At 1080 x 2400 the first gives 1 and a header
    // of 200 pixels; the second gives 2400 / 1920 = 1.25 and a header of 250.
    float s = c.match == 0 ? c.w / 1080.0f : c.h / 1920.0f;
    float W = static_cast<float>(c.w), H = static_cast<float>(c.h);
    EXPECT_TRUE(RegionIs(pic, Rect{0, H - 200 * s, W, 200 * s}, kRed));  // header across the top
    // The strip starts at 100 units because the side bar covers 20 to 80 units and reaches up to
    // the header's lower edge.
    EXPECT_TRUE(RegionIs(pic, Rect{100 * s, H - 200 * s - 30, W - 100 * s, 20}, kGrey,
                         0));  // just below it
    EXPECT_TRUE(RegionIs(pic, Rect{W / 2 - 200 * s, 100 * s, 400 * s, 150 * s}, kGreen));
    EXPECT_TRUE(RegionIs(pic, Rect{W / 2 - 200 * s, 100 * s - 20, 400 * s, 15}, kGrey, 0));
    EXPECT_TRUE(RegionIs(pic, Rect{W / 2 - 150 * s, H / 2 - 150 * s, 300 * s, 300 * s}, kBlue));
    EXPECT_TRUE(RegionIs(pic, Rect{W / 2 + 150 * s + 5, H / 2 - 100, 20, 200}, kGrey, 0));
    // The side bar stretches with the height, 200 canvas units short at each end.
    EXPECT_TRUE(RegionIs(pic, Rect{20 * s, 200 * s, 60 * s, H - 400 * s}, kRed));
    EXPECT_TRUE(RegionIs(pic, Rect{20 * s, 200 * s - 20, 60 * s, 15}, kGrey, 0));
    r.SaveScreenshot(OutputPath(c.shot));
  }
}

TEST_F(RenderUi, SlicedImagesKeepTheirBordersAndStretchTheCentre) {
  auto tex = std::make_shared<Texture>(30, 30, kRed);
  // The green square fills exactly the part inside the 10-pixel borders set below, so green in the
  // picture can come only from the centre slice and red only from a border.
  for (int y = 10; y < 20; ++y)
    for (int x = 10; x < 20; ++x) tex->SetPixel(x, y, kGreen);
  // Smooth filtering would blend red into green along the seams once the 10-pixel centre is
  // stretched to 380, and the checks begin one pixel from those seams.
  tex->SetFilter(FilterMode::Point);
  auto sprite = Sprite::FromTexture(tex, "panel");
  sprite->left = sprite->right = sprite->top = sprite->bottom = 10;
  Image* panel = Add("panel", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 300});
  panel->SetSprite(sprite);
  panel->SetType(Image::Type::Sliced);
  Image* hollow = Add("hollow", {0, 0}, {0, 0}, {0, 0}, {600, 100}, {300, 300});
  hollow->SetSprite(sprite);
  hollow->SetType(Image::Type::Sliced);
  // Same sprite and borders as the first panel, so the only difference on trial is the missing
  // centre.
  hollow->SetFillCenter(false);

  HeadlessRenderer r(1080, 1920);
  const Texture& pic = *r.Render(world);
  // Corners and edges stay 10 pixels wide; the centre fills the rest.
  EXPECT_TRUE(RegionIs(pic, Rect{100, 100, 10, 10}, kRed, 1));
  EXPECT_TRUE(RegionIs(pic, Rect{490, 390, 10, 10}, kRed, 1));
  EXPECT_TRUE(RegionIs(pic, Rect{100, 110, 10, 280}, kRed, 1));  // left edge, stretched
  EXPECT_TRUE(RegionIs(pic, Rect{110, 390, 380, 10}, kRed, 1));  // top edge
  EXPECT_TRUE(RegionIs(pic, Rect{110, 110, 380, 280}, kGreen, 1));
  EXPECT_TRUE(RegionIs(pic, Rect{600, 100, 300, 10}, kRed, 1));
  EXPECT_TRUE(RegionIs(pic, Rect{610, 110, 280, 280}, kGrey, 1));  // no centre: the backdrop shows
  r.SaveScreenshot(OutputPath("ui_sliced.png"));
}

TEST_F(RenderUi, FilledImagesCoverTheirFillAmount) {
  struct Case {
    Image::FillMethod method;
    int origin;
    float amount;
    // The image is 200 x 200, so offsets run from -100 to 100, with y pointing up.
    Vec2 inside[2], outside[2];  // offsets from the image's centre, in pixels
  };
  using M = Image::FillMethod;
  // Points are placed close to the edge of the fill where that tells most. Horizontal 0.3 from the
  // left covers 60 pixels, from -100 to -40, so -45 is inside and -35 outside. Radial 0.125 from
  // the top covers the 45 degrees right of straight up: (20, 80) lies about 14 degrees round and
  // is inside, (80, 20) about 76 and is outside.
  const Case cases[] = {
      // Clockwise from the bottom: a quarter is the bottom-left quadrant.
      {M::Radial360,
       static_cast<int>(Image::Origin360::Bottom),
       0.25f,
       {{-60, -60}, {-90, -5}},
       {{60, -60}, {-60, 60}}},
      {M::Radial360,
       static_cast<int>(Image::Origin360::Bottom),
       0.5f,
       {{-60, -60}, {-60, 60}},
       {{60, 60}, {60, -60}}},
      {M::Radial360,
       static_cast<int>(Image::Origin360::Bottom),
       0.75f,
       {{-60, 60}, {60, 60}},
       {{60, -60}, {10, -90}}},
      {M::Radial360,
       static_cast<int>(Image::Origin360::Top),
       0.125f,
       {{20, 80}, {5, 95}},
       {{-20, 80}, {80, 20}}},
      {M::Horizontal,
       static_cast<int>(Image::OriginHorizontal::Left),
       0.3f,
       {{-90, 0}, {-45, 90}},
       {{-35, 0}, {60, 0}}},
      {M::Vertical,
       static_cast<int>(Image::OriginVertical::Top),
       0.5f,
       {{0, 60}, {-90, 10}},
       {{0, -10}, {0, -90}}},
  };
  Image* img = Add("fill", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
  img->SetColor(kBlue);
  img->SetType(Image::Type::Filled);
  HeadlessRenderer r(1080, 1920);
  Vec2 centre{540, 960};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n++);
    // One image and one renderer serve all the cases, so each case sets every fill property and
    // inherits nothing from the one before.
    img->SetFillMethod(c.method);
    img->SetFillOrigin(c.origin);
    img->SetFillClockwise(true);
    img->SetFillAmount(c.amount);
    const Texture& pic = *r.Render(world);
    for (Vec2 p : c.inside)
      EXPECT_TRUE(Near(At(pic, centre.x + p.x, centre.y + p.y), kBlue)) << p.x << "," << p.y;
    for (Vec2 p : c.outside)
      EXPECT_TRUE(Near(At(pic, centre.x + p.x, centre.y + p.y), kGrey)) << p.x << "," << p.y;
    // The counter was already raised at the top of the loop, so 1 means the first case, the
    // quarter fill.
    if (n == 1) r.SaveScreenshot(OutputPath("ui_radial_quarter.png"));
  }
}

namespace {
// Columns of a horizontal band that hold ink (pixels away from the backdrop).
struct Ink {
  // The starting values lose to the first ink pixel in both min and max. With no ink, count stays
  // 0 and left stays greater than right, so look at count before trusting the columns.
  int left = 1 << 30, right = -1, count = 0;
};
// Reads each pixel of the band, unlike RegionIs, since glyph strokes are thin enough to slip
// between samples. The wide tolerance ignores the faintest smoothed edges. Both columns found are
// inclusive.
Ink InkIn(const Texture& t, Rect band, Color backdrop) {
  Ink ink;
  for (int y = static_cast<int>(band.yMin()); y < static_cast<int>(band.yMax()); ++y)
    for (int x = static_cast<int>(band.xMin()); x < static_cast<int>(band.xMax()); ++x)
      if (!Near(At(t, static_cast<float>(x), static_cast<float>(y)), backdrop, 40 / 255.0f)) {
        ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
        ++ink.count;
      }
  return ink;
}
// Pixels of a region close to a colour (glyph cores are drawn in the label's colour).
int CountNear(const Texture& t, Rect r, Color c) {
  // Smoothed glyph edges blend into the backdrop and mostly fall outside the tolerance, so the
  // count follows the solid part of the strokes.
  int n = 0;
  for (int y = static_cast<int>(r.yMin()); y < static_cast<int>(r.yMax()); ++y)
    for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x)
      if (Near(At(t, static_cast<float>(x), static_cast<float>(y)), c, 24 / 255.0f)) ++n;
  return n;
}
}  // namespace

TEST_F(RenderUi, AJapaneseLabelEndsInAnEllipsisAtItsWidth) {
  GameObject* go = GameObject::Create("label", canvas);
  RectTransform* rt = RectTransform::Ensure(go);
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetPivot({0, 0});
  rt->SetAnchoredPosition({100, 1000});
  rt->SetSizeDelta({300, 70});
  Text* label = go->AddComponent<Text>();
  label->SetFontSize(40);
  label->SetColor(Color::White());
  // Without wrapping the text stays on one line, so the width can be kept only by cutting it.
  label->SetEnableWordWrapping(false);
  label->SetOverflowMode(text::Overflow::Ellipsis);
  const std::string text = "みんなでパーティーゲームを楽しもう";
  label->SetText(text);

  HeadlessRenderer r(1080, 1920);
  const Texture& pic = *r.Render(world);
  // Seven characters of one em (280) and the one-em ellipsis would be 320: six fit.
  const auto& info = label->textInfo();
  EXPECT_TRUE(info.truncated);
  EXPECT_EQ(info.displayedText, "みんなでパー…");
  // The prefix is counted in characters, not bytes: these six take 18 bytes in UTF-8.
  EXPECT_EQ(text::Utf8Prefix(text, 6) + "…", info.displayedText);
  // The band spans the whole screen width, so ink that strays out of the label on either side is
  // found too.
  Ink ink = InkIn(pic, Rect{0, 1000, 1080, 70}, kGrey);
  EXPECT_GE(ink.left, 100);
  EXPECT_LE(ink.right, 100 + 300);
  EXPECT_GT(ink.right, 100 + 6 * 40);  // the ellipsis is drawn after the sixth character
  // The seventh em runs from 340 to 380; columns 342 to 377 stay clear of the sixth character.
  EXPECT_EQ(InkIn(pic, Rect{100 + 6 * 40 + 2, 1000, 36, 70}, kGrey).count > 0, true);
  r.SaveScreenshot(OutputPath("ui_label_ellipsis.png"));

  // In overflow mode the same label runs past its right edge.
  label->SetOverflowMode(text::Overflow::Overflow);
  // All 17 characters need 17 * 40 = 680 pixels and end near column 780, well past the label's
  // edge at 400.
  const Texture& whole = *r.Render(world);
  EXPECT_GT(InkIn(whole, Rect{0, 1000, 1080, 70}, kGrey).right, 100 + 600);
}

TEST_F(RenderUi, ARichTextColourRunPaintsOnlyItsCharacters) {
  // Tags take up no width, so the five characters stand in five consecutive cells of 60 pixels.
  // One colour is given in hex and one by name.
  WhiteLabel("国<color=#FF0000>国国</color>国<color=blue>国</color>", 60);

  HeadlessRenderer r(1080, 1920);
  const Texture& pic = *r.Render(world);
  // The cell of character k, trimmed by 4 pixels on each side to keep a neighbour's strokes out: k
  // = 1 gives columns 164 to 215.
  auto em = [](int k) { return Rect{100.0f + 60 * k + 4, 1000, 52, 80}; };
  const Color expected[] = {Color::White(), kRed, kRed, Color::White(), kBlue};
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    int white = CountNear(pic, em(k), Color::White()), red = CountNear(pic, em(k), kRed),
        blue = CountNear(pic, em(k), kBlue);
    int want = expected[k] == kRed ? red : expected[k] == kBlue ? blue : white;
    EXPECT_GT(want, 100);
    // Taking the wanted count from the sum leaves the other two colours, which must not occur at
    // all.
    EXPECT_EQ(white + red + blue - want, 0);
  }
  r.SaveScreenshot(OutputPath("ui_rich_text.png"));
}

TEST_F(RenderUi, ALabelLooksTheSameAfterTheGlyphAtlasReusedItsPage) {
  text::ClearTextCaches();
  text::GlyphAtlas& atlas = text::GlyphAtlas::Instance();
  // The atlas is one instance shared with other tests. A budget of two pages makes it run out of
  // room quickly, and both budget and caches are put back at the end.
  atlas.SetPageBudget(2);
  Text* label = WhiteLabel("国語の問題", 60);

  HeadlessRenderer r(1080, 1920);
  const Rect region{100, 1000, 600, 80};
  const int white = CountNear(*r.Render(world), region, Color::White());
  ASSERT_GT(white, 500);
  // Other texts fill both pages several times over; the label's page is emptied and packed
  // with their glyphs.
  uint64_t epoch = atlas.Epoch();
  text::TextSettings big;
  big.fontSize = 150;
  big.wrap = false;
  // Each round lays out 20 characters not used before, so their glyphs have to be packed anew. The
  // loop stops on the epoch, not after a fixed number of rounds, and so does not depend on how
  // many glyphs fit on a page.
  for (char32_t first = 0x5000; atlas.Epoch() < epoch + 4; first += 20) {
    std::u32string other;
    for (char32_t c = first; c < first + 20; ++c) other.push_back(c);
    text::Layout(text::EncodeUtf8(other), big);
  }
  const Texture& after = *r.Render(world);
  r.SaveScreenshot(OutputPath("ui_label_after_atlas_reuse.png"));
  // The count must match exactly: a label still pointing at its old place in the atlas would show
  // pieces of other glyphs.
  EXPECT_EQ(CountNear(after, region, Color::White()), white);
  // The layout records the atlas epoch it was made for; equality shows that rendering renewed it
  // after the page was reused.
  EXPECT_EQ(label->textInfo().atlasEpoch, atlas.Epoch());
  EXPECT_LE(atlas.PageCount(), 2u);
  atlas.SetPageBudget(text::GlyphAtlas::kDefaultPageBudget);
  text::ClearTextCaches();
}

TEST_F(RenderUi, AShareCameraRendersItsCanvasIntoA1125By2000TextureThatSurvivesPng) {
  GameObject* camObj = GameObject::Create("ShareCamera");
  auto* cam = camObj->AddComponent<render::Camera>();
  cam->backgroundColor = kGreen;
  cam->targetTexture = std::make_shared<Texture>(1125, 2000);
  camObj->SetActive(false);  // renders only when asked

  GameObject* share = GameObject::Create("ShareCanvas");
  RectTransform::Ensure(share);
  auto* shareCanvas = share->AddComponent<Canvas>();
  shareCanvas->renderMode = RenderMode::ScreenSpaceCamera;
  shareCanvas->worldCamera = cam;
  auto* shareScaler = share->AddComponent<CanvasScaler>();
  shareScaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  shareScaler->referenceResolution = {1080, 1920};  // match width: 1125 / 1080
  GameObject* band = GameObject::Create("band", share);
  RectTransform* rt = RectTransform::Ensure(band);
  // Full width and 400 units high about the middle. At a scale of 1125 / 1080 that is about 417
  // pixels, from row 792 to row 1208 of the 2000.
  rt->SetAnchors({0, 0.5f}, {1, 0.5f});
  rt->SetSizeDelta({0, 400});
  band->AddComponent<Image>()->SetColor(kBlue);
  GameObject* title = GameObject::Create("title", band);
  RectTransform::Ensure(title)->SetAnchors({0, 0}, {1, 1});
  Text* label = title->AddComponent<Text>();
  label->SetFontSize(120);
  label->SetColor(Color::White());
  label->SetHorizontalAlignment(text::HAlign::Center);
  label->SetVerticalAlignment(text::VAlign::Middle);
  label->SetText("結果発表");

  HeadlessRenderer r(1080, 1920);
  // The picture goes into the camera's own texture, so the share canvas is scaled by that
  // texture's width and not by the renderer's 1080 x 1920.
  ASSERT_TRUE(r.RenderCamera(world, *cam));
  const Texture& shot = *cam->targetTexture;
  const float s = 1125 / 1080.0f;
  EXPECT_TRUE(RegionIs(shot, Rect{0, 0, 1125, 1000 - 200 * s - 10}, kGreen));
  // Only the first 200 columns are checked, because the centred title, about 500 pixels wide,
  // begins near column 312.
  EXPECT_TRUE(RegionIs(shot, Rect{0, 1000 - 200 * s, 200, 400 * s}, kBlue));
  Ink ink = InkIn(shot, Rect{0, 1000 - 200 * s + 4, 1125, 400 * s - 8},
                  kBlue);  // inside the band's edges
  EXPECT_GT(ink.count, 2000);
  EXPECT_NEAR((ink.left + ink.right) / 2.0f, 1125 / 2.0f, 12);  // the title is centred
  EXPECT_NEAR(ink.right - ink.left, 4 * 120 * s, 30);           // four characters of 120 units

  // The screen does not show the share canvas.
  const Texture& screen = *r.Render(world);
  // The band crosses the middle of its canvas, so if it were drawn here this pixel would not be
  // grey.
  EXPECT_TRUE(Near(At(screen, 540, 960), kGrey));

  ASSERT_TRUE(shot.SavePNG(OutputPath("ui_share_image.png")));
  auto back = Texture::LoadFile(OutputPath("ui_share_image.png"));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Width(), 1125);
  EXPECT_EQ(back->Height(), 2000);
  // PNG is lossless, so the pixels must come back identical, not just close.
  EXPECT_EQ(back->Pixels(), shot.Pixels());
}
