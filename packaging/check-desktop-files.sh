#!/usr/bin/env bash
# Checks the desktop entry, the AppStream metadata and the icon: each passes its validator,
# and all three carry the one application id, so that a desktop and a software centre join
# them into one application. The saved game's file type is built into a database of its
# own by shared-mime-info, and the entry opens it and the metadata names it. The metadata's newest release and the Debian changelog's newest
# entry are the program's version, and the metadata names the project's licence.
# Usage: check-desktop-files.sh FOLDER ID VERSION
set -euo pipefail

folder=${1:?usage: $0 FOLDER ID VERSION}
id=${2:?usage: $0 FOLDER ID VERSION}
version=${3:?usage: $0 FOLDER ID VERSION}
entry=$folder/$id.desktop
metainfo=$folder/$id.metainfo.xml
icon=$folder/$id.svg
status=0

fail() {
  echo "FAIL: $*" >&2
  status=1
}

for tool in desktop-file-validate appstreamcli update-mime-database; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing; run tools/install-deps" >&2; exit 1; }
done
for f in "$entry" "$metainfo" "$icon"; do
  [ -f "$f" ] || { echo "FAIL: $f is missing" >&2; exit 1; }
done

desktop-file-validate "$entry" || fail "desktop-file-validate rejects $entry"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $metainfo"
# A scalable icon: an SVG image with a view box, so that it draws at any size.
grep -q '<svg[^>]*xmlns="http://www.w3.org/2000/svg"' "$icon" || fail "$icon is not an SVG image"
tr '\n' ' ' <"$icon" | grep -q '<svg[^>]*viewBox="0 0 [0-9.]* [0-9.]*"' ||
  fail "$icon has no view box"

# The first value of a key in the [Desktop Entry] group.
entry_key() {
  sed -n '/^\[Desktop Entry\]/,/^\[/{s/^'"$1"'=//p}' "$entry" | head -n 1
}
icon_name=$(entry_key Icon)
[ "$icon_name" = "$id" ] || fail "the desktop entry's Icon is '$icon_name', not '$id'"
exec_line=$(entry_key Exec)
[ "${exec_line%% *}" = velmora ] || fail "the desktop entry's Exec is '$exec_line', not velmora"

# A saved game: *.vlm, or a file that begins with its game line; the desktop entry hands the
# file to the program and lists the type, and the type has an icon.
type=application/x-velmora-position
mime=$folder/$id.mime.xml
type_icon=$folder/${type/\//-}.svg
[ "$exec_line" = "velmora %f" ] || fail "the desktop entry's Exec is '$exec_line', not 'velmora %f'"
[ "$(entry_key MimeType)" = "$type;" ] || fail "the desktop entry's MimeType is '$(entry_key MimeType)', not '$type;'"
grep -q '<svg[^>]*xmlns="http://www.w3.org/2000/svg"' "$type_icon" || fail "$type_icon is not an SVG image"
# A data folder of its own (update-mime-database notes on standard error a database that
# is on no search path).
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
database=$data/mime
mkdir -p "$database/packages"
cp "$mime" "$database/packages/$id.xml"
if ! XDG_DATA_HOME=$data update-mime-database "$database" 2>"$data/errors" || [ -s "$data/errors" ]; then
  fail "update-mime-database rejects $mime: $(cat "$data/errors")"
fi
grep -qx "50:$type:\*\.vlm" "$database/globs2" || fail "the file type does not claim *.vlm"
grep -qa '^\[50:'"$type"'\]$' "$database/magic" || fail "the file type has no magic"
grep -qa 'game ' "$database/magic" || fail "the file type's magic is not the game line"
grep -qx " *<mediatype>$type</mediatype> *" "$metainfo" || fail "the metadata provides no $type"

# The one value of an element of the metadata (written one element to a line).
metainfo_value() {
  sed -n 's:^ *<'"$1"'>\(.*\)</'"${1%% *}"'> *$:\1:p' "$metainfo"
}
component_id=$(metainfo_value id)
[ "$component_id" = "$id" ] || fail "the metadata's <id> is '$component_id', not '$id'"
launchable=$(metainfo_value 'launchable type="desktop-id"')
[ "$launchable" = "$id.desktop" ] ||
  fail "the metadata's desktop-id launchable is '$launchable', not '$id.desktop'"
binary=$(metainfo_value binary)
[ "$binary" = velmora ] || fail "the metadata provides the binary '$binary', not velmora"

# Played with the mouse and with the keyboard alike.
for control in pointing keyboard; do
  grep -qx " *<control>$control</control> *" "$metainfo" || fail "the metadata declares no $control control"
done

license=$(metainfo_value project_license)
[ "$license" = GPL-3.0-or-later ] || fail "the metadata's project licence is '$license', not GPL-3.0-or-later"
release=$(sed -n 's:^ *<release version="\([^"]*\)".*:\1:p' "$metainfo" | head -n 1)
[ "$release" = "$version" ] || fail "the metadata's newest release is '$release', not $version"
changelog=$(dpkg-parsechangelog -l "$folder/../debian/changelog" -S Version)
[ "$changelog" = "$version" ] || fail "the Debian changelog's newest entry is '$changelog', not $version"
grep -q '^License: GPL-3+$' "$folder/../debian/copyright" || fail "debian/copyright names no GPL-3+ licence"
cmp -s "$folder/../COPYING" /usr/share/common-licenses/GPL-3 || fail "COPYING is not the GPL version 3"

[ "$status" = 0 ] && echo "desktop entry, metadata and icon agree on $id"
exit "$status"
