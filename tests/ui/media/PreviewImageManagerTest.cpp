/*
 * Follows one image preview through its life: hidden, fading in, open to a press, fading out and
 * hidden again. The tests watch two signs of that state, whether the root is active and whether
 * the button takes presses, and step frames until they change.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Texture.h"
#include "tests/ui/media/MediaTestWorld.h"
#include "ui/share/PreviewImageManager.h"

using common::PreviewImageManager;

namespace {

struct PreviewImageManagerTest : MediaTestWorld {
  // Members are initialised after the base class, so the world is already set up when the preview
  // is created.
  PreviewImageManager* preview = PreviewImageManager::Create(nullptr);
  engine::render::TexturePtr picture = std::make_shared<engine::render::Texture>(64, 32);
  bool RootActive() const { return preview->_root->ActiveSelf(); }
  bool Pressable() const { return preview->_button->interactable(); }
};

TEST_F(PreviewImageManagerTest, ClosesOnlyOnceFullyShownAndHidesAfterItsFadeOut) {
  EXPECT_FALSE(RootActive());
  preview->ShowPreviewImage(picture, false);
  EXPECT_TRUE(RootActive());
  EXPECT_FALSE(Pressable());
  ASSERT_NE(preview->_spriteCache, nullptr);
  EXPECT_EQ(preview->_spriteCache->texture, picture);
  EXPECT_EQ(preview->_previewImageView->_image->sprite(), preview->_spriteCache);

  preview->OnClickScreen();  // during the fade-in: nothing
  Step(2);
  EXPECT_TRUE(RootActive());
  ASSERT_TRUE(StepUntil([&] { return Pressable(); }, 30));

  preview->HidePreviewImage();
  EXPECT_FALSE(Pressable());
  EXPECT_TRUE(RootActive());
  // A repeated hide during the fade-out must not bring the preview back or keep it from closing.
  preview->HidePreviewImage();  // already closing
  ASSERT_TRUE(StepUntil([&] { return !RootActive(); }, 30));
}

TEST_F(PreviewImageManagerTest, ATurnedPreviewStaysTurnedAndAMissingTextureKeepsThePicture) {
  preview->ShowPreviewImage(picture, true);
  EXPECT_EQ(preview->_previewImageView->transform().LocalScale(), (engine::Vec3{-1, -1, 1}));
  auto sprite = preview->_spriteCache;
  // A null texture is ignored, so the sprite made by the last show stays in place.
  preview->SetTexture(nullptr);
  EXPECT_EQ(preview->_spriteCache, sprite);
  ASSERT_TRUE(StepUntil([&] { return Pressable(); }, 30));
  preview->HidePreviewImage();
  ASSERT_TRUE(StepUntil([&] { return !RootActive(); }, 30));
  preview->ShowPreviewImage(picture, false);
  EXPECT_EQ(preview->_previewImageView->transform().LocalScale(), (engine::Vec3{-1, -1, 1}));
  // Each show makes a new sprite, even for the same texture.
  EXPECT_NE(preview->_spriteCache, sprite);
}

}  // namespace
