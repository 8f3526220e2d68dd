// The client window's agents, network and block pages: the agent links without an exclusion
// (edited in the link window, removed by stamping them, revived instead of duplicated), the head
// office and branches found through the head-office CNPJ, and the block history.
#include <QHeaderView>

#include "framework/C_Global_Form5.h"
#include "framework/ListaAba.h"
#include "framework/Telas.h"
#include "framework/Transacao.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente_Agente.h"
#include "ledgerpatch/agents/U_Entidade2_Representante.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

#include "ui_U_Entidade2_Cliente_Agentes.h"
#include "ui_U_Entidade2_Cliente_Bloqueios.h"
#include "ui_U_Entidade2_Cliente_Rede.h"

// Prepares the link query, its write statements, its data source and its events; nothing is opened
// here. Edits are cached in the query and reach the database through Upd_ClienteRepresentante,
// whose statements name only link columns, so the trade name and the day and periodicity texts of
// the list are never sent. The events fill in a new link and check a row before it is posted, so
// the rules hold whichever window edits the query.
void TF_Entidade2_Cliente::montaAgentes() {
    db::Query& q = Q_ClienteRepresentante;
    q.Name = "Q_ClienteRepresentante";
    // The outer join keeps a link in the list even when its agent has no row in REPRESENTANTE; the
    // trade name and ID_ENTIDADE are then null. The WHERE makes both exclusion columns null in
    // whatever is read here, yet they have to stay selected: the removal writes them into the row
    // and the update statement takes them from there.
    q.SQL.setText(
        "SELECT /*PRG#4358*/ CR.ID_CLIENTE_REPRESENTANTE, CR.CODIGO_CLIENTE, CR.CODIGO_REPRESENTANTE,"
        " R.NOME_FANTASIA FANTASIA, CR.PERIODICIDADE_VISITA,"
        " DECODE(CR.PERIODICIDADE_VISITA, 'S', 'Semanal', 'B', 'Bi-Semanal', 'Q', 'Quinzenal', 'M', 'Mensal',"
        " 'D', 'Diário') DESCRICAO_PERIODICIDADE,"
        " CR.DIA_VISITA, CR.DIA_VISITA2, CR.DIA_MES_VISITA,"
        " DECODE(CR.DIA_VISITA, 1, 'Domingo', 2, 'Segunda', 3, 'Terça', 4, 'Quarta', 5, 'Quinta', 6, 'Sexta',"
        " 7, 'Sábado') DESC_DIA_VISITA,"
        " DECODE(CR.DIA_VISITA2, 1, 'Domingo', 2, 'Segunda', 3, 'Terça', 4, 'Quarta', 5, 'Quinta', 6, 'Sexta',"
        " 7, 'Sábado') DESC_DIA_VISITA2,"
        " CR.ROTA_VISITA, CR.SEQUENCIA_VISITA, CR.MEDIA_COMPRA, CR.LIMITE_PEDIDO, R.ID_ENTIDADE, CR.DATA_EXCLUSAO,"
        " CR.USUARIO_EXCLUSAO"
        " FROM MERIX_FIN.CLIENTE_REPRESENTANTE CR LEFT JOIN MERIX_FIN.REPRESENTANTE R"
        " ON R.CODIGO_REPRESENTANTE = CR.CODIGO_REPRESENTANTE"
        " WHERE CR.CODIGO_CLIENTE = :CODIGO_CLIENTE AND CR.DATA_EXCLUSAO IS NULL ORDER BY CR.ID_CLIENTE_REPRESENTANTE");
    // With cached updates a Post changes only the local row; nothing is sent until ApplyUpdates,
    // which runs the statement of Upd_ClienteRepresentante that fits the change.
    q.CachedUpdates = true;
    q.RequestLive = true;
    q.UpdateObject = &Upd_ClienteRepresentante;
    Upd_ClienteRepresentante.InsertSQL.setText(
        "INSERT INTO MERIX_FIN.CLIENTE_REPRESENTANTE (ID_CLIENTE_REPRESENTANTE, CODIGO_CLIENTE, CODIGO_REPRESENTANTE,"
        " PERIODICIDADE_VISITA, DIA_VISITA, DIA_VISITA2, DIA_MES_VISITA, ROTA_VISITA, SEQUENCIA_VISITA, MEDIA_COMPRA,"
        " LIMITE_PEDIDO, ATUALIZADO) VALUES (:ID_CLIENTE_REPRESENTANTE, :CODIGO_CLIENTE, :CODIGO_REPRESENTANTE,"
        " :PERIODICIDADE_VISITA, :DIA_VISITA, :DIA_VISITA2, :DIA_MES_VISITA, :ROTA_VISITA, :SEQUENCIA_VISITA,"
        " :MEDIA_COMPRA, :LIMITE_PEDIDO, '1')");
    // The removal goes through this statement too, which is why it sets the exclusion columns; an
    // ordinary edit writes them back as null. The client and agent codes are not set, so an edit
    // changes the visit plan and the amounts of a link, not whom it joins. The row is found by the
    // id it was read with.
    Upd_ClienteRepresentante.ModifySQL.setText(
        "UPDATE MERIX_FIN.CLIENTE_REPRESENTANTE SET PERIODICIDADE_VISITA = :PERIODICIDADE_VISITA,"
        " DIA_VISITA = :DIA_VISITA, DIA_VISITA2 = :DIA_VISITA2, DIA_MES_VISITA = :DIA_MES_VISITA,"
        " ROTA_VISITA = :ROTA_VISITA, SEQUENCIA_VISITA = :SEQUENCIA_VISITA, MEDIA_COMPRA = :MEDIA_COMPRA,"
        " LIMITE_PEDIDO = :LIMITE_PEDIDO, DATA_EXCLUSAO = :DATA_EXCLUSAO, USUARIO_EXCLUSAO = :USUARIO_EXCLUSAO,"
        " ATUALIZADO = '1' WHERE ID_CLIENTE_REPRESENTANTE = :OLD_ID_CLIENTE_REPRESENTANTE");
    Upd_ClienteRepresentante.DeleteSQL.setText(
        "DELETE FROM MERIX_FIN.CLIENTE_REPRESENTANTE WHERE ID_CLIENTE_REPRESENTANTE = :OLD_ID_CLIENTE_REPRESENTANTE");
    DS_ClienteRepresentante = new ui::TDataSource("DS_ClienteRepresentante", this);
    DS_ClienteRepresentante->setDataSet(&q);
    // The fields can be formatted once the query is open, so the format is set again at each
    // opening.
    q.AfterOpen = [this](db::Dataset&) {
        for (const char* c : {"LIMITE_PEDIDO", "MEDIA_COMPRA"})
            Q_ClienteRepresentante.FieldByName(c).DisplayFormat = "###,###,##0.00";
    };
    // Gives a new link its key and its client before the user sees it. The client code is copied
    // from the current row of qryCliente, so that row must already have its code.
    q.OnNewRecord = [this](db::Dataset&) {
        db::Query& n = Q_ClienteRepresentante;
        n.FieldByName("ID_CLIENTE_REPRESENTANTE").AsFloat(U_MERIX::ProximoSequencial("MERIX_FIN.SQ_CLIENTE_REPRESENTANTE"));
        n.FieldByName("CODIGO_CLIENTE").AsVariant(qryCliente.FieldByName("CODIGO_CLIENTE").AsVariant());
        n.FieldByName("PERIODICIDADE_VISITA").AsString("S");
        // The text is normally worked out by the SELECT, which has not run for a new row, so it is
        // set by hand and must agree with the 'S' above.
        n.FieldByName("DESCRICAO_PERIODICIDADE").AsString("Semanal");
        n.FieldByName("MEDIA_COMPRA").AsFloat(0);
        n.FieldByName("LIMITE_PEDIDO").AsFloat(0);
    };
    // The day names the window offers become the stored day numbers (Sunday is 1).
    q.BeforePost = [this](db::Dataset&) {
        // The position gives the number, so the order must not change, and the spelling, accents
        // included, must match the DECODE texts of the query. "Terça" is found at i = 2 and stored
        // as 3, the number DECODE turns back into "Terça".
        static const char* const nomes[] = {"Domingo", "Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado"};
        // Both visit days go through the same conversion, each from its text field to its number
        // field. This runs for edits as well as for new links.
        for (auto [nome, numero] : {std::pair{"DESC_DIA_VISITA", "DIA_VISITA"}, {"DESC_DIA_VISITA2", "DIA_VISITA2"}}) {
            db::Query& n = Q_ClienteRepresentante;
            const std::string dia = n.FieldByName(nome).AsString();
            // Any other text leaves the number as it is (a day the periodicity drops is cleared
            // with its name by the link window).
            for (int i = 0; i < 7; ++i)
                if (dia == nomes[i]) n.FieldByName(numero).AsInteger(i + 1);
        }
        // One active link per agent: an agent that serves the client already, also through a link
        // another workstation stored since the list was read, is not linked a second time.
        db::Query& n = Q_ClienteRepresentante;
        // Edits stop here, among them the removal, which posts a row in edit state. The agent is
        // checked only when a link is being added.
        if (n.State() != db::dsInsert) return;
        if (!AgenteJaVinculado(n.FieldByName("CODIGO_CLIENTE").AsVariant(), n.FieldByName("CODIGO_REPRESENTANTE").AsVariant(),
                               n.FieldByName("ID_CLIENTE_REPRESENTANTE").AsVariant()))
            return;
        ui::Messages::MessageBox("Este agente já está vinculado a este cliente!", ui::Application::instance().Title,
                                 ui::MB_OK | ui::MB_ICONERROR);
        // The link window may not exist, and a hidden or disabled edit cannot take the focus, so
        // the pointer is tested first and then the edit's state.
        if (auto* a = F_Entidade2_Cliente_Agente; a && a->DBEdit1->isVisible() && a->DBEdit1->isEnabled())
            a->DBEdit1->setFocus(Qt::OtherFocusReason);
        // Stops the Post from within its own event, so the row stays in insert state and another
        // agent can be chosen.
        ui::Abort();
    };
}

