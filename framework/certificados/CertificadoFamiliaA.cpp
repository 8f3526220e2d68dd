/*
 * Prints certificates from the window's item query on RDprint1, one line per item, with page
 * totals and a data block closing each form. Imprime wraps layout and window in an Impressao, and
 * Executa drives it: it settles edibility, geometry, parties, date and observation, then loops
 * over the items. An item stamps its lots, prints, adds to the page totals and moves the query on
 * before the window's check runs. TrocaPagina prints the block while the totals still stand, then
 * clears them. The observation fills the first form's reserved rows once the items reach them, and
 * the foot of the last form.
 */
#include "framework/certificados/CertificadoFamiliaA.h"

#include <algorithm>

#include "framework/Rotinas.h"
#include "framework/certificados/Certificado.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Query.h"

namespace certificados::familia_a {

namespace {

// Characters a row of observation takes. LinhasObservacao and Fatia must share it, or the rows
// reserved no longer match the rows printed.
constexpr int kLargura = 120;

std::string Apara(const std::string& s) { return Rotinas::TiraEspacos(s); }

// The moment a block prints: a page change before an item, a page change while the last form's
// foot is filled, or the closing block. It selects a cell's column and, under one rule, its date.
enum class Lugar { Laco, Fechamento, Final };

// Imprime fills the first two members by position, so they have to stay first and in this order.
struct Impressao {
    const Layout& l;
    TF_CertificadoInspecao*& janela;
    // Geometry of the item rows only. Bloco picks its own by edibility, so under geometriaUnica an
    // inedible order prints items by the edible form and the block by the inedible one.
    const Geometria* g = nullptr;
    bool comestivel = false;
    int linha = 0;
    int k = 0;
    std::string texto;
    double quantidade = 0, peso = 0;
    std::string consignatario, embarcador, remetente;
    double emissao = 0;

    db::Query& itens() { return janela->Q_Relatorio; }
    std::string Campo(const char* nome) { return itens().FieldByName(nome).AsString(); }
    void Escreve(int lin, int col, const std::string& t) { janela->RDprint1.ImpF(lin, col, t, print::comp17, print::clNone); }

    // The order's part comes from the row the query stands on, so the text read before the loop
    // and the one read after it can differ.
    std::string Observacao() {
        const std::string memo = janela->Memo1->Text();
        return Apara((l.memoSemAparar ? memo : Apara(memo)) + " " + Campo("OBSERVACAO_CERTIFICADO"));
    }

    bool Idc() {
        return janela->Q_Verifica_Imprime_Dados.FieldByName("IMPRIME_DADOS_CERTIFICADO").AsFloat() == 1;
    }

    // emissao already holds the typed date or its fallback. Under HojeNaTrocaSalvoIdc both kinds
    // of page change count, and an inedible order keeps emissao throughout.
    double DataDoBloco(Lugar onde) {
        switch (l.data) {
        case Data::EmissaoOuItem:
        case Data::EmissaoOuHoje: return emissao;
        case Data::HojeSalvoIdc: return Idc() ? emissao : Hoje();
        case Data::HojeNaTrocaSalvoIdc: return comestivel && onde != Lugar::Final && !Idc() ? Hoje() : emissao;
        }
        return emissao;
    }

