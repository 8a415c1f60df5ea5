// What the settings notebook shows, as tables.
#pragma once

#include "app/bilingual_text.h"
#include "app/help_topics.h"

#include <vector>

namespace quorvan {

struct TNotebookItem {
    enum class Kind {
        Label,
        Heading,
        Button,
        GroupBox,
        CheckBox,
        RadioGroup,
        ComboBox,
        SpinEdit,
        TextEdit,
        NumberEdit,
        MaskList,
        FeelingList,
    };
    // Beside the item before it, or within the last group box.
    enum class Place { Below, AfterGap, Beside, InGroup };

    Kind kind = Kind::Label;
    const char* name = "";
    const char* setting = nullptr; // its key in the profile
    TBilingualText caption = {};
    Place place = Place::Below;
    std::vector<TBilingualText> choices = {};
    std::vector<int> choiceValues = {}; // when they are not 0, 1, 2 and so on
    int max = 0;                        // of a number, or of the length of a text
    TBilingualText hint = {};
};

struct TNotebookPage {
    TBilingualText tab;
    TBilingualText heading;
    TNotebookItem helpButton;
    THelpTopic help;
    std::vector<TNotebookItem> items;
};

const std::vector<TNotebookPage>& NotebookPages();

} // namespace quorvan
