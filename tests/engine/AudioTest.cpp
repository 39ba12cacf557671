// The audio manager's channel rules (on the null backend, which keeps them exactly), the sound
// manifest loader, the shipped sounds, and the SDL_mixer backend on the dummy driver.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/audio/AudioManager.h"
#include "engine/audio/NullAudio.h"
#include "engine/audio/SdlMixerAudio.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/Log.h"

namespace {

using engine::AudioManager;
using engine::Log;
using engine::NullAudio;
using engine::SdlMixerAudio;
using engine::SoundLibrary;
using engine::SoundManifestError;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// GAME_SOURCE_DIR comes from the build as a string, so the shipped sounds are read from the source
// tree whatever folder the tests are started in.
const std::filesystem::path kShippedManifest =
    std::filesystem::path(GAME_SOURCE_DIR) / "assets" / "sounds" / "sounds.json";

// Counts log entries, not occurrences: an entry holding the text twice counts once. Entries add up
// until ClearRecent, so an exact count means something only after a clear. Callers keep the quotes
// around a name in the search text so that a longer name containing it does not match.
size_t LogLinesContaining(const std::string& text) {
  size_t count = 0;
  for (const auto& entry : Log::Recent())
    if (entry.text.find(text) != std::string::npos) ++count;
  return count;
}

// Names without files are enough here, because the null backend tracks state and plays nothing.
// Two tracks allow a switch, and two group members give the group pick a real choice.
SoundLibrary SmallLibrary() {
  SoundLibrary library;
  library.AddTrack("main");
  library.AddTrack("tapping");
  library.AddEffect("click");
  library.AddEffect("close");
  library.AddEffect("levelup1");
  library.AddEffect("levelup2");
  library.AddGroup("levelup", {"levelup1", "levelup2"});
  return library;
}

class NullAudioTest : public ::testing::Test {
 protected:
  // The log is shared by the whole process. Clearing it here keeps entries of earlier tests, and
  // those logged while the fixture was constructed, out of this test's counts.
  void SetUp() override {
    Log::SetPlatformSinkEnabled(false);
    Log::ClearRecent();
  }
  // The sink setting is static and would otherwise stay off for the tests of other fixtures.
  void TearDown() override { Log::SetPlatformSinkEnabled(true); }

  // GoogleTest constructs a new fixture for each test, so no track, pause or mute carries over
  // from one to the next.
  NullAudio audio{SmallLibrary()};
};

// --- music channel -------------------------------------------------------------------------

TEST_F(NullAudioTest, PlayingTheCurrentTrackAgainDoesNotRestartIt) {
  audio.PlayMusic("main");
  audio.Advance(2.0);
  audio.PlayMusic("main");
  audio.Advance(0.5);
  EXPECT_EQ(audio.CurrentTrack(), "main");
  // 2.0 + 0.5: a restart at the second PlayMusic would leave 0.5 here.
  EXPECT_DOUBLE_EQ(audio.TrackPosition(), 2.5);
  EXPECT_TRUE(audio.IsTrackAudible());
}

TEST_F(NullAudioTest, SwitchingTrackStartsTheNewOneFromItsBeginning) {
  audio.PlayMusic("main");
  audio.Advance(3.0);
  audio.PlayMusic("tapping");
  EXPECT_EQ(audio.CurrentTrack(), "tapping");
  EXPECT_DOUBLE_EQ(audio.TrackPosition(), 0.0);
  EXPECT_TRUE(audio.IsTrackAudible());
}

TEST_F(NullAudioTest, ResumeContinuesWhereThePauseStoppedIt) {
  audio.PlayMusic("tapping");
  audio.Advance(2.0);
  audio.PauseMusic();
  EXPECT_TRUE(audio.IsMusicPaused());
  EXPECT_FALSE(audio.IsTrackAudible());
  // Time passing while paused must not count. The position stays at 2.0 and reaches 3.0 after one
  // more second of play; counting the pause would give 8.0.
  audio.Advance(5.0);
  EXPECT_DOUBLE_EQ(audio.TrackPosition(), 2.0);

  audio.ResumeMusic();
  audio.Advance(1.0);
  EXPECT_FALSE(audio.IsMusicPaused());
  EXPECT_TRUE(audio.IsTrackAudible());
  EXPECT_DOUBLE_EQ(audio.TrackPosition(), 3.0);
}

// A track started while the channel is paused: silent, and from its beginning at the resume,
// however long the channel stayed paused. Covers both ways of starting one: a new track, and
// a restart of the current one.
TEST_F(NullAudioTest, TrackStartedWhilePausedIsSilentThenStartsFromItsBeginning) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing; one
    // that captured a variable would not convert to it.
    void (*start)(NullAudio&);
    const char* expectedTrack;
  };
  const Case cases[] = {
      {"new track", [](NullAudio& a) { a.PlayMusic("main"); }, "main"},
      {"restart of the current track", [](NullAudio& a) { a.RestartMusic(); }, "tapping"},
      {"play current then restart (the tapping pattern)",
       [](NullAudio& a) {
         // Playing the current track changes nothing by itself, so the restart that follows is
         // what sends the position back to zero.
         a.PlayMusic("tapping");
         a.RestartMusic();
       },
       "tapping"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs its own manager: the pause, track and position left by one case would
    // otherwise be the starting point of the next.
    NullAudio fresh(SmallLibrary());
    fresh.PlayMusic("tapping");
    // The position must be above zero before the pause, or a start that wrongly kept the old
    // position could not be told from one at the beginning.
    fresh.Advance(1.5);
    fresh.PauseMusic();

    c.start(fresh);
    EXPECT_EQ(fresh.CurrentTrack(), c.expectedTrack);
    EXPECT_TRUE(fresh.IsMusicPaused());
    EXPECT_FALSE(fresh.IsTrackAudible());
    fresh.Advance(4.0);
    EXPECT_DOUBLE_EQ(fresh.TrackPosition(), 0.0);

    fresh.ResumeMusic();
    EXPECT_TRUE(fresh.IsTrackAudible());
    // From the beginning this gives 0.25; had the old position of 1.5 survived the restart, it
    // would give 1.75.
    fresh.Advance(0.25);
    EXPECT_DOUBLE_EQ(fresh.TrackPosition(), 0.25);
  }
}

