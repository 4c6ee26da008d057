#!/bin/sh
# The program's command line: every bad use ends with a non-zero status and one line on the
# error output that names the problem; no crash, no usage text to scroll through.
# usage: cli.sh NUV_DEMO SCRATCH_FOLDER
demo=$1
scratch=$2
rm -rf "$scratch" && mkdir -p "$scratch/folder" || exit 1
: > "$scratch/plain"
failed=0

# expect_error WHAT ARGS...: exit status other than 0 and 1..2 lines checked below
expect_error() {
    what=$1
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY "$demo" "$@" > "$scratch/out" 2> "$scratch/err"
    status=$?
    lines=$(wc -l < "$scratch/err")
    if [ "$status" -eq 0 ] || [ "$status" -gt 125 ]; then
        echo "FAIL $what: exit status $status"; failed=1
    elif [ "$lines" -ne 1 ] || ! grep -q '^nuv-demo: ' "$scratch/err"; then
        echo "FAIL $what: expected one 'nuv-demo: ...' line, got:"; cat "$scratch/err"; failed=1
    else
        echo "ok   $what: $(cat "$scratch/err")"
    fi
}

expect_error "unknown option" --bogus
expect_error "option without its argument" --script
expect_error "too many arguments" "$scratch/folder" "$scratch/folder"
expect_error "missing script" --script "$scratch/missing.txt"
expect_error "script that is a folder" --script "$scratch/folder"
expect_error "screenshots below a file" --screenshots "$scratch/plain/shots"
expect_error "screenshots into a file" --screenshots "$scratch/plain"
expect_error "tab pictures into a file" "$scratch/plain"
expect_error "samples below a file" --samples "$scratch/plain/samples"

if [ "$failed" -ne 0 ]; then echo "0 passed, 1 failed"; exit 1; fi
exit 0
