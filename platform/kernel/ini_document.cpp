/*
 * Reads and edits profile text by byte offsets. Index walks the text once and records where each
 * line begins and ends and which section and key it holds; lookups scan that index and cut views
 * out of the text. An edit works out the new text from the current offsets, stores it and indexes
 * again, so offsets, section pointers and views taken before an edit must not be used after it.
 * Lookups and key edits work on the first section of a name, while deleting a section repeats
 * until none of that name is left.
 */
#include "platform/kernel/ini_document.h"

#include <utility>

namespace kernel {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) { return TrimProfileBlanks(s); }

// Plain ASCII arithmetic instead of a locale's tolower, so the bytes of UTF-8 letters stay as they
// are.
char Fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

uint32_t ParseProfileInt(std::string_view value) {
  size_t i = 0;
  while (i < value.size() && IsBlank(value[i])) ++i;
  bool negative = false;
  if (i < value.size() && (value[i] == '+' || value[i] == '-')) {
    negative = value[i] == '-';
    ++i;
  }
  // Unsigned arithmetic wraps by definition: "4294967297" gives 1 and "-1" gives 4294967295.
  uint32_t n = 0;
  for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
    n = n * 10u + static_cast<uint32_t>(value[i] - '0');
  }
  return negative ? 0u - n : n;
}

std::string_view NormalizeProfileValue(std::string_view raw) {
  std::string_view v = Trim(raw);
  // The size check keeps a lone quote as the value, since it would otherwise count as both the
  // opening and the closing one. Blanks inside the quotes are kept.
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
  return v;
}

std::string_view TrimTrailingBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::string_view TrimProfileBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  return TrimTrailingBlanks(s);
}

std::string FoldProfileName(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) c = Fold(c);
  return folded;
}

bool SameProfileName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Fold(a[i]) != Fold(b[i])) return false;
  }
  return true;
}

IniDocument::IniDocument(std::string text) : text_(std::move(text)) { Index(); }

// Rebuilds both tables from text_. With "[a]" and "k = 1" on two lines ended by LF, the second
// line has begin 4, end 9 and next 10; its '=' is at 6 and valueBegin is 8.
void IniDocument::Index() {
  lines_.clear();
  sections_.clear();
  const std::string_view all(text_);
  size_t pos = 0;
  while (pos < all.size()) {
    Line line;
    line.begin = pos;
    size_t end = pos;
    while (end < all.size() && all[end] != '\n' && all[end] != '\r') ++end;
    line.end = end;
    if (end < all.size()) {
      line.next = end + 1;
      // CR LF is one terminator; taken as two, it would add a blank line after every line.
      if (all[end] == '\r' && end + 1 < all.size() && all[end + 1] == '\n') line.next = end + 2;
    } else {
      line.next = end;
    }
    pos = line.next;

    const std::string_view content = Trim(all.substr(line.begin, line.end - line.begin));
    const size_t index = lines_.size();
    if (content.empty()) {
      line.kind = Line::Blank;
    } else if (content.front() == '[') {
      line.kind = Line::Header;
      std::string_view name = content.substr(1);
      const size_t close = name.find(']');
      // Text after the ']' is ignored; without a ']' the rest of the line is the name.
      if (close != std::string_view::npos) name = name.substr(0, close);
      sections_.push_back(Section{SpanOf(Trim(name)), index, index, {}});
    } else if (content.front() != ';' && content.find('=') != std::string_view::npos) {
      line.kind = Line::Key;
      const size_t eq = content.find('=');
      // content is a view into text_, so the pointer difference is its offset in the whole text.
      const size_t eqAt = static_cast<size_t>(content.data() - all.data()) + eq;
      size_t valueBegin = eqAt + 1;
      while (valueBegin < line.end && IsBlank(all[valueBegin])) ++valueBegin;
      line.valueBegin = valueBegin;
      // A key line above the first header is marked Key but enters no section, so Find does not
      // see it.
      if (!sections_.empty()) {
        sections_.back().entries.push_back(
            Entry{SpanOf(Trim(content.substr(0, eq))),
                  SpanOf(NormalizeProfileValue(content.substr(eq + 1))), index});
      }
    }
    // Blank lines and comments count as part of the section too, up to the next header.
    if (!sections_.empty()) sections_.back().last = index;
    lines_.push_back(line);
  }
}

const IniDocument::Section* IniDocument::FirstSection(std::string_view name) const {
  for (const Section& s : sections_) {
    if (SameProfileName(View(s.name), name)) return &s;
  }
  return nullptr;
}

