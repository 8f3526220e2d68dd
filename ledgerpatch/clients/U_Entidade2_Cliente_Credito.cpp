// The client's credit: the limit panel of "Dados pessoais" with its request button, and the page
// "Crédito" with the client's limit requests and the documents asked for the credit analysis.
// Requests and documents are written as each is saved; a limit typed for the client becomes a
// pending request in the client's own save.
#include <QFontMetrics>
#include <QVBoxLayout>

#include "framework/ListaAba.h"
#include "framework/PaginasSobDemanda.h"
#include "framework/Transacao.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/clients/credit/LimiteCreditoInicial.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente_Documento_Credito.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente_Solicitacao_Credito.h"
#include "ledgerpatch/clients/credit/U_Solicita_Alteracao_Limite_Credito.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "ui_U_Entidade2_Cliente_Credito.h"
#include "ui_U_Entidade2_Cliente_LimiteCredito.h"

namespace {

// The switch for the whole approval flow: it decides whether the credit page is shown, its lists
// are opened and its buttons follow the requests.
bool aprovacaoLimite() { return U_MERIX::BuscaConfig("APROVACAO_LIMITE_CREDITO").asString() == "1"; }

void aviso(const char* texto) {
    ui::Messages::MessageBox(texto, ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONWARNING);
}

// A null counts as zero, so an empty limit and a limit of 0 are the same amount in the comparisons
// below.
double comoNumero(const db::Value& v) { return v.isNull() ? 0.0 : v.asFloat(); }

}  // namespace

