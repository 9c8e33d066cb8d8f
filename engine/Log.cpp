/*
 * Hands each log line to the installed sink, or prints it to stderr when the sink is empty. The
 * sink and the minimum level are function-local statics, built on first use, and the functions
 * here touch them only while holding one mutex.
 */
#include "engine/Log.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace engine {
namespace {

std::mutex& LogMutex() {
    static std::mutex mutex;
    return mutex;
}

Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

LogLevel& MinimumLevel() {
    static LogLevel level = [] {
        const char* env = std::getenv("VELKORA_LOG");
        return env && std::string_view(env) == "debug" ? LogLevel::Debug : LogLevel::Info;
    }();
    return level;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    std::lock_guard lock(LogMutex());
    if (CurrentSink()) {
        // The sink gets lines of every level, since the minimum filters stderr alone. It runs with
        // the mutex held, so it must not log or swap sinks itself.
        CurrentSink()(level, line);
        return;
    }
    if (level < MinimumLevel()) return;
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(line.size()), line.data());
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(LogMutex());
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Log::SetMinimumLevel(LogLevel level) {
    std::lock_guard lock(LogMutex());
    MinimumLevel() = level;
}

LogCapture::LogCapture() {
    previous_ = Log::SetSink([this](LogLevel, std::string_view line) {
        text_.append(line);
        text_.push_back('\n');
    });
}

// Puts back the sink found at construction, so nested captures must end in reverse order.
LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

}  // namespace engine
