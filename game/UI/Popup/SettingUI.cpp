/*
 * Shows the saved music and sound settings as sliding switches and applies changes to them. Start
 * sets the knobs in place without motion; a tap first flips the setting in DataController, then
 * RefreshSwitches reads it back and brings knob, track, label and mute state into line. The window
 * keeps no copy of the settings, so the flip has to come before the refresh.
 */
#include "UI/Popup/SettingUI.h"

#include "Controllers/DataController.h"
#include "Controllers/GameController.h"
#include "Data/Texts.h"
#include "engine/audio/AudioManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
const bool registered = RegisterPopup<SettingUI>("SettingUI", [](SettingUI& ui, engine::FieldBinder& f) {
  f.NodeRef("musicButton", ui.musicButton);
  f.ComponentRef("musicText", ui.musicText);
  f.NodeRef("AudioButton", ui.AudioButton);
  f.ComponentRef("audioText", ui.audioText);
});

constexpr const char* kOnRole = "setting.on";
constexpr const char* kOffRole = "setting.off";

// The switch the knob slides in is green when on and grey when off.
void ColourTrack(engine::Node* knob, bool on) {
  // The track is found as the knob's parent, so the knob has to stay a direct child of the track
  // image in the template.
  if (engine::Node* track = knob ? knob->Parent() : nullptr)
    if (engine::Image* image = track->GetComponent<engine::Image>())
      image->sprite = on ? SettingUI::TrackOnSprite : SettingUI::TrackOffSprite;
}

void Place(engine::Node* knob, engine::Text* label, bool on) {
  if (knob) knob->SetLocalPosition({on ? SettingUI::KnobOnX : SettingUI::KnobOffX, 0});
  ColourTrack(knob, on);
  if (label) label->text = Texts::Get(on ? kOnRole : kOffRole);
}

// Moves a knob that is on the wrong side of the middle; a knob already on its side stays.
void Refresh(engine::Node* knob, engine::Text* label, bool on) {
  if (knob) {
    // On is the negative side: a knob resting at 50 slides to -50 when switched on, and one
    // already at -50 gets no new tween.
    const float x = knob->LocalPosition().x;
    if (on && x > 0)
      engine::DOLocalMoveX(*knob, SettingUI::KnobOnX, SettingUI::KnobMoveSeconds).SetEase(engine::Ease::Linear);
    else if (!on && x < 0)
      engine::DOLocalMoveX(*knob, SettingUI::KnobOffX, SettingUI::KnobMoveSeconds).SetEase(engine::Ease::Linear);
  }
  ColourTrack(knob, on);
  if (label) label->text = Texts::Get(on ? kOnRole : kOffRole);
}
}  // namespace

SettingUI::SettingUI() {
  DefineMethod("SetMusicOn", [this] { SetMusicOn(); });
  DefineMethod("SetAudioOn", [this] { SetAudioOn(); });
  DefineMethod("OnConsoleTap", [this] { OnConsoleTap(); });
  DefineMethod("Close", [this] { Close(); });
}

void SettingUI::Start() { PlaceSwitches(); }

void SettingUI::PlaceSwitches() {
  consoleTapCount = 0;
  Place(musicButton, musicText, DataController::setting.isMusicOn);
  Place(AudioButton, audioText, DataController::setting.isAudioOn);
}

void SettingUI::SetMusicOn() {
  DataController::ToggleMusic();
  RefreshSwitches();
}

void SettingUI::SetAudioOn() {
  DataController::ToggleAudio();
  RefreshSwitches();
}

void SettingUI::RefreshSwitches() {
  engine::AudioManager& audio = engine::AudioManager::Get();
  const bool music = DataController::setting.isMusicOn;
  Refresh(musicButton, musicText, music);
  // The manager takes muted, the opposite of the setting. Both channels are written on each
  // refresh, the untouched one with its unchanged value.
  audio.SetMusicMuted(!music);
  const bool sound = DataController::setting.isAudioOn;
  Refresh(AudioButton, audioText, sound);
  audio.SetEffectsMuted(!sound);
}

void SettingUI::OnConsoleTap() {
  consoleTapCount += 1;
  GameController* controller = GameController::Instance();
  // The run of taps is hide, nothing, nothing, show. Resetting to 0 makes the fifth tap count as
  // the first again, and keeps the check below from hiding what was just shown.
  if (consoleTapCount >= ConsoleTapsToShow) {
    consoleTapCount = 0;
    if (controller) controller->ShowDebugConsole();
  }
  if (consoleTapCount == 1 && controller) controller->HideDebugConsole();
}
