/*
 * Answers two kinds of desktop setting lookup. For an X resource, the database text is read line
 * by line, each pattern is cut into parts and matched by backtracking against the dotted name, and
 * the best scoring line supplies the value. For an XSETTINGS value, the manager's window is found
 * as the owner of a per-screen selection, then its property is fetched and parsed. Both give an
 * empty string when nothing is found, and neither keeps state between calls.
 */
#include "platform/host/x11/x11_resources.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/host/x11/xsettings.h"

namespace host {
namespace {

// Property values are a few kilobytes; a megabyte is more than any desktop publishes.
constexpr uint32_t kMostWords = 1u << 18;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

struct Part {
  bool loose;  // after "*": any number of the name's parts may come first
  std::string_view text;
};

// A pattern's parts, each with the binding before it.
std::vector<Part> PartsOf(std::string_view pattern) {
  std::vector<Part> parts;
  bool loose = false;
  size_t i = 0;
  while (i < pattern.size()) {
    if (pattern[i] == '.' || pattern[i] == '*') {
      // One star in a run of separators makes the whole run loose, so "a.*b" reads as "a*b".
      loose = loose || pattern[i] == '*';
      ++i;
      continue;
    }
    size_t end = i;
    while (end < pattern.size() && pattern[end] != '.' && pattern[end] != '*') ++end;
    parts.push_back({loose, pattern.substr(i, end - i)});
    loose = false;
    i = end;
  }
  return parts;
}

// Whether the parts match the name's parts from here on; *score counts the parts matched
// by their own text (a "?" or a skipped part counts less).
bool Matches(const std::vector<Part>& p, size_t pi, const std::vector<std::string_view>& n,
             size_t ni, int* score) {
  // Pattern and name must run out together: "Xft" alone does not match "Xft.dpi".
  if (pi == p.size()) return ni == n.size();
  if (ni == n.size()) return false;
  const Part& part = p[pi];
  // A tight part is tried only at ni, a loose one at each later place until the rest fits too.
  // Against "Xft.dpi", "?.dpi" scores 2 + 4 = 6, while "*dpi" skips one part and scores 4 - 1 = 3.
  for (size_t at = ni; at < n.size(); ++at) {
    int sub = 0;
    const bool exact = part.text == n[at];
    if ((exact || part.text == "?") && Matches(p, pi + 1, n, at + 1, &sub)) {
      *score = sub + (exact ? 4 : 2) - static_cast<int>(at - ni);
      return true;
    }
    if (!part.loose) break;
  }
  return false;
}

}  // namespace

std::string ResourceValue(std::string_view database, std::string_view name) {
  std::vector<std::string_view> nameParts;
  for (size_t i = 0; i <= name.size();) {
    const size_t dot = std::min(name.find('.', i), name.size());
    nameParts.push_back(name.substr(i, dot - i));
    i = dot + 1;
  }
  std::string best;
  // Low enough that the first match is taken even when skipped parts push its score below zero.
  int bestScore = -1 << 30;
  size_t start = 0;
  while (start < database.size()) {
    size_t end = database.find('\n', start);
    if (end == std::string_view::npos) end = database.size();
    const std::string_view line = Trim(database.substr(start, end - start));
    start = end + 1;
    if (line.empty() || line[0] == '!' || line[0] == '#') continue;
    // Only the first colon splits the line, so a value may hold colons itself.
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    int score = 0;
    if (!Matches(PartsOf(Trim(line.substr(0, colon))), 0, nameParts, 0, &score)) continue;
    if (score > bestScore) {
      bestScore = score;
      best = std::string(Trim(line.substr(colon + 1)));
    }
  }
  return best;
}

std::string DesktopSettingOf(xcb_connection_t* c, int screen, const std::string& name) {
  char selection[32];
  std::snprintf(selection, sizeof selection, "_XSETTINGS_S%d", screen);
  // Both requests go out before either reply is awaited, which saves a round trip.
  const xcb_intern_atom_cookie_t sc = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(selection)), selection);
  const xcb_intern_atom_cookie_t pc = xcb_intern_atom(c, 0, 19, "_XSETTINGS_SETTINGS");
  xcb_intern_atom_reply_t* s = xcb_intern_atom_reply(c, sc, nullptr);
  xcb_intern_atom_reply_t* p = xcb_intern_atom_reply(c, pc, nullptr);
  std::string value;
  if (s && p) {
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, s->atom), nullptr);
    if (owner && owner->owner != XCB_WINDOW_NONE) {
      // The length is asked in four-byte units, so 1 << 18 of them make one megabyte.
      xcb_get_property_reply_t* r = xcb_get_property_reply(
          c, xcb_get_property(c, 0, owner->owner, p->atom, XCB_GET_PROPERTY_TYPE_ANY, 0, kMostWords),
          nullptr);
      if (r && r->format == 8) {
        const auto all = ParseXSettings(std::string_view(
            static_cast<const char*>(xcb_get_property_value(r)),
            static_cast<size_t>(xcb_get_property_value_length(r))));
        if (auto it = all.find(name); it != all.end()) value = it->second;
      }
      std::free(r);
    }
    std::free(owner);
  }
  // The caller owns xcb's replies; free ignores the null of a failed request.
  std::free(s);
  std::free(p);
  return value;
}

}  // namespace host
