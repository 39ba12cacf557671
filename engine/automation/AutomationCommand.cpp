/*
 * Turns one line of the automation language into an AutomationCommand. Parse trims the line,
 * splits it into words that are views into it, takes the first as the command's name and checks
 * the arguments that command needs. Numbers come from single words, while paths and file names are
 * cut from the rest of the line so that their inner spaces survive. The result is built in a local
 * command and moved to the caller only on success: an error sets just the message, and a blank or
 * comment line sets neither output.
 */
#include "engine/automation/AutomationCommand.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/core/BoundedJson.h"

namespace engine {

namespace {

std::string_view Trim(std::string_view text) {
  const char* blanks = " \t\r\n";
  const size_t begin = text.find_first_not_of(blanks);
  if (begin == std::string_view::npos) return {};
  const size_t end = text.find_last_not_of(blanks);
  return text.substr(begin, end - begin + 1);
}

// Runs of blanks give no empty words. The words point into text, which must outlive them; text
// with a non-blank character gives at least one word, which Parse relies on when it takes the
// front.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const size_t begin = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
    if (i > begin) words.push_back(text.substr(begin, i - begin));
  }
  return words;
}

// The copy is there because strtod needs a terminating zero. The whole word must be a finite
// number: "10px" stops short of the end, "1e400" overflows and "inf" is not finite, so all three
// are refused and out keeps its value.
bool ParseNumber(std::string_view word, double& out) {
  const std::string copy(word);
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(copy.c_str(), &end);
  if (copy.empty() || end != copy.c_str() + copy.size() || errno == ERANGE || !std::isfinite(value)) return false;
  out = value;
  return true;
}

bool EndsWithPng(std::string_view name) {
  constexpr std::string_view png = ".png";
  // With <= a bare ".png", which has no name before the extension, is refused too.
  if (name.size() <= png.size()) return false;
  const std::string_view tail = name.substr(name.size() - png.size());
  // Case is ignored, so "A.PNG" passes. The cast matters because tolower is undefined for negative
  // char values.
  for (size_t i = 0; i < png.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(tail[i])) != png[i]) return false;
  return true;
}

}  // namespace

std::string AutomationCommand::Quoted(std::string_view text) {
  return "'" + BoundedJson::Shorten(text, kEchoedBytes) + "'";
}

AutomationCommand::ParseStatus AutomationCommand::Parse(std::string_view line, int lineNumber,
                                                        AutomationCommand& command, std::string& error) {
  if (line.size() > kMaxLineBytes) {
    // Standard input keeps only the beginning of such a line, so its length is not known.
    error = "line too long (a command has at most " + std::to_string(kMaxLineBytes) + " bytes)";
    return ParseStatus::Error;
  }
  const std::string_view trimmed = Trim(line);
  // '#' starts a comment only at the front: in "tap a # b" it belongs to the path.
  if (trimmed.empty() || trimmed.front() == '#') return ParseStatus::Nothing;
  const std::vector<std::string_view> words = Words(trimmed);
  const std::string_view name = words.front();
  // Everything after the command word: paths and file names may hold spaces.
  const std::string_view rest = Trim(trimmed.substr(name.size()));

  AutomationCommand c;
  c.line = lineNumber;
  c.text = std::string(trimmed);
  auto fail = [&](std::string message) {
    error = std::move(message);
    return ParseStatus::Error;
  };
  // Hands the command over itself, so its callers return at once and do not reach the shared move
  // at the end.
  auto noArguments = [&](Kind kind) {
    if (words.size() != 1) return fail("'" + std::string(name) + "' takes no arguments");
    c.kind = kind;
    command = std::move(c);
    return ParseStatus::Command;
  };

  if (name == "tap") {
    if (rest.empty()) return fail("usage: tap NODE_PATH");
    c.kind = Kind::Tap;
    c.path = std::string(rest);
  } else if (name == "drag") {
    // Four words are the least: the command, one word of path, X and Y. With exactly four the
    // check for an extra number is skipped, so "drag 7 10 20" means a node named "7".
    if (words.size() < 4) return fail("usage: drag NODE_PATH X Y");
    double x = 0, y = 0;
    // A path may hold spaces, but not a number of its own before X and Y: that is one number
    // too many (drag **/broom 10 20 30), not a node named "broom 10".
    if (double extra = 0; words.size() > 4 && ParseNumber(words[words.size() - 3], extra))
      return fail("drag takes NODE_PATH X Y; " + Quoted(rest) + " has more numbers than X and Y");
    if (!ParseNumber(words[words.size() - 2], x) || !ParseNumber(words.back(), y))
      return fail("drag: X and Y must be numbers (canvas units), got " + Quoted(words[words.size() - 2]) + " and " +
                  Quoted(words.back()));
    c.kind = Kind::Drag;
    // The path is what lies between the command and the two numbers.
    const size_t pathEnd = static_cast<size_t>(words[words.size() - 2].data() - rest.data());
    // For "drag a b 10 20" rest is "a b 10 20" and X starts at offset 4, so the path is "a b "
    // trimmed to "a b". The pointer subtraction is valid because both views lie in the same line.
    c.path = std::string(Trim(rest.substr(0, pathEnd)));
    c.point = {static_cast<float>(x), static_cast<float>(y)};
  } else if (name == "wait") {
    double seconds = 0;
    if (words.size() != 2 || !ParseNumber(words[1], seconds) || seconds < 0 || seconds > kMaxWaitSeconds)
      return fail("usage: wait SECONDS (a number from 0 to 10000000)");
    c.kind = Kind::Wait;
    c.seconds = seconds;
  } else if (name == "frames") {
    double frames = 0;
    // The count is read as a double, so "1e3" means 1000 frames and "2.5" fails the floor test.
    // The upper bound is checked before the cast below, which keeps the value within a long.
    if (words.size() != 2 || !ParseNumber(words[1], frames) || frames < 0 || frames != std::floor(frames) ||
        frames > static_cast<double>(kMaxFrames))
      return fail("usage: frames N (a whole number from 0 to 1000000000)");
    c.kind = Kind::Frames;
    c.frames = static_cast<long>(frames);
  } else if (name == "shot") {
    if (rest.empty()) return fail("usage: shot FILE.png");
    // The screenshot is PNG: any other name would hold PNG bytes under a misleading extension.
    if (!EndsWithPng(rest)) return fail("shot: the file name must end in .png, got " + Quoted(rest));
    c.kind = Kind::Shot;
    c.file = std::string(rest);
  } else if (name == "pause") {
    return noArguments(Kind::Pause);
  } else if (name == "resume") {
    return noArguments(Kind::Resume);
  } else if (name == "tree") {
    return noArguments(Kind::Tree);
  } else if (name == "state") {
    return noArguments(Kind::State);
  } else if (name == "quit") {
    return noArguments(Kind::Quit);
  } else {
    return fail("unknown command " + Quoted(name) +
                " (commands: tap, drag, wait, frames, pause, resume, tree, state, shot, quit)");
  }
  command = std::move(c);
  return ParseStatus::Command;
}

}  // namespace engine