TEST_F(NullAudioTest, RestartWhilePlayingGoesBackToTheBeginningAtOnce) {
  audio.PlayMusic("tapping");
  audio.Advance(2.0);
  audio.RestartMusic();
  EXPECT_DOUBLE_EQ(audio.TrackPosition(), 0.0);
  EXPECT_TRUE(audio.IsTrackAudible());
  audio.Advance(0.3);
  EXPECT_DOUBLE_EQ(audio.TrackPosition(), 0.3);
}

TEST_F(NullAudioTest, StopClearsTheCurrentTrackAndLeavesNothingToResumeOrRestart) {
  audio.PlayMusic("main");
  audio.Advance(2.0);
  audio.StopMusic();
  EXPECT_EQ(audio.CurrentTrack(), "");
  EXPECT_FALSE(audio.IsTrackRunning());

  // With no current track these calls have nothing to act on and must not bring "main" back. The
  // resume after the pause also leaves the channel unpaused, which the audible check at the end of
  // the test relies on.
  audio.RestartMusic();
  audio.PauseMusic();
  audio.ResumeMusic();
  audio.Advance(1.0);
  EXPECT_EQ(audio.CurrentTrack(), "");
  EXPECT_FALSE(audio.IsTrackRunning());

  // The stopped track is no longer current, so playing it again starts it afresh.
  audio.PlayMusic("main");
  // Had the stop left "main" current, this PlayMusic would have been taken as a repeat and the
  // position would still be 2.0.
  EXPECT_DOUBLE_EQ(audio.TrackPosition(), 0.0);
  EXPECT_TRUE(audio.IsTrackAudible());
}

TEST_F(NullAudioTest, StopDoesNotUnpauseTheChannel) {
  audio.PlayMusic("main");
  audio.PauseMusic();
  // The pause belongs to the channel and not to the track, so it outlives the track that was
  // playing when it was set. The next track then waits for ResumeMusic.
  audio.StopMusic();
  EXPECT_TRUE(audio.IsMusicPaused());
  audio.PlayMusic("tapping");
  EXPECT_FALSE(audio.IsTrackAudible());
  audio.ResumeMusic();
  EXPECT_TRUE(audio.IsTrackAudible());
  EXPECT_DOUBLE_EQ(audio.TrackPosition(), 0.0);
}

