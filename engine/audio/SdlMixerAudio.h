#pragma once
// The audio manager on SDL_mixer: the music channel is Mix_Music, effects are chunks on the
// mixing channels. It follows the same channel rules as NullAudio (both use AudioChannelState).
// With no sound card it falls back to SDL's silent "dummy" driver; if even that cannot open it
// keeps the rules and plays nothing. SDL_mixer is process-wide, so keep one open at a time.
//
// The game opens it with OpenInBackground: the device and the sound files are opened on a
// thread of their own, so the first frame never waits for sound (with no sound card, SDL's
// failed try of ALSA alone takes a tenth of a second), and Poll, once a frame, takes the result
// over. Until then calls change only the channel state, as before Open.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioChannelState.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/SoundLibrary.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace engine {

class SdlMixerAudio : public AudioManager, private AudioOutput {
 public:
  explicit SdlMixerAudio(std::uint32_t seed = 20240601u);
  ~SdlMixerAudio() override;
  SdlMixerAudio(const SdlMixerAudio&) = delete;
  SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

  // Opens the audio device (or the dummy driver) and loads the library's files; false when no
  // sound can be made at all. The manager then still follows the rules and plays nothing.
  bool Open();
  bool IsOpen() const { return open_; }
  // Starts opening on a thread of its own; Poll takes the result over. The library to load is
  // the one set at this call (a later SetLibrary is loaded once the opening is taken over).
  void OpenInBackground();
  // Takes over a background opening that has finished; never waits. True once open.
  bool Poll();
  // Waits for a background opening and takes it over; what Open returns.
  bool FinishOpening();
  // A background opening has started and is not taken over yet.
  bool IsOpening() const { return opening_ != nullptr; }
  // Whether Open had to fall back to the dummy driver.
  bool UsesDummyDriver() const { return usingDummyDriver_; }

  // Loads every file of the library; a file that cannot be loaded is logged with its path and
  // its name then plays nothing. Call after Open. The current track, if any, is stopped.
  void SetLibrary(SoundLibrary library);
  // Loads a manifest; a broken one is logged (file and field) and leaves the library unchanged.
  bool LoadManifest(const std::string& path);
  const SoundLibrary& Library() const { return state_.Library(); }

  void PlayMusic(const std::string& track) override { state_.PlayMusic(track); }
  void StopMusic() override { state_.StopMusic(); }
  void RestartMusic() override { state_.RestartMusic(); }
  void PauseMusic() override { state_.PauseMusic(); }
  void ResumeMusic() override { state_.ResumeMusic(); }
  bool IsMusicPaused() const override { return state_.IsMusicPaused(); }
  void SetMusicMuted(bool muted) override { state_.SetMusicMuted(muted); }
  bool IsMusicMuted() const override { return state_.IsMusicMuted(); }
  std::string CurrentTrack() const override { return state_.CurrentTrack(); }

  void PlayEffect(const std::string& name) override { state_.PlayEffect(name); }
  void PlayEffectGroup(const std::string& group) override { state_.PlayEffectGroup(group); }
  void SetEffectsMuted(bool muted) override { state_.SetEffectsMuted(muted); }
  bool IsEffectsMuted() const override { return state_.IsEffectsMuted(); }

  void OnApplicationPause(bool paused) override { state_.SetApplicationPaused(paused); }

  // Volumes used when not muted (0..128, SDL_mixer's scale).
  void SetMusicVolume(int volume);
  void SetEffectsVolume(int volume);

 private:
  void StartTrack(const std::string& track) override;
  void HaltTrack() override;
  void HoldTrack() override;
  void ReleaseTrack() override;
  void SetMusicSilenced(bool silenced) override;
  void StartEffect(const std::string& effect) override;
  void SetEffectsSilenced(bool silenced) override;
  void SetEffectsHeld(bool held) override;

  struct Opening;
  bool TryOpenDevice(std::string& error);
  void StartOpening(bool dummyDriver);
  static int RunOpening(void* opening);  // the opening thread
  // Joins the finished opening thread and takes its result over (or starts the fallback).
  void TakeOverOpening();
  // Mixer settings and the track that should be playing, once the device is open.
  void AfterOpen();
  void LoadSounds();
  void FreeSounds();
  void Close();

  AudioChannelState state_;
  bool open_ = false;
  bool usingDummyDriver_ = false;
  int musicVolume_ = 128;
  int effectsVolume_ = 128;
  std::map<std::string, _Mix_Music*> music_;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::unique_ptr<Opening> opening_;
  bool libraryChangedWhileOpening_ = false;
  std::string firstOpenError_;  // why the sound device did not open, for the fallback's message
};

}  // namespace engine
