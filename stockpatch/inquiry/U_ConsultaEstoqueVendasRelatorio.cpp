// The stock report of the inquiry ("Relatório de Estoque de Vendas"): the products the product
// grid shows, with their physical stock, orders, the day's production, blocked and available
// quantities, by family and line, previewed in TF_Preview.
#include "framework/U_MERIX.h"
#include "framework/U_Preview.h"
#include "platform/db/DisplayFormat.h"
#include "stockpatch/inquiry/RegrasConsultaEstoque.h"
#include "stockpatch/inquiry/U_ConsultaEstoqueVendas.h"

namespace {

using report::Align;
using report::Item;
using report::ItemKind;

// Builds a text item that callers may turn into a field, sum, date or page number by changing its
// kind. The height follows the font size: size 8 gives 5, size 14 gives 8.
Item texto(const char* nome, const QString& t, double left, double top, double width, double size = 8, bool bold = false,
           Align align = Align::Left) {
    Item i;
    i.name = nome;
    i.text = t;
    i.left = left;
    i.top = top;
    i.width = width;
    i.height = size / 2 + 1;
    i.fontFamily = QStringLiteral("Arial");
    i.fontSize = size;
    i.bold = bold;
    i.align = align;
    return i;
}

Item regua(double top, double width) {
    Item i;
    i.kind = ItemKind::Line;
    i.top = top;
    i.width = width;
    return i;
}

// The mask is copied into the returned function, so it stays valid however long the report keeps
// the formatter.
std::function<QString(double)> formato(const char* mascara) {
    const std::string m = mascara;
    return [m](double v) { return QString::fromStdString(db::formatFloat(m, v)); };
}

// The width of a landscape A4 page in millimetres less both side margins: 297 - 12.7 = 284.3. It
// has to change together with the margins set in montaLayoutRelatorio.
const double kLargura = 297 - 2 * 6.35;
// Ten columns of 18 starting at 100 put the last one at 262, and with its width of 17 it ends at
// 279, inside the 284.3 available. A wider column or an eleventh one would run over the margin.
const double kPrimeira = 100, kColuna = 18;

// The ten quantity columns: boxes then weight of each pair.
const char* const kQuantidades[10] = {"ESTOQUE_CAIXA", "ESTOQUE_PESO",         "PEDIDO_CAIXA",   "PEDIDO_PESO",
                                      "PRODUCAO_DIA_CAIXA", "PRODUCAO_DIA_PESO", "QUANTIDADE_BLOQUEADA",
                                      "PESO_BLOQUEADO", "DISPONIVEL_CAIXA",     "DISPONIVEL_PESO"};

// Relies on the order of kQuantidades: even positions are boxes and get the whole-number mask, odd
// ones are weights and get three decimals.
const char* mascaraDe(int coluna) { return coluna % 2 == 0 ? "000" : "#,0.000;-#,0.000"; }

// Uses the same column positions and masks as the detail band, so each sum stands right under the
// figures it adds up.
void totais(report::Band& b, const char* rotulo) {
    b.height = 5.5;
    b.add(regua(0.3, kLargura));
    b.add(texto("", QString::fromUtf8(rotulo), 17, 0.8, 60, 8, true));
    for (int c = 0; c < 10; ++c) {
        Item s = texto("", {}, kPrimeira + c * kColuna, 0.8, kColuna - 1, 8, true, Align::Right);
        s.kind = ItemKind::Sum;
        s.field = kQuantidades[c];
        s.numberFormat = formato(mascaraDe(c));
        b.add(s);
    }
}

// A group on `campo`: a coloured bar with its caption and `texto`, and the totals under a rule.
report::Group grupo(const char* campo, const char* campoTexto, const QColor& cor, const char* rotulo, double left,
                    const char* total) {
    // The grouping field and the printed field are separate, so a group can break on one column
    // and show another. The caption always ends at 19, just before the text at 20: starting at 1
    // it is 18 wide, at 5 it is 14 wide.
    report::Group g;
    g.field = campo;
    g.header.height = 5.5;
    g.header.Color = cor;
    g.header.add(texto("", QString::fromUtf8(rotulo), left, 0.8, 19 - left, 9, true));
    Item f = texto("", {}, 20, 0.8, 150, 9, true);
    f.kind = ItemKind::Field;
    f.field = campoTexto;
    g.header.add(f);
    totais(g.footer, total);
    return g;
}

}  // namespace

