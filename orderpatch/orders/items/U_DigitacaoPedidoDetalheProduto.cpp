// The order item window: its controls on the detail window's item row, its datasets, the show in
// its order of steps, the editing by the order's state, and the save, new-item, exit and close
// flow. The concerns of the item (product, quantity and price, table and commission, stock,
// criteria, export, reservations, campaign) live in the other units of this window.
#include "orderpatch/orders/ItemPedido.h"
#include "orderpatch/orders/items/U_DigitacaoPedidoDetalheProduto.h"

#include <QApplication>
#include <QRadioButton>

#include <tuple>

#include "framework/Telas.h"
#include "framework/U_MERIX.h"
#include "orderpatch/orders/list/U_DigitacaoPedido.h"
#include "orderpatch/orders/detail/U_DigitacaoPedidoDetalhe.h"
#include "orderpatch/orders/dialogs/U_DigitacaoPedidoDetalheProdutoExportacao.h"
#include "orderpatch/orders/dialogs/U_DigitacaoPedidoDetalheReservaPallet.h"
#include "platform/db/DisplayFormat.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"
#include "ui_U_DigitacaoPedidoDetalheProduto.h"

// Edits one order item directly on the dataset row owned by the detail window, so this window and
// the detail grid share one cursor and one edit state. The constructor builds the datasets first
// and the controls second, because the controls bind to data sources that must already exist. Each
// show then rereads the order and the user's permissions and decides again what can be seen and
// edited, with later steps overriding earlier ones. Gravou is the flag that links the show to the
// save: the show clears it and a save sets it, which blocks a second save of the same row. Leaving
// cancels pending updates, and closing rereads the detail window's items.
TF_DigitacaoPedidoDetalheProduto* F_DigitacaoPedidoDetalheProduto = nullptr;

namespace {

// NVL turns a permission never filled in into 0, so the tests for == 1 in FormShow read a null as
// "not allowed".
const char* const kCamposFuncionario =
    "NVL(VERIFICA_ESTOQUE, 0) VERIFICA_ESTOQUE, NVL(VISUALIZA_CRITERIO_EXPEDICAO, 0) VISUALIZA_CRITERIO_EXPEDICAO";
// MODO_ALTERACAO_COMISSAO is the one column here without NVL, so it can arrive as null and its
// readers must allow for that.
const char* const kCamposParametroFuncionario =
    "NVL(PERMITE_VISUALIZAR_COMISSAO, 0) PERMITE_VISUALIZAR_COMISSAO, MODO_ALTERACAO_COMISSAO,"
    " NVL(PERMITE_DESATIVAR_VALIDACAO, 0) PERMITE_DESATIVAR_VALIDACAO";

// The session user's employee row. The employee window keeps user names in capitals, under the
// names' unique index, so the user is looked up as kept first; case-blind, which reads every
// employee row, only for a name kept otherwise.
std::string funcionarioDoUsuario(const char* campos, bool qualquerCaixa) {
    // USER is the Oracle session user, so the database login decides whose permissions apply. The
    // plain form leaves the USERNAME column bare, which lets its index be used; wrapping the
    // column in UPPER gives that up.
    return std::string("SELECT ") + campos + " FROM MERIX_RH.FUNCIONARIO WHERE " +
           (qualquerCaixa ? "UPPER(USERNAME) = UPPER(USER)" : "USERNAME = UPPER(USER)");
}

// The queries start with the case-blind text, so that one opened before the window's show (by
// its own "open if closed") finds the user as it always did; the show leaves the text that
// found the row.
void abreFuncionarioDoUsuario(db::Query& q, const char* campos) {
    // The dataset is closed before its text changes and is left open on return, possibly empty
    // when no employee matches either way. That is why the callers test IsEmpty before they read a
    // permission.
    q.Close();
    q.SQL.setText(funcionarioDoUsuario(campos, false));
    q.Open();
    if (!q.IsEmpty()) return;
    q.Close();
    q.SQL.setText(funcionarioDoUsuario(campos, true));
    q.Open();
}

using pedido::item::Foca;

using pedido::item::Configuracao;

using pedido::Linha;



}  // namespace

// The item dataset belongs to the detail window and no copy is kept here. Whatever is written
// through I() changes the detail window's current row, and moving or closing that dataset moves or
// closes this window's item too.
db::Query& TF_DigitacaoPedidoDetalheProduto::I() const { return Detalhe->Q_Item_Pedido; }
// The order header comes from the list window's main table, two windows up, so its current record
// must be the order this item belongs to.
db::Query& TF_DigitacaoPedidoDetalheProduto::H() const { return Detalhe->Lista->MainTable; }
bool TF_DigitacaoPedidoDetalheProduto::editandoItem() const {
    // Insert counts as editing here. Code that must tell a new item from a changed one uses
    // inserindoItem or compares the state with dsEdit.
    return I().State() == db::dsEdit || I().State() == db::dsInsert;
}
bool TF_DigitacaoPedidoDetalheProduto::inserindoItem() const { return I().State() == db::dsInsert; }

void TF_DigitacaoPedidoDetalheProduto::editaItem() {
    // The test keeps a row in insert state as it is, and calling this twice does no harm. It
    // belongs before a write to a field when the row may still be in browse state.
    if (!editandoItem()) I().Edit();
}

