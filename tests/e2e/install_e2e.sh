#!/usr/bin/env bash
# Installs Globturn into a prefix, checks the desktop entry, icon and manual page, then starts
# the program from its menu entry's command with the prefix read-only, as under /usr: the
# settings must go to the user's configuration folder and closing must not fail.
# Usage: install_e2e.sh BUILD_DIR
set -euo pipefail
id=org.globturn.Globturn # the application's id: desktop entry, icon and metainfo

build=$(realpath "$1")
work=$(mktemp -d)
source "$(dirname "$0")/x_session.sh"
trap 'stop_x_session; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/Globturn bin/globturn-table "share/applications/$id.desktop" \
            "share/icons/hicolor/32x32/apps/$id.png" "share/metainfo/$id.metainfo.xml" \
            share/man/man1/globturn-table.1.gz; do
    [ -f "$prefix/$file" ] || fail "not installed: $file"
done
desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "invalid desktop entry"
grep -qx "Icon=$id" "$prefix/share/applications/$id.desktop" || fail "no icon named"
[ "$(identify -format '%m %wx%h' "$prefix/share/icons/hicolor/32x32/apps/$id.png")" = "PNG 32x32" ] ||
    fail "the icon is no 32x32 PNG"
help=$("$prefix/bin/globturn-table" --help) || fail "globturn-table --help"
grep -q '^Usage: globturn-table' <<<"$help" || fail "globturn-table --help"

# The menu entry's command, found on PATH as a desktop would find it.
command=$(sed -n 's/^Exec=//p' "$prefix/share/applications/$id.desktop")

start_x_session
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME"

# A read-only prefix. Permission bits do not stop root, so as root the prefix is mounted
# read-only in a mount namespace of its own, or, where that is not allowed (a chroot), the
# program runs as nobody.
launch='cd "$HOME" && PATH="$0/bin:$PATH" ASAN_OPTIONS=detect_leaks=0 '"$command"' >"$HOME/globturn.log" 2>&1; echo $? >"$HOME/status"'
if [ "$(id -u)" -ne 0 ]; then
    chmod -R a-w "$prefix"
    bash -c "$launch" "$prefix" &
elif unshare -m true 2>/dev/null; then
    unshare -m bash -c 'mount --bind "$0" "$0" && mount -o remount,ro,bind "$0" "$0" && '"$launch" \
        "$prefix" &
else
    chmod -R a-w "$prefix"
    chmod 755 "$work"
    chown -R nobody "$HOME" "$XDG_RUNTIME_DIR"
    setpriv --reuid=nobody --regid=nogroup --clear-groups bash -c "$launch" "$prefix" &
fi

activate_globturn_window >/dev/null
xdotool key --clearmodifiers alt+F4
wait_for_status "$HOME/status"
[ "$(cat "$HOME/status")" = 0 ] || fail "exit status $(cat "$HOME/status")"
[ ! -e "$prefix/bin/Data.ini" ] || fail "the settings were written into the prefix"
settings="$XDG_CONFIG_HOME/Globturn/Data.ini"
[ -f "$settings" ] || { ls -laR "$work/home" >&2; fail "no settings in the configuration folder"; }
# This home has no Documents folder: the reports go to the home folder itself.
grep -q "^LastDir=$HOME/"$'\r'"\$" "$settings" || { cat -A "$settings" >&2; fail "LastDir is not the home folder"; }

echo "1 passed, 0 failed"
