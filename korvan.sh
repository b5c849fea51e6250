#!/usr/bin/env bash
# Korvan quick start on Debian 12.
#   ./korvan.sh run    install what is missing, build, start Korvan
#   ./korvan.sh test   install what is missing, check the formatting, build, run every test
#                      (the window's also with a decimal comma, the libraries' under ASan + UBSan),
#                      then make the Debian package of that build and check it
#   ./korvan.sh package  install what is missing, build the Debian package and check it
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"

# xdotool, imagemagick and dbus-daemon: the start-up stress test finds the real window, reads its
# pixels and gives it a session bus. coinor-libcbc-dev and pkgconf: korvan-roster's solver.
# libboost-dev: the queueing tests' 50-digit reference. libzip-dev and libexpat1-dev: reading
# .xlsx forecasts (the archive, its XML parts); libxlsxwriter-dev: writing -o plan.xlsx.
packages=(g++ cmake ninja-build qt6-base-dev libgtest-dev libbenchmark-dev
          xvfb xauth fonts-liberation2 clang-format locales
          dpkg-dev file desktop-file-utils appstream lintian
          xdotool imagemagick dbus-daemon
          coinor-libcbc-dev pkgconf libboost-dev
          libzip-dev libexpat1-dev libxlsxwriter-dev)
# For the tests alone: LibreOffice's spreadsheet without its windows checks that the workbooks
# korvan-plan writes read back in LibreOffice as the CSV, and that LibreOffice's are read.
test_packages=(libreoffice-calc-nogui)

install_missing() { # [extra package...]
    local missing=() p
    for p in "${packages[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "korvan: installing ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# A locale whose decimal separator is a comma, for the window tests.
comma_locale() {
    locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8' && return 0
    echo "korvan: generating the locale de_DE.UTF-8"
    as_root localedef -i de_DE -f UTF-8 de_DE.UTF-8
}

# Every C++ file follows .clang-format.
check_format() {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files -z '*.cpp' '*.h'
    else
        find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0
    fi | xargs -0 clang-format --dry-run --Werror
}

build() { # preset [target...]
    local preset=$1
    shift
    cmake --preset "$preset" >/dev/null
    if [ $# -gt 0 ]; then
        cmake --build --preset "$preset" --target "$@"
    else
        cmake --build --preset "$preset"
    fi
}

# The programs alone, for run: no test is built before the window opens.
programs=(korvan korvan-plan korvan-roster)

# The Debian package from a build of the release or ci preset (the programs under /usr, built
# with Debian's hardening flags), then its contents and its metadata checked.
# build/package/korvan_<version>_amd64.deb is the package.
package() { # preset
    rm -rf build/package
    cpack --config "build/$1/CPackConfig.cmake" -B build/package >/dev/null
    rm -rf build/package/_CPack_Packages
    scripts/check-package.sh build/package/korvan_*_amd64.deb
}

case "${1:-}" in
run)
    install_missing
    build release "${programs[@]}"
    if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
        echo "korvan: no display found; start it under a virtual one with: xvfb-run -a ./korvan.sh run" >&2
        exit 1
    fi
    # Help finds its page as an installed program does: the build keeps it in share/doc/korvan
    # beside app/, where the program looks for it; no need to start from the build folder.
    exec build/release/app/korvan
    ;;
test)
    install_missing "${test_packages[@]}"
    comma_locale
    check_format
    preset=release
    [ "${CI:-}" = true ] && preset=ci
    build "$preset"
    QT_QPA_PLATFORM=offscreen ctest --preset "$preset" -j "$(nproc)"
    # The window's tests once more where the machine's decimal separator is a comma.
    LC_ALL=de_DE.UTF-8 QT_QPA_PLATFORM=offscreen ctest --preset "$preset" -j "$(nproc)" -R '^tst_'
    build sanitize
    ctest --preset sanitize -j "$(nproc)"
    package "$preset"
    ;;
package)
    install_missing
    build release
    package release
    ;;
*)
    echo "usage: $0 run|test|package" >&2
    exit 2
    ;;
esac