double TF_DigitacaoPedidoDetalheProduto::numeroItem(const char* campo) const {
    // A closed dataset, an unknown field and a null value all give 0, so callers need no checks of
    // their own but cannot tell a null from a stored zero. For example, an item with no
    // ID_CAMPANHA_FIFO fails the "> 0" test in FormShow just as one holding 0 does.
    db::Field* f = I().Active() ? I().FindField(campo) : nullptr;
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

TF_DigitacaoPedidoDetalheProduto::TF_DigitacaoPedidoDetalheProduto(TF_DigitacaoPedidoDetalhe* detalhe)
    : TF_DetailGrid5(detalhe, "F_DigitacaoPedidoDetalheProduto"), Detalhe(detalhe) {
    setCaption(QStringLiteral("Detalhe Itens"));
    // This must come before criaControles, which hands the data sources created here to the texts
    // and grids. In the reverse order those controls would be bound to pointers not yet set.
    criaDatasets();
    criaControles();
    // An empty handler takes the place of a commit reaction, so a commit triggers nothing further
    // through this hook.
    OnCommit = [](bool) {};
    OnActivate = [this] {
        AplicaConsulta();
        FormActivate();
    };
    // The close action is ignored: FormClose does its work whatever action the caller proposes.
    OnClose = [this](ui::CloseAction&) { FormClose(); };
    OnCloseQuery = [this](bool& podeFechar) {
        // An indirect-export item whose exported quantity does not match stays open.
        try {
            // The check reports a refusal by throwing EAbort. It is caught here and turned into
            // podeFechar = false, so the exception does not leave the close event, and the base
            // window's own close query is not asked. Other exceptions pass through.
            validaQuantidadeExpIndireta();
        } catch (const ui::EAbort&) {
            podeFechar = false;
            return;
        }
        TDetalheBase::FormCloseQuery(podeFechar);
    };
    // Created with the window, released with it.
    F_Exportacao = new TF_DigitacaoPedidoDetalheProdutoExportacao(this);
    // Hidden from the start; FormShow shows it again for an item whose campaign number is above
    // zero, and B_NovoClick hides it when the saved item has none.
    PnlItemPedidoCampanhaFIFO->setVisible(false);
}

TF_DigitacaoPedidoDetalheProduto::~TF_DigitacaoPedidoDetalheProduto() {
    // Deleted in the destructor body, while this window's own members still exist, and then
    // cleared so that nothing reached later in the teardown can follow a dead pointer.
    delete F_Exportacao;
    F_Exportacao = nullptr;
    // The reservation dialogs live as long as this window, their owner.
    delete F_DigitacaoPedidoDetalheReservaCaixa;
    // Deleting a null pointer does nothing, so a dialog that was not created needs no test. The
    // pointer is cleared because it could otherwise be taken for a live dialog later.
    F_DigitacaoPedidoDetalheReservaCaixa = nullptr;
    delete F_DigitacaoPedidoDetalheReservaPallet;
    F_DigitacaoPedidoDetalheReservaPallet = nullptr;
    // The global is cleared when it still points at this window. If another instance has taken it
    // over, that one stays reachable.
    if (F_DigitacaoPedidoDetalheProduto == this) F_DigitacaoPedidoDetalheProduto = nullptr;
}

void TF_DigitacaoPedidoDetalheProduto::criaControles() {
    // The tabs and their controls are laid out in U_DigitacaoPedidoDetalheProduto.ui; bindings,
    // choices, grid columns and handlers follow here.
    Ui::TF_DigitacaoPedidoDetalheProduto_Tela tela;
    // The widgets get raiz as their parent, so they outlive the local tela object, which holds
    // nothing but pointers to them.
    auto* raiz = new QWidget(ClientArea);
    tela.setupUi(raiz);
    ClientLayout->addWidget(raiz, 1);
    // The members must be filled before the tables below are built, since those copy the pointers
    // by value. A control missing from ligaControles would be used here through an unset pointer.
    ligaControles(tela);

    ui::TDataSource* ds = Detalhe->DS_Item_Pedido;
    // One row pairs an edit with the item field it writes. The field names must match columns of
    // the detail window's item query, and a new edit on the item row needs its entry here as well
    // as its pointer in ligaControles.
    const std::pair<ui::TDBEdit*, const char*> edits[] = {
        {Codigo_Produto, "CODIGO_PRODUTO"},
        {DBEdit2, "QUANTIDADE"},
        {edtQtdeExpedido, "QUANTIDADE_EXPEDIDO"},
        {DBEdit3, "VALOR_UNITARIO"},
        {DBEdit5, "DESCONTO"},
        {DBEdit1, "COMISSAO"},
        {DBEdit10, "QUANTIDADE_AUXILIAR"},
        {edtI_CamanhaFIFO, "ID_CAMPANHA_FIFO"},
        {edtItemPedidoCliente, "CODIGO_ITEM_PEDIDO_CLIENTE"},
        {edtCodigoProdutoCliente, "CODIGO_PRODUTO_CLIENTE"},
        {DBEdit9, "ID_ORDEM_VENDA"},
        {dbedtDestinoAbate, "ID_DESTINO_ABATE"},
        {DBEdit4, "CODIGO_PRODUTO_FATURAMENTO"},
        {DBEdit6, "UNIDADE_MEDIDA_FATURAMENTO"},
        {DBEdit7, "QUANTIDADE_FATURAMENTO"},
        {DBEdit8, "VALOR_UNITARIO_FATURAMENTO"},
        {edtDrawnback, "NUMERO_DRAWNBACK"},
    };
    for (const auto& [e, campo] : edits) {
        e->setDataSource(ds);
        e->setDataField(campo);
    }
    // These texts are read-only displays and draw on three sources: the item row, the stock query
    // and the quota query. The stock and quota texts therefore follow their own datasets, not the
    // item row, and must be refreshed when the product changes.
    const std::tuple<ui::TDBText*, const char*, ui::TDataSource*> textos[] = {
        {DBText1, "NOME", ds},
        {DBText2, "DESC_UNIDADE", ds},
        {DBTextValorTotal, "VALOR_TOTAL", ds},
        {DBTextTotalGeral, "VALOR_TOTAL_GERAL_PEDIDO", ds},
        {tela.DBTextUnidadeAux, "DESC_UNIDADE_PRODUTO", ds},
        {DBTextCampanha, "DESCRICAO_CAMPANHA", ds},
        {txtDisponivelCaixa, "DISPONIVEL_CAIXA", DSQ_Estoque_venda},
        {txtDisponivelPeso, "DISPONIVEL_PESO", DSQ_Estoque_venda},
        {txtUnidadeEstoque, "UNIDADE_MEDIDA", DSQ_Estoque_venda},
        {txtDisponivelCota, "DISPONIVEL", DS_Disponibilidade},
        {txtDisponivelPesoCota, "DISPONIVEL_PESO", DS_Disponibilidade},
        {txtUnidadeCota, "UNIDADE_MEDIDA", DS_Disponibilidade},
        {DBText9, "DESC_ORDEM_VENDA", ds},
        {DBText15, "DESCRICAO_DESTINO_ABATE", ds},
        {DBTextProdutoFaturamento, "NOME_PRODUTO_FATURAMENTO", ds},
        {DBTextUnidadeFaturamento, "DESC_UNIDADE_MEDIDA_FAT", ds},
        {DBTextTotalFaturamento, "VALOR_TOTAL_FATURAMENTO", ds},
        {tela.DBTextProdutoExp, "NOME", ds},
    };
    for (const auto& [t, campo, fonte] : textos) {
        t->setDataSource(fonte);
        t->setDataField(campo);
    }
    // A caption shows and hides with its field (the price-table choice, the shipped quantity,
    // the commission), so none stands alone.
    fw::RotulosSeguemCampos(PageControl1);

    // "Geral".
    dbRgTipoUnidadeMedida->setItems({QStringLiteral("Unidade"), QStringLiteral("Quilos")});
    // The stored values pair with the captions by position: Unidade is "U" and Quilos is "P". Rows
    // holding "UN" or "KG" match neither value, which is why FormShow converts them when an item
    // is opened for editing.
    dbRgTipoUnidadeMedida->setValues({QStringLiteral("U"), QStringLiteral("P")});
    dbRgTipoUnidadeMedida->setDataSource(ds);
    dbRgTipoUnidadeMedida->setDataField("TIPO_UNIDADE_MEDIDA");
    VuzuzeDBRadioGroup2->setItems({QStringLiteral("Leitor"), QStringLiteral("Manual")});
    // Position matters here too: Leitor stores "L" and Manual stores "B". FormShow tests
    // ItemIndex() == 1, which means Manual, so reordering the items would change when the
    // auxiliary quantity appears.
    VuzuzeDBRadioGroup2->setValues({QStringLiteral("L"), QStringLiteral("B")});
    VuzuzeDBRadioGroup2->setDataSource(ds);
    VuzuzeDBRadioGroup2->setDataField("MODO_EMBARQUE");
    // This panel and the ones below start hidden. FormShow turns on the shipped quantity, customer
    // product and auxiliary quantity panels when the order or the settings call for them.
    pnlRefaturamento->setVisible(false);
    DBEdit5->setVisible(false);
    lblDesconto->setVisible(false);
    pnlItemPedidoQtdeAuxiliar->setVisible(false);
    pnlProdutoCliente->setVisible(false);

    // "Critério Expedição".
    DBCheckBox1->setDataSource(ds);
    DBCheckBox1->setDataField("PERMITE_CARREGAR_PRODUCAO_DIA");
    DBCheckBox2->setDataSource(ds);
    DBCheckBox2->setDataField("DESATIVAR_CONTRATO");
    // Neither may be checked (lot criteria): the two are not exclusive by themselves.
    RBDataProducao->setAutoExclusive(false);
    RbDataValidade->setAutoExclusive(false);
    RBDataProducao->setChecked(true);
    // With auto-exclusion off, the handlers do the excluding: checking one clears the other, while
    // clicking a checked one leaves both off. Qt emits clicked for a user's click and not for
    // setChecked, so the two handlers do not set each other off.
    QObject::connect(RBDataProducao, &QRadioButton::clicked, this, [this](bool on) {
        if (on) RbDataValidade->setChecked(false);
        AtualizaColunasCriterio();
    });
    QObject::connect(RbDataValidade, &QRadioButton::clicked, this, [this](bool on) {
        if (on) RBDataProducao->setChecked(false);
        AtualizaColunasCriterio();
    });
    DBGrid1->setDataSource(DS_CriterioExpedicao);
    DBGrid1->addColumn("DATA_INICIAL", QStringLiteral("Data Inicial"));
    DBGrid1->addColumn("DATA_FINAL", QStringLiteral("Data Final"));
    DBGrid1->addColumn("QUANTIDADE", QStringLiteral("Quantidade"));
    DBGridReservaCaixas->setDataSource(DS_ReservaCaixa);
    DBGridReservaCaixas->addColumn("ID_LOTE_ENTRADA", QStringLiteral("Número Caixa"));
    DBGridReservaCaixas->addColumn("ID_PALLET", QStringLiteral("Pallet"));
    DBGridReservaCaixas->addColumn("CAMARA_DESCRICAO", QStringLiteral("Câmara"));
    DBGridReservaCaixas->addColumn("ENDERECO_DESCRICAO", QStringLiteral("Endereço"));
    DBGridResrvaPallet->setDataSource(DS_ReservaPallet);
    DBGridResrvaPallet->addColumn("ID_PALLET", QStringLiteral("Pallet"));
    DBGridResrvaPallet->addColumn("CAMARA_DESCRICAO", QStringLiteral("Câmara"));
    DBGridResrvaPallet->addColumn("ENDERECO_DESCRICAO", QStringLiteral("Endereço"));
    DBGridResrvaPallet->addColumn("QUANTIDADE", QStringLiteral("Qtde."));
    DBGridResrvaPallet->addColumn("QUANTIDADE_RESERVADA", QStringLiteral("Reserva"));

    // "Critério Faturamento".
    DBEdit6->setCharCase(ui::TEditCharCase::ecUpperCase);

    // "Observação".
    DBMemo1->setDataSource(ds);
    DBMemo1->setDataField("OBSERVACAO");

    // "Exportação".
    cxGridExportacao->setDataSource(DS_ItemPedidoExportacao);
    cxGridExportacao->addColumn("ESPECIE", QStringLiteral("Espécie"));
    cxGridExportacao->addColumn("SERIE", QStringLiteral("Série"));
    cxGridExportacao->addColumn("NOTA_ENTRADA", QStringLiteral("Documento"));
    cxGridExportacao->addColumn("FORNECEDOR", QStringLiteral("Fornecedor"));
    cxGridExportacao->addColumn("DATA_ENTRADA", QStringLiteral("Emissão"));
    cxGridExportacao->addColumn("QUANTIDADE", QStringLiteral("Qtd. Compra"));
    cxGridExportacao->addColumn("QUANTIDADE_EXPORTADA", QStringLiteral("Qtd. Exportada"));
    cxGridExportacao->addColumn("NUMERO_RE", QStringLiteral("Nro. RE"));

    PageControl1->OnChange = [this] { PageControl1Change(); };

    // Handlers.
    Codigo_Produto->OnEnter = [this] { Codigo_ProdutoEnter(); };
    Codigo_Produto->OnExit = [this] { Codigo_ProdutoExit(); };
    Codigo_Produto->OnKeyDown = [this](int& key, Qt::KeyboardModifiers) { Codigo_ProdutoKeyDown(key); };
    B_Produto->OnClick = [this] { B_ProdutoClick(); };
    VuzuzeDBRadioGroup2->OnClick = [this] { VuzuzeDBRadioGroup2Click(); };
    // The ordered, shipped and auxiliary quantities share one pair of handlers, so a change to
    // DBEdit2Enter or DBEdit2Exit reaches all three fields.
    for (ui::TDBEdit* q : {DBEdit2, edtQtdeExpedido, DBEdit10}) {
        q->OnEnter = [this] { DBEdit2Enter(); };
        q->OnExit = [this] { DBEdit2Exit(); };
    }
    // A click on the unit counts as change and exit together. The exit work runs at once instead
    // of waiting for the focus to leave the group, and it must come second because it follows up
    // on the new choice.
    dbRgTipoUnidadeMedida->OnClick = [this] {
        dbRgTipoUnidadeMedidaClick();
        dbRgTipoUnidadeMedidaExit();
    };
    DBEdit3->OnExit = [this] { DBEdit3Exit(); };
    DBEdit5->OnExit = [this] { DBEdit5Exit(); };
    // Enter in the discount field finishes a new item: GravaENovo saves it and starts the next
    // one. On an existing item it does nothing, because GravaENovo requires insert state.
    DBEdit5->OnKeyDown = [this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) GravaENovo(true);
    };
    DBEdit1->OnExit = [this] { DBEdit1Exit(); };
    cmbTabelaPreco->OnClick = [this] { cmbTabelaPrecoCloseUp(); };
    cmbTabelaPreco->OnExit = [this] { cmbTabelaPrecoExit(); };
    btnAtualizaEstoque->OnClick = [this] { btnAtualizaEstoqueClick(); };
    SpeedButton1->OnClick = [this] { SpeedButton1Click(); };
    B_Adiciona->OnClick = [this] { b_adicionaClick(); };
    B_Altera->OnClick = [this] { b_alteraClick(); };
    B_Exclui->OnClick = [this] { B_ExcluiClick(); };
    b_OrdemVenda->OnClick = [this] { b_OrdemVendaClick(); };
    DBEdit9->OnExit = [this] { DBEdit9Exit(); };
    // F3 is the keyboard way to the search button beside the field. The enabled test keeps it shut
    // once FormShow has locked the sales order because part of the item has shipped.
    DBEdit9->OnKeyDown = [this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && b_OrdemVenda->isEnabled()) b_OrdemVenda->click();
    };
    DBCheckBox2->OnClick = [this] { DBCheckBox2Click(); };
    btnDestinoAbate->OnClick = [this] { btnDestinoAbateClick(); };
    dbedtDestinoAbate->OnExit = [this] { dbedtDestinoAbateExit(); };
    dbedtDestinoAbate->OnKeyDown = [this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && btnDestinoAbate->isEnabled()) btnDestinoAbate->click();
    };
    btnReservaCaixa->OnClick = [this] { btnReservaCaixaClick(); };
    btnReservaPallet->OnClick = [this] { btnReservaPalletClick(); };
    btnExcluiReservaCaixa->OnClick = [this] { btnExcluiReservaCaixaClick(); };
    btnExcluiReservaPallet->OnClick = [this] { btnExcluiReservaPalletClick(); };
    b_DescFaturamento->OnClick = [this] { b_DescFaturamentoClick(); };
    DBEdit4->OnExit = [this] { DBEdit4Exit(); };
    DBEdit4->OnKeyDown = [this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) b_DescFaturamento->click();
    };
    btnUnidade->OnClick = [this] { btnUnidadeClick(); };
    DBEdit6->OnExit = [this] { DBEdit6Exit(); };
    DBEdit6->OnKeyDown = [this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) btnUnidade->click();
    };
    // The billing total depends on both quantity and unit price, so leaving either field
    // recalculates it.
    DBEdit7->OnExit = [this] { CalculaValorFaturamento(); };
    DBEdit8->OnExit = [this] { CalculaValorFaturamento(); };
    btnincluiNEEXP->OnClick = [this] { btnincluiNEEXPClick(); };
    btnAlteraItemExp->OnClick = [this] { btnAlteraItemExpClick(); };
    btnexcluiItemExp->OnClick = [this] { btnexcluiItemExpClick(); };
    B_Campanha->OnClick = [this] { B_CampanhaClick(); };
    edtI_CamanhaFIFO->OnExit = [this] { edtI_CamanhaFIFOExit(); };
    edtI_CamanhaFIFO->OnKeyDown = [this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) B_Campanha->click();
    };
    B_Novo->OnClick = [this] { B_NovoClick(); };
    B_Grava->OnClick = [this] { B_GravaClick(); };
    B_Sair->OnClick = [this] { B_SairClick(); };
    // The menu entries borrow the enabled state of the toolbar buttons. HabilitaEdicaoItem
    // therefore has just the buttons to set, and the menu cannot start a save that the toolbar
    // refuses.
    Novo1->OnClick = [this] {
        if (B_Novo->isEnabled()) B_NovoClick();
    };
    Grava1->OnClick = [this] {
        if (B_Grava->isEnabled()) B_GravaClick();
    };
    // With KeyPreview on, the window sees key presses before the focused control does, which is
    // what lets Enter act as "next field" everywhere in it.
    KeyPreview = true;
    OnKeyPress = [this](QChar& key) {
        if (key != QChar('\r')) return;
        QWidget* atual = QApplication::focusWidget();
        // A multi-line text keeps its Enter, or the clerk could not start a new line in the
        // observation.
        if (qobject_cast<QPlainTextEdit*>(atual)) return;
        // Clearing the key consumes it, so the focused control does not act on the same Enter
        // after the focus has moved.
        key = QChar();
        FormKeyPress(atual);
    };
}

