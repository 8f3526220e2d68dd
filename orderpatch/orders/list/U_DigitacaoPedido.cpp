// The order list: its controls, datasets, creation, show and destruction.
#include "orderpatch/orders/list/U_DigitacaoPedido.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>

#include "framework/U_MERIX.h"
#include "framework/Transacao.h"
#include "framework/U_SEFAZ.h"
#include "orderpatch/orders/EstadoPedido.h"
#include "orderpatch/orders/Pedido.h"
#include "platform/ui/Application.h"

// Builds and tears down the order list window. The constructor wires the queries, then the
// controls that show them, then the grid, and ends with FormCreate, which opens the company query
// and reads permissions and company parameters. Each show goes through FormShow, which resets the
// search parameters so that the list opens empty. Saves of the header and of its remarks go
// through two update objects on the same order table, each inside a transaction that first checks
// a stored order's state. The list also owns the registry window behind the global F_SEFAZ and a
// spare detail window, and both are let go on destruction.
TF_DigitacaoPedido* F_DigitacaoPedido = nullptr;

namespace {

// The box is ticked before the caller attaches OnClick, so building it runs no handler. An invalid
// colour, such as the {} passed for cbTodasSituacoes, leaves the default text colour.
ui::TCheckBox* caixa(QWidget* pai, const char* nome, const QString& texto, const QColor& cor) {
    auto* c = ui::component<ui::TCheckBox>(pai, nome);
    c->setText(texto);
    c->setChecked(true);
    if (cor.isValid()) {
        QPalette p = c->palette();
        p.setColor(QPalette::WindowText, cor);
        c->setPalette(p);
    }
    return c;
}

// The rest of the window compares ItemIndex with the enums in namespace digitacao, so the entries
// must stand in enum order. The first index is set before any OnChange is attached.
ui::TComboBox* lista(QWidget* pai, const char* nome, const QStringList& itens, int indice) {
    auto* c = ui::component<ui::TComboBox>(pai, nome);
    c->setStyle(ui::TComboBox::csDropDownList);
    c->setItems(itens);
    c->setItemIndex(indice);
    return c;
}

ui::TButton* botao(QWidget* pai, const char* nome, const QString& texto) {
    auto* b = ui::component<ui::TButton>(pai, nome);
    b->setText(texto);
    return b;
}

}  // namespace

// The order of these calls matters: criaControles hands DS_Empresa to the company combo, so the
// datasets come first. FormCreate comes last because it opens Q_Empresa, whose AfterOpen touches
// the grid columns, and sets buttons that criaControles makes.
TF_DigitacaoPedido::TF_DigitacaoPedido(QWidget* parent) : TF_EntryGrid5(parent, "F_DigitacaoPedido") {
    setCaption(QStringLiteral("Digitação Pedido Venda"));
    criaDatasets();
    criaControles();
    criaGrade();
    OnShow = [this] { FormShow(); };
    // The base class's handler is copied before it is replaced, and runs first in the new one.
    // Without the copy its cleanup would be lost; the test inside covers a base that set none.
    auto destroiBase = OnDestroy;
    OnDestroy = [this, destroiBase] {
        if (destroiBase) destroiBase();
        LiberaReservaDetalhe();
        Q_ItemPedido.Close();
        // The global is cleared before the delete so that it does not point at a freed window, and
        // only while it still points at the list's own one. A registry window put there by someone
        // else stays.
        if (F_SEFAZ == F_SEFAZ_Lista) F_SEFAZ = nullptr;
        delete F_SEFAZ_Lista;
        // With the member null, the same comparison in the destructor does no harm: another window
        // in F_SEFAZ differs from null and is kept, and a null one is just set to null again.
        F_SEFAZ_Lista = nullptr;
    };
    FormCreate();
}

// The spare window is released here as well as in OnDestroy, so LiberaReservaDetalhe must bear
// being called twice. The globals are cleared only if they still point at this window's objects.
TF_DigitacaoPedido::~TF_DigitacaoPedido() {
    LiberaReservaDetalhe();
    DS_MainTable->unsubscribe(dsMainSub_);
    if (F_SEFAZ == F_SEFAZ_Lista) F_SEFAZ = nullptr;
    if (F_DigitacaoPedido == this) F_DigitacaoPedido = nullptr;
}

