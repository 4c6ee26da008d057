#!/bin/sh
# Runs a UI script against a copy of the program that has THEME_FILE beside it as BlueSky.xml,
# in a folder of its own: the scheme button's file is found next to the program.
# usage: beside.sh NUV_DEMO THEME_FILE SCRIPT SCRATCH_FOLDER
demo=$1
theme=$2
script=$3
scratch=$4
rm -rf "$scratch" && mkdir -p "$scratch" || exit 1
cp "$demo" "$scratch/nuv-demo" && cp "$theme" "$scratch/BlueSky.xml" || exit 1
cd "$scratch" && exec ./nuv-demo --script "$script"
