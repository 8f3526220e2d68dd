/*
 * Edits the comment of one attachment and stores its file, working on the query of the attachment
 * list. The comment is saved with the row through the list's statements, while the file goes in by
 * a separate update in SpeedButton1Click, which needs the row to be in the table already. The name
 * of the stored file is kept in the window and copied into the row for display.
 */
#include "ledgerpatch/clients/U_Entidade2_Cliente_Anexo_Detalhe.h"

#include <QGroupBox>
#include <QVBoxLayout>

#include "framework/ArquivoGuardado.h"
#include "framework/Transacao.h"
#include "platform/ui/Messages.h"

TF_Entidade2_Cliente_Anexo_Detalhe* F_Entidade2_Cliente_Anexo_Detalhe = nullptr;

TF_Entidade2_Cliente_Anexo_Detalhe::TF_Entidade2_Cliente_Anexo_Detalhe(QWidget* owner)
    : TDetalheRegistro5(owner, "F_Entidade2_Cliente_Anexo_Detalhe", QStringLiteral("Detalhe Anexo")) {
    DBEdit1 = Campo<ui::TDBEdit>("DBEdit1", "NOME_ANEXO", QStringLiteral("Anexo"));
    // The name is set by attaching a file, never typed, so the edit is read-only and takes no
    // focus; the comment is the first field instead.
    DBEdit1->ReadOnly = true;
    DBEdit1->setReadOnly(true);
    DBEdit1->setFocusPolicy(Qt::NoFocus);
    DBEdit1->setStyleSheet(QStringLiteral("background-color: palette(window);"));  // menu colour
    auto* grupo = new QGroupBox(QStringLiteral("Comentário"), Campos);
    auto* g = new QVBoxLayout(grupo);
    DBMemo1 = ui::component<ui::TDBMemo>(grupo, "DBMemo1");
    DBMemo1->setDataSource(DS);
    DBMemo1->setDataField("OBSERVACAO");
    g->addWidget(DBMemo1);
    Form->addRow(grupo);
    SpeedButton1 = ui::component<ui::TSpeedButton>(Campos, "SpeedButton1");
    SpeedButton1->setCaption(QStringLiteral("&Anexar Arquivo"));
    SpeedButton1->OnClick = [this] { SpeedButton1Click(); };
    Form->addRow(QString(), SpeedButton1);
    PrimeiroCampo = DBMemo1;
    F_Entidade2_Cliente_Anexo_Detalhe = this;
}

TF_Entidade2_Cliente_Anexo_Detalhe::~TF_Entidade2_Cliente_Anexo_Detalhe() {
    if (F_Entidade2_Cliente_Anexo_Detalhe == this) F_Entidade2_Cliente_Anexo_Detalhe = nullptr;
}

// Saves the row, stores the chosen file in it and returns the row to editing. Cancelling the file
// choice skips only the middle step, so the row saved beforehand stays saved.
void TF_Entidade2_Cliente_Anexo_Detalhe::SpeedButton1Click() {
    if (!MainTable) return;
    // The row is stored first (post, apply, commit), so that the file has a row to go into.
    if (MainTable->State() == db::DataSetState::dsEdit || MainTable->State() == db::DataSetState::dsInsert) Grava();
    if (auto escolhido = ui::Messages::OpenFileName(std::string(), "|*.txt||*.pdf||*.doc||*.xls")) {
        // The file is read before the transaction starts, so a file that cannot be read leaves the
        // stored row untouched and the transaction covers just the update.
        const db::Blob bytes = fw::LeArquivo(*escolhido);
        const std::string nome = fw::NomeArquivoGuardado(*escolhido);
        const double id = MainTable->FieldByName("ID_ANEXO").AsFloat();
        fw::EmTransacao(MainTable->database(), [&] {
            db::Query u(MainTable->DatabaseName);
            u.SQL.Add("UPDATE MERIX_FIN.ANEXO_CLIENTE SET");
            u.SQL.Add("ANEXO = :ANEXO, NOME_ANEXO = :NOME_ANEXO");
            u.SQL.Add("WHERE ID_ANEXO = :ID_ANEXO");
            u.ParamByName("ANEXO").AsBlob(bytes);
            u.ParamByName("NOME_ANEXO").AsString(nome);
            u.ParamByName("ID_ANEXO").AsFloat(id);
            u.ExecSQL();
        });
        // Remembered only after the transaction succeeded, so the window does not show the name of
        // a file that was not stored.
        arquivoEscolhido_ = nome;
    }
    // The save above ended the editing, and a field can be written only while its row is being
    // edited.
    MainTable->Edit();
    // Without a file chosen here the row keeps the name it has (none for a new one).
    if (!arquivoEscolhido_.empty()) MainTable->FieldByName("NOME_ANEXO").AsString(arquivoEscolhido_);
}
