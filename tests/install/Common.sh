# Shared helpers of the install tests: a staged install and plain assertions.
# Sourced by the test scripts; each runs with `set -u` and ends with tessellon_report.

TESSELLON_FAILED=0
TESSELLON_PASSED=0

tessellon_check() { # description, command...
    local what=$1
    shift
    if "$@"; then
        TESSELLON_PASSED=$((TESSELLON_PASSED + 1))
    else
        TESSELLON_FAILED=$((TESSELLON_FAILED + 1))
        echo "FAILED: $what" >&2
    fi
}

tessellon_report() {
    echo "$TESSELLON_PASSED passed, $TESSELLON_FAILED failed"
    [ "$TESSELLON_FAILED" -eq 0 ]
}

# Installs the build folder's tree into DESTDIR=$2 with prefix $3; output kept for failures.
tessellon_stage() { # build_dir, destdir, prefix
    local log
    log=$(DESTDIR=$2 cmake --install "$1" --prefix "$3" 2>&1) || {
        echo "$log" >&2
        echo "FAILED: cmake --install into $2 with prefix $3" >&2
        exit 1
    }
}

# A fresh temporary folder, removed when the script ends.
tessellon_tmpdir() {
    TESSELLON_TMP=$(mktemp -d "${TMPDIR:-/tmp}/tessellon-install.XXXXXX")
    trap 'rm -rf "$TESSELLON_TMP"' EXIT
}

# Width and height of a PNG file, from its header.
tessellon_png_size() {
    local w h
    read -r w h < <(od -An -tu4 --endian=big -j16 -N8 "$1")
    echo "${w}x${h}"
}

TESSELLON_APP_ID=org.example.tessellon
# The files the program reads from its working directory: the thirteen bitmaps, the
# window's pictures and icon, and the help file.
TESSELLON_DATA_FILES=(up.bmp down.bmp checked.bmp empty.bmp
    menu1_0.bmp menu1_1.bmp menu1_2.bmp menu1_3.bmp menu1_4.bmp
    menu1_5.bmp menu1_6.bmp menu1_7.bmp menu1_8.bmp
    title.png program.png glyph_start.png glyph_fame.png icon.png tsl.hlp)
TESSELLON_ICON_SIZES=(16 32 48 64 128 256)

# The project's version, as the build folder's cache holds it.
tessellon_project_version() { # build_dir
    sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$1/CMakeCache.txt"
}
