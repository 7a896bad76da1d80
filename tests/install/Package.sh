#!/usr/bin/env bash
# The .deb as Debian would ship it, built by packaging/deb.sh in a folder of its own.
# Commands in /usr/games, the tree under /usr with manual pages, changelog and copyright
# file, programs built with Debian's hardening, dependencies on Qt's libraries and the
# game's font, recommending the mail link's opener and Qt's Wayland plugin, and no lintian
# complaint when lintian is installed.
# Skipped (exit 77) when the Debian packaging tools are not installed.
# Usage: Package.sh BUILD_DIR
set -u
. "$(dirname "$0")/Common.sh"
build=$1
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
for tool in cpack dpkg-deb dpkg-shlibdeps dpkg-buildflags dpkg-parsechangelog file readelf; do
    command -v "$tool" >/dev/null || {
        echo "$tool is not installed: skipped"
        exit 77
    }
done

# The package build keeps its folder inside the test build, so later runs only rebuild
# what changed.
deb_build=$build/deb
rm -f "$deb_build"/tessellon_*.deb
# At a low priority: the first run compiles the whole game again while other tests,
# some of them timed by the window system, run beside it.
log=$(nice -n 10 "$source_dir/packaging/deb.sh" "$deb_build" 2>&1) || {
    echo "$log" >&2
    echo "FAILED: packaging/deb.sh" >&2
    exit 1
}
deb=$(find "$deb_build" -maxdepth 1 -name 'tessellon_*.deb' | head -n 1)
tessellon_check "a tessellon_*.deb was made" test -n "$deb"
[ -n "$deb" ] || tessellon_report || exit 1
tessellon_tmpdir

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for package in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 libc6 fonts-liberation2; do
    tessellon_check "depends on $package" grep -qE "(^|, )${package//+/\\+}( |,|$)" <<<"$depends"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
echo "Recommends: $recommends"
for package in xdg-utils qt6-wayland; do
    tessellon_check "recommends $package" grep -qE "(^|, )$package( |,|$)" <<<"$recommends"
done
tessellon_check "section games" test "$(dpkg-deb -f "$deb" Section)" = games

contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for path in ./usr/games/tessellon ./usr/games/tessellon-puzzle ./usr/libexec/tessellon/tessellon \
    ./usr/share/tessellon/up.bmp ./usr/share/tessellon/tsl.hlp \
    "./usr/share/applications/$TESSELLON_APP_ID.desktop" \
    "./usr/share/metainfo/$TESSELLON_APP_ID.metainfo.xml" \
    "./usr/share/icons/hicolor/256x256/apps/$TESSELLON_APP_ID.png" \
    ./usr/share/man/man6/tessellon.6.gz ./usr/share/man/man6/tessellon-puzzle.6.gz \
    ./usr/share/doc/tessellon/copyright ./usr/share/doc/tessellon/changelog.gz; do
    tessellon_check "package holds $path" grep -qxF "$path" <<<"$contents"
done
tessellon_check "package holds nothing outside /usr" test -z "$(grep -v '^\./usr\|^\./$' <<<"$contents")"
tessellon_check "package has no /usr/bin" test -z "$(grep '^\./usr/bin/' <<<"$contents")"

tree=$TESSELLON_TMP/tree
dpkg-deb -x "$deb" "$tree"
tessellon_check "packaged desktop entry runs /usr/games/tessellon" \
    grep -qx 'Exec=/usr/games/tessellon' "$tree/usr/share/applications/$TESSELLON_APP_ID.desktop"

# The copyright file is in Debian's machine-readable format and carries LICENSE's terms.
copyright=$tree/usr/share/doc/tessellon/copyright
tessellon_check "copyright file is machine-readable" \
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$copyright"
tessellon_check "copyright file puts every file under the Expat (MIT) licence" \
    grep -qzE 'Files: \*
Copyright: [0-9]{4} The Tessellon developers
License: Expat
' "$copyright"
licence_terms() { sed -n '/^Permission is hereby granted/,$p' "$1"; }
packaged_terms() { sed -n '/^License: Expat$/,$p' "$1" | sed '1,/^ Permission/{/^ Permission/!d}; s/^ \.$//; s/^ //'; }
tessellon_check "copyright file holds the licence's whole text" \
    test "$(packaged_terms "$copyright")" = "$(licence_terms "$source_dir/LICENSE")"

changelog=$tree/usr/share/doc/tessellon/changelog.gz
tessellon_check "changelog's latest entry is the package's version" \
    test "$(zcat "$changelog" | dpkg-parsechangelog -l - -S Version)" = "$(dpkg-deb -f "$deb" Version)"

# Hardening: read-only relocations bound at start, the stack protector and fortified
# functions in both programs.
for program in usr/libexec/tessellon/tessellon usr/games/tessellon-puzzle; do
    elf=$tree/$program
    tessellon_check "$program has read-only relocations" grep -q GNU_RELRO <(readelf -lW "$elf")
    tessellon_check "$program binds now" grep -qE 'BIND_NOW|Flags: .*NOW' <(readelf -dW "$elf")
    tessellon_check "$program uses the stack protector" grep -q __stack_chk_fail <(readelf -sW --dyn-syms "$elf")
    tessellon_check "$program uses fortified functions" grep -qE '__[a-z]+_chk@' <(readelf -sW --dyn-syms "$elf")
done

if command -v lintian >/dev/null; then
    # Any error, warning or even informational tag fails.
    lintian_log=$TESSELLON_TMP/lintian.log
    lintian --fail-on error,warning,info --display-info "$deb" >"$lintian_log" 2>&1
    status=$?
    grep -v 'running with root privileges' "$lintian_log"
    tessellon_check "lintian finds nothing" test "$status" -eq 0
else
    echo "lintian is not installed: not run"
fi
tessellon_report
