/*
 * Prints one job per title and marks each title on its own once its output is confirmed. The
 * special-condition text is asked for first and kept on the window, then AbreTitulos leaves the
 * title query open for the loop. Inside the loop three further lookups run per title: the
 * trade-agreement reference, the rural property whose data replaces the client's, and the
 * observation rows printed down the left side. The whole page is composed before the set-up is
 * shown, and marking comes after the job is closed.
 */
#include "ledgerpatch/printing/titles/U_Impressao_Duplicata_Dulvero.h"

#include "framework/Rotinas.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/printing/U_Impressao_Duplicata_Comum.h"
#include "ledgerpatch/printing/U_Impressao_Nota_Saida_Comum.h"
#include "platform/ui/Messages.h"

namespace {

using print::clNone;

// The titles under key 2 not yet settled, with their client, agent, charging kind and invoice.
void AbreTitulos(TF_Nota_Faturada& w) {
    // The query belongs to the window, so it is closed and its SQL cleared before the new text
    // goes in. It is left open on the first title, and the caller closes it.
    db::Query& q = w.Q_Impressao_Duplicata;
    q.Close();
    q.SQL.Clear();
    // The title's own issue date wins; the invoice's date is used only when the title has none.
    q.SQL.Add("SELECT T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, NVL(T.DATA_EMISSAO, N.DATA_EMISSAO) DATA_EMISSAO,");
    // With 'O' in the configuration the form shows the original due date, otherwise the current
    // one. CONFIG_MERIX is joined without a condition, so the query counts on that table holding a
    // single row: a second one would return every title twice.
    q.SQL.Add("       DECODE(CM.IMPRESSAO_VENCIMENTO_FAT, 'O', T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO) DATA_VENCIMENTO,");
    q.SQL.Add("       T.VALOR, T.DESCONTO, T.DATA_DESCONTO, T.ABATIMENTO, E.DESCRICAO DESCRICAO_ESPECIE_COBRANCA,");
    q.SQL.Add("       C.RAZAO_SOCIAL, EN.ENDERECO || DECODE(EN.NUMERO, NULL, NULL, ', ' || EN.NUMERO) ENDERECO, EN.CEP,");
    q.SQL.Add("       EN.CGC_CPF CGC, EN.TIPO_PESSOA, EN.INSCRICAO_ESTADUAL, EN.CIDADE DESCRICAO, EN.UF,");
    // Each separator is tied to its own piece, so a missing piece leaves no stray comma or dash.
    // Street RUA A, number 10, CEP 01000, city SANTOS and state SP give "RUA A, 10 - CEP.01000 -
    // SANTOS-SP". The number depends on the street: without a street it is dropped too.
    q.SQL.Add("       DECODE(C.ENDERECO_COBRANCA, NULL, NULL,");
    q.SQL.Add("              C.ENDERECO_COBRANCA || DECODE(C.NUMERO_COBRANCA, NULL, NULL, ', ' || C.NUMERO_COBRANCA))");
    q.SQL.Add("       || DECODE(C.CEP_COBRANCA, NULL, NULL, ' - CEP.' || C.CEP_COBRANCA)");
    q.SQL.Add("       || DECODE(C.CIDADE_COBRANCA, NULL, NULL, ' - ' || C.CIDADE_COBRANCA)");
    q.SQL.Add("       || DECODE(C.UF_COBRANCA, NULL, NULL, '-' || C.UF_COBRANCA) PRACA_PAGAMENTO,");
    q.SQL.Add("       NVL(C.BAIRRO_COBRANCA, NVL(EN.BAIRRO, ' - ')) BAIRRO_COBRANCA,");
    q.SQL.Add("       DECODE(RP.CODIGO_REPRESENTANTE, NULL, NULL, RP.CODIGO_REPRESENTANTE || ' - ' || RP.NOME_FANTASIA)");
    q.SQL.Add("         REPRESENTANTE,");
    q.SQL.Add("       TO_CHAR(N.DATA_SAIDA, 'DD') NOTA_DIA_SAIDA");
    q.SQL.Add("  FROM MERIX_FIN.TITULO_RECEBER T, MERIX_FIN.CLIENTE C, MERIX_VEN.ENTIDADE EN, MERIX_FIN.REPRESENTANTE RP,");
    q.SQL.Add("       MERIX_FIN.BANCO B, MERIX_FIN.ESPECIE_COBRANCA E, MERIX.CONFIG_MERIX CM,");
    q.SQL.Add("       MERIX_FIN.RELACIONAMENTO_TITULO_RECEBER R, MERIX_MAT.NOTA_SAIDA N");
    q.SQL.Add(" WHERE T.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM MERIX.CLAUSULA_IN WHERE CHAVE = 2)");
    // A selected title that already has a settlement date drops out here without a message.
    q.SQL.Add("   AND T.DATA_BAIXA IS NULL");
    q.SQL.Add("   AND C.CODIGO_CLIENTE = T.CODIGO_CLIENTE AND EN.ID_ENTIDADE = C.ID_ENTIDADE");
    // The outer joins keep titles that have no representative, bank or invoice; their columns come
    // back null. The charging kind and the client are inner joins, so a title must have both to
    // print.
    q.SQL.Add("   AND RP.CODIGO_REPRESENTANTE(+) = T.CODIGO_REPRESENTANTE");
    q.SQL.Add("   AND B.CODIGO_BANCO(+) = T.CODIGO_BANCO");
    q.SQL.Add("   AND E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA");
    q.SQL.Add("   AND R.SEQUENCIAL_TITULO_RECEBER(+) = T.SEQUENCIAL_TITULO_RECEBER");
    q.SQL.Add("   AND N.SEQUENCIAL_NOTA_SAIDA(+) = R.SEQUENCIAL_NOTA_SAIDA");
    q.SQL.Add(" ORDER BY T.SEQUENCIAL_TITULO_RECEBER");
    q.Open();
}

// "REF. ACORDO COMERCIAL" when the title has a rebate instruction and its order a contract discount.
std::string ReferenciaAcordo(const db::Value& titulo) {
    // Only the presence of a row matters, hence SELECT 1. Both conditions must hold for the same
    // title: an instruction whose CAMPO_MODIFICACAO is 'A', and at least one item with a contract
    // discount above zero in an order linked to it.
    db::Query acordo("Data_Base");
    acordo.SQL.Add("SELECT 1 FROM MERIX_FIN.INSTRUCAO_TITULO IT, MERIX_FIN.INSTRUCAO_COBRANCA IC");
    acordo.SQL.Add(" WHERE IT.SEQUENCIAL_TITULO_RECEBER = :p_sequencial_titulo_receber");
    acordo.SQL.Add("   AND IC.ID_INSTRUCAO_COBRANCA = IT.ID_INSTRUCAO_COBRANCA AND IC.CAMPO_MODIFICACAO = 'A'");
    acordo.SQL.Add("   AND EXISTS (SELECT 1 FROM MERIX_FIN.RELACIONAMENTO_TITULO_RECEBER R, MERIX_VEN.PEDIDO PE,");
    acordo.SQL.Add("                      MERIX_VEN.ITEM_PEDIDO IP");
    acordo.SQL.Add("                WHERE R.SEQUENCIAL_TITULO_RECEBER = IT.SEQUENCIAL_TITULO_RECEBER");
    acordo.SQL.Add("                  AND PE.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO");
    acordo.SQL.Add("                  AND IP.SEQUENCIAL_PEDIDO = PE.SEQUENCIAL_PEDIDO AND IP.DESCONTO_CONTRATUAL > 0)");
    acordo.ParamByName("p_sequencial_titulo_receber").AsVariant(titulo);
    acordo.Open();
    return acordo.Eof() ? std::string() : std::string("REF. ACORDO COMERCIAL");
}

}  // namespace

