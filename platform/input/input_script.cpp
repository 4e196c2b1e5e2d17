/*
 * Turns input script text into a list of events sorted by frame, or into one error that names the
 * first bad line. Loading reads the whole file and hands its text to the parser, which cuts it
 * into lines, drops comments and passes each remaining line to a single-line parser. That parser
 * takes words off the front one by one and looks the event name up in a table, which decides how
 * the rest of the line is read. Nothing is kept between calls; the only shared data are the
 * constant tables of events and keys.
 */
#include "platform/input/input_script.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

namespace rw {
namespace {

using Kind = InputEvent::Kind;

// What follows the verb: Point is exactly two numbers, Path is the rest of the line as one string,
// KeyName is one word out of kKeys.
enum class Args { Point, Path, KeyName };

struct Verb {
  std::string_view name;
  Kind kind;
  Args args;
};

// Read in both directions: parseLine goes from name to kind, inputEventVerb from kind to name. A
// new Kind needs a row here, or no script can name it and messages show it as "?".
constexpr std::array<Verb, 11> kVerbs{{
    {"down", Kind::Down, Args::Point},
    {"move", Kind::Move, Args::Point},
    {"up", Kind::Up, Args::Point},
    {"wdown", Kind::WorldDown, Args::Point},
    {"wmove", Kind::WorldMove, Args::Point},
    {"wup", Kind::WorldUp, Args::Point},
    {"tap", Kind::Tap, Args::Path},
    {"key", Kind::Key, Args::KeyName},
    {"touch-begin", Kind::TouchBegin, Args::Point},
    {"touch-move", Kind::TouchMove, Args::Point},
    {"touch-end", Kind::TouchEnd, Args::Point},
}};

constexpr std::array<std::string_view, 1> kKeys{{
    "back",  // Escape, the Android back button
}};

// '\n' is absent because the text is already split at it. '\r' counts as space, so lines that end
// in CR LF parse like the others.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

// The next whitespace-separated word of `rest`, removed from it.
std::string_view nextWord(std::string_view& rest) {
  // Both ends are trimmed before and after the cut, so " 12  down 3 4" gives "12" and leaves "down
  // 3 4". With nothing left the word is empty, which callers take as a missing word.
  rest = trim(rest);
  size_t end = 0;
  while (end < rest.size() && !isSpace(rest[end])) ++end;
  std::string_view word = rest.substr(0, end);
  rest = trim(rest.substr(end));
  return word;
}

std::vector<std::string_view> words(std::string_view rest) {
  // The views point into the caller's text and are valid only as long as it is.
  std::vector<std::string_view> out;
  while (!(rest = trim(rest)).empty()) out.push_back(nextWord(rest));
  return out;
}

std::string joined(auto&& names) {
  std::string out;
  for (std::string_view n : names) {
    if (!out.empty()) out += ", ";
    out += n;
  }
  return out;
}

std::string verbList() {
  std::vector<std::string_view> names;
  for (auto& v : kVerbs) names.push_back(v.name);
  return joined(names);
}

// A word as quoted in a message: cut short.
std::string quoted(std::string_view s) {
  constexpr size_t kShown = 40;
  std::string out = "'";
  out += s.substr(0, kShown);
  if (s.size() > kShown) out += "...";
  return out + "'";
}

std::optional<float> parseCoordinate(std::string_view word) {
  float value = 0;
  const char* first = word.data();
  const char* last = word.data() + word.size();
  if (first != last && *first == '+') ++first;  // from_chars does not take a leading '+'
  auto [ptr, ec] = std::from_chars(first, last, value);
  // The whole word must be used up: for "12px" from_chars stops at 'p' without an error, and the
  // test on ptr rejects it. An empty word fails too.
  if (ec != std::errc() || ptr != last || first == last) return std::nullopt;
  if (!std::isfinite(value)) return std::nullopt;  // "nan", "inf"
  return value;
}

struct LineError {
  std::string what;
};

// Parses one non-empty line (comment already removed) into `event`; returns what is wrong.
std::optional<LineError> parseLine(std::string_view line, InputEvent& event) {
  // Each nextWord call shortens `rest`, so the order of the steps below is the grammar: "at",
  // frame, verb, then the arguments.
  std::string_view rest = line;
  std::string_view at = nextWord(rest);
  if (at != "at")
    return LineError{"expected a line 'at <frame> <event> ...' but it starts with " + quoted(at)};

  std::string_view frameWord = nextWord(rest);
  if (frameWord.empty()) return LineError{"missing frame after 'at' (expected 'at <frame> <event> ...')"};
  {
    long long frame = 0;
    auto [ptr, ec] = std::from_chars(frameWord.data(), frameWord.data() + frameWord.size(), frame);
    // from_chars reports success for a mere prefix: "12.5" reads 12 and stops at the dot, so the
    // end must be compared as well.
    bool whole = ec == std::errc() && ptr == frameWord.data() + frameWord.size();
    if (whole && frame < 0)
      return LineError{"frame " + quoted(frameWord) + " is negative (frames count from 0)"};
    // Overflow is let through here, so that a number with too many digits is called too large
    // instead of not a number. front() is valid because an empty word has already returned.
    if ((!whole && ec != std::errc::result_out_of_range) || frameWord.front() == '+')
      return LineError{"frame " + quoted(frameWord) + " is not a whole number (expected a frame like 0, 10, 120)"};
    // The last accepted frame is 60 * 60 * 60 - 1 = 215999; 216000 is refused.
    if (ec == std::errc::result_out_of_range || frame > kLastScriptFrame)
      return LineError{"frame " + quoted(frameWord) + " is too large (a script's events lie in frames 0 to " +
                       std::to_string(kLastScriptFrame) + ", an hour at 60 frames a second)"};
    event.frame = frame;
  }

  std::string_view verbWord = nextWord(rest);
  if (verbWord.empty())
    return LineError{"missing event after the frame (expected " + verbList() + ")"};
  auto verb = std::find_if(kVerbs.begin(), kVerbs.end(), [&](const Verb& v) { return v.name == verbWord; });
  if (verb == kVerbs.end())
    return LineError{"unknown event " + quoted(verbWord) + " (expected " + verbList() + ")"};
  event.kind = verb->kind;
  const std::string name(verb->name);

  switch (verb->args) {
    case Args::Point: {
      std::string_view unit = verb->kind == Kind::WorldDown || verb->kind == Kind::WorldMove ||
                                      verb->kind == Kind::WorldUp
                                  ? "world units"
                                  : "screen pixels";
      std::string usage = "expected '" + name + " <x> <y>' in " + std::string(unit);
      // Collecting all the words first lets the message give the real count: "down 1 2 3" reports
      // that it got 3.
      auto args = words(rest);
      if (args.size() != 2)
        return LineError{name + " takes 2 numbers but got " + std::to_string(args.size()) + " (" + usage + ")"};
      auto x = parseCoordinate(args[0]);
      if (!x) return LineError{"x " + quoted(args[0]) + " is not a finite number (" + usage + ")"};
      auto y = parseCoordinate(args[1]);
      if (!y) return LineError{"y " + quoted(args[1]) + " is not a finite number (" + usage + ")"};
      event.x = *x;
      event.y = *y;
      break;
    }
    case Args::Path:
      if (rest.empty()) return LineError{"tap needs an object path (expected e.g. 'tap Canvas/Play')"};
      // nextWord left `rest` trimmed but otherwise untouched, so "tap Canvas/Play  Again" keeps
      // both inner spaces.
      event.text = std::string(rest);
      break;
    case Args::KeyName: {
      auto args = words(rest);
      std::string usage = "expected 'key <name>' with a name among " + joined(kKeys);
      if (args.size() != 1)
        return LineError{"key takes 1 name but got " + std::to_string(args.size()) + " (" + usage + ")"};
      if (std::find(kKeys.begin(), kKeys.end(), args[0]) == kKeys.end())
        return LineError{"unknown key " + quoted(args[0]) + " (" + usage + ")"};
      event.text = std::string(args[0]);
      break;
    }
  }
  return std::nullopt;
}

}  // namespace

// The span points at a constant with static lifetime, so callers may hold on to it.
std::span<const std::string_view> inputScriptKeys() { return kKeys; }

std::string_view inputEventVerb(InputEvent::Kind kind) {
  for (auto& v : kVerbs)
    if (v.kind == kind) return v.name;
  return "?";
}

std::variant<std::vector<InputEvent>, InputScriptError> parseInputScript(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a UTF-8 byte order mark
  std::vector<InputEvent> events;
  int lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    size_t end = text.find('\n');
    // On a last line without '\n', `end` is npos and substr takes all that is left; the next
    // statement then empties `text`, which ends the loop.
    std::string_view raw = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);

