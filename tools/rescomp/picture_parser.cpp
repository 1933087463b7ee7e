// Pictures as text: a header line, a legend of one character per colour, then one line
// per pixel row.
//
//   # comments and blank lines are allowed before "pixels"
//   cursor 4 32x32 hotspot 5,0
//   legend . transparent
//   legend K black
//   pixels
//   ..K.....
//
// Colours are the 16 VGA names; icons and cursors may also use "transparent", and
// cursors "inverted" (the screen shows through inverted). Cursors are monochrome.
#include <cctype>
#include <map>
#include <sstream>

#include "tools/rescomp/resource_source.h"

namespace rescomp {
namespace {

// Turns the text of one picture into a colour and a mask value per pixel. ParsePicture walks the
// lines once, from header to legend to pixel rows, and never goes back a stage. The header must
// come first because its kind decides which colours LegendPaint accepts, and its size decides how
// many rows and columns are read. Each legend character maps to a Paint, whose values are appended
// for every pixel that uses it. The first mistake throws, so a picture that is returned is
// complete.
struct Paint {
  uint32_t rgb = 0;
  uint8_t mask = 0;
  bool transparentLike = false;
};

struct NamedColour {
  const char* name;
  uint32_t rgb;
};

constexpr NamedColour kVga[] = {
    {"black", 0x000000},   {"navy", 0x000080},     {"green", 0x008000},
    {"teal", 0x008080},    {"maroon", 0x800000},   {"purple", 0x800080},
    {"olive", 0x808000},   {"lightgrey", 0xC0C0C0}, {"darkgrey", 0x808080},
    {"blue", 0x0000FF},    {"lime", 0x00FF00},     {"cyan", 0x00FFFF},
    {"red", 0xFF0000},     {"magenta", 0xFF00FF},  {"yellow", 0xFFFF00},
    {"white", 0xFFFFFF},
};

// Splits at any run of white space, so a blank line gives an empty list; ParsePicture relies on
// that to skip such lines.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

bool ParseInt(const std::string& s, int& out) {
  // Nine characters at most, sign included, so the largest value is 999999999 and stoi cannot
  // overflow an int.
  if (s.empty() || s.size() > 9) return false;
  size_t i = (s[0] == '-') ? 1 : 0;
  // A lone "-" has no digits, and stoi would throw on it.
  if (i == s.size()) return false;
  for (size_t j = i; j < s.size(); ++j)
    if (!std::isdigit(static_cast<unsigned char>(s[j]))) return false;
  out = std::stoi(s);
  return true;
}

// Splits at the first separator only. "32x32x1" leaves "32x1" for the second number, which fails
// the digit test. On failure a may already have been changed.
bool ParsePair(const std::string& s, char sep, int& a, int& b) {
  size_t at = s.find(sep);
  return at != std::string::npos && ParseInt(s.substr(0, at), a) && ParseInt(s.substr(at + 1), b);
}

// Whatever ParseInt refuses becomes a text name. Words never yields an empty word, so empty text
// reliably marks a number. "-5" counts as a number here and is turned away by the range check in
// Header.
ResourceName ParseName(const std::string& word) {
  ResourceName name;
  int number = 0;
  if (ParseInt(word, number)) {
    name.number = number;
  } else {
    name.text = word;
  }
  return name;
}

void Header(const std::string& file, int line, const std::vector<std::string>& w,
            PictureSource& pic) {
  if (w[0] == "bitmap") {
    pic.kind = Kind::Bitmap;
  } else if (w[0] == "icon") {
    pic.kind = Kind::Icon;
  } else if (w[0] == "cursor") {
    pic.kind = Kind::Cursor;
  } else {
    throw SourceError(file, line, "expected \"bitmap\", \"icon\" or \"cursor\", found \"" + w[0] + "\"");
  }
  bool cursor = pic.kind == Kind::Cursor;
  // The exact word count is checked before w[1] to w[4] are used, so those accesses stay in range.
  size_t expected = cursor ? 5 : 3;
  if (w.size() != expected)
    throw SourceError(file, line, cursor ? "expected: cursor NAME WxH hotspot X,Y"
                                         : "expected: " + w[0] + " NAME WxH");
  pic.name = ParseName(w[1]);
  if (pic.name.text.empty() && (pic.name.number <= 0 || pic.name.number > 0xFFFF))
    throw SourceError(file, line, "resource number out of range 1..65535: " + w[1]);
  if (!ParsePair(w[2], 'x', pic.width, pic.height) || pic.width < 1 || pic.height < 1 ||
      pic.width > 256 || pic.height > 256)
    throw SourceError(file, line, "bad size \"" + w[2] + "\" (WxH, 1..256 each)");
  if (cursor) {
    if (w[3] != "hotspot" || !ParsePair(w[4], ',', pic.hotX, pic.hotY))
      throw SourceError(file, line, "expected \"hotspot X,Y\"");
    // Hot spots count from zero: in a 32x32 cursor 31,31 is the last one allowed.
    if (pic.hotX < 0 || pic.hotY < 0 || pic.hotX >= pic.width || pic.hotY >= pic.height)
      throw SourceError(file, line, "hot spot lies outside the cursor");
  }
}

Paint LegendPaint(const std::string& file, int line, Kind kind, const std::string& colour) {
  if (colour == "transparent" || colour == "inverted") {
    if (kind == Kind::Bitmap)
      throw SourceError(file, line, "a bitmap has no mask: \"" + colour + "\" is not allowed");
    if (colour == "inverted" && kind != Kind::Cursor)
      throw SourceError(file, line, "\"inverted\" is for cursors only");
    // AND 1 and XOR 0 keeps the screen; AND 1 and XOR 1 inverts it.
    return Paint{colour == "inverted" ? 0xFFFFFFu : 0u, 1, true};
  }
  // Names must match exactly, so "Black" is an unknown colour.
  for (const NamedColour& c : kVga) {
    if (colour == c.name) {
      if (kind == Kind::Cursor && c.rgb != 0x000000 && c.rgb != 0xFFFFFF)
        throw SourceError(file, line, "cursors are monochrome: \"" + colour + "\" is not allowed");
      return Paint{c.rgb, 0, false};
    }
  }
  throw SourceError(file, line, "unknown colour \"" + colour + "\" (use a VGA colour name)");
}

}  // namespace

PictureSource ParsePicture(const std::string& file, const std::string& text) {
  PictureSource pic;
  pic.file = file;
  std::map<char, Paint> legend;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  bool haveHeader = false;
  bool inPixels = false;
  int row = 0;
  while (std::getline(in, line)) {
    ++number;
    // getline leaves the carriage return of a CRLF file in place; it would make a 32-pixel row
    // measure 33.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Pixel rows are handled before any splitting into words, so every character counts, spaces
    // included. A blank line between rows is therefore an error of width 0, and "#" no longer
    // starts a comment.
    if (inPixels) {
      // After the last row only blank lines may follow; even a comment is reported as an extra
      // row.
      if (row == pic.height) {
        if (Words(line).empty()) continue;
        throw SourceError(file, number, "more than " + std::to_string(pic.height) + " pixel rows");
      }
      // This check also keeps line[x] below within the line.
      if (static_cast<int>(line.size()) != pic.width)
        throw SourceError(file, number, "row " + std::to_string(row) + " is " +
                                            std::to_string(line.size()) + " pixels wide, expected " +
                                            std::to_string(pic.width));
      // Pixels are appended left to right, top row first, so pixel x,y lies at y * width + x.
      // WritePreview depends on this order.
      for (int x = 0; x < pic.width; ++x) {
        auto it = legend.find(line[x]);
        if (it == legend.end())
          throw SourceError(file, number, std::string("column ") + std::to_string(x) +
                                              ": character '" + line[x] + "' is not in the legend");
        pic.rgb.push_back(it->second.rgb);
        pic.mask.push_back(it->second.mask);
      }
      ++row;
      continue;
    }
    std::vector<std::string> w = Words(line);
    if (w.empty() || w[0][0] == '#') continue;
    if (!haveHeader) {
      Header(file, number, w, pic);
      haveHeader = true;
    } else if (w[0] == "legend") {
      // The size test counts bytes, so a character that takes several bytes in UTF-8 is refused.
      if (w.size() != 3 || w[1].size() != 1)
        throw SourceError(file, number, "expected: legend CHAR COLOUR");
      char c = w[1][0];
      if (c == '#') throw SourceError(file, number, "'#' starts a comment and cannot be a pixel");
      if (legend.count(c)) throw SourceError(file, number, std::string("'") + c + "' defined twice");
      // The header has been read by now, so pic.kind is final and the colour is judged by the
      // right rules.
      legend[c] = LegendPaint(file, number, pic.kind, w[2]);
    } else if (w[0] == "pixels" && w.size() == 1) {
      if (legend.empty()) throw SourceError(file, number, "no legend before the pixels");
      // Nothing resets this flag, so the legend must be complete before the pixels start.
      inPixels = true;
    } else {
      throw SourceError(file, number, "expected \"legend\" or \"pixels\", found \"" + w[0] + "\"");
    }
  }
  if (!haveHeader) throw SourceError(file, number > 0 ? number : 1, "empty resource file");
  if (!inPixels) throw SourceError(file, number, "no \"pixels\" section");
  // Surplus rows have already thrown in the loop, so a mismatch here means too few.
  if (row != pic.height)
    throw SourceError(file, number, "only " + std::to_string(row) + " of " +
                                        std::to_string(pic.height) + " pixel rows");
  // The loop stored a 0 for every bitmap pixel. Clearing them makes an empty mask mean "no mask",
  // which WritePreview tests for.
  if (pic.kind == Kind::Bitmap) pic.mask.clear();
  return pic;
}

}  // namespace rescomp
