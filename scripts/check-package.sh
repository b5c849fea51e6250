#!/bin/sh
# SPDX-License-Identifier: MIT
# Checks a built Korvan Debian package: its files and their modes are those listed in
# packaging/package-contents.txt, its Depends has Qt 6 and Liberation Sans, the desktop entry
# and the AppStream metainfo validate, korvan-plan and korvan-roster in it report the package's
# version, and lintian finds no error (warnings are shown, and do not fail the check).
# Usage: scripts/check-package.sh build/package/korvan_<version>_amd64.deb
set -eu
export LC_ALL=C.UTF-8
root=$(cd "$(dirname "$0")/.." && pwd)
deb=${1:?usage: check-package.sh PACKAGE.deb}
[ -f "$deb" ] || { echo "check-package.sh: no such package: $deb" >&2; exit 2; }
for tool in dpkg-deb desktop-file-validate appstreamcli lintian; do
    command -v "$tool" >/dev/null || { echo "check-package.sh: $tool is missing" >&2; exit 2; }
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
fail() { echo "check-package.sh: $*" >&2; failed=1; }

# Files and links with their modes and owners, directories left out; sorted by path.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $1, $2, $6 }' | sort -k3 \
    > "$tmp/contents.txt"
grep -v '^#' "$root/packaging/package-contents.txt" | sort -k3 > "$tmp/expected.txt"
if ! diff -u "$tmp/expected.txt" "$tmp/contents.txt"; then
    fail "the package's files differ from packaging/package-contents.txt (- expected, + found)"
fi

version=$(dpkg-deb -f "$deb" Version)
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for need in libqt6widgets6 libqt6gui6 libqt6core6 fonts-liberation2; do
    echo "$depends" | grep -q "\\b$need\\b" || fail "Depends lacks $need"
done

dpkg-deb -x "$deb" "$tmp/root"
for entry in "$tmp"/root/usr/share/applications/*.desktop; do
    desktop-file-validate "$entry" || fail "desktop-file-validate: $(basename "$entry")"
done
for info in "$tmp"/root/usr/share/metainfo/*.metainfo.xml; do
    appstreamcli validate --no-net "$info" || fail "appstreamcli validate: $(basename "$info")"
    grep -q "<release version=\"$version\"" "$info" || fail "metainfo has no release $version"
done
grep -q ">Korvan $version<" "$tmp/root/usr/share/doc/korvan/korvanhelp.htm" ||
    fail "the help page does not name version $version"
said=$("$tmp/root/usr/bin/korvan-plan" --version) || fail "korvan-plan --version failed"
[ "$said" = "korvan-plan $version" ] || fail "korvan-plan --version says \"$said\", not $version"
said=$("$tmp/root/usr/bin/korvan-roster" --version) || fail "korvan-roster --version failed"
case "$said" in "korvan-roster $version (CBC "*) ;; *) fail "korvan-roster --version says \"$said\"" ;; esac

timeout 300 lintian --fail-on error --tag-display-limit 0 "$deb" || fail "lintian reports an error"

[ "$failed" -eq 0 ] && echo "check-package.sh: $(basename "$deb") is as expected"
exit "$failed"