// Gives the queries their SQL and events but opens none of them; FormCreate and FormShow open what
// they need later.
void TF_DigitacaoPedido::criaDatasets() {
    MainTable.SQL.setText(pedido::SqlListaPedidos());
    // The totals of the previous search are dropped before the new rows come in, and the flag
    // tells the footers to wait. Otherwise they could show old sums under a new list.
    MainTable.BeforeOpen = [this](db::Dataset&) {
        totaisLista_.clear();
        abrindoLista_ = true;
    };
    MainTable.AfterOpen = [this](db::Dataset&) { MainTableAfterOpen(); };
    MainTable.BeforePost = [this](db::Dataset&) { MainTableBeforePost(); };
    MainTable.AfterInsert = [this](db::Dataset&) { MainTableAfterInsert(); };
    MainTable.AfterPost = [this](db::Dataset&) { MainTableAfterPost(); };
    MainTable.OnNewRecord = [this](db::Dataset&) { MainTableNewRecord(); };
    MainTable.BeforeEdit = [this](db::Dataset&) { vSelecao = false; };
    // The remarks are edited beside the header, so cancelling the header drops their pending edit
    // too. A closed query, or one with no edit under way, is left alone.
    MainTable.AfterCancel = [this](db::Dataset&) {
        if (Q_Observacoes.Active() && Q_Observacoes.State() != db::dsBrowse) Q_Observacoes.Cancel();
    };
    // The header's insert and update statements (the columns the order windows write). The
    // condition's code goes with its key, looked up from the key: the loading lists and the
    // invoices read the order's code, and a code that is not the key's would be another condition.
    const std::string codigoCondicao =
        " (SELECT CPG.CODIGO_CONDICAO_PAGAMENTO FROM MERIX_VEN.CONDICAO_PAGAMENTO CPG"
        " WHERE CPG.SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO)";
    // Columns and values are matched by position, so a new column needs its value at the same
    // place in the second list. State 'A', closed flag 0, SYSDATE and USER are fixed here,
    // whatever the row holds. Empty discounts become 0 and an empty customer order number becomes
    // 'S/N'. The condition's subquery uses the key parameter a second time and gives null when no
    // condition has that key.
    UPD_MainTable.InsertSQL.setText(
        "INSERT INTO MERIX_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, DATA_EMISSAO, DATA_CHEGADA,"
        " DATA_ENTREGA, DATA_EMBARQUE, SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, CODIGO_CLIENTE_REMESSA,"
        " CODIGO_REPRESENTANTE, SEQUENCIAL_REGIAO_VENDA, SEQUENCIAL_SETOR_VENDA, ID_SECAO_COMERCIAL, ID_EQUIPE_VENDA,"
        " SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, ID_ESPECIE_COBRANCA,"
        " DESCONTO_PROMOCIONAL,"
        " DESCONTO_CONCEDIDO, DESCONTO_ESPECIAL, DESCONTO_DUPLICATA, CONDICAO_DESCONTO_VALOR,"
        " CONDICAO_DESCONTO_ACRESCER, PEDIDO_CLIENTE, MERCADO, TIPO_FRETE, CODIGO_MODALIDADE_FRETE, VALOR_FRETE,"
        " COBRAR_FRETE_VENDA, SEQUENCIAL_LOCAL_ENTREGA, SEQUENCIAL_PORTO, ORDEM_CARREGAMENTO, FORMA_PEDIDO,"
        " PEDIDO_PLATAFORMA, DISTRIBUICAO_REDE, REENTREGA, QUANTIDADE_PREVISTA, SITUACAO_SINTEGRA,"
        " NUMERO_RESERVADO_NOTA, SERIE_RESERVADO_NOTA, NOTA_DEVOLUCAO, OBS_CONT, USUARIO_DIGITACAO, SITUACAO,"
        " FECHADO, ORIGEM, DATA_CANCELAMENTO, DATA_CRIACAO, USUARIO_CRIACAO)"
        " VALUES (:SEQUENCIAL_PEDIDO, :NUMERO_PEDIDO, :CODIGO_EMPRESA, :DATA_EMISSAO, :DATA_CHEGADA,"
        " :DATA_ENTREGA, :DATA_EMBARQUE, :SEQUENCIAL_CATEGORIA_PEDIDO, :CODIGO_CLIENTE, :CODIGO_CLIENTE_REMESSA,"
        " :CODIGO_REPRESENTANTE, :SEQUENCIAL_REGIAO_VENDA, :SEQUENCIAL_SETOR_VENDA, :ID_SECAO_COMERCIAL,"
        " :ID_EQUIPE_VENDA, :SEQUENCIAL_TABELA_PRECO, :SEQUENCIAL_CONDICAO_PAGAMENTO," + codigoCondicao + ","
        " :ID_ESPECIE_COBRANCA,"
        " NVL(:DESCONTO_PROMOCIONAL, 0), NVL(:DESCONTO_CONCEDIDO, 0), NVL(:DESCONTO_ESPECIAL, 0),"
        " NVL(:DESCONTO_DUPLICATA, 0), :CONDICAO_DESCONTO_VALOR, :CONDICAO_DESCONTO_ACRESCER,"
        " NVL(:PEDIDO_CLIENTE, 'S/N'), :MERCADO, :TIPO_FRETE, :CODIGO_MODALIDADE_FRETE, :VALOR_FRETE,"
        " :COBRAR_FRETE_VENDA, :SEQUENCIAL_LOCAL_ENTREGA, :SEQUENCIAL_PORTO, :ORDEM_CARREGAMENTO, :FORMA_PEDIDO,"
        " :PEDIDO_PLATAFORMA, :DISTRIBUICAO_REDE, NVL(:REENTREGA, 0), :QUANTIDADE_PREVISTA, :SITUACAO_SINTEGRA,"
        " :NUMERO_RESERVADO_NOTA, :SERIE_RESERVADO_NOTA, :NOTA_DEVOLUCAO, :OBS_CONT, :USUARIO_DIGITACAO, 'A', 0,"
        " :ORIGEM, :DATA_CANCELAMENTO, SYSDATE, USER)");
    // Company, order number, state, closed flag and origin are not in the SET list, so a header
    // edit saved here leaves them as stored. The row is found by the key as it was read (OLD_),
    // not by the edited value.
    UPD_MainTable.ModifySQL.setText(
        "UPDATE MERIX_VEN.PEDIDO SET DATA_EMISSAO = :DATA_EMISSAO, DATA_CHEGADA = :DATA_CHEGADA,"
        " DATA_ENTREGA = :DATA_ENTREGA, DATA_EMBARQUE = :DATA_EMBARQUE,"
        " SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE = :CODIGO_CLIENTE,"
        " CODIGO_CLIENTE_REMESSA = :CODIGO_CLIENTE_REMESSA, CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE,"
        " SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA, SEQUENCIAL_SETOR_VENDA = :SEQUENCIAL_SETOR_VENDA,"
        " ID_SECAO_COMERCIAL = :ID_SECAO_COMERCIAL, ID_EQUIPE_VENDA = :ID_EQUIPE_VENDA,"
        " SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO,"
        " SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO =" + codigoCondicao +
        ", ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA,"
        " DESCONTO_PROMOCIONAL = NVL(:DESCONTO_PROMOCIONAL, 0), DESCONTO_CONCEDIDO = NVL(:DESCONTO_CONCEDIDO, 0),"
        " DESCONTO_ESPECIAL = NVL(:DESCONTO_ESPECIAL, 0), DESCONTO_DUPLICATA = NVL(:DESCONTO_DUPLICATA, 0),"
        " CONDICAO_DESCONTO_VALOR = :CONDICAO_DESCONTO_VALOR, CONDICAO_DESCONTO_ACRESCER = :CONDICAO_DESCONTO_ACRESCER,"
        " COMISSAO = NVL(:COMISSAO, 0), PEDIDO_CLIENTE = NVL(:PEDIDO_CLIENTE, 'S/N'), MERCADO = NVL(:MERCADO, 'I'),"
        " TIPO_FRETE = :TIPO_FRETE, CODIGO_MODALIDADE_FRETE = :CODIGO_MODALIDADE_FRETE, VALOR_FRETE = :VALOR_FRETE,"
        " COBRAR_FRETE_VENDA = :COBRAR_FRETE_VENDA, SEQUENCIAL_LOCAL_ENTREGA = :SEQUENCIAL_LOCAL_ENTREGA,"
        " SEQUENCIAL_PORTO = :SEQUENCIAL_PORTO, ORDEM_CARREGAMENTO = :ORDEM_CARREGAMENTO,"
        " FORMA_PEDIDO = :FORMA_PEDIDO, PEDIDO_PLATAFORMA = NVL(:PEDIDO_PLATAFORMA, 0),"
        " DISTRIBUICAO_REDE = :DISTRIBUICAO_REDE, REENTREGA = NVL(:REENTREGA, 0),"
        " QUANTIDADE_PREVISTA = :QUANTIDADE_PREVISTA, SITUACAO_SINTEGRA = :SITUACAO_SINTEGRA,"
        " NUMERO_RESERVADO_NOTA = :NUMERO_RESERVADO_NOTA, SERIE_RESERVADO_NOTA = :SERIE_RESERVADO_NOTA,"
        " NOTA_DEVOLUCAO = :NOTA_DEVOLUCAO, OBS_CONT = :OBS_CONT, USUARIO_DIGITACAO = :USUARIO_DIGITACAO,"
        " DATA_CANCELAMENTO = :DATA_CANCELAMENTO, PREFERENCIA_FATURAMENTO = :PREFERENCIA_FATURAMENTO,"
        " SEQUENCIAL_COTA = :SEQUENCIAL_COTA, SEQUENCIAL_REDESPACHO = :SEQUENCIAL_REDESPACHO,"
        " CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO, CODIGO_NATUREZA_REMESSA = :CODIGO_NATUREZA_REMESSA,"
        " DATA_ALTERACAO = SYSDATE, USUARIO_ALTERACAO = USER"
        " WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO");
    UPD_MainTable.DeleteSQL.setText("/* the list deletes no order */");
    // A change of a stored order first checks, in the save's transaction, that the order is still
    // in the state the list read it in: a header saved over another workstation's close would
    // change a closed order.
    MainTable.OnUpdateRecord = [this](db::Dataset& ds, db::UpdateKind kind, db::UpdateAction& action) {
        // Check and write share one transaction, so the lock taken by the check still holds when
        // the row is written. An insert skips the check, having no stored row to compare with. If
        // the check raises, Apply is not reached.
        fw::EmTransacao(ds.database(), [&] {
            if (kind == db::UpdateKind::ukModify) ConfereEstadoPedido(ds);
            UPD_MainTable.Apply(ds, kind);
        });
        // Tells the dataset that the row has been written, so that it does not write it again. An
        // exception in the transaction leaves before this line.
        action = db::UpdateAction::uaApplied;
    };

    Q_ItemPedido.Name = "Q_ItemPedido";
    // FormCreate and FormShow copy this text into SqlItemPedido as the starting statement of the
    // item level.
    Q_ItemPedido.SQL.setText(pedido::SqlItemPedido());
    Q_ItemPedido.CachedUpdates = true;
    DS_ItemPedido = new ui::TDataSource("DS_ItemPedido", this, &Q_ItemPedido);

    Q_Empresa.Name = "Q_Empresa";
    // The joins are inner ones, so a company without a row in PARAMETROS does not appear in the
    // combo. The '09' format keeps a blank for the sign: company 1 reads "( 01) " and then its
    // name. Sorting by column 2 therefore sorts by code first.
    Q_Empresa.SQL.setText(
        "SELECT E.CODIGO_EMPRESA, '(' || TO_CHAR(E.CODIGO_EMPRESA, '09') || ') ' || EMP.RAZAO_SOCIAL NOME,"
        " PAR.CODIGO_MODALIDADE_FRETE, PAR.TIPO_NOME_CLIENTE,"
        " NVL(PAR.EXPEDICAO_MANUAL_SIMPLIFICADA, 0) EXPEDICAO_MANUAL_SIMPLIFICADA"
        " FROM MERIX.EMPRESAS_PERMITIDAS E, MERIX_FIS.EMPRESA EMP, MERIX_VEN.PARAMETROS PAR"
        " WHERE EMP.CODIGO_EMPRESA = E.CODIGO_EMPRESA AND PAR.CODIGO_EMPRESA = E.CODIGO_EMPRESA ORDER BY 2");
    // Shared by the scroll and open events. With no company row the flag keeps its last value.
    auto empresaMudou = [this](db::Dataset&) {
        if (Q_Empresa.Active() && !Q_Empresa.IsEmpty())
            ProcessoSimplificadoExpedicaoManual = Q_Empresa.FieldByName("EXPEDICAO_MANUAL_SIMPLIFICADA").AsInteger() != 0;
    };
    Q_Empresa.AfterScroll = empresaMudou;
    // The helper is captured by copy because it is a local of this method and the event runs long
    // after the method has returned.
    Q_Empresa.AfterOpen = [this, empresaMudou](db::Dataset& d) {
        empresaMudou(d);
        // The client name column follows the company's choice of name.
        if (!grd_Pedido) return;
        // Only 'R' gives "Razão Social"; any other value, or an empty company list, gives "Nome
        // Fantasia". This changes the column's title, not its data.
        const bool razao = !Q_Empresa.IsEmpty() && Q_Empresa.FieldByName("TIPO_NOME_CLIENTE").AsString() == "R";
        for (auto& c : grd_Pedido->Columns())
            if (c.FieldName == "NOME_CLIENTE") c.Title = razao ? QStringLiteral("Razão Social") : QStringLiteral("Nome Fantasia");
        // The titles were changed directly in the column list, so the grid has to be told.
        grd_Pedido->columnsChanged();
    };
    DS_Empresa = new ui::TDataSource("DS_Empresa", this, &Q_Empresa);

    Q_VerificaPermissao.Name = "Q_VerificaPermissao";
    // A user without an employee row gives an empty result, which FormCreate treats as no
    // permission to cancel.
    Q_VerificaPermissao.SQL.setText(
        "SELECT VISUALIZAR_PEDIDOS, VISUALIZA_PEDIDOS_USUARIO, ALTERAR_PEDIDOS, ALTERA_PEDIDO_APROVADO,"
        " CANCELAR_PEDIDO, VISUALIZAR_REGIOES FROM MERIX_RH.FUNCIONARIO WHERE USERNAME = :USUARIO");
    Q_Parametros.Name = "Q_Parametros";
    // P.* still carries the raw TIPO_DIAS_MAXIMO_ENTREGA, which may be null. Read
    // TIPO_DIAS_ENTREGA instead where the default 'C' is wanted.
    Q_Parametros.SQL.setText(
        "SELECT P.*, NVL(P.TIPO_DIAS_MAXIMO_ENTREGA, 'C') TIPO_DIAS_ENTREGA"
        " FROM MERIX_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :codigo_empresa");
    Q_Funcionario.Name = "Q_Funcionario";
    // Filters by the database session's own user, so it takes no parameter. A null permission
    // reads as 0.
    Q_Funcionario.SQL.setText(
        "SELECT NVL(PERMITE_LIBERAR_PRECO_VENDA, 0) PERMITE_LIBERAR_PRECO_VENDA FROM MERIX_RH.FUNCIONARIO"
        " WHERE USERNAME = USER");
    Q_EspecieCobranca.Name = "Q_EspecieCobranca";
    // One statement serves two questions. With id_especie_cobranca 0 it lists the region's charge
    // kinds; with 7 it returns a row only if the region has kind 7.
    Q_EspecieCobranca.SQL.setText(
        "SELECT ID_ESPECIE_COBRANCA FROM MERIX_FIN.REGIAO_ESPECIE_COBRANCA WHERE SEQUENCIAL_REGIAO_VENDA = :regiao"
        " AND (:id_especie_cobranca = 0 OR ID_ESPECIE_COBRANCA = :id_especie_cobranca)");
    Q_Observacoes.Name = "Q_Observacoes";
    // Oracle stores an empty string as null, so a missing remark is read as one blank. The key
    // comes from the parameter and not from the joined row, so it is filled even when the order is
    // not stored yet.
    Q_Observacoes.SQL.setText(
        // One row whether the order is stored or not, each remark read on the order's own row so
        // that the save compares it with what another workstation may have written since.
        "SELECT NVL(P.OBSERVACAO, ' ') OBSERVACAO, NVL(P.OBSERVACAO_NOTA, ' ') OBSERVACAO_NOTA,"
        " NVL(P.OBSERVACAO_CORPO_NOTA, ' ') OBSERVACAO_CORPO_NOTA,"
        " NVL(P.OBSERVACAO_CERTIFICADO, ' ') OBSERVACAO_CERTIFICADO, NVL(P.OBSERVACAO_FRETE, ' ') OBSERVACAO_FRETE,"
        " NVL(P.OBSERVACAO_PEDIDO, ' ') OBSERVACAO_PEDIDO, NVL(P.OBSERVACAO_NOTA_REMESSA, ' ') OBSERVACAO_NOTA_REMESSA,"
        " :SEQUENCIAL_PEDIDO SEQUENCIAL_PEDIDO"
        " FROM DUAL LEFT JOIN MERIX_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO");
    // Post keeps the change in memory; AfterPost below sends it through OnUpdateRecord.
    Q_Observacoes.CachedUpdates = true;
    // The remarks are columns of the order's own row. For a new order the header must be inserted
    // before this runs, or the update matches no row.
    UPD_Observacoes.ModifySQL.setText(
        "UPDATE MERIX_VEN.PEDIDO SET OBSERVACAO = :OBSERVACAO, OBSERVACAO_NOTA = :OBSERVACAO_NOTA,"
        " OBSERVACAO_CORPO_NOTA = :OBSERVACAO_CORPO_NOTA, OBSERVACAO_CERTIFICADO = :OBSERVACAO_CERTIFICADO,"
        " OBSERVACAO_FRETE = :OBSERVACAO_FRETE, OBSERVACAO_PEDIDO = :OBSERVACAO_PEDIDO,"
        " OBSERVACAO_NOTA_REMESSA = :OBSERVACAO_NOTA_REMESSA WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO");
    Q_Observacoes.UpdateObject = &UPD_Observacoes;
    Q_Observacoes.OnUpdateRecord = [this](db::Dataset& ds, db::UpdateKind kind, db::UpdateAction& action) {
        fw::EmTransacao(ds.database(), [&] {
            // The state to compare is in the header row, so MainTable must stand on the order
            // whose remarks are being saved. Without a current header row the check is skipped.
            if (MainTable.Active() && !MainTable.IsEmpty()) ConfereEstadoPedido(MainTable);
            UPD_Observacoes.Apply(ds, kind);
        });
        action = db::UpdateAction::uaApplied;
    };
    // The order matters: ApplyUpdates writes to the database and CommitUpdates then clears the
    // cached change. If the write raises, the commit is not reached and the change stays pending.
    Q_Observacoes.AfterPost = [this](db::Dataset&) {
        Q_Observacoes.ApplyUpdates();
        Q_Observacoes.CommitUpdates();
    };
    DS_Observacoes = new ui::TDataSource("DS_Observacoes", this, &Q_Observacoes);
    Q_Nota_Saida.Name = "Q_Nota_Saida";
    // COUNT returns one row even with no invoice, so QTDE can be read without testing for an empty
    // result. Invoices in state 'C' are left out, and so are those with a null state, since a
    // comparison with null is not true.
    Q_Nota_Saida.SQL.setText(
        "SELECT COUNT(*) QTDE FROM MERIX_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"
        " AND SITUACAO <> 'C'");
    Q_VerificaBoletimOcorrencia.Name = "Q_VerificaBoletimOcorrencia";
    Q_VerificaBoletimOcorrencia.SQL.setText(
        "SELECT ID_BOLETIM_OCORRENCIA_DEV FROM MERIX_VEN.BOLETIM_PEDIDO_REFATURADO"
        " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO");
    Q_AcordoComercial.Name = "Q_AcordoComercial";
}

