// The agent window's "Comissões" tab: agent type, commission and closing types, team commission,
// the commission type's bands and the payment criteria.
#include <QLabel>
#include <QVBoxLayout>

#include "framework/Telas.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/agents/U_CriterioPagamentoComissao.h"
#include "ledgerpatch/agents/U_Entidade2_Representante.h"
#include "ledgerpatch/entities/Pesquisas.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

#include "ui_U_Entidade2_Representante_Comissoes.h"

namespace {

// The calculation method of a commission type.
QString metodo(const std::string& composicao) {
    // A code other than S, O or R, an empty one included, reads as "Margem". The DECODE in the
    // btnTipoComissaoEquipe search maps the same letters in SQL, so a new code has to be added in
    // both places.
    if (composicao == "S") return QStringLiteral("Padrão");
    if (composicao == "O") return QStringLiteral("Sobre Preço");
    if (composicao == "R") return QStringLiteral("Repasse");
    return QStringLiteral("Margem");
}

// Search list for the agent's own commission type. The team type's button has its own statement,
// which adds the calculation method as a column.
const char* const kTiposComissao =
    "SELECT ID_Tipo_Comissao \"Código\", Descricao \"Descrição\" FROM Merix_Fin.Tipo_Comissao";

}  // namespace

// Builds the tab in dependency order: queries and their handlers, the data sources over them, the
// designed form, then the two inner pages made in code. dsRepresentante is used but not created
// here, so it must exist before this runs. Q_Tipo_Comissao may be opened only after this method
// has finished, because its AfterScroll writes to lblMetodoApuracao, which is set further down.
void TF_Entidade2_Representante::CriaComissoes() {
    Q_Tipo_Comissao.Name = "Q_Tipo_Comissao";
    Q_Tipo_Comissao.SQL.Add("SELECT /* PRG #4379 */ * FROM MERIX_FIN.TIPO_COMISSAO WHERE ID_Tipo_comissao = :ID_Tipo_Comissao");
    Q_Tipo_Comissao.AfterOpen = [](db::Dataset& ds) {
        for (const char* c : {"COMISSAO_FIXA", "COMISSAO_VARIAVEL", "FATURAMENTO", "LIQUIDACAO"})
            ds.FieldByName(c).DisplayFormat = "##0.00";
    };
    // Every positioning of the type shows its bands.
    Q_Tipo_Comissao.AfterScroll = [this](db::Dataset& ds) {
        // The bands query is closed before its parameter changes and then opened again, so the
        // grid follows the type just positioned. With no type the parameter is 0 and the method
        // label shows "-", which keeps the last type's method from staying on screen.
        Q_Tipo_Comissao_Variavel.Close();
        Q_Tipo_Comissao_Variavel.ParamByName("ID_TIPO_COMISSAO")
            .AsVariant(ds.IsEmpty() ? db::Value(0.0) : ds.FieldByName("ID_TIPO_COMISSAO").AsVariant());
        Q_Tipo_Comissao_Variavel.Open();
        lblMetodoApuracao->setText(ds.IsEmpty() ? QStringLiteral("-") : metodo(ds.FieldByName("COMPOSICAO").AsString()));
    };
    Q_Tipo_Comissao_Variavel.Name = "Q_Tipo_Comissao_Variavel";
    // Ordering by FAIXA_INICIAL lists the bands from the lowest starting percentage up.
    Q_Tipo_Comissao_Variavel.SQL.Add(
        "SELECT /* PRG #4379 */ * FROM MERIX_FIN.TIPO_COMISSAO_VARIAVEL WHERE ID_TIPO_COMISSAO = :ID_TIPO_COMISSAO"
        " ORDER BY FAIXA_INICIAL");
    dsTipoComissao = new ui::TDataSource("dsTipoComissao", this, &Q_Tipo_Comissao);
    dsTipoComissaoVariavel = new ui::TDataSource("dsTipoComissaoVariavel", this, &Q_Tipo_Comissao_Variavel);

    Q_PagamentoComissao.Name = "Q_PagamentoComissao";
    Q_PagamentoComissao.CachedUpdates = true;
    // PERCENTUAL_TOTAL is a window sum per agent and company, repeated on each row of that
    // company. With rows of 60 and 40 for company 1 and 30 for company 2, the first two rows show
    // 100 and the third shows 30. The database computes it, so it changes only when the query is
    // opened again, which CriterioPagamento does after each action.
    Q_PagamentoComissao.SQL.Add(
        "SELECT /* PRG #4379 */ PC.ID_CRITERIO_PAGAMENTO_COMISSAO, PC.CODIGO_REPRESENTANTE, PC.CODIGO_EMPRESA,"
        " PC.SEQUENCIAL_ESPECIE_TITULO, PC.ID_ENTIDADE, PC.PERCENTUAL_PAGAMENTO, ET.CODIGO_ESPECIE, ET.DESCRICAO,"
        " E.CODIGO_ENTIDADE, E.NOME, EM.RAZAO_SOCIAL EMPRESA,"
        " SUM(PC.PERCENTUAL_PAGAMENTO) OVER (PARTITION BY PC.CODIGO_REPRESENTANTE, PC.CODIGO_EMPRESA) PERCENTUAL_TOTAL"
        "  FROM MERIX_FIN.CRITERIO_PAGAMENTO_COMISSAO PC, MERIX_FIN.ESPECIE_TITULO ET, MERIX_FIN.REPRESENTANTE R,"
        "       MERIX_VEN.ENTIDADE E, MERIX_FIS.EMPRESA EM"
        " WHERE ET.SEQUENCIAL_ESPECIE_TITULO = PC.SEQUENCIAL_ESPECIE_TITULO"
        "   AND R.CODIGO_REPRESENTANTE = PC.CODIGO_REPRESENTANTE"
        "   AND E.ID_ENTIDADE = PC.ID_ENTIDADE"
        "   AND EM.CODIGO_EMPRESA = PC.CODIGO_EMPRESA"
        "   AND PC.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE"
        " ORDER BY PC.CODIGO_EMPRESA, E.NOME");
    Upd_PagamentoComissao.Name = "Upd_PagamentoComissao";
    // The select joins five tables, so the statements for writing are given by hand and name only
    // the columns of CRITERIO_PAGAMENTO_COMISSAO. A new stored column has to be added to the
    // select, the insert and the update alike.
    Upd_PagamentoComissao.InsertSQL.setText(
        "INSERT INTO MERIX_FIN.CRITERIO_PAGAMENTO_COMISSAO (ID_CRITERIO_PAGAMENTO_COMISSAO, CODIGO_REPRESENTANTE,"
        " CODIGO_EMPRESA, SEQUENCIAL_ESPECIE_TITULO, ID_ENTIDADE, PERCENTUAL_PAGAMENTO) VALUES"
        " (:ID_CRITERIO_PAGAMENTO_COMISSAO, :CODIGO_REPRESENTANTE, :CODIGO_EMPRESA, :SEQUENCIAL_ESPECIE_TITULO,"
        " :ID_ENTIDADE, :PERCENTUAL_PAGAMENTO)");
    // The OLD_ parameter carries the key as it was read. CODIGO_REPRESENTANTE is left out of the
    // SET list, so an edit cannot move a criterion to another agent.
    Upd_PagamentoComissao.ModifySQL.setText(
        "UPDATE MERIX_FIN.CRITERIO_PAGAMENTO_COMISSAO SET CODIGO_EMPRESA = :CODIGO_EMPRESA,"
        " SEQUENCIAL_ESPECIE_TITULO = :SEQUENCIAL_ESPECIE_TITULO, ID_ENTIDADE = :ID_ENTIDADE,"
        " PERCENTUAL_PAGAMENTO = :PERCENTUAL_PAGAMENTO"
        " WHERE ID_CRITERIO_PAGAMENTO_COMISSAO = :OLD_ID_CRITERIO_PAGAMENTO_COMISSAO");
    Upd_PagamentoComissao.DeleteSQL.setText(
        "DELETE FROM MERIX_FIN.CRITERIO_PAGAMENTO_COMISSAO"
        " WHERE ID_CRITERIO_PAGAMENTO_COMISSAO = :OLD_ID_CRITERIO_PAGAMENTO_COMISSAO");
    Q_PagamentoComissao.UpdateObject = &Upd_PagamentoComissao;
    Q_PagamentoComissao.AfterOpen = [](db::Dataset& ds) {
        for (const char* c : {"PERCENTUAL_PAGAMENTO", "PERCENTUAL_TOTAL"}) ds.FieldByName(c).DisplayFormat = ",#,##,0.00";
    };
    // A new criterion gets its key from the sequence and its agent from the window before the user
    // types anything. The agent is not among the columns of the criteria grid, so this is where
    // the link to it is made.
    Q_PagamentoComissao.AfterInsert = [this](db::Dataset& ds) {
        ds.FieldByName("ID_CRITERIO_PAGAMENTO_COMISSAO")
            .AsFloat(U_MERIX::ProximoSequencial("MERIX_FIN.SQ_CRITERIO_PAGAMENTO_COMISSAO"));
        ds.FieldByName("CODIGO_REPRESENTANTE").AsVariant(CodigoRepresentante());
    };
    // The rules for a criterion live in CriterioPagamentoAntesDeGravar. Hooking it to BeforePost
    // runs it for a post from any path, not just from the detail window.
    Q_PagamentoComissao.BeforePost = [](db::Dataset& ds) { CriterioPagamentoAntesDeGravar(ds); };
    dsPagamentoComissao = new ui::TDataSource("dsPagamentoComissao", this, &Q_PagamentoComissao);

    // The Ui object is a local that only holds pointers; the widgets belong to tsComissoes and
    // outlive it. Widgets that other methods need are therefore copied into members, while the
    // plain texts are bound through tela below and then left to the form.
    Ui::TF_Entidade2_Representante_Comissoes tela;
    tela.setupUi(tsComissoes);
    fw::RotulosSeguemCampos(tsComissoes);
    dbrgTipoAgente = tela.dbrgTipoAgente;
    DBEdit1 = tela.DBEdit1;
    SpeedButton3 = tela.SpeedButton3;
    DBEdit5 = tela.DBEdit5;
    SpeedButton4 = tela.SpeedButton4;
    adrRecebe_comissao_equipe = tela.adrRecebe_comissao_equipe;
    gbComissaoEquipe = tela.gbComissaoEquipe;
    DBEdit7 = tela.DBEdit7;
    btnTipoComissaoEquipe = tela.btnTipoComissaoEquipe;
    Pn_BaseCalculo = tela.Pn_BaseCalculo;
    PnlBaseCalculo = tela.PnlBaseCalculo;
    DBRG_BaseCalculo = tela.DBRG_BaseCalculo;
    lblMetodoApuracao = tela.lblMetodoApuracao;

    dbrgTipoAgente->setItems({QStringLiteral("Gerente"), QStringLiteral("Supervisor"), QStringLiteral("Vendedor"),
                              QStringLiteral("Representante"), QStringLiteral("Filial"), QStringLiteral("Suplente"),
                              QStringLiteral("Promotor"), QStringLiteral("Demonstrador"),
                              QStringLiteral("Operador de Telemarketing"), QStringLiteral("Atendente")});
    // Captions and stored letters are matched by position, so both lists must keep the same order
    // and length. The sixth caption, "Suplente", stores P, and the seventh, "Promotor", stores T.
    // AplicaTipoAgente compares these letters, with G and S as the two types that show the team
    // group.
    dbrgTipoAgente->setValues({"G", "S", "V", "R", "D", "P", "T", "M", "O", "A"});
    dbrgTipoAgente->setColumns(2);
    dbrgTipoAgente->OnClick = [this] { TipoAgenteClick(); };
    DBRG_BaseCalculo->setItems({QStringLiteral("Valor Comissão Equipe"), QStringLiteral("Valor Liquidação Equipe")});
    DBRG_BaseCalculo->setValues({"C", "L"});
    DBRG_BaseCalculo->setColumns(2);
    for (auto [r, campo] : {std::pair{dbrgTipoAgente, "TIPO_AGENTE"}, std::pair{DBRG_BaseCalculo, "BASE_COMISSAO_SUPERVISOR"}}) {
        r->setDataSource(dsRepresentante);
        r->setDataField(campo);
    }
    for (auto [e, campo] : {std::pair{DBEdit1, "ID_TIPO_COMISSAO"}, std::pair{DBEdit5, "ID_TIPO_FECHAMENTO_COMISSAO"},
                            std::pair{DBEdit7, "ID_TIPO_COMISSAO_EQUIPE"}}) {
        e->setDataSource(dsRepresentante);
        e->setDataField(campo);
    }
    // These texts read from the agent's record, not from the lookup tables. The exit handlers
    // therefore write the descriptions they find into the record's own fields, which refreshes the
    // text beside the edit.
    for (auto [t, campo] : {std::pair{tela.DBText1, "DESCRICAO_TIPO_COMISSAO"},
                            std::pair{tela.DBText6, "DESC_TIPO_FECHAMENTO_COMISSAO"},
                            std::pair{tela.DBText10, "DESCRICAO_TIPO_COMISSAO_EQUIPE"},
                            std::pair{tela.DBTextDataAlteracao, "DATA_ALTERACAO_TIPO_COMISSAO"},
                            std::pair{tela.DBTextUsuarioAlteracao, "USUARIO_ALTERA_TIPO_COMISSAO"}}) {
        t->setDataSource(dsRepresentante);
        t->setDataField(campo);
    }
    // The four percentages belong to the commission type, so they are bound to dsTipoComissao and
    // change when AbreTipoComissao opens the query again.
    for (auto [t, campo] : {std::pair{tela.DBTextFixa, "COMISSAO_FIXA"}, std::pair{tela.DBTextVariavel, "COMISSAO_VARIAVEL"},
                            std::pair{tela.DBTextFaturamento, "FATURAMENTO"},
                            std::pair{tela.DBTextLiquidacao, "LIQUIDACAO"}}) {
        t->setDataSource(dsTipoComissao);
        t->setDataField(campo);
    }
    for (auto [c, campo] : {std::pair{tela.VuzuzeDBCheckBox1, "BLOQUEIO_AUTOMATICO"},
                            std::pair{tela.VuzuzeDBCheckBox2, "VERIFICA_LIMITE_CREDITO"},
                            std::pair{adrRecebe_comissao_equipe, "RECEBE_COMISSAO_EQUIPE"}}) {
        // The columns hold 1 and 0, and AplicaTipoAgente tests RECEBE_COMISSAO_EQUIPE against 1,
        // so these values must stay in step with that test.
        c->ValueChecked = "1";
        c->ValueUnchecked = "0";
        c->setDataSource(dsRepresentante);
        c->setDataField(campo);
    }
    adrRecebe_comissao_equipe->OnClick = [this] {
        HabilitaComissaoEquipe(adrRecebe_comissao_equipe->isChecked() ? 1 : 0);
    };
    DBEdit1->OnExit = [this] { DBEdit1Exit(); };
    DBEdit5->OnExit = [this] { DBEdit5Exit(); };
    DBEdit7->OnExit = [this] { DBEdit7Exit(); };

    // Shared by the three search buttons: it moves the focus to the edit, runs the search and
    // hands the result to EscreveEscolha together with the edit's exit handler, the same one that
    // runs for a typed code. The click handlers capture it by copy, because they run after this
    // method has returned.
    auto escolhe = [this](ui::TDBEdit* edit, const char* campo, const std::string& sql, std::function<void()> saida) {
        edit->setFocus(Qt::OtherFocusReason);
        EscreveEscolha(edit, campo, entidade::PesquisaGlobal2(sql, 1, 2, 1), saida);
    };
    SpeedButton3->OnClick = [this, escolhe] {
        escolhe(DBEdit1, "ID_TIPO_COMISSAO", kTiposComissao, [this] { DBEdit1Exit(); });
    };
    SpeedButton4->OnClick = [this, escolhe] {
        escolhe(DBEdit5, "ID_TIPO_FECHAMENTO_COMISSAO",
                "SELECT ID_TIPO_FECHAMENTO_COMISSAO \"Código\", DESCRICAO \"Descrição\" FROM MERIX_FIN.TIPO_FECHAMENTO_COMISSAO",
                [this] { DBEdit5Exit(); });
    };
    btnTipoComissaoEquipe->OnClick = [this, escolhe] {
        escolhe(DBEdit7, "ID_TIPO_COMISSAO_EQUIPE",
                "SELECT ID_Tipo_Comissao \"Código\", Descricao \"Descrição\","
                " DECODE(Composicao, 'S', 'Padrão', 'O', 'Sobre Preço', 'R', 'Repasse', 'Margem') \"Método Apuração\""
                " FROM Merix_Fin.Tipo_Comissao",
                [this] { DBEdit7Exit(); });
    };
    for (auto [e, b] : {std::pair{DBEdit1, SpeedButton3}, std::pair{DBEdit5, SpeedButton4},
                        std::pair{DBEdit7, btnTipoComissaoEquipe}})
        ui::setSearchButton(e, b);

    // The two inner pages: the type's bands and the payment criteria.
    PageControl3 = ui::component<ui::TPageControl>(tsComissoes, "PageControl3");
    // The layout is the one the designed form put on the tab, so the inner pages can be added only
    // after setupUi.
    tsComissoes->layout()->addWidget(PageControl3);
    ui::TTabSheet* bandas = PageControl3->addSheet("tsComissaoVariavel", QStringLiteral("Critério para Comissão Variável"));
    ui::TTabSheet* criterios = PageControl3->addSheet("tsPagamentoComissao", QStringLiteral("Critério para Pagamento Comissão"));
    DBGridBandas = Grade(bandas, "DBGridBandas", dsTipoComissaoVariavel,
                         {{"TIPO", "Tipo", 0}, {"DESCRICAO", "Descrição", 260}, {"FAIXA_INICIAL", "De %", 0},
                          {"FAIXA_FINAL", "Até %", 0}, {"PREMIO", "Prêmio %", 0}});

    auto* linha = new QHBoxLayout(criterios);
    DBGrid14 = ui::component<ui::DBGrid>(criterios, "DBGrid14");
    DBGrid14->setDataSource(dsPagamentoComissao);
    DBGrid14->addColumn("CODIGO_EMPRESA", QStringLiteral("Empresa"));
    DBGrid14->addColumn("CODIGO_ESPECIE", QStringLiteral("Código Espécie"));
    DBGrid14->addColumn("PERCENTUAL_PAGAMENTO", QStringLiteral("% Pagamento"));
    DBGrid14->addColumn("CODIGO_ENTIDADE", QStringLiteral("Código Entidade"));
    DBGrid14->addColumn("NOME", QStringLiteral("Razão Social"), 300);
    DBGrid14->OnDblClick = [this] { CriterioPagamento('M'); };
    linha->addWidget(DBGrid14, 1);
    auto* botoes = new QVBoxLayout;
    btnAdicionaCriterio = ui::component<ui::TSpeedButton>(criterios, "btnAdicionaCriterio");
    btnExcluiCriterio = ui::component<ui::TSpeedButton>(criterios, "btnExcluiCriterio");
    btnModificaCriterio = ui::component<ui::TSpeedButton>(criterios, "btnModificaCriterio");
    // Each button's letter is copied into its handler, since the loop variables are gone by the
    // time of a click. The letters are those CriterioPagamento tests: A adds, M modifies, and E
    // falls to its last branch, which deletes.
    for (auto [b, texto, acao] : {std::tuple{btnAdicionaCriterio, "Adiciona", 'A'}, std::tuple{btnExcluiCriterio, "Exclui", 'E'},
                                  std::tuple{btnModificaCriterio, "Modifica", 'M'}}) {
        b->setText(QString::fromUtf8(texto));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setMinimumWidth(90);
        b->OnClick = [this, a = acao] { CriterioPagamento(a); };
        botoes->addWidget(b);
    }
    auto* rotulo = new QLabel(QStringLiteral("Percentual Total"), criterios);
    botoes->addWidget(rotulo);
    DBTextPercentualTotal = ui::component<ui::TDBText>(criterios, "DBTextPercentualTotal");
    QFont negrito = DBTextPercentualTotal->font();
    negrito.setBold(true);
    DBTextPercentualTotal->setFont(negrito);
    // Bound to the criteria list, this shows the total of the current row's company. Moving from a
    // company at 100 to one at 30 changes the figure although nothing was edited.
    DBTextPercentualTotal->setDataSource(dsPagamentoComissao);
    DBTextPercentualTotal->setDataField("PERCENTUAL_TOTAL");
    botoes->addWidget(DBTextPercentualTotal);
    botoes->addStretch(1);
    linha->addLayout(botoes);
}

