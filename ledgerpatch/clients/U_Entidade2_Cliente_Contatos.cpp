// The client window's contacts and commercial sections, both edited in their grids. A row is
// written as soon as it is posted (by the arrow keys, a click on another row or the last column)
// or deleted: a contact left pending would be lost when the window closes without a save. A blank
// row is never added twice, and an incomplete row is not posted.
#include <QEvent>
#include <QKeyEvent>

#include "framework/ListaAba.h"
#include "framework/Transacao.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente.h"
#include "ledgerpatch/entities/Pesquisas.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe_Comum.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"
#include "ui_U_Entidade2_Cliente_Contatos.h"
#include "ui_U_Entidade2_Cliente_Secoes.h"

using entidade::Editando;
using entidade::Vazio;

namespace {

// Runs `acao` before the grid handles an up or down arrow key.
class SetasDaGrade : public QObject {
public:
    // The grid is also the QObject parent, so the filter lives exactly as long as the grid and
    // needs no other owner.
    SetasDaGrade(QWidget* grade, std::function<void()> acao) : QObject(grade), acao_(std::move(acao)) {
        grade->installEventFilter(this);
    }

protected:
    // An event filter sees the key before the grid does, so `acao_` still works on the row the
    // cursor is leaving. If dispatch answers false, returning true consumes the key and the grid
    // stays where it is. Other keys and events go through untouched.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Up || k == Qt::Key_Down) {
                if (!ui::dispatch(acao_, static_cast<QWidget*>(o))) return true;
            }
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> acao_;
};

// Sends the cached changes of `q` to the database in one transaction. CommitUpdates comes last
// because it clears the cache: an exception leaving the transaction skips it, and the caller
// decides what happens to the changes still pending. With nothing pending it returns without
// opening a transaction.
void gravaPendentes(db::Query& q) {
    if (!q.UpdatesPending()) return;
    fw::EmTransacao([&q] { q.ApplyUpdates(); });
    q.CommitUpdates();
}

// The price table of the number in the current company (bound, never written into the text).
db::Value tabelaDaEmpresa(const char* coluna, const db::Value& numero) {
    // Only the company, an integer, is joined into the condition: for company 3 it reads
    // "CODIGO_EMPRESA = 3". `coluna` chooses what comes back, the key to be stored or the
    // description to be shown.
    return U_MERIX::BuscaCampo("MERIX_VEN.TABELA_PRECO", coluna, "NUMERO_TABELA",
                               "CODIGO_EMPRESA = " + std::to_string(U_MERIX::EmpresaAtual()), numero);
}

}  // namespace

