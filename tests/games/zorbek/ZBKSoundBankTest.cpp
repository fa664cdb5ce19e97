// The barrel game's sounds: the packaged "ZBKSounds" files are the generated bank's, so a
// change to the bank shows here until the files are written again
// (KESTRONA_WRITE_ZBK_SOUNDS=1 games_tests --gtest_filter=ZBKSoundBank.*, then kestrona-catalog).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSynth.h"
#include "games/zorbek/flow/ZBKStateTitleLoading.h"
#include "games/zorbek/sound/ZBKSoundBank.h"
#include "platform/content/ContentCatalog.h"

namespace zorbek {
namespace {

using engine::audio::AudioClip;
using engine::audio::AudioClipPtr;

// KESTRONA_ASSETS names the assets folder when it is set. Without it the path is "assets/content"
// relative to the working directory, so the tests then have to start from the folder that holds
// "assets".
std::string PackageDir() {
  const char* assets = std::getenv("KESTRONA_ASSETS");
  return std::string(assets ? assets : "assets") + "/content";
}

// The stream iterators take the bytes raw, without skipping white space. A file that cannot be
// opened gives an empty vector, so a missing package file shows as a difference, not as an
// exception.
std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The music goes in behind the effects, so both tests that loop over the bank cover it too.
std::vector<AudioClipPtr> Bank() {
  auto clips = ZBKSoundBank::Effects();
  clips.push_back(ZBKSoundBank::Music());
  return clips;
}

int Peak(const AudioClip& clip) {
  int peak = 0;
  // Widened to int before abs, since the lowest sample, -32768, has no positive counterpart in 16
  // bits.
  for (int16_t s : clip.Data()) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

TEST(ZBKSoundBank, PackagedFilesAreTheGeneratedClips) {
  // Only the variable's presence counts: setting it to 0 also turns writing on.
  const bool write = std::getenv("KESTRONA_WRITE_ZBK_SOUNDS") != nullptr;
  for (const auto& clip : Bank()) {
    auto bytes =
        engine::audio::EncodeWav(*clip, ZBKSoundBank::FileSampleRate, ZBKSoundBank::FileChannels);
    // An empty result is how EncodeWav refuses a format. Stopping here keeps an empty file from
    // replacing a packaged one.
    ASSERT_FALSE(bytes.empty()) << clip->name;
    const std::string path = PackageDir() + "/" + ZBKSoundBank::FileName(clip->name);
    if (write) {
      // The stream is a temporary, so it is flushed and closed at the end of this statement,
      // before the file is read back below.
      std::ofstream(path, std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()));
    }
    EXPECT_EQ(ReadBytes(path), bytes) << path;
  }
}

TEST(ZBKSoundBank, TheLabelHoldsEverySoundTheGamePlaysAndEachIsAudible) {
  auto catalog = platform::ContentCatalog::Load(PackageDir() + "/catalog.json");
  ASSERT_TRUE(catalog);
  auto assets = catalog->LabelAssets(ZBKStateTitleLoading::SoundLabel);
  ASSERT_TRUE(assets);
  std::set<std::string> names;
  for (const auto* e : *assets) {
    auto clip = AudioClip::FromBytes(ReadBytes(PackageDir() + "/" + e->file), e->name);
    ASSERT_TRUE(clip) << e->file;
    // Decoded back to the device format, as long as generated and clearly audible.
    EXPECT_GT(clip->length(), 0.1) << e->name;
    // About 9% of the 16-bit full scale of 32767.
    EXPECT_GT(Peak(*clip), 3000) << e->name;
    names.insert(e->name);
  }
  // The bank's own names follow any rename in the bank, so the literal names after this are what
  // catches a renamed sound.
  for (const auto& clip : Bank()) EXPECT_TRUE(names.count(clip->name)) << clip->name;
  for (const char* played :
       {"swing3", "button_sword_longtap", "gun-ready01", "game_explosion2", "rolling_rocket",
        "button_common_decision", "Tarrowind_Inst_Off Vocal"})
    EXPECT_TRUE(names.count(played)) << played;
}

TEST(ZBKSoundBank, LowerRateMonoKeepsEveryNthLeftSampleAndOddRatesAreRefused) {
  // Five frames of left and right. The right sample is the left one negated, so taking the wrong
  // channel shows in the sign.
  std::vector<int16_t> stereo = {1, -1, 2, -2, 3, -3, 4, -4, 5, -5};
  auto clip = AudioClip::FromSamples(stereo, "x");
  auto wav = engine::audio::EncodeWav(*clip, 22050, 1);
  // The WAV header is 44 bytes, and three mono samples of two bytes follow: 50 in all.
  ASSERT_EQ(wav.size(), 44u + 3 * 2);  // frames 0, 2 and 4
  // WAV stores the low byte first.
  EXPECT_EQ(static_cast<int16_t>(wav[44] | (wav[45] << 8)), 1);
  EXPECT_EQ(static_cast<int16_t>(wav[46] | (wav[47] << 8)), 3);
  EXPECT_EQ(static_cast<int16_t>(wav[48] | (wav[49] << 8)), 5);
  // With its default arguments EncodeWav keeps the rate and both channels, so the round trip must
  // give back every sample.
  auto back = AudioClip::FromBytes(engine::audio::EncodeWav(*clip), "x");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Data(), stereo);
  // 22050 takes every second frame; 30000 would need a fractional step, so nothing is encoded.
  EXPECT_TRUE(engine::audio::EncodeWav(*clip, 30000, 1).empty());
  EXPECT_TRUE(engine::audio::EncodeWav(*clip, 22050, 3).empty());
}

}  // namespace
}  // namespace zorbek
