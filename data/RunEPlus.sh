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
# hands it over as the descriptor RUNEPLUS_LOCK_FD names. The file stays, and
# another account's run takes it as well: reading it is enough (one it cannot
# read is replaced, in a folder it may write).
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
#
# Its own lines ("RunEPlus.sh: ..." on standard error, and in the error file
# when the simulation cannot run) are in English, or in Chinese (UTF-8) when
# RUNEPLUS_LANGUAGE is "Chinese", as Solwick's Chinese build asks.
set -u

# The first text, or the second when Chinese is asked for.
say() {
  if [ "${RUNEPLUS_LANGUAGE:-}" = Chinese ]; then printf '%s' "$2"; else printf '%s' "$1"; fi
}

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
  echo "RunEPlus.sh: $(say "the run was cancelled; its result files were removed." \
    "模拟计算已取消，其结果文件已删除。")" >&2
  exit 143
}

# The system's reason at the end of a program's or the shell's complaint
# ("...: Permission denied"), in the language asked for.
reason_of() {
  local why="${1##*: }"
  if [ "${RUNEPLUS_LANGUAGE:-}" = Chinese ]; then
    case "$why" in
      "Permission denied") why="权限不够" ;;
      "Read-only file system") why="只读文件系统" ;;
      "No space left on device") why="设备上没有空间" ;;
      "Disk quota exceeded") why="超出磁盘限额" ;;
      "No such file or directory") why="没有那个文件或目录" ;;
      "Not a directory") why="不是目录" ;;
      "Is a directory") why="是一个目录" ;;
    esac
  fi
  printf '%s' "$why"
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
    printf '   **  Fatal  ** %s\r\n' "$(say "The simulation did not run." "模拟计算没有运行。")"
  } >"$err" 2>/dev/null
  exit 1
}

# True when the end file `$1` says the engine completed with no severe error.
completed() {
  grep -qs "EnergyPlus Completed Successfully" "$1" && grep -Eqs "(^|[^0-9])0 Severe Errors" "$1"
}

said="$(LC_ALL=C mkdir -p "$outdir" 2>&1)" || refuse "$(say \
  "cannot create the folder $outdir ($(reason_of "$said"))." \
  "无法创建文件夹$outdir（$(reason_of "$said")）。")"

# The lock of this input's runs: the one the caller holds, or one of our own.
lock="$outdir/$name.lock"
lockfd=""
case "${RUNEPLUS_LOCK_FD:-}" in
  "" | *[!0-9]*) ;;
  *) [ "/proc/$$/fd/$RUNEPLUS_LOCK_FD" -ef "$lock" ] && lockfd="$RUNEPLUS_LOCK_FD" ;;
esac
if [ -z "$lockfd" ]; then
  # The file may be another account's: an flock needs no more than reading
  # it. One this account cannot read either is replaced, where the folder
  # lets it. A new one is left readable by every account.
  if { exec 9>>"$lock"; } 2>/dev/null || { exec 9<"$lock"; } 2>/dev/null ||
    { [ -e "$lock" ] && rm -f "$lock" 2>/dev/null && { exec 9>>"$lock"; } 2>/dev/null; }; then
    lockfd=9
    [ -O "$lock" ] && chmod a+r "$lock" 2>/dev/null
  else
    said="$( (LC_ALL=C; : >>"$lock") 2>&1)"
    if [ -e "$lock" ]; then
      refuse "$(say "cannot open the lock file $lock ($(reason_of "$said"))." \
        "无法打开锁文件$lock（$(reason_of "$said")）。")"
    fi
    refuse "$(say "the output folder $outdir cannot be written ($(reason_of "$said"))." \
      "输出文件夹$outdir不可写（$(reason_of "$said")）。")"
  fi
fi
command -v flock >/dev/null || refuse "$(say \
  "flock (util-linux) is not installed, so runs of one input cannot be kept apart." \
  "未安装flock（util-linux），无法使同一输入的多次运行互不干扰。")"
flock -n "$lockfd" || refuse "$(say \
  "$idf is being simulated already (in Solwick or by this script) and writes its results into $outdir: it cannot be simulated twice at once. Start this run when that one has ended." \
  "$idf正在模拟计算中（在Solwick中或由本脚本运行），其结果写入$outdir，不能同时再模拟一次。请在那次运行结束后再开始。")"

[ -f "$idf" ] || refuse "$(say "the simulation input $idf does not exist." "模拟输入文件$idf不存在。")"
[ -f "$epw" ] || refuse "$(say "the weather file $epw does not exist." "天气文件$epw不存在。")"

