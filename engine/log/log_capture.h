#pragma once

#include "engine/log/log.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct LogLine {
    LogLevel level;
    std::string text;
};

// Records every line logged while it lives, so tests can assert the exact messages.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] std::vector<LogLine> Lines() const;
    [[nodiscard]] std::vector<std::string> Texts() const;
    // A line that is exactly `text`.
    [[nodiscard]] bool Contains(std::string_view text) const;
    // A line that begins with `prefix`.
    [[nodiscard]] bool ContainsPrefix(std::string_view prefix) const;
    [[nodiscard]] bool Contains(LogLevel level, std::string_view text) const;
    [[nodiscard]] int Count(std::string_view text) const;
    void Clear();

private:
    struct Sink;
    std::shared_ptr<Sink> m_sink;
};

}  // namespace engine