// Prepares both datasets, contacts and commercial sections, with their SQL, hooks and data
// sources, but touches no grid. criaContatos and criaSecoes bind their grids to the data sources
// made here, so this has to run before either of them.
void TF_Entidade2_Cliente::montaContatos() {
    qryContatoCliente.Name = "qryContatoCliente";
    qryContatoCliente.SQL.Add("SELECT * FROM MERIX_FIN.CLIENTE_CONTATO WHERE CODIGO_CLIENTE = :CLIENTE ORDER BY ID_CLIENTE_CONTATO");
    // With cached updates a Post changes only the local copy. The row reaches the database through
    // gravaPendentes, called by the AfterPost hook and, for deletions, by the delete button.
    qryContatoCliente.CachedUpdates = true;
    updtContatoCliente.InsertSQL.setText(
        "INSERT INTO MERIX_FIN.CLIENTE_CONTATO (id_cliente_contato, codigo_cliente, nome, telefone, e_mail, "
        "data_aniversario) VALUES (:id_cliente_contato, :codigo_cliente, :nome, :telefone, :e_mail, :data_aniversario)");
    // The row is found by its key as it was read (:OLD_). The client code is left out of the SET
    // list, so an edit cannot move a contact to another client.
    updtContatoCliente.ModifySQL.setText(
        "UPDATE MERIX_FIN.CLIENTE_CONTATO SET nome = :nome, telefone = :telefone, e_mail = :e_mail, "
        "data_aniversario = :data_aniversario WHERE id_cliente_contato = :OLD_id_cliente_contato");
    updtContatoCliente.DeleteSQL.setText(
        "DELETE FROM MERIX_FIN.CLIENTE_CONTATO WHERE id_cliente_contato = :OLD_id_cliente_contato");
    qryContatoCliente.UpdateObject = &updtContatoCliente;
    dsContatoCliente = new ui::TDataSource("dsContatoCliente", this, &qryContatoCliente);
    // Refuses a new row while the current one is still blank. Name, birthday and telephone decide
    // this, so a row holding only an e-mail counts as blank. The IsEmpty test lets the first
    // contact of a client be added, when there is no current row to judge.
    qryContatoCliente.BeforeInsert = [](db::Dataset& ds) {
        if (!ds.IsEmpty() && Vazio(ds.FieldByName("NOME")) && ds.FieldByName("DATA_ANIVERSARIO").IsNull() &&
            Vazio(ds.FieldByName("TELEFONE")))
            ui::Abort();
    };
    // Key and owner are filled in as soon as the row exists, because the INSERT takes both from
    // the row and the grid shows neither. The sequence number is drawn even if the row is
    // cancelled later, so gaps in the keys are normal.
    qryContatoCliente.AfterInsert = [this](db::Dataset& ds) {
        ds.FieldByName("ID_CLIENTE_CONTATO").AsFloat(U_MERIX::ProximoSequencial("merix_fin.sq_cliente_contato"));
        ds.FieldByName("CODIGO_CLIENTE").AsVariant(qryCliente.FieldByName("CODIGO_CLIENTE").AsVariant());
    };
    // Name, birthday and telephone are all required; the e-mail may stay empty. Abort ends the
    // Post here, before AfterPost can write anything.
    qryContatoCliente.BeforePost = [](db::Dataset& ds) {
        if (Vazio(ds.FieldByName("NOME")) || ds.FieldByName("DATA_ANIVERSARIO").IsNull() || Vazio(ds.FieldByName("TELEFONE")))
            ui::Abort();
    };
    qryContatoCliente.AfterPost = [](db::Dataset& ds) { gravaPendentes(static_cast<db::Query&>(ds)); };

    Q_Secao.Name = "Q_Secao";
    // NUMERO_TABELA belongs to the joined price table, not to the client's section row, which
    // stores SEQUENCIAL_TABELA_PRECO. The user therefore types a number, and BeforePost turns it
    // into the key. Both joins are inner: a row whose section or table is not found does not
    // appear in the list.
    Q_Secao.SQL.Add(
        "SELECT SCC.*, SC.DESCRICAO DESCRICAO_SECAO, TP.NUMERO_TABELA, TP.DESCRICAO DESCRICAO_TABELA "
        "FROM MERIX_VEN.SECAO_COMERCIAL_CLIENTE SCC, MERIX_VEN.SECAO_COMERCIAL SC, MERIX_VEN.TABELA_PRECO TP "
        "WHERE SC.ID_SECAO_COMERCIAL = SCC.ID_SECAO_COMERCIAL AND TP.SEQUENCIAL_TABELA_PRECO = SCC.SEQUENCIAL_TABELA_PRECO "
        "AND SCC.CODIGO_CLIENTE = :codigo_cliente ORDER BY SCC.ID_SECAO_COMERCIAL_CLIENTE");
    Q_Secao.CachedUpdates = true;
    // Just the four stored columns are written. The number and the two descriptions in the dataset
    // serve the grid and are read again through the joins on the next opening.
    Upd_Secao.InsertSQL.setText(
        "INSERT INTO MERIX_VEN.SECAO_COMERCIAL_CLIENTE (ID_SECAO_COMERCIAL_CLIENTE, ID_SECAO_COMERCIAL, CODIGO_CLIENTE, "
        "SEQUENCIAL_TABELA_PRECO) VALUES (:ID_SECAO_COMERCIAL_CLIENTE, :ID_SECAO_COMERCIAL, :CODIGO_CLIENTE, "
        ":SEQUENCIAL_TABELA_PRECO)");
    Upd_Secao.ModifySQL.setText(
        "UPDATE MERIX_VEN.SECAO_COMERCIAL_CLIENTE SET ID_SECAO_COMERCIAL = :ID_SECAO_COMERCIAL, SEQUENCIAL_TABELA_PRECO = "
        ":SEQUENCIAL_TABELA_PRECO WHERE ID_SECAO_COMERCIAL_CLIENTE = :OLD_ID_SECAO_COMERCIAL_CLIENTE");
    Upd_Secao.DeleteSQL.setText(
        "DELETE FROM MERIX_VEN.SECAO_COMERCIAL_CLIENTE WHERE ID_SECAO_COMERCIAL_CLIENTE = :OLD_ID_SECAO_COMERCIAL_CLIENTE");
    Q_Secao.UpdateObject = &Upd_Secao;
    DS_Secao = new ui::TDataSource("DS_Secao", this, &Q_Secao);
    // Here a row is blank only when both section and table number are missing. A row with a
    // section but no number passes this test, yet BeforePost still refuses to post it.
    Q_Secao.BeforeInsert = [](db::Dataset& ds) {
        if (!ds.IsEmpty() && ds.FieldByName("ID_SECAO_COMERCIAL").IsNull() && Vazio(ds.FieldByName("NUMERO_TABELA")))
            ui::Abort();
    };
    Q_Secao.AfterInsert = [this](db::Dataset& ds) {
        ds.FieldByName("ID_SECAO_COMERCIAL_CLIENTE").AsFloat(U_MERIX::ProximoSequencial("merix_ven.sq_secao_comercial_cliente"));
        ds.FieldByName("CODIGO_CLIENTE").AsVariant(qryCliente.FieldByName("CODIGO_CLIENTE").AsVariant());
    };
    // Checks the row and resolves the typed table number. If 12 is typed and the current company
    // has a table 12 whose key is 345, then 345 goes into SEQUENCIAL_TABELA_PRECO. The look-up is
    // repeated at each post, so the stored key follows the number finally left in the row.
    Q_Secao.BeforePost = [this](db::Dataset& ds) {
        if (ds.FieldByName("ID_SECAO_COMERCIAL").IsNull() || Vazio(ds.FieldByName("NUMERO_TABELA"))) ui::Abort();
        const db::Value sequencial = tabelaDaEmpresa("SEQUENCIAL_TABELA_PRECO", ds.FieldByName("NUMERO_TABELA").AsVariant());
        // A number without a table in this company would be stored and then never listed again.
        if (sequencial.isNull()) {
            ui::Messages::MessageBox("Tabela de Preço não cadastrada para esta empresa!", ui::Application::instance().Title,
                                     ui::MB_OK | ui::MB_ICONWARNING);
            // This hook is set before criaSecoes gives DBGrid17 its value, and the page may not be
            // the one on screen, so the grid gets the focus only when it exists and is visible.
            if (DBGrid17 && DBGrid17->isVisible()) DBGrid17->setFocus(Qt::OtherFocusReason);
            ui::Abort();
        }
        // The key has to be set in BeforePost, while the row can still be changed. AfterPost then
        // writes the row with it.
        ds.FieldByName("SEQUENCIAL_TABELA_PRECO").AsVariant(sequencial);
    };
    Q_Secao.AfterPost = [](db::Dataset& ds) { gravaPendentes(static_cast<db::Query&>(ds)); };
}

