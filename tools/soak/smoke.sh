#!/usr/bin/env bash
# erpsoak check on logs written by hand over a fresh demo database: each case's saves of one
# field and the value the database ends with, and whether the check holds or names the fault.
set -uo pipefail
BIN=${1:?bin folder}
DIR=$(mktemp -d)
trap 'rm -rf "$DIR"' EXIT
export ERP_SETTINGS=$DIR/erp.ini QT_QPA_PLATFORM=offscreen
"$BIN/erpsql" --create "$DIR/erp.db" --demo --settings "$DIR/erp.ini" > /dev/null || exit 1
ERP_PASSWORD=ana2024demo "$BIN/erpitens" "$DIR/erp.db" --user ANA --order 51001 --keep > /dev/null 2>&1 || exit 1
"$BIN/erpsoak" prepare "$DIR/erp.db" > /dev/null 2>&1 || exit 1
T=$'\t'
status=0
# name | log lines (\n between them) | FANTASIA of entity 1001 at the end | exit | a line of the figures
while IFS='|' read -r name lines final rc expected; do
  rm -f "$DIR"/workstation-*.log
  printf '%b\n' "$lines" | sed "s/ /$T/g" > "$DIR/workstation-1.log"
  echo "UPDATE MERIX_VEN.ENTIDADE SET FANTASIA = '$final' WHERE ID_ENTIDADE = 1001;" |
    "$BIN/erpsql" "$DIR/erp.db" --user ANA --password ana2024demo > /dev/null
  mkdir -p "$DIR/out"
  out=$("$BIN/erpsoak" check "$DIR/erp.db" --logs "$DIR" --out "$DIR/out" 2>/dev/null)
  got=$?
  if [ "$got" != "$rc" ] || ! grep -qF -- "$expected" <<< "$out"; then
    echo "erpsoak_check_smoke: $name: exit $got (expected $rc), no \"$expected\" in:"
    echo "$out"
    status=1
  fi
done <<'CASES'
a chain of saves, each replacing what it showed|T entity.FANTASIA 0 101001\nR entity.FANTASIA 101001 ok\nT entity.FANTASIA 101001 101002\nR entity.FANTASIA 101002 ok|SOAK 101002|0|lost updates 0
two saves that showed the same value, both accepted|T entity.FANTASIA 0 101001\nR entity.FANTASIA 101001 ok\nT entity.FANTASIA 0 101002\nR entity.FANTASIA 101002 ok|SOAK 101002|1|lost updates 2
an accepted save nobody saw, overwritten by a later one|T entity.FANTASIA 0 101001\nR entity.FANTASIA 101001 ok\nT entity.FANTASIA 101001 101002\nR entity.FANTASIA 101002 ok\nT entity.FANTASIA 101001 101003\nR entity.FANTASIA 101003 ok|SOAK 101003|1|101002 was accepted and overwritten by a save that never showed it
a save refused as changed, stored all the same|T entity.FANTASIA 0 101001\nR entity.FANTASIA 101001 conflict O registro foi alterado por outro usuário.|SOAK 101001|1|refused saves stored 1
a save whose answer a kill took, stored and seen by the next|T entity.FANTASIA 0 101001\nT entity.FANTASIA 101001 101002\nR entity.FANTASIA 101002 ok|SOAK 101002|0|answer lost to a kill 1
a save whose answer a kill took, not stored, then another|T entity.FANTASIA 0 101001\nT entity.FANTASIA 0 101002\nR entity.FANTASIA 101002 ok|SOAK 101002|0|lost updates 0
a value no accepted save wrote|T entity.FANTASIA 0 101001\nR entity.FANTASIA 101001 refused O campo é obrigatório.|SOAK 101009|1|the stored value 101009 is no accepted save's
a lock wait past the lock wait|T entity.FANTASIA 0 101001\nR entity.FANTASIA 101001 ok\nW 9000|SOAK 101001|1|lock waits past the lock wait 1
CASES
exit $status
