/*
 * Prints one job per title, at fixed line and column positions, from a query held by the window.
 * When that query finds nothing and TemMarchant holds, its SQL is replaced by a second selection
 * and opened again. For each title FatorIndice runs a query of its own, and its result scales the
 * title's amount in both figures and words. The factor is worked out before the job is opened, so
 * a title without a usable index value raises its error with no job of its own begun.
 */
#include "ledgerpatch/printing/titles/U_Impressao_Duplicata_Brivonel.h"

#include <stdexcept>

#include "framework/Rotinas.h"
#include "ledgerpatch/printing/U_Impressao_Duplicata_Comum.h"
#include "ledgerpatch/printing/U_Impressao_Nota_Saida_Comum.h"

namespace {

using print::clNone;

// The factor the title's value is printed by: its index's value on the invoice's date. A title
// that is not index-linked prints its value; an index-linked one without a value for that date
// cannot print an amount at all.
double FatorIndice(const db::Value& titulo, const std::string& numeroTitulo) {
    db::Query indice("Data_Base");
    indice.SQL.Add("SELECT T.CODIGO_INDICE, merix_fin.valor_indice(T.CODIGO_INDICE, N.DATA_EMISSAO) valor_indice,");
    indice.SQL.Add("       I.MASCARA, I.DESCRICAO, N.DATA_EMISSAO");
    indice.SQL.Add("  FROM MERIX_FIN.TITULO_RECEBER T, MERIX_MAT.NOTA_SAIDA N, MERIX_VEN.PEDIDO PE,");
    indice.SQL.Add("       MERIX_FIN.RELACIONAMENTO_TITULO_RECEBER R, MERIX_FIN.INDICE I");
    indice.SQL.Add(" WHERE T.SEQUENCIAL_TITULO_RECEBER = :p_sequencial_titulo_receber");
    indice.SQL.Add("   AND R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER");
    indice.SQL.Add("   AND PE.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO AND N.SEQUENCIAL_PEDIDO = PE.SEQUENCIAL_PEDIDO");
    // The outer join keeps the row of a title without an index. It then comes back with a null
    // I.MASCARA and I.DESCRICAO instead of vanishing.
    indice.SQL.Add("   AND I.CODIGO_INDICE(+) = T.CODIGO_INDICE");
    indice.ParamByName("p_sequencial_titulo_receber").AsVariant(titulo);
    indice.Open();
    // Two cases give factor 1: the title has no index, or no row links it to an order with an
    // invoice. This test has to come before the null test below, since a title without an index
    // may have a null value too and must not raise the error.
    if (indice.Eof() || indice.FieldByName("CODIGO_INDICE").IsNull()) return 1;
    if (indice.FieldByName("valor_indice").IsNull())
        throw std::runtime_error("O título " + numeroTitulo + " é corrigido pelo índice " +
                                 indice.FieldByName("CODIGO_INDICE").AsString() + " (" +
                                 indice.FieldByName("DESCRICAO").AsString() + "), que não tem valor em " +
                                 impressao::duplicata::Data(indice.FieldByName("DATA_EMISSAO")) +
                                 ": a impressão parou nesse título.");
    return indice.FieldByName("valor_indice").AsFloat();
}

}  // namespace

// Janela is dereferenced unchecked, so it must point to a live window. The query and the printer
// belong to that window and are only borrowed here.
void ImprimeDuplicataBrivonel(TF_Nota_Faturada*& Janela) {
    using namespace impressao::duplicata;
    using impressao::Formata;
    TF_Nota_Faturada& w = *Janela;
    db::Query& q = w.Q_Impressao_Duplicata_Brivonel;
    q.Close();
    q.Open();
    if (q.Eof() && TemMarchant(w)) {
        q.Close();
        q.SQL.Clear();
        q.SQL.setText(PorNotas(w.Q_Duplicata_Marchant.SQL.Text()));
        q.Open();
    }
    print::TRDprint& rd = w.RDPrintDup;
    for (; !q.Eof(); q.Next()) {
        auto C = [&](const char* nome) { return q.FieldByName(nome).AsString(); };
        auto F = [&](const char* nome) { return q.FieldByName(nome).AsFloat(); };
        // Must stay ahead of Abrir: it can throw, and the jobs of the earlier titles are already
        // closed by then.
        const double fator = FatorIndice(q.FieldByName("sequencial_titulo_receber").AsVariant(), C("numero_titulo"));
        // A title of 100 whose index stands at 2.5 prints as 250. Only the title is scaled; the
        // invoice total further down prints as it is stored.
        const double valor = F("valor_duplicata") * fator;
        rd.Abrir();
        rd.Setup();
        const auto data = Rotinas::DecompoeDataHora(q.FieldByName("data_emissao").AsDateTime().days);
        rd.Imp(7, 39,
               Formata("00", data.Dia) + " DE " + Maiusculas(Rotinas::NomeMes(data.Mes)) + " DE " +
                   std::to_string(data.Ano),
               clNone);
        rd.Imp(12, 3, "R$", clNone);
        rd.Imp(12, 5, Rotinas::AlinhaDireita(Formata(",0.00", F("valor_nota_saida")), 10), clNone);
        rd.Imp(12, 16, C("nota_saida"), clNone);
        rd.Imp(12, 28, "R$", clNone);
        rd.Imp(12, 30, Rotinas::AlinhaDireita(Formata(",0.00", valor), 10), clNone);
        rd.Imp(12, 41, C("numero_titulo"), clNone);
        // The dates are compared in their printed form, so two that print alike count as payable
        // on presentation, and the due date gives way to "C/Apresen.".
        const bool aVista = Data(q.FieldByName("data_emissao")) == Data(q.FieldByName("data_vencimento"));
        rd.ImpF(12, 53, aVista ? std::string("C/Apresen.") : Data(q.FieldByName("data_vencimento")), print::comp12,
                clNone);
        rd.Imp(14, 28, C("desconto"), clNone);
        rd.ImpF(14, 43, "_", print::comp12, clNone);
        // A title without a discount date gets a "_" in the field rather than a blank.
        if (!q.FieldByName("data_desconto").IsNull()) rd.Imp(14, 50, Data(q.FieldByName("data_desconto")), clNone);
        else rd.ImpF(14, 50, "_", print::comp12, clNone);
        rd.Imp(18, 27, C("razao_social"), clNone);
        rd.Imp(19, 27, C("endereco_cobranca"), clNone);
        rd.Imp(20, 27, C("praca_pagamento"), clNone);
        rd.ImpF(20, 63, C("UF_Cobranca") + " ", print::comp17, clNone);
        rd.Imp(21, 27, C("praca_pagamento"), clNone);
        rd.ImpF(21, 63, C("CEP_Cobranca"), print::comp17, clNone);
        rd.ImpF(22, 27, DocumentoTitulo(C("Tipo_Pessoa"), C("CGC"), C("numero_titulo")), print::comp17, clNone);
        rd.ImpF(22, 59, C("inscricao_estadual"), print::comp17, clNone);
        const auto extenso = ExtensoAsteriscos(w, valor);
        for (int k = 0; k < 3; ++k) rd.Imp(24 + k, 28, extenso[std::size_t(k)], clNone);
        rd.Imp(30, 27, Rotinas::AlinhaDireita(Formata(",0.00", F("mora_diaria")), 5), clNone);
        rd.Imp(32, 23, Formata("00", data.Dia), clNone);
        rd.Imp(32, 29, Formata("00", data.Mes), clNone);
        rd.Imp(32, 35, std::to_string(data.Ano), clNone);
        rd.Fechar();
    }
    q.Close();
}
