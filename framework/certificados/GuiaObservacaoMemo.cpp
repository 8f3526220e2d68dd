/*
 * Prints a guide in three stretches that share the row counter linha: the items, a row of
 * asterisks, and the memo's lines as the observation. Executa runs them in that order after it
 * settles the memo's text, the names and the date; whichever stretch finds the page full calls
 * FimDePagina, which prints the data block with the page's sums and starts a new page. The last
 * page's block prints once everything else has. Q_Relatorio must be open before the call, as it is
 * rewound here but not opened.
 */
#include "framework/certificados/GuiaObservacaoMemo.h"

#include <QString>

#include "framework/Rotinas.h"
#include "framework/certificados/Certificado.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Query.h"
#include "platform/settings/Settings.h"

namespace certificados {

namespace {

std::string Apara(const std::string& s) { return Rotinas::TiraEspacos(s); }

// The company's billing date by its bound code; null when there is none or it cannot be read.
db::Value DataFaturamento(const db::Value& empresa) {
    // A failing lookup does not stop the guide: the null makes Executa fall back to today's date.
    try {
        db::Query q("Data_Base");
        q.SQL.Add("SELECT Merix_ven.pkg_nota_saida.data_faturamento(:CODIGO_EMPRESA) Data_Faturamento FROM dual");
        q.ParamByName("CODIGO_EMPRESA").AsVariant(empresa);
        q.Open();
        if (q.Eof()) return db::Value();
        return q.FieldByName("Data_Faturamento").AsVariant();
    } catch (const std::exception&) {
        return db::Value();
    }
}

// The state of one print run. `janela` refers to the caller's pointer, so w() reads that pointer
// afresh at each call.
struct Impressao {
    const LayoutMemo& layout;
    TF_CertificadoInspecao*& janela;
    int linha = 0;
    double peso = 0;
    double volume = 0;
    std::string consignatario, remetente, embarcador;
    double data = 0;

    TF_CertificadoInspecao& w() { return *janela; }
    db::Query& q() { return janela->Q_Relatorio; }
    print::TRDprint& rd() { return janela->RDprint2; }
    std::string Campo(const char* nome) { return q().FieldByName(nome).AsString(); }
    bool Cheia() const { return linha - layout.primeiraLinha == layout.linhas; }

    // With the box unticked the value is `senao`. With it ticked, an empty edit blanks the cell,
    // unless the layout sets transferenciaPreenchida, which brings `senao` back.
    std::string Transferencia(ui::TEdit* e, const std::string& senao) {
        if (!w().CheckBox2->Checked()) return senao;
        if (layout.transferenciaPreenchida && e->Text().empty()) return senao;
        return e->Text();
    }