// Needs DS_Empresa from criaDatasets. The toolbar, its standard buttons and the client layout come
// from the base class and are only adapted here.
void TF_DigitacaoPedido::criaControles() {
    // Extra tool buttons.
    B_Cancela = fw::BotaoBarra(ToolBar1, "B_Cancela", QStringLiteral("&Cancela"), QStringLiteral("Cancelar Pedido"));
    B_MoverPedido = fw::BotaoBarra(ToolBar1, "B_MoverPedido", QStringLiteral("&Mover"),
                                   QStringLiteral("Mover o pedido para outra Empresa"));
    B_Carregamento = fw::BotaoBarra(ToolBar1, "B_Carregamento", QStringLiteral("&Gerar Romaneio"),
                                    QStringLiteral("Gerar Romaneio"));
    B_Carregamento->OnClick = [this] { B_CarregamentoClick(); };
    B_Cancela->OnClick = [this] { B_CancelaClick(); };
    B_MoverPedido->OnClick = [this] { B_MoverPedidoClick(); };
    // The base's search button is reused for the stock query. In Qt a widget placed on a toolbar
    // is shown or hidden through its QAction, hence the search for the action that holds the
    // button.
    B_Pesquisa_Principal->setText(QStringLiteral("Est&oque"));
    for (QAction* a : ToolBar1->actions())
        if (ToolBar1->widgetForAction(a) == B_Pesquisa_Principal) a->setVisible(true);
    B_Pesquisa_Principal->OnClick = [this] { B_EstoqueClick(); };
    // No deletion of orders: the button and the menu entry are hidden and do nothing.
    for (QAction* a : ToolBar1->actions())
        if (ToolBar1->widgetForAction(a) == B_Exclui) a->setVisible(false);
    Exclui1->setVisible(false);

    auto* filtros = new QWidget(ClientArea);
    auto* grade = new QGridLayout(filtros);
    ComboEmpresa = ui::component<ui::TDBLookupComboBox>(filtros, "ComboEmpresa");
    ComboEmpresa->setListSource(DS_Empresa);
    ComboEmpresa->KeyField = "CODIGO_EMPRESA";
    ComboEmpresa->ListField = "NOME";
    ComboEmpresa->OnClick = [this] { ComboEmpresaCloseUp(); };
    grade->addWidget(new ui::TLabel(QStringLiteral("Empresa"), filtros), 0, 0);
    grade->addWidget(ComboEmpresa, 0, 1, 1, 3);

    lblPeriodo = new ui::TLabel(QStringLiteral("Período"), filtros);
    // Entries follow digitacao::Periodo: the seventh, index 6, is pPersonalizado, which the
    // OnChange below tests to show the two date fields.
    ComboPeriodo = lista(filtros, "ComboPeriodo", {QStringLiteral("Hoje"), QStringLiteral("Ontem"), QStringLiteral("Esta Semana"),
                            QStringLiteral("Semana Passada"), QStringLiteral("Este Mês"), QStringLiteral("Mês Passado"),
                            QStringLiteral("Periodo Personalizado")}, 0);
    pnlPeriodoPersonalizado = ui::component<ui::TPanel>(filtros, "pnlPeriodoPersonalizado");
    auto* datas = new QHBoxLayout(pnlPeriodoPersonalizado);
    datas->setContentsMargins(0, 0, 0, 0);
    Data = new QDateEdit(pnlPeriodoPersonalizado);
    Data->setObjectName("Data");
    Data->setDisplayFormat("dd/MM/yyyy");
    DataFinal = new QDateEdit(pnlPeriodoPersonalizado);
    DataFinal->setObjectName("DataFinal");
    DataFinal->setDisplayFormat("dd/MM/yyyy");
    lblDatas = new ui::TLabel(QStringLiteral("a"), pnlPeriodoPersonalizado);
    datas->addWidget(Data);
    datas->addWidget(lblDatas);
    datas->addWidget(DataFinal);
    // Matches the starting choice, index 0, since OnChange has not run yet.
    pnlPeriodoPersonalizado->setVisible(false);
    ComboPeriodo->OnChange = [this] { pnlPeriodoPersonalizado->setVisible(ComboPeriodo->ItemIndex() == digitacao::pPersonalizado); };
    ComboTipoData = lista(filtros, "ComboTipoData", {QStringLiteral("Emitidos"), QStringLiteral("Faturados")}, 0);
    grade->addWidget(lblPeriodo, 1, 0);
    grade->addWidget(ComboPeriodo, 1, 1);
    grade->addWidget(ComboTipoData, 1, 2);
    grade->addWidget(pnlPeriodoPersonalizado, 1, 3);

    // Entries follow digitacao::Campo; cpEquipe (5) and cpRegiao (6) are tested when the search
    // field gets the focus.
    ComboCampo = lista(filtros, "ComboCampo", {QStringLiteral("Número Pedido"), QStringLiteral("Categoria"), QStringLiteral("Romaneio"),
                          QStringLiteral("Cliente"), QStringLiteral("CNPJ/CPF Cliente"), QStringLiteral("Equipe de Venda"),
                          QStringLiteral("Região de Venda")}, 0);
    ComboCampo->OnChange = [this] { ComboCampoCloseUp(); };
    // Entries follow digitacao::Operador, so opIgual (3) starts the combo on "=".
    ComboOperador = lista(filtros, "ComboOperador", {QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
                             "=", "<", "<=", ">", ">=", "<>"}, digitacao::opIgual);
    Word_Search = ui::component<ui::TEdit>(filtros, "Word_Search");
    Word_Search->setCharCase(ui::TEditCharCase::ecUpperCase);
    // With digitandoCodigo_ set, the program can put text in the field without running the handler
    // meant for the clerk's typing.
    Word_Search->OnChange = [this] {
        if (!digitandoCodigo_) Word_SearchChange();
    };
    Word_Search->OnExit = [this] { Word_SearchExit(); };
    // Teams and regions depend on the user's permissions, so these are looked up again on entry,
    // not just at creation.
    Word_Search->OnEnter = [this] {
        if (ComboCampo->ItemIndex() == digitacao::cpEquipe || ComboCampo->ItemIndex() == digitacao::cpRegiao)
            BuscaPermissaoUsuario();
    };
    Word_Search->OnKeyDown = [this](int& key, Qt::KeyboardModifiers) { Word_SearchKeyDown(key); };
    grade->addWidget(ComboCampo, 2, 0);
    grade->addWidget(ComboOperador, 2, 1);
    grade->addWidget(Word_Search, 2, 2);

    // The button and label come back through references to the window's own pointers, so the
    // handlers can be attached after the call. The panel starts hidden.
    auto painelBusca = [&](const char* nome, const char* nomeBotao, const char* nomeRotulo, ui::TSpeedButton*& b,
                           ui::TLabel*& l) {
        auto* p = ui::component<ui::TPanel>(filtros, nome);
        auto* h = new QHBoxLayout(p);
        h->setContentsMargins(0, 0, 0, 0);
        b = ui::component<ui::TSpeedButton>(p, nomeBotao);
        b->setText("...");
        l = ui::component<ui::TLabel>(p, nomeRotulo);
        h->addWidget(b);
        h->addWidget(l, 1);
        p->setVisible(false);
        return p;
    };
    pnlCliente = painelBusca("pnlCliente", "btnPesquisaCliente", "lbCliente", btnPesquisaCliente, lbCliente);
    pnlEquipe = painelBusca("pnlEquipe", "btnPesquisaEquipe", "lblEqpVenda", btnPesquisaEquipe, lblEqpVenda);
    pnlRegiao = painelBusca("pnlRegiao", "btnPesquisaRegiao", "lbRegiaoVenda", btnPesquisaRegiao, lbRegiaoVenda);
    btnPesquisaCliente->OnClick = [this] { PesquisaCliente(); };
    btnPesquisaEquipe->OnClick = [this] { PesquisaEquipe(); };
    btnPesquisaRegiao->OnClick = [this] { PesquisaRegiao(); };
    // The three panels share one grid cell. A hidden widget takes no room in a Qt layout, so the
    // one being shown fills the place.
    auto* buscas = new QHBoxLayout;
    buscas->addWidget(pnlCliente);
    buscas->addWidget(pnlEquipe);
    buscas->addWidget(pnlRegiao);
    grade->addLayout(buscas, 2, 3);

    gbSituacoes = ui::component<ui::TGroupBox>(filtros, "gbSituacoes");
    gbSituacoes->setTitle(QStringLiteral("Situações"));
    auto* sit = new QGridLayout(gbSituacoes);
    // The colour is looked up by the state's singular name, not by the box's plural label, so
    // rewording a label does not touch its colour.
    cbIncompletos = caixa(gbSituacoes, "cbIncompletos", QStringLiteral("Incompletos"), pedido::CorSituacaoLista("Incompleto"));
    cbPendentes = caixa(gbSituacoes, "cbPendentes", QStringLiteral("Pendentes"), pedido::CorSituacaoLista("Pendente"));
    cbAprovados = caixa(gbSituacoes, "cbAprovados", QStringLiteral("Aprovados"), pedido::CorSituacaoLista("Aprovado"));
    cbEmExpedicao = caixa(gbSituacoes, "cbEmExpedicao", QStringLiteral("Em Expedição"), pedido::CorSituacaoLista("Em Expedição"));
    cbFaturados = caixa(gbSituacoes, "cbFaturados", QStringLiteral("Faturados"), pedido::CorSituacaoLista("Faturado"));
    cbCancelados = caixa(gbSituacoes, "cbCancelados", QStringLiteral("Cancelados"), pedido::CorSituacaoLista("Cancelado"));
    cbReprovados = caixa(gbSituacoes, "cbReprovados", QStringLiteral("Reprovados"), pedido::CorSituacaoLista("Reprovado"));
    cbExpedidos = caixa(gbSituacoes, "cbExpedidos", QStringLiteral("Expedidos"), pedido::CorSituacaoLista("Expedido"));
    cbTodasSituacoes = caixa(gbSituacoes, "cbTodasSituacoes", QStringLiteral(" &Todas Situações "), {});
    // This is the order on screen, not the order FiltroSituacoes expects, where Expedidos comes
    // third. Do not use it to build that filter's array.
    ui::TCheckBox* todas[] = {cbIncompletos, cbPendentes, cbAprovados, cbEmExpedicao,
                              cbFaturados,   cbCancelados, cbReprovados, cbExpedidos};
    int i = 0;
    for (ui::TCheckBox* c : todas) {
        // Four boxes to a row: cbCancelados has i = 5 and goes to row 1, column 1. Row 2 is left
        // for the box of all states.
        sit->addWidget(c, i / 4, i % 4);
        ++i;
        // The pointer is captured by value because the loop variable changes; one handler then
        // knows which box was clicked.
        c->OnClick = [this, c] { SituacaoClick(c); };
    }
    sit->addWidget(cbTodasSituacoes, 2, 0, 1, 4);
    cbTodasSituacoes->OnClick = [this] { TodasSituacoesClick(); };
    grade->addWidget(gbSituacoes, 0, 4, 3, 1);

    pnlLiberacao = ui::component<ui::TPanel>(filtros, "pnlLiberacao");
    auto* lib = new QHBoxLayout(pnlLiberacao);
    lib->setContentsMargins(0, 0, 0, 0);
    cbAguardandoLiberacao = ui::component<ui::TCheckBox>(pnlLiberacao, "cbAguardandoLiberacao");
    cbAguardandoLiberacao->setText(QStringLiteral("Somente Pedidos aguardando li&beração de preço"));
    // Unlike the state boxes, this one starts the search itself as soon as it is clicked.
    cbAguardandoLiberacao->OnClick = [this] { B_LocalizaClick(); };
    lib->addWidget(cbAguardandoLiberacao);
    grade->addWidget(pnlLiberacao, 3, 0, 1, 4);
    ClientLayout->addWidget(filtros);

    auto* botoes = new QHBoxLayout;
    btnExpandir = botao(ClientArea, "btnExpandir", QStringLiteral("Expandir Ítens"));
    btnRetrair = botao(ClientArea, "btnRetrair", QStringLiteral("Retrair Ítens"));
    btnExportarExcel = botao(ClientArea, "btnExportarExcel", QStringLiteral("Exportar para Excel"));
    btnSelecionarTodos = botao(ClientArea, "btnSelecionarTodos", QStringLiteral("Selecionar Todos"));
    btnDesmarcarTodos = botao(ClientArea, "btnDesmarcarTodos", QStringLiteral("Desmarcar Todos"));
    btnInverterSelecao = botao(ClientArea, "btnInverterSelecao", QStringLiteral("Inverter Seleção"));
    cxButton1 = botao(ClientArea, "cxButton1", QStringLiteral("Salvar filtros"));
    cxButton1->setVisible(false);
    for (QWidget* w : std::initializer_list<QWidget*>{btnExpandir, btnRetrair, btnExportarExcel, btnSelecionarTodos,
                                                      btnDesmarcarTodos, btnInverterSelecao, cxButton1})
        botoes->addWidget(w);
    botoes->addStretch(1);
    ClientLayout->addLayout(botoes);
    btnExpandir->OnClick = [this] { grd_Pedido->expandAll(true); };
    btnRetrair->OnClick = [this] { grd_Pedido->expandAll(false); };
    btnExportarExcel->OnClick = [this] { ExportaExcel(); };
    btnSelecionarTodos->OnClick = [this] { MarcaTodos(1); };
    btnDesmarcarTodos->OnClick = [this] { MarcaTodos(0); };
    btnInverterSelecao->OnClick = [this] { MarcaTodos(-1); };
    cxButton1->OnClick = [this] {
        if (ui::Messages::MessageDlg("Deseja salvar as personalização de filtros da tela?",
                                     ui::MsgDlgType::mtConfirmation, ui::mbYesNo) == ui::mrYes)
            U_MERIX::SalvaPreferenciaUsuario(objectName().toStdString(), gbSituacoes);
    };
}

