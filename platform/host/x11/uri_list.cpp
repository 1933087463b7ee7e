#include "platform/host/x11/uri_list.h"

#include <cctype>
#include <strings.h>

namespace host {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes %XX escapes; false for a broken escape or an escaped NUL.
bool Unescape(const std::string& in, std::string* out) {
  out->clear();
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] != '%') {
      out->push_back(in[i]);
      continue;
    }
    if (i + 2 >= in.size()) return false;
    const int hi = HexDigit(in[i + 1]), lo = HexDigit(in[i + 2]);
    if (hi < 0 || lo < 0 || (hi == 0 && lo == 0)) return false;
    out->push_back(static_cast<char>(hi * 16 + lo));
    i += 2;
  }
  return true;
}

// The path of one file: URI on this machine, or empty.
std::string LocalPath(const std::string& uri, const std::string& hostName) {
  if (uri.size() < 5 || strncasecmp(uri.c_str(), "file:", 5) != 0) return "";
  std::string rest = uri.substr(5);
  if (rest.rfind("//", 0) == 0) {
    const size_t slash = rest.find('/', 2);
    if (slash == std::string::npos) return "";
    const std::string host = rest.substr(2, slash - 2);
    if (!host.empty() && strcasecmp(host.c_str(), "localhost") != 0 &&
        strcasecmp(host.c_str(), hostName.c_str()) != 0)
      return "";
    rest = rest.substr(slash);
  }
  std::string path;
  if (!Unescape(rest, &path) || path.empty() || path[0] != '/') return "";
  return path;
}

}  // namespace

std::vector<std::string> LocalFilesOf(const std::string& uriList, const std::string& hostName) {
  std::vector<std::string> files;
  // Some sources end the list with a NUL, as a C string; one anywhere else is no part of
  // a URI, and the path would be cut at it.
  size_t length = uriList.size();
  while (length > 0 && uriList[length - 1] == '\0') --length;
  size_t start = 0;
  while (start < length) {
    size_t end = uriList.find('\n', start);
    if (end == std::string::npos || end > length) end = length;
    std::string line = uriList.substr(start, end - start);
    start = end + 1;
    if (line.find('\0') != std::string::npos) continue;
    while (!line.empty() && (line.back() == '\r' ||
                             std::isspace(static_cast<unsigned char>(line.back()))))
      line.pop_back();
    size_t first = 0;
    while (first < line.size() && std::isspace(static_cast<unsigned char>(line[first]))) ++first;
    line.erase(0, first);
    if (line.empty() || line[0] == '#') continue;
    std::string path = LocalPath(line, hostName);
    if (!path.empty()) files.push_back(std::move(path));
  }
  return files;
}

}  // namespace host
