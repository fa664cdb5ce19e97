/*
 * Computes the linear gain of nested volume groups and maps parameter names to the groups whose
 * volume they set. Levels are stored in decibels and turned into factors only when Gain walks from
 * a group up to the root, so a change to a parent takes effect on the next call.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

void AudioMixerGroup::SetVolumeDb(float db) {
  // NaN and infinities become 0 dB, a factor of 1.
  _volumeDb = std::isfinite(db) ? std::clamp(db, AudioMixer::kMinDb, AudioMixer::kMaxDb) : 0.0f;
}

float AudioMixerGroup::Gain() const {
  float g = AudioMixer::DbToGain(_volumeDb);
  // Multiplying factors adds decibels: -20 under -20 gives 0.1 * 0.1 = 0.01, or -40 dB.
  for (const AudioMixerGroup* p = _parent.get(); p && g > 0; p = p->_parent.get())
    g *= AudioMixer::DbToGain(p->_volumeDb);
  return g;
}

AudioMixer::AudioMixer(std::string name) : _name(std::move(name)) {
  // Master() returns the front entry, so this group must stay first.
  _groups.push_back(std::make_shared<AudioMixerGroup>("Master", nullptr));
}

AudioMixerGroupPtr AudioMixer::AddGroup(const std::string& name, AudioMixerGroupPtr parent) {
  auto g = std::make_shared<AudioMixerGroup>(name, parent ? std::move(parent) : Master());
  _groups.push_back(g);
  return g;
}

AudioMixerGroupPtr AudioMixer::FindGroup(const std::string& name) const {
  for (const auto& g : _groups)
    if (g->name() == name) return g;
  return nullptr;
}

void AudioMixer::ExposeVolume(const std::string& parameter, AudioMixerGroupPtr group) {
  if (group) _exposed[parameter] = std::move(group);
}

bool AudioMixer::SetFloat(const std::string& parameter, float db) {
  auto it = _exposed.find(parameter);
  if (it == _exposed.end()) return false;
  it->second->SetVolumeDb(db);
  return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& db) const {
  auto it = _exposed.find(parameter);
  if (it == _exposed.end()) return false;
  db = it->second->volumeDb();
  return true;
}

bool AudioMixer::ClearFloat(const std::string& parameter) { return SetFloat(parameter, 0); }

float AudioMixer::DbToGain(float db) {
  // Written so that NaN also gives 0; at -80 the formula would give 0.0001, not silence.
  if (!(db > kMinDb)) return 0;
  return std::pow(10.0f, std::min(db, kMaxDb) / 20.0f);
}

float AudioMixer::GainToDb(float gain) {
  if (!(gain > 0)) return kMinDb;
  return std::clamp(20.0f * std::log10(gain), kMinDb, kMaxDb);
}

}  // namespace engine::audio
