// Dialog templates as a small script, one statement a line:
//
//   dialog ABOUT
//   class "BorDlg"
//   caption "About Windows Trelvio"
//   style WS_POPUP | WS_CAPTION | DS_MODALFRAME
//   font "Arial" 8
//   rect 23 24 120 87                       x y width height, dialog units
//   control class "BorBtn" text "Button" id 1 rect 42 61 36 22 style BS_DEFPUSHBUTTON | WS_CHILD
//
// Controls are created in the order they are listed. Strings take \r \n \t \\ \" escapes.
#include <cctype>
#include <sstream>

#include "platform/win_types.h"
#include "tools/rescomp/resource_source.h"

namespace rescomp {
namespace {

struct StyleName {
  const char* name;
  int32_t value;
};

// The style names a template may use, with the personality's own values.
constexpr StyleName kStyles[] = {
    {"WS_OVERLAPPED", win::WS_OVERLAPPED}, {"WS_POPUP", win::WS_POPUP},
    {"WS_CHILD", win::WS_CHILD},           {"WS_VISIBLE", win::WS_VISIBLE},
    {"WS_DISABLED", win::WS_DISABLED},     {"WS_CLIPSIBLINGS", win::WS_CLIPSIBLINGS},
    {"WS_CLIPCHILDREN", win::WS_CLIPCHILDREN}, {"WS_CAPTION", win::WS_CAPTION},
    {"WS_BORDER", win::WS_BORDER},         {"WS_DLGFRAME", win::WS_DLGFRAME},
    {"WS_SYSMENU", win::WS_SYSMENU},       {"WS_GROUP", win::WS_GROUP},
    {"WS_TABSTOP", win::WS_TABSTOP},       {"DS_MODALFRAME", win::DS_MODALFRAME},
    {"DS_SETFONT", win::DS_SETFONT},       {"BS_PUSHBUTTON", win::BS_PUSHBUTTON},
    {"BS_DEFPUSHBUTTON", win::BS_DEFPUSHBUTTON}, {"BS_CHECKBOX", win::BS_CHECKBOX},
    {"BS_AUTOCHECKBOX", win::BS_AUTOCHECKBOX}, {"SS_LEFT", win::SS_LEFT},
    {"SS_CENTER", win::SS_CENTER},         {"SS_RIGHT", win::SS_RIGHT},
    {"SS_ICON", win::SS_ICON},             {"SS_BLACKRECT", win::SS_BLACKRECT},
    {"SS_BLACKFRAME", win::SS_BLACKFRAME},
};

// The quoted flag keeps a string from being read as a keyword or number, and lets "" count as a
// token although its text is empty.
struct Token {
  std::string text;
  bool quoted = false;
};

// Splits one line into words, strings and bars. The file and line number serve only for error
// messages. A line that is blank or only a comment gives an empty list.
std::vector<Token> Tokenize(const std::string& file, int line, const std::string& s) {
  std::vector<Token> out;
  size_t i = 0;
  while (i < s.size()) {
    char c = s[i];
    // The cast is needed because isspace is undefined for negative char values, which bytes above
    // 127 can be.
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (c == '#') {
      // A # starts a comment only where a token could start; inside a string or in the middle of a
      // word it is ordinary text.
      break;
    } else if (c == '|') {
      out.push_back({"|", false});
      ++i;
    } else if (c == '"') {
      Token t{"", true};
      // Starts after the opening quote and stops on the closing one, which the increment after the
      // loop steps over.
      for (++i;; ++i) {
        if (i >= s.size()) throw SourceError(file, line, "unterminated string");
        if (s[i] == '"') break;
        if (s[i] != '\\') {
          t.text += s[i];
          continue;
        }
        // A backslash as the last character of the line has nothing to escape, so the string
        // counts as unterminated.
        if (++i >= s.size()) throw SourceError(file, line, "unterminated string");
        switch (s[i]) {
          case 'r': t.text += '\r'; break;
          case 'n': t.text += '\n'; break;
          case 't': t.text += '\t'; break;
          case '\\': t.text += '\\'; break;
          case '"': t.text += '"'; break;
          default: throw SourceError(file, line, std::string("unknown escape \\") + s[i]);
        }
      }
      ++i;
      out.push_back(t);
    } else {
      size_t start = i;
      // A bar or quote ends a word even without a space: A|B gives three tokens, and text"OK"
      // gives two.
      while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i])) && s[i] != '|' &&
             s[i] != '"')
        ++i;
      out.push_back({s.substr(start, i - start), false});
    }
  }
  return out;
}

