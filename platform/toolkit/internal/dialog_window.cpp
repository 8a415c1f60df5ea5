#include "platform/toolkit/internal/dialog_window.h"

#include "platform/toolkit/application.h"
#include "platform/toolkit/internal/native.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace quorvan {

TDialogWindow::TDialogWindow(const TDialog& dialog, const TControl* owner, const QString& ownTitle)
    : FWidget(std::make_unique<QDialog>(DialogParent(owner))), FButtons(new QDialogButtonBox),
      FHelpContext(dialog.helpContext)
{
    FWidget->setWindowTitle(dialog.title.empty() ? ownTitle : ToQt(dialog.title));
}

TDialogWindow::~TDialogWindow() = default;

// One role for all keeps the buttons in the order they were added in.
QPushButton* TDialogWindow::AddButton(const QString& caption, TModalResult result,
                                      const std::function<bool()>& mayEnd)
{
    QPushButton* button = FButtons->addButton(caption, QDialogButtonBox::ActionRole);
    QObject::connect(button, &QPushButton::clicked, [this, result, mayEnd] {
        if (!mayEnd || mayEnd())
            FWidget->done(result);
    });
    return button;
}

void TDialogWindow::AddCancelButton()
{
    AddButton(Translated("Abbrechen", "Cancel"), mrCancel);
}

TModalResult TDialogWindow::Run(QLayout* contents)
{
    if (FHelpContext != 0) {
        const auto showHelp = [context = FHelpContext] { return Application->Help(context), false; };
        AddButton(Translated("&Hilfe", "&Help"), mrCancel, showHelp);
        QObject::connect(new QShortcut(Qt::Key_F1, FWidget.get()), &QShortcut::activated, showHelp);
    }
    auto* layout = new QVBoxLayout(FWidget.get());
    layout->addLayout(contents);
    layout->addWidget(FButtons);
    if (auto* first = FButtons->findChild<QPushButton*>())
        first->setDefault(true);
    const int result = FWidget->exec();
    return result == QDialog::Rejected ? mrCancel : static_cast<TModalResult>(result);
}

} // namespace quorvan
