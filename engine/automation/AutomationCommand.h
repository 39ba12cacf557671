#pragma once
// One line of the automation language, parsed. The language, one command per line:
//   tap NODE_PATH          press and release at the node's centre
//   drag NODE_PATH X Y     press at the node's centre, move to canvas point (X, Y), release
//   wait SECONDS           let that much time pass (simulated headless, real in a window)
//   frames N               run N frames
//   pause / resume         the application pause, as when the app goes to the background
//   tree                   the active node tree as JSON
//   state                  the game's state as JSON
//   shot FILE.png          a screenshot of the canvas
//   quit                   pause (the game saves) and end
// Blank lines and lines whose first non-blank character is '#' are ignored.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

struct AutomationCommand {
  // Bounds of the numbers. Past about 1e14 seconds a countdown by frames no longer changes, so
  // a longer wait would never end; ten million seconds (115 days) is more than any play needs.
  static constexpr double kMaxWaitSeconds = 1e7;
  static constexpr long kMaxFrames = 1'000'000'000;
  // A line longer than this is refused before it is read as a command (no path, file name or
  // number comes near it).
  static constexpr size_t kMaxLineBytes = 4096;
  // Messages echo at most this much of a line, and of each part of it they quote.
  static constexpr size_t kEchoedBytes = 120;
  // A part of a command (a path, a file name, a word) in quotes for a message, cut to
  // kEchoedBytes.
  static std::string Quoted(std::string_view text);

  enum class Kind { Tap, Drag, Wait, Frames, Pause, Resume, Tree, State, Shot, Quit };

  Kind kind = Kind::Quit;
  std::string path;   // tap, drag
  Vec2 point;         // drag: canvas units, y up
  double seconds = 0; // wait
  long frames = 0;    // frames
  std::string file;   // shot
  int line = 0;       // 1-based line number in its source
  std::string text;   // the line as written, trimmed

  enum class ParseStatus { Command, Nothing, Error };
  // Parses a line: a command, nothing (blank or comment), or an error with a message.
  static ParseStatus Parse(std::string_view line, int lineNumber, AutomationCommand& command, std::string& error);
};

}  // namespace engine
