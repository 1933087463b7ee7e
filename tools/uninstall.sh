#!/usr/bin/env bash
# Removes from PREFIX (under DESTDIR, when that is set) every file that the release build
# installs there, then the folders of those files that are left empty (never PREFIX itself).
# A relative PREFIX or DESTDIR is taken from the current folder, as cmake --install takes it.
#    usage: [DESTDIR=DIR] tools/uninstall.sh RELEASE_BUILD_DIR PREFIX
set -eu
build=$1 prefix=${2:-}
[ -n "$prefix" ] || { echo "uninstall: PREFIX is empty" >&2; exit 2; }
# Whole and without ./, ../ or a trailing /, so it matches the paths cmake installs to.
prefix=$(realpath -m -s -- "$prefix")
root=${DESTDIR:-}
[ -z "$root" ] || root=$(realpath -m -s -- "$root")
[ "$root" = / ] && root=
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
# The list comes from installing once more into a scratch folder with the same prefix, so it
# holds whatever this build installs, whichever prefix an earlier install used.
DESTDIR=$stage cmake --install "$build" --prefix "$prefix" >/dev/null
removed=0
while IFS= read -r -d '' f; do
  rel=$root${f#"$stage"}
  if [ -e "$rel" ] || [ -L "$rel" ]; then
    rm -f -- "$rel"
    removed=$((removed + 1))
  fi
done < <(find "$stage" \( -type f -o -type l \) -print0)
# Deepest folders first, so a parent empties after its children.
while IFS= read -r d; do
  rel=${d#"$stage"}
  [ "$rel" = "$prefix" ] && continue
  case "$rel" in "$prefix"/*) rmdir -- "$root$rel" 2>/dev/null || true ;; esac
done < <(find "$stage" -mindepth 1 -type d | awk '{ print length, $0 }' | sort -rn | cut -d' ' -f2-)
echo "Removed $removed files from $root$prefix"
