// What the program builds before its message loop runs: the settings file, the main window and the navigation
// window.
#pragma once

#include "app/qvanfront.h"
#include "platform/toolkit/profile.h"

namespace quorvan {

// It needs the application object. The windows go with it, as they must not outlive the settings file.
class TProgram {
public:
    TProgram();
    ~TProgram();
    TProgram(const TProgram&) = delete;
    TProgram& operator=(const TProgram&) = delete;

    tEditorForm* MainForm = nullptr;
    tQuorvanEditor* FirstEditor = nullptr;

private:
    TIniFile FIniFile;
};

} // namespace quorvan