void TF_DigitacaoPedidoDetalheProduto::ligaControles(Ui::TF_DigitacaoPedidoDetalheProduto_Tela& tela) {
    PageControl1 = tela.PageControl1; TabGeral = tela.TabGeral; TabCriterioExpedicao = tela.TabCriterioExpedicao;
    TabCriterioFaturamento = tela.TabCriterioFaturamento; TabObservacao = tela.TabObservacao;
    TabExportacao = tela.TabExportacao;
    // A sheet knows its caption (the window's code reads it), not only its tab.
    for (int i = 0; i < PageControl1->PageCount(); ++i) PageControl1->Pages(i)->setCaption(PageControl1->tabText(i));

    Codigo_Produto = tela.Codigo_Produto; B_Produto = tela.B_Produto; DBText1 = tela.DBText1;
    pnlTabelaPreco = tela.pnlTabelaPreco; cmbTabelaPreco = tela.cmbTabelaPreco;
    DBEdit2 = tela.DBEdit2; DBText2 = tela.DBText2;
    dbRgTipoUnidadeMedida = tela.dbRgTipoUnidadeMedida; VuzuzeDBRadioGroup2 = tela.VuzuzeDBRadioGroup2;
    pnlRefaturamento = tela.pnlRefaturamento; edtQtdeExpedido = tela.edtQtdeExpedido;
    DBEdit3 = tela.DBEdit3; lb_descricao_preco = tela.lb_descricao_preco;
    lblDesconto = tela.lblDesconto; DBEdit5 = tela.DBEdit5; lblComissao = tela.lblComissao; DBEdit1 = tela.DBEdit1;
    lblPercentualComissao = tela.lblPercentualComissao;
    DBTextValorTotal = tela.DBTextValorTotal; DBTextTotalGeral = tela.DBTextTotalGeral;
    lbDescMedia = tela.lbDescMedia; lbMedia = tela.lbMedia;
    pnlItemPedidoQtdeAuxiliar = tela.pnlItemPedidoQtdeAuxiliar; DBEdit10 = tela.DBEdit10;
    PnlItemPedidoCampanhaFIFO = tela.PnlItemPedidoCampanhaFIFO; edtI_CamanhaFIFO = tela.edtI_CamanhaFIFO;
    B_Campanha = tela.B_Campanha; DBTextCampanha = tela.DBTextCampanha;
    pnlProdutoCliente = tela.pnlProdutoCliente; edtItemPedidoCliente = tela.edtItemPedidoCliente;
    edtCodigoProdutoCliente = tela.edtCodigoProdutoCliente;
    gbEstoqueVirtual = tela.gbEstoqueVirtual; txtDisponivelCaixa = tela.txtDisponivelCaixa;
    txtDisponivelPeso = tela.txtDisponivelPeso; txtUnidadeEstoque = tela.txtUnidadeEstoque;
    btnAtualizaEstoque = tela.btnAtualizaEstoque;
    gbEstoqueDisponibilidade = tela.gbEstoqueDisponibilidade; txtDisponivelCota = tela.txtDisponivelCota;
    txtDisponivelPesoCota = tela.txtDisponivelPesoCota; txtUnidadeCota = tela.txtUnidadeCota;
    SpeedButton1 = tela.SpeedButton1;

    DBCheckBox1 = tela.DBCheckBox1; pnlDesativarValidacaoOrdemVenda = tela.pnlDesativarValidacaoOrdemVenda;
    DBCheckBox2 = tela.DBCheckBox2;
    Label18 = tela.Label18; DBEdit9 = tela.DBEdit9; b_OrdemVenda = tela.b_OrdemVenda; DBText9 = tela.DBText9;
    Label28 = tela.Label28; dbedtDestinoAbate = tela.dbedtDestinoAbate; btnDestinoAbate = tela.btnDestinoAbate;
    DBText15 = tela.DBText15;
    gbFifoFefo = tela.gbFifoFefo; RBDataProducao = tela.RBDataProducao; RbDataValidade = tela.RbDataValidade;
    DBGrid1 = tela.DBGrid1; B_Adiciona = tela.B_Adiciona; B_Altera = tela.B_Altera; B_Exclui = tela.B_Exclui;
    gbReservas = tela.gbReservas; DBGridReservaCaixas = tela.DBGridReservaCaixas; DBGridResrvaPallet = tela.DBGridResrvaPallet;
    btnReservaCaixa = tela.btnReservaCaixa; btnExcluiReservaCaixa = tela.btnExcluiReservaCaixa;
    btnReservaPallet = tela.btnReservaPallet; btnExcluiReservaPallet = tela.btnExcluiReservaPallet;
    lblTotalDoITemValor = tela.lblTotalDoITemValor; lblFaltamValor = tela.lblFaltamValor;

    DBEdit4 = tela.DBEdit4; b_DescFaturamento = tela.b_DescFaturamento;
    DBTextProdutoFaturamento = tela.DBTextProdutoFaturamento;
    DBEdit6 = tela.DBEdit6; btnUnidade = tela.btnUnidade; DBTextUnidadeFaturamento = tela.DBTextUnidadeFaturamento;
    DBEdit7 = tela.DBEdit7; DBEdit8 = tela.DBEdit8; DBTextTotalFaturamento = tela.DBTextTotalFaturamento;

    DBMemo1 = tela.DBMemo1;

    lblProdutoExp = tela.lblProdutoExp; lblQuantExpt = tela.lblQuantExpt; lblpesoexpr = tela.lblpesoexpr;
    edtDrawnback = tela.edtDrawnback;
    GroupBoxExp = tela.GroupBoxExp; cxGridExportacao = tela.cxGridExportacao; Panel5expindireta = tela.Panel5expindireta;
    btnincluiNEEXP = tela.btnincluiNEEXP; btnAlteraItemExp = tela.btnAlteraItemExp; btnexcluiItemExp = tela.btnexcluiItemExp;
}