// Lays out the fixed parts once and leaves the logo, the check mark, the warehouse text and the
// date empty. The handlers fill these before printing and find them by name; a name changed on one
// side only would leave its item blank without an error.
void TF_ConsultaEstoqueVendas::montaLayoutRelatorio() {
    report::TReport& r = ppLayout;
    r.Name = "ppLayout";
    r.DocumentTitle = QStringLiteral("Relatório de Estoque de Vendas");
    r.Page.paper = QPageSize::A4;
    r.Page.orientation = QPageLayout::Landscape;
    r.Page.marginLeft = r.Page.marginTop = r.Page.marginRight = r.Page.marginBottom = 6.35;
    r.DataPipeline = &ppRelatorio;

    report::Band& h = r.PageHeader;
    h.height = 47.89;
    Item logo;
    logo.name = "ppLogotipo";
    logo.kind = ItemKind::Image;
    logo.width = 45;
    logo.height = 22;
    h.add(logo);
    h.add(texto("ppTitulo", QStringLiteral("Relatório de Estoque de Vendas"), 120, 2, kLargura - 120, 14, true, Align::Right));
    Item marca = texto("chkDescProdDiaRel", {}, 120, 12, kLargura - 120, 7, false, Align::Right);
    h.add(marca);
    h.add(texto("", QStringLiteral("Almoxarifado:"), 0, 26, 25, 8, true));
    h.add(texto("ppLabelAlmoxarifado", {}, 26, 26, 150));
    h.add(texto("", QStringLiteral("Entrega Programada até:"), 0, 31, 38, 8, true));
    h.add(texto("ppLabelDataProgramada", {}, 39, 31, 40));
    h.add(regua(36, kLargura));
    h.add(texto("", QStringLiteral("Código"), 0, 42, 15, 9, false, Align::Right));
    h.add(texto("", QStringLiteral("Produto"), 17, 42, 80, 9));
    const char* pares[5] = {"Estoque", "Pedido", "Produção Dia", "Bloqueado", "Disponível"};
    for (int p = 0; p < 5; ++p) {
        // Each pair takes two columns. For the last pair, p = 4, x is 100 + 8 * 18 = 244, so its
        // boxes heading stands at 244 and its weight heading at 262, matching columns 8 and 9 of
        // the detail band.
        const double x = kPrimeira + 2 * p * kColuna;
        h.add(texto("", QString::fromUtf8(pares[p]), x, 37, 2 * kColuna - 1, 9, false, Align::Center));
        h.add(texto("", QStringLiteral("Volumes"), x, 42, kColuna - 1, 9, false, Align::Right));
        h.add(texto("", QStringLiteral("Peso"), x + kColuna, 42, kColuna - 1, 9, false, Align::Right));
    }
    h.add(regua(47.4, kLargura));

    // The family comes first as the outer group, with the lines inside it.
    r.Groups = {grupo("DESCRICAO_FAMILIA", "FAMILIA", QColor(0xE1, 0xE1, 0xE1), "Família :", 1, "Total Família"),
                grupo("DESCRICAO_LINHA", "LINHA", QColor(0xF0, 0xF0, 0xF0), "Linha :", 5, "Total Linha")};

    report::Band& d = r.Detail;
    d.height = 4.23;
    Item codigo = texto("", {}, 0, 0, 15, 8, false, Align::Right);
    codigo.kind = ItemKind::Field;
    codigo.field = "CODIGO_PRODUTO";
    d.add(codigo);
    Item descricao = texto("", {}, 17, 0, 82);
    descricao.kind = ItemKind::Field;
    descricao.field = "DESCRICAO_PRODUTO";
    d.add(descricao);
    // The index picks the field, the position and the mask together, so reordering kQuantidades
    // also means reordering the headings in the page header.
    for (int c = 0; c < 10; ++c) {
        Item q = texto("", {}, kPrimeira + c * kColuna, 0, kColuna - 1, 8, false, Align::Right);
        q.kind = ItemKind::Field;
        q.field = kQuantidades[c];
        q.numberFormat = formato(mascaraDe(c));
        d.add(q);
    }

    report::Band& rodape = r.PageFooter;
    rodape.height = 5.03;
    rodape.add(regua(0.2, kLargura));
    rodape.add(texto("", QStringLiteral("Merix - Sistemas Corporativos"), 0, 0.6, 80, 9));
    rodape.add(texto("", QStringLiteral("Emissão:"), 110, 0.6, 16, 9));
    Item quando = texto("", {}, 126, 0.6, 40, 9);
    quando.kind = ItemKind::PrintDate;
    rodape.add(quando);
    rodape.add(texto("", QStringLiteral("Pag.:"), kLargura - 25, 0.6, 10, 9));
    Item pagina = texto("", {}, kLargura - 15, 0.6, 15, 9, false, Align::Right);
    pagina.kind = ItemKind::PageNumber;
    rodape.add(pagina);

    // Capturing the window is sound because the report is a member of it and cannot outlive it.
    r.BeforePrint = [this] {
        ppLayoutBeforePrint();
        ppHeaderBand2BeforePrint();
    };
}

