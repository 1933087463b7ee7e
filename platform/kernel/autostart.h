// The WIN.INI "run" line made real on a freedesktop session: each program of the line gets
// an XDG autostart entry of ours, so that the desktop starts it at login as Windows started
// the programs of its run line.
#pragma once

#include <string>

namespace kernel {

// $XDG_CONFIG_HOME/autostart (default ~/.config/autostart).
std::string AutostartDirectory();

// Brings the autostart folder in line with a run line: an entry of ours for every program
// of the line, none for programs no longer in it. Files we did not write are never touched.
// resolve turns a (lower-cased) path of the line into the path on disk; null uses it as is.
// Returns false when the folder or an entry could not be written.
bool MirrorRunLine(const std::string& runLine, std::string (*resolve)(const std::string&));

// The desktop-entry text of our autostart entry for one program (for tests).
std::string AutostartEntryText(const std::string& lineEntry, const std::string& path);
// The file name our entry for that program gets.
std::string AutostartFileName(const std::string& lineEntry);

}  // namespace kernel
