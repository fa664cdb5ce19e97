/*
 * Synthesises the sounds as sample data instead of loading recordings. Each effect is one
 * generator call, while the music lays two note lists over a shared integer buffer, clamps the sum
 * to 16 bits and names the clip with the constant from the main game state. The two lists have to
 * add up to the same number of eighths, or one line falls silent or is cut before the loop ends.
 */
#include "games/zorbek/sound/ZBKSoundBank.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/audio/AudioSynth.h"
#include "games/zorbek/flow/ZBKStateGameMain.h"

namespace zorbek {

using engine::audio::AudioClip;
using engine::audio::Waveform;

namespace {

// Pitches of the shanty (D minor), in Hz.
constexpr float Bb2 = 116.54f, C3 = 130.81f, D3 = 146.83f, F3 = 174.61f, A3 = 220.0f, E4 = 329.63f,
                F4 = 349.23f, G4 = 392.0f, A4 = 440.0f, C5 = 523.25f, D5 = 587.33f, Rest = 0;
constexpr float Eighth = 0.2f;  // 6/8 at a brisk step

// A pitch of 0 is a rest; the length counts eighths, so 3 lasts 0.6 s.
struct Note {
  float pitch;
  int eighths;
};

// Adds plucked notes one after another into `mix` (stereo frames), at `level`.
void AddLine(std::vector<int32_t>& mix, const std::vector<Note>& notes, Waveform wave,
             float level) {
  // Index into the interleaved samples, not a frame number.
  size_t at = 0;
  for (const Note& n : notes) {
    const float seconds = Eighth * static_cast<float>(n.eighths);
    const size_t length =
        static_cast<size_t>(seconds * AudioClip::kSampleRate) * AudioClip::kChannels;
    // A rest writes nothing but still moves the position on below.
    if (n.pitch > 0) {
      auto tone = engine::audio::GenerateSweep("note", n.pitch, n.pitch, seconds, 0, wave);
      const auto& data = tone->Data();
      // Stops at whichever ends first, the tone or the mix, so an overlong line is cut off rather
      // than written past the buffer.
      for (size_t i = 0; i < data.size() && at + i < mix.size(); ++i)
        mix[at + i] += static_cast<int32_t>(static_cast<float>(data[i]) * level);
    }
    at += length;
  }
}

}  // namespace

std::vector<engine::audio::AudioClipPtr> ZBKSoundBank::Effects() {
  return {
      // Played from 0.2 s in: the whoosh's body starts there.
      engine::audio::GenerateSweep("swing3", 900, 250, 0.5f, 0.75f),
      // As long as the sword's way into the hole.
      engine::audio::GenerateSweep("button_sword_longtap", 260, 1100, 1.6f, 0.2f, Waveform::Square),
      engine::audio::GenerateSweep("gun-ready01", 1700, 1200, 0.12f, 0.45f, Waveform::Square),
      engine::audio::GenerateSweep("game_explosion2", 140, 30, 1.0f, 0.85f),
      engine::audio::GenerateSweep("rolling_rocket", 400, 2200, 0.9f, 0.5f),
      engine::audio::GenerateSweep("button_common_decision", 880, 1320, 0.12f, 0,
                                   Waveform::Triangle),
  };
}

engine::audio::AudioClipPtr ZBKSoundBank::Music() {
  const std::vector<Note> melody = {
      {A4, 2}, {D5, 1},   {D5, 2}, {C5, 1},  //
      {A4, 2}, {F4, 1},   {G4, 2}, {E4, 1},  //
      {F4, 2}, {A4, 1},   {G4, 2}, {E4, 1},  //
      {D5, 3}, {Rest, 1}, {A4, 1}, {C5, 1},
  };
  const std::vector<Note> bass = {
      {D3, 3}, {A3, 3}, {F3, 3}, {C3, 3}, {Bb2, 3}, {C3, 3}, {D3, 3}, {A3, 3},
  };
  // The melody sets the loop's length: its 24 eighths at 0.2 s make 4.8 s. The eight bass notes of
  // 3 eighths also make 24.
  int eighths = 0;
  for (const Note& n : melody) eighths += n.eighths;
  const size_t frames =
      static_cast<size_t>(Eighth * static_cast<float>(eighths) * AudioClip::kSampleRate);
  // Sums are kept in 32 bits because levels 0.8 and 0.6 can reach 1.4 times full scale before the
  // clamp.
  std::vector<int32_t> mix(frames * AudioClip::kChannels, 0);
  AddLine(mix, melody, Waveform::Triangle, 0.8f);
  AddLine(mix, bass, Waveform::Sine, 0.6f);
  std::vector<int16_t> data(mix.size());
  for (size_t i = 0; i < mix.size(); ++i)
    data[i] = static_cast<int16_t>(std::clamp(mix[i], -32767, 32767));
  return AudioClip::FromSamples(std::move(data), ZBKStateGameMain::Music);
}

// Only spaces change, so two names that differ just in a space and an underscore would share one
// file.
std::string ZBKSoundBank::FileName(const std::string& clipName) {
  std::string file = clipName;
  std::replace(file.begin(), file.end(), ' ', '_');
  return "sounds/ZBK/" + file + ".wav";
}

}  // namespace zorbek
