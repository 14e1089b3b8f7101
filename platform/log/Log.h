#pragma once

#include <functional>
#include <string>

namespace platform {

// The app's log (logcat on a phone, standard error on a desktop). Tests may
// redirect it; an empty sink restores the default.
using LogSink = std::function<void(const std::string& line)>;

void log(const std::string& line);
void setLogSink(LogSink sink);

}  // namespace platform
