#!/usr/bin/env bash
# The command-line cases that need a prepared file system or a resource limit: outputs that
# cannot be written, inputs that are not regular files, names that are not UTF-8.
#   cases.sh PROGRAM DATA EXAMPLES CASE
# Each CASE is one function below, run in a fresh folder. Exit 77 means skipped.
set -u
program=$1
data=$2
examples=$3
case=$4

work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
cd "$work" || exit 1
# The settings the program reads (Fit to page for a printed page) are this case's own.
export XDG_CONFIG_HOME="$work/config"

fail()
{
    # A reader waiting on a pipe the program never opened would hold the test open.
    jobs -p | xargs -r kill 2>/dev/null
    echo "FAIL ($case): $*"
    [ -f err.txt ] && { echo "--- standard error:"; cat err.txt; }
    exit 1
}

skip()
{
    echo "SKIP ($case): $*"
    exit 77
}

# check EXIT FRAGMENT ARGS...: runs the program with standard output to $out (out.txt unless
# set), within 60 s and under the limits $fsize and $memory (in bytes) if set, and checks its
# exit status and that standard error holds FRAGMENT.
check()
{
    local want=$1 fragment=$2
    shift 2
    # Standard error goes through a pipe, which no file-size limit binds.
    timeout 60 prlimit --fsize="${fsize:-unlimited}" --as="${memory:-unlimited}" "$program" "$@" \
        2>&1 >"${out:-out.txt}" </dev/null | cat >err.txt
    local got=${PIPESTATUS[0]}
    [ "$got" = "$want" ] || fail "$* exited $got, expected $want"
    if [ -n "$fragment" ] && ! grep -qF -- "$fragment" err.txt; then
        fail "$*: standard error lacks '$fragment'"
    fi
}

# The folder holds exactly these names (no temporary file left behind).
only_files()
{
    local want
    want=$(printf '%s\n' "$@" | LC_ALL=C sort)
    [ "$(LC_ALL=C ls -A | grep -av -e '^out.txt$' -e '^err.txt$')" = "$want" ] \
        || fail "folder holds: $(ls -A)"
}

# A private copy of /dev/full, so that a program that replaced its output instead of writing
# into it would break nothing outside this folder.
make_full_device()
{
    mknod dev-full c 1 7 2>/dev/null || skip "cannot create a device node here"
}

case_picture_into_folder()
{
    for name in picture.png picture.svg page.pdf copy.erd; do
        mkdir "$name"
        check 73 "Is a directory" --export "$examples/university.erd" "$name"
        grep -qF "$name" err.txt || fail "the message does not name $name"
        [ -d "$name" ] && [ -z "$(ls -A "$name")" ] || fail "$name was changed"
    done
}

case_output_to_full_device()
{
    make_full_device
    for name in picture.png picture.svg page.pdf copy.erd; do
        ln -s dev-full "$name"
        check 73 "No space left on device" --export "$examples/university.erd" "$name"
        [ -c dev-full ] || fail "the device was replaced through $name"
    done
}

case_output_into_pipe()
{
    mkfifo pipe
    for name in picture.svg copy.erd; do
        ln -s pipe "$name"
        timeout 60 cat pipe >received 2>/dev/null &
        local reader=$!
        check 0 "" --export "$examples/university.erd" "$name"
        [ -p pipe ] || fail "the pipe was replaced through $name"
        wait "$reader"
        mv received "$name.received"
    done
    grep -q "</svg>" picture.svg.received || fail "the pipe did not get the whole picture"
    cmp -s copy.erd.received "$examples/university.erd" || fail "the pipe did not get the diagram"
}

case_unwritable_output_kept()
{
    [ "$(id -u)" != 0 ] || skip "file permissions do not bind root (see output_over_size_limit)"
    for name in picture.png picture.svg page.pdf copy.erd; do
        echo "old contents" >"$name"
        chmod 444 "$name"
        check 73 "Permission denied" --export "$examples/university.erd" "$name"
        [ "$(cat "$name")" = "old contents" ] || fail "$name was changed"
    done
}

# A limit on file size binds root too.
case_output_over_size_limit()
{
    for name in picture.png picture.svg page.pdf; do
        "$program" --export "$examples/university.erd" "$name" 2>/dev/null \
            || fail "could not write $name at all"
        cp "$name" "$name.before"
    done
    cp "$examples/orders.erd" copy.erd
    cp copy.erd copy.erd.before
    for name in picture.png picture.svg page.pdf copy.erd; do
        fsize=200 check 73 "File too large" --export "$examples/university.erd" "$name"
        cmp -s "$name" "$name.before" || fail "$name was changed"
    done
    only_files picture.png picture.png.before picture.svg picture.svg.before page.pdf \
        page.pdf.before copy.erd copy.erd.before
}

case_report_to_full_device()
{
    for command in --check --summary --justifications; do
        out=/dev/full check 73 "No space left on device" "$command" "$examples/university.erd"
    done
}

