// The agent window's "Preferências" tab: sales modes, discounts, collection, pocket password, order
// surcharge, account, cost object, campaign, and the agent's grouping (wholesale or retail).
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

#include "framework/Telas.h"
#include "framework/Transacao.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/agents/U_Entidade2_Representante.h"
#include "ledgerpatch/entities/Pesquisas.h"
#include "platform/ui/Messages.h"

#include "ui_U_Entidade2_Representante_Preferencias.h"

// Lays out the tab from its generated form, binds the controls to dsRepresentante and adds the
// numbering group and the lower page control. The tela object is only a holder of pointers: the
// widgets belong to Preferencias and outlive it, and those needed later are copied into members.
void TF_Entidade2_Representante::CriaPreferencias() {
    Ui::TF_Entidade2_Representante_Preferencias tela;
    tela.setupUi(Preferencias);
    fw::RotulosSeguemCampos(Preferencias);
    DBEdit19 = tela.DBEdit19;
    b_conta = tela.b_conta;
    dbObjCusto = tela.dbObjCusto;
    b_objCusto = tela.b_objCusto;
    DBEdit6 = tela.DBEdit6;
    dbeSenhaPocket = tela.dbeSenhaPocket;
    gbContabilidade = tela.gbContabilidade;
    gbAcrescimo = tela.gbAcrescimo;
    rgTipoAgente = tela.rgTipoAgente;

    // The three choices carry no text of their own. What counts is the position: the second
    // button, for example, stores "TE" in VENDA_PADRAO.
    tela.dbrgVendaPadrao->setItems({QString(), QString(), QString()});
    tela.dbrgVendaPadrao->setValues({"BA", "TE", "VI"});
    tela.dbrgAcessarCobranca->setItems({QStringLiteral("Permitir"), QStringLiteral("Não permitir")});
    // Values pair with items by position, so the first item, "Permitir", stores "1". Reordering
    // one list without the other would reverse the meaning.
    tela.dbrgAcessarCobranca->setValues({"1", "0"});
    for (auto [r, campo] : {std::pair{tela.dbrgVendaPadrao, "VENDA_PADRAO"}, std::pair{tela.dbrgAcessarCobranca, "ACESSAR_COBRANCA"}}) {
        r->setDataSource(dsRepresentante);
        r->setDataField(campo);
    }
    for (auto [c, campo] : {std::pair{tela.dbckVendaBalcao, "VENDA_BALCAO"}, std::pair{tela.dbckVendaTelefone, "VENDA_TELEFONE"},
                            std::pair{tela.dbckVendaVisita, "VENDA_VISITA"},
                            std::pair{tela.dbckDescontoPromocional, "DESCONTO_PROMOCIONAL"},
                            std::pair{tela.dbckAbatimentoAutomatico, "ABATIMENTO_AUTOMATICO_TIT"},
                            std::pair{tela.dbckParticipaCampanha, "PARTICIPA_CAMPANHA_VENDA"}}) {
        c->ValueChecked = "1";
        c->ValueUnchecked = "0";
        c->setDataSource(dsRepresentante);
        c->setDataField(campo);
    }
    for (auto [e, campo] : {std::pair{DBEdit19, "NUMERO_CONTA"}, std::pair{dbObjCusto, "CODIGO_OBJETO_CUSTO"},
                            std::pair{DBEdit6, "PERCENTUAL_LIMITE_PEDIDO"}, std::pair{dbeSenhaPocket, "SENHA_POCKET"}}) {
        e->setDataSource(dsRepresentante);
        e->setDataField(campo);
    }
    for (auto [t, campo] : {std::pair{tela.DBText8, "DESCRICAO_CONTA"}, std::pair{tela.DBText9, "DESCRICAO_OBJ_CUSTO"}}) {
        t->setDataSource(dsRepresentante);
        t->setDataField(campo);
    }
    DBEdit19->OnExit = [this] { DBEdit19Exit(); };
    dbObjCusto->OnExit = [this] { dbObjCustoExit(); };
    rgTipoAgente->setItems({QStringLiteral("Atacado"), QStringLiteral("Varejo")});
    rgTipoAgente->setColumns(2);
    rgTipoAgente->OnClick = [this] { rgTipoAgenteClick(); };

    // Shared steps of the two searches: focus the edit, run the search, write the choice into the
    // field. The exit handler goes along so that the description follows the new code.
    auto escolhe = [this](ui::TDBEdit* edit, const char* campo, const std::string& sql, int padrao,
                          std::function<void()> saida) {
        edit->setFocus(Qt::OtherFocusReason);
        EscreveEscolha(edit, campo, entidade::PesquisaGlobal2(sql, 1, padrao, 1), saida);
    };
    // escolhe is captured by copy because it is a local of this method and the click comes after
    // the method has returned.
    b_conta->OnClick = [this, escolhe] {
        // Offers only active accounts for which possui_filhos returns 0. DBEdit19Exit also looks
        // for active accounts only, so an account picked here can be found there.
        escolhe(DBEdit19, "NUMERO_CONTA",
                "SELECT DISTINCT conta \"Conta\", classificacao \"Classificação\", Descricao \"Descrição\""
                "  FROM Merix_Fis.Conta_Contabil"
                " WHERE merix_fis.pkg_conta_contabil.possui_filhos(codigo_conta_contabil) = 0 AND ativa = 1"
                " ORDER BY classificacao",
                3, [this] { DBEdit19Exit(); });
    };
    b_objCusto->OnClick = [this, escolhe] {
        escolhe(dbObjCusto, "CODIGO_OBJETO_CUSTO",
                "SELECT codigo_objeto_custo \"Código\", Descricao \"Descrição\" FROM merix_ger.objeto_custo"
                " ORDER BY codigo_objeto_custo",
                3, [this] { dbObjCustoExit(); });
    };
    // The account's search answers F3 in the surcharge and pocket password edits as well.
    for (ui::TDBEdit* e : {DBEdit19, DBEdit6, dbeSenhaPocket}) ui::setSearchButton(e, b_conta);
    ui::setSearchButton(dbObjCusto, b_objCusto);

    // A third row: the cost object beside the order numbering, so the account and the surcharge
    // keep the second row to themselves.
    auto* hlLinha3 = new QHBoxLayout;
    // removeWidget takes the group out of the row without deleting it, so it can be placed in the
    // new one.
    tela.hlLinha2->removeWidget(tela.gbObjetoCusto);
    hlLinha3->addWidget(tela.gbObjetoCusto, 0, Qt::AlignTop);
    // The stretch has to be in place before CriaNumeracao is called, because that method inserts
    // its group in front of the layout's last item.
    hlLinha3->addStretch(1);
    tela.vlTopo->addLayout(hlLinha3);
    tela.vlTopo->setSpacing(2);
    CriaNumeracao(hlLinha3);

    // The lists of the lower part.
    PageControl2 = ui::component<ui::TPageControl>(Preferencias, "PageControl2");
    Preferencias->layout()->addWidget(PageControl2);
    PageControl2->setMinimumHeight(120);
    for (auto [nome, titulo] : {std::pair{"tsCategoriaPedido", "Categoria Pedido"}, std::pair{"tsLinhas", "Linhas"},
                                std::pair{"tsTabelasPreco", "Tabelas de Preço"},
                                std::pair{"tsCondicoesPagamento", "Condições de Pagamento"},
                                std::pair{"tsRegioesVenda", "Regiões de Venda"}, std::pair{"tsEspeciePagamento", "Espécie Pagamento"},
                                std::pair{"tsCotas", "Cotas"}}) {
        ui::TTabSheet* t = PageControl2->addSheet(nome, QString::fromUtf8(titulo));
        // The name is turned into a std::string because comparing two char pointers would compare
        // addresses and not text.
        if (std::string(nome) == "tsCotas") tsCotas = t;
    }
}

