/*
 * Runs the printing of the selected customer returns for the different forms and builds the SQL
 * they share. ImprimeDevolucoes may first hand the whole job to another layout chosen by Destino;
 * otherwise it opens the printer, reads one heading row per return, settles its number and calls
 * the form's own imprime. The remaining functions are parts a form can call from there: client
 * block, totals, carrier, items, observations and references. Writing is kept apart from printing:
 * for each return to be recorded, a Gravacao holding the text from BlocoGravacao is given to the
 * TrabalhoNotas job with the finished pages.
 */
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Comum.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <set>

#include "framework/Rotinas.h"
#include "framework/U_MERIX.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

namespace devolucao {

namespace {

// Brings its own trailing space, so an empty comment leaves the statement text unchanged.
std::string Comentado(const std::string& comentario) { return comentario.empty() ? std::string() : comentario + " "; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Statements.

std::string ConsultaPropriedade() {
    // Each column has a '0' in place of null, so a property that is found always supplies six
    // printable values. ImprimeDevolucoes reads them by these aliases and binds them into the
    // heading query.
    return "select nvl(endereco,'0') endereco, nvl(bairro,'0') bairro, nvl(cidade,'0') cidade, nvl(cep,'0') cep, "
           "nvl(uf,'0') uf, nvl(inscricao_produtor,'0') inscricao_produtor  from merix_coop.propriedade_rural\n"
           " where id_propriedade_rural  = :propriedade";
}

// Builds one statement from fixed text and switches. A switch that adds a column from another
// table must also add the table in FROM and its join in WHERE, as clienteProprio and
// tipoPessoaTransportadora do. The printing functions read the results by alias, so every variant
// of a column keeps the same name.
std::string ConsultaCabecalho(const OpcoesCabecalho& o) {
    std::string s = "SELECT " + Comentado(o.comentario) +
                    "DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE, DEVOLUCAO_CLIENTE.SITUACAO SITUACAO_DEVOLUCAO,\n"
                    "       DEVOLUCAO_CLIENTE.NUMERO_NOTA_ENTRADA,\n" +
                    std::string(o.observacaoDevolucao ? "       DEVOLUCAO_CLIENTE.OBSERVACAO OBSERVACOES,"
                                           : "       NOTA_ENTRADA.OBSERVACOES,") +
                    " NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA.NOTA_ENTRADA,\n"
                    "       NOTA_ENTRADA.CODIGO_EMPRESA, NOTA_ENTRADA.CODIGO_FORNECEDOR, NOTA_ENTRADA.ESPECIE,\n"
                    "       NOTA_ENTRADA.SERIE, NOTA_ENTRADA.DATA_ENTRADA, NOTA_ENTRADA.DATA_EMISSAO,\n";
    if (o.horaEntrada) s += "       TO_CHAR(SYSDATE,'HH24:MI:SS') HORA_ENTRADA,\n";
    s += "       NOTA_ENTRADA.TOTAL_PRODUTOS, NOTA_ENTRADA.VALOR_TOTAL, NOTA_ENTRADA.DESCONTOS DESCONTO,\n"
         "       NOTA_ENTRADA.FRETE, NOTA_ENTRADA.DESPESAS_ACESSORIAS,\n";
    // The volumes are the summed quantities of the return's items over all its sold invoices, or a
    // plain zero for forms that ask for it.
    s += o.volumesZero ? "       0 QUANTIDADE_VOLUMES,\n"
                       : "       (SELECT SUM(DCI.QUANTIDADE) QTDE\n"
                         "          FROM MERIX_VEN.DEVOLUCAO_CLIENTE_ITEM DCI, MERIX_VEN.DEVOLUCAO_CLIENTE_NOTA DCN\n"
                         "         WHERE DCI.ID_DEVOLUCAO_CLIENTE_NOTA = DCN.ID_DEVOLUCAO_CLIENTE_NOTA\n"
                         "           AND DCN.ID_DEVOLUCAO_CLIENTE      = DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE\n"
                         "       ) QUANTIDADE_VOLUMES,\n";
    s += "       NOTA_ENTRADA.ESPECIE_VOLUMES, NOTA_ENTRADA.SITUACAO,\n"
         "       DECODE(NOTA_ENTRADA.TIPO_FRETE, 'C','1','2') TIPO_FRETE,\n"
         "       NOTA_ENTRADA.SEQUENCIAL_LANCAMENTO, NOTA_ENTRADA.PESO_BRUTO, NOTA_ENTRADA.PESO_LIQUIDO,\n"
         "       CLIENTE.CODIGO_CLIENTE, CLIENTE.SEQUENCIAL_MODELO_ROTULO, CLIENTE.SEQUENCIAL_REGIAO_VENDA,\n";
    // ImprimeDevolucoes compares TIPO_NOTA with tiposSemSorteio, so a form that fills that list
    // depends on this column.
    if (o.tipoNota) s += "       DEVOLUCAO_CLIENTE.TIPO_NOTA,\n";
    s += o.clienteProprio ? "       CLIENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, CLIENTE.NOME_FANTAZIA,\n"
                          : "       ENTIDADE.CODIGO_ENTIDADE ||' - '|| ENTIDADE.NOME RAZAO_SOCIAL_CLIENTE, CLIENTE.NOME_FANTAZIA,\n";
    // The property's values are bound, never written into the statement.
    s += o.propriedade ? "       :P_ENDERECO ENDERECO_CLIENTE, :P_BAIRRO BAIRRO_CLIENTE, :P_INSCRICAO INSCRICAO_ESTADUAL_CLIENTE,\n"
                         "       :P_CIDADE CIDADE_CLIENTE, :P_CEP CEP_CLIENTE, :P_UF UF_CLIENTE,\n"
                       : "       CLIENTE.ENDERECO ||' '|| CLIENTE.NUMERO ENDERECO_CLIENTE, CLIENTE.BAIRRO BAIRRO_CLIENTE,\n"
                         "       DECODE(CLIENTE.UF,'EX','',CLIENTE.INSCRICAO_ESTADUAL) INSCRICAO_ESTADUAL_CLIENTE,\n"
                         "       CLIENTE.CIDADE CIDADE_CLIENTE, DECODE(CLIENTE.UF,'EX','',CLIENTE.CEP) CEP_CLIENTE,\n"
                         "       DECODE(CLIENTE.UF,'EX','',CLIENTE.UF) UF_CLIENTE,\n";
    // DocumentoCliente cuts this value by position and so expects digits alone. With METODO_C the
    // entity's number is stripped here: TRANSLATE drops characters that have no counterpart, so
    // '12.3/4-5' becomes '12345'. The client's CGC is taken as stored in the other cases.
    s += o.clienteProprio ? "       CLIENTE.CGC CGC_CLIENTE,\n"
                          : "       DECODE(CONFIG_MERIX.CALCULO_FATURAMENTO, 'METODO_C', "
                            "DECODE(ENTIDADE.UF,'EX','',TRANSLATE(ENTIDADE.CPF_CNPJ,'0123456789.-/','0123456789')), "
                            "DECODE(CLIENTE.UF,'EX','',CLIENTE.CGC)) CGC_CLIENTE,\n";
    s += "       CLIENTE.E_MAIL, CLIENTE.FONE FONE_CLIENTE, CLIENTE.FAX FAX_CLIENTE, CLIENTE.CEP_COBRANCA,\n"
         "       CLIENTE.CIDADE_COBRANCA, CLIENTE.CAIXA_POSTAL,\n"
         "       CLIENTE.ENDERECO_COBRANCA ||' '|| CLIENTE.NUMERO_COBRANCA ENDERECO_COBRANCA,\n"
         "       CLIENTE.BAIRRO_COBRANCA, CLIENTE.UF_COBRANCA, CLIENTE.E_MAIL_COBRANCA, CLIENTE.FONE_COBRANCA,\n"
         "       CLIENTE.FAX_COBRANCA, CLIENTE.CAIXA_POSTAL_COBRANCA, CLIENTE.TIPO_PESSOA, CLIENTE.CGC_MATRIZ,\n"
         "       CLIENTE.CODIGO_CONTA_CONTABIL, CLIENTE.SUFRAMA,\n";
    if (o.validadeSuframa) s += "       CLIENTE.DATA_VALIDADE_SUFRAMA,\n";
    s += "       CLIENTE.LIMITE_CREDITO, CLIENTE.ID_ENTIDADE, CLIENTE.PONTO_REFERENCIA, TIPO_CLIENTE.DESCRICAO RAMO_ATIVIDADE,\n";
    // The carrier's entity needs its own alias because ENTIDADE already stands for the client's.
    // Its join below is an outer one, so a return whose carrier has no entity, or that has no
    // carrier, still prints.
    if (o.tipoPessoaTransportadora) s += "       ENTIDADE_TRANSPORTADORA.TIPO_ENTIDADE TIPO_PESSOA_TRANSP,\n";
    s += "       TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA,\n"
         "       (CASE WHEN (TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA IS NULL) THEN 'O PROPRIO' "
         "ELSE TRANSPORTADORA.RAZAO_SOCIAL END) RAZAO_SOCIAL_TRANSPORTADORA,\n"
         "       TRANSPORTADORA.ENDERECO ||' '|| TRANSPORTADORA.NUMERO ENDERECO_TRANSPORTADORA,\n"
         "       TRANSPORTADORA.BAIRRO BAIRRO_TRANSPORTADORA, TRANSPORTADORA.CIDADE CIDADE_TRANSPORTADORA,\n"
         "       TRANSPORTADORA.CEP CEP_TRANSPORTADORA, TRANSPORTADORA.UF UF_TRANSPORTADORA,\n"
         "       TRANSPORTADORA.CGC CGC_TRANSPORTADORA, TRANSPORTADORA.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP,\n"
         "       TRANSPORTADORA.TELEFONE FONE_TRANSPORTADORA, TRANSPORTADORA.FAX FAX_TRANSPORTADORA,\n"
         "       TRANSPORTADORA.PLACA_VEICULO,\n"
         "       MERIX_MAT.F_NATUREZA_OPERACAO(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) CODIGO_NATUREZA_OPERACAO,\n"
         "       NATUREZA_OPERACAO.NOME DESCRICAO_NATUREZA_OPERACAO,\n"
         "       MERIX_MAT.F_ALIQUOTA_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) ALIQUOTA_ICMS,\n"
         "       MERIX_MAT.F_BASE_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) BASE_ICMS,\n"
         "       MERIX_MAT.F_VALOR_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) IMPOSTO_ICMS,\n";
    // ImprimeTotais reads these two columns when it is called with substituicao set, so a form
    // must turn on both together.
    if (o.substituicao)
        s += "       MERIX_FIS.BASE_ICMS_SUBSTITUICAO_ENTR(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) BASE_ICMS_SUBSTITUICAO,\n"
             "       MERIX_FIS.VALOR_ICMS_SUBSTITUICAO_ENTR(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) "
             "IMPOSTO_ICMS_SUBSTITUICAO,\n";
    // Carrier, nature of operation and client type are outer joined and may be missing; the client
    // and the entry invoice are required, and a return without them gives no heading row.
    // CONFIG_MERIX has no join condition, so the statement relies on that table holding a single
    // row.
    s += "       MERIX_MAT.F_VALOR_IPI(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) VALOR_TOTAL_IPI\n"
         "  FROM " + std::string(o.clienteProprio ? "" : "MERIX.CONFIG_MERIX, ") +
         "MERIX_VEN.TRANSPORTADORA, MERIX_MAT.NATUREZA_OPERACAO, MERIX_FIN.TIPO_CLIENTE,\n"
         "       " + std::string(o.clienteProprio ? "" : "MERIX_VEN.ENTIDADE, ") +
         "MERIX_FIN.CLIENTE, MERIX_MAT.NOTA_ENTRADA, MERIX_VEN.DEVOLUCAO_CLIENTE" +
         std::string(o.tipoPessoaTransportadora ? ", MERIX_VEN.ENTIDADE ENTIDADE_TRANSPORTADORA" : "") +
         "\n"
         " WHERE TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA (+) = NOTA_ENTRADA.SEQUENCIAL_TRANSPORTADORA\n"
         "   AND NATUREZA_OPERACAO.CODIGO_NATUREZA_OPERACAO(+) = "
         "MERIX_MAT.NATUREZA_DEVOLUCAO(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA)\n"
         "   AND TIPO_CLIENTE.SEQUENCIAL_TIPO_CLIENTE (+) = CLIENTE.SEQUENCIAL_TIPO_CLIENTE\n" +
         std::string(o.clienteProprio ? "" : "   AND ENTIDADE.ID_ENTIDADE   = CLIENTE.ID_ENTIDADE\n") +
         "   AND CLIENTE.CODIGO_CLIENTE =  NOTA_ENTRADA.CODIGO_CLIENTE\n"
         "   AND NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA = DEVOLUCAO_CLIENTE.SEQUENCIAL_NOTA_ENTRADA\n" +
         std::string(o.tipoPessoaTransportadora
                         ? "   AND TRANSPORTADORA.ID_ENTIDADE                    = ENTIDADE_TRANSPORTADORA.ID_ENTIDADE (+)\n"
                         : "") +
         "   AND DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE IN (select numero from merix.clausula_in where chave = 0)";
    // Without an order the returns come as the database delivers them, and numbers are drawn in
    // that same sequence.
    if (!o.ordem.empty()) s += "\n ORDER BY " + o.ordem;
    return s;
}

namespace {

// Declared ahead because the two public builders below use it before its definition.
std::string ItensDaDevolucao(const std::string& comentario, bool soItens, bool ipi);

}  // namespace

// With soItens only product rows come back, ordered by item; otherwise the invoices' discounts
// follow them as rows without a product code.
std::string ConsultaItens(const std::string& comentario, bool soItens) {
    return ItensDaDevolucao(comentario, soItens, false);
}

// Adds the body remarks of the sold invoices to the product and discount rows, as rows with a null
// product code and a filled OBSERVACAO. The ipi switch must reach both the base query and the
// added branches, otherwise their column counts differ and UNION ALL fails.
std::string ConsultaItensObservacoes(const std::string& comentario, bool ipi) {
    std::string s = ItensDaDevolucao(comentario, false, ipi);
    // ORDER BY may stand only after the last branch of a UNION, so the one at the end is cut off
    // here and put back after the added branches. Searching from the right finds it even if an
    // earlier one is ever added.
    s = s.substr(0, s.rfind(" ORDER BY"));
    auto corpo = [ipi](int inicio, const char* condicao) {
        return std::string("UNION ALL\n"
                           "SELECT 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL, NULL, NULL,\n"
                           "       SUBSTR(N.OBSERVACOES_CORPO,") +
               std::to_string(inicio) + ",130) OBSERVACAO, NULL, 0, 0, " + (ipi ? "0 VALOR_IPI, 0 ALIQUOTA_IPI, " : "") +
               "0, 0\n"
               "  FROM MERIX_MAT.NOTA_SAIDA N, MERIX_VEN.DEVOLUCAO_CLIENTE_NOTA DCN\n"
               " WHERE N.SEQUENCIAL_NOTA_SAIDA = DCN.SEQUENCIAL_NOTA_SAIDA\n"
               "   AND DCN.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE\n"
               "   AND N.OBSERVACOES_CORPO IS NOT NULL" +
               condicao + "\n";
    };
    // A remark of 300 characters gives rows with characters 1 to 130, 131 to 260 and 261 to 300;
    // one of exactly 260 gives two, since the third asks for more than 260. Column 11 is the
    // product code, and Oracle sorts nulls last, so products come before discounts and remarks.
    return s + corpo(1, "") + corpo(131, " AND LENGTH(N.OBSERVACOES_CORPO) > 130") +
           corpo(261, " AND LENGTH(N.OBSERVACOES_CORPO) > 260") + " ORDER BY 11, 1";
}

// The text in tabelas goes straight after the last table name, so it must bring its own leading
// comma. The joins for those tables have to be appended by the caller after the returned text,
// which ends inside the WHERE clause.
std::string FonteItens(const std::string& tabelas) {
    return "  FROM MERIX_VEN.DEVOLUCAO_CLIENTE_ITEM, MERIX_VEN.DEVOLUCAO_CLIENTE_NOTA, MERIX_VEN.ITEM_SAIDA_PRODUTO,\n"
           "       MERIX_VEN.PRODUTO, MERIX_FIN.CLIENTE, MERIX_VEN.ITEM_GRUPO_ICMS, MERIX_VEN.GRUPO_ICMS,\n"
           "       MERIX_MAT.ESTADO, MERIX_MAT.NOTA_SAIDA" + tabelas + "\n" +
           CondicoesItens();
}

// Apart from the return's key, these are inner joins: an item drops out if its product is not on
// the sold invoice or no ICMS row fits. That row is found by the product's group, the region of
// the client's state and the order category of the sold invoice.
std::string CondicoesItens() {
    return " WHERE DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_NOTA = DEVOLUCAO_CLIENTE_NOTA.ID_DEVOLUCAO_CLIENTE_NOTA\n"
           "   AND DEVOLUCAO_CLIENTE_NOTA.ID_DEVOLUCAO_CLIENTE      = :ID_DEVOLUCAO_CLIENTE\n"
           "   AND DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO        = PRODUTO.SEQUENCIAL_PRODUTO\n"
           "   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA         = DEVOLUCAO_CLIENTE_NOTA.SEQUENCIAL_NOTA_SAIDA\n"
           "   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_PRODUTO            = DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO\n"
           "   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA         = NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA\n"
           "   AND CLIENTE.CODIGO_CLIENTE                           = NOTA_SAIDA.CODIGO_CLIENTE\n"
           "   AND ESTADO.UF                                        = CLIENTE.UF\n"
           "   AND GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS                 = PRODUTO.SEQUENCIAL_GRUPO_ICMS\n"
           "   AND ITEM_GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS            = GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS\n"
           "   AND ITEM_GRUPO_ICMS.DESTINO                          = ESTADO.CODIGO_REGIAO_UF\n"
           "   AND ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO      = NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO\n";
}

namespace {

// The shared source of the item queries. Goods in KG are valued by weight and the rest by
// quantity: 12.5 of weight at 4.00 gives 50.00, whatever the quantity says.
std::string ItensDaDevolucao(const std::string& comentario, bool soItens, bool ipi) {
    const std::string itens = "SELECT " + Comentado(comentario) +
           "DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_ITEM, DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_NOTA,\n"
           "       DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO, DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE,\n"
           "       DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO, DEVOLUCAO_CLIENTE_ITEM.CODIGO_ALMOXARIFADO,\n"
           "       DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_CONTA_CORRENTE, DEVOLUCAO_CLIENTE_ITEM.PESO,\n"
           "       DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_CONTA_CORRENTE_CANC,\n"
           "       DECODE(PRODUTO.CODIGO_UNIDADE_MEDIDA, 'KG', DEVOLUCAO_CLIENTE_ITEM.PESO * "
           "DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO, DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE * "
           "DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO) VALOR_TOTAL_PRODUTO,\n"
           "       PRODUTO.CODIGO_PRODUTO, PRODUTO.DESCRICAO_FATURAMENTO DESCRICAO_PRODUTO, PRODUTO.CODIGO_UNIDADE_MEDIDA,\n"
           "       PRODUTO.CLASSIFICACAO_FISCAL, ITEM_GRUPO_ICMS.CODIGO_SITUACAO_TRIBUTARIA, ITEM_GRUPO_ICMS.OBSERVACAO,\n"
           "       PRODUTO.EMBALAGEM, ITEM_SAIDA_PRODUTO.DESCONTO, ITEM_GRUPO_ICMS.ALIQUOTA ALIQUOTA_ICMS,\n" +
           std::string(ipi ? "       ITEM_SAIDA_PRODUTO.VALOR_IPI VALOR_IPI, PRODUTO.ALIQUOTA_IPI ALIQUOTA_IPI,\n" : "") +
           "       NOTA_SAIDA.NOTA_SAIDA, 0 VALOR_DESCONTO\n" +
           FonteItens();
    // The positional order used further down would put the codes first; here the rows keep the
    // order of the return's items, with the description only as a second key.
    if (soItens)
        return itens + " ORDER BY DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_ITEM, PRODUTO.DESCRICAO_FATURAMENTO";
    // A discount row has neither product code nor OBSERVACAO, which is how ImprimeItem recognises
    // it. Its text joins a label and the percentage, so 5 prints as 5.00%. Rows of type 'ES' are
    // skipped, and the amount travels in the last column as VALOR_DESCONTO.
    return itens +
           "UNION ALL\n"
           "SELECT 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL,\n"
           "       DECODE(NSD.TIPO,'PR', 'DESCONTO PROMOCIONAL.....:  ','CO', 'DESCONTO CONCEDIDO.......:  ')"
           "||TRIM(TO_CHAR(NSD.PERCENTUAL,'990.00'))||'%',\n"
           "       NULL, NULL, NULL, NULL, NULL, 0, 0, " + (ipi ? "0 VALOR_IPI, 0 ALIQUOTA_IPI, " : "") +
           "0, NSD.VALOR\n"
           "  FROM MERIX_MAT.NOTA_SAIDA_DESCONTO NSD,\n"
           "       MERIX_VEN.DEVOLUCAO_CLIENTE_NOTA DCN\n"
           " WHERE NSD.SEQUENCIAL_NOTA_SAIDA = DCN.SEQUENCIAL_NOTA_SAIDA\n"
           "   AND NSD.TIPO                  <> 'ES'\n"
           "   AND DCN.ID_DEVOLUCAO_CLIENTE  = :ID_DEVOLUCAO_CLIENTE\n"
           " ORDER BY 11, 1";
}

}  // namespace

// Wraps the item query so that each row also carries the total number of rows, known from the
// first row on. The inner order is cut off, because the outer query sorts by description instead.
std::string ConsultaItensContados(const std::string& comentario) {
    std::string itens = ConsultaItens(comentario);
    itens = itens.substr(0, itens.rfind(" ORDER BY"));
    return "SELECT I.*, COUNT(1) Over() QTD_ITENS FROM (\n" + itens +
           ") I\n ORDER BY I.DESCRICAO_PRODUTO, I.ID_DEVOLUCAO_CLIENTE_NOTA";
}

// DISTINCT works on the remark already cut to 20 characters, so rows that differ only after that
// point become one.
std::string ConsultaTributacao() {
    return "SELECT DISTINCT CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO,\n"
           "       SUBSTR(OBSERVACOES,1,20) OBSERVACAO\n"
           "  FROM MERIX_MAT.TRIBUTACAO_ENTRADA\n"
           " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
           "   AND CODIGO_TIPO_IMPOSTO = 1\n"
           "   AND CODIGO_TIPO_TRIBUTACAO = 3";
}

std::string ConsultaReferencias(const std::string& comentario) {
    return "SELECT " + Comentado(comentario) +
           "NS.NOTA_SAIDA, NS.DATA_EMISSAO\n"
           "  FROM MERIX_MAT.NOTA_SAIDA NS,\n"
           "       MERIX_VEN.DEVOLUCAO_CLIENTE_NOTA DCN\n"
           " WHERE NS.SEQUENCIAL_NOTA_SAIDA = DCN.SEQUENCIAL_NOTA_SAIDA\n"
           "   AND DCN.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE";
}

// Reads the same stored selection, clausula_in with key 0, as the heading query, so that Destino
// decides on the very returns that will be printed.
std::string ConsultaEmpresas(const std::string& comentario) {
    return "SELECT " + Comentado(comentario) +
           "DISTINCT codigo_empresa\n"
           "  FROM MERIX_MAT.NOTA_SAIDA NS,\n"
           "       MERIX_VEN.DEVOLUCAO_CLIENTE_NOTA DCN\n"
           " WHERE NS.SEQUENCIAL_NOTA_SAIDA = DCN.SEQUENCIAL_NOTA_SAIDA\n"
           "   AND DCN.ID_DEVOLUCAO_CLIENTE IN (select numero from merix.clausula_in where chave = 0)";
}

// Builds one PL/SQL block with a single COMMIT at its end, so state, counter and extra take effect
// together or not at all. The extra text must consist of complete statements. :empresa appears
// only with the counter. With the counter at 120, printing 118 leaves it alone and printing 121
// moves it to 121.
std::string BlocoGravacao(const std::string& comentario, bool contador, const std::string& extra) {
    // The company's counter never goes back below a number another workstation has printed.
    return "BEGIN " + Comentado(comentario) +
           "\n"
           "UPDATE MERIX_VEN.DEVOLUCAO_CLIENTE\n"
           "   SET SITUACAO = 'I',\n"
           "       NUMERO_NOTA_ENTRADA = :nota\n"
           " WHERE ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE;\n" +
           std::string(contador ? "UPDATE MERIX_MAT.NOTA_SAIDA_SEQUENCIA\n"
                                  "   SET SEQUENCIA_NOTA = :nota\n"
                                  " WHERE CODIGO_EMPRESA = :empresa\n"
                                  "   AND SEQUENCIA_NOTA < :nota;\n"
                                : "") +
           extra + "COMMIT;\n"
           "END;";
}

// ---------------------------------------------------------------------------------------------
// The run.

bool Devolucao::Grava() const {
    // 'I' is the state BlocoGravacao sets, so a return already recorded is printed again without a
    // second write. An empty state counts as still to be recorded.
    const std::string s = Texto("SITUACAO_DEVOLUCAO");
    return s != "I" && s != "C";
}

// Type 'J' takes the 14-digit layout: 12345678000190 becomes 12.345.678/0001-90. Any other type,
// including an empty one, takes the 11-digit layout: 12345678901 becomes 123.456.789-01. Nothing
// checks the length, so an empty number leaves only the punctuation "..-".
std::string DocumentoCliente(const std::string& tipoPessoa, const std::string& cgc) {
    auto c = [&](int i, int n) { return Rotinas::Copia(cgc, i, n); };
    if (tipoPessoa != "J") return c(1, 3) + "." + c(4, 3) + "." + c(7, 3) + "-" + c(10, 2);
    return c(1, 2) + "." + c(3, 3) + "." + c(6, 3) + "/" + c(9, 4) + "-" + c(13, 2);
}

// Closes first, so the same query object can be used again. The value is bound after the text is
// set, because the parameter comes from that text.
void AbrePorDevolucao(db::Query& q, const std::string& sql, const char* parametro, const db::Value& chave) {
    q.Close();
    q.DatabaseName = "Data_Base";
    q.SQL.Clear();
    q.SQL.setText(sql);
    q.ParamByName(parametro).AsVariant(chave);
    q.Open();
}

// Finds the one layout that serves all selected returns; a null result means the calling form
// prints them itself.
LayoutDevolucao Destino(const std::vector<std::pair<int, LayoutDevolucao>>& entregas, LayoutDevolucao outros,
                        const std::string& comentario) {
    if (entregas.empty() && !outros) return nullptr;
    // The first entry with the company's code wins, and companies not listed fall to outros, which
    // may be null.
    auto destino = [&](double empresa) -> LayoutDevolucao {
        for (const auto& [codigo, layout] : entregas)
            if (empresa == codigo) return layout;
        return outros;
    };
    db::Query empresas("Data_Base");
    empresas.SQL.setText(ConsultaEmpresas(comentario));
    empresas.Open();
    // A set keeps each layout once, and null counts as a layout of its own. If companies 1 and 2
    // lead to the same layout the job goes on; if company 3 has none, the set holds two values and
    // the job is refused.
    std::set<LayoutDevolucao> destinos;
    for (; !empresas.Eof(); empresas.Next()) destinos.insert(destino(empresas.FieldByName("codigo_empresa").AsFloat()));
    empresas.Close();
    // A return without sold invoices has no company: it reads as company 0.
    if (destinos.empty()) destinos.insert(destino(0));
    if (destinos.size() > 1) {
        ui::Messages::MessageBox(
            "As devoluções selecionadas são de empresas impressas em formulários diferentes: selecione as devoluções "
            "de um formulário por vez.",
            "Informação", ui::MB_OK | ui::MB_ICONINFORMATION);
        // Stops before the printer is opened, so a mixed selection prints nothing and writes
        // nothing.
        ui::Abort();
    }
    return *destinos.begin();
}

// Drives the whole job. The stages depend on each other: choice of layout, printer settings,
// heading query, then for each return its number, its pages and its write-back.
void ImprimeDevolucoes(TF_Devolucao_Nota_Saida& janela, print::TRDprint& rd, const FormularioDevolucao& f) {
    // Once the other layout has done the job, Abort must leave this function, or the same returns
    // would be printed a second time here.
    if (LayoutDevolucao destino = Destino(f.entregas, f.outros, f.cabecalho.comentario)) {
        destino(&janela, &rd);
        ui::Abort();
    }
    if (f.dialogo && !janela.PrintDialog1.Execute()) return;

    // Settings go in before Abrir. The optional ones are touched only when the form gives a value,
    // so the printer component otherwise keeps its own.
    rd.TamanhoQteLinhas = f.linhas;
    rd.TamanhoQteColunas = f.colunas;
    if (f.lpp) rd.TamanhoQteLPP = *f.lpp;
    if (f.fonte) rd.FonteTamanhoPadrao = *f.fonte;
    if (f.spooler) rd.UsaGerenciadorImpr = *f.spooler;
    if (f.preview) rd.OpcoesPreview.Preview = true;
    impressao::TrabalhoNotas trabalho(rd);
    rd.Abrir();
    // A cancelled set-up leaves no page and writes nothing (TrabalhoNotas).
    if (f.setup && !rd.Setup() && f.setupEncerra) ui::Abort();

    db::Query cabecalho("Data_Base");
    // A form's own statement must return the column names read below and have no parameters, since
    // none are bound for it.
    if (!f.consulta.empty()) cabecalho.SQL.setText(f.consulta);
    else {
        db::Query propriedade("Data_Base");
        propriedade.SQL.setText(ConsultaPropriedade());
        propriedade.ParamByName("propriedade").AsFloat(janela.IdPropriedadeRural);
        if (f.propriedade) propriedade.Open();
        OpcoesCabecalho opcoes = f.cabecalho;
        // The property's address is used only if the form wants it and a row was found. Otherwise
        // the query selects the client's columns and has no P_ parameters to fill.
        opcoes.propriedade = f.propriedade && !propriedade.Eof();
        cabecalho.SQL.setText(ConsultaCabecalho(opcoes));
        if (opcoes.propriedade) {
            const std::pair<const char*, const char*> valores[] = {{"P_ENDERECO", "endereco"}, {"P_BAIRRO", "bairro"},
                                                                   {"P_INSCRICAO", "inscricao_produtor"},
                                                                   {"P_CIDADE", "cidade"}, {"P_CEP", "cep"}, {"P_UF", "uf"}};
            for (const auto& [parametro, coluna] : valores)
                cabecalho.ParamByName(parametro).AsString(propriedade.FieldByName(coluna).AsString());
        }
        // Closed only now because the loop above still reads its row; the heading query has the
        // values as bound strings.
        propriedade.Close();
    }
    cabecalho.Open();
    cabecalho.First();

    const bool alocada = f.numeracao == Numeracao::Alocada;
    // Read once for the job. Under form control no number is drawn: the stored one is printed, or
    // the entry invoice's number if none is stored.
    const bool controla = [&] {
        if (!alocada || !f.controlaFormulario) return false;
        db::Value v = U_MERIX::BuscaConfig("controla_formulario");
        return !v.isNull() && v.asFloat() != 0;
    }();
    // The company's counter belongs to forms without a series, so a form with one gets a block
    // that leaves it untouched.
    const std::string bloco = BlocoGravacao(f.cabecalho.comentario, f.serie.empty() && f.contador, f.gravacaoExtra);
    const std::string blocoSemContador = BlocoGravacao(f.cabecalho.comentario, false, f.gravacaoExtra);
    while (!cabecalho.Eof()) {
        // Refers to the heading query's current row, so it is valid only until Next moves that
        // row.
        Devolucao d{janela, rd, cabecalho, 0, {}, f.cabecalho.comentario};
        const double empresa = d.Valor("CODIGO_EMPRESA");
        const std::string entrada = d.Texto("SITUACAO");
        // Both states must allow the write. The test for an empty state is needed because find
        // returns 0, not npos, for an empty string, which would otherwise count as a listed state.
        const bool grava =
            d.Grava() && (entrada.empty() || f.entradaSemGravacao.find(entrada) == std::string::npos);
        // The entry invoice's number is the starting value; the branches below replace it where
        // the form has numbers of its own.
        d.numero = d.Valor("NOTA_ENTRADA");
        const bool semSorteio =
            !f.tiposSemSorteio.empty() && std::find(f.tiposSemSorteio.begin(), f.tiposSemSorteio.end(),
                                                    d.Texto("TIPO_NOTA")) != f.tiposSemSorteio.end();
        if (alocada && !semSorteio) {
            // A number is drawn only when its write-back will record it; a reprint prints the
            // number the form was first printed with.
            if (grava && !controla)
                d.numero = f.serie.empty() ? trabalho.Sorteia(empresa, f.regraSeisDigitos) : trabalho.SorteiaSerie(empresa, f.serie);
            else if (!d.Campo("NUMERO_NOTA_ENTRADA").IsNull()) d.numero = d.Valor("NUMERO_NOTA_ENTRADA");
        }
        // Number and document must be filled before imprime, since the form prints both.
        d.documento = DocumentoCliente(d.Texto("TIPO_PESSOA"), d.Texto("CGC_CLIENTE"));
        f.imprime(d);

        impressao::Gravacao gravacao;
        if (grava) {
            // Copied out of the row because the write-back may run after the query has moved on;
            // for the same reason the lambda captures by value.
            const db::Value chave = d.Chave();
            const double nota = d.numero;
            const bool nomeia = f.nomeiaFalha;
            gravacao = {[sql = semSorteio ? blocoSemContador : bloco, chave, nota, empresa, nomeia] {
                            db::Query q("Data_Base");
                            q.SQL.setText(sql);
                            q.ParamByName("ID_DEVOLUCAO_CLIENTE").AsVariant(chave);
                            // The number is carried as a double, so it is rounded to the nearest
                            // integer instead of being cut.
                            q.ParamByName("nota").AsInteger(std::llround(nota));
                            // Blocks without the counter have no :empresa, so it is looked up
                            // before it is bound.
                            if (q.Params.FindParam("empresa")) q.ParamByName("empresa").AsFloat(empresa);
                            try {
                                q.ExecSQL();
                            } catch (const std::exception& e) {
                                if (!nomeia) throw;
                                // The block is undone whole: the return stays as it was (the job
                                // then says what became of its pages).
                                throw std::runtime_error("A devolução " + chave.asString() + " (nota " +
                                                         impressao::TextoNumero(nota) +
                                                         ") não foi gravada: " + e.what());
                            }
                        },
                        nota};
        }
        if (gravacao) gravacao.documento = impressao::NomeDaNota(d.Campo("NUMERO_NOTA_ENTRADA").AsVariant(), d.Chave());
        // Called for each return, also with an empty Gravacao when there is nothing to record.
        trabalho.NotaConcluida(std::move(gravacao));
        cabecalho.Next();
        // A page break goes only between returns, so the last one is not followed by a blank page.
        if (!cabecalho.Eof()) rd.Novapagina();
    }
    cabecalho.Close();
    trabalho.Fecha();
}

// Fills the client block from the heading row. The address fields already hold the property's or
// the client's values, as that choice was made when the query was built.
void ImprimeCliente(const Devolucao& d, const QuadroCliente& q) {
    const std::string natureza = Rotinas::Copia(d.Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 40);
    if (q.fonteNatureza.empty()) d.Imp(q.natureza, natureza);
    else d.ImpF(q.natureza, natureza, q.fonteNatureza);
    d.Imp(q.cfop, d.Texto("CODIGO_NATUREZA_OPERACAO"));
    d.Imp(q.nome, d.Texto("RAZAO_SOCIAL_CLIENTE"));
    d.Imp(q.documento, d.documento);
    d.Imp(q.emissao, d.Texto("DATA_EMISSAO"));
    d.Imp(q.endereco, d.Texto("ENDERECO_CLIENTE"));
    d.Imp(q.bairro, d.Texto("BAIRRO_CLIENTE"));
    d.Imp(q.cep, d.Texto("CEP_CLIENTE"));
    d.Imp(q.entrada, d.Texto("DATA_ENTRADA"));
    d.Imp(q.cidade, d.Texto("CIDADE_CLIENTE"));
    d.Imp(q.fone, d.Texto("FONE_CLIENTE"));
    d.Imp(q.uf, d.Texto("UF_CLIENTE"));
    d.Imp(q.inscricao, d.Texto("INSCRICAO_ESTADUAL_CLIENTE"));
    // HORA_ENTRADA is selected only with the horaEntrada option, so the column is read only for a
    // form that gives it a position.
    if (q.hora.linha > 0) d.Imp(q.hora, d.Texto("HORA_ENTRADA"));
}

// Fills two rows of five boxes that share their columns. With substituicao off the two
// substitution boxes show a fixed 0,00, and their columns need not be in the heading query.
void ImprimeTotais(const Devolucao& d, const QuadroTotais& q, bool substituicao) {
    const char* m = "###,###,##0.00";
    // The freight box prints the entry invoice's freight.
    const std::string valores[2][5] = {
        {d.Formata(m, "BASE_ICMS"), d.Formata(m, "IMPOSTO_ICMS"),
         substituicao ? d.Formata(m, "BASE_ICMS_SUBSTITUICAO") : "0,00",
         substituicao ? d.Formata(m, "IMPOSTO_ICMS_SUBSTITUICAO") : "0,00", d.Formata(m, "TOTAL_PRODUTOS")},
        {d.Formata(m, "FRETE"), "0,00", d.Formata(m, "DESPESAS_ACESSORIAS"), d.Formata(m, "VALOR_TOTAL_IPI"),
         d.Formata(m, "VALOR_TOTAL")}};
    // Each pass prints one column of both rows: the first puts BASE_ICMS above FRETE, the last
    // TOTAL_PRODUTOS above VALOR_TOTAL.
    for (int c = 0; c < 5; ++c) {
        d.rd.Imp(q.linha1, q.colunas[c], valores[0][c]);
        d.rd.Imp(q.linha2, q.colunas[c], valores[1][c]);
    }
}

void ImprimeTransporte(const Devolucao& d, const QuadroTransporte& q) {
    // A width of zero prints the weight as formatted; any other aligns it right in that many
    // columns.
    auto peso = [&](const char* campo) {
        const std::string t = d.Formata(q.mascaraPeso, campo);
        return q.larguraPeso ? Rotinas::AlinhaDireita(t, q.larguraPeso) : t;
    };
    // Without a carrier the heading query supplies 'O PROPRIO' as the name, while the other
    // carrier columns come back empty.
    d.Imp(q.transportadora, d.Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
    d.Imp(q.tipoFrete, d.Texto("TIPO_FRETE"));
    d.ImpF(q.placa, d.Texto("PLACA_VEICULO"), print::comp12);
    d.Imp(q.cgc, d.Texto("CGC_TRANSPORTADORA"));
    d.Imp(q.endereco, d.Texto("ENDERECO_TRANSPORTADORA"));
    d.Imp(q.cidade, d.Texto("CIDADE_TRANSPORTADORA"));
    d.Imp(q.uf, d.Texto("UF_TRANSPORTADORA"));
    d.Imp(q.inscricao, d.Texto("INSCRICAO_ESTADUAL_TRANSP"));
    d.Imp(q.volumes, d.Texto("QUANTIDADE_VOLUMES"));
    d.Imp(q.especie, d.Texto("ESPECIE_VOLUMES"));
    d.Imp(q.bruto, peso("PESO_BRUTO"));
    d.Imp(q.liquido, peso("PESO_LIQUIDO"));
}

// ---------------------------------------------------------------------------------------------
// The item area.

void ImprimeItem(Devolucao& d, db::Query& itens, int linha, const ColunasItens& c,
                 const std::function<void(const std::string&)>& observacao) {
    using impressao::Formata;
    using Rotinas::PreencheEsquerda;
    // A column of zero leaves the field out, which is how a form without a certain box switches it
    // off.
    auto imp = [&](int coluna, const std::string& texto) {
        if (coluna > 0) d.rd.Imp(linha, coluna, texto);
    };
    auto campo = [&](const char* nome) -> const db::Field& { return itens.FieldByName(nome); };
    // Three kinds of row are told apart by two columns: a product has a code, a discount has
    // neither code nor OBSERVACAO, and a remark has only OBSERVACAO.
    if (!campo("CODIGO_PRODUTO").IsNull()) {
        imp(c.codigo, PreencheEsquerda(Formata(c.mascaraCodigo, campo("CODIGO_PRODUTO")), c.larguraCodigo));
        imp(c.descricao, Rotinas::Copia(campo("DESCRICAO_PRODUTO").AsString(), 1, c.larguraDescricao));
        imp(c.quantidade, PreencheEsquerda(Formata("00#.###", campo("QUANTIDADE")), c.larguraQuantidade));
        imp(c.classificacao, Rotinas::Copia(campo("CLASSIFICACAO_FISCAL").AsString(), 1, c.larguraClassificacao));
        imp(c.situacao, campo("CODIGO_SITUACAO_TRIBUTARIA").AsString());
        imp(c.unidade, Rotinas::Copia(campo("CODIGO_UNIDADE_MEDIDA").AsString(), 1, 3));
        imp(c.peso, PreencheEsquerda(Formata("#,###,###.000", campo("PESO")), c.larguraPeso));
        imp(c.unitario, PreencheEsquerda(Formata("###,###,##0.00", campo("VALOR_UNITARIO")), 10));
        imp(c.total, PreencheEsquerda(Formata("###,###,##0.00", campo("VALOR_TOTAL_PRODUTO")), 10));
        imp(c.aliquota, Formata(c.mascaraAliquota, campo("ALIQUOTA_ICMS")));
    } else if (campo("OBSERVACAO").IsNull()) {
        // Discounts use their own columns if the form sets them and otherwise the product's
        // description and total columns. An amount of zero or less is left blank while its text
        // still prints.
        imp(c.descontoDescricao ? c.descontoDescricao : c.descricao,
            Rotinas::Copia(campo("DESCRICAO_PRODUTO").AsString(), 1, 40));
        if (campo("VALOR_DESCONTO").AsFloat() > 0)
            imp(c.descontoValor ? c.descontoValor : c.total,
                PreencheEsquerda(Formata("#,0.00;0", campo("VALOR_DESCONTO")), 10));
    } else {
        // The caller decides what a remark does, because only it can move its own line counter;
        // ImprimeItem has just a copy of the line.
        observacao(campo("OBSERVACAO").AsString());
    }
}

int ImprimeItens(Devolucao& d, db::Query& itens, int& linha, const ColunasItens& c) {
    int contagem = 0;
    for (itens.First(); !itens.Eof(); itens.Next()) {
        ++linha;
        ++contagem;
        ImprimeItem(d, itens, linha, c, [&](const std::string& texto) {
            // Its further lines take rows of their own, not counted.
            int naoContadas = 0;
            impressao::ImprimeTextoLinhas(d.rd, texto, linha, naoContadas, c.textoLinhas);
        });
    }
    return contagem;
}

// Leaves one empty line, then prints pieces of the given width. With width 60, a text of 130
// characters takes three lines, the first two below the starting line, and returns 3. An empty
// text returns 0 but has still moved the line by one. The width must be above zero, or the rest
// never gets shorter and the loop does not end.
int ImprimeObservacoes(Devolucao& d, int& linha, int largura, int coluna) {
    ++linha;
    std::string resto = Rotinas::TiraEspacos(U_MERIX::JuntaLinhas(d.Texto("OBSERVACOES")));
    int pecas = 0;
    while (!resto.empty()) {
        ++linha;
        ++pecas;
        d.rd.Imp(linha, coluna, Rotinas::Copia(resto, 1, largura));
        resto = Rotinas::Copia(resto, largura + 1, Rotinas::Comprimento(resto));
    }
    return pecas;
}

int ImprimeReferencias(Devolucao& d, int primeira, int ultima, int coluna) {
    db::Query q;
    AbrePorDevolucao(q, ConsultaReferencias(d.comentario), "ID_DEVOLUCAO_CLIENTE", d.Chave());
    if (q.Eof()) return primeira;
    d.rd.Imp(primeira, coluna, "ENTRADA DEVOLUCAO REFERENTE A:");
    int linha = primeira + 1;
    for (; linha <= ultima && !q.Eof(); ++linha, q.Next())
        d.rd.Imp(linha, coluna,
                 "NOTA FISCAL Nro. " + q.FieldByName("NOTA_SAIDA").AsString() + " EMITIDA EM: " +
                     q.FieldByName("DATA_EMISSAO").AsString());
    return linha;
}

// Prints the products again in a second list, with a query of its own. The remark callback is
// empty because only rows with a product code reach ImprimeItem.
void ImprimeListaInferior(Devolucao& d, int linha, const ColunasItens& c) {
    db::Query itens;
    AbrePorDevolucao(itens, ConsultaItens(d.comentario), "ID_DEVOLUCAO_CLIENTE", d.Chave());
    for (; !itens.Eof(); itens.Next()) {
        // Moves on for every row, so one without a product code leaves its line empty.
        ++linha;
        if (!itens.FieldByName("CODIGO_PRODUTO").IsNull()) ImprimeItem(d, itens, linha, c, [](const std::string&) {});
    }
}

}  // namespace devolucao
