#!/usr/bin/env bash
# Runs EnergyPlus on one simulation input.
#
#   RunEPlus.sh <input name> <weather name> <input folder> <output folder> <weather folder>
#
# Simulates <input folder>/<input name>.idf with the weather file
# <weather folder>/<weather name>.epw and writes the results into
# <output folder>, named after the input: <input name>.err (the engine's
# messages), .end (its last line), .eso and .mtr (time series), .csv (the
# report variables of the .eso) and Meter.csv (the meters of the .mtr),
# Table.html (the summary tables), .eio, .rdd, .mdd, .audit, ...
#
# One run of an input at a time: a run holds an flock on
# <output folder>/<input name>.lock (which the kernel releases when the run
# ends, however it ends), and a second run of the input while one runs, from
# Solwick or a shell, is refused naming it. Solwick takes the lock itself and
# hands it over as the descriptor RUNEPLUS_LOCK_FD names.
#
# Before the run really starts (the lock taken, the input, the weather file
# and the engine found) nothing is changed: a run that cannot start says why
# on standard error and exits with 75, and the earlier run's results stay as
# they were. Then the result files of that earlier run, Sheaflow's statistics
# of its CSV results (<input name>-SHEAF.csv, ...) and the launcher's record
# of how it ended (<input name>.run) are removed, so the output folder never
# mixes two runs. The run succeeds (exit status 0) when the engine's end file
# says "EnergyPlus Completed Successfully" with 0 severe errors, whatever the
# engine's exit status (the 7.x engines exit with 0 after a fatal error);
# otherwise the exit status is the engine's (1 for its 0 or 75). When the
# simulation cannot run after it started, the reason goes to standard error
# and into <input name>.err, and the script exits with 1.
#
# The engine: $ENERGYPLUS_DIR/energyplus (or .../EnergyPlus) when
# ENERGYPLUS_DIR is set, otherwise energyplus (or EnergyPlus) on PATH. A
# program called "energyplus" is run through its command line (which runs
# the post-processor itself); one called "EnergyPlus" (the 7.x engines) in a
# workspace of this run's own, which holds in.idf, in.epw, the data
# dictionary shipped beside this script and the Energy+.ini of the
# EPWorkSpace folder beside it, and after a successful run the engine's
# post-processor ReadVarsESO with "unlimited" columns, found beside the
# engine, in PostProcess/ there or beside it, or on PATH. Without it the run
# still succeeds; a line on standard error says that no CSV results were
# written. The engine's progress lines go to standard output.
#
# The workspace: the empty folder RUNEPLUS_WORKSPACE names, which its caller
# made for this run and removes afterwards; without it a folder
# "<input name>.EPWorkSpace.XXXXXX" made in the output folder and removed
# when the script ends. Runs of two inputs at once do not meet. One that a
# killed run left is removed by the next run of the input.
#
# SIGTERM (sent to the script's process group, so the engine gets it too)
# ends the run and removes every result file it had written; before the run
# starts it ends the script and removes nothing.
set -u

