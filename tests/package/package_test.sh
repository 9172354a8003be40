#!/usr/bin/env bash
# What the installed program puts where the desktop, the manual and Debian look for it. The first
# argument names one check, so that CTest reports each on its own:
#   files      STAGE APP_ID SIZE...  exactly the expected files; icons of their sizes; pages gzipped
#   desktop    STAGE APP_ID          desktop-file-validate has nothing to say about the entry
#   metainfo   STAGE                 appstreamcli passes the metainfo and finds its desktop entry
#   manual     STAGE                 every page renders without a warning and names the program
#   maintainer CPACK_CONFIG          cpack stops, saying how to set the maintainer, without a good one
#   lintian    CPACK_CONFIG          lintian finds no error and no warning in the package cpack makes
# STAGE is a folder the program was installed into with the prefix /usr. A check whose tool is not
# installed exits 77, which CTest reports as skipped.
set -euo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
need() {
    for tool; do
        command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
    done
}

# Bytes of a file as unsigned numbers: file, offset, count, size of one number.
bytes() { od -An -v -t"u$4" -j"$2" -N"$3" --endian=big "$1" | tr -s ' \n' ' '; }

check_files() {
    local stage=$1 id=$2
    shift 2
    local usr=$stage/usr
    local expected=(
        games/duskarn
        share/applications/$id.desktop
        share/metainfo/$id.metainfo.xml
        share/icons/hicolor/scalable/apps/$id.svg
        share/man/man6/duskarn.6.gz
        share/man/hu/man6/duskarn.6.gz
        share/doc/duskarn/copyright
    )
    local size
    for size; do expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png"); done

    # A file in a place the desktop does not look, or under an old name, would go unnoticed.
    diff -u <(printf '%s\n' "${expected[@]}" | sort) \
        <(cd "$stage" && find . -type f -printf '%P\n' | sed -n 's|^usr/||p;t;s|^|outside usr: |p' |
            sort) || fail "the installed files differ from the expected ones (- expected, + found)"
    [[ -x $usr/games/duskarn ]] || fail "the program is not executable"

    # Icon themes trust the folder's size; a PNG of another size is scaled or passed over.
    for size; do
        local png=$usr/share/icons/hicolor/${size}x${size}/apps/$id.png
        [[ $(bytes "$png" 0 8 1) == " 137 80 78 71 13 10 26 10 " ]] || fail "$png is no PNG"
        [[ $(bytes "$png" 16 8 4) == " $size $size " ]] ||
            fail "$png is$(bytes "$png" 16 8 4)pixels, not $size x $size"
    done

    # Compressed pages without gzip's time stamp, so that two builds make the same package.
    local page
    for page in "$usr"/share/man/man6/duskarn.6.gz "$usr"/share/man/hu/man6/duskarn.6.gz; do
        gzip -t "$page" || fail "$page is not gzip"
        [[ $(bytes "$page" 4 4 4) == " 0 " ]] || fail "$page carries a time stamp"
    done
}

check_desktop() {
    need desktop-file-validate
    local entry=$1/usr/share/applications/$2.desktop report
    report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
    [[ -z $report ]] || fail "desktop-file-validate has remarks: $report"
}

check_metainfo() {
    need appstreamcli
    # The tree is checked as a whole: the metainfo, and the desktop entry it launches.
    appstreamcli validate-tree --no-net --strict "$1" || fail "appstreamcli finds fault"
}

check_manual() {
    need man lexgrog
    local page warnings
    for page in "$1"/usr/share/man/man6/duskarn.6.gz "$1"/usr/share/man/hu/man6/duskarn.6.gz; do
        warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
        [[ -z $warnings ]] || fail "$page: $warnings"
        # The NAME line is what apropos and whatis find the page by.
        lexgrog "$page" | grep -q '"duskarn - ' || fail "$page: no NAME line for duskarn"
    done
}

# A throw-away output folder for cpack, removed on exit.
scratch() {
    out=$(mktemp -d)
    trap 'rm -rf "$out"' EXIT
}

check_maintainer() {
    need cpack
    scratch
    local maintainer message
    # Missing; a name without an address; an address without a name; an address not in <>.
    for maintainer in "" "Kovács Anna" "<anna@example.org>" "Kovács Anna anna@example.org"; do
        if message=$(cpack --config "$1" -B "$out" \
            -D "CPACK_DEBIAN_PACKAGE_MAINTAINER=$maintainer" 2>&1); then
            fail "cpack made a package for the maintainer '$maintainer'"
        fi
        grep -q "cmake -D DUSKARN_PACKAGE_MAINTAINER='Name <address>'" <<<"$message" ||
            fail "cpack stopped for '$maintainer' without saying how to name one: $message"
        ! compgen -G "$out/*.deb" >/dev/null || fail "cpack left a package for '$maintainer'"
    done
}

check_lintian() {
    need cpack lintian dpkg-shlibdeps
    scratch
    cpack --config "$1" -B "$out" \
        -D "CPACK_DEBIAN_PACKAGE_MAINTAINER=Kovács Anna <anna.kovacs@example.org>" >/dev/null ||
        fail "cpack made no package"
    local deb report status=0
    deb=$(compgen -G "$out/*.deb") || fail "cpack made no package"
    # Informational tags are shown and pass: they are advice, not faults.
    report=$(lintian --display-info --fail-on error,warning "$deb" 2>&1) || status=$?
    grep -v 'running with root privileges' <<<"$report" || true
    [[ $status -eq 0 ]] || fail "lintian finds errors or warnings"
}

check=$1
shift
"check_$check" "$@"
