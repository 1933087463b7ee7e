// Editing of the desktop's "run" line: the blank-separated list of programs started when
// the desktop starts. Pure text work, so it can be checked without any window.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Lower-cases the letters A to Z only; every other byte stays as it is.
std::string LowerAscii(std::string_view text);

// The file-name part of a path: what follows the last '/' or '\'.
std::string_view ProgramName(std::string_view programPath);

// Brings the run line in line with the "Load with Windows" box. The program counts as
// present when the lower-cased line holds its file name anywhere, even inside a longer
// word. Box on and absent: the path is appended; box off and present: the first entry that
// holds the name is cut out with one neighbouring blank. Returns no value when the line
// must not be written; otherwise the whole new line, lower-cased, possibly empty. Lines of
// any length are handled whole.
std::optional<std::string> EditRunLine(std::string_view runLine, std::string_view programPath,
                                       bool boxOn);
