#!/bin/sh
# The command line of one program, as a user meets it:
#   commandline.sh PROGRAM NAME VERSION EXAMPLE
# --help and --version answer without reading standard input, even a closed
# one, and a text that cannot be written is an error; a closed pipe ends the
# run by SIGPIPE. FILE, or "-" for
# standard input, gives the bytes that standard input gives. A file that
# cannot be read is one error line and status 1; a usage error is two lines
# and status 2, with nothing read and nothing on standard output.
program=$1 name=$2 version=$3 example=$4
. "$(dirname "$0")/scratch.sh"

# how: the redirection of standard input; want: the exit status expected
check() {
    how=$1 want=$2
    shift 2
    case $how in
        null) "$program" "$@" < /dev/null > "$dir/out" 2> "$dir/err" ;;
        closed) "$program" "$@" <&- > "$dir/out" 2> "$dir/err" ;;
        full) "$program" "$@" < /dev/null > /dev/full 2> "$dir/err" ;;
        # a pipe that nobody reads any more, as when "| head" has ended
        closedpipe) perl -e 'pipe(R, W) or die; close R; open(STDOUT, ">&W") or die; exec @ARGV' \
            "$program" "$@" < "$example" 2> "$dir/err" ;;
        example) "$program" "$@" < "$example" > "$dir/out" 2> "$dir/err" ;;
    esac
    status=$?
    [ "$status" -eq "$want" ] || fail "'$*' with standard input $how: exit status $status, expected $want"
}

for how in null closed; do
    check $how 0 --help
    [ -s "$dir/err" ] && fail "--help with standard input $how wrote to standard error: $(cat "$dir/err")"
    grep -q "^Usage: $name " "$dir/out" || fail "--help does not start its usage with the program's name"
    grep -q "man $name" "$dir/out" || fail "--help does not say where the manual is"

    check $how 0 --version
    printf '%s (route) %s\nCopyright (C) 2026 the route authors.\nLicense MIT: <https://opensource.org/licenses/MIT>.\n' \
        "$name" "$version" | cmp -s - "$dir/out" || fail "--version printed '$(cat "$dir/out")'"
done
# taken in order and by any prefix that names one option alone
check null 0 --vers --help
head -n 1 "$dir/out" | grep -q "^$name (route) " || fail "--vers --help did not give the version"
check null 0 nosuchfile --he
grep -q "^Usage: $name " "$dir/out" || fail "--help after an operand did not give the usage"

for args in --help --version; do
    check full 1 $args
    lines=$(wc -l < "$dir/err")
    [ "$lines" -eq 1 ] && grep -q "^$name: " "$dir/err" ||
        fail "$args on a full disk: expected one error line naming the program, got: $(cat "$dir/err")"
done

# A closed pipe ends the run by SIGPIPE, as it ends other tools, with
# nothing on standard error.
check closedpipe 141
[ -s "$dir/err" ] && fail "a closed pipe wrote to standard error: $(cat "$dir/err")"

# The example from standard input, from FILE, from "-" and from a FILE
# named like an option after "--"; --route may stand before or after it.
"$program" < "$example" > "$dir/answer" 2> /dev/null || fail "the example is not answered"
cp "$example" "$dir/--route"
for args in "$example" "-" "-- $example" "-- $dir/--route"; do
    check example 0 $args
    cmp -s "$dir/answer" "$dir/out" || fail "'$args' did not answer the example as standard input does"
    [ -s "$dir/err" ] && fail "'$args' wrote to standard error: $(cat "$dir/err")"
done
check example 0 --route "$example"
cp "$dir/out" "$dir/routed"
check example 0 "$example" --r
cmp -s "$dir/routed" "$dir/out" || fail "--r after FILE did not give what --route before it gives"
head -c "$(wc -c < "$dir/answer")" "$dir/routed" | cmp -s - "$dir/answer" ||
    fail "--route changed the answer: $(cat "$dir/routed")"
tail -n 1 "$dir/routed" | grep -Eq '^route: (none|[0-9]+( [0-9]+)*)$' || fail "--route printed no route line"

# A file that cannot be read: one line naming the program, the file and why.
for file in "$dir/missing" "$dir"; do
    check example 1 "$file"
    [ -s "$dir/out" ] && fail "'$file' wrote to standard output"
    [ "$(wc -l < "$dir/err")" -eq 1 ] && grep -q "^$name: $file: " "$dir/err" ||
        fail "'$file': expected one error line naming the file, got: $(cat "$dir/err")"
done

# Usage errors, each with its first line as GNU tools word it.
usage() {
    fault=$1
    shift
    check example 2 "$@"
    [ -s "$dir/out" ] && fail "'$*' wrote to standard output"
    printf "%s: %s\nTry '%s --help' for more information.\n" "$name" "$fault" "$name" | cmp -s - "$dir/err" ||
        fail "'$*': standard error was '$(cat "$dir/err")', expected the fault '$fault'"
}
usage "unrecognized option '--bogus'" --bogus
usage "unrecognized option '--routes'" --routes
usage "invalid option -- 'x'" -x
usage "invalid option -- 'h'" -h "$example"
usage "option '--route' doesn't allow an argument" --ro=1
usage "extra operand '$example'" "$example" "$example"
usage "extra operand 'help'" - help
usage "unrecognized option '--bogus'" --bogus --help
exit $failed
