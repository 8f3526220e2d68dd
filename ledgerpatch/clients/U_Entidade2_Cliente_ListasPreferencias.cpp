// The client's preference lists on sub-pages of "Preferências": the label models printed for the
// client, the order categories it may use and the price tables allowed for it, one category and
// one table its default, its CNAE codes, which may decide its final-consumer flag, and its product
// lines with the SIF establishments it refuses for each. Unlike the client row,
// each added, changed or deleted row is written at once, in a short transaction of its own.
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/ListaAba.h"
#include "framework/PaginasSobDemanda.h"
#include "framework/Transacao.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente.h"
#include "ledgerpatch/clients/U_Entidade2_ClienteCateg.h"
#include "ledgerpatch/clients/U_Entidade2_ClienteLinha.h"
#include "ledgerpatch/entities/Pesquisas.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

namespace {

// A sub-page's list: the grid with its buttons on the right.
ui::DBGrid* montaLista(QWidget* pagina, const char* nomeGrade, std::initializer_list<ui::TSpeedButton**> botoes,
                       std::initializer_list<std::pair<const char*, const char*>> nomes) {
    // The caller's list of button pointers and its list of name and caption pairs are walked in
    // step, so the two must have the same order and at least as many names as buttons. The
    // caller's members receive the new buttons through the double pointers, and can therefore be
    // used for wiring as soon as this returns.
    auto* l = new QHBoxLayout(pagina);
    auto* grade = ui::component<ui::DBGrid>(pagina, nomeGrade);
    l->addWidget(grade, 1);
    auto* coluna = new QVBoxLayout;
    auto nome = nomes.begin();
    for (ui::TSpeedButton** b : botoes) {
        *b = ui::component<ui::TSpeedButton>(pagina, nome->first);
        (*b)->setCaption(QString::fromUtf8(nome->second));
        coluna->addWidget(*b);
        ++nome;
    }
    // The stretch takes the spare height below the last button, which keeps the buttons together
    // at the top of the column.
    coluna->addStretch(1);
    l->addLayout(coluna);
    return grade;
}

// A closed or empty parameter set counts as not decentralised, so in that case the table search is
// not narrowed to one company.
bool tabelasDescentralizadas(db::Query& parametros) {
    return parametros.Active() && !parametros.Eof() &&
           parametros.FieldByName("TABELA_PRECO_DESCENTRALIZADA").AsFloat() == 1;
}

}  // namespace

// Writes the changes cached in one list and leaves its cache empty whether or not the write
// succeeds. Handlers call it after Post or Delete, which by themselves change only the cached
// rows. Two lists, the price tables and the refused SIFs, call it from AfterPost instead, so there
// a Post is already the write.
void cliente::GravaJa(db::Query& q) {
    try {
        fw::EmTransacao([&q] { q.ApplyUpdates(); });
    } catch (...) {
        // The failed change is dropped from the cache before the error goes on. If it stayed, the
        // next action on the same list would send it again together with its own change.
        q.CancelUpdates();
        throw;
    }
    // Reached only after the transaction has ended without an error: the cached rows now count as
    // stored. Doing this inside the transaction would mark them as stored even if the commit then
    // failed.
    q.CommitUpdates();
}