// Sets up the limit panel and the datasets of requests and documents. The page that shows the two
// lists is made separately by criaCredito, which needs the data sources created here.
void TF_Entidade2_Cliente::montaCredito() {
    // The panel goes under the personal data, where the contact fields follow it.
    auto* painel = new QFrame(tsDadosPessoais);
    Ui::TF_Entidade2_Cliente_LimiteCredito telaPainel;
    telaPainel.setupUi(painel);
    panLimiteCredito = painel;
    DBE_LimiteCliente = telaPainel.DBE_LimiteCliente;
    DBT_Situacao = telaPainel.DBT_Situacao;
    B_SolicitarCredito = telaPainel.B_SolicitarCredito;
    // Index 1 places the panel right after the first item of the personal data. With a layout of
    // another kind the panel is still created but is not inserted.
    if (auto* l = qobject_cast<QVBoxLayout*>(tsDadosPessoais->layout())) l->insertWidget(1, painel);
    DBE_LimiteCliente->setDataSource(dsCliente);
    DBE_LimiteCliente->setDataField("LIMITE_CREDITO_AJUSTADO");
    DBT_Situacao->setDataSource(dsCliente);
    DBT_Situacao->setDataField("INFO_SITUACAO");
    B_SolicitarCredito->OnClick = [this] { B_SolicitarCreditoClick(); };

    Q_ValidaPanel.Name = "Q_ValidaPanel";
    // USER is the database session's own user. The join is inner, so a user without a permission
    // row for the company gets no row at all, which posicionaPainelCredito reads as zeros: panel
    // hidden, button off.
    Q_ValidaPanel.SQL.Add(
        "SELECT P.ATIVAR_CONTROLE_ANALI_CREDITO, AC.SOLICITAR_CREDITO FROM MERIX_VEN.PARAMETROS P, "
        "MERIX_VEN.PERMISSAO_ANALISE_CREDITO AC WHERE P.CODIGO_EMPRESA = AC.CODIGO_EMPRESA AND "
        "P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND AC.USUARIO = USER");

    Q_Limite.Name = "Q_Limite";
    // Newest first is a rule, not a matter of looks: habilitaBotoesSolicitacao reads the first row
    // as the latest request. The LEFT JOIN keeps requests that name no situation, and a SITUACAO
    // letter outside the four in DECODE shows an empty text.
    Q_Limite.SQL.Add(
        "SELECT L.*, DECODE(L.SITUACAO, 'P', 'Pendente', 'E', 'Em avaliação', 'A', 'Aprovada', 'C', 'Recusada') "
        "DESC_SITUACAO, S.CODIGO_SITUACAO, S.DESCRICAO FROM MERIX_FIN.LIMITE_SOLICITACAO L "
        "LEFT JOIN MERIX_FIN.SITUACAO_CLIENTE S ON S.SEQUENCIAL_SITUACAO_CLIENTE = L.SEQUENCIAL_SITUACAO_CLIENTE "
        "WHERE L.CODIGO_CLIENTE = :CLIENTE ORDER BY L.ID_LIMITE_SOLICITACAO DESC");
    Q_Limite.CachedUpdates = true;
    Q_Limite.RequestLive = true;
    Q_Limite.UpdateObject = &Upd_Limite;
    // VALOR_APROVADO is read by the SELECT but is in neither the INSERT nor the UPDATE, so saving
    // a request from this window never changes the approved amount.
    Upd_Limite.InsertSQL.setText(
        "INSERT INTO MERIX_FIN.LIMITE_SOLICITACAO (ID_LIMITE_SOLICITACAO, DATA, USUARIO, VALOR_SOLICITADO, SITUACAO, "
        "DATA_SITUACAO, VALOR_ANTERIOR, MOTIVO, CODIGO_CLIENTE, OBSERVACAO, SEQUENCIAL_SITUACAO_CLIENTE) VALUES "
        "(:ID_LIMITE_SOLICITACAO, :DATA, :USUARIO, :VALOR_SOLICITADO, :SITUACAO, :DATA_SITUACAO, :VALOR_ANTERIOR, "
        ":MOTIVO, :CODIGO_CLIENTE, :OBSERVACAO, :SEQUENCIAL_SITUACAO_CLIENTE)");
    Upd_Limite.ModifySQL.setText(
        "UPDATE MERIX_FIN.LIMITE_SOLICITACAO SET DATA = :DATA, USUARIO = :USUARIO, VALOR_SOLICITADO = :VALOR_SOLICITADO, "
        "SITUACAO = :SITUACAO, DATA_SITUACAO = :DATA_SITUACAO, VALOR_ANTERIOR = :VALOR_ANTERIOR, MOTIVO = :MOTIVO, "
        "CODIGO_CLIENTE = :CODIGO_CLIENTE, OBSERVACAO = :OBSERVACAO, "
        "SEQUENCIAL_SITUACAO_CLIENTE = :SEQUENCIAL_SITUACAO_CLIENTE "
        "WHERE ID_LIMITE_SOLICITACAO = :OLD_ID_LIMITE_SOLICITACAO");
    Upd_Limite.DeleteSQL.setText(
        "DELETE FROM MERIX_FIN.LIMITE_SOLICITACAO WHERE ID_LIMITE_SOLICITACAO = :OLD_ID_LIMITE_SOLICITACAO");
    // The formats belong to the fields of the opened query, so they are set on every opening. An
    // amount of 1234.5 is shown with a thousands separator and two decimals.
    Q_Limite.AfterOpen = [this](db::Dataset&) {
        Q_Limite.FieldByName("VALOR_SOLICITADO").DisplayFormat = "###,###,##0.00";
        Q_Limite.FieldByName("VALOR_APROVADO").DisplayFormat = "###,###,##0.00";
    };
    // A new request starts as "P", which the list shows as "Pendente". That state is also what
    // blocks a further request and allows this one to be deleted. The server's time is read once,
    // so the request date and the situation date of a new row are equal.
    Q_Limite.OnNewRecord = [this](db::Dataset&) {
        auto f = [this](const char* c) -> db::Field& { return Q_Limite.FieldByName(c); };
        f("ID_LIMITE_SOLICITACAO").AsFloat(U_MERIX::ProximoSequencial("MERIX_FIN.SQ_LIMITE_SOLICITACAO"));
        f("CODIGO_CLIENTE").AsVariant(qryCliente.FieldByName("CODIGO_CLIENTE").AsVariant());
        const db::Value agora = db::Value::date(U_MERIX::DataHoraServidor());
        f("DATA").AsVariant(agora);
        f("DATA_SITUACAO").AsVariant(agora);
        f("USUARIO").AsString(U_MERIX::UsuarioAtual());
        f("SITUACAO").AsString("P");
    };
    Q_Limite.BeforePost = [this](db::Dataset&) { Q_LimiteBeforePost(); };
    DS_Limite = new ui::TDataSource("DS_Limite", this);
    DS_Limite->setDataSet(&Q_Limite);

    Q_Documentacao.Name = "Q_Documentacao";
    Q_Documentacao.SQL.Add(
        "SELECT D.*, T.DESCRICAO FROM MERIX_FIN.CLIENTE_DOCUMENTOS D JOIN MERIX_FIN.TIPO_CADASTRO_DOCUMENTO T "
        "ON T.ID_TIPO_CADASTRO_DOCUMENTO = D.ID_TIPO_CADASTRO_DOCUMENTO WHERE D.CODIGO_CLIENTE = :CLIENTE "
        "ORDER BY D.ID_CLIENTE_DOCUMENTO");
    Q_Documentacao.CachedUpdates = true;
    Q_Documentacao.RequestLive = true;
    Q_Documentacao.UpdateObject = &Upd_Documentacao;
    Upd_Documentacao.InsertSQL.setText(
        "INSERT INTO MERIX_FIN.CLIENTE_DOCUMENTOS (ID_CLIENTE_DOCUMENTO, CODIGO_CLIENTE, ID_TIPO_CADASTRO_DOCUMENTO, "
        "DATA_VENCIMENTO, DATA_ENTREGA, USUARIO) VALUES (:ID_CLIENTE_DOCUMENTO, :CODIGO_CLIENTE, "
        ":ID_TIPO_CADASTRO_DOCUMENTO, :DATA_VENCIMENTO, :DATA_ENTREGA, :USUARIO)");
    // Client and document type are not updated, so a document that was asked for keeps both; only
    // its dates and user can change.
    Upd_Documentacao.ModifySQL.setText(
        "UPDATE MERIX_FIN.CLIENTE_DOCUMENTOS SET DATA_VENCIMENTO = :DATA_VENCIMENTO, DATA_ENTREGA = :DATA_ENTREGA, "
        "USUARIO = :USUARIO WHERE ID_CLIENTE_DOCUMENTO = :OLD_ID_CLIENTE_DOCUMENTO");
    Upd_Documentacao.DeleteSQL.setText(
        "DELETE FROM MERIX_FIN.CLIENTE_DOCUMENTOS WHERE ID_CLIENTE_DOCUMENTO = :OLD_ID_CLIENTE_DOCUMENTO");
    // The delivery date is not filled here. While it is empty the document counts as not delivered
    // and can still be registered or deleted.
    Q_Documentacao.OnNewRecord = [this](db::Dataset&) {
        Q_Documentacao.FieldByName("ID_CLIENTE_DOCUMENTO")
            .AsFloat(U_MERIX::ProximoSequencial("MERIX_FIN.SQ_CLIENTE_DOCUMENTOS"));
        Q_Documentacao.FieldByName("CODIGO_CLIENTE").AsVariant(qryCliente.FieldByName("CODIGO_CLIENTE").AsVariant());
    };
    // Delivery differs from row to row, so the two buttons are set again whenever the current
    // document changes. This can happen before the page exists, a case habilitaBotoesDocumento
    // tests for.
    Q_Documentacao.AfterScroll = [this](db::Dataset&) { habilitaBotoesDocumento(); };
    DS_Documentacao = new ui::TDataSource("DS_Documentacao", this);
    DS_Documentacao->setDataSet(&Q_Documentacao);
}