void TF_DigitacaoPedidoDetalheProduto::FormKeyPress(QWidget* controle) {
    // Inside a grid Enter walks the cells: right along the row, then to the first column of the
    // next row. With three columns, cell (0, 2) leads to (1, 0). On the last cell, or with no
    // current cell, nothing moves and the focus stays in the grid.
    if (auto* grade = qobject_cast<ui::DBGrid*>(controle)) {
        const QModelIndex at = grade->currentIndex();
        if (at.isValid() && at.column() + 1 < grade->model()->columnCount()) {
            grade->setCurrentIndex(grade->model()->index(at.row(), at.column() + 1));
        } else if (at.isValid() && at.row() + 1 < grade->model()->rowCount()) {
            grade->setCurrentIndex(grade->model()->index(at.row() + 1, 0));
        }
        return;
    }
    focusNextChild();
    QWidget* agora = QApplication::focusWidget();
    // Enter skips radio groups: their buttons are passed by.
    for (int i = 0; i < 8 && agora && (qobject_cast<QRadioButton*>(agora) || qobject_cast<ui::TRadioGroup*>(agora)); ++i) {
        focusNextChild();
        agora = QApplication::focusWidget();
    }
    // Events already queued by the focus change are handled before returning, so their effects are
    // in place when the next key is read.
    QApplication::processEvents();
}

