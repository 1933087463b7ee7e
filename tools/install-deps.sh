#!/usr/bin/env bash
# Installs the Debian packages named on the command line that are not installed yet:
# through apt-get as root, else through sudo, else stops and names them.
set -eu
missing=()
for p in "$@"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing Debian packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  run=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  run=(sudo)
else
  echo "These Debian packages are needed: ${missing[*]}" >&2
  echo "Install them with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
# Another install may hold the package lock (two builds at once): wait for it.
lock=(-o DPkg::Lock::Timeout=300)
"${run[@]}" apt-get "${lock[@]}" update -qq || true
"${run[@]}" apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
