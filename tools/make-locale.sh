#!/usr/bin/env bash
# Makes a locale such as de_DE.UTF-8 available when it is missing, with localedef: as
# root, else through sudo. Where neither works it says so and goes on; the tests that
# need the locale then skip with a message.      usage: tools/make-locale.sh de_DE.UTF-8
set -u
name=$1
folded() { tr 'A-Z' 'a-z' | sed 's/-//g'; }
want=$(echo "$name" | folded)
have() { locale -a 2>/dev/null | folded | grep -qx "$want"; }
have && exit 0
if [ "$(id -u)" -eq 0 ]; then
  run=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  run=(sudo)
else
  echo "Locale $name is missing and cannot be made here (not root, no sudo): its tests skip." >&2
  exit 0
fi
echo "Making the locale $name"
"${run[@]}" localedef -i "${name%%.*}" -c -f "${name#*.}" "$name" 2>/dev/null
have || echo "Locale $name could not be made (is Debian's locales package there?): its tests skip." >&2
exit 0
