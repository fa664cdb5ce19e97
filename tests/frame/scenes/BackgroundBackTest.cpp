/*
 * Checks the background layer, which turns a texture into a sprite on one Image and can size,
 * turn, anchor or hide it. The fixture builds a 1125 by 2000 canvas with a stretched image below
 * it and hands that image to the layer. Ownership is the main rule: the layer holds the sprites it
 * makes, and a replaced or destroyed sprite must go, while the texture stays with whoever else
 * holds it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/RectTransform.h"
#include "frame/scenes/BackgroundBack.h"
#include "tests/frame/FrameTestWorld.h"

namespace {

struct BackgroundBackTest : FrameTestWorld {
  engine::GameObject* canvas = nullptr;
  engine::ui::Image* image = nullptr;
  common::BackgroundBack* back = nullptr;

  BackgroundBackTest() {
    canvas = engine::GameObject::Create("Canvas");
    auto* canvasRect = engine::ui::RectTransform::Ensure(canvas);
    canvasRect->SetSizeDelta({1125, 2000});
    auto* object = engine::GameObject::Create("Back", canvas);
    auto* rect = engine::ui::RectTransform::Ensure(object);
    // Anchors from 0 to 1 with a size delta of zero make the image fill the canvas, whatever its
    // size.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    image = object->AddComponent<engine::ui::Image>();
    back = object->AddComponent<common::BackgroundBack>();
    back->SetBackgroundImage(image);
  }
  static engine::render::TexturePtr Picture(int w, int h, engine::Color c) {
    return std::make_shared<engine::render::Texture>(w, h, c);
  }
};

TEST_F(BackgroundBackTest, ASecondTextureFreesTheFirstSpriteAndLeavesTheFirstTexture) {
  auto first = Picture(4, 2, {1, 0, 0, 1});
  auto second = Picture(8, 8, {0, 1, 0, 1});
  back->SetTexture(first, false);
  // A weak pointer watches the sprite without keeping it alive. A shared one would make the later
  // expiry check fail.
  std::weak_ptr<engine::render::Sprite> firstSprite = back->Sprite();
  ASSERT_FALSE(firstSprite.expired());
  EXPECT_EQ(image->sprite()->texture, first);

  back->SetTexture(second, false);
  // The sprite expires only if both the image and the layer have let go of it.
  EXPECT_TRUE(firstSprite.expired());
  EXPECT_EQ(image->sprite()->texture, second);
  EXPECT_EQ(first->GetPixel(0, 0), engine::Color(1, 0, 0, 1));
  EXPECT_EQ(first.use_count(), 1);  // only the caller holds it now
}

TEST_F(BackgroundBackTest, TheSpriteCoversTheTextureWithItsPivotAtTheLowerLeftUnlessGiven) {
  back->SetTexture(Picture(30, 20, engine::Color::White()), false);
  EXPECT_EQ(back->Sprite()->rect, engine::Rect(0, 0, 30, 20));
  EXPECT_EQ(back->Sprite()->pivot, engine::Vec2(0, 0));
  // The pivot is a fraction of the sprite, so 0.5 on both axes is its centre.
  back->SetTexture(Picture(30, 20, engine::Color::White()), false, engine::Vec2{0.5f, 0.5f});
  EXPECT_EQ(back->Sprite()->pivot, engine::Vec2(0.5f, 0.5f));
}

TEST_F(BackgroundBackTest, NativeSizeTakesThePicturesPixels) {
  back->SetTexture(Picture(300, 200, engine::Color::White()), true);
  // The size delta was zero until now, so these values can only come from the texture.
  EXPECT_EQ(back->SizeDelta(), engine::Vec2(300, 200));
}

TEST_F(BackgroundBackTest, OrientatePortraitTurnsAndScalesThePicture) {
  back->OrientatePortrait({1125, 2000});
  EXPECT_EQ(image->transform().LocalEulerAngles(), engine::Vec3(0, 0, 90));
  // Both sides shrink by 1125 / 2000 = 0.5625: 1125 * 0.5625 = 632.8125 and 2000 * 0.5625 = 1125.
  // After the quarter turn, the side of 1125 spans the canvas width.
  EXPECT_FLOAT_EQ(back->SizeDelta().x, 632.8125f);
  EXPECT_FLOAT_EQ(back->SizeDelta().y, 1125);
  // Turning back restores the angle and the full size, so no scale is left over from the portrait
  // call.
  back->OrientateLandscape({1125, 2000});
  EXPECT_EQ(image->transform().LocalEulerAngles(), engine::Vec3(0, 0, 0));
  EXPECT_EQ(back->SizeDelta(), engine::Vec2(1125, 2000));
}

TEST_F(BackgroundBackTest, HideThenSetTextureShowsThePictureAgain) {
  back->Hide();
  EXPECT_FALSE(image->gameObject()->ActiveSelf());
  back->SetTexture(Picture(2, 2, engine::Color::White()), false);
  EXPECT_TRUE(image->gameObject()->ActiveSelf());
}

TEST_F(BackgroundBackTest, SetAnchorPlacesThePictureByPreset) {
  auto* rect = image->rectTransform();
  // Starting away from the origin makes it visible that SetAnchor also resets the position.
  rect->SetAnchoredPosition({30, 40});
  back->SetAnchor(AnchorPresets::TopCenter);
  EXPECT_EQ(rect->anchorMin(), engine::Vec2(0.5f, 1));
  // Equal minimum and maximum pin the picture to one point: the middle in x and the top in y,
  // since y grows upward.
  EXPECT_EQ(rect->anchorMax(), engine::Vec2(0.5f, 1));
  EXPECT_EQ(rect->anchoredPosition(), engine::Vec2(0, 0));
  back->SetAnchor(AnchorPresets::BottomStretch);  // leaves the anchors
  EXPECT_EQ(rect->anchorMin(), engine::Vec2(0.5f, 1));
  back->SetImageType(engine::ui::Image::Type::Tiled);
  EXPECT_EQ(image->type(), engine::ui::Image::Type::Tiled);
}

TEST_F(BackgroundBackTest, DestroyingTheLayerFreesItsSprite) {
  back->SetTexture(Picture(2, 2, engine::Color::White()), false);
  std::weak_ptr<engine::render::Sprite> sprite = back->Sprite();
  engine::Destroy(image->gameObject());
  // Destroy takes effect during the next step, so the sprite can be expected to be gone only after
  // it.
  Step();
  EXPECT_TRUE(sprite.expired());
}

}  // namespace
