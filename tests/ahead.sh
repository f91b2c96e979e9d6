#!/bin/sh
# A large file is parsed ahead, a window at a time, on the other CPUs the
# program may use, while it reads the window before. Whatever it holds, the
# program must say what reading it number by number says (as it reads a
# pipe), on one thread as on many: the first bad number in input order, with
# its line, and nothing of the numbers after the last one it reads. Bad
# numbers are put in several windows and in several parts of one window.
#   ahead.sh ROUTE01
set -eu
program=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# the CPUs this process may use, and the first of them
allCpus=$(sed -n 's/^Cpus_allowed_list:[[:space:]]*//p' /proc/self/status)
oneCpu=$(echo "$allCpus" | sed 's/[-,].*//')

# 1000 nodes, 300000 links (about 4 MB, some thirty windows of 128 KiB; the
# first holds lines 2 to about 9700); link k is on line 1003 + k.
awk 'BEGIN {
    n = 1000; m = 300000; seed = 7
    print n
    for (i = 0; i < n; i++) print (i % 40) * 10.5, int(i / 40) * 10.25, 0.5
    print m
    for (k = 0; k < m; k++) {
        seed = (seed * 1103515245 + 12345) % 2147483648; a = seed % n
        seed = (seed * 1103515245 + 12345) % 2147483648; b = seed % n
        print a, b, 1 + (k % 97) / 8
    }
    print 0, n - 1
}' > "$tmp/network"

# Sets field F of line L to TEXT, each of the pairs given.
spoil() {
    awk -v edits="$*" 'BEGIN {
        count = split(edits, e, " ")
        for (i = 1; i + 2 <= count; i += 3) text[e[i], e[i + 1]] = e[i + 2]
    }
    { for (f = 1; f <= NF; f++) if ((NR, f) in text) $f = text[NR, f]; print }' "$tmp/network"
}

failures=0
# Runs the case on a pipe, then from the file on one CPU and on all, and
# checks that all say the same; EXPECTED, if given, must be in the error
# line. The test build runs it on all CPUs four times more: with a thread of
# the team holding back one part of an early window, or of a later one, as
# a thread that the system deschedules would, so that the reads wait for
# that part alone; and giving up parsing ahead after an early window, or a
# later one, as when it does not pay. Other builds take no notice of these
# variables.
check() {
    name=$1 expected=$2
    cat "$tmp/input" | "$program" > "$tmp/pipe.out" 2> "$tmp/pipe.err" && status=0 || status=$?
    for run in "$oneCpu" "$allCpus" "$allCpus ROUTE_STALL_PART=3:1" "$allCpus ROUTE_STALL_PART=4100:2" \
        "$allCpus ROUTE_GIVE_UP_AT=2" "$allCpus ROUTE_GIVE_UP_AT=4100"; do
        cpus=${run%% *} hook=
        [ "$cpus" = "$run" ] || hook=${run#* }
        env $hook taskset -c "$cpus" "$program" < "$tmp/input" > "$tmp/file.out" 2> "$tmp/file.err" && s=0 || s=$?
        if [ "$s" != "$status" ] || ! cmp -s "$tmp/pipe.out" "$tmp/file.out" || ! cmp -s "$tmp/pipe.err" "$tmp/file.err"; then
            echo "$name, CPUs $cpus${hook:+, $hook}: status $s, $(cat "$tmp/file.out" "$tmp/file.err"); from a pipe: status $status, $(cat "$tmp/pipe.out" "$tmp/pipe.err")"
            failures=$((failures + 1))
        fi
    done
    if [ -n "$expected" ] && ! grep -qF "$expected" "$tmp/pipe.err"; then
        echo "$name: expected an error line holding '$expected', got '$(cat "$tmp/pipe.out" "$tmp/pipe.err")'"
        failures=$((failures + 1))
    fi
}

cp "$tmp/network" "$tmp/input"
check "the network as it is" ""

spoil 151003 3 x 61003 1 1000 > "$tmp/input"
check "a bad speed after a node out of range, windows apart" \
    "route01: line 61003: expected the first node of link 60000 as a node index from 0 to 999, found \"1000\""

spoil 251003 3 1.5.5 101003 2 abc > "$tmp/input"
check "two tokens that are not numbers, windows apart" \
    "route01: line 101003: expected the second node of link 100000 as a whole number, found \"abc\""

spoil 7003 3 nan\(1\) 5003 1 -1 3003 2 2147483648 > "$tmp/input"
check "three bad numbers in the parts of one window" \
    "route01: line 3003: expected the second node of link 2000 as a whole number within the 32-bit range, found \"2147483648\""

spoil 301003 1 0x > "$tmp/input"
check "a bad source after every link" \
    "route01: line 301003: expected the source node as a whole number, found \"0x\""

{ cat "$tmp/network"; awk 'BEGIN { for (i = 0; i < 200000; i++) print "zz -1 2147483648 1e999" }'; } > "$tmp/input"
check "bad tokens after the last number read" ""

head -n 200000 "$tmp/network" > "$tmp/input"
check "a file that ends before its links do" \
    "route01: line 200000: expected the first node of link 198998, found the end of the input"

[ "$failures" -eq 0 ] || exit 1
echo "the same answers and errors from a pipe, and from the file on CPUs $oneCpu and on CPUs $allCpus"