// Refreshes the account's description from the code just typed or picked. Outside an edit the row
// must not be touched, so leaving the field while browsing does nothing.
void TF_Entidade2_Representante::DBEdit19Exit() {
    if (!Editando()) return;
    qryRepresentante.FieldByName("DESCRICAO_CONTA")
        .AsVariant(U_MERIX::BuscaCampo("merix_fis.conta_contabil", "descricao", "conta", "ativa = 1",
                                       qryRepresentante.FieldByName("NUMERO_CONTA").AsVariant()));
}

// Works as the account's handler does, for the cost object: the description is looked up again
// only while the agent is being edited.
void TF_Entidade2_Representante::dbObjCustoExit() {
    if (!Editando()) return;
    qryRepresentante.FieldByName("DESCRICAO_OBJ_CUSTO")
        .AsVariant(U_MERIX::BuscaCampo("merix_ger.objeto_custo", "descricao", "codigo_objeto_custo", "",
                                       qryRepresentante.FieldByName("CODIGO_OBJETO_CUSTO").AsVariant()));
}

// Shows the order surcharge only to a database user whose employee row has the flag set to 1. A
// user without an employee row finds no record and is treated like one without the flag.
void TF_Entidade2_Representante::AjustaAcrescimoPedido() {
    db::Query q("Data_Base");
    q.SQL.Add(
        "SELECT /* PRG #4379 */ f.visualiza_perc_limite_pedido FROM merix_rh.funcionario f"
        " WHERE f.username = user AND f.visualiza_perc_limite_pedido = 1");
    q.Open();
    const bool ve = !q.IsEmpty();
    gbAcrescimo->setVisible(ve);
    // The accounting group is 325 wide beside the surcharge and grows to 749 when the surcharge is
    // hidden.
    gbContabilidade->setFixedWidth(ve ? 325 : 749);
}

