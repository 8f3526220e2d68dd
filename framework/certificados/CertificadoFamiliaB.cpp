/*
 * Prints certificates on RDprint2 in the single form Murlane gives, with the layout's flags
 * choosing statement, grouping, sender, date and observation. Executa can rebuild the key 0 order
 * list from the grid, opens the statement unless the window supplies it, reads the first row's
 * values and writes one line per row. A form closes when it is full or, with a form per invoice,
 * when the invoice changes. A copy of each printed row is kept, so a block can still show it after
 * the query has moved on. The observation comes as a framed block inside the loop or as pieces of
 * Memo1 after it.
 */
#include "framework/certificados/CertificadoFamiliaB.h"

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "framework/Rotinas.h"
#include "framework/U_MERIX.h"
#include "framework/certificados/Certificado.h"
#include "framework/certificados/FormaMurlane.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Query.h"

namespace certificados::familia_b {

namespace {

using namespace formas;

// These are initialised at start-up in the order written, so M has to stay ahead of the three
// constants read from it.
const Forma& M = Murlane();
const int F = M.primeira;
const int N = M.linhas;
const int kLargura = M.largura;

std::string Apara(const std::string& s) { return Rotinas::TiraEspacos(s); }

// The certificate lines per invoice and product (and certificate composition) of the orders
// under key 0.
const char* const kPorNota[] = {
    " SELECT TMP.*",
    "      , DECODE(CONSIGNATARIO_INI, CONSIGNATARIO_FIM, CONSIGNATARIO_INI, 'DIVERSOS') CONSIGNATARIO",
    "      , DECODE(DESTINO_INI, DESTINO_FIM, DESTINO_INI, 'DIVERSOS') DESTINO",
    "      , DECODE(ENDERECO_DESTINO_INI, ENDERECO_DESTINO_FIM, ENDERECO_DESTINO_INI, 'DIVERSOS') ENDERECO_DESTINO",
    " FROM (",
    "       SELECT",
    "              DECODE(C.DESCRICAO,NULL,NVL(PROD.DESCRICAO_CERTIFICADO,PROD.DESCRICAO_FATURAMENTO), C.DESCRICAO) DESCRICAO",
    "            , PROD.ESPECIE_VOLUME NATUREZA_VOLUME",
    "            , EMPRESA.CIDADE||' - '||EMPRESA.UF PONTO_EMBARQUE",
    "            , EMPRESA.CIDADE",
    "            , EMPRESA.ENDERECO||' '||EMPRESA.NUMERO ENDERECO_ORIGEM",
    "            , EMPRESA.RAZAO_SOCIAL REMETENTE",
    "            , MAX(NVL(NOTA.MARCA, ' ')) MARCA",
    "            , MIN(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_INI",
    "            , MAX(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_FIM",
    "            , EMPRESA.ESTABELECIMENTO_ORIGEM",
    "            , EMPRESA.RAZAO_SOCIAL EMBARCADOR",
    "            , SUBSTR(MERIX_FRO.DESCRICAO_EQUIPAMENTO(ROMANEIO.CODIGO_VEICULO),1,100)||' PLACA: '||ROMANEIO.PLACA_VEICULO MEIO_TRANSPORTE",
    "            , ROMANEIO.PLACA_VEICULO",
    "            , MIN(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_INI",
    "            , MAX(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_FIM",
    "            , MIN(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_INI",
    "            , MAX(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_FIM",
    "            , TO_CHAR(ROMANEIO.DATA_SAIDA, 'HH24:MI') HORA_LACRE",
    "            , ROMANEIO.NUMERO_LACRE",
    "            , NOTA.NOTA_SAIDA NOTAS",
    "            , DECODE(NVL(C.QUANTIDADE,0), 0, SUM(ITEM.QUANTIDADE), SUM(ITEM.QUANTIDADE) * NVL(C.QUANTIDADE,0)) QUANTIDADE",
    "            , DECODE(SUM(ITEM.PESO),0,0,DECODE(NVL(C.PERCENTUAL,0),0, SUM(ITEM.PESO), (SUM(ITEM.PESO) * NVL(C.PERCENTUAL,0))/100)) PESO",
    "            , COUNT(*) OVER() QUANTIDADE_TOTAL",
    "            , SUM(DECODE(SUM(ITEM.PESO),0,0,DECODE(NVL(C.PERCENTUAL,0),0, SUM(ITEM.PESO), (SUM(ITEM.PESO) * NVL(C.PERCENTUAL,0))/100))) OVER() PESO_TOTAL",
    "            , NOTA.DATA_EMISSAO",
    "            , PROD.SIF",
    "            , PROD.CODIGO_PRODUTO",
    "            , PED.SEQUENCIAL_PEDIDO",
    "         FROM MERIX_MAT.NOTA_SAIDA NOTA",
    "            , MERIX_FIN.CLIENTE",
    "            , MERIX_FIS.EMPRESA",
    "            , MERIX_VEN.ROMANEIO",
    "            , MERIX_VEN.ITEM_SAIDA_PRODUTO ITEM",
    "            , MERIX_VEN.PRODUTO PROD",
    "            , MERIX_VEN.PEDIDO PED",
    "            , MERIX_VEN.COMPOSICAO_CERTIFICADO C",
    "        WHERE NOTA.CODIGO_CLIENTE = CLIENTE.CODIGO_CLIENTE",
    "          AND NOTA.CODIGO_EMPRESA = EMPRESA.CODIGO_EMPRESA",
    "          AND NOTA.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO",
    "          AND NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA",
    "          AND NOTA.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO",
    "          AND ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO",
    "          AND PED.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO",
    "          AND ITEM.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO(+)",
    "          AND PED.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM MERIX.CLAUSULA_IN WHERE CHAVE=0)",
    "          AND (NOTA.SITUACAO = 'G' OR NOTA.SITUACAO = 'I')",
    "        GROUP BY PROD.DESCRICAO_CERTIFICADO",
    "               , PROD.DESCRICAO_FATURAMENTO",
    "               , PROD.ESPECIE_VOLUME",
    "               , PROD.CODIGO_PRODUTO",
    "               , EMPRESA.CIDADE||' - '||EMPRESA.UF",
    "               , EMPRESA.CIDADE",
    "               , EMPRESA.ENDERECO||' '||EMPRESA.NUMERO",
    "               , EMPRESA.RAZAO_SOCIAL",
    "               , EMPRESA.ESTABELECIMENTO_ORIGEM",
    "               , EMPRESA.RAZAO_SOCIAL",
    "               , ROMANEIO.NUMERO_LACRE",
    "               , ROMANEIO.DATA_SAIDA",
    "               , ROMANEIO.CODIGO_VEICULO",
    "               , ROMANEIO.PLACA_VEICULO",
    "               , NOTA.DATA_EMISSAO",
    "               , NOTA.NOTA_SAIDA",
    "               , PED.SEQUENCIAL_PEDIDO",
    "               , PROD.SIF",
    "               , C.QUANTIDADE",
    "               , C.PERCENTUAL",
    "               , C.DESCRICAO",
    "       ) TMP",
    " ORDER BY NOTAS, CODIGO_PRODUTO",
};

// The statement's lines; with the observation, each invoice's line count and each order's
// certificate observation too.
std::vector<std::string> ComandoPorNota(bool observacao) {
    // Works on a copy, so the shared array is unchanged for the next print.
    std::vector<std::string> l(std::begin(kPorNota), std::end(kPorNota));
    if (!observacao) return l;
    // The edits run from back to front because an insert shifts every line after it. Index 69
    // follows PED.SEQUENCIAL_PEDIDO in the GROUP BY, 34 ends the inner column list and 4 precedes
    // the outer FROM. Adding or removing a line of kPorNota means recounting all of them.
    l.insert(l.begin() + 69, "               , PED.OBSERVACAO_CERTIFICADO ");
    // Index 58 is the origin address in the GROUP BY; only the blanks change, not the meaning.
    l[58] = "               , EMPRESA.ENDERECO||' ' ||EMPRESA.NUMERO";
    // Selected without an aggregate, so Oracle also requires the GROUP BY line inserted above.
    l.insert(l.begin() + 34, "            , PED.OBSERVACAO_CERTIFICADO ");
    // Gives every row the number of rows its invoice has; Executa compares it with the lines
    // printed so far to recognise the last one.
    l.insert(l.begin() + 4, "      , COUNT(1) OVER(PARTITION BY NOTAS) QTDE_ITEM_NOTA");
    return l;
}

// A number as FloatToStr writes it: a whole number as its digits alone.
std::string NumeroNota(double v) {
    // 12345.0 gives 12345. The bound keeps the cast within long long; larger values and fractions
    // go through the mask.
    if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    return db::formatFloat("0.###############", v);
}

// What the data block reads of an item row: the form's invoice-level values.
struct Linha {
    // Atual fills these by position, so a change of order here must be made there too.
    std::string notas, remetente, consignatario, meioTransporte, destino, lacre;
};

// State of one print. Imprime sets the first two members by position, and the rest start from
// their defaults, with linha on the form's first item row.
struct Impressao {
    const Layout& l;
    TF_CertificadoInspecao*& janela;
    int linha = F;
    // Row of the last item line; observation rows do not move it. CONTINUA... prints there unless
    // the layout puts it just under the item area.
    int ultimaLinha = 0;
    double quantidade = 0, peso = 0;
    // Taken from the first row before the loop and kept for the whole print. Under LinhaEEmpresa
    // sender and shipper stay empty here, and the block takes them from the row and from
    // Q_Empresa.
    std::string consignatario, remetente, embarcador;
    double data = 0;

