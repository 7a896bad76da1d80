#!/usr/bin/env bash
# The installed tree, for a system and a user prefix.
# Program, launcher, data, desktop entry naming the launcher by its final path, icons of
# every size, metadata.
# Usage: InstallTree.sh BUILD_DIR
set -u
. "$(dirname "$0")/Common.sh"
build=$1
tessellon_tmpdir

for prefix in /usr /home/player/.local; do
    dest=$TESSELLON_TMP/$(basename "$prefix")
    tessellon_stage "$build" "$dest" "$prefix"
    root=$dest$prefix
    echo "prefix $prefix"

    tessellon_check "launcher is an executable script at bin/tessellon" \
        test -x "$root/bin/tessellon" -a -f "$root/bin/tessellon"
    tessellon_check "program is executable under libexec/tessellon" \
        test -x "$root/libexec/tessellon/tessellon"
    for name in "${TESSELLON_DATA_FILES[@]}"; do
        tessellon_check "data file $name installed" test -s "$root/share/tessellon/$name"
    done
    tessellon_check "no champions file is installed" test ! -e "$root/share/tessellon/tsl.cfg"

    desktop=$root/share/applications/$TESSELLON_APP_ID.desktop
    tessellon_check "desktop entry installed" test -f "$desktop"
    tessellon_check "desktop entry runs the launcher at its final path" \
        grep -qx "Exec=$prefix/bin/tessellon" "$desktop"
    tessellon_check "desktop entry is a logic game" grep -qx 'Categories=Game;LogicGame;' "$desktop"
    tessellon_check "desktop entry has a Russian name" grep -q '^Name\[ru\]=' "$desktop"
    tessellon_check "desktop entry has a Russian comment" grep -q '^Comment\[ru\]=' "$desktop"
    tessellon_check "desktop entry names its icon" grep -qx "Icon=$TESSELLON_APP_ID" "$desktop"

    for size in "${TESSELLON_ICON_SIZES[@]}"; do
        icon=$root/share/icons/hicolor/${size}x${size}/apps/$TESSELLON_APP_ID.png
        tessellon_check "icon of $size pixels installed" test -f "$icon"
        [ -f "$icon" ] && tessellon_check "icon of $size pixels is ${size}x${size}" \
            test "$(tessellon_png_size "$icon")" = "${size}x${size}"
    done

    metainfo=$root/share/metainfo/$TESSELLON_APP_ID.metainfo.xml
    tessellon_check "metainfo installed" test -f "$metainfo"
    for element in '<summary>' '<description>' '<content_rating' '<release ' \
        "<launchable type=\"desktop-id\">$TESSELLON_APP_ID.desktop</launchable>"; do
        tessellon_check "metainfo has $element" grep -qF "$element" "$metainfo"
    done
done

tessellon_report
