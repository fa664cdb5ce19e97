#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::audio {

// A mixer group: a volume in decibels applied to every source routed to it, and to its
// child groups.
class AudioMixerGroup {
 public:
  AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent)
      : _name(std::move(name)), _parent(std::move(parent)) {}
  const std::string& name() const { return _name; }
  const std::shared_ptr<AudioMixerGroup>& parent() const { return _parent; }
  float volumeDb() const { return _volumeDb; }
  void SetVolumeDb(float db);
  // The linear gain of this group and all above it.
  float Gain() const;

 private:
  std::string _name;
  std::shared_ptr<AudioMixerGroup> _parent;
  float _volumeDb = 0;
};

using AudioMixerGroupPtr = std::shared_ptr<AudioMixerGroup>;

// A tree of groups under "Master" whose volumes can be exposed as named parameters, set and
// read in decibels (the games' "MasterVolume", "BGMVolume" and "SEVolume").
class AudioMixer {
 public:
  static constexpr float kMinDb = -80;  // silent
  static constexpr float kMaxDb = 20;

  explicit AudioMixer(std::string name = "Mixer");
  const std::string& name() const { return _name; }

  AudioMixerGroupPtr Master() const { return _groups.front(); }
  // A new group under `parent` (the master when none).
  AudioMixerGroupPtr AddGroup(const std::string& name, AudioMixerGroupPtr parent = nullptr);
  AudioMixerGroupPtr FindGroup(const std::string& name) const;
  const std::vector<AudioMixerGroupPtr>& Groups() const { return _groups; }

  void ExposeVolume(const std::string& parameter, AudioMixerGroupPtr group);
  // Sets an exposed volume (clamped to -80..20 dB); false for a name that is not exposed.
  bool SetFloat(const std::string& parameter, float db);
  bool GetFloat(const std::string& parameter, float& db) const;
  // Back to 0 dB.
  bool ClearFloat(const std::string& parameter);

  static float DbToGain(float db);  // -80 dB and below: 0
  static float GainToDb(float gain);

 private:
  std::string _name;
  std::vector<AudioMixerGroupPtr> _groups;
  std::map<std::string, AudioMixerGroupPtr> _exposed;
};

}  // namespace engine::audio