// Tells whether the client has an active link to the agent, asking the database rather than the
// open list, which may be out of date. The link whose id is in exceto does not count. A null
// exceto leaves none out: NVL turns it into -1, whereas a comparison with null is never true in
// SQL and would make the query find nothing.
bool TF_Entidade2_Cliente::AgenteJaVinculado(const db::Value& cliente, const db::Value& agente, const db::Value& exceto) {
    db::Query q;
    q.SQL.setText(
        "SELECT 1 FROM MERIX_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE = :CLIENTE AND CODIGO_REPRESENTANTE = :AGENTE"
        " AND DATA_EXCLUSAO IS NULL AND ID_CLIENTE_REPRESENTANTE <> NVL(:EXCETO, -1)");
    q.ParamByName("CLIENTE").AsVariant(cliente);
    q.ParamByName("AGENTE").AsVariant(agente);
    q.ParamByName("EXCETO").AsVariant(exceto);
    q.Open();
    return !q.Eof();
}

// Brings back a removed link in place of the one being added. True means that the insertion was
// cancelled, the old link is active again and the list was reopened, so the caller no longer has a
// new row to fill in. False leaves the query as it was: it was not inserting, the agent is already
// linked, or there is no removed link.
bool TF_Entidade2_Cliente::AtualizaDataExclusaoAgente(double p_codigo_cliente, double p_codigo_representante) {
    if (Q_ClienteRepresentante.State() != db::dsInsert) return false;
    // A removed link is not revived beside an active one: the save then refuses the agent.
    if (AgenteJaVinculado(db::Value(p_codigo_cliente), db::Value(p_codigo_representante), db::Value())) return false;
    db::Query busca;
    // The highest id comes first and only that row is used. If links 12 and 31 to the same agent
    // were both removed, 31 is revived and 12 stays removed.
    busca.SQL.setText(
        "SELECT /*PRG#4358*/ ID_CLIENTE_REPRESENTANTE FROM MERIX_FIN.CLIENTE_REPRESENTANTE"
        " WHERE CODIGO_CLIENTE = :CLIENTE AND CODIGO_REPRESENTANTE = :AGENTE AND DATA_EXCLUSAO IS NOT NULL"
        " ORDER BY ID_CLIENTE_REPRESENTANTE DESC");
    busca.ParamByName("CLIENTE").AsFloat(p_codigo_cliente);
    busca.ParamByName("AGENTE").AsFloat(p_codigo_representante);
    busca.Open();
    if (busca.Eof()) return false;
    // The id is copied out before the query that holds it is closed.
    const db::Value id = busca.Fields(0).AsVariant();
    busca.Close();
    // The half-filled new row is dropped before the old link is touched; otherwise it could still
    // be posted as a second link to the agent.
    Q_ClienteRepresentante.Cancel();
    // Only the exclusion columns are cleared, so the link returns with the visit plan, average
    // purchase and order limit it had when it was removed. The update goes straight to the table,
    // past the cache of the list.
    fw::EmTransacao([&] {
        db::Query u;
        u.SQL.setText(
            "UPDATE /*PRG#4358*/ MERIX_FIN.CLIENTE_REPRESENTANTE SET DATA_EXCLUSAO = NULL, USUARIO_EXCLUSAO = NULL"
            " WHERE ID_CLIENTE_REPRESENTANTE = :ID");
        u.ParamByName("ID").AsVariant(id);
        u.ExecSQL();
    });
    // The list was read while the link was still excluded, so it shows the link only after a new
    // read.
    ReabreLista(Q_ClienteRepresentante);
    return true;
}

