/*
 * Prints a certificate from the rows of Q_Relatorio as a Layout table dictates. Executa settles
 * the parties and the date, then writes the item rows, the asterisk line, the observation pieces
 * and the last data block. Impressao holds the state of one print: linha is the body row to write
 * next, and quantidade and peso add up the current form alone. Item and observation rows test
 * Cheia first and, when the form is full, call FechaPagina, which prints the block, marks the
 * continuation and starts a new form. Texto builds each cell from the current row, that state and
 * the window's edits.
 */
#include "framework/certificados/CertificadoFamiliaC.h"

#include "framework/Rotinas.h"
#include "framework/certificados/Certificado.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Query.h"

namespace certificados::familia_c {

namespace {

std::string Apara(const std::string& s) { return Rotinas::TiraEspacos(s); }

// The billing date of the company, today when it has none. A failing statement stops the print.
double DataFaturamento(const std::string& empresa) {
    db::Query q("Data_Base");
    q.SQL.Add("SELECT Merix_ven.pkg_nota_saida.data_faturamento(:CODIGO_EMPRESA) Data_Faturamento FROM dual");
    q.ParamByName("CODIGO_EMPRESA").AsString(empresa);
    q.Open();
    if (q.Eof() || q.FieldByName("Data_Faturamento").IsNull()) return Hoje();
    return q.FieldByName("Data_Faturamento").AsDateTime().days;
}

// State of a single print. Layout and window are held by reference, so both must outlive Executa,
// and rd stays null until Executa picks the printer, so nothing may be written before that.
struct Impressao {
    const Layout& l;
    TF_CertificadoInspecao*& janela;
    print::TRDprint* rd = nullptr;
    int linha = 0;
    // Row of the last item written, kept apart from linha because FechaPagina resets linha before
    // it writes the continuation mark.
    int ultimaLinha = 0;
    double quantidade = 0, peso = 0;
    std::string remetente, embarcador, consignatario;
    double data = 0;

    db::Query& itens() { return janela->Q_Relatorio; }
    std::string Campo(const char* nome) { return itens().FieldByName(nome).AsString(); }

    // The transfer check box is read anew for each cell, so the transfer edits replace the stored
    // values here and never alter remetente or embarcador themselves; that is what lets
    // RemetenteLido still print the sender read at the start.
    std::string Texto(const Celula& c) {
        TF_CertificadoInspecao& j = *janela;
        const bool transferencia = j.CheckBox2->Checked();
        auto numero = [&c](double v) { return Numero(v, c.mascara, c.largura); };
        const Rotinas::TDataHoraDecomposta d = Rotinas::DecompoeDataHora(data);
        switch (c.conteudo) {
        case Conteudo::Descricao: return Campo("DESCRICAO");
        case Conteudo::Peso: return numero(itens().FieldByName("PESO").AsFloat());
        case Conteudo::Quantidade: return numero(itens().FieldByName("QUANTIDADE").AsFloat());
        case Conteudo::NaturezaVolume: return Campo("NATUREZA_VOLUME");
        case Conteudo::Notas: return Campo("NOTAS");
        case Conteudo::Serie: return j.edSerie->Text();
        // Page totals are right only when the block prints before FechaPagina zeroes them.
        case Conteudo::PesoPagina: return numero(peso);
        case Conteudo::QuantidadePagina: return numero(quantidade);
        case Conteudo::Graus: return j.edGrau1->Text() + " " + j.edGrau2->Text();
        case Conteudo::Remetente: return transferencia ? j.edtRemetente->Text() : remetente;
        case Conteudo::RemetenteLido: return remetente;
        case Conteudo::MarcaEmpresa:
            return transferencia ? j.edtMarca->Text() : Campo("NOME_FANTASIA") + " - S.I.F.: " + Campo("SIF_EMPRESA");
        case Conteudo::Consignatario: return consignatario;
        case Conteudo::ConsignatarioDiversos: return j.ImprimeDiversos ? "DIVERSOS" : consignatario;
        case Conteudo::Origem: return transferencia ? j.edtEstabelecimentoOrigem->Text() : Campo("ESTABELECIMENTO_ORIGEM");
        case Conteudo::Embarcador: return transferencia ? j.edtEmbarcador->Text() : embarcador;
        case Conteudo::Placa: return Campo("PLACA_VEICULO");
        case Conteudo::Destino: return Campo("DESTINO");
        case Conteudo::DestinoDiversos: return j.ImprimeDiversos ? std::string("DIVERSOS") : Campo("DESTINO");
        case Conteudo::HoraLacre: return HoraLacre(j);
        case Conteudo::NumeroLacre: return Campo("NUMERO_LACRE");
        case Conteudo::Vias: return db::formatFloat("00", j.edVias->Value());
        case Conteudo::ViasTexto: return j.edVias->text().toStdString();
        case Conteudo::PontoEmbarque: return transferencia ? j.edtPontoEmbarque->Text() : Campo("PONTO_EMBARQUE");
        case Conteudo::PontoEmbarqueCampo: return Campo("PONTO_EMBARQUE");
        case Conteudo::Dia: return db::formatFloat("00", d.Dia);
        case Conteudo::NomeMes: return Rotinas::NomeMes(d.Mes);
        // The remainder with two digits keeps the leading zero: 2007 gives 7 and prints as 07.
        case Conteudo::Ano2: return db::formatFloat("00", d.Ano % 100);
        case Conteudo::Ano4: return db::formatFloat("0000", d.Ano);
        case Conteudo::Fixo: return c.texto;
        case Conteudo::FixoSif: return std::string(c.texto) + Campo("SIF");
        case Conteudo::NomeEmpresa: return j.Q_Empresa.FieldByName("NOME_EMPRESA").AsString();
        }
        return std::string();
    }