void TF_DigitacaoPedidoDetalheProduto::criaDatasets() {
    Q_Estoque_venda.Name = "Q_Estoque_venda";
    DSQ_Estoque_venda = new ui::TDataSource("DSQ_Estoque_venda", this, &Q_Estoque_venda);
    // The display format is set after opening because it belongs to the field objects, which are
    // looked up by name in the open result. FindField gives null for a column the current query
    // lacks, and that column is skipped.
    Q_Estoque_venda.AfterOpen = [this](db::Dataset&) {
        for (const char* c : {"DISPONIVEL_PESO", "DISPONIVEL_CAIXA"})
            if (db::Field* f = Q_Estoque_venda.FindField(c)) f->DisplayFormat = ",0.000";
    };
    Q_Disponibilidade.Name = "Q_Disponibilidade";
    // The quota function is called twice in one row: once as it stands and once multiplied by the
    // product's net weight. A quota of 10 with a net weight of 12.5 shows 10 and 125; a product
    // without a net weight shows 0 as weight. The repeated parameter names take one value each.
    Q_Disponibilidade.SQL.setText(
        "SELECT MERIX_VEN.PKG_DISPONIBILIDADE_PRODUTO.ESTOQUE_DISPONIVEL_COTA(:P_CODIGO_EMPRESA, :P_SEQUENCIAL_PRODUTO,"
        " :P_SEQUENCIAL_REGIAO_VENDA, :P_SEQUENCIAL_SETOR_VENDA, :P_DATA, :P_ID_CAMPANHA_FIFO) DISPONIVEL,"
        " MERIX_VEN.PKG_DISPONIBILIDADE_PRODUTO.ESTOQUE_DISPONIVEL_COTA(:P_CODIGO_EMPRESA, :P_SEQUENCIAL_PRODUTO,"
        " :P_SEQUENCIAL_REGIAO_VENDA, :P_SEQUENCIAL_SETOR_VENDA, :P_DATA, :P_ID_CAMPANHA_FIFO) * NVL(P.PESO_LIQUIDO, 0)"
        " DISPONIVEL_PESO, NVL(P.CODIGO_UNIDADE_PESO, P.CODIGO_UNIDADE_MEDIDA) UNIDADE_MEDIDA"
        " FROM MERIX_VEN.PRODUTO P WHERE P.SEQUENCIAL_PRODUTO = :P_SEQUENCIAL_PRODUTO");
    DS_Disponibilidade = new ui::TDataSource("DS_Disponibilidade", this, &Q_Disponibilidade);
    Q_Disponibilidade.AfterOpen = [this](db::Dataset&) {
        for (const char* c : {"DISPONIVEL_PESO", "DISPONIVEL"})
            if (db::Field* f = Q_Disponibilidade.FindField(c)) f->DisplayFormat = ",0.000";
    };
    Q_Funcionario.Name = "Q_Funcionario";
    Q_Funcionario.SQL.setText(funcionarioDoUsuario(kCamposFuncionario, true));
    Q_Verifica.Name = "Q_Verifica";
    // The first row is the product's latest block record. MAX(DATA) narrows the history to the
    // last date, and the descending id puts the newest first when several share it. A material
    // with no history returns no row.
    Q_Verifica.SQL.setText("SELECT H.TIPO FROM MERIX_MAT.HISTORICO_BLOQUEIO_MATERIAL H WHERE H.CODIGO_MATERIAL = :MATERIAL"
                           " AND H.DATA = (SELECT MAX(H2.DATA) FROM MERIX_MAT.HISTORICO_BLOQUEIO_MATERIAL H2"
                           " WHERE H2.CODIGO_MATERIAL = :MATERIAL) ORDER BY H.ID_HISTORICO_BLOQUEIO DESC");
    Q_Linha.Name = "Q_Linha";
    // A product without a line returns no row instead of a row with a null, so an empty result is
    // enough to tell that there is none.
    Q_Linha.SQL.setText("SELECT SEQUENCIAL_LINHA FROM MERIX_VEN.PRODUTO WHERE CODIGO_PRODUTO = :CODIGO_PRODUTO"
                        " AND SEQUENCIAL_LINHA IS NOT NULL");
    Q_CodigoProdutoClienteAnterior.Name = "Q_CodigoProdutoClienteAnterior";
    // Finds the code this customer used for the product on its other orders in the same company,
    // newest order first, so the first row is the one to suggest. The order being edited is
    // excluded, which keeps its own items from supplying the answer.
    Q_CodigoProdutoClienteAnterior.SQL.setText(
        "SELECT IT.CODIGO_PRODUTO_CLIENTE FROM MERIX_VEN.ITEM_PEDIDO IT, MERIX_VEN.PEDIDO P, MERIX_VEN.PRODUTO PR"
        " WHERE P.SEQUENCIAL_PEDIDO = IT.SEQUENCIAL_PEDIDO AND PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO"
        " AND PR.CODIGO_PRODUTO = :CODIGO_PRODUTO AND P.SEQUENCIAL_PEDIDO <> :SEQUENCIAL_PEDIDO"
        " AND P.CODIGO_CLIENTE = :CODIGO_CLIENTE AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA"
        " AND IT.CODIGO_PRODUTO_CLIENTE IS NOT NULL ORDER BY P.SEQUENCIAL_PEDIDO DESC, IT.SEQUENCIAL_ITEM_PEDIDO DESC");
    Q_Comissao.Name = "Q_Comissao";
    // The commission type is outer-joined: a representative without one still gives a row, with
    // COMPOSICAO null. The other links are inner joins, so an order lacking its representative,
    // company parameters or category gives no row at all. CONFIG_MERIX is not joined to anything,
    // so the result is a single row as long as that table holds one.
    Q_Comissao.SQL.setText(
        "SELECT NVL(CF.UTILIZA_COMISSAO_PEDIDO, 0) UTILIZA_COMISSAO_PEDIDO, R.ID_TIPO_COMISSAO, T.COMPOSICAO,"
        " NVL(PA.ALTERA_COMISSAO_ITEM_PEDIDO, 0) ALTERA_COMISSAO_ITEM_PEDIDO"
        " FROM MERIX_VEN.PEDIDO P, MERIX.CONFIG_MERIX CF, MERIX_FIN.REPRESENTANTE R, MERIX_FIN.TIPO_COMISSAO T,"
        " MERIX_VEN.PARAMETROS PA, MERIX_VEN.CATEGORIA_PEDIDO CP WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"
        " AND R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE AND T.ID_TIPO_COMISSAO(+) = R.ID_TIPO_COMISSAO"
        " AND PA.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO");
    Q_Parametro_Funcionario.Name = "Q_Parametro_Funcionario";
    Q_Parametro_Funcionario.SQL.setText(funcionarioDoUsuario(kCamposParametroFuncionario, true));
    Q_TabelaPreco.Name = "Q_TabelaPreco";
    dsTabelaPreco = new ui::TDataSource("dsTabelaPreco", this, &Q_TabelaPreco);
    Q_CondicaoDesconto.Name = "Q_CondicaoDesconto";
    Q_CondicaoDesconto.SQL.setText("SELECT SEQUENCIAL_CONDICAO_PAGAMENTO FROM MERIX_VEN.CONDICAO_PAGAMENTO"
                                   " WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO");
    Q_CriterioExpedicao.Name = "Q_CriterioExpedicao";
    Q_CriterioExpedicao.SQL.setText(
        "SELECT ID_CRITERIO_EXPEDICAO, SEQUENCIAL_ITEM_PEDIDO, DATA_INICIAL, DATA_FINAL, QUANTIDADE, USUARIO_CRIACAO,"
        " NVL(AUTOMATICO, 0) AUTOMATICO, NUMERO_LOTE, CRITERIO FROM MERIX_VEN.CRITERIO_EXPEDICAO"
        " WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO ORDER BY ID_CRITERIO_EXPEDICAO");
    // Cached updates keep posted rows in memory until they are applied, so criteria can be entered
    // before the item is saved and dropped if it is abandoned.
    Q_CriterioExpedicao.CachedUpdates = true;
    Upd_CriterioExpedicao.Name = "Upd_CriterioExpedicao";
    Upd_CriterioExpedicao.InsertSQL.setText(
        "INSERT INTO MERIX_VEN.CRITERIO_EXPEDICAO (ID_CRITERIO_EXPEDICAO, SEQUENCIAL_ITEM_PEDIDO, DATA_INICIAL, DATA_FINAL,"
        " QUANTIDADE, USUARIO_CRIACAO, NUMERO_LOTE, CRITERIO) VALUES (:ID_CRITERIO_EXPEDICAO, :SEQUENCIAL_ITEM_PEDIDO,"
        " :DATA_INICIAL, :DATA_FINAL, :QUANTIDADE, :USUARIO_CRIACAO, :NUMERO_LOTE, :CRITERIO)");
    // AUTOMATICO is read by the select but left out of the insert and update texts, so edits made
    // here do not change it. The OLD_ parameter carries the key as it was read, so the right row
    // is found even if the key field was altered.
    Upd_CriterioExpedicao.ModifySQL.setText(
        "UPDATE MERIX_VEN.CRITERIO_EXPEDICAO SET SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO,"
        " DATA_INICIAL = :DATA_INICIAL, DATA_FINAL = :DATA_FINAL, QUANTIDADE = :QUANTIDADE,"
        " USUARIO_CRIACAO = :USUARIO_CRIACAO, NUMERO_LOTE = :NUMERO_LOTE, CRITERIO = :CRITERIO"
        " WHERE ID_CRITERIO_EXPEDICAO = :OLD_ID_CRITERIO_EXPEDICAO");
    Upd_CriterioExpedicao.DeleteSQL.setText(
        "DELETE FROM MERIX_VEN.CRITERIO_EXPEDICAO WHERE ID_CRITERIO_EXPEDICAO = :OLD_ID_CRITERIO_EXPEDICAO");
    Q_CriterioExpedicao.UpdateObject = &Upd_CriterioExpedicao;
    DS_CriterioExpedicao = new ui::TDataSource("DS_CriterioExpedicao", this, &Q_CriterioExpedicao);
    Q_CriterioExpedicao.AfterInsert = [this](db::Dataset&) { Q_CriterioExpedicaoAfterInsert(); };
    Q_CriterioExpedicao.BeforePost = [this](db::Dataset&) { Q_CriterioExpedicaoBeforePost(); };
    // Posting and deleting both change which criteria exist, so both refresh the FIFO state. A new
    // way of changing these rows that bypasses the two events would leave it out of date.
    Q_CriterioExpedicao.AfterPost = [this](db::Dataset&) { AtualizaCriterioFIFO(); };
    Q_CriterioExpedicao.AfterDelete = [this](db::Dataset&) { AtualizaCriterioFIFO(); };
    Q_Peso.Name = "Q_Peso";
    // For an item sold by unit, a composed product counts its parts instead of itself. Quantity 10
    // with parts of 2 and 3 gives 10 + 50 - 10 = 50; without a composition it is 10 + 0 - 0 = 10.
    // An item in any other unit gives 0.
    Q_Peso.SQL.setText(
        "SELECT CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' THEN IT.QUANTIDADE + NVL((SELECT SUM(IT.QUANTIDADE * C.QUANTIDADE)"
        " FROM MERIX_VEN.COMPOSICAO C WHERE C.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO), 0)"
        " - CASE WHEN EXISTS (SELECT 1 FROM MERIX_VEN.COMPOSICAO C WHERE C.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO)"
        " THEN IT.QUANTIDADE ELSE 0 END ELSE 0 END QUANTIDADE"
        " FROM MERIX_VEN.ITEM_PEDIDO IT WHERE IT.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO");
    Q_ItemPedidoExportacao.Name = "Q_ItemPedidoExportacao";
    // Note and supplier are outer-joined, so a row whose entry note is not found still shows, with
    // "-" as its supplier. The purchased quantity sums the note's lines for the material: two
    // lines of 100 and 50 show 150.
    Q_ItemPedidoExportacao.SQL.setText(
        "SELECT E.ID_ITEM_PEDIDO_EXPORTACAO, E.SEQUENCIAL_ITEM_PEDIDO, E.SEQUENCIAL_NOTA_ENTRADA, E.CODIGO_MATERIAL,"
        " E.QUANTIDADE_EXPORTADA, E.NUMERO_RE, N.NOTA_ENTRADA, N.ESPECIE, N.SERIE, N.DATA_ENTRADA,"
        " F.CODIGO_FORNECEDOR || '-' || F.RAZAO_SOCIAL FORNECEDOR,"
        " (SELECT SUM(IE.QUANTIDADE) FROM MERIX_MAT.ITEM_ENTRADA IE WHERE IE.SEQUENCIAL_NOTA_ENTRADA = E.SEQUENCIAL_NOTA_ENTRADA"
        " AND IE.CODIGO_MATERIAL = E.CODIGO_MATERIAL) QUANTIDADE"
        " FROM MERIX_VEN.ITEM_PEDIDO_EXPORTACAO E, MERIX_MAT.NOTA_ENTRADA N, MERIX_MAT.FORNECEDOR F"
        " WHERE E.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO AND N.SEQUENCIAL_NOTA_ENTRADA(+) = E.SEQUENCIAL_NOTA_ENTRADA"
        " AND F.CODIGO_FORNECEDOR(+) = N.CODIGO_FORNECEDOR ORDER BY E.ID_ITEM_PEDIDO_EXPORTACAO");
    Q_ItemPedidoExportacao.CachedUpdates = true;
    Upd_ItemPedidoExportacao.Name = "Upd_ItemPedidoExportacao";
    // The select also reads columns from the note and the supplier, but the three update texts
    // write just the export table's own columns. The joined values are for display and are not
    // saved.
    Upd_ItemPedidoExportacao.InsertSQL.setText(
        "INSERT INTO MERIX_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL,"
        " SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE_EXPORTADA, NUMERO_RE) VALUES (:ID_ITEM_PEDIDO_EXPORTACAO,"
        " :SEQUENCIAL_NOTA_ENTRADA, :CODIGO_MATERIAL, :SEQUENCIAL_ITEM_PEDIDO, :QUANTIDADE_EXPORTADA, :NUMERO_RE)");
    Upd_ItemPedidoExportacao.ModifySQL.setText(
        "UPDATE MERIX_VEN.ITEM_PEDIDO_EXPORTACAO SET SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA,"
        " CODIGO_MATERIAL = :CODIGO_MATERIAL, SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO,"
        " QUANTIDADE_EXPORTADA = :QUANTIDADE_EXPORTADA, NUMERO_RE = :NUMERO_RE"
        " WHERE ID_ITEM_PEDIDO_EXPORTACAO = :OLD_ID_ITEM_PEDIDO_EXPORTACAO");
    Upd_ItemPedidoExportacao.DeleteSQL.setText(
        "DELETE FROM MERIX_VEN.ITEM_PEDIDO_EXPORTACAO WHERE ID_ITEM_PEDIDO_EXPORTACAO = :OLD_ID_ITEM_PEDIDO_EXPORTACAO");
    Q_ItemPedidoExportacao.UpdateObject = &Upd_ItemPedidoExportacao;
    DS_ItemPedidoExportacao = new ui::TDataSource("DS_ItemPedidoExportacao", this, &Q_ItemPedidoExportacao);
    Q_ItemPedidoExportacao.AfterOpen = [this](db::Dataset&) {
        for (const char* c : {"QUANTIDADE", "QUANTIDADE_EXPORTADA"})
            if (db::Field* f = Q_ItemPedidoExportacao.FindField(c)) f->DisplayFormat = "###,###0.000";
    };
    Q_ItemPedidoExportacao.AfterInsert = [this](db::Dataset&) { Q_ItemPedidoExportacaoAfterInsert(); };
    Q_ItemPedidoExportacao.BeforePost = [this](db::Dataset&) { Q_ItemPedidoExportacaoBeforePost(); };
    // Both reservation queries splice in this text, so each must give the chamber the alias C and
    // the address the alias E.
    const std::string camara =
        " C.DESCRICAO CAMARA_DESCRICAO, E.DESCRICAO ENDERECO_DESCRICAO";
    Q_ReservaPallet.Name = "Q_ReservaPallet";
    // QUANTIDADE is what the pallet holds of this item's product, beside what was reserved from
    // it. For a product moved as 'L' the lot quantities are summed, otherwise each lot row counts
    // as one: three lots of 20 give 60 in the first case and 3 in the second.
    Q_ReservaPallet.SQL.setText(
        "SELECT R.ID_ITEM_RESERVA_PALLET, R.ID_PALLET, R.QUANTIDADE_RESERVADA," + camara + ","
        " (SELECT SUM(CASE WHEN P.FORMA_MOVIMENTACAO = 'L' THEN NVL(L.QUANTIDADE, 0) ELSE 1 END)"
        " FROM MERIX_PCP.LOTE_ENTRADA L, MERIX_VEN.ITEM_PEDIDO IT, MERIX_VEN.PRODUTO P"
        " WHERE L.ID_PALLET = R.ID_PALLET AND IT.SEQUENCIAL_ITEM_PEDIDO = R.SEQUENCIAL_ITEM_PEDIDO"
        " AND L.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO AND P.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO) QUANTIDADE"
        " FROM MERIX_VEN.ITEM_RESERVA_PALLET R, MERIX_PCP.PALLET PL, MERIX_MAT.ENDERECO_ALMOXARIFADO E, MERIX_MAT.CAMARA C"
        " WHERE R.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO AND PL.ID_PALLET(+) = R.ID_PALLET"
        " AND E.ID_ENDERECO(+) = PL.ID_ENDERECO AND C.ID_CAMARA(+) = E.ID_CAMARA ORDER BY R.ID_ITEM_RESERVA_PALLET");
    DS_ReservaPallet = new ui::TDataSource("DS_ReservaPallet", this, &Q_ReservaPallet);
    Q_ReservaCaixa.Name = "Q_ReservaCaixa";
    // A box on a pallet is shown at the pallet's address, and its own address is used when the
    // pallet has none or the box is loose. The outer joins keep a reserved box listed even when no
    // place is known.
    Q_ReservaCaixa.SQL.setText(
        "SELECT R.ID_ITEM_RESERVA_CAIXA, R.ID_LOTE_ENTRADA, L.ID_PALLET," + camara +
        " FROM MERIX_VEN.ITEM_RESERVA_CAIXA R, MERIX_PCP.LOTE_ENTRADA L, MERIX_PCP.PALLET PL,"
        " MERIX_MAT.ENDERECO_ALMOXARIFADO E, MERIX_MAT.CAMARA C WHERE R.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO"
        " AND L.ID_LOTE_ENTRADA(+) = R.ID_LOTE_ENTRADA AND PL.ID_PALLET(+) = L.ID_PALLET"
        " AND E.ID_ENDERECO(+) = NVL(PL.ID_ENDERECO, L.ID_ENDERECO) AND C.ID_CAMARA(+) = E.ID_CAMARA"
        " ORDER BY R.ID_ITEM_RESERVA_CAIXA");
    DS_ReservaCaixa = new ui::TDataSource("DS_ReservaCaixa", this, &Q_ReservaCaixa);
    Q_Reserva.Name = "Q_Reserva";
    // A pallet reservation adds its reserved quantity, a box reservation adds one. Pallets of 8
    // and 4 plus three boxes give 15. SUM over no rows is null and needs the NVL, while COUNT
    // already gives 0, so the query always returns one row with a number.
    Q_Reserva.SQL.setText(
        "SELECT NVL((SELECT SUM(QUANTIDADE_RESERVADA) FROM MERIX_VEN.ITEM_RESERVA_PALLET"
        " WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO), 0) + (SELECT COUNT(*) FROM MERIX_VEN.ITEM_RESERVA_CAIXA"
        " WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO) TOTAL_RESERVA FROM DUAL");
}