case_report_over_size_limit()
{
    for command in --check --summary --justifications; do
        fsize=20 check 73 "File too large" "$command" "$examples/university.erd"
    done
}

# A reader that took in everything before looking at it would wait for ever on a pipe and fill
# the memory from /dev/zero; these are refused before they are read. The address sanitizer
# needs more address space than any sensible limit.
case_inputs_refused_unread()
{
    if [ "${NORVANE_SANITIZED:-OFF}" = ON ]; then
        export ASAN_OPTIONS=${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}max_allocation_size_mb=1024
    else
        memory=$((1024 * 1024 * 1024))
    fi
    mkfifo pipe
    mkdir folder.erd
    head -c 1000 /dev/zero >zeros.erd
    truncate -s 1G zeros.erd
    sed -n 1p "$examples/university.erd" >huge.erd
    truncate -s 1G huge.erd
    check 2 "Not a regular file" --check /dev/zero
    check 2 "Not a regular file" --summary pipe
    check 2 "Is a directory" --check folder.erd
    check 2 "not a valid Norvane file" --check zeros.erd
    check 2 "too large for a diagram" --justifications huge.erd
    grep -qF "huge.erd" err.txt || fail "the message does not name the file"
}

# Two notes 20,000 units apart: a PNG picture of them would take 1.6 GB.
case_picture_size_limit()
{
    [ "${NORVANE_SANITIZED:-OFF}" = ON ] || memory=$((1024 * 1024 * 1024))
    check 73 "larger than a PNG picture may be" --export "$data/far-apart.erd" far.png
    [ ! -e far.png ] || fail "far.png was written"
    check 0 "" --export "$data/far-apart.erd" far.svg
    grep -qE 'viewBox="0 0 20[0-9]{3} 20[0-9]{3}"' far.svg || fail "far.svg has the wrong size"
}

# Names that are not UTF-8 are opened and written as they are, not as look-alikes with U+FFFD.
case_non_utf8_names()
{
    cp "$data/clean.erd" $'\xff.erd'
    check 0 "" --check $'\xff.erd'
    cmp -s out.txt "$data/clean-check.txt" || fail "the check report differs"
    for name in $'\xfe.erd' $'\xfe.png' $'\xfe.svg'; do
        check 0 "" --export $'\xff.erd' "$name"
    done
    cmp -s $'\xfe.erd' "$data/clean.erd" || fail "the stored copy differs"
    [ "$(head -c 4 $'\xfe.png' | od -An -tx1 | tr -d ' ')" = 89504e47 ] || fail "no PNG written"
    grep -q "</svg>" $'\xfe.svg' || fail "no SVG written"
    only_files $'\xff.erd' $'\xfe.erd' $'\xfe.png' $'\xfe.svg'
    # In messages such bytes show as U+FFFD.
    check 2 $'"\xef\xbf\xbdgone.erd" could not be opened' --check $'\xffgone.erd'
}

need_poppler()
{
    command -v pdfinfo >/dev/null && command -v pdftotext >/dev/null \
        && command -v pdfimages >/dev/null || skip "poppler-utils are not installed"
}

fit_to_page()
{
    mkdir -p "config/Tarvik Inc. Norvane. Year: 2002"
    printf '[Options]\nFitPage=%s\n' "$1" >"config/Tarvik Inc. Norvane. Year: 2002/Norvane.conf"
}

# The printed page as a PDF document: one page, drawn in lines and text, not as a picture.
case_pdf_page_is_vector()
{
    need_poppler
    check 0 "" --export "$examples/university.erd" page.pdf
    pdfinfo page.pdf >info.txt || fail "page.pdf is no PDF document"
    grep -qE '^Pages: +1$' info.txt || fail "page.pdf does not hold one page: $(cat info.txt)"
    [ "$(pdfimages -list page.pdf | tail -n +3 | wc -l)" = 0 ] || fail "page.pdf holds images"
    pdftotext page.pdf - | grep -qx "Student" || fail "the entity names are not text"
}

# An empty diagram has a page only when it is fitted to the page; without one nothing is
# written and the program says why.
case_pdf_follows_fit_to_page()
{
    need_poppler
    printf 'Norvane Document File 10001\n\377\377\377\377\0\0\0\0' >empty.erd
    check 0 "" --summary empty.erd
    fit_to_page 0
    check 3 "nothing to print" --export empty.erd page.pdf
    [ ! -e page.pdf ] || fail "page.pdf was written"
    fit_to_page 1
    check 0 "" --export empty.erd page.pdf
    pdfinfo page.pdf | grep -qE '^Pages: +1$' || fail "page.pdf does not hold one page"
}

# Where no printer can be found, printing says so rather than writing a file somewhere.
case_print_without_printer()
{
    export CUPS_SERVER="$work/no-such-server" PRINTER=
    check 69 "There is no printer" --print "$examples/university.erd"
    only_files
}

"case_$case"
echo "PASS ($case)"
