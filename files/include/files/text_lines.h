#pragma once
// The line rule of the settings-style files (conf.ini, the limits file): a
// line ends at CR, CR LF or LF, the end is not part of the line, and a last
// line without an end still counts.

#include <string_view>

namespace pelix3 {

// Calls onLine(line) for each line of text, first to last.
template <typename OnLine>
void ForEachTextLine(std::string_view text, OnLine&& onLine) {
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      onLine(text.substr(start));
      return;
    }
    onLine(text.substr(start, end - start));
    start = end + 1;
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
}

}  // namespace pelix3
