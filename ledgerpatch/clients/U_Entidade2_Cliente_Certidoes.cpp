// The client window's certificate page (rows edited in TF_Entidade2_Cliente_CND, each written as
// soon as it is posted or deleted) and its Suframa page (PIS and COFINS rates of the benefit).
#include "framework/ListaAba.h"
#include "framework/Transacao.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente_CND.h"
#include "platform/ui/Dispatch.h"
#include "ui_U_Entidade2_Cliente_CND_Lista.h"
#include "ui_U_Entidade2_Cliente_Suframa.h"

// Prepares the certificate query, its write statements, its data source and the rules for new and
// posted rows. The query stays closed until the page is built or the list is reopened.
void TF_Entidade2_Cliente::montaCertidoes() {
    qryCND.Name = "qryCND";
    qryCND.SQL.Add(
        "SELECT /*PRG#4358*/ * FROM MERIX_FIN.CLIENTE_CND WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE ORDER BY DATA_VALIDADE DESC");
    qryCND.CachedUpdates = true;
    // A change or removal matches the row by every value it was read with: a certificate someone
    // else changed or removed meanwhile is reported, not overwritten.
    const char* const igual =
        " WHERE ID_CLIENTE_CND = :OLD_ID_CLIENTE_CND AND CODIGO_CLIENTE = :OLD_CODIGO_CLIENTE AND NUMERO = :OLD_NUMERO "
        "AND PROTOCOLO = :OLD_PROTOCOLO AND DATA_VALIDADE = :OLD_DATA_VALIDADE";
    updCND.InsertSQL.setText(
        "INSERT INTO MERIX_FIN.CLIENTE_CND (ID_CLIENTE_CND, CODIGO_CLIENTE, NUMERO, PROTOCOLO, DATA_VALIDADE) "
        "VALUES (:ID_CLIENTE_CND, :CODIGO_CLIENTE, :NUMERO, :PROTOCOLO, :DATA_VALIDADE)");
    updCND.ModifySQL.setText(std::string("UPDATE MERIX_FIN.CLIENTE_CND SET ID_CLIENTE_CND = :ID_CLIENTE_CND, "
                                         "CODIGO_CLIENTE = :CODIGO_CLIENTE, NUMERO = :NUMERO, PROTOCOLO = :PROTOCOLO, "
                                         "DATA_VALIDADE = :DATA_VALIDADE") +
                             igual);
    updCND.DeleteSQL.setText(std::string("DELETE FROM MERIX_FIN.CLIENTE_CND") + igual);
    qryCND.UpdateObject = &updCND;
    dsCND = new ui::TDataSource("dsCND", this, &qryCND);
    // A new certificate gets its key, the code of the current client and a proposed expiry date,
    // which the user may change before saving.
    qryCND.AfterInsert = [this](db::Dataset& ds) {
        ds.FieldByName("ID_CLIENTE_CND").AsFloat(U_MERIX::ProximoSequencial("MERIX_FIN.SQ_CLIENTE_CND"));
        ds.FieldByName("CODIGO_CLIENTE").AsVariant(qryCliente.FieldByName("CODIGO_CLIENTE").AsVariant());
        ds.FieldByName("DATA_VALIDADE").AsDateTime(entidade::ValidadeNovaCND());
    };
    // The check runs before each post, for new and changed certificates alike. The window is asked
    // for at that moment, not while the query is being prepared.
    qryCND.BeforePost = [this](db::Dataset& ds) { entidade::ValidaCND(ds, JanelaCND()); };
}

