/*
 * Prints Dulvero's stand-alone invoices in two item layouts, chosen by the flag novo, which adds
 * the IPI columns to both query and paper. ImprimeNotas reads the rural property chosen in the
 * window, builds the invoice query around it and passes page settings and callbacks to
 * ImprimeNotasAvulsas. ImprimeNota then prints an invoice: header, first receivable title, items
 * with their fiscal observations, body text, totals, carrier and footer. Row and line count live
 * in a Folhas object shared by the item loop and the change of sheet, so both must be up to date
 * before transporta runs.
 */
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Dulvero.h"

#include <algorithm>
#include <optional>

#include "framework/Rotinas.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/printing/U_Impressao_Nota_Dulvero_Comum.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Comum.h"
#include "platform/db/DisplayFormat.h"

using namespace avulsa;
using ::dulvero::Percentual;
using impressao::Formata;
using Rotinas::AlinhaDireita;
using Rotinas::Copia;

namespace {

constexpr const char* kValor = "###,###,##0.00";
constexpr int kLinhasFolha = 14;

// The rural property chosen in the window: its address block serves every invoice of the run.
struct Propriedade {
    // An empty cnpj is allowed: the query then keeps the client's own CGC.
    std::string endereco, bairro, inscricao, cidade, cep, uf, cnpj;
};

std::optional<Propriedade> LePropriedade(double id) {
    db::Query q("Data_Base");
    // A missing bairro, cidade or uf comes back as a dot, while endereco, cep and cnpj have no
    // substitute. The state registration is preferred, and the producer's registration stands in
    // when it is null.
    q.SQL.Add("select endereco, nvl(bairro, '.') bairro, nvl(inscricao_estadual, inscricao_produtor) inscricao_produtor, ");
    q.SQL.Add("       nvl(cidade, '.') cidade, cep, nvl(uf, '.') uf, cnpj ");
    q.SQL.Add("  from merix_coop.propriedade_rural ");
    q.SQL.Add(" where sequencial_propriedade = :propriedade ");
    q.ParamByName("propriedade").AsFloat(id);
    q.Open();
    // No property found is a normal case: the invoices then carry the client's own address.
    if (q.Eof()) return std::nullopt;
    auto t = [&](const char* nome) { return q.FieldByName(nome).AsString(); };
    return Propriedade{t("endereco"), t("bairro"), t("inscricao_produtor"), t("cidade"), t("cep"), t("uf"), t("cnpj")};
}

// The invoices of the selection, the address block from the property (bound, never spliced
// into the statement) when there is one.
std::string ConsultaNotasDulvero(const std::optional<Propriedade>& p) {
    // Both address variants use the same column aliases, so the printing code need not know which
    // one was chosen. An invoice without a carrier or client type is still selected thanks to the
    // outer joins, but one without a matching client or order category is not.
    std::string s =
        "SELECT NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA.CODIGO_EMPRESA, NOTA_SAIDA.NOTA_SAIDA, NOTA_SAIDA.SITUACAO,\n"
        "       NOTA_SAIDA.SEQUENCIAL_PEDIDO, NOTA_SAIDA.DATA_EMISSAO, NOTA_SAIDA.DATA_SAIDA, NOTA_SAIDA.TOTAL_PRODUTOS,\n"
        "       NOTA_SAIDA.VALOR_TOTAL, NOTA_SAIDA.FRETE, NOTA_SAIDA.VALOR_IPI, NOTA_SAIDA.OBSERVACOES_CORPO,\n"
        "       NOTA_SAIDA.QUANTIDADE_VOLUMES, NOTA_SAIDA.ESPECIE_VOLUMES, NOTA_SAIDA.PESO_BRUTO, NOTA_SAIDA.PESO_LIQUIDO,\n"
        "       NOTA_SAIDA.PLACA_VEICULO, NOTA_SAIDA.ORIGEM, DECODE(NOTA_SAIDA.TIPO_FRETE, 'C', '1', '2') TIPO_FRETE,\n"
        "       CLIENTE.CODIGO_CLIENTE, CLIENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, CLIENTE.TIPO_PESSOA,\n";
    if (p)
        s += "       :p_endereco ENDERECO_CLIENTE, :p_bairro BAIRRO_CLIENTE, :p_inscricao INSCRICAO_ESTADUAL_CLIENTE,\n"
             "       :p_cidade CIDADE_CLIENTE, :p_cep CEP_CLIENTE, :p_uf UF_CLIENTE,\n";
    else
        s += "       CLIENTE.ENDERECO || ' ' || CLIENTE.NUMERO ENDERECO_CLIENTE, CLIENTE.BAIRRO BAIRRO_CLIENTE,\n"
             "       DECODE(CLIENTE.UF, 'EX', '', CLIENTE.INSCRICAO_ESTADUAL) INSCRICAO_ESTADUAL_CLIENTE,\n"
             "       CLIENTE.CIDADE CIDADE_CLIENTE, DECODE(CLIENTE.UF, 'EX', '', CLIENTE.CEP) CEP_CLIENTE,\n"
             "       DECODE(CLIENTE.UF, 'EX', '', CLIENTE.UF) UF_CLIENTE,\n";
    // The placeholder :p_cnpj appears only for a non-empty cnpj, and ImprimeNotas must bind it
    // under the same condition. The test for 'EX' looks at the client's state even when a property
    // is given, so a client abroad gets no CGC in either case.
    s += std::string("       DECODE(CLIENTE.UF, 'EX', '', ") + (p && !p->cnpj.empty() ? ":p_cnpj" : "CLIENTE.CGC") +
         ") CGC_CLIENTE,\n"
         "       DECODE(CLIENTE.UF, 'EX', '', CLIENTE.FONE) FONE_CLIENTE, TIPO_CLIENTE.DESCRICAO RAMO_ATIVIDADE,\n"
         "       CATEGORIA_PEDIDO.DESCRICAO DESCRICAO_CATEGORIA,\n"
         "       NVL(TRANSPORTADORA.RAZAO_SOCIAL, '') RAZAO_SOCIAL_TRANSPORTADORA,\n"
         "       TRANSPORTADORA.ENDERECO || ' ' || TRANSPORTADORA.NUMERO ENDERECO_TRANSPORTADORA,\n"
         "       TRANSPORTADORA.CIDADE CIDADE_TRANSPORTADORA, TRANSPORTADORA.UF UF_TRANSPORTADORA,\n"
         "       TRANSPORTADORA.CGC CGC_TRANSPORTADORA, TRANSPORTADORA.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP,\n"
         "       MERIX_VEN.CODIGO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO,\n"
         "       MERIX_VEN.DESCRICAO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) DESCRICAO_NATUREZA_OPERACAO,\n"
         "       MERIX_FIS.BASE_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS,\n"
         "       MERIX_FIS.VALOR_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS,\n"
         "       MERIX_FIS.BASE_ICMS_SUBSTITUICAO(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS_SUBSTITUICAO,\n"
         "       MERIX_FIS.VALOR_ICMS_SUBSTITUICAO(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS_SUBSTITUICAO,\n"
         "       MERIX_FIS.VALOR_IPI(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) VALOR_TOTAL_IPI\n"
         "  FROM MERIX_MAT.NOTA_SAIDA, MERIX_FIN.CLIENTE, MERIX_VEN.CATEGORIA_PEDIDO, MERIX_VEN.TRANSPORTADORA,\n"
         "       MERIX_FIN.TIPO_CLIENTE\n"
         " WHERE CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE\n"
         "   AND CATEGORIA_PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO = NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO\n"
         "   AND TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA (+) = NOTA_SAIDA.SEQUENCIAL_TRANSPORTADORA\n"
         "   AND TIPO_CLIENTE.SEQUENCIAL_TIPO_CLIENTE (+) = CLIENTE.SEQUENCIAL_TIPO_CLIENTE\n"
         "   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM MERIX.CLAUSULA_IN WHERE CHAVE = 0)\n"
         "   AND NOTA_SAIDA.ORIGEM = 'M'";
    return s;
}

// The invoice's items and, after them, the fiscal observations of the ICMS groups they fall in.
std::string ConsultaItensDulvero(bool novo) {
    // The two halves of the union must keep the same number and order of columns, which is why
    // novo adds two to each. An observation row has item id 0 and an item row has a null
    // OBSERVACAO; the print loop tells them apart by this. DISTINCT keeps an observation shared by
    // several items from being repeated.
    return std::string(
               "SELECT NULL OBSERVACAO, NS.SEQUENCIAL_ITEM_NOTA_SERVICO ID_ITEM_SAIDA_PRODUTO,\n"
               "       NS.CODIGO_SITUACAO_TRIBUTARIA, NS.CODIGO_UNIDADE_MEDIDA, NS.QUANTIDADE, NS.VALOR_UNITARIO,\n"
               "       NS.DESCRICAO NOME_PRODUTO, NS.ICMS ALIQUOTA_ICMS, NS.VALOR_TOTAL VALOR_TOTAL_PRODUTO, NS.CODIGO_PRODUTO") +
           (novo ? ", NS.IPI ALIQUOTA_IPI, NS.IPI_VALOR VALOR_IPI" : "") +
           "\n  FROM MERIX_MAT.ITEM_NOTA_SERVICO NS\n"
           " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota\n"
           "UNION ALL\n"
           "SELECT DISTINCT IG.OBSERVACAO, 0, NULL, NULL, 0, 0, NULL, 0, 0, NULL" +
           (novo ? ", 0, 0" : "") +
           "\n  FROM MERIX_VEN.ITEM_GRUPO_ICMS IG, MERIX_VEN.GRUPO_ICMS G, MERIX_VEN.PRODUTO P,\n"
           "       MERIX_MAT.ITEM_NOTA_SERVICO NS, MERIX_MAT.NOTA_SAIDA N, MERIX_FIN.CLIENTE C, MERIX_MAT.ESTADO E\n"
           " WHERE N.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota\n"
           "   AND NS.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA\n"
           "   AND P.CODIGO_PRODUTO = NS.CODIGO_PRODUTO\n"
           "   AND G.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS\n"
           "   AND IG.SEQUENCIAL_GRUPO_ICMS = G.SEQUENCIAL_GRUPO_ICMS\n"
           "   AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO\n"
           "   AND IG.CODIGO_SITUACAO_TRIBUTARIA = NS.CODIGO_SITUACAO_TRIBUTARIA\n"
           "   AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
           "   AND E.UF = C.UF\n"
           "   AND TO_CHAR(IG.DESTINO) = TO_CHAR(E.CODIGO_REGIAO_UF)\n"
           "   AND RTRIM(IG.OBSERVACAO) IS NOT NULL";
}

// Sorted by due date because ImprimeNota reads only the first row, which is thus the earliest
// title.
constexpr const char* kReceberDulvero =
    "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.VALOR, R.SEQUENCIAL_NOTA_SAIDA\n"
    "  FROM MERIX_FIN.TITULO_RECEBER T, MERIX_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
    " WHERE R.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
    "   AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
    " ORDER BY T.DATA_VENCIMENTO";

// The lines an item row takes: the item and its further description pieces (up to five in all),
// or the blank row and the one or two lines of a fiscal observation.
int LinhasDoItem(db::Query& itens) {
    // Must agree with the print loop, which counts the same rows one by one. A name of 95
    // characters gives (95 + 39) / 40 = 3 rows, an empty one still 1, and anything above 200
    // characters stays at 5.
    if (itens.FieldByName("ID_ITEM_SAIDA_PRODUTO").AsFloat() != 0) {
        const int n = Rotinas::Comprimento(
            U_MERIX::JuntaLinhas(Rotinas::RemoveAcentosSimbolos(itens.FieldByName("NOME_PRODUTO").AsString())));
        return std::clamp((n + 39) / 40, 1, 5);
    }
    if (itens.FieldByName("OBSERVACAO").IsNull()) return 1;
    // An observation of 55 characters takes 2 rows, the blank one included, and one of 56 takes 3.
    return Rotinas::Comprimento(U_MERIX::JuntaLinhas(itens.FieldByName("OBSERVACAO").AsString())) > 55 ? 3 : 2;
}

void ImprimeNota(NotaAvulsa& n, bool novo) {
    print::TRDprint& rd = n.rd;
    auto imp = [&](int l, int c, const std::string& t) { rd.Imp(l, c, t); };
    const std::string numero = impressao::NumeroSeisDigitos(n.numero, false);

    db::Query itens;
    AbrePorNota(itens, ConsultaItensDulvero(novo), "sequencial_nota", n.Chave());
    // Folhas gets the invoice's total number of rows when it is created, so the items are read
    // once just for counting and then rewound for printing.
    int linhasNota = 0;
    for (itens.First(); !itens.Eof(); itens.Next()) linhasNota += LinhasDoItem(itens);
    itens.First();

    // Also used as the callback for a new sheet, where the postcode first goes through
    // CepContinuacao.
    auto cabecalho = [&](bool continuacao) {
        std::string cep = n.Texto("CEP_CLIENTE");
        if (continuacao) cep = ::dulvero::CepContinuacao(cep);
        ::dulvero::ImprimeCabecalho(
            rd, {numero, n.Texto("DESCRICAO_NATUREZA_OPERACAO"), n.Texto("CODIGO_NATUREZA_OPERACAO"),
                 n.Texto("CODIGO_CLIENTE") + "- " + n.Texto("RAZAO_SOCIAL_CLIENTE"), n.Texto("CGC_CLIENTE"),
                 n.Texto("DATA_EMISSAO"), n.Texto("ENDERECO_CLIENTE"), n.Texto("BAIRRO_CLIENTE"), cep,
                 n.Texto("DATA_SAIDA"), n.Texto("CIDADE_CLIENTE"), n.Texto("FONE_CLIENTE"), n.Texto("UF_CLIENTE"),
                 n.Texto("INSCRICAO_ESTADUAL_CLIENTE")});
    };
    cabecalho(false);

    {
        db::Query receber;
        AbrePorNota(receber, kReceberDulvero, "SEQUENCIAL_NOTA_SAIDA", n.Chave());
        // Only one title is printed, and an invoice without titles leaves the line out.
        if (!receber.Eof()) {
            const std::string titulo = receber.FieldByName("NUMERO_TITULO").AsString();
            // What follows the first dash is kept and put behind the invoice number: a title
            // "900-2" contributes "2". A title without a dash is used whole.
            const auto traco = titulo.find('-');
            imp(16, 45,
                "Titulo : " + impressao::TextoNumero(n.numero) + "-" +
                    (traco == std::string::npos ? titulo : titulo.substr(traco + 1)) + "  VENC : " +
                    receber.FieldByName("DATA_VENCIMENTO").AsString() + " Valor : " +
                    db::formatNumberLocale(receber.FieldByName("VALOR").AsFloat()));
        }
    }

    ::dulvero::Folhas folhas(rd, {kLinhasFolha, linhasNota, -1, &::dulvero::kAnulacoesAvulsa,
                                  [&] { ::dulvero::ImprimeRodape(rd, numero); }, [&] { cabecalho(true); }});
    // A reference, not a copy: the loop moves the row through it, and a row set by Folhas on a
    // change of sheet is seen here at once. Items start on row 19.
    int& linha = folhas.linha;
    linha = 19;
    // Called once a row has been counted and linha moved on, and before the next text is printed,
    // so that text lands on the right sheet.
    auto transporta = [&] {
        folhas.TransportaPagina();
        folhas.Transporte();
    };
    // transporta stands in the loop's increment so that it also runs after the continue below,
    // once for each record.
    for (; !itens.Eof(); itens.Next(), transporta()) {
        auto I = [&](const char* nome) -> const db::Field& { return itens.FieldByName(nome); };
        // Counts the item's own row or, for an observation, the blank row above it; further rows
        // are counted where they are printed.
        ++folhas.contagem;
        if (I("ID_ITEM_SAIDA_PRODUTO").AsFloat() != 0) {
            imp(linha, 24, AlinhaDireita(I("CODIGO_PRODUTO").AsString(), 7));
            // ALIQUOTA_IPI and VALOR_IPI are in the query only when novo is set, so this branch
            // must not read them.
            if (!novo) {
                imp(linha, 89, I("CODIGO_SITUACAO_TRIBUTARIA").AsString());
                imp(linha, 93, I("CODIGO_UNIDADE_MEDIDA").AsString());
                imp(linha, 95, AlinhaDireita(Formata(",0.00", I("QUANTIDADE")), 10));
                imp(linha, 105, AlinhaDireita(Formata("#,##0.00####", I("VALOR_UNITARIO")), 12));
                imp(linha, 120, AlinhaDireita(Formata(kValor, I("VALOR_TOTAL_PRODUTO")), 11));
                imp(linha, 133, AlinhaDireita(Percentual(I("ALIQUOTA_ICMS"), "###%"), 5));
            } else {
                imp(linha, 80, I("CODIGO_SITUACAO_TRIBUTARIA").AsString());
                imp(linha, 88, I("CODIGO_UNIDADE_MEDIDA").AsString());
                imp(linha, 88, AlinhaDireita(Formata(",0.00", I("QUANTIDADE")), 10));
                imp(linha, 96, AlinhaDireita(Formata("#,##0.00####", I("VALOR_UNITARIO")), 12));
                imp(linha, 111, AlinhaDireita(Formata(kValor, I("VALOR_TOTAL_PRODUTO")), 11));
                imp(linha, 123, AlinhaDireita(Percentual(I("ALIQUOTA_ICMS"), "##%"), 3));
                imp(linha, 127, AlinhaDireita(Percentual(I("ALIQUOTA_IPI"), "##%"), 3));
                imp(linha, 129, AlinhaDireita(Formata("###,##0.00", I("VALOR_IPI")), 9));
            }
            // Observation rows never get here, so the running total holds item values only.
            folhas.total += I("VALOR_TOTAL_PRODUTO").AsFloat();
            const std::string descricao =
                U_MERIX::JuntaLinhas(Rotinas::RemoveAcentosSimbolos(I("NOME_PRODUTO").AsString()));
            imp(linha, 33, Pedaco(descricao, 1, 40));
            // With 95 characters the pieces for k = 2 and 3 are printed and k = 4 stops, since 95
            // is not above 120: three rows, as LinhasDoItem counted. The row is moved, counted and
            // tested for a full sheet before its text is printed.
            for (int k = 2; k <= 5 && Rotinas::Comprimento(descricao) > (k - 1) * 40; ++k) {
                ++linha;
                ++folhas.contagem;
                transporta();
                imp(linha, 33, Pedaco(descricao, k, 40));
            }
        }
        // Item rows leave here, having moved past their last description row.
        if (I("OBSERVACAO").IsNull()) {
            ++linha;
            continue;
        }
        ++linha;  // a blank row before the observation
        const std::string observacao = U_MERIX::JuntaLinhas(I("OBSERVACAO").AsString());
        // The second piece takes characters 56 to 155, and anything later is not printed. Stopping
        // at an empty piece keeps a short observation to one text row, in line with the count made
        // beforehand.
        for (const std::string& parte : {Copia(observacao, 1, 55), Copia(observacao, 56, 100)}) {
            if (parte.empty()) break;
            ++folhas.contagem;
            transporta();
            rd.ImpF(linha, 24, parte, print::comp17);
            ++linha;
        }
    }

    const std::string corpo = U_MERIX::JuntaLinhas(n.Texto("OBSERVACOES_CORPO"));
    // Rows 35 to 38 hold up to 320 characters. This and the boxes below come after the item loop,
    // so they are filled on the invoice's last sheet.
    for (int k = 1; k <= 4; ++k) imp(34 + k, 33, Pedaco(corpo, k, 80));

    // Amounts are padded on the left to a fixed width so that their last digits line up: 15
    // characters from column 24 end on column 38. Changing a width moves the right edge.
    imp(41, 24, AlinhaDireita(n.Formata(kValor, "BASE_ICMS"), 15));
    imp(41, 41, AlinhaDireita(n.Formata(kValor, "IMPOSTO_ICMS"), 15));
    imp(41, 72, AlinhaDireita(n.Formata(kValor, "BASE_ICMS_SUBSTITUICAO"), 15));
    imp(41, 102, AlinhaDireita(n.Formata(kValor, "IMPOSTO_ICMS_SUBSTITUICAO"), 15));
    imp(41, 105, AlinhaDireita(n.Formata(kValor, "TOTAL_PRODUTOS"), 21));
    imp(43, 24, AlinhaDireita(n.Formata(kValor, "FRETE"), 15));
    // Fixed text, not a value from the query: this box shows zero on all invoices.
    imp(43, 52, "0,00");
    // Taken from the invoice's own VALOR_IPI, not from VALOR_TOTAL_IPI, which the query computes
    // by a function.
    imp(43, 94, AlinhaDireita(n.Formata(kValor, "VALOR_IPI"), 12));
    imp(43, 105, AlinhaDireita(n.Formata(kValor, "VALOR_TOTAL"), 21));

    imp(46, 24, n.Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
    // The query has already turned the freight type into a digit: 1 for 'C', and 2 for anything
    // else, null included.
    imp(46, 91, n.Texto("TIPO_FRETE"));
    imp(46, 95, n.Texto("PLACA_VEICULO"));
    imp(46, 109, n.Texto("UF_TRANSPORTADORA"));
    imp(46, 114, n.Texto("CGC_TRANSPORTADORA"));
    imp(48, 24, n.Texto("ENDERECO_TRANSPORTADORA"));
    imp(48, 81, n.Texto("CIDADE_TRANSPORTADORA"));
    imp(48, 114, n.Texto("INSCRICAO_ESTADUAL_TRANSP"));
    imp(50, 30, n.Texto("QUANTIDADE_VOLUMES"));
    imp(50, 46, n.Texto("ESPECIE_VOLUMES"));
    imp(50, 102, AlinhaDireita(n.Formata("#,##0.000", "PESO_BRUTO"), 9));
    imp(50, 119, AlinhaDireita(n.Formata("#,##0.000", "PESO_LIQUIDO"), 9));
    ::dulvero::ImprimeRodape(rd, numero);
}

}  // namespace

namespace avulsa::dulvero {

// The property is read once, before the query text is built, because its presence decides which
// placeholders that text contains.
void ImprimeNotas(TF_Nota_Avulsa& janela, print::TRDprint& rd, bool novo) {
    const std::optional<Propriedade> propriedade = LePropriedade(janela.IdPropriedadeRural);
    FormularioAvulso f;
    // 68 lines at eight to the inch make a sheet of 8.5 inches.
    f.linhas = 68;
    f.colunas = 137;  // the rightmost field ends on column 137 (17 characters per inch)
    f.lpp = print::Oito;
    f.fonte = print::S17cpp;
    f.setup = false;
    f.consulta = ConsultaNotasDulvero(propriedade);
    // Without a property the query has none of these placeholders, so no binding callback is set.
    // The closure keeps its own copy of the property.
    if (propriedade)
        f.parametros = [p = *propriedade](db::Query& q) {
            q.ParamByName("p_endereco").AsString(p.endereco);
            q.ParamByName("p_bairro").AsString(p.bairro);
            q.ParamByName("p_inscricao").AsString(p.inscricao);
            q.ParamByName("p_cidade").AsString(p.cidade);
            q.ParamByName("p_cep").AsString(p.cep);
            q.ParamByName("p_uf").AsString(p.uf);
            // Same condition as in ConsultaNotasDulvero; the two must change together, or a name
            // is bound that the statement lacks, or one is left unbound.
            if (!p.cnpj.empty()) q.ParamByName("p_cnpj").AsString(p.cnpj);
        };
    f.numeracao = Numeracao::AlocadaControlada;
    f.gravaNumero = true;
    f.gravaUf = true;
    f.gravaControlado = false;
    f.imprime = [novo](NotaAvulsa& n) { ImprimeNota(n, novo); };
    ImprimeNotasAvulsas(janela, rd, f);
}

}  // namespace avulsa::dulvero

// Passing false selects the layout without IPI columns, in the query as well as on paper.
void ImprimeNotaAvulsaDulvero(TF_Nota_Avulsa* janela, print::TRDprint* rd) {
    avulsa::dulvero::ImprimeNotas(*janela, *rd, false);
}
