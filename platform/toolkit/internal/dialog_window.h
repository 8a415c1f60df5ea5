// What the toolkit's dialogs share.
#pragma once

#include "platform/toolkit/dialogs.h"

#include <functional>
#include <memory>

class QDialog;
class QDialogButtonBox;
class QLayout;
class QPushButton;
class QString;

namespace quorvan {

// A modal window with a row of buttons below its contents. F1 and a Help button show the dialog's help panel.
class TDialogWindow {
public:
    TDialogWindow(const TDialog& dialog, const TControl* owner, const QString& ownTitle);
    ~TDialogWindow();

    QDialog& Widget() const { return *FWidget; }

    // The first button is the default. `mayEnd` can keep the dialog open.
    QPushButton* AddButton(const QString& caption, TModalResult result, const std::function<bool()>& mayEnd = {});
    void AddCancelButton();

    // Takes the layout, and returns the result of the button; mrCancel when the window was closed.
    TModalResult Run(QLayout* contents);

private:
    std::unique_ptr<QDialog> FWidget;
    QDialogButtonBox* FButtons;
    int FHelpContext;
};

} // namespace quorvan
