#!/usr/bin/env bash
# erpentidades on a fresh demo database: every kind window of the tour opens, and what its saves
# wrote (the rural property's phone, the employee's FGTS account reached through the company list,
# the supplier's seller, the carrier's volume) is read back by another session.
set -euo pipefail
BIN=${1:?bin folder}
DIR=$(mktemp -d)
trap 'rm -rf "$DIR"' EXIT
"$BIN/erpsql" --create "$DIR/erp.db" --demo --settings "$DIR/erp.ini" > /dev/null
status=0
ERP_SETTINGS=$DIR/erp.ini ERP_PASSWORD=ana2024demo "$BIN/erpentidades" "$DIR/erp.db" --user ANA > "$DIR/out.txt" 2>&1 ||
  { echo "erpentidades_smoke: a kind window did not open"; status=1; }
grep "^erpentidades:" "$DIR/out.txt"
for line in "employment company: 1 " "employment company: 6 " "employee saved: 200, company 1, FGTS account 4455667" \
            "rural property saved: FAZENDA BOA VISTA, phone (51) 3714-9999" "supplier saved: " "seller JOANA PRADO" \
            "carrier saved: 40, volume 87.5"; do
  grep -qF -- "$line" "$DIR/out.txt" || { echo "erpentidades_smoke: no \"$line\""; status=1; }
done
stored=$(printf '%s\n' \
  "SELECT CONTA_FGTS FROM MERIX_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = 200;" \
  "SELECT FONE FROM MERIX_AGR.PROPRIEDADE_RURAL WHERE NOME = 'FAZENDA BOA VISTA';" \
  "SELECT NOME_VENDEDOR FROM MERIX_MAT.FORNECEDOR WHERE ID_ENTIDADE = 1004;" \
  "SELECT 'volume=' || CAPACIDADE_M3 FROM MERIX_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = 40;" |
  "$BIN/erpsql" "$DIR/erp.db" --user BRUNO --password bruno2024demo)
for value in 4455667 "(51) 3714-9999" "JOANA PRADO" "volume=87.5"; do
  grep -qF -- "$value" <<< "$stored" || { echo "erpentidades_smoke: $value is not stored"; status=1; }
done
exit $status