// Builds the contacts page and connects its buttons to the dataset from montaContatos. The
// `contatos` object is only a local holder of pointers; the widgets belong to TabContatoCliente,
// so the copies kept in the members stay valid after this method returns.
void TF_Entidade2_Cliente::criaContatos() {
    Ui::TF_Entidade2_Cliente_Contatos contatos;
    contatos.setupUi(TabContatoCliente);
    DBGrid16 = contatos.DBGrid16;
    SpeedButton27 = contatos.SpeedButton27;
    SpeedButton28 = contatos.SpeedButton28;
    SpeedButton29 = contatos.SpeedButton29;
    // A list that is already open is kept, with its current row and anything pending in it.
    if (!qryContatoCliente.Active()) ReabreLista(qryContatoCliente, "CLIENTE");
    DBGrid16->setDataSource(dsContatoCliente);
    DBGrid16->addColumn("NOME", QStringLiteral("Contato"), 220);
    DBGrid16->addColumn("DATA_ANIVERSARIO", QStringLiteral("Data Aniversário"), 110);
    DBGrid16->addColumn("TELEFONE", QStringLiteral("Telefone"), 120);
    DBGrid16->addColumn("E_MAIL", QStringLiteral("E-Mail"), 240);
    DBGrid16->ReadOnly = false;
    // Up and down leave the row, so a row being edited is posted first, which runs the BeforePost
    // check and the write in AfterPost. In browse state there is nothing to post and the key just
    // moves the cursor.
    new SetasDaGrade(DBGrid16, [this] {
        if (entidade::Editando(qryContatoCliente)) qryContatoCliente.Post();
    });
    SpeedButton27->OnClick = [this] {
        if (!SpeedButton27->isEnabled()) return;
        // AfterInsert copies the client's code into the contact, so the client's own record is
        // dealt with before the new row is begun.
        if (!fw::GravaPrimeiro(qryCliente, [this] { return SalvaClienteAntes(); }, fw::SeFalhar::Segue, true)) return;
        qryContatoCliente.Append();
        DBGrid16->setFocus(Qt::OtherFocusReason);
        DBGrid16->setCurrentColumn(0);
    };
    SpeedButton28->OnClick = [this] {
        // Editing starts only from browse state, so a second click, or a double click on the grid,
        // does not disturb a row already being typed.
        if (!SpeedButton28->isEnabled() || qryContatoCliente.State() != db::dsBrowse || qryContatoCliente.IsEmpty()) return;
        qryContatoCliente.Edit();
        DBGrid16->setFocus(Qt::OtherFocusReason);
        DBGrid16->setCurrentColumn(0);
    };
    SpeedButton29->OnClick = [this] {
        if (!SpeedButton29->isEnabled()) return;
        if (ui::Messages::MessageDlg("Deseja excluir o registro ?", ui::MsgDlgType::mtConfirmation, ui::mbYesNo) != ui::mrYes)
            return;
        // A row still being inserted was never stored, so Cancel is enough to remove it. For a
        // stored row, half-typed changes are dropped first and then the row itself is deleted.
        if (qryContatoCliente.State() == db::dsInsert) {
            qryContatoCliente.Cancel();
        } else if (!qryContatoCliente.IsEmpty()) {
            if (entidade::Editando(qryContatoCliente)) qryContatoCliente.Cancel();
            qryContatoCliente.Delete();
        }
        // Delete does not pass through AfterPost, so the write has to be asked for here. After a
        // cancelled insert there is normally nothing pending and the call returns at once.
        gravaPendentes(qryContatoCliente);
    };
    fw::LigaListaAba({.grade = DBGrid16, .menu = ui::component<ui::TPopupMenu>(this, "PopupMenuContatos"),
                      .itens = {{"Adiciona1", "Adiciona", fw::AtalhoAdiciona(), SpeedButton27},
                                {"Modifica1", "Modifica", fw::AtalhoModificaAlt(), SpeedButton28},
                                {"Exclui1", "Exclui", fw::AtalhoExclui(), SpeedButton29}},
                      .duploClique = SpeedButton28});
}

