/*
 * Lists a grid on the fifth-generation report, reusing the column placement of
 * fw::AdicionaColunaListagem. The constructor reshapes the inherited header and footer, and
 * CriaRelatorio then adds the columns, with the Vista argument deciding which are skipped and how
 * they are aligned.
 */
#include "framework/U_Listagem5.h"

#include <algorithm>

TF_Listagem5* F_Listagem5 = nullptr;

TF_Listagem5::TF_Listagem5() : ColumnHeaderBand1(QuickRep1.ColumnHeader), DetailBand1(QuickRep1.Detail) {
    ColumnHeaderBand1.height = 6;
    DetailBand1.height = 5;
    QRBand2.height = 30;
    if (report::Item* t = QRLabel1()) t->top = 14;
    if (report::Item* logo = QRBand2.find("QRImage1")) {  // larger in this generation
        logo->width = 50;
        logo->height = 27;
    }
    // Takes the items with these two names out of both bands; a band that has neither stays as it
    // is.
    for (auto* b : {&QRBand2, &QRBand4})
        b->items.erase(std::remove_if(b->items.begin(), b->items.end(),
                                      [](const report::Item& i) { return i.name == "QRShape2" || i.name == "ShapeRodape"; }),
                       b->items.end());
}

void TF_Listagem5::CriaRelatorio(ui::DBGrid& Grid, Vista vista) {
    if (!Grid.DataSource() || !Grid.DataSet()) return;
    setDataSource(Grid.DataSource());
    for (int k = 0; k < Grid.columnCount(); ++k) {
        const ui::TColumn& c = Grid.column(k);
        db::Field* f = Grid.columnField(k);
        // Hidden columns are skipped for the banded view only; the other two views print them as
        // well.
        if (vista == Vista::BandedTableView && (!c.Visible || (f && !f->Visible))) continue;
        bool numerico = false;
        if (f) {
            db::FieldType t = f->DataType();
            numerico = t == db::FieldType::Integer || t == db::FieldType::Float;
            // The grid pack's views count texts and dates among the right-justified types too.
            if (vista != Vista::DBGrid) numerico = numerico || t == db::FieldType::String || t == db::FieldType::DateTime;
        }
        report::Align a = numerico ? report::Align::Right : report::Align::Left;
        // Title and field get the same alignment, unlike TF_Listagem, which keeps its titles on
        // the left.
        fw::AdicionaColunaListagem(*this, fw::TituloColuna(Grid, k), fw::LarguraColuna(Grid, k), c.FieldName, a, a);
    }
}