// Shows the agent's stored grouping in the radio group. The query is open only for this one read.
void TF_Entidade2_Representante::CarregaAgrupamento() {
    Q_Agrupamento_Agente.Close();
    // An agent that has no code yet is looked up as 0 and not as Null.
    Q_Agrupamento_Agente.ParamByName("CODIGO_REPRESENTANTE")
        .AsVariant(CodigoRepresentante().isNull() ? db::Value(0.0) : CodigoRepresentante());
    Q_Agrupamento_Agente.Open();
    // Showing the stored choice is not a click: nothing is written.
    const auto onClick = std::move(rgTipoAgente->OnClick);
    // A moved-from std::function may still hold something, so the handler is cleared explicitly
    // before the index is set.
    rgTipoAgente->OnClick = nullptr;
    // An agent without a grouping row shows "Atacado", index 0. A stored 1 shows "Varejo".
    rgTipoAgente->setItemIndex(Q_Agrupamento_Agente.IsEmpty() ? 0 : int(Q_Agrupamento_Agente.FieldByName("TIPO_AGRUPAMENTO").AsFloat()));
    rgTipoAgente->OnClick = onClick;
    Q_Agrupamento_Agente.Close();
}

// Stores the grouping as soon as it is clicked, apart from the agent's own edit. PreparaLista
// comes first because the row refers to the agent by its code.
void TF_Entidade2_Representante::rgTipoAgenteClick() {
    if (!PreparaLista()) return;
    const int indice = rgTipoAgente->ItemIndex();
    // With nothing selected the index is neither 0 nor 1, and nothing is written.
    if (indice != 0 && indice != 1) return;
    // The grouping row alone, committed at once.
    fw::EmTransacao([&] {
    db::Query q("Data_Base");
    // Update first, insert only if no row was updated: the first choice for an agent creates its
    // row and later ones change it. Both happen in one block on the server. TIPO and CODIGO each
    // occur twice in the text but are bound once by name.
    q.SQL.Add("BEGIN");
    q.SQL.Add("  UPDATE MERIX_VEN.AGRUPAMENTO_AGENTE SET TIPO_AGRUPAMENTO = :TIPO WHERE CODIGO_REPRESENTANTE = :CODIGO;");
    q.SQL.Add("  IF SQL%ROWCOUNT = 0 THEN");
    q.SQL.Add("    INSERT INTO MERIX_VEN.AGRUPAMENTO_AGENTE (ID_AGRUPAMENTO_AGENTE, CODIGO_REPRESENTANTE, TIPO_AGRUPAMENTO)");
    q.SQL.Add("    VALUES (MERIX_VEN.SQ_AGRUPAMENTO_AGENTE.NEXTVAL, :CODIGO, :TIPO);");
    q.SQL.Add("  END IF;");
    q.SQL.Add("END;");
    // The radio index itself is stored, and CarregaAgrupamento reads it back as an index, so the
    // order of the items must not change.
    q.ParamByName("TIPO").AsInteger(indice);
    q.ParamByName("CODIGO").AsVariant(CodigoRepresentante());
    q.ExecSQL();
    });
}

