#include "orderpatch/printing/U_CertificadoInspecao.h"

#include "framework/Rotinas.h"
#include "framework/U_MERIX.h"
#include "framework/certificados/Certificado.h"
#include "platform/db/DisplayFormat.h"

void VerificaConsignatarioDestino(TF_CertificadoInspecao& janela) {
    if (certificados::CalculoMetodoC()) {
        janela.ConsignatarioReferencia = janela.UltimoConsignatario;
        janela.DestinoReferencia = janela.UltimoDestino;
    }
    janela.ConsignatarioAtual = janela.Q_Relatorio.FieldByName("CONSIGNATARIO").AsString();
    janela.DestinoAtual = janela.Q_Relatorio.FieldByName("DESTINO").AsString();
    if (janela.DiversosVerificado) return;
    janela.ImprimeDiversos = janela.ConsignatarioReferencia != janela.ConsignatarioAtual &&
                             janela.DestinoReferencia != janela.DestinoAtual && janela.QuantidadeSelecionada >= 2;
    janela.DiversosVerificado = true;
}

std::string SubstituiQuebraLinha(const std::string& texto) { return certificados::SemQuebraLinha(texto); }

namespace {

using print::comp17;
using print::expandido;
using print::normal;

struct Pos {
    int linha;
    int coluna;
};

// The cells of one block call: the window, its shift and the configuration switch.
struct Bloco {
    TF_CertificadoInspecao& j;
    bool metodoC;