std::optional<std::string_view> IniDocument::Find(std::string_view section,
                                                  std::string_view key) const {
  const Section* s = FirstSection(section);
  if (s == nullptr) return std::nullopt;
  for (const Entry& e : s->entries) {
    if (SameProfileName(View(e.key), key)) return View(e.value);
  }
  return std::nullopt;
}

std::vector<std::string_view> IniDocument::Keys(std::string_view section) const {
  std::vector<std::string_view> keys;
  if (const Section* s = FirstSection(section)) {
    // A key written twice in the section is listed twice.
    for (const Entry& e : s->entries) keys.push_back(View(e.key));
  }
  return keys;
}

std::vector<std::string_view> IniDocument::Sections() const {
  std::vector<std::string_view> names;
  for (const Section& s : sections_) {
    // Only the section that FirstSection picks for this name is listed, so a repeat in other
    // letter case adds nothing.
    if (FirstSection(View(s.name)) == &s) names.push_back(View(s.name));
  }
  return names;
}

// The style of the file's first line end; a file without one gets LF.
std::string_view IniDocument::Eol() const {
  const size_t at = text_.find_first_of("\r\n");
  if (at == std::string::npos) return "\n";
  if (text_[at] == '\n') return "\n";
  return (at + 1 < text_.size() && text_[at + 1] == '\n') ? "\r\n" : "\r";
}

void IniDocument::Replace(size_t begin, size_t end, std::string_view with) {
  text_.replace(begin, end - begin, with);
  Index();
}

bool IniDocument::SetValue(std::string_view section, std::string_view key,
                           std::string_view value) {
  const std::string eol(Eol());
  const Section* s = FirstSection(section);
  if (s == nullptr) {
    std::string add;
    if (!text_.empty()) {
      const Line& last = lines_.back();
      // A file holding just "[a]" with no line end gets two here: one finishes that line, the
      // other leaves a blank line before the new header.
      if (last.next == last.end) add += eol;  // no final line end
      if (last.kind != Line::Blank) add += eol;
    }
    add.append("[").append(section).append("]").append(eol);
    add.append(key).append("=").append(value).append(eol);
    Replace(text_.size(), text_.size(), add);
    return true;
  }
  for (const Entry& e : s->entries) {
    if (!SameProfileName(View(e.key), key)) continue;
    const Line& line = lines_[e.line];
    // Compares the raw text, quotes and trailing blanks included. Where the file has k="x",
    // setting x is a change that drops the quotes, although Find gave x before.
    if (std::string_view(text_).substr(line.valueBegin, line.end - line.valueBegin) == value) {
      return false;
    }
    Replace(line.valueBegin, line.end, value);
    return true;
  }
  // A new key goes after the section's last key (or its header), before the blank
  // lines and comments that end it.
  const size_t after = s->entries.empty() ? s->header : s->entries.back().line;
  const Line& line = lines_[after];
  std::string add;
  // Only a last line without a terminator has next equal to end; the new key would otherwise run
  // on in that line.
  if (line.next == line.end) add += eol;
  add.append(key).append("=").append(value).append(eol);
  Replace(line.next, line.next, add);
  return true;
}

bool IniDocument::DeleteKey(std::string_view section, std::string_view key) {
  const Section* s = FirstSection(section);
  if (s == nullptr) return false;
  // Every copy of the key in the section goes, so a shadowed duplicate cannot reappear.
  std::vector<size_t> doomed;
  for (const Entry& e : s->entries) {
    if (SameProfileName(View(e.key), key)) doomed.push_back(e.line);
  }
  if (doomed.empty()) return false;
  std::string out;
  size_t kept = 0;
  // Entries are in file order, so doomed ascends and one pass copies the text between the removed
  // lines; kept is the first byte not yet dealt with.
  for (size_t index : doomed) {
    out.append(text_, kept, lines_[index].begin - kept);
    kept = lines_[index].next;
  }
  out.append(text_, kept, std::string::npos);
  text_ = std::move(out);
  Index();
  return true;
}

bool IniDocument::DeleteSection(std::string_view section) {
  bool changed = false;
  // Every section of that name goes, with its lines up to the next header; the blank
  // lines at its end stay to keep the next section apart.
  while (const Section* s = FirstSection(section)) {
    size_t last = s->last;
    while (last > s->header && lines_[last].kind == Line::Blank) --last;
    const size_t begin = lines_[s->header].begin;
    size_t end = lines_[last].next;
    // Replace indexes again, which leaves s stale; the loop looks the name up anew and ends
    // because each pass takes one header away.
    Replace(begin, end, "");
    changed = true;
  }
  return changed;
}

}  // namespace kernel
