/*
 * Sets up the window behind a boleto print run and opens its title query for a chosen batch. The
 * constructor ties the query to the host's connection and gives it its statement; PreparaBoletos
 * then writes the selection into MERIX.CLAUSULA_IN, binds the parameters and opens the query. The
 * two halves meet only through that table: key 0 holds the invoices and key 2 the titles, and a
 * title must pass both to give a row.
 */
#include "host/print/U_Nota_Faturada_Detalhe_Impressao.h"

#include <cmath>

#include "host/print/U_Nota_Faturada.h"

TF_Nota_Faturada_Detalhe_Impressao::TF_Nota_Faturada_Detalhe_Impressao(std::shared_ptr<db::Connection> conexao,
                                                                       QWidget* parent)
    : ui::TForm(parent, "F_Nota_Faturada_Detalhe_Impressao") {
    setCaption("Impressão de Boletos");
    BaseNotas.attach(std::move(conexao));
    Q_Impressao_Boleto.Name = "Q_Impressao_Boleto";
    Q_Impressao_Boleto.DatabaseObject = &BaseNotas;
    RDprint.setParent(this);
    // A title linked to an order without an invoice number matches every selected invoice of that
    // order, so it can come out more than once. The charging kind is outer-joined: a title without
    // one still prints, with its current due date. MORA is a fraction, so a rate of 6 gives 0.06.
    // Indexed titles are converted at data_base and rounded to cents.
    Q_Impressao_Boleto.SQL.setText(
        "SELECT :numero_primeiro_boleto NUMERO_PRIMEIRO_BOLETO, T.SEQUENCIAL_TITULO_RECEBER,\n"
        "       NVL(T.DATA_EMISSAO, N.DATA_EMISSAO) DATA_EMISSAO,\n"
        "       DECODE(E.IMPRESSAO_VENCIMENTO_FAT, 'O', T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO) DATA_VENCIMENTO,\n"
        "       T.NUMERO_TITULO,\n"
        "       DECODE(T.CODIGO_INDICE, NULL, T.VALOR,\n"
        "              ROUND(T.VALOR * MERIX_FIN.VALOR_INDICE(T.CODIGO_INDICE, :data_base), 2)) VALOR,\n"
        "       T.DESCONTO VALOR_DESCONTO, T.DATA_DESCONTO, T.MORA_DIARIA,\n"
        "       DECODE(NVL(C.UTILIZA_MORA, 0), 1, C.PERCENTUAL_MORA, E.PERCENTUAL_MORA) / 100 MORA,\n"
        "       EM.CGC CNPJ, C.RAZAO_SOCIAL,\n"
        "       DECODE(EN.TIPO_PESSOA, 'J', MERIX.FORMATA_CNPJ(EN.CGC_CPF), MERIX.FORMATA_CPF(EN.CGC_CPF)) CNPJ_CLIENTE,\n"
        "       C.RAZAO_SOCIAL || ', ' ||\n"
        "         DECODE(EN.TIPO_PESSOA, 'J', MERIX.FORMATA_CNPJ(EN.CGC_CPF), MERIX.FORMATA_CPF(EN.CGC_CPF)) NOME_CGC_CLIENTE,\n"
        "       NVL(C.ENDERECO_COBRANCA || DECODE(C.NUMERO_COBRANCA, NULL, NULL, ', ' || C.NUMERO_COBRANCA),\n"
        "           EN.ENDERECO || DECODE(EN.NUMERO, NULL, NULL, ', ' || EN.NUMERO)) ENDERECO,\n"
        "       DECODE(C.ENDERECO_COBRANCA, NULL, EN.BAIRRO, C.BAIRRO_COBRANCA) BAIRRO,\n"
        "       DECODE(C.ENDERECO_COBRANCA, NULL, EN.CEP, C.CEP_COBRANCA) CEP,\n"
        "       DECODE(C.ENDERECO_COBRANCA, NULL, EN.CIDADE, C.CIDADE_COBRANCA) CIDADE,\n"
        "       DECODE(C.ENDERECO_COBRANCA, NULL, EN.UF, C.UF_COBRANCA) UF,\n"
        "       N.CODIGO_CLIENTE, PE.CODIGO_REPRESENTANTE,\n"
        "       N.CODIGO_CLIENTE || '/' || PE.CODIGO_REPRESENTANTE CODIGO_CLIENTE_REPRESENTANTE,\n"
        "       E.VALOR_MINIMO_BOLETO, E.TAXA_ADICIONAL, ' ' OBSERVACAO_ESPECIE\n"
        "  FROM MERIX_FIN.TITULO_RECEBER T, MERIX_FIN.RELACIONAMENTO_TITULO_RECEBER R, MERIX_MAT.NOTA_SAIDA N,\n"
        "       MERIX_VEN.PEDIDO PE, MERIX_FIN.CLIENTE C, MERIX_VEN.ENTIDADE EN, MERIX_FIN.ESPECIE_COBRANCA E,\n"
        "       MERIX_FIS.EMPRESA EM\n"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM MERIX.CLAUSULA_IN WHERE CHAVE = 2)\n"
        "   AND R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
        "   AND N.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO\n"
        "   AND (R.SEQUENCIAL_NOTA_SAIDA IS NULL OR R.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA)\n"
        "   AND N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM MERIX.CLAUSULA_IN WHERE CHAVE = 0)\n"
        "   AND PE.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO\n"
        "   AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE AND EN.ID_ENTIDADE = C.ID_ENTIDADE\n"
        "   AND E.ID_ESPECIE_COBRANCA(+) = T.ID_ESPECIE_COBRANCA\n"
        "   AND EM.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
        "   AND (:codigo_banco IS NULL OR T.CODIGO_BANCO = :codigo_banco)\n"
        " ORDER BY N.NOTA_SAIDA, T.DATA_VENCIMENTO, T.NUMERO_TITULO");
    DoCreate();
}

// Undoes the constructor's setParent while form and printer both still exist.
TF_Nota_Faturada_Detalhe_Impressao::~TF_Nota_Faturada_Detalhe_Impressao() { RDprint.setParent(nullptr); }

namespace host {

// Leaves the query open on the first boleto's data. Without `titulos`, the invoices' unsettled
// titles print; without `banco`, those of every bank.
void PreparaBoletos(TF_Nota_Faturada_Detalhe_Impressao& janela, const std::vector<long long>& notas,
                    const std::optional<std::vector<long long>>& titulos, double primeiroBoleto, double dataBase,
                    std::optional<long long> banco) {
    db::Connection& c = janela.BaseNotas.connection();
    SelecionaNotas(c, notas);
    // Must follow SelecionaNotas, which refills key 2 and would overwrite this list. Titles
    // outside `notas` still drop out through key 0.
    if (titulos) SelecionaTitulos(c, *titulos);
    db::Query& q = janela.Q_Impressao_Boleto;
    q.Close();
    // The fraction is cut, so 1250.7 binds 1250; each row carries this same first number.
    q.ParamByName("numero_primeiro_boleto").AsFloat(std::floor(primeiroBoleto));
    // Drops the time of day: 45000.75 becomes 45000.
    q.ParamByName("data_base").AsVariant(db::Value::date(std::floor(dataBase)));
    // A null bank switches the statement's bank condition off.
    q.ParamByName("codigo_banco").AsVariant(banco ? db::Value(*banco) : db::Value());
    q.Open();
}

}  // namespace host
