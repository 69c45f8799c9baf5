#pragma once
// The debug log's rich-text tags (<color=#00B5FF>, <b>, their closing tags) for a terminal: as
// its colours and bold, or stripped where the output is a file or a pipe. Anything else that
// looks like a tag is text and stays.

#include <string>
#include <string_view>

namespace ms {

std::string RichTextForTerminal(std::string_view text, bool colours);

}  // namespace ms
