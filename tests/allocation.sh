#!/bin/sh
# allocation.sh PROGRAM: links that need more memory than the process may
# take must be refused with one error line, not end in a crash. The limit is
# set here, as no table case can set one.
program=$1
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
awk 'BEGIN { n = 100000; m = 6000000; print n; for (i = 0; i < n; i++) print i % 1000, int(i / 1000), 1
             print m; for (k = 0; k < m; k++) print k % n, (k * 7) % n, 1; print 0, 1 }' |
    (ulimit -v 65536 && exec "$program") >"$out" 2>"$err"
status=$?
name=$(basename "$program")
test $status -eq 1 || { echo "exit status $status, expected 1"; cat "$err"; exit 1; }
test ! -s "$out" || { echo "standard output not empty"; exit 1; }
test "$(wc -l <"$err")" -eq 1 || { echo "expected one error line:"; cat "$err"; exit 1; }
grep -q "^$name: line [0-9]*: expected .*memory" "$err" || { echo "unexpected error line:"; cat "$err"; exit 1; }