// Runs once, from the constructor. The company query opens first because the parameters read
// further down depend on its current row.
void TF_DigitacaoPedido::FormCreate() {
    SqlItemPedido = Q_ItemPedido.SQL.Text();
    Q_Empresa.Open();
    ComboEmpresa->setKeyValue(db::Value(int64_t(U_MERIX::EmpresaAtual())));
    // The combo's key and the query's row are set separately: AbreParametros below reads the
    // company from the row, not from the combo. If the current company is not in the list, the
    // parameters are those of the row the query stands on.
    Q_Empresa.Locate("CODIGO_EMPRESA", db::Value(int64_t(U_MERIX::EmpresaAtual())));
    // Keeps the list's statement with its filter markers still in it, before a search puts
    // conditions in their place.
    MainTableOriginal = MainTable.SQL.Text();
    F_SEFAZ_Lista = new TF_SEFAZ(this);
    F_SEFAZ = F_SEFAZ_Lista;
    BuscaPermissaoUsuario();
    // No row for the user, or any value but 1, leaves the cancel button disabled.
    B_Cancela->setEnabled(!Q_VerificaPermissao.IsEmpty() && Q_VerificaPermissao.FieldByName("CANCELAR_PEDIDO").AsInteger() == 1);
    // With no company permitted the parameters are asked for company 0, and an empty answer leaves
    // the saved filter text empty.
    AbreParametros(Q_Empresa.IsEmpty() ? 0 : Q_Empresa.FieldByName("CODIGO_EMPRESA").AsFloat());
    vFiltro_digitacao_pedido = Q_Parametros.IsEmpty() ? std::string() : Q_Parametros.FieldByName("FILTRO_DIGITACAO_PEDIDO").AsString();
    // A setting of 0 hides the loading-list button through its toolbar action.
    vGerarRomaneioPedido = int(U_MERIX::BuscaConfig("gerar_romaneio_pedido").asFloat());
    for (QAction* a : ToolBar1->actions())
        if (ToolBar1->widgetForAction(a) == B_Carregamento) a->setVisible(vGerarRomaneioPedido != 0);
}

