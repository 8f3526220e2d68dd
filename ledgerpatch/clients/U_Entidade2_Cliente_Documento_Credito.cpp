/*
 * Records one document handed in by a client, as a detail row opened from the client window. The
 * constructor ties the document edit to a search and to an exit check, and both take the client's
 * registration type from the global client window, so they follow whichever client is open there.
 * The exit check confirms the code against that type and copies its description into the row.
 * Saving a new row first runs the pending exit handling, then works out the due date, and finally
 * passes control to the base class, which does the storing.
 */
#include "ledgerpatch/clients/U_Entidade2_Cliente_Documento_Credito.h"

#include <QToolBar>

#include "framework/U_MERIX.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente.h"
#include "ledgerpatch/entities/Pesquisas.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

TF_Entidade2_Cliente_Documento_Credito* F_Entidade2_Cliente_Documento_Credito = nullptr;

namespace {

// The client's registration type, which decides the documents asked of it.
db::Value tipoCadastroCliente() {
    // With no client window, or with its query closed, an empty value comes back instead of a
    // failed field lookup.
    if (!F_Entidade2_Cliente || !F_Entidade2_Cliente->qryCliente.Active()) return {};
    return F_Entidade2_Cliente->qryCliente.FieldByName("ID_TIPO_CADASTRO").AsVariant();
}

}  // namespace

TF_Entidade2_Cliente_Documento_Credito::TF_Entidade2_Cliente_Documento_Credito(QWidget* owner)
    : TDetalheRegistro(owner, "F_Entidade2_Cliente_Documento_Credito", QStringLiteral("Cliente - Documento Crédito")) {
    DBEdit1 = Campo<ui::TDBEdit>("DBEdit1", "ID_TIPO_CADASTRO_DOCUMENTO", QStringLiteral("Documento"));
    DBText1 = ui::component<ui::TDBText>(Campos, "DBText1");
    DBText1->setDataSource(DS);
    DBText1->setDataField("DESCRICAO");
    b_documento = BotaoPesquisa("b_documento", DBEdit1, DBText1, [] {});
    Documento = std::make_unique<fw::CampoCodigo>(fw::CampoCodigo::Config{
        .edit = DBEdit1,
        .botao = b_documento,
        .saida = [this] { DBEdit1Exit(); },
        .pesquisa =
            [] {
                // The two parameters are read inside the lambda, when the search runs, so the list
                // follows the client open at that moment. NOT EXISTS drops what the client already
                // has: if the type asks for documents 1, 2 and 3 and the client holds 2, the list
                // offers 1 and 3.
                return entidade::PesquisaGlobal(
                    "SELECT T.DESCRICAO \"Descrição\", T.ID_TIPO_CADASTRO_DOCUMENTO \"Código\" "
                    "FROM MERIX_FIN.TIPO_CADASTRO_DOCUMENTO T WHERE T.ID_TIPO_CADASTRO = :ID_TIPO_CADASTRO "
                    "AND NOT EXISTS (SELECT 1 FROM MERIX_FIN.CLIENTE_DOCUMENTOS D WHERE D.CODIGO_CLIENTE = :CODIGO_CLIENTE "
                    "AND D.ID_TIPO_CADASTRO_DOCUMENTO = T.ID_TIPO_CADASTRO_DOCUMENTO) "
                    "AND T.DESCRICAO LIKE :WordSearch ORDER BY T.ID_TIPO_CADASTRO_DOCUMENTO",
                    2, true,
                    {{"ID_TIPO_CADASTRO", tipoCadastroCliente()},
                     {"CODIGO_CLIENTE", F_Entidade2_Cliente
                                            ? F_Entidade2_Cliente->qryCliente.FieldByName("CODIGO_CLIENTE").AsVariant()
                                            : db::Value()}});
            },
        .converte = fw::ComoInteiro});
    // The action is looked up in the toolbar and may not be found, hence the test before hiding
    // it.
    if (QAction* a = entidade::AcaoDaBarra(ToolBar1, B_Novo)) a->setVisible(false);
    Novo1->setVisible(false);
    PrimeiroCampo = DBEdit1;
    setMinimumWidth(460);
}

void TF_Entidade2_Cliente_Documento_Credito::FormShow() {
    // The base show runs first so that the two settings below are the last ones applied.
    TDetalheRegistro::FormShow();
    // A document is entered one at a time, from the list's "Adiciona".
    B_Novo->setEnabled(false);
    Novo1->setEnabled(false);
}

void TF_Entidade2_Cliente_Documento_Credito::DBEdit1Exit() {
    db::Query& q = *Dados();
    const db::Value documento = q.FieldByName("ID_TIPO_CADASTRO_DOCUMENTO").AsVariant();
    if (documento.isNull()) {
        // An emptied code takes its description with it, so the row never keeps the text of a
        // document no longer chosen.
        q.FieldByName("DESCRICAO").Clear();
        return;
    }
    db::Query k("Data_Base");
    k.SQL.Add("SELECT DESCRICAO FROM MERIX_FIN.TIPO_CADASTRO_DOCUMENTO WHERE ID_TIPO_CADASTRO_DOCUMENTO = :DOCUMENTO "
              "AND ID_TIPO_CADASTRO = :ID_TIPO_CADASTRO");
    k.ParamByName("DOCUMENTO").AsVariant(documento);
    k.ParamByName("ID_TIPO_CADASTRO").AsVariant(tipoCadastroCliente());
    k.Open();
    // No row means either that the code does not exist or that it belongs to another registration
    // type; both get the same message.
    if (k.Eof()) {
        ui::Messages::MessageBox("Este documento não pertence ao tipo de cadastro informado no cliente !",
                                 ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONWARNING);
        if (DBEdit1->isVisible()) DBEdit1->setFocus(Qt::OtherFocusReason);
        // Abort leaves by an exception, so the description below is not written and a caller does
        // not carry on with the refused code.
        ui::Abort();
    }
    q.FieldByName("DESCRICAO").AsVariant(k.Fields(0).AsVariant());
}

void TF_Entidade2_Cliente_Documento_Credito::Grava() {
    // The due date is worked out on insertion alone; saving an existing row keeps the date it
    // already has.
    if (MainTable && MainTable->State() == db::dsInsert) {
        ExecutaOnExit();
        const db::Value prazo =
            U_MERIX::BuscaCampo("MERIX_FIN.TIPO_CADASTRO_DOCUMENTO", "PRAZO_ENTREGA", "ID_TIPO_CADASTRO_DOCUMENTO", "",
                                MainTable->FieldByName("ID_TIPO_CADASTRO_DOCUMENTO").AsVariant());
        // The term counts in days from the database server's date, not the workstation's: a term
        // of 10 entered on the 5th falls due on the 15th. A document type without a term leaves
        // the due date untouched.
        if (!prazo.isNull())
            MainTable->FieldByName("DATA_VENCIMENTO")
                .AsVariant(db::Value::date(U_MERIX::DataHoraServidor() + prazo.asFloat()));
    }
    TDetalheRegistro::Grava();
}
