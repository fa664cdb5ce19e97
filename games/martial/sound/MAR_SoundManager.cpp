/*
 * Plays effects and music by name through pools of AudioSource components on its own object. Awake
 * sets up the mixer and the sound lists, and BuildDictionaries turns those lists into the lookups
 * that PlaySE and PlayBGM search; an unknown name is silently ignored. Effects reuse a source that
 * is free or already playing the same clip, while music fades from one source to another. The
 * volume setters work on the mixer and not on the sources, so they affect sounds already playing.
 */
#include "games/martial/sound/MAR_SoundManager.h"

#include <algorithm>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/audio/AudioDevice.h"
#include "games/martial/sound/MAR_SoundBank.h"

namespace martial {

using engine::audio::AudioMixer;
using engine::audio::AudioSource;

// The group names are looked up again in Awake and the exposed names in the volume setters, so
// both must stay in step with them.
std::shared_ptr<AudioMixer> MAR_SoundManager::MakeMixer() {
  auto m = std::make_shared<AudioMixer>("MAR_Mixer");
  auto bgm = m->AddGroup("BGM");
  auto se = m->AddGroup("SE");
  m->ExposeVolume("MasterVolume", m->Master());
  m->ExposeVolume("BGMVolume", bgm);
  m->ExposeVolume("SEVolume", se);
  return m;
}

void MAR_SoundManager::Awake() {
  if (!CheckInstance()) return;
  // A mixer assigned beforehand is kept, and its groups are then left as they were assigned too.
  if (!mixer) {
    mixer = MakeMixer();
    mixerBGMGroup = mixer->FindGroup("BGM");
    mixerSEGroup = mixer->FindGroup("SE");
  }
  // The built-in sounds come in only when both lists are empty; music supplied alone leaves the
  // effects empty.
  if (bgmList.empty() && seList.empty()) {
    bgmList = MAR_SoundBank::Music();
    seList = MAR_SoundBank::Effects();
  }
  BuildDictionaries();
}

// Replaces both lists, so an empty argument removes that kind of sound. Sources already playing
// are not stopped.
void MAR_SoundManager::SetSounds(std::vector<MAR_Sound> bgm, std::vector<MAR_Sound> se) {
  bgmList = std::move(bgm);
  seList = std::move(se);
  BuildDictionaries();
}

// A later entry of the same name replaces an earlier one.
void MAR_SoundManager::BuildDictionaries() {
  bgmDictionary.clear();
  seDictionary.clear();
  for (const MAR_Sound& s : bgmList)
    if (s.audioClip) bgmDictionary[s.Name()] = s;
  for (const MAR_Sound& s : seList)
    if (s.audioClip) seDictionary[s.Name()] = s;
}

// The output is one per process: a scene loaded again must reopen it, the first must not.
void MAR_SoundManager::Init(std::function<void()> onComplete) {
  engine::audio::AudioSettings::ResetAfterFirstBoot(_bootCounter);
  if (onComplete) onComplete();
}

// Destroys the sources and forgets them; the next sound adds new ones.
void MAR_SoundManager::Clear() {
  for (auto* list : {&bgmAudioSourceList, &seAudioSourceList}) {
    for (auto& source : *list)
      if (source) engine::Destroy(source.Get());
    list->clear();
  }
}

AudioSource* MAR_SoundManager::AddSource(std::vector<engine::Ref<AudioSource>>& list) {
  auto* source = gameObject()->AddComponent<AudioSource>();
  list.emplace_back(source);
  return source;
}

// Picks the first source already playing this clip, else the first idle one, else a new one. If
// the clip is already playing, PlayModeForce restarts it, PlayModeOneShot plays another on top,
// and other modes only update volume, pitch and loop on the running sound.
void MAR_SoundManager::PlaySE(const std::string& name, float pitch, int mode, bool loop,
                              float volumeScale) {
  auto entry = seDictionary.find(name);
  if (entry == seDictionary.end()) return;
  const MAR_Sound& sound = entry->second;
  AudioSource* chosen = nullptr;
  AudioSource* idle = nullptr;
  for (auto& ref : seAudioSourceList) {
    AudioSource* source = ref.Get();
    if (!source) continue;
    if (source->isPlaying() && source->clip == sound.audioClip) {
      chosen = source;
      if (mode == PlayModeForce) source->Stop();
      break;
    }
    if (!idle && !source->isPlaying()) idle = source;
  }
  if (!chosen) chosen = idle;
  if (!chosen) chosen = AddSource(seAudioSourceList);
  chosen->outputAudioMixerGroup = mixerSEGroup;
  chosen->volume = sound.volume * volumeScale;
  chosen->pitch = pitch;
  chosen->loop = loop;
  chosen->clip = sound.audioClip;
  if (mode == PlayModeOneShot)
    chosen->PlayOneShot(sound.audioClip);
  else if (!chosen->isPlaying())
    chosen->Play();
}

// Undoes the multiplication in PlaySE: a source at 0.35 with table volume 0.7 gives 0.5. A sound
// that is unknown or not playing gives -1, below the scale of any audible sound, and a table
// volume of 0 gives 0 instead of a division by zero.
float MAR_SoundManager::GetPlayingSEVolumeScale(const std::string& name) const {
  auto entry = seDictionary.find(name);
  if (entry == seDictionary.end()) return -1;
  for (const auto& ref : seAudioSourceList) {
    const AudioSource* source = ref.Get();
    if (source && source->isPlaying() && source->clip && source->clip->name == name)
      return entry->second.volume > 0 ? source->volume / entry->second.volume : 0;
  }
  return -1;
}

// Volume falls in a straight line with distance: half of SoundMaxDistance halves the scale. If the
// same effect is already playing at 0.7, a new one at 0.5 is dropped, while an equal or louder one
// restarts it. Without a listener nothing plays.
void MAR_SoundManager::Play2DSE(const std::string& name, engine::Vec2 position, float pitch,
                                float volumeScale, std::optional<engine::Vec2> listener) {
  if (!listener) return;
  float d = (*listener - position).Length();
  // Written as a negation so that a distance that is not a number is turned away too.
  if (!(d < SoundMaxDistance)) return;
  float v = (SoundMaxDistance - d) / SoundMaxDistance * volumeScale;
  if (v >= GetPlayingSEVolumeScale(name)) PlaySE(name, pitch, PlayModeForce, false, v);
}

void MAR_SoundManager::StopSE(const std::string& name) {
  for (auto& ref : seAudioSourceList) {
    AudioSource* source = ref.Get();
    if (source && source->isPlaying() && source->clip && source->clip->name == name) source->Stop();
  }
}

// The source keeps playing until the fade ends and is stopped only then. Its volume is left at 0,
// which is harmless because both play methods set it again.
void MAR_SoundManager::FadeOutAndStop(AudioSource* source, float duration) {
  if (!(duration > 0)) {
    source->Stop();
    return;
  }
  engine::Ref<AudioSource> ref(source);
  engine::Tween::To(
      engine::Ref<engine::Object>(source), [ref] { return ref ? ref->volume : 0.0f; },
      [ref](float v) {
        if (ref) ref->volume = v;
      },
      0.0f, duration)
      .OnComplete([ref] {
        if (ref) ref->Stop();
      });
}

// Asking for music that is already playing changes nothing. Other tracks fade out while the new
// one starts on a separate source, so the two overlap: over a duration of 2, Bgm_Main rises from 0
// to 0.4 at scale 1 as the old track falls.
void MAR_SoundManager::PlayBGM(const std::string& name, bool loop, float duration,
                               float volumeScale) {
  auto entry = bgmDictionary.find(name);
  if (entry == bgmDictionary.end()) return;
  const MAR_Sound& sound = entry->second;
  AudioSource* candidate = nullptr;
  for (auto& ref : bgmAudioSourceList) {
    AudioSource* source = ref.Get();
    if (!source) continue;
    if (source->isPlaying()) {
      if (source->clip && source->clip->name == name) return;
      FadeOutAndStop(source, duration);
    } else {
      candidate = source;
    }
  }
  if (!candidate) candidate = AddSource(bgmAudioSourceList);
  candidate->outputAudioMixerGroup = mixerBGMGroup;
  candidate->clip = sound.audioClip;
  candidate->loop = loop;
  float target = sound.volume * volumeScale;
  if (duration > 0) {
    candidate->volume = 0;
    engine::Ref<AudioSource> ref(candidate);
    engine::Tween::To(
        engine::Ref<engine::Object>(candidate), [ref] { return ref ? ref->volume : 0.0f; },
        [ref](float v) {
          if (ref) ref->volume = v;
        },
        target, duration);
  } else {
    candidate->volume = target;
  }
  candidate->Play();
}

void MAR_SoundManager::StopBGM(float duration) {
  for (auto& ref : bgmAudioSourceList)
    if (ref && ref->isPlaying()) FadeOutAndStop(ref.Get(), duration);
}

void MAR_SoundManager::SetBGMVolume(int step, float duration) {
  SetMixerVolume("BGMVolume", step, duration);
}
void MAR_SoundManager::SetSEVolume(int step, float duration) {
  SetMixerVolume("SEVolume", step, duration);
}
void MAR_SoundManager::SetMasterVolume(int step, float duration) {
  SetMixerVolume("MasterVolume", step, duration);
}

// Maps steps evenly onto decibels: MaxVolume gives 0 dB, half of it -20 dB, and higher steps stay
// at 0. Steps below 1 drop to the mixer's minimum instead of -40.
float MAR_SoundManager::StepToDb(int step) {
  if (step < 1) return AudioMixer::kMinDb;
  return std::min(static_cast<float>(step) / MaxVolume, 1.0f) * 40 - 40;
}

void MAR_SoundManager::SetMixerVolume(const std::string& parameter, int step, float duration) {
  for (auto& tween : _mixerTweens) tween.Kill(false);
  _mixerTweens.clear();
  if (!mixer) return;
  float level = StepToDb(step);
  if (!(duration > 0)) {
    mixer->SetFloat(parameter, level);
    return;
  }
  // The tween's lambdas hold their own share of the mixer, so it stays alive even if the member is
  // replaced during the fade.
  std::shared_ptr<AudioMixer> m = mixer;
  _mixerTweens.push_back(engine::Tween::To(
                             engine::Ref<engine::Object>(this),
                             [m, parameter] {
                               // Gives the getter a defined start level should GetFloat write
                               // nothing.
                               float db = AudioMixer::kMinDb;
                               m->GetFloat(parameter, db);
                               return db;
                             },
                             [m, parameter](float db) { m->SetFloat(parameter, db); }, level,
                             duration)
                             .SetUpdate(true));
}

}  // namespace martial
