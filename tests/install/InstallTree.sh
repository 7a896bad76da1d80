#!/usr/bin/env bash
# The installed tree, for a system and a user prefix.
# Program, launcher, puzzle printer, data, desktop entry naming the launcher by its final
# path, icons of every size, metadata with the entry's keywords and the licence, compressed
# manual pages and changelog, copyright file.
# Usage: InstallTree.sh BUILD_DIR
set -u
. "$(dirname "$0")/Common.sh"
build=$1
version=$(tessellon_project_version "$build")
tessellon_tmpdir

# A desktop entry's keywords for one language ('' for the default), one a line.
desktop_keywords() { # desktop file, language
    local key=Keywords
    [ -n "$2" ] && key="Keywords\\[$2\\]"
    sed -n "s/^$key=//p" "$1" | tr ';' '\n' | sed '/^$/d'
}

# The metainfo's keywords for one language, one a line.
metainfo_keywords() { # metainfo file, language
    if [ -n "$2" ]; then
        sed -n "s|^ *<keyword xml:lang=\"$2\">\(.*\)</keyword>|\1|p" "$1"
    else
        sed -n 's|^ *<keyword>\(.*\)</keyword>|\1|p' "$1"
    fi
}

keywords_agree() { # desktop file, metainfo file, language
    local words
    words=$(desktop_keywords "$1" "$3")
    [ -n "$words" ] && [ "$words" = "$(metainfo_keywords "$2" "$3")" ]
}

for prefix in /usr /home/player/.local; do
    dest=$TESSELLON_TMP/$(basename "$prefix")
    tessellon_stage "$build" "$dest" "$prefix"
    root=$dest$prefix
    echo "prefix $prefix"

    tessellon_check "launcher is an executable script at bin/tessellon" \
        test -x "$root/bin/tessellon" -a -f "$root/bin/tessellon"
    tessellon_check "program is executable under libexec/tessellon" \
        test -x "$root/libexec/tessellon/tessellon"
    tessellon_check "puzzle printer is executable at bin/tessellon-puzzle" \
        test -x "$root/bin/tessellon-puzzle"
    for name in "${TESSELLON_DATA_FILES[@]}"; do
        tessellon_check "data file $name installed as the build stages it" \
            cmp -s "$build/data/staged/$name" "$root/share/tessellon/$name"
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
        "<launchable type=\"desktop-id\">$TESSELLON_APP_ID.desktop</launchable>" \
        '<project_license>MIT</project_license>' '<metadata_license>MIT</metadata_license>'; do
        tessellon_check "metainfo has $element" grep -qF "$element" "$metainfo"
    done
    for lang in '' ru; do
        tessellon_check "metainfo has the desktop entry's keywords${lang:+ in $lang}" \
            keywords_agree "$desktop" "$metainfo" "$lang"
    done

    for page in tessellon tessellon-puzzle; do
        man=$root/share/man/man6/$page.6.gz
        tessellon_check "manual page $page(6) installed compressed" gzip -t "$man"
        tessellon_check "manual page $page(6) is of this version" \
            grep -q "^\.TH .* \"Tessellon $version\" " <(zcat "$man")
    done
    doc=$root/share/doc/tessellon
    tessellon_check "changelog installed compressed" gzip -t "$doc/changelog.gz"
    tessellon_check "copyright file installed" test -f "$doc/copyright"
done

tessellon_report