void ImprimeDuplicataDulvero(TF_Nota_Faturada*& Janela) {
    using namespace impressao::duplicata;
    using impressao::Formata;
    TF_Nota_Faturada& w = *Janela;
    if (!w.CondicaoEspecialInformada) {
        const std::string resposta = ui::Messages::InputBox("Condições Especiais", "", "5,00%");
        w.CondicaoEspecial = Rotinas::TiraEspacos(resposta).empty()
                                 ? std::string()
                                 : "APOS VCTO COBRAR COMIS.DE PERMANEN.DE " + resposta + " AO MES";
        w.CondicaoEspecialInformada = true;
    }

    AbreTitulos(w);
    db::Query& q = w.Q_Impressao_Duplicata;
    db::Query& observacao = w.Q_Titulo_Observacao;
    // Only the text is prepared here; the query is opened inside the loop, once the title's key is
    // bound.
    observacao.Close();
    observacao.SQL.Clear();
    observacao.SQL.Add("select id_titulo_receber_observacao, sequencial_titulo_receber, observacao1, observacao2,");
    observacao.SQL.Add("       observacao3, observacao4");
    observacao.SQL.Add("  from MERIX_FIN.TITULO_RECEBER_OBSERVACAO");
    observacao.SQL.Add(" where sequencial_titulo_receber = :sequencial_titulo_receber");
    // The rural property of a point-of-sale sale prints in place of the client's address.
    db::Query produtor("Data_Base");
    // Built once and run again for each title with a new parameter. It returns no row for a title
    // that did not come from a point-of-sale sale with a rural property.
    produtor.SQL.Add("SELECT P.INSCRICAO_ESTADUAL INSCRICAO_PRODUTOR, P.ENDERECO, P.CIDADE, P.CEP, P.UF");
    produtor.SQL.Add("  FROM MERIX_FIN.RELACIONAMENTO_TITULO_RECEBER R, MERIX_FIN.VENDA_PDV V, MERIX_COOP.PROPRIEDADE_RURAL P");
    produtor.SQL.Add(" WHERE R.SEQUENCIAL_TITULO_RECEBER = :p_sequencial_titulo_receber");
    produtor.SQL.Add("   AND V.ID_VENDA_PDV = R.ID_VENDA_PDV AND P.SEQUENCIAL_PROPRIEDADE = V.ID_PROPRIEDADE_RURAL");

    print::TRDprint& rd = w.RDPrintDup;
    for (; !q.Eof(); q.Next()) {
        auto C = [&](const char* nome) { return q.FieldByName(nome).AsString(); };
        auto F = [&](const char* nome) { return q.FieldByName(nome).AsFloat(); };
        // Kept as a value of its own because it binds three lookups and finally names the title to
        // mark.
        const db::Value titulo = q.FieldByName("sequencial_titulo_receber").AsVariant();
        rd.Abrir();
        const std::string referencia = ReferenciaAcordo(titulo);
        // Closed before the parameter changes, so that the reopened query reads this title's
        // property and not the previous one's.
        produtor.Close();
        produtor.ParamByName("p_sequencial_titulo_receber").AsVariant(titulo);
        produtor.Open();
        // Chooses field by field: the property's value when there is a row and the field is
        // filled, otherwise the client's value given in senao. A property with a street but no CEP
        // therefore prints its own street beside the client's CEP.
        auto P = [&](const char* nome, const std::string& senao) {
            const std::string v = produtor.Eof() ? std::string() : produtor.FieldByName(nome).AsString();
            return v.empty() ? senao : v;
        };
        const auto data = Rotinas::DecompoeDataHora(q.FieldByName("data_emissao").AsDateTime().days);
        const std::string mes = Maiusculas(Rotinas::NomeMes(data.Mes));
        const std::string ano = std::to_string(data.Ano);
        rd.Imp(7, 56, Formata("00", data.Dia) + " DE " + mes + " DE " + ano, clNone);
        rd.Imp(9, 7, mes, clNone);
        rd.Imp(9, 22, ano, clNone);
        rd.ImpF(11, 29, C("numero_titulo"), print::comp17, clNone);
        rd.Imp(11, 38, "R$", clNone);
        rd.Imp(11, 41, Rotinas::AlinhaDireita(Formata(",0.00", F("valor")), 10), clNone);
        rd.ImpF(11, 53, C("numero_titulo"), print::comp17, clNone);
        // Compared as printed text, so an issue date and a due date that print alike turn the due
        // date into "C/Apresen.".
        const bool aVista = Data(q.FieldByName("data_emissao")) == Data(q.FieldByName("data_vencimento"));
        rd.ImpF(11, 62, aVista ? std::string("C/Apresen.") : Data(q.FieldByName("data_vencimento")), print::comp12,
                clNone);
        // The rebate takes precedence. A title with a rebate of 50 and a discount of 10 prints
        // only the 50, followed by the agreement reference. With a discount alone, the reference
        // is not printed even if it was found.
        if (F("abatimento") > 0) {
            rd.ImpF(13, 36, "R$ " + Formata(",0.00", F("abatimento")) + " " + referencia, print::comp17, clNone);
        } else if (F("desconto") > 0) {
            rd.Imp(13, 38, Formata(",0.00", F("desconto")), clNone);
            rd.Imp(13, 60, Data(q.FieldByName("data_desconto")), clNone);
        }
        rd.ImpF(14, 38, w.CondicaoEspecial, print::comp17, clNone);
        rd.Imp(15, 39, C("razao_social"), clNone);
        rd.Imp(16, 39, P("ENDERECO", C("endereco")), clNone);
        rd.Imp(17, 39, P("CIDADE", C("descricao")), clNone);
        rd.ImpF(17, 66, P("CEP", C("cep")), print::comp17, clNone);
        rd.ImpF(17, 77, P("UF", C("uf")) + " ", print::comp17, clNone);
        // Cut to the first 70 characters, as the joined address has no length limit of its own.
        rd.ImpF(18, 39, Rotinas::Copia(C("praca_pagamento"), 1, 70), print::comp17, clNone);
        rd.ImpF(19, 39, Rotinas::Copia(C("bairro_cobranca"), 1, 50), print::comp17, clNone);
        rd.ImpF(20, 39, DocumentoTitulo(C("Tipo_Pessoa"), C("CGC"), C("numero_titulo")), print::comp17, clNone);
        rd.ImpF(20, 66, P("INSCRICAO_PRODUTOR", C("inscricao_estadual")), print::comp17, clNone);
        const auto extenso = ExtensoAsteriscos(w, F("valor"));
        for (int k = 0; k < 3; ++k) rd.Imp(22 + k, 38, extenso[std::size_t(k)], clNone);
        // The day is empty when the title has no invoice or the invoice has no departure date; the
        // field is then left untouched.
        if (!Rotinas::TiraEspacos(C("nota_dia_saida")).empty()) rd.Imp(31, 29, C("nota_dia_saida"), clNone);
        rd.Imp(32, 29, C("descricao_especie_cobranca"), clNone);
        rd.Imp(33, 29, Rotinas::Copia("REPRESENTANTE.: " + C("representante"), 1, 52), clNone);

        // The window's query still holds the previous title's rows, so it is closed, bound and
        // reopened for this one.
        observacao.Close();
        observacao.ParamByName("sequencial_titulo_receber").AsVariant(titulo);
        observacao.Open();
        for (int n = 0; !observacao.Eof(); observacao.Next(), ++n) {
            auto O = [&](const char* nome) { return observacao.FieldByName(nome).AsString(); };
            rd.Imp(13 + n, 2, O("Observacao1"), clNone);
            rd.Imp(13 + n, 5, O("observacao2"), clNone);
            rd.Imp(13 + n, 13, O("observacao3"), clNone);
            const double valor = Rotinas::TextoParaNumero(O("observacao4"), 0);
            rd.Imp(13 + n, 17, Rotinas::AlinhaDireita(Formata("0.00", valor), 10), clNone);
        }
        // The clerk confirms each title in the set-up; a cancelled one is neither printed nor
        // marked, and a title is marked only once its page is out (a preview: printed from it).
        const bool confirmado = rd.Setup();
        // Closed on a cancelled set-up as well, so that the next title can open a fresh job.
        // Impresso is asked only after this call.
        rd.Fechar();
        // Marks just this title. Cancelling a later one leaves the earlier marks in place.
        if (confirmado && rd.Impresso()) MarcaImpressas({titulo});
    }
    q.Close();
}
