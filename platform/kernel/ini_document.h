// A profile (INI) file held as its exact bytes plus an index of its sections and keys.
// Lookups follow the Windows rules: sections and keys compare case-insensitively (A-Z
// only), blanks around names and values are trimmed, one pair of surrounding double quotes
// is stripped from a value, the first match wins and a line without '=' is no key. Edits
// change only the lines they concern, so comments, order, blank lines, unknown sections
// and the line-ending style survive.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kernel {

// Integer reading of a profile value: optional sign, decimal digits up to the first other
// character, wrapping modulo 2^32; no digits at all give 0.
uint32_t ParseProfileInt(std::string_view value);

// Trims blanks and strips one pair of surrounding double quotes, as a read sees a value.
std::string_view NormalizeProfileValue(std::string_view raw);

// Equality of names with only the letters A to Z folded.
bool SameProfileName(std::string_view a, std::string_view b);
// The name with A to Z in lower case and every other byte as it was.
std::string FoldProfileName(std::string_view name);
// Without blanks (spaces and tabs) at either end; at the end only.
std::string_view TrimProfileBlanks(std::string_view s);
std::string_view TrimTrailingBlanks(std::string_view s);

class IniDocument {
 public:
  IniDocument() = default;
  explicit IniDocument(std::string text);

  const std::string& Text() const { return text_; }

  // The value of the first matching key in the first matching section. The view lives
  // as long as the document is not edited.
  std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;
  // Key names of the first matching section, in file order; section names, first
  // spelling of each, in file order.
  std::vector<std::string_view> Keys(std::string_view section) const;
  std::vector<std::string_view> Sections() const;

  // Each edit returns whether the text changed.
  bool SetValue(std::string_view section, std::string_view key, std::string_view value);
  bool DeleteKey(std::string_view section, std::string_view key);
  bool DeleteSection(std::string_view section);

 private:
  struct Line {
    size_t begin = 0;     // first byte
    size_t end = 0;       // end of content, before the terminator
    size_t next = 0;      // first byte after the terminator
    enum Kind { Other, Blank, Header, Key } kind = Other;
    size_t valueBegin = 0;  // Key: first byte after '=' and the blanks that follow it
  };
  // Offsets rather than views, so a copied document stays valid.
  struct Span {
    size_t pos = 0;
    size_t len = 0;
  };
  struct Entry {
    Span key;
    Span value;
    size_t line = 0;
  };
  struct Section {
    Span name;
    size_t header = 0;  // line index of "[name]"
    size_t last = 0;    // index of the section's last line
    std::vector<Entry> entries;
  };

  std::string_view View(Span s) const { return std::string_view(text_).substr(s.pos, s.len); }
  Span SpanOf(std::string_view part) const {
    return Span{static_cast<size_t>(part.data() - text_.data()), part.size()};
  }
  void Index();
  const Section* FirstSection(std::string_view name) const;
  std::string_view Eol() const;
  void Replace(size_t begin, size_t end, std::string_view with);

  std::string text_;
  std::vector<Line> lines_;
  std::vector<Section> sections_;
};

}  // namespace kernel