void TF_DigitacaoPedidoDetalheProduto::FocaEditAposMensagem() {
    // A new item goes back to the product code. An existing item cannot change its product, since
    // FormShow disables that field, so the quantity is the first field worth returning to. In
    // browse state the focus stays where it is.
    if (inserindoItem()) Foca(Codigo_Produto);
    else if (I().State() == db::dsEdit) Foca(DBEdit2);
}

void TF_DigitacaoPedidoDetalheProduto::FormShow() {
    db::Query& i = I();
    db::Query& m = H();
    TF_DigitacaoPedido* lista = Detalhe->Lista;
    // Both flags are taken before the first step and hold for the whole show. When neither is true
    // the item is merely being viewed, and the steps guarded by alterando are skipped.
    const bool inserindo = inserindoItem();
    const bool alterando = i.State() == db::dsEdit;
    // 1.
    TF_DetailGrid5::FormShow();
    // 2-3. Multi-table mode: the item picks its own price table.
    vMultiTabelaAppPedido = Configuracao("MULTI_TABELA_APP_PEDIDO").asFloat() == 1;
    pnlTabelaPreco->setVisible(vMultiTabelaAppPedido);
    // The order's price table is the starting value. In multi-table mode the current row of the
    // item's own list replaces it, and if that list is closed, empty or null the order's table
    // stays in force.
    vSequencialTabelaPreco = m.FieldByName("SEQUENCIAL_TABELA_PRECO").AsFloat();
    if (vMultiTabelaAppPedido) {
        MontaTabelasPreco();
        if (Q_TabelaPreco.Active() && !Q_TabelaPreco.IsEmpty() &&
            !Q_TabelaPreco.FieldByName("SEQUENCIAL_TABELA_PRECO").IsNull())
            vSequencialTabelaPreco = Q_TabelaPreco.FieldByName("SEQUENCIAL_TABELA_PRECO").AsFloat();
    }
    // 4. The company's default warehouse, when it exists.
    {
        db::Query q("Data_Base");
        q.SQL.setText("SELECT P.ALMOXARIFADO_PADRAO FROM MERIX_VEN.PARAMETROS P, MERIX_MAT.V_ALMOXARIFADO A"
                      " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND A.CODIGO_ALMOXARIFADO = P.ALMOXARIFADO_PADRAO"
                      " AND A.CODIGO_EMPRESA = :CODIGO_EMPRESA");
        q.ParamByName("CODIGO_EMPRESA").AsVariant(m.FieldByName("CODIGO_EMPRESA").AsVariant());
        q.Open();
        // No row means that the company has no default warehouse or that the warehouse is not
        // registered for that company. Both end as 0, the value for "none".
        Codigo_Almoxarifado = q.Eof() || q.Fields(0).IsNull() ? 0 : q.Fields(0).AsFloat();
    }
    // 5.
    Old_produto = i.FieldByName("CODIGO_PRODUTO").AsString();
    abreFuncionarioDoUsuario(Q_Funcionario, kCamposFuncionario);
    // 6.
    Q_Disponibilidade.Close();
    // The close above clears the quota left by the previously shown item. A new item has no
    // product yet, so its quota stays closed until one is chosen.
    if (!inserindo) AbreDisponibilidade(numeroItem("SEQUENCIAL_PRODUTO"));
    // 7.
    Detalhe->old_sequencial_produto = numeroItem("SEQUENCIAL_PRODUTO");
    sequencial_produto = numeroItem("SEQUENCIAL_PRODUTO");
    PageControl1->setActivePage(TabGeral);
    // Depends on vSequencialTabelaPreco, so it must stay after steps 2-3; earlier it would judge
    // the price permission by the previous item's table.
    AlteraPreco = PermiteAlterarPreco(vSequencialTabelaPreco);
    Foca(Codigo_Produto);
    // 8.
    if (alterando) {
        // The long codes become the one-letter values that the unit radio group stores. This
        // writes to the row, which is why it is limited to an item already in edit state.
        const std::string t = i.FieldByName("TIPO_UNIDADE_MEDIDA").AsString();
        if (t == "UN") i.FieldByName("TIPO_UNIDADE_MEDIDA").AsString("U");
        else if (t == "KG") i.FieldByName("TIPO_UNIDADE_MEDIDA").AsString("P");
    }
    // 9.
    CalculaMedia();
    // 10. Editing by the order's state.
    auto produtoQuantidade = [&](bool on) {
        for (QWidget* w : std::initializer_list<QWidget*>{Codigo_Produto, B_Produto, dbRgTipoUnidadeMedida}) w->setEnabled(on);
    };
    // A closed order, or one that came from another order, keeps its product, quantity and price
    // fixed. The rest of the chain is skipped, so no query is run for it.
    if (m.FieldByName("FECHADO").AsFloat() == 1 || !m.FieldByName("SEQUENCIAL_PEDIDO_ORIGEM").IsNull()) {
        produtoQuantidade(false);
        VuzuzeDBRadioGroup2->setEnabled(false);
        DBEdit2->setEnabled(false);
        DBEdit3->setEnabled(false);
        pnlRefaturamento->setVisible(false);
        Panel5expindireta->setEnabled(false);
    } else {
        db::Query r("Data_Base");
        // Counts the returns this order re-invoices. EXISTS leaves out links whose return record
        // is gone, so an orphaned link does not lock the item.
        r.SQL.setText("SELECT COUNT(*) FROM MERIX_VEN.DEVOLUCAO_PEDIDO_REFATURADO R WHERE R.SEQUENCIAL_PEDIDO = :P"
                      " AND EXISTS (SELECT 1 FROM MERIX_VEN.DEVOLUCAO_PEDIDO D WHERE D.ID_DEVOLUCAO_PEDIDO = R.ID_DEVOLUCAO_PEDIDO)");
        r.ParamByName("P").AsVariant(m.FieldByName("SEQUENCIAL_PEDIDO").AsVariant());
        r.Open();
        if (r.Fields(0).AsFloat() > 0 || lista->origem == "BO") {
            produtoQuantidade(false);
            VuzuzeDBRadioGroup2->setEnabled(false);
            const std::string t = i.FieldByName("TIPO_UNIDADE_MEDIDA").AsString();
            // The shipped quantity is shown for items sold by weight. Both "P" and "KG" are tested
            // because step 8 converts the code in edit state only, and an item being viewed may
            // still hold the long one.
            if (t == "P" || t == "KG") pnlRefaturamento->setVisible(true);
            // The item itself can lock its quantities: 1 locks both the ordered and the shipped
            // one, while null or 0 leaves them open.
            const bool trava = numeroItem("TRAVA_QTDE_ITEM_REFATURADO") == 1;
            DBEdit2->setEnabled(!trava);
            edtQtdeExpedido->setEnabled(!trava);
        } else {
            produtoQuantidade(true);
            DBEdit2->setEnabled(true);
            VuzuzeDBRadioGroup2->setEnabled(!lista->ProcessoSimplificadoExpedicaoManual);
            pnlRefaturamento->setVisible(false);
            Panel5expindireta->setEnabled(true);
        }
    }
    // 11.
    if (alterando) Quantidade = numeroItem("QUANTIDADE");
    // 12. Commission and the sales-order switch.
    DBEdit1->setVisible(false);
    // Hidden first and then left to ExibeComissao, so that a commission shown for the previous
    // item does not linger on a new one.
    lblComissao->setVisible(false);
    lblPercentualComissao->setVisible(false);
    abreFuncionarioDoUsuario(Q_Parametro_Funcionario, kCamposParametroFuncionario);
    if (alterando) ExibeComissao();
    // A user without an employee row has no permissions to read, so the switch stays hidden. The
    // IsEmpty test comes first to keep the field from being read on an empty result.
    pnlDesativarValidacaoOrdemVenda->setVisible(
        !Q_Parametro_Funcionario.IsEmpty() && Q_Parametro_Funcionario.FieldByName("PERMITE_DESATIVAR_VALIDACAO").AsFloat() == 1);
    // 13.
    TabCriterioExpedicao->setTabVisible(!Q_Funcionario.IsEmpty() &&
                                        Q_Funcionario.FieldByName("VISUALIZA_CRITERIO_EXPEDICAO").AsFloat() == 1);
    TabGeral->setTabVisible(true);
    // 14.
    ReabreCriterioExpedicao();
    AtualizaDadosReserva();
    situacao_alteracao = 0;
    criterio = 0;
    // 15.
    {
        db::Query p("Data_Base");
        p.SQL.setText("SELECT NVL(HABILITA_CRITERIO_FATURAMENTO, 0) FROM MERIX_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E");
        p.ParamByName("E").AsVariant(m.FieldByName("CODIGO_EMPRESA").AsVariant());
        p.Open();
        // A company without a parameter row gives 0, which hides the billing tab just below.
        vVisualizaCriterioFat = p.Eof() ? 0 : int(p.Fields(0).AsFloat());
    }
    TabCriterioFaturamento->setTabVisible(vVisualizaCriterioFat == 1);
    // 16.
    lb_descricao_preco->setText({});
    // Relies on step 8: an item stored as "UN" is "U" by now and gives "UN" here. Without that
    // conversion it would fail the test and be treated as "KG". A new item starts as "UN" whatever
    // the field holds.
    vUnidadeMedida = inserindo || i.FieldByName("TIPO_UNIDADE_MEDIDA").AsString() == "U" ? "UN" : "KG";
    // 17. Stock or quota; the destination market only for "CCO" products.
    ExibeEstoque();
    const bool cco = i.FieldByName("TIPO_CLASSIFICACAO").AsString() == "CCO";
    for (QWidget* w : std::initializer_list<QWidget*>{Label28, dbedtDestinoAbate, btnDestinoAbate, DBText15})
        w->setVisible(cco);
    // 18.
    const bool novoItem = inserindo;
    // Overrides what step 10 set for these controls: an existing item keeps its product and unit
    // even in an open order. Moved above step 10, this would be undone for such an order.
    for (QWidget* w : std::initializer_list<QWidget*>{dbRgTipoUnidadeMedida, Codigo_Produto, B_Produto}) w->setEnabled(novoItem);
    VuzuzeDBRadioGroup2->setEnabled(novoItem && !lista->ProcessoSimplificadoExpedicaoManual);
    // 19. Criterion controls only before the item ships.
    const bool semLotes = numeroItem("EXPEDIDO") <= 0;
    for (QWidget* w : std::initializer_list<QWidget*>{DBCheckBox1, Label18, DBEdit9, b_OrdemVenda, DBText9, Label28,
                                                      dbedtDestinoAbate, btnDestinoAbate, DBText15, B_Adiciona, B_Altera,
                                                      B_Exclui})
        w->setEnabled(semLotes);
    // 20.
    Gravou = false;
    pnlProdutoCliente->setVisible(Detalhe->vExigeInfPedidoCompraXML == 1);
    pnlItemPedidoQtdeAuxiliar->setVisible(Detalhe->vExigeInfQtdeAuxiliar == 1 && VuzuzeDBRadioGroup2->ItemIndex() == 1);
    // 21.
    HabilitaEdicaoItem();
    AtualizaCriterioFIFO();
    ConfiguraAbaExportacao();
    // 22. A campaign item keeps its campaign and price.
    if (numeroItem("ID_CAMPANHA_FIFO") > 0) {
        edtI_CamanhaFIFO->setEnabled(false);
        B_Campanha->setEnabled(false);
        DBEdit3->setEnabled(false);
        if (m.FieldByName("FECHADO").AsFloat() == 1) DBEdit2->setEnabled(false);
        PnlItemPedidoCampanhaFIFO->setVisible(true);
    }
    // 23.
    ChkFormaExpedicaoOLD = VuzuzeDBRadioGroup2;
    HabilitaFormaExpedicao();
    // Repeated after HabilitaFormaExpedicao so that the simplified process has the last word on
    // the shipping mode.
    if (lista->ProcessoSimplificadoExpedicaoManual) VuzuzeDBRadioGroup2->setEnabled(false);
    // 24.
    if (alterando) Foca(DBEdit2);
}

