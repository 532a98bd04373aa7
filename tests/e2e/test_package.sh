#!/usr/bin/env bash
# The program as a desktop receives it: `cmake --install` into a fresh prefix, and the Debian
# source and binary packages built by dpkg-buildpackage from a clean copy of the tree
# (tools/build-deb, the package's own tests run by dh_auto_test), the binary package
# unpacked (not installed) into a fresh root. Both put the programs (in games/, as Debian
# keeps games), the desktop entry, the metadata, the icon, the manual pages, the copyright
# file and the changelog where a desktop and Debian look for them. lintian finds no error
# and no warning in the source or the binary package, the programs carry the hardening
# flags, the manual pages render and velmora-solve tells its version; the unpacked program,
# started by the desktop entry's command, asks for a name and opens the main window. With the
# package's files in a data folder of the test's own, the desktop knows a game saved through
# the save dialog as the package's file type and opens it with the entry, whose command shows
# the saved table again.
# (That two builds give the same package byte for byte is the test packaging.reproducible.)
source "$(dirname "$0")/lib.sh"

BUILD=$(dirname "$PROGRAM")
SOURCE=$(readlink -f "$(dirname "$0")/../..")
APP_ID=org.velmora.Velmora

# The installed files, below the prefix $1.
expect_layout() {
  local prefix=$1 f
  for f in games/velmora games/velmora-solve; do
    [ -x "$prefix/$f" ] || fail "$prefix/$f is missing or not executable"
  done
  [ ! -e "$prefix/bin" ] || fail "$prefix/bin exists: the programs belong in games/"
  for f in "share/applications/$APP_ID.desktop" "share/metainfo/$APP_ID.metainfo.xml" \
    "share/icons/hicolor/scalable/apps/$APP_ID.svg" "share/mime/packages/$APP_ID.xml" \
    share/icons/hicolor/scalable/mimetypes/application-x-velmora-position.svg \
    share/man/man6/velmora.6.gz \
    share/man/man6/velmora-solve.6.gz share/man/nl/man6/velmora.6.gz \
    share/man/nl/man6/velmora-solve.6.gz share/doc/velmora/copyright \
    share/doc/velmora/changelog.gz; do
    [ -f "$prefix/$f" ] || fail "$prefix/$f is missing"
  done
  # The icon's pictures, each in the folder of its size.
  for f in 16 22 24 32 48 64 128 256; do
    file "$prefix/share/icons/hicolor/${f}x$f/apps/$APP_ID.png" | grep -q "PNG image data, $f x $f," ||
      fail "$prefix/share/icons/hicolor/${f}x$f/apps/$APP_ID.png is not a $f x $f picture"
  done
  echo "ok: programs, desktop entry, metadata, file type, icons, manual pages and documents under $prefix"
}

cmake --install "$BUILD" --prefix "$WORK/prefix" >"$WORK/install.log" 2>&1 ||
  { cat "$WORK/install.log" >&2; fail "cmake --install failed"; }
expect_layout "$WORK/prefix"

"$SOURCE/tools/build-deb" "$SOURCE" "$WORK/pkg" || fail "dpkg-buildpackage failed"
grep -q '100% tests passed' "$WORK/pkg/build.log" ||
  fail "dh_auto_test ran no tests, or not all passed: see $WORK/pkg/build.log"
changes=("$WORK"/pkg/velmora_*.changes)
[ -f "${changes[0]}" ] || fail "dpkg-buildpackage made no .changes"
for f in velmora_*.dsc velmora_*.tar.xz velmora_*.buildinfo; do
  compgen -G "$WORK/pkg/$f" >/dev/null || fail "dpkg-buildpackage made no $f"
