#!/bin/sh
# A manual page renders without a warning, has the sections a reader looks
# for, and every example in it gives the answer it states:
#   manpage.sh PAGE PROGRAM [BUNDLED]
# PROGRAM runs the examples; the first example's input must be BUNDLED, the
# network shipped beside the program, byte for byte.
#
# An example is marked in the page source by comment lines, each followed by
# an .EX block:
#   .\" example input                      the network, line by line
#   .\" example output                     "$ command" line, then the lines
#   .\" example output, no line end          printed (the last one without its
#                                            line end)
#   .\" example error                      "$ command" line, then the one
#                                            line on standard error, status 1
#
# A command is the program, --route or nothing, and the network: either on
# standard input ("< NAME") or as the one operand ("NAME"). NAME is the
# network as the package installs it, /usr/share/doc/route/examples/
# PROGRAM.txt, which runs as BUNDLED and must be the input shown before it,
# or a plain file name, which stands for the input shown before it (an
# operand is run in a folder where that name holds it). Any other command is
# a fault of the page.
page=$1 program=$2 bundled=$3
name=$(basename "$page")
tool=$(basename "$program")
installed=/usr/share/doc/route/examples/$tool.txt
# named from anywhere, since an operand example runs in a folder of its own
case $program in
    /*) ;;
    *) program=$PWD/$program ;;
esac
case $bundled in
    /* | "") ;;
    *) bundled=$PWD/$bundled ;;
esac

if ! command -v groff > /dev/null; then
    # .ci/run installs groff; elsewhere a machine without it skips the test
    if [ -n "${CI:-}" ]; then
        echo "$name: groff is not installed"
        exit 1
    fi
    echo "$name: groff is not installed, skipped"
    exit 77
fi

. "$(dirname "$0")/scratch.sh"

LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z "$page" > "$dir/warnings" 2>&1
[ -s "$dir/warnings" ] && fail "groff warns: $(cat "$dir/warnings")"

case $name in
    *.1) sections="NAME|SYNOPSIS|DESCRIPTION|OPTIONS|OUTPUT|EXIT STATUS|EXAMPLES|SEE ALSO" ;;
    *) sections="NAME|DESCRIPTION|EXIT STATUS|SEE ALSO" ;;
esac
IFS='|'
for section in $sections; do
    grep -q "^\.SH \"\{0,1\}$section\"\{0,1\}\$" "$page" || fail "no section $section"
done
unset IFS

# Writes dir/K.input, dir/K.output and dir/K.kind for the K-th answer, with
# the input it answers; prints "bad LINE" for a line it cannot read back.
awk -v dir="$dir" '
    function unescape(s) {
        gsub(/\\-/, "-", s)
        gsub(/\\&/, "", s)
        if (s ~ /\\/) print "bad " s
        return s
    }
    /^\.\\" example input$/ { want = "input"; next }
    /^\.\\" example output$/ { want = "newline"; next }
    /^\.\\" example output, no line end$/ { want = "nonewline"; next }
    /^\.\\" example error$/ { want = "error"; next }
    want != "" && /^\.EX$/ {
        block = want; want = ""; command = 0
        if (block == "input") {
            inputs++
            file = dir "/input." inputs
            printf "" > file
        } else {
            answers++
            file = dir "/" answers ".output"
            printf "" > file
            print block > (dir "/" answers ".kind")
            print dir "/input." inputs > (dir "/" answers ".input")
        }
        next
    }
    block != "" && /^\.EE$/ { close(file); block = ""; next }
    block == "input" { print unescape($0) > file; next }
    block != "" && !command {
        if ($0 !~ /^\$ /) print "bad " $0 " (the command line of an example)"
        print unescape(substr($0, 3)) > (dir "/" answers ".command")
        command = 1
        next
    }
    block != "" { print unescape($0) > file }
' "$page" > "$dir/bad"
[ -s "$dir/bad" ] && fail "cannot read the examples: $(cat "$dir/bad")"

if [ -n "$bundled" ]; then
    if [ ! -f "$dir/input.1" ]; then
        fail "no example input"
    elif ! cmp -s "$bundled" "$dir/input.1"; then
        fail "the first example is not $(basename "$bundled")"
    fi
fi
[ -f "$dir/1.output" ] || fail "no example answer"

# Sets path to the file that NAME of example k stands for, or fails.
resolve() {
    path=
    case $1 in
        "$installed")
            if [ -z "$bundled" ]; then
                fail "example $k runs $1, but no bundled file stands for it"
            elif ! cmp -s "$bundled" "$input"; then
                fail "example $k runs $1, but the input before it is not $(basename "$bundled")"
            else
                path=$bundled
            fi
            ;;
        */* | .* | -* | *[!A-Za-z0-9._-]*)
            fail "example $k reads '$1', neither $installed nor a plain file name"
            ;;
        *) path=$input ;;
    esac
    [ -n "$path" ]
}