// A cursor over the tokens of one line. Each reader checks the next token, steps past it and
// returns its value; a mismatch throws SourceError with the file and line, so callers need no
// error checks.
class Statement {
 public:
  Statement(const std::string& file, int line, std::vector<Token> tokens)
      : file_(file), line_(line), tokens_(std::move(tokens)) {}

  bool AtEnd() const { return pos_ >= tokens_.size(); }
  // Needs a token to be left, so callers test AtEnd or call Need first.
  const std::string& Peek() const { return tokens_[pos_].text; }

  std::string Word() {
    Need("a word");
    if (tokens_[pos_].quoted) Fail("expected a word, found a string");
    return tokens_[pos_++].text;
  }
  std::string String() {
    Need("a string");
    if (!tokens_[pos_].quoted) Fail("expected a quoted string, found \"" + Peek() + "\"");
    return tokens_[pos_++].text;
  }
  int Number() {
    std::string w = Word();
    // Reading w[0] is fine because an unquoted token has at least one character. A lone "-" fails
    // the next test, as no digit follows it.
    size_t i = (w[0] == '-') ? 1 : 0;
    // Seven characters are enough for any 16-bit value and few enough that stoi cannot overflow,
    // so the range test below sees the true number.
    bool ok = i < w.size() && w.size() <= 7;
    for (size_t j = i; ok && j < w.size(); ++j) ok = std::isdigit(static_cast<unsigned char>(w[j]));
    if (!ok) Fail("expected a number, found \"" + w + "\"");
    int v = std::stoi(w);
    if (v < -32768 || v > 32767) Fail("number out of 16-bit range: " + w);
    return v;
  }
  // NAME | NAME | 0x10 | 1 ... up to the end of the statement or a keyword in `stop`.
  int32_t Style() {
    // The bits are gathered unsigned because a style may use the top bit, which would make an
    // int32_t negative.
    uint32_t value = 0;
    for (;;) {
      std::string w = Word();
      value |= static_cast<uint32_t>(StyleValue(w));
      // Without a bar the list is over, and the next token stays for the caller: in "style
      // WS_CHILD | WS_VISIBLE id 1", Control reads id as its next field. A bar must be followed by
      // another style, so one at the end of the line fails in Word.
      if (AtEnd() || Peek() != "|") break;
      ++pos_;
    }
    return static_cast<int32_t>(value);
  }
  void End() {
    if (!AtEnd()) Fail("unexpected \"" + Peek() + "\"");
  }
  [[noreturn]] void Fail(const std::string& message) const {
    throw SourceError(file_, line_, message);
  }

 private:
  // Turns running out of tokens into an error that names what was wanted, before tokens_ is
  // indexed.
  void Need(const char* what) {
    if (AtEnd()) Fail(std::string("expected ") + what + " at the end of the line");
  }
  int32_t StyleValue(const std::string& w) const {
    for (const StyleName& s : kStyles)
      if (w == s.name) return s.value;
    try {
      size_t used = 0;
      // Base 0 takes the base from the prefix, so 0x10 and 020 both mean 16. Comparing used with
      // the length refuses trailing text such as 12px.
      unsigned long v = std::stoul(w, &used, 0);
      if (used == w.size() && v <= 0xFFFFFFFFul) return static_cast<int32_t>(v);
    } catch (const std::exception&) {
    }
    // Text that is no number and a number that is too large both end here, with the same message.
    Fail("unknown style \"" + w + "\"");
  }