// Makes the data sources of the network and block pages. They have to exist before criaRede and
// criaBloqueios, which hand them to their grids.
void TF_Entidade2_Cliente::montaPaginasAgentes() {
    dsFilial = new ui::TDataSource("dsFilial", this);
    dsFilial->setDataSet(&qryFilial);
    DS_Bloqueio = new ui::TDataSource("DS_Bloqueio", this);
    DS_Bloqueio->setDataSet(&Q_Bloqueio);
}

// Builds the agents page inside its tab. The local form object only carries pointers to widgets
// that belong to the tab, so those needed later are copied into members before it goes away.
void TF_Entidade2_Cliente::criaAgentes() {
    Ui::TF_Entidade2_Cliente_Agentes tela;
    tela.setupUi(TbsCliente_Repres);
    DBGrid1 = tela.DBGrid1;
    SpeedButton1 = tela.SpeedButton1;
    SpeedButton3 = tela.SpeedButton3;
    SpeedButton8 = tela.SpeedButton8;
    SpeedButton17 = tela.SpeedButton17;
    // The list may have been opened before its page was built; it is then used as it is and not
    // read twice.
    if (!Q_ClienteRepresentante.Active()) ReabreLista(Q_ClienteRepresentante);
    GradeSomenteLeitura(DBGrid1, DS_ClienteRepresentante,
                        {{"CODIGO_REPRESENTANTE", "Código", 55}, {"FANTASIA", "Fantasia", 185}, {"ROTA_VISITA", "Rota", 45},
                         {"SEQUENCIA_VISITA", "Seq. Visita", 70}, {"DESCRICAO_PERIODICIDADE", "Periodicidade", 90},
                         {"DESC_DIA_VISITA", "Dia Semana", 80}, {"DESC_DIA_VISITA2", "Dia Semana 2", 85},
                         {"DIA_MES_VISITA", "Dia do Mês", 65}});
    SpeedButton1->OnClick = [this] { SpeedButton1Click(); };
    SpeedButton8->OnClick = [this] { SpeedButton8Click(); };
    SpeedButton3->OnClick = [this] { SpeedButton3Click(); };
    SpeedButton17->OnClick = [this] { SpeedButton17Click(); };
    PopupMenu3 = ui::component<ui::TPopupMenu>(this, "PopupMenu3");
    // Each menu item is tied to the button that does the same work, and a double click on the grid
    // acts as the modify button, so the permission checks in the click methods cover these routes
    // as well.
    fw::LigaListaAba({.grade = DBGrid1,
                      .menu = PopupMenu3,
                      .itens = {{"Adiciona1", "Adiciona", fw::AtalhoAdiciona(), SpeedButton1},
                                {"Modifica1", "Modifica", fw::AtalhoModifica(), SpeedButton8},
                                {"Exclui1", "Exclui", fw::AtalhoExclui(), SpeedButton3}},
                      .duploClique = SpeedButton8});
}

