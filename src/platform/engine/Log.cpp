#include "platform/engine/Log.h"

#include <cstdio>
#include <map>

namespace tollavex {

namespace {

struct LogState {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
    int nextToken = 1;
    LogLevel printLevel = LogLevel::Info;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    LogEntry entry{level, std::string(message)};
    auto& state = State();
    std::lock_guard lock(state.mutex);
    if (static_cast<int>(level) >= static_cast<int>(state.printLevel)) {
        std::fprintf(stderr, "[%s] %s\n", ToString(level), entry.message.c_str());
    }
    for (auto& [token, sink] : state.sinks)
        sink(entry);
}

void Log::SetPrintLevel(LogLevel level) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.printLevel = level;
}

int Log::AddSink(Sink sink) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    int token = state.nextToken++;
    state.sinks.emplace(token, std::move(sink));
    return token;
}

void Log::RemoveSink(int token) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.sinks.erase(token);
}

LogCapture::LogCapture() {
    token = Log::AddSink([this](const LogEntry& entry) {
        std::lock_guard lock(mutex);
        entries.push_back(entry);
    });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(token);
}

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(mutex);
    return entries;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(mutex);
    for (const auto& e : entries) {
        if (e.level == level && e.message.find(fragment) != std::string::npos)
            return true;
    }
    return false;
}

size_t LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(mutex);
    size_t n = 0;
    for (const auto& e : entries)
        n += e.level == level ? 1 : 0;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex);
    entries.clear();
}

}  // namespace tollavex