TEST_F(NullAudioTest, MutingIsIndependentOfPausing) {
  audio.PlayMusic("main");
  audio.SetMusicMuted(true);
  EXPECT_TRUE(audio.IsMusicMuted());
  EXPECT_FALSE(audio.IsMusicPaused());
  EXPECT_TRUE(audio.IsTrackRunning()) << "a muted track keeps running";
  EXPECT_FALSE(audio.IsTrackAudible());
  // Unlike a pause, a mute lets the position move on, so one second of muted play counts as 1.0.
  audio.Advance(1.0);
  EXPECT_DOUBLE_EQ(audio.TrackPosition(), 1.0);

  // Pausing before the unmute leaves the pause as the only reason for silence, so the checks below
  // show that lifting one hold does not lift the other. The second half does the same with the
  // roles swapped.
  audio.PauseMusic();
  audio.SetMusicMuted(false);
  EXPECT_TRUE(audio.IsMusicPaused()) << "unmuting must not un-pause";
  EXPECT_FALSE(audio.IsTrackAudible());

  audio.SetMusicMuted(true);
  audio.ResumeMusic();
  EXPECT_TRUE(audio.IsMusicMuted()) << "un-pausing must not unmute";
  EXPECT_FALSE(audio.IsTrackAudible());
  audio.SetMusicMuted(false);
  EXPECT_TRUE(audio.IsTrackAudible());
  // No time was advanced since the position read 1.0, so neither pausing, muting nor their
  // reversal may have moved it.
  EXPECT_DOUBLE_EQ(audio.TrackPosition(), 1.0);
}

TEST_F(NullAudioTest, ChannelsMuteSeparately) {
  audio.PlayMusic("main");
  audio.SetEffectsMuted(true);
  EXPECT_TRUE(audio.IsTrackAudible());
  EXPECT_FALSE(audio.IsMusicMuted());
  // An effect asked for while muted is dropped, not queued: after the unmute below, the list holds
  // only the second click.
  audio.PlayEffect("click");
  EXPECT_TRUE(audio.SoundedEffects().empty());

  audio.SetEffectsMuted(false);
  audio.SetMusicMuted(true);
  audio.PlayEffect("click");
  EXPECT_THAT(audio.SoundedEffects(), ElementsAre("click"));
  EXPECT_FALSE(audio.IsTrackAudible());
}

TEST_F(NullAudioTest, ApplicationPauseHoldsEverythingWithoutTouchingTheGamesPause) {
  audio.PlayMusic("main");
  audio.Advance(1.0);
  audio.OnApplicationPause(true);
  // IsMusicPaused reports the game's own pause only. The application's hold is a separate state
  // that silences the track without showing up there.
  EXPECT_FALSE(audio.IsMusicPaused());
  EXPECT_FALSE(audio.IsTrackAudible());
  // These three seconds fall inside the application's pause and do not count, which is why the
  // position is still 1.0 on return.
  audio.Advance(3.0);
  audio.PlayEffect("click");
  EXPECT_TRUE(audio.SoundedEffects().empty());

  // The game pauses and un-pauses while the application is away: still held.
  audio.PauseMusic();
  audio.ResumeMusic();
  EXPECT_FALSE(audio.IsTrackAudible());

  audio.OnApplicationPause(false);
  EXPECT_TRUE(audio.IsTrackAudible());
  EXPECT_DOUBLE_EQ(audio.TrackPosition(), 1.0);

  // Coming back while the game keeps its channel paused leaves it paused.
  audio.PauseMusic();
  audio.OnApplicationPause(true);
  audio.OnApplicationPause(false);
  EXPECT_TRUE(audio.IsMusicPaused());
  EXPECT_FALSE(audio.IsTrackAudible());
}

// --- effect channel ------------------------------------------------------------------------

TEST_F(NullAudioTest, EffectsSoundByName) {
  audio.PlayEffect("click");
  audio.PlayEffect("close");
  EXPECT_THAT(audio.SoundedEffects(), ElementsAre("click", "close"));
}

TEST_F(NullAudioTest, GroupPlaysOneOfItsMembersEachTime) {
  std::set<std::string> picked;
  // SoundedEffects lists the member that was picked, not the group's name. With an even choice
  // between two members, 200 picks would miss one of them with a chance of 2 in 2^200, so the
  // random pick does not make the test unsteady. The count must stay within
  // NullAudio::RecordLimit, or the size check below fails.
  for (int i = 0; i < 200; ++i) audio.PlayEffectGroup("levelup");
  ASSERT_EQ(audio.SoundedEffects().size(), 200u);
  for (const auto& effect : audio.SoundedEffects()) picked.insert(effect);
  EXPECT_EQ(picked, (std::set<std::string>{"levelup1", "levelup2"}));
}