k=1
while [ -f "$dir/$k.output" ]; do
    kind=$(cat "$dir/$k.kind")
    input=$(cat "$dir/$k.input")
    command=$(cat "$dir/$k.command")
    if [ ! -f "$input" ]; then
        fail "example $k has no input before it"
        k=$((k + 1))
        continue
    fi
    # the words of the command, with no pattern expanded
    set -f
    set -- $command
    set +f
    route='' operand='' redirect='' bad=''
    [ "${1:-}" = "$tool" ] || bad=1
    [ $# -gt 0 ] && shift
    while [ $# -gt 0 ]; do
        case $1 in
            --route) [ -z "$route" ] || bad=1; route=--route ;;
            "<")
                [ $# -ge 2 ] && [ -z "$redirect" ] || bad=1
                redirect=${2:-}
                [ $# -ge 2 ] && shift
                ;;
            -* | "<"*) bad=1 ;;
            *) [ -z "$operand" ] || bad=1; operand=$1 ;;
        esac
        shift
    done
    [ -n "$operand" ] && [ -n "$redirect" ] && bad=1
    [ -z "$operand" ] && [ -z "$redirect" ] && bad=1
    if [ -n "$bad" ]; then
        fail "example $k runs '$command', which is not $tool [--route] with < NAME or NAME"
        k=$((k + 1))
        continue
    fi
    if ! resolve "$operand$redirect"; then
        k=$((k + 1))
        continue
    fi
    if [ -n "$redirect" ]; then
        "$program" $route < "$path" > "$dir/stdout" 2> "$dir/stderr"
        status=$?
    else
        # a plain name is run as the page gives it, in a folder of its own
        rm -rf "$dir/run" && mkdir "$dir/run" || exit 2
        if [ "$operand" != "$installed" ]; then
            cp "$path" "$dir/run/$operand" || exit 2
            path=$operand
        fi
        (cd "$dir/run" && exec "$program" $route "$path" < /dev/null) > "$dir/stdout" 2> "$dir/stderr"
        status=$?
    fi
    expected=$dir/$k.output
    if [ "$kind" = nonewline ]; then
        printf '%s' "$(cat "$expected")" > "$dir/expected"
        expected=$dir/expected
    fi
    if [ "$kind" = error ]; then
        [ "$status" -eq 1 ] && [ ! -s "$dir/stdout" ] && cmp -s "$expected" "$dir/stderr" ||
            fail "example $k: expected the error $(cat "$expected"), got status $status, output '$(cat "$dir/stdout")', error '$(cat "$dir/stderr")'"
    else
        [ "$status" -eq 0 ] && [ ! -s "$dir/stderr" ] && cmp -s "$expected" "$dir/stdout" ||
            fail "example $k: expected '$(cat "$expected")' ($kind), got status $status, output '$(cat "$dir/stdout")', error '$(cat "$dir/stderr")'"
    fi
    k=$((k + 1))
done
exit $failed
