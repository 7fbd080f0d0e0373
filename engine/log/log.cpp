/*
 * Sends log lines through one spdlog logger into a distributing sink, which passes them on to
 * stderr, to opened files and to each living LogCapture. The backend is built on first use and
 * shared by all calls. Outputs can come and go while the logger stays the same, since it holds
 * just the distributing sink. A LogCapture attaches its own sink for its lifetime and answers
 * queries from a copy of the recorded lines.
 */
#include "engine/log/log.h"

#include "engine/log/log_capture.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <mutex>

namespace engine {
namespace {

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
    }
    // Reached only by a value outside the enum.
    return spdlog::level::info;
}

// Critical also counts as Error, and levels below warn as Info.
LogLevel FromSpd(spdlog::level::level_enum level) {
    if (level >= spdlog::level::err) {
        return LogLevel::Error;
    }
    return level == spdlog::level::warn ? LogLevel::Warning : LogLevel::Info;
}

// Members are initialized in the order they are declared, so `sinks` has to stay above `logger`,
// which takes it.
struct Backend {
    std::shared_ptr<spdlog::sinks::stderr_color_sink_mt> console =
        std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    std::shared_ptr<spdlog::sinks::dist_sink_mt> sinks =
        std::make_shared<spdlog::sinks::dist_sink_mt>();
    std::shared_ptr<spdlog::logger> logger = std::make_shared<spdlog::logger>("lumora", sinks);

    Backend() {
        console->set_pattern("%H:%M:%S.%e %l %v");
        sinks->add_sink(console);
        logger->set_level(spdlog::level::info);
        // Info is the lowest level Write passes on, so every line is flushed as it is logged.
        logger->flush_on(spdlog::level::info);
    }
};

// Never destroyed: lines may be logged from static destructors of singletons.
Backend& TheBackend() {
    static Backend* backend = new Backend();  // NOLINT(cppcoreguidelines-owning-memory)
    return *backend;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    // The message goes in as an argument, so braces in its text are not read as format fields.
    TheBackend().logger->log(ToSpd(level), "{}", message);
}

bool Log::OpenFile(const std::filesystem::path& path) {
    std::error_code error;
    // An error here is left aside: if the folder is really missing, opening the file below throws
    // and the call returns false.
    std::filesystem::create_directories(path.parent_path(), error);
    try {
        auto file = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path.string());
        file->set_pattern("%Y-%m-%d %H:%M:%S.%e %l %v");
        // A further successful call adds another file beside the earlier ones.
        TheBackend().sinks->add_sink(file);
        return true;
    } catch (const spdlog::spdlog_ex&) {
        return false;
    }
}

void Log::SetConsole(bool enabled) {
    // Sets the level of the console sink alone, so files and captures still get their lines.
    TheBackend().console->set_level(enabled ? spdlog::level::trace : spdlog::level::off);
}

struct LogCapture::Sink final : spdlog::sinks::base_sink<std::mutex> {
    std::vector<LogLine> lines;
    // Guards `lines` between logging and the readers, which do not go through the base sink's own
    // lock.
    mutable std::mutex read;

    void sink_it_(const spdlog::details::log_msg& msg) override {
        std::lock_guard lock(read);
        // The payload is a view into the message being logged, so the text is copied. It holds the
        // bare message without time or level.
        lines.push_back({FromSpd(msg.level), std::string(msg.payload.data(), msg.payload.size())});
    }
    void flush_() override {}
};

LogCapture::LogCapture() : m_sink(std::make_shared<Sink>()) {
    TheBackend().sinks->add_sink(m_sink);
}

LogCapture::~LogCapture() {
    // The distributing sink shares ownership, so without this the sink would go on recording.
    TheBackend().sinks->remove_sink(m_sink);
}

std::vector<LogLine> LogCapture::Lines() const {
    // Copies under the lock, so callers can search the result while logging goes on.
    std::lock_guard lock(m_sink->read);
    return m_sink->lines;
}

std::vector<std::string> LogCapture::Texts() const {
    std::vector<std::string> texts;
    for (auto& line : Lines()) {
        texts.push_back(line.text);
    }
    return texts;
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    auto lines = Lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const LogLine& l) { return l.level == level && l.text == text; });
}

bool LogCapture::ContainsPrefix(std::string_view prefix) const {
    auto lines = Lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const LogLine& l) { return l.text.starts_with(prefix); });
}

int LogCapture::Count(std::string_view text) const {
    auto lines = Lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const LogLine& l) { return l.text == text; }));
}

// The sink stays attached, so later lines are recorded from an empty list.
void LogCapture::Clear() {
    std::lock_guard lock(m_sink->read);
    m_sink->lines.clear();
}

}  // namespace engine
