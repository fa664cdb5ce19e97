/*
 * Checks how a picture is chosen by UI language, loaded and placed on an Image, either as the
 * object wakes or on request. The constructor loads one packaged picture through the real service
 * and registers it in the fake one under a Japanese and an English name. Tests set the language
 * first, because ImageLoader sends its request while waking, then build an object with MakeLoader
 * and step the world to bring the reply in.
 */
#include <boost/asio/io_context.hpp>

#include "frame/ContentTestWorld.h"
#include "engine/ui/Image.h"
#include "frame/content/ContentSource.h"
#include "frame/content/ImageLoader.h"
#include "frame/content/ImageLoaderProg.h"
#include "frame/util/Util.h"

using common::ImageLoader;
using common::ImageLoaderProg;

namespace {

struct ImageLoaderTest : ContentTestWorld {
  ImageLoaderTest() {
    // The packaged background stands in for a picture per language.
    platform::ContentAsset png;
    ContentSource::UseContentUrl("");
    auto service = ContentSource::Service();
    auto op = service->LoadAsset("Background/BG_16_a.png");
    // The world isn't stepped yet, so its I/O context is driven by hand. An io_context that has
    // run out of work stays stopped, and without restart() run_one() would return at once on the
    // next round.
    while (!op->IsDone()) {
      world.Io().restart();
      world.Io().run_one();
    }
    png = op->Assets().at(0);
    // From here on requests go to the fake service, whose Calls() the tests compare.
    platform::ContentServices::Of(world).SetService(content);
    for (const char* lang : {"_ja", "_en"}) {
      platform::ContentAsset a = png;
      // Both entries share the same pixels, so the sprite's name is the only way to tell which
      // address was loaded.
      a.entry.name = std::string("Title") + lang;
      content->AddAddress(std::string("Title") + lang, a);
    }
  }
  void Language(SystemLanguage l) {
    // The language is captured by value because the stored function is called long after this
    // method has returned.
    common::Util::SetCurrentLanguage([l] { return l; });
  }
  template <class T>
  T* MakeLoader(std::string fileName, bool loadedOnEnable = true) {
    engine::World::BuildScope build(world);  // fields are set before the object wakes
    auto* o = engine::GameObject::Create("Image");
    o->AddComponent<engine::ui::Image>();
    auto* loader = o->AddComponent<T>();
    loader->_fileName = std::move(fileName);
    // The if constexpr keeps this access out of the other instantiations, where T need not have
    // such a field.
    if constexpr (std::is_same_v<T, ImageLoader>) loader->_loadedOnEnable = loadedOnEnable;
    // The build scope ends with this return, so the object has woken, and an ImageLoader has sent
    // its request, before the caller's next line.
    return loader;
  }
};

}  // namespace

TEST_F(ImageLoaderTest, LoadsThePictureOfTheUiLanguage) {
  Language(SystemLanguage::Japanese);
  auto* ja = MakeLoader<ImageLoader>("Title");
  // A language without a picture of its own falls back to English, hence the "_en" address below.
  Language(SystemLanguage::Unknown);
  auto* en = MakeLoader<ImageLoader>("Title");
  EXPECT_EQ(content->Calls(), (std::vector<std::string>{"load:Title_ja", "load:Title_en"}));
  auto* image = ja->GetComponent<engine::ui::Image>();
  EXPECT_FALSE(image->Enabled());  // hidden until the picture is in
  Step(2);
  EXPECT_TRUE(image->Enabled());
  ASSERT_TRUE(image->sprite());
  EXPECT_EQ(image->sprite()->name, "Title_ja");
  EXPECT_EQ(en->GetComponent<engine::ui::Image>()->sprite()->name, "Title_en");
}

TEST_F(ImageLoaderTest, StaysHiddenWhenNotShownOnLoadAndShowsNoSpriteAfterAFailure) {
  Language(SystemLanguage::English);
  auto* hidden = MakeLoader<ImageLoader>("Title", false);
  auto* missing = MakeLoader<ImageLoader>("Missing");
  Step(2);
  EXPECT_FALSE(hidden->GetComponent<engine::ui::Image>()->Enabled());
  // The flag governs only the showing. The sprite is assigned all the same, ready for someone else
  // to enable the image.
  EXPECT_TRUE(hidden->GetComponent<engine::ui::Image>()->sprite());
  // A failed load still enables the image, just without a sprite.
  EXPECT_TRUE(missing->GetComponent<engine::ui::Image>()->Enabled());
  EXPECT_FALSE(missing->GetComponent<engine::ui::Image>()->sprite());
}

TEST_F(ImageLoaderTest, ImageLoaderProgLoadsWhenAskedAndAlwaysCallsBack) {
  Language(SystemLanguage::English);
  auto* prog = MakeLoader<ImageLoaderProg>("Title");
  Step(2);
  // Unlike ImageLoader, this one sends nothing while waking.
  EXPECT_TRUE(content->Calls().empty());
  int done = 0;
  prog->Load([&] { ++done; });
  Step(2);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(prog->GetComponent<engine::ui::Image>()->sprite()->name, "Title_en");
  // The name is read again at each Load. The failing second load still calls back, and it clears
  // the sprite that the first one set.
  prog->_fileName = "Missing";
  prog->Load([&] { ++done; });
  Step(2);
  EXPECT_EQ(done, 2);
  EXPECT_FALSE(prog->GetComponent<engine::ui::Image>()->sprite());
}

TEST_F(ImageLoaderTest, ALoadThatEndsAfterTheObjectIsGoneIsDroppedAndTheOperationReleased) {
  Language(SystemLanguage::English);
  auto* gone = MakeLoader<ImageLoader>("Title");
  // The object goes away before any step has delivered the reply, so the load ends with no image
  // left to fill.
  engine::DestroyImmediate(gone->gameObject());
  auto* kept = MakeLoader<ImageLoader>("Title");
  Step(2);
  EXPECT_TRUE(kept->GetComponent<engine::ui::Image>()->sprite());
  engine::Destroy(kept->gameObject());
  Step();
  EXPECT_EQ(content->Calls().back(), "release:Title_en");
  EXPECT_EQ(std::count(content->Calls().begin(), content->Calls().end(), "release:Title_en"), 1);
}
