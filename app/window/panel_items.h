// The sizes, captions and hints of the top panel's controls.
#pragma once

#include "app/bilingual_text.h"
#include "app/window/panels.h"

namespace quorvan {

struct TPanelItemInfo {
    enum class Kind { Led, Trackbar, Field, Label, Image };

    Kind kind;
    int gapBefore;
    int width; // at least: a label grows with its captions
    int height;
    TBilingualText hint;
    TBilingualText caption = {}; // an image's name; an indicator's while its state is off
    TBilingualText captionOn = {};
};

const TPanelItemInfo& PanelItemInfo(TPanelItem item);

} // namespace quorvan
