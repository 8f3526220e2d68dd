/*
 * Prints a certificate whose observation has rows kept for it at the foot of the body, with filler
 * lines closing the gap above them. Executa picks the edible or inedible variant, settles names,
 * date and observation, has MarcaLotes stamp the lots, then prints the items and closes each page
 * with ImprimeDados. When the items need more than one page, the observation prints on the first
 * page and again on the last, as far as rows are left there; the pages between give the whole body
 * to items.
 */
#include "framework/certificados/GuiaObservacaoReservada.h"

#include <QString>

#include <set>
#include <utility>

#include "framework/Rotinas.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Query.h"

namespace certificados {

namespace {

constexpr int kMaisLinhasObservacao = 8;

struct Impressao {
    const LayoutReservado& layout;
    TF_CertificadoInspecao*& janela;
    const VarianteReservada* v = nullptr;
    bool comestivel = false;
    int linha = 0;
    int itens = 0;
    int reservadas = 0;  // c: the observation's rows on the first page
    int ultimaLivre = 0;  // F: the last row before them
    double pesoPagina = 0;
    double quantidadePagina = 0;
    std::string consignatario, remetente, embarcador;
    double data = 0;
    QString observacao;

    TF_CertificadoInspecao& w() { return *janela; }
    db::Query& q() { return janela->Q_Relatorio; }
    std::string Campo(const char* nome) { return q().FieldByName(nome).AsString(); }
    // One past the body's last row: first row 16 with 18 rows gives 34. It reads `v`, so the
    // variant must have been chosen.
    int Fim() const { return v->primeiraLinha + v->linhas; }

    void Imp(const Posicao& p, const std::string& texto) {
        w().RDprint1.ImpF(p.linha, p.coluna, texto, print::comp17, print::clNone);
    }

    // Memo1 and the row's certificate observation, as one trimmed text.
    QString Observacao() {
        const std::string texto =
            Rotinas::TiraEspacos(Rotinas::TiraEspacos(w().Memo1->Text()) + " " + Campo("OBSERVACAO_CERTIFICADO"));
        return QString::fromStdString(texto);
    }

    // The next observation line (empty once the text is used up).
    std::string ProximaObservacao() {
        // The cut counts QString characters, not bytes, so an accented letter normally takes one
        // place. Trimming comes after the cut, so a line can print shorter than larguraObservacao.
        const QString parte = observacao.left(layout.larguraObservacao);
        observacao = observacao.mid(parte.size());
        return SemQuebraLinha(Rotinas::TiraEspacos(parte.toStdString()));
    }

