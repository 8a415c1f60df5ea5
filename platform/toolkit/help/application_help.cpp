/*
 * Opens the application's help file at a panel given by number. The three methods of TApplication
 * share OpenHelp, which reads and parses the file at each call, so an edited file shows its new
 * text at the next one. The window is fetched only after the panel has been found; a failed call
 * leaves an open one as it was.
 */
#include "platform/toolkit/application.h"

#include "platform/system/files.h"
#include "platform/system/text.h"
#include "platform/toolkit/dialogs.h"
#include "platform/toolkit/help/help_window.h"
#include "platform/toolkit/internal/native.h"
#include "platform/toolkit/language.h"

#include <algorithm>

namespace quorvan {
namespace {

constexpr int kContentsPanel = 0;

// The default page is a panel's name, with or without an extension.
int DefaultPanel(const std::vector<THelpPanel>& panels, std::string_view page)
{
    // "concept.htm" looks for "concept". The fallback to the first panel needs a list that is not
    // empty, which OpenHelp has checked.
    const auto named = std::ranges::find(panels, page.substr(0, page.find('.')), &THelpPanel::name);
    return named == panels.end() ? panels.front().number : named->number;
}

// Null when the panel cannot be shown.
THelpWindow* OpenHelp(const TApplication& application, int panel)
{
    // An unreadable file counts as an empty one and gets the same message.
    std::vector<THelpPanel> panels = ParseHelpFile(sys::ReadFile(application.HelpFile).value_or(""));
    if (panels.empty()) {
        MessageBox(MessageText(TText::FileNotFound, application.HelpFile) + ".", mtError, mbOk);
        return nullptr;
    }
    if (panel == kContentsPanel)
        panel = DefaultPanel(panels, application.DefaultHelpPage);
    if (std::ranges::find(panels, panel, &THelpPanel::number) == panels.end())
        return nullptr;

    THelpWindow* window = THelpWindow::Obtain();
    if (!window)
        return nullptr;
    window->setWindowTitle(ToQt(application.HelpWindowTitle));
    // Load comes before ShowPanel, which looks the number up in the loaded panels.
    window->Load(std::move(panels));
    window->ShowPanel(panel);
    window->ShowContents();
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

} // namespace

bool TApplication::Help(int context)
{
    return OpenHelp(*this, context) != nullptr;
}

void TApplication::HelpContents()
{
    Help(kContentsPanel);
}

void TApplication::HelpIndex()
{
    if (THelpWindow* window = OpenHelp(*this, kContentsPanel))
        window->ShowIndex();
}

} // namespace quorvan