// Builds the credit page inside its tab, binds the two grids and connects the buttons. The lists
// are opened here the first time; later shows of a client reload them through MostraListasCredito.
void TF_Entidade2_Cliente::criaCredito() {
    auto* pagina = new QWidget(TbSCredito);
    Ui::TF_Entidade2_Cliente_Credito tela;
    tela.setupUi(pagina);
    auto* vl = new QVBoxLayout(TbSCredito);
    vl->setContentsMargins(0, 0, 0, 0);
    vl->addWidget(pagina);
    DBTextLimiteVigencia = tela.DBTextLimiteVigencia;
    DBGrid4 = tela.DBGrid4;
    DBGrid5 = tela.DBGrid5;
    b_adiciona_solicitacao = tela.b_adiciona_solicitacao;
    b_exclui_solicitacao = tela.b_exclui_solicitacao;
    b_modifica_solicitacao = tela.b_modifica_solicitacao;
    b_Exclui_Documento = tela.b_Exclui_Documento;
    b_Adiciona_Documento = tela.b_Adiciona_Documento;
    b_Registrar = tela.b_Registrar;
    DBTextLimiteVigencia->setDataSource(dsCliente);
    DBTextLimiteVigencia->setDataField("LIMITE_CREDITO");
    // Without the approval flow the lists stay closed: the grids are bound but the tables are not
    // queried.
    if (aprovacaoLimite()) {
        for (db::Query* q : {&Q_Limite, &Q_Documentacao})
            if (!q->Active()) ReabreLista(*q, "CLIENTE");
    }

    // The request and delivery stamps carry their hour: their columns take the whole text.
    const int dataHora = QFontMetrics(DBGrid4->font()).horizontalAdvance(QStringLiteral("00/00/0000 00:00:00")) + 16;
    GradeSomenteLeitura(DBGrid4, DS_Limite,
          {{"DATA", "Data Solicitação", dataHora}, {"USUARIO", "Usuário", 80}, {"DESCRICAO", "St Solicitada", 110},
           {"VALOR_SOLICITADO", "Vlr Solicitado", 95}, {"VALOR_APROVADO", "Vlr Aprovado", 95},
           {"DATA_SITUACAO", "Data Situação", dataHora}, {"DESC_SITUACAO", "Situação", 85}, {"MOTIVO", "Motivo", 160},
           {"OBSERVACAO", "Observação", 160}});
    GradeSomenteLeitura(DBGrid5, DS_Documentacao,
          {{"ID_TIPO_CADASTRO_DOCUMENTO", "Código", 60}, {"DESCRICAO", "Documento", 300},
           {"DATA_VENCIMENTO", "Vencimento", 90}, {"DATA_ENTREGA", "Data Entrega", dataHora}, {"USUARIO", "Usuário", 90}});
    fw::LigaListaAba({.grade = DBGrid4, .duploClique = b_modifica_solicitacao});
    fw::LigaListaAba({.grade = DBGrid5});

    b_adiciona_solicitacao->OnClick = [this] {
        if (!b_adiciona_solicitacao->isEnabled()) return;
        // The request carries the client code: a client that cannot be stored gets no request.
        if (!fw::GravaPrimeiro(qryCliente, [this] { return SalvaClienteAntes(); }, fw::SeFalhar::Para, true)) return;
        JanelaSolicitacaoCredito().NovoRegistro(Q_Limite);
        // The list is read again so that the new request takes its place as the first row. The
        // buttons are set only after that, since they judge the request by that row.
        ReabreLista(Q_Limite, "CLIENTE");
        if (aprovacaoLimite()) habilitaBotoesSolicitacao();
    };
    b_modifica_solicitacao->OnClick = [this] {
        // Any request may be opened here, pending or not, but the list must have a current row. A
        // double click on the grid comes through this same handler.
        if (!b_modifica_solicitacao->isEnabled() || Q_Limite.IsEmpty()) return;
        JanelaSolicitacaoCredito().AlteraRegistro(Q_Limite);
    };
    b_exclui_solicitacao->OnClick = [this] {
        if (!b_exclui_solicitacao->isEnabled() || Q_Limite.IsEmpty()) return;
        // The button's state is not enough, because it reflects the newest request while the grid
        // may stand on an older one. With a pending request on top and an approved one selected,
        // the button is enabled and this test refuses the deletion.
        if (Q_Limite.FieldByName("SITUACAO").AsString() != "P") {
            aviso("Solicitação não está pendente, não pode ser excluída!");
            return;
        }
        JanelaSolicitacaoCredito().ExcluiRegistro(Q_Limite);
        // After the deletion the next request becomes the first row. If it is not pending, or none
        // is left, adding is allowed again.
        ReabreLista(Q_Limite, "CLIENTE");
        habilitaBotoesSolicitacao();
    };
    b_Adiciona_Documento->OnClick = [this] {
        if (!b_Adiciona_Documento->isEnabled()) return;
        if (!fw::GravaPrimeiro(qryCliente, [this] { return SalvaClienteAntes(); }, fw::SeFalhar::Para, true)) return;
        JanelaDocumentoCredito().NovoRegistro(Q_Documentacao);
        ReabreLista(Q_Documentacao, "CLIENTE");
    };
    b_Exclui_Documento->OnClick = [this] {
        if (!b_Exclui_Documento->isEnabled() || Q_Documentacao.IsEmpty()) return;
        // Once a delivery date is registered the document stays on record; only documents still
        // awaited can be deleted.
        if (!Q_Documentacao.FieldByName("DATA_ENTREGA").IsNull()) {
            aviso("Documentação já foi entregue, não pode ser excluída!");
            return;
        }
        JanelaDocumentoCredito().ExcluiRegistro(Q_Documentacao);
        ReabreLista(Q_Documentacao, "CLIENTE");
    };
    b_Registrar->OnClick = [this] { b_RegistrarClick(); };
}