    std::string Texto(const CelulaMemo& c) {
        TF_CertificadoInspecao& j = w();
        const Rotinas::TDataHoraDecomposta d = Rotinas::DecompoeDataHora(data);
        // The test is needed because a cell without a setting holds a null name.
        const std::string ajuste = c.ajuste ? settings::value(c.ajuste) : std::string();
        switch (c.fonteTexto) {
        case FonteMemo::Notas: return Campo("NOTAS");
        case FonteMemo::Serie: return j.edSerie->Text();
        case FonteMemo::PesoTotal: return Numero(peso, ",0.000", 15);
        case FonteMemo::VolumeTotal: return Numero(volume, ",0.00", layout.larguraVolumeTotal);
        case FonteMemo::Temperatura: return "Temp.: " + j.edGrau1->Text() + " " + j.edGrau2->Text();
        case FonteMemo::PontoEmbarque: return Campo("PONTO_EMBARQUE");
        case FonteMemo::PontoEmbarque21:
            // The cut to 21 characters applies to the typed text as well.
            return Rotinas::Copia(Transferencia(j.edtPontoEmbarque, Campo("PONTO_EMBARQUE")), 1, 21);
        case FonteMemo::RemetenteLido: return remetente;
        case FonteMemo::Remetente: return Transferencia(j.edtRemetente, Campo("REMETENTE"));
        case FonteMemo::RemetenteComSIF:
            return Transferencia(j.edtRemetente, Campo("SIF_EMPRESA") + " - " + remetente);
        case FonteMemo::TextoAjuste: return std::string(c.texto ? c.texto : "") + ajuste;
        case FonteMemo::MarcaComAjuste: return Transferencia(j.edtMarca, std::string(c.texto ? c.texto : "") + ajuste);
        case FonteMemo::MarcaFantasia:
            return Transferencia(j.edtMarca, Campo("NOME_FANTASIA") + " - S.I.F.: " + Campo("SIF_EMPRESA"));
        // The flag is read when the block prints, so a change to it during the item loop reaches
        // the blocks still to come but not those already on paper.
        case FonteMemo::Consignatario: return j.ImprimeDiversos ? "DIVERSOS" : consignatario;
        case FonteMemo::Origem: return Transferencia(j.edtEstabelecimentoOrigem, Campo("ESTABELECIMENTO_ORIGEM"));
        case FonteMemo::EmbarcadorLido: return embarcador;
        case FonteMemo::Embarcador: return Transferencia(j.edtEmbarcador, Campo("EMBARCADOR"));
        case FonteMemo::EmbarcadorComSIF:
            return Transferencia(j.edtEmbarcador, Campo("SIF_EMPRESA") + " - " + embarcador);
        case FonteMemo::MeioTransporte: return Campo("MEIO_TRANSPORTE");
        case FonteMemo::Placa: return Campo("PLACA_VEICULO");
        case FonteMemo::Destino: return j.ImprimeDiversos ? "DIVERSOS" : Campo("DESTINO");
        case FonteMemo::HoraLacre: return HoraLacre(j);
        case FonteMemo::LacreSIF:
            // Without this test a row with no seal still prints " / S.I.F " and the SIF number.
            if (layout.lacreSoPreenchido && Campo("NUMERO_LACRE").empty()) return std::string();
            return Campo("NUMERO_LACRE") + " / S.I.F " + Campo("SIF");
        case FonteMemo::ViasValor: return db::formatFloat("00", j.edVias->Value());
        case FonteMemo::ViasTexto: return j.edVias->displayText().toStdString();
        case FonteMemo::Cidade20: return Rotinas::Copia(Campo("CIDADE"), 1, 20);
        case FonteMemo::CidadeEmpresa: return Rotinas::AlinhaDireita(j.Q_Empresa.FieldByName("CIDADE").AsString(), 30);
        case FonteMemo::Dia: return db::formatFloat("00", d.Dia);
        case FonteMemo::Mes: return Rotinas::NomeMes(d.Mes);
        case FonteMemo::Ano2: return db::formatFloat("00", d.Ano % 100);
        case FonteMemo::Ano4: return db::formatFloat("0000", d.Ano);
        }
        return std::string();
    }

    void ImprimeDados(bool naObservacao) {
        for (const CelulaMemo& c : layout.bloco) {
            const std::string texto = Texto(c);
            if (texto.empty()) continue;
            const int coluna = naObservacao && c.colunaNaObservacao ? c.colunaNaObservacao : c.coluna;
            rd().ImpF(c.linha, coluna, texto, c.fonte, print::clNone);
        }
    }

    // The block goes first because it needs the sums of the page being closed; clearing them
    // earlier would print zeros.
    void FimDePagina(bool naObservacao = false) {
        ImprimeDados(naObservacao);
        rd().Novapagina();
        linha = layout.primeiraLinha;
        peso = volume = 0;
    }

