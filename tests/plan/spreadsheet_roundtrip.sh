#!/bin/sh
# SPDX-License-Identifier: MIT
# A plan written with semicolons and decimal commas, opened in LibreOffice Calc set to German
# and saved as CSV again, is a forecast that plans to the same figures. Skips (77) where
# LibreOffice or the German locale is missing.
# Usage: spreadsheet_roundtrip.sh KORVAN_PLAN
set -eu
plan=$1
command -v soffice >/dev/null 2>&1 || { echo "soffice is not installed"; exit 77; }
locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' || { echo "de_DE.UTF-8 is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8
printf 'Intervall;Anrufe;AHT\n08:00;100,25;180\n08:15;95,5;187\n08:30;0;0\n08:45;12345,75;65\n' \
    >"$work/forecast.csv"
options="--sl 80/20 --fractional --shrinkage 22.5 --patience 120"
# shellcheck disable=SC2086 # the options are words
"$plan" $options -o "$work/plan.csv" "$work/forecast.csv"
calc() { # separator ; (59), quote " (34), UTF-8 (76), from line 1, German (1031)
    soffice --headless --norestore "-env:UserInstallation=file://$work/profile" "$@" \
        >"$work/soffice.log" 2>&1 || { cat "$work/soffice.log"; exit 1; }
}
calc --infilter="CSV:59,34,76,1,,1031" --convert-to ods --outdir "$work" "$work/plan.csv"
mkdir "$work/back"
calc --convert-to 'csv:Text - txt - csv (StarCalc):59,34,76,1,,1031' --outdir "$work/back" \
    "$work/plan.ods"
# shellcheck disable=SC2086
"$plan" $options -o "$work/again.csv" "$work/back/plan.csv"
# Calc writes the starts as times with seconds (08:00:00); every figure must come back alike.
cut -d';' -f2- "$work/plan.csv" >"$work/first"
cut -d';' -f2- "$work/again.csv" >"$work/second"
if ! cmp -s "$work/first" "$work/second"; then
    diff "$work/first" "$work/second"
    exit 1
fi
grep -q '^08:45:00;12345,75;65;' "$work/again.csv" || { cat "$work/again.csv"; exit 1; }
echo "the plan read back from Calc plans to the same figures"
