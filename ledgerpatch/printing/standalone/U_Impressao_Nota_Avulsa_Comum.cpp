/*
 * Shared base of the stand-alone invoice layouts: it builds their SQL, prints the blocks they have
 * in common, runs the print job and breaks an invoice into sheets. ImprimeNotasAvulsas drives a
 * job: it may hand the selection to another layout, opens the invoices, sets up the printer and
 * then numbers, prints and registers the write of one invoice after another through the callbacks
 * of FormularioAvulso. The selection is read from MERIX.CLAUSULA_IN under key 0, which has to be
 * filled before the job starts. FolhasOrcadas gives a layout its item rows and calls back at a
 * sheet break, so callers must set total and contagem at the right moments. In the position
 * structures a row of 0 means the box is not printed.
 */
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Comum.h"

#include <cmath>
#include <set>
#include <stdexcept>

#include "framework/Rotinas.h"
#include "framework/U_MERIX.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

namespace avulsa {

// ---------------------------------------------------------------------------------------------
// Statements.

std::string ConsultaNotas(const OpcoesConsultaNotas& o) {
    // The options add or swap columns and tables, while the aliases stay the same for the code
    // that prints them. Other layouts patch this text by search and replace, so rewording a
    // fragment can break them.
    std::string s = "SELECT " + (o.comentario.empty() ? std::string() : o.comentario + " ") +
                    "NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA.NOTA_SAIDA, NOTA_SAIDA.SEQUENCIAL_PEDIDO,\n"
                    "       NOTA_SAIDA.CODIGO_FORNECEDOR, NOTA_SAIDA.ESPECIE, NOTA_SAIDA.SERIE, NOTA_SAIDA.DATA_SAIDA,\n";
    if (o.horaSaida) s += "       TO_CHAR(SYSDATE,'HH24:MI:SS') HORA_SAIDA,\n";
    s += "       NOTA_SAIDA.DATA_EMISSAO, NOTA_SAIDA.TOTAL_PRODUTOS, NOTA_SAIDA.VALOR_TOTAL, NOTA_SAIDA.OBSERVACOES,\n"
         "       NOTA_SAIDA.DESCONTO, NOTA_SAIDA.FRETE, NOTA_SAIDA.DESPESAS_ACESSORIAS,\n"
         "       NOTA_SAIDA.OBSERVACOES_LIVROS_FISCAIS, NOTA_SAIDA.OBSERVACOES_CORPO, NOTA_SAIDA.OBSERVACOES_ADICIONAIS,\n"
         "       NOTA_SAIDA.QUANTIDADE_VOLUMES, NOTA_SAIDA.ESPECIE_VOLUMES, NOTA_SAIDA.MARCA, NOTA_SAIDA.SITUACAO,\n"
         "       NOTA_SAIDA.PRORROGACAO_VENCIMENTO, NOTA_SAIDA.DESCONTO_VALOR, NOTA_SAIDA.SEQUENCIAL_ROMANEIO,\n"
         "       DECODE(NOTA_SAIDA.TIPO_FRETE, 'C','1','2') TIPO_FRETE,\n"
         "       NOTA_SAIDA.SEQUENCIAL_LANCAMENTO, NOTA_SAIDA.PESO_BRUTO, NOTA_SAIDA.PESO_LIQUIDO,\n"
         "       NOTA_SAIDA.CODIGO_EMPRESA,\n";
    // The company columns, its table and its join condition hang on the same option in three
    // places; one without the others gives an invalid or multiplied result.
    if (o.empresa) s += "       E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, E.SIF,\n";
    s += o.nomeSemCodigo ? "       ENTIDADE.NOME NOME_CLIENTE,\n"
                         : "       ENTIDADE.CODIGO_ENTIDADE ||' - '|| ENTIDADE.NOME NOME_CLIENTE,\n";
    s += "       CLIENTE.CODIGO_CLIENTE, CLIENTE.SEQUENCIAL_MODELO_ROTULO, CLIENTE.SEQUENCIAL_REGIAO_VENDA,\n"
         "       CLIENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, CLIENTE.NOME_FANTAZIA,\n";
    // The first form takes the property's description and falls back to the entity's address when
    // it is null. The second goes by whether the invoice names a property, and then leaves the
    // district empty.
    s += o.enderecoDaPropriedade
             ? "       NVL(PROPRIEDADE_RURAL.DESCRICAO, ENTIDADE.ENDERECO ||' '|| ENTIDADE.NUMERO ) ENDERECO_CLIENTE,\n"
               "       NVL(PROPRIEDADE_RURAL.BAIRRO, ENTIDADE.BAIRRO) BAIRRO_CLIENTE,\n"
             : "       DECODE(NOTA_SAIDA.ID_PROPRIEDADE_RURAL,NULL,ENTIDADE.ENDERECO ||' '|| ENTIDADE.NUMERO, "
               "PROPRIEDADE_RURAL.ENDERECO ||' '|| PROPRIEDADE_RURAL.NUMERO) ENDERECO_CLIENTE,\n"
               "       DECODE(NOTA_SAIDA.ID_PROPRIEDADE_RURAL,NULL,ENTIDADE.BAIRRO, '') BAIRRO_CLIENTE,\n";
    // With 'METODO_C' the TRANSLATE drops points, hyphens and slashes and leaves the digits that
    // DocumentoCliente counts on. Clients of state 'EX' get an empty document, state, telephone
    // and registration, the last unless a property supplies it.
    s += 
         "       DECODE(CONFIG_MERIX.CALCULO_FATURAMENTO, 'METODO_C', "
         "DECODE(ENTIDADE.UF,'EX','',TRANSLATE(ENTIDADE.CPF_CNPJ,'0123456789.-/','0123456789')), "
         "DECODE(CLIENTE.UF,'EX','',CLIENTE.CGC)) CGC_CLIENTE,\n"
         "       DECODE(NOTA_SAIDA.ID_PROPRIEDADE_RURAL,NULL, DECODE(ENTIDADE.UF,'EX','',ENTIDADE.RG_INSCRICAO), "
         "PROPRIEDADE_RURAL.INSCRICAO_PRODUTOR) INSCRICAO_ESTADUAL_CLIENTE,\n"
         "       CLIENTE.E_MAIL, DECODE(ENTIDADE.UF,'EX','',ENTIDADE.FONE) FONE_CLIENTE, CLIENTE.FAX FAX_CLIENTE,\n"
         "       CLIENTE.CEP_COBRANCA,\n"
         "       DECODE(NOTA_SAIDA.ID_PROPRIEDADE_RURAL,NULL,ENTIDADE.CIDADE, C.DESCRICAO) CIDADE_CLIENTE,\n"
         "       CLIENTE.CIDADE_COBRANCA, CLIENTE.CAIXA_POSTAL,\n"
         "       CLIENTE.ENDERECO_COBRANCA ||' '|| CLIENTE.NUMERO_COBRANCA ENDERECO_COBRANCA,\n"
         "       CLIENTE.BAIRRO_COBRANCA, CLIENTE.UF_COBRANCA,\n"
         "       DECODE(NOTA_SAIDA.ID_PROPRIEDADE_RURAL,NULL, DECODE(ENTIDADE.UF,'EX','',ENTIDADE.CEP), "
         "PROPRIEDADE_RURAL.CEP) CEP_CLIENTE,\n"
         "       CLIENTE.E_MAIL_COBRANCA, CLIENTE.FONE_COBRANCA, CLIENTE.FAX_COBRANCA, CLIENTE.CAIXA_POSTAL_COBRANCA,\n"
         "       CLIENTE.TIPO_PESSOA,\n"
         "       DECODE(NOTA_SAIDA.ID_PROPRIEDADE_RURAL,NULL,DECODE(ENTIDADE.UF,'EX','',ENTIDADE.UF), C.UF) UF_CLIENTE,\n"
         "       CLIENTE.CGC_MATRIZ, CLIENTE.CODIGO_CONTA_CONTABIL, CLIENTE.SUFRAMA, CLIENTE.LIMITE_CREDITO,\n"
         "       CLIENTE.PONTO_REFERENCIA, TIPO_CLIENTE.DESCRICAO RAMO_ATIVIDADE,\n"
         "       TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA,\n"
         "       (CASE WHEN (TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA IS NULL) THEN 'O PROPRIO' "
         "ELSE TRANSPORTADORA.RAZAO_SOCIAL END) RAZAO_SOCIAL_TRANSPORTADORA,\n"
         "       TRANSPORTADORA.ENDERECO ||' '|| TRANSPORTADORA.NUMERO ENDERECO_TRANSPORTADORA,\n"
         "       TRANSPORTADORA.BAIRRO BAIRRO_TRANSPORTADORA, TRANSPORTADORA.CIDADE CIDADE_TRANSPORTADORA,\n"
         "       TRANSPORTADORA.CEP CEP_TRANSPORTADORA, TRANSPORTADORA.UF UF_TRANSPORTADORA,\n"
         "       TRANSPORTADORA.CGC CGC_TRANSPORTADORA, TRANSPORTADORA.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP,\n"
         "       TRANSPORTADORA.TELEFONE FONE_TRANSPORTADORA, TRANSPORTADORA.FAX FAX_TRANSPORTADORA,\n"
         "       NOTA_SAIDA.PLACA_VEICULO, NOTA_SAIDA.OBSERVACOES_CORPO OBSERVACAO_NOTA,\n"
         "       CATEGORIA_PEDIDO.DESCRICAO DESCRICAO_CATEGORIA,\n"
         "       MERIX_VEN.CODIGO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO,\n"
         "       MERIX_VEN.DESCRICAO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) DESCRICAO_NATUREZA_OPERACAO,\n"
         "       MERIX_FIS.ALIQUOTA_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) ALIQUOTA_ICMS,\n"
         "       MERIX_FIS.BASE_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS,\n"
         "       MERIX_FIS.VALOR_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS,\n";
    // The alias of the substitution tax depends on the layout: substituicaoComoValor decides which
    // of the two names the printing code will find.
    if (o.substituicao)
        s += std::string("       MERIX_FIS.BASE_ICMS_SUBSTITUICAO(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS_SUBSTITUICAO,\n"
                         "       MERIX_FIS.VALOR_ICMS_SUBSTITUICAO(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) ") +
             (o.substituicaoComoValor ? "VALOR_ICMS_SUBSTITUICAO" : "IMPOSTO_ICMS_SUBSTITUICAO") + ",\n";
    if (o.tipoPessoaTransportadora) s += "       ENTIDADE_TRANSPORTADORA.TIPO_ENTIDADE TIPO_PESSOA_TRANSP,\n";
    // When the function returns 0 the IPI stored on the invoice is used instead. The option's
    // columns follow directly, so their text must begin with a comma.
    s += "       DECODE(MERIX_FIS.VALOR_IPI(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA),0,NOTA_SAIDA.VALOR_IPI,"
         "MERIX_FIS.VALOR_IPI(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA)) VALOR_TOTAL_IPI" +
         o.colunas + "\n";
    // CONFIG_MERIX has no join condition below, so it must hold a single row; a second one would
    // list the invoices twice.
    s += "  FROM MERIX_MAT.NOTA_SAIDA, MERIX_FIN.CLIENTE, MERIX_VEN.TRANSPORTADORA, MERIX_VEN.CATEGORIA_PEDIDO,\n"
         "       MERIX.CONFIG_MERIX, MERIX_VEN.ENTIDADE, MERIX_FIN.TIPO_CLIENTE, MERIX_PEC.PROPRIEDADE_RURAL,\n"
         "       MERIX_FIN.CEP CEP, MERIX_FIN.CIDADE C";
    if (o.empresa) s += ", MERIX_FIS.EMPRESA E";
    if (o.tipoPessoaTransportadora) s += ", MERIX_VEN.ENTIDADE ENTIDADE_TRANSPORTADORA";
    s += o.tabelas;
    // The carrier is joined with (+), so an invoice without one is still listed and shows 'O
    // PROPRIO' as its name. Client and order category are joined without it and must exist.
    s += "\n WHERE CLIENTE.CODIGO_CLIENTE =  NOTA_SAIDA.CODIGO_CLIENTE\n"
         "   AND TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA (+) = NOTA_SAIDA.SEQUENCIAL_TRANSPORTADORA\n"
         "   AND CLIENTE.SEQUENCIAL_TIPO_CLIENTE = TIPO_CLIENTE.SEQUENCIAL_TIPO_CLIENTE (+)\n"
         "   AND NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO = CATEGORIA_PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO\n"
         "   AND NOTA_SAIDA.ID_PROPRIEDADE_RURAL = PROPRIEDADE_RURAL.ID_PROPRIEDADE_RURAL(+)\n"
         "   AND CLIENTE.ID_ENTIDADE(+) = ENTIDADE.ID_ENTIDADE\n"
         "   AND PROPRIEDADE_RURAL.CEP = CEP.CEP(+)\n"
         "   AND CEP.CODIGO_CIDADE = C.ID_CIDADE(+)\n";
    if (o.empresa) s += "   AND NOTA_SAIDA.CODIGO_EMPRESA = E.CODIGO_EMPRESA\n";
    if (o.tipoPessoaTransportadora)
        s += "   AND TRANSPORTADORA.ID_ENTIDADE = ENTIDADE_TRANSPORTADORA.ID_ENTIDADE (+)\n";
    // The option's text stands between complete conditions, so it has to begin with AND and end
    // with a line break.
    s += o.condicoes;
    // Limits the result to the selected invoices whose origin is 'M'.
    s += "   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM MERIX.CLAUSULA_IN WHERE CHAVE = 0)\n"
         "   AND NOTA_SAIDA.ORIGEM = 'M'";
    return s;
}

namespace {

// The item columns of the standard statement, the unit as the layout asks.
std::string ColunasItem(const OpcoesItens& o, bool comTipo = false) {
    // comTipo adds a constant 'I' as TIPO; it is not the item's own type, which the statement
    // tests separately. Without unidadeDoItem the product's weight unit wins and the item's unit
    // only fills in when that is null.
    return std::string(comTipo ? "NS.CODIGO_PRODUTO, 'I' TIPO, " : "NS.CODIGO_PRODUTO, ") +
           std::string(
               "NS.DESCRICAO, DECODE(NS.CODIGO_UNIDADE_MEDIDA,'0',0,NS.QUANTIDADE) QUANTIDADE, "
               "NS.PESO,\n"
               "       (CASE WHEN (NS.CODIGO_UNIDADE_MEDIDA <> '0') THEN NS.VALOR_UNITARIO ELSE 0 END) VALOR_UNITARIO,\n"
               "       NS.VALOR_TOTAL, NS.INSS, NS.IRRF, NS.IPI, ") +
           (o.semValorIpi ? "" : "NS.IPI_VALOR, ") +
           "NS.ICMS, NS.CODIGO_SITUACAO_TRIBUTARIA,\n"
           "       " +
           (o.unidadeDoItem ? "NS.CODIGO_UNIDADE_MEDIDA" : "NVL(P.CODIGO_UNIDADE_PESO,NS.CODIGO_UNIDADE_MEDIDA)") +
           " CODIGO_UNIDADE_MEDIDA, CF.Codigo_Classificacao Codigo_Classificacao, P.Classificacao_Fiscal" + o.colunas;
}

// Product and classification are joined with (+), so an item without a product is still listed.
// The text ends in a line break because callers append conditions or an ORDER BY to it.
constexpr const char* kFonteItens =
    "  FROM MERIX_MAT.ITEM_NOTA_SERVICO NS, MERIX_VEN.PRODUTO P, MERIX_FIS.CLASSIFICACAO_FISCAL CF\n"
    " WHERE SEQUENCIAL_NOTA_SAIDA         = :SEQ_NOTA\n"
    "  AND  P.Codigo_Produto (+)         = NS.Codigo_Produto\n"
    "  AND CF.Id_Classificacao_Fiscal(+) =  P.Id_Classificacao_Fiscal\n";

}  // namespace

std::string ConsultaItens(const OpcoesItens& o) {
    const std::string comentario = o.comentario.empty() ? std::string() : o.comentario + " ";
    // The options are tested in a fixed order: soItens wins over tipo, and tipo over
    // observacaoCorpo, which is ignored when a type is given.
    if (o.soItens)
        return "SELECT " + comentario +
               "CODIGO_PRODUTO, DESCRICAO, DECODE(CODIGO_UNIDADE_MEDIDA,'0',0,QUANTIDADE) QUANTIDADE, PESO,\n"
               "       (CASE WHEN (CODIGO_UNIDADE_MEDIDA <> '0') THEN VALOR_UNITARIO ELSE 0 END) VALOR_UNITARIO,\n"
               "       VALOR_TOTAL, INSS, IRRF, IPI, ICMS, CODIGO_SITUACAO_TRIBUTARIA, CODIGO_UNIDADE_MEDIDA\n"
               "  FROM MERIX_MAT.ITEM_NOTA_SERVICO\n"
               " WHERE SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA\n"
               " ORDER BY SEQUENCIAL_ITEM_NOTA_SERVICO";
    // Only the letters S and P reach the statement; a type other than "S" selects the products.
    // semOrdem leaves out the ORDER BY.
    if (!o.tipo.empty())
        return "SELECT " + comentario + ColunasItem(o, true) + "\n" + kFonteItens +
               "  AND NS.TIPO = '" + (o.tipo == "S" ? "S" : "P") + "'" +
               (o.semOrdem ? "\n" : "\n ORDER BY SEQUENCIAL_ITEM_NOTA_SERVICO");
    if (!o.observacaoCorpo)
        return "SELECT " + comentario + ColunasItem(o) + "\n" + kFonteItens +
               " ORDER BY SEQUENCIAL_ITEM_NOTA_SERVICO";
    // The body observation's three 130-character pieces follow the items (their key is null).
    auto observacao = [](int inicio, const char* condicao) {
        // A UNION ALL needs the same number of columns in its parts, so these constants mirror
        // ColunasItem one by one, IPI_VALOR included. The combination therefore works only with
        // semValorIpi off and no extra columns.
        return std::string("SELECT NULL CODIGO_PRODUTO, NULL DESCRICAO, 0 QUANTIDADE, NULL PESO, 0 VALOR_UNITARIO, "
                           "0 VALOR_TOTAL, 0 INSS, 0 IRRF, 0 IPI, 0 IPI_VALOR, 0 ICMS, NULL CODIGO_SITUACAO_TRIBUTARIA,\n"
                           "       NULL CODIGO_UNIDADE_MEDIDA, NULL Codigo_Classificacao, NULL Classificacao_Fiscal,\n"
                           "       SUBSTR(NOTA_SAIDA.OBSERVACOES_CORPO,") +
               std::to_string(inicio) +
               ",130) OBSERVACAO_CORPO, NULL SEQUENCIAL_ITEM_NOTA_SERVICO\n"
               "  FROM MERIX_MAT.NOTA_SAIDA\n"
               " WHERE NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA\n"
               "   AND NOTA_SAIDA.OBSERVACOES_CORPO IS NOT NULL" +
               condicao + "\n";
    };
    // An observation of 300 characters yields three rows: 1 to 130, 131 to 260 and 261 to 300. The
    // length conditions keep a shorter one from adding empty rows, and text after character 390 is
    // not read. Oracle sorts nulls last, which puts these rows after the items.
    return "SELECT " + comentario + "TMP.* FROM (\n" + "SELECT " + ColunasItem(o) +
           ", NULL OBSERVACAO_CORPO, NS.SEQUENCIAL_ITEM_NOTA_SERVICO\n" + kFonteItens + "UNION ALL\n" +
           observacao(1, "") + "UNION ALL\n" + observacao(131, " AND LENGTH(NOTA_SAIDA.OBSERVACOES_CORPO) > 130") +
           "UNION ALL\n" + observacao(261, " AND LENGTH(NOTA_SAIDA.OBSERVACOES_CORPO) > 260") +
           ") TMP ORDER BY TMP.SEQUENCIAL_ITEM_NOTA_SERVICO";
}

// The FROM and WHERE part alone, so that different column lists can be put in front of it. It
// finds the ICMS group entries that match the order category, the region of the client's state and
// the item's tax situation, and skips blank observations. Added conditions start with AND.
std::string FonteObservacoesGrupo() {
    return "  FROM MERIX_VEN.ITEM_GRUPO_ICMS, MERIX_VEN.GRUPO_ICMS, MERIX_MAT.ESTADO, MERIX_MAT.NOTA_SAIDA,\n"
           "       MERIX_MAT.ITEM_NOTA_SERVICO, MERIX_FIN.CLIENTE, MERIX_VEN.PRODUTO\n"
           " WHERE ESTADO.UF = CLIENTE.UF\n"
           "   AND GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS            = PRODUTO.SEQUENCIAL_GRUPO_ICMS\n"
           "   AND ITEM_GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS       = GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS\n"
           "   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA            = :sequencial_nota\n"
           "   AND CLIENTE.CODIGO_CLIENTE                      = NOTA_SAIDA.CODIGO_CLIENTE\n"
           "   AND NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO      = ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO\n"
           "   AND ITEM_NOTA_SERVICO.SEQUENCIAL_NOTA_SAIDA     = NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA\n"
           "   AND PRODUTO.CODIGO_PRODUTO                      = ITEM_NOTA_SERVICO.CODIGO_PRODUTO\n"
           "   AND ITEM_GRUPO_ICMS.DESTINO                     = ESTADO.CODIGO_REGIAO_UF\n"
           "   AND ITEM_GRUPO_ICMS.CODIGO_SITUACAO_TRIBUTARIA  = ITEM_NOTA_SERVICO.CODIGO_SITUACAO_TRIBUTARIA\n"
           "   AND RTRIM(ITEM_GRUPO_ICMS.OBSERVACAO) IS NOT NULL\n";
}

std::string ConsultaObservacoesGrupo(const std::string& condicao) {
    // DISTINCT prints an observation once even when several items of the invoice lead to it.
    return "SELECT V.OBSERVACAO FROM (\n"
           "SELECT DISTINCT(ITEM_GRUPO_ICMS.OBSERVACAO) OBSERVACAO\n" +
           FonteObservacoesGrupo() + condicao + ") V";
}

std::string ConsultaDetalhamentoIcms() {
    // The observation is cut to 20 characters, which fits the 22 columns ImprimeDetalhamentoIcms
    // gives it.
    return "SELECT DISTINCT CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO,\n"
           "       SUBSTR(OBSERVACOES,1,20) OBSERVACAO\n"
           "  FROM MERIX_FIS.TRIBUTACAO_SAIDA\n"
           " WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
           "   AND CODIGO_TIPO_IMPOSTO = 1\n"
           "   AND CODIGO_TIPO_TRIBUTACAO = 1";
}

std::string ConsultaClassificacoes() {
    // DISTINCT lists a classification once however many items share it; ImprimeClassificacoes
    // shows the first eight.
    return "SELECT DISTINCT CF.Codigo_Classificacao Codigo_Classificacao,\n"
           "       CF.codigo_ncm Classificacao_Fiscal\n"
           "  FROM Merix_Fis.Classificacao_Fiscal CF, MERIX_VEN.PRODUTO P, MERIX_MAT.ITEM_NOTA_SERVICO NS\n"
           " WHERE CF.Id_Classificacao_Fiscal(+)       = P.Id_Classificacao_Fiscal\n"
           "   AND P.Codigo_Produto(+)                 = NS.Codigo_Produto\n"
           "   AND NS.SEQUENCIAL_NOTA_SAIDA            = :SEQ_NOTA";
}

std::string ConsultaReceber() {
    // The setting 'O' prints the original due date, any other value the current one. The order
    // follows the current date in both cases, so original dates can appear out of sequence.
    return "SELECT decode(c.impressao_vencimento_fat, 'O', t.data_vencimento_original, t.data_vencimento) "
           "data_vencimento,\n"
           "       T.VALOR VALOR, T.numero_titulo\n"
           "  FROM MERIX.CONFIG_MERIX C, MERIX_MAT.NOTA_SAIDA N, MERIX_FIN.RELACIONAMENTO_TITULO_RECEBER R,\n"
           "       MERIX_FIN.TITULO_RECEBER T, MERIX_FIN.ESPECIE_TITULO ESP_TIT\n"
           " WHERE N.SEQUENCIAL_NOTA_SAIDA            = :SEQUENCIAL_NOTA_SAIDA\n"
           "   AND R.SEQUENCIAL_NOTA_SAIDA            = N.SEQUENCIAL_NOTA_SAIDA\n"
           "   AND T.SEQUENCIAL_TITULO_RECEBER        = R.SEQUENCIAL_TITULO_RECEBER\n"
           "   AND ESP_TIT.SEQUENCIAL_ESPECIE_TITULO  = T.SEQUENCIAL_ESPECIE_TITULO\n"
           " ORDER BY T.DATA_VENCIMENTO";
}

std::string ConsultaEmpresa() {
    // MAX returns one row even for an empty selection; the code is then null.
    return "SELECT max(codigo_empresa) codigo_empresa\n"
           "  FROM merix_mat.nota_saida\n"
           " WHERE sequencial_nota_saida in (select numero from merix.clausula_in where chave = 0)";
}

// Builds one PL/SQL block for invoice, titles and counter. COMMIT comes last, so a failure before
// it commits none of the three. A title 1520-2 on an invoice numbered 3007 becomes 3007-2. :nota
// is used by the titles even when gravaNumero is off, so it must be bound in any case, while :UF
// exists only with gravaUf.
std::string BlocoGravacao(bool gravaNumero, bool gravaUf, bool gravaSequencia) {
    // A title without "-" takes the form number alone (POS gives 0 there); the company's counter
    // never goes back below a number another workstation has already printed.
    return std::string("BEGIN\n"
                       "UPDATE MERIX_MAT.NOTA_SAIDA\n"
                       "   SET SITUACAO = 'I'") +
           (gravaUf ? ", UF = :UF" : "") + (gravaNumero ? ", NOTA_SAIDA = :nota" : "") +
           "\n WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida;\n"
           "FOR REG IN (SELECT R.SEQUENCIAL_TITULO_RECEBER,\n"
           "                   TO_CHAR(:nota)||DECODE(MERIX.POS(T.NUMERO_TITULO,'-'),0,NULL,"
           "SUBSTR(T.NUMERO_TITULO,MERIX.POS(T.NUMERO_TITULO,'-'),LENGTH(T.NUMERO_TITULO))) NUMERO_TITULO\n"
           "              FROM MERIX_FIN.RELACIONAMENTO_TITULO_RECEBER R, MERIX_FIN.TITULO_RECEBER T\n"
           "             WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
           "               AND R.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida) LOOP\n"
           "  UPDATE MERIX_FIN.TITULO_RECEBER\n"
           "     SET NUMERO_TITULO = REG.NUMERO_TITULO\n"
           "   WHERE SEQUENCIAL_TITULO_RECEBER = REG.SEQUENCIAL_TITULO_RECEBER;\n"
           "END LOOP;\n" +
           (gravaSequencia ? "UPDATE MERIX_MAT.NOTA_SAIDA_SEQUENCIA\n"
                             "   SET SEQUENCIA_NOTA = :nota\n"
                             " WHERE CODIGO_EMPRESA = :empresa\n"
                             "   AND SEQUENCIA_NOTA < :nota;\n"
                           : "") +
           "COMMIT;\n"
           "END;";
}

// Puts the comment after the first word, so SELECT X becomes SELECT, comment, X. A block starting
// with BEGIN and a line break works the same way, as the search stops at a space or a line break
// and keeps it.
std::string Comentada(const std::string& sql, const std::string& comentario) {
    if (comentario.empty()) return sql;
    const auto fim = sql.find_first_of(" \n");
    return fim == std::string::npos ? sql + " " + comentario : sql.substr(0, fim) + " " + comentario + sql.substr(fim);
}

// ---------------------------------------------------------------------------------------------

std::string NotaAvulsa::CodigoNatureza() const {
    // Puts a point after the first digit: 5102 prints as 5.102. Blanks are removed first,
    // otherwise a leading one would take the digit's place.
    std::string c = Rotinas::TiraEspacos(Texto("CODIGO_NATUREZA_OPERACAO"));
    return Rotinas::Copia(c, 1, 1) + "." + Rotinas::Copia(c, 2, 15);
}

// Formats the carrier's document by its kind of person, J as CNPJ and F as CPF. A lone point or
// another kind is returned as it stands.
std::string NotaAvulsa::DocumentoTransportadora(const std::string& tipo) const {
    const std::string cgc = Texto("CGC_TRANSPORTADORA");
    if (cgc == "." || (tipo != "J" && tipo != "F")) return cgc;
    // A document without a digit cannot be formatted. The exception names the invoice and leaves
    // the layout's callback before ImprimeNotasAvulsas registers a write for it.
    if (Rotinas::SoNumeros(cgc).empty())
        throw std::runtime_error("A transportadora da nota " + impressao::TextoNumero(numero) +
                                 " tem um documento sem números (\"" + cgc + "\"): a nota não foi impressa.");
    return tipo == "J" ? impressao::FormataCNPJ(cgc) : impressao::FormataCPF(cgc);
}

// Opens a statement for one invoice. Callers may pass a query built without a database name,
// because it is set here. parametro is the name in the statement without its colon.
void AbrePorNota(db::Query& q, const std::string& sql, const char* parametro, const db::Value& chave) {
    // The query is closed before its text changes, and the parameter is set only after the new
    // text is in place, since it belongs to that text.
    q.Close();
    q.DatabaseName = "Data_Base";
    q.SQL.Clear();
    q.SQL.setText(sql);
    q.ParamByName(parametro).AsVariant(chave);
    q.Open();
}

// Cuts by position, so cgc must be bare digits. For kind J, 14 digits such as 12345678000199 give
// 12.345.678/0001-99; any other kind is treated as 11 digits, 12345678901 giving 123.456.789-01.
std::string DocumentoCliente(const std::string& tipoPessoa, const std::string& cgc) {
    auto c = [&](int i, int n) { return Rotinas::Copia(cgc, i, n); };
    if (tipoPessoa != "J") return c(1, 3) + "." + c(4, 3) + "." + c(7, 3) + "-" + c(10, 2);
    return c(1, 2) + "." + c(3, 3) + "." + c(6, 3) + "/" + c(9, 4) + "-" + c(13, 2);
}

// Returns the next free row so that the caller can go on below. Two tax rows started at row 40 put
// the title on 40 and the figures on 41 and 42, and 43 is returned.
int ImprimeDetalhamentoIcms(NotaAvulsa& n, int linha, const char* titulo, std::array<int, 6> colunas,
                            const std::string& comentario) {
    db::Query q;
    AbrePorNota(q, Comentada(ConsultaDetalhamentoIcms(), comentario), "SEQUENCIAL_NOTA_SAIDA", n.Chave());
    // Without rows nothing is printed, the title included, and the caller's row comes back
    // unchanged.
    if (q.Eof()) return linha;
    n.rd.Imp(linha, colunas[0], titulo);
    while (!q.Eof()) {
        ++linha;
        n.rd.Imp(linha, colunas[1], Rotinas::AlinhaDireita(q.FieldByName("CODIGO_NATUREZA_OPERACAO").AsString(), 7));
        n.rd.Imp(linha, colunas[2],
                 Rotinas::AlinhaDireita(impressao::Formata("#,###,##0.00", q.FieldByName("BASE_CALCULO")), 12));
        n.rd.Imp(linha, colunas[3], Rotinas::AlinhaEsquerda(q.FieldByName("OBSERVACAO").AsString(), 22));
        n.rd.Imp(linha, colunas[4],
                 Rotinas::AlinhaDireita(impressao::Formata("#,###,##0.00", q.FieldByName("IMPOSTO_DEBITADO")), 12));
        n.rd.Imp(linha, colunas[5], impressao::Formata("##0.00", q.FieldByName("ALIQUOTA")));
        q.Next();
    }
    return linha + 1;
}

void ImprimeClassificacoes(NotaAvulsa& n, int linha, std::array<int, 4> colunas, const std::string& comentario) {
    db::Query q;
    AbrePorNota(q, Comentada(ConsultaClassificacoes(), comentario), "SEQ_NOTA", n.Chave());
    // Four to a row: the sixth (i = 5) goes to the second row and the second column. A ninth is
    // not printed.
    for (int i = 0; i < 8 && !q.Eof(); ++i, q.Next())
        n.rd.Imp(linha + i / 4, colunas[i % 4],
                 q.FieldByName("Codigo_Classificacao").AsString() + "-" + q.FieldByName("Classificacao_Fiscal").AsString());
}

void ImprimeTransporte(NotaAvulsa& n, const QuadrosTransporte& q, const char* mascaraPeso, int larguraPeso) {
    // A layout leaves out a box by giving it row 0.
    auto imp = [&](const Posicao& p, const std::string& texto) {
        if (p.linha > 0) n.rd.Imp(p.linha, p.coluna, texto);
    };
    // A larguraPeso of 0 prints the weight unaligned; otherwise it is right-aligned in that width.
    auto peso = [&](const char* campo) {
        const std::string t = n.Formata(mascaraPeso, campo);
        return larguraPeso ? Rotinas::AlinhaDireita(t, larguraPeso) : t;
    };
    imp(q.transportadora, n.Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
    imp(q.tipoFrete, n.Texto("TIPO_FRETE"));
    // The plate has its own test because it alone is printed in condensed type and cannot go
    // through imp.
    if (q.placa.linha > 0) n.rd.ImpF(q.placa.linha, q.placa.coluna, n.Texto("PLACA_VEICULO"), print::comp12);
    imp(q.cgc, n.Texto("CGC_TRANSPORTADORA"));
    imp(q.endereco, n.Texto("ENDERECO_TRANSPORTADORA"));
    imp(q.cidade, n.Texto("CIDADE_TRANSPORTADORA"));
    imp(q.uf, n.Texto("UF_TRANSPORTADORA"));
    imp(q.inscricao, n.Texto("INSCRICAO_ESTADUAL_TRANSP"));
    imp(q.volumes, n.Texto("QUANTIDADE_VOLUMES"));
    imp(q.especie, n.Texto("ESPECIE_VOLUMES"));
    imp(q.bruto, peso("PESO_BRUTO"));
    imp(q.liquido, peso("PESO_LIQUIDO"));
}

// Prints the client block from one table of positions and texts. The texts are all worked out
// before the loop, so the document and registration methods run even when the layout gives them no
// position.
void ImprimeCabecalho(NotaAvulsa& n, const PosicoesCabecalho& p) {
    // The pairs refer to positions inside p, so the table must not outlive the call.
    const std::pair<const Posicao&, std::string> campos[] = {
        {p.natureza, Rotinas::Copia(n.Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 40)},
        {p.codigoNatureza, n.CodigoNatureza()},
        {p.nome, n.Texto("NOME_CLIENTE")},
        {p.documento, n.DocumentoImpresso()},
        {p.emissao, n.Texto("DATA_EMISSAO")},
        {p.endereco, n.Texto("ENDERECO_CLIENTE")},
        {p.bairro, n.Texto("BAIRRO_CLIENTE")},
        {p.cep, n.Texto("CEP_CLIENTE")},
        {p.saida, n.Texto("DATA_SAIDA")},
        {p.cidade, n.Texto("CIDADE_CLIENTE")},
        {p.fone, n.Texto("FONE_CLIENTE")},
        {p.uf, n.Texto("UF_CLIENTE")},
        {p.inscricao, n.InscricaoImpressa()}};
    for (const auto& [pos, texto] : campos)
        if (pos.linha > 0) n.rd.Imp(pos.linha, pos.coluna, texto);
}

// Prints the two rows of total boxes, which share the same five columns. With estrelas set the
// boxes get asterisks instead, as on a sheet that another one follows.
void ImprimeTotais(NotaAvulsa& n, int linha1, int linha2, std::array<int, 5> colunas, bool freteSoFob, bool estrelas) {
    const char* m = "###,###,##0.00";
    // With freteSoFob the freight is shown only for freight type 2, which ConsultaNotas gives for
    // whatever is not 'C'; otherwise the box prints 0,00.
    const std::string frete = !freteSoFob || n.Texto("TIPO_FRETE") == "2" ? n.Formata(m, "FRETE") : "0,00";
    const std::string valores[2][5] = {
        {n.Formata(m, "BASE_ICMS"), n.Formata(m, "IMPOSTO_ICMS"), "0,00", "0,00", n.Formata(m, "TOTAL_PRODUTOS")},
        {frete, "0,00", n.Formata(m, "DESPESAS_ACESSORIAS"), n.Formata(m, "VALOR_TOTAL_IPI"), n.Formata(m, "VALOR_TOTAL")}};
    for (int c = 0; c < 5; ++c) {
        n.rd.Imp(linha1, colunas[std::size_t(c)], estrelas ? "******" : valores[0][c]);
        n.rd.Imp(linha2, colunas[std::size_t(c)], estrelas ? "******" : valores[1][c]);
    }
}

// Stars out the transport boxes, with a count for each that suits its width. To spare a box, as
// the Brivonel engine does for two of them, the caller empties its position first.
void AnulaTransporte(print::TRDprint& rd, const QuadrosTransporte& q) {
    const std::pair<const Posicao*, int> quadros[] = {
        {&q.transportadora, 16}, {&q.tipoFrete, 2}, {&q.placa, 8}, {&q.cgc, 8},     {&q.endereco, 16}, {&q.cidade, 16},
        {&q.uf, 3},              {&q.inscricao, 9}, {&q.volumes, 3}, {&q.especie, 5}, {&q.bruto, 7},     {&q.liquido, 7}};
    for (const auto& [p, n] : quadros)
        if (p->linha > 0) rd.Imp(p->linha, p->coluna, std::string(std::size_t(n), '*'));
}

// i counts from 1: piece 2 at width 60 starts at character 61. Loops that call this must therefore
// start at 1.
std::string Pedaco(const std::string& texto, int i, int largura) {
    return Rotinas::Copia(texto, (i - 1) * largura + 1, largura);
}

namespace {

// The layout a company's invoices go to: its hand-over target, or the layout itself (nullptr).
LayoutAvulsa Destino(const FormularioAvulso& f, double empresa) {
    for (const auto& [codigo, layout] : f.entregas)
        if (empresa == codigo) return layout;
    return nullptr;
}

// Step 1: the hand-over by the selection's highest company code. A selection whose companies go
// to different layouts is refused: it would print some invoices on another company's form.
bool Entrega(TF_Nota_Avulsa& janela, print::TRDprint& rd, const FormularioAvulso& f) {
    // Returning true means another layout has printed the whole selection and the caller has to
    // stop; false means the caller prints it itself.
    if (f.entregas.empty()) return false;
    db::Query empresas("Data_Base");
    empresas.SQL.setText(
        "SELECT DISTINCT codigo_empresa FROM merix_mat.nota_saida "
        "WHERE sequencial_nota_saida in (select numero from merix.clausula_in where chave = 0) AND ORIGEM = 'M'");
    empresas.Open();
    // A company without a hand-over enters the set as nullptr, so it counts as a destination of
    // its own. With hand-overs for 3 and 7, companies 1 and 3 together make two destinations and
    // are refused, while 1 and 2 make one.
    std::set<LayoutAvulsa> destinos;
    while (!empresas.Eof()) {
        destinos.insert(Destino(f, empresas.FieldByName("codigo_empresa").AsFloat()));
        empresas.Next();
    }
    empresas.Close();
    // This check comes before the printer is touched, so a refused selection leaves no page.
    if (destinos.size() > 1) {
        ui::Messages::MessageBox(
            "As notas selecionadas são de empresas impressas em formulários diferentes: selecione as notas de um "
            "formulário por vez.",
            "Informação", ui::MB_OK | ui::MB_ICONINFORMATION);
        ui::Abort();
    }
    db::Query maior("Data_Base");
    maior.SQL.setText(ConsultaEmpresa());
    maior.Open();
    const double codigo = maior.FieldByName("codigo_empresa").AsFloat();
    maior.Close();
    // With a single destination left, one company code is enough to find it.
    LayoutAvulsa destino = Destino(f, codigo);
    if (!destino) return false;
    destino(&janela, &rd);
    return true;
}

bool ConfirmaDialogo(TF_Nota_Avulsa& janela) { return janela.PrintDialog1.Execute(); }

}  // namespace

// Runs the whole job for one layout. The hand-over comes first because the other layout brings its
// own dialog, statement and printer settings.
void ImprimeNotasAvulsas(TF_Nota_Avulsa& janela, print::TRDprint& rd, const FormularioAvulso& f) {
    if (Entrega(janela, rd, f)) return;
    // Asked before the query, a refusal costs no database work; the other variant asks once the
    // invoices have been opened.
    if (f.dialogo == Dialogo::Antes && !ConfirmaDialogo(janela)) return;

    db::Query notas("Data_Base");
    notas.SQL.setText(f.consulta);
    // The layout binds its own parameters here, between setting the text and opening the query.
    if (f.parametros) f.parametros(notas);
    notas.Open();
    notas.First();
    if (f.dialogo == Dialogo::DepoisDaConsulta && !ConfirmaDialogo(janela)) return;

    // Zero and empty options leave the printer component's own values alone. All these settings
    // are made before Abrir.
    if (f.linhas) rd.TamanhoQteLinhas = f.linhas;
    if (f.colunas) rd.TamanhoQteColunas = f.colunas;
    if (f.lpp) rd.TamanhoQteLPP = *f.lpp;
    if (f.fonte) rd.FonteTamanhoPadrao = *f.fonte;
    if (f.spooler) rd.UsaGerenciadorImpr = *f.spooler;
    if (f.preview) rd.OpcoesPreview.Preview = true;
    impressao::TrabalhoNotas trabalho(rd);
    rd.Abrir();
    // A cancelled set-up leaves no page and writes nothing (TrabalhoNotas); some forms stop there.
    if (f.setup && !rd.Setup() && f.setupRecusadoAborta) {
        // The job is closed before Abort, since nothing after that call is meant to run.
        trabalho.Fecha();
        ui::Abort();
    }

    // Read once for the whole job and only for AlocadaControlada. A null setting counts as not
    // controlled; when it is controlled, invoices keep the number they already have.
    const bool controla = [&] {
        if (f.numeracao != Numeracao::AlocadaControlada) return false;
        db::Value v = U_MERIX::BuscaConfig("controla_formulario");
        return !v.isNull() && v.asFloat() != 0;
    }();
    const std::string bloco = Comentada(BlocoGravacao(f.gravaNumero, f.gravaUf), f.comentario);
    while (!notas.Eof()) {
        // n reads from the current row of notas, so it is valid only until notas.Next() in this
        // pass.
        NotaAvulsa n{janela, rd, notas};
        const bool impressa = notas.FieldByName("SITUACAO").AsString() == "I";
        const double empresa = notas.FieldByName("CODIGO_EMPRESA").AsFloat();
        n.numero = notas.FieldByName("NOTA_SAIDA").AsFloat();
        // An invoice already printed, state 'I', keeps its stored number on a reprint. The number
        // has to be drawn before f.imprime, because the layout prints it.
        if (f.numeracao != Numeracao::Propria && !impressa && !controla)
            n.numero = trabalho.Sorteia(empresa, f.regraSeisDigitos);
        // Also set before f.imprime, as headers print n.documento directly.
        n.documento = DocumentoCliente(notas.FieldByName("TIPO_PESSOA").AsString(),
                                       notas.FieldByName("CGC_CLIENTE").AsString());
        f.imprime(n);

        impressao::Gravacao gravacao;
        const std::string nomeDaNota = impressao::NomeDaNota(notas.FieldByName("NOTA_SAIDA").AsVariant(), n.Chave());
        // A layout with its own statement writes new invoices, and reprinted ones only with
        // regravaImpressas. The standard block below never writes a reprint.
        if (!f.gravacaoPropria.empty() && (!impressa || f.regravaImpressas)) {
            const db::Value chave = n.Chave();
            const double nota = n.numero;
            const std::string sql = f.gravacaoPropria;
            // The write is handed over to trabalho, so it holds copies of key, number and text
            // instead of reading notas, which moves on right after.
            gravacao = {[sql, chave, nota] {
                            db::Query q("Data_Base");
                            q.SQL.setText(sql);
                            q.ParamByName("sequencial_nota_saida").AsVariant(chave);
                            // Own statements may do without the number, so the parameter is set
                            // only when the text contains it. llround turns the double into the
                            // whole number the database expects.
                            if (sql.find(":nota") != std::string::npos) q.ParamByName("nota").AsInteger(std::llround(nota));
                            q.ExecSQL();
                        },
                        nota};
        } else if (f.gravacaoPropria.empty() && !impressa && (f.gravaControlado || !controla)) {
            // Reached for an invoice printed for the first time; under controlled forms
            // gravaControlado must also be set.
            const db::Value chave = n.Chave();
            const double nota = n.numero;
            // A state the form could not read ("." or empty) is not written as one.
            const std::string uf = n.Texto("UF_CLIENTE");
            const db::Value valorUf = f.gravaUf && uf != "." && !uf.empty() ? db::Value(uf) : db::Value();
            const bool gravaUf = f.gravaUf;
            gravacao = {[bloco, chave, nota, empresa, gravaUf, valorUf] {
                            db::Query q("Data_Base");
                            q.SQL.setText(bloco);
                            q.ParamByName("sequencial_nota_saida").AsVariant(chave);
                            q.ParamByName("nota").AsInteger(std::llround(nota));
                            q.ParamByName("empresa").AsFloat(empresa);
                            // BlocoGravacao puts :UF into the text only with gravaUf, so it is
                            // bound under the same condition.
                            if (gravaUf) q.ParamByName("UF").AsVariant(valorUf);
                            q.ExecSQL();
                        },
                        nota};
        }
        // gravacao stays empty for an invoice that needs no write, such as an ordinary reprint,
        // and then gets no document name.
        if (gravacao) gravacao.documento = nomeDaNota;
        // Reported for reprints too, so trabalho learns of every finished invoice whether or not
        // it brings a write.
        trabalho.NotaConcluida(std::move(gravacao));
        notas.Next();
        // The page is turned only when another invoice follows, which avoids a blank sheet at the
        // end.
        if (!notas.Eof()) rd.Novapagina();
    }
    notas.Close();
    if (f.zeraTag) rd.Tag = 0;
    trabalho.Fecha();
}

// ---------------------------------------------------------------------------------------------
// The budgeted sheet engine.

void FolhasOrcadas::TransportaPagina() {
    // A full sheet always breaks, whatever the invoice's item count promised.
    const bool outraCheia = c_.outraAreaCheia && c_.outraAreaCheia();
    // The carried-over line uses a row of the sheet, hence the subtraction. With a capacity of 13
    // from row 22 and 20 lines counted, the first sheet fills rows 22 to 34 and the 14th line
    // breaks; the next sheet has the carried line on 22 and room for 12 more, again down to 34.
    if (!outraCheia && (linhasFolha < c_.capacidade - transportado || contagem <= c_.capacidade)) {
        ++linha;
        return;
    }
    Quebra();
}

// For layouts with a second area beside the item rows. It breaks only when that area is full and
// reports whether it did.
bool FolhasOrcadas::QuebraSeOutraAreaCheia() {
    if (!c_.outraAreaCheia || !c_.outraAreaCheia()) return false;
    Quebra();
    // The next line takes the row below the carried-over line.
    --linha;
    return true;
}

// Closes the sheet with the amount so far and opens the next one. total must not yet contain the
// item about to be placed, or the carried amount would include a value printed only on the new
// sheet.
void FolhasOrcadas::Quebra() {
    linha += c_.saltoATransportar;
    rd_.Imp(linha, c_.aTransportar.coluna,
            std::string(c_.aTransportar.texto) + impressao::Formata(c_.aTransportar.mascara, total));
    // The engine does not turn the page itself: the layout's callback has to do it, after
    // finishing the old sheet and before printing the new header. Until then output still goes to
    // the old sheet.
    if (c_.quebra) c_.quebra();
    // Continuation sheets may start on another row than the first one; without linhaContinuacao
    // they use the same.
    linha = c_.linhaContinuacao.value_or(c_.linhaInicial);
    linhasFolha = 0;
    transportado = 0;
    ++folhas;
    ++linha;
    // With nothing to carry no line is printed and the sheet keeps its full capacity. In both
    // cases linha ends on the row to be printed next, just as after the plain step in
    // TransportaPagina.
    if (total > 0) {
        rd_.Imp(linha, c_.deTransporte.coluna,
                std::string(c_.deTransporte.texto) + impressao::Formata(c_.deTransporte.mascara, total));
        transportado = 1;
        ++linha;
    }
}

// Gives the row for the next line and counts it. Callers print on the returned row and must ask
// again for each further line, because a call may have changed the sheet.
int FolhasOrcadas::ProximaLinha() {
    // With testeDepois the invoice's first line takes its row untested; the test left out here is
    // made up by Conclui after the last line.
    if (c_.testeDepois && primeira_) ++linha;
    else TransportaPagina();
    primeira_ = false;
    ++linhasFolha;
    return linha;
}

void FolhasOrcadas::Conclui() {
    // The closing test can open one more sheet for the totals. With a capacity of 13, 25 lines
    // fill 13 and then 12 rows, so the boxes go to a third sheet that has only the carried amount
    // above them. An invoice without lines is not tested.
    if (c_.testeDepois && !primeira_) TransportaPagina();
}

// The rows taken here count towards the sheet like item lines, and a break in the middle of the
// text runs the layout's callback as usual.
void FolhasOrcadas::ImprimeTextoLinhas(const std::string& texto, int coluna) {
    // Every line, the first too, takes its row through the overflow test, so nothing prints past
    // a full sheet; an empty line between two returns takes its row and prints nothing.
    impressao::ImprimeLinhas(rd_, texto, coluna, linha, [&] { return ProximaLinha(); },
                             {.primeiraAvanca = true, .mantemRetorno = false});
}

}  // namespace avulsa
