// How each kind of item of the settings notebook is made, labelled, filled and read.
#pragma once

#include "app/notebook/pages.h"
#include "app/settings.h"
#include "platform/toolkit/dialog_controls.h"

#include <optional>

namespace quorvan {

TControl* CreateField(const TNotebookItem& item, TBox& parent);

// In these, `control` is the one that CreateField made for `item`.
void LocaliseField(const TNotebookItem& item, TControl& control);
void WriteField(const TNotebookItem& item, TControl& control, const TSettingValue& value);
std::optional<TSettingValue> ReadField(const TNotebookItem& item, const TControl& control);

} // namespace quorvan
