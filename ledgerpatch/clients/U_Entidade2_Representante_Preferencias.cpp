// The agent window's "Preferências" tab: sales modes, discounts, collection, pocket password, order
// surcharge, account, cost object, campaign, and the agent's grouping (wholesale or retail).
#include <QVBoxLayout>

#include "framework/Telas.h"
#include "framework/Transacao.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/clients/U_Entidade2_Representante.h"
#include "ledgerpatch/entities/Pesquisas.h"
#include "platform/ui/Messages.h"

#include "ui_U_Entidade2_Representante_Preferencias.h"

// Builds the tab from its form, binds the controls to the agent's record and adds the lower page
// control. `tela` is a local that merely points at the widgets; they belong to Preferencias and
// outlive it. Widgets that other methods need are therefore copied to members.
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

    // Captions and stored values pair up by position, so both lists need the same length and
    // order. The captions are set empty here, while the stored codes are BA, TE and VI.
    tela.dbrgVendaPadrao->setItems({QString(), QString(), QString()});
    tela.dbrgVendaPadrao->setValues({"BA", "TE", "VI"});
    tela.dbrgAcessarCobranca->setItems({QStringLiteral("Permitir"), QStringLiteral("Não permitir")});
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
        // These flags are kept as "1" and "0", the same coding as the collection choice above.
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
    // Both texts only display. Their fields are filled by DBEdit19Exit and dbObjCustoExit when a
    // code changes.
    for (auto [t, campo] : {std::pair{tela.DBText8, "DESCRICAO_CONTA"}, std::pair{tela.DBText9, "DESCRICAO_OBJ_CUSTO"}}) {
        t->setDataSource(dsRepresentante);
        t->setDataField(campo);
    }
    DBEdit19->OnExit = [this] { DBEdit19Exit(); };
    dbObjCusto->OnExit = [this] { dbObjCustoExit(); };
    // This group is not bound to the agent's record. The item's index is itself the stored
    // TIPO_AGRUPAMENTO, 0 for "Atacado" and 1 for "Varejo", so reordering the items would change
    // the meaning of saved rows.
    rgTipoAgente->setItems({QStringLiteral("Atacado"), QStringLiteral("Varejo")});
    rgTipoAgente->setColumns(2);
    rgTipoAgente->OnClick = [this] { rgTipoAgenteClick(); };

    // Shared path of the two search buttons: focus the edit, run the search, then hand the result
    // to EscreveEscolha together with the exit handler that refreshes the description.
    auto escolhe = [this](ui::TDBEdit* edit, const char* campo, const std::string& sql, int padrao,
                          std::function<void()> saida) {
        edit->setFocus(Qt::OtherFocusReason);
        EscreveEscolha(edit, campo, entidade::PesquisaGlobal2(sql, 1, padrao, 1), saida);
    };
    // `escolhe` is captured by copy because the local one is gone by the time the button is
    // clicked.
    b_conta->OnClick = [this, escolhe] {
        // Only active accounts without child accounts are offered, so a grouping account cannot be
        // picked from the list.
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

    // The lists of the lower part.
    PageControl2 = ui::component<ui::TPageControl>(Preferencias, "PageControl2");
    // Relies on the layout already installed on Preferencias, so it has to come after setupUi;
    // layout() is null on a widget without one.
    Preferencias->layout()->addWidget(PageControl2);
    for (auto [nome, titulo] : {std::pair{"tsCategoriaPedido", "Categoria Pedido"}, std::pair{"tsLinhas", "Linhas"},
                                std::pair{"tsTabelasPreco", "Tabelas de Preço"},
                                std::pair{"tsCondicoesPagamento", "Condições de Pagamento"},
                                std::pair{"tsRegioesVenda", "Regiões de Venda"}, std::pair{"tsEspeciePagamento", "Espécie Pagamento"},
                                std::pair{"tsCotas", "Cotas"}}) {
        ui::TTabSheet* t = PageControl2->addSheet(nome, QString::fromUtf8(titulo));
        // Of these sheets only the quotas sheet is kept in a member. The std::string makes this a
        // comparison of text and not of pointers.
        if (std::string(nome) == "tsCotas") tsCotas = t;
    }
}

// Looks up the description of the typed account among active accounts and writes it to the record,
// where the bound text shows it.
void TF_Entidade2_Representante::DBEdit19Exit() {
    // Leaving the edit while just browsing must not write, since the dataset accepts field values
    // only in edit or insert state.
    if (!Editando()) return;
    qryRepresentante.FieldByName("DESCRICAO_CONTA")
        .AsVariant(U_MERIX::BuscaCampo("merix_fis.conta_contabil", "descricao", "conta", "ativa = 1",
                                       qryRepresentante.FieldByName("NUMERO_CONTA").AsVariant()));
}

