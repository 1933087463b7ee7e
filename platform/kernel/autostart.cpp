// What the run line's mirror does alike on every system: one entry for every program of
// the line, none left for programs no longer in it.
#include <set>

#include "platform/kernel/autostart.h"
#include "platform/run_line_entries.h"

namespace kernel {

bool MirrorRunLineInto(AutostartStore& store, const std::string& runLine,
                       std::string (*resolve)(const std::string&)) {
  std::set<std::string> wanted;
  bool ok = true;
  // A quoted path with blanks ("C:/Program Files/...") is one entry, as the line's editor
  // wrote it, and the path it names has no quotes.
  for (const std::string& entry : RunLineEntryTexts(runLine)) {
    if (HasControlCharacter(entry)) continue;
    const std::string name = AutostartFileName(entry);
    wanted.insert(name);
    const std::string path = UnquotedRunEntry(entry);
    const std::string text = AutostartEntryText(entry, resolve ? resolve(path) : path);
    if (store.Read(name) == text) continue;
    if (!store.Write(name, text)) ok = false;
  }
  for (const std::string& name : store.OurNames())
    if (!wanted.count(name) && !store.Remove(name)) ok = false;
  return ok;
}

}  // namespace kernel
