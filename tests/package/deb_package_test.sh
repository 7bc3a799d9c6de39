#!/usr/bin/env bash
# Builds the Debian package from a build folder with cpack and checks it as Debian would:
# lintian, the metainfo and desktop entry validators, one application id throughout, then an
# install, a run of globturn-table and a removal in a scratch root. Exits 77 (skipped) when a
# tool is missing.
# Usage: deb_package_test.sh BUILD_DIR APP_ID CPACK LINTIAN APPSTREAMCLI DESKTOP_FILE_VALIDATE
#                            DPKG DPKG_DEB DPKG_SHLIBDEPS
set -euo pipefail

build=$(realpath "$1")
id=$2
shift 2
names=(cpack lintian appstreamcli desktop-file-validate dpkg dpkg-deb dpkg-shlibdeps)
tools=("$@")
for i in "${!names[@]}"; do
    if [ -z "${tools[$i]:-}" ] || [[ "${tools[$i]}" == *-NOTFOUND ]]; then
        echo "SKIPPED: ${names[$i]} not found (scripts/install-deps.sh installs it)"
        exit 77
    fi
done
cpack=${tools[0]} lintian=${tools[1]} appstreamcli=${tools[2]} desktop_file_validate=${tools[3]}
dpkg=${tools[4]} dpkg_deb=${tools[5]} dpkg_shlibdeps=${tools[6]}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# cpack finds dpkg-shlibdeps on PATH.
PATH="$(dirname "$dpkg_shlibdeps"):$PATH"
export PATH
(cd "$work" && "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >cpack.log) ||
    { cat "$work/cpack.log" >&2; fail "cpack"; }
architecture=$("$dpkg" --print-architecture)
debs=("$work"/out/*.deb)
[ ${#debs[@]} = 1 ] || fail "not one package: ${debs[*]}"
deb=${debs[0]}
[[ "$(basename "$deb")" =~ ^globturn_[0-9]+\.[0-9]+\.[0-9]+_${architecture}\.deb$ ]] ||
    fail "package name $(basename "$deb")"

for field in Maintainer Description Section Depends; do
    [ -n "$("$dpkg_deb" -f "$deb" "$field")" ] || fail "no $field"
done
contents=$("$dpkg_deb" -c "$deb")
for file in usr/bin/Globturn usr/bin/globturn-table "usr/share/applications/$id.desktop" \
            "usr/share/icons/hicolor/32x32/apps/$id.png" "usr/share/metainfo/$id.metainfo.xml" \
            usr/share/man/man1/globturn-table.1.gz usr/share/doc/globturn/copyright; do
    grep -q " \./$file\$" <<<"$contents" || fail "not in the package: $file"
done

"$lintian" --fail-on error "$deb" || fail "lintian reports errors"

"$dpkg_deb" -x "$deb" "$work/extract"
"$appstreamcli" validate --no-net "$work/extract/usr/share/metainfo/$id.metainfo.xml" ||
    fail "invalid metainfo"
"$desktop_file_validate" "$work/extract/usr/share/applications/$id.desktop" ||
    fail "invalid desktop entry"
metainfo="$work/extract/usr/share/metainfo/$id.metainfo.xml"
grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo's id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $id.desktop"
grep -qx "Icon=$id" "$work/extract/usr/share/applications/$id.desktop" ||
    fail "the desktop entry's icon is not $id"

# Installed and removed by dpkg in an empty root of its own; the libraries are this system's.
root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg_root=("$dpkg" --root="$root" --force-not-root --force-depends --log=/dev/null)
"${dpkg_root[@]}" -i "$deb" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "dpkg -i"; }
[ -x "$root/usr/bin/Globturn" ] || fail "Globturn not installed"
# Read whole first: grep -q stops at the first line, and a help longer than one buffer would
# then end by SIGPIPE, which pipefail counts as a failure.
help=$("$root/usr/bin/globturn-table" --help) || fail "the installed globturn-table --help"
grep -q '^Usage: globturn-table' <<<"$help" || fail "the installed globturn-table --help"
"${dpkg_root[@]}" -r globturn >"$work/remove.log" 2>&1 ||
    { cat "$work/remove.log" >&2; fail "dpkg -r"; }
left=$(find "$root/usr" -type f 2>/dev/null || true)
[ -z "$left" ] || fail "left after removal: $left"

echo "1 passed, 0 failed"