void TF_Entidade2_Cliente::InsereLimiteCredito(db::Dataset& AQuery) { limite_credito::InsereLimiteInicial(AQuery); }

// Tells whether the adjusted limit differs from the one kept by MostraLimiteCredito at the end of
// the show. From 500 to 800 it is true; from empty to 0 it is false, because both count as zero.
// With no client open nothing can have changed.
bool TF_Entidade2_Cliente::LimiteCreditoAlterado() {
    if (!qryCliente.Active()) return false;
    return comoNumero(qryCliente.FieldByName("LIMITE_CREDITO_AJUSTADO").AsVariant()) != comoNumero(valorCreditoMostrado_);
}

// The request window holds the situation's code as plain text, while the request stores the
// situation's key, so the code is translated just before the post. Without that window, or with
// the code left blank, the row is posted with the key it already has.
void TF_Entidade2_Cliente::Q_LimiteBeforePost() {
    auto* janela = F_Entidade2_Cliente_Solicitacao_Credito;
    if (!janela) return;
    const QString codigo = janela->DBEdit2->text().trimmed();
    if (codigo.isEmpty()) return;
    // A code that names no situation is told, instead of failing on its empty look-up.
    bool numero = false;
    // Only a whole number is looked up. "12" is searched as CODIGO_SITUACAO 12 and yields that
    // situation's key; "12a" does not convert, so the key stays null and the message below appears
    // without a query.
    const long long n = codigo.toLongLong(&numero);
    const db::Value chave =
        numero ? U_MERIX::BuscaCampo("MERIX_FIN.SITUACAO_CLIENTE", "SEQUENCIAL_SITUACAO_CLIENTE", "CODIGO_SITUACAO", "",
                                     db::Value(n))
               : db::Value();
    if (chave.isNull() || chave.asString().empty()) {
        ui::Messages::MessageBox("Situação solicitada (" + codigo.toStdString() + ") inexistente! Por favor, verifique!",
                                 ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONERROR);
        if (janela->DBEdit2->isVisible() && janela->DBEdit2->isEnabled()) janela->DBEdit2->setFocus(Qt::OtherFocusReason);
        // The Abort stops the post, so the request is not saved and the user can correct the code,
        // which already has the focus if the field can take it.
        ui::Abort();
    }
    Q_Limite.FieldByName("SEQUENCIAL_SITUACAO_CLIENTE").AsFloat(chave.asFloat());
}

