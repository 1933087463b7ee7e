/*
 * Turns text into positioned runs and draws access-key underlines. LayoutText cuts text at hard
 * breaks, wraps each line if a width is given, then places the runs between tabs. Widths come from
 * the caller's measure function, so layout needs no device context unless MeasureWith supplies
 * one. ParseAccel must run before the drawing calls, which take its stripped text and index.
 */
#include "platform/user/paint/static_text_layout.h"

#include <algorithm>
#include <cctype>

#include "platform/gdi/gdi.h"

namespace user {

namespace {

// One hard line of text, tabs expanded into runs.
TextLine LayoutLine(std::string_view line, const MeasureText& measure, int tabStop) {
  TextLine out;
  int x = 0;
  size_t start = 0;
  while (start <= line.size()) {
    size_t tab = line.find('\t', start);
    // When no tab is left, tab is npos and substr takes the rest of the line.
    std::string_view piece = line.substr(start, tab == std::string_view::npos ? tab : tab - start);
    if (!piece.empty()) {
      out.runs.push_back(TextRun{x, std::string(piece)});
      x += measure(piece);
    }
    if (tab == std::string_view::npos) break;
    // A tab moves to the next stop strictly to the right of the pen.
    if (tabStop > 0) x = (x / tabStop + 1) * tabStop;
    start = tab + 1;
  }
  out.width = x;
  return out;
}

std::vector<std::string_view> HardLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    // Skips the "\n" of a "\r\n" pair, which would otherwise add an empty line.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // Runs even when nothing is left, so empty text gives one empty line and "a\n" gives "a" and "".
  lines.push_back(text.substr(start));
  return lines;
}

// Greedy word wrap of one hard line: breaks at blanks, drops the blanks at a break; a
// word wider than the width stands on a line of its own.
std::vector<std::string> WrapLine(std::string_view line, const MeasureText& measure,
                                  int tabStop, int wrapWidth) {
  std::vector<std::string> out;
  std::string current;
  size_t i = 0;
  while (i < line.size()) {
    size_t blanks = i;
    while (blanks < line.size() && line[blanks] == ' ') ++blanks;
    size_t end = blanks;
    while (end < line.size() && line[end] != ' ') ++end;
    std::string_view gap = line.substr(i, blanks - i);
    std::string_view word = line.substr(blanks, end - blanks);
    std::string candidate = current;
    candidate.append(gap).append(word);
    // At 10 pixels a character and width 30, "aa bb" measures 50, so "aa" is pushed and "bb"
    // starts the next line without the gap. An empty current never breaks, and trailing blanks,
    // having no word, stay on the line.
    if (!current.empty() && !word.empty() &&
        LayoutLine(candidate, measure, tabStop).width > wrapWidth) {
      out.push_back(current);
      current = std::string(word);
    } else {
      current = candidate;
    }
    i = end;
  }
  out.push_back(current);
  return out;
}

}  // namespace

TextLayout LayoutText(std::string_view text, const MeasureText& measure,
                      const TextLayoutOptions& options) {
  TextLayout layout;
  for (std::string_view hard : HardLines(text)) {
    std::vector<std::string> pieces;
    if (options.wrapWidth > 0) {
      pieces = WrapLine(hard, measure, options.tabStop, options.wrapWidth);
    } else {
      pieces.emplace_back(hard);
    }
    for (const std::string& piece : pieces) {
      layout.lines.push_back(LayoutLine(piece, measure, options.tabStop));
      layout.width = std::max(layout.width, layout.lines.back().width);
    }
  }
  return layout;
}

AccelText ParseAccel(std::string_view text) {
  AccelText out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) {
      ++i;
      // Only the first marked letter counts: "Save &As" gives underline 5 and key 'A'. Later
      // prefixes are just dropped, and a lone "&" at the end is shown.
      if (text[i] != '&' && out.underline < 0) {
        out.underline = static_cast<int>(out.shown.size());
        out.key = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
      }
    }
    out.shown.push_back(text[i]);
  }
  return out;
}

MeasureText MeasureWith(win::HDC hdc) {
  // The lambda keeps only the handle, so the DC must outlive it, and the font selected at each
  // call decides the width.
  return [hdc](std::string_view s) {
    return static_cast<int>(
        win::LOWORD(win::GetTextExtent(hdc, s.data(), static_cast<int>(s.size()))));
  };
}

void DrawAccelText(win::HDC hdc, int x, int y, const AccelText& text) {
  win::TextOut(hdc, x, y, text.shown.c_str(), static_cast<int>(text.shown.size()));
  DrawAccelUnderline(hdc, x, y, text);
}

void DrawAccelUnderline(win::HDC hdc, int x, int y, const AccelText& text) {
  if (text.underline < 0) return;
  win::TEXTMETRIC tm;
  win::GetTextMetrics(hdc, &tm);
  // The letter spans the difference between the text's widths up to it and including it.
  int from = win::LOWORD(win::GetTextExtent(hdc, text.shown.c_str(), text.underline));
  int to = win::LOWORD(win::GetTextExtent(hdc, text.shown.c_str(), text.underline + 1));
  int lineY = y + tm.tmAscent + 1;
  win::RECT r{static_cast<int16_t>(x + from), static_cast<int16_t>(lineY),
              static_cast<int16_t>(x + to), static_cast<int16_t>(lineY + 1)};
  win::HBRUSH brush = win::CreateSolidBrush(win::GetTextColor(hdc));
  win::FillRect(hdc, &r, brush);
  // The brush is made for this one fill, so it is deleted here or each call would leak one.
  win::DeleteObject(brush);
}

}  // namespace user
