#!/usr/bin/env bash
# Installs the Debian packages named on the command line that are not installed yet:
# through apt-get as root, else through sudo, else stops and names them.
set -eu
missing=()
for p in "$@"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
# Whether we can install at all is settled first, so the first line a person reads says so.
if [ "$(id -u)" -eq 0 ]; then
  run=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  run=(sudo)
else
  echo "Cannot install the Debian packages this needs (not root, and no sudo without a password): ${missing[*]}" >&2
  echo "Install them with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
if ! command -v apt-get >/dev/null 2>&1; then
  echo "Cannot install the Debian packages this needs (no apt-get here): ${missing[*]}" >&2
  exit 1
fi
echo "Installing Debian packages: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# Another install may hold the package lock (two builds at once): wait for it.
lock=(-o DPkg::Lock::Timeout=300)
"${run[@]}" apt-get "${lock[@]}" update -qq || true
if ! "${run[@]}" apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"; then
  echo "Could not install the Debian packages: ${missing[*]}" >&2
  exit 1
fi
