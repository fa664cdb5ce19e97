#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace zorbek {

// The barrel game's effects and music, generated in code and kept as the "ZBKSounds" files:
// a whoosh for turning the barrel, a rising creak while a sword goes in, a click when it
// locks, the pop's bang and the firework's rocket, and a looping sea shanty.
struct ZBKSoundBank {
  // Each clip carries the name the game plays it by.
  static std::vector<engine::audio::AudioClipPtr> Effects();
  static engine::audio::AudioClipPtr Music();
  // The file each clip is kept in under the content folder ("sounds/ZBK/<name>.wav"); names
  // with spaces keep them out of the file name.
  static std::string FileName(const std::string& clipName);
  // Files are mono at half rate: the clips are tones, and the music stays small.
  static constexpr int FileSampleRate = 22050;
  static constexpr int FileChannels = 1;
};

}  // namespace zorbek