// Builds the network page: the head office above, from dsMatriz, and the branches in the grid
// below, from dsFilial. The head-office CNPJ is shown here but cannot be edited.
void TF_Entidade2_Cliente::criaRede() {
    Ui::TF_Entidade2_Cliente_Rede tela;
    tela.setupUi(tsRede);
    fw::RotulosSeguemCampos(tsRede);
    dbgRede = tela.dbgRede;
    tela.dbtNomeMatriz->setDataSource(dsMatriz);
    tela.dbtNomeMatriz->setDataField("NOME");
    tela.dbeCNPJMatrizRede->setDataSource(dsMatriz);
    tela.dbeCNPJMatrizRede->setDataField("CGC_MATRIZ");
    tela.dbeCNPJMatrizRede->ReadOnly = true;
    GradeSomenteLeitura(dbgRede, dsFilial,
                        {{"CPF_CNPJ", "CNPJ", 130}, {"NOME", "Razão Social", 300}, {"FANTASIA", "Nome de Fantasia", 220}});
    dbgRede->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The document's caption of the client's legal form, as the row's opening set it.
    if (!tituloDocumento_.isEmpty()) {
        // Index 0 is the CPF_CNPJ column, so that column must stay first in the list above.
        dbgRede->Columns()[0].Title = tituloDocumento_;
        dbgRede->columnsChanged();
    }
}

// Builds the block history page, opening its query only when nothing has opened it yet. The grid
// is for reading alone.
void TF_Entidade2_Cliente::criaBloqueios() {
    Ui::TF_Entidade2_Cliente_Bloqueios tela;
    tela.setupUi(TsHitorico_Bloqueio);
    DBGrid2 = tela.DBGrid2;
    if (!Q_Bloqueio.Active()) ReabreLista(Q_Bloqueio);
    GradeSomenteLeitura(DBGrid2, DS_Bloqueio,
                        {{"DATA", "Data", 120}, {"MOTIVO", "Motivo", 320}, {"DESCRICAO_TIPO", "Tipo", 100}, {"USUARIO", "Usuário", 90}});
}