void TF_DigitacaoPedidoDetalheProduto::HabilitaEdicaoItem() {
    db::Query& m = H();
    // For an order from "BO" that is not yet "Faturado", the item can be saved but no further item
    // can be added. Other orders follow alterarPedido(), which opens or shuts the tabs and the
    // toolbar together.
    if (Detalhe->Lista->origem == "BO" && m.FieldByName("SITUACAO_PED").AsString() != "Faturado") {
        B_Novo->setEnabled(false);
        B_Grava->setEnabled(true);
    } else {
        for (QWidget* w : std::initializer_list<QWidget*>{TabCriterioExpedicao, TabCriterioFaturamento, Panel_ToolBar,
                                                          TabObservacao})
            U_MERIX::HabilitaControles(w, Detalhe->alterarPedido());
    }
    // Set after the toolbar has been switched, so that a clerk viewing an order that cannot be
    // changed can still leave.
    B_Sair->setEnabled(true);
    if (Detalhe->pnlNotaDevolucao->isVisible()) VuzuzeDBRadioGroup2->setEnabled(false);
}

void TF_DigitacaoPedidoDetalheProduto::FormActivate() { ConfiguraAbaExportacao(); }

void TF_DigitacaoPedidoDetalheProduto::B_GravaClick() {
    // A new row the clerk left as it began (after a saved item, the next one) holds nothing to
    // save: the window closes as "Sair" closes it, without a message.
    if (inserindoItem() && !RegistroMudou()) {
        B_SairClick();
        return;
    }
    // Moving the focus takes it off the field being typed in, so that field's exit handler can
    // store its value before the row is checked and saved.
    Foca(Codigo_Produto);
    // The row has already been saved, or a save is under way; a second click or key press must not
    // write it again.
    if (Gravou) return;
    if (Codigo_Produto->Text().empty()) {
        ui::Messages::MessageDlg("Informe os dados antes de gravar !", ui::MsgDlgType::mtWarning, ui::mbOK);
        FocaEditAposMensagem();
        ui::Abort();
    }
    // Checked before Gravou is set: a refusal leaves by EAbort with the flag still false, so the
    // clerk can correct the quantity and save again.
    validaQuantidadeExpIndireta();
    Valor_Total();
    Gravou = true;
    try {
        TF_DetailGrid5::B_GravaClick();
    } catch (...) {
        // The failed save leaves the item on screen, so the stock is worked out again for its
        // product. The code is read from the text as a number, "1234" becoming 1234.
        if (!Codigo_Produto->Text().empty()) Estoque_Vendas(std::atof(Codigo_Produto->Text().c_str()));
        Gravou = false;
        // Rethrown after Gravou is cleared, so the caller still learns of the failure and the next
        // attempt is not blocked.
        throw;
    }
}