    void Escreve(int linha, int coluna, const std::string& texto, print::TFonte fonte) {
        if (fonte == kPadrao) rd->Imp(linha, coluna, texto, print::clNone);
        else rd->ImpF(linha, coluna, texto, fonte, print::clNone);
    }

    // Writes one table of cells, either the item columns or the data block. final is true just for
    // the last block, which lets SoNoFinal cells stay off the forms closed along the way.
    void Celulas(const std::vector<Celula>& celulas, bool final) {
        for (const Celula& c : celulas) {
            // Here break leaves the switch and prints the cell, while continue skips to the next
            // cell of the loop.
            switch (c.condicao) {
            case Condicao::Sempre: break;
            case Condicao::SoNoFinal: if (!final) continue; break;
            case Condicao::HoraDada: if (janela->VuzuzeDateTimeEdit3->Time() == 0) continue; break;
            case Condicao::ViasPositivas: if (!(janela->edVias->Value() > 0)) continue; break;
            }
            std::string t = Texto(c);
            // Masked cells already got their width in Numero, so the cut is for plain text.
            if (!c.mascara && c.largura > 0) t = Inicio(t, c.largura);
            Escreve(c.linha ? c.linha : linha, c.coluna, t, c.fonte);
        }
    }

    // Equality is enough because linha grows by one and is tested before each item or piece: with
    // first row 12 and 10 rows per page, the form is full when linha reaches 22.
    bool Cheia() const { return linha - l.primeiraLinha == l.linhasPorPagina; }

    // The order matters: the block needs this form's totals, so they are zeroed last, and the
    // continuation mark must be written before Novapagina moves on to the next form.
    void FechaPagina() {
        Celulas(l.bloco, false);
        linha = l.primeiraLinha;
        Escreve(ultimaLinha + (l.continuaAbaixo ? 1 : 0), l.colunaContinua, "CONTINUA...", l.fonteContinua);
        rd->Novapagina();
        quantidade = 0;
        peso = 0;
    }

    // Testing before writing, not after, means a piece that fills the last row does not itself
    // open another form.
    void Peca(const std::string& texto) {
        if (Cheia()) FechaPagina();
        Escreve(linha, l.colunaObservacao, SemQuebraLinha(Apara(texto)), l.fonteObservacao);
        ++linha;
    }

