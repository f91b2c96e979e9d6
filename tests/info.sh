#!/bin/sh
# --help and --version of one program, as a user meets them:
#   info.sh PROGRAM NAME VERSION EXAMPLE
# Each answers without reading standard input, even a closed one; a text that
# cannot be written is an error; any other arguments leave the program
# answering the network on standard input.
program=$1 name=$2 version=$3 example=$4
. "$(dirname "$0")/scratch.sh"

# how: the redirection of standard input; want: the exit status expected
check() {
    args=$1 how=$2 want=$3
    case $how in
        null) "$program" $args < /dev/null > "$dir/out" 2> "$dir/err" ;;
        closed) "$program" $args <&- > "$dir/out" 2> "$dir/err" ;;
        full) "$program" $args < /dev/null > /dev/full 2> "$dir/err" ;;
        example) "$program" $args < "$example" > "$dir/out" 2> "$dir/err" ;;
    esac
    status=$?
    [ "$status" -eq "$want" ] || fail "'$args' with standard input $how: exit status $status, expected $want"
}

for how in null closed; do
    check --help $how 0
    [ -s "$dir/err" ] && fail "--help with standard input $how wrote to standard error: $(cat "$dir/err")"
    grep -q "^Usage: $name " "$dir/out" || fail "--help does not start its usage with the program's name"
    grep -q "man $name" "$dir/out" || fail "--help does not say where the manual is"

    check --version $how 0
    printf '%s %s\n' "$name" "$version" | cmp -s - "$dir/out" ||
        fail "--version printed '$(cat "$dir/out")', expected '$name $version'"
done

for args in --help --version; do
    check $args full 1
    lines=$(wc -l < "$dir/err")
    [ "$lines" -eq 1 ] && grep -q "^$name: " "$dir/err" ||
        fail "$args on a full disk: expected one error line naming the program, got: $(cat "$dir/err")"
done

# The answer to the example with no arguments, and then with arguments that
# are not the one argument --help or --version.
"$program" < "$example" > "$dir/answer" 2> /dev/null || fail "the example is not answered"
for args in "--help --version" "--version x" "-h" "--verbose" "help"; do
    check "$args" example 0
    cmp -s "$dir/answer" "$dir/out" || fail "'$args' did not answer the example as with no arguments"
done
exit $failed