  std::string file_;
  int line_;
  std::vector<Token> tokens_;
  size_t pos_ = 0;
};

// Reads x, y, width and height in that order. The position may be negative and the size may be
// zero, but a negative size is an error.
void Rect(Statement& st, int& x, int& y, int& cx, int& cy) {
  x = st.Number();
  y = st.Number();
  cx = st.Number();
  cy = st.Number();
  if (cx < 0 || cy < 0) st.Fail("a negative width or height");
}

// Reads the fields of one control in any order up to the end of the line. All but text are
// required.
DialogItemSource Control(Statement& st) {
  DialogItemSource item;
  bool haveClass = false, haveId = false, haveRect = false, haveStyle = false;
  while (!st.AtEnd()) {
    std::string key = st.Word();
    // Stays null for text, which is optional and may be repeated, the last one counting. The other
    // fields point it at their flag, which catches a second use and later shows what is missing.
    bool* seen = nullptr;
    if (key == "class") {
      seen = &haveClass;
      item.className = st.String();
    } else if (key == "text") {
      item.text = st.String();
    } else if (key == "id") {
      seen = &haveId;
      item.id = st.Number();
    } else if (key == "rect") {
      seen = &haveRect;
      Rect(st, item.x, item.y, item.cx, item.cy);
    } else if (key == "style") {
      seen = &haveStyle;
      item.style = st.Style();
    } else {
      st.Fail("unknown control field \"" + key + "\"");
    }
    if (seen) {
      if (*seen) st.Fail("\"" + key + "\" given twice");
      *seen = true;
    }
  }
  if (!haveClass || !haveId || !haveRect || !haveStyle)
    st.Fail("a control needs class, id, rect and style");
  if (item.className.empty()) st.Fail("empty class name");
  return item;
}

}  // namespace

// Builds the dialog line by line and throws SourceError at the first mistake, so a caller never
// gets a partial template.
DialogSource ParseDialog(const std::string& file, const std::string& text) {
  DialogSource dlg;
  dlg.file = file;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  bool started = false, haveRect = false, haveStyle = false;
  while (std::getline(in, line)) {
    // Blank and comment lines are counted too, so the numbers in errors match the source text.
    ++number;
    std::vector<Token> tokens = Tokenize(file, number, line);
    if (tokens.empty()) continue;
    Statement st(file, number, tokens);
    std::string key = st.Word();
    if (!started) {
      // The dialog line must be the first statement. A second one finds started set and fails as
      // an unknown statement.
      if (key != "dialog") st.Fail("a template starts with \"dialog NAME\"");
      std::string name = st.Word();
      dlg.name.text = name;
      started = true;
    } else if (key == "class") {
      dlg.className = st.String();
    } else if (key == "caption") {
      dlg.caption = st.String();
    } else if (key == "style") {
      dlg.style = st.Style();
      haveStyle = true;
    } else if (key == "font") {
      dlg.fontFace = st.String();
      dlg.fontPoints = st.Number();
      if (dlg.fontPoints <= 0) st.Fail("font size must be positive");
    } else if (key == "rect") {
      Rect(st, dlg.x, dlg.y, dlg.cx, dlg.cy);
      haveRect = true;
    } else if (key == "control") {
      // Control reads to the end of the line, so the End check below has nothing left to refuse.
      // Adding at the back keeps the listed order.
      dlg.items.push_back(Control(st));
    } else {
      st.Fail("unknown statement \"" + key + "\"");
    }
    // Catches surplus tokens after a complete statement: "rect 1 2 3 4 5" fails on the 5.
    st.End();
  }
  if (!started) throw SourceError(file, number > 0 ? number : 1, "empty template");
  // Whether these are missing is known only after the last line, so that is the line the error
  // gives.
  if (!haveRect || !haveStyle) throw SourceError(file, number, "a template needs rect and style");
  return dlg;
}

}  // namespace rescomp
