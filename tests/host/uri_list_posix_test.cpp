// Which offered URIs are files on this machine.
#include <gtest/gtest.h>

#include "platform/host/x11/uri_list.h"

namespace host {
namespace {

// A bad line costs only itself: the lines after it still give their files. NULs are accepted only
// at the very end of the list; one before a line's end drops that line, even after a whole URI.
TEST(UriList, LocalFilesOnly) {
  struct Case {
    const char* what;
    std::string list;
    // Decoded paths in the list's order; empty when no line names a local file.
    std::vector<std::string> files;
  } cases[] = {
      {"a file manager's two files", "file:///home/me/a.exe\r\nfile:///usr/bin/xclock\r\n",
       {"/home/me/a.exe", "/usr/bin/xclock"}},
      {"escapes decoded", "file:///home/me/My%20Apps/T%C3%B6ne\r\n", {"/home/me/My Apps/T\xC3\xB6ne"}},
      {"localhost and this machine's name", "file://localhost/a\nfile://desk/b\nFILE:///c\n",
       {"/a", "/b", "/c"}},
      {"another machine's file", "file://elsewhere/a\r\n", {}},
      {"a web link", "https://example.org/a.exe\r\n", {}},
      {"a link among files", "http://example.org/\r\nfile:///x\r\n", {"/x"}},
      {"comments and blank lines", "# from a browser\r\n\r\n  file:///x  \r\n", {"/x"}},
      {"no line end, a NUL at the end", std::string("file:///x\0", 10), {"/x"}},
      {"a broken escape", "file:///a%2\r\nfile:///b%zz\r\n", {}},
      {"an escaped NUL", "file:///a%00b\r\n", {}},
      {"a NUL inside a line", std::string("file:///home/me/a\0.exe\r\nfile:///b\r\n", 35), {"/b"}},
      {"a NUL after a line's URI", std::string("file:///a\0\r\nfile:///b\r\n", 23), {"/b"}},
      {"a NUL opening a line", std::string("\0file:///a\r\n", 12), {}},
      {"NULs ending the list", std::string("file:///a\r\nfile:///b\0\0", 22), {"/a", "/b"}},
      {"file: without a path", "file://\r\nfile:relative\r\n", {}},
      {"selected text", "some words from an editor", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(LocalFilesOf(c.list, "desk"), c.files) << c.what;
}

}  // namespace
}  // namespace host
