#pragma once

#include "platform/system/files.h"
#include "platform/system/return_code.h"

#include <concepts>
#include <optional>
#include <string>

namespace quorvan::host {

// One of the two logs. Every line is on disk at once, since the program may be killed at any time.
class Log {
public:
    // Without a path, logging is off.
    explicit Log(const std::optional<std::string>& path)
    {
        if (path)
            FFile.emplace(*path);
    }

    // Writes a line made of texts, numbers and return codes.
    template <class... Pieces>
    void operator()(const Pieces&... pieces) const
    {
        if (FFile)
            FFile->WriteLine((Text(pieces) + ...));
    }

private:
    static std::string Text(std::string_view text) { return std::string(text); }
    static std::string Text(sys::ReturnCode code) { return std::to_string(sys::Number(code)); }
    static std::string Text(std::integral auto number) { return std::to_string(number); }

    std::optional<sys::LogFile> FFile;
};

} // namespace quorvan::host
