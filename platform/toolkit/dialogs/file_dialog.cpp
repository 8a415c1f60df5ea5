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

std::string DirectoryOf(const std::string& fullPath)
{
    return sys::FullPath(fullPath.substr(0, fullPath.rfind('\\') + 1));
}

bool IsMask(std::string_view name)
{
    return name.find_first_of("*?") != std::string_view::npos;
}

bool IsDirectory(const std::string& path)
{
    return !IsMask(path) && sys::DirectoryExists(path);
}

class TFileChooser : public QObject {
public:
    explicit TFileChooser(const TFileDialog& dialog) : FDialog(dialog)
    {
        for (const char letter : sys::DriveLetters())
            FDrives->addItem(QString(letter) + ':');
        for (const auto& [description, pattern] : dialog.filters)
            AddFilter(ToQt(description), pattern);
        AddFilter(Translated("Alle Dateien", "All files"), kAllFiles);
        FMask = FromQt(FFilters->currentData().toString());
        FEntries->setIconSize(kIconSize);
        FEntries->setUniformItemSizes(true);
        FPlace->setTextFormat(Qt::PlainText);
        FPlace->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

        connect(FDrives, &QComboBox::textActivated, this,
                [this](const QString& drive) { Enter(sys::FullPath(FromQt(drive))); });
        connect(FFilters, &QComboBox::activated, this, [this] {
            FMask = FromQt(FFilters->currentData().toString());
            Enter(FDirectory);
        });
        connect(FEntries, &QListWidget::currentTextChanged, FName, &QLineEdit::setText);
        connect(FEntries, &QListWidget::itemPressed, this, [this](auto* item) { FName->setText(item->text()); });
        Start();
    }

    QLayout* Contents(QPushButton* okButton)
    {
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
        const std::string path = Resolve(FromQt(FName->text()));
        if (IsDirectory(path)) {
            Enter(path);
            ShowName(FProposedName);
        } else if (!sys::DirectoryExists(DirectoryOf(path))) {
            Beep(kRefusalPitch, kRefusalTime);
        } else if (IsMask(sys::NameWithExtension(path))) {
            ShowPath(path);
        } else {
            FChosen = WithExtension(path);
            return true;
        }
        return false;
    }

    const std::string& Chosen() const { return FChosen; }

private:
    void AddFilter(const QString& description, const std::string& pattern)
    {
        FFilters->addItem(description + " (" + ToQt(pattern) + ')', ToQt(pattern));
    }

    void Start()
    {
        const bool hasDirectory =
            !FDialog.initialDirectory.empty() && sys::DirectoryExists(FDialog.initialDirectory);
        FDirectory = hasDirectory ? sys::FullPath(FDialog.initialDirectory) : sys::CurrentDirectory();
        const std::string path = Resolve(FDialog.fileName);
        if (IsDirectory(path))
            Enter(path);
        else
            ShowPath(sys::DirectoryExists(DirectoryOf(path))
                         ? path
                         : sys::JoinPath(FDirectory, sys::NameWithExtension(path)));
    }

    void ShowPath(const std::string& path)
    {
        const std::string name = sys::NameWithExtension(path);
        (IsMask(name) ? FMask : FProposedName) = name;
        Enter(DirectoryOf(path));
        ShowName(name);
    }

    void ShowName(const std::string& name)
    {
        FName->setText(ToQt(name));
        FName->selectAll();
    }

    // A mask is kept apart, since no real name holds its characters.
    std::string Resolve(const std::string& name) const
    {
        if (const std::string mask = sys::NameWithExtension(name); IsMask(mask))
            return sys::JoinPath(Resolve(name.substr(0, name.size() - mask.size())), mask);
        if (name.starts_with('\\'))
            return sys::FullPath(FDirectory.substr(0, 2) + name);
        const bool standsAlone = name.starts_with('/') || name.find(':') == 1;
        return sys::FullPath(standsAlone ? name : sys::JoinPath(FDirectory, name));
    }

    // Many files here have no extension, so one that exists is meant as it is.
    std::string WithExtension(const std::string& path) const
    {
        const std::string& extension = FDialog.defaultExtension;
        const bool complete = sys::NameWithExtension(path).find('.') != std::string::npos || sys::FileExists(path);
        return complete || extension.empty() || IsMask(extension) ? path : path + '.' + extension;
    }

    void Enter(const std::string& directory)
    {
        FDirectory = directory;
        FPlace->setText(ToQt(directory));
        FDrives->setCurrentText(ToQt(directory.substr(0, 2)));

        const QSignalBlocker keepsName(FEntries);
        const QIcon folder = FEntries->style()->standardIcon(QStyle::SP_DirIcon);
        const QIcon file = FEntries->style()->standardIcon(QStyle::SP_FileIcon);
        FEntries->clear();
        if (!directory.ends_with('\\'))
            new QListWidgetItem(folder, "..", FEntries);
        const std::vector<sys::FileEntry> entries = sys::ListDirectory(sys::JoinPath(directory, "*"));
        for (const sys::FileEntry& entry : entries) {
            if (entry.isDirectory && !entry.isHidden)
                new QListWidgetItem(folder, ToQt(entry.name), FEntries);
        }
        for (const sys::FileEntry& entry : entries) {
            if (!entry.isDirectory && sys::MatchesWildcard(FMask, entry.name))
                new QListWidgetItem(file, ToQt(entry.name), FEntries);
        }
    }

    const TFileDialog& FDialog;
    std::string FDirectory;
    std::string FMask;
    std::string FProposedName; // comes back in every directory that is entered
    std::string FChosen;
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
    QPushButton* okButton =
        window.AddButton(okText.empty() ? "&OK" : CaptionToQt(okText), mrOk, [&] { return chooser.TakeName(); });
    window.AddCancelButton();
    window.Widget().resize(kDialogSize);
    const TModalResult result = window.Run(chooser.Contents(okButton));
    if (result == mrOk)
        fileName = chooser.Chosen();
    return result;
}

} // namespace quorvan