if [ $# -ne 5 ] || [ -z "$1" ] || [ -z "$4" ]; then
  echo "usage: RunEPlus.sh <input name> <weather name> <input folder> <output folder> <weather folder>" >&2
  exit 2
fi

# A relative path as from the folder the script was started in: the 7.x
# engine runs in another.
absolute() {
  case "$1" in /*) printf '%s' "$1" ;; *) printf '%s/%s' "$PWD" "$1" ;; esac
}

name=$1
weather=$2
idf="$(absolute "${3%/}/$name.idf")"
outdir="$(absolute "${4%/}")"
epw="$(absolute "${5%/}/$weather.epw")"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
err="$outdir/$name.err"
end="$outdir/$name.end"
work=""
own_work=""

# The 7.x engine's file names in its workspace and the names of the results.
pairs=(out.err:.err out.end:.end out.eso:.eso out.mtr:.mtr out.eio:.eio out.rdd:.rdd out.mdd:.mdd
       out.audit:.audit out.bnd:.bnd out.dxf:.dxf out.shd:.shd out.sql:.sql out.csv:.csv
       mtr.csv:Meter.csv tbl.htm:Table.html tbl.csv:Table.csv zsz.csv:Zsz.csv ssz.csv:Ssz.csv)
# What else an engine's command line writes under the input's name.
others=(Table.htm .mtd .rvaudit .dbg Sqlite.err)

remove_results() {
  local result
  for pair in "${pairs[@]}"; do
    result="$outdir/$name${pair#*:}"
    rm -f "$result"
    # Sheaflow's statistics of a CSV result go with it.
    case "$result" in *.csv) rm -f "${result%.csv}-SHEAF.csv" ;; esac
  done
  for suffix in "${others[@]}"; do rm -f "$outdir/$name$suffix"; done
  # The launcher's record of how the last run of the input ended.
  rm -f "$outdir/$name.run"
}

remove_workspace() {
  if [ -n "$own_work" ]; then rm -rf -- "$own_work"; fi
}
trap remove_workspace EXIT

cancelled() {
  trap - TERM INT HUP
  remove_results
  echo "RunEPlus.sh: the run was cancelled; its result files were removed." >&2
  exit 143
}

# The run did not start: nothing of an earlier run is touched.
refuse() {
  echo "RunEPlus.sh: $*" >&2
  exit 75
}

fail() {
  echo "RunEPlus.sh: $*" >&2
  {
    printf 'RunEPlus.sh\r\n'
    printf '   ** Severe  ** %s\r\n' "$*"
    printf '   **  Fatal  ** The simulation did not run.\r\n'
  } >"$err" 2>/dev/null
  exit 1
}

# True when the end file `$1` says the engine completed with no severe error.
completed() {
  grep -qs "EnergyPlus Completed Successfully" "$1" && grep -Eqs "(^|[^0-9])0 Severe Errors" "$1"
}

mkdir -p "$outdir" 2>/dev/null || refuse "cannot create the folder $outdir."

# The lock of this input's runs: the one the caller holds, or one of our own.
lock="$outdir/$name.lock"
lockfd=""
case "${RUNEPLUS_LOCK_FD:-}" in
  "" | *[!0-9]*) ;;
  *) [ "/proc/$$/fd/$RUNEPLUS_LOCK_FD" -ef "$lock" ] && lockfd="$RUNEPLUS_LOCK_FD" ;;
esac
if [ -z "$lockfd" ]; then
  { exec 9>>"$lock"; } 2>/dev/null || refuse "cannot open the lock file $lock."
  lockfd=9
fi
command -v flock >/dev/null || refuse "flock (util-linux) is not installed, so runs of one input cannot be kept apart."
flock -n "$lockfd" ||
  refuse "$idf is being simulated already (in Solwick or by this script) and writes its results into $outdir: it cannot be simulated twice at once. Start this run when that one has ended."

[ -f "$idf" ] || refuse "the simulation input $idf does not exist."
[ -f "$epw" ] || refuse "the weather file $epw does not exist."

engine=""
if [ -n "${ENERGYPLUS_DIR:-}" ]; then
  for candidate in energyplus EnergyPlus; do
    if [ -x "$ENERGYPLUS_DIR/$candidate" ]; then
      engine="$ENERGYPLUS_DIR/$candidate"
      break
    fi
  done
  [ -n "$engine" ] || refuse "EnergyPlus was not found: ENERGYPLUS_DIR is $ENERGYPLUS_DIR, but that folder holds no energyplus program."
else
  engine="$(command -v energyplus || command -v EnergyPlus || true)"
  [ -n "$engine" ] || refuse "EnergyPlus was not found: install EnergyPlus and put energyplus on PATH, or set ENERGYPLUS_DIR to the folder that holds it."
fi

# The run starts: the earlier run's results go, and the workspaces that
# killed runs of the input left (no run of it can be using one now).
trap cancelled TERM INT HUP
remove_results
for old in "$outdir/$name".EPWorkSpace.??????; do
  [ -d "$old" ] && [ ! -L "$old" ] || continue
  [ -n "${RUNEPLUS_WORKSPACE:-}" ] && [ "$old" -ef "$RUNEPLUS_WORKSPACE" ] && continue
  rm -rf -- "$old"
done
enginedir="$(dirname "$engine")"

# The post-processor: beside the engine, in the PostProcess folder of an
# installation, or on PATH.
readvars=""
for candidate in "$enginedir/ReadVarsESO" "$enginedir/PostProcess/ReadVarsESO" \
                 "$enginedir/../PostProcess/ReadVarsESO"; do
  if [ -f "$candidate" ] && [ -x "$candidate" ]; then
    readvars="$candidate"
    break
  fi
done
[ -n "$readvars" ] || readvars="$(command -v ReadVarsESO || true)"

# ReadVarsESO on `$1` (.eso or .mtr) into the CSV file `$2`, in the current
# folder. It exits with 0 even when it fails: success is its last message.
post_process() {
  local rvi="readvars-${1##*.}.rvi" said
  printf '%s\n%s\n0\n' "$1" "$2" >"$rvi"
  said="$("$readvars" "$rvi" unlimited 2>&1)"
  [ -n "$said" ] && printf '%s\n' "$said"
  case "$said" in
    *"ReadVarsESO program completed successfully"*) [ -s "$2" ] && return 0 ;;
  esac
  echo "RunEPlus.sh: ReadVarsESO did not complete on $1: no $name${3} was written." >&2
  return 1
}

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
    if [ -n "${RUNEPLUS_WORKSPACE:-}" ]; then
      work="$RUNEPLUS_WORKSPACE"
      [ -d "$work" ] || fail "the workspace $work does not exist."
    else
      own_work="$(mktemp -d "$outdir/$name.EPWorkSpace.XXXXXX")" ||
        fail "cannot create a workspace in $outdir."
      work="$own_work"
    fi
    cd "$work" || fail "cannot enter the folder $work."
    cp -f "$here/V7-2-0-Energy+.idd" Energy+.idd || fail "the data dictionary $here/V7-2-0-Energy+.idd is missing."
    # The engine's program folder is "./", the workspace: the 7.x engines
    # lower-case that path.
    if [ -f "$here/EPWorkSpace/Energy+.ini" ]; then
      cp -f "$here/EPWorkSpace/Energy+.ini" Energy+.ini || fail "cannot copy Energy+.ini into $work."
    else
      printf '[program]\r\ndir=./\r\n' >Energy+.ini || fail "cannot write $work/Energy+.ini."
    fi
    cp -f "$idf" in.idf || fail "cannot copy $idf into $work."
    cp -f "$epw" in.epw || fail "cannot copy $epw into $work."
    "$engine" || status=$?
    if completed eplusout.end; then
      if [ -z "$readvars" ]; then
        echo "RunEPlus.sh: ReadVarsESO, the engine's post-processor, was not found beside the engine ($enginedir), in its PostProcess folder or on PATH: the report variables and meters were not written as $name.csv and ${name}Meter.csv." >&2
      else
        # An input without report variables leaves no .eso: nothing to turn.
        if [ -f eplusout.eso ]; then
          post_process eplusout.eso eplusout.csv .csv
        else
          echo "RunEPlus.sh: the input asks for no report variables, so no $name.csv was written." >&2
        fi
        if [ -f eplusout.mtr ]; then post_process eplusout.mtr eplusmtr.csv Meter.csv; fi
      fi
    fi
    for pair in "${pairs[@]}"; do
      from="eplus${pair%%:*}"
      [ -f "$from" ] && mv -f "$from" "$outdir/$name${pair#*:}"
    done
    ;;
esac

if [ ! -f "$err" ]; then
  fail "EnergyPlus ($engine) ended with status $status and wrote no error file."
fi
if completed "$end"; then
  exit 0
fi
last="$(tail -n 1 "$end" 2>/dev/null | sed 's/^ *//')"
case "$last" in
  *"EnergyPlus Completed Successfully"*)
    # It ran to its end, but a severe error makes its results unsound.
    severe="$(printf '%s\n' "$last" | sed -n 's/.*[^0-9]\([0-9][0-9]*\) Severe Errors.*/\1/p')"
    errors="severe errors"
    [ "$severe" = 1 ] && errors="severe error"
    echo "RunEPlus.sh: the simulation did not complete: EnergyPlus ran to its end but reported ${severe:-some} $errors, which $err names." >&2
    ;;
  *)
    echo "RunEPlus.sh: the simulation did not complete: ${last:-EnergyPlus wrote no end file $end.}" >&2
    ;;
esac
[ "$status" -ne 0 ] && [ "$status" -ne 75 ] && exit "$status"
exit 1