// Registers the delivery of the current document, stamping it with the server's time and the
// current user. The Post only reaches the cache; the transaction then writes it, and CommitUpdates
// clears the cache once the write has succeeded.
void TF_Entidade2_Cliente::b_RegistrarClick() {
    if (!b_Registrar->isEnabled() || Q_Documentacao.IsEmpty()) return;
    Q_Documentacao.Edit();
    Q_Documentacao.FieldByName("DATA_ENTREGA").AsVariant(db::Value::date(U_MERIX::DataHoraServidor()));
    Q_Documentacao.FieldByName("USUARIO").AsString(U_MERIX::UsuarioAtual());
    Q_Documentacao.Post();
    try {
        fw::EmTransacao([this] { Q_Documentacao.ApplyUpdates(); });
    } catch (...) {
        // Another clerk's change of the row wins: the list shows what is stored.
        Q_Documentacao.CancelUpdates();
        // The failed stamp must leave the cache before the reload, otherwise it would still be
        // pending on the row. The exception then goes on, so the user learns that nothing was
        // registered.
        ReabreLista(Q_Documentacao, "CLIENTE");
        throw;
    }
    Q_Documentacao.CommitUpdates();
    b_Registrar->setEnabled(false);
    // Read again so the grid shows the row as stored, with its delivery date and user.
    ReabreLista(Q_Documentacao, "CLIENTE");
}

