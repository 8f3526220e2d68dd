/*
 * Lists the attachments of one client, opens their stored files and passes additions, changes and
 * removals to the detail window. AnexosCliente makes the window, gives it the client code and
 * shows it modally; the code must be set before showing, because FormShow binds it to the list
 * query. The three maintenance buttons and the double click meet in Manutencao, which runs the
 * detail window over MainTable and then reads the list again. The file's bytes are read only when
 * a file is opened, by a query of its own.
 */
#include "ledgerpatch/clients/U_Entidade2_Cliente_Anexo.h"

#include "framework/ArquivoGuardado.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente_Anexo_Detalhe.h"
#include "ledgerpatch/entities/Registro.h"
#include "platform/ui/Messages.h"

TF_Entidade2_Cliente_Anexo* F_Entidade2_Cliente_Anexo = nullptr;

TF_Entidade2_Cliente_Anexo::TF_Entidade2_Cliente_Anexo(QWidget* parent)
    : TF_EntryGrid5(parent, "F_Entidade2_Cliente_Anexo") {
    setCaption(QStringLiteral("Anexos"));
    // The file's bytes stay out of the list: "&Abrir" reads them for the one row.
    MainTable.SQL.setText(
        "SELECT A.ID_ANEXO, A.CODIGO_CLIENTE, A.OBSERVACAO, A.NOME_ANEXO, A.DATA, A.USUARIO"
        " FROM MERIX_FIN.ANEXO_CLIENTE A WHERE A.CODIGO_CLIENTE = :CODIGO_CLIENTE ORDER BY A.ID_ANEXO");
    // Neither this statement nor the update names the file columns, so saving the comment cannot
    // overwrite a file that the detail window stored with its own statement.
    UPD_MainTable.InsertSQL.setText(
        "INSERT INTO MERIX_FIN.ANEXO_CLIENTE (ID_ANEXO, CODIGO_CLIENTE, OBSERVACAO)"
        " VALUES (:ID_ANEXO, :CODIGO_CLIENTE, :OBSERVACAO)");
    UPD_MainTable.ModifySQL.setText(
        "UPDATE MERIX_FIN.ANEXO_CLIENTE SET ID_ANEXO = :ID_ANEXO, CODIGO_CLIENTE = :CODIGO_CLIENTE,"
        " OBSERVACAO = :OBSERVACAO WHERE ID_ANEXO = :OLD_ID_ANEXO");
    UPD_MainTable.DeleteSQL.setText("DELETE FROM MERIX_FIN.ANEXO_CLIENTE WHERE ID_ANEXO = :OLD_ID_ANEXO");
    // The key is set as soon as the row is inserted. The detail window later uses it to find the
    // stored row that receives the file.
    MainTable.AfterInsert = [this](db::Dataset& d) {
        d.FieldByName("ID_ANEXO").AsFloat(U_MERIX::ProximoSequencial("MERIX_FIN.SQ_ANEXO_CLIENTE"));
        d.FieldByName("CODIGO_CLIENTE").AsFloat(CodigoCliente);
    };

    SpeedButton1 = entidade::BotaoAntes(ToolBar1, B_Sair, "SpeedButton1", QStringLiteral("&Abrir"),
                                        QStringLiteral("Abre o anexo"));
    SpeedButton1->OnClick = [this] { SpeedButton1Click(); };

    DBGrid1 = ui::component<ui::DBGrid>(ClientArea, "DBGrid1");
    DBGrid1->ReadOnly = true;
    DBGrid1->addColumn("DATA", QStringLiteral("Data"), 120);
    DBGrid1->addColumn("USUARIO", QStringLiteral("Usuário"), 90);
    DBGrid1->addColumn("NOME_ANEXO", QStringLiteral("Anexo"), 200);
    DBGrid1->addColumn("OBSERVACAO", QStringLiteral("Comentário"), 320);
    DBGrid1->setDataSource(DS_MainTable);
    DBGrid1->OnDblClick = [this] { Manutencao(Acao::Altera); };
    ClientLayout->addWidget(DBGrid1, 1);
    Grid = DBGrid1;
    F_Entidade2_Cliente_Anexo = this;
}

