/*
 * Runs automation commands against the host, one at a time. Pump reads lines and passes each
 * parsed command to Execute until one has to wait; FrameDone then counts that wait down frame by
 * frame, and Complete clears it and replies, so that the next Pump can read on. Replies go to out_
 * and failures to errors_; a failure ends the run in Script mode, while in the other mode it is
 * also sent as a JSON reply and the run goes on. Once ended_ is set, Pump reads no more lines.
 */
#include "engine/automation/AutomationRunner.h"

#include "engine/core/Log.h"

#include <ostream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/automation/NodePath.h"
#include "engine/core/BoundedJson.h"
#include "engine/automation/NodeTreeJson.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/PointerRouter.h"

namespace engine {

namespace {
// Labels may hold broken UTF-8 from a save; a reply must still be one valid line.
template <typename Json>
std::string OneLine(const Json& json) {
  // Indent -1 keeps the output on one line, and line breaks inside strings are escaped. The
  // replace handler puts U+FFFD where bytes are not valid UTF-8; the default handler would throw.
  return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
// Whether `a` is drawn after `b`, over it: depth first, a node before its children, later
// siblings on top (the order of the pointer's raycast too).
bool DrawnOver(const Node& a, const Node& b) {
  // Both lists run from the root down to the node, so their common beginning is the ancestors the
  // two share.
  std::vector<const Node*> fromA, fromB;
  for (const Node* n = &a; n; n = n->Parent()) fromA.insert(fromA.begin(), n);
  for (const Node* n = &b; n; n = n->Parent()) fromB.insert(fromB.begin(), n);
  size_t shared = 0;
  while (shared < fromA.size() && shared < fromB.size() && fromA[shared] == fromB[shared]) ++shared;
  if (shared == fromA.size()) return false;  // a is b or one of its parents: drawn before it
  if (shared == fromB.size()) return true;   // a lies inside b
  // Here the paths part below a common parent, so the sibling order decides. With a = root/A/x and
  // b = root/B, A at index 0 and B at 1, shared is 1 and 0 > 1 is false: x lies under B.
  return fromA[shared]->SiblingIndex() > fromB[shared]->SiblingIndex();
}

}  // namespace

AutomationRunner::AutomationRunner(AutomationHost& host, std::unique_ptr<CommandSource> source, Mode mode,
                                   std::ostream& out, std::ostream& errors)
    : host_(host), source_(std::move(source)), mode_(mode), out_(out), errors_(errors) {}

// Reports a rise of the log's error count since the last look, once: several errors logged in
// between give one failure with the last message. It is put down to the command executed last, and
// clearing wait_ makes the failure take the place of that command's "ok".
bool AutomationRunner::FailedOnLoggedError() {
  if (!failOnLoggedErrors_ || ended_) return false;
  const unsigned long long count = Log::ErrorCount();
  if (count <= errorsSeen_) return false;
  errorsSeen_ = count;
  wait_ = WaitKind::None;
  Fail(commandLine_, commandText_, "an error was logged: " + Log::LastError());
  return true;
}

void AutomationRunner::Pump(bool block) {
  while (!ended_ && wait_ == WaitKind::None) {
    // Looked at before the next line is read, while commandLine_ still names the command that was
    // running when the error was logged.
    if (FailedOnLoggedError()) return;
    std::string line;
    const CommandSource::Status status = source_->Next(line, block);
    if (status == CommandSource::Status::NotYet) return;
    if (status == CommandSource::Status::Ended) {
      ended_ = true;
      return;
    }
    // Blank lines and comments count too, so the number matches the line in the source.
    ++lineNumber_;
    AutomationCommand command;
    std::string error;
    switch (AutomationCommand::Parse(line, lineNumber_, command, error)) {
      case AutomationCommand::ParseStatus::Nothing: break;
      case AutomationCommand::ParseStatus::Error: {
        // Parse leaves command unset on an error, so the raw line is echoed, without the '\r' of a
        // CRLF ending.
        std::string_view text = line;
        while (!text.empty() && (text.back() == '\r' || text.back() == ' ')) text.remove_suffix(1);
        Fail(lineNumber_, text, error);
        break;
      }
      case AutomationCommand::ParseStatus::Command: Execute(command); break;
    }
  }
}

void AutomationRunner::FrameDone(double seconds) {
  if (FailedOnLoggedError()) return;
  switch (wait_) {
    case WaitKind::None: return;
    case WaitKind::Frames:
      // "frames 3" completes on the third call.
      if (--framesLeft_ <= 0) Complete("ok");
      return;
    case WaitKind::Seconds:
      secondsLeft_ -= seconds;
      // The tolerance absorbs rounding: ten frames of 0.1 leave about 1e-16 of a one-second wait,
      // which would otherwise cost an eleventh frame.
      if (secondsLeft_ <= 1e-9) Complete("ok");
      return;
    case WaitKind::InputDispatched: {
      auto* router = host_.GameScene().FindService<PointerRouter>();
      // A tap or drag is finished when the router's queue is empty, however many frames that
      // takes; with no router there is nothing left to wait for.
      if (!router || !router->HasQueuedInput()) Complete("ok");
      return;
    }
  }
}

void AutomationRunner::Complete(const std::string& reply) {
  wait_ = WaitKind::None;
  Reply(reply);
}

// The flush lets a program reading through a pipe see the reply at once.
void AutomationRunner::Reply(const std::string& line) { out_ << line << '\n' << std::flush; }

// Does not touch wait_: callers fail before a wait is set, or clear it first as
// FailedOnLoggedError does.
void AutomationRunner::Fail(int line, std::string_view text, const std::string& message) {
  // A long line is echoed by its beginning: the report stays one short line on both streams.
  const std::string report = source_->Name() + ":" + std::to_string(line) + ": " +
                             BoundedJson::Shorten(text, AutomationCommand::kEchoedBytes) + ": " + message;
  errors_ << report << '\n' << std::flush;
  if (mode_ == Mode::Script) {
    failed_ = true;
    ended_ = true;
  } else {
    Reply(OneLine(nlohmann::json{{"error", report}}));
  }
}

// Each command either replies or fails at once, or sets wait_ and leaves the reply to FrameDone.
void AutomationRunner::Execute(const AutomationCommand& command) {
  using Kind = AutomationCommand::Kind;
  Scene& scene = host_.GameScene();
  // Kept because an error may be logged frames later, when the command object itself is gone.
  commandLine_ = command.line;
  commandText_ = command.text;
  auto fail = [&](const std::string& message) { Fail(command.line, command.text, message); };

  switch (command.kind) {
    case Kind::Tap:
    case Kind::Drag: {
      std::string error;
      Node* node = NodePath::Resolve(scene, command.path, error);
      if (!node) return fail(error);
      if (!node->ActiveInHierarchy()) return fail("node " + AutomationCommand::Quoted(command.path) + " is not active");
      // A paused application takes no input; the press would wait for the resume.
      if (host_.IsPaused()) return fail("the application is paused ('resume' first)");
      PointerRouter& router = scene.Service<PointerRouter>();
      const bool reaches = command.kind == Kind::Tap ? router.Tap(node)
                                                     : router.Drag(node, command.point, DragSteps);
      if (!reaches) {
        // Not an error: a finger there would hit the same thing. What takes the press lies
        // either over the node (it covers it) or under it (the node takes no taps itself).
        const Node* top = router.Raycast(node->WorldRect().Center());
        std::string note = "nothing at the node's centre takes pointer hits";
        // A hit drawn over the node covers it; any other hit means the node itself let the press
        // through.
        if (top && DrawnOver(*top, *node))
          note = "the node's centre is covered by " + AutomationCommand::Quoted(NodePath::Of(scene, *top));
        else if (top)
          note = "the node takes no taps at its centre; the press goes to " +
                 AutomationCommand::Quoted(NodePath::Of(scene, *top)) + " beneath it";
        errors_ << source_->Name() << ":" << command.line << ": "
                << BoundedJson::Shorten(command.text, AutomationCommand::kEchoedBytes) << ": note: " << note << '\n'
                << std::flush;
      }
      // Also set when only a note was written, so such a command still ends in "ok".
      wait_ = WaitKind::InputDispatched;
      return;
    }
    case Kind::Wait:
      // Without this shortcut a wait of zero would still cost one frame, as only FrameDone
      // completes waits.
      if (command.seconds <= 0) return Reply("ok");
      secondsLeft_ = command.seconds;
      wait_ = WaitKind::Seconds;
      return;
    case Kind::Frames:
      if (command.frames <= 0) return Reply("ok");
      framesLeft_ = command.frames;
      wait_ = WaitKind::Frames;
      return;
    case Kind::Pause:
      host_.SetPaused(true);
      return Reply("ok");
    case Kind::Resume:
      host_.SetPaused(false);
      return Reply("ok");
    case Kind::Tree: return Reply(OneLine(NodeTreeJson::Of(scene)));
    case Kind::State: return Reply(OneLine(host_.StateJson()));
    case Kind::Shot: {
      std::string error;
      if (!host_.SaveScreenshot(command.file, error)) return fail(error);
      return Reply("ok");
    }
    case Kind::Quit:
      // Replies before telling the host, so the answer is already flushed when quitting begins.
      // Setting ended_ also stops later logged errors from failing the run.
      Reply("ok");
      quit_ = true;
      ended_ = true;
      host_.RequestQuit();
      return;
  }
}

}  // namespace engine
