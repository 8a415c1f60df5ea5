// Windows on the desktop.
#pragma once

#include "platform/toolkit/controls.h"

namespace quorvan {

class TMenuItem;
class TSysMenu;

enum TWindowState { wsNormal, wsMinimized, wsMaximized };

// What becomes of a form that has been closed. Closing the main form ends the message loop.
enum TCloseAction { caHide, caFree };

// A form is hidden until Show. Left and Top are those of the window manager's frame, and Top counts from the top
// of the screen; Width and Height leave that frame out.
class TForm : public TControl {
public:
    TForm();
    ~TForm() override;

    void BringToFront() override; // and makes it the active window
    void FOCUS() override;
    void SetCaption(std::string_view caption) override;

    TRect FrameRect() const; // on the screen, with the window manager's frame
    TWindowState WindowState() const;
    void SetWindowState(TWindowState state);

    // The name of a registered picture, in any case.
    const std::string& IconName() const { return FIconName; }
    void SetIcon(std::string_view name);

    // Asks CloseQuery first. A form with caFree is freed once the message loop has it back.
    void Close();
    virtual bool CloseQuery() { return true; }
    TCloseAction CloseAction = caHide;

    // An item of a menu of this form got the highlight: `menu` is the submenu that holds it, or none.
    virtual void MenuItemFocus(TMenuItem* /*menu*/, TMenuItem* /*item*/) {}

    // Ours, as the window manager's cannot be extended. Alt+Space shows it.
    TSysMenu& SystemMenu();
    void ShowSystemMenu(TPoint screenPoint);

    std::function<void()> OnClose; // after CloseQuery has agreed

protected:
    explicit TForm(std::unique_ptr<TPeer> peer);

    void SetupComponent() override; // the first form becomes the application's main form
    void Destroy() override;
    TRect ClientArea() const override { return AlignedRest(); }

private:
    void PlaceWidget() override;

    TSysMenu* FSystemMenu = nullptr;
    std::string FIconName;
    bool FCloseRunning = false;
};

} // namespace quorvan
