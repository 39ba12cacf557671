#include "engine/audio/SdlMixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr int kMixingChannels = 16;

struct LoadedSounds {
  std::map<std::string, _Mix_Music*> music;
  std::map<std::string, Mix_Chunk*> chunks;
  std::vector<std::string> warnings;
};

// Loads every file of the library; a file that cannot be loaded is named in a warning and its
// sound plays nothing. Needs an open mixer.
LoadedSounds LoadFiles(const std::vector<std::pair<std::string, std::filesystem::path>>& tracks,
                       const std::vector<std::pair<std::string, std::filesystem::path>>& effects) {
  LoadedSounds loaded;
  for (const auto& [name, file] : tracks) {
    Mix_Music* music = file.empty() ? nullptr : Mix_LoadMUS(file.string().c_str());
    if (!music)
      loaded.warnings.push_back("audio: music track '" + name + "': cannot load '" + file.string() + "' (" +
                                Mix_GetError() + "); it plays nothing");
    loaded.music[name] = music;
  }
  for (const auto& [name, file] : effects) {
    Mix_Chunk* chunk = file.empty() ? nullptr : Mix_LoadWAV(file.string().c_str());
    if (!chunk)
      loaded.warnings.push_back("audio: sound effect '" + name + "': cannot load '" + file.string() + "' (" +
                                Mix_GetError() + "); it plays nothing");
    loaded.chunks[name] = chunk;
  }
  return loaded;
}

template <typename Map>
std::vector<std::pair<std::string, std::filesystem::path>> Files(const Map& map) {
  return {map.begin(), map.end()};
}
}  // namespace

// One background opening: the thread writes everything but `done` before setting it, and the
// main thread reads nothing before it sees `done` (or has joined the thread).
struct SdlMixerAudio::Opening {
  SdlMixerAudio* owner = nullptr;  // for TryOpenDevice, which touches none of its members
  bool dummyDriver = false;
  std::vector<std::pair<std::string, std::filesystem::path>> tracks, effects;
  // An SDL thread rather than a std::thread: SDL frees what it keeps per thread (its error
  // text) only when one of its own threads ends.
  SDL_Thread* thread = nullptr;
  std::atomic<bool> done{false};
  bool opened = false;
  std::string error;
  LoadedSounds sounds;
};

SdlMixerAudio::SdlMixerAudio(std::uint32_t seed) : state_(*this, SoundLibrary{}, seed) {}

SdlMixerAudio::~SdlMixerAudio() {
  AudioManager::Uninstall(this);
  FinishOpening();
  Close();
}

bool SdlMixerAudio::TryOpenDevice(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

bool SdlMixerAudio::Open() {
  if (opening_) return FinishOpening();
  if (open_) return true;
  std::string error;
  if (!TryOpenDevice(error)) {
    // The override beats an SDL_AUDIODRIVER that names a driver this machine lacks. It is
    // reset at once so that a later Open tries the real device again.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    std::string dummyError;
    const bool opened = TryOpenDevice(dummyError);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!opened) {
      Log::Error("audio: no sound device (" + error + ") and the dummy driver failed too (" +
                 dummyError + "); no sound is played");
      return false;
    }
    usingDummyDriver_ = true;
    Log::Warning("audio: no sound device (" + error + "); using the silent dummy driver");
  }
  open_ = true;
  Mix_AllocateChannels(kMixingChannels);
  LoadSounds();
  AfterOpen();
  return true;
}

void SdlMixerAudio::AfterOpen() {
  Mix_VolumeMusic(state_.IsMusicMuted() ? 0 : musicVolume_);
  Mix_Volume(-1, state_.IsEffectsMuted() ? 0 : effectsVolume_);
  if (state_.IsApplicationPaused()) Mix_Pause(-1);
  // Calls made before the opening only changed the state; catch up with a track that should be
  // heard.
  if (state_.IsTrackRunning()) StartTrack(state_.CurrentTrack());
}

void SdlMixerAudio::OpenInBackground() {
  if (open_ || opening_) return;
  StartOpening(false);
}

void SdlMixerAudio::StartOpening(bool dummyDriver) {
  opening_ = std::make_unique<Opening>();
  Opening& opening = *opening_;
  opening.dummyDriver = dummyDriver;
  opening.tracks = Files(state_.Library().Tracks());
  opening.effects = Files(state_.Library().Effects());
  libraryChangedWhileOpening_ = false;
  opening.owner = this;
  opening.thread = SDL_CreateThread(&SdlMixerAudio::RunOpening, "audio opening", &opening);
  if (!opening.thread) {
    // No thread to be had: open here, as Open does.
    RunOpening(&opening);
  }
}

// The thread reaches nothing but its Opening (the owner's opening_ may be handed over while it
// runs).
int SdlMixerAudio::RunOpening(void* data) {
  Opening& opening = *static_cast<Opening*>(data);
  opening.opened = opening.owner->TryOpenDevice(opening.error);
  if (opening.opened) {
    Mix_AllocateChannels(kMixingChannels);
    opening.sounds = LoadFiles(opening.tracks, opening.effects);
  }
  opening.done.store(true, std::memory_order_release);
  return 0;
}

