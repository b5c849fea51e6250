#!/bin/sh
# Workbooks between korvan-plan and LibreOffice: a plan written as .xlsx reads back in
# LibreOffice as the plan's CSV, byte for byte, and a forecast that LibreOffice saves as .xlsx
# plans as its CSV does. Skipped (77) where LibreOffice is not installed.
# Usage: libreoffice_roundtrip.sh KORVAN_PLAN EXAMPLES_DIR
set -eu
program=$1
examples=$2
command -v soffice >/dev/null 2>&1 || { echo "soffice not installed: skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A profile of its own, so the test neither waits for nor changes a user's LibreOffice.
# The C locale, so that the CSV LibreOffice writes has decimal points wherever the test runs.
office() {
    LC_ALL=C.UTF-8 LANG=C.UTF-8 timeout 120 soffice --headless --norestore "-env:UserInstallation=file://$work/profile" \
        --convert-to "$@" --outdir "$work/out" >"$work/soffice.log" 2>&1 ||
        { cat "$work/soffice.log"; exit 1; }
}
# Cells as they are shown, so times read hh:mm and numbers as the CSV writes them.
as_csv='csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true'

# LibreOffice takes "2026-12-14 23:30" in a CSV as a date and time, "2026-12-14T23:45" as text.
printf 'interval,calls,aht_seconds,lines\n2026-12-14 23:30,22,204,30\n2026-12-14T23:45,23.5,205,\n2026-12-15 00:00,0,206,12\n' \
    >"$work/night.csv"
status=0
for run in "--sl 80/20 $examples/forecast-day.csv" \
           "--sl 80/20 --fractional --patience 120 $examples/forecast-day.csv" \
           "--asa 20 --redial 50 --patience 90 $work/night.csv"; do
    # shellcheck disable=SC2086
    "$program" $run >"$work/plan.csv"
    # shellcheck disable=SC2086
    "$program" $run -o "$work/plan.xlsx"
    office "$as_csv" "$work/plan.xlsx"
    # A date-time cell shows as "2026-12-14 23:30"; the CSV keeps the start as written.
    sed 's/^\([0-9-]*\)T/\1 /' "$work/plan.csv" >"$work/expected.csv"
    if ! cmp -s "$work/expected.csv" "$work/out/plan.csv"; then
        echo "korvan-plan $run -o plan.xlsx reads back in LibreOffice otherwise:"
        diff "$work/expected.csv" "$work/out/plan.csv" | head -20
        status=1
    fi
    rm -f "$work/out/plan.csv"
done

for forecast in "$examples/forecast-day.csv" "$work/night.csv"; do
    name=$(basename "$forecast" .csv)
    office xlsx "$forecast"
    "$program" --sl 80/20 "$forecast" >"$work/from-csv.csv"
    "$program" --sl 80/20 "$work/out/$name.xlsx" >"$work/from-xlsx.csv"
    if ! cmp -s "$work/from-csv.csv" "$work/from-xlsx.csv"; then
        echo "$name.xlsx saved by LibreOffice plans otherwise than $name.csv:"
        diff "$work/from-csv.csv" "$work/from-xlsx.csv" | head -20
        status=1
    fi
done
exit $status