    db::Query& itens() { return janela->Q_Relatorio; }
    std::string Campo(const char* nome) { return itens().FieldByName(nome).AsString(); }
    void Escreve(int lin, int col, const std::string& t, print::TFonte f = print::comp17) {
        janela->RDprint2.ImpF(lin, col, t, f, print::clNone);
    }

    Linha Atual() {
        return {Campo("NOTAS"), Campo("REMETENTE"), Campo("CONSIGNATARIO"), Campo("MEIO_TRANSPORTE"), Campo("DESTINO"),
                Campo("NUMERO_LACRE")};
    }

    // fechamentoFinal is true only for the page change that makes room for the memo after the last
    // item. The closing block of the print leaves it false and so omits the firm cell.
    void Bloco(const Linha& r, bool fechamentoFinal = false) {
        TF_CertificadoInspecao& j = *janela;
        auto em = [this](formas::Campo c, const std::string& t, print::TFonte f = print::comp17) {
            Escreve(M.bloco[c].linha, M.bloco[c].coluna, t, f);
        };
        // The transfer edits count under this one sender rule; under the others CheckBox2 changes
        // nothing here.
        const bool transferencia = l.remetente == Remetente::Corvela && j.CheckBox2->Checked();
        em(kNotas, r.notas);
        em(kSerie, j.edSerie->Text());
        em(kPeso, Numero(peso, ",0.000", 15));
        // A total column of 0 means the form's own quantity column.
        Escreve(M.bloco[kQuantidade].linha, l.colunaQuantidadeTotal ? l.colunaQuantidadeTotal : M.bloco[kQuantidade].coluna,
                Numero(quantidade, ",0.00", 10));
        em(kTemperatura, j.edGrau1->Text() + " " + j.edGrau2->Text());
        const std::string empresa =
            l.remetente == Remetente::LinhaEEmpresa ? j.Q_Empresa.FieldByName("NOME_EMPRESA").AsString() : std::string();
        em(kRemetente, transferencia ? j.edtRemetente->Text()
                       : l.remetente == Remetente::LinhaEEmpresa ? r.remetente : remetente);
        // With a form per invoice the consignee has to be the closing invoice's; otherwise the
        // first row's serves every form. A typed one replaces either when the layout allows it.
        std::string consignee = l.porNota ? r.consignatario : consignatario;
        if (l.consignatarioDigitado && !Apara(j.edit_consignatario->Text()).empty()) consignee = j.edit_consignatario->Text();
        em(kConsignatario, consignee);
        if (fechamentoFinal && l.empresaNoFechamentoFinal) em(kFirma, empresa);
        em(kEmbarcador, transferencia ? j.edtEmbarcador->Text()
                        : l.remetente == Remetente::LinhaEEmpresa ? empresa : embarcador);
        em(kTransporte, r.meioTransporte);
        em(kDestino, r.destino);
        // There is no test for zero: a time of 0 prints as 00:00:00, and 0 copies below print as
        // 00.
        em(kHoraLacre, db::formatDateTime("hh:nn:ss", j.VuzuzeDateTimeEdit3->Time()));
        em(kNumeroLacre, r.lacre);
        em(kVias, db::formatFloat("00", j.edVias->Value()));
        const Rotinas::TDataHoraDecomposta d = Rotinas::DecompoeDataHora(data);
        em(kDia, db::formatFloat("00", d.Dia), print::normal);
        em(kMes, Rotinas::NomeMes(d.Mes), print::normal);
        em(kAno, db::formatFloat("00", d.Ano % 100), print::normal);
    }

