#!/bin/sh
# allocation.sh PROGRAM: a link matrix larger than the memory the process may
# take must be refused with an error that names the node count, not end in a
# crash. The limit is set here, as no table case can set one.
program=$1
n=6000
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
awk -v n=$n 'BEGIN { print n; for (i = 0; i < n; i++) print i, 0, 1; print 0; print 0, 1 }' |
    (ulimit -v 262144 && exec "$program") >"$out" 2>"$err"
status=$?
name=$(basename "$program")
test $status -eq 1 || { echo "exit status $status, expected 1"; exit 1; }
test ! -s "$out" || { echo "standard output not empty"; exit 1; }
test "$(wc -l <"$err")" -eq 1 || { echo "expected one error line:"; cat "$err"; exit 1; }
grep -q "^$name: line 1: expected a node count whose $n x $n link matrix fits in memory" "$err" ||
    { echo "unexpected error line:"; cat "$err"; exit 1; }
