// The client window's point-of-sale page (the export switch and the cash registers' discount) and
// its observations. Asking whether the switch may change only looks; the pending export records
// are cancelled by the save that turns the export off, inside that save's transaction, so a
// refused or abandoned save leaves them as they were.
#include "framework/U_MERIX.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "ui_U_Entidade2_Cliente_ECF.h"
#include "ui_U_Entidade2_Cliente_Observacoes.h"

namespace {

// The client's export records: keyed by its code under the client table of the financial schema.
const char* const kRegistrosDoCliente =
    "TPV.ID_TABELA_EXPORTAR IN (SELECT TE.ID_TABELA_EXPORTAR FROM MERIX_PDV.TABELA_EXPORTAR TE, MERIX_PDV.TABELA_BASE TB "
    "WHERE TB.ID_TABELA_BASE = TE.ID_TABELA_BASE AND TE.CHAVE = :CHAVE AND TB.TABLE_OWNER_KORVANTI = 'MERIX_FIN' "
    "AND TB.TABLE_NAME_KORVANTI = 'CLIENTE')";

std::string chave(const db::Field& codigo) {
    return codigo.IsNull() ? std::string() : std::to_string(int64_t(codigo.AsFloat()));
}

}  // namespace

void TF_Entidade2_Cliente::criaECF() {
    Ui::TF_Entidade2_Cliente_ECF ecf;
    ecf.setupUi(tabECF);
    edtDescontoVendaECF = ecf.edtDescontoVendaECF;
    cbExportarParaModuloPDV = ecf.cbExportarParaModuloPDV;
    edtDescontoVendaECF->setDataSource(dsCliente);
    edtDescontoVendaECF->setDataField("DESCONTO_VENDA_ECF");
    cbExportarParaModuloPDV->ValueChecked = "1";
    cbExportarParaModuloPDV->ValueUnchecked = "0";
    cbExportarParaModuloPDV->setDataSource(dsCliente);
    cbExportarParaModuloPDV->setDataField("EXPORTAR_MODULO_PDV");
    cbExportarParaModuloPDV->OnCanChange = [this] { return permiteDesabilitarECF(); };
    cbExportarParaModuloPDV->OnClick = [this] { habilitaDesabilitaECF(cbExportarParaModuloPDV->isChecked()); };
    // The discount's state of the row as the show left it.
    if (qryCliente.Active()) habilitaDesabilitaECF(qryCliente.FieldByName("EXPORTAR_MODULO_PDV").AsFloat() == 1);
}

void TF_Entidade2_Cliente::criaObservacoes() {
    Ui::TF_Entidade2_Cliente_Observacoes observacoes;
    observacoes.setupUi(tabObservacoes);
    dbmObservacao = observacoes.dbmObservacao;
    dbmObservacao->setDataSource(dsCliente);
    dbmObservacao->setDataField("OBSERVACAO");
}

void TF_Entidade2_Cliente::habilitaDesabilitaECF(bool habilitar) {
    if (!habilitar && qryCliente.State() == db::dsEdit) qryCliente.FieldByName("DESCONTO_VENDA_ECF").AsFloat(0);
    if (!edtDescontoVendaECF) return;  // the page, made later, follows the row then
    edtDescontoVendaECF->ReadOnly = !habilitar;
    edtDescontoVendaECF->setReadOnly(!habilitar);
    QPalette p = edtDescontoVendaECF->palette();
    p.setColor(QPalette::Base, habilitar ? ui::clWindow : ui::clMenu);
    edtDescontoVendaECF->setPalette(p);
}

bool TF_Entidade2_Cliente::permiteDesabilitarECF() {
    if (qryCliente.FieldByName("EXPORTAR_MODULO_PDV").AsFloat() != 1) return true;
    return !IntegradoNoPDV();
}

bool TF_Entidade2_Cliente::IntegradoNoPDV() {
    db::Query q("Data_Base");
    q.SQL.Add(std::string("SELECT /*PRG#4358*/ TPV.ID_TABELA_EXPORTAR_PONTO_VENDA FROM MERIX_PDV.TABELA_EXPORTAR_PONTO_VENDA TPV "
                          "WHERE TPV.DATA_CANCELAMENTO IS NULL AND TPV.SITUACAO_INTEGRACAO = 'I' AND ") +
              kRegistrosDoCliente);
    q.ParamByName("CHAVE").AsString(chave(qryCliente.FieldByName("CODIGO_CLIENTE")));
    q.Open();
    if (q.Eof()) return false;
    if (cbExportarParaModuloPDV && !cbExportarParaModuloPDV->hasFocus() && cbExportarParaModuloPDV->isEnabled() &&
        cbExportarParaModuloPDV->isVisible())
        cbExportarParaModuloPDV->setFocus(Qt::OtherFocusReason);
    ui::Messages::MessageBox("Este cliente já foi integrado no módulo PDV e esta opção não poderá ser alterada!",
                             ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONWARNING);
    return true;
}

void TF_Entidade2_Cliente::CancelaExportacoesPDV() {
    db::Field& exporta = qryCliente.FieldByName("EXPORTAR_MODULO_PDV");
    if (exporta.OldValue().asFloat() != 1 || exporta.AsFloat() == 1) return;
    db::Query q("Data_Base");
    q.SQL.Add(std::string("UPDATE /*PRG#4358*/ MERIX_PDV.TABELA_EXPORTAR_PONTO_VENDA TPV SET TPV.DATA_CANCELAMENTO = SYSDATE, "
                          "TPV.USUARIO_CANCELAMENTO = USER WHERE TPV.DATA_CANCELAMENTO IS NULL AND "
                          "TPV.USUARIO_CANCELAMENTO IS NULL AND ") +
              kRegistrosDoCliente);
    q.ParamByName("CHAVE").AsString(chave(qryCliente.FieldByName("CODIGO_CLIENTE")));
    q.ExecSQL();
}
