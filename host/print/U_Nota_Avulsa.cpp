/*
 * Sets up the stand-alone invoice window that the print routines borrow, and stores one print
 * run's choices in it. The constructor gives the queries their SQL and the printer its page.
 * PreparaNotaAvulsa then writes the selected keys to the database and sets the property and the
 * preview flag, but opens no query itself. ChaveSelecaoAvulsa tells under which key an export
 * expects its selection, and that key has to be the one passed to PreparaNotaAvulsa.
 */
#include "host/print/U_Nota_Avulsa.h"
#include "host/print/ListaChaves.h"

#include <cmath>

TF_Nota_Avulsa::TF_Nota_Avulsa(std::shared_ptr<db::Connection> conexao, QWidget* parent)
    : ui::TForm(parent, "F_Nota_Avulsa") {
    setCaption("Nota Fiscal de Saída Manual");
    // The connection is moved into BaseNotas, so conexao must not be used after this line.
    BaseNotas.attach(std::move(conexao));
    Q_Nota_Saida.Name = "Q_Nota_Saida";
    Q_Nota_Saida.DatabaseObject = &BaseNotas;
    Q_Nota_Saida.SQL.setText(
        "SELECT N.SEQUENCIAL_NOTA_SAIDA, N.CODIGO_EMPRESA, N.NOTA_SAIDA, N.SERIE, N.SITUACAO, N.DATA_EMISSAO,\n"
        "       N.CODIGO_CLIENTE, N.VALOR_TOTAL\n"
        "  FROM MERIX_MAT.NOTA_SAIDA N\n"
        " WHERE N.ORIGEM = 'M'\n"
        " ORDER BY N.SEQUENCIAL_NOTA_SAIDA");
    Q_Empresa.Name = "Q_Empresa";
    Q_Empresa.DatabaseObject = &BaseNotas;
    Q_Empresa.SQL.setText("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM MERIX_FIS.EMPRESA ORDER BY CODIGO_EMPRESA");
    Q_NotaSaida.Name = "Q_NotaSaida";
    Q_NotaSaida.DatabaseObject = &BaseNotas;
    // DECODE treats two nulls as equal, so an invoice without ID_PROPRIEDADE_RURAL takes the
    // entity's address and one with it takes the property's, with an empty district. State 'EX'
    // blanks the entity's state, postcode and registration. The outer joins keep an invoice whose
    // entity, property or city is not found, while a missing client drops it.
    Q_NotaSaida.SQL.setText(
        "SELECT NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA.NOTA_SAIDA, NOTA_SAIDA.DATA_EMISSAO, NOTA_SAIDA.DATA_SAIDA,\n"
        "       MERIX_VEN.CODIGO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO,\n"
        "       MERIX_VEN.DESCRICAO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) DESCRICAO_NATUREZA_OPERACAO,\n"
        "       ENTIDADE.CODIGO_ENTIDADE ||' - '|| ENTIDADE.NOME NOME_CLIENTE, ENTIDADE.TIPO_ENTIDADE TIPO_PESSOA,\n"
        "       DECODE(NOTA_SAIDA.ID_PROPRIEDADE_RURAL,NULL,ENTIDADE.ENDERECO ||' '|| ENTIDADE.NUMERO,\n"
        "              PROPRIEDADE_RURAL.ENDERECO ||' '|| PROPRIEDADE_RURAL.NUMERO) ENDERECO_CLIENTE,\n"
        "       DECODE(NOTA_SAIDA.ID_PROPRIEDADE_RURAL,NULL,ENTIDADE.BAIRRO,'') BAIRRO_CLIENTE,\n"
        "       DECODE(NOTA_SAIDA.ID_PROPRIEDADE_RURAL,NULL,ENTIDADE.CIDADE,C.DESCRICAO) CIDADE_CLIENTE,\n"
        "       DECODE(NOTA_SAIDA.ID_PROPRIEDADE_RURAL,NULL,DECODE(ENTIDADE.UF,'EX','',ENTIDADE.UF),C.UF) UF_CLIENTE,\n"
        "       DECODE(NOTA_SAIDA.ID_PROPRIEDADE_RURAL,NULL,DECODE(ENTIDADE.UF,'EX','',ENTIDADE.CEP),\n"
        "              PROPRIEDADE_RURAL.CEP) CEP_CLIENTE,\n"
        "       DECODE(NOTA_SAIDA.ID_PROPRIEDADE_RURAL,NULL,DECODE(ENTIDADE.UF,'EX','',ENTIDADE.RG_INSCRICAO),\n"
        "              PROPRIEDADE_RURAL.INSCRICAO_PRODUTOR) INSCRICAO_ESTADUAL_CLIENTE,\n"
        "       DECODE(CLIENTE.UF,'EX','',CLIENTE.CGC) CNPJ_CLIENTE,\n"
        "       NOTA_SAIDA.OBSERVACOES, NOTA_SAIDA.OBSERVACOES_LIVROS_FISCAIS, NOTA_SAIDA.OBSERVACOES_CORPO,\n"
        "       NOTA_SAIDA.OBSERVACOES_ADICIONAIS, NOTA_SAIDA.TOTAL_PRODUTOS, NOTA_SAIDA.VALOR_TOTAL\n"
        "  FROM MERIX_MAT.NOTA_SAIDA, MERIX_FIN.CLIENTE, MERIX_VEN.ENTIDADE, MERIX_PEC.PROPRIEDADE_RURAL,\n"
        "       MERIX_FIN.CEP CEP, MERIX_FIN.CIDADE C\n"
        " WHERE CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE\n"
        "   AND CLIENTE.ID_ENTIDADE = ENTIDADE.ID_ENTIDADE(+)\n"
        "   AND NOTA_SAIDA.ID_PROPRIEDADE_RURAL = PROPRIEDADE_RURAL.ID_PROPRIEDADE_RURAL(+)\n"
        "   AND PROPRIEDADE_RURAL.CEP = CEP.CEP(+)\n"
        "   AND CEP.CODIGO_CIDADE = C.ID_CIDADE(+)\n"
        "   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM MERIX.CLAUSULA_IN WHERE CHAVE = 3)\n"
        "   AND NOTA_SAIDA.ORIGEM = 'M'");
    Q_Itens.Name = "Q_Itens";
    Q_Itens.DatabaseObject = &BaseNotas;
    // For unit KG the column QUANTIDADE carries the weight: PESO 250.5 with QUANTIDADE 10 gives
    // 250.5. The product code is padded to six digits after a sign blank, so 123 comes out as "
    // 000123".
    Q_Itens.SQL.setText(
        "SELECT TO_CHAR(CODIGO_PRODUTO,'000000') CODIGO_PRODUTO, CODIGO_UNIDADE_MEDIDA,\n"
        "       DECODE(CODIGO_UNIDADE_MEDIDA,'KG',PESO,QUANTIDADE) QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, DESCRICAO\n"
        "  FROM MERIX_MAT.ITEM_NOTA_SERVICO\n"
        " WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
        " ORDER BY SEQUENCIAL_ITEM_NOTA_SERVICO");
    Q_Tributacao.Name = "Q_Tributacao";
    Q_Tributacao.DatabaseObject = &BaseNotas;
    // TRUNC works before DISTINCT, so codes 5102.1 and 5102.2 with the same base, rate, tax and
    // observation give one row with 5102.
    Q_Tributacao.SQL.setText(
        "SELECT DISTINCT TRUNC(CODIGO_NATUREZA_OPERACAO) CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA,\n"
        "       IMPOSTO_DEBITADO, SUBSTR(OBSERVACOES,1,20) OBSERVACAO\n"
        "  FROM MERIX_FIS.TRIBUTACAO_SAIDA\n"
        " WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
        "   AND CODIGO_TIPO_IMPOSTO = 11\n"
        "   AND CODIGO_TIPO_TRIBUTACAO = 1");
    // At six lines and 20 characters per inch this page is 12 inches high and 8.5 inches wide.
    RDprint.TamanhoQteLinhas = 72;
    RDprint.TamanhoQteColunas = 170;
    RDprint.TamanhoQteLPP = print::Seis;
    RDprint.FonteTamanhoPadrao = print::S20cpp;
    RDprint.UsaGerenciadorImpr = true;
    RDprint.setParent(this);
    DoCreate();
}

TF_Nota_Avulsa::~TF_Nota_Avulsa() {
    // The printer is a member: take it out of Qt's ownership before QObject deletes children.
    RDprint.setParent(nullptr);
}

namespace host {

void PreparaNotaAvulsa(TF_Nota_Avulsa& janela, const std::vector<long long>& chaves, double propriedade,
                       bool preview, int chave) {
    db::Connection& c = janela.BaseNotas.connection();
    GravaListaChaves(c, chave, chaves);
    // Keeps the whole part, so 7.9 becomes 7; zero and negative values mean no property.
    janela.IdPropriedadeRural = propriedade > 0 ? std::floor(propriedade) : 0;
    janela.RDprint.OpcoesPreview.Preview = preview;
}

int ChaveSelecaoAvulsa(const std::string& exportacao) {
    // The comparison is exact and case-sensitive, and another name gets key 0. The 3 has to agree
    // with the CHAVE = 3 written in Q_NotaSaida.
    return exportacao == "ex_impressao_nota_saida_avulsa_servico_Glendors" ? 3 : 0;
}

}  // namespace host