    void Executa(void (*verifica)(TF_CertificadoInspecao&)) {
        TF_CertificadoInspecao& j = *janela;
        l.preparaImpressoras(j);
        rd = l.impressora == 2 ? &j.RDprint2 : &j.RDprint1;
        linha = l.primeiraLinha;
        // The sender, shipper, consignee, prefix and date below come from the first row, so the
        // rewind has to precede them; they then hold for all forms of this print.
        itens().First();
        auto conta = [](ui::TEdit* e) { return !Apara(e->Text()).empty(); };
        const std::string sif = l.prefixoSif ? Campo("SIF_EMPRESA") + " - " : std::string();
        // The prefix goes in front of typed names too, and an edit holding only blanks counts as
        // not given.
        remetente = sif + (conta(j.edit_remetente) ? j.edit_remetente->Text() : Campo("REMETENTE"));
        embarcador = sif + (conta(j.edit_embarcador) ? j.edit_embarcador->Text() : Campo("REMETENTE"));
        consignatario = conta(j.edit_consignatario)
                            ? (l.consignatarioAparado ? Apara(j.edit_consignatario->Text()) : j.edit_consignatario->Text())
                            : Campo("CONSIGNATARIO");
        if (j.edit_data_emissao->Date() > 0) data = j.edit_data_emissao->Date();
        else if (l.data == DataSemEmissao::DataFaturamento) data = DataFaturamento(Campo("CODIGO_EMPRESA"));
        else data = itens().FieldByName("DATA_EMISSAO").AsDateTime().days;
        const std::string memo = j.Memo1->Text();
        const std::string obsPedido = j.Q_Pedidos.FieldByName("OBSERVACAO_CERTIFICADO").AsString();
        const std::string observacao = Apara(memo + " " + obsPedido);

        while (!itens().Eof()) {
            if (Cheia()) FechaPagina();
            Celulas(l.itens, false);
            // Added after the Cheia test, so the first item of a new form counts towards that form
            // and not the one just closed.
            quantidade += itens().FieldByName("QUANTIDADE").AsFloat();
            peso += itens().FieldByName("PESO").AsFloat();
            itens().Next();
            ultimaLinha = linha;
            ++linha;
            // Next has already run, so the check finds the dataset on the following row, or at the
            // end after the last item.
            verifica(*janela);
        }

        const bool segue = l.fimPorLinhasMemo ? !janela->LinhasMemo1().empty() : !observacao.empty();
        // A full form with nothing to follow skips this step. With 10 rows and 10 items, an
        // observation closes the form and starts at the top of the next one, where linha equals
        // the first row and no asterisk line is printed; with 7 items the asterisks take the
        // eighth row.
        if (segue || linha - l.primeiraLinha < l.linhasPorPagina) {
            if (Cheia()) FechaPagina();
            if (linha != l.primeiraLinha) {
                Escreve(linha, l.colunaAsteriscos, Rotinas::RepeteCaracter("*", l.asteriscos), l.fonteAsteriscos);
                ++linha;
            }
        }

        const int w = l.larguraObservacao;
        if (l.pecas == 0) {
            if (Tamanho(Apara(memo) + Apara(obsPedido)) >= 2) {
                // Takes w characters at a time until fewer than two remain after trimming, so a
                // lone last character is not printed.
                for (std::string resto = observacao; Tamanho(Apara(resto)) >= 2; resto = Resto(resto, w))
                    Peca(Inicio(resto, w));
            }
        } else {
            const int n = Tamanho(observacao);
            // The first piece needs at least two characters, later ones just one beyond the pieces
            // before. With w = 126 and n = 253, pieces start at 0, 126 and 252, the third holding
            // one character; text past the limit of pecas is dropped.
            for (int p = 0; p < l.pecas && n > (p == 0 ? 1 : p * w); ++p) Peca(Inicio(Resto(observacao, p * w), w));
        }
        if (l.colunaTemperatura) {
            Escreve(linha, l.colunaTemperatura, "Temp.: " + j.edGrau1->Text() + " " + j.edGrau2->Text(), print::comp17);
        }
        // The last form gets its block here, with the totals gathered since the previous page
        // break.
        Celulas(l.bloco, true);
    }
};

}  // namespace

void Imprime(const Layout& layout, TF_CertificadoInspecao*& janela, void (*verifica)(TF_CertificadoInspecao&)) {
    // A fresh Impressao per call starts the totals and rows from zero.
    Impressao impressao{layout, janela};
    impressao.Executa(verifica);
}

}  // namespace certificados::familia_c
