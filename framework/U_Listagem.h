#pragma once
// The run-time listing of a grid: one printed column per grid column, with the grid's titles and
// widths, under the standard page header and footer. A grid wider than a portrait page turns the
// page to landscape once; columns that do not fit even then are left out.
#include "framework/U_Relatorio_Default.h"
#include "platform/ui/DBGrid.h"

namespace fw {

// One column of a listing being built: label in the column-header band, field text in the detail
// band at the same left and width. Returns false when it did not fit and was left out.
bool AdicionaColunaListagem(TF_Relatorio_Default& rel, const QString& titulo, int larguraTela,
                            const std::string& campo, report::Align alinhaTitulo, report::Align alinhaCampo);

// The width of a grid column in screen pixels (its set width, else the view's, else the default).
int LarguraColuna(const ui::DBGrid& grid, int coluna);
QString TituloColuna(const ui::DBGrid& grid, int coluna);

}  // namespace fw

class TF_Listagem : public TF_Relatorio_Default {
public:
    TF_Listagem();
    report::Band& ColumnHeaderBand1;
    report::Band& DetailBand1;

    // The listing of the grid's visible columns.
    void CriaRelatorio(ui::DBGrid& Grid);
};

extern TF_Listagem* F_Listagem;
