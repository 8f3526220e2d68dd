/*
 * Prints Ulmerat's invoice form, one sheet per selected invoice. ImprimeSelecaoNumerada drives the
 * run and calls the lambda that writes a sheet: header, items, discount, observations, totals,
 * carrier, tax summary and foot lines, each at a row and column. The sections share the window's
 * queries and the row counter linha, so their order matters: the item loop yields the freight type
 * that opening the parameters and freight needs, and parameters read before that point are not the
 * ones read after it.
 */
#include "ledgerpatch/printing/outgoing-second/U_Impressao_Nota_Saida_Ulmerat.h"

#include "framework/Rotinas.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/printing/U_Impressao_Nota_Saida_Comum.h"
#include "platform/settings/Settings.h"

using namespace impressao;
using print::clNone;
using Rotinas::AlinhaDireita;
using Rotinas::AlinhaEsquerda;
using Rotinas::PreencheEsquerda;

namespace {

constexpr const char* kValor = "###,###,##0.00";

// The item columns without and with the IPI columns.
struct ColunasItem {
    // Each member is a print column. The two IPI columns are 0 in the layout without IPI and are
    // read only when the IPI switch is on.
    int peso, situacao, unidade, quantidade, unitario, total, aliquota, aliquotaIpi, valorIpi;
};
constexpr ColunasItem kSemIpi{77, 92, 97, 105, 121, 147, 159, 0, 0};
// Room for the IPI pair comes from moving the whole row left: weight goes from 77 to 70, the total
// from 147 to 127 and the ICMS rate from 159 to 142, which frees 148 and 154.
constexpr ColunasItem kComIpi{70, 86, 92, 95, 103, 127, 142, 148, 154};

// Company 6's ICMS base, when the invoice has ICMS.
bool BaseIcmsEmpresa6(const db::Field& sequencialNotaSaida, double& base) {
    db::Query q("Data_Base");
    // The inner SELECT sums without a GROUP BY, so it yields one row even when nothing matches,
    // with null sums. The outer test on imposto_debitado drops that row, because null is not
    // greater than zero, and this is what turns "another company" or "no ICMS" into an empty
    // result.
    for (const char* l : {"SELECT *", "  FROM(SELECT SUM(base_calculo) base_calculo,",
                          "              SUM(t.imposto_debitado) imposto_debitado", "         FROM merix_mat.nota_saida n,",
                          "              merix_fis.tributacao_saida t",
                          "        WHERE n.sequencial_nota_saida = t.sequencial_nota_saida",
                          "          AND t.codigo_tipo_imposto   = 1", "          AND n.codigo_empresa        = 6",
                          "          AND n.sequencial_nota_saida = :sequencial_nota_saida", ")WHERE imposto_debitado > 0"})
        q.SQL.Add(l);
    q.ParamByName("sequencial_nota_saida").AsVariant(sequencialNotaSaida.AsVariant());
    q.Open();
    // On false the caller's base is left untouched, so it must be used only after a true result.
    if (q.Eof()) return false;
    base = q.FieldByName("base_calculo").AsFloat();
    return true;
}

}  // namespace

