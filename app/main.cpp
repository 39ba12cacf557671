// The game binary: argument parsing, the display (a window or headless), the frame loop and
// the automation interface.
#include <SDL.h>
#include <signal.h>

#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <nlohmann/json.hpp>

#include "GameBoot.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/SdlMixerAudio.h"
#include "engine/automation/AutomationRunner.h"
#include "engine/automation/CommandSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/PointerRouter.h"
#include "engine/platform/ApplicationPause.h"
#include "engine/platform/DebugConsole.h"
#include "engine/platform/sdl/SdlDisplay.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextRasterizer.h"
#include "engine/template/Assets.h"
#include "engine/ui/Image.h"

namespace {

using Clock = std::chrono::steady_clock;

enum ExitCode { ExitOk = 0, ExitStartFailed = 1, ExitUsage = 2, ExitScriptFailed = 3 };
// Ended by a signal, after saving: the shell's convention, 128 + the signal's number.
constexpr int ExitSignalBase = 128;

// SIGINT or SIGTERM, once one came: the frame loop turns it into the normal end (pause, save,
// close). Nothing else may be done in a handler.
volatile std::sig_atomic_t stopSignal = 0;

extern "C" void OnStopSignal(int signal) {
  if (stopSignal != 0) {
    // A second one while the first is being served: the player insists, end at once.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
    return;
  }
  stopSignal = signal;
}

void InstallStopSignals() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no restart: a poll of the input wakes up at once
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

constexpr const char* Usage =
    "usage: game [options]\n"
    "  --headless        no window: dummy video and audio, simulated time as fast as possible\n"
    "  --save PATH       the save file (default: save.db in the user's data directory)\n"
    "  --script FILE     run automation commands from FILE (stops with exit code 3 at an error)\n"
    "  --automation      read automation commands from standard input, one per line\n"
    "  --strict          with --script or --automation: any error the game logs fails the run (exit 3)\n"
    "  --assets DIR      the assets folder\n"
    "  --frames N        end after N frames\n"
    "  --window WxH      window size (default: 450x800, smaller on a small display)\n"
    "  --software        draw with the software renderer in the window too\n"
    "  --help            this text\n"
    "automation commands: tap NODE_PATH | drag NODE_PATH X Y | wait SECONDS | frames N | pause |\n"
    "  resume | tree | state | shot FILE.png | quit     (# starts a comment line)\n";

struct AppOptions {
  bool headless = false;
  std::string savePath;
  std::string script;
  bool automation = false;
  bool strict = false;
  std::string assets;
  long frames = -1;
  int windowWidth = 0;
  int windowHeight = 0;
  bool software = false;
  bool help = false;
};

bool ParseArguments(int argc, char** argv, AppOptions& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = argument + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string text;
    if (argument == "--headless") {
      options.headless = true;
    } else if (argument == "--save") {
      if (!value(options.savePath)) return false;
      if (options.savePath.empty()) return error = "--save needs a file name", false;
    } else if (argument == "--script") {
      if (!value(options.script)) return false;
    } else if (argument == "--automation") {
      options.automation = true;
    } else if (argument == "--strict") {
      options.strict = true;
    } else if (argument == "--assets") {
      if (!value(options.assets)) return false;
    } else if (argument == "--frames") {
      if (!value(text)) return false;
      char* end = nullptr;
      options.frames = std::strtol(text.c_str(), &end, 10);
      if (text.empty() || *end || options.frames < 1) return error = "--frames needs a whole number above 0", false;
    } else if (argument == "--window") {
      if (!value(text)) return false;
      if (std::sscanf(text.c_str(), "%dx%d", &options.windowWidth, &options.windowHeight) != 2 ||
          options.windowWidth < 90 || options.windowHeight < 160)
        return error = "--window needs a size like 450x800 (at least 90x160)", false;
    } else if (argument == "--software") {
      options.software = true;
    } else if (argument == "--help" || argument == "-h") {
      options.help = true;
    } else {
      error = "unknown option '" + argument + "'";
      return false;
    }
  }
  if (!options.script.empty() && options.automation) {
    error = "--script and --automation cannot be used together";
    return false;
  }
  if (options.strict && options.script.empty() && !options.automation) {
    error = "--strict needs --script or --automation";
    return false;
  }
  return true;
}

std::string DefaultSavePath() {
  char* folder = SDL_GetPrefPath("idletap", "game");
  if (!folder) return "save.db";
  std::string path = std::string(folder) + "save.db";
  SDL_free(folder);
  return path;
}

class App : public engine::AutomationHost {
 public:
  App(const AppOptions& options, std::unique_ptr<engine::ScriptSource> script, Clock::time_point launched)
      : options_(options), script_(std::move(script)), launched_(launched) {}

