#!/usr/bin/env bash
# Runs EnergyPlus on one simulation input.
#
#   RunEPlus.sh <input name> <weather name> <input folder> <output folder> <weather folder>
#
# Simulates <input folder>/<input name>.idf with the weather file
# <weather folder>/<weather name>.epw and writes the results into
# <output folder>, named after the input: <input name>.err, <input name>.eso,
# <input name>Table.html, ...
#
# The engine: $ENERGYPLUS_DIR/energyplus (or .../EnergyPlus) when
# ENERGYPLUS_DIR is set, otherwise energyplus (or EnergyPlus) on PATH. A
# program called "energyplus" is run through its command line; one called
# "EnergyPlus" (the 7.x engines) in the EPWorkSpace folder next to this
# script, with in.idf, in.epw and the data dictionary shipped beside it.
#
# When the simulation cannot run, the reason goes to standard error and
# into <input name>.err, and the script exits with status 1.
set -u

if [ $# -ne 5 ]; then
  echo "usage: RunEPlus.sh <input name> <weather name> <input folder> <output folder> <weather folder>" >&2
  exit 2
fi

name=$1
weather=$2
idf="${3%/}/$name.idf"
outdir="${4%/}"
epw="${5%/}/$weather.epw"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
err="$outdir/$name.err"

fail() {
  echo "RunEPlus.sh: $*" >&2
  {
    printf 'RunEPlus.sh\r\n'
    printf '   ** Severe  ** %s\r\n' "$*"
    printf '   **  Fatal  ** The simulation did not run.\r\n'
  } >"$err" 2>/dev/null
  exit 1
}

mkdir -p "$outdir" 2>/dev/null || { echo "RunEPlus.sh: cannot create the folder $outdir" >&2; exit 1; }
rm -f "$err"

[ -f "$idf" ] || fail "the simulation input $idf does not exist."
[ -f "$epw" ] || fail "the weather file $epw does not exist."

engine=""
if [ -n "${ENERGYPLUS_DIR:-}" ]; then
  for candidate in energyplus EnergyPlus; do
    if [ -x "$ENERGYPLUS_DIR/$candidate" ]; then
      engine="$ENERGYPLUS_DIR/$candidate"
      break
    fi
  done
  [ -n "$engine" ] || fail "EnergyPlus was not found: ENERGYPLUS_DIR is $ENERGYPLUS_DIR, but that folder holds no energyplus program."
else
  engine="$(command -v energyplus || command -v EnergyPlus || true)"
  [ -n "$engine" ] || fail "EnergyPlus was not found: install EnergyPlus and put energyplus on PATH, or set ENERGYPLUS_DIR to the folder that holds it."
fi

status=0
case "$(basename "$engine")" in
  energyplus)
    "$engine" --weather "$epw" --output-directory "$outdir" --output-prefix "$name" \
      --output-suffix C --readvars "$idf" || status=$?
    if [ -f "$outdir/${name}Table.htm" ]; then
      mv -f "$outdir/${name}Table.htm" "$outdir/${name}Table.html"
    fi
    ;;
  *)
    work="$here/EPWorkSpace"
    mkdir -p "$work" || fail "cannot create the folder $work."
    cd "$work" || fail "cannot enter the folder $work."
    rm -f in.idf in.epw eplus*
    cp -f "$here/V7-2-0-Energy+.idd" Energy+.idd || fail "the data dictionary $here/V7-2-0-Energy+.idd is missing."
    cp -f "$idf" in.idf || fail "cannot copy $idf into $work."
    cp -f "$epw" in.epw || fail "cannot copy $epw into $work."
    "$engine" || status=$?
    for pair in out.err:.err out.eso:.eso out.mtr:.mtr out.eio:.eio out.rdd:.rdd out.mdd:.mdd \
                out.audit:.audit out.end:.end out.bnd:.bnd out.dxf:.dxf out.shd:.shd out.sql:.sql \
                tbl.htm:Table.html tbl.csv:Table.csv zsz.csv:Zsz.csv ssz.csv:Ssz.csv; do
      from="eplus${pair%%:*}"
      [ -f "$from" ] && mv -f "$from" "$outdir/$name${pair#*:}"
    done
    ;;
esac

if [ ! -f "$err" ]; then
  fail "EnergyPlus ($engine) ended with status $status and wrote no error file."
fi
exit "$status"