// Same pattern as DBEdit19Exit for the cost object, but with no extra condition on the lookup.
void TF_Entidade2_Representante::dbObjCustoExit() {
    if (!Editando()) return;
    qryRepresentante.FieldByName("DESCRICAO_OBJ_CUSTO")
        .AsVariant(U_MERIX::BuscaCampo("merix_ger.objeto_custo", "descricao", "codigo_objeto_custo", "",
                                       qryRepresentante.FieldByName("CODIGO_OBJETO_CUSTO").AsVariant()));
}

// Shows the surcharge box only if the connected database user has an employee row with the flag
// set to 1. No row, a null flag or another value hides it.
void TF_Entidade2_Representante::AjustaAcrescimoPedido() {
    db::Query q("Data_Base");
    q.SQL.Add(
        "SELECT /* PRG #4379 */ f.visualiza_perc_limite_pedido FROM merix_rh.funcionario f"
        " WHERE f.username = user AND f.visualiza_perc_limite_pedido = 1");
    q.Open();
    const bool ve = !q.IsEmpty();
    gbAcrescimo->setVisible(ve);
    // The accounting box takes the wider size when the surcharge box beside it is hidden: 325 with
    // it, 749 without.
    gbContabilidade->setFixedWidth(ve ? 325 : 749);
}

// Loads the agent's stored grouping into the radio group. An agent without a code yet is queried
// as 0.
void TF_Entidade2_Representante::CarregaAgrupamento() {
    Q_Agrupamento_Agente.Close();
    Q_Agrupamento_Agente.ParamByName("CODIGO_REPRESENTANTE")
        .AsVariant(CodigoRepresentante().isNull() ? db::Value(0.0) : CodigoRepresentante());
    Q_Agrupamento_Agente.Open();
    // Showing the stored choice is not a click: nothing is written.
    const auto onClick = std::move(rgTipoAgente->OnClick);
    rgTipoAgente->OnClick = nullptr;
    // Without a stored row the first item, "Atacado", is shown. This is display only: the row is
    // created when the user clicks.
    rgTipoAgente->setItemIndex(Q_Agrupamento_Agente.IsEmpty() ? 0 : int(Q_Agrupamento_Agente.FieldByName("TIPO_AGRUPAMENTO").AsFloat()));
    // The handler has to come back after the index is set, or later clicks by the user would no
    // longer be saved.
    rgTipoAgente->OnClick = onClick;
    Q_Agrupamento_Agente.Close();
}

// Saves the clicked grouping in its own transaction, apart from the pending edits of the agent's
// record. It goes no further if PreparaLista returns false.
void TF_Entidade2_Representante::rgTipoAgenteClick() {
    if (!PreparaLista()) return;
    const int indice = rgTipoAgente->ItemIndex();
    // An index of -1, with nothing selected, must not reach the table.
    if (indice != 0 && indice != 1) return;
    // The grouping row alone, committed at once.
    fw::EmTransacao([&] {
    // Update first, insert only if no row was touched: the first choice for an agent creates the
    // row, and later ones change it. Both statements run in one PL/SQL block, since SQL%ROWCOUNT
    // refers to the statement just before it.
    db::Query q("Data_Base");
    q.SQL.Add("BEGIN");
    q.SQL.Add("  UPDATE MERIX_VEN.AGRUPAMENTO_AGENTE SET TIPO_AGRUPAMENTO = :TIPO WHERE CODIGO_REPRESENTANTE = :CODIGO;");
    q.SQL.Add("  IF SQL%ROWCOUNT = 0 THEN");
    q.SQL.Add("    INSERT INTO MERIX_VEN.AGRUPAMENTO_AGENTE (ID_AGRUPAMENTO_AGENTE, CODIGO_REPRESENTANTE, TIPO_AGRUPAMENTO)");
    q.SQL.Add("    VALUES (MERIX_VEN.SQ_AGRUPAMENTO_AGENTE.NEXTVAL, :CODIGO, :TIPO);");
    q.SQL.Add("  END IF;");
    q.SQL.Add("END;");
    q.ParamByName("TIPO").AsInteger(indice);
    q.ParamByName("CODIGO").AsVariant(CodigoRepresentante());
    q.ExecSQL();
    });
}
