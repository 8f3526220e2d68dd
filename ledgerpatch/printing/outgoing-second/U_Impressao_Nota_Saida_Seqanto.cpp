/*
 * Prints the invoices of a load on a wide condensed form. The selection statement built here goes
 * to ImprimeSelecaoCarregamento together with a callback that lays out one invoice: number,
 * header, receivables, items over as many sheets as needed, totals, carrier and note. The callback
 * ends by handing the job an update that marks the invoice printed, and then advances the window's
 * ProximaNota. That number and the window's queries are the state shared between invoices, so the
 * steps depend on their order.
 */
#include "ledgerpatch/printing/outgoing-second/U_Impressao_Nota_Saida_Seqanto.h"

#include "framework/Rotinas.h"
#include "framework/Transacao.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/printing/outgoing-second/U_Impressao_Nota_Saida_Carregamento.h"
#include "ledgerpatch/printing/U_Impressao_Nota_Saida_Comum.h"
#include "platform/db/Database.h"
#include "platform/db/DisplayFormat.h"
#include "platform/ui/Dispatch.h"

using namespace impressao;
using print::clNone;
using Rotinas::AlinhaDireita;

namespace {

constexpr const char* kValor = "###,###,##0.00";
constexpr int kLinhasFolha = 18;  // body rows of a sheet; a continued sheet gives one to the carried amount

// The invoice statement, before the selection by the window's keys.
std::string SelecaoSeqanto() {
    std::string s;
    // The outer join on the carrier keeps an invoice whose order names none, and the CASE then
    // prints "O PROPRIO" as its name. The delivery-list tables are joined plainly, so an order
    // without a list, or without a GE or EX item tied to the invoice, is not selected.
    for (const char* l :
         {"SELECT NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA,", "NOTA_SAIDA.NOTA_SAIDA,", "NOTA_SAIDA.DATA_SAIDA,",
          "NOTA_SAIDA.DATA_EMISSAO,", "NOTA_SAIDA.TOTAL_PRODUTOS,", "NOTA_SAIDA.VALOR_TOTAL,", "NOTA_SAIDA.OBSERVACOES,",
          "NOTA_SAIDA.DESCONTO,", "NOTA_SAIDA.FRETE,", "NOTA_SAIDA.DESPESAS_ACESSORIAS,", "NOTA_SAIDA.OBSERVACOES_CORPO,",
          "NOTA_SAIDA.OBSERVACOES_ADICIONAIS,", "NOTA_SAIDA.QUANTIDADE_VOLUMES,", "NOTA_SAIDA.ESPECIE_VOLUMES,",
          "NOTA_SAIDA.MARCA,", "DECODE(NOTA_SAIDA.TIPO_FRETE, 'C','1','2') TIPO_FRETE,", "NOTA_SAIDA.PESO_BRUTO,",
          "NOTA_SAIDA.PESO_LIQUIDO,", "CLIENTE.RAZAO_SOCIAL  RAZAO_SOCIAL_CLIENTE,",
          "CLIENTE.ENDERECO ||' '|| CLIENTE.NUMERO ENDERECO_CLIENTE,", "CLIENTE.BAIRRO BAIRRO_CLIENTE,",
          "CLIENTE.CGC    CGC_CLIENTE,", "CLIENTE.INSCRICAO_ESTADUAL  INSCRICAO_ESTADUAL_CLIENTE,",
          "CLIENTE.FONE FONE_CLIENTE,", "CLIENTE.CIDADE CIDADE_CLIENTE,", "CLIENTE.CEP  CEP_CLIENTE,",
          "CLIENTE.TIPO_PESSOA,", "CLIENTE.UF  UF_CLIENTE,", "CLIENTE.SUFRAMA,",
          "TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA,",
          "(CASE WHEN (TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA IS NULL) THEN 'O PROPRIO' ELSE "
          "TRANSPORTADORA.RAZAO_SOCIAL END) RAZAO_SOCIAL_TRANSPORTADORA,",
          "TRANSPORTADORA.ENDERECO ||' '|| TRANSPORTADORA.NUMERO ENDERECO_TRANSPORTADORA,",
          "TRANSPORTADORA.BAIRRO  BAIRRO_TRANSPORTADORA,", "TRANSPORTADORA.CIDADE CIDADE_TRANSPORTADORA,",
          "TRANSPORTADORA.UF UF_TRANSPORTADORA,", "TRANSPORTADORA.CGC CGC_TRANSPORTADORA,",
          "TRANSPORTADORA.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP,", "PEDIDO.PEDIDO_CLIENTE,",
          "PEDIDO.OBSERVACAO_NOTA,", "PEDIDO.DESCONTO_ESPECIAL,", "ROMANEIO.PLACA_VEICULO,",
          "MERIX_VEN.CODIGO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO,",
          "MERIX_VEN.DESCRICAO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) DESCRICAO_NATUREZA_OPERACAO,",
          "MERIX_FIS.ALIQUOTA_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) ALIQUOTA_ICMS,",
          "MERIX_FIS.BASE_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS,",
          "MERIX_FIS.VALOR_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS,",
          "MERIX_FIS.VALOR_IPI(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) VALOR_TOTAL_IPI", "FROM MERIX_MAT.NOTA_SAIDA,",
          "MERIX_FIN.CLIENTE,", "MERIX_VEN.TRANSPORTADORA,", "MERIX_VEN.PEDIDO,", "MERIX_VEN.ROMANEIO,",
          "MERIX_VEN.ITEM_ROMANEIO", "WHERE CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE",
          "AND ITEM_ROMANEIO.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO",
          "AND ITEM_ROMANEIO.SEQUENCIAL_NOTA_SAIDA = NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA",
          "AND ITEM_ROMANEIO.TIPO_ITEM IN ('GE','EX') ",
          "AND TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA (+) = PEDIDO.SEQUENCIAL_TRANSPORTADORA",
          "AND ROMANEIO.SEQUENCIAL_ROMANEIO = PEDIDO.SEQUENCIAL_ROMANEIO"}) {
        // Lines are joined without a trailing break. The text ends inside its WHERE clause, so a
        // condition added after it has to continue with AND.
        if (!s.empty()) s += "\n";
        s += l;
    }
    return s;
}

// The printed state (and the window's series "U" when the window gave the number), committed on
// its own so that a later invoice's failure leaves it written.
Gravacao GravacaoSeqanto(const db::Value& sequencial, bool numeroDaJanela, double nota) {
    // Captures by value: the update runs after this function has returned, when its arguments no
    // longer exist.
    return {[=] {
                db::Query q("Data_Base");
                q.SQL.Add("UPDATE MERIX_MAT.NOTA_SAIDA ");
                // The series is changed only when the number came from the window; an invoice
                // printed under its own number keeps the series it has.
                if (numeroDaJanela) {
                    q.SQL.Add("   SET SITUACAO = 'I' ,");
                    q.SQL.Add("       SERIE = 'U' ");
                } else {
                    q.SQL.Add("   SET SITUACAO = 'I' ");
                }
                q.SQL.Add(" WHERE SEQUENCIAL_NOTA_SAIDA = :1 ");
                q.ParamByName("1").AsVariant(sequencial);
                fw::EmTransacao(q.database(), [&] { q.ExecSQL(); });
            },
            nota};
}

}  // namespace