// Opens the type of the current agent, and through AfterScroll its bands and method label. With no
// agent on screen and none being entered there is no field value to use, so 0 is bound instead. An
// agent with a null type matches no row, which leaves the percentages and bands empty.
void TF_Entidade2_Representante::AbreTipoComissao() {
    Q_Tipo_Comissao.Close();
    Q_Tipo_Comissao.ParamByName("ID_Tipo_Comissao")
        .AsVariant(qryRepresentante.IsEmpty() && !Editando() ? db::Value(0.0)
                                                              : qryRepresentante.FieldByName("ID_TIPO_COMISSAO").AsVariant());
    Q_Tipo_Comissao.Open();
}

void TF_Entidade2_Representante::DBEdit1Exit() {
    // Outside an edit the record must not be written, and an empty type needs no lookup.
    if (!Editando() || qryRepresentante.FieldByName("ID_TIPO_COMISSAO").IsNull()) return;
    const db::Value d = U_MERIX::BuscaCampo("Merix_Fin.Tipo_Comissao", "Descricao", "ID_Tipo_Comissao", "",
                                            qryRepresentante.FieldByName("ID_TIPO_COMISSAO").AsVariant());
    // A null result is taken as an unknown code. The method returns before writing the description
    // or reopening the type.
    if (d.isNull()) {
        ui::Messages::MessageBox("Tipo de Comissão não Cadastrado !", "Atenção", ui::MB_OK | ui::MB_ICONERROR);
        DBEdit1->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The record already holds the new code here, so AbreTipoComissao, which reads the code from
    // the record, loads the bands of the type just typed.
    qryRepresentante.FieldByName("DESCRICAO_TIPO_COMISSAO").AsVariant(d);
    AbreTipoComissao();
}

void TF_Entidade2_Representante::DBEdit5Exit() {
    if (!Editando() || qryRepresentante.FieldByName("ID_TIPO_FECHAMENTO_COMISSAO").IsNull()) return;
    qryRepresentante.FieldByName("DESC_TIPO_FECHAMENTO_COMISSAO")
        .AsVariant(U_MERIX::BuscaCampo("Merix_Fin.tipo_fechamento_comissao", "Descricao", "ID_TIPO_FECHAMENTO_COMISSAO", "",
                                       qryRepresentante.FieldByName("ID_TIPO_FECHAMENTO_COMISSAO").AsVariant()));
}

// Unlike the other two exits, this one acts on an empty code too: it clears the description, so
// the old name does not stay beside a blank edit.
void TF_Entidade2_Representante::DBEdit7Exit() {
    if (!Editando()) return;
    db::Dataset& r = qryRepresentante;
    if (r.FieldByName("ID_TIPO_COMISSAO_EQUIPE").IsNull()) {
        r.FieldByName("DESCRICAO_TIPO_COMISSAO_EQUIPE").Clear();
        return;
    }
    // Two columns of the same row are needed, so one query is used in place of BuscaCampo, which
    // the other exits call for a single field.
    db::Query q("Data_Base");
    q.SQL.Add("SELECT /* PRG #4379 */ Descricao, Composicao FROM Merix_Fin.Tipo_Comissao WHERE ID_Tipo_Comissao = :Codigo");
    q.ParamByName("Codigo").AsVariant(r.FieldByName("ID_TIPO_COMISSAO_EQUIPE").AsVariant());
    q.Open();
    if (q.IsEmpty()) {
        ui::Messages::MessageBox("Tipo de Comissão não Cadastrado !", "Atenção", ui::MB_OK | ui::MB_ICONERROR);
        DBEdit7->setFocus(Qt::OtherFocusReason);
        return;
    }
    r.FieldByName("DESCRICAO_TIPO_COMISSAO_EQUIPE").AsVariant(q.FieldByName("Descricao").AsVariant());
    r.FieldByName("COMPOSICAO").AsVariant(q.FieldByName("Composicao").AsVariant());
}

// Fits the team commission group to the agent type. With clique false it only adjusts what is
// visible and remembers the type; with clique true it can also refuse the change.
// tipoAgenteMostrado_ holds the last accepted type and is what a refusal goes back to, so each
// accepting path must update it.
void TF_Entidade2_Representante::AplicaTipoAgente(bool clique) {
    const std::string novo = dbrgTipoAgente->Value();
    // Both types keep the group visible, so changing between G and S is accepted without looking
    // at the team settings. The calculation base shows only while the UTILIZA_COMISSAO_VARIAVEL
    // setting is 0.
    if (novo == "G" || novo == "S") {
        gbComissaoEquipe->setVisible(true);
        PnlBaseCalculo->setVisible(U_MERIX::BuscaConfig("UTILIZA_COMISSAO_VARIAVEL").asFloat() == 0);
        tipoAgenteMostrado_ = novo;
        return;
    }
    // The checks below read the agent's fields, so they need a record, either loaded or being
    // entered.
    const bool temRegistro = Editando() || !qryRepresentante.IsEmpty();
    if (clique && temRegistro) {
        const char* aviso = nullptr;
        // Any other type hides the group, so a team setting still in force would go out of sight.
        // For an agent of type S with RECEBE_COMISSAO_EQUIPE at 1, a click on "Vendedor" gives
        // novo V, shows the first message and puts S back. With the mark at 0 but a team type
        // still filled in, the second message appears.
        if (qryRepresentante.FieldByName("RECEBE_COMISSAO_EQUIPE").AsFloat() == 1)
            aviso = "Não é Permitido alterar o Tipo do Agente quando o Parâmetro \"Recebe Comissão por Equipe\" estiver "
                    "marcado. !";
        else if (qryRepresentante.FieldByName("ID_TIPO_COMISSAO_EQUIPE").AsFloat() != 0)
            aviso = "Não é Permitido alterar o Tipo do Agente quando o Parâmetro \"Tipo Comissão\" do grupo \"Recebe "
                    "Comissão por Equipe\" for informado. !";
        if (aviso) {
            ui::Messages::MessageBox(aviso, "Atenção", ui::MB_OK | ui::MB_ICONWARNING);
            qryRepresentante.FieldByName("TIPO_AGENTE").AsString(tipoAgenteMostrado_);
            // Abort leaves the handler before the group is hidden and before tipoAgenteMostrado_
            // takes the refused type.
            ui::Abort();
        }
    }
    gbComissaoEquipe->setVisible(false);
    tipoAgenteMostrado_ = novo;
}

void TF_Entidade2_Representante::TipoAgenteClick() { AplicaTipoAgente(true); }

// Opens or closes the team fields; only Recebe equal to 1 opens them. During an edit, 0 also
// empties the team type, and with both settings gone AplicaTipoAgente accepts a change to a type
// without a team.
void TF_Entidade2_Representante::HabilitaComissaoEquipe(int Recebe) {
    const bool on = Recebe == 1;
    DBEdit7->setEnabled(on);
    QPalette p = DBEdit7->palette();
    p.setColor(QPalette::Base, on ? ui::clWindow : ui::clMenu);
    DBEdit7->setPalette(p);
    // The button and the panel copy the state the edit really has. In Qt isEnabled also counts the
    // parents, so a disabled parent turns them off even when Recebe is 1.
    btnTipoComissaoEquipe->setEnabled(DBEdit7->isEnabled());
    Pn_BaseCalculo->setEnabled(btnTipoComissaoEquipe->isEnabled());
    // Clearing needs an open edit, and the test for a nonzero type avoids writing to the record
    // when there is nothing to remove. Values other than 0 and 1 close the fields but keep their
    // content.
    if (Recebe == 0 && Editando() && qryRepresentante.FieldByName("ID_TIPO_COMISSAO_EQUIPE").AsFloat() != 0) {
        qryRepresentante.FieldByName("ID_TIPO_COMISSAO_EQUIPE").Clear();
        qryRepresentante.FieldByName("DESCRICAO_TIPO_COMISSAO_EQUIPE").Clear();
    }
}

// Runs one action on the criteria list: A adds, M modifies the current row, and any other letter
// deletes it. Nothing happens when PreparaLista refuses.
void TF_Entidade2_Representante::CriterioPagamento(char acao) {
    if (!PreparaLista()) return;
    // The destructor reopens the list on each way out, an Abort from the detail window included,
    // so the rows and PERCENTUAL_TOTAL come fresh from the database. It is declared before janela
    // and so destroyed after it: the window is gone before its query is closed.
    struct Reabre {
        db::Query& q;
        ~Reabre() {
            q.Close();
            q.Open();
        }
    } reabre{Q_PagamentoComissao};
    // The window lives for this call only, and F_CriterioPagamentoComissao is the pointer through
    // which the lines below reach it.
    fw::JanelaTemporaria<TF_CriterioPagamentoComissao, fw::Liberacao::Free> janela(F_CriterioPagamentoComissao,
                                                                                    new TF_CriterioPagamentoComissao());
    if (acao == 'A')
        F_CriterioPagamentoComissao->NovoRegistro(Q_PagamentoComissao);
    else if (acao == 'M')
        F_CriterioPagamentoComissao->AlteraRegistro(Q_PagamentoComissao);
    else if (!Q_PagamentoComissao.IsEmpty())
        F_CriterioPagamentoComissao->ExcluiRegistro(Q_PagamentoComissao, true, 0);
}