void TF_Entidade2_Cliente::B_SolicitarCreditoClick() {
    SolicitaLimiteCredito(qryCliente.FieldByName("CODIGO_CLIENTE").AsFloat(), "ES");
}

// Applies the company's parameter and the user's permission read by MostraCredito. Each flag
// counts only when it equals 1; a closed query, or one without a row, gives 0.0 for both and so
// hides the panel and disables the button.
void TF_Entidade2_Cliente::posicionaPainelCredito() {
    const bool linha = Q_ValidaPanel.Active() && !Q_ValidaPanel.Eof();
    auto valor = [&](const char* c) { return linha ? Q_ValidaPanel.FieldByName(c).AsFloat() : 0.0; };
    panLimiteCredito->setVisible(valor("ATIVAR_CONTROLE_ANALI_CREDITO") == 1);
    B_SolicitarCredito->setEnabled(valor("SOLICITAR_CREDITO") == 1);
}

void TF_Entidade2_Cliente::habilitaBotoesSolicitacao() {
    if (!b_adiciona_solicitacao) return;  // the page follows the lists when it is made
    // The open and empty tests come first, so First is called only when there is a row to go to.
    // It moves the list's cursor, so after this call the newest request is the selected one.
    const bool pendente = Q_Limite.Active() && !Q_Limite.IsEmpty() && [this] {
        // The newest request is the first row.
        Q_Limite.First();
        return Q_Limite.FieldByName("SITUACAO").AsString() == "P";
    }();
    // One pending request at a time: while the newest is "P", adding is off and deleting is on; in
    // any other state, or with an empty list, it is the reverse.
    b_adiciona_solicitacao->setEnabled(!pendente);
    b_exclui_solicitacao->setEnabled(pendente);
}

void TF_Entidade2_Cliente::habilitaBotoesDocumento() {
    if (!b_Registrar) return;
    // An empty or closed list counts as not delivered, which leaves both buttons enabled. Their
    // click handlers test for an empty list themselves and then do nothing.
    const bool entregue = Q_Documentacao.Active() && !Q_Documentacao.IsEmpty() &&
                          !Q_Documentacao.FieldByName("DATA_ENTREGA").AsString().empty();
    b_Registrar->setEnabled(!entregue);
    b_Exclui_Documento->setEnabled(!entregue);
}

