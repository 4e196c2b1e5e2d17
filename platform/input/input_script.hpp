#pragma once
// The input script: scripted pointer, touch and key events for headless runs and tests.
// This is only the parser; the Input subsystem plays the events back.
//
// One event per line, `#` starts a comment (whole line or trailing), blank lines are allowed,
// times are frames from the start (frame 0 is the first frame):
//
//   at 10 down 640 360        # screen pixels, origin top-left, as in screenshots
//   at 12 move 700 300
//   at 30 up 700 300
//   at 10 wdown 1.5 2         # world units, through the main camera
//   at 11 wmove 2 2
//   at 12 wup 2 2
//   at 40 tap Canvas/Play     # press and release on that object's position
//   at 50 key back            # a key by name (see inputScriptKeys)
//   at 5 touch-begin 640 360  # first touch, screen pixels
//   at 6 touch-move 650 360
//   at 7 touch-end 650 360
//
// The tap path is the rest of the line after `tap`, trimmed (inner spaces are kept; it cannot
// contain `#`). Words are separated by spaces or tabs; verbs and key names are lower case.
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace rw {

// The last frame a script's event may name: an hour at 60 frames a second. A run that follows
// a script therefore ends (the frame counts stay far from overflowing).
inline constexpr long long kLastScriptFrame = 60LL * 60 * 60 - 1;

struct InputEvent {
  enum class Kind { Down, Move, Up, WorldDown, WorldMove, WorldUp, Tap, Key, TouchBegin, TouchMove, TouchEnd };
  long long frame = 0;
  Kind kind = Kind::Down;
  float x = 0, y = 0;  // screen pixels (Down/Move/Up/Touch*) or world units (World*)
  std::string text;    // Tap: the object path; Key: the key name
  int line = 0;        // source line (from 1), for messages
};

// `message` is a whole sentence for the user, e.g.
// "line 4: 'at 10 dwn 3 4': unknown event 'dwn' (expected down, move, ...)".
struct InputScriptError {
  int line = 0;  // 0: the file itself could not be read
  std::string message;
};

// The key names a script may use ("back": Escape / the Android back button). The Input
// subsystem maps them to real keys; add a name here and there together.
std::span<const std::string_view> inputScriptKeys();
// The script verb of a kind ("down", "touch-begin", ...).
std::string_view inputEventVerb(InputEvent::Kind kind);

// Parses the text; on the first malformed line returns the error. Events are sorted by frame,
// stable (events of the same frame keep their order in the file).
std::variant<std::vector<InputEvent>, InputScriptError> parseInputScript(std::string_view text);
// Reads and parses a file; an unreadable file is an error with line 0.
std::variant<std::vector<InputEvent>, InputScriptError> loadInputScript(const std::filesystem::path& file);

}  // namespace rw
