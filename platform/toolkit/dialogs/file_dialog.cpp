// The file dialog is our own, because it shows and takes names in drive form.
#include "platform/system/drives.h"
#include "platform/system/files.h"
#include "platform/toolkit/application.h"
#include "platform/toolkit/dialogs.h"
#include "platform/toolkit/internal/dialog_window.h"
#include "platform/toolkit/internal/native.h"

#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

namespace quorvan {
namespace {

constexpr QSize kDialogSize{520, 440};
constexpr QSize kIconSize{16, 16};
constexpr const char* kAllFiles = "*.*";
constexpr int kRefusalPitch = 1000; // Hz
constexpr int kRefusalTime = 10;    // milliseconds

// Paths keep the real characters of their names, so that a file is reached among others that show alike.
sys::FullText DirectoryOf(const sys::FullText& fullPath)
{
    return sys::FullPath(fullPath.Substr(0, fullPath.text.rfind('\\') + 1));
}

bool IsMask(std::string_view name)
{
    return name.find_first_of("*?") != std::string_view::npos;
}

bool IsDirectory(const sys::FullText& path)
{
    return !IsMask(path.text) && sys::DirectoryExists(path);
}

// Holds the current directory, the mask and the proposed name behind the widgets. Enter lists a
// directory by these, and TakeName decides on OK whether the typed name is the result or only a
// step to another list.
class TFileChooser : public QObject {
public:
    explicit TFileChooser(const TFileDialog& dialog) : FDialog(dialog)
    {
        for (const char letter : sys::DriveLetters())
            FDrives->addItem(QString(letter) + ':');
        for (const auto& [description, pattern] : dialog.filters)
            AddFilter(ToQt(description), pattern);
        AddFilter(Translated("Alle Dateien", "All files"), kAllFiles);
        // The first item added to a combo box becomes the current one, so the caller's first
        // filter applies, and the one for all files only if there is no other.
        FMask = FromQt(FFilters->currentData().toString());
        FEntries->setIconSize(kIconSize);
        FEntries->setUniformItemSizes(true);
        FPlace->setTextFormat(Qt::PlainText);
        // With its width ignored, a long path can't widen the dialog.
        FPlace->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

        // textActivated comes only from a choice of the user. Enter sets the drive by program and
        // so doesn't call itself through this handler.
        connect(FDrives, &QComboBox::textActivated, this,
                [this](const QString& drive) { Enter(sys::FullPath(sys::FullText(FromQt(drive)))); });
        // activated also comes when the current filter is chosen again, which brings its pattern
        // back after a typed mask has replaced FMask.
        connect(FFilters, &QComboBox::activated, this, [this] {
            FMask = FromQt(FFilters->currentData().toString());
            Enter(FDirectory);
        });
        connect(FEntries, &QListWidget::currentTextChanged, FName, &QLineEdit::setText);
        // Pressing the entry that is already current changes no current text, so the handler above
        // would miss it, for instance after the name was edited.
        connect(FEntries, &QListWidget::itemPressed, this, [this](auto* item) { FName->setText(item->text()); });
        // Comes last, since listing the first directory needs FMask.
        Start();
    }

    QLayout* Contents(QPushButton* okButton)
    {
        // Queued, because the click may enter a directory, which clears the list and deletes the
        // very item whose double click is still being delivered.
        connect(FEntries, &QListWidget::itemDoubleClicked, okButton, &QPushButton::click, Qt::QueuedConnection);
        auto* form = new QFormLayout;
        form->addRow(Translated("Datei&name:", "File &name:"), FName);
        form->addRow(Translated("Datei&typ:", "File &type:"), FFilters);
        form->addRow(Translated("&Laufwerk:", "&Drive:"), FDrives);
        form->addRow(Translated("Verzeichnis:", "Directory:"), FPlace);
        form->addRow(FEntries);
        return form;
    }

    // Acts on the typed name. True when it names a file, rather than a directory or a mask to list.
    bool TakeName()
    {
        // Directories are tried first, then a missing parent, then a mask. What remains is a file
        // name, and the file itself need not exist.
        const sys::FullText path = Resolve(TypedName());
        if (IsDirectory(path)) {
            Enter(path);
            // The directory's name gives way to the proposed file name, so a file can be saved
            // elsewhere under the same name.
            ShowName(FProposedName);
        } else if (!sys::DirectoryExists(DirectoryOf(path))) {
            Beep(kRefusalPitch, kRefusalTime);
        } else if (IsMask(sys::NameWithExtension(path.text))) {
            // Typing *.TXT makes it the new mask and lists again. The dialog has no file yet.
            ShowPath(path);
        } else {
            FChosen = WithExtension(path);
            return true;
        }
        return false;
    }

    const sys::FullText& Chosen() const { return FChosen; }

private:
    void AddFilter(const QString& description, const std::string& pattern)
    {
        // The pattern goes along as item data, since the visible text also holds the description.
        FFilters->addItem(description + " (" + ToQt(pattern) + ')', ToQt(pattern));
    }

    void Start()
    {
        const bool hasDirectory =
            !FDialog.initialDirectory.empty() && sys::DirectoryExists(FDialog.initialDirectory);
        // Has to be set before Resolve, which completes relative names from it.
        FDirectory =
            sys::FullText(hasDirectory ? sys::FullPath(FDialog.initialDirectory) : sys::CurrentDirectory());
        const sys::FullText path = Resolve(FDialog.FullFileName());
        // A proposed directory is opened. Otherwise the name is kept, and if its own directory
        // doesn't exist, it is moved to FDirectory.
        if (IsDirectory(path))
            Enter(path);
        else
            ShowPath(sys::DirectoryExists(DirectoryOf(path))
                         ? path
                         : sys::JoinPath(FDirectory, sys::NameWithExtension(path)));
    }

