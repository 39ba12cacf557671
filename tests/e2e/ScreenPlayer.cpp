/*
 * Commands to the game go through Send, which turns a dead game or an error answer into GameFault,
 * so the callers need only compare the answer with "ok" or parse it. Look and State replace the
 * stored copies and add no game time. Tap, Drag and Wait call beforeTime first and add their
 * frames after the game has accepted the command.
 */
#include "ScreenPlayer.h"

#include <cmath>

namespace e2e {

std::string ScreenPlayer::Send(const std::string& command) {
  if (trace && command != "tree" && command != "state") *trace << Seconds() << " " << command << "\n";
  bool ok = false;
  std::string answer = game_.Send(command, ok);
  if (!ok) throw GameFault("'" + command + "': the game ended or stopped answering");
  if (answer.rfind("{\"error\"", 0) == 0) {
    const nlohmann::json error = nlohmann::json::parse(answer, nullptr, false);
    throw GameFault("'" + command + "': " + (error.is_discarded() ? answer : error["error"].get<std::string>()));
  }
  return answer;
}

const Screen& ScreenPlayer::Look() {
  nlohmann::json tree = nlohmann::json::parse(Send("tree"), nullptr, false);
  if (tree.is_discarded()) throw GameFault("'tree' did not answer JSON");
  // Node pointers taken from the former screen dangle from here on.
  screen_ = Screen(std::move(tree));
  return screen_;
}

const nlohmann::json& ScreenPlayer::State() {
  nlohmann::json state = nlohmann::json::parse(Send("state"), nullptr, false);
  if (state.is_discarded()) throw GameFault("'state' did not answer JSON");
  state_ = std::move(state);
  return state_;
}

void ScreenPlayer::Tap(const std::string& path) {
  if (beforeTime) beforeTime();
  if (Send("tap " + path) != "ok") throw GameFault("'tap " + path + "' did not answer ok");
  frames_ += 1;
  ++taps_;
}

void ScreenPlayer::Drag(const std::string& path, Point to) {
  if (beforeTime) beforeTime();
  const std::string command = "drag " + path + " " + std::to_string(to.x) + " " + std::to_string(to.y);
  if (Send(command) != "ok") throw GameFault("'" + command + "' did not answer ok");
  frames_ += DragFrames;
}

void ScreenPlayer::Wait(double seconds) {
  // 0.2 seconds become 12 frames; a wait that rounds to zero or is negative returns without
  // calling beforeTime.
  const long frames = std::lround(seconds * FramesPerSecond);
  if (frames <= 0) return;
  if (beforeTime) beforeTime();
  if (Send("frames " + std::to_string(frames)) != "ok") throw GameFault("'frames' did not answer ok");
  frames_ += frames;
}

}  // namespace e2e
