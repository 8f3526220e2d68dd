#!/usr/bin/env bash
# erpitens on a fresh demo database: an item the window takes is stored and removed again, and an
# item the window refuses (quantity 0) ends the walk with the window's message and exit status 1
# instead of leaving the window waiting for a clerk.
set -euo pipefail
BIN=${1:?bin folder}
DIR=$(mktemp -d)
trap 'rm -rf "$DIR"' EXIT
"$BIN/erpsql" --create "$DIR/erp.db" --demo --settings "$DIR/erp.ini" > /dev/null
export ERP_SETTINGS=$DIR/erp.ini ERP_PASSWORD=ana2024demo
status=0
timeout 120 "$BIN/erpitens" "$DIR/erp.db" --user ANA > "$DIR/aceito.txt" 2>&1 ||
  { echo "erpitens_smoke: the item was not taken"; cat "$DIR/aceito.txt"; status=1; }
grep -qF "erpitens: order 51001 after: 3 items" "$DIR/aceito.txt" ||
  { echo "erpitens_smoke: the taken item is not in the order"; status=1; }
set +e
timeout 120 "$BIN/erpitens" "$DIR/erp.db" --user ANA --quantity 0 > "$DIR/recusado.txt" 2>&1
rc=$?
set -e
case $rc in
  1) ;;
  124) echo "erpitens_smoke: the refused item left the window open"; status=1 ;;
  *) echo "erpitens_smoke: a refused item ended with status $rc"; status=1 ;;
esac
grep -qF "erpitens: message: Valor inválido para o campo quantidade." "$DIR/recusado.txt" ||
  { echo "erpitens_smoke: the window's message is not printed"; cat "$DIR/recusado.txt"; status=1; }
exit $status