    std::string_view line = trim(raw.substr(0, raw.find('#')));
    // Skipped lines have been counted already, so the numbers in messages match those an editor
    // shows.
    if (line.empty()) continue;
    InputEvent event;
    event.line = lineNumber;
    // A failed line may leave `event` half filled; it is dropped with the earlier events, so a
    // caller never gets part of a script.
    if (auto error = parseLine(line, event)) {
      constexpr size_t kShown = 80;
      std::string shownLine(line.substr(0, kShown));
      if (line.size() > kShown) shownLine += "...";
      return InputScriptError{lineNumber,
                              "line " + std::to_string(lineNumber) + ": '" + shownLine + "': " + error->what};
    }
    events.push_back(std::move(event));
  }
  // Playback walks the list with one index that only moves forward, so frames must ascend: lines
  // for frames 30, 10, 10 come out as 10, 10, 30. Stability keeps a down before an up written
  // after it for the same frame.
  std::stable_sort(events.begin(), events.end(),
                   [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
  return events;
}

std::variant<std::vector<InputEvent>, InputScriptError> loadInputScript(const std::filesystem::path& file) {
  std::error_code ec;
  // On some systems a folder opens like a file and fails only when read, so it is caught first.
  // The error_code overload does not throw; if the query itself fails, the open below reports the
  // problem.
  if (std::filesystem::is_directory(file, ec))
    return InputScriptError{0, "cannot read input script '" + file.string() + "': it is a folder"};
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    int err = errno;
    return InputScriptError{0, "cannot read input script '" + file.string() + "': " +
                                   (err ? std::strerror(err) : "cannot open it")};
  }
  std::ostringstream content;
  // An empty file adds nothing to the stream and parses to an empty list, which is not an error.
  content << in.rdbuf();
  if (in.bad()) return InputScriptError{0, "cannot read input script '" + file.string() + "': read error"};
  // The temporary string lives until the parser returns, and events own copies of their text, so
  // no view outlives it.
  return parseInputScript(content.str());
}

}  // namespace rw
