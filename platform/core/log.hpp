#pragma once
// The engine's log (spdlog underneath). Behaviours' debug lines go through debugLine: they are
// logged at debug level (hidden unless --log debug) and kept for --dump.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"

namespace rw::log {

enum class Level { Trace, Debug, Info, Warn, Error, Off };

void setLevel(Level level);
bool parseLevel(std::string_view text, Level& out);

// Every message is passed through printable() on its way out: a message may quote input
// (a scene's key, a script's path), which must not reach a terminal as control characters,
// break the log's UTF-8, or fill it with megabytes.
void debug(std::string_view message);
void info(std::string_view message);
void warn(std::string_view message);
void error(std::string_view message);

// `text` with control characters and bytes that are not UTF-8 written as \xNN, cut after
// `limit` bytes with a note of how many more there were.
inline constexpr size_t kLongestMessage = 2000;
std::string printable(std::string_view text, size_t limit = kLongestMessage);

// How debug lines write numbers: the shortest form ("2.5"), and positions "(x.xx, y.yy, z.zz)".
std::string numberText(double value);
std::string vectorText(Vec3 v);

// A behaviour's debug log line.
void debugLine(std::string line);
const std::vector<std::string>& debugLines();
// Errors and warnings are kept too, so tests and --dump can see them.
const std::vector<std::string>& problems();
void clearCaptured();

}  // namespace rw::log
