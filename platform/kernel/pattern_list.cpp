// Pattern lists of the Open dialog's file types ("*.sh;*.py"), split here and each pattern
// matched as the system matches names.
#include <string>
#include <string_view>

#include "platform/kernel/folder_list.h"

namespace kernel {

bool MatchesPatternList(std::string_view name, std::string_view patterns) {
  const std::string n(name);
  size_t start = 0;
  while (start <= patterns.size()) {
    size_t end = patterns.find(';', start);
    if (end == std::string_view::npos) end = patterns.size();
    std::string p(patterns.substr(start, end - start));
    while (!p.empty() && p.front() == ' ') p.erase(p.begin());
    while (!p.empty() && p.back() == ' ') p.pop_back();
    if (p == "*.*") p = "*";
    if (!p.empty() && MatchesPattern(p.c_str(), n.c_str())) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace kernel
