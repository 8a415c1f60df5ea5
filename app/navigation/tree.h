// The history of commands as the nodes of a tree. A node's data is the paragraph number of its place in the
// transcript, and its value the directory or command that it stands for.
#pragma once

#include "platform/toolkit/dialog_controls.h"

#include <string_view>
#include <vector>

namespace quorvan {

class TWrapEditor;
struct THistoryEntry;

enum TNavigationView { nvByTime, nvByDirectory, nvByCommand };

// Whether `name` contains `filter`, in which "*" is any text and "?" any character. Case counts.
bool MatchFilter(std::string_view name, std::string_view filter);

std::vector<TOutlineNode> CommandTree(const THistoryEntry* first, TNavigationView view, std::string_view filter);

// By time, and only the commands that wrote to standard error, each with those of its lines that are still there.
std::vector<TOutlineNode> ErrorTree(const THistoryEntry* first, const TWrapEditor& editor,
                                    std::string_view filter);

} // namespace quorvan