void TF_Entidade2_Cliente::criaSecoes() {
    Ui::TF_Entidade2_Cliente_Secoes secoes;
    secoes.setupUi(TabSecoes);
    DBGrid17 = secoes.DBGrid17;
    b_add_secao = secoes.b_add_secao;
    b_del_secao = secoes.b_del_secao;
    if (!Q_Secao.Active()) ReabreLista(Q_Secao);
    DBGrid17->setDataSource(DS_Secao);
    // The order of these columns is relied upon elsewhere: DBGrid17F3 tests index 0 for the
    // section and 2 for the table number, and DBGrid17ColExit takes DESCRICAO_TABELA as the end of
    // the row. The descriptions are read-only because those two methods fill them in.
    DBGrid17->addColumn("ID_SECAO_COMERCIAL", QStringLiteral("Seção"), 60);
    DBGrid17->addColumn("DESCRICAO_SECAO", QStringLiteral("Descrição"), 240).ReadOnly = true;
    DBGrid17->addColumn("NUMERO_TABELA", QStringLiteral("Tabela Preço"), 90);
    DBGrid17->addColumn("DESCRICAO_TABELA", QStringLiteral("Descrição"), 240).ReadOnly = true;
    DBGrid17->ReadOnly = false;
    DBGrid17->OnColExit = [this](const ui::TColumn& c) { DBGrid17ColExit(c); };
    DBGrid17->OnKeyUp = [this](int key) {
        if (key == Qt::Key_F3) DBGrid17F3();
    };
    fw::LigaListaAba({.grade = DBGrid17, .menu = ui::component<ui::TPopupMenu>(this, "PopupMenuSecoes"),
                      .itens = {{"Adiciona1", "Adiciona", fw::AtalhoAdiciona(), b_add_secao},
                                {"Exclui1", "Exclui", fw::AtalhoExclui(), b_del_secao}},
                      .ordena = true});
    b_add_secao->OnClick = [this] {
        if (!b_add_secao->isEnabled()) return;
        if (!fw::GravaPrimeiro(qryCliente, [this] { return SalvaClienteAntes(); }, fw::SeFalhar::Segue, true)) return;
        Q_Secao.Append();
        DBGrid17->setFocus(Qt::OtherFocusReason);
        DBGrid17->setCurrentColumn(0);
    };
    b_del_secao->OnClick = [this] {
        if (!b_del_secao->isEnabled()) return;
        if (ui::Messages::MessageDlg("Deseja excluir o registro ?", ui::MsgDlgType::mtConfirmation, ui::mbYesNo) != ui::mrYes)
            return;
        // A row never stored is only cancelled. Otherwise a pending edit is undone first, and the
        // empty test comes after it, so that Delete always has a row to act on.
        if (Q_Secao.State() == db::dsInsert) return Q_Secao.Cancel();
        if (entidade::Editando(Q_Secao)) Q_Secao.Cancel();
        if (Q_Secao.IsEmpty()) return;
        Q_Secao.Delete();
        try {
            gravaPendentes(Q_Secao);
        } catch (...) {
            // When the database refuses the deletion, dropping the cached change brings the row
            // back into the list. Without this the grid would hide a section that is still stored.
            // The exception goes on to the caller.
            Q_Secao.CancelUpdates();
            throw;
        }
    };
}

