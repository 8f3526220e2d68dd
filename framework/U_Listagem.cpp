/*
 * Builds a printed listing from a grid at run time. CriaRelatorio walks the visible columns and
 * hands each one to AdicionaColunaListagem, which places a label and a field to the right of what
 * the header band already holds. The header band's items are thus the running state: the next
 * position and the next item number are both derived from them.
 */
#include "framework/U_Listagem.h"

#include <algorithm>

TF_Listagem* F_Listagem = nullptr;

namespace fw {

namespace {

// Millimetres per screen pixel at 96 pixels to the inch: a column 100 pixels wide prints about
// 26.5 mm wide.
constexpr double kUnidade = 25.4 / 96.0;

// Printable width in millimetres on A4 paper. With side margins of 10 each it gives 190 in
// portrait and 277 in landscape.
double larguraBanda(const report::TReport& r) {
    bool paisagem = r.Page.orientation == QPageLayout::Landscape;
    double papel = paisagem ? 297 : 210;
    return papel - r.Page.marginLeft - r.Page.marginRight;
}

void removeItem(report::Band& b, const std::string& nome) {
    b.items.erase(std::remove_if(b.items.begin(), b.items.end(), [&](const report::Item& i) { return i.name == nome; }),
                  b.items.end());
}

}  // namespace

bool AdicionaColunaListagem(TF_Relatorio_Default& rel, const QString& titulo, int larguraTela,
                            const std::string& campo, report::Align alinhaTitulo, report::Align alinhaCampo) {
    report::TReport& r = rel.QuickRep1;
    report::Band& cab = r.ColumnHeader;
    report::Band& det = r.Detail;
    // -1 stands for an empty header band. The first column starts 1 pixel in, later ones 10 pixels
    // after the rightmost edge: two columns of 100 pixels start at about 0.26 and 29.37 mm.
    double direita = -1;
    for (const auto& i : cab.items) direita = std::max(direita, i.left + i.width);
    const double left = direita < 0 ? 1 * kUnidade : direita + 10 * kUnidade;
    const double largura = std::max(1, larguraTela) * kUnidade;
    // Taken before the label is added, so label and field share one number, which the removal
    // below relies on to find them.
    const int n = int(cab.items.size());

    report::Item rotulo;
    rotulo.name = "QRLabel_" + std::to_string(n);
    rotulo.text = titulo;
    rotulo.left = left;
    rotulo.width = largura;
    rotulo.top = 0.5;
    rotulo.bold = true;
    rotulo.align = alinhaTitulo;
    cab.add(rotulo);
    report::Item texto;
    texto.name = "QRDBText_" + std::to_string(n);
    texto.kind = report::ItemKind::Field;
    texto.field = campo;
    texto.left = left;
    texto.width = largura;
    texto.align = alinhaCampo;
    det.add(texto);

    if (left + largura > larguraBanda(r) && r.Page.orientation == QPageLayout::Portrait) {
        r.Page.orientation = QPageLayout::Landscape;
        // The footer items move by 328 pixels, about 87 mm, which is what A4 gains in width when
        // turned (297 - 210).
        for (const char* nome : {"QRLabel5", "QRSysData1", "QRLabel6", "QRSysData2"})
            if (report::Item* i = r.PageFooter.find(nome)) i->left += 328 * kUnidade;
    }
    r.Reset();
    // Measured again because the page may just have been turned. A refused column leaves the page
    // in landscape, but its space and number become free, so a narrower column after it can still
    // fit.
    if (left + largura > larguraBanda(r)) {
        removeItem(cab, rotulo.name);
        removeItem(det, texto.name);
        return false;
    }
    return true;
}

int LarguraColuna(const ui::DBGrid& grid, int coluna) {
    const ui::TColumn& c = grid.column(coluna);
    if (c.Width > 0) return c.Width;
    int w = grid.columnWidth(coluna);
    return w > 0 ? w : 64;
}

QString TituloColuna(const ui::DBGrid& grid, int coluna) { return grid.columnCaption(coluna); }

}  // namespace fw

// The two references are bound to the report's own bands, so the heights set here apply to
// QuickRep1 directly.
TF_Listagem::TF_Listagem() : ColumnHeaderBand1(QuickRep1.ColumnHeader), DetailBand1(QuickRep1.Detail) {
    ColumnHeaderBand1.height = 6;
    DetailBand1.height = 5;
}

void TF_Listagem::CriaRelatorio(ui::DBGrid& Grid) {
    if (!Grid.DataSource() || !Grid.DataSet()) return;
    setDataSource(Grid.DataSource());
    for (int k = 0; k < Grid.columnCount(); ++k) {
        const ui::TColumn& c = Grid.column(k);
        db::Field* f = Grid.columnField(k);
        if (!c.Visible || (f && !f->Visible)) continue;
        report::Align alinha = report::Align::Left;
        if (f) {
            int a = f->Alignment;
            // Alignment 1 is right and 2 is centre; 0 leaves the choice to the type, so a numeric
            // field goes right and a text field stays left. A column without a field is still
            // printed, left-aligned.
            if (a == 1 || (a == 0 && f->isNumeric())) alinha = report::Align::Right;
            if (a == 2) alinha = report::Align::Center;
        }
        fw::AdicionaColunaListagem(*this, fw::TituloColuna(Grid, k), fw::LarguraColuna(Grid, k), c.FieldName,
                                   report::Align::Left, alinha);
    }
}