  int Run();

  engine::Scene& GameScene() override { return *scene_; }
  bool IsPaused() const override { return pause_->Paused(); }
  void SetPaused(bool paused) override {
    if (paused && input_) input_->CancelAll();
    pause_->Set(engine::ApplicationPause::Automation, paused);
  }
  bool SaveScreenshot(const std::string& file, std::string& error) override;
  nlohmann::json StateJson() override { return GameBoot::StateJson(); }
  void RequestQuit() override { quit_ = true; }

 private:
  bool Open(std::string& error);
  void RunFrame(float deltaTime, bool draw);
  void HandleEvents();
  void ApplyProcessRequests();
  void LoopHeadless();
  void LoopWindowed();
  void Close();

  AppOptions options_;
  std::unique_ptr<engine::ScriptSource> script_;
  Clock::time_point launched_;
  std::unique_ptr<engine::SdlDisplay> display_;
  std::unique_ptr<engine::FontLibrary> fonts_;
  std::unique_ptr<engine::TextRasterizer> text_;
  std::unique_ptr<engine::SpriteLibrary> sprites_;
  std::unique_ptr<engine::Renderer> renderer_;
  std::unique_ptr<engine::SdlMixerAudio> audio_;
  std::unique_ptr<engine::Scene> scene_;
  std::unique_ptr<engine::ApplicationPause> pause_;
  std::unique_ptr<engine::SdlInput> input_;
  std::unique_ptr<engine::AutomationRunner> runner_;
  double simulatedSeconds_ = 0;
  long frames_ = 0;
  bool quit_ = false;
  bool firstFrameReported_ = false;
  bool contentDrawn_ = false;  // a frame showed something (windows fade in from nothing)
  bool gameStarted_ = false;
};

bool App::Open(std::string& error) {
  using namespace engine;
  if (!options_.assets.empty()) {
    if (!std::filesystem::is_directory(options_.assets)) {
      error = "--assets names '" + options_.assets + "', which is not a folder";
      return false;
    }
    Assets::SetRoot(options_.assets);
  }

  SdlDisplay::Options displayOptions;
  displayOptions.headless = options_.headless;
  displayOptions.width = options_.windowWidth;
  displayOptions.height = options_.windowHeight;
  displayOptions.forceSoftware = options_.software;
  display_ = SdlDisplay::Open(displayOptions, error);
  if (!display_) return false;
  Log::Info("display: " + display_->Describe());

  fonts_ = std::make_unique<FontLibrary>();
  text_ = std::make_unique<TextRasterizer>(*fonts_);
  sprites_ = std::make_unique<SpriteLibrary>(*text_);
  sprites_->LoadFolder(Assets::PathOf("sprites").string());
  renderer_ = std::make_unique<Renderer>(display_->Renderer(), *sprites_, *text_);
  renderer_->InstallNativeSizeProvider();
  renderer_->SetSoftwareTarget(display_->HeadlessSurface());

  // Sound opens on a thread of its own: the first frame does not wait for it (RunFrame takes it
  // over once it is ready; until then the channels only keep their state).
  audio_ = std::make_unique<SdlMixerAudio>();
  audio_->LoadManifest(Assets::PathOf("sounds/sounds.json").string());
  audio_->OpenInBackground();
  AudioManager::Install(audio_.get());

  scene_ = std::make_unique<Scene>();
  // Headless, real time is the simulated time, so rules measured in real seconds hold in a
  // run that simulates an hour in a few seconds.
  if (options_.headless) scene_->SetRealClock([this] { return simulatedSeconds_; });
  pause_ = std::make_unique<ApplicationPause>(*scene_);
  PointerRouter& router = scene_->Service<PointerRouter>();
  if (!options_.headless)
    input_ = std::make_unique<SdlInput>(
        router,
        [this](float x, float y) {
          const SDL_FPoint output = display_->WindowToOutput(x, y);
          return renderer_->Mapping().ToCanvas(output.x, output.y);
        },
        [this] { return display_->WindowSize(); });

  GameBootOptions boot;
  boot.assetsRoot = options_.assets;
  boot.savePath = options_.savePath.empty() ? DefaultSavePath() : options_.savePath;
  Log::Info("save: " + boot.savePath);
  if (!GameBoot::Start(*scene_, boot, error)) return false;
  gameStarted_ = true;

  if (script_) {
    runner_ = std::make_unique<AutomationRunner>(*this, std::move(script_), AutomationRunner::Mode::Script, std::cout,
                                                 std::cerr);
  } else if (options_.automation) {
    runner_ = std::make_unique<AutomationRunner>(*this, std::make_unique<StreamSource>(),
                                                 AutomationRunner::Mode::Interactive, std::cout, std::cerr);
  }
  if (runner_) runner_->FailOnLoggedErrors(options_.strict);
  return true;
}