TEST_F(NullAudioTest, UnknownNamePlaysNothingAndIsLoggedOnce) {
  struct Case {
    const char* what;
    void (*play)(NullAudio&);
  };
  const Case cases[] = {
      {"music", [](NullAudio& a) { a.PlayMusic("nosuchsound"); }},
      {"effect", [](NullAudio& a) { a.PlayEffect("nosuchsound"); }},
      {"group", [](NullAudio& a) { a.PlayEffectGroup("nosuchsound"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Log::ClearRecent();
    NullAudio fresh(SmallLibrary());
    // A track already one second in shows whether an unknown name disturbs it: "main" must stay
    // current, audible and at 1.0.
    fresh.PlayMusic("main");
    fresh.Advance(1.0);

    // Asked for twice, reported once: a name the game asks for repeatedly must not fill the log.
    // The cleared log makes the single entry belong to this case alone.
    c.play(fresh);
    c.play(fresh);
    EXPECT_EQ(LogLinesContaining("'nosuchsound'"), 1u);
    EXPECT_EQ(fresh.CurrentTrack(), "main") << "the current track keeps playing";
    EXPECT_DOUBLE_EQ(fresh.TrackPosition(), 1.0);
    EXPECT_TRUE(fresh.IsTrackAudible());
    EXPECT_TRUE(fresh.SoundedEffects().empty());
  }
}

TEST_F(NullAudioTest, ATrackAndAnEffectOfTheSameUnknownNameAreEachReported) {
  audio.PlayMusic("ghost");
  audio.PlayEffect("ghost");
  // Two entries: the once-only rule goes by kind and name together, so reporting the track does
  // not hide the missing effect.
  EXPECT_EQ(LogLinesContaining("'ghost'"), 2u);
}

TEST_F(NullAudioTest, RecordsEveryCallInOrder) {
  audio.PlayMusic("main");
  audio.PlayMusic("main");
  audio.PauseMusic();
  audio.PlayEffect("click");
  audio.PlayEffectGroup("levelup");
  audio.SetMusicMuted(true);
  audio.ResumeMusic();
  audio.RestartMusic();
  audio.StopMusic();
  audio.SetEffectsMuted(false);
  audio.OnApplicationPause(true);
  // Calls are recorded as made, whether or not they change anything: the repeated PlayMusic
  // appears twice. A group call is recorded under the group's name with no extra entry for the
  // member picked, which keeps the list the same from run to run.
  EXPECT_THAT(audio.Calls(),
              ElementsAre("PlayMusic main", "PlayMusic main", "PauseMusic", "PlayEffect click",
                          "PlayEffectGroup levelup", "SetMusicMuted true", "ResumeMusic",
                          "RestartMusic", "StopMusic", "SetEffectsMuted false",
                          "OnApplicationPause true"));
}

// A long run keeps the latest calls only: the records stop growing at their limit.
TEST_F(NullAudioTest, RecordsKeepTheLatestCallsUpToTheirLimit) {
  // More than three times the limit, so old records have to be discarded many times over and not
  // just once.
  const size_t total = NullAudio::RecordLimit * 3 + 5;
  for (size_t i = 0; i < total; ++i) audio.PlayEffect(i % 2 ? "click" : "close");
  audio.StopMusic();
  const std::vector<std::string> calls = audio.Calls();
  ASSERT_EQ(calls.size(), NullAudio::RecordLimit);
  EXPECT_EQ(calls.back(), "StopMusic") << "the latest call is kept";
  // Index of the oldest call still kept, counting from 0. If the limit were 10, there would be 35
  // effects and StopMusic, 36 calls in all; the last 10 start at index 26, which is even and
  // therefore "close".
  const size_t firstKept = total + 1 - NullAudio::RecordLimit;  // the effects, then StopMusic
  EXPECT_EQ(calls.front(), firstKept % 2 ? "PlayEffect click" : "PlayEffect close") << "the oldest calls went first";
  // The sounded effects have a list and a limit of their own. StopMusic takes no place in it, so
  // its last entry is effect number total - 1.
  const std::vector<std::string> sounded = audio.SoundedEffects();
  ASSERT_EQ(sounded.size(), NullAudio::RecordLimit);
  EXPECT_EQ(sounded.back(), (total - 1) % 2 ? "click" : "close");
}

TEST_F(NullAudioTest, NewLibraryStopsTheCurrentTrack) {
  audio.PlayMusic("main");
  SoundLibrary other;
  other.AddTrack("other");
  audio.SetLibrary(other);
  EXPECT_EQ(audio.CurrentTrack(), "");
  // The new library replaces the old one and is not merged into it, so "main" is now an unknown
  // name and no track becomes current.
  audio.PlayMusic("main");
  EXPECT_EQ(audio.CurrentTrack(), "");
}

// --- the process-wide manager --------------------------------------------------------------

TEST_F(NullAudioTest, GetFallsBackToASilentManagerAndFollowsInstall) {
  // Held by reference so that its address can be compared later: the same fallback object must
  // come back once nothing is installed.
  AudioManager& fallback = AudioManager::Get();
  fallback.PlayEffect("fallbacksound");  // must not crash; reported like any unknown name
  EXPECT_EQ(LogLinesContaining("'fallbacksound'"), 1u);

  // Install gets a plain pointer to the fixture's member. Uninstalling it before the test ends
  // keeps Get from being left on this manager for later tests.
  AudioManager::Install(&audio);
  EXPECT_EQ(&AudioManager::Get(), &audio);
  AudioManager::Get().PlayEffect("click");
  EXPECT_THAT(audio.SoundedEffects(), ElementsAre("click"));

  AudioManager::Install(nullptr);
  EXPECT_EQ(&AudioManager::Get(), &fallback);
}

TEST_F(NullAudioTest, DestroyedManagerIsUninstalled) {
  AudioManager& fallback = AudioManager::Get();
  {
    // The inner scope ends the manager's life while it is still installed. Its destruction has to
    // withdraw it, or Get would hand out a reference to a dead object.
    NullAudio shortLived;
    AudioManager::Install(&shortLived);
  }
  EXPECT_EQ(&AudioManager::Get(), &fallback);
}

// --- manifest ------------------------------------------------------------------------------

class SoundManifestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name in the folder name keeps different tests, even when run in parallel
    // processes, from writing the same sounds.json. current_test_info is null when no test is
    // running, so this belongs in code that runs during one.
    folder = std::filesystem::temp_directory_path() /
             ("audio_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
              "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  std::filesystem::path Write(const std::string& text) {
    auto path = folder / "sounds.json";
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete when the path is returned. Each call overwrites the previous manifest of
    // the same test.
    std::ofstream(path) << text;
    return path;
  }

  std::filesystem::path folder;
};

TEST_F(SoundManifestTest, LoadsNamesAndResolvesFilesAgainstTheManifestsFolder) {
  // None of the wave files named here exist. Loading resolves their paths and checks the manifest,
  // but does not open them.
  auto library = SoundLibrary::Load(Write(R"({
    "music": {"main": "m.wav"},
    "effects": {"click": "sub/c.wav", "a": "a.wav", "b": "b.wav"},
    "groups": {"pair": ["a", "b"]}
  })"));
  EXPECT_TRUE(library.HasTrack("main"));
  // Tracks and effects are separate sets of names: an effect cannot be found as a track.
  EXPECT_FALSE(library.HasTrack("click"));
  EXPECT_TRUE(library.HasEffect("click"));
  EXPECT_EQ(library.Tracks().at("main"), folder / "m.wav");
  EXPECT_EQ(library.Effects().at("click"), folder / "sub" / "c.wav");
  EXPECT_THAT(library.GroupMembers("pair"), ElementsAre("a", "b"));
  EXPECT_TRUE(library.GroupMembers("nosuch").empty());
}

TEST_F(SoundManifestTest, GroupsMayBeLeftOut) {
  // An empty "music" object is accepted, but the section itself is required; only "groups" may be
  // absent.
  auto library = SoundLibrary::Load(Write(R"({"music": {}, "effects": {"a": "a.wav"}})"));
  EXPECT_TRUE(library.HasEffect("a"));
  EXPECT_TRUE(library.Groups().empty());
}

TEST_F(SoundManifestTest, BrokenManifestNamesTheFileAndTheField) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // The manifest's rules, one broken per row: both sound sections present and objects, each file a
  // non-empty relative path that stays inside the manifest's folder, no unknown sections, and
  // groups that are non-empty lists of effect names already defined under "effects". Members are
  // numbered from 0, so in ["a", 1] the fault is reported at groups.g[1].
  const Case cases[] = {
      {R"({"music": {"main": "m.wav"}, )", "not valid JSON"},
      {R"(["music"])", "top level must be an object"},
      {R"({"effects": {}})", "missing field 'music'"},
      {R"({"music": {}})", "missing field 'effects'"},
      {R"({"music": [], "effects": {}})", "field 'music' must be an object"},
      {R"({"music": {"main": 3}, "effects": {}})", "field 'music.main'"},
      {R"({"music": {}, "effects": {"click": ""}})", "field 'effects.click'"},
      {R"({"music": {}, "effects": {"click": "/etc/passwd"}})", "field 'effects.click'"},
      {R"({"music": {"main": "../../m.wav"}, "effects": {}})", "field 'music.main'"},
      {R"({"music": {}, "effects": {}, "efects": {}})", "unknown field 'efects'"},
      {R"({"music": {}, "effects": {}, "groups": []})", "field 'groups' must be an object"},
      {R"({"music": {}, "effects": {}, "groups": {"g": []}})", "field 'groups.g'"},
      {R"({"music": {}, "effects": {"a": "a.wav"}, "groups": {"g": ["a", 1]}})",
       "field 'groups.g[1]'"},
      {R"({"music": {}, "effects": {"a": "a.wav"}, "groups": {"g": ["a", "b"]}})",
       "field 'groups.g[1]' names effect 'b'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto path = Write(c.text);
    try {
      SoundLibrary::Load(path);
      // A non-fatal failure, so one wrongly accepted manifest does not keep the remaining rows
      // from being tried.
      ADD_FAILURE() << "accepted a broken manifest";
    } catch (const SoundManifestError& error) {
      EXPECT_THAT(error.what(), HasSubstr(path.string()));
      EXPECT_THAT(error.what(), HasSubstr(c.expected));
    }
  }
}

TEST_F(SoundManifestTest, AManifestNestedTooDeepIsRefusedWithAShortMessage) {
  // The brackets are balanced, so the text is well-formed JSON and depth is the only reason to
  // refuse it.
  auto path = Write(R"({"music": {"main": )" + std::string(70000, '[') + std::string(70000, ']') + R"(}, "effects": {}})");
  try {
    SoundLibrary::Load(path);
    ADD_FAILURE() << "accepted a manifest nested 70000 levels deep";
  } catch (const SoundManifestError& error) {
    EXPECT_THAT(error.what(), HasSubstr(path.string()));
    EXPECT_THAT(error.what(), HasSubstr("nested deeper than"));
    // The text holds 140000 brackets, so a message quoting even a small part of it would pass this
    // bound. The path counts towards the 400 characters too.
    EXPECT_LT(std::string(error.what()).size(), 400u);
  }
}

TEST_F(SoundManifestTest, MissingManifestNamesTheFile) {
  auto path = folder / "absent.json";
  try {
    SoundLibrary::Load(path);
    ADD_FAILURE() << "loaded a manifest that does not exist";
  } catch (const SoundManifestError& error) {
    EXPECT_THAT(error.what(), HasSubstr(path.string()));
  }
}

TEST_F(SoundManifestTest, BackendKeepsItsLibraryWhenANewManifestIsBroken) {
  // This fixture leaves the log alone, so the test silences and clears it by itself and turns the
  // sink back on at the end.
  Log::SetPlatformSinkEnabled(false);
  Log::ClearRecent();
  NullAudio audio(SmallLibrary());
  auto path = Write(R"({"music": {"main": 1}, "effects": {}})");
  // Where SoundLibrary::Load throws, the backend's LoadManifest returns false and logs the
  // message, which names both the file and the field.
  EXPECT_FALSE(audio.LoadManifest(path.string()));
  EXPECT_TRUE(Log::Contains(path.string()));
  EXPECT_TRUE(Log::Contains("music.main"));
  audio.PlayMusic("tapping");
  EXPECT_EQ(audio.CurrentTrack(), "tapping");
  Log::SetPlatformSinkEnabled(true);
}

// --- the shipped sounds --------------------------------------------------------------------

TEST(ShippedSounds, ManifestHoldsEveryNameTheGamePlays) {
  const auto library = SoundLibrary::Load(kShippedManifest);
  EXPECT_TRUE(library.HasTrack("main"));
  EXPECT_TRUE(library.HasTrack("tapping"));
  // This list is kept by hand: a new effect name is covered here only once it is added.
  for (const char* effect : {"click", "reward", "cloth", "message", "exp", "close", "challenge",
                             "clean", "upgrade", "pot", "challengeResult", "printer"})
    EXPECT_TRUE(library.HasEffect(effect)) << effect;
  EXPECT_GE(library.GroupMembers("levelup").size(), 2u);
}

TEST(ShippedSounds, EveryFileIsAShortMonoWaveOfTheAgreedFormat) {
  const auto library = SoundLibrary::Load(kShippedManifest);
  struct Expected {
    // A reference into the library, which must therefore outlive the table below.
    const std::map<std::string, std::filesystem::path>& files;
    double shortest, longest;
  };
  // Allowed lengths in seconds: 8 to 16 for a track, 0.05 to 0.6 for an effect.
  const Expected kinds[] = {{library.Tracks(), 8.0, 16.0}, {library.Effects(), 0.05, 0.6}};
  for (const auto& kind : kinds) {
    for (const auto& [name, file] : kind.files) {
      SCOPED_TRACE(name + " " + file.string());
      SDL_AudioSpec format;
      Uint8* data = nullptr;
      Uint32 bytes = 0;
      // Fatal on failure, because the format and byte count read below are only filled in by a
      // successful load.
      ASSERT_NE(SDL_LoadWAV(file.string().c_str(), &format, &data, &bytes), nullptr)
          << SDL_GetError();
      // The samples themselves are not examined. The format and the byte count are separate
      // variables and stay valid after the buffer is freed.
      SDL_FreeWAV(data);
      EXPECT_EQ(format.freq, 22050);
      EXPECT_EQ(format.channels, 1);
      EXPECT_EQ(format.format, AUDIO_S16LSB);
      // Two bytes a sample and one channel, as expected above: 441000 bytes are 220500 samples, or
      // 10 seconds at 22050 a second.
      const double seconds = bytes / 2.0 / format.freq;
      EXPECT_GE(seconds, kind.shortest);
      EXPECT_LE(seconds, kind.longest);
    }
  }
}

// --- SDL_mixer backend (no sound card: the dummy driver) -----------------------------------

class SdlMixerAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    // Copied into a string at once, since the setenv below may invalidate the pointer getenv
    // returned.
    if (driver) savedDriver = driver;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Log::SetPlatformSinkEnabled(false);
    Log::ClearRecent();
  }
  void TearDown() override {
    // The optional tells a variable that was unset from one that was set but empty, so each is put
    // back as it was. The environment belongs to the whole process and would otherwise affect
    // later tests.
    if (savedDriver)
      setenv("SDL_AUDIODRIVER", savedDriver->c_str(), 1);
    else
      unsetenv("SDL_AUDIODRIVER");
    Log::SetPlatformSinkEnabled(true);
  }

  std::optional<std::string> savedDriver;
};

