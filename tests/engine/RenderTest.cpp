/*
 * Draws small scenes and compares single pixels, picked inside and just outside each shape, with
 * colours worked out by hand. The texture tests need no renderer; the draw list tests fill a
 * DrawList themselves and pass it to a HeadlessRenderer; the RenderWorld tests build cameras,
 * sprites and masks and let the renderer collect them from the world. Mind the two directions of
 * y: At counts up from the bottom, as draw lists do, while GetPixel and SetPixel count down from
 * the top row.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/SdlDrawListRenderer.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/text/TextLayout.h"

using namespace engine;
using namespace engine::render;

namespace {
// Colours are compared per channel in 0..255 with a tolerance: blending rounds.
::testing::AssertionResult Near(Color got, Color want, float tol = 3 / 255.0f) {
  // Each channel has to be within the tolerance by itself; a large error in one is not averaged
  // away by the others.
  if (std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol &&
      std::abs(got.b - want.b) <= tol && std::abs(got.a - want.a) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "got (" << got.r * 255 << ", " << got.g * 255 << ", " << got.b * 255 << ", "
         << got.a * 255 << ") want (" << want.r * 255 << ", " << want.g * 255 << ", "
         << want.b * 255 << ", " << want.a * 255 << ")";
}

// A pixel of the picture by our screen coordinates (origin bottom-left).
Color At(const Texture& t, int x, int yUp) { return t.GetPixel(x, t.Height() - 1 - yUp); }

void Quad(DrawList& list, Rect r, Color c, const Texture* tex = nullptr,
          Rect uv = Rect{0, 0, 1, 1}) {
  // Lower left, upper left, upper right, lower right. The uv rectangle is laid over the corners in
  // this order, so changing it would turn or mirror a textured quad.
  Vec2 corners[4] = {
      {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
  list.AddQuad(tex, corners, uv, c);
}

std::string OutputPath(const std::string& name) {
  // With the variable unset the files go to the working directory.
  const char* dir = std::getenv("KESTRONA_TEST_OUTPUT");
  return std::string(dir ? dir : ".") + "/" + name;
}

struct RenderWorld : ::testing::Test {
  ManualClock clock;
  World world{clock, "render"};
  World::Scope scope{world};
};
}  // namespace

TEST(RenderTexture, PixelsAreRgbaWithTheTopRowFirst) {
  Texture t(4, 3, Color::Black());
  t.SetPixel(1, 0, Color(1, 0, 0, 1));
  // Red is the highest byte and alpha the lowest: 0x11 red, 0x22 green, 0x33 blue, 0x44 alpha.
  t.SetPixel32(3, 2, 0x11223344);
  EXPECT_EQ(t.GetPixel32(1, 0), 0xFF0000FFu);
  EXPECT_EQ(t.Pixels()[4 * 1 + 0], 255);  // row 0 is the top row
  EXPECT_EQ(t.GetPixel32(3, 2), 0x11223344u);
  // Reading outside the picture gives clear, both left of column 0 and at x 4, one past the last
  // column.
  EXPECT_EQ(t.GetPixel(-1, 0), Color::Clear());
  EXPECT_EQ(t.GetPixel(4, 0), Color::Clear());
  t.SetPixel(9, 9, Color::White());  // ignored
  uint64_t v = t.Version();
  t.Apply();
  EXPECT_GT(t.Version(), v);
  // Two textures of the same size and content still have different ids.
  EXPECT_NE(Texture(1, 1).Id(), Texture(1, 1).Id());
}

TEST(RenderTexture, PngRoundTripKeepsEveryPixel) {
  Texture t(37, 21);
  // Each channel follows its own formula, so swapped channels or rows would show. The largest
  // values, 36 * 7 = 252 and 20 * 11 = 220, fit in a byte and do not spill into the next channel.
  // Alpha varies too, from 255 down to 219.
  for (int y = 0; y < t.Height(); ++y)
    for (int x = 0; x < t.Width(); ++x)
      t.SetPixel32(x, y,
                   (uint32_t(x * 7) << 24) | (uint32_t(y * 11) << 16) | (uint32_t(x ^ y) << 8) |
                       uint32_t(255 - x));
  auto png = t.EncodePNG();
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png[1], 'P');
  auto back = Texture::DecodeImage(png);
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->Width(), 37);
  ASSERT_EQ(back->Height(), 21);
  EXPECT_EQ(back->Pixels(), t.Pixels());
}

TEST(RenderTexture, JpegEncodesAndDecodesCloseToTheColours) {
  Texture t(64, 32, Color(1, 0, 0, 1));
  // JPEG is lossy and smears colours near an edge, so the probes at x 8 and 56 stay 24 pixels away
  // from the border at 32 and get a wider tolerance.
  for (int y = 0; y < 32; ++y)
    for (int x = 32; x < 64; ++x) t.SetPixel(x, y, Color(0, 0, 1, 1));
  auto jpg = t.EncodeJPG(90);
  ASSERT_GT(jpg.size(), 3u);
  EXPECT_EQ(jpg[0], 0xFF);
  EXPECT_EQ(jpg[1], 0xD8);  // JPEG start-of-image
  auto back = Texture::DecodeImage(jpg);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Width(), 64);
  EXPECT_EQ(back->Height(), 32);
  EXPECT_TRUE(Near(back->GetPixel(8, 16), Color(1, 0, 0, 1), 12 / 255.0f));
  EXPECT_TRUE(Near(back->GetPixel(56, 16), Color(0, 0, 1, 1), 12 / 255.0f));
}

TEST(RenderTexture, DamagedPicturesDecodeToNothing) {
  EXPECT_EQ(Texture::DecodeImage({}), nullptr);
  EXPECT_EQ(Texture::DecodeImage({1, 2, 3, 4, 5}), nullptr);
  auto png = Texture(8, 8, Color::White()).EncodePNG();
  // Half a file still starts with a valid signature and header, so the failure has to come from
  // the missing data.
  png.resize(png.size() / 2);
  EXPECT_EQ(Texture::DecodeImage(png), nullptr);
  EXPECT_EQ(Texture::LoadFile("/nonexistent/picture.png"), nullptr);
  // A header that declares a giant picture is refused before anything is decoded.
  auto huge = Texture(4, 4).EncodePNG();
  // The width is four bytes, high byte first, after the 8 byte signature and the length and type
  // of the first chunk, 4 bytes each: 8 + 4 + 4 = 16.
  huge[16] = 0x00, huge[17] = 0x01, huge[18] = 0x00, huge[19] = 0x00;  // 65536 wide
  EXPECT_EQ(Texture::DecodeImage(huge), nullptr);
  auto jpg = Texture(16, 16, Color::White()).EncodeJPG();
  // The untouched file must decode first; otherwise the refusal after the patch would prove
  // nothing.
  ASSERT_NE(Texture::DecodeImage(jpg), nullptr);
  // Starts after the two start-of-image bytes. Behind the marker FF C0 come two bytes of length
  // and one of precision, so the height is at i + 5 and i + 6, and FF FF makes it 65535. The
  // loop's bound keeps these writes inside the file.
  for (size_t i = 2; i + 8 < jpg.size(); ++i)
    if (jpg[i] == 0xFF && jpg[i + 1] == 0xC0) {  // the frame header: height, then width
      jpg[i + 5] = 0xFF, jpg[i + 6] = 0xFF;
      break;
    }
  EXPECT_EQ(Texture::DecodeImage(jpg), nullptr);
  // Only PNG and JPEG are read: a BMP is not.
  std::vector<uint8_t> bmp(64, 0);
  bmp[0] = 'B', bmp[1] = 'M';
  EXPECT_EQ(Texture::DecodeImage(bmp), nullptr);
}

TEST(RenderDrawList, SolidQuadsLandWhereTheBottomLeftOriginPutsThem) {
  HeadlessRenderer r(100, 80);
  ASSERT_TRUE(r.Ok());
  DrawList list;
  Quad(list, Rect{0, 0, 50, 20}, Color(1, 0, 0, 1));       // bottom-left corner
  Quad(list, Rect{60, 60, 40, 20}, Color(0, 1, 0, 1));     // top-right corner
  Quad(list, Rect{10, 30, 20, 20}, Color(0, 0, 1, 0.5f));  // half-transparent over black
  TexturePtr pic = r.RenderDrawList(list, Color::Black());
  EXPECT_TRUE(Near(At(*pic, 5, 5), Color(1, 0, 0, 1)));
  // The last pixel inside the 50 x 20 quad; the next two probes lie just past its right and top
  // edges.
  EXPECT_TRUE(Near(At(*pic, 49, 19), Color(1, 0, 0, 1)));
  EXPECT_TRUE(Near(At(*pic, 51, 5), Color::Black()));
  EXPECT_TRUE(Near(At(*pic, 5, 21), Color::Black()));
  EXPECT_TRUE(Near(At(*pic, 95, 75), Color(0, 1, 0, 1)));
  EXPECT_TRUE(Near(pic->GetPixel(95, 2), Color(0, 1, 0, 1)));  // the top rows of the picture
  // Half of blue over black gives 0.5, while alpha stays 1: 0.5 + 1 * (1 - 0.5).
  EXPECT_TRUE(Near(At(*pic, 20, 40), Color(0, 0, 0.5f, 1)));
}

TEST(RenderDrawList, BlendingOverAClearTargetKeepsCoverageInAlpha) {
  HeadlessRenderer r(10, 10);
  DrawList list;
  Quad(list, Rect{0, 0, 10, 10}, Color(1, 0, 0, 0.5f));
  TexturePtr pic = r.RenderDrawList(list, Color::Clear());
  // Over a clear target the red is already multiplied by its alpha: 1 * 0.5 + 0 = 0.5, and alpha
  // is 0.5 + 0 * 0.5 = 0.5.
  EXPECT_TRUE(Near(At(*pic, 5, 5), Color(0.5f, 0, 0, 0.5f), 4 / 255.0f));
}

TEST(RenderDrawList, ClipRectanglesCutBatches) {
  HeadlessRenderer r(100, 100);
  DrawList list;
  // Nested clips intersect, so each probe below tests one of them: (55, 10) is cut only by the
  // outer clip and (10, 35) only by the inner one. Each push has its own pop.
  list.PushClip(Rect{0, 0, 50, 100});
  list.PushClip(Rect{0, 0, 100, 30});  // nests: 50 x 30
  Quad(list, Rect{0, 0, 100, 100}, Color::White());
  list.PopClip();
  list.PopClip();
  list.PushClip(Rect{70, 70, 0, 0});  // empty: nothing shows
  Quad(list, Rect{0, 0, 100, 100}, Color(1, 0, 0, 1));
  list.PopClip();
  TexturePtr pic = r.RenderDrawList(list);
  EXPECT_TRUE(Near(At(*pic, 10, 10), Color::White()));
  EXPECT_TRUE(Near(At(*pic, 49, 29), Color::White()));
  EXPECT_TRUE(Near(At(*pic, 55, 10), Color::Black()));
  EXPECT_TRUE(Near(At(*pic, 10, 35), Color::Black()));
  // Would be red if an empty clip were taken to mean no clip.
  EXPECT_TRUE(Near(At(*pic, 80, 80), Color::Black()));
}

TEST(RenderDrawList, TrianglesThatAreNotRectanglesFillOnlyTheirArea) {
  HeadlessRenderer r(100, 100);
  DrawList list;
  // The long side is the line x + y = 100, so (40, 40) is inside and (60, 60) outside, though both
  // are in the bounding box.
  Vertex tri[3] = {{{0, 0}, {}, Color(0, 1, 0, 1)},
                   {{100, 0}, {}, Color(0, 1, 0, 1)},
                   {{0, 100}, {}, Color(0, 1, 0, 1)}};
  int idx[3] = {0, 1, 2};
  list.AddTriangles(nullptr, tri, 3, idx, 3);
  // A quad turned by 45 degrees around (75, 75).
  Vec2 diamond[4] = {{75, 60}, {60, 75}, {75, 90}, {90, 75}};
  list.AddQuad(nullptr, diamond, Rect{0, 0, 1, 1}, Color(1, 0, 0, 1));
  TexturePtr pic = r.RenderDrawList(list);
  EXPECT_TRUE(Near(At(*pic, 10, 10), Color(0, 1, 0, 1)));
  EXPECT_TRUE(Near(At(*pic, 40, 40), Color(0, 1, 0, 1)));
  EXPECT_TRUE(Near(At(*pic, 60, 60), Color::Black()));
  EXPECT_TRUE(Near(At(*pic, 75, 75), Color(1, 0, 0, 1)));
  EXPECT_TRUE(Near(At(*pic, 62, 62), Color::Black()));  // outside the diamond, inside its box
}

TEST(RenderDrawList, TexturesAreTintedAndUploadedAgainOnlyAfterApply) {
  HeadlessRenderer r(64, 64);
  // Left texel white, right texel blue. Point filtering keeps the two from mixing, so each half of
  // the quad has one plain colour.
  auto tex = std::make_shared<Texture>(2, 1, Color::White());
  tex->SetPixel(1, 0, Color(0, 0, 1, 1));
  tex->SetFilter(FilterMode::Point);
  DrawList list;
  Quad(list, Rect{0, 0, 64, 64}, Color(1, 1, 0, 1), tex.get());  // tinted yellow
  TexturePtr pic = r.RenderDrawList(list);
  EXPECT_TRUE(Near(At(*pic, 10, 32), Color(1, 1, 0, 1)));
  EXPECT_TRUE(Near(At(*pic, 54, 32), Color(0, 0, 0, 1)));  // blue * yellow
  // Taken after the first draw, which has already uploaded the texture, so later differences count
  // only repeated uploads.
  uint64_t uploads = r.Drawer().UploadCount();
  r.RenderDrawList(list);
  EXPECT_EQ(r.Drawer().UploadCount(), uploads);  // unchanged: drawn from the cached copy

  // The change reaches the screen only after Apply raises the version; until then the cached copy
  // is drawn. That makes one more upload over the next two draws.
  tex->SetPixel(0, 0, Color(1, 0, 0, 1));
  pic = r.RenderDrawList(list);
  EXPECT_TRUE(Near(At(*pic, 10, 32), Color(1, 1, 0, 1)));  // not applied yet
  tex->Apply();
  pic = r.RenderDrawList(list);
  EXPECT_TRUE(Near(At(*pic, 10, 32), Color(1, 0, 0, 1)));
  EXPECT_EQ(r.Drawer().UploadCount(), uploads + 1);

  // A sub-rectangle of the texture by uv (top-left origin), flipped.
  DrawList part;
  // u from 0.5 to 1 covers only the blue texel, so the left part of the quad is blue too; with the
  // whole texture it would show the red texel.
  Quad(part, Rect{0, 0, 64, 64}, Color::White(), tex.get(), Rect{0.5f, 0, 0.5f, 1});
  pic = r.RenderDrawList(part);
  EXPECT_TRUE(Near(At(*pic, 10, 10), Color(0, 0, 1, 1)));
}

TEST(RenderDrawList, GlyphQuadsFromTextLayoutDrawInk) {
  HeadlessRenderer r(200, 100);
  text::TextSettings s;
  s.fontSize = 48;
  s.color = Color(1, 1, 0, 1);
  s.extents = {200, 100};
  text::TextLayoutResult laid = text::Layout("あI", s);
  ASSERT_EQ(laid.quads.size(), 2u);
  DrawList list;
  // Layout measures down from the top and the list up from the bottom, so the lower edge becomes
  // 100 - yMax: a glyph from 10 to 50 down ends up with its foot at 50.
  for (const auto& q : laid.quads)  // rect top-left, y down -> screen, y up
    Quad(list, Rect{q.rect.x, 100 - q.rect.yMax(), q.rect.width, q.rect.height}, q.color, q.atlas,
         q.uv);
  TexturePtr pic = r.RenderDrawList(list);
  int inked = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) {
      Color c = pic->GetPixel(x, y);
      // Counts only nearly full yellow, leaving out the soft edges of the glyphs. Past the
      // measured width, with 4 pixels to spare, nothing may be drawn.
      if (c.r > 0.9f && c.g > 0.9f && c.b < 0.1f) ++inked;
      if (x > laid.renderedSize.x + 4) {
        EXPECT_TRUE(Near(c, Color::Black())) << x << "," << y;
      }
    }
  EXPECT_GT(inked, 150);
}

TEST_F(RenderWorld, CamerasClearInDepthOrderAndDrawSpritesOnTheirLayers) {
  HeadlessRenderer r(200, 100);
  auto white = std::make_shared<Texture>(100, 100, Color::White());
  GameObject* camA = GameObject::Create("camA");
  Camera* a = camA->AddComponent<Camera>();
  a->backgroundColor = Color(0, 0, 1, 1);
  // The size is half the height of the view, so 5 gives 10 units over 100 pixels.
  a->orthographicSize = 5;  // 10 units high: 10 px a unit
  a->depth = 0;
  GameObject* sprite = GameObject::Create("sprite");
  auto* sr = sprite->AddComponent<SpriteRenderer>();
  sr->sprite = Sprite::FromTexture(white);  // 1 x 1 unit at 100 pixels per unit
  sr->color = Color(1, 0, 0, 1);
  sprite->transform().SetPosition(Vec3{-3, 0, 0});
  GameObject* hidden = GameObject::Create("hidden");
  hidden->Layer = 5;
  auto* hr = hidden->AddComponent<SpriteRenderer>();
  hr->sprite = Sprite::FromTexture(white);
  hr->color = Color(0, 1, 0, 1);
  hidden->transform().SetPosition(Vec3{3, 0, 0});
  // All layers except 5, so the green sprite is in view but must not be drawn by this camera.
  a->cullingMask = ~(1 << 5);

  TexturePtr pic = r.Render(world);
  EXPECT_TRUE(Near(At(*pic, 5, 5), Color(0, 0, 1, 1)));
  // The view's centre is at pixel (100, 50), and -3 units are -30 pixels.
  EXPECT_TRUE(Near(At(*pic, 70, 50), Color(1, 0, 0, 1)));   // centre (-3, 0) -> x 70, y 50
  EXPECT_TRUE(Near(At(*pic, 64, 50), Color(0, 0, 1, 1)));   // 1 unit wide: 65..75
  EXPECT_TRUE(Near(At(*pic, 130, 50), Color(0, 0, 1, 1)));  // layer 5 is culled
  EXPECT_EQ(Screen::width(), 200);

  // A second camera drawn later that only sees layer 5 and does not clear.
  GameObject* camB = GameObject::Create("camB");
  Camera* b = camB->AddComponent<Camera>();
  b->depth = 1;
  // Without a clear of its own it adds to what the first camera drew, so the red sprite must still
  // be there.
  b->clearColor = false;
  b->cullingMask = 1 << 5;
  pic = r.Render(world);
  EXPECT_TRUE(Near(At(*pic, 70, 50), Color(1, 0, 0, 1)));
  EXPECT_TRUE(Near(At(*pic, 130, 50), Color(0, 1, 0, 1)));
  b->depth = -1;  // now drawn first: camera a clears over it
  pic = r.Render(world);
  EXPECT_TRUE(Near(At(*pic, 130, 50), Color(0, 0, 1, 1)));
  // No camera at all: black.
  camA->SetActive(false);
  camB->SetActive(false);
  pic = r.Render(world);
  EXPECT_TRUE(Near(At(*pic, 70, 50), Color::Black()));
}

TEST_F(RenderWorld, ACameraRendersAShareImageIntoItsTargetTextureAndItSurvivesPng) {
  HeadlessRenderer r(108, 192);
  GameObject* camObj = GameObject::Create("share camera");
  Camera* cam = camObj->AddComponent<Camera>();
  cam->backgroundColor = Color(0.2f, 0.4f, 0.6f, 1);
  cam->orthographicSize = 10;  // 20 units over 2000 px: 100 px a unit
  // The picture has its own size, unrelated to the 108 x 192 screen.
  cam->targetTexture = std::make_shared<Texture>(1125, 2000);
  camObj->SetActive(false);  // share cameras render only when asked
  GameObject* sprite = GameObject::Create("result");
  auto* sr = sprite->AddComponent<SpriteRenderer>();
  sr->sprite = Sprite::FromTexture(std::make_shared<Texture>(200, 100, Color::White()));
  // With the pivot at the lower left corner, the sprite reaches from the picture's centre 200
  // pixels right and 100 up.
  sr->sprite->pivot = {0, 0};
  sr->color = Color(1, 0.5f, 0, 1);  // 2 x 1 units from the centre up and right

  // Asking for the camera directly works although its object is inactive.
  ASSERT_TRUE(r.RenderCamera(world, *cam));
  const Texture& shot = *cam->targetTexture;
  EXPECT_TRUE(Near(At(shot, 10, 10), Color(0.2f, 0.4f, 0.6f, 1)));
  EXPECT_TRUE(Near(At(shot, 562 + 100, 1000 + 50), Color(1, 0.5f, 0, 1)));
  // 210 to the right is 10 pixels past the sprite's right edge, and the next probe, 110 up, is 10
  // past its top.
  EXPECT_TRUE(Near(At(shot, 562 + 210, 1000 + 50), Color(0.2f, 0.4f, 0.6f, 1)));
  EXPECT_TRUE(Near(At(shot, 562 + 100, 1000 + 110), Color(0.2f, 0.4f, 0.6f, 1)));

  // The inactive share camera is not part of the screen.
  TexturePtr screen = r.Render(world);
  // The sprite is in the world, but with no active camera the screen stays black.
  EXPECT_TRUE(Near(At(*screen, 54, 96), Color::Black()));

  ASSERT_TRUE(shot.SavePNG(OutputPath("render_share_image.png")));
  auto back = Texture::LoadFile(OutputPath("render_share_image.png"));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Width(), 1125);
  EXPECT_EQ(back->Height(), 2000);
  EXPECT_EQ(back->Pixels(), shot.Pixels());
  EXPECT_TRUE(r.SaveScreenshot(OutputPath("render_screen.png")));
}

// A disc-shaped mask cuts a square sprite to the disc; a sprite that asks for a mask it does
// not have draws nothing, and one that ignores masks draws whole.
TEST_F(RenderWorld, ASpriteMaskCutsMaskedSpritesToItsOpaquePixels) {
  HeadlessRenderer r(100, 100);
  GameObject* cam = GameObject::Create("cam");
  Camera* c = cam->AddComponent<Camera>();
  c->backgroundColor = Color(0, 0, 1, 1);
  c->orthographicSize = 5;  // 10 px a unit
  auto disc = std::make_shared<Texture>(40, 40, Color::Clear());
  // A radius of 20 about 19.5, the middle of a 40 pixel grid, which falls between two pixels and
  // keeps the disc symmetric.
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x)
      if ((x - 19.5f) * (x - 19.5f) + (y - 19.5f) * (y - 19.5f) < 20 * 20)
        disc->SetPixel(x, y, Color::White());
  disc->Apply();
  auto white = std::make_shared<Texture>(8, 8, Color::White());
  GameObject* maskObject = GameObject::Create("mask");
  auto* mask = maskObject->AddComponent<SpriteMask>();
  mask->sprite = Sprite::FromTexture(disc);
  mask->sprite->pixelsPerUnit = 10;  // 4 units across
  GameObject* square = GameObject::Create("square");
  auto* sr = square->AddComponent<SpriteRenderer>();
  sr->sprite = Sprite::FromTexture(white);
  // At 10 pixels a unit the square covers 10 to 90 on both axes, and the disc a radius of 20 about
  // (50, 50).
  sr->sprite->pixelsPerUnit = 1;  // 8 units across: past the disc on every side
  sr->color = Color(1, 0, 0, 1);
  sr->maskInteraction = SpriteRenderer::MaskInteraction::VisibleInsideMask;
  sr->mask = mask;

  const Color red(1, 0, 0, 1), blue(0, 0, 1, 1);
  // The red probes are at most 19 from the centre. (33, 33) and (66, 66) are about 24 and 23 away,
  // outside the disc but inside its box, so a mask that cut to a rectangle would fail there.
  struct Probe {
    int x, y;
    Color want;
  } inside[] = {{50, 50, red},  {50, 31, red},  {31, 50, red},  {68, 50, red},
                {33, 33, blue}, {66, 66, blue}, {50, 25, blue}, {20, 50, blue}};
  TexturePtr pic = r.Render(world);
  for (const auto& p : inside) EXPECT_TRUE(Near(At(*pic, p.x, p.y), p.want)) << p.x << "," << p.y;
  // The outline follows the mask's transform.
  maskObject->transform().SetPosition(Vec3{2, 0, 0});
  pic = r.Render(world);
  EXPECT_TRUE(Near(At(*pic, 36, 50), blue));
  EXPECT_TRUE(Near(At(*pic, 84, 50), red));

  // A sprite that asks for a disabled mask draws nothing, even where the disc still lies.
  mask->SetEnabled(false);
  pic = r.Render(world);
  EXPECT_TRUE(Near(At(*pic, 70, 50), blue));
  sr->maskInteraction = SpriteRenderer::MaskInteraction::None;
  pic = r.Render(world);
  // Inside the square but far from the disc, so the whole sprite is drawn again.
  EXPECT_TRUE(Near(At(*pic, 18, 50), red));
}

TEST(RenderSpriteMask, TheOutlineIsTheConvexShapeOfTheOpaquePixelsAroundThePivot) {
  auto tex = std::make_shared<Texture>(10, 10, Color::Clear());
  for (int y = 2; y < 6; ++y)  // rows 2..5 from the top: 4 px high, 6 px wide
    for (int x = 3; x < 9; ++x) tex->SetPixel(x, y, Color(1, 1, 1, 0.5f));
  // An alpha of 0.1 is under the 0.2 cutoff; if it counted, the outline would stretch to the lower
  // left corner.
  tex->SetPixel(0, 9, Color(1, 1, 1, 0.1f));  // below the cutoff
  Sprite s = *Sprite::FromTexture(tex);
  s.pixelsPerUnit = 10;
  std::vector<Vec2> outline = SpriteMask::AlphaOutline(s, 0.2f);
  ASSERT_EQ(outline.size(), 4u);
  // Starting values beyond any expected coordinate, so the first point replaces them.
  float minX = 9, maxX = -9, minY = 9, maxY = -9;
  for (Vec2 p : outline) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  // The pivot is the centre, 5 pixels in, at 10 pixels a unit. Columns 3 to 8 span 3 to 9, which
  // gives (3 - 5) / 10 = -0.2 and (9 - 5) / 10 = 0.4.
  EXPECT_FLOAT_EQ(minX, -0.2f);
  EXPECT_FLOAT_EQ(maxX, 0.4f);
  EXPECT_FLOAT_EQ(minY, -0.1f);  // rows 2..5 from the top are 4..8 up from the foot
  EXPECT_FLOAT_EQ(maxY, 0.3f);
  // With no pixel over the cutoff there is no outline at all.
  EXPECT_TRUE(SpriteMask::AlphaOutline(*Sprite::FromTexture(std::make_shared<Texture>(4, 4)), 0.2f)
                  .empty());
}

// A sprite zoomed far past the screen (a logo scaled eightfold, a rotated card flying in) gives
// triangles thousands of pixels out; the software rasterizer cannot take those.
TEST(RenderDrawList, TrianglesFarOutsideTheTargetAreClippedAndStillFillIt) {
  HeadlessRenderer r(120, 90);
  ASSERT_TRUE(r.Ok());
  // A point is inside when its x and y distances from the centre add up to no more than the
  // radius; the flags in the cases follow from that.
  const auto diamond = [](float cx, float cy, float radius) {
    return std::array<Vec2, 4>{Vec2{cx - radius, cy}, Vec2{cx, cy + radius},
                               Vec2{cx + radius, cy}, Vec2{cx, cy - radius}};
  };
  struct Case {
    float cx, cy, radius;
    bool centre, bottomLeft, topRight;  // whether those points of the target are inside
  };
  for (const Case& c :
       {Case{60, 45, 40000, true, true, true}, Case{60, 45, 400000, true, true, true},
        Case{-30000, 45, 30100, true, true, false}, Case{60, 45, 30, true, false, false},
        Case{-50000, 45, 100, false, false, false}}) {
    SCOPED_TRACE(testing::Message() << "radius " << c.radius << " at " << c.cx);
    DrawList list;
    auto corners = diamond(c.cx, c.cy, c.radius);
    list.AddQuad(nullptr, corners.data(), Rect{0, 0, 1, 1}, Color(0, 0, 1, 1));
    TexturePtr pic = r.RenderDrawList(list, Color::Black());
    ASSERT_TRUE(pic);
    const Color blue(0, 0, 1, 1);
    EXPECT_TRUE(Near(At(*pic, 60, 45), c.centre ? blue : Color::Black()));
    EXPECT_TRUE(Near(At(*pic, 0, 0), c.bottomLeft ? blue : Color::Black()));
    EXPECT_TRUE(Near(At(*pic, 119, 89), c.topRight ? blue : Color::Black()));
  }
}
