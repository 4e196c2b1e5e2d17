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

void debug(std::string_view message);
void info(std::string_view message);
void warn(std::string_view message);
void error(std::string_view message);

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
