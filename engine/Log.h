#pragma once

// The engine's log. Lines go to stderr by default; tests install a sink to
// read them. Never pass secrets (passwords, tokens, device ids) to it.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Debug(std::string_view line) { Write(LogLevel::Debug, line); }
    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }

    static void Write(LogLevel level, std::string_view line);

    // Replaces the sink; returns the previous one. An empty sink restores stderr.
    static Sink SetSink(Sink sink);
    // Lines below this level are dropped (default: Info; VELKORA_LOG=debug lowers it).
    static void SetMinimumLevel(LogLevel level);
};

// Collects log lines while it lives; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::string& Text() const { return text_; }
    bool Contains(std::string_view needle) const { return text_.find(needle) != std::string::npos; }
    void Clear() { text_.clear(); }

private:
    std::string text_;
    Log::Sink previous_;
};

}  // namespace engine
