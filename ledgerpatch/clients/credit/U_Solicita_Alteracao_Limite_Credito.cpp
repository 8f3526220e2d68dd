/*
 * Holds the dataset of credit limit requests and the defaults of a new one, and pairs the list
 * window with its detail window. SolicitaLimiteCredito creates the list window, whose constructor
 * also creates the detail window, and then passes control to the detail's DadosCliente. Inserting
 * there comes back here through AfterInsert, which fills the key, date, user and status. The two
 * windows are reached through globals, which are cleared again when the windows are released.
 */
#include "ledgerpatch/clients/credit/U_Solicita_Alteracao_Limite_Credito.h"

#include "framework/U_MERIX.h"
#include "ledgerpatch/clients/credit/U_Solicita_Alteracao_Limite_Credito_Detalhe.h"

TF_Solicita_Alteracao_Limite_Credito* F_Solicita_Alteracao_Limite_Credito = nullptr;

TF_Solicita_Alteracao_Limite_Credito::TF_Solicita_Alteracao_Limite_Credito(QWidget* parent)
    : TF_EntryGrid5(parent, "F_Solicita_Alteracao_Limite_Credito") {
    setCaption(QStringLiteral("Solicitação de Limite de Crédito"));
    MainTable.DatabaseName = "data_base";
    // A client code of 0 compares the column with itself and so selects all clients. The + 1 takes
    // in the whole last day: with a DATA_FINAL of 10/03, a request from 10/03 15:00 is found.
    MainTable.SQL.setText(
        "SELECT L.ID_LIMITE_SOLICITACAO, L.CODIGO_CLIENTE, L.DATA, L.USUARIO, L.VALOR_SOLICITADO, L.MOTIVO, L.SITUACAO,"
        " L.ORIGEM, L.VALOR_APROVADO, L.DATA_APROVACAO, L.USUARIO_APROVACAO, L.SITUACAO_APROVADA, L.VALOR_RECOMENDADO,"
        " L.OBSERVACAO, L.SEQUENCIAL_SITUACAO_CLIENTE, L.DATA_SITUACAO, L.VALOR_ANTERIOR,"
        " C.TIPO_PESSOA, C.CGC, C.RAZAO_SOCIAL, C.NOME_FANTAZIA,"
        " DECODE(L.SITUACAO, 'P', 'Pendente', 'E', 'Em Avaliação', 'A', 'Aprovada', 'C', 'Recusada') INFO_SITUACAO,"
        " DECODE(L.ORIGEM, 'MA', 'Manual', 'TE', 'Telemarketing', 'EN', 'Entidade Novo', 'ES', 'Entidade Solicitação',"
        " 'PD', 'Pedido Desktop', 'PW', 'Pedido Web', 'FC', 'Perfil Cliente') ORIGEM_SOLICITACAO"
        " FROM MERIX_FIN.LIMITE_SOLICITACAO L, MERIX_FIN.CLIENTE C"
        " WHERE C.CODIGO_CLIENTE = L.CODIGO_CLIENTE"
        " AND C.CODIGO_CLIENTE = DECODE(:codigo_cliente, 0, C.CODIGO_CLIENTE, :codigo_cliente)"
        " AND L.DATA BETWEEN :DATA_INICIO AND :DATA_FINAL + 1 ORDER BY L.DATA");
    // Lists only columns of the request table. Client data and the two decoded texts in the SELECT
    // are for display and are not written.
    UPD_MainTable.InsertSQL.setText(
        "INSERT INTO MERIX_FIN.LIMITE_SOLICITACAO (ID_LIMITE_SOLICITACAO, CODIGO_CLIENTE, DATA, USUARIO, MOTIVO,"
        " VALOR_SOLICITADO, SITUACAO, ORIGEM) VALUES (:ID_LIMITE_SOLICITACAO, :CODIGO_CLIENTE, :DATA, :USUARIO,"
        " :MOTIVO, :VALOR_SOLICITADO, :SITUACAO, :ORIGEM)");
    MainTable.AfterInsert = [this](db::Dataset&) { MainTableAfterInsert(); };
    MainTable.AfterOpen = [this](db::Dataset&) { MainTableAfterOpen(); };
    // Comes last because the detail window binds its controls to this window's data source while
    // it is being constructed.
    F_Solicita_Alteracao_Limite_Credito_Detalhe = new TF_Solicita_Alteracao_Limite_Credito_Detalhe(this);
}

TF_Solicita_Alteracao_Limite_Credito::~TF_Solicita_Alteracao_Limite_Credito() {
    // The detail window is bound to this window's data source: it goes with it.
    if (F_Solicita_Alteracao_Limite_Credito_Detalhe) {
        TF_Solicita_Alteracao_Limite_Credito_Detalhe* d = F_Solicita_Alteracao_Limite_Credito_Detalhe;
        // The global is cleared before the window is freed, so nothing reaches it through the
        // global during its destruction.
        F_Solicita_Alteracao_Limite_Credito_Detalhe = nullptr;
        d->Free();
    }
    MainTable.Close();
    // Clears the global only if it still points to this window, so another instance would not be
    // lost.
    if (F_Solicita_Alteracao_Limite_Credito == this) F_Solicita_Alteracao_Limite_Credito = nullptr;
}

// Runs after each opening, because the fields have to exist before they can be given a format; a
// column that is not there is skipped.
void TF_Solicita_Alteracao_Limite_Credito::MainTableAfterOpen() {
    for (const char* c : {"VALOR_SOLICITADO", "VALOR_APROVADO"})
        if (db::Field* f = MainTable.FindField(c)) f->DisplayFormat = "###,###,##0.00";
}

// Gives a new request its defaults. It runs inside Insert, so whatever a caller sets afterwards
// wins, as DadosCliente does with the origin.
void TF_Solicita_Alteracao_Limite_Credito::MainTableAfterInsert() {
    MainTable.FieldByName("ID_LIMITE_SOLICITACAO").AsFloat(U_MERIX::ProximoSequencial("MERIX_FIN.SQ_LIMITE_SOLICITACAO"));
    MainTable.FieldByName("DATA").AsDateTime(db::DateTime{U_MERIX::DataHoraServidor()});
    MainTable.FieldByName("USUARIO").AsString(U_MERIX::UsuarioAtual());
    MainTable.FieldByName("SITUACAO").AsString("P");
    // The DECODE in the SELECT works only on fetched rows, so the new row's text is set by hand.
    // The detail window's FormShow compares against this very text.
    MainTable.FieldByName("INFO_SITUACAO").AsString("Pendente");
    MainTable.FieldByName("ORIGEM").AsString("MA");
}

void SolicitaLimiteCredito(double codigoCliente, const std::string& origem) {
    // The destructor of this local releases the windows on a normal return and on an exception
    // alike. Freeing the list window takes the detail window with it.
    struct Libera {
        ~Libera() {
            if (F_Solicita_Alteracao_Limite_Credito) F_Solicita_Alteracao_Limite_Credito->Free();
            F_Solicita_Alteracao_Limite_Credito = nullptr;
        }
    } libera;
    F_Solicita_Alteracao_Limite_Credito = new TF_Solicita_Alteracao_Limite_Credito();
    F_Solicita_Alteracao_Limite_Credito_Detalhe->DadosCliente(codigoCliente, origem);
}