    std::string Campo(const char* nome) { return j.Q_Relatorio.FieldByName(nome).AsString(); }
    void Imprime(Pos p, const std::string& texto, print::TFonte fonte = comp17) {
        j.RDprint1.ImpF(p.linha, j.DeslocamentoColuna + p.coluna, texto, fonte, print::clNone);
    }
    static std::string Digitado(ui::TEdit* e, const std::string& senao) { return e->Text().empty() ? senao : e->Text(); }
    std::string Notas() { return Digitado(j.edit_notas, Campo("NOTAS")); }
    std::string Consignatario() {
        return Digitado(j.edit_consignatario, j.ImprimeDiversos ? "DIVERSOS" : j.ConsignatarioReferencia);
    }
    std::string Destino() { return Digitado(j.edit_destino, j.ImprimeDiversos ? std::string("DIVERSOS") : Campo("DESTINO")); }
    // A transfer-breakdown override: the edit's text when CheckBox2 is checked, else the column.
    std::string Transferencia(ui::TEdit* e, const char* coluna) { return j.CheckBox2->Checked() ? e->Text() : Campo(coluna); }
    std::string Peso() { return certificados::Numero(j.PesoTotalImpressao, ",0.000", 15); }
    std::string Quantidade(int largura) { return certificados::Numero(j.QuantidadeTotalImpressao, ",0.00", largura); }
    std::string Graus() { return j.edGrau1->Text() + " " + j.edGrau2->Text(); }
    std::string Vias() { return db::formatFloat("00", j.edVias->Value()); }
    void CopiaTotais() {
        if (!metodoC) return;
        j.QuantidadeTotalImpressao = j.QuantidadeTotal;
        j.PesoTotalImpressao = j.PesoTotal;
    }
    void HoraLacre(Pos p) {
        const std::string hora = certificados::HoraLacre(j);
        if (!hora.empty()) Imprime(p, hora);
    }
    // Q_SIF reopened; each number `prefixo` + SIF, 5 columns further right than the one before.
    void ListaSif(Pos inicio, const std::string& prefixo) {
        j.Q_SIF.Close();
        j.Q_SIF.Open();
        if (j.Q_SIF.IsEmpty()) return;
        struct Restaura {
            int& campo;
            int valor;
            ~Restaura() { campo = valor; }
        } restaura{j.DeslocamentoColuna, j.DeslocamentoColuna};
        for (j.Q_SIF.First(); !j.Q_SIF.Eof(); j.Q_SIF.Next()) {
            Imprime(inicio, prefixo + j.Q_SIF.FieldByName("SIF").AsString());
            j.DeslocamentoColuna += 5;
        }
    }
    // The item query's OBSERVACAO_CERTIFICADO on two lines of 82 characters.
    void Observacao(Pos primeira, Pos segunda) {
        std::string t = Campo("OBSERVACAO_CERTIFICADO");
        if (Rotinas::TiraEspacos(t).empty()) return;
        Imprime(primeira, SubstituiQuebraLinha(Rotinas::TiraEspacos(certificados::Inicio(t, 82))));
        t = certificados::Resto(t, 82);
        if (!Rotinas::TiraEspacos(t).empty())
            Imprime(segunda, SubstituiQuebraLinha(Rotinas::TiraEspacos(certificados::Inicio(t, 82))));
    }
    // Day "DD", month name, year "YYYY" (or its last two digits).
    void Data(double data, Pos dia, Pos mes, Pos ano, bool anoCurto = false) {
        const Rotinas::TDataHoraDecomposta d = Rotinas::DecompoeDataHora(data);
        Imprime(dia, db::formatFloat("00", d.Dia), normal);
        Imprime(mes, Rotinas::NomeMes(d.Mes), normal);
        Imprime(ano, anoCurto ? db::formatFloat("00", d.Ano % 100) : db::formatFloat("0000", d.Ano), normal);
    }
};

// Where the Pintel and Ulmerat guide blocks print: one column pair per cell, the cells that move
// with the billing switch given for both modes (C = under "METODO_C").
struct GuiaLonga {
    Pos notas, serie, peso, quantidade, graus, embarque, remetente, marca, consignatario, origem, rotuloSif;
    Pos sifC, sif;
    Pos embarcador, transporte, destino, lacre, hora, viasC, vias, obs1, obs2;
    Pos cidadeC, cidade, diaC, dia, mesC, mes, anoC, ano;
};

const GuiaLonga kGuiaPintel{{23, 25}, {23, 55}, {23, 71}, {23, 92}, {23, 107}, {24, 31}, {24, 95}, {25, 28},
                            {25, 98}, {26, 39}, {26, 45}, {26, 52}, {26, 50}, {26, 97}, {27, 30}, {27, 92},
                            {28, 96}, {28, 40}, {29, 80}, {29, 75}, {30, 15}, {31, 15}, {32, 25}, {33, 45},
                            {32, 77}, {33, 86}, {32, 95}, {33, 96}, {32, 126}, {34, 125}};
const GuiaLonga kGuiaUlmerat{{23, 25}, {23, 49}, {23, 71}, {23, 92}, {23, 107}, {26, 31}, {26, 95}, {27, 28},
                             {27, 98}, {28, 39}, {28, 52}, {28, 52}, {28, 58}, {28, 97}, {29, 30}, {29, 92},
                             {30, 96}, {31, 40}, {31, 80}, {32, 75}, {32, 15}, {33, 15}, {34, 45}, {33, 45},
                             {34, 90}, {33, 86}, {34, 100}, {33, 96}, {34, 130}, {34, 125}};

void ImprimeGuiaLonga(TF_CertificadoInspecao& janela, const GuiaLonga& g) {
    Bloco b{janela, certificados::CalculoMetodoC()};
    TF_CertificadoInspecao& j = janela;
    b.CopiaTotais();
    b.Imprime(g.notas, b.Notas());
    b.Imprime(g.serie, j.edSerie->Text());
    b.Imprime(g.peso, b.Peso());
    b.Imprime(g.quantidade, b.Quantidade(9));
    b.Imprime(g.graus, b.Graus());
    b.Imprime(g.embarque, b.Transferencia(j.edtPontoEmbarque, "PONTO_EMBARQUE"));
    b.Imprime(g.remetente, b.Transferencia(j.edtRemetente, "REMETENTE"));
    b.Imprime(g.marca, b.Transferencia(j.edtMarca, "MARCA"));
    b.Imprime(g.consignatario, b.Consignatario());
    if (j.CheckBox2->Checked()) {
        b.Imprime(g.origem, j.edtEstabelecimentoOrigem->Text());
    } else if (b.metodoC) {
        const std::string origem = b.Campo("ESTABELECIMENTO_ORIGEM");
        b.Imprime(g.origem, !origem.empty() ? origem : b.Campo("MARCA") + " - S.I.F " + b.Campo("SIF"));
    }
    if (!b.metodoC) b.Imprime(g.rotuloSif, "S.I.F.");
    b.ListaSif(b.metodoC ? g.sifC : g.sif, b.metodoC ? "," : " ");
    b.Imprime(g.embarcador, b.Transferencia(j.edtEmbarcador, "EMBARCADOR"));
    b.Imprime(g.transporte, b.Campo("MEIO_TRANSPORTE"));
    b.Imprime(g.destino, b.Destino());
    b.Imprime(g.lacre, b.Campo("NUMERO_LACRE"));
    b.HoraLacre(g.hora);
    b.Imprime(b.metodoC ? g.viasC : g.vias, b.Vias());
    if (b.metodoC) b.Observacao(g.obs1, g.obs2);
    b.Imprime(b.metodoC ? g.cidadeC : g.cidade, Rotinas::AlinhaDireita(b.Campo("CIDADE"), 24), normal);
    b.Data(certificados::Hoje(), b.metodoC ? g.diaC : g.dia, b.metodoC ? g.mesC : g.mes, b.metodoC ? g.anoC : g.ano);
}

// The short blocks of the Ulmerat guide (brand "ULMERAT") and of the Yorva guide.
struct GuiaCurta {
    Pos notas, serie, peso, quantidade, graus, embarque, remetente, marca, consignatario, origem, embarcador;
    Pos transporte, destino, horaLacre, hora, lacre, vias, cidade, dia, mes, ano;
    const char* marcaFixa;  // nullptr: edtMarca or MARCA by the transfer breakdown
    const char* prefixoOrigem;
};

const GuiaCurta kGuiaMarcaUlmerat{{22, 25}, {22, 49}, {22, 71}, {22, 92},  {22, 107}, {25, 31}, {25, 95},
                                  {26, 31}, {26, 95}, {28, 31}, {28, 95},  {29, 30},  {29, 95}, {30, 40},
                                  {31, 40}, {31, 96}, {33, 71}, {36, 48},  {36, 92},  {36, 104}, {36, 134},
                                  "ULMERAT", "ULMERAT - S.I.F "};
const GuiaCurta kGuiaYorva{{27, 26}, {27, 53}, {27, 80}, {27, 101}, {27, 116}, {29, 40}, {29, 104},
                           {30, 40}, {30, 104}, {31, 40}, {31, 104}, {32, 39}, {32, 104}, {33, 49},
                           {33, 49}, {33, 105}, {34, 89}, {40, 49}, {40, 99}, {40, 113}, {40, 143},
                           nullptr, " - S.I.F "};

void ImprimeGuiaCurta(TF_CertificadoInspecao& janela, const GuiaCurta& g) {
    Bloco b{janela, false};
    TF_CertificadoInspecao& j = janela;
    b.Imprime(g.notas, b.Notas());
    b.Imprime(g.serie, j.edSerie->Text());
    b.Imprime(g.peso, b.Peso());
    b.Imprime(g.quantidade, b.Quantidade(9));
    b.Imprime(g.graus, b.Graus());
    b.Imprime(g.embarque, b.Campo("PONTO_EMBARQUE"));
    b.Imprime(g.remetente, b.Campo("REMETENTE"));
    b.Imprime(g.marca, g.marcaFixa ? std::string(g.marcaFixa) : b.Transferencia(j.edtMarca, "MARCA"));
    b.Imprime(g.consignatario, b.Consignatario());
    const std::string origem = b.Campo("ESTABELECIMENTO_ORIGEM");
    b.Imprime(g.origem, !origem.empty() ? origem : g.prefixoOrigem + b.Campo("SIF"));
    b.Imprime(g.embarcador, b.Campo("EMBARCADOR"));
    b.Imprime(g.transporte, b.Campo("MEIO_TRANSPORTE"));
    b.Imprime(g.destino, b.Destino());
    b.Imprime(g.horaLacre, b.Campo("HORA_LACRE"));
    b.HoraLacre(g.hora);
    b.Imprime(g.lacre, b.Campo("NUMERO_LACRE") + " / S.I.F " + b.Campo("SIF"));
    b.Imprime(g.vias, b.Vias());
    b.Imprime(g.cidade, Rotinas::AlinhaDireita(b.Campo("CIDADE"), 24), normal);
    b.Data(certificados::Hoje(), g.dia, g.mes, g.ano, true);
}

}  // namespace