bool SdlMixerAudio::Poll() {
  if (opening_ && opening_->done.load(std::memory_order_acquire)) TakeOverOpening();
  return open_;
}

bool SdlMixerAudio::FinishOpening() {
  while (opening_) TakeOverOpening();
  return open_;
}

void SdlMixerAudio::TakeOverOpening() {
  std::unique_ptr<Opening> opening = std::move(opening_);
  if (opening->thread) SDL_WaitThread(opening->thread, nullptr);
  if (!opening->opened) {
    if (!opening->dummyDriver) {
      // As Open does, on a thread of its own again. Hints are changed only here, on the main
      // thread, while no opening runs; the override stays until that opening is taken over.
      SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
      firstOpenError_ = opening->error;
      StartOpening(true);
      return;
    }
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    Log::Error("audio: no sound device (" + firstOpenError_ + ") and the dummy driver failed too (" +
               opening->error + "); no sound is played");
    return;
  }
  if (opening->dummyDriver) {
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    usingDummyDriver_ = true;
    Log::Warning("audio: no sound device (" + firstOpenError_ + "); using the silent dummy driver");
  }
  open_ = true;
  music_ = std::move(opening->sounds.music);
  chunks_ = std::move(opening->sounds.chunks);
  for (const std::string& warning : opening->sounds.warnings) Log::Warning(warning);
  if (libraryChangedWhileOpening_) LoadSounds();
  AfterOpen();
}

void SdlMixerAudio::Close() {
  if (!open_) return;
  Mix_HaltMusic();
  Mix_HaltChannel(-1);
  FreeSounds();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
  usingDummyDriver_ = false;
}

void SdlMixerAudio::FreeSounds() {
  for (auto& [name, music] : music_)
    if (music) Mix_FreeMusic(music);
  for (auto& [name, chunk] : chunks_)
    if (chunk) Mix_FreeChunk(chunk);
  music_.clear();
  chunks_.clear();
}

void SdlMixerAudio::SetLibrary(SoundLibrary library) {
  // Halts the current track while its music is still loaded.
  state_.SetLibrary(std::move(library));
  if (open_) LoadSounds();
  if (opening_) libraryChangedWhileOpening_ = true;
}

void SdlMixerAudio::LoadSounds() {
  Mix_HaltChannel(-1);
  FreeSounds();
  LoadedSounds loaded = LoadFiles(Files(state_.Library().Tracks()), Files(state_.Library().Effects()));
  music_ = std::move(loaded.music);
  chunks_ = std::move(loaded.chunks);
  for (const std::string& warning : loaded.warnings) Log::Warning(warning);
}

bool SdlMixerAudio::LoadManifest(const std::string& path) {
  auto library = SoundLibrary::TryLoad(path);
  if (!library) return false;
  SetLibrary(std::move(*library));
  return true;
}

void SdlMixerAudio::SetMusicVolume(int volume) {
  musicVolume_ = std::clamp(volume, 0, MIX_MAX_VOLUME);
  if (open_ && !state_.IsMusicMuted()) Mix_VolumeMusic(musicVolume_);
}

void SdlMixerAudio::SetEffectsVolume(int volume) {
  effectsVolume_ = std::clamp(volume, 0, MIX_MAX_VOLUME);
  if (open_ && !state_.IsEffectsMuted()) Mix_Volume(-1, effectsVolume_);
}

void SdlMixerAudio::StartTrack(const std::string& track) {
  if (!open_) return;
  auto it = music_.find(track);
  if (it == music_.end() || !it->second) {
    // Its file failed to load (already logged); the previous track must not go on instead.
    Mix_HaltMusic();
    return;
  }
  if (Mix_PlayMusic(it->second, -1) != 0)
    Log::Warning("audio: music track '" + track + "' cannot play (" + Mix_GetError() + ")");
}

void SdlMixerAudio::HaltTrack() {
  if (open_) Mix_HaltMusic();
}

void SdlMixerAudio::HoldTrack() {
  if (open_) Mix_PauseMusic();
}

void SdlMixerAudio::ReleaseTrack() {
  if (open_) Mix_ResumeMusic();
}

void SdlMixerAudio::SetMusicSilenced(bool silenced) {
  if (open_) Mix_VolumeMusic(silenced ? 0 : musicVolume_);
}

void SdlMixerAudio::StartEffect(const std::string& effect) {
  if (!open_) return;
  auto it = chunks_.find(effect);
  if (it == chunks_.end() || !it->second) return;  // failed to load; already logged
  // -1 means every mixing channel is busy: dropping one effect is better than cutting another.
  Mix_PlayChannel(-1, it->second, 0);
}

void SdlMixerAudio::SetEffectsSilenced(bool silenced) {
  if (open_) Mix_Volume(-1, silenced ? 0 : effectsVolume_);
}

void SdlMixerAudio::SetEffectsHeld(bool held) {
  if (!open_) return;
  if (held)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

}  // namespace engine
