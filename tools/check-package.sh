#!/usr/bin/env bash
# Checks a built Debian package as a distribution would: lintian without errors or warnings,
# the AppStream metadata and the desktop entry valid, and the screenshot the metadata names
# of the size it states.      usage: tools/check-package.sh FILE.deb [SCREENSHOT.png]
set -eu
deb=$1 screenshot=${2:-}
echo "Package: $deb"
report=$(lintian --fail-on none --display-info "$deb" 2>&1 || true)
[ -n "$report" ] && echo "$report"
if echo "$report" | grep -q '^[EW]: '; then
  echo "lintian: errors or warnings above" >&2
  exit 1
fi
echo "lintian: no errors, no warnings"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
dpkg-deb -x "$deb" "$tree"
# No network here: the screenshot and home page addresses are not fetched.
appstreamcli validate --no-net "$tree"/usr/share/metainfo/*.metainfo.xml
desktop-file-validate "$tree"/usr/share/applications/*.desktop
echo "desktop entry: valid"
if [ -n "$screenshot" ]; then
  meta=$(ls "$tree"/usr/share/metainfo/*.metainfo.xml)
  stated=$(sed -n 's/.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)".*/\1 x \2/p' "$meta")
  actual=$(file -b "$screenshot" | sed -n 's/^PNG image data, \([0-9]* x [0-9]*\),.*/\1/p')
  if [ "$stated" != "$actual" ]; then
    echo "screenshot: $screenshot is $actual, the metadata says $stated" >&2
    exit 1
  fi
  echo "screenshot: $screenshot, $actual as the metadata says"
fi
