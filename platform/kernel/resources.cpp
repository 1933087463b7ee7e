// The module's resource directory: every compiled-in module registers its entries at
// start-up, and lookups walk them in registration order.
#include "platform/kernel/resources.h"

#include <cstdlib>
#include <vector>

namespace res {
namespace {

// A function-local table, so registration from other translation units' static
// initialisers never runs before it exists.
std::vector<Entry>& Directory() {
  static std::vector<Entry> entries;
  return entries;
}

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameName(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b) {
    if (Upper(*a) != Upper(*b)) return false;
  }
  return *a == *b;
}

// A name is either a number (MAKEINTRESOURCE, or the string form "#4") or a string.
struct Key {
  const char* name = nullptr;
  int number = -1;
};

Key KeyOf(const char* name) {
  Key key;
  if (win::IS_INTRESOURCE(name)) {
    key.number = static_cast<int>(reinterpret_cast<uintptr_t>(name));
    return key;
  }
  if (name[0] == '#' && name[1] >= '0' && name[1] <= '9') {
    char* end = nullptr;
    long value = std::strtol(name + 1, &end, 10);
    if (*end == '\0' && value <= 0xFFFF) {
      key.number = static_cast<int>(value);
      return key;
    }
  }
  key.name = name;
  return key;
}

const Entry* Find(Kind kind, const char* name) {
  Key key = KeyOf(name);
  // Number 0 names nothing: MAKEINTRESOURCE(0) and a null name both come here.
  if (!key.name && key.number <= 0) return nullptr;
  for (const Entry& e : Directory()) {
    if (e.kind != kind) continue;
    if (key.name ? (e.name && SameName(e.name, key.name)) : (!e.name && e.number == key.number))
      return &e;
  }
  return nullptr;
}

}  // namespace

const Picture* FindPicture(Kind kind, const char* name) {
  if (kind == Kind::Dialog) return nullptr;
  const Entry* e = Find(kind, name);
  return e ? e->picture : nullptr;
}

const DialogTemplate* FindDialog(const char* name) {
  const Entry* e = Find(Kind::Dialog, name);
  return e ? e->dialog : nullptr;
}

void RegisterModule(const Entry* entries, int count) {
  for (int i = 0; i < count; ++i) Directory().push_back(entries[i]);
}

}  // namespace res
