#pragma once
// TF_DetailGrid5: the detail window of the fifth generation (fixed border, translated texts,
// the title-click sort of the fifth generation for its inner grids).
#include "framework/C_DetailGrid2.h"

class TF_DetailGrid5 : public fw::TDetalheBase {
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QWidget* parent = nullptr, const char* name = "F_DetailGrid5");

    // Asks IDS_0 when `Pergunta`, else takes `Retorno` as the answer (6 = Yes).
    void ExcluiRegistro(db::Query& MTable, bool Pergunta, int Retorno);
    // Title click of an inner grid: sorts the grid's query by the column's field.
    void CliqueTitulo(ui::DBGrid& Grid, const ui::TColumn& Column);
};
