#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::audio {

enum class Waveform { Sine, Square, Triangle, Sawtooth, Noise };

// A sound in memory: 16-bit stereo samples at 44.1 kHz, interleaved. A clip decoded while no
// audio device is open may know only its length (an OGG file needs the device to decode);
// it then plays silently for that long.
class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kChannels = 2;

  std::string name;

  // WAV or OGG file contents; nullptr when they are neither or are damaged.
  static std::shared_ptr<AudioClip> FromBytes(const std::vector<uint8_t>& bytes,
                                              std::string name = "");
  static std::shared_ptr<AudioClip> LoadFile(const std::string& path);
  // A generated tone with short fades at both ends (no clicks); stands in for art.
  static std::shared_ptr<AudioClip> GenerateTone(float frequency, float seconds,
                                                 float volume = 0.5f,
                                                 Waveform waveform = Waveform::Sine,
                                                 std::string name = "");
  static std::shared_ptr<AudioClip> FromSamples(std::vector<int16_t> interleavedStereo,
                                                std::string name = "");
  // A clip that knows only its length.
  static std::shared_ptr<AudioClip> Silent(double seconds, std::string name = "");

  double length() const { return static_cast<double>(_frames) / kSampleRate; }
  int64_t samples() const { return _frames; }  // frames per channel
  int frequency() const { return kSampleRate; }
  int channels() const { return kChannels; }
  bool HasData() const { return !_data.empty(); }
  const std::vector<int16_t>& Data() const { return _data; }

 private:
  std::vector<int16_t> _data;
  int64_t _frames = 0;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

// Sample rate and length in seconds of an Ogg Vorbis stream read from its headers alone.
struct OggInfo {
  int sampleRate = 0;
  int channels = 0;
  double seconds = 0;
};
bool ReadOggInfo(const std::vector<uint8_t>& bytes, OggInfo& out);

}  // namespace engine::audio