// The query is closed before its parameter changes and opened again for the given company, so the
// flags always belong to that company. The panel follows them only while the entity is marked as a
// client.
void TF_Entidade2_Cliente::MostraCredito(int empresa) {
    Q_ValidaPanel.Close();
    Q_ValidaPanel.ParamByName("CODIGO_EMPRESA").AsInteger(empresa);
    Q_ValidaPanel.Open();
    if (Entidade().rbCliente->isChecked()) posicionaPainelCredito();
}

void TF_Entidade2_Cliente::SegueCredito() {
    // As the show's last step leaves an open page: the buttons by the requests and documents.
    if (habilitada_ == 1 && aprovacaoLimite()) {
        habilitaBotoesSolicitacao();
        habilitaBotoesDocumento();
    }
}

void TF_Entidade2_Cliente::MostraListasCredito() {
    const bool aprovacao = aprovacaoLimite();
    // A page not built yet needs no reload, since criaCredito opens the lists when it is made.
    // This saves two queries for clients whose credit page is never visited.
    if (aprovacao && Paginas->Construida(TbSCredito)) {
        ReabreLista(Q_Limite, "CLIENTE");
        ReabreLista(Q_Documentacao, "CLIENTE");
    }
    // The tab is set on both paths, so it disappears as well as appears with the configuration.
    // The buttons matter only when it is shown.
    PageControl1->setTabVisible(PageControl1->indexOf(TbSCredito), aprovacao);
    if (!aprovacao) return;
    habilitaBotoesSolicitacao();
    habilitaBotoesDocumento();
}

// Last step in showing the client's limit: it writes the state text, applies the rules of panel
// and page, and keeps the shown limit for later comparison. A client already being edited, or an
// empty query, skips the state text.
void TF_Entidade2_Cliente::MostraLimiteCredito() {
    auto f = [this](const char* c) -> db::Field& { return qryCliente.FieldByName(c); };
    if (!Editando() && !qryCliente.IsEmpty()) {
        // The state text is shown, not typed: "Grava" stays as the show left it.
        const bool grava = B_Grava->isEnabled();
        // The text is a field of the client's dataset, so the row has to be in edit state to
        // receive it. Entering that state may change the save button, which is why its state is
        // read before and put back after.
        qryCliente.Edit();
        const double limite = comoNumero(f("LIMITE_CREDITO").AsVariant());
        // A limit of 500 gives "Aprovado"; 0 or an empty limit gives "Pendente". In both cases the
        // limit can no longer be typed and is changed through a request. A negative limit leaves
        // text and controls alone.
        if (limite >= 0) {
            f("INFO_SITUACAO").AsString(limite > 0 ? "Aprovado" : "Pendente");
            DBE_LimiteCliente->setEnabled(false);
            B_SolicitarCredito->setEnabled(true);
        }
        B_Grava->setEnabled(grava);
    }
    // The controls' enabling of the show has run: the panel's and the page's own rules come last.
    const bool paginaLiberada =
        b_adiciona_solicitacao && (b_adiciona_solicitacao->isEnabled() || b_exclui_solicitacao->isEnabled());
    posicionaPainelCredito();
    // The request button is off only when state text, limit and adjusted limit are all empty; one
    // of them filled is enough to turn it on.
    B_SolicitarCredito->setEnabled(!(f("INFO_SITUACAO").IsNull() && f("LIMITE_CREDITO").IsNull() &&
                                     f("LIMITE_CREDITO_AJUSTADO").IsNull()));
    // With both add and delete disabled, the show has locked the page, and the rules are not
    // applied, as they always turn one of the two on.
    if (paginaLiberada && aprovacaoLimite()) {
        habilitaBotoesSolicitacao();
        habilitaBotoesDocumento();
    }
    // Taken at the very end, after the changes above, so that only what the user types afterwards
    // counts as a change. LimiteCreditoAlterado compares the field with `valorCreditoMostrado_`.
    GuardaValorCredito = DBE_LimiteCliente->text().toStdString();
    valorCreditoMostrado_ = f("LIMITE_CREDITO_AJUSTADO").AsVariant();
}
