// SDL events as the platform layer turns them into pointers and lifecycle requests, and the
// application pause built from overlapping reasons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioManager.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/Scene.h"
#include "engine/input/PointerRouter.h"
#include "engine/platform/ApplicationPause.h"
#include "engine/platform/sdl/SdlDisplay.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/render/Renderer.h"
#include "ui/UiTestSupport.h"

using namespace engine;

namespace {

// Positions are window pixels. The which field names the source device; SDL_TOUCH_MOUSEID there
// marks a mouse event that SDL derived from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event MouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, unlike the pixels of mouse
// events. The touchId stays zero unless a test sets it.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// Window events share one type, and the kind of change sits in a second field.
SDL_Event Window(Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  return e;
}

SDL_Event OfType(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

// A 450 x 800 window over the canvas, and four pads side by side that record the pointers.
class SdlInputTest : public ::testing::Test {
 protected:
  // The input gets two callbacks: one maps window points to the canvas, the other gives the window
  // size, which turns finger fractions into pixels. The log's default initialiser runs before this
  // constructor's body, so the recorders receive a valid pointer.
  SdlInputTest()
      : mapping_(CanvasMapping::Fit(450, 800)),
        input_(scene_.Service<PointerRouter>(), [this](float x, float y) { return mapping_.ToCanvas(x, y); },
               [] { return SDL_Point{450, 800}; }) {
    // Pad i covers canvas x from i * 180 to i * 180 + 180, so the four fill the 720-wide canvas.
    // At 1.6 canvas units per window pixel, each pad is 112.5 pixels wide.
    for (int i = 0; i < 4; ++i) {
      Node* pad = uitest::MakeImage(scene_.Root(), "pad" + std::to_string(i), {i * 180.0f, 0, 180, 1280});
      pad->AddComponent<uitest::Recorder>(log_);
    }
  }

  // The log is emptied before the step, so the result holds what this step delivered. Anything
  // delivered directly inside Handle would be lost here.
  std::vector<std::string> Frame() {
    log_->clear();
    scene_.Step(1 / 60.0f);
    return *log_;
  }

  Scene scene_;
  CanvasMapping mapping_;
  SdlInput input_;
  // Shared with the recorders on the pads, so it lives as long as any of them.
  std::shared_ptr<std::vector<std::string>> log_ = std::make_shared<std::vector<std::string>>();
};

TEST_F(SdlInputTest, LeftMouseButtonIsTheMousePointerAtTheMappedPoint) {
  // Window x 300 of 450 is canvas x 480: the third pad.
  input_.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 300, 400));
  // Press and release both arrive before a frame runs, and the step still delivers down, up and
  // click in order. The mouse is pointer -1.
  input_.Handle(MouseButton(SDL_MOUSEBUTTONUP, 300, 400));
  EXPECT_EQ(Frame(), (std::vector<std::string>{"down:pad2:-1", "up:pad2:-1", "click:pad2:-1"}));
  // Right button and the mouse events SDL makes up from touches are left alone.
  input_.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 300, 400, 0, SDL_BUTTON_RIGHT));
  // A touch already arrives as finger events, so accepting its derived mouse event would press
  // twice.
  input_.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 300, 400, SDL_TOUCH_MOUSEID));
  EXPECT_TRUE(Frame().empty());
  EXPECT_EQ(input_.HeldCount(), 0u);
}

// Window x 50 and 100 map to canvas 80 and 160, both inside pad 0, so the drag starts and ends on
// the same pad. Without a held button a move produces nothing.
TEST_F(SdlInputTest, MouseMovesCountOnlyWhileTheButtonIsDown) {
  input_.Handle(MouseMotion(50, 400));
  EXPECT_TRUE(Frame().empty());
  input_.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 50, 400));
  input_.Handle(MouseMotion(100, 400));
  input_.Handle(MouseButton(SDL_MOUSEBUTTONUP, 100, 400));
  const auto events = Frame();
  EXPECT_EQ(events.front(), "down:pad0:-1");
  EXPECT_NE(std::find(events.begin(), events.end(), "drag:pad0:-1"), events.end());
  EXPECT_NE(std::find(events.begin(), events.end(), "end:pad0:-1"), events.end());
}

TEST_F(SdlInputTest, FingersGetTheLowestFreeIdsAndWorkAtTheSameTime) {
  // Two fingers down on different pads in one frame, a third after the first lifts.
  input_.Handle(Finger(SDL_FINGERDOWN, 1001, 0.1f, 0.5f));
  input_.Handle(Finger(SDL_FINGERDOWN, 2002, 0.9f, 0.5f));
  EXPECT_EQ(Frame(), (std::vector<std::string>{"down:pad0:0", "down:pad3:1"}));
  EXPECT_EQ(input_.HeldCount(), 2u);
  input_.Handle(Finger(SDL_FINGERUP, 1001, 0.1f, 0.5f));
  // Id 0 is free again as soon as its finger lifts, even within the same frame, while id 1 is
  // still held. Fraction 0.3 is canvas 216, on pad 1.
  input_.Handle(Finger(SDL_FINGERDOWN, 3003, 0.3f, 0.5f));
  EXPECT_EQ(Frame(), (std::vector<std::string>{"up:pad0:0", "click:pad0:0", "down:pad1:0"}));
  // A finger that was never seen going down is ignored, and so are fingers made up from the
  // mouse.
  input_.Handle(Finger(SDL_FINGERUP, 4004, 0.5f, 0.5f));
  SDL_Event fromMouse = Finger(SDL_FINGERDOWN, 5005, 0.5f, 0.5f);
  // Marks the touch as derived from the mouse, which is already handled through its button events.
  fromMouse.tfinger.touchId = SDL_MOUSE_TOUCHID;
  input_.Handle(fromMouse);
  EXPECT_TRUE(Frame().empty());
}

