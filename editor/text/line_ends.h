// The line ends of files. The editor's own text buffers always have CR LF.
#pragma once

#include <string>
#include <string_view>

namespace quorvan {

enum class TLineEndStyle { CrLf, Cr, Lf };

// The one kind of line end that `text` has; CR LF when it has several kinds, or none.
TLineEndStyle DetectLineEndStyle(std::string_view text);

// Every line end of a file becomes CR LF. A CR-only or LF-only file also loses its control characters but TAB.
std::string LineEndsFromFile(std::string_view text, TLineEndStyle style);

std::string LineEndsToFile(std::string text, TLineEndStyle style);

// Whether the start of a file is mostly letters and digits. A short file always passes, a longer PDF file never.
bool LooksLikeText(std::string_view contents);

} // namespace quorvan
