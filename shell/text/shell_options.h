// The program's command line.
#pragma once

#include <string>
#include <vector>

namespace quorvan {

struct TShellOptions {
    static constexpr int kNotGiven = -1;

    bool Use4OS2 = false;
    bool FUseHelper = true; // otherwise the user starts vintrel by hand
    bool FHelperLog = false;
    std::string FSessionName;
    std::string FStartDirectory;
    int StartLeft = kNotGiven;
    int StartTop = kNotGiven;
    int StartWidth = kNotGiven;
    int StartHeight = kNotGiven;
    int FCOLORNUMBER = 0; // 0 or less: none

    bool operator==(const TShellOptions&) const = default;

    std::string CommandProcessor() const { return Use4OS2 ? "4os2.exe" : "cmd.exe"; }
    std::string HistoryName(int instanceNumber) const;
};

// What is not understood is ignored.
TShellOptions ParseShellOptions(const std::vector<std::string>& arguments);

} // namespace quorvan