    // A listed entry is taken by its own name, which holds even bytes that begin no character.
    sys::FullText TypedName() const
    {
        const QString typed = FName->text();
        const QListWidgetItem* item = FEntries->currentItem();
        const auto row = static_cast<std::size_t>(FEntries->currentRow());
        // The row counts only while the field still shows its text. Once the user has edited the
        // name, the typed characters are taken instead.
        if (item && item->text() == typed && row < FListedNames.size())
            return FListedNames[row];
        return FromQtFull(typed);
    }

    void ShowPath(const sys::FullText& path)
    {
        const sys::FullText name = sys::NameWithExtension(path);
        // Enter filters by FMask, so a mask has to be stored before it. A mask never becomes the
        // proposed name, and a name leaves the mask as it was.
        if (IsMask(name.text))
            FMask = name.text;
        else
            FProposedName = name;
        Enter(DirectoryOf(path));
        ShowName(name);
    }

    void ShowName(const sys::FullText& name)
    {
        FName->setText(ToQt(name));
        FName->selectAll();
    }

    // A mask is kept apart, since no real name holds its characters.
    sys::FullText Resolve(const sys::FullText& name) const
    {
        if (const sys::FullText mask = sys::NameWithExtension(name); IsMask(mask.text))
            return sys::JoinPath(Resolve(name.Substr(0, name.Size() - mask.Size())), mask);
        // A leading backslash means the root of the current drive: \TMP while in C:\DOCS becomes
        // C:\TMP.
        if (name.text.starts_with('\\'))
            return sys::FullPath(FDirectory.Substr(0, 2).Append(name));
        // A colon as the second character marks a drive. Such a name, or one with a leading slash,
        // is not joined to the current directory.
        const bool standsAlone = name.text.starts_with('/') || name.text.find(':') == 1;
        return sys::FullPath(standsAlone ? name : sys::JoinPath(FDirectory, name));
    }

    // Many files here have no extension, so one that exists is meant as it is.
    sys::FullText WithExtension(const sys::FullText& path) const
    {
        const std::string& extension = FDialog.defaultExtension;
        // With the default extension TXT, REPORT becomes REPORT.TXT, but stays if a file REPORT
        // exists. A name with a dot anywhere stays too, and a default extension that is a mask
        // adds nothing.
        const bool complete =
            sys::NameWithExtension(path.text).find('.') != std::string::npos || sys::FileExists(path);
        return complete || extension.empty() || IsMask(extension) ? path : path + sys::FullText("." + extension);
    }

    void Enter(const sys::FullText& directory)
    {
        FDirectory = directory;
        FPlace->setText(ToQt(directory));
        FDrives->setCurrentText(ToQt(directory.text.substr(0, 2)));

        // Clearing and filling the list would emit currentTextChanged and overwrite the name
        // field. Signals stay blocked until Enter returns.
        const QSignalBlocker keepsName(FEntries);
        const QIcon folder = FEntries->style()->standardIcon(QStyle::SP_DirIcon);
        const QIcon file = FEntries->style()->standardIcon(QStyle::SP_FileIcon);
        FEntries->clear();
        FListedNames.clear();
        // Only a root ends with a backslash, and it has no parent to offer.
        if (!directory.text.ends_with('\\'))
            List(folder, sys::FullText(".."));
        // Everything is read and the mask applied to files alone, so that directories can be
        // entered under any mask. Two passes put them ahead of the files.
        const std::vector<sys::FileEntry> entries =
            sys::ListDirectory(sys::JoinPath(directory, sys::FullText("*")));
        for (const sys::FileEntry& entry : entries) {
            if (entry.isDirectory && !entry.isHidden)
                List(folder, sys::FullEntryName(entry));
        }
        for (const sys::FileEntry& entry : entries) {
            if (!entry.isDirectory && sys::MatchesWildcard(FMask, entry.name))
                List(file, sys::FullEntryName(entry));
        }
    }

    // Item and name are added together, and Enter clears both lists together. TypedName finds the
    // real name by its row, so one must never change without the other.
    void List(const QIcon& icon, sys::FullText name)
    {
        new QListWidgetItem(icon, ToQt(name), FEntries);
        FListedNames.push_back(std::move(name));
    }

    // Not a copy: the dialog has to outlive the chooser.
    const TFileDialog& FDialog;
    sys::FullText FDirectory;
    std::string FMask;
    sys::FullText FProposedName; // comes back in every directory that is entered
    sys::FullText FChosen;
    std::vector<sys::FullText> FListedNames; // row by row
    QLineEdit* FName = new QLineEdit;
    QComboBox* FFilters = new QComboBox;
    QComboBox* FDrives = new QComboBox;
    QLabel* FPlace = new QLabel;
    QListWidget* FEntries = new QListWidget;
};

} // namespace

TModalResult TFileDialog::RunFileDialog(bool saving)
{
    TDialogWindow window(*this, Owner(),
                         saving ? Translated("Datei speichern", "Save file")
                                : Translated("Datei öffnen", "Open file"));
    TFileChooser chooser(*this);
    // The button is made before the contents, which connect the double click to it.
    QPushButton* okButton =
        window.AddButton(okText.empty() ? "&OK" : CaptionToQt(okText), mrOk, [&] { return chooser.TakeName(); });
    window.AddCancelButton();
    window.Widget().resize(kDialogSize);
    const TModalResult result = window.Run(chooser.Contents(okButton));
    // FChosen is filled only when TakeName has accepted a file, so it is read after mrOk and the
    // dialog keeps its old name otherwise.
    if (result == mrOk)
        SetFullFileName(chooser.Chosen());
    return result;
}

} // namespace quorvan