    void ImprimeDados(bool ultima) {
        TF_CertificadoInspecao& j = w();
        const BlocoReservado& b = v->bloco;
        const bool transferencia = j.CheckBox2->Checked();
        Imp(b.notas, j.edit_notas->Text().empty() ? Campo("NOTAS") : j.edit_notas->Text());
        Imp(b.serie, j.edSerie->Text());
        Imp(b.peso, Numero(pesoPagina, ",0.000", 15));
        Imp(b.quantidade, Numero(quantidadePagina, ",0.00", 10));
        // The cell is left out when edGrau1 reads exactly "0".
        if (j.edGrau1->Text() != "0") Imp(b.graus, j.edGrau1->Text() + " " + j.edGrau2->Text());
        Imp(b.pontoEmbarque, transferencia ? j.edtPontoEmbarque->Text() : Campo("PONTO_EMBARQUE"));
        Imp(b.remetente, transferencia ? j.edtRemetente->Text() : remetente);
        Imp(b.marca, transferencia ? j.edtMarca->Text() : Campo("MARCA"));
        // The typed text wins, then the "DIVERSOS" decision, then the value passed in.
        auto digitadoOuDiversos = [&](ui::TEdit* e, const std::string& senao) {
            if (!e->Text().empty()) return e->Text();
            return j.ImprimeDiversos ? std::string("DIVERSOS") : senao;
        };
        Imp(b.consignatario, digitadoOuDiversos(j.edit_consignatario, consignatario));
        std::string origem;
        // The sources in order: transfer edit, the row's establishment, the typed SIF, the row's
        // SIF. The branch with an empty body does its work in its condition, which has already
        // stored the establishment in `origem`.
        if (transferencia) origem = j.edtEstabelecimentoOrigem->Text();
        else if (!(origem = Campo("ESTABELECIMENTO_ORIGEM")).empty()) {
        } else if (!Rotinas::TiraEspacos(j.EdtSIF->Text()).empty()) origem = "SIF - " + j.EdtSIF->Text();
        else origem = "SIF - " + Campo("SIF");
        Imp(b.origem, origem);
        Imp(b.embarcador, transferencia ? j.edtEmbarcador->Text() : embarcador);
        Imp(b.placa, "ROD: " + Campo(layout.placaVeiculo ? "PLACA_VEICULO" : "PLACAS"));
        Imp(b.destino, digitadoOuDiversos(j.edit_destino, Campo("DESTINO")));
        const std::string hora = HoraLacre(j);
        if (!hora.empty()) Imp(b.horaLacre, hora);
        Imp(b.numeroLacre, Campo("NUMERO_LACRE"));
        // Zero copies leave the cell blank instead of printing "00".
        if (j.edVias->Value() > 0) Imp(b.vias, db::formatFloat("00", j.edVias->Value()));
        Imp(b.local, Rotinas::AlinhaDireita(j.Q_Empresa.FieldByName("CIDADE").AsString(), 30));
        const Rotinas::TDataHoraDecomposta d = Rotinas::DecompoeDataHora(data);
        Imp(b.dia, db::formatFloat("00", d.Dia));
        Imp(b.mes, Rotinas::NomeMes(d.Mes));
        // A copy, because the layout is const and shared between prints. A year column of 150
        // becomes 148, and this happens just on the last page of an edible guide whose check query
        // has the flag at 1.
        Posicao ano = b.ano;
        if (layout.anoRecuado && ultima && comestivel &&
            j.Q_Verifica_Imprime_Dados.FieldByName("IMPRIME_DADOS_CERTIFICADO").AsFloat() == 1)
            ano.coluna -= 2;
        Imp(ano, db::formatFloat("0000", d.Ano));
    }

    void ImprimeItem() {
        print::TRDprint& rd = w().RDprint1;
        rd.ImpF(linha, v->colunaDescricao, Campo("DESCRICAO"), print::comp17, print::clNone);
        rd.ImpF(linha, v->colunaPeso, Numero(q().FieldByName("PESO").AsFloat(), ",0.000", 15), print::comp17,
                print::clNone);
        rd.ImpF(linha, v->colunaQuantidade, Numero(q().FieldByName("QUANTIDADE").AsFloat(), ",0.00", 10),
                print::comp17, print::clNone);
        rd.ImpF(linha, v->colunaNatureza, Campo("NATUREZA_VOLUME"), print::comp17, print::clNone);
    }

