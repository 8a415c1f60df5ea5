// The dialog in which a colour is chosen.
#pragma once

#include "platform/toolkit/dialogs.h"

namespace quorvan {

class TColorDialog : public TDialog {
public:
    using TDialog::TDialog;

    TColor color = clBlack;

private:
    TModalResult Run() override;
};

} // namespace quorvan
