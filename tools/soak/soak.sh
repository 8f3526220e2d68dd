#!/usr/bin/env bash
# The soak: PROCS workstations (erpsoak work) on one fresh demo database for SECONDS, one of them
# killed with SIGKILL every ~30 s and started again, then erpsoak check. Exit 1 unless every
# check holds (tools/soak/README.md).
#   soak.sh BIN [SECONDS] [PROCS]     (SOAK_PROCS, SOAK_DIR, SOAK_KILL_EVERY, SOAK_SEED as well)
set -uo pipefail
BIN=${1:?bin folder}
SECONDS_TOTAL=${2:-600}
PROCS=${3:-${SOAK_PROCS:-4}}
KILL_EVERY=${SOAK_KILL_EVERY:-30}
DIR=${SOAK_DIR:-$(dirname "$BIN")/soak}
SEED=${SOAK_SEED:-$$}
case "$SECONDS_TOTAL$PROCS$KILL_EVERY" in *[!0-9]*) echo "soak: SECONDS, PROCS and SOAK_KILL_EVERY are whole numbers" >&2; exit 2 ;; esac
[ "$PROCS" -ge 1 ] || { echo "soak: at least one workstation" >&2; exit 2; }

rm -rf "$DIR"
mkdir -p "$DIR/out"
DB=$DIR/erp.db
export ERP_SETTINGS=$DIR/erp.ini ERP_PASSWORD=ana2024demo QT_QPA_PLATFORM=offscreen
unset DISPLAY WAYLAND_DISPLAY
# A short lock wait, so that a workstation held by another gives up within the soak's steps.
export ERP_DATABASE_LOCK_WAIT_MS=${ERP_DATABASE_LOCK_WAIT_MS:-5000}

"$BIN/erpsql" --create "$DB" --demo --settings "$ERP_SETTINGS" > /dev/null || { echo "soak: no demo database" >&2; exit 1; }
# The order item the workstations change: product 60001 added to order 51001 by the demo tool.
"$BIN/erpitens" "$DB" --user ANA --order 51001 --keep > "$DIR/erpitens.txt" 2>&1 ||
  { echo "soak: erpitens could not add the item" >&2; cat "$DIR/erpitens.txt" >&2; exit 1; }
"$BIN/erpsoak" prepare "$DB" 2> "$DIR/prepare.err" || { cat "$DIR/prepare.err" >&2; exit 1; }

UNTIL=$(( $(date +%s) + SECONDS_TOTAL ))
RANDOM=$SEED
generation=0 kills=0 crashes=0 hangs=0
declare -a pid=() gen=() killed=()

start() {  # $1: the workstation's slot
  local i=$1
  generation=$((generation + 1))
  gen[$i]=$generation
  killed[$i]=0
  # A session of its own: a kill takes the workstation and the print it runs.
  setsid "$BIN/erpsoak" work "$DB" --user ANA --log "$DIR/workstation-$i.log" --generation "$generation" \
    --until "$UNTIL" --out "$DIR/out" --bin "$BIN" --seed $((SEED + generation)) \
    >> "$DIR/workstation-$i.out" 2>&1 &
  pid[$i]=$!
}

# The workstation's exit: a kill of ours, its own end (the time is up, or its generation's saves
# are done: it starts again with the next), or a crash.
reap() {  # $1: slot
  local i=$1 rc=0 t
  if [ "${killed[$i]}" = 1 ]; then
    # Disowned before the kill (the shell says nothing of it): gone within ten seconds.
    for ((t = 0; t < 100; t++)); do kill -0 "${pid[$i]}" 2>/dev/null || break; sleep 0.1; done
    pid[$i]=""
    return
  fi
  wait "${pid[$i]}" 2>/dev/null
  rc=$?
  if [ "$rc" != 0 ]; then
    crashes=$((crashes + 1))
    echo "soak: workstation $i (generation ${gen[$i]}) ended with status $rc" >&2
    tail -5 "$DIR/workstation-$i.out" >&2
  fi
  pid[$i]=""
}

for ((i = 1; i <= PROCS; i++)); do start "$i"; done
next_kill=$(( $(date +%s) + KILL_EVERY - 5 + RANDOM % 11 ))
while [ "$(date +%s)" -lt "$UNTIL" ]; do
  sleep 1
  now=$(date +%s)
  for ((i = 1; i <= PROCS; i++)); do
    if [ -n "${pid[$i]}" ] && ! kill -0 "${pid[$i]}" 2>/dev/null; then
      reap "$i"
      [ "$now" -lt "$UNTIL" ] && start "$i"
      continue
    fi
    # A workstation whose log has not moved for two minutes hangs: it is counted and replaced.
    log="$DIR/workstation-$i.log"
    if [ -n "${pid[$i]}" ] && [ -f "$log" ] && [ $(( now - $(stat -c %Y "$log") )) -gt 120 ]; then
      hangs=$((hangs + 1))
      echo "soak: workstation $i (generation ${gen[$i]}) hangs; its last lines:" >&2
      tail -3 "$log" >&2
      killed[$i]=1
      disown "${pid[$i]}" 2>/dev/null
      kill -KILL -- "-${pid[$i]}" 2>/dev/null
      reap "$i"
      start "$i"
    fi
  done
  if [ "$now" -ge "$next_kill" ] && [ "$now" -lt $((UNTIL - 5)) ]; then
    i=$(( 1 + RANDOM % PROCS ))
    if [ -n "${pid[$i]}" ]; then
      killed[$i]=1
      disown "${pid[$i]}" 2>/dev/null
      kill -KILL -- "-${pid[$i]}" 2>/dev/null
      kills=$((kills + 1))
      echo "K	$(date +%s)	generation ${gen[$i]}" >> "$DIR/workstation-$i.log"
      reap "$i"
      start "$i"
    fi
    next_kill=$(( now + KILL_EVERY - 5 + RANDOM % 11 ))
  fi
done
# The time is up: each workstation ends its step and stops; one that does not within two
# minutes hangs.
for ((i = 1; i <= PROCS; i++)); do
  [ -n "${pid[$i]}" ] || continue
  for ((t = 0; t < 120; t++)); do kill -0 "${pid[$i]}" 2>/dev/null || break; sleep 1; done
  if kill -0 "${pid[$i]}" 2>/dev/null; then
    hangs=$((hangs + 1))
    killed[$i]=1
    disown "${pid[$i]}" 2>/dev/null
    kill -KILL -- "-${pid[$i]}" 2>/dev/null
  fi
  reap "$i"
done

echo "soak: $PROCS workstations for ${SECONDS_TOTAL}s on $DB, seed $SEED"
"$BIN/erpsoak" check "$DB" --logs "$DIR" --out "$DIR/out" --kills "$kills" --crashes "$crashes" --hangs "$hangs" 2>/dev/null
