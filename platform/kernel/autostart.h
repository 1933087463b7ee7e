// The WIN.INI "run" line made real on a freedesktop session: each program of the line gets
// an XDG autostart entry of ours, so that the desktop starts it at login as Windows started
// the programs of its run line.
#pragma once

#include <optional>
#include <string>
#include <vector>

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

// Where a system keeps the entries that start programs at login, as the mirror sees it:
// entries by name, each with its text.
class AutostartStore {
 public:
  virtual ~AutostartStore() = default;
  // The entry's text; nothing when there is no such entry.
  virtual std::optional<std::string> Read(const std::string& name) = 0;
  virtual bool Write(const std::string& name, const std::string& text) = 0;
  // The names of every entry that may be ours (by its name), for removing stale ones.
  virtual std::vector<std::string> OurNames() = 0;
  // Removes an entry of ours; one that is not ours is left as it is (true).
  virtual bool Remove(const std::string& name) = 0;
};

// The mirror itself, on any store: writes the entries the line asks for that are missing
// or differ, and removes ours that it no longer asks for. False when any step failed.
bool MirrorRunLineInto(AutostartStore& store, const std::string& runLine,
                       std::string (*resolve)(const std::string&));

}  // namespace kernel