    // A full form closes with its block and "CONTINUA..." and the next one starts.
    void FechaPagina(bool fechamentoFinal = false) {
        // Reads the query where it stands, which in the item loop is the row about to print. With
        // a form per invoice that row still belongs to the closing invoice, because a change of
        // invoice is handled before a full form.
        Bloco(Atual(), fechamentoFinal);
        Escreve(l.continuaLinha23 ? F + N : ultimaLinha, M.continua, "CONTINUA...");
        janela->RDprint2.Novapagina();
        linha = F;
        quantidade = 0;
        peso = 0;
    }

    // Crovane's framed observation of the row: 126 asterisks, "Obs:" and Memo1 with the order's.
    std::string TextoObservacao(bool* vazio = nullptr) {
        const std::string corpo =
            Apara(janela->Memo1->Text() + " " + itens().FieldByName("OBSERVACAO_CERTIFICADO").AsString());
        if (vazio) *vazio = corpo.empty();
        // The asterisks fill exactly one row, so Obs: starts the second. The result is therefore
        // never empty, and the flag has to tell whether there is a body.
        return Rotinas::RepeteTexto("*", kLargura) + "Obs:" + corpo;
    }

    // Settles sender and shipper from the current row, so it has to run after First and before the
    // loop. The special sender is tested first and wins over typed edits, which count only under
    // CorvelaDigitado.
    void SenderRule() {
        TF_CertificadoInspecao& j = *janela;
        auto conta = [](ui::TEdit* e) { return !Apara(e->Text()).empty(); };
        if (Campo("REMETENTE") == "CORVELA") {
            db::Query q("Data_Base");
            q.SQL.Add("Select Razao_Social");
            q.SQL.Add("  from merix_fis.empresa");
            q.SQL.Add(" where codigo_empresa = 3");
            q.Open();
            // If the company has no row, the sender prints empty and the print goes on.
            remetente = q.Eof() ? std::string() : q.FieldByName("Razao_Social").AsString();
            embarcador = "FRIGORIFICO MURLANE LTDA";
        } else if (l.remetente == Remetente::CorvelaDigitado) {
            remetente = conta(j.edit_remetente) ? j.edit_remetente->Text() : Campo("REMETENTE");
            embarcador = conta(j.edit_embarcador) ? j.edit_embarcador->Text() : Campo("EMBARCADOR");
        } else {
            remetente = Campo("REMETENTE");
            embarcador = Campo("EMBARCADOR");
        }
    }