done
debs=("$WORK"/pkg/velmora_*.deb)
[ -f "${debs[0]}" ] || fail "dpkg-buildpackage made no velmora_*.deb"
[ ${#debs[@]} = 1 ] || fail "more than one velmora package: ${debs[*]}"
deb=${debs[0]}

[ "$(dpkg-deb -f "$deb" Package)" = velmora ] || fail "the package is not named velmora"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in section games"
depends=$(dpkg-deb -f "$deb" Depends)
for p in libqt6widgets6 libc6 qt6-qpa-plugins qt6-translations-l10n fonts-liberation2 fonts-dejavu-core; do
  [[ ", $depends," == *", $p"[\ ,]* ]] || fail "the package does not depend on $p: $depends"
done
echo "ok: the package depends on $depends"

# Debian's checks of the source and the binary package, the pedantic ones too: no error, no
# warning. The informational tags are shown; those the package overrides are explained in
# debian/source/lintian-overrides and debian/velmora.lintian-overrides.
lintian --pedantic --display-info --fail-on error,warning "${changes[0]}" \
  >"$WORK/lintian.log" 2>&1 || { cat "$WORK/lintian.log" >&2; fail "lintian rejects the packages"; }
sed 's/^/lintian: /' "$WORK/lintian.log"
echo "ok: lintian accepts the source and binary packages"

dpkg-deb -x "$deb" "$WORK/root"
expect_layout "$WORK/root/usr"

# No text of the package, its control fields or the source package's sends a reader to a
# placeholder web address (the example domains, localhost).
dpkg-deb -e "$deb" "$WORK/control"
bash "$SOURCE/packaging/check-addresses.sh" "$WORK/root" "$WORK/control" "$WORK"/pkg/velmora_*.dsc \
  "$WORK"/pkg/velmora_*.changes || fail "the package names a placeholder web address"
tar -xJf "$WORK"/pkg/velmora_*.tar.xz -C "$WORK" --wildcards '*/debian/*' '*/packaging/*'
bash "$SOURCE/packaging/check-addresses.sh" "$WORK"/velmora-*/debian "$WORK"/velmora-*/packaging ||
  fail "the source package names a placeholder web address"
echo "ok: no placeholder web address in the packages"
version=$(dpkg-deb -f "$deb" Version)

# The copyright file is machine-readable and names the licence; the changelog is Debian's,
# compressed without a time stamp, and its newest entry is the package's version.
doc=$WORK/root/usr/share/doc/velmora
head -n 1 "$doc/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in the machine-readable format"
grep -qx 'License: GPL-3+' "$doc/copyright" || fail "the copyright file names no GPL-3+ licence"
gzip -dc "$doc/changelog.gz" >"$WORK/changelog"
[ "$(dpkg-parsechangelog -l "$WORK/changelog" -S Version)" = "$version" ] ||
  fail "the changelog's newest entry is not version $version"
for f in "$doc/changelog.gz" "$WORK"/root/usr/share/man/man6/*.gz "$WORK"/root/usr/share/man/nl/man6/*.gz; do
  [ "$(od -An -tu1 -j4 -N4 "$f" | tr -d ' ')" = 0000 ] || fail "$f carries a time stamp"
done
echo "ok: copyright file and changelog for $version"

# The hardening flags (dpkg-buildflags' hardening=+all): position-independent, a read-only
# relocation table bound at start-up, the stack protector and the checked string and memory
# functions of the release build.
for program in "$WORK"/root/usr/games/*; do
  name=$(basename "$program")
  # Read whole before grep looks at it: a grep that stops early would break the pipe.
  header=$(readelf -h "$program")
  segments=$(readelf -lW "$program")
  dynamic=$(readelf -d "$program")
  symbols=$(nm -D "$program")
  grep -q 'Type: *DYN' <<<"$header" || fail "$name is not position-independent"
  grep -q GNU_RELRO <<<"$segments" || fail "$name has no read-only relocations"
  grep -q 'FLAGS.*BIND_NOW\|FLAGS_1.*NOW' <<<"$dynamic" || fail "$name is not bound at start-up"
  grep -q ' __stack_chk_fail' <<<"$symbols" || fail "$name has no stack protector"
  grep -q '_chk@' <<<"$symbols" || fail "$name uses no checked functions (fortify)"
done
echo "ok: the programs carry the hardening flags"

# The manual pages, English and Dutch, render without a warning from the formatter.
for page in "velmora NAME" "velmora-solve NAME" "nl/velmora NAAM" "nl/velmora-solve NAAM"; do
  read -r path heading <<<"$page"
  name=${path#nl/}
  folder=$(dirname "$WORK/root/usr/share/man/$path")
  file=$folder/man6/$name.6.gz
  text=$WORK/${path//\//-}.txt
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$file" >"$text" 2>"$text.err" ||
    fail "man -l $file failed: $(cat "$text.err")"
  [ ! -s "$text.err" ] || fail "man -l $file warns: $(cat "$text.err")"
  grep -q "^$heading" "$text" && grep -Eq "^ *$name +- " "$text" ||
    fail "the manual page $file has no $heading section for $name"
  grep -q -- "--version" "$text" || fail "the manual page $file does not name --version"
done
echo "ok: the manual pages render, in English and Dutch"

# velmora(6) lists every key of the window, in both languages, each at the start of an entry
# of the keys' section.
for page in "velmora.txt KEYS Left Right Up Down Space" "nl-velmora.txt TOETSEN Links Rechts Omhoog Omlaag Spatie"; do
  read -r text heading left right up down space <<<"$page"
  keys=$(sed -n "/^$heading\$/,/^[A-Z]/p" "$WORK/$text")
  for key in Ctrl+Z Ctrl+Shift+Z Ctrl+Y H W D "$left" "$right" "$up" "$down" "$space" Enter Esc F1 Ctrl+C Ctrl+O Alt; do
    grep -Eq "^ {7}([^ ].*[ ,])?${key//+/\\+}([ ,]|\$)" <<<"$keys" ||
      fail "$text: $heading does not list $key"
  done
done
echo "ok: velmora(6) lists the keys, in English and Dutch"

# Both programs tell the package's version, without a display.
for name in velmora velmora-solve; do
  said=$(env -u DISPLAY -u WAYLAND_DISPLAY "$WORK/root/usr/games/$name" --version) ||
    fail "$name --version failed"
  [ "$said" = "$name $version" ] || fail "$name --version says '$said', not '$name $version'"
done
echo "ok: both programs tell version $version"

# The command a desktop runs: the entry's Exec line, its field codes dropped, the program
# name found in the unpacked bin folder.
entry=$WORK/root/usr/share/applications/$APP_ID.desktop
exec_line=$(sed -n '/^\[Desktop Entry\]/,/^\[/{s/^Exec=//p}' "$entry" | head -n 1)
read -r -a command <<<"${exec_line//%[fFuUik]/}"
[ ${#command[@]} -gt 0 ] || fail "the desktop entry has no Exec line"
case ${command[0]} in
  /*) PROGRAM=$WORK/root${command[0]} ;;
  *) PROGRAM=$WORK/root/usr/games/${command[0]} ;;
esac
[ -x "$PROGRAM" ] || fail "Exec=$exec_line does not name the unpacked program in /usr/games"
[ ${#command[@]} = 1 ] || fail "Exec=$exec_line passes arguments beyond the file"
[[ $exec_line == *' %f' ]] || fail "Exec=$exec_line does not hand the program the file opened"
echo "ok: Exec=$exec_line runs $PROGRAM"

start_x
start_game
enter_name Bea
main=$(wait_window Velmora)
locate_main "$main" 426
shot
expect_pixel "empty ace column" $((CX + 23)) $((CY + 26)) C0C0C0
# The random deal on the table, saved through the save dialog (Bestand > Bewaren).
table_shot dealt
xdotool windowfocus --sync "$main" 2>/dev/null || true
xdotool key --delay 60 alt+b b
answer_file_dialog "Spel bewaren" bewaard
saved=$RUN_DIR/bewaard.vlm
for _ in $(seq 1 50); do [ -f "$saved" ] && break; sleep 0.1; done
[ -f "$saved" ] || fail "no $saved after Save"
kill "$GAME_PID"
wait_exit

# The package's file type and desktop entry in a data folder of the test's own, as a desktop
# builds them when the package is installed (shared-mime-info's and desktop-file-utils'
# triggers), beside the system's own types; nothing is installed into the system.
data=$WORK/xdg
mkdir -p "$data/mime/packages" "$data/applications"
cp "$WORK/root/usr/share/mime/packages/"*.xml /usr/share/mime/packages/freedesktop.org.xml "$data/mime/packages/"
cp "$entry" "$data/applications/"
XDG_DATA_HOME=$data update-mime-database "$data/mime" || fail "update-mime-database failed"
update-desktop-database "$data/applications" || fail "update-desktop-database failed"
cp "$saved" "$WORK/saved-without-ending"
printf 'game 1\n' >"$WORK/notes.txt"
desktop() { env XDG_DATA_HOME="$data" XDG_DATA_DIRS="$data" XDG_CURRENT_DESKTOP= DE= xdg-mime "$@"; }
for f in "$saved:application/x-velmora-position" "$WORK/saved-without-ending:application/x-velmora-position" \
  "$WORK/notes.txt:text/plain"; do
  type=$(desktop query filetype "${f%:*}") || fail "xdg-mime query filetype ${f%:*} failed"
  [ "$type" = "${f##*:}" ] || fail "xdg-mime names ${f%:*} '$type', not '${f##*:}'"
done
echo "ok: xdg-mime names a saved game application/x-velmora-position, by its name and by its first line"
default=$(desktop query default application/x-velmora-position)
[ "$default" = "$APP_ID.desktop" ] || fail "a saved game opens with '$default', not $APP_ID.desktop"
echo "ok: a saved game opens with $default"

# A double click: the entry's command with the file, and the saved table again.
start_game "$saved"
enter_name Bea
close_message
main=$(wait_window Velmora)
locate_main "$main" 426
table_shot opened
same_table dealt opened "the saved game opened by the desktop entry's command"
kill "$GAME_PID"
wait_exit
finish