// Built on the first call and kept for the life of the program, so callers may hold on to the
// reference.
const std::vector<impressao::GrupoEstrelas>& EstrelasSeqanto() {
    static const std::vector<impressao::GrupoEstrelas> estrelas{
        {42, 14, "******"}, {42, 40, "******"}, {42, 63, "******"}, {42, 93, "******"}, {42, 123, "******"},
        {44, 14, "******"}, {44, 40, "******"}, {44, 63, "******"}, {44, 93, "******"}, {44, 123, "******"},
        {47, 6, "****************"}, {47, 82, "***"}, {47, 87, "********"}, {47, 102, "***"}, {47, 114, "********"},
        {49, 6, "****************"}, {49, 65, "****************"}, {49, 102, "***"}, {49, 114, "*********"},
        {51, 6, "***"}, {51, 28, "*****"}, {51, 103, "*******"}, {51, 127, "*******"}};
    return estrelas;
}

void ImprimeNotaSaidaSeqanto(TF_Nota_Faturada*& Janela) {
    // Goes through the caller's pointer at each use, whereas the printer below is bound once,
    // ahead of the whole batch.
    auto W = [&]() -> TF_Nota_Faturada& { return *Janela; };
    auto Campo = [&](const char* nome) -> db::Field& { return W().Q_Imprime_Nota.FieldByName(nome); };

    print::TRDprint& rd = W().RDprint2;
    // Wide enough for every position the form uses (the rate ends at column 136).
    ImprimeSelecaoCarregamento(W(), SelecaoSeqanto(), "NOTA_SAIDA", rd, 137, print::S17cpp, [&](TrabalhoNotas& trabalho) {
        // A nonzero NotaInicial means the batch is numbered from the window, and ProximaNota is
        // used as it stands. Otherwise it is overwritten with the invoice's own number, which must
        // happen before the number is laid out below.
        const bool numeroDaJanela = W().NotaInicial != 0;
        if (!numeroDaJanela) W().ProximaNota = Campo("Nota_Saida").AsFloat();
        // Fixed as text for the whole invoice, so the header and the foot of every sheet show the
        // same number even though ProximaNota changes at the end.
        const std::string numero = NumeroSeisDigitos(W().ProximaNota, false);
        // The client's number is kept laid out: its digits are laid out again.
        const std::string documento =
            DocumentoPessoa(Campo("tipo_pessoa").AsString(), Rotinas::SoNumeros(Campo("CGC_CLIENTE").AsString()));

        db::Query& item = AbreItensPedido(W());

        // Shared by the first sheet and the new-sheet callback. Each call asks the server for the
        // time, so sheets of one invoice may show different times.
        auto Cabecalho = [&] {
            // The braced columns are matched by position alone, so their order must follow the
            // receiving type's fields.
            carregamento::ImprimeCabecalho(rd, W().Q_Imprime_Nota, {90, 47, 90, 125, 65, 104, 125, 84, 90}, documento);
            rd.Imp(3, 124, numero, clNone);
            // The time of the sheet, by the server's clock (the one every workstation shares).
            rd.Imp(14, 126, db::formatDateTime("hh:nn:ss", U_MERIX::DataHoraServidor()), clNone);
        };
        Cabecalho();

        // Receivables, two to a row.
        db::Query& titulos = AbreTitulosNota(W());
        int linha = 17;
        // slot alternates between 0 and 1, and the row advances only after the right-hand one. The
        // first receivable prints from column 2 and the second from column 66, both on row 17; the
        // third returns to column 2 on row 18.
        for (int slot = 0; !titulos.Eof(); titulos.Next(), slot = 1 - slot) {
            const int c = slot == 0 ? 0 : 64;
            rd.Imp(linha, 2 + c, titulos.FieldByName("numero_titulo").AsString(), clNone);
            rd.Imp(linha, 24 + c, titulos.FieldByName("vencimento").AsString(), clNone);
            rd.Imp(linha, 44 + c, AlinhaDireita(Formata(kValor, titulos.FieldByName("valor_parcela")), 21), clNone);
            if (slot == 1) ++linha;
        }
        titulos.Close();

        // Body, over as many sheets as it takes.
        FolhasContinuas folhas(rd, kLinhasFolha, 10, EstrelasSeqanto(),
                               [&] {
                                   // The callback names folhas inside its own initialiser, which
                                   // works because it is not needed until ProximaLinha breaks a
                                   // sheet.
                                   Cabecalho();
                                   // Must match the starting row set for the first sheet below, or
                                   // continued sheets would begin their items at another height.
                                   folhas.linha = 20;
                                   folhas.contagem = 0;
                               });
        folhas.saida = {"A TRANSPORTAR....    ", 28, "##,###,##0.00"};
        folhas.entrada = {"DE TRANSPORTE .....  ", 10, "###,###,##0.00"};
        // Puts the number at the foot of a continued sheet; the last sheet gets the same line
        // after its totals.
        folhas.fechaFolha = [&] { rd.Imp(63, 124, numero, clNone); };
        folhas.linha = 20;
        for (item.First(); !item.Eof(); item.Next()) {
            auto I = [&](const char* nome) -> db::Field& { return item.FieldByName(nome); };
            // Comes before the row is read, because a full sheet is closed here and folhas.linha
            // then points into the new one.
            folhas.ProximaLinha();
            // A nonzero id marks a product; a row without one is taken as text, and prints nothing
            // if its observation is null as well.
            if (I("Id_Item_Saida_Produto").AsFloat() != 0) {
                const int r = folhas.linha;
                rd.Imp(r, 1, AlinhaDireita(I("CODIGO_PRODUTO").AsString(), 8), clNone);
                rd.Imp(r, 10, Copia(I("NOME_PRODUTO").AsString(), 1, 50), clNone);
                rd.Imp(r, 62, I("classificacao_fiscal").AsString(), clNone);
                rd.Imp(r, 67, I("codigo_situacao_tributaria").AsString(), clNone);
                rd.Imp(r, 74, I("codigo_unidade_medida").AsString(), clNone);
                rd.Imp(r, 84, AlinhaDireita(Formata(",0.00", I("QUANTIDADE")), 6), clNone);
                // The mask keeps two decimals and allows up to six, so a unit price of 0.012345 is
                // not cut to cents.
                rd.Imp(r, 95, AlinhaDireita(Formata("#,##0.00####", I("VALOR_UNITARIO")), 12), clNone);
                rd.Imp(r, 119, AlinhaDireita(Formata("##,###,##0.00#", I("VALOR_TOTAL_PRODUTO")), 14), clNone);
                ImprimeTaxaIcms(rd, r, 137, I("ALIQUOTA_ICMS"));
                // Only product rows add to the carried amount, and only after printing, so a sheet
                // break carries what the closed sheet shows.
                folhas.total += I("VALOR_TOTAL_PRODUTO").AsFloat();
            } else if (!I("Observacao").IsNull()) {
                // A blank row, then the text.
                folhas.ProximaLinha();
                // The text has used two rows, counting the blank one. If the second call broke the
                // sheet, the row read here is already on the new one. Joining the lines keeps a
                // text of several lines on a single counted row.
                rd.Imp(folhas.linha, 15, U_MERIX::JuntaLinhas(I("Observacao").AsString()), clNone);
            }
        }

        // Totals, carrier, volumes and the order's note on the last sheet.
        auto Valor = [&](int l, int c, const char* campo, int largura) {
            // Right-aligns within the given width: base_icms starts at column 10 with width 15, so
            // it ends at column 24.
            rd.Imp(l, c, AlinhaDireita(Formata(kValor, Campo(campo)), largura), clNone);
        };
        Valor(42, 10, "base_icms", 15);
        Valor(42, 35, "imposto_icms", 15);
        // This box and the other two zeros below are fixed text rather than fields, so they keep
        // the comma whatever the number format in force.
        rd.Imp(42, 72, "0,00", clNone);
        rd.Imp(42, 99, "0,00", clNone);
        Valor(42, 114, "total_produtos", 21);
        Valor(44, 10, "frete", 15);
        rd.Imp(44, 72, "0,00", clNone);
        Valor(44, 91, "valor_total_ipi", 12);
        Valor(44, 114, "valor_total", 21);
        // Positional like the header's list: the values are rows' columns in the order the
        // receiving type declares them.
        carregamento::ImprimeTransporte(rd, W().Q_Imprime_Nota,
                                        {2, 81, 85, 107, 2, 64, 101, 107, 4, 21, 103, 126, false, ""});
        rd.Imp(54, 10, U_MERIX::JuntaLinhas(Campo("OBSERVACAO_NOTA").AsString()), clNone);
        rd.Imp(63, 124, numero, clNone);

        // Handed over before ProximaNota is advanced, so the update goes with the number printed
        // on this invoice.
        trabalho.NotaConcluida(GravacaoSeqanto(Campo("SEQUENCIAL_NOTA_SAIDA").AsVariant(), numeroDaJanela,
                                               W().ProximaNota));
        // An invoice under its own number needs no step here, as the next one loads its own at the
        // start.
        if (numeroDaJanela) W().ProximaNota = W().ProximaNota + 1;
        // With this setting on the number moves one further: in a batch numbered from the window,
        // 100 becomes 102 instead of 101.
        if (U_MERIX::BuscaConfig("controla_formulario").asFloat() > 0) W().ProximaNota = W().ProximaNota + 1;
    });
}
