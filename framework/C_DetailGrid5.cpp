/*
 * Feeds the answer to a delete question, asked or given, into Exclui and sorts inner grids by
 * title click.
 */
#include "framework/C_DetailGrid5.h"

#include "platform/ui/Messages.h"

TF_DetailGrid5::TF_DetailGrid5(QWidget* parent, const char* name) : fw::TDetalheBase(parent, name, 5) {
    setSizeGripEnabled(false);
}

void TF_DetailGrid5::ExcluiRegistro(db::Query& MTable, bool Pergunta, int Retorno) {
    int r = Pergunta ? ui::Messages::MessageDlg(Texto("IDS_0"), ui::MsgDlgType::mtConfirmation, ui::mbYesNo) : Retorno;
    Exclui(MTable, r);
}

void TF_DetailGrid5::CliqueTitulo(ui::DBGrid& Grid, const ui::TColumn& Column) {
    // A grid whose dataset is not a db::Query keeps its order.
    if (auto* q = dynamic_cast<db::Query*>(Grid.DataSet())) fw::OrdenaQueryPorCampo(*q, Column.FieldName);
}
