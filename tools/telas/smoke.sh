#!/usr/bin/env bash
# erptelas on a fresh demo database: the pictures of the list, detail and item windows, each page
# of the detail windows on the demo record of its kind, exist and are not empty.
set -euo pipefail
BIN=${1:?bin folder}
DIR=$(mktemp -d)
trap 'rm -rf "$DIR"' EXIT
"$BIN/erpsql" --create "$DIR/erp.db" --demo --settings "$DIR/erp.ini" > /dev/null
ERP_SETTINGS=$DIR/erp.ini ERP_PASSWORD=ana2024demo "$BIN/erptelas" "$DIR/erp.db" --user ANA --out "$DIR/telas"
status=0
for f in TF_Entidade2 TF_Entidade2_Detalhe-Novo-TabDados TF_Entidade2_Detalhe-Fornecedor-TabDados \
         TF_Entidade2_Fornecedor-tsInformacoes TF_Entidade2_Fornecedor-tbsRecebimento TF_Entidade2_Fornecedor-TabFiscal \
         TF_Entidade2_Transportadora-tbsManifesto TF_Entidade2_Cliente-tsDadosPessoais \
         TF_Entidade2_Funcionario-Altera-tsGeral TF_Entidade2_Representante-TbsCliente TF_DigitacaoPedido \
         TF_DigitacaoPedidoDetalhe-Tab_Produto TF_DigitacaoPedidoDetalhe-TabFretes \
         TF_DigitacaoPedidoDetalheProduto-Novo-TabGeral TF_ConsultaEstoqueVendas \
         TF_CertificadoInspecao-TabParametros TF_CertificadoInspecaoAvulsa TF_Rel_Nota_Avulsa_Certificado_Inspecao \
         PrintDialog PrintDialog-Duplicatas PrintDialog-Boletos; do
  if [ ! -s "$DIR/telas/$f.png" ]; then
    echo "erptelas_smoke: $f.png is missing or empty"
    status=1
  fi
done
exit $status
