#!/usr/bin/env bash
# The installed desktop entry and metadata pass the desktop's own validators.
# Skipped (exit 77) when neither validator is installed.
# Usage: Validators.sh BUILD_DIR
set -u
. "$(dirname "$0")/Common.sh"
build=$1
have_desktop=$(command -v desktop-file-validate || true)
have_appstream=$(command -v appstreamcli || true)
if [ -z "$have_desktop" ] && [ -z "$have_appstream" ]; then
    echo "neither desktop-file-validate nor appstreamcli is installed: skipped"
    exit 77
fi
tessellon_tmpdir
tessellon_stage "$build" "$TESSELLON_TMP/dest" /usr
share=$TESSELLON_TMP/dest/usr/share

if [ -n "$have_desktop" ]; then
    tessellon_check "desktop-file-validate accepts the desktop entry" \
        desktop-file-validate "$share/applications/$TESSELLON_APP_ID.desktop"
else
    echo "desktop-file-validate is not installed: not run"
fi
if [ -n "$have_appstream" ]; then
    tessellon_check "appstreamcli accepts the metainfo" \
        appstreamcli validate --no-net "$share/metainfo/$TESSELLON_APP_ID.metainfo.xml"
else
    echo "appstreamcli is not installed: not run"
fi
tessellon_report