// The labels' page: its grid and buttons, made when the page first shows.
void TF_Entidade2_Cliente::criaEtiquetas() {
    DBGrid_Etiqueta = montaLista(TabSheet2, "DBGrid_Etiqueta", {&B_AdicionaEtiqueta, &B_ExcluiEtiqueta},
                                 {{"B_AdicionaEtiqueta", "Adiciona"}, {"B_ExcluiEtiqueta", "Exclui"}});
    // The grid only displays the models. Rows enter through the search behind the add button,
    // which supplies the model code that the insert needs.
    DBGrid_Etiqueta->ReadOnly = true;
    DBGrid_Etiqueta->addColumn("ID_LAYOUT_EXP", QStringLiteral("Modelo"), 70);
    DBGrid_Etiqueta->addColumn("DESCRICAO", QStringLiteral("Etiqueta"), 320);
    DBGrid_Etiqueta->setDataSource(DS_Modelo_Etiqueta);
    fw::LigaListaAba({.grade = DBGrid_Etiqueta,
                      .menu = ui::component<ui::TPopupMenu>(this, "PopupMenu12"),
                      .itens = {{"Adiciona1", QStringLiteral("Adiciona"), fw::AtalhoAdiciona(), B_AdicionaEtiqueta},
                                {"Exclui1", QStringLiteral("Exclui"), fw::AtalhoExclui(), B_ExcluiEtiqueta}}});
    B_AdicionaEtiqueta->OnClick = [this] { B_AdicionaEtiquetaClick(); };
    // This handler has its own test of the button and of the list, because the menu entry and its
    // shortcut are wired to the same button and an empty list has no row to delete.
    B_ExcluiEtiqueta->OnClick = [this] {
        if (!B_ExcluiEtiqueta->isEnabled() || Q_Modelo_Etiqueta.IsEmpty()) return;
        if (ui::Messages::MessageBox("Deseja excluir registro?", ui::Application::instance().Title,
                                     ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
            return;
        // Delete only marks the row in the cache; the statement reaches the database in the call
        // that follows. If that fails, the cancelled cache brings the row back into the grid and
        // the error goes on to the caller.
        Q_Modelo_Etiqueta.Delete();
        cliente::GravaJa(Q_Modelo_Etiqueta);
    };
}

// The order categories' page: its grid and buttons, made when the page first shows.
void TF_Entidade2_Cliente::criaCategorias() {
    // The button addresses and the name pairs must be in the same order: a swapped pair would put
    // the wrong caption on a button, while its click would still do what the member's handler
    // says.
    DBGrid14 = montaLista(TabSheet3, "DBGrid14", {&B_AdicionaCategoria, &B_ExcluiCategoria, &B_ModificaCategoria},
                          {{"B_AdicionaCategoria", "Adiciona"}, {"B_ExcluiCategoria", "Exclui"},
                           {"B_ModificaCategoria", "Modifica"}});
    DBGrid14->ReadOnly = true;
    DBGrid14->addColumn("SEQUENCIAL_CATEGORIA_PEDIDO", QStringLiteral("Código"), 60);
    DBGrid14->addColumn("DESCRICAO", QStringLiteral("Descrição"), 300);
    DBGrid14->addColumn("DESCRICAO_DEFAULT", QStringLiteral("Padrão"), 60);
    DBGrid14->setDataSource(DS_Categoria_Pedido_Cliente);
    // The double click reaches the change even on a disabled button: its handler decides.
    fw::LigaListaAba({.grade = DBGrid14,
                      .menu = ui::component<ui::TPopupMenu>(this, "PopupMenu15"),
                      .itens = {{"Adiciona1", QStringLiteral("Adiciona"), fw::AtalhoAdiciona(), B_AdicionaCategoria},
                                {"Exclui1", QStringLiteral("Exclui"), fw::AtalhoExclui(), B_ExcluiCategoria}},
                      .duploClique = B_ModificaCategoria,
                      .duploSemTeste = true,
                      .ordena = true});
    // The dialog lives for one action; its failures reach the error window, the list stays as it is.
    auto comDialogo = [this](const std::function<void(TF_Entidade2_ClienteCateg&)>& age) {
        // The dialog is a local object, so it is gone when the action ends, by return or by
        // exception. While it exists the global pointer leads to it, which is how the list's
        // BeforePost can put the focus back on the category field.
        TF_Entidade2_ClienteCateg dialogo(nullptr);
        F_Entidade2_ClienteCateg = &dialogo;
        struct Limpa {
            // The guard is declared after the dialog and so destroyed before it. The global
            // pointer is thus null before the dialog's own destruction starts, also when the
            // action throws.
            ~Limpa() { F_Entidade2_ClienteCateg = nullptr; }
        } limpa;
        // The dialog gets a function rather than a fixed code, so it reads the client code from
        // the current client row at the moment it asks.
        dialogo.Cliente = [this] { return qryCliente.FieldByName("CODIGO_CLIENTE").AsVariant(); };
        age(dialogo);
    };
    B_AdicionaCategoria->OnClick = [this, comDialogo] {
        // The client is stored before the dialog opens, because each category row carries the
        // client's code and is written on its own. A false result ends the click with no dialog
        // shown.
        if (!B_AdicionaCategoria->isEnabled()) return;
        if (!fw::GravaPrimeiro(qryCliente, [this] { return SalvaClienteAntes(); }, fw::SeFalhar::Segue, true)) return;
        comDialogo([this](TF_Entidade2_ClienteCateg& d) { d.NovoRegistro(Q_Categoria_Pedido_Cliente); });
    };
    B_ModificaCategoria->OnClick = [this, comDialogo] {
        // The double click arrives here without a test of the button, so this line is what stops a
        // change when the button is disabled or there is no row to change.
        if (!B_ModificaCategoria->isEnabled() || Q_Categoria_Pedido_Cliente.IsEmpty()) return;
        if (!fw::GravaPrimeiro(qryCliente, [this] { return SalvaClienteAntes(); }, fw::SeFalhar::Segue, true)) return;
        comDialogo([this](TF_Entidade2_ClienteCateg& d) { d.AlteraRegistro(Q_Categoria_Pedido_Cliente); });
    };
    // Unlike adding and changing, deleting does not store the client first: the row to delete
    // already exists with its client code, and the client row is not read again afterwards.
    B_ExcluiCategoria->OnClick = [this, comDialogo] {
        if (!B_ExcluiCategoria->isEnabled()) return;
        if (Q_Categoria_Pedido_Cliente.IsEmpty()) {
            ui::Messages::MessageBox("Não existe nenhum registro para ser excluído!", ".:: Advertência ::.",
                                     ui::MB_OK | ui::MB_ICONWARNING);
            return;
        }
        comDialogo([this](TF_Entidade2_ClienteCateg& d) { d.ExcluiRegistro(Q_Categoria_Pedido_Cliente, true, 0); });
    };
}

// Prepares the statements, events and data sources of four lists; none of them is opened here. The
// pages made later only attach grids to these data sources, so this must have run before a page is
// created.
void TF_Entidade2_Cliente::montaListasPreferencias() {
    // "Modelo Etiqueta"
    Q_Modelo_Etiqueta.Name = "Q_Modelo_Etiqueta";
    // The join keeps only active models. When a model is made inactive its link row stays in the
    // table but leaves the list, and the add search does not offer it either, since that also asks
    // for active models.
    Q_Modelo_Etiqueta.SQL.Add(
        "SELECT CE.ID_CLIENTE_ETIQUETA, CE.CODIGO_CLIENTE, CE.ID_LAYOUT_EXP, L.DESCRICAO FROM MERIX_FIN.CLIENTE_ETIQUETA CE "
        "JOIN MERIX_VEN.LAYOUT_EXP L ON L.ID_LAYOUT_EXP = CE.ID_LAYOUT_EXP WHERE CE.CODIGO_CLIENTE = :CODIGO_CLIENTE "
        "AND L.ATIVO = 1 ORDER BY CE.ID_CLIENTE_ETIQUETA");
    // With cached updates a Post or Delete stays in memory until ApplyUpdates. The update object
    // then supplies the statements, because the select is a join and only the link table is to be
    // written.
    Q_Modelo_Etiqueta.CachedUpdates = true;
    Q_Modelo_Etiqueta.RequestLive = true;
    Q_Modelo_Etiqueta.UpdateObject = &Upd_Modelo_Etiqueta;
    Upd_Modelo_Etiqueta.InsertSQL.setText(
        "INSERT INTO MERIX_FIN.CLIENTE_ETIQUETA (ID_CLIENTE_ETIQUETA, CODIGO_CLIENTE, ID_LAYOUT_EXP) VALUES "
        "(:ID_CLIENTE_ETIQUETA, :CODIGO_CLIENTE, :ID_LAYOUT_EXP)");
    // The row is found by the OLD_ parameter, which carries the key as it was read, while the
    // plain parameters carry the current values.
    Upd_Modelo_Etiqueta.ModifySQL.setText(
        "UPDATE MERIX_FIN.CLIENTE_ETIQUETA SET CODIGO_CLIENTE = :CODIGO_CLIENTE, ID_LAYOUT_EXP = :ID_LAYOUT_EXP "
        "WHERE ID_CLIENTE_ETIQUETA = :OLD_ID_CLIENTE_ETIQUETA");
    Upd_Modelo_Etiqueta.DeleteSQL.setText(
        "DELETE FROM MERIX_FIN.CLIENTE_ETIQUETA WHERE ID_CLIENTE_ETIQUETA = :OLD_ID_CLIENTE_ETIQUETA");
    // Runs on Append, before the handler fills in the model. The client code is taken from the
    // client row as it stands then, which is why a client still being inserted has to be stored
    // before a row is appended.
    Q_Modelo_Etiqueta.OnNewRecord = [this](db::Dataset&) {
        Q_Modelo_Etiqueta.FieldByName("CODIGO_CLIENTE").AsVariant(qryCliente.FieldByName("CODIGO_CLIENTE").AsVariant());
        Q_Modelo_Etiqueta.FieldByName("ID_CLIENTE_ETIQUETA")
            .AsFloat(U_MERIX::ProximoSequencial("MERIX_FIN.SQ_CLIENTE_ETIQUETA"));
    };
    // The description belongs to the joined table and is not in the insert. It is looked up here
    // from the model code so that the grid shows it without reading the list again; the code must
    // therefore be set before Post.
    Q_Modelo_Etiqueta.BeforePost = [this](db::Dataset&) {
        Q_Modelo_Etiqueta.FieldByName("DESCRICAO")
            .AsVariant(U_MERIX::BuscaCampo("MERIX_ven.Layout_exp", "descricao", "id_layout_exp", "",
                                           Q_Modelo_Etiqueta.FieldByName("ID_LAYOUT_EXP").AsVariant()));
    };
    DS_Modelo_Etiqueta = new ui::TDataSource("DS_Modelo_Etiqueta", this);
    DS_Modelo_Etiqueta->setDataSet(&Q_Modelo_Etiqueta);
    // "Categoria Pedido"
    Q_Categoria_Pedido_Cliente.Name = "Q_Categoria_Pedido_Cliente";
    // DEFAULT is a reserved word in Oracle, so the column is quoted here and in the statements
    // below, and so is its parameter. The DECODE turns 1 into the text shown in the grid and every
    // other value, null included, into an empty cell.
    Q_Categoria_Pedido_Cliente.SQL.Add(
        "SELECT CL.\"ID_CATEGORIA_PEDIDO_CLIENTE\", CL.\"CODIGO_CLIENTE\", CL.\"SEQUENCIAL_CATEGORIA_PEDIDO\", "
        "CL.\"DEFAULT\", DECODE(CL.\"DEFAULT\", 1, 'Sim', NULL) \"DESCRICAO_DEFAULT\", CP.\"DESCRICAO\" FROM "
        "MERIX_VEN.CATEGORIA_PEDIDO_CLIENTE CL JOIN MERIX_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = "
        "CL.SEQUENCIAL_CATEGORIA_PEDIDO WHERE CL.CODIGO_CLIENTE = :CODIGO_CLIENTE");
    Q_Categoria_Pedido_Cliente.CachedUpdates = true;
    Q_Categoria_Pedido_Cliente.RequestLive = true;
    Q_Categoria_Pedido_Cliente.UpdateObject = &Upd_Categoria_Pedido_Cliente;
    Upd_Categoria_Pedido_Cliente.InsertSQL.setText(
        "INSERT INTO MERIX_VEN.CATEGORIA_PEDIDO_CLIENTE (ID_CATEGORIA_PEDIDO_CLIENTE, CODIGO_CLIENTE, "
        "SEQUENCIAL_CATEGORIA_PEDIDO, \"DEFAULT\") VALUES (:ID_CATEGORIA_PEDIDO_CLIENTE, :CODIGO_CLIENTE, "
        ":SEQUENCIAL_CATEGORIA_PEDIDO, :\"DEFAULT\")");
    Upd_Categoria_Pedido_Cliente.ModifySQL.setText(
        "UPDATE MERIX_VEN.CATEGORIA_PEDIDO_CLIENTE SET ID_CATEGORIA_PEDIDO_CLIENTE = :ID_CATEGORIA_PEDIDO_CLIENTE, "
        "CODIGO_CLIENTE = :CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO, \"DEFAULT\" = "
        ":\"DEFAULT\" WHERE ID_CATEGORIA_PEDIDO_CLIENTE = :OLD_ID_CATEGORIA_PEDIDO_CLIENTE");
    Upd_Categoria_Pedido_Cliente.DeleteSQL.setText(
        "DELETE FROM MERIX_VEN.CATEGORIA_PEDIDO_CLIENTE WHERE ID_CATEGORIA_PEDIDO_CLIENTE = "
        ":OLD_ID_CATEGORIA_PEDIDO_CLIENTE");
    // A new category starts as not the default, so the flag holds a number even if the dialog
    // leaves it alone.
    Q_Categoria_Pedido_Cliente.OnNewRecord = [this](db::Dataset&) {
        db::Query& q = Q_Categoria_Pedido_Cliente;
        q.FieldByName("CODIGO_CLIENTE").AsVariant(qryCliente.FieldByName("CODIGO_CLIENTE").AsVariant());
        q.FieldByName("ID_CATEGORIA_PEDIDO_CLIENTE")
            .AsFloat(U_MERIX::ProximoSequencial("MERIX_VEN.SQ_CATEGORIA_PEDIDO_CLIENTE"));
        q.FieldByName("DEFAULT").AsInteger(0);
    };
    Q_Categoria_Pedido_Cliente.BeforePost = [this](db::Dataset&) { Q_Categoria_Pedido_ClienteBeforePost(); };
    DS_Categoria_Pedido_Cliente = new ui::TDataSource("DS_Categoria_Pedido_Cliente", this);
    DS_Categoria_Pedido_Cliente->setDataSet(&Q_Categoria_Pedido_Cliente);
    // "CNAE"
    Q_CNAECliente.Name = "Q_CNAECliente";
    // The columns taken from the CNAE table are for display only; of this result just the link's
    // key, its client and its CNAE id are ever written.
    Q_CNAECliente.SQL.Add(
        "SELECT CC.*, C.CODIGO_CNAE, C.DESCRICAO, C.REVENDA FROM MERIX_VEN.CNAE_CLIENTE CC JOIN MERIX_VEN.CNAE C ON "
        "C.ID_CNAE = CC.ID_CNAE JOIN MERIX_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = CC.CODIGO_CLIENTE "
        "WHERE CC.CODIGO_CLIENTE = :CODIGO_CLIENTE ORDER BY C.CODIGO_CNAE");
    Q_CNAECliente.CachedUpdates = true;
    Q_CNAECliente.RequestLive = true;
    Q_CNAECliente.UpdateObject = &UPD_CNAECliente;
    // There is an insert and a delete but no modify statement: a code is linked or unlinked, and
    // the handlers here never edit an existing link. An edit added later would need a statement of
    // its own.
    UPD_CNAECliente.InsertSQL.setText(
        "INSERT INTO MERIX_VEN.CNAE_CLIENTE (ID_CNAE_CLIENTE, CODIGO_CLIENTE, ID_CNAE) VALUES (:ID_CNAE_CLIENTE, "
        ":CODIGO_CLIENTE, :ID_CNAE)");
    UPD_CNAECliente.DeleteSQL.setText("DELETE FROM MERIX_VEN.CNAE_CLIENTE WHERE ID_CNAE_CLIENTE = :OLD_ID_CNAE_CLIENTE");
    Q_CNAECliente.OnNewRecord = [this](db::Dataset&) {
        Q_CNAECliente.FieldByName("ID_CNAE_CLIENTE").AsFloat(U_MERIX::ProximoSequencial("MERIX_VEN.SQ_CNAE_CLIENTE"));
        Q_CNAECliente.FieldByName("CODIGO_CLIENTE").AsVariant(qryCliente.FieldByName("CODIGO_CLIENTE").AsVariant());
    };
    DS_CNAECliente = new ui::TDataSource("DS_CNAECliente", this);
    DS_CNAECliente->setDataSet(&Q_CNAECliente);

    // "Tabela Preço"
    Q_TabelaPreco.Name = "Q_TabelaPreco";
    // CLT.* brings the link's own columns, PADRAO among them; number and description come from the
    // price table itself and are shown but not written.
    Q_TabelaPreco.SQL.Add(
        "SELECT CLT.*, T.NUMERO_TABELA, T.DESCRICAO FROM MERIX_FIN.CLIENTE_TABELA_PRECO CLT JOIN MERIX_VEN.TABELA_PRECO T "
        "ON T.SEQUENCIAL_TABELA_PRECO = CLT.SEQUENCIAL_TABELA_PRECO WHERE CLT.CODIGO_CLIENTE = :CODIGO_CLIENTE "
        "ORDER BY T.NUMERO_TABELA");
    Q_TabelaPreco.CachedUpdates = true;
    Q_TabelaPreco.RequestLive = true;
    Q_TabelaPreco.UpdateObject = &updTabelaPreco;
    updTabelaPreco.InsertSQL.setText(
        "INSERT INTO MERIX_FIN.CLIENTE_TABELA_PRECO (ID_CLIENTE_TABELA_PRECO, CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO, "
        "PADRAO) VALUES (:ID_CLIENTE_TABELA_PRECO, :CODIGO_CLIENTE, :SEQUENCIAL_TABELA_PRECO, :PADRAO)");
    updTabelaPreco.ModifySQL.setText(
        "UPDATE MERIX_FIN.CLIENTE_TABELA_PRECO SET CODIGO_CLIENTE = :CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO = "
        ":SEQUENCIAL_TABELA_PRECO, PADRAO = :PADRAO WHERE ID_CLIENTE_TABELA_PRECO = :OLD_ID_CLIENTE_TABELA_PRECO");
    updTabelaPreco.DeleteSQL.setText(
        "DELETE FROM MERIX_FIN.CLIENTE_TABELA_PRECO WHERE ID_CLIENTE_TABELA_PRECO = :OLD_ID_CLIENTE_TABELA_PRECO");
    // Sets only the key and the client. The default mark is left to the add handler, since its
    // value depends on whether the client already has a table.
    Q_TabelaPreco.OnNewRecord = [this](db::Dataset&) {
        Q_TabelaPreco.FieldByName("ID_CLIENTE_TABELA_PRECO")
            .AsFloat(U_MERIX::ProximoSequencial("MERIX_FIN.SQ_CLIENTE_TABELA_PRECO"));
        Q_TabelaPreco.FieldByName("CODIGO_CLIENTE").AsVariant(qryCliente.FieldByName("CODIGO_CLIENTE").AsVariant());
    };
    // A Post on this list goes through two steps: the default check, which may refuse the row
    // while it is still being edited, and then, once posted, the write to the database. Callers
    // must not call GravaJa again after Post.
    Q_TabelaPreco.BeforePost = [this](db::Dataset&) { Q_TabelaPrecoBeforePost(); };
    // Only Post comes through here. A Delete does not, so the delete handler calls GravaJa itself.
    Q_TabelaPreco.AfterPost = [this](db::Dataset&) { cliente::GravaJa(Q_TabelaPreco); };
    DS_TabelaPreco = new ui::TDataSource("DS_TabelaPreco", this);
    DS_TabelaPreco->setDataSet(&Q_TabelaPreco);
}

// The CNAE codes' page: its grid and buttons, made when the page first shows.
void TF_Entidade2_Cliente::criaCNAE() {
    CXG_CNAE = montaLista(TabSheet6, "CXG_CNAE", {&B_AddCNAE, &B_ExcluiCNAE},
                          {{"B_AddCNAE", "Adiciona"}, {"B_ExcluiCNAE", "Exclui"}});
    CXG_CNAE->addColumn("CODIGO_CNAE", QStringLiteral("Código"), 90);
    CXG_CNAE->addColumn("DESCRICAO", QStringLiteral("Descrição"), 420);
    CXG_CNAE->addColumn("REVENDA", QStringLiteral("Revenda"), 60).CheckBox = true;
    // The check box was switched on after the column had been added, so the grid is told that its
    // columns have changed.
    CXG_CNAE->columnsChanged();
    CXG_CNAE->ReadOnly = true;
    CXG_CNAE->setDataSource(DS_CNAECliente);
    // No menu, shortcuts or double click are given for this list; its two buttons are the way to
    // change it.
    fw::LigaListaAba({.grade = CXG_CNAE});
    B_AddCNAE->OnClick = [this] { B_AddCNAEClick(); };
    B_ExcluiCNAE->OnClick = [this] { B_ExcluiCNAEClick(); };
}

// The price tables' page: its grid and buttons, made when the page first shows.
void TF_Entidade2_Cliente::criaTabelasPreco() {
    cxGridTabelaPreco = montaLista(TabSheet4, "cxGridTabelaPreco", {&btnAdicionaTabelaPreco, &btnExcluiTabelaPreco},
                                   {{"btnAdicionaTabelaPreco", "Adiciona"}, {"btnExcluiTabelaPreco", "Exclui"}});
    // The grid as a whole accepts changes so that the default mark can be clicked, and the two
    // descriptive columns are closed one by one instead.
    cxGridTabelaPreco->addColumn("NUMERO_TABELA", QStringLiteral("Número"), 70).ReadOnly = true;
    cxGridTabelaPreco->addColumn("DESCRICAO", QStringLiteral("Descrição"), 300).ReadOnly = true;
    ui::TColumn& padrao = cxGridTabelaPreco->addColumn("PADRAO", QStringLiteral("Padrão"), 60);
    padrao.CheckBox = true;
    cxGridTabelaPreco->columnsChanged();
    cxGridTabelaPreco->ReadOnly = false;
    cxGridTabelaPreco->setDataSource(DS_TabelaPreco);
    // A mark posts the row at once through the default check; a refused one is not kept.
    cxGridTabelaPreco->OnCheckClick = [this](int, const ui::TColumn&, bool marcado) {
        if (Q_TabelaPreco.IsEmpty()) return;
        // The mark takes the normal path of an edit: Post first runs the check for another default
        // and then writes the row. Setting the field without Post would leave the change in memory
        // only.
        Q_TabelaPreco.Edit();
        Q_TabelaPreco.FieldByName("PADRAO").AsInteger(marcado ? 1 : 0);
        try {
            Q_TabelaPreco.Post();
        } catch (...) {
            // A refusal in BeforePost leaves the row in edit state, and Cancel restores the old
            // mark. If the write after the Post failed, the row is no longer being edited and
            // GravaJa has already undone the cached change, so there is nothing to cancel.
            if (Q_TabelaPreco.State() == db::dsEdit) Q_TabelaPreco.Cancel();
            throw;
        }
    };
    btnAdicionaTabelaPreco->OnClick = [this] { btnAdicionaTabelaPrecoClick(); };
    btnExcluiTabelaPreco->OnClick = [this] { btnExcluiTabelaPrecoClick(); };
}

// Pairs each sub-page with the query behind it, for the rereading of the lists. A new list page
// has to be entered here or it would keep its old rows when the form moves to another client. The
// refused SIFs are absent because the line dialog handles them.
std::vector<std::pair<ui::TTabSheet*, db::Query*>> TF_Entidade2_Cliente::listasPreferencias() {
    return {{TabSheet2, &Q_Modelo_Etiqueta},
            {TabSheet3, &Q_Categoria_Pedido_Cliente},
            {TabSheet4, &Q_TabelaPreco},
            {TabSheet6, &Q_CNAECliente},
            {Linhas, &Q_Cliente_Linha}};
}

void TF_Entidade2_Cliente::AtualizaListasPreferencias() {
    // A list is read when its page first shows; once it has, the show reads it again.
    for (auto [aba, q] : listasPreferencias())
        if (PaginasPreferencias->Construida(aba)) ReabreLista(*q);
}

// Asks the database rather than the rows in memory, so it also finds links stored by others since
// the list was read. Table and column names cannot be bound as parameters and are joined into the
// text, so callers pass fixed names; the value and the client code are bound.
bool TF_Entidade2_Cliente::ClienteJaTem(const char* tabela, const char* coluna, const db::Value& valor) {
    db::Query q("Data_Base");
    q.SQL.Add(std::string("SELECT 1 FROM ") + tabela + " WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE AND " + coluna +
              " = :VALOR");
    q.ParamByName("CODIGO_CLIENTE").AsVariant(qryCliente.FieldByName("CODIGO_CLIENTE").AsVariant());
    q.ParamByName("VALOR").AsVariant(valor);
    q.Open();
    return !q.Eof();
}

void TF_Entidade2_Cliente::B_AddCNAEClick() {
    if (!B_AddCNAE->isEnabled()) return;
    // The client row is read again afterwards: a change typed in it is stored first, and a client
    // that cannot be stored gets no code.
    if (!fw::GravaPrimeiro(qryCliente, [this] { return SalvaClienteAntes(); }, fw::SeFalhar::Para, true)) return;
    // The search leaves out the codes already linked to this client and returns the CNAE code the
    // user picked, not the key of its row.
    const db::Value codigo = entidade::PesquisaGlobal5(
        "SELECT C.CODIGO_CNAE \"Código\", SUBSTR(C.DESCRICAO, 1, 250) \"Descrição\", DECODE(C.REVENDA, 1, 'Sim', "
        "'Não') \"Revenda\" FROM MERIX_VEN.CNAE C WHERE NOT EXISTS (SELECT 1 FROM MERIX_VEN.CNAE_CLIENTE CC WHERE "
        "CC.ID_CNAE = C.ID_CNAE AND CC.CODIGO_CLIENTE = :CODIGO_CLIENTE) ORDER BY C.ID_CNAE",
        1, 2, 1, "", {{"CODIGO_CLIENTE", qryCliente.FieldByName("CODIGO_CLIENTE").AsVariant()}});
    // A null result means nothing was chosen, and the click ends without a change to the list.
    if (codigo.isNull()) return;
    // The link stores ID_CNAE, so the chosen code is translated into its key before anything is
    // appended.
    const db::Value id = U_MERIX::BuscaCampo("MERIX_VEN.CNAE", "ID_CNAE", "CODIGO_CNAE", "", codigo);
    if (id.isNull()) {
        ui::Messages::MessageBox("Código CNAE não encontrado! Por favor, verifique.", ui::Application::instance().Title,
                                 ui::MB_OK | ui::MB_ICONERROR);
        ui::Abort();
    }
    // The search offered the codes the client had when it opened: one another workstation gave
    // the client meanwhile is not linked twice.
    if (ClienteJaTem("MERIX_VEN.CNAE_CLIENTE", "ID_CNAE", id)) {
        // The list is read again before the message, so the user can see the row that caused the
        // refusal.
        ReabreLista(Q_CNAECliente);
        ui::Messages::MessageBox("Código CNAE já cadastrado para este cliente!", ui::Application::instance().Title,
                                 ui::MB_OK | ui::MB_ICONERROR);
        ui::Abort();
    }
    // Append fills the key and the client through OnNewRecord, which leaves only the CNAE id to
    // set. Code and description stay empty in this row until the reread in depoisDoCNAE.
    Q_CNAECliente.Append();
    Q_CNAECliente.FieldByName("ID_CNAE").AsVariant(id);
    Q_CNAECliente.Post();
    // This list has no AfterPost handler, so the write is asked for here. It must come before
    // depoisDoCNAE, whose queries count the client's codes in the database.
    cliente::GravaJa(Q_CNAECliente);
    depoisDoCNAE();
}

void TF_Entidade2_Cliente::B_ExcluiCNAEClick() {
    if (!B_ExcluiCNAE->isEnabled() || Q_CNAECliente.IsEmpty()) return;
    // The question comes before the client is stored, so answering no leaves the client's pending
    // changes as they were.
    if (ui::Messages::MessageBox("Deseja excluir o registro?", ui::Application::instance().Title,
                                 ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
        return;
    // The client row is closed and read again after the deletion. Changes typed in it are stored
    // now, since they would be lost by that reread.
    if (!fw::GravaPrimeiro(qryCliente, [this] { return SalvaClienteAntes(); }, fw::SeFalhar::Para, true)) return;
    Q_CNAECliente.Delete();
    cliente::GravaJa(Q_CNAECliente);
    depoisDoCNAE();
}

// The common end of adding and removing a code, and its order matters: the list is reread, the
// flag is computed from the stored codes and written to the client table, and only then is the
// client row read, so that it brings the new flag. The caller must already have stored the client.
void TF_Entidade2_Cliente::depoisDoCNAE() {
    ReabreLista(Q_CNAECliente);
    AtualizaConsumidorFinal();
    // The row shows the flag as stored (nothing typed is lost: it was stored before the change).
    qryCliente.Close();
    // The row is found by the entity's id, taken from the entity query, because the client query
    // is closed at this point and has no current row to read from.
    qryCliente.ParamByName("ID_ENTIDADE").AsVariant(Entidade().qryEntidade.FieldByName("ID_ENTIDADE").AsVariant());
    qryCliente.Open();
    // The reopened row would only be browsed; Edit puts the form back into the state in which the
    // user can go on typing.
    qryCliente.Edit();
}

// Derives the final-consumer flag from the stored CNAE codes: it is set when the client has at
// least one code and none of them is marked as resale. It writes straight to the client table,
// past the client query, so the caller has to read that row again to show the result.
void TF_Entidade2_Cliente::AtualizaConsumidorFinal() {
    db::Query cfg("Data_Base");
    cfg.SQL.Add("SELECT C.ATUALIZA_CONSUMIDOR_FINAL FROM MERIX.CONFIG_MERIX C");
    cfg.Open();
    // With no configuration row, or with a value other than 1, the flag stays as it was, also when
    // it was set by hand.
    if (cfg.Eof() || cfg.Fields(0).AsFloat() != 1) return;
    const db::Value cliente = qryCliente.FieldByName("CODIGO_CLIENTE").AsVariant();
    // Runs one of the two statements below and tells whether it found a row. Each of them must
    // have exactly this one parameter, since nothing else is bound.
    auto existe = [&](const char* sql) {
        db::Query q("Data_Base");
        q.SQL.Add(sql);
        q.ParamByName("CODIGO_CLIENTE").AsVariant(cliente);
        q.Open();
        return !q.Eof();
    };
    const bool temCodigo = existe(
        "SELECT 1 EXISTE_REGISTRO FROM MERIX_VEN.CNAE_CLIENTE CN, MERIX_VEN.CNAE C WHERE CN.ID_CNAE = C.ID_CNAE AND "
        "CN.CODIGO_CLIENTE = :CODIGO_CLIENTE");
    // The second query is only run when the client has codes; without any there can be no resale
    // code.
    const bool revende = temCodigo && existe(
        "SELECT 1 EXISTE_REVENDA FROM MERIX_VEN.CNAE_CLIENTE CN, MERIX_VEN.CNAE C WHERE CN.ID_CNAE = C.ID_CNAE AND "
        "C.REVENDA = 1 AND CN.CODIGO_CLIENTE = :CODIGO_CLIENTE");
    // Written in a short transaction of its own: it settles no other work pending on the connection.
    fw::EmTransacao([&] {
        db::Query u("Data_Base");
        u.SQL.Add("UPDATE MERIX_FIN.CLIENTE SET CONSUMIDOR_FINAL = :CONSUMIDOR_FINAL WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE");
        // For example, two codes with REVENDA 0 give 1, two codes of which one has REVENDA 1 give
        // 0, and no code at all gives 0. Removing the last code therefore clears the flag.
        u.ParamByName("CONSUMIDOR_FINAL").AsInteger(temCodigo && !revende ? 1 : 0);
        u.ParamByName("CODIGO_CLIENTE").AsVariant(cliente);
        u.ExecSQL();
    });
}

// Only a client still being inserted is stored first. For an existing one the typed changes stay
// pending, which is enough here because adding a label does not read the client row again, as
// adding a CNAE code does.
void TF_Entidade2_Cliente::B_AdicionaEtiquetaClick() {
    if (!B_AdicionaEtiqueta->isEnabled()) return;
    // A model carries the client code: a new client is stored first (through the client's own
    // save) and goes on being edited.
    if (qryCliente.State() == db::dsInsert &&
        !fw::GravaPrimeiro(qryCliente, [this] { return SalvaClienteAntes(); }, fw::SeFalhar::Para, true))
        return;
    if (DBGrid_Etiqueta->isVisible()) DBGrid_Etiqueta->setFocus(Qt::OtherFocusReason);
    // Offers active models with destination ET that the client does not have yet. The value
    // returned is the model's id, which goes into the link as it is, without a second lookup.
    const db::Value escolha = entidade::PesquisaGlobal(
        "SELECT /*PRG#4358*/ distinct la.Id_layout_exp \"Código\", la.descricao \"Descrição\" From merix_ven.layout_exp la "
        "WHERE la.descricao LIKE :wordsearch And la.destino = 'ET' And la.ativo = 1 And NOT EXISTS(select "
        "la.id_layout_exp from merix_fin.cliente_etiqueta ce2 Where ce2.id_layout_exp = la.id_layout_exp And "
        "ce2.codigo_cliente =:CODIGO_CLIENTE)",
        1, true, {{"CODIGO_CLIENTE", qryCliente.FieldByName("CODIGO_CLIENTE").AsVariant()}});
    if (escolha.isNull()) return;
    // The search filtered by what was stored when it ran. This asks again just before the append,
    // so a model linked meanwhile from elsewhere is not added twice.
    if (ClienteJaTem("MERIX_FIN.CLIENTE_ETIQUETA", "ID_LAYOUT_EXP", escolha)) {
        ReabreLista(Q_Modelo_Etiqueta);
        ui::Messages::MessageBox("Modelo de etiqueta já cadastrado para este cliente!", ui::Application::instance().Title,
                                 ui::MB_OK | ui::MB_ICONERROR);
        ui::Abort();
    }
    // The model id has to be set between Append and Post: Append supplies the key and the client,
    // and BeforePost needs the id to find the description.
    Q_Modelo_Etiqueta.Append();
    Q_Modelo_Etiqueta.FieldByName("ID_LAYOUT_EXP").AsVariant(escolha);
    Q_Modelo_Etiqueta.Post();
    cliente::GravaJa(Q_Modelo_Etiqueta);
}

// Runs on each Post of a category row, whether the dialog adds or changes it. It either stops the
// Post or brings the displayed columns in line with the codes about to be stored.
void TF_Entidade2_Cliente::Q_Categoria_Pedido_ClienteBeforePost() {
    db::Query& q = Q_Categoria_Pedido_Cliente;
    db::Field& codigo = q.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO");
    // Only a new row or a changed category must be active: a default mark alone is not checked.
    if (q.State() == db::dsInsert || codigo.OldValue().asString() != codigo.AsString()) {
        // A row that keeps its category gets past this even if the category has since become
        // inactive, so its default mark can still be changed; moving the row to an inactive
        // category is refused.
        if (!U_MERIX::CategoriaPedidoAtiva(codigo.AsFloat())) {
            // The pointer is null when no dialog is open, and the field must be enabled and
            // visible to take the focus; otherwise the Post is refused without moving it.
            if (auto* d = F_Entidade2_ClienteCateg;
                d && d->dbSequencialCateg->isEnabled() && d->dbSequencialCateg->isVisible())
                d->dbSequencialCateg->setFocus(Qt::OtherFocusReason);
            ui::Abort();
        }
    }
    // Both display columns come from the select and are not stored. They are filled here so that
    // the grid matches the row before the list is next read.
    q.FieldByName("DESCRICAO").AsVariant(
        U_MERIX::BuscaCampo("MERIX_ven.Categoria_Pedido", "descricao", "sequencial_categoria_pedido", "", codigo.AsVariant()));
    // Follows the DECODE of the select: 1 shows the word, anything else shows nothing.
    q.FieldByName("DESCRICAO_DEFAULT").AsString(q.FieldByName("DEFAULT").AsFloat() == 1 ? "Sim" : "");
}

// Keeps at most one default table for each client. A row that is not marked passes at once, so a
// client may also be left with no default.
void TF_Entidade2_Cliente::Q_TabelaPrecoBeforePost() {
    if (Q_TabelaPreco.FieldByName("PADRAO").AsFloat() != 1) return;
    db::Query q("Data_Base");
    // The row's own key is excluded, or a default posted again would collide with itself. For
    // example, if row 10 is the default, marking row 11 finds row 10 and is refused, while posting
    // row 10 again finds nothing and passes. To move the default, the old mark has to be removed
    // first.
    q.SQL.Add(" SELECT 1        FROM MERIX_FIN.CLIENTE_TABELA_PRECO    WHERE PADRAO = 1                             "
              "AND CODIGO_CLIENTE  = :CODIGO_CLIENTE    AND ID_CLIENTE_TABELA_PRECO <> :ID_CLIENTE_TABELA_PRECO");
    q.ParamByName("CODIGO_CLIENTE").AsVariant(Q_TabelaPreco.FieldByName("CODIGO_CLIENTE").AsVariant());
    q.ParamByName("ID_CLIENTE_TABELA_PRECO").AsVariant(Q_TabelaPreco.FieldByName("ID_CLIENTE_TABELA_PRECO").AsVariant());
    q.Open();
    if (q.Eof()) return;
    ui::Messages::MessageBox("Atenção! Marque somente uma tabela de preço como padrão!", ui::Application::instance().Title,
                             ui::MB_OK | ui::MB_ICONWARNING);
    // Abort leaves the row in edit or insert state. Both callers that post look at that state and
    // cancel the row.
    ui::Abort();
}

void TF_Entidade2_Cliente::btnAdicionaTabelaPrecoClick() {
    if (!btnAdicionaTabelaPreco->isEnabled()) return;
    // As with the labels, only a new client is stored first, since the row needs its code and the
    // client row is not read again afterwards.
    if (qryCliente.State() == db::dsInsert &&
        !fw::GravaPrimeiro(qryCliente, [this] { return SalvaClienteAntes(); }, fw::SeFalhar::Para, true))
        return;
    // Read once and used for the search, its parameters and the lookup of the key, so that all of
    // them apply the same company rule.
    const bool descentralizadas = tabelasDescentralizadas(Q_ParametrosVenda);
    // The client and the company are bound, not written into the statement.
    std::string sql =
        " SELECT /*PRG#4358*/ Numero_Tabela \"Código\" ,Descricao \"Descrição\" ,          Sequencial_Tabela_Preco "
        "\"Sequencial Tabela\"    FROM MERIX_VEN.Tabela_Preco t    WHERE Cancelado <> 1    AND not exists (select 1     "
        "                    from merix_fin.cliente_tabela_preco tp                          where "
        "tp.sequencial_tabela_preco = t.sequencial_tabela_preco                          and tp.codigo_cliente = "
        ":CODIGO_CLIENTE )  ";
    // The condition and its parameter are added under the same test. One without the other would
    // leave the statement with an unbound name or a value that has no place in it.
    if (descentralizadas) sql += "    AND Codigo_empresa = :CODIGO_EMPRESA";
    const db::Value cliente = qryCliente.FieldByName("CODIGO_CLIENTE").AsVariant();
    const db::Value empresa(U_MERIX::EmpresaAtual());
    std::vector<std::pair<std::string, db::Value>> binds = {{"CODIGO_CLIENTE", cliente}};
    if (descentralizadas) binds.push_back({"CODIGO_EMPRESA", empresa});
    // Returns the table's number, the first column of the search, although the link stores the
    // sequence; the sequence is looked up further down.
    const db::Value numero = entidade::PesquisaGlobal5(sql, 1, 2, 1, "", binds);
    if (numero.isNull()) return;
    // Counts what is stored rather than what the list shows. A client without any table gets its
    // first one as the default; one that has tables gets the new one unmarked, even if none of
    // them is the default.
    const bool primeira = [this] {
        db::Query q("Data_Base");
        q.SQL.Add("SELECT 1 FROM MERIX_FIN.CLIENTE_TABELA_PRECO WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE");
        q.ParamByName("CODIGO_CLIENTE").AsVariant(qryCliente.FieldByName("CODIGO_CLIENTE").AsVariant());
        q.Open();
        return q.Eof();
    }();
    Q_TabelaPreco.Append();
    Q_TabelaPreco.FieldByName("PADRAO").AsInteger(primeira ? 1 : 0);
    Q_TabelaPreco.FieldByName("NUMERO_TABELA").AsVariant(numero);
    // The same company condition as in the search is repeated here. Without it a number used by
    // more than one company could lead to the table of another.
    Q_TabelaPreco.FieldByName("SEQUENCIAL_TABELA_PRECO")
        .AsVariant(U_MERIX::BuscaCampo("MERIX_VEN.TABELA_PRECO", "SEQUENCIAL_TABELA_PRECO", "NUMERO_TABELA",
                                       descentralizadas ? "CODIGO_EMPRESA = " + std::to_string(U_MERIX::EmpresaAtual())
                                                        : std::string(),
                                       numero));
    try {
        // This one call checks the default mark and, through AfterPost, also writes the row.
        Q_TabelaPreco.Post();
    } catch (...) {
        // The row is still being inserted only if BeforePost refused it. After a failed write
        // GravaJa has already cancelled it, and the reread that follows shows what is really
        // stored.
        if (Q_TabelaPreco.State() == db::dsInsert) Q_TabelaPreco.Cancel();
        ReabreLista(Q_TabelaPreco);
        throw;
    }
    // The handler did not set the description, and the new row stands where it was appended;
    // reading again fills the text and puts the row in the order of the table numbers.
    ReabreLista(Q_TabelaPreco);
}

// Removes the link only, not the price table. If the removed row was the default, no other table
// takes its place here, and the user marks another one in the grid.
void TF_Entidade2_Cliente::btnExcluiTabelaPrecoClick() {
    if (!btnExcluiTabelaPreco->isEnabled()) return;
    if (!Q_TabelaPreco.Active() || Q_TabelaPreco.IsEmpty()) {
        ui::Messages::MessageBox("Não existe nenhum registro para ser excluído!", ".:: Advertência ::.",
                                 ui::MB_OK | ui::MB_ICONWARNING);
        return;
    }
    if (ui::Messages::MessageBox("Deseja excluir registro?", ui::Application::instance().Title,
                                 ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::IDYES) {
        Q_TabelaPreco.Delete();
        try {
            // A Delete does not pass through AfterPost, so the write is asked for explicitly.
            cliente::GravaJa(Q_TabelaPreco);
        } catch (...) {
            ReabreLista(Q_TabelaPreco);
            throw;
        }
    }
    // The list is read again after a deletion and also after the answer no, so either way it shows
    // what is stored now.
    ReabreLista(Q_TabelaPreco);
}

// The lines' page: its grid and buttons, made when the page first shows.
void TF_Entidade2_Cliente::criaLinhas() {
    DBGrid_Linha = montaLista(Linhas, "DBGrid_Linha", {&B_Adiciona_linha, &b_modifica_linha, &B_Exclui_Linha},
                              {{"B_Adiciona_linha", "Adiciona"}, {"b_modifica_linha", "Modifica"},
                               {"B_Exclui_Linha", "Exclui"}});
    DBGrid_Linha->ReadOnly = true;
    DBGrid_Linha->addColumn("CODIGO_LINHA", QStringLiteral("Linha"), 60);
    DBGrid_Linha->addColumn("DESCRICAO", QStringLiteral("Descrição"), 200);
    DBGrid_Linha->addColumn("LIMITE_DATA_PRODUCAO", QStringLiteral("Dias Máximo Produção Aceito"), 170);
    // This text is built by a database function from the refused SIFs of the line. It changes only
    // when the list is read again, which is why the line dialog's helper rereads it at the end.
    DBGrid_Linha->addColumn("SIF_BLOQUEADO", QStringLiteral("SIFs não permitidos"), 230);
    DBGrid_Linha->setDataSource(DS_Cliente_Linha);
    // The double click skips the test of the button here too, and b_modifica_linhaClick checks the
    // button and the row itself.
    fw::LigaListaAba({.grade = DBGrid_Linha,
                      .menu = ui::component<ui::TPopupMenu>(this, "PopupMenu11"),
                      .itens = {{"Adiciona1", QStringLiteral("Adiciona"), fw::AtalhoAdiciona(), B_Adiciona_linha},
                                {"Modifica1", QStringLiteral("Modifica"), QKeySequence(), b_modifica_linha},
                                {"Exclui1", QStringLiteral("Exclui"), fw::AtalhoExclui(), B_Exclui_Linha}},
                      .duploClique = b_modifica_linha,
                      .duploSemTeste = true,
                      .ordena = true});
    B_Adiciona_linha->OnClick = [this] { B_Adiciona_linhaClick(); };
    b_modifica_linha->OnClick = [this] { b_modifica_linhaClick(); };
    B_Exclui_Linha->OnClick = [this] { B_Exclui_LinhaClick(); };
}

// Prepares the list of lines and the list of refused SIFs that depends on it. The SIF query takes
// the key of one line, so it can hold the refusals of a single line at a time.
void TF_Entidade2_Cliente::montaLinhas() {
    Q_Cliente_Linha.Name = "Q_Cliente_Linha";
    // The function's text is cut to 250 characters, so a long series of SIFs may appear shortened
    // in the grid; the stored refusals are not affected.
    Q_Cliente_Linha.SQL.Add(
        "SELECT LC.*, L.CODIGO_LINHA, L.DESCRICAO, SUBSTR(MERIX_FIN.PKG_CLIENTE.SIF_BLOQUEADO(LC.ID_LINHA_CLIENTE), 1, "
        "250) SIF_BLOQUEADO FROM MERIX_VEN.LINHA_CLIENTE LC JOIN MERIX_VEN.LINHA L ON L.SEQUENCIAL_LINHA = "
        "LC.SEQUENCIAL_LINHA JOIN MERIX_FIN.CLIENTE C ON C.CODIGO_CLIENTE = LC.CODIGO_CLIENTE WHERE LC.CODIGO_CLIENTE = "
        ":CODIGO_CLIENTE ORDER BY L.CODIGO_LINHA");
    Q_Cliente_Linha.CachedUpdates = true;
    Q_Cliente_Linha.RequestLive = true;
    Q_Cliente_Linha.UpdateObject = &Upd_Cliente_Linha;
    // The line is stored by its sequence. The code the user types is not part of the insert or of
    // the update, so BeforePost has to turn it into the sequence.
    Upd_Cliente_Linha.InsertSQL.setText(
        "INSERT INTO MERIX_VEN.LINHA_CLIENTE (ID_LINHA_CLIENTE, SEQUENCIAL_LINHA, CODIGO_CLIENTE, LIMITE_DATA_PRODUCAO) "
        "VALUES (:ID_LINHA_CLIENTE, :SEQUENCIAL_LINHA, :CODIGO_CLIENTE, :LIMITE_DATA_PRODUCAO)");
    Upd_Cliente_Linha.ModifySQL.setText(
        "UPDATE MERIX_VEN.LINHA_CLIENTE SET ID_LINHA_CLIENTE = :ID_LINHA_CLIENTE, SEQUENCIAL_LINHA = :SEQUENCIAL_LINHA, "
        "CODIGO_CLIENTE = :CODIGO_CLIENTE, LIMITE_DATA_PRODUCAO = :LIMITE_DATA_PRODUCAO WHERE ID_LINHA_CLIENTE = "
        ":OLD_ID_LINHA_CLIENTE");
    Upd_Cliente_Linha.DeleteSQL.setText("DELETE FROM MERIX_VEN.LINHA_CLIENTE WHERE ID_LINHA_CLIENTE = :OLD_ID_LINHA_CLIENTE");
    // The key is given on Append, before the row is stored, which lets refusals entered for a new
    // line already refer to it.
    Q_Cliente_Linha.OnNewRecord = [this](db::Dataset&) {
        Q_Cliente_Linha.FieldByName("ID_LINHA_CLIENTE").AsFloat(U_MERIX::ProximoSequencial("MERIX_VEN.SQ_LINHA_CLIENTE"));
        Q_Cliente_Linha.FieldByName("CODIGO_CLIENTE").AsVariant(qryCliente.FieldByName("CODIGO_CLIENTE").AsVariant());
    };
    Q_Cliente_Linha.BeforePost = [this](db::Dataset&) {
        // Translates the typed line code into the sequence that is stored and that the duplicate
        // check below compares.
        const db::Value sequencial = U_MERIX::BuscaCampo("MERIX_VEN.LINHA", "sequencial_linha", "Codigo_linha", "",
                                                         Q_Cliente_Linha.FieldByName("CODIGO_LINHA").AsVariant());
        if (!sequencial.isNull()) Q_Cliente_Linha.FieldByName("SEQUENCIAL_LINHA").AsVariant(sequencial);
        // One preference per line: a line the client has, also one another workstation stored
        // since the list was read, is not stored a second time.
        db::Query outra("Data_Base");
        // The row's own key is left out, so changing only the production limit of a line does not
        // count as a duplicate. With row 7 holding a line, another row given the same line is
        // refused, while row 7 itself posts normally.
        outra.SQL.Add("SELECT 1 FROM MERIX_VEN.LINHA_CLIENTE WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE AND SEQUENCIAL_LINHA = "
                      ":SEQUENCIAL_LINHA AND ID_LINHA_CLIENTE <> :ID_LINHA_CLIENTE");
        outra.ParamByName("CODIGO_CLIENTE").AsVariant(Q_Cliente_Linha.FieldByName("CODIGO_CLIENTE").AsVariant());
        outra.ParamByName("SEQUENCIAL_LINHA").AsVariant(Q_Cliente_Linha.FieldByName("SEQUENCIAL_LINHA").AsVariant());
        outra.ParamByName("ID_LINHA_CLIENTE").AsVariant(Q_Cliente_Linha.FieldByName("ID_LINHA_CLIENTE").AsVariant());
        outra.Open();
        if (outra.Eof()) return;
        ui::Messages::MessageBox("Linha já cadastrada para este cliente!", ".:: Advertência ::.",
                                 ui::MB_OK | ui::MB_ICONWARNING);
        // The focus returns to the line code only when the dialog is open and the field can take
        // it; the Post is refused in either case.
        if (auto* d = F_Entidade2_ClienteLinha; d && d->dbCodigoLinha->isVisible() && d->dbCodigoLinha->isEnabled())
            d->dbCodigoLinha->setFocus(Qt::OtherFocusReason);
        ui::Abort();
    };
    DS_Cliente_Linha = new ui::TDataSource("DS_Cliente_Linha", this);
    // Typing in a bound control does not start an edit by itself; the row must be put into edit or
    // insert state explicitly.
    DS_Cliente_Linha->AutoEdit = false;
    DS_Cliente_Linha->setDataSet(&Q_Cliente_Linha);

    // The SIF establishments refused for one line, kept by the line's dialog.
    Q_RestricaoSIFCliente.Name = "Q_RestricaoSIFCliente";
    // The numeric code is read as text, so the field can hold what the user types and BeforePost
    // can examine it before it goes to the numeric column.
    Q_RestricaoSIFCliente.SQL.Add(
        "select Lc.id_restricao_sif_cliente, Lc.codigo_cliente, to_char(Lc.codigo_sif) codigo_sif, Lc.id_linha_cliente "
        "from merix_ven.restricao_sif_cliente Lc where Lc.ID_LINHA_CLIENTE = :ID_LINHA_CLIENTE order by "
        "Lc.id_restricao_sif_cliente");
    Q_RestricaoSIFCliente.CachedUpdates = true;
    Q_RestricaoSIFCliente.RequestLive = true;
    Q_RestricaoSIFCliente.UpdateObject = &UPD_RestricaoSIFCliente;
    UPD_RestricaoSIFCliente.InsertSQL.setText(
        "INSERT INTO MERIX_VEN.RESTRICAO_SIF_CLIENTE (ID_RESTRICAO_SIF_CLIENTE, CODIGO_CLIENTE, CODIGO_SIF, "
        "ID_LINHA_CLIENTE) VALUES (:ID_RESTRICAO_SIF_CLIENTE, :CODIGO_CLIENTE, :CODIGO_SIF, :ID_LINHA_CLIENTE)");
    // Only the SIF code can change; a refusal stays with the line and the client for which it was
    // created.
    UPD_RestricaoSIFCliente.ModifySQL.setText(
        "UPDATE MERIX_VEN.RESTRICAO_SIF_CLIENTE SET CODIGO_SIF = :CODIGO_SIF WHERE ID_RESTRICAO_SIF_CLIENTE = "
        ":OLD_ID_RESTRICAO_SIF_CLIENTE");
    UPD_RestricaoSIFCliente.DeleteSQL.setText(
        "DELETE FROM MERIX_VEN.RESTRICAO_SIF_CLIENTE WHERE ID_RESTRICAO_SIF_CLIENTE = :OLD_ID_RESTRICAO_SIF_CLIENTE");
    Q_RestricaoSIFCliente.OnNewRecord = [this](db::Dataset&) {
        db::Query& q = Q_RestricaoSIFCliente;
        q.FieldByName("CODIGO_CLIENTE").AsVariant(qryCliente.FieldByName("CODIGO_CLIENTE").AsVariant());
        q.FieldByName("ID_RESTRICAO_SIF_CLIENTE").AsFloat(U_MERIX::ProximoSequencial("MERIX_VEN.SQ_RESTRICAO_SIF_CLIENTE"));
        // The refusal is tied to the line that is current in the list of lines, so that row must
        // be the one the dialog is working on when a refusal is appended.
        q.FieldByName("ID_LINHA_CLIENTE").AsVariant(Q_Cliente_Linha.FieldByName("ID_LINHA_CLIENTE").AsVariant());
    };
    Q_RestricaoSIFCliente.BeforePost = [this](db::Dataset&) {
        const std::string sif = Q_RestricaoSIFCliente.FieldByName("CODIGO_SIF").AsString();
        // The empty text needs a test of its own, since the digit check below finds no wrong
        // character in it and would let it pass.
        if (sif.empty()) {
            ui::Messages::MessageBox("Atenção! É necessário informar o Código SIF.", ui::Application::instance().Title,
                                     ui::MB_OK | ui::MB_ICONERROR);
            ui::Abort();
        }
        // The column holds whole numbers: a typed text would be stored as it stands.
        if (sif.find_first_not_of("0123456789") != std::string::npos) {
            ui::Messages::MessageBox("Atenção! O Código SIF deve ser um número inteiro.", ui::Application::instance().Title,
                                     ui::MB_OK | ui::MB_ICONERROR);
            ui::Abort();
        }
    };
    // Each refusal is written as soon as it is posted, in a transaction separate from that of its
    // line.
    Q_RestricaoSIFCliente.AfterPost = [this](db::Dataset&) { cliente::GravaJa(Q_RestricaoSIFCliente); };
    DS_RestricaoSIFCliente = new ui::TDataSource("DS_RestricaoSIFCliente", this);
    DS_RestricaoSIFCliente->AutoEdit = false;
    DS_RestricaoSIFCliente->setDataSet(&Q_RestricaoSIFCliente);
}

namespace {

// The line dialog lives for one action; a failure inside it ends it without a further message
// and the list is read again, the refused SIFs with it.
void comDialogoLinha(TF_Entidade2_Cliente& c, const std::function<void(TF_Entidade2_ClienteLinha&)>& age) {
    {
        // The inner block ends the dialog's life before the list is read again, so the grid is
        // refreshed when no dialog is working on its rows any more.
        TF_Entidade2_ClienteLinha dialogo(nullptr);
        F_Entidade2_ClienteLinha = &dialogo;
        struct Limpa {
            // As with the category dialog, the guard goes first, and the global pointer is null
            // before the dialog is destroyed.
            ~Limpa() { F_Entidade2_ClienteLinha = nullptr; }
        } limpa;
        // The dialog works directly on the form's SIF query and data source, so the events set in
        // montaLinhas, with their checks and the immediate write, also apply to what is entered
        // there.
        dialogo.Restricoes = &c.Q_RestricaoSIFCliente;
        dialogo.FonteRestricoes = c.DS_RestricaoSIFCliente;
        dialogo.Cliente = [&c] { return c.qryCliente.FieldByName("CODIGO_CLIENTE").AsVariant(); };
        try {
            // Exceptions derived from std::exception end here, so the two steps below still run
            // after a failure. Any other type passes through and skips them, though the guard
            // still clears the pointer.
            age(dialogo);
        } catch (const std::exception&) {
        }
        // The SIF query held the refusals of this one line; closing it keeps them from being shown
        // for the next line.
        c.Q_RestricaoSIFCliente.Close();
    }
    // Also done after a failure: it discards what the dialog left in memory and brings the SIF
    // text up to date, since refusals may have been written even when the line itself was not.
    c.ReabreLista(c.Q_Cliente_Linha);
}

}  // namespace

// The client is stored before the dialog opens because the new line and its refusals carry the
// client's code. The writing and the reread happen inside the dialog and its helper, so nothing is
// left to do here.
void TF_Entidade2_Cliente::B_Adiciona_linhaClick() {
    if (!B_Adiciona_linha->isEnabled()) return;
    if (!fw::GravaPrimeiro(qryCliente, [this] { return SalvaClienteAntes(); }, fw::SeFalhar::Segue, true)) return;
    comDialogoLinha(*this, [this](TF_Entidade2_ClienteLinha& d) { d.NovoRegistro(Q_Cliente_Linha); });
}

void TF_Entidade2_Cliente::b_modifica_linhaClick() {
    // The double click comes here even with the button disabled, and possibly with the list closed
    // or empty; each of these cases ends quietly.
    if (!b_modifica_linha->isEnabled() || !Q_Cliente_Linha.Active() || Q_Cliente_Linha.IsEmpty()) return;
    if (!fw::GravaPrimeiro(qryCliente, [this] { return SalvaClienteAntes(); }, fw::SeFalhar::Segue, true)) return;
    comDialogoLinha(*this, [this](TF_Entidade2_ClienteLinha& d) { d.AlteraRegistro(Q_Cliente_Linha); });
}

void TF_Entidade2_Cliente::B_Exclui_LinhaClick() {
    if (!B_Exclui_Linha->isEnabled() || !Q_Cliente_Linha.Active() || Q_Cliente_Linha.IsEmpty()) return;
    if (ui::Messages::MessageBox("Deseja excluir registro?", ui::Application::instance().Title,
                                 ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
        return;
    // The key is copied before Delete, because afterwards the current row is another one or none.
    const db::Value linha = Q_Cliente_Linha.FieldByName("ID_LINHA_CLIENTE").AsVariant();
    Q_Cliente_Linha.Delete();
    // The line's refused SIFs go with it, in the same transaction.
    try {
        // GravaJa is not used here, since it would write the line in a transaction of its own. The
        // refusals are deleted first and the line second; an error in either undoes both.
        fw::EmTransacao([&] {
            db::Query r("Data_Base");
            r.SQL.Add("DELETE FROM MERIX_VEN.RESTRICAO_SIF_CLIENTE WHERE ID_LINHA_CLIENTE = :ID_LINHA_CLIENTE");
            r.ParamByName("ID_LINHA_CLIENTE").AsVariant(linha);
            r.ExecSQL();
            Q_Cliente_Linha.ApplyUpdates();
        });
    } catch (...) {
        // The database has kept the line and its refusals, and cancelling the cached deletion puts
        // the line back into the list to match.
        Q_Cliente_Linha.CancelUpdates();
        throw;
    }
    // The cached deletion is confirmed only after the transaction has succeeded, the same order as
    // in GravaJa.
    Q_Cliente_Linha.CommitUpdates();
}