TF_Entidade2_Cliente_Anexo::~TF_Entidade2_Cliente_Anexo() {
    MainTable.Close();
    // The pointer is cleared only if it still refers to this window, so that a newer one is not
    // lost.
    if (F_Entidade2_Cliente_Anexo == this) F_Entidade2_Cliente_Anexo = nullptr;
}

void TF_Entidade2_Cliente_Anexo::FormShow() {
    // The list is closed first, so that rows read for an earlier client code do not stay, and the
    // parameter is filled before the base class's show step.
    MainTable.Close();
    MainTable.ParamByName("CODIGO_CLIENTE").AsFloat(CodigoCliente);
    TF_EntryGrid5::FormShow();
}

void TF_Entidade2_Cliente_Anexo::B_NovoClick() { Manutencao(Acao::Novo); }
void TF_Entidade2_Cliente_Anexo::B_AlteraClick() { Manutencao(Acao::Altera); }
void TF_Entidade2_Cliente_Anexo::B_ExcluiClick() { Manutencao(Acao::Exclui); }

// Runs the detail window for one action and refreshes the list. Adding works on an empty or closed
// list; changing and removing need a current row and otherwise do nothing. The inner block
// matters: the detail window is released at its end, before the table it works on is closed and
// opened again.
void TF_Entidade2_Cliente_Anexo::Manutencao(Acao acao) {
    if (acao != Acao::Novo && (!MainTable.Active() || MainTable.IsEmpty())) return;
    {
        struct Libera {
            TF_Entidade2_Cliente_Anexo_Detalhe* janela;
            // Releases the window also when the action ends in an exception.
            ~Libera() { janela->Free(); }
        } libera{new TF_Entidade2_Cliente_Anexo_Detalhe(this)};
        switch (acao) {
            case Acao::Novo: libera.janela->NovoRegistro(MainTable); break;
            case Acao::Altera: libera.janela->AlteraRegistro(MainTable); break;
            case Acao::Exclui: libera.janela->ExcluiRegistro(MainTable, true, 0); break;
        }
    }
    // The list shows the stored file name: read again, on the same attachment.
    const db::Value atual = MainTable.Active() && !MainTable.IsEmpty() ? MainTable.FieldByName("ID_ANEXO").AsVariant()
                                                                       : db::Value();
    MainTable.Close();
    MainTable.Open();
    // The key was taken before closing, since a new read starts at the first row. It is null when
    // the list ended up empty, for example after its last attachment was removed, and there is
    // then nothing to look for.
    if (!atual.isNull()) MainTable.Locate("ID_ANEXO", atual);
    B_LocalizaClick();
}

void TF_Entidade2_Cliente_Anexo::SpeedButton1Click() {
    if (!MainTable.Active() || MainTable.IsEmpty()) return;
    db::Query a(MainTable.DatabaseName);
    a.SQL.Add("SELECT NOME_ANEXO, ANEXO FROM MERIX_FIN.ANEXO_CLIENTE ");
    a.SQL.Add("WHERE ID_ANEXO = :ID_ANEXO");
    a.ParamByName("ID_ANEXO").AsFloat(MainTable.FieldByName("ID_ANEXO").AsFloat());
    a.Open();
    // A row that is gone since the list was read and a row saved with only a comment both give an
    // empty name, and both end in the message below.
    const std::string nome = a.Eof() ? std::string() : a.FieldByName("NOME_ANEXO").AsString();
    if (nome.empty()) {
        ui::Messages::MessageBox("Não há aquivo em anexo! Verifique.", "Informação", ui::MB_OK | ui::MB_ICONINFORMATION);
        return;
    }
    fw::AbreArquivoGuardado(nome, a.FieldByName("ANEXO").AsBlob());
}

// The guard is declared before the window is made, so the window is released however the call
// ends. The global pointer is tested first because it is still null if the window could not be
// created.
void AnexosCliente(double codigoCliente) {
    struct Libera {
        ~Libera() {
            if (F_Entidade2_Cliente_Anexo) F_Entidade2_Cliente_Anexo->Free();
            F_Entidade2_Cliente_Anexo = nullptr;
        }
    } libera;
    F_Entidade2_Cliente_Anexo = new TF_Entidade2_Cliente_Anexo();
    F_Entidade2_Cliente_Anexo->CodigoCliente = codigoCliente;
    F_Entidade2_Cliente_Anexo->ShowModal();
}
