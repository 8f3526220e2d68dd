// Routines of the staff and livestock registration: the PIS/PASEP check of MERIX, the copy of one
// employee's rights onto another of MERIX_RH.PKG_FUNCIONARIO and the RUC check digit of
// MERIX_VEN.PKG_ENTIDADE.
#include "erpdb/packages/Packages.h"

namespace erpdb::packages {

namespace {

// 1 when the text's digits are eleven and the last is the PIS/PASEP check digit of the first ten, else 0.
int64_t pisValido(const std::string& texto) {
    // Keeps the digits alone, so punctuation in the text does not matter: "123.45678.90-0" is
    // checked as 12345678900.
    std::string d;
    for (char c : texto)
        if (c >= '0' && c <= '9') d += c;
    // The length test keeps the indexing below within the string. Eleven zeros need their own
    // refusal because they would pass the arithmetic: the sum is 0, 11 - 0 gives 11, that becomes
    // 0 and matches the last digit.
    if (d.size() != 11 || d == std::string(11, '0')) return 0;
    // One weight for each of the first ten digits, left to right; the check digit itself is not
    // weighted.
    static const int pesos[] = {3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    // For 12345678900 the products are 3, 4, 27, 32, 35, 36, 35, 32, 27 and 0, which sum to 231.
    int soma = 0;
    for (int i = 0; i < 10; ++i) soma += (d[size_t(i)] - '0') * pesos[i];
    // A remainder of 0 gives 11 and a remainder of 1 gives 10, neither of which is a single digit,
    // so both become 0. With the sum 231 the remainder is 0, the digit is 0, and 12345678900 is
    // accepted; 10000000008 is accepted too, since its sum of 3 gives 11 - 3 = 8.
    int digito = 11 - soma % 11;
    if (digito >= 10) digito = 0;
    return digito == d[10] - '0' ? 1 : 0;
}

// The rights of an employee record: what the copy takes from the source.
const char* const kDireitos[] = {
         "VISUALIZAR_REGIOES", "LIBERAR_VENDA", "LIBERAR_DESCONTO", "VISUALIZAR_PEDIDOS", "ALTERAR_PEDIDOS",
         "DESBLOQUEIO_TABELA_PRECO", "CANCELAR_PEDIDO", "ALTERAR_REGIAO_VENDA", "OBSERVACAO_SIGILOSA",
         "PERMITE_VISUALIZAR_COMISSAO", "VISUALIZA_FRETE_PEDIDO", "VISUALIZA_PERC_LIMITE_PEDIDO",
         "ALTERA_PEDIDO_APROVADO", "PERMITE_DESATIVAR_VALIDACAO", "VISUALIZA_PEDIDOS_USUARIO",
         "LIBERA_PEDIDO_SEM_SINTEGRA", "PERMITE_INCLUIR_AGENTE", "PERMITE_CLIENTE_DEV_ROMANEIO",
         "LIBERA_CARREGAMENTO_DIVERGENTE", "PERMITE_LIBERAR_CARGA_EXP", "PERMITE_PREC_FORA_FX_LIBERACAO",
         "PERMITE_LIBERAR_PRECO_VENDA", "PERMITE_REABRIR_PEDIDO", "PERMITE_GERAR_ROM_TELA_PEDIDO",
         "PERMITE_DESATIVAR_COTA", "VERIFICA_ESTOQUE", "VISUALIZAR_TITULO_PAGAR", "VISUALIZAR_TITULO_RECEBER",
         "ALTERAR_TITULO", "ALTERAR_PARAMETRO_FINANCEIRO", "APROVACAO_PAGAMENTO", "LIBERA_TITULO_APROVACAO",
         "LIBERAR_BLOQUEIOS", "ALTERAR_MOVIMENTO_BANCARIO", "ALTERAR_DATA_BASE_LIQUIDACAO",
         "ALTERAR_DISTRIBUICAO", "PERMITE_DESFAZER_REMESSA_BANC", "PERMITE_EXCLUIR_INSTRUCOES",
         "PERMITE_EXCLUIR_OCORRENCIA", "PERMITE_EXCLUIR_DISTRIB_FIN", "PERMITE_ALTERAR_CONTA_BANCARIO",
         "CANCELAR_LIQUIDACAO", "AJUSTAR_LIMITE_CLIENTE", "PERM_AJUSTAR_LIMITE_CONGELADO",
         "PERMITE_BLOQ_MANUAL_CLIENTE", "LIBERAR_EXPEDICAO", "EXCLUIR_REQUISICAO", "PERMITE_EXPEDICAO_MANUAL",
         "VISUALIZA_PESO_CONTA_CORRENTE", "PERMITE_ALTERAR_CONTA_CORRENTE", "VISUALIZA_CRITERIO_EXPEDICAO",
         "ALTERAR_EMPENHO_SOLICIT_COMPRA", "PERMITE_PRORROGAR_ENTR_VENC", "PERMITE_ALTERAR_REQUISICAO",
         "REQ_TODOS_PROD_ALMOXARIFADO", "PERMITE_ESTORNO_EXPEDICAO", "PERMITE_REABRIR_REQ_PRODUTO",
         "PERMITE_ESTORNO_FECH_EXPEDICAO", "CODBAR_MANUAL_EXPEDICAO", "CODBAR_MANUAL_DEV_FISICA",
         "LIBERAR_REQUISICAO_BLOQUEADA", "IMPRIMIR_ETIQUETA_DESOSSA", "IMPRIMIR_ETIQUETA_MIUDOS",
         "IMPRIMIR_ETIQUETA_TENDAL", "UTILIZA_PESO_PADRAO", "ENCERRAR_ORDEM_PRODUCAO",
         "PERMITE_ALTERAR_TARA_PRODUTO", "PERMITE_PESAGEM_DESOSSA_MANUAL", "IMPRIMIR_ETIQUETA_EMBUTIDOS",
         "PERMITE_PESAGEM_QUARTEIO_MAN", "IMPRIMIR_ETIQ_INDUSTRIALIZADO", "PERMITIR_PESAGEM_DESOSSA_AUT",
         "PERMITE_REIMPRESSAO_ETIQUETAS", "PERMITE_IMP_ETQ_MAN_BRINCO", "PESAGEM_DESOSSA_LEITOR",
         "PESAGEM_DESOSSA_MANUAL", "PESAGEM_PRODUTO_MANUAL", "PERMITE_ALTERAR_DATA_IMPRESSA",
         "PERMITE_ALTERAR_LOTE_IMP_EQTA", "SOLICITA_SENHA_ALTERA_LOTE", "PERMITE_IMPRESSAO_2_VIA",
         "PERMITE_MONTAR_PALLET_MISTO", "PERMITE_DIGIT_MANUAL_CRACHA", "PERMITE_ENDERECAMENTO_MANUAL",
         "PERMITE_REORGANIZAR_SEQ_ABATE", "VISUALIZA_BENS_PATRIMONIAIS", "VISUALIZA_BENS_EQUIPAMENTOS",
         "VISUALIZA_BENS_VEICULOS", "PERMITE_CANCELAR_CALCULO_RH", "PERMITE_ALTERAR_PARAMETROS_NFE",
         "PERMITE_OPERACAO_EMISSOR_NFE", "MODO_EMISSAO_DOCUMENTO_EDOC", "ALTERAR_NOTA_SAIDA",
         "ALTERAR_VALOR_NOTA", "CTE_PERMITIR_FATURAR", "PERMISSAO_ORDEM_COMPRA_GADO", "LIBERAR_ACERTO",
         "IMPRIMIR_PESAGEM_CARCACA", "PERMITE_LIBERAR_PES_CARCACA", "VISUALIZA_RASTREABILIDADE",
         "PERMITE_ALTERAR_PRECOS_LOTE", "PERMITE_ACOMPANHAR_PESO_ABATE", "PERMITE_BLOQUEAR_PROPRIEDADE",
         "ALTERAR_PROGRAMA_BONUS", "PERMITE_PESOMANUAL_RECEBIMENTO", "PERMITE_RECEPCIONAR_ESPECIE",
         "ALTERAR_VALOR_NEGOCIADO", "CANCELAR_ORDEM_COMPRA_GADO", "ALTERA_TAB_DESCONTO_GADO",
         "PERMITE_BAIXA_CARCACA_MANUAL", "PERMITE_DESFAZER_FRETE_GADO", "PERMITE_ALTERAR_KM_NEGOCIADO",
         "PERMITE_DESATIVAR_PISTOLA_AUT", "PERMITE_ENCER_LOTE_ACOMP_ABATE", "PERMITE_PESAGEM_FETO_MANUAL",
         "PESO_MANUAL", "OBRIGA_NUMERO_CAIXA_RECEPCAO", "ALTERAR_LANCAMENTO_CONTABIL",
         "IMPRIME_RECEPCAO_PRODUTO", "LIBERAR_REQUISICAO_EPI", "ENCERRAR_ITEM_EXPEDICAO",
         "PERMITIR_PESAGEM_RECEPCAO_AUT", "PERMITE_ESTORNAR_RECEPCAO", "PERMITE_EFETIVAR_PRE_CAD_ENTID",
         "PERMITE_AJUSTE_TOLERANCIA", "PERMITE_ENCERRAR_ROMANEIO_EXP", "PERMITE_INF_QTDE_GANCHOS_ROMAN",
         "PERMITE_INF_QTDE_PALLET_ROMAN", "PERMITE_BLOQUEAR_ENTIDADE", "PERMITE_DESBLOQUEAR_ENTIDADE",
         "PERMITE_DESFAZER_DEV_PEDIDO", "PERMITE_FECHAMENTO_FRETE_VENDA", "PERMITE_ALTERAR_TABELA_PAUTA",
         "ALTERAR_VALOR_DEV_NF_SAIDA", "PERMITE_ALTERAR_ROM_INTEGRADO", "PERMITE_ALTERAR_DADOS_SEGURO",
         "MODO_ALTERACAO_COMISSAO", "APROVACAO_PEDIDO", "APROVACAO_MODO", "LIBERACAO_MODO",
         "APROVACAO_ORCAMENTO", "ALTERA_BALANCAO", "PERMITE_ESTORNAR_PRODUCAO", "ESTORNAR_PRODUCAO_LEITOR",
         "ESTORNAR_PRODUCAO_MANUAL", "CTE_PERMITIR_LANCAR_DESCONTO",
};

}  // namespace

void registerPkgFuncionario(db::Registry& reg) {
    db::Routine valida;
    valida.name = "MERIX.VALIDA_PIS";
    valida.isFunction = true;
    valida.resultType = db::FieldType::Integer;
    valida.params = {in("PIS", db::FieldType::String)};
    valida.body = [](db::Connection&, std::vector<db::Value>& args) {
        // A null argument answers 0, like an invalid number, so a caller of the function gets 1 or
        // 0 and need not handle null.
        return db::Value(args.at(0).isNull() ? int64_t(0) : pisValido(args.at(0).asString()));
    };
    reg.add(valida);

    // The source's rights written over the destination's; an unknown code of either is refused.
    db::Routine copia;
    copia.name = "MERIX_RH.PKG_FUNCIONARIO.COPIAR_DADOS_FUNCIONARIO";
    copia.params = {in("P_FUNCIONARIO_ORIGEM", db::FieldType::Float), in("P_FUNCIONARIO_DESTINO", db::FieldType::Float)};
    // Works in two steps: both codes are looked up first, then one UPDATE writes all the rights.
    // Employee columns outside kDireitos keep the destination's values.
    copia.body = [](db::Connection& conn, std::vector<db::Value>& args) {
        db::ParamList p;
        p.add("ORIGEM", args.at(0));
        p.add("DESTINO", args.at(1));
        // Both checks have to come before the UPDATE. With an unknown source its subqueries would
        // find no row and set the destination's rights to null; with an unknown destination it
        // would change nothing and raise no error.
        for (const char* k : {"ORIGEM", "DESTINO"}) {
            db::ParamList um;
            // Wrapping the literal in std::string makes this a comparison of text; two const char
            // pointers would be compared by address.
            um.add("C", k == std::string("ORIGEM") ? args.at(0) : args.at(1));
            // The query selects the constant 1, so a null result can only mean that no row
            // matched. A null code ends here as well, because an SQL comparison with null is never
            // true.
            if (queryValue(conn, "SELECT 1 FROM MERIX_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = :C", &um).isNull())
                throw db::OraError(20001, "ORA-20001: Funcionário não encontrado.");
        }
        // Builds one assignment per right, such as "LIBERAR_VENDA = (SELECT O.LIBERAR_VENDA FROM
        // ... = :ORIGEM)", with a comma before each one but the first. Column names cannot be
        // bound, so they are joined into the text; they come from the fixed list kDireitos, while
        // the two codes stay bind parameters.
        std::string sets;
        for (const char* c : kDireitos)
            sets += std::string(sets.empty() ? "" : ", ") + c + " = (SELECT O." + c +
                    " FROM MERIX_RH.FUNCIONARIO O WHERE O.CODIGO_FUNCIONARIO = :ORIGEM)";
        // A single statement changes the rights together, so the destination is not left with part
        // of them. Rights that are null in the source overwrite the destination's values too.
        conn.exec("UPDATE MERIX_RH.FUNCIONARIO SET " + sets + " WHERE CODIGO_FUNCIONARIO = :DESTINO", &p);
        return db::Value();
    };
    reg.add(copia);

    // The modulus-11 check digit of a text's digits (weights 2 to 9 from the right, repeating); 0
    // where the remainder leaves 10 or 11.
    db::Routine dv;
    dv.name = "MERIX_VEN.PKG_ENTIDADE.PA_CALCULAR_DV_11_A";
    dv.isFunction = true;
    dv.resultType = db::FieldType::Integer;
    dv.params = {in("P_NUMERO", db::FieldType::String)};
    // Walks the text from its last character to its first. For "1234" the sum is 4*2 + 3*3 + 2*4 +
    // 1*5 = 30, the remainder by 11 is 8, and the digit is 11 - 8 = 3.
    dv.body = [](db::Connection&, std::vector<db::Value>& args) {
        // Null in gives null out, unlike a text without digits: that one leaves the sum at 0 and
        // returns 0.
        if (args.at(0).isNull()) return db::Value();
        const std::string t = args.at(0).asString();
        int soma = 0, peso = 2;
        for (auto c = t.rbegin(); c != t.rend(); ++c) {
            // A skipped character does not advance the weight, so "12.34" and "1234" give the same
            // digit.
            if (*c < '0' || *c > '9') continue;
            soma += (*c - '0') * peso;
            // The eighth digit from the right takes weight 9 and the ninth starts again at 2.
            peso = peso == 9 ? 2 : peso + 1;
        }
        const int d = 11 - soma % 11;
        return db::Value(int64_t(d >= 10 ? 0 : d));
    };
    reg.add(dv);

    // The level of a cost object's classification: its number of parts after the first ("1.01" is 1).
    db::Routine nivel;
    nivel.name = "MERIX_GER.PKG_OBJETO_CUSTO_FUNCIONARIO.NIVEL";
    nivel.isFunction = true;
    nivel.resultType = db::FieldType::Integer;
    nivel.params = {in("P_CLASSIFICACAO", db::FieldType::String)};
    // Counts the dots without checking what stands between them: "1" gives 0 and "1.01.003" gives
    // 2. A null classification counts as level 0.
    nivel.body = [](db::Connection&, std::vector<db::Value>& args) {
        if (args.at(0).isNull()) return db::Value(int64_t(0));
        int64_t n = 0;
        for (char c : args.at(0).asString()) n += c == '.';
        return db::Value(n);
    };
    reg.add(nivel);
}

}  // namespace erpdb::packages