bool App::SaveScreenshot(const std::string& file, std::string& error) {
  engine::SurfacePtr picture = renderer_->DrawToSurface(*scene_);
  if (!picture) {
    error = "cannot draw the screenshot";
    return false;
  }
  const std::filesystem::path path(file);
  std::error_code ignored;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
  if (!engine::SavePng(picture.get(), file)) {
    error = "cannot write the screenshot " + engine::AutomationCommand::Quoted(file);
    return false;
  }
  return true;
}

void App::ApplyProcessRequests() {
  if (scene_->screenNeverSleeps) {
    if (SDL_IsScreenSaverEnabled()) SDL_DisableScreenSaver();
  } else if (!SDL_IsScreenSaverEnabled()) {
    SDL_EnableScreenSaver();
  }
  if (scene_->quitRequested) quit_ = true;
}

void App::RunFrame(float deltaTime, bool draw) {
  const SDL_Point output = display_->OutputSize();
  if (output.x != renderer_->Mapping().outputWidth || output.y != renderer_->Mapping().outputHeight)
    renderer_->SetOutputSize(output.x, output.y);
  if (audio_->IsOpening()) audio_->Poll();
  scene_->BeginFrame(deltaTime);
  if (draw) {
    renderer_->Draw(*scene_);
    display_->Present();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - launched_).count();
    char buffer[80];
    if (!firstFrameReported_) {
      firstFrameReported_ = true;
      std::snprintf(buffer, sizeof buffer, "first frame drawn %.1f ms after launch", ms);
      engine::Log::Info(buffer);
    }
    const engine::Renderer::Stats& drawn = renderer_->LastFrame();
    // Windows fade in from nothing: a frame shows something once a graphic is drawn at half its
    // opacity or more.
    if (!contentDrawn_ && drawn.visible > 0) {
      contentDrawn_ = true;
      std::snprintf(buffer, sizeof buffer, "first frame with content drawn %.1f ms after launch", ms);
      engine::Log::Info(buffer);
    }
  } else if (!contentDrawn_ && renderer_->CountVisible(*scene_) > 0) {
    // Headless, nobody sees the frames: the first one that would show something is found by a
    // walk of the tree, without rasterising it.
    contentDrawn_ = true;
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - launched_).count();
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "first frame with content reached %.1f ms after launch (not drawn)", ms);
    engine::Log::Info(buffer);
  }
  scene_->EndFrame();
  ++frames_;
  ApplyProcessRequests();
  if (options_.frames > 0 && frames_ >= options_.frames) quit_ = true;
}

void App::HandleEvents() {
  using engine::ApplicationPause;
  using engine::PlatformRequest;
  if (stopSignal != 0) quit_ = true;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (!input_) {
      // Headless: only an interrupt (Ctrl+C) matters.
      if (event.type == SDL_QUIT) quit_ = true;
      continue;
    }
    const engine::PlatformEvent result = input_->Handle(event);
    auto pauseFor = [&](ApplicationPause::Reason reason, bool holds) {
      if (holds) input_->CancelAll();
      pause_->Set(reason, holds);
    };
    switch (result.request) {
      case PlatformRequest::Quit: quit_ = true; break;
      case PlatformRequest::Focus: pauseFor(ApplicationPause::Focus, result.on); break;
      case PlatformRequest::Minimised: pauseFor(ApplicationPause::Minimised, result.on); break;
      case PlatformRequest::Background: pauseFor(ApplicationPause::Background, result.on); break;
      case PlatformRequest::OutputResized:
      case PlatformRequest::Exposed:
        // While paused nothing steps, but the window still shows the game as it was.
        if (pause_->Paused()) {
          const SDL_Point output = display_->OutputSize();
          renderer_->SetOutputSize(output.x, output.y);
          renderer_->Draw(*scene_);
          display_->Present();
        }
        break;
      case PlatformRequest::ToggleConsole:
        // A developer's shortcut to the log panel the game otherwise opens from its console button.
        if (auto* console = scene_->FindObjectOfType<engine::DebugConsole>(true))
          console->TogglePanel();
        else
          engine::Log::Info("debug console: this scene has none");
        break;
      default: break;
    }
  }
}