    // Row-based cells read the query where it stands. At a page change in the loop that is the
    // item opening the next form, as Next has already run.
    std::string Texto(const Celula& c, Lugar onde) {
        TF_CertificadoInspecao& j = *janela;
        const bool transferencia = j.CheckBox2->Checked();
        auto corta = [this](const std::string& t) { return l.corteConsignatario > 0 ? Inicio(t, l.corteConsignatario) : t; };
        switch (c.conteudo) {
        case Conteudo::Notas: return j.edit_notas->Text().empty() ? Campo("NOTAS") : j.edit_notas->Text();
        case Conteudo::Serie: return j.edSerie->Text();
        case Conteudo::PesoPagina: return Numero(peso, ",0.000", 15);
        case Conteudo::QuantidadePagina: return Numero(quantidade, ",0.00", 10);
        case Conteudo::Graus: return j.edGrau1->Text() + " " + j.edGrau2->Text();
        case Conteudo::PontoEmbarque: return transferencia ? j.edtPontoEmbarque->Text() : Campo("PONTO_EMBARQUE");
        case Conteudo::Remetente: return transferencia ? j.edtRemetente->Text() : remetente;
        case Conteudo::Marca: return transferencia ? j.edtMarca->Text() : Campo("MARCA");
        // The edit and the flag are read when the block prints, so a change made during the loop
        // shows on later blocks. Typed text wins over DIVERSOS, and that over the first row's
        // consignee.
        case Conteudo::Consignatario:
            if (!j.edit_consignatario->Text().empty()) return corta(j.edit_consignatario->Text());
            return j.ImprimeDiversos ? std::string("DIVERSOS") : corta(consignatario);
        // Four sources in turn: the transfer edit, ESTABELECIMENTO_ORIGEM, EdtSIF unless the
        // layout bars it, the row's SIF.
        case Conteudo::Origem: {
            if (transferencia) return j.edtEstabelecimentoOrigem->Text();
            const std::string origem = Campo("ESTABELECIMENTO_ORIGEM");
            if (!origem.empty()) return origem;
            if (!l.origemSemEdtSif && !Apara(j.EdtSIF->Text()).empty()) return "SIF - " + j.EdtSIF->Text();
            return "SIF - " + Campo("SIF");
        }
        case Conteudo::Embarcador: return transferencia ? j.edtEmbarcador->Text() : embarcador;
        case Conteudo::Placas: return "ROD: " + Campo("PLACAS");
        case Conteudo::PlacaVeiculo: return "ROD: " + Campo("PLACA_VEICULO");
        case Conteudo::Destino:
            if (!j.edit_destino->Text().empty()) return j.edit_destino->Text();
            return j.ImprimeDiversos ? std::string("DIVERSOS") : Campo("DESTINO");
        case Conteudo::HoraLacre: {
            const std::string hora = HoraLacre(j);
            return hora.empty() && l.horaZeroX ? std::string("XXXXXX") : hora;
        }
        case Conteudo::NumeroLacre: return Campo("NUMERO_LACRE");
        case Conteudo::Vias: return db::formatFloat("00", j.edVias->Value());
        case Conteudo::Cidade: return Rotinas::AlinhaDireita(j.Q_Empresa.FieldByName("CIDADE").AsString(), 30);
        case Conteudo::Dia:
        case Conteudo::NomeMes:
        case Conteudo::Ano: {
            const Rotinas::TDataHoraDecomposta d = Rotinas::DecompoeDataHora(DataDoBloco(onde));
            if (c.conteudo == Conteudo::Dia) return db::formatFloat("00", d.Dia);
            if (c.conteudo == Conteudo::NomeMes) return Rotinas::NomeMes(d.Mes);
            return l.anoCurto ? db::formatFloat("00", d.Ano % 100) : db::formatFloat("0000", d.Ano);
        }
        }
        return std::string();
    }

    bool Imprime(const Celula& c) {
        TF_CertificadoInspecao& j = *janela;
        switch (c.conteudo) {
        // Compared as text: exactly 0 suppresses the pair, while an empty edit or 00 still prints
        // it.
        case Conteudo::Graus: return j.edGrau1->Text() != "0";
        case Conteudo::Vias: return j.edVias->Value() > 0;
        case Conteudo::HoraLacre: return l.horaZeroX || j.VuzuzeDateTimeEdit3->Time() != 0;
        default: return true;
        }
    }

    void Bloco(Lugar onde) {
        const Geometria& b = comestivel ? l.comestivel : l.naoComestivel;
        for (const Celula& c : b.bloco) {
            if (!Imprime(c)) continue;
            // A typed consignee or destination keeps the cell's first column.
            const bool digitado = (c.conteudo == Conteudo::Consignatario && !janela->edit_consignatario->Text().empty()) ||
                                  (c.conteudo == Conteudo::Destino && !janela->edit_destino->Text().empty());
            int coluna = c.coluna;
            if (!digitado && onde == Lugar::Final && c.colunaFinal) coluna = c.colunaFinal;
            if (!digitado && onde == Lugar::Laco && c.colunaLaco) coluna = c.colunaLaco;
            Escreve(c.linha, coluna, Texto(c, onde));
        }
    }

    void TrocaPagina(Lugar onde) {
        // The block comes first because it belongs to the current page and uses the totals cleared
        // below.
        Bloco(onde);
        janela->RDprint1.Novapagina();
        linha = g->primeiraLinha;
        quantidade = 0;
        peso = 0;
    }

    // The next 120 characters of the observation at the current row.
    void Fatia() {
        // Trimming may shorten the printed slice, but the text still advances by the full 120, so
        // the row count worked out beforehand holds.
        Escreve(linha, g->descricao, SemQuebraLinha(Apara(Inicio(texto, kLargura))));
        texto = Resto(texto, kLargura);
    }