void TF_Entidade2_Cliente::criaCertidoes() {
    Ui::TF_Entidade2_Cliente_CND_Lista lista;
    lista.setupUi(tabCND);
    grdCND = lista.grdCND;
    btnIncluirCND = lista.btnIncluirCND;
    btnAlterarCND = lista.btnAlterarCND;
    btnExcluiCND = lista.btnExcluiCND;
    // A list that is already open is kept as it is.
    if (!qryCND.Active()) ReabreLista(qryCND);
    grdCND->setDataSource(dsCND);
    grdCND->ReadOnly = true;
    grdCND->addColumn("NUMERO", QStringLiteral("Número"), 180);
    grdCND->addColumn("PROTOCOLO", QStringLiteral("Protocolo"), 180);
    grdCND->addColumn("DATA_VALIDADE", QStringLiteral("Validade"), 100);
    // The number is captured by value, so each button keeps its own: 0 adds, 1 changes and 2
    // removes, as CND expects.
    for (auto [b, operacao] : {std::pair{btnIncluirCND, 0}, std::pair{btnAlterarCND, 1}, std::pair{btnExcluiCND, 2}})
        b->OnClick = [this, operacao] { CND(operacao); };
    popCND = ui::component<ui::TPopupMenu>(this, "popCND");
    fw::LigaListaAba({.grade = grdCND, .menu = popCND,
                      .itens = {{"Adiciona1", "&Adiciona", fw::AtalhoAdiciona(), btnIncluirCND},
                                {"Modifica1", "&Modifica", fw::AtalhoModificaAlt(), btnAlterarCND},
                                {"Exclui1", "&Exclui", fw::AtalhoExclui(), btnExcluiCND}}});
    // CND would save the client before noticing that the list is empty, so a double click on an
    // empty grid is stopped here.
    grdCND->OnDblClick = [this] {
        if (qryCND.Active() && !qryCND.IsEmpty()) CND(1);
    };
}

// Builds the Suframa page over the client's own row: the rates and the marks are fields of
// qryCliente and are saved with the client, not separately.
void TF_Entidade2_Cliente::criaSuframa() {
    Ui::TF_Entidade2_Cliente_Suframa suframa;
    suframa.setupUi(tabSuframa);
    DBNumEdit1 = suframa.DBNumEdit1;
    DBNumEdit2 = suframa.DBNumEdit2;
    DBCheckBox7 = suframa.DBCheckBox7;
    DBCheckBox8 = suframa.DBCheckBox8;
    for (auto [e, campo] : {std::pair{DBNumEdit1, "ALIQUOTA_PIS"}, std::pair{DBNumEdit2, "ALIQUOTA_COFINS"}}) {
        e->setDataSource(dsCliente);
        e->setDataField(campo);
    }
    for (auto [c, campo] : {std::pair{DBCheckBox7, "BENEFICIO_PIS_COFINS"}, std::pair{DBCheckBox8, "OBS_PIS_COFINS_BENEFICIO"}}) {
        c->ValueChecked = "1";
        c->ValueUnchecked = "0";
        c->setDataSource(dsCliente);
        c->setDataField(campo);
        // The click is followed only while this page is in front. A box that changes while another
        // page is shown neither clears the rates nor switches the edits.
        c->OnClick = [this] {
            if (PageControl1->currentWidget() == tabSuframa) SuframaClick();
        };
    }
}

// Runs one certificate action: 0 adds, 1 changes, anything else removes. Pending client data is
// saved first, and a failed save ends the action.
void TF_Entidade2_Cliente::CND(int operacao) {
    ui::TSpeedButton* botao = operacao == 0 ? btnIncluirCND : operacao == 1 ? btnAlterarCND : btnExcluiCND;
    // The double click calls this method without passing through the button, so a disabled button
    // has to be checked here to block that route too.
    if (!botao->isEnabled()) return;
    if (!fw::GravaPrimeiro(qryCliente, [this] { return SalvaClienteAntes(); }, fw::SeFalhar::Para, true)) return;
    TF_Entidade2_Cliente_CND* janela = &JanelaCND();
    if (operacao == 0) return janela->NovoRegistro(qryCND);
    // Adding has returned by now; the other two actions need a current row.
    if (qryCND.IsEmpty()) return;
    if (operacao == 1) return janela->AlteraRegistro(qryCND);
    janela->ExcluiRegistro(qryCND, true, 0);
}

// Either mark is enough to keep the rates. With the first box off and the second on, both edits
// stay enabled and their values remain; with both off, the edits are disabled.
void TF_Entidade2_Cliente::SuframaClick() {
    const bool algum = DBCheckBox7->isChecked() || DBCheckBox8->isChecked();
    // The rates are cleared only while the client is being edited. Outside editing the stored
    // values stay and only the edits are switched off.
    if (!algum && Editando()) {
        qryCliente.FieldByName("ALIQUOTA_PIS").Clear();
        qryCliente.FieldByName("ALIQUOTA_COFINS").Clear();
    }
    DBNumEdit1->setEnabled(algum);
    DBNumEdit2->setEnabled(algum);
}