void ImprimeNotaSaidaUlmerat(TF_Nota_Faturada*& Janela) {
    // Goes through the caller's pointer each time, and Campo looks the field up on the query's
    // current row, so both follow the run from invoice to invoice.
    auto W = [&]() -> TF_Nota_Faturada& { return *Janela; };
    auto Campo = [&](const char* nome) -> db::Field& { return W().Q_Imprime_Nota.FieldByName(nome); };

    const std::string calculo = U_MERIX::BuscaConfig("calculo_faturamento").asString();
    db::Query& parametros = W().Q_Parametros;
    // Gives 0 when the query is closed or empty, so a missing parameter row reads as every switch
    // off instead of failing. The reference above is to the query itself, so reopening it changes
    // the answers.
    auto Parametro = [&](const char* nome) {
        return parametros.Active() && !parametros.Eof() ? parametros.FieldByName(nome).AsFloat() : 0.0;
    };
    print::TRDprint& rd = W().RDprint;
    // The lambda captures by reference and runs once per invoice. What is set outside it, such as
    // the billing method, is read once for the whole run; what is declared inside starts afresh on
    // each sheet.
    ImprimeSelecaoNumerada(W(), rd, [&] {
        const double empresa = Campo("Codigo_Empresa").AsFloat();
        const bool soap = U_MERIX::RamoAtividadeEmpresa(empresa) == "SOAP";

        // Header. The parameters are the ones the query holds now (the previous invoice's
        // company, or what the window left there for the first).
        rd.ImpF(7, 148, NumeroFormulario(W().ProximaNota), print::expandido, clNone);
        const double tipoNota = Parametro("imprime_tipo_nota");
        // Only the values 1 and 3 print the mark; others, and a missing parameter row, leave the
        // box blank.
        if (tipoNota == 1 || tipoNota == 3) rd.Imp(8, 105, "XX", clNone);
        rd.ImpF(14, 5, Copia(Campo("DESCRICAO_NATUREZA_OPERACAO").AsString(), 1, 40), print::comp17, clNone);
        rd.Imp(14, 48, Campo("CODIGO_NATUREZA_OPERACAO").AsString(), clNone);
        rd.Imp(17, 5, Campo("NOME_CLIENTE").AsString(), clNone);
        const std::string tipoPessoa = Campo("tipo_pessoa").AsString();
        const std::string documento = Campo("CGC_CLIENTE").AsString();
        // Any person type other than "J" counts as an individual: the document takes the CPF mask,
        // and further down the state registration prints as "ISENTO" whatever the client's record
        // holds.
        rd.Imp(17, 115, tipoPessoa == "J" ? FormataCNPJ(documento) : FormataCPF(documento), clNone);
        rd.Imp(17, 150, Campo("DATA_EMISSAO").AsString(), clNone);
        rd.Imp(19, 5, Campo("ENDERECO_CLIENTE").AsString(), clNone);
        rd.Imp(19, 85, Campo("BAIRRO_CLIENTE").AsString(), clNone);
        rd.Imp(19, 128, Campo("CEP_CLIENTE").AsString(), clNone);
        rd.Imp(19, 150, Campo("DATA_SAIDA").AsString(), clNone);
        rd.Imp(21, 5, Campo("CIDADE_CLIENTE").AsString(), clNone);
        rd.Imp(21, 70, Campo("FONE_CLIENTE").AsString(), clNone);
        rd.Imp(21, 98, Campo("UF_CLIENTE").AsString(), clNone);
        rd.Imp(21, 120, tipoPessoa == "J" ? Campo("INSCRICAO_ESTADUAL_CLIENTE").AsString() : std::string("ISENTO"), clNone);
        if (Parametro("utiliza_selo_fiscal") == 1)
            rd.Imp(24, 9, "ESTA NF ACOMPANHA SELO FISCAL N. " + Campo("SELO_FISCAL").AsString(), clNone);
        rd.Imp(26, 65, "NCM", clNone);

        // Items, without a limit.
        const bool ipi = Parametro("IMPRIME_IPI_NOTA") == 1;
        const ColunasItem& c = ipi ? kComIpi : kSemIpi;
        db::Query& item = AbreItens(W(), calculo == "METODO_C" || calculo == "METODO_F");
        int linha = 28;
        int itens = 0;
        db::Value tipoFrete;
        double produtos = 0;
        for (; !item.Eof(); item.Next(), ++linha, ++itens) {
            auto I = [&](const char* nome) -> db::Field& { return item.FieldByName(nome); };
            rd.Imp(linha, 5, PreencheEsquerda(Formata("#######", I("CODIGO_PRODUTO")), 7), clNone);
            rd.Imp(linha, 15, Copia(I("DESCRICAO").AsString(), 1, 40), clNone);
            rd.Imp(linha, 60, PreencheEsquerda(I("CODIGO_NCM").AsString(), 8), clNone);
            rd.Imp(linha, c.peso, PreencheEsquerda(Formata("#,###,###.000", I("PESO_LIQUIDO")), 12), clNone);
            rd.Imp(linha, c.situacao, I("CODIGO_SITUACAO_TRIBUTARIA").AsString(), clNone);
            rd.Imp(linha, c.unidade, Copia(I("CODIGO_UNIDADE_MEDIDA").AsString(), 1, 3), clNone);
            rd.Imp(linha, c.quantidade, PreencheEsquerda(Formata("00#.###", I("QUANTIDADE")), 7), clNone);
            rd.Imp(linha, c.unitario, PreencheEsquerda(Formata(kValor, I("VALOR_UNITARIO")), 10), clNone);
            rd.Imp(linha, c.total, PreencheEsquerda(Formata(kValor, I("TOTAL_ITEM")), 10), clNone);
            rd.Imp(linha, c.aliquota, Formata("##0.00", I("ALIQUOTA_ICMS")), clNone);
            if (ipi) {
                rd.Imp(linha, c.aliquotaIpi, Formata("##0.00", I("ALIQUOTA_IPI")), clNone);
                rd.Imp(linha, c.valorIpi, AlinhaDireita(Formata("##0.00", I("VALOR_IPI")), 8), clNone);
            }
            // Both are overwritten on each item, so the last item's values are what remain after
            // the loop. TOTAL_PRODUTOS is taken as a finished total and not added up here. An
            // invoice without items leaves the freight type unset and the products at 0.
            tipoFrete = I("tipo_frete").AsVariant();
            produtos = I("TOTAL_PRODUTOS").AsFloat();
        }

        // Discount block; ten items take the place of eleven or twelve, so neither block starts
        // on the tenth item.
        const double desconto = Campo("DESCONTO_PROMOCIONAL").AsFloat();
        if (desconto > 0) {
            linha = itens < 10 ? 35 : itens <= 12 ? 36 : 37;
            rd.Imp(linha, 121, "SUBTOTAL.........: ", clNone);
            rd.Imp(linha, 147, PreencheEsquerda(Formata(kValor, produtos), 10), clNone);
            // The discount is a percentage: products of 1,000 with a discount of 5 print 5% here
            // and 50 on the amount beside it.
            rd.Imp(linha + 1, 121, "DESCONTO (" + Formata("##0.00", desconto) + "%) :", clNone);
            rd.Imp(linha + 1, 147, PreencheEsquerda(Formata(kValor, produtos * desconto / 100), 10), clNone);
            rd.Imp(linha + 2, 147, "................. ", clNone);
            rd.Imp(linha + 3, 121, "VALOR TOTAL......: ", clNone);
            // This is the total stored on the invoice, not the subtotal less the discount worked
            // out above.
            rd.Imp(linha + 3, 147, PreencheEsquerda(Formata(kValor, Campo("valor_total")), 10), clNone);
        }

        // Observations.
        linha = itens <= 12 ? 39 : 41;
        // One pair of counters, linha and pecas, serves both the invoice's own text and the
        // query's rows, so that later observations can follow the earlier ones.
        int pecas = 0;
        AbreObservacao(W(), Campo("sequencial_nota_saida").AsVariant());
        if (!Campo("OBSERVACOES_CORPO").IsNull())
            ImprimeObservacaoPartes(rd, Campo("OBSERVACOES_CORPO").AsString(), linha, pecas, 150, 9);
        for (db::Query& obs = W().Q_Observacao; !obs.Eof(); obs.Next())
            ImprimeObservacaoPartes(rd, obs.FieldByName("observacao").AsString(), linha, pecas, 139, 9);

        // Has to come after the item loop, which supplies tipoFrete. From here on Parametro
        // answers from the reopened query, while the note type, fiscal seal and IPI switches were
        // read before it.
        AbreParametrosEFrete(W(), tipoFrete);
        db::Query& peso = AbrePesoNota(W());
        db::Query& estados = W().Q_PesquisaEmpresa;
        // Closed before the parameters change, so that Open runs the query again for this invoice.
        // Its two states decide the interstate case in the freight text below.
        estados.Close();
        estados.ParamByName("codigo_empresa").AsVariant(Campo("codigo_empresa").AsVariant());
        estados.ParamByName("sequencial_nota_saida").AsVariant(Campo("sequencial_nota_saida").AsVariant());
        estados.Open();
        const double frete = Campo("frete").AsFloat();
        // Without a freight row the rate is 0, and so is the freight's ICMS. A freight of 200 at
        // 12 gives 24.
        const double aliquotaFrete = W().Q_Frete.Eof() ? 0 : W().Q_Frete.FieldByName("ALIQUOTA_ICMS").AsFloat();
        const double icmsFrete = aliquotaFrete * frete / 100;
        const bool serosa = Campo("categoria_serosa").AsFloat() == 1;
        const bool freteNaNota = Parametro("imprime_frete_nota") == 1;

        // Totals.
        if (!Campo("observacoes").IsNull()) rd.Imp(43, 45, Campo("observacoes").AsString(), clNone);
        // With a substitution base, the invoice's own ICMS base and value print as zero and the
        // amounts go in the substitution boxes. A "SOAP" company is the exception and shows its
        // own base as well. The ICMS value needs destaca_icms at 1 besides.
        const bool substituicao = Campo("BASE_ICMS_SUBSTITUICAO").AsFloat() > 0 && !soap;
        rd.Imp(45, 26, substituicao ? std::string("0,00") : Formata(kValor, Campo("BASE_ICMS")), clNone);
        rd.Imp(45, 60,
               !substituicao && Campo("destaca_icms").AsFloat() == 1 ? Formata(kValor, Campo("IMPOSTO_ICMS"))
                                                                    : std::string("0,00"),
               clNone);
        rd.Imp(45, 85, Formata(kValor, Campo("BASE_ICMS_SUBSTITUICAO")), clNone);
        // Follows the item layout: the substitution ICMS and the IPI total, one above the other,
        // both start at 116 with the IPI columns and at 120 without them.
        const int colunaIpi = ipi ? 116 : 120;
        rd.Imp(45, colunaIpi, Formata(kValor, Campo("IMPOSTO_ICMS_SUBSTITUICAO")), clNone);
        rd.Imp(45, 148, Formata(kValor, Campo("total_produtos")), clNone);
        // The freight box is filled only for an invoice with categoria_serosa at 1; the others
        // show zero here even when they carry freight.
        rd.Imp(47, 26, serosa ? Formata(kValor, frete) : std::string("0,00"), clNone);
        rd.Imp(47, 60, "0,00", clNone);
        rd.Imp(47, 85, Formata(kValor, Campo("despesas_acessorias")), clNone);
        rd.Imp(47, colunaIpi, Formata(kValor, Campo("VALOR_TOTAL_IPI")), clNone);
        rd.Imp(47, 148, Formata(kValor, Campo("valor_total")), clNone);

        // Carrier and volumes.
        rd.Imp(50, 9, Campo("razao_social_transportadora").AsString(), clNone);
        rd.Imp(50, 94, Campo("tipo_frete").AsString(), clNone);
        rd.ImpF(50, 103, Campo("PLACA_VEICULO").AsString(), print::comp12, clNone);
        rd.Imp(50, 138, Campo("cgc_transportadora").AsString(), clNone);
        rd.Imp(52, 9, Campo("endereco_transportadora").AsString(), clNone);
        rd.Imp(52, 79, Campo("cidade_transportadora").AsString(), clNone);
        rd.Imp(52, 124, Campo("uf_transportadora").AsString(), clNone);
        rd.Imp(52, 138, Campo("inscricao_estadual_transp").AsString(), clNone);
        rd.Imp(54, 20, Campo("quantidade_volumes").AsString(), clNone);
        // The stripped copy serves only to tell whether the kind is blank; the field prints as
        // stored.
        const std::string especie = Rotinas::TiraEspacos(Campo("especie_volumes").AsString());
        rd.Imp(54, 34, especie.empty() ? std::string("DIVERSOS") : Campo("especie_volumes").AsString(), clNone);
        rd.Imp(54, 130, Formata("###.000", Campo("peso_bruto")), clNone);
        const double pesoNota = peso.Eof() ? 0 : peso.FieldByName("peso_liquido").AsFloat();
        // The weight found by the query wins when it is positive. No row, or a weight of zero,
        // falls back to the one stored on the invoice.
        rd.Imp(54, 152, Formata("###.000", pesoNota > 0 ? pesoNota : Campo("peso_liquido").AsFloat()), clNone);

        // Tax summary.
        const double percentualBase = Parametro("PERCENTUAL_BASE");
        // Zero, which is also what Parametro gives without a row, selects the summary by nature of
        // operation. A positive percentage with freight shown on the invoice selects the transport
        // service text.
        if (percentualBase == 0) {
            linha = 57;
            rd.Imp(linha, 10, "Nat. Op. Base Calculo dos PRODUTOS   Valor do ICMS PRODUTOS  Aliquota", clNone);
            db::Query& resumo = AbreResumo(W());
            const bool comoGravado =
                (!freteNaNota && !serosa) || (Campo("CALCULA_ICMS_SOBRE_FRETE").AsFloat() == 0 && serosa);
            for (; !resumo.Eof(); resumo.Next()) {
                ++linha;
                auto R = [&](const char* nome) -> db::Field& { return resumo.FieldByName(nome); };
                const double base = R("BASE_CALCULO").AsFloat() - (comoGravado ? 0 : frete);
                const double icms = R("IMPOSTO_DEBITADO").AsFloat() - (comoGravado ? 0 : icmsFrete);
                rd.Imp(linha, 10, AlinhaDireita(R("CODIGO_NATUREZA_OPERACAO").AsString(), 7), clNone);
                rd.Imp(linha, 19, Montante(base), clNone);
                rd.Imp(linha, 32, AlinhaEsquerda(R("OBSERVACAO").AsString(), 22), clNone);
                rd.Imp(linha, 57, Montante(icms), clNone);
                rd.Imp(linha, 74, Formata("##0.00", R("Aliquota")), clNone);
            }
            if (freteNaNota || serosa) {
                ++linha;
                rd.Imp(linha, 10, "Base Cálculo FRETE:", clNone);
                rd.Imp(linha, 30, AlinhaDireita(Formata("##,##0.00", frete), 9), clNone);
                rd.Imp(linha, 42, "Valor ICMS Frete:", clNone);
                rd.Imp(linha, 58, AlinhaDireita(Formata("##,##0.00", icmsFrete), 9), clNone);
                rd.Imp(linha, 67, " Aliq:", clNone);
                rd.Imp(linha, 74, Formata("##0.00", aliquotaFrete), clNone);
            }
        } else if (percentualBase > 0 && freteNaNota) {
            linha = 57;
            rd.Imp(57, 10, "SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)", clNone);
            rd.Imp(58, 10, "VALOR DA PRESTACAO R$        " + Montante(frete), clNone);
            linha = 58;
            // Only freight between two states shows a base and the ICMS to retain. With a
            // percentage of 80, freight of 500 and a rate of 12, the base is 400 and the ICMS 48,
            // on rows 59 and 60. Within one state linha stays at 58 and the next line takes row
            // 59.
            if (estados.FieldByName("uf_empresa").AsString() != estados.FieldByName("uf_nota").AsString()) {
                const double base = percentualBase * frete / 100;
                rd.Imp(59, 10, "BASE DE CALCULO    R$        " + Montante(base), clNone);
                rd.Imp(60, 10, "ICMS A SER RETIDO  R$        " + Montante(base * aliquotaFrete / 100), clNone);
                linha = 60;
            }
            // The invoice's own freight: FOB leaves the ICMS to the buyer.
            ++linha;
            // The FOB case prints a space on a row already counted, so the foot lines start on the
            // same row either way. The name comes from the settings, with the literal as its
            // default.
            rd.Imp(linha, 10,
                   Campo("tipo_frete").AsString() == "2"
                       ? std::string(" ")
                       : "RESPONSAVEL PELO ICMS - " +
                             settings::value("notas/ulmerat_responsavel_icms", "PINTEL EXPORT. DE ALIM. E LOGISTICA LTDA"),
                   clNone);
        }

        // Foot lines.
        double base6 = 0;
        // linha is raised inside the printing call, so a foot line that does not apply leaves no
        // gap.
        if (BaseIcmsEmpresa6(Campo("sequencial_nota_saida"), base6))
            rd.Imp(++linha, 10, "BASE ICMS(R$ " + Formata("##,###,##0.00", base6) + ")", clNone);
        if (soap) {
            rd.Imp(++linha, 10, "O DESTINATARIO DEVERA, COM RELACAO AS OPERACOES C/ MERCADORIAS RECEBIDAS", clNone);
            rd.Imp(++linha, 10, "COM IMPOSTO RETIDO, ESCRITURAR O DOCUMENTO FISCAL NOS TERMOS DO ARTIGO 278", clNone);
            rd.Imp(++linha, 10, "DO RICMS.", clNone);
        }
        // With the summary by nature, two natures take rows 58 and 59 and a freight line row 60;
        // if neither optional block above prints, this reminder falls on 61 and the order on 62.
        rd.Imp(++linha, 10, "FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO.", clNone);
        rd.Imp(++linha, 10, "Pedido No. - " + Campo("Numero_Pedido").AsString(), clNone);
        // Stays on the order's row. The label puts the order number at column 23, which leaves it
        // ten characters before this field, and the region has two before the date at 38.
        rd.Imp(linha, 33, " - " + Campo("sequencial_regiao_venda").AsString(), clNone);
        rd.Imp(linha, 38, " - " + Campo("data_pedido").AsString(), clNone);
        if (empresa == 60) rd.Imp(69, 115, "Pedido No. - " + Campo("Numero_Pedido").AsString(), clNone);
        // Repeats the number printed at row 7. Both read ProximaNota, so nothing in between may
        // change it.
        rd.ImpF(68, 107, NumeroFormulario(W().ProximaNota), print::expandido, clNone);
    }, GravacaoNotaC);
}
