#!/bin/sh
# lines.sh PROGRAM: an error after more than 2^31 lines names its true line.
# The input is 2 GiB of line ends, made on the fly, as no table case can
# hold it.
program=$1
name=$(basename "$program")
err=$( { echo 1; head -c 2147483650 /dev/zero | tr '\0' '\n'; echo x; } | "$program" 2>&1 >/dev/null)
status=$?
test $status -eq 1 || { echo "exit status $status, expected 1"; exit 1; }
expected="$name: line 2147483652: expected the x coordinate of node 0 as a number, found \"x\""
test "$err" = "$expected" || { echo "error line: $err"; echo "expected:   $expected"; exit 1; }
