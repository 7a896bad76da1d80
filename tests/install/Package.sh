#!/usr/bin/env bash
# The .deb that CPack makes: its tree, its desktop entry and its dependencies.
# Installed tree under /usr, a desktop entry naming /usr/bin/tessellon, and dependencies
# on Qt's libraries and the game's font.
# Skipped (exit 77) when the Debian packaging tools are not installed.
# Usage: Package.sh BUILD_DIR
set -u
. "$(dirname "$0")/Common.sh"
build=$1
for tool in cpack dpkg-deb dpkg-shlibdeps; do
    command -v "$tool" >/dev/null || {
        echo "$tool is not installed: skipped"
        exit 77
    }
done
tessellon_tmpdir
log=$(cpack --config "$build/CPackConfig.cmake" -G DEB -B "$TESSELLON_TMP/out" 2>&1) || {
    echo "$log" >&2
    echo "FAILED: cpack" >&2
    exit 1
}
deb=$(find "$TESSELLON_TMP/out" -maxdepth 1 -name 'tessellon_*.deb' | head -n 1)
tessellon_check "a tessellon_*.deb was made" test -n "$deb"
[ -n "$deb" ] || tessellon_report || exit 1

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for package in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 libc6 fonts-dejavu-core; do
    tessellon_check "depends on $package" grep -qE "(^|, )${package//+/\\+}( |,|$)" <<<"$depends"
done
tessellon_check "section games" test "$(dpkg-deb -f "$deb" Section)" = games

contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for path in ./usr/bin/tessellon ./usr/libexec/tessellon/tessellon ./usr/share/tessellon/up.bmp \
    ./usr/share/tessellon/tsl.hlp "./usr/share/applications/$TESSELLON_APP_ID.desktop" \
    "./usr/share/metainfo/$TESSELLON_APP_ID.metainfo.xml" \
    "./usr/share/icons/hicolor/256x256/apps/$TESSELLON_APP_ID.png"; do
    tessellon_check "package holds $path" grep -qxF "$path" <<<"$contents"
done
tessellon_check "package holds nothing outside /usr" test -z "$(grep -v '^\./usr\|^\./$' <<<"$contents")"

dpkg-deb -x "$deb" "$TESSELLON_TMP/tree"
tessellon_check "packaged desktop entry runs /usr/bin/tessellon" \
    grep -qx 'Exec=/usr/bin/tessellon' "$TESSELLON_TMP/tree/usr/share/applications/$TESSELLON_APP_ID.desktop"
tessellon_report