// Builds the order numbering group and its dataset. Rows are typed straight into a small control
// grid, posted when the focus leaves it, and written to the database by AfterPost.
void TF_Entidade2_Representante::CriaNumeracao(QBoxLayout* onde) {
    db::Query& q = Q_Numeracao_Pedidos;
    q.Name = "Q_Numeracao_Pedidos";
    q.SQL.Add(
        "SELECT /* PRG #4379 */ ID_PEDIDO_CONTROLE_NUMERO, CODIGO_REPRESENTANTE, SEQUENCIAL_GRUPO, VALOR_LIMITE, ULTIMO_PEDIDO"
        "  FROM MERIX_VEN.PEDIDO_CONTROLE_NUMERO WHERE CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE"
        " ORDER BY ID_PEDIDO_CONTROLE_NUMERO");
    // With cached updates a Post reaches only the cache. The table changes when AfterPost calls
    // ApplyUpdates.
    q.CachedUpdates = true;
    UPD_Numeracao_Pedidos.InsertSQL.setText(
        "INSERT INTO MERIX_VEN.PEDIDO_CONTROLE_NUMERO (ID_PEDIDO_CONTROLE_NUMERO, CODIGO_REPRESENTANTE, SEQUENCIAL_GRUPO,"
        " VALOR_LIMITE, ULTIMO_PEDIDO) VALUES (:ID_PEDIDO_CONTROLE_NUMERO, :CODIGO_REPRESENTANTE, :SEQUENCIAL_GRUPO,"
        " :VALOR_LIMITE, :ULTIMO_PEDIDO)");
    UPD_Numeracao_Pedidos.ModifySQL.setText(
        "UPDATE MERIX_VEN.PEDIDO_CONTROLE_NUMERO SET SEQUENCIAL_GRUPO = :SEQUENCIAL_GRUPO, VALOR_LIMITE = :VALOR_LIMITE,"
        " ULTIMO_PEDIDO = :ULTIMO_PEDIDO WHERE ID_PEDIDO_CONTROLE_NUMERO = :OLD_ID_PEDIDO_CONTROLE_NUMERO");
    UPD_Numeracao_Pedidos.DeleteSQL.setText(
        "DELETE FROM MERIX_VEN.PEDIDO_CONTROLE_NUMERO WHERE ID_PEDIDO_CONTROLE_NUMERO = :OLD_ID_PEDIDO_CONTROLE_NUMERO");
    q.UpdateObject = &UPD_Numeracao_Pedidos;
    // Labels and format are set on each opening, when the fields are there to be found.
    q.AfterOpen = [](db::Dataset& ds) {
        // The batch is the numbering's "Lote": the dataset calls the field so in every message.
        ds.FieldByName("SEQUENCIAL_GRUPO").DisplayLabel = "Lote";
        ds.FieldByName("VALOR_LIMITE").DisplayLabel = "Limite";
        ds.FieldByName("ULTIMO_PEDIDO").DisplayLabel = "Último Pedido";
        ds.FieldByName("VALOR_LIMITE").DisplayFormat = ",0.00;-,0.00";
    };
    q.AfterInsert = [this](db::Dataset& ds) {
        // Key and agent are filled in at once, so the clerk has only the three visible fields to
        // type. The sequence number is used up even if the row is then cancelled.
        ds.FieldByName("ID_PEDIDO_CONTROLE_NUMERO").AsFloat(U_MERIX::ProximoSequencial("Merix_Ven.Sq_Pedido_Controle_numero"));
        ds.FieldByName("CODIGO_REPRESENTANTE").AsVariant(CodigoRepresentante());
    };
    // A posted row is written at once, in a transaction of its own; a refused one goes back to
    // editing with what was typed.
    q.AfterPost = [this](db::Dataset&) {
        try {
            // ApplyUpdates runs inside the transaction, and the cache is marked as written only
            // after the transaction has succeeded. Calling CommitUpdates earlier would lose the
            // pending row if the database refused it.
            fw::EmTransacao([&] { Q_Numeracao_Pedidos.ApplyUpdates(); });
        } catch (...) {
            if (Q_Numeracao_Pedidos.UpdatesPending()) Q_Numeracao_Pedidos.Edit();
            // Rethrown so that whoever called Post learns of the failure and the lines below are
            // skipped.
            throw;
        }
        Q_Numeracao_Pedidos.CommitUpdates();
        // After a row has been written, adding is switched off until ExcluiNumeracao enables it
        // again.
        btnAdicionaNumeracao->setEnabled(false);
    };
    auto* ds = new ui::TDataSource("dsNumeracaoPedidos", this, &q);

    auto* grupo = ui::component<ui::TGroupBox>(Preferencias, "gbNumeracaoPedidos");
    grupo->setTitle(QStringLiteral("Numeração dos Pedidos"));
    auto* linha = new QHBoxLayout(grupo);
    linha->setContentsMargins(4, 2, 4, 2);
    DBCtrlGrid1 = ui::component<ui::TDBCtrlGrid>(grupo, "DBCtrlGrid1");
    DBCtrlGrid1->setRowCount(2);
    DBCtrlGrid1->setPanelSize(313, 40);
    struct Campo {
        const char* nome;
        const char* campo;
        const char* rotulo;
        int x, largura;
    };
    // Positions are within the 313 by 40 panel. "Lote" runs from 4 to 74, "Limite" from 80 to 190
    // and "Último Pedido" from 196 to 306. The label takes 15 in height and the edit 23, together
    // 38.
    for (const Campo& c : {Campo{"dbeLote", "SEQUENCIAL_GRUPO", "Lote", 4, 70}, Campo{"dbeLimite", "VALOR_LIMITE", "Limite", 80, 110},
                           Campo{"dbeUltimoPedido", "ULTIMO_PEDIDO", "Último Pedido", 196, 110}}) {
        auto* r = new QLabel(QString::fromUtf8(c.rotulo), DBCtrlGrid1->Panel());
        r->setGeometry(c.x, 0, c.largura, 15);
        auto* e = ui::component<ui::TDBEdit>(DBCtrlGrid1->Panel(), c.nome);
        e->setGeometry(c.x, 15, c.largura, 23);
        e->setDataSource(ds);
        e->setDataField(c.campo);
        // Leaving the grid writes the row being typed.
        e->OnExit = [this] {
            // Moving from "Lote" to "Limite" keeps the focus inside the grid, so the half-typed
            // row is not posted. If no widget of the application has the focus, that counts as
            // leaving.
            QWidget* foco = QApplication::focusWidget();
            if (foco && DBCtrlGrid1->isAncestorOf(foco)) return;
            // Post is called only while a row is being edited or inserted; leaving an untouched
            // grid writes nothing.
            if (Q_Numeracao_Pedidos.State() == db::dsEdit || Q_Numeracao_Pedidos.State() == db::dsInsert)
                Q_Numeracao_Pedidos.Post();
        };
        // dbeLote is kept because AdicionaNumeracao puts the cursor there.
        if (std::string(c.nome) == "dbeLote") dbeLote = e;
    }
    DBCtrlGrid1->setDataSource(ds);
    DBCtrlGrid1->Refresh();
    linha->addWidget(DBCtrlGrid1);
    auto* botoes = new QVBoxLayout;
    // The references captured here are used only while this method runs; the click handler itself
    // is moved into the button.
    auto botao = [&](const char* nome, const char* texto, std::function<void()> clique) {
        auto* b = ui::component<ui::TSpeedButton>(grupo, nome);
        b->setCaption(QString::fromUtf8(texto));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setMinimumWidth(80);
        b->OnClick = std::move(clique);
        botoes->addWidget(b);
        return b;
    };
    btnAdicionaNumeracao = botao("btnAdicionaNumeracao", "Adiciona", [this] { AdicionaNumeracao(); });
    btnExcluiNumeracao = botao("btnExcluiNumeracao", "Exclui", [this] { ExcluiNumeracao(); });
    botoes->addStretch(1);
    linha->addLayout(botoes);
    // Inserts in front of the trailing stretch. With the cost object group and the stretch in the
    // layout, count is 2, so the group goes to index 1, between them.
    onde->insertWidget(onde->count() - 1, grupo);
}

