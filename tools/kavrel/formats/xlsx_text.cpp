/*
 * Decodes _xHHHH_ escapes and gathers a string item's text from XML events. Start and End track
 * the depth and decide which text counts, Text appends it to one of two buffers, and Take
 * unescapes the chosen one. Unescaping waits until then, so an escape split between events is
 * still found.
 */
#include "formats/xlsx_text.h"

#include <charconv>

#include "messages/failure.h"

namespace kavrel::tool {

std::string Unescaped(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '_' && i + 6 < text.size() && text[i + 1] == 'x' && text[i + 6] == '_') {
      unsigned code = 0;
      const auto [end, error] = std::from_chars(text.data() + i + 2, text.data() + i + 6, code, 16);
      if (error == std::errc() && end == text.data() + i + 6) {
        if (code < 0x80) {
          out += static_cast<char>(code);
        } else if (code < 0x800) {
          out += static_cast<char>(0xC0 | (code >> 6));
          out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
          out += static_cast<char>(0xE0 | (code >> 12));
          out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
          out += static_cast<char>(0x80 | (code & 0x3F));
        }
        // With the loop's ++i this passes all seven characters, and the output is not scanned
        // again: _x005F_x0041_ becomes the literal _x0041_.
        i += 6;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

// A phonetic guide's t also sits at depth 2, but inRun_ is false there, so its text is skipped.
void StringItem::Start(std::string_view name) {
  ++depth_;
  if (depth_ == 1 && name == "t" && !directDone_) {
    directText_ = true;
    inText_ = true;
  } else if (depth_ == 1 && name == "r") {
    inRun_ = true;
  } else if (depth_ == 2 && inRun_ && name == "t") {
    inText_ = true;
  }
}

void StringItem::End() {
  if (depth_ == 1 && directText_ && inText_) {
    directDone_ = true;
  }
  if (depth_ == 1) {
    inRun_ = false;
  }
  if (depth_ <= 2) {
    inText_ = false;
  }
  --depth_;
}

void StringItem::Text(std::string_view text, const std::string& where) {
  if (!inText_) {
    return;
  }
  std::string& to = directText_ && !inRun_ ? direct_ : runs_;
  if (to.size() + text.size() > kMaxCellTextBytes) {
    throw Failure(where + ": a text longer than " + std::to_string(kMaxCellTextBytes >> 20) +
                  " MB, more than a spreadsheet cell holds");
  }
  to += text;
}

std::string StringItem::Take() {
  // The item's own t wins, even when runs were gathered too.
  std::string text = Unescaped(directText_ ? direct_ : runs_);
  *this = StringItem();
  return text;
}

}  // namespace kavrel::tool