TEST_F(SdlMixerAudioTest, PlaysTheShippedSoundsAndActsOnTheMixer) {
  SdlMixerAudio audio;
  ASSERT_TRUE(audio.Open());
  // UsesDummyDriver tells of the fallback only; a dummy driver chosen through the environment
  // counts as a normal opening.
  EXPECT_FALSE(audio.UsesDummyDriver()) << "SDL_AUDIODRIVER=dummy opens directly";
  ASSERT_TRUE(audio.LoadManifest(kShippedManifest.string()));
  EXPECT_FALSE(Log::Contains("cannot load")) << "every shipped file loads";

  audio.PlayMusic("main");
  EXPECT_EQ(audio.CurrentTrack(), "main");
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  audio.PlayEffect("click");
  audio.PlayEffectGroup("levelup");
  // Channel -1 asks for the number of channels playing. The effects are short and run in real
  // time, so only one is required to be still sounding.
  EXPECT_GE(Mix_Playing(-1), 1);

  audio.PauseMusic();
  EXPECT_EQ(Mix_PausedMusic(), 1);
  audio.SetMusicMuted(true);
  // A volume of -1 only asks for the current value and changes nothing, here and in the Mix_Volume
  // calls below.
  EXPECT_EQ(Mix_VolumeMusic(-1), 0);
  audio.ResumeMusic();
  EXPECT_EQ(Mix_PausedMusic(), 0);
  EXPECT_EQ(Mix_VolumeMusic(-1), 0) << "un-pausing keeps the mute";
  audio.SetMusicMuted(false);
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);

  audio.SetEffectsMuted(true);
  EXPECT_EQ(Mix_Volume(0, -1), 0);
  audio.SetEffectsMuted(false);
  EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME);

  audio.StopMusic();
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  EXPECT_EQ(audio.CurrentTrack(), "");
}