    void Executa(void (*verifica)(TF_CertificadoInspecao&)) {
        TF_CertificadoInspecao& j = *janela;
        // Runs before First, so the order checked is that of the row the caller left current.
        comestivel = VerificaComestivelPedido(static_cast<long long>(itens().FieldByName("SEQUENCIAL_PEDIDO").AsFloat())) == 1;
        if (l.preparaImpressora) l.preparaImpressora(j);
        g = comestivel || l.geometriaUnica ? &l.comestivel : &l.naoComestivel;
        const int F = g->primeiraLinha, N = g->linhas;

        itens().First();
        auto digitado = [](ui::TEdit* e, const std::string& senao) { return Apara(e->Text()).empty() ? senao : e->Text(); };
        consignatario = digitado(j.edit_consignatario, Campo("CONSIGNATARIO"));
        embarcador = digitado(j.edit_embarcador, Campo("EMBARCADOR"));
        // Replaces even a typed shipper; other companies keep the value above.
        if (l.embarcadorPorEmpresa && !comestivel) {
            const double empresa = itens().FieldByName("CODIGO_EMPRESA").AsFloat();
            if (empresa == 2) embarcador = "FRIGORIFICO BRUSQUEL S/A";
            else if (empresa == 6) embarcador = "IND. COM. ALIM. SELVETRA LTDA";
        }
        remetente = l.remetenteFixo ? std::string(l.remetenteFixo) : digitado(j.edit_remetente, Campo("REMETENTE"));
        if (j.edit_data_emissao->Date() > 0) emissao = j.edit_data_emissao->Date();
        else if (l.data == Data::EmissaoOuHoje) emissao = Hoje();
        else emissao = itens().FieldByName("DATA_EMISSAO").AsDateTime().days;
        texto = Observacao();
        k = LinhasObservacao(Tamanho(texto));

        linha = F;
        // Counts items over all forms and is never reset, so the test against N - k below can hold
        // only once.
        int contagem = 0;
        while (!itens().Eof()) {
            ++contagem;
            const char tipo = TipoDocumento(j);
            MarcaLotesPedidoProduto(tipo, j.NumeroDocumento,
                                    static_cast<long long>(itens().FieldByName("SEQUENCIAL_PEDIDO").AsFloat()),
                                    static_cast<long long>(itens().FieldByName("SEQUENCIAL_PRODUTO").AsFloat()),
                                    l.ticketLotes, l.ticketUpdate);
            if (contagem + k > N && linha == F + N) TrocaPagina(Lugar::Laco);
            Escreve(linha, g->descricao, Campo("DESCRICAO"));
            Escreve(linha, g->peso, Numero(itens().FieldByName("PESO").AsFloat(), ",0.000", 15));
            Escreve(linha, g->quantidade, Numero(itens().FieldByName("QUANTIDADE").AsFloat(), ",0.00", 10));
            Escreve(linha, g->natureza, Campo("NATUREZA_VOLUME"));
            quantidade += itens().FieldByName("QUANTIDADE").AsFloat();
            peso += itens().FieldByName("PESO").AsFloat();
            itens().Next();
            ++linha;
            verifica(*janela);
            // With N = 20 and 250 characters, k is 3: after item 17 three slices fill rows F + 17
            // to F + 19, and item 18 finds linha at F + 20 and opens a new form.
            if (contagem == N - k && !texto.empty())
                for (int i = 0; i < k; ++i, ++linha) Fatia();
        }

        // The observation again at the foot of the last form, unless the first form ended with it;
        // a text left over (past 960 characters) goes on over the reserved rows of further forms.
        if (contagem != N - k) texto = Observacao();
        // Needed when the first row had no observation but the current one has: with k at 0 every
        // row would take an x line and the loop would never use up the text.
        if (k == 0 && !texto.empty()) k = LinhasObservacao(Tamanho(texto));
        while (!texto.empty() || linha < F + N) {
            if (linha == F + N) TrocaPagina(Lugar::Fechamento);
            // With N = 20 and k = 3, a last form of 5 items gets x lines on rows F + 5 to F + 16
            // and slices from F + 17. After 19 items one slice fits, and the other two go to the
            // foot of a new form.
            if (linha <= F + N - 1 - k) Escreve(linha, g->descricao, Rotinas::RepeteCaracter("x", kLargura));
            else if (!texto.empty()) Fatia();
            ++linha;
        }
        Bloco(Lugar::Final);
    }
};

}  // namespace

// Pairs the form's 20 cells with their contents by index, so the list must follow the order of the
// form's table; index 16 is the place that colunaCidade moves.
Geometria GeometriaDe(const formas::FormaQuenvar& f, Conteudo transporte, int colunaCidade) {
    const Conteudo conteudos[20] = {
        Conteudo::Notas, Conteudo::Serie, Conteudo::PesoPagina, Conteudo::QuantidadePagina, Conteudo::Graus,
        Conteudo::PontoEmbarque, Conteudo::Remetente, Conteudo::Marca, Conteudo::Consignatario, Conteudo::Origem,
        Conteudo::Embarcador, transporte, Conteudo::Destino, Conteudo::HoraLacre, Conteudo::NumeroLacre,
        Conteudo::Vias, Conteudo::Cidade, Conteudo::Dia, Conteudo::NomeMes, Conteudo::Ano,
    };
    Geometria g{f.primeira, f.linhas, f.descricao, f.peso, f.quantidade, f.volume, {}};
    for (int i = 0; i < 20; ++i)
        g.bloco.push_back({f.bloco[i].linha, i == 16 && colunaCidade ? colunaCidade : f.bloco[i].coluna, conteudos[i]});
    return g;
}

// Rounds up: 120 characters take 1 row, 121 take 2, and 1000 would need 9 but are held at 8.
int LinhasObservacao(int caracteres) { return caracteres <= 0 ? 0 : std::min(8, (caracteres + kLargura - 1) / kLargura); }

// verifica is called after each item without a null test, so a function has to be given.
void Imprime(const Layout& layout, TF_CertificadoInspecao*& janela, void (*verifica)(TF_CertificadoInspecao&)) {
    Impressao impressao{layout, janela};
    impressao.Executa(verifica);
}

}  // namespace certificados::familia_a
