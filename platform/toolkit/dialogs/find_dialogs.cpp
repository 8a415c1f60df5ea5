/*
 * Asks for a search, with or without a replacement, and stores the answers in the dialog object
 * unless it was cancelled. TSearchFields fills the shared controls from the object in its
 * constructor, and its Run shows them and writes them back. The replace dialog adds its own text
 * and check box in between, because Run puts the finished layouts into the window, and afterwards
 * reads these two itself.
 */
#include "platform/toolkit/dialogs.h"
#include "platform/toolkit/internal/dialog_window.h"
#include "platform/toolkit/internal/native.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

namespace quorvan {
namespace {

constexpr int kLongestText = 255;
constexpr int kFieldCharacters = 32;

// The fields of the find dialog, to which the replace dialog adds two.
class TSearchFields {
public:
    explicit TSearchFields(const TFindDialog& dialog)
    {
        FFindText = AddText(Translated("&Suchen nach:", "&Find:"), {dialog.findText, dialog.findStandIns},
                            dialog.findHistory);
        // Set before the first AddOption, which puts its box into this layout.
        FOptions = AddGroup(Translated("Optionen", "Options"), 0, 0);
        FMatchCase =
            AddOption(Translated("&Groß-/Kleinschreibung", "&Case sensitive"), dialog.options & foMatchCase);
        FWholeWords =
            AddOption(Translated("Nur ganze &Wörter", "&Whole words only"), dialog.options & foWholeWords);
        // Anything other than the first value selects the second button, here and in the two
        // choices below.
        FBackward =
            AddChoice(AddGroup(Translated("Richtung", "Direction"), 0, 1), Translated("&Vorwärts", "Forwar&d"),
                      Translated("&Rückwärts", "&Backward"), dialog.direction != fdForward);
        FSelection =
            AddChoice(AddGroup(Translated("Bereich", "Scope"), 1, 0), Translated("Ganzer &Text", "&Global"),
                      Translated("&Markierter Text", "&Selected text"), dialog.scope != fsGlobal);
        FEntireScope =
            AddChoice(AddGroup(Translated("Beginn", "Origin"), 1, 1), Translated("Ab &Cursor", "From c&ursor"),
                      Translated("Ganzer &Bereich", "&Entire scope"), dialog.origin != foCursor);
    }

    QComboBox* AddText(const QString& label, const sys::FullText& text, const std::vector<std::string>& history)
    {
        auto* box = new QComboBox;
        box->setEditable(true);
        // Neither inserting nor completing: Enter adds nothing to the history shown, and the typed
        // text isn't extended to an older entry.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setCompleter(nullptr);
        // The width follows the minimum length and not the entries, so a long one in the history
        // doesn't stretch the dialog.
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(kFieldCharacters);
        // Longer texts are cut to this length, also those set by program.
        box->lineEdit()->setMaxLength(kLongestText);
        for (const std::string& entry : history)
            box->addItem(ToQt(entry));
        // Comes after the history, since the first item added to an empty box becomes current and
        // would replace the text.
        box->setEditText(ToQt(text));
        box->lineEdit()->selectAll();
        FTexts->addRow(label, box);
        return box;
    }

    QCheckBox* AddOption(const QString& caption, bool checked)
    {
        auto* box = new QCheckBox(caption);
        box->setChecked(checked);
        FOptions->addWidget(box);
        return box;
    }

    TModalResult Run(TDialogWindow& window, TFindDialog& dialog)
    {
        // Callers add their own buttons before Run, so Cancel comes after them.
        window.AddCancelButton();
        auto* contents = new QVBoxLayout;
        contents->addLayout(FTexts);
        contents->addLayout(FGroups);
        const TModalResult result = window.Run(contents);
        // Asks for Cancel rather than for OK, so that mrAll of the replace dialog stores the
        // fields as well.
        if (result == mrCancel)
            return result;
        sys::FullText findText = FromQtFull(FFindText->currentText());
        dialog.findText = std::move(findText.text);
        dialog.findStandIns = std::move(findText.standIns);
        // Put together from the two boxes alone, with nothing taken over from the former options.
        dialog.options =
            (FMatchCase->isChecked() ? foMatchCase : 0) | (FWholeWords->isChecked() ? foWholeWords : 0);
        dialog.direction = FBackward->isChecked() ? fdBackward : fdForward;
        dialog.scope = FSelection->isChecked() ? fsSelection : fsGlobal;
        dialog.origin = FEntireScope->isChecked() ? foEntireScope : foCursor;
        return result;
    }

private:
    QLayout* AddGroup(const QString& title, int row, int column)
    {
        auto* group = new QGroupBox(title);
        FGroups->addWidget(group, row, column);
        // A layout made with a widget as parent installs itself there, so what is added to it
        // becomes a child of the group box.
        return new QVBoxLayout(group);
    }

    // Returns the second of the two.
    static QRadioButton* AddChoice(QLayout* group, const QString& first, const QString& second, bool secondChosen)
    {
        QRadioButton* buttons[] = {new QRadioButton(first), new QRadioButton(second)};
        // Radio buttons exclude each other among siblings. Both belong to their own group box
        // before one is checked, so direction, scope and origin are chosen independently.
        for (QRadioButton* button : buttons)
            group->addWidget(button);
        // The bool serves as index: false checks the first button, true the second.
        buttons[secondChosen]->setChecked(true);
        return buttons[1];
    }

    // Both layouts exist before the constructor's body runs, and have no parent until Run joins
    // them to the contents.
    QFormLayout* FTexts = new QFormLayout;
    QGridLayout* FGroups = new QGridLayout;
    QLayout* FOptions;
    QComboBox* FFindText;
    QCheckBox* FMatchCase;
    QCheckBox* FWholeWords;
    QRadioButton* FBackward;
    QRadioButton* FSelection;
    QRadioButton* FEntireScope;
};

} // namespace

TModalResult TFindDialog::Run()
{
    TDialogWindow window(*this, Owner(), Translated("Suchen", "Find"));
    window.AddButton("&OK", mrOk);
    // The temporary lives until its Run has returned, so the fields are still there when they are
    // read.
    return TSearchFields(*this).Run(window, *this);
}

TModalResult TReplaceDialog::Run()
{
    TDialogWindow window(*this, Owner(), Translated("Suchen und Ersetzen", "Find and replace"));
    window.AddButton("&OK", mrOk);
    window.AddButton(Translated("&Alle ersetzen", "Replace &all"), mrAll);
    TSearchFields fields(*this);
    // Lands as a second row below the search text, and the option below joins the group of the
    // other two.
    const QComboBox* newText = fields.AddText(Translated("&Ersetzen durch:", "&Replace with:"),
                                              {replaceText, replaceStandIns}, replaceHistory);
    const QCheckBox* asks = fields.AddOption(Translated("Mit &Nachfrage", "&Prompt on replace"), confirm);
    const TModalResult result = fields.Run(window, *this);
    // The search fields are already stored by now. Only the two that TSearchFields doesn't know
    // are left, under the same condition.
    if (result != mrCancel) {
        sys::FullText replacement = FromQtFull(newText->currentText());
        replaceText = std::move(replacement.text);
        replaceStandIns = std::move(replacement.standIns);
        confirm = asks->isChecked();
    }
    return result;
}

} // namespace quorvan