    void Executa(void (*verifica)(TF_CertificadoInspecao&)) {
        rd().FonteTamanhoPadrao = print::S17cpp;
        if (layout.linhasOito > 0) {
            rd().TamanhoQteLPP = print::Oito;
            rd().TamanhoQteLinhas = layout.linhasOito;
        }
        q().First();
        TF_CertificadoInspecao& j = w();
        // Lives until Executa returns, so LinhasMemo1 further down still reads the joined text.
        GuardaMemo1 guarda(janela);
        const std::string& memo = guarda.Texto();
        const std::string observacao = q().Eof() ? std::string() : Apara(Campo("OBSERVACAO_CERTIFICADO"));
        // The outer trim removes the blanks at both ends in either case, so memoInteiro matters
        // between the two texts: "A" with two trailing blanks and "B" join with three blanks,
        // against one without it. With no observation the memo stays as the user typed it.
        if (!observacao.empty())
            j.Memo1->setText(Apara((layout.memoInteiro ? memo : Apara(memo)) + " " + observacao));

        auto digitado = [](ui::TEdit* e, const std::string& senao) { return Apara(e->Text()).empty() ? senao : e->Text(); };
        consignatario = Campo("CONSIGNATARIO");
        // With soConsignatario the sender and shipper stay empty here, so RemetenteLido and
        // EmbarcadorLido cells print nothing.
        if (!layout.soConsignatario) {
            consignatario = digitado(j.edit_consignatario, consignatario);
            remetente = digitado(j.edit_remetente, Campo("REMETENTE"));
            embarcador = digitado(j.edit_embarcador, Campo("EMBARCADOR"));
        }
        switch (layout.data) {
        case DataMemo::DigitadaOuFaturamento:
            // A date of 0 counts as not typed.
            if (j.edit_data_emissao->Date() > 0) {
                data = j.edit_data_emissao->Date();
            } else {
                const db::Value faturamento = DataFaturamento(q().FieldByName("CODIGO_EMPRESA").AsVariant());
                data = faturamento.isNull() ? Hoje() : faturamento.asDate().days;
            }
            break;
        case DataMemo::NotaSeFaturamento:
            // The billing date itself is not printed; whether it exists decides between the
            // invoice's date and today.
            data = DataFaturamento(q().FieldByName("CODIGO_EMPRESA").AsVariant()).isNull()
                       ? Hoje()
                       : q().FieldByName("DATA_EMISSAO").AsFloat();
            break;
        case DataMemo::DigitadaOuNota:
            data = j.edit_data_emissao->Date() > 0 ? j.edit_data_emissao->Date() : q().FieldByName("DATA_EMISSAO").AsFloat();
            break;
        }

        linha = layout.primeiraLinha;
        while (!q().Eof()) {
            // Tested before an item prints, not after it, so a list that ends on the last row does
            // not open an empty page.
            if (Cheia()) FimDePagina();
            rd().ImpF(linha, layout.colunaDescricao, Campo("DESCRICAO"), print::comp17, print::clNone);
            rd().ImpF(linha, layout.colunaPeso, Numero(q().FieldByName("PESO").AsFloat(), ",0.000", 15), print::comp17,
                      print::clNone);
            // One column name serves both the printed value and the sum below, which keeps the
            // total in step with the lines.
            const char* volumes = layout.numeroVolumes ? "NUMERO_VOLUMES" : "QUANTIDADE";
            rd().ImpF(linha, layout.colunaVolume, Numero(q().FieldByName(volumes).AsFloat(), ",0.00", 9), print::comp17,
                      print::clNone);
            rd().ImpF(linha, layout.colunaEmbalagem, Campo(layout.numeroVolumes ? "EMBALAGEM" : "NATUREZA_VOLUME"),
                      print::comp17, print::clNone);
            peso += q().FieldByName("PESO").AsFloat();
            volume += q().FieldByName(volumes).AsFloat();
            q().Next();
            ++linha;
            // The query has already moved on, so the callback finds the next item as the current
            // row.
            verifica(w());
        }
        const std::vector<std::string> linhas = w().LinhasMemo1();
        // Skipped when the items fill the page and there is no observation: nothing is left to
        // close. With a body of 10 rows from row 16, ten items leave linha at 26; a memo then
        // opens a new page, and as linha is back at 16 no asterisks print there.
        if (!linhas.empty() || linha - layout.primeiraLinha < layout.linhas) {
            if (Cheia()) FimDePagina();
            if (linha != layout.primeiraLinha) {
                rd().ImpF(linha, layout.colunaFecho, Rotinas::RepeteCaracter("*", layout.larguraFecho), print::normal,
                          print::clNone);
                ++linha;
            }
        }
        for (std::size_t i = 0; i < linhas.size(); ++i) {
            // Nine items and the asterisks fill a body of 10 rows, so even the first line can
            // start a page. Passing `true` prints the closed page's block with colunaNaObservacao
            // where a cell has one.
            if (Cheia()) FimDePagina(true);
            // The label is repeated at the top of each page the observation runs on to.
            if (i == 0 || linha == layout.primeiraLinha)
                rd().ImpF(linha, layout.colunaObs, "OBS:", layout.fonteObs, print::clNone);
            // Without `justifica`, the characters of a memo line past larguraTexto are dropped,
            // not carried to the next row.
            const std::string texto = layout.justifica ? Rotinas::JustificaTexto(linhas[i], layout.larguraTexto)
                                                       : Rotinas::Copia(linhas[i], 1, layout.larguraTexto);
            rd().ImpF(linha, layout.colunaTexto, " " + texto, layout.fonteTexto, print::clNone);
            ++linha;
        }
        // The last page uses the normal columns even when it holds observation lines. If it holds
        // no items, its sums are 0.
        ImprimeDados(false);
        // Cleared after the last block, because its consignee and destination cells read
        // ImprimeDiversos.
        if (layout.limpaDiversos) {
            w().DiversosVerificado = false;
            w().ImprimeDiversos = false;
        }
    }
};

}  // namespace

void ImprimeGuiaObservacaoMemo(const LayoutMemo& layout, TF_CertificadoInspecao*& janela,
                               void (*verifica)(TF_CertificadoInspecao&)) {
    Impressao impressao{layout, janela};
    impressao.Executa(verifica);
}

}  // namespace certificados
