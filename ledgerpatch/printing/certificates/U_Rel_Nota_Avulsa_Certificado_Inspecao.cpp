/*
 * Prints certificates and transit guides by placing text at rows and columns of the window's
 * printer. ImprimeQuadro walks Q_Relatorio, prints the item lines, adds up page totals, places the
 * observation from Memo1 and calls the form's block at each page break and at the end. A block is
 * a list of cells, each with a condition, a position and a value function from valores, which
 * ImprimeCelulas runs in order. The window-method blocks build a fresh Contexto, so totals and
 * consignee reach them through fields the item loop copies to the window. Functions that use Campo
 * read the row the query stands on at that moment.
 */
#include "ledgerpatch/printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

#include <QString>

#include <stdexcept>

#include "framework/Rotinas.h"
#include "framework/U_MERIX.h"
#include "framework/certificados/Certificado.h"
#include "platform/db/DisplayFormat.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Messages.h"

namespace certificado_avulso {

namespace {

std::string Apara(const std::string& s) { return Rotinas::TiraEspacos(s); }
// Text of spaces counts as empty here, unlike the plain empty() tests in TransporteOuPlaca,
// EstabelecimentoDigitado and EstabelecimentoOuSif.
bool Vazio(const std::string& s) { return Apara(s).empty(); }

// With emissao true the date comes from the current row's DATA_EMISSAO; otherwise it is today's,
// and the query is not touched.
Rotinas::TDataHoraDecomposta Data(Contexto& x, bool emissao) {
    return Rotinas::DecompoeDataHora(emissao ? x.j.Q_Relatorio.FieldByName("DATA_EMISSAO").AsDateTime().days
                                             : certificados::Hoje());
}

// Decides whether a cell prints. A cell carries a single condition, so a choice between two texts
// takes two cells with opposite conditions, such as Diversos and NaoDiversos.
bool Vale(const Celula& c, const Contexto& x) {
    switch (c.quando) {
    case Quando::Sempre: return true;
    case Quando::C: return x.metodoC;
    case Quando::NaoC: return !x.metodoC;
    case Quando::I: return x.idc;
    case Quando::NaoI: return !x.idc;
    case Quando::Diversos: return x.j.ImprimeDiversos;
    case Quando::NaoDiversos: return !x.j.ImprimeDiversos;
    // A time of zero means not given, so a seal time of exactly midnight is also left out.
    case Quando::HoraDada: return x.j.VuzuzeDateTimeEdit3->Time() != 0;
    // Compares the text itself: "0" hides the cell, while an empty box or "0.0" prints it.
    case Quando::GrauDado: return x.j.edGrau1->Text() != "0";
    case Quando::Comestivel: return x.comestivel;
    case Quando::NaoComestivel: return !x.comestivel;
    }
    return true;
}

bool Idc(Janela& j) {
    return j.Q_Verifica_Imprime_Dados.FieldByName("IMPRIME_DADOS_CERTIFICADO").AsFloat() == 1;
}

// A window method's block: the window's totals and shift.
void BlocoDaJanela(Janela& j, const std::vector<Celula>& celulas, bool comMetodoC) {
    Contexto x{j};
    // With comMetodoC false the billing is not asked for, and the block keeps its usual positions
    // under every billing.
    x.metodoC = comMetodoC && certificados::CalculoMetodoC();
    x.idc = Idc(j);
    // The window's shift is added to the column of each cell, so it moves the whole block sideways
    // and leaves the rows alone.
    x.deslocamento = j.DeslocamentoColuna;
    ImprimeCelulas(celulas, x);
}

}  // namespace

std::string Contexto::Campo(const char* nome) const { return j.Q_Relatorio.FieldByName(nome).AsString(); }

void ImprimeCelulas(const std::vector<Celula>& celulas, Contexto& x) {
    for (const Celula& c : celulas) {
        // The test comes before the value is fetched, so a setting that is missing stops the print
        // only when its cell applies.
        if (!Vale(c, x)) continue;
        // Row and column are replaced separately, and zero keeps the usual one. The Ulmerat weight
        // cell, 23 and 76 with 0 and 66, prints under METODO_C on row 23, column 66, plus the
        // shift.
        const int linha = (x.metodoC && c.linhaC ? c.linhaC : c.linha);
        const int coluna = (x.metodoC && c.colunaC ? c.colunaC : c.coluna) + x.deslocamento;
        const std::string texto = c.valor(x, c);
        if (c.imp) x.j.RDprint1.Imp(linha, coluna, texto, print::clNone);
        else x.j.RDprint1.ImpF(linha, coluna, texto, c.fonte, print::clNone);
    }
}

namespace valores {

// A list of notes already placed in the context wins over the NOTAS field of the current row.
std::string Notas(Contexto& x, const Celula&) { return x.notas.empty() ? x.Campo("NOTAS") : x.notas; }
std::string Serie(Contexto& x, const Celula&) { return x.j.edSerie->Text(); }
std::string SerieTres(Contexto& x, const Celula&) { return x.j.edSerie->Text() == "1" ? "3" : x.j.edSerie->Text(); }
std::string PesoJanela(Contexto& x, const Celula&) { return Peso15(x.j.PesoTotal); }
std::string QuantidadeJanela(Contexto& x, const Celula&) { return Quantidade10(x.j.QuantidadeTotal); }
// Reads the context's running sum, which Quebra sets to zero, while PesoJanela reads the copy kept
// on the window.
std::string PesoPagina(Contexto& x, const Celula&) { return Peso15(x.pesoPagina); }
std::string QuantidadePagina(Contexto& x, const Celula&) { return Quantidade10(x.quantidadePagina); }
std::string QuantidadePagina9(Contexto& x, const Celula&) { return certificados::Numero(x.quantidadePagina, ",0.000", 9); }
std::string QuantidadePaginaEm9(Contexto& x, const Celula&) { return certificados::Numero(x.quantidadePagina, ",0.00", 9); }
std::string PesoImpressao(Contexto& x, const Celula&) { return Peso15(x.j.PesoTotalImpressao); }
std::string QuantidadeImpressao9(Contexto& x, const Celula&) {
    return certificados::Numero(x.j.QuantidadeTotalImpressao, ",0.000", 9);
}
std::string Graus(Contexto& x, const Celula&) { return x.j.edGrau1->Text() + " " + x.j.edGrau2->Text(); }
std::string TempGraus(Contexto& x, const Celula& c) { return "Temp.: " + Graus(x, c); }
std::string PontoEmbarque(Contexto& x, const Celula&) { return x.Campo("PONTO_EMBARQUE"); }
std::string PontoEmbarque21(Contexto& x, const Celula&) { return Inicio(x.Campo("PONTO_EMBARQUE"), 21); }
std::string PontoEmbarque30(Contexto& x, const Celula&) { return Rotinas::AlinhaDireita(x.Campo("PONTO_EMBARQUE"), 30); }
std::string Remetente(Contexto& x, const Celula&) { return x.Campo("REMETENTE"); }
// Takes the copy in the context, not the current row; whoever builds the context must have filled
// it. EmbarcadorGuardado works the same way.
std::string RemetenteGuardado(Contexto& x, const Celula&) { return x.remetente; }
std::string Embarcador(Contexto& x, const Celula&) { return x.Campo("EMBARCADOR"); }
std::string Embarcador35(Contexto& x, const Celula&) { return Inicio(x.Campo("EMBARCADOR"), 35); }
std::string EmbarcadorGuardado(Contexto& x, const Celula&) { return x.embarcador; }
std::string CidadeEmpresa(Contexto& x, const Celula&) { return x.j.EmpresaCorrente.CIDADE; }
std::string NomeEmpresa(Contexto& x, const Celula&) { return x.j.EmpresaCorrente.NOME_EMPRESA; }
std::string NomeEmpresa35(Contexto& x, const Celula&) { return Inicio(x.j.EmpresaCorrente.NOME_EMPRESA, 35); }
std::string Fixo(Contexto&, const Celula& c) { return c.texto ? c.texto : ""; }
// Here the cell's text is the name of a setting and must not be null. An empty setting throws in
// the middle of the block, after the earlier cells have gone to the printer, so the form cannot
// come out complete without its inspection line.
std::string Ajuste(Contexto&, const Celula& c) {
    const std::string v = settings::value(c.texto);
    if (v.empty())
        throw std::runtime_error(std::string("the setting ") + c.texto +
                                 " (the form's fixed inspection line) is not set: nothing more is printed");
    return v;
}
std::string FirmaAjuste(Contexto& x, const Celula& c) { return "LASKIV - " + Ajuste(x, c); }
// The null test is needed because building a std::string from a null pointer is undefined.
std::string FixoSif(Contexto& x, const Celula& c) { return std::string(c.texto ? c.texto : "") + x.Campo("SIF"); }
std::string MeioTransporte(Contexto& x, const Celula&) { return x.j.edMeioTransporte->Text(); }
std::string RodoviarioMeio(Contexto& x, const Celula&) { return "Rodoviário - " + x.j.edMeioTransporte->Text(); }
std::string RodoviarioPlaca(Contexto& x, const Celula&) { return "Rodoviário - " + x.j.edPlaca->Text(); }
std::string MeioEPlaca(Contexto& x, const Celula&) { return x.j.edMeioTransporte->Text() + " - " + x.j.edPlaca->Text(); }
std::string Placa(Contexto& x, const Celula&) { return x.j.edPlaca->Text(); }
// With Idc on, the word always leads: means "CARRETA" and plate "P1" give "RODOVIARIO - CARRETA -
// P1". With it off the same input gives "CARRETA - P1", a plate alone gives "RODOVIARIO - P1", and
// two blank boxes give an empty text.
std::string TransporteRodoviario(Contexto& x, const Celula&) {
    const std::string meio = x.j.edMeioTransporte->Text(), placa = x.j.edPlaca->Text();
    std::string t;
    if (x.idc) {
        t = "RODOVIARIO";
        if (!Vazio(meio)) t += " - " + meio;
        if (!Vazio(placa)) t += " - " + placa;
        return t;
    }
    if (!Vazio(meio)) t = meio;
    if (!Vazio(placa)) {
        // The word stands in for the missing means only when there is a plate to follow it.
        if (t.empty()) t = "RODOVIARIO";
        t += " - " + placa;
    }
    return t;
}
std::string TransporteOuPlaca(Contexto& x, const Celula&) {
    const std::string meio = x.j.edMeioTransporte->Text();
    return meio.empty() ? "ROD: " + x.j.edPlaca->Text() : meio;
}
std::string HoraLacre(Contexto& x, const Celula&) {
    // In this mask nn stands for minutes.
    return db::formatDateTime("hh:nn:ss", x.j.VuzuzeDateTimeEdit3->Time());
}
std::string HoraLacreOuX(Contexto& x, const Celula& c) {
    return x.j.VuzuzeDateTimeEdit3->Time() == 0 ? std::string("XXXXXX") : HoraLacre(x, c);
}
std::string NumeroLacre(Contexto& x, const Celula&) { return x.j.edNumeroLacre->Text(); }
std::string LacreSif(Contexto& x, const Celula&) { return x.j.edNumeroLacre->Text() + " / S.I.F " + x.Campo("SIF"); }
std::string Vias(Contexto& x, const Celula&) { return db::formatFloat("00", x.j.edVias->Value()); }
std::string ViasTexto(Contexto& x, const Celula&) { return x.j.edVias->text().toStdString(); }
// The comma is added after the alignment, outside the width of 24; Lugar30 passes it in and counts
// it within the 30.
std::string Lugar24(Contexto& x, const Celula&) { return Rotinas::AlinhaDireita(x.Campo("CIDADE"), 24) + ","; }
std::string Lugar30(Contexto& x, const Celula&) { return Rotinas::AlinhaDireita(x.Campo("CIDADE") + ",", 30); }
std::string Cidade(Contexto& x, const Celula&) { return x.Campo("CIDADE"); }
std::string CidadeVirgula(Contexto& x, const Celula&) { return x.Campo("CIDADE") + ","; }
std::string Dia(Contexto& x, const Celula&) { return db::formatFloat("00", Data(x, false).Dia); }
std::string Mes(Contexto& x, const Celula&) { return Rotinas::NomeMes(Data(x, false).Mes); }
std::string Ano4(Contexto& x, const Celula&) { return db::formatFloat("0000", Data(x, false).Ano); }
// The remainder keeps the last two digits and the mask keeps a leading zero: 2005 gives "05".
std::string Ano2(Contexto& x, const Celula&) { return db::formatFloat("00", Data(x, false).Ano % 100); }
std::string DiaEmissao(Contexto& x, const Celula&) { return db::formatFloat("00", Data(x, true).Dia); }
std::string MesEmissao(Contexto& x, const Celula&) { return U_MERIX::NomeMes(Data(x, true).Mes); }
std::string AnoEmissao4(Contexto& x, const Celula&) { return db::formatFloat("0000", Data(x, true).Ano); }
std::string Estabelecimento(Contexto& x, const Celula&) {
    return x.Campo("ESTABELECIMENTO_ORIGEM") + "- S.I.F " + x.j.EdtSif->Text();
}
std::string EstabelecimentoDigitado(Contexto& x, const Celula&) {
    const std::string digitado = x.j.edtEstabelecimentoOrigem->Text();
    return digitado.empty() ? x.Campo("ESTABELECIMENTO_ORIGEM") : digitado;
}
// With Idc on, both brand and SIF come from the current row; otherwise Estabelecimento joins the
// row's plant with the SIF typed in the window.
std::string EstabelecimentoMarca(Contexto& x, const Celula& c) {
    return x.idc ? x.Campo("MARCA") + " - S.I.F " + x.Campo("SIF") : Estabelecimento(x, c);
}
std::string EstabelecimentoOuSif(Contexto& x, const Celula&) {
    const std::string e = x.Campo("ESTABELECIMENTO_ORIGEM");
    return e.empty() ? "S.I.F " + x.Campo("SIF") : e;
}
// Relies on ImprimeDiversos, so VerificaConsignatarioDestino must have run before the block
// prints. The name is the reference kept on the window, while ConsignatarioLinhaDiversos takes the
// current row's.
std::string ConsignatarioDiversos(Contexto& x, const Celula&) {
    return x.j.ImprimeDiversos ? std::string("DIVERSOS") : x.j.ConsignatarioReferencia;
}
std::string DestinoDiversos(Contexto& x, const Celula&) {
    return x.j.ImprimeDiversos ? std::string("DIVERSOS") : x.Campo("DESTINO");
}
std::string Consignatario(Contexto& x, const Celula&) { return x.consignatario; }
std::string ConsignatarioReferencia(Contexto& x, const Celula&) { return x.j.ConsignatarioReferencia; }
std::string ConsignatarioLinhaDiversos(Contexto& x, const Celula&) {
    return x.j.ImprimeDiversos ? std::string("DIVERSOS") : x.Campo("CONSIGNATARIO");
}
std::string Destino(Contexto& x, const Celula&) { return x.Campo("DESTINO"); }
std::string Marca(Contexto& x, const Celula&) { return x.Campo("MARCA"); }
// A blank brand falls back to the setting named in the cell's text, and Ajuste throws if that is
// empty too.
std::string MarcaOuAjuste(Contexto& x, const Celula& c) {
    const std::string m = x.Campo("MARCA");
    return Vazio(m) ? Ajuste(x, c) : m;
}
std::string SifEdtOuLinha(Contexto& x, const Celula&) {
    return "SIF - " + (Vazio(x.j.EdtSif->Text()) ? x.Campo("SIF") : x.j.EdtSif->Text());
}
std::string SifLinha(Contexto& x, const Celula&) { return "SIF - " + x.Campo("SIF"); }

}  // namespace valores

using namespace valores;

// Compares the current row with the reference consignee and destination, which must be set
// beforehand. The answer is decided once, while DiversosVerificado is false; later calls only
// refresh the two current values.
void VerificaConsignatarioDestino(Janela& j) {
    j.ConsignatarioAtual = j.Q_Relatorio.FieldByName("CONSIGNATARIO").AsString();
    j.DestinoAtual = j.Q_Relatorio.FieldByName("DESTINO").AsString();
    if (j.DiversosVerificado) return;
    // Both must differ: two destinations under one consignee leave ImprimeDiversos false, and the
    // reference names are printed.
    j.ImprimeDiversos = j.ConsignatarioReferencia != j.ConsignatarioAtual && j.DestinoReferencia != j.DestinoAtual;
    j.DiversosVerificado = true;
}

std::string SubstituiQuebraLinha(Janela&, const std::string& texto) { return certificados::SemQuebraLinha(texto); }

// Returns the COMESTIVEL flag of the invoice's products, with a null flag read as 0. A non-empty
// ticket is placed between SELECT and DISTINCT. The call moves the window's Q_Relatorio to its
// first row, so a caller in the middle of the items would lose its place.
int VerificaComestivel(Janela& j, const std::string& ticket) {
    db::Query q("Data_Base");
    q.DatabaseObject = &j.Data_Base;
    q.SQL.Add("SELECT " + (ticket.empty() ? std::string() : ticket + " ") + "DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL ");
    q.SQL.Add("  FROM MERIX_MAT.NOTA_SAIDA NOTA ");
    q.SQL.Add("     , MERIX_MAT.ITEM_NOTA_SERVICO ITEM ");
    q.SQL.Add("     , MERIX_VEN.PRODUTO PROD");
    q.SQL.Add(" WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA");
    q.SQL.Add("   AND ITEM.CODIGO_PRODUTO        = PROD.CODIGO_PRODUTO ");
    q.SQL.Add("   AND NOTA.NOTA_SAIDA            = :NOTA_SAIDA");
    // The number alone also finds the invoices of that number in other companies and series:
    // the invoice's own key keeps the check to it.
    q.SQL.Add("   AND NOTA.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA");
    db::Query& itens = j.Q_Relatorio;
    itens.First();
    const bool vazio = itens.Eof();
    q.ParamByName("NOTA_SAIDA").AsFloat(vazio ? 0.0 : itens.FieldByName("NOTA_SAIDA").AsFloat());
    // The report query's parameter called NOTA_SAIDA holds the invoice's key, while its field of
    // the same name holds the invoice number bound above.
    q.ParamByName("SEQUENCIAL_NOTA_SAIDA").AsVariant(itens.ParamByName("NOTA_SAIDA").AsVariant());
    // With no rows the number becomes null, and in SQL a comparison with null matches nothing, so
    // the call ends in the message and Abort below.
    if (vazio) q.ParamByName("NOTA_SAIDA").Clear();
    q.Open();
    if (q.Eof()) {
        ui::Messages::MessageDlg("Não há produtos para imprimir!", ui::MsgDlgType::mtError, ui::mbOK);
        // Control must not come back from here, because the read below needs a row.
        ui::Abort();
    }
    return static_cast<int>(q.FieldByName("COMESTIVEL").AsFloat());
}

void ImprimeDadosCertificadoUlmerat(Janela& j) {
    using Q = Quando;
    // Built on the first call and reused. The cells hold functions, not texts, so each print still
    // reads fresh values.
    static const std::vector<Celula> celulas = {
        {23, 32, Notas, Q::Sempre, print::comp17, 0, 24},
        {23, 60, Serie, Q::Sempre, print::comp17, 0, 44},
        {23, 76, PesoJanela, Q::Sempre, print::comp17, 0, 66},
        {23, 97, QuantidadeJanela, Q::Sempre, print::comp17, 0, 87},
        {23, 113, Graus, Q::Sempre, print::comp17, 0, 103},
        {26, 31, PontoEmbarque, Q::C},
        {26, 95, Remetente, Q::C},
        {28, 97, Embarcador, Q::C},
        {26, 37, CidadeEmpresa, Q::I},
        {26, 103, NomeEmpresa, Q::I},
        {27, 33, Fixo, Q::Sempre, print::comp17, 27, 25, "PINTEL"},
        {27, 103, Fixo, Q::Diversos, print::comp17, 27, 89, "DIVERSOS"},
        {26, 95, ConsignatarioReferencia, Q::NaoDiversos, print::comp17, 27, 99},
        {28, 47, Ajuste, Q::I, print::comp17, 0, 0, "certificados/sif_pintel"},
        {28, 103, NomeEmpresa, Q::I},
        {29, 35, MeioTransporte, Q::NaoI, print::comp17, 0, 28},
        {29, 39, RodoviarioMeio, Q::I},
        {29, 96, Fixo, Q::Diversos, print::comp17, 0, 0, "DIVERSOS"},
        {29, 96, Destino, Q::NaoDiversos, print::comp17, 0, 92},
        {30, 47, HoraLacre, Q::Sempre, print::comp17, 0, 38},
        {30, 100, NumeroLacre, Q::Sempre, print::comp17, 0, 89},
        {31, 87, Vias, Q::Sempre, print::comp17, 0, 79},
        {34, 94, Dia, Q::Sempre, print::normal, 0, 87},
        {34, 106, Mes, Q::Sempre, print::normal, 0, 97},
        {34, 135, Ano4, Q::Sempre, print::normal, 0, 122},
    };
    BlocoDaJanela(j, celulas, true);
}

// Follows the same scheme as the Ulmerat block, but METODO_C also moves rows: the day goes from
// row 34, column 94 to row 32, column 77. A cell moved in one layout should be checked in the
// other, since both share the line.
void ImprimeDadosGuiaPintel(Janela& j) {
    using Q = Quando;
    static const std::vector<Celula> celulas = {
        {23, 32, Notas, Q::Sempre, print::comp17, 0, 25},
        {23, 60, Serie, Q::Sempre, print::comp17, 0, 55},
        {23, 76, PesoJanela, Q::Sempre, print::comp17, 0, 71},
        {23, 97, QuantidadeJanela, Q::Sempre, print::comp17, 0, 92},
        {23, 113, Graus, Q::Sempre, print::comp17, 0, 107},
        {24, 31, PontoEmbarque, Q::C},
        {24, 95, Remetente, Q::C},
        {26, 97, Embarcador, Q::C},
        {26, 41, Estabelecimento, Q::C},
        {26, 37, CidadeEmpresa, Q::I},
        {26, 103, NomeEmpresa, Q::I},
        {27, 33, Fixo, Q::Sempre, print::comp17, 25, 28, "PINTEL"},
        {27, 103, Fixo, Q::Diversos, print::comp17, 25, 98, "DIVERSOS"},
        {27, 103, ConsignatarioReferencia, Q::NaoDiversos, print::comp17, 25, 98},
        {28, 47, Ajuste, Q::I, print::comp17, 0, 0, "certificados/sif_pintel"},
        {28, 103, NomeEmpresa, Q::I},
        {28, 35, MeioTransporte, Q::NaoI, print::comp17, 27, 30},
        {29, 39, RodoviarioMeio, Q::I},
        {27, 92, Fixo, Q::Diversos, print::comp17, 0, 0, "DIVERSOS"},
        {29, 96, Destino, Q::NaoDiversos, print::comp17, 27, 92},
        {30, 47, HoraLacre, Q::Sempre, print::comp17, 28, 40},
        {30, 100, NumeroLacre, Q::Sempre, print::comp17, 28, 96},
        {31, 87, Vias, Q::Sempre, print::comp17, 29, 80},
        {32, 25, Lugar24, Q::C, print::normal},
        {34, 94, Dia, Q::Sempre, print::normal, 32, 77},
        {34, 106, Mes, Q::Sempre, print::normal, 32, 95},
        {34, 135, Ano4, Q::Sempre, print::normal, 32, 126},
    };
    BlocoDaJanela(j, celulas, true);
}

namespace {

// The Ambrel block, printed by both of its method names.
void BlocoAmbrel(Janela& j) {
    using Q = Quando;
    static const std::vector<Celula> celulas = {
        {38, 25, Notas},
        {38, 83, Serie},
        {38, 135, Graus},
        {41, 34, PontoEmbarque},
        {41, 101, Remetente},
        {42, 103, ConsignatarioDiversos},
        {43, 41, Estabelecimento, Q::NaoI},
        {43, 41, Ajuste, Q::I, print::comp17, 0, 0, "certificados/sif_ambrel"},
        {43, 41, NomeEmpresa, Q::I},
        {43, 100, Embarcador},
        {44, 33, MeioTransporte, Q::NaoI},
        {44, 33, RodoviarioMeio, Q::I},
        {44, 98, DestinoDiversos},
        {45, 48, HoraLacre},
        {46, 30, NumeroLacre},
        {47, 99, Vias},
        {51, 68, Lugar24, Q::Sempre, print::normal},
        {51, 114, Dia, Q::Sempre, print::normal},
        {51, 125, Mes, Q::Sempre, print::normal},
        {51, 151, Ano4, Q::Sempre, print::normal},
    };
    // The cells carry no METODO_C positions, so the billing is switched off for this block.
    BlocoDaJanela(j, celulas, false);
}

}  // namespace

void ImprimeDadosCertificadoAmbrel(Janela& j) { BlocoAmbrel(j); }
void ImprimeDadosGuiaAmbrel(Janela& j) { BlocoAmbrel(j); }

// Dates the guide by the invoice's issue, where the other window blocks use today's date. The
// FirmaAjuste cell has no condition, so the setting certificados/sif_laskiv is needed for every
// print of this block, with Idc on or off.
void ImprimeDadosGuiaLaskiv(Janela& j) {
    using Q = Quando;
    static const std::vector<Celula> celulas = {
        {24, 25, Notas},
        {24, 55, Serie},
        {24, 71, PesoJanela},
        {24, 89, QuantidadeJanela},
        {24, 107, Graus},
        {27, 28, PontoEmbarque},
        {27, 88, Remetente},
        {29, 90, Embarcador},
        {29, 36, EstabelecimentoDigitado},
        {29, 37, CidadeEmpresa, Q::I},
        {29, 103, NomeEmpresa, Q::I},
        {28, 26, FirmaAjuste, Q::Sempre, print::comp17, 0, 0, "certificados/sif_laskiv"},
        {28, 90, ConsignatarioDiversos},
        {29, 47, Ajuste, Q::I, print::comp17, 0, 0, "certificados/sif_laskiv"},
        {29, 103, NomeEmpresa, Q::I},
        {30, 27, MeioTransporte, Q::NaoI},
        {30, 39, RodoviarioMeio, Q::I},
        {30, 87, DestinoDiversos},
        {31, 38, HoraLacre},
        {31, 89, NumeroLacre},
        {32, 78, Vias},
        {35, 28, Lugar24, Q::Sempre, print::normal},
        {35, 73, DiaEmissao, Q::Sempre, print::normal},
        {35, 96, MesEmissao, Q::Sempre, print::normal},
        {35, 121, AnoEmissao4, Q::Sempre, print::normal},
    };
    BlocoDaJanela(j, celulas, false);
}

// Turns a table of positions into cells; the index alone ties a position to its value, so the
// table's order must match the calls below. A guide takes the totals kept on the window, a
// certificate those of the context. The caller's marca and textoMarca fill entry 7.
std::vector<Celula> BlocoPorPosicoes(const certificados::formas::Posicao (&p)[certificados::formas::kCampos], bool guia,
                                     Valor marca, const char* textoMarca) {
    auto c = [&p](int i, Valor valor, Quando q = Quando::Sempre, print::TFonte f = print::comp17,
                  const char* texto = nullptr) {
        // The two zeros say that the cell has no separate METODO_C position.
        return Celula{p[i].linha, p[i].coluna, valor, q, f, 0, 0, texto};
    };
    std::vector<Celula> celulas = {
        c(0, Notas), c(1, Serie), c(2, guia ? PesoJanela : PesoPagina), c(3, guia ? QuantidadeJanela : QuantidadePagina9),
        c(4, Graus), c(5, PontoEmbarque), c(6, Remetente), c(7, marca, Quando::Sempre, print::comp17, textoMarca),
        c(8, Consignatario), c(9, EstabelecimentoMarca), c(10, Embarcador), c(11, TransporteRodoviario), c(12, Destino),
        c(13, HoraLacre, Quando::HoraDada), c(14, NumeroLacre), c(15, Vias),
    };
    // A row of zero marks a form without a place line; the cell is then left out instead of being
    // printed at row 0.
    if (p[16].linha > 0) celulas.push_back(c(16, Lugar24, Quando::Sempre, print::normal));
    celulas.push_back(c(17, Dia, Quando::Sempre, print::normal));
    celulas.push_back(c(18, Mes, Quando::Sempre, print::normal));
    celulas.push_back(c(19, Ano2, Quando::Sempre, print::normal));
    return celulas;
}

// Merges the edible form c and the inedible form n into one list, in the order of campos, so a
// single block serves both. A field at the same place in both gives one cell; otherwise each form
// that has it gives its own, so row 34 with columns 89 and 104 would give two cells, of which one
// prints.
std::vector<Celula> CelulasDaForma(const certificados::formas::Forma& c, const certificados::formas::Forma& n,
                                   const std::vector<CampoBloco>& campos) {
    std::vector<Celula> celulas;
    auto celula = [&celulas](const CampoBloco& k, certificados::formas::Posicao p, Quando quando) {
        celulas.push_back(Celula{p.linha, p.coluna, k.valor, quando, k.fonte, 0, 0, k.texto, k.imp});
    };
    for (const CampoBloco& k : campos) {
        const certificados::formas::Posicao pc = c.bloco[k.campo], pn = n.bloco[k.campo];
        if (c.Tem(k.campo) && n.Tem(k.campo) && pc.linha == pn.linha && pc.coluna == pn.coluna) {
            celula(k, pc, k.quando);
            continue;
        }
        // The form itself takes the cell's only condition, so another one would be lost. This also
        // stops a conditional field that just one of the forms has, or neither.
        if (k.quando != Quando::Sempre) throw std::logic_error("a field the two forms place apart takes no condition");
        if (c.Tem(k.campo)) celula(k, pc, Quando::Comestivel);
        if (n.Tem(k.campo)) celula(k, pn, Quando::NaoComestivel);
    }
    return celulas;
}

// Builds a frame from a stored form. The observation starts in the description column and is run
// together into lines of the form's width.
Quadro QuadroDe(const certificados::formas::Forma& f, void (*bloco)(Contexto&)) {
    Quadro q{{f.primeira, f.linhas, f.descricao, f.peso, f.quantidade, f.volume}, f.continua, bloco,
             FormaObservacao::Juntada, f.largura, f.descricao};
    // Breaks among the items use continua and breaks inside the observation use continuaPeca; both
    // get the form's column.
    q.continuaPeca = f.continua;
    return q;
}

std::string MemoAparado(const Janela& j) {
    std::string s = j.Memo1->Text();
    // Covers tabs and line breaks as well as spaces. Taking the byte as unsigned keeps accented
    // letters, whose bytes may be negative as plain char, from being cut off.
    auto branco = [](unsigned char c) { return c <= ' '; };
    std::size_t a = 0, b = s.size();
    while (a < b && branco(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && branco(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}

std::string Peso15(double v) { return certificados::Numero(v, ",0.000", 15); }
std::string Quantidade10(double v) { return certificados::Numero(v, ",0.00", 10); }
std::string Inicio(const std::string& t, int n) { return certificados::Inicio(t, n); }
std::string Resto(const std::string& t, int n) { return certificados::Resto(t, n); }
int Tamanho(const std::string& t) { return certificados::Tamanho(t); }

// Cuts the memo into at most three pieces of width w. The trimmed length decides how many: with w
// = 119, a length of 130 passes the limits 1 and 119 but not 238, giving two pieces. Text beyond 3
// * w, here 357, is not printed.
std::vector<std::string> TresPecas(const Janela& j, int w) {
    const int l = Tamanho(MemoAparado(j));
    const std::string memo = j.Memo1->Text();
    std::vector<std::string> pecas;
    const int limites[3] = {1, w, 2 * w};
    for (int i = 0; i < 3; ++i)
        if (l > limites[i]) pecas.push_back(certificados::SemQuebraLinha(Apara(Inicio(Resto(memo, i * w), w))));
    return pecas;
}

namespace {

// The state of one print. linha is the next free row and ultima the row of the last item printed.
// Quadro and window are held by reference and must outlive it.
struct Impressao {
    const Quadro& q;
    Janela& j;
    Contexto x;
    int linha = 0;
    int ultima = 0;

    Impressao(const Quadro& quadro, Janela& janela, bool comestivel) : q(quadro), j(janela), x{janela} {
        x.comestivel = comestivel;
        x.idc = Idc(janela);
    }

    // Counts the body rows taken on this page: with a first row of 12, linha at 22 means ten rows,
    // a full ten-line body.
    int Usadas() const { return linha - q.g.primeira; }
    void Continua(int l, int coluna) {
        // A column of zero turns the mark off.
        if (coluna > 0) j.RDprint1.ImpF(l, coluna, "CONTINUA...", print::comp17, print::clNone);
    }
    // Block, first row again, "CONTINUA..." (on the last line's row, or where the block left the
    // current row), new page, page totals zero.
    void Quebra(int colunaUltima, int colunaAtual = 0) {
        // Must come first: the block belongs to the page being closed and needs its totals, which
        // are cleared at the end.
        q.bloco(x);
        // Taken before linha is reset, or the row where the block left off would be lost.
        const int atual = linha + q.desceBloco;
        linha = q.g.primeira;
        Continua(ultima, colunaUltima);
        Continua(atual, colunaAtual);
        j.RDprint1.Novapagina();
        x.pesoPagina = x.quantidadePagina = 0;
    }

    // Prints the items, then the observation, then the last page's block. With no items the loop
    // is skipped, but the observation and the block still print.
    void Executa() {
        db::Query& itens = j.Q_Relatorio;
        linha = q.g.primeira;
        itens.First();
        if (!itens.Eof()) {
            // The first row's consignee and destination become the reference against which later
            // rows are compared.
            x.consignatario = itens.FieldByName("CONSIGNATARIO").AsString();
            x.destino = itens.FieldByName("DESTINO").AsString();
        }
        if (q.corteConsignatario > 0) x.consignatario = Inicio(x.consignatario, q.corteConsignatario);
        while (!itens.Eof()) {
            // Tested before an item is printed, not after: ten items in a ten-line body stay on
            // one page, and only an eleventh opens another.
            if (Usadas() == q.g.linhas) Quebra(q.continua);
            const double peso = itens.FieldByName("PESO").AsFloat(), quantidade = itens.FieldByName("QUANTIDADE").AsFloat();
            j.RDprint1.ImpF(linha, q.g.descricao, itens.FieldByName("DESCRICAO").AsString(), print::comp17, print::clNone);
            j.RDprint1.ImpF(linha, q.g.peso, Peso15(peso), print::comp17, print::clNone);
            j.RDprint1.ImpF(linha, q.g.quantidade, Quantidade10(quantidade), print::comp17, print::clNone);
            j.RDprint1.ImpF(linha, q.g.natureza, itens.FieldByName("NATUREZA_VOLUME").AsString(), print::comp17,
                            print::clNone);
            x.pesoPagina += peso;
            x.quantidadePagina += quantidade;
            // The advance comes before the check below, so the reference from the first row is
            // compared with the row after it. It also means that a page break finds the query
            // already on the next page's first item.
            itens.Next();
            ultima = linha;
            ++linha;
            // Copied for the window-method blocks, which do not see this context, and needed
            // before the check below reads the references. The totals are those of the current
            // page so far.
            j.ConsignatarioReferencia = x.consignatario;
            j.DestinoReferencia = x.destino;
            j.QuantidadeTotal = x.quantidadePagina;
            j.PesoTotal = x.pesoPagina;
            VerificaConsignatarioDestino(j);
        }
        if (q.forma == FormaObservacao::Juntada) Juntada();
        else Pecas();
        // Earlier pages got their block from Quebra; this one closes the last page.
        q.bloco(x);
    }

    // Prints the memo as one run of text and fills the body with stars to its last row, breaking
    // the page as often as the text needs.
    void Juntada() {
        const int n = q.g.linhas;
        // On a full body with a memo, breaks here so that the mark goes in the continuaMemo column
        // of the last item's row; the break in the loop below marks the row after the body.
        if (q.continuaMemo > 0 && j.Memo1TemLinhas() && Usadas() == n) Quebra(q.continuaMemo);
        std::string texto = U_MERIX::JuntaLinhas(MemoAparado(j));
        if (!Vazio(texto)) texto = "OBS: " + texto;
        while (!texto.empty()) {
            if (Usadas() == n) Quebra(0, q.continuaPeca);
            std::string peca = Inicio(texto, q.largura);
            texto = Resto(texto, q.largura);
            // Pads the last piece to the full width: with a width of 120, a text of 145 gives one
            // full line, then 25 characters and 95 stars. A full piece gets none.
            peca += Rotinas::RepeteCaracter("*", q.largura - Tamanho(peca));
            j.RDprint1.ImpF(linha++, q.coluna, peca, print::comp17, print::clNone);
        }
        // An empty observation leaves the whole remainder to this loop; a full body gets no row
        // from it.
        while (Usadas() < n) j.RDprint1.ImpF(linha++, q.coluna, Rotinas::RepeteCaracter("*", q.largura), print::comp17,
                                             print::clNone);
    }

    // Prints a line of stars and then up to three pieces of the memo. Unlike Juntada, it leaves
    // the remaining rows of the body blank.
    void Pecas() {
        const int n = q.g.linhas;
        // A full body without a memo needs neither separator nor new page.
        if (j.Memo1TemLinhas() || Usadas() < n) {
            if (Usadas() == n) Quebra(q.continuaSeparador);
            // On a fresh page there is nothing above to separate, so the pieces start on the first
            // row.
            if (linha != q.g.primeira)
                j.RDprint1.ImpF(linha++, q.colunaSeparador, Rotinas::RepeteCaracter("*", q.asteriscos), print::normal,
                                print::clNone);
        }
        const std::vector<std::string> pecas = TresPecas(j, q.largura);
        for (std::size_t i = 0; i < pecas.size(); ++i) {
            // The column of the mark depends on what is being carried over. With nine items in ten
            // rows, the separator takes the tenth and the first piece breaks with continuaPeca1.
            if (Usadas() == n) Quebra(i == 0 ? q.continuaPeca1 : q.continuaPeca23);
            j.RDprint1.ImpF(linha++, q.coluna, pecas[i], print::comp17, print::clNone);
        }
    }
};

}  // namespace

// Runs one print from start to finish; the context is dropped afterwards, while totals and
// references stay on the window. janela must point to a window, since it is dereferenced at once.
// The comestivel flag acts only through the conditions of the cells.
void ImprimeQuadro(const Quadro& quadro, Janela*& janela, bool comestivel) {
    Impressao impressao(quadro, *janela, comestivel);
    impressao.Executa();
}

}  // namespace certificado_avulso