TEST_F(SdlInputTest, CancelReleasesEveryHeldPointerWithoutAClick) {
  input_.Handle(Finger(SDL_FINGERDOWN, 7, 0.1f, 0.5f));
  input_.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 400, 400));
  // Delivers both presses first, so the next frame shows what the cancel alone causes.
  Frame();
  input_.CancelAll();
  const auto events = Frame();
  // Each pad hears its release, so nothing stays pressed, but no click follows although the
  // pointers did not move.
  EXPECT_EQ(events, (std::vector<std::string>{"up:pad0:0", "up:pad3:-1"}));
  EXPECT_EQ(input_.HeldCount(), 0u);
}

// For focus, minimising and background, on means the interrupting state has begun: losing focus
// gives true and regaining it false. Requests without an opposite expect true.
TEST_F(SdlInputTest, LifecycleEventsBecomeRequests) {
  struct Case {
    SDL_Event event;
    PlatformRequest request;
    bool on;
  };
  SDL_Event backquote{};
  backquote.type = SDL_KEYDOWN;
  backquote.key.keysym.sym = SDLK_BACKQUOTE;
  const Case cases[] = {
      {OfType(SDL_QUIT), PlatformRequest::Quit, true},
      {Window(SDL_WINDOWEVENT_CLOSE), PlatformRequest::Quit, true},
      {Window(SDL_WINDOWEVENT_FOCUS_LOST), PlatformRequest::Focus, true},
      {Window(SDL_WINDOWEVENT_FOCUS_GAINED), PlatformRequest::Focus, false},
      {Window(SDL_WINDOWEVENT_MINIMIZED), PlatformRequest::Minimised, true},
      {Window(SDL_WINDOWEVENT_RESTORED), PlatformRequest::Minimised, false},
      {OfType(SDL_APP_WILLENTERBACKGROUND), PlatformRequest::Background, true},
      {OfType(SDL_APP_DIDENTERFOREGROUND), PlatformRequest::Background, false},
      {OfType(SDL_APP_TERMINATING), PlatformRequest::Quit, true},
      {Window(SDL_WINDOWEVENT_SIZE_CHANGED), PlatformRequest::OutputResized, true},
      {Window(SDL_WINDOWEVENT_EXPOSED), PlatformRequest::Exposed, true},
      {backquote, PlatformRequest::ToggleConsole, true},
  };
  for (const Case& c : cases) {
    const PlatformEvent result = input_.Handle(c.event);
    EXPECT_EQ(result.request, c.request) << c.event.type;
    EXPECT_EQ(result.on, c.on) << c.event.type;
  }
}

// Counts the pause notifications a component hears.
struct PauseListener : Component {
  std::vector<bool> heard;
  void OnApplicationPause(bool paused) override { heard.push_back(paused); }
};

// Set returns whether the overall paused state changed, not whether the given reason did. Focus
// pauses, Minimised joins without effect, ending Focus leaves Minimised in force, and ending that
// resumes. The scene and the audio therefore each hear one pause and one resume.
TEST(ApplicationPauseTest, OverlappingReasonsPauseOnceAndResumeWhenTheLastEnds) {
  Scene scene;
  auto* listener = scene.CreateNode("listener")->AddComponent<PauseListener>();
  NullAudio audio;
  AudioManager::Install(&audio);
  ApplicationPause pause(scene);

  EXPECT_TRUE(pause.Set(ApplicationPause::Focus, true));
  EXPECT_FALSE(pause.Set(ApplicationPause::Minimised, true));
  EXPECT_FALSE(pause.Set(ApplicationPause::Focus, false)) << "still minimised";
  EXPECT_TRUE(pause.Paused());
  EXPECT_TRUE(scene.ApplicationPaused());
  EXPECT_TRUE(pause.Set(ApplicationPause::Minimised, false));
  EXPECT_FALSE(pause.Set(ApplicationPause::Minimised, false)) << "ending a reason twice changes nothing";
  EXPECT_FALSE(scene.ApplicationPaused());
  EXPECT_EQ(listener->heard, (std::vector<bool>{true, false}));
  EXPECT_EQ(audio.Calls(), (std::vector<std::string>{"OnApplicationPause true", "OnApplicationPause false"}));
  // The audio object is local to this test, so it is taken out of the manager before it goes out
  // of scope.
  AudioManager::Uninstall(&audio);
}

// The window keeps a 9:16 shape and is 450 x 800 where there is room. On a 738-high area the
// expected height 664 is nine tenths of it, and 664 * 9 / 16 = 373.5 gives width 373. At width 400
// the height is 400 * 16 / 9, cut to 711. An empty usable area falls back to the full default
// size.
TEST(SdlDisplayTest, DefaultWindowIsPortraitAndFitsTheDisplay) {
  struct Case {
    SDL_Rect usable;
    SDL_Point expected;
  };
  const Case cases[] = {
      {{0, 0, 1920, 1040}, {450, 800}},
      {{0, 0, 1024, 738}, {373, 664}},
      {{0, 0, 0, 0}, {450, 800}},
      // A narrow portrait screen: the width decides.
      {{0, 0, 400, 2000}, {400, 711}},
  };
  for (const Case& c : cases) {
    const SDL_Point size = SdlDisplay::DefaultWindowSize(c.usable);
    EXPECT_EQ(size.x, c.expected.x) << c.usable.w << "x" << c.usable.h;
    EXPECT_EQ(size.y, c.expected.y) << c.usable.w << "x" << c.usable.h;
  }
}

}  // namespace