TEST_F(SdlMixerAudioTest, TrackStartedWhilePausedWaitsForTheResume) {
  SdlMixerAudio audio;
  ASSERT_TRUE(audio.Open());
  ASSERT_TRUE(audio.LoadManifest(kShippedManifest.string()));
  audio.PlayMusic("main");
  audio.PauseMusic();
  audio.PlayMusic("tapping");
  // Mix_PlayingMusic does not look at the pause and also gives 1 for paused music. A 0 therefore
  // means that "main" was halted and "tapping" has not been started at all.
  EXPECT_EQ(Mix_PlayingMusic(), 0) << "the new track must not sound while paused";
  audio.ResumeMusic();
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_EQ(Mix_PausedMusic(), 0);
}

TEST_F(SdlMixerAudioTest, FallsBackToTheDummyDriverAndSaysSoOnce) {
  // Replaces the driver the fixture set; TearDown still restores the value from before the test.
  setenv("SDL_AUDIODRIVER", "nosuchdriver", 1);
  {
    // The backend is destroyed at the end of this scope, so the hint is read below after it has
    // closed.
    SdlMixerAudio audio;
    ASSERT_TRUE(audio.Open());
    EXPECT_TRUE(audio.UsesDummyDriver());
    EXPECT_EQ(LogLinesContaining("dummy driver"), 1u);
    ASSERT_TRUE(audio.LoadManifest(kShippedManifest.string()));
    audio.PlayMusic("tapping");
    EXPECT_EQ(Mix_PlayingMusic(), 1);
  }
  // The fallback is not left behind for the rest of the process.
  EXPECT_EQ(SDL_GetHint(SDL_HINT_AUDIODRIVER), std::string("nosuchdriver"));
}

