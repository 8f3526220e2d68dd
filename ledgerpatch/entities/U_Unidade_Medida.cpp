/*
 * Fills a list window with the units of measure and guards what is written to them. Edits stay
 * cached in the list's query, and its update object turns them into statements on the base table
 * alone. The detail window handed over at the end of the constructor edits that same query, so its
 * posts pass through the check that runs before a post: the code is upper-cased, then a CT-e unit
 * already taken by another unit stops the post.
 */
#include "ledgerpatch/entities/U_Unidade_Medida.h"

#include "framework/C_ClausulaSQL.h"
#include "ledgerpatch/entities/U_Unidade_Medida_Detalhe.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dispatch.h"

TF_Unidade_Medida* F_Unidade_Medida = nullptr;

TF_Unidade_Medida::TF_Unidade_Medida(QWidget* parent) : TListaRegistro(parent, "F_Unidade_Medida") {
    setCaption(QStringLiteral("Unidade de Medida"));
    Query1.Name = "Query1";
    Query1.CachedUpdates = true;
    // The outer join keeps units that have no CT-e unit. DESCRICAO_UNIDADE_CTE comes from the view
    // and is for display, so the statements below leave it out.
    Query1.SQL.Add(
        "SELECT * FROM (SELECT U.CODIGO_UNIDADE_MEDIDA, U.DESCRICAO, U.FATOR, U.UNIDADE_MEDIDA_CTE, "
        "C.DESCRICAO DESCRICAO_UNIDADE_CTE FROM MERIX_MAT.UNIDADE_MEDIDA U, MERIX_FIS.V_CTE_UNIDADE_MEDIDA C "
        "WHERE U.UNIDADE_MEDIDA_CTE = C.CODIGO_UNIDADE_MEDIDA(+))");
    UpdateSQL1.InsertSQL.setText(
        "INSERT INTO MERIX_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO, FATOR, UNIDADE_MEDIDA_CTE) "
        "VALUES (:CODIGO_UNIDADE_MEDIDA, :DESCRICAO, :FATOR, :UNIDADE_MEDIDA_CTE)");
    // The row is found by the code as it was read, which lets the code itself be changed.
    UpdateSQL1.ModifySQL.setText(
        "UPDATE MERIX_MAT.UNIDADE_MEDIDA SET CODIGO_UNIDADE_MEDIDA = :CODIGO_UNIDADE_MEDIDA, DESCRICAO = :DESCRICAO, "
        "FATOR = :FATOR, UNIDADE_MEDIDA_CTE = :UNIDADE_MEDIDA_CTE WHERE CODIGO_UNIDADE_MEDIDA = :OLD_CODIGO_UNIDADE_MEDIDA");
    UpdateSQL1.DeleteSQL.setText(
        "DELETE FROM MERIX_MAT.UNIDADE_MEDIDA WHERE CODIGO_UNIDADE_MEDIDA = :OLD_CODIGO_UNIDADE_MEDIDA");
    Query1.UpdateObject = &UpdateSQL1;
    // A new unit starts as "D", the value the detail window labels "Decimal".
    Query1.AfterInsert = [](db::Dataset& ds) { ds.FieldByName("FATOR").AsString("D"); };
    Query1.BeforePost = [this](db::Dataset&) { AntesDeGravar(); };
    DataSource1 = new ui::TDataSource("DataSource1", this, &Query1);
    DBGrid1 = entidade::GradeRegistro(*this, DataSource1, {{"CODIGO_UNIDADE_MEDIDA", QStringLiteral("Sigla"), 70}, {"DESCRICAO", QStringLiteral("Descrição"), 300}}, [this] { B_AlteraClick(); });
    MainTable = &Query1;
    B_Print->setEnabled(true);
    DefineDetalhe(new TF_Unidade_Medida_Detalhe(this), F_Unidade_Medida_Detalhe);
    resize(520, 400);
}

TF_Unidade_Medida::~TF_Unidade_Medida() {
    // Another instance may have taken the global meanwhile; only its own pointer is cleared.
    if (F_Unidade_Medida == this) F_Unidade_Medida = nullptr;
}





void TF_Unidade_Medida::AntesDeGravar() {
    db::Field& codigo = Query1.FieldByName("CODIGO_UNIDADE_MEDIDA");
    // Upper-casing comes before the query below, which excludes the unit's own code: "kg" typed
    // over the stored "KG" must not count as another unit.
    codigo.AsString(ClausulaSQL::Maiusculas(codigo.AsString()));
    db::Field& cte = Query1.FieldByName("UNIDADE_MEDIDA_CTE");
    // Any number of units may stay without a CT-e unit.
    if (cte.IsNull() || cte.AsString().empty()) return;
    db::Query q("Data_Base");
    q.SQL.Add(
        "SELECT CODIGO_UNIDADE_MEDIDA, DESCRICAO FROM MERIX_MAT.UNIDADE_MEDIDA "
        "WHERE UNIDADE_MEDIDA_CTE = :CTE AND CODIGO_UNIDADE_MEDIDA <> :CODIGO");
    q.ParamByName("CTE").AsString(cte.AsString());
    q.ParamByName("CODIGO").AsString(codigo.AsString());
    q.Open();
    if (q.Eof()) return;
    ui::Messages::MessageBox("Operação Não Permitida! A Unidade de Medida \"" + q.Fields(0).AsString() + "-" +
                                 q.Fields(1).AsString() + "\" já está vinculada a esta Unidade de Medida CTe.\r\n" +
                                 "Somente é permitido vincular a Unidade de Medida de CTe a apenas uma Unidade de Medida!",
                             ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONWARNING);
    // Stops the post, so the row stays unposted after the message.
    ui::Abort();
}