engine=""
if [ -n "${ENERGYPLUS_DIR:-}" ]; then
  for candidate in energyplus EnergyPlus; do
    if [ -x "$ENERGYPLUS_DIR/$candidate" ]; then
      engine="$ENERGYPLUS_DIR/$candidate"
      break
    fi
  done
  [ -n "$engine" ] || refuse "$(say \
    "EnergyPlus was not found: ENERGYPLUS_DIR is $ENERGYPLUS_DIR, but that folder holds no energyplus program." \
    "找不到EnergyPlus：ENERGYPLUS_DIR是$ENERGYPLUS_DIR，但该文件夹中没有energyplus程序。")"
else
  engine="$(command -v energyplus || command -v EnergyPlus || true)"
  [ -n "$engine" ] || refuse "$(say \
    "EnergyPlus was not found: install EnergyPlus and put energyplus on PATH, or set ENERGYPLUS_DIR to the folder that holds it." \
    "找不到EnergyPlus：请安装EnergyPlus并把energyplus加入PATH，或把ENERGYPLUS_DIR设为其所在的文件夹。")"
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
  echo "RunEPlus.sh: $(say "ReadVarsESO did not complete on $1: no $name${3} was written." \
    "ReadVarsESO处理$1没有完成：没有写出$name${3}。")" >&2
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
      [ -d "$work" ] || fail "$(say "the workspace $work does not exist." "工作文件夹$work不存在。")"
    else
      if said="$(LC_ALL=C mktemp -d "$outdir/$name.EPWorkSpace.XXXXXX" 2>&1)"; then
        own_work="$said"
      else
        fail "$(say "cannot create a workspace in $outdir ($(reason_of "$said"))." \
          "无法在$outdir中创建工作文件夹（$(reason_of "$said")）。")"
      fi
      work="$own_work"
    fi
    cd "$work" || fail "$(say "cannot enter the folder $work." "无法进入文件夹$work。")"
    cp -f "$here/V7-2-0-Energy+.idd" Energy+.idd || fail "$(say \
      "the data dictionary $here/V7-2-0-Energy+.idd is missing." \
      "缺少数据字典$here/V7-2-0-Energy+.idd。")"
    # The engine's program folder is "./", the workspace: the 7.x engines
    # lower-case that path.
    if [ -f "$here/EPWorkSpace/Energy+.ini" ]; then
      cp -f "$here/EPWorkSpace/Energy+.ini" Energy+.ini ||
        fail "$(say "cannot copy Energy+.ini into $work." "无法把Energy+.ini复制到$work。")"
    else
      printf '[program]\r\ndir=./\r\n' >Energy+.ini ||
        fail "$(say "cannot write $work/Energy+.ini." "无法写入$work/Energy+.ini。")"
    fi
    cp -f "$idf" in.idf || fail "$(say "cannot copy $idf into $work." "无法把$idf复制到$work。")"
    cp -f "$epw" in.epw || fail "$(say "cannot copy $epw into $work." "无法把$epw复制到$work。")"
    "$engine" || status=$?
    if completed eplusout.end; then
      if [ -z "$readvars" ]; then
        echo "RunEPlus.sh: $(say \
          "ReadVarsESO, the engine's post-processor, was not found beside the engine ($enginedir), in its PostProcess folder or on PATH: the report variables and meters were not written as $name.csv and ${name}Meter.csv." \
          "在引擎旁（$enginedir）、其PostProcess文件夹和PATH中都找不到引擎的后处理程序ReadVarsESO：报告变量和计量表没有写成$name.csv和${name}Meter.csv。")" >&2
      else
        # An input without report variables leaves no .eso: nothing to turn.
        if [ -f eplusout.eso ]; then
          post_process eplusout.eso eplusout.csv .csv
        else
          echo "RunEPlus.sh: $(say \
            "the input asks for no report variables, so no $name.csv was written." \
            "输入文件没有要求输出报告变量，因此没有写出$name.csv。")" >&2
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
  fail "$(say "EnergyPlus ($engine) ended with status $status and wrote no error file." \
    "EnergyPlus（$engine）以状态$status结束，没有写出错误文件。")"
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
    echo "RunEPlus.sh: $(say \
      "the simulation did not complete: EnergyPlus ran to its end but reported ${severe:-some} $errors, which $err names." \
      "模拟计算没有完成：EnergyPlus运行到了最后，但报告了${severe:-若干}个严重错误，见$err。")" >&2
    ;;
  *)
    echo "RunEPlus.sh: $(say "the simulation did not complete: ${last:-EnergyPlus wrote no end file $end.}" \
      "模拟计算没有完成：${last:-EnergyPlus没有写出结束文件$end。}")" >&2
    ;;
esac
[ "$status" -ne 0 ] && [ "$status" -ne 75 ] && exit "$status"
exit 1
