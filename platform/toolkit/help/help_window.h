// The window that shows a help file, with its contents and its index beside the panel.
#pragma once

#include "platform/toolkit/help_file.h"

#include <QWidget>

class QListWidget;
class QPushButton;
class QTabWidget;
class QTextBrowser;
class QTreeWidget;

namespace quorvan {

class THelpWindow : public QWidget {
public:
    // A modal dialog has a window of its own, because it blocks all others. The rest share that of the main form.
    static THelpWindow* Existing();
    static THelpWindow* Obtain(); // null while there is no form

    void Load(std::vector<THelpPanel> panels);
    void ShowPanel(int number);
    void ShowContents();
    void ShowIndex();
    QString PanelText() const;

private:
    class TBrowser;

    explicit THelpWindow(QWidget* parent);

    void ConnectControls();
    void FillContents();
    void FillIndex();
    void SelectInContents(int number);

    std::vector<THelpPanel> FPanels;
    QTabWidget* FTabs;
    QTreeWidget* FContents;
    QListWidget* FIndex;
    QTextBrowser* FBrowser;
    QPushButton* FBack;
    QPushButton* FClose;
};

} // namespace quorvan
