/*
 * Starts with the settings file, then builds the main window, its first editor and the navigation
 * window, and takes the windows down in reverse before IniFile is cleared.
 */
#include "app/program.h"

#include "app/Unit32.h"
#include "app/images.h"

namespace quorvan {

TProgram::TProgram() : FIniFile(ProgramDirectory() + "quorvan.ini")
{
    IniFile = &FIniFile;
    RegisterImages();
    Application->SetFont(PanelFont());

    MainForm = Create<tEditorForm>(Application);
    FirstEditor = Create<tQuorvanEditor>(MainForm);
    FirstEditor->InitDocument();
    FirstEditor->AttachToDocument(FirstEditor);
    Create<tForm32>(Application);
}

TProgram::~TProgram()
{
    Form32->Free();
    MainForm->Free();
    IniFile = nullptr;
}

} // namespace quorvan