void TF_Entidade2_Representante::AdicionaNumeracao() {
    // The button's state is tested as well, so a direct call cannot add a row while adding is
    // switched off. PreparaLista must succeed before Insert, whose AfterInsert handler reads the
    // agent's code.
    if (!btnAdicionaNumeracao->isEnabled() || !PreparaLista()) return;
    Q_Numeracao_Pedidos.Insert();
    if (dbeLote->isVisible()) dbeLote->setFocus(Qt::OtherFocusReason);
}

void TF_Entidade2_Representante::ExcluiNumeracao() {
    if (!btnExcluiNumeracao->isEnabled() || !PreparaLista()) return;
    // A first row still being typed may not count as a record yet, so an empty list ends the
    // method only when no insert is under way.
    if (Q_Numeracao_Pedidos.IsEmpty() && Q_Numeracao_Pedidos.State() != db::dsInsert) return;
    if (ui::Messages::MessageBox("Deseja excluir registro?", "Confirmação", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
        return;
    // A row still being inserted is not in the table, so cancelling it is enough. A row already
    // posted goes through ExcluiAgora.
    if (Q_Numeracao_Pedidos.State() == db::dsInsert) {
        Q_Numeracao_Pedidos.Cancel();
    } else {
        ExcluiAgora(Q_Numeracao_Pedidos);
    }
    // With the row gone, a new one may be added again. Answering no returns earlier and leaves the
    // button as it was.
    btnAdicionaNumeracao->setEnabled(true);
}