void App::LoopHeadless() {
  constexpr double FrameTime = 1.0 / 60.0;
  while (!quit_) {
    HandleEvents();
    if (quit_) break;
    if (runner_) {
      if (!runner_->Waiting()) runner_->Pump(true);
      if (runner_->Ended() && !runner_->Waiting()) break;
      // Time passes only while a command waits for it.
      if (!runner_->Waiting()) continue;
    }
    // Headless, only the first frame is drawn, and screenshots.
    if (!pause_->Paused()) RunFrame(static_cast<float>(FrameTime), false);
    simulatedSeconds_ += FrameTime;
    if (runner_) runner_->FrameDone(FrameTime);
  }
}

void App::LoopWindowed() {
  Clock::time_point last = Clock::now();
  while (!quit_) {
    HandleEvents();
    if (quit_) break;
    if (runner_ && !runner_->Ended()) runner_->Pump(false);
    if (runner_ && (runner_->Failed() || runner_->QuitRequested())) break;

    const Clock::time_point now = Clock::now();
    const double elapsed = std::chrono::duration<double>(now - last).count();
    last = now;
    if (pause_->Paused()) {
      // Nothing steps while paused; wake for events now and then.
      SDL_WaitEventTimeout(nullptr, 50);
      if (runner_) runner_->FrameDone(elapsed);
      continue;
    }
    const float deltaTime = static_cast<float>(std::min<double>(elapsed, engine::Scene::MaxFrameTime));
    RunFrame(deltaTime, true);
    if (runner_) runner_->FrameDone(elapsed);

    // The frame limiter: vsync may run faster than the game asks (or not at all).
    const int rate = scene_->targetFrameRate > 0 ? scene_->targetFrameRate : 60;
    const Clock::time_point due = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
    if (Clock::now() < due) std::this_thread::sleep_until(due);
  }
}

void App::Close() {
  if (scene_ && gameStarted_) {
    // Closing counts as a pause, so the game saves; nothing steps after it.
    if (input_) input_->CancelAll();
    pause_->Set(engine::ApplicationPause::Closing, true);
    GameBoot::Shutdown();
  }
  runner_.reset();
  input_.reset();
  pause_.reset();
  scene_.reset();
  // The save is durable by now. Closing the audio device would wait for SDL's audio thread to
  // sleep through its period (or for an opening still under way), for nothing: the process
  // ends right after Close (see EndProcess), and the system reclaims the device.
  engine::AudioManager::Uninstall(audio_.get());
  (void)audio_.release();
  engine::Image::nativeSizeProvider = nullptr;
  renderer_.reset();
  sprites_.reset();
  text_.reset();
  fonts_.reset();
  display_.reset();
}

int App::Run() {
  std::string error;
  if (!Open(error)) {
    std::cerr << "game: " << error << "\n";
    Close();
    return ExitStartFailed;
  }
  // The first frame, drawn, before any command: scripts start from what a player first sees.
  RunFrame(1.0f / 60.0f, true);
  if (options_.headless) simulatedSeconds_ += 1.0 / 60.0;
  if (options_.headless)
    LoopHeadless();
  else
    LoopWindowed();
  const bool failed = runner_ && runner_->Failed();
  Close();
  if (stopSignal != 0) return ExitSignalBase + stopSignal;
  return failed ? ExitScriptFailed : ExitOk;
}

}  // namespace

int main(int argc, char** argv) {
  const Clock::time_point launched = Clock::now();
  AppOptions options;
  std::string error;
  if (!ParseArguments(argc, argv, options, error)) {
    std::cerr << "game: " << error << "\n" << Usage;
    return ExitUsage;
  }
  if (options.help) {
    std::cout << Usage;
    return ExitOk;
  }
  // A script that cannot be used is a wrong option: refused before the game (and its save) is
  // touched.
  std::unique_ptr<engine::ScriptSource> script;
  if (!options.script.empty()) {
    script = engine::ScriptSource::FromFile(options.script, error);
    if (!script) {
      std::cerr << "game: " << error << "\n";
      return ExitUsage;
    }
  }
  if (options.headless) {
    // Before SDL starts: no display and no sound card needed.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  // A driver that stops reading our replies must not kill the game before it saves.
  std::signal(SIGPIPE, SIG_IGN);
  // Our own handlers, before SDL starts (it leaves a handler it finds alone): the frame loop ends
  // on the flag in every mode, and the exit code tells that a signal ended the run.
  InstallStopSignals();
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    std::cerr << "game: cannot start SDL: " << SDL_GetError() << "\n";
    return ExitStartFailed;
  }
  int code = ExitOk;
  {
    App app(options, std::move(script), launched);
    code = app.Run();
  }
  // Not SDL_Quit: it would close the audio device that Close leaves open and wait for its thread.
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  std::_Exit(code);
}
