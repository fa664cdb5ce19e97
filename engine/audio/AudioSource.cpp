/*
 * Tracks a clip's play state by a clock and keeps a device voice in step with it. _position is the
 * reference: StartVoice hands it to the device, Advance moves it on, and nothing is read back from
 * the voice. Pitch, gain and device generation are remembered when a voice starts, so that Advance
 * can see what changed and restart, adjust or drop it. One-shots run beside this with their own
 * voices and countdowns.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/World.h"
#include "engine/audio/AudioDevice.h"

namespace engine::audio {

namespace {
constexpr float kMinPitch = 0.05f, kMaxPitch = 3.0f;
}

float AudioSource::ClampedPitch() const {
  // The range matches the device's own, so that _position moves at the speed that is heard.
  return std::isfinite(pitch) ? std::clamp(pitch, kMinPitch, kMaxPitch) : 1.0f;
}

float AudioSource::EffectiveGain() const {
  if (mute) return 0;
  float g = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  if (outputAudioMixerGroup) g *= outputAudioMixerGroup->Gain();
  return g;
}

void AudioSource::Awake() {
  if (playOnAwake && clip) Play();
}

void AudioSource::StartVoice() {
  AudioDevice& device = AudioDevice::Instance();
  device.Open();
  _generation = device.Generation();
  _sentGain = EffectiveGain();
  _sentPitch = ClampedPitch();
  _voiceStart = _position;
  _voice = device.Play(clip, _position, _sentPitch, loop, _sentGain);
}

void AudioSource::StopVoice() {
  if (_voice) AudioDevice::Instance().Stop(_voice);
  _voice = 0;
}

void AudioSource::Play() {
  StopVoice();
  if (!clip) {
    _state = State::Stopped;
    return;
  }
  // A position short of the end is kept, so Play after Pause or SetTime starts from there.
  if (_position >= clip->length()) _position = 0;
  _state = State::Playing;
  StartVoice();
}

void AudioSource::PlayDelayed(double delay) {
  // Written so that NaN also plays at once.
  if (!(delay > 0)) {
    Play();
    return;
  }
  StopVoice();
  if (!clip) {
    _state = State::Stopped;
    return;
  }
  _state = State::Delayed;
  _delay = delay;
}

void AudioSource::Stop() {
  StopVoice();
  for (const OneShot& s : _oneShots) AudioDevice::Instance().Stop(s.voice);
  _oneShots.clear();
  _state = State::Stopped;
  _position = 0;
  _delay = 0;
}

void AudioSource::Pause() {
  if (_state != State::Playing) return;
  _state = State::Paused;
  if (_voice) AudioDevice::Instance().Pause(_voice);
}

void AudioSource::UnPause() {
  if (_state != State::Paused) return;
  _state = State::Playing;
  // After a device reset the old id is dead, so a fresh voice starts at _position instead.
  if (_voice && AudioDevice::Instance().Generation() == _generation) {
    AudioDevice::Instance().Resume(_voice);
  } else {
    StartVoice();
  }
}

void AudioSource::SetTime(double seconds) {
  double length = clip ? clip->length() : 0;
  _position = std::clamp(std::isfinite(seconds) ? seconds : 0.0, 0.0, std::max(0.0, length));
  if (_state == State::Playing) {
    StopVoice();
    StartVoice();
  }
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
  if (!oneShot) return;
  AudioDevice& device = AudioDevice::Instance();
  device.Open();
  float scale = std::clamp(volumeScale, 0.0f, 1.0f);
  uint32_t v = device.Play(oneShot, 0, ClampedPitch(), false, EffectiveGain() * scale);
  // A higher pitch ends sooner: 3 seconds at 1.5 last 2. The scale is kept so that Advance can
  // apply later volume changes.
  if (v) _oneShots.push_back(OneShot{v, oneShot->length() / ClampedPitch(), scale});
}

void AudioSource::Advance(double dt) {
  AudioDevice& device = AudioDevice::Instance();
  // A reset of the audio output ends every sound.
  if (_state != State::Stopped && _state != State::Delayed && device.Generation() != _generation) {
    // The device has already released the voice, so only the id is forgotten.
    _voice = 0;
    _state = State::Stopped;
    _position = 0;
  }
  if (_state == State::Delayed) {
    _delay -= dt;
    if (_delay > 0) return;
    // With 0.1 left and a step of 0.25 the clip starts 0.15 late, and _position moves on by that
    // time multiplied by the pitch.
    double late = -_delay;
    _delay = 0;
    _state = State::Playing;
    StartVoice();
    dt = late;
  }
  if (_state == State::Playing && clip) {
    float p = ClampedPitch();
    if (std::abs(p - _sentPitch) > 0.001f) {  // a new pitch restarts the voice where it is
      StopVoice();
      StartVoice();
    }
    _position += dt * p;
    double length = clip->length();
    if (_position >= length) {
      // The length test sends an empty looping clip to the stop branch and keeps fmod from
      // dividing by 0. A 2 second clip at 2.3 goes on at 0.3.
      if (loop && length > 0) {
        _position = std::fmod(_position, length);
        // The device repeats a voice from where it started: one started late in the clip
        // starts over from the top.
        if (_voiceStart > 0.001) {
          StopVoice();
          StartVoice();
        }
      } else {
        StopVoice();
        _state = State::Stopped;
        _position = 0;
      }
    }
    float g = EffectiveGain();
    if (_voice && g != _sentGain) {
      device.SetGain(_voice, g);
      _sentGain = g;
    }
  }
  for (auto it = _oneShots.begin(); it != _oneShots.end();) {
    it->remaining -= dt;
    if (it->remaining <= 0) {
      device.Stop(it->voice);
      it = _oneShots.erase(it);
    } else {
      device.SetGain(it->voice, EffectiveGain() * it->scale);
      ++it;
    }
  }
}

void AudioSource::Update() { Advance(world().time().unscaledDeltaTime); }

void AudioSource::OnDisable() { Stop(); }

// Harmless after OnDisable: a second Stop finds no voices left.
void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine::audio
