// Message boxes and the common dialogs. A dialog is a plain variable: fill its fields, run it, read them.
#pragma once

#include "platform/system/full_text.h"
#include "platform/toolkit/fonts.h"
#include "platform/toolkit/geometry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvan {

class TControl;

enum TModalResult { mrOk = 32818, mrCancel = 32819, mrYes = 32821, mrNo = 32822, mrAll = 32825 };

enum TMessageKind { mtWarning, mtError, mtInformation, mtConfirmation };

using TMessageButtons = unsigned;

inline constexpr TMessageButtons mbYes = 1;
inline constexpr TMessageButtons mbNo = 2;
inline constexpr TMessageButtons mbOk = 4;
inline constexpr TMessageButtons mbCancel = 8;
inline constexpr TMessageButtons mbYesNo = mbYes | mbNo;
inline constexpr TMessageButtons mbYesNoCancel = mbYes | mbNo | mbCancel;

class TDialog {
public:
    // It appears above the form of `owner`; without one, above the active or the main form.
    explicit TDialog(TControl* owner = nullptr) : FOwner(owner) {}
    virtual ~TDialog() = default;

    TModalResult ShowModal();
    bool Execute() { return ShowModal() != mrCancel; }

    std::string title; // when empty, the dialog's own in the current language
    int helpContext = 0;
    std::string helpTopic;

protected:
    TControl* Owner() const { return FOwner; }

private:
    virtual TModalResult Run() = 0;

    TControl* FOwner;
};

// Closing it answers Cancel, or else No, or else OK.
class TMessageBox : public TDialog {
public:
    using TDialog::TDialog;

    std::string text;
    TMessageKind kind = mtInformation;
    TMessageButtons buttons = mbOk;
    std::optional<TRect> bounds; // on the screen, frame included; otherwise centred and as large as it needs

    TModalResult ResultWhenClosed() const;

private:
    TModalResult Run() override;
};

// Any thread may call it. A TThread that is terminated meanwhile gets mrCancel at once.
TModalResult MessageBox(std::string_view text, TMessageKind kind, TMessageButtons buttons);

struct TFileFilter {
    std::string description;
    std::string pattern;
};

// Neither dialog asks about overwriting or insists that the file exists.
class TFileDialog : public TDialog {
public:
    using TDialog::TDialog;

    std::string fileName; // a name, a path or a mask to start with; afterwards the full name in drive form
    std::vector<sys::StandIn> fileNameStandIns; // the real characters of fileName that the code page lacks
    std::string defaultExtension;               // without the dot; for a new name that has none
    std::string initialDirectory;               // when empty, the current directory
    std::string okText;
    std::vector<TFileFilter> filters; // the first is selected

    // The name by its real characters, which tell apart files whose names show alike. Stand-ins that no longer fit
    // a name set since are left out.
    sys::FullText FullFileName() const { return {fileName, sys::FittingStandIns(fileName, fileNameStandIns)}; }
    void SetFullFileName(sys::FullText name)
    {
        fileName = std::move(name.text);
        fileNameStandIns = std::move(name.standIns);
    }

protected:
    TModalResult RunFileDialog(bool saving);
};

class TOpenDialog : public TFileDialog {
public:
    using TFileDialog::TFileDialog;

private:
    TModalResult Run() override { return RunFileDialog(false); }
};

class TSaveDialog : public TFileDialog {
public:
    using TFileDialog::TFileDialog;

private:
    TModalResult Run() override { return RunFileDialog(true); }
};

enum TFindDirection { fdForward, fdBackward };
enum TFindOrigin { foEntireScope, foCursor };
enum TFindScope { fsGlobal, fsSelection };

using TFindOptions = unsigned;

inline constexpr TFindOptions foMatchCase = 0x1;
inline constexpr TFindOptions foWholeWords = 0x2;

class TFindDialog : public TDialog {
public:
    using TDialog::TDialog;

    std::string findText;
    std::vector<sys::StandIn> findStandIns; // the real characters of findText that the code page lacks
    std::vector<std::string> findHistory;
    TFindDirection direction = fdForward;
    TFindOrigin origin = foEntireScope;
    TFindScope scope = fsGlobal;
    TFindOptions options = 0;

private:
    TModalResult Run() override;
};

// Its replace-all button ends it with mrAll.
class TReplaceDialog : public TFindDialog {
public:
    using TFindDialog::TFindDialog;

    std::string replaceText;
    std::vector<sys::StandIn> replaceStandIns;
    std::vector<std::string> replaceHistory;
    bool confirm = false;

private:
    TModalResult Run() override;
};

class TColorDialog : public TDialog {
public:
    using TDialog::TDialog;

    TColor color = clBlack;

private:
    TModalResult Run() override;
};

class TFontDialog : public TDialog {
public:
    using TDialog::TDialog;

    // Asked for each face that could be listed.
    virtual bool AcceptFont(const TFont& /*candidate*/) const { return true; }

    TFont font;

private:
    TModalResult Run() override;
};

} // namespace quorvan