void ImprimeDadosGuiaPintel(TF_CertificadoInspecao& janela) { ImprimeGuiaLonga(janela, kGuiaPintel); }
void ImprimeDadosGuiaUlmerat(TF_CertificadoInspecao& janela) { ImprimeGuiaLonga(janela, kGuiaUlmerat); }
void ImprimeDadosGuiaMarcaUlmerat(TF_CertificadoInspecao& janela) { ImprimeGuiaCurta(janela, kGuiaMarcaUlmerat); }
void ImprimeDadosGuiaYorva(TF_CertificadoInspecao& janela) { ImprimeGuiaCurta(janela, kGuiaYorva); }

void ImprimeDadosCertificadoUlmerat(TF_CertificadoInspecao& janela) {
    Bloco b{janela, certificados::CalculoMetodoC()};
    TF_CertificadoInspecao& j = janela;
    const bool c = b.metodoC;
    const bool idc = j.Q_Verifica_Imprime_Dados.FieldByName("IMPRIME_DADOS_CERTIFICADO").AsFloat() == 1;
    auto em = [c](Pos sob, Pos fora) { return c ? sob : fora; };
    b.CopiaTotais();
    auto totais = [&] {
        if (c) b.Imprime({22, 80}, "Totais");
        b.Imprime(em({22, 88}, {23, 77}), b.Peso());
        b.Imprime(em({22, 107}, {23, 97}), b.Quantidade(c ? 12 : 10));
    };
    auto notasSerie = [&] {
        b.Imprime(em({23, 25}, {23, 30}), b.Notas());
        b.Imprime(em({23, 75}, {23, 60}), j.edSerie->Text());
    };
    if (c) {
        totais();
        notasSerie();
    } else {
        notasSerie();
        totais();
    }
    b.Imprime(em({23, 129}, {23, 113}), b.Graus());
    b.Imprime(em({24, 5}, {25, 15}), j.edObsGeral->Text(), expandido);
    if (c) {
        b.Imprime({25, 28}, b.Transferencia(j.edtPontoEmbarque, "PONTO_EMBARQUE"));
        std::string remetente = j.CheckBox2->Checked() ? j.edtRemetente->Text()
                                                       : Bloco::Digitado(j.edit_remetente, b.Campo("REMETENTE"));
        b.Imprime({25, 92}, remetente);
    }
    const std::string cidade = j.Q_Empresa.FieldByName("CIDADE").AsString();
    const std::string empresa = j.Q_Empresa.FieldByName("NOME_EMPRESA").AsString();
    if (idc) b.Imprime({26, 37}, cidade);
    if (idc && !c) b.Imprime({26, 103}, empresa);
    if (c) b.Imprime({26, 27}, j.CheckBox2->Checked() ? j.edtMarca->Text() : std::string("ULMERAT"));
    else b.Imprime({27, 33}, b.Transferencia(j.edtMarca, "MARCA"));
    b.Imprime(em({26, 96}, {27, 103}), b.Consignatario());
    if (c) {
        b.Imprime({27, 36}, b.Transferencia(j.edtEstabelecimentoOrigem, "ESTABELECIMENTO_ORIGEM"));
        b.Imprime({27, 93}, b.Transferencia(j.edtEmbarcador, "EMBARCADOR"));
    }
    if (idc) b.Imprime({28, 47}, "S.I.F. " + b.Campo("SIF"));
    if (idc && !c) b.Imprime({28, 103}, empresa);
    if (c) b.Imprime({27, 52}, "S.I.F.");
    b.ListaSif(em({27, 58}, {28, 52}), " ");
    if (c) b.Imprime({28, 27}, b.Campo("MEIO_TRANSPORTE"));
    else if (idc) b.Imprime({29, 39}, "Rodoviário - " + b.Campo("MEIO_TRANSPORTE"));
    else b.Imprime({29, 35}, b.Campo("MEIO_TRANSPORTE"));
    b.Imprime(em({28, 88}, {29, 96}), b.Destino());
    if (c) b.Observacao({29, 74}, {30, 74});
    b.HoraLacre(em({29, 39}, {30, 47}));
    b.Imprime(em({30, 20}, {30, 100}), b.Campo("NUMERO_LACRE"));
    if (j.edVias->Value() > 0) b.Imprime(em({31, 93}, {31, 87}), b.Vias());
    if (!idc) b.Imprime(em({33, 71}, {34, 55}), cidade, normal);
    const double data = j.edit_data_emissao->Date() > 0 ? j.edit_data_emissao->Date()
                                                         : j.Q_Relatorio.FieldByName("DATA_EMISSAO").AsDateTime().days;
    if (c && !idc) b.Data(data, {33, 109}, {33, 121}, {33, 150});
    else if (c) b.Data(data, {34, 84}, {34, 96}, {34, 125});
    else b.Data(data, {34, 94}, {34, 106}, {34, 135});
}

void ImprimeDadosGuiaPelaEscolha(TF_CertificadoInspecao& janela, void (*bloco)(TF_CertificadoInspecao&)) {
    db::Query& parametros = janela.Q_Verifica_Imprime_Dados;
    const bool marca = parametros.FieldByName("IMPRIME_DADOS_CERTIFICADO").AsFloat() == 1 &&
                       parametros.FieldByName("SOMA_FRETE_NOTA").AsFloat() == 0;
    (marca ? ImprimeDadosGuiaMarcaUlmerat : bloco)(janela);
}
