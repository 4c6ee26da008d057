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

expect_error "scale without its number" --scale
expect_error "scale that is no number" --scale big --screenshots "$scratch/folder"
expect_error "scale below 1" --scale 0.5 "$scratch/folder"
expect_error "scale past 4" --scale 5 "$scratch/folder"
expect_error "scale after the mode" --screenshots "$scratch/folder" --scale 2

expect_error "unknown control to list" --list-properties NuvSpeedButon14
if ! grep -qx "nuv-demo: no component named 'NuvSpeedButon14' (did you mean 'NuvSpeedButton14'?)" "$scratch/err"; then
    echo "FAIL unknown control to list: no nearest name"; failed=1
fi

# The published properties of a control: name, kind and value, one a line.
env -u DISPLAY -u WAYLAND_DISPLAY "$demo" --list-properties NuvSpeedButton14 > "$scratch/out" 2> "$scratch/err"
status=$?
tab=$(printf '\t')
for line in "Pressed${tab}Boolean${tab}False" "Caption${tab}String${tab}Metallic" "GroupIndex${tab}Integer${tab}20"; do
    if [ "$status" -ne 0 ] || ! grep -qxF "$line" "$scratch/out"; then
        echo "FAIL list-properties: no line '$line' (exit status $status)"; cat "$scratch/err"; failed=1
    fi
done
[ "$failed" -eq 0 ] && echo "ok   list-properties: $(wc -l < "$scratch/out") properties"

# A display that names no server: said in one line naming it, and nothing else on the error
# output, also where XDG_RUNTIME_DIR is not set.
env -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER DISPLAY=:4243 "$demo" "$scratch/tabs" \
    > "$scratch/out" 2> "$scratch/err"
status=$?
if [ "$status" -ne 0 ] || [ -s "$scratch/err" ] ||
   ! grep -q "^nuv-demo: no display: cannot open DISPLAY=:4243; wrote the four tabs" "$scratch/out"; then
    echo "FAIL unreachable display: exit status $status, said:"; cat "$scratch/out" "$scratch/err"; failed=1
else
    echo "ok   unreachable display: $(cat "$scratch/out")"
fi

# The window laid out at twice its size: each tab's picture is twice as wide and high as at
# 100 % (the tabs were written just above).
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $3 * 256 + $4, $7 * 256 + $8 }'; }
env -u DISPLAY -u WAYLAND_DISPLAY "$demo" --scale 2 "$scratch/tabs2" > "$scratch/out" 2> "$scratch/err"
status=$?
for tab in info standard additional settings; do
    one=$(png_size "$scratch/tabs/demo-$tab.png")
    two=$(png_size "$scratch/tabs2/demo-$tab.png")
    doubled=$(echo "$one" | awk '{ print 2 * $1, 2 * $2 }')
    if [ "$status" -ne 0 ] || [ -z "$one" ] || [ "$two" != "$doubled" ]; then
        echo "FAIL scale 2, tab $tab: $two, expected $doubled (exit status $status)"; cat "$scratch/err"; failed=1
    else
        echo "ok   scale 2, tab $tab: $one -> $two"
    fi
done

if [ "$failed" -ne 0 ]; then echo "0 passed, 1 failed"; exit 1; fi
exit 0