    // Every order and product the guide prints gets its lots stamped, before the first item.
    void MarcaLotes() {
        const char tipo = TipoDocumento(w());
        std::set<std::pair<long long, long long>> feitos;
        for (q().First(); !q().Eof(); q().Next()) {
            const auto pedido = static_cast<long long>(q().FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
            const auto produto = static_cast<long long>(q().FieldByName("SEQUENCIAL_PRODUTO").AsFloat());
            // `second` is true the first time a pair is seen, so an order and product spread over
            // several rows are stamped once.
            if (feitos.insert({pedido, produto}).second)
                MarcaLotesDocumentoItem(tipo, w().NumeroDocumento, pedido, produto);
        }
        // The pass above leaves the query at its end; without this the item loop would print
        // nothing.
        q().First();
    }

    void Executa(void (*verifica)(TF_CertificadoInspecao&)) {
        if (layout.linhasPagina > 0) {
            w().RDprint1.TamanhoQteLPP = print::Oito;
            w().RDprint1.TamanhoQteLinhas = layout.linhasPagina;
            w().RDprint1.TamanhoQteColunas = layout.colunasPagina;
            w().RDprint1.FonteTamanhoPadrao = print::S17cpp;
        }
        // The first row's order (none when there is no item: the check then refuses).
        const long long pedido =
            q().Eof() ? 0 : static_cast<long long>(q().FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
        comestivel = VerificaComestivel("", pedido) == 1;
        // `v` is null up to here, and Fim(), ImprimeItem and ImprimeDados all read it, so none of
        // them can run earlier.
        v = comestivel ? &layout.comestivel : &layout.naoComestivel;
        q().First();
        linha = v->primeiraLinha;
        TF_CertificadoInspecao& j = w();
        auto digitado = [](ui::TEdit* e, const std::string& senao) {
            return Rotinas::TiraEspacos(e->Text()).empty() ? senao : e->Text();
        };
        consignatario = digitado(j.edit_consignatario, Campo("CONSIGNATARIO"));
        remetente = digitado(j.edit_remetente, Campo("REMETENTE"));
        embarcador = digitado(j.edit_embarcador, Campo("EMBARCADOR"));
        // The typed date comes first, then the first row's invoice date if the layout asks for it,
        // then today.
        if (j.edit_data_emissao->Date() > 0) data = j.edit_data_emissao->Date();
        else if (layout.dataDaNota) data = q().FieldByName("DATA_EMISSAO").AsFloat();
        else data = Hoje();

        // At most eight reserved rows: a longer observation is cut there.
        observacao = Observacao();
        const int largura = layout.larguraObservacao;
        // The division rounds up: 250 characters at a width of 100 give (250 + 99) / 100 = 3 rows.
        // With no observation `reservadas` stays 0 and the items may use the whole body.
        if (!observacao.isEmpty())
            reservadas = std::min(kMaisLinhasObservacao, int((observacao.size() + largura - 1) / largura));
        // With first row 16, 18 rows and 2 reserved, Fim() is 34 and this is 31, which leaves rows
        // 32 and 33 to the observation.
        ultimaLivre = Fim() - 1 - reservadas;

        MarcaLotes();
        while (!q().Eof()) {
            // Counts the items of the whole guide and is not reset at a page break, so the
            // comparison with the reserve after each item can match on the first page alone.
            ++itens;
            if (itens + reservadas > v->linhas && linha == Fim()) {
                // The block prints before the new page and before the sums are cleared, since it
                // shows the sums of the page being closed.
                ImprimeDados(false);
                linha = v->primeiraLinha;
                w().RDprint1.Novapagina();
                pesoPagina = quantidadePagina = 0;
            }
            ImprimeItem();
            quantidadePagina += q().FieldByName("QUANTIDADE").AsFloat();
            pesoPagina += q().FieldByName("PESO").AsFloat();
            q().Next();
            ++linha;
            verifica(w());
            // In the example above, the 16th item moves linha to 32 and the observation fills rows
            // 32 and 33. linha is then 34, equal to Fim(), so a 17th item opens a new page.
            if (!observacao.isEmpty() && itens == v->linhas - reservadas) {
                for (; !observacao.isEmpty() && linha > ultimaLivre && linha < Fim(); ++linha)
                    w().RDprint1.ImpF(linha, v->colunaDescricao, ProximaObservacao(), print::comp17, print::clNone);
            }
        }
        // With any other count, the text was either not printed yet or used up on the first page,
        // so it is read again for the last one. With exactly that count it already stands on this
        // page.
        if (itens != v->linhas - reservadas) observacao = Observacao();
        // The rest of the last page: filler lines, then the observation in the reserved rows (what
        // does not fit there is left off).
        const std::string enchimento = Rotinas::RepeteCaracter("x", largura);
        // Does nothing when the body is already full. Items that go past ultimaLivre on the last
        // page take rows from the observation, which then prints fewer lines.
        for (; linha < Fim(); ++linha) {
            const std::string texto = linha <= ultimaLivre ? enchimento : ProximaObservacao();
            w().RDprint1.ImpF(linha, v->colunaDescricao, texto, print::comp17, print::clNone);
        }
        ImprimeDados(true);
    }
};

}  // namespace

void ImprimeGuiaObservacaoReservada(const LayoutReservado& layout, TF_CertificadoInspecao*& janela,
                                    void (*verifica)(TF_CertificadoInspecao&)) {
    Impressao impressao{layout, janela};
    impressao.Executa(verifica);
}

}  // namespace certificados