// An open query keeps the rows of its old parameter, so it is closed, given the new company and
// opened again.
void TF_DigitacaoPedido::AbreParametros(double codigoEmpresa) {
    Q_Parametros.Close();
    Q_Parametros.ParamByName("codigo_empresa").AsFloat(codigoEmpresa);
    Q_Parametros.Open();
}

// Runs at every show, so choices left from an earlier use of the window are reset here and not in
// FormCreate.
void TF_DigitacaoPedido::FormShow() {
    SqlItemPedido = Q_ItemPedido.SQL.Text();
    origem = "CA";
    // The day comes from the server, so a wrong clock on the workstation does not shift the
    // period. The cast drops the time of day: 45292.75, which is 18:00, becomes 45292.
    const double hoje = double(int64_t(U_MERIX::DataHoraServidor()));
    // Day numbers count from 30/12/1899, so this date is day 0.
    const QDate d = QDate(1899, 12, 30).addDays(qint64(hoje));
    Data->setDate(d);
    DataFinal->setDate(d);
    // The list stays empty until the first search: the company parameter is set after the open.
    MainTable.ParamByName("CODIGO_EMPRESA").AsFloat(-1);
    for (const char* p : {"CONSULTA", "SOMENTE_AGUARDANDO_LIBERACAO", "REGIAO_VENDA", "CODIGO_EQUIPE_VENDA"})
        MainTable.ParamByName(p).AsFloat(0);
    MainTable.ParamByName("DATA").AsDateTime(db::DateTime{hoje});
    MainTable.ParamByName("DATA_FINAL").AsDateTime(db::DateTime{hoje});
    // Opens the list with company -1. All parameters must have a value by now.
    TF_EntryGrid5::FormShow();
    // Takes effect at the next search, since the list is not opened again here. Set before the
    // base call, it would load the company's orders at every show.
    MainTable.ParamByName("CODIGO_EMPRESA").AsFloat(ComboEmpresa->KeyValue().asFloat());
    v_controla_numeracao_pedido = int(U_MERIX::BuscaConfig("controla_numeracao_pedido").asFloat());
    vCalculoFaturamento = U_MERIX::BuscaConfig("calculo_faturamento").asString();
    // Closed and opened again at each show, so that a permission changed meanwhile counts.
    Q_Funcionario.Close();
    Q_Funcionario.Open();
    cbAguardandoLiberacao->setChecked(false);
    pnlLiberacao->setVisible(!Q_Funcionario.IsEmpty() &&
                             Q_Funcionario.FieldByName("PERMITE_LIBERAR_PRECO_VENDA").AsInteger() == 1);
    ChamadaTelaDetalhe = false;
    try {
        // Reads back what the save button stores, under the same window name and group box. The
        // two calls must keep the same key.
        U_MERIX::CarregaPreferenciaUsuario(objectName().toStdString(), gbSituacoes);
    } catch (...) {
        // The saved filter choices are a convenience; the list works without them.
    }
    // Asked for last, so that the window is already set up when an idle turn makes the spare.
    PreparaReservaDetalhe();
}