void TF_ConsultaEstoqueVendas::ppLayoutBeforePrint() {
    report::Item* logo = ppLayout.findItem("ppLogotipo");
    // Once a load has been tried, later prints keep whatever picture the item has.
    if (!logo || ppLogotipoTag != 0) return;
    // Set before the attempt, so a logo that is missing or fails to load is not asked for again at
    // every print.
    ppLogotipoTag = 1;
    try {
        if (std::unique_ptr<QImage> img = U_MERIX::LogotipoEmpresa()) logo->picture = *img;
    } catch (...) {
        // The report prints without the logo.
    }
}

// Reads the filters from the screen at print time. The check box is drawn as a ballot box
// character in front of its caption, since the item is plain text.
void TF_ConsultaEstoqueVendas::ppHeaderBand2BeforePrint() {
    if (report::Item* c = ppLayout.findItem("chkDescProdDiaRel"))
        c->text = (ckbProducao_Disponivel->Checked() ? QStringLiteral("\u2611 ") : QStringLiteral("\u2610 ")) +
                  QStringLiteral("Descontar Produção Dia do Disponível");
    if (report::Item* a = ppLayout.findItem("ppLabelAlmoxarifado"))
        a->text = QString::fromStdString(consulta_estoque::RotuloAlmoxarifados(Memo1->Text()));
    if (report::Item* e = ppLayout.findItem("ppLabelDataProgramada")) e->text = cxDataEntrega->text();
}

void TF_ConsultaEstoqueVendas::Q_ConsultaRelAfterOpen() {
    // Fields the query does not return are skipped, so a changed column list does not break the
    // opening.
    for (const char* c : {"ESTOQUE_PESO", "PEDIDO_PESO", "DISPONIVEL_PESO"})
        if (db::Field* f = Q_ConsultaRel.FindField(c)) f->DisplayFormat = ",0.000";
    for (const char* c : {"ESTOQUE_CAIXA", "PEDIDO_CAIXA", "DISPONIVEL_CAIXA"})
        if (db::Field* f = Q_ConsultaRel.FindField(c)) f->DisplayFormat = ",0.#";
    lbl_ultimaAtualizacaoJob->setText(QString::fromStdString(UltimaAtualizacaoEstoque(this)));
}

// Hands the inquiry's products to the report through key list 99, opens the report query with the
// date and production options on screen, and shows the preview.
void TF_ConsultaEstoqueVendas::B_ImprimirClick() {
    // Cleared first, or the products of an earlier print would stay in the list.
    U_MERIX::LimpaClausulaIn(99);
    // Every product the view's data holds, collapsed groups included: the report is of the
    // inquiry's products, not of the rows that happen to be open.
    if (Q_Consulta.Active()) {
        // Without this the loop would see only the rows fetched so far, and the report would miss
        // the rest.
        Q_Consulta.fetchAll();
        db::Field* codigo = Q_Consulta.FindField("CODIGO_PRODUTO");
        // A query without the product column ends the loop at once and leaves the list empty.
        for (int r = 0; codigo && r < Q_Consulta.fetchedCount(); ++r) {
            const db::Value& v = Q_Consulta.cellValue(r, codigo->Index());
            if (v.isNumber()) U_MERIX::InsereClausulaIn(99, v);
        }
    }
    Q_ConsultaRel.Close();
    const QDate d = cxDataEntrega->date();
    // The date goes as a count of days from 30 December 1899, so 1 January 1900 is 2. An invalid
    // date is sent as null.
    Q_ConsultaRel.ParamByName("data_entrega")
        .setValue(d.isValid() ? db::Value(db::DateTime{double(QDate(1899, 12, 30).daysTo(d))}) : db::Value());
    Q_ConsultaRel.ParamByName("desconsidera_producao_dia").AsInteger(ckbProducao_Disponivel->Checked() ? 1 : 0);
    Q_ConsultaRel.Open();
    ppLayout.DeviceType = report::Device::Screen;
    F_Preview = new TF_Preview(this);
    struct Libera {
        // Frees the preview and clears the global on leaving, also when Execute throws; the window
        // therefore lives only for that call.
        ~Libera() {
            if (F_Preview) F_Preview->Free();
            F_Preview = nullptr;
        }
    } libera;
    ppLayout.Reset();
    F_Preview->Execute(&ppLayout);
}