void TF_DigitacaoPedidoDetalheProduto::B_NovoClick() {
    if (Codigo_Produto->Text().empty()) {
        Foca(Codigo_Produto);
        return;
    }
    validaQuantidadeExpIndireta();
    // An item opened for editing has this field disabled by FormShow, but the row that follows is
    // a new one and needs it.
    if (!Codigo_Produto->isEnabled()) Codigo_Produto->setEnabled(true);
    Valor_Total();
    if (numeroItem("ID_CAMPANHA_FIFO") == 0) PnlItemPedidoCampanhaFIFO->setVisible(false);
    try {
        // The order matters: Grava must succeed before Novo moves to a fresh row, and FormShow
        // must come last because it reads the insert state that Novo sets. FormShow also puts
        // Gravou back to false, ready for the new row.
        Grava();
        Novo();
        Gravou = true;
        FormShow();
    } catch (const ui::EAbort&) {
        // A refusal has shown its message; the row stays to be corrected.
        if (!Codigo_Produto->Text().empty()) Estoque_Vendas(std::atof(Codigo_Produto->Text().c_str()));
        Gravou = false;
    } catch (const std::exception&) {
        // Any other failure reaches the error window and the row stays to be corrected (the new
        // item used to swallow it, so the user never learnt why nothing was saved).
        if (!Codigo_Produto->Text().empty()) Estoque_Vendas(std::atof(Codigo_Produto->Text().c_str()));
        Gravou = false;
        ui::reportCurrentException(this);
    }
}

void TF_DigitacaoPedidoDetalheProduto::GravaENovo(bool gravar) {
    // Applies to a new item with its code filled in and still editable. It goes through the
    // button, so Enter in the discount field takes the same path as a click on it.
    if (gravar && !Codigo_Produto->Text().empty() && Codigo_Produto->isEnabled() && inserindoItem()) B_Novo->click();
}

void TF_DigitacaoPedidoDetalheProduto::B_SairClick() {
    TF_DetailGrid5::B_SairClick();
    // Drops the changes still held for the item before Close starts. Close then passes through
    // OnCloseQuery, and FormClose finds the row no longer being edited when it decides whether to
    // reread.
    I().CancelUpdates();
    Close();
}

void TF_DigitacaoPedidoDetalheProduto::Codigo_ProdutoKeyDown(int key) {
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && Codigo_Produto->Text().empty()) {
        // Enter on an empty code means the clerk has no more items. The preview is turned off
        // first so that the window's own Enter handling does not also move the focus while it is
        // closing.
        KeyPreview = false;
        B_Sair->click();
    } else if (key == Qt::Key_F3) {
        B_Produto->click();
    }
}

void TF_DigitacaoPedidoDetalheProduto::FormClose() {
    // The dataset outlives this window, so the quantity gets its three-decimal format back for the
    // detail grid: 2.5 shows as 2.500. A closed dataset or a missing field is passed over.
    if (db::Field* f = I().Active() ? I().FindField("QUANTIDADE") : nullptr) f->DisplayFormat = "###,###,##0.000";
    Detalhe->inseriu = true;
    for (QWidget* w : std::initializer_list<QWidget*>{Detalhe->DBEdit1, Detalhe->dbEquipeVenda, Detalhe->Panel_AgenteCliente,
                                                      Detalhe->PageControl1}) {
        // The first control in the list that is both enabled and visible takes the focus, since
        // which of them can be used depends on the order's state.
        if (w && w->isEnabled() && w->isVisible()) {
            w->setFocus(Qt::OtherFocusReason);
            break;
        }
    }
    // The items are reread so that the detail window shows what was saved. A row still in edit or
    // insert is left alone, because closing the dataset would lose it. The parameter is set from
    // the header between close and open, so the rows are those of the current order.
    if (!editandoItem() && I().Active()) {
        I().Close();
        I().ParamByName("SEQUENCIAL_PEDIDO").AsVariant(H().FieldByName("Sequencial_pedido").AsVariant());
        I().Open();
    }
}