TEST_F(SdlMixerAudioTest, MissingSoundFileIsLoggedWithItsPathAndPlaysNothing) {
  SdlMixerAudio audio;
  ASSERT_TRUE(audio.Open());
  const auto missing = std::filesystem::temp_directory_path() / "audio_test_missing_track.wav";
  SoundLibrary library;
  library.AddTrack("lost", missing);
  library.AddEffect("lostEffect", missing);
  audio.SetLibrary(library);
  // One entry for each name, though both share a file. They are logged by SetLibrary, before
  // anything is played.
  EXPECT_EQ(LogLinesContaining(missing.string()), 2u);

  audio.PlayMusic("lost");
  audio.PlayEffect("lostEffect");
  // The current track is what was asked for, not what can be heard: it is set even though its file
  // did not load.
  EXPECT_EQ(audio.CurrentTrack(), "lost");
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  EXPECT_EQ(Mix_Playing(-1), 0);
  EXPECT_FALSE(Log::Contains("no music track named")) << "the name itself is known";
}

TEST_F(SdlMixerAudioTest, TrackPlayedBeforeOpenSoundsOnceOpened) {
  SdlMixerAudio audio;
  audio.SetLibrary(SoundLibrary::Load(kShippedManifest));
  // Before the opening only the state changes. The track is remembered and started by Open,
  // whereas the effect after it is simply lost.
  audio.PlayMusic("main");
  audio.PlayEffect("click");  // nothing to play it on yet; must not crash
  EXPECT_EQ(audio.CurrentTrack(), "main");
  ASSERT_TRUE(audio.Open());
  EXPECT_EQ(Mix_PlayingMusic(), 1);
}

