#!/usr/bin/env bash
# The program as a desktop receives it: `cmake --install` into a fresh prefix, and the Debian
# package built with cpack and unpacked (not installed) into a fresh root. Both put the
# program, the desktop entry, the metadata and the icon where a desktop looks for them; the
# unpacked program, started by the desktop entry's command, asks for a name and opens the
# main window.
source "$(dirname "$0")/lib.sh"

BUILD=$(dirname "$PROGRAM")
APP_ID=org.velmora.Velmora
[ -f "$BUILD/CPackConfig.cmake" ] || fail "no CPackConfig.cmake in $BUILD: is the packaging folder configured?"

# The four files, below the prefix $1.
expect_layout() {
  local prefix=$1 f
  [ -x "$prefix/bin/velmora" ] || fail "$prefix/bin/velmora is missing or not executable"
  for f in "share/applications/$APP_ID.desktop" "share/metainfo/$APP_ID.metainfo.xml" \
    "share/icons/hicolor/scalable/apps/$APP_ID.svg"; do
    [ -f "$prefix/$f" ] || fail "$prefix/$f is missing"
  done
  echo "ok: program, desktop entry, metadata and icon under $prefix"
}

cmake --install "$BUILD" --prefix "$WORK/prefix" >"$WORK/install.log" 2>&1 ||
  { cat "$WORK/install.log" >&2; fail "cmake --install failed"; }
expect_layout "$WORK/prefix"

cpack --config "$BUILD/CPackConfig.cmake" -G DEB -B "$WORK/pkg" >"$WORK/cpack.log" 2>&1 ||
  { cat "$WORK/cpack.log" >&2; fail "cpack failed"; }
debs=("$WORK"/pkg/velmora_*.deb)
[ -f "${debs[0]}" ] || { cat "$WORK/cpack.log" >&2; fail "cpack made no velmora_*.deb"; }
[ ${#debs[@]} = 1 ] || fail "cpack made more than one package: ${debs[*]}"
deb=${debs[0]}

[ "$(dpkg-deb -f "$deb" Package)" = velmora ] || fail "the package is not named velmora"
depends=$(dpkg-deb -f "$deb" Depends)
for p in libqt6widgets6 qt6-qpa-plugins fonts-liberation2 fonts-dejavu-core; do
  [[ ", $depends," == *", $p"[\ ,]* ]] || fail "the package does not depend on $p: $depends"
done
echo "ok: the package depends on $depends"

dpkg-deb -x "$deb" "$WORK/root"
expect_layout "$WORK/root/usr"

# The command a desktop runs: the entry's Exec line, its field codes dropped, the program
# name found in the unpacked bin folder.
entry=$WORK/root/usr/share/applications/$APP_ID.desktop
exec_line=$(sed -n '/^\[Desktop Entry\]/,/^\[/{s/^Exec=//p}' "$entry" | head -n 1)
read -r -a command <<<"${exec_line//%[fFuUik]/}"
[ ${#command[@]} -gt 0 ] || fail "the desktop entry has no Exec line"
case ${command[0]} in
  /*) PROGRAM=$WORK/root${command[0]} ;;
  *) PROGRAM=$WORK/root/usr/bin/${command[0]} ;;
esac
[ -x "$PROGRAM" ] || fail "Exec=$exec_line does not name the unpacked program"
[ ${#command[@]} = 1 ] || fail "Exec=$exec_line passes arguments; the program takes none"
echo "ok: Exec=$exec_line runs $PROGRAM"

start_x
start_game
enter_name Bea
main=$(wait_window Velmora)
locate_main "$main" 426
shot
expect_pixel "empty ace column" $((CX + 23)) $((CY + 26)) C0C0C0
kill "$GAME_PID"
wait_exit
finish