// Runs as the cursor leaves a cell. Leaving the last column closes the row; leaving the section or
// the table number refreshes the description beside it.
void TF_Entidade2_Cliente::DBGrid17ColExit(const ui::TColumn& coluna) {
    db::Query& s = Q_Secao;
    if (coluna.FieldName == "DESCRICAO_TABELA") {
        // Past the last column: back to the first, a complete row posted, or a new row begun.
        DBGrid17->setCurrentColumn(0);
        // Finishing a row takes one pass and starting the next takes another: the first exit from
        // the last column posts a complete row, and the following one, now in browse state,
        // appends. An incomplete row is neither posted nor aborted here; the cursor merely returns
        // to its first column.
        if (s.State() == db::dsBrowse) {
            s.Append();
        } else if (entidade::Editando(s) && !s.FieldByName("ID_SECAO_COMERCIAL").IsNull() && !Vazio(s.FieldByName("NUMERO_TABELA"))) {
            s.Post();
        }
        return;
    }
    // Fields can be assigned only in a row being edited or inserted, so simply walking through the
    // cells changes nothing.
    if (!entidade::Editando(s)) return;
    if (coluna.FieldName == "ID_SECAO_COMERCIAL")
        s.FieldByName("DESCRICAO_SECAO")
            .AsVariant(U_MERIX::BuscaCampo("MERIX_VEN.SECAO_COMERCIAL", "DESCRICAO", "ID_SECAO_COMERCIAL", "",
                                           s.FieldByName("ID_SECAO_COMERCIAL").AsVariant()));
    else if (coluna.FieldName == "NUMERO_TABELA")
        s.FieldByName("DESCRICAO_TABELA").AsVariant(tabelaDaEmpresa("DESCRICAO", s.FieldByName("NUMERO_TABELA").AsVariant()));
}

// F3 opens a search for the section (column 0) or the price table (column 2); in the other columns
// it does nothing.
void TF_Entidade2_Cliente::DBGrid17F3() {
    db::Query& s = Q_Secao;
    const int coluna = DBGrid17->currentIndex().column();
    if (coluna == 0) {
        const db::Value v = entidade::PesquisaGlobal5(
            "SELECT  Descricao \"Descrição\" , id_secao_comercial \"Código\"  FROM merix_ven.secao_comercial ", 2, 1, 1, "");
        // The result is tested before Edit, so closing the search without a choice leaves the
        // row's state as it was.
        if (v.isNull()) return;
        if (!entidade::Editando(s)) s.Edit();
        s.FieldByName("ID_SECAO_COMERCIAL").AsVariant(v);
        s.FieldByName("DESCRICAO_SECAO")
            .AsVariant(U_MERIX::BuscaCampo("MERIX_VEN.SECAO_COMERCIAL", "DESCRICAO", "ID_SECAO_COMERCIAL", "", v));
    } else if (coluna == 2) {
        const db::Value v = entidade::PesquisaGlobal5(
            "SELECT  Descricao \"Descrição\" , numero_tabela \"Número\"  FROM merix_ven.tabela_preco ", 2, 1, 1, "");
        if (v.isNull()) return;
        if (!entidade::Editando(s)) s.Edit();
        s.FieldByName("NUMERO_TABELA").AsVariant(v);
        // The search lists numbers without a company condition, while the description is looked up
        // in the current company. A number with no table there gets an empty description, and
        // BeforePost refuses it.
        s.FieldByName("DESCRICAO_TABELA").AsVariant(tabelaDaEmpresa("DESCRICAO", v));
    }
}