// Opened on a thread of its own, as the game does: the calls made meanwhile only change the
// state, and the opening, once taken over, plays what should be heard by then. With no usable
// driver the silent one takes over the same way.
TEST_F(SdlMixerAudioTest, OpenedInTheBackgroundPlaysWhatWasAskedMeanwhile) {
  for (const char* driver : {"dummy", "nosuchdriver"}) {
    SCOPED_TRACE(driver);
    setenv("SDL_AUDIODRIVER", driver, 1);
    Log::ClearRecent();
    // Declared inside the loop, so the first driver's backend is closed before the second driver
    // is opened.
    SdlMixerAudio audio;
    ASSERT_TRUE(audio.LoadManifest(kShippedManifest.string()));
    audio.OpenInBackground();
    // The backend counts as opening until the result is taken over, even if the thread has already
    // finished, so this does not depend on timing.
    EXPECT_TRUE(audio.IsOpening());
    audio.PlayMusic("tapping");
    audio.SetEffectsMuted(true);
    audio.PlayEffect("click");  // nothing to play it on yet; must not crash
    // Waits for the opening thread and then applies the state gathered meanwhile: "tapping" starts
    // and the effects' mute reaches the mixer.
    ASSERT_TRUE(audio.FinishOpening());
    EXPECT_FALSE(audio.IsOpening());
    EXPECT_TRUE(audio.IsOpen());
    // Only the unusable driver leads to the fallback and its single log entry; "dummy" opens
    // directly and logs none.
    EXPECT_EQ(audio.UsesDummyDriver(), std::string(driver) != "dummy");
    EXPECT_EQ(LogLinesContaining("dummy driver"), std::string(driver) != "dummy" ? 1u : 0u);
    EXPECT_FALSE(Log::Contains("cannot load")) << "every shipped file loads on the opening thread";
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_Volume(0, -1), 0) << "the mute asked for meanwhile holds";
    audio.PlayEffect("click");
    EXPECT_EQ(Mix_Playing(-1), 0) << "muted effects do not sound";
    EXPECT_EQ(SDL_GetHint(SDL_HINT_AUDIODRIVER), std::string(driver)) << "no fallback is left behind";
  }
}

// Poll never waits: it takes the opening over only once it has finished.
TEST_F(SdlMixerAudioTest, PollTakesTheOpeningOverOnceItHasFinished) {
  SdlMixerAudio audio;
  // No library is set, so only the opening itself is at work. Poll is asked again every
  // millisecond until it returns true, and that same call has already switched the backend from
  // opening to open.
  audio.OpenInBackground();
  while (!audio.Poll()) SDL_Delay(1);
  EXPECT_FALSE(audio.IsOpening());
  EXPECT_TRUE(audio.IsOpen());
}

}  // namespace
