#pragma once
// The fifth generation's run-time listing: every column of a DB grid or a table view, the visible
// ones of a banded view; numeric columns right-justified. A taller header without the rules.
#include "framework/U_Listagem.h"

class TF_Listagem5 : public TF_Relatorio_Default5 {
public:
    TF_Listagem5();
    report::Band& ColumnHeaderBand1;
    report::Band& DetailBand1;

    enum class Vista { DBGrid, TableView, BandedTableView };
    void CriaRelatorio(ui::DBGrid& Grid, Vista vista = Vista::DBGrid);
};

extern TF_Listagem5* F_Listagem5;