void TF_Entidade2_Cliente::SpeedButton1Click() {
    if (!Entidade().Verifica_Permissao_Manutencao_Agente()) ui::Abort();
    // A link needs the code of a stored client, so a pending client row is saved first and the
    // link window opens only if that succeeded. The list is read again in either case.
    if (fw::GravaPrimeiro(qryCliente, [this] { return SalvaClienteAntes(); }, fw::SeFalhar::Para, true))
        JanelaAgente().NovoRegistro(Q_ClienteRepresentante);
    ReabreLista(Q_ClienteRepresentante);
}

void TF_Entidade2_Cliente::SpeedButton8Click() {
    if (!Entidade().Verifica_Permissao_Manutencao_Agente()) ui::Abort();
    if (Q_ClienteRepresentante.IsEmpty()) return;
    JanelaAgente().AlteraRegistro(Q_ClienteRepresentante);
}

// Removes the selected link by stamping it with a date and a user. The permission is checked
// before the question is asked, and any answer but yes leaves the link untouched.
void TF_Entidade2_Cliente::SpeedButton3Click() {
    if (!Entidade().Verifica_Permissao_Manutencao_Agente()) ui::Abort();
    db::Query& q = Q_ClienteRepresentante;
    if (q.IsEmpty()) return;
    if (ui::Messages::MessageDlg("Deseja excluir registro?", ui::MsgDlgType::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    // Date and user come from the database, so the stamp follows the server's clock and the
    // session's user, not the workstation.
    db::Query servidor("Data_Base");
    servidor.SQL.Add("Select SYSDATE, USER From Dual");
    servidor.Open();
    // A link is never deleted: it keeps who removed it and when.
    fw::EmTransacao(q.database(), [&] {
        q.Edit();
        q.FieldByName("DATA_EXCLUSAO").AsVariant(servidor.Fields(0).AsVariant());
        q.FieldByName("USUARIO_EXCLUSAO").AsVariant(servidor.Fields(1).AsVariant());
        q.Post();
        q.ApplyUpdates();
    });
    // The cached change is dropped only after the transaction went through. The new read then
    // leaves the link out, since its exclusion date is no longer null.
    q.CommitUpdates();
    ReabreLista(q);
}

// Shows the agent of the selected link for reading only. The agent window works over the entity
// window, which is moved to the agent's entity for that time and brought back to the client's at
// the end. Both ids are read before the first move.
void TF_Entidade2_Cliente::SpeedButton17Click() {
    if (Q_ClienteRepresentante.IsEmpty()) return;
    TF_Entidade2_Detalhe& d = Entidade();
    const double agente = Q_ClienteRepresentante.FieldByName("ID_ENTIDADE").AsFloat();
    const double cliente = qryCliente.FieldByName("ID_ENTIDADE").AsFloat();
    // Whatever happens in the agent's window, the entity window ends on this client's entity.
    struct VoltaAoCliente {
        TF_Entidade2_Detalhe& d;
        double id;
        // A destructor must not let an exception out, since that would end the program, so a
        // failure to return to the client is reported here instead.
        ~VoltaAoCliente() {
            try {
                d.PreparaDetalhe(id, false);
            } catch (...) {
                ui::reportCurrentException();
            }
        }
    } volta{d, cliente};
    // The guard above exists already, so the return also happens when this call fails. Being
    // declared before janela, it is destroyed after it: the agent window is released first and the
    // entity window moves back afterwards.
    d.PreparaDetalhe(agente, false);
    fw::JanelaTemporaria<TF_Entidade2_Representante, fw::Liberacao::Free> janela(
        F_Entidade2_Representante, new TF_Entidade2_Representante(this, &d));
    TF_Entidade2_Representante* r = F_Entidade2_Representante;
    // Read-only: every control off but "Sair", also after the window's own show step.
    auto somenteLeitura = [r] {
        // This switches off the exit button along with the rest, so the next line must follow it,
        // or the window would offer no button to leave by.
        U_MERIX::HabilitaControles(r, false);
        r->B_Sair->setEnabled(true);
    };
    auto mostra = r->OnShow;
    // The earlier handler is kept and run first, because what it does on showing may enable
    // controls again; the lock has to come last.
    r->OnShow = [mostra, somenteLeitura] {
        if (mostra) mostra();
        somenteLeitura();
    };
    somenteLeitura();
    r->ShowModal();
}