    void Executa(void (*verifica)(TF_CertificadoInspecao&)) {
        TF_CertificadoInspecao& j = *janela;
        // The statement takes its orders from key 0, so the list has to be rebuilt before Open.
        // Walking the selection also moves Q_Pedidos, which stays on the last order visited.
        if (l.chavesDaGrade) {
            U_MERIX::LimpaClausulaIn(0);
            for (db::Bookmark b : j.DBGrid2->SelectedRows()) {
                j.Q_Pedidos.GotoBookmark(b);
                U_MERIX::InsereClausulaIn(0, db::Value(j.Q_Pedidos.FieldByName("SEQUENCIAL_PEDIDO").AsFloat()));
            }
        }
        // Under DoHost the query is used as the window left it, so it must already be open and
        // have the columns read below.
        if (l.comando != Comando::DoHost) {
            itens().SQL.Clear();
            for (const std::string& c : ComandoPorNota(l.comando == Comando::PorNotaComObservacao)) itens().SQL.Add(c);
            itens().Open();
        }
        std::string observacao;
        int linhasObservacao = 0;
        // Measured once for the whole print. At 126 characters a row, a body of 200 makes 126 + 4
        // + 200 = 330 characters, hence 3 rows. With an empty body the count is 0, which turns the
        // block off.
        if (l.observacao == Observacao::BlocoPorNota) {
            bool vazio = true;
            observacao = TextoObservacao(&vazio);
            linhasObservacao = vazio ? 0 : (Tamanho(observacao) + kLargura - 1) / kLargura;
        }
        itens().First();
        consignatario = Campo("CONSIGNATARIO");
        if (l.remetente != Remetente::LinhaEEmpresa) SenderRule();
        // A typed date wins; the fallback is the server's date here and the local one below.
        if (l.dataEmissao) data = j.edit_data_emissao->Date() > 0 ? j.edit_data_emissao->Date() : U_MERIX::DataHoraServidor();
        else data = Hoje();
        // Starting from the first row's invoice keeps the first pass from closing an empty form.
        double nota = l.porNota ? itens().FieldByName("NOTAS").AsFloat() : 0;
        int linhasDaNota = 0;
        Linha fechada;

        while (!itens().Eof()) {
            // Tested before the full form: an invoice that ends exactly on the last row then
            // closes once, without CONTINUA..., and linha is back at F for the next test.
            if (l.porNota && itens().FieldByName("NOTAS").AsFloat() != nota) {
                // The closing invoice's own values, its number as the invoice cell.
                fechada.notas = NumeroNota(nota);
                // The query is already on the next invoice, so the block needs the copy of the
                // last printed row.
                Bloco(fechada);
                j.RDprint2.Novapagina();
                linha = F;
                // Counts an invoice's lines over all its forms. A full form leaves it alone, or a
                // longer invoice would never reach QTDE_ITEM_NOTA.
                linhasDaNota = 0;
                quantidade = 0;
                peso = 0;
                nota = itens().FieldByName("NOTAS").AsFloat();
            }
            if (linha - F == N) FechaPagina();
            Escreve(linha, M.descricao, Campo("DESCRICAO"));
            Escreve(linha, M.peso, Numero(itens().FieldByName("PESO").AsFloat(), ",0.000", 15));
            Escreve(linha, M.quantidade, Numero(itens().FieldByName("QUANTIDADE").AsFloat(), ",0.00", 10));
            Escreve(linha, M.volume, Campo("NATUREZA_VOLUME"));
            ++linhasDaNota;
            quantidade += itens().FieldByName("QUANTIDADE").AsFloat();
            peso += itens().FieldByName("PESO").AsFloat();
            ultimaLinha = linha;
            ++linha;
            if (l.observacao == Observacao::BlocoPorNota && linhasObservacao > 0 &&
                (F + N - linha == linhasObservacao ||
                 static_cast<int>(itens().FieldByName("QTDE_ITEM_NOTA").AsFloat()) == linhasDaNota)) {
                // Runs until the text is used up and the form is full, so the next item always
                // starts a new form.
                while (Tamanho(observacao) > 1 || linha - F < N) {
                    // A block longer than the rows left goes on on the next form.
                    if (linha - F == N) {
                        if (Tamanho(observacao) <= 1) break;
                        FechaPagina();
                    }
                    const int falta = kLargura - Tamanho(observacao);
                    // Pads the last piece with X to the full width. Once the text is used up the
                    // padding makes a whole row of X, which is how the rows left over are filled.
                    if (falta > 0) observacao += Rotinas::RepeteTexto("X", falta);
                    Escreve(linha, M.descricao, SemQuebraLinha(Apara(Inicio(observacao, kLargura))));
                    observacao = Resto(observacao, kLargura);
                    ++linha;
                }
                // The loop above consumed the text; it is built again for the invoice's next form
                // or the next invoice.
                observacao = TextoObservacao();
            }
            // Has to come before Next, which takes these values out of reach.
            fechada = Atual();
            itens().Next();
            verifica(*janela);
        }

        if (l.observacao == Observacao::PecasDoMemo) {
            // With no memo and a full form there is nothing to add, and no further page is opened.
            if (!j.LinhasMemo1().empty() || linha - F < N) {
                if (linha - F == N) FechaPagina(true);
                // On a form just opened no items stand above, so the line of asterisks is left
                // out.
                if (linha != F) {
                    Escreve(linha, M.descricao, Rotinas::RepeteCaracter("*", M.asteriscos), print::normal);
                    ++linha;
                }
            }
            const std::string memo = j.Memo1->Text();
            // The length is taken from the trimmed memo, while the pieces below are cut from the
            // memo as typed.
            const int L = Tamanho(Apara(memo));
            // At most three pieces. With 126 characters a row, 200 characters give two: the limits
            // are 1, 126 and 252.
            for (int p = 0; p < 3 && L > (p == 0 ? 1 : p * kLargura); ++p) {
                if (linha - F == N) FechaPagina();
                Escreve(linha, M.descricao, SemQuebraLinha(Apara(Inicio(Resto(memo, p * kLargura), kLargura))));
                ++linha;
            }
        } else {
            // With an empty query there is no observation to read and vazio stays true; linha is
            // then still F, so no asterisks print either.
            bool vazio = true;
            if (!itens().IsEmpty()) TextoObservacao(&vazio);
            // Without an observation a single row of asterisks closes the items, provided the form
            // has items and a row to spare.
            if (vazio && linha - F < N && linha != F) {
                Escreve(linha, M.descricao, Rotinas::RepeteCaracter("*", kLargura));
                ++linha;
            }
        }
        // With no rows the loop never filled fechada, so the values come straight from the query.
        Bloco(itens().IsEmpty() ? Atual() : fechada);
    }
};

}  // namespace

void Imprime(const Layout& layout, TF_CertificadoInspecao*& janela, void (*verifica)(TF_CertificadoInspecao&)) {
    Impressao impressao{layout, janela};
    impressao.Executa(verifica);
}

}  // namespace certificados::familia_b
