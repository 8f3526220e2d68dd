// The order detail window: its controls on the list's datasets, its show, activation and closing,
// and the enabling of its controls by the order's state.
#include "orderpatch/orders/U_DigitacaoPedidoDetalhe.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSplitter>

#include "framework/U_MERIX.h"
#include "orderpatch/orders/Pedido.h"
#include "orderpatch/orders/U_DigitacaoPedido.h"
#include "orderpatch/pricing/U_LiberacaoPreco.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

// The destructor resets it when it points at the window being destroyed.
TF_DigitacaoPedidoDetalhe* F_DigitacaoPedidoDetalhe = nullptr;

namespace pedido {

// Enables or disables a control and paints it to match, white for open and grey for locked. A line
// edit is also made read-only when locked, so setEnabled(true) alone does not undo this call: the
// edit would still refuse typing. Open it through this function again, or clear the read-only flag
// as well, as FormShow does for DBEdit12. A null widget is ignored, and the widget's whole style
// sheet is replaced.
void CorHabilitado(QWidget* w, bool habilitado) {
    if (!w) return;
    w->setEnabled(habilitado);
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setReadOnly(!habilitado);
    w->setStyleSheet(habilitado ? QStringLiteral("background: white") : QStringLiteral("background: #f0f0f0"));
}

// Sets a box from the order's data without running its click handler: the handler is moved aside,
// the mark is set, and the handler is put back. Filling the window would otherwise look like a
// click by the clerk; for CheckBox1 that would mean another refresh of the client's credit.
void MarcaSemEvento(ui::TCheckBox* c, bool marcado) {
    auto evento = std::move(c->OnClick);
    c->OnClick = nullptr;
    c->setChecked(marcado);
    c->OnClick = std::move(evento);
}

// Puts the widgets side by side in a new container without margins; the stretch at the end keeps
// them to the left. The layout makes the container their parent, whatever parent they were created
// with, so hiding the container hides them all.
QWidget* Linha(QWidget* pai, std::initializer_list<QWidget*> ws) {
    auto* box = new QWidget(pai);
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : ws) h->addWidget(w);
    h->addStretch();
    return box;
}

// Turns a text into an SQL literal by wrapping it in single quotes and doubling each quote inside:
// D'Avila becomes 'D''Avila'. The result already carries its outer quotes, so the statement must
// not add more.
std::string TextoSQL(const std::string& s) {
    std::string r = "'";
    for (char c : s) {
        r += c;
        if (c == '\'') r += '\'';
    }
    return r + "'";
}

}  // namespace pedido

namespace {

// Gives the widget's form layout, creating it on the first call. The widget must not have a layout
// of another kind: the cast would then give null, and Qt does not install a second layout on a
// widget that has one.
QFormLayout* formulario(QWidget* w) {
    auto* f = qobject_cast<QFormLayout*>(w->layout());
    return f ? f : new QFormLayout(w);
}

QWidget* linha(QWidget* pai, std::initializer_list<QWidget*> ws) { return pedido::Linha(pai, ws); }

}  // namespace

// The window has no order dataset of its own: it works on the current row of the list's query.
// Moving, closing or cancelling that query therefore changes the order shown here.
db::Query& TF_DigitacaoPedidoDetalhe::H() const { return Lista->MainTable; }

bool TF_DigitacaoPedidoDetalhe::alterado() const { return U_MERIX::RegistroAlterado(&Lista->MainTable); }

bool TF_DigitacaoPedidoDetalhe::editando() const {
    return H().State() == db::dsEdit || H().State() == db::dsInsert;
}

// Edit is called only when the row is in neither edit nor insert, so an order being inserted stays
// an insertion.
void TF_DigitacaoPedidoDetalhe::editaCabecalho() {
    if (!editando()) H().Edit();
}

ui::TDBEdit* TF_DigitacaoPedidoDetalhe::edit(QWidget* pai, const char* nome, const char* campo) {
    auto* e = ui::component<ui::TDBEdit>(pai, nome);
    e->setDataSource(Lista->DS_MainTable);
    e->setDataField(campo);
    return e;
}

// Without a data source the text reads the order row; company, credit and delivery texts pass
// their own.
ui::TDBText* TF_DigitacaoPedidoDetalhe::texto(QWidget* pai, const char* nome, const char* campo, ui::TDataSource* ds) {
    auto* t = ui::component<ui::TDBText>(pai, nome);
    t->setDataSource(ds ? ds : Lista->DS_MainTable);
    t->setDataField(campo);
    return t;
}

ui::TSpeedButton* TF_DigitacaoPedidoDetalhe::botao(QWidget* pai, const char* nome) {
    auto* b = ui::component<ui::TSpeedButton>(pai, nome);
    b->setText("...");
    return b;
}

// Builds the window in an order that matters: the datasets first, because the header and the tabs
// bind to their data sources, then the controls, and last the liga... steps. The list is kept as a
// plain pointer that is used throughout the window's life, so it has to outlive this window.
TF_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe(TF_DigitacaoPedido* lista)
    : TF_DetailGrid5(lista, "F_DigitacaoPedidoDetalhe"), Lista(lista) {
    setCaption(QStringLiteral("Detalhe Pedido"));
    criaDatasets();
    criaCabecalho();
    criaAbas();
    // Once every tab exists: adding them changes the current one.
    PageControl1->OnChange = [this] { PageControl1Change(); };
    // The caption doubles as a state mark: "&Fechar" for an order that is not closed and
    // "&Reabrir" for a closed one. FormShow compares it, so changing the text here means changing
    // it in each place that sets or tests it.
    B_FecharPedido = fw::BotaoBarra(ToolBar1, "B_FecharPedido", QStringLiteral("&Fechar"), QStringLiteral("Fechar Pedido"));
    // FormActivate comes second because it may end in ui::Abort, and anything placed after it
    // would then be skipped.
    OnActivate = [this] {
        AplicaConsulta();
        FormActivate();
    };
    OnCloseQuery = [this](bool& canClose) { this->FormCloseQuery(canClose); };
    OnClose = [this](ui::CloseAction&) { FormClose(); };
    promocional_ate = especial_ate = financeiro_ate = 0;
    // The price-release window lives hidden with this window.
    F_LiberacaoPreco = new TF_LiberacaoPreco(this);
    F_LiberacaoPreco->hide();
    ligaDialogos();
    ligaItens();
    ligaCicloPedido();
    resize(1280, 720);  // fits a 1366x768 screen with the header, the items and the observations
}

// The release window is deleted while this window is still whole, and its global is cleared so
// that later code does not find a pointer to a deleted window. The global of this window is reset
// only when it points here, so destroying one instance does not drop the pointer to another.
TF_DigitacaoPedidoDetalhe::~TF_DigitacaoPedidoDetalhe() {
    delete F_LiberacaoPreco;
    F_LiberacaoPreco = nullptr;
    if (F_DigitacaoPedidoDetalhe == this) F_DigitacaoPedidoDetalhe = nullptr;
}

// Gives the queries their names, texts and opening handlers, and makes the data sources the
// controls will bind to. Nothing is opened here: the methods that need a query close it, set its
// parameters and open it for the order at hand. Q_Credito_Cliente gets only its name, without a
// text.
void TF_DigitacaoPedidoDetalhe::criaDatasets() {
    Q_Credito_Cliente.Name = "Q_Credito_Cliente";
    DsQ_Credito_Cliente = new ui::TDataSource("DsQ_Credito_Cliente", this, &Q_Credito_Cliente);
    Q_Item_Pedido.Name = "Q_Item_Pedido";
    Q_Item_Pedido.SQL.setText(pedido::SqlItemPedido());
    DS_Item_Pedido = new ui::TDataSource("DS_Item_Pedido", this, &Q_Item_Pedido);
    Q_Peso.Name = "Q_Peso";
    // NVL around the sum turns the null of an order without items into 0. The weight expression
    // comes from pedido::SqlPesoItem and names its tables IT and PR, so the FROM list has to keep
    // these aliases.
    Q_Peso.SQL.setText("SELECT NVL(SUM(" + pedido::SqlPesoItem() +
                       "), 0) PESO_BRUTO FROM MERIX_VEN.ITEM_PEDIDO IT, MERIX_VEN.PRODUTO PR"
                       " WHERE PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO AND IT.SEQUENCIAL_PEDIDO = :sequencial_pedido");
    // The mask is set after each opening, when the result's fields are there to take it.
    Q_Peso.AfterOpen = [this](db::Dataset&) { Q_Peso.FieldByName("PESO_BRUTO").DisplayFormat = "#,###,###,##0.000"; };
    Q_BuscaSituacao.Name = "Q_BuscaSituacao";
    Q_BuscaSituacao.SQL.setText(pedido::SqlBuscaSituacao());
    Q_Entidade.Name = "Q_Entidade";
    Q_Entidade.SQL.setText("SELECT ID_ENTIDADE FROM MERIX_VEN.ENTIDADE WHERE ID_ENTIDADE = :CODIGO_ENTIDADE");
    Q_Cliente.Name = "Q_Cliente";
    // The entity leads the join, so an entity that is not a client still gives a row, with the
    // columns of C null, while an unknown entity gives no row. IsEmpty alone thus does not prove
    // that there is a client; CODIGO_CLIENTE has to be tested too. TEM_SECAO is a count, 0 for a
    // client without sections.
    Q_Cliente.SQL.setText(
        "SELECT E.ID_ENTIDADE, C.CGC_MATRIZ, C.TIPO_LIMITE_PEDIDO, C.CODIGO_CLIENTE, C.UF,"
        " MERIX_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE(C.CODIGO_CLIENTE, :CODIGO_EMPRESA) NOME,"
        " NVL(C.EXIGE_INF_PEDIDO_COMPRA_XML, 0) EXIGE_INF_PEDIDO_COMPRA_XML,"
        " (SELECT COUNT(*) FROM MERIX_VEN.SECAO_COMERCIAL_CLIENTE S WHERE S.CODIGO_CLIENTE = C.CODIGO_CLIENTE) TEM_SECAO,"
        " NVL(C.IGNORAR_LIMITE_CREDITO_MATRIZ, 0) IGNORAR_LIMITE_CREDITO_MATRIZ"
        " FROM MERIX_VEN.ENTIDADE E LEFT JOIN MERIX_FIN.CLIENTE C ON C.ID_ENTIDADE = E.ID_ENTIDADE"
        " WHERE E.ID_ENTIDADE = :CODIGO_ENTIDADE");
    Q_Cliente.AfterOpen = [this](db::Dataset&) { Q_ClienteAfterOpen(); };
    Q_Categoria.Name = "Q_Categoria";
    // The switches wrapped in NVL come as 0 when unset and can be compared directly.
    // NECESSITA_APROVACAO and SUB_OPERACAO come as stored and may be null.
    Q_Categoria.SQL.setText(
        "SELECT NVL(BLOQUEIO_POR_LIMITE, 0) BLOQUEIO_POR_LIMITE, NECESSITA_APROVACAO, SUB_OPERACAO,"
        " NVL(GERAR_NOTA_REMESSA, 0) GERAR_NOTA_REMESSA, NVL(INFORMAR_QTDE_AUX_MOV_ESTOQUE, 0)"
        " INFORMAR_QTDE_AUX_MOV_ESTOQUE, NVL(UTILIZA_COTA_ESTOQUE, 0) UTILIZA_COTA_ESTOQUE"
        " FROM MERIX_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO");
    Q_Categoria.AfterOpen = [this](db::Dataset&) { Q_CategoriaAfterOpen(); };
    Q_LocalEntrega.Name = "Q_LocalEntrega";
    // The client's main address and its delivery places as labelled texts; one row with empty
    // place columns for a client without places.
    Q_LocalEntrega.SQL.setText(
        "SELECT CASE WHEN C.ENDERECO IS NOT NULL THEN 'Endereço: ' || C.ENDERECO || ' ' || C.NUMERO END ENDERECO_CLIENTE,"
        " CASE WHEN C.BAIRRO IS NOT NULL THEN 'Bairro: ' || C.BAIRRO END BAIRRO_CLIENTE,"
        " CASE WHEN C.CIDADE IS NOT NULL THEN 'Cidade: ' || C.CIDADE END CIDADE_CLIENTE,"
        " CASE WHEN C.CEP IS NOT NULL THEN 'Cep: ' || C.CEP END CEP_CLIENTE,"
        " CASE WHEN C.UF IS NOT NULL THEN 'UF: ' || C.UF END UF_CLIENTE,"
        " L.SEQUENCIAL_LOCAL_ENTREGA,"
        " CASE WHEN :LOCAL_ENTREGA <> 0 AND L.ENDERECO IS NOT NULL THEN 'Endereço: ' || L.ENDERECO || ' ' || L.NUMERO END"
        " ENDERECO_LOCAL_ENTREGA,"
        " CASE WHEN :LOCAL_ENTREGA <> 0 AND L.BAIRRO IS NOT NULL THEN 'Bairro: ' || L.BAIRRO END BAIRRO_LOCAL_ENTREGA,"
        " CASE WHEN :LOCAL_ENTREGA <> 0 AND L.CIDADE IS NOT NULL THEN 'Cidade: ' || L.CIDADE END CIDADE_LOCAL_ENTREGA,"
        " CASE WHEN :LOCAL_ENTREGA <> 0 AND L.CEP IS NOT NULL THEN 'Cep: ' || L.CEP END CEP_LOCAL_ENTREGA,"
        " CASE WHEN :LOCAL_ENTREGA <> 0 AND L.UF IS NOT NULL THEN 'UF: ' || L.UF END UF_LOCAL_ENTREGA,"
        " MERIX_FIN.PKG_CLIENTE.RETORNA_LOCAL_ENTREGA(C.CODIGO_CLIENTE, :SEQUENCIAL_LOCAL_ENTREGA) DESCRICAO_LOCAL_ENTREGA"
        " FROM MERIX_FIN.CLIENTE C LEFT JOIN MERIX_FIN.LOCAL_ENTREGA L ON L.CODIGO_CLIENTE = C.CODIGO_CLIENTE"
        " AND (:SEQUENCIAL_LOCAL_ENTREGA = 0 OR L.SEQUENCIAL_LOCAL_ENTREGA = :SEQUENCIAL_LOCAL_ENTREGA)"
        " WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE ORDER BY L.SEQUENCIAL_LOCAL_ENTREGA");
    DS_LocalEntrega = new ui::TDataSource("DS_LocalEntrega", this, &Q_LocalEntrega);
    Q_ModalidadePadrao.Name = "Q_ModalidadePadrao";
    // The client's own modality first (with its charge switch), then the company's default.
    Q_ModalidadePadrao.SQL.setText(
        "SELECT M.CODIGO_MODALIDADE_FRETE, SUBSTR(M.CODIGO_MODALIDADE_FRETE || ' - ' || M.DESCRICAO, 1, 120) DESC_MODALIDADE,"
        " CASE WHEN M.CODIGO_MODALIDADE_FRETE = C.CODIGO_MODALIDADE_FRETE THEN 1"
        " WHEN C.CODIGO_MODALIDADE_FRETE IS NULL AND M.CODIGO_MODALIDADE_FRETE = P.FRETE_PADRAO THEN 1 ELSE 0 END PADRAO,"
        " CASE WHEN M.CODIGO_MODALIDADE_FRETE = C.CODIGO_MODALIDADE_FRETE THEN NVL(C.COBRAR_FRETE_VENDA, 0) ELSE 0 END"
        " COBRAR_FRETE_VENDA"
        " FROM MERIX_FIS.MODALIDADE_FRETE_NFE M"
        " LEFT JOIN MERIX_FIN.CLIENTE C ON C.CODIGO_CLIENTE = :CODIGO_CLIENTE"
        " LEFT JOIN MERIX_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = :CODIGO_EMPRESA"
        " WHERE TO_NUMBER(SUBSTR(NVL(P.VERSAO_XML_NFE, '0'), 1, 1)) >= 4 OR M.CODIGO_MODALIDADE_FRETE NOT IN (3, 4)"
        " ORDER BY 3 DESC, 1");
    DS_ModalidadePadrao = new ui::TDataSource("DS_ModalidadePadrao", this, &Q_ModalidadePadrao);
    Q_ValidaBotaoSolicitaCredito.Name = "Q_ValidaBotaoSolicitaCredito";
    // The inner join gives a row only to a database user who has a permission row for the company.
    // Without one the result is empty, and FormShow then hides the request button even where the
    // company has the credit control switched on.
    Q_ValidaBotaoSolicitaCredito.SQL.setText(
        "SELECT NVL(P.ATIVAR_CONTROLE_ANALI_CREDITO, 0) ATIVAR_CONTROLE_ANALI_CREDITO,"
        " NVL(A.SOLICITAR_CREDITO, 0) SOLICITAR_CREDITO"
        " FROM MERIX_VEN.PARAMETROS P, MERIX_VEN.PERMISSAO_ANALISE_CREDITO A"
        " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND A.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND A.USUARIO = USER");
    Q_LogoAnaliseCredito.Name = "Q_LogoAnaliseCredito";
    // Only clients whose FORMA_ANALISE_CREDITO is '2' give a row, so for the others the image has
    // nothing to show.
    Q_LogoAnaliseCredito.SQL.setText(
        "SELECT T.ID_TIPO_ANALISE_CREDITO, T.SUPPLIER_LOGOTIPO FROM MERIX_FIN.CLIENTE C, MERIX_FIN.TIPO_ANALISE_CREDITO T"
        " WHERE C.CODIGO_CLIENTE = :codigo_cliente AND C.FORMA_ANALISE_CREDITO = '2'"
        " AND T.ID_TIPO_ANALISE_CREDITO = TO_NUMBER(C.FORMA_ANALISE_CREDITO)");
    DsLogoAnaliseCredito = new ui::TDataSource("DsLogoAnaliseCredito", this, &Q_LogoAnaliseCredito);
    Q_HistoricoReentrega.Name = "Q_HistoricoReentrega";
    Q_HistoricoReentrega.SQL.setText(
        "SELECT CPE.SEQUENCIAL_ROMANEIO_REENTREGA ROMANEIO, B.ID_BOLETIM_OCORRENCIA_DEV,"
        " M.CODIGO || ' - ' || M.DESCRICAO MOTIVO_OCORRENCIA, B.OBSERVACAO, B.USUARIO, B.DATA"
        " FROM MERIX_VEN.BOLETIM_OCORRENCIA_DEV B"
        " JOIN MERIX_VEN.MOTIVO_DEVOLUCAO_VENDA M ON M.CODIGO = B.CODIGO_MOTIVO"
        " JOIN MERIX_VEN.CONTROLE_PEDIDO_ENTREGAS CPE ON CPE.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV"
        " AND CPE.SEQUENCIAL_PEDIDO = :sequencial_pedido"
        " WHERE B.OPERACAO = 'R' ORDER BY B.DATA DESC, B.ID_BOLETIM_OCORRENCIA_DEV");
    // The order key is bound at each opening, so FormShow only has to close and open this query.
    // The close is still needed, to read the rows of the new order.
    Q_HistoricoReentrega.BeforeOpen = [this](db::Dataset&) {
        Q_HistoricoReentrega.ParamByName("sequencial_pedido").AsFloat(H().FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
    };
    DS_HistoricoReentrega = new ui::TDataSource("DS_HistoricoReentrega", this, &Q_HistoricoReentrega);
    Q_ItemComissao.Name = "Q_ItemComissao";
    // The total is an analytic sum over the whole result and is repeated on each row, so any row
    // can supply it. Rows with operation 'C' add and the others subtract: a 'C' of 10.00 and
    // another operation of 3.00 give 7.00 on both rows.
    Q_ItemComissao.SQL.setText(
        "SELECT C.DATA_CRIACAO, C.DATA_LIBERACAO, E.NOME, C.OPERACAO, C.DOCUMENTO, C.SEQUENCIAL_TITULO_LIBERACAO,"
        " C.VALOR_BASE, C.ALIQUOTA_COMISSAO, C.VALOR_COMISSAO,"
        " SUM(CASE WHEN C.OPERACAO = 'C' THEN C.VALOR_COMISSAO ELSE -C.VALOR_COMISSAO END) OVER () VALOR_COMISSAO_TOTAL"
        " FROM MERIX_FIN.CONTA_CORRENTE_AGENTE C JOIN MERIX_FIN.ESPECIE_COMISSAO E"
        " ON E.SEQUENCIAL_ESPECIE_COMISSAO = C.ID_ESPECIE_COMISSAO WHERE C.SEQUENCIAL_PEDIDO = :sequencial_pedido");
    Q_ItemComissao.AfterOpen = [this](db::Dataset&) {
        for (const char* f : {"VALOR_BASE", "ALIQUOTA_COMISSAO", "VALOR_COMISSAO"})
            if (db::Field* c = Q_ItemComissao.FindField(f)) c->DisplayFormat = "###,###0.00";
    };
    DS_ItemComissao = new ui::TDataSource("DS_ItemComissao", this, &Q_ItemComissao);
    Q_ItemDistribuicaoRede.Name = "Q_ItemDistribuicaoRede";
    Q_ItemDistribuicaoRede.SQL.setText(
        "SELECT D.* FROM MERIX_VEN.PEDIDO_DISTRIBUICAO_REDE D, MERIX_VEN.ITEM_PEDIDO I"
        " WHERE I.SEQUENCIAL_ITEM_PEDIDO = D.SEQUENCIAL_ITEM_PEDIDO AND I.SEQUENCIAL_PEDIDO = :sequencial_pedido");
    DS_ItemDistribuicaoRede = new ui::TDataSource("DS_ItemDistribuicaoRede", this, &Q_ItemDistribuicaoRede);
}

// Builds the strip with number, company, dates and state, and under it three columns: parties and
// terms, dates and references, credit and registry situation. The edits write into the order row
// of the list's query through their data source; the exit and search handlers wired at the end
// work on what was typed there. Panels that depend on the order start hidden and are decided when
// the window is shown.
void TF_DigitacaoPedidoDetalhe::criaCabecalho() {
    auto* topo = ui::component<ui::TPanel>(ClientArea, "Panel7");
    Panel7 = topo;
    auto* gt = new QHBoxLayout(topo);
    ui::TDataSource* dsEmpresa = Lista->DS_Empresa;
    DBText13 = texto(topo, "DBText13", "NUMERO_PEDIDO");
    DBText13->setStyleSheet(QStringLiteral("color: navy; font-size: 16pt; font-weight: bold"));
    DBText14 = texto(topo, "DBText14", "RAZAO_SOCIAL", dsEmpresa);
    DBText15 = texto(topo, "DBText15", "DATA_EMISSAO");
    DBText17 = texto(topo, "DBText17", "REGIAO_VENDA");
    dbCriacao = texto(topo, "dbCriacao", "DATA_CRIACAO_TRATADA");
    txtSituacaoPedido = texto(topo, "txtSituacaoPedido", "SITUACAO_PED");
    txtSituacaoPedido->setStyleSheet(QStringLiteral("color: white; font-size: 16pt; font-weight: bold"));
    // The list's type is written out because the pointers are of different classes and no common
    // type would be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{DBText13, DBText14, DBText15, DBText17, dbCriacao})
        gt->addWidget(w);
    gt->addStretch();
    gt->addWidget(txtSituacaoPedido);
    ClientLayout->addWidget(topo);

    auto* corpo = new QWidget(ClientArea);
    auto* hc = new QHBoxLayout(corpo);
    hc->setContentsMargins(0, 0, 0, 0);
    Panel_Abaixo_DbEdits = ui::component<ui::TPanel>(corpo, "Panel_Abaixo_DbEdits");
    auto* vc = new QVBoxLayout(Panel_Abaixo_DbEdits);
    vc->setContentsMargins(0, 0, 0, 0);
    vc->setSpacing(0);
    hc->addWidget(Panel_Abaixo_DbEdits, 1);

    Panel_Agente_Cliente = ui::component<ui::TPanel>(Panel_Abaixo_DbEdits, "Panel_Agente_Cliente");
    Panel_AgenteCliente = ui::component<ui::TPanel>(Panel_Agente_Cliente, "Panel_AgenteCliente");
    // The panel must be able to take the focus: Escape in DBEdit4 sends it here when DBEdit1 is
    // disabled or hidden.
    Panel_AgenteCliente->setFocusPolicy(Qt::StrongFocus);
    auto* fac = formulario(Panel_AgenteCliente);
    (new QVBoxLayout(Panel_Agente_Cliente))->setContentsMargins(0, 0, 0, 0);
    Panel_Agente_Cliente->layout()->addWidget(Panel_AgenteCliente);
    DBEdit1 = edit(Panel_AgenteCliente, "DBEdit1", "CODIGO_ENTIDADE_REPRESENTANTE");
    b_representante = botao(Panel_AgenteCliente, "b_representante");
    DBText16 = texto(Panel_AgenteCliente, "DBText16", "NOME_FANTASIA_REPRESENTANTE");
    fac->addRow(QStringLiteral("Agente"), linha(Panel_AgenteCliente, {DBEdit1, b_representante, DBText16}));
    DBEdit4 = edit(Panel_AgenteCliente, "DBEdit4", "CODIGO_ENTIDADE_CLIENTE");
    B_Cliente = botao(Panel_AgenteCliente, "B_Cliente");
    DBText2 = texto(Panel_AgenteCliente, "DBText2", "NOME_CLIENTE");
    fac->addRow(QStringLiteral("Cliente"), linha(Panel_AgenteCliente, {DBEdit4, B_Cliente, DBText2}));
    vc->addWidget(Panel_Agente_Cliente);

    Panel_EquipeVenda = ui::component<ui::TPanel>(Panel_Abaixo_DbEdits, "Panel_EquipeVenda");
    dbEquipeVenda = edit(Panel_EquipeVenda, "dbEquipeVenda", "CODIGO_EQUIPE_VENDA");
    b_EquipeVenda = botao(Panel_EquipeVenda, "b_EquipeVenda");
    DBText31 = texto(Panel_EquipeVenda, "DBText31", "DESCRICAO_EQUIPE_VENDA");
    formulario(Panel_EquipeVenda)
        ->addRow(QStringLiteral("Equipe de Venda"), linha(Panel_EquipeVenda, {dbEquipeVenda, b_EquipeVenda, DBText31}));
    vc->addWidget(Panel_EquipeVenda);

    Panel_Secao = ui::component<ui::TPanel>(Panel_Abaixo_DbEdits, "Panel_Secao");
    DBEdit9 = edit(Panel_Secao, "DBEdit9", "ID_SECAO_COMERCIAL");
    b_secao = botao(Panel_Secao, "b_secao");
    DBText30 = texto(Panel_Secao, "DBText30", "DESCRICAO_SECAO_COMERCIAL");
    formulario(Panel_Secao)->addRow(QStringLiteral("Seção"), linha(Panel_Secao, {DBEdit9, b_secao, DBText30}));
    vc->addWidget(Panel_Secao);

    Panel_Categoria_Tabela_Condi_Esp = ui::component<ui::TPanel>(Panel_Abaixo_DbEdits, "Panel_Categoria_Tabela_Condi_Esp");
    auto* vcat = new QVBoxLayout(Panel_Categoria_Tabela_Condi_Esp);
    vcat->setContentsMargins(0, 0, 0, 0);
    Panel4 = ui::component<ui::TPanel>(Panel_Categoria_Tabela_Condi_Esp, "Panel4");
    auto* f4 = formulario(Panel4);
    DBEdit3 = edit(Panel4, "DBEdit3", "SEQUENCIAL_CATEGORIA_PEDIDO");
    B_Categoria = botao(Panel4, "B_Categoria");
    DBText1 = texto(Panel4, "DBText1", "DESCRICAO_CATEGORIA");
    f4->addRow(QStringLiteral("Categoria"), linha(Panel4, {DBEdit3, B_Categoria, DBText1}));
    DBEdit5 = edit(Panel4, "DBEdit5", "NUMERO_TABELA");
    B_TabelaPreco = botao(Panel4, "B_TabelaPreco");
    DBText3 = texto(Panel4, "DBText3", "DESCRICAO_TABELA_PRECO");
    f4->addRow(QStringLiteral("Tabela Preço"), linha(Panel4, {DBEdit5, B_TabelaPreco, DBText3}));
    DBEdit6 = edit(Panel4, "DBEdit6", "CODIGO_CONDICAO_PAGAMENTO");
    B_CondicaoPagamento = botao(Panel4, "B_CondicaoPagamento");
    DBText4 = texto(Panel4, "DBText4", "DESCRICAO_CONDICAO_PAGAMENTO");
    f4->addRow(QStringLiteral("Condição Pagamento"), linha(Panel4, {DBEdit6, B_CondicaoPagamento, DBText4}));
    DBEdit11 = edit(Panel4, "DBEdit11", "ID_ESPECIE_COBRANCA");
    B_EspeciePagamento = botao(Panel4, "B_EspeciePagamento");
    DBText5 = texto(Panel4, "DBText5", "DESCRICAO_ESPECIE_COBRANCA");
    f4->addRow(QStringLiteral("Espécie Cobrança"), linha(Panel4, {DBEdit11, B_EspeciePagamento, DBText5}));
    dbtValorMinimoParcela = texto(Panel4, "dbtValorMinimoParcela", "DESCR_VALOR_MIN_PARCELA");
    f4->addRow(QStringLiteral("Mínimo Parcela"), dbtValorMinimoParcela);
    pnlSituacaoPagamento = ui::component<ui::TPanel>(Panel4, "pnlSituacaoPagamento");
    DBText10 = texto(pnlSituacaoPagamento, "DBText10", "DESCRICAO_CARTAO_SITUACAO");
    btnSituacaoPagamento = ui::component<ui::TButton>(pnlSituacaoPagamento, "btnSituacaoPagamento");
    btnSituacaoPagamento->setText(QStringLiteral("Situação Pagamento"));
    formulario(pnlSituacaoPagamento)
        ->addRow(QStringLiteral("Situação Pagamento"), linha(pnlSituacaoPagamento, {DBText10, btnSituacaoPagamento}));
    f4->addRow(pnlSituacaoPagamento);
    // Stays hidden unless FormShow finds a payment species of type "CT" in the order.
    pnlSituacaoPagamento->setVisible(false);
    vcat->addWidget(Panel4);

    pnlNotaDevolucao = ui::component<ui::TPanel>(Panel_Categoria_Tabela_Condi_Esp, "pnlNotaDevolucao");
    DBNotaDevolucao = edit(pnlNotaDevolucao, "DBNotaDevolucao", "NOTA_DEVOLUCAO");
    b_nota_dev = botao(pnlNotaDevolucao, "b_nota_dev");
    DBtDev = texto(pnlNotaDevolucao, "DBtDev", "DESC_ENTRADA_DEV");
    formulario(pnlNotaDevolucao)
        ->addRow(QStringLiteral("Chave Nota Devolução"), linha(pnlNotaDevolucao, {DBNotaDevolucao, b_nota_dev, DBtDev}));
    // FormShow shows it only for an existing order that has NOTA_DEVOLUCAO filled.
    pnlNotaDevolucao->setVisible(false);
    vcat->addWidget(pnlNotaDevolucao);

    pnlDataEntrega = ui::component<ui::TPanel>(Panel_Categoria_Tabela_Condi_Esp, "pnlDataEntrega");
    auto* fde = formulario(pnlDataEntrega);
    CheckBox1 = ui::component<ui::TCheckBox>(pnlDataEntrega, "CheckBox1");
    CheckBox1->setText(QStringLiteral("Data Entrega"));
    VuzuzeDBDateTimeEdit1 = ui::component<ui::TDBDateEdit>(pnlDataEntrega, "VuzuzeDBDateTimeEdit1");
    VuzuzeDBDateTimeEdit1->setDataSource(Lista->DS_MainTable);
    VuzuzeDBDateTimeEdit1->setDataField("DATA_ENTREGA");
    VuzuzeDBDateTimeEdit1->setEnabled(false);
    VuzuzeDBDateTimeEdit1->OnEnter = [this] { VuzuzeDBDateTimeEdit1Enter(); };
    VuzuzeDBDateTimeEdit1->OnExit = [this] { VuzuzeDBDateTimeEdit1Exit(); };
    fde->addRow(CheckBox1, VuzuzeDBDateTimeEdit1);
    cxDBDateEdit1 = ui::component<ui::TDBDateEdit>(pnlDataEntrega, "cxDBDateEdit1");
    cxDBDateEdit1->setDataSource(Lista->DS_MainTable);
    cxDBDateEdit1->setDataField("DATA_EMBARQUE");
    fde->addRow(QStringLiteral("Previsão de Embarque"), cxDBDateEdit1);
    // The date field follows the box at once. The credit is refreshed only while an order is open
    // and sair is down: FormCloseQuery raises sair and FormShow lowers it, so a change of the box
    // during closing does not query the credit again.
    CheckBox1->OnClick = [this] {
        HabilitaDataEntrega();
        if (H().Active() && !sair) AtualizaCreditoCliente();
    };
    vc->addWidget(Panel_Categoria_Tabela_Condi_Esp);
    vc->addStretch();

    gbQtdeNegociadaMixProduto = ui::component<ui::TGroupBox>(Panel_Abaixo_DbEdits, "gbQtdeNegociadaMixProduto");
    gbQtdeNegociadaMixProduto->setTitle(QStringLiteral("Quantidade Negociada Por Pedido (Mix de Produtos)"));
    edtQuantidadePrevista = edit(gbQtdeNegociadaMixProduto, "edtQuantidadePrevista", "QUANTIDADE_PREVISTA");
    DBText9 = texto(gbQtdeNegociadaMixProduto, "DBText9", "RESTANTE_MIX_PRODUTO");
    btnCalcular = ui::component<ui::TButton>(gbQtdeNegociadaMixProduto, "btnCalcular");
    btnCalcular->setText(QStringLiteral("Calcular"));
    formulario(gbQtdeNegociadaMixProduto)
        ->addRow(QStringLiteral("Prevista"), linha(gbQtdeNegociadaMixProduto, {edtQuantidadePrevista, DBText9, btnCalcular}));
    gbQtdeNegociadaMixProduto->setVisible(false);
    vc->addWidget(gbQtdeNegociadaMixProduto);

    auto* outros = new QWidget(Panel_Abaixo_DbEdits);
    auto* fo = new QFormLayout(outros);
    // Adding the panel to this layout also takes it away from Panel_Categoria_Tabela_Condi_Esp,
    // under which it was created. Hiding that panel therefore does not hide the dates.
    fo->addRow(pnlDataEntrega);  // the dates head the middle column
    pnlOrdem = ui::component<ui::TPanel>(outros, "pnlOrdem");
    DBEdit10 = edit(pnlOrdem, "DBEdit10", "ORDEM_CARREGAMENTO");
    formulario(pnlOrdem)->addRow(QStringLiteral("Ordem"), DBEdit10);
    fo->addRow(pnlOrdem);
    DBEdit12 = edit(outros, "DBEdit12", "PEDIDO_CLIENTE");
    DBEdit12->setMaxLength(15);
    DBEdit16 = edit(outros, "DBEdit16", "OBS_CONT");
    fo->addRow(QStringLiteral("Pedido Cliente"), DBEdit12);
    fo->addRow(QStringLiteral("Filial Cliente"), DBEdit16);
    pnlNumeroReservado = ui::component<ui::TPanel>(outros, "pnlNumeroReservado");
    dbtnumres = edit(pnlNumeroReservado, "dbtnumres", "NUMERO_RESERVADO_NOTA");
    dbEdtSerieRes = edit(pnlNumeroReservado, "dbEdtSerieRes", "SERIE_RESERVADO_NOTA");
    formulario(pnlNumeroReservado)
        ->addRow(QStringLiteral("Número Nota Fiscal Reservado"), linha(pnlNumeroReservado, {dbtnumres, dbEdtSerieRes}));
    pnlNumeroReservado->setVisible(false);
    fo->addRow(pnlNumeroReservado);
    // Beside the category, not under it: the header stays short enough for a laptop screen.
    hc->addWidget(outros);

    // Credit and tax-registry situation on the right.
    auto* direita = new QWidget(corpo);
    auto* vd = new QVBoxLayout(direita);
    gbSituacaoCliente = ui::component<ui::TGroupBox>(direita, "gbSituacaoCliente");
    gbSituacaoCliente->setTitle(QStringLiteral("Situação do Cliente "));
    auto* vs = new QVBoxLayout(gbSituacaoCliente);
    Label20 = ui::component<ui::TLabel>(gbSituacaoCliente, "Label20", QStringLiteral("Limite p/ Pedido"));
    gridCredito = ui::component<ui::DBGrid>(gbSituacaoCliente, "gridCredito");
    gridCredito->setMaximumHeight(64);  // one client, one row
    ColunasCredito();
    gridCredito->setDataSource(DsQ_Credito_Cliente);
    auto* saldos = new QWidget(gbSituacaoCliente);
    auto* fs = new QFormLayout(saldos);
    fs->setContentsMargins(0, 0, 0, 0);
    dbSaldoC = texto(saldos, "dbSaldoC", "VALOR_DISPONIVEL_EXIBICAO", DsQ_Credito_Cliente);
    dbSaldoR = texto(saldos, "dbSaldoR", "VALOR_DISPONIVEL", DsQ_Credito_Cliente);
    fs->addRow(QStringLiteral("Saldo Cliente"), dbSaldoC);
    fs->addRow(QStringLiteral("Saldo Rede"), dbSaldoR);
    dbObsAtualizacaoLimiteCredito = ui::component<ui::TDBMemo>(gbSituacaoCliente, "dbObsAtualizacaoLimiteCredito");
    dbObsAtualizacaoLimiteCredito->setDataSource(DsQ_Credito_Cliente);
    dbObsAtualizacaoLimiteCredito->setDataField("OBSERVACAO_ATUALIZACAO");
    dbObsAtualizacaoLimiteCredito->setReadOnly(true);
    dbObsAtualizacaoLimiteCredito->setMaximumHeight(48);
    dbObsAtualizacaoLimiteCredito->setVisible(false);
    btnAtualizaLimiteCredito = ui::component<ui::TButton>(gbSituacaoCliente, "btnAtualizaLimiteCredito");
    btnAtualizaLimiteCredito->setText(QStringLiteral("Atualizar"));
    btnAtualizaLimiteCredito->setToolTip(QStringLiteral("Atualizar Situação do Cliente"));
    btnAtualizaLimiteCredito->OnClick = [this] { btnAtualizaLimiteCreditoClick(); };
    btnAtualizaLimiteCredito->setVisible(false);
    pnlLogoAnaliseCredito = ui::component<ui::TPanel>(gbSituacaoCliente, "pnlLogoAnaliseCredito");
    auto* vl = new QVBoxLayout(pnlLogoAnaliseCredito);
    vl->setContentsMargins(0, 0, 0, 0);
    imgFoto = ui::component<ui::TDBImage>(pnlLogoAnaliseCredito, "imgFoto");
    imgFoto->setDataSource(DsLogoAnaliseCredito);
    imgFoto->setDataField("SUPPLIER_LOGOTIPO");
    imgFoto->ReadOnly = true;
    vl->addWidget(imgFoto);
    pnlLogoAnaliseCredito->setVisible(false);
    B_SolicitaCredito = ui::component<ui::TButton>(gbSituacaoCliente, "B_SolicitaCredito");
    B_SolicitaCredito->setText(QStringLiteral("Solicitar &Crédito"));
    B_SolicitaCredito->OnClick = [this] { B_SolicitaCreditoClick(); };
    vs->addWidget(Label20);
    vs->addWidget(gridCredito, 1);
    vs->addWidget(saldos);
    vs->addWidget(dbObsAtualizacaoLimiteCredito);
    vs->addWidget(pnlLogoAnaliseCredito);
    vs->addWidget(linha(gbSituacaoCliente, {btnAtualizaLimiteCredito, B_SolicitaCredito}));
    Q_Credito_Cliente.AfterOpen = [this](db::Dataset&) { Q_Credito_ClienteAfterOpen(); };
    vd->addWidget(gbSituacaoCliente, 1);
    gbConsultaSefaz = ui::component<ui::TGroupBox>(direita, "gbConsultaSefaz");
    gbConsultaSefaz->setTitle(QStringLiteral("Situação Cliente Sefaz"));
    auto* vz = new QVBoxLayout(gbConsultaSefaz);
    txtSituacaoConsultaSefaz = ui::component<ui::TLabel>(gbConsultaSefaz, "txtSituacaoConsultaSefaz");
    btnHabilitaPedido = ui::component<ui::TButton>(gbConsultaSefaz, "btnHabilitaPedido");
    btnHabilitaPedido->setText(QStringLiteral("&Habilitar Pedido"));
    btnHabilitaPedido->OnClick = [this] { btnHabilitaPedidoClick(); };
    vz->addWidget(txtSituacaoConsultaSefaz);
    vz->addWidget(btnHabilitaPedido);
    vd->addWidget(gbConsultaSefaz);
    hc->addWidget(direita);
    ClientLayout->addWidget(corpo);

    // Field exits, F3 on the search edits, the search buttons.
    auto f3 = [](ui::TDBEdit* e, QAbstractButton* b, bool sempre = false) {
        e->OnKeyDown = [b, sempre](int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && (sempre || b->isEnabled())) b->click();
        };
    };
    f3(DBEdit4, B_Cliente);
    f3(DBEdit1, b_representante);
    f3(dbEquipeVenda, b_EquipeVenda);
    f3(DBEdit9, b_secao);
    f3(DBEdit3, B_Categoria);
    f3(DBEdit5, B_TabelaPreco);
    f3(DBEdit6, B_CondicaoPagamento);
    f3(DBEdit11, B_EspeciePagamento);
    // Replaces the handler that f3 gave this edit a few lines above, which is why F3 is handled
    // here again. Escape goes back to the agent, or to the panel when the agent's edit cannot take
    // the focus.
    DBEdit4->OnKeyDown = [this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && B_Cliente->isEnabled()) B_Cliente->click();
        if (key == Qt::Key_Escape) {
            if (DBEdit1->isEnabled() && DBEdit1->isVisible()) DBEdit1->setFocus();
            else Panel_AgenteCliente->setFocus();
        }
    };
    DBEdit4->OnEnter = [this] { DBEdit4Enter(); };
    DBEdit4->OnExit = [this] { DBEdit4Exit(); };
    DBEdit1->OnExit = [this] { DBEdit1Exit(); };
    dbEquipeVenda->OnExit = [this] { dbEquipeVendaExit(); };
    DBEdit9->OnExit = [this] { DBEdit9Exit(); };
    DBEdit3->OnExit = [this] { DBEdit3Exit(); };
    DBEdit5->OnExit = [this] { DBEdit5Exit(); };
    DBEdit6->OnExit = [this] { DBEdit6Exit(); };
    DBEdit11->OnExit = [this] { DBEdit11Exit(); };
    DBEdit12->OnExit = [this] { DBEdit12Exit(); };
    B_Cliente->OnClick = [this] { B_ClienteClick(); };
    b_representante->OnClick = [this] { b_representanteClick(); };
    b_EquipeVenda->OnClick = [this] { b_EquipeVendaClick(); };
    b_secao->OnClick = [this] { b_secaoClick(); };
    B_Categoria->OnClick = [this] { B_CategoriaClick(); };
    B_TabelaPreco->OnClick = [this] { B_TabelaPrecoClick(); };
    B_CondicaoPagamento->OnClick = [this] { B_CondicaoPagamentoClick(); };
    B_EspeciePagamento->OnClick = [this] { B_EspeciePagamentoClick(); };
    FirstTabField = DBEdit1;
}

// Builds the tabs and the observation boxes, which share one splitter. The export, remittance and
// store distribution tabs are created hidden: FormShow opens the first for a client whose UF is
// "EX" and the last for an order with store distribution. Controls keep their data source from
// here on, so showing another order only means opening the queries again.
void TF_DigitacaoPedidoDetalhe::criaAbas() {
    PageControl1 = ui::component<ui::TPageControl>(ClientArea, "PageControl1");
    // The tabs and the observations share the height left under the header: the clerk drags
    // the divider to give the items or the observations more room on a small screen.
    auto* divisor = new QSplitter(Qt::Vertical, ClientArea);
    divisor->setObjectName("splObservacoes");
    divisor->setChildrenCollapsible(false);
    divisor->addWidget(PageControl1);
    ClientLayout->addWidget(divisor, 1);

    Tab_Produto = PageControl1->addSheet("Tab_Produto", QStringLiteral("&Produtos"));
    auto* vp = new QVBoxLayout(Tab_Produto);
    auto* barra = new QWidget(Tab_Produto);
    auto* hb = new QHBoxLayout(barra);
    hb->setContentsMargins(0, 0, 0, 0);
    auto botaoItem = [&](const char* nome, const QString& texto) {
        auto* b = ui::component<ui::TButton>(barra, nome);
        b->setText(texto);
        hb->addWidget(b);
        return b;
    };
    B_Adiciona = botaoItem("B_Adiciona", QStringLiteral("&Adiciona"));
    B_Altera = botaoItem("B_Altera", QStringLiteral("&Modifica"));
    B_Exclui = botaoItem("B_Exclui", QStringLiteral("&Exclui"));
    btnListaCortesProdutos = botaoItem("btnListaCortesProdutos", QStringLiteral("Lista de Cortes de Produtos"));
    btnCortarProdutoPedido = botaoItem("btnCortarProdutoPedido", QStringLiteral("Cortar Produto"));
    btnLiberarPrecoVenda = botaoItem("btnLiberarPrecoVenda", QStringLiteral("Liberar Preço Venda"));
    gbAdicionaItensBO = ui::component<ui::TGroupBox>(barra, "gbAdicionaItensBO");
    auto* hbo = new QHBoxLayout(gbAdicionaItensBO);
    b_Composicao = ui::component<ui::TButton>(gbAdicionaItensBO, "b_Composicao");
    b_Composicao->setText(QStringLiteral("Composição"));
    B_AdicionaItens = ui::component<ui::TButton>(gbAdicionaItensBO, "B_AdicionaItens");
    B_AdicionaItens->setText(QStringLiteral("Adicionar Itens"));
    hbo->addWidget(b_Composicao);
    hbo->addWidget(B_AdicionaItens);
    gbAdicionaItensBO->setVisible(false);
    hb->addWidget(gbAdicionaItensBO);
    hb->addStretch();
    vp->addWidget(barra);
    cxGridItens = ui::component<ui::DBGrid>(Tab_Produto, "cxGridItens");
    cxGridItens->setDataSource(DS_Item_Pedido);
    cxGridItens->setMinimumHeight(120);
    vp->addWidget(cxGridItens, 1);
    pnlMensagemGrid = ui::component<ui::TPanel>(Tab_Produto, "pnlMensagemGrid");
    auto* hm = new QHBoxLayout(pnlMensagemGrid);
    hm->addWidget(new QLabel(QStringLiteral("* Preço unitário venda menor que o preço mínimo permitido"), pnlMensagemGrid));
    vp->addWidget(pnlMensagemGrid);
    PopupMenu5 = ui::component<ui::TPopupMenu>(this, "PopupMenu5");
    // The menu entries press the buttons instead of calling the handlers. Since Qt ignores click()
    // on a disabled button, locking a button also locks its menu entry, and the rules in
    // BotoesItens need not know the menu.
    Adiciona5 = PopupMenu5->add("Adiciona5", QStringLiteral("&Adiciona"), {}, [this] { B_Adiciona->click(); });
    Modifica5 = PopupMenu5->add("Modifica5", QStringLiteral("&Modifica"), {}, [this] { B_Altera->click(); });
    Exclui5 = PopupMenu5->add("Exclui5", QStringLiteral("Exclui"), {}, [this] { B_Exclui->click(); });
    PopupMenu5->addSeparator();
    ListaCortes5 = PopupMenu5->add("ListaCortes5", QStringLiteral("Lista de Cortes de Produtos"), {},
                                   [this] { btnListaCortesProdutos->click(); });
    CortarProduto5 =
        PopupMenu5->add("CortarProduto5", QStringLiteral("Cortar Produto"), {}, [this] { btnCortarProdutoPedido->click(); });
    PopupMenu5->addSeparator();
    IncluirBoletim5 = PopupMenu5->add("IncluirBoletim5", QStringLiteral("Incluir Produto do Boletim Ocorrência"), {},
                                      [this] { B_AdicionaItens->click(); });
    IncluirComposicao5 =
        PopupMenu5->add("IncluirComposicao5", QStringLiteral("Incluir Produto Composição"), {}, [this] { b_Composicao->click(); });
    IncluirBoletim5->setVisible(false);
    IncluirComposicao5->setVisible(false);
    ui::setPopupMenu(cxGridItens, PopupMenu5);

    // Discounts.
    TabSheet1 = PageControl1->addSheet("TabSheet1", QStringLiteral("&Descontos"));
    auto* gd = new QGridLayout(TabSheet1);
    // Makes one row of label, edit and percent sign. The three pointers go back through the
    // reference parameters into the window's members, so each part of the row can be reached
    // later.
    auto desconto = [&](int linha, const char* rot, const QString& texto, const char* nome, const char* campo,
                        const char* pct, ui::TLabel*& l, ui::TDBEdit*& e, ui::TLabel*& p) {
        l = ui::component<ui::TLabel>(TabSheet1, rot, texto);
        e = edit(TabSheet1, nome, campo);
        p = ui::component<ui::TLabel>(TabSheet1, pct, QStringLiteral("%"));
        gd->addWidget(l, linha, 0);
        gd->addWidget(e, linha, 1);
        gd->addWidget(p, linha, 2);
    };
    desconto(0, "Label14", QStringLiteral("Desconto Promocional"), "DBEdit2", "DESCONTO_PROMOCIONAL", "Label19", Label14, DBEdit2,
             Label19);
    desconto(1, "Label15", QStringLiteral("Desconto Especial"), "DBEdit7", "DESCONTO_ESPECIAL", "Label21", Label15, DBEdit7,
             Label21);
    desconto(2, "Label16", QStringLiteral("Desconto Financeiro"), "DBEdit8", "DESCONTO_DUPLICATA", "Label22", Label16, DBEdit8,
             Label22);
    Label34 = ui::component<ui::TLabel>(TabSheet1, "Label34", QStringLiteral("* Desconto referênte ao Suframa"));
    gd->addWidget(Label34, 3, 0, 1, 3);
    Label34->setVisible(false);

    // Delivery.
    Tab_LocalEntrega = PageControl1->addSheet("Tab_LocalEntrega", QStringLiteral("&Entrega"));
    auto* ve = new QVBoxLayout(Tab_LocalEntrega);
    PgC_LocalEntrega = ui::component<ui::TPageControl>(Tab_LocalEntrega, "PgC_LocalEntrega");
    ve->addWidget(PgC_LocalEntrega);
    TbS_Local = PgC_LocalEntrega->addSheet("TbS_Local", QStringLiteral("Local"));
    // The client's address beside the other delivery place, so the tab stays low.
    auto* hl = new QHBoxLayout(TbS_Local);
    auto* outroLocal = new QWidget(TbS_Local);
    auto* vl = new QVBoxLayout(outroLocal);
    vl->setContentsMargins(0, 0, 0, 0);
    auto* principal = new QGroupBox(QStringLiteral("Endereço do Cliente"), TbS_Local);
    auto* vpr = new QVBoxLayout(principal);
    txtEnderecoCliente = texto(principal, "txtEnderecoCliente", "ENDERECO_CLIENTE", DS_LocalEntrega);
    txtBairroCliente = texto(principal, "txtBairroCliente", "BAIRRO_CLIENTE", DS_LocalEntrega);
    txtCidadeCliente = texto(principal, "txtCidadeCliente", "CIDADE_CLIENTE", DS_LocalEntrega);
    txtCepCliente = texto(principal, "txtCepCliente", "CEP_CLIENTE", DS_LocalEntrega);
    txtUfCliente = texto(principal, "txtUfCliente", "UF_CLIENTE", DS_LocalEntrega);
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtEnderecoCliente, txtBairroCliente, txtCidadeCliente, txtCepCliente, txtUfCliente})
        vpr->addWidget(w);
    hl->addWidget(principal, 1);
    hl->addWidget(outroLocal, 1);
    check_enderecoprincipal = ui::component<ui::TCheckBox>(TbS_Local, "check_enderecoprincipal");
    check_enderecoprincipal->setText(QStringLiteral("Endereço Principal"));
    check_outro = ui::component<ui::TCheckBox>(TbS_Local, "check_outro");
    check_outro->setText(QStringLiteral("Outro"));
    vl->addWidget(linha(TbS_Local, {check_enderecoprincipal, check_outro}));
    GroupBox1 = ui::component<ui::TGroupBox>(TbS_Local, "GroupBox1");
    auto* vg = new QVBoxLayout(GroupBox1);
    DBLookupComboBox2 = ui::component<ui::TDBLookupComboBox>(GroupBox1, "DBLookupComboBox2");
    DBLookupComboBox2->setDataSource(Lista->DS_MainTable);
    DBLookupComboBox2->setDataField("SEQUENCIAL_LOCAL_ENTREGA");
    DBLookupComboBox2->setListSource(DS_LocalEntrega);
    // The combo stores the key of the chosen place in the order and shows its address. Click and
    // exit run the same handler, so a choice is taken up when it is made and once more when the
    // field is left.
    DBLookupComboBox2->KeyField = "SEQUENCIAL_LOCAL_ENTREGA";
    DBLookupComboBox2->ListField = "ENDERECO_LOCAL_ENTREGA";
    DBLookupComboBox2->OnClick = [this] { DBLookupComboBox2CloseUp(); };
    DBLookupComboBox2->OnExit = [this] { DBLookupComboBox2CloseUp(); };
    B_Local_Entrega = botao(GroupBox1, "B_Local_Entrega");
    B_Local_Entrega->OnClick = [this] { B_Local_EntregaClick(); };
    vg->addWidget(linha(GroupBox1, {DBLookupComboBox2, B_Local_Entrega}));
    lb_bairro_local_entrega = ui::component<ui::TLabel>(GroupBox1, "lb_bairro_local_entrega");
    lb_cidade_local_entrega = ui::component<ui::TLabel>(GroupBox1, "lb_cidade_local_entrega");
    lb_cep_local_entrega = ui::component<ui::TLabel>(GroupBox1, "lb_cep_local_entrega");
    lb_uf_local_entrega = ui::component<ui::TLabel>(GroupBox1, "lb_uf_local_entrega");
    for (QWidget* w : std::initializer_list<QWidget*>{lb_bairro_local_entrega, lb_cidade_local_entrega, lb_cep_local_entrega,
                                                       lb_uf_local_entrega})
        vg->addWidget(w);
    vl->addWidget(GroupBox1);
    check_enderecoprincipal->OnClick = [this] { check_enderecoprincipalClick(); };
    check_outro->OnClick = [this] { check_outroClick(); };
    TbS_HistoricoReentrega = PgC_LocalEntrega->addSheet("TbS_HistoricoReentrega", QStringLiteral("Histórico Reentrega"));
    auto* vh = new QVBoxLayout(TbS_HistoricoReentrega);
    gridHistoricoReentrega = ui::component<ui::DBGrid>(TbS_HistoricoReentrega, "gridHistoricoReentrega");
    gridHistoricoReentrega->addColumn("ROMANEIO", QStringLiteral("Romaneio"));
    gridHistoricoReentrega->addColumn("ID_BOLETIM_OCORRENCIA_DEV", QStringLiteral("Boletim Ocorrência"));
    gridHistoricoReentrega->addColumn("MOTIVO_OCORRENCIA", QStringLiteral("Motivo"));
    gridHistoricoReentrega->addColumn("OBSERVACAO", QStringLiteral("Observação"));
    gridHistoricoReentrega->addColumn("USUARIO", QStringLiteral("Usuário"));
    gridHistoricoReentrega->addColumn("DATA", QStringLiteral("Data"));
    gridHistoricoReentrega->setDataSource(DS_HistoricoReentrega);
    vh->addWidget(gridHistoricoReentrega);

    // Freight.
    TabFretes = PageControl1->addSheet("TabFretes", QStringLiteral("&Fretes"));
    auto* ff = new QFormLayout(TabFretes);
    dblkModalidadeFrete = ui::component<ui::TDBLookupComboBox>(TabFretes, "dblkModalidadeFrete");
    dblkModalidadeFrete->setDataSource(Lista->DS_MainTable);
    dblkModalidadeFrete->setDataField("CODIGO_MODALIDADE_FRETE");
    dblkModalidadeFrete->setListSource(DS_ModalidadePadrao);
    dblkModalidadeFrete->KeyField = "CODIGO_MODALIDADE_FRETE";
    dblkModalidadeFrete->ListField = "DESC_MODALIDADE";
    dblkModalidadeFrete->OnClick = [this] { dblkModalidadeFreteCloseUp(); };
    ff->addRow(QStringLiteral("Modalidade Frete"), dblkModalidadeFrete);
    chkCobrarFrete = ui::component<ui::TDBCheckBox>(TabFretes, "chkCobrarFrete");
    chkCobrarFrete->setText(QStringLiteral("Cobrar Frete do Cliente"));
    chkCobrarFrete->ValueChecked = "1";
    chkCobrarFrete->ValueUnchecked = "0";
    chkCobrarFrete->setDataSource(Lista->DS_MainTable);
    chkCobrarFrete->setDataField("COBRAR_FRETE_VENDA");
    chkCobrarFrete->OnClick = [this] { cxDBCheckBox1PropertiesChange(); };
    ff->addRow(chkCobrarFrete);
    lblValorFrete = ui::component<ui::TLabel>(TabFretes, "lblValorFrete", QStringLiteral("Valor Frete"));
    edtValorFrete = edit(TabFretes, "edtValorFrete", "VALOR_FRETE");
    ff->addRow(lblValorFrete, edtValorFrete);

    // Export.
    Tab_Exp = PageControl1->addSheet("Tab_Exp", QStringLiteral("E&xportação"));
    DBEdit14 = edit(Tab_Exp, "DBEdit14", "SEQUENCIAL_PORTO");
    b_porto = botao(Tab_Exp, "b_porto");
    DBText7 = texto(Tab_Exp, "DBText7", "DESCRICAO_PORTO");
    formulario(Tab_Exp)->addRow(QStringLiteral("Porto de Origem"), linha(Tab_Exp, {DBEdit14, b_porto, DBText7}));
    DBEdit14->OnKeyDown = [this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && b_porto->isEnabled()) b_porto->click();
    };
    DBEdit14->OnExit = [this] { DBEdit14Exit(); };
    b_porto->OnClick = [this] { b_portoClick(); };
    Tab_Exp->setTabVisible(false);

    // Remittance on behalf of a third party.
    tabRemessaContaOrdem = PageControl1->addSheet("tabRemessaContaOrdem", QStringLiteral("Remessa por Conta e Ordem"));
    auto* fr = formulario(tabRemessaContaOrdem);
    DBEdit15 = edit(tabRemessaContaOrdem, "DBEdit15", "CODIGO_CLIENTE_REMESSA");
    SpeedButton4 = botao(tabRemessaContaOrdem, "SpeedButton4");
    DBText8 = texto(tabRemessaContaOrdem, "DBText8", "RAZAO_CLIENTE_REMESSA");
    fr->addRow(QStringLiteral("Cliente"), linha(tabRemessaContaOrdem, {DBEdit15, SpeedButton4, DBText8}));
    DBMemo6 = ui::component<ui::TDBMemo>(tabRemessaContaOrdem, "DBMemo6");
    DBMemo6->setDataSource(Lista->DS_Observacoes);
    DBMemo6->setDataField("OBSERVACAO_NOTA_REMESSA");
    fr->addRow(QStringLiteral("Observação Nota Remessa"), DBMemo6);
    DBEdit15->OnKeyDown = [this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) SpeedButton4->click();
    };
    DBEdit15->OnExit = [this] { DBEdit15Exit(); };
    SpeedButton4->OnClick = [this] { SpeedButton4Click(); };
    tabRemessaContaOrdem->setTabVisible(false);

    // Store distribution.
    tabDistribuicaoRede = PageControl1->addSheet("tabDistribuicaoRede", QStringLiteral("Distribuição Rede"));
    auto* vdr = new QVBoxLayout(tabDistribuicaoRede);
    ckbDistribuicaoRede = ui::component<ui::TCheckBox>(tabDistribuicaoRede, "ckbDistribuicaoRede");
    ckbDistribuicaoRede->setText(QStringLiteral("Distribuição Rede"));
    gridDistribuicaoRede = ui::component<ui::DBGrid>(tabDistribuicaoRede, "gridDistribuicaoRede");
    gridDistribuicaoRede->setDataSource(DS_ItemDistribuicaoRede);
    vdr->addWidget(ckbDistribuicaoRede);
    vdr->addWidget(gridDistribuicaoRede, 1);
    tabDistribuicaoRede->setTabVisible(false);

    // Commission.
    tabComissao = PageControl1->addSheet("tabComissao", QStringLiteral("Comissão"));
    auto* vco = new QVBoxLayout(tabComissao);
    gridComissao = ui::component<ui::DBGrid>(tabComissao, "gridComissao");
    ColunasComissao();
    gridComissao->setDataSource(DS_ItemComissao);
    vco->addWidget(gridComissao);

    // The four observation boxes under the tabs.
    pnlObservacoes = ui::component<ui::TPanel>(ClientArea, "pnlObservacoes");
    auto* ho = new QHBoxLayout(pnlObservacoes);
    // The memos edit Lista->Q_Observacoes, a dataset apart from the order row. Posting the order
    // does not save them: FormShow puts that query in edit, and the OnCommit handler set there
    // posts it.
    auto memo = [&](const char* gnome, const QString& titulo, const char* nome, const char* campo, ui::TGroupBox*& g,
                    ui::TDBMemo*& m) {
        g = ui::component<ui::TGroupBox>(pnlObservacoes, gnome);
        g->setTitle(titulo);
        auto* v = new QVBoxLayout(g);
        m = ui::component<ui::TDBMemo>(g, nome);
        m->setDataSource(Lista->DS_Observacoes);
        m->setDataField(campo);
        v->addWidget(m);
        ho->addWidget(g);
    };
    memo("gbObsPedido", QStringLiteral(" Observações do Pedido "), "DBMemo5", "OBSERVACAO_PEDIDO", gbObsPedido, DBMemo5);
    memo("gbObsCorpoNota", QStringLiteral(" Observações do Corpo da Nota  "), "DBMemo2", "OBSERVACAO_CORPO_NOTA",
         gbObsCorpoNota, DBMemo2);
    memo("gbObsExpedicao", QStringLiteral(" Observações de Expedição "), "DBMemo1", "OBSERVACAO", gbObsExpedicao, DBMemo1);
    memo("gbObsFaturamento", QStringLiteral(" Observações Faturamento"), "DBMemo3", "OBSERVACAO_NOTA", gbObsFaturamento,
         DBMemo3);
    pnlObservacoes->setMinimumHeight(70);
    divisor->addWidget(pnlObservacoes);
    // Extra height is shared three to one between the tabs and the observations. The sizes 360 and
    // 110 are a starting proportion that the splitter fits to the height it has.
    divisor->setStretchFactor(0, 3);
    divisor->setStretchFactor(1, 1);
    divisor->setSizes({360, 110});
    // The change handler is not connected yet, as the constructor sets it after this method, so
    // choosing the first tab runs nothing.
    PageControl1->setActivePage(Tab_Produto);
}

// ---------------------------------------------------------------------------------------------
// Show

namespace {

// Reads a general setting and gives null when the lookup fails, so that one unreadable setting
// does not stop the window from opening. A caller that needs a number regardless replaces the null
// itself, as FormShow does for UTILIZA_REPLICACAO_DADOS.
db::Value config(const char* coluna) {
    try {
        return U_MERIX::BuscaConfig(coluna);
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

// Reads the items and the gross weight of the current order again. Both queries are closed before
// the parameter is set, so that opening them goes back to the database. They are reopened together
// because the weight is summed from the same items: reopening only one could leave a total that
// does not match the grid.
void TF_DigitacaoPedidoDetalhe::ReabreItens() {
    db::Query& m = H();
    Q_Item_Pedido.Close();
    Q_Item_Pedido.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(m.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
    Q_Item_Pedido.Open();
    Q_Peso.Close();
    Q_Peso.ParamByName("sequencial_pedido").AsFloat(m.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
    Q_Peso.Open();
}

// Fills and enables the window for the row the list has put in edit or insert. The numbered steps
// depend on their order: parameters and flags come first, the items are opened before the rules
// that ask whether there are any, and the state rules run late because they switch controls as a
// whole. A step that enables something on its own has to be placed with those later rules in mind.
void TF_DigitacaoPedidoDetalhe::FormShow() {
    db::Query& m = H();
    db::Query& par = Lista->Q_Parametros;
    // Reads a parameter from the query the list already has open. A closed or empty query, or a
    // column that does not exist, gives null instead of an error.
    auto parametro = [&](const char* c) -> db::Value {
        db::Field* f = par.Active() && !par.IsEmpty() ? par.FindField(c) : nullptr;
        return f ? f->AsVariant() : db::Value();
    };
    const bool inserindo = m.State() == db::dsInsert;
    const bool alterando = m.State() == db::dsEdit;
    // 1-2
    TF_DetailGrid5::FormShow();
    // Saves the observations together with the order. They are left alone when exclusao is true,
    // and the state is tested because Post is valid only on a dataset being edited.
    OnCommit = [this](bool exclusao) {
        db::Query& obs = Lista->Q_Observacoes;
        if (!exclusao && obs.Active() && obs.State() == db::dsEdit) obs.Post();
    };
    // 3
    const bool multiTabela = config("MULTI_TABELA_APP_PEDIDO").asFloat() == 1;
    for (auto& c : cxGridItens->Columns())
        if (c.FieldName == "NUMERO_TABELA" || c.FieldName == "DESCRICAO_TABELA") c.Visible = multiTabela;
    // 4-5
    Q_Credito_Cliente.Close();
    {
        db::Query& obs = Lista->Q_Observacoes;
        obs.Close();
        obs.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(m.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
        obs.Open();
        // Put in edit at once, so the memos accept typing. An order without an observation row
        // stays in browse, and the OnCommit handler then has nothing to post.
        if (!obs.IsEmpty() && obs.State() == db::dsBrowse) obs.Edit();
    }
    // 6-7
    ValidaIndiceDolar();
    // These flags belong to one order and are set afresh at each show, so that nothing remains
    // from the order shown before. permiteFechar and exibeMensagem start true, which lets
    // FormCloseQuery go through its checks to the end.
    vExigeInfPedidoCompraXML = 0;
    vExigeInfQtdeAuxiliar = 0;
    GravandoPedido = false;
    permiteFechar = true;
    exibeMensagem = true;
    // 8
    auto aplicaTabelaLista = [&] {
        // The negotiated quantity is held per order ("P") or per item ("I"), and both need a
        // variation of exactly 1, so at most one of the two flags is true. Type "P" with variation
        // 1 shows the mix box, while "P" with variation 2 shows none. The flags live on the list,
        // and AtualizaQuadroMix reads the first one later in this method.
        const std::string tipo = m.FieldByName("TIPO_QTDE_NEGOCIADA").AsString();
        const double variacao = m.FieldByName("VARIACAO_UNIDADE_VENDIDA").AsFloat();
        Lista->vExibirQtdeNegociadaMixProduto = tipo == "P" && variacao == 1;
        Lista->vQtdeNegociadaPorItem = tipo == "I" && variacao == 1;
    };
    aplicaTabelaLista();
    // 9-10
    if (!inserindo) {
        // The UF comes from the client's registration here and decides on the export tab. Further
        // down UFCliente is set again, from the UF_CLIENTE column of the order row.
        UFCliente = U_MERIX::BuscaCampo("MERIX_FIN.CLIENTE", "UF", "CODIGO_CLIENTE", "",
                                        m.FieldByName("CODIGO_CLIENTE").AsVariant())
                        .asString();
        Tab_Exp->setTabVisible(UFCliente == "EX");
    }
    HabilitaAbasCategoria();
    // 12
    const bool corte = parametro("CORTE_AUTOMATICO_PEDIDO").asFloat() != 0;
    for (QWidget* w : std::initializer_list<QWidget*>{btnListaCortesProdutos, btnCortarProdutoPedido}) {
        w->setEnabled(corte);
        w->setVisible(corte);
    }
    ListaCortes5->setVisible(corte);
    CortarProduto5->setVisible(corte);
    // 13
    const bool corpoNota = parametro("PED_EXIBIR_OBS_CORPO").asFloat() == 1;
    const bool faturamento = parametro("PED_EXIBIR_OBS_FATURAMENTO").asFloat() == 1;
    gbObsCorpoNota->setVisible(corpoNota);
    gbObsFaturamento->setVisible(faturamento);
    // The width is split among the boxes shown: two are always counted and each optional one adds
    // one. A panel 1200 wide gives 600 with neither, 400 with one and 300 with both. The floor of
    // 80 keeps the boxes usable when the panel is narrow or has not been laid out yet.
    const int largura = pnlObservacoes->width() / (2 + int(corpoNota) + int(faturamento));
    for (QWidget* g : std::initializer_list<QWidget*>{gbObsPedido, gbObsCorpoNota, gbObsExpedicao, gbObsFaturamento})
        g->setFixedWidth(std::max(largura, 80));
    // 14-15
    const db::Value empresa = m.FieldByName("CODIGO_EMPRESA").AsVariant();
    // Reads the parameter of the order's own company from the database, whereas parametro takes it
    // from the row the list has loaded.
    auto parametroEmpresa = [&](const char* c) {
        return U_MERIX::BuscaCampo("MERIX_VEN.PARAMETROS", c, "CODIGO_EMPRESA", "", empresa);
    };
    vPercentualFretePedido = parametroEmpresa("PERCENTUAL_FRETE_PEDIDO").asFloat();
    const db::Value filtroCategoria = parametroEmpresa("FILTRO_CATEGORIA_PEDIDO");
    vFiltroCategoriaVenda = filtroCategoria.isNull() ? 0 : int(filtroCategoria.asFloat());
    vFiltro_digitacao_pedido = parametroEmpresa("FILTRO_DIGITACAO_PEDIDO").asString();
    vCota_Estoque_Segmentar = parametroEmpresa("COTA_ESTOQUE_SEGMENTAR").asString();
    Panel_EquipeVenda->setVisible(vFiltro_digitacao_pedido == "E");
    // The first field is the sales team when orders are entered by team and the agent otherwise. A
    // disabled field is not given the focus.
    QWidget* ativo = Panel_EquipeVenda->isVisibleTo(this) ? static_cast<QWidget*>(dbEquipeVenda) : DBEdit1;
    if (ativo->isEnabled()) ativo->setFocus(Qt::OtherFocusReason);
    // 16
    limite_itens_pedido = int(config("LIMITE_ITENS_PEDIDO").asFloat());
    pnlNumeroReservado->setVisible(false);
    vUtilizaReplicacaoDados = config("UTILIZA_REPLICACAO_DADOS");
    // A missing setting counts as replication off, so the member holds a value and not null from
    // here on.
    if (vUtilizaReplicacaoDados.isNull()) vUtilizaReplicacaoDados = db::Value(int64_t(0));
    vUtilizaLimiteCreditoRpl = parametro("UTILIZA_LIMITE_CREDITO_RPL");
    // 17
    vcodClienteAntigo = m.FieldByName("CODIGO_ENTIDADE_CLIENTE").AsFloat();
    if (!inserindo) UFCliente = m.FieldByName("UF_CLIENTE").AsString();
    pnlOrdem->setVisible(!Lista->vGerarRomaneioPedido);
    // 18
    modifica_item = Agente_OK = Cliente_OK = Categoria_OK = TabelaPreco_OK = CondicaoPagamento_OK =
        EspeciePagamento_OK = Secao_OK = false;
    // Only some orders need these two, so they start as satisfied. A later step lowers
    // NotaDevolucao_Ok for an existing order with a return note, and AtualizaQuadroMix lowers
    // QuantidadePrevista_OK when the mix box is shown without a quantity above 0. The delivery
    // date starts unsatisfied only with export layout 3.
    NotaDevolucao_Ok = QuantidadePrevista_OK = true;
    DataEntrega_OK = parametro("LAYOUT_EXPORTACAO_DADOS").asFloat() != 3;
    // 19-20
    const bool categoriaLivre = m.FieldByName("SITUACAO").AsString() != "F" && m.FieldByName("SEQUENCIAL_PEDIDO_ORIGEM").IsNull();
    pedido::CorHabilitado(DBEdit3, categoriaLivre);
    B_Categoria->setEnabled(categoriaLivre);
    Panel_Secao->setVisible(false);
    // 21
    if (alterando) {
        Visualiza_Descontos();
        vExigeInfQtdeAuxiliar = m.FieldByName("INFORMAR_QTDE_AUX_MOV_ESTOQUE").AsInteger();
        ExibeNumeroReservado();
        Q_Cliente.Close();
        Q_Cliente.ParamByName("CODIGO_ENTIDADE").AsVariant(m.FieldByName("CODIGO_ENTIDADE_CLIENTE").AsVariant());
        Q_Cliente.ParamByName("CODIGO_EMPRESA").AsVariant(empresa);
        Q_Cliente.Open();
        Label20->setText(!Q_Cliente.IsEmpty() && Q_Cliente.FieldByName("TIPO_LIMITE_PEDIDO").AsString() == "D"
                             ? QStringLiteral("Limite p/ Dia")
                             : QStringLiteral("Limite p/ Pedido"));
        ExibeLimitesRede();
    } else {
        TabSheet1->setTabVisible(false);
        tabRemessaContaOrdem->setTabVisible(false);
    }
    // 22
    AbreLocalEntrega(0, 0);
    // No delivery place in the order means the client's main address, so one of the two boxes is
    // ticked here and the other is not. They are marked without their handlers, so that showing an
    // order is not taken for a change made by the clerk.
    const bool semLocal = m.FieldByName("SEQUENCIAL_LOCAL_ENTREGA").IsNull();
    pedido::MarcaSemEvento(check_enderecoprincipal, semLocal);
    pedido::MarcaSemEvento(check_outro, !semLocal);
    check_outro->setEnabled(!semLocal);
    DBLookupComboBox2->setEnabled(!semLocal);
    B_Local_Entrega->setEnabled(!semLocal);
    if (!semLocal) AbreLocalEntrega(0, 1);
    MostraLocalEntrega();
    // 23
    vExecutouAtualizacaoLimiteCredCliente = false;
    AtualizaCreditoCliente();
    // 24
    ReabreItens();
    // Lowered only now, with the credit and the items loaded: from here on a click on CheckBox1
    // refreshes the credit.
    sair = false;
    // 25
    if (alterando) {
        // Counts the client's payment species that the order's payment condition permits and keeps
        // only whether there is one. For an open order that has a species, HabilitaCamposSituacao
        // later stores the full count in the same member, so after it the value may be above 1.
        db::Query q("Data_Base");
        q.SQL.setText(
            "SELECT COUNT(*) FROM MERIX_FIN.ESPECIE_COBRANCA_CLIENTE C WHERE C.CODIGO_CLIENTE = :CLIENTE"
            " AND MERIX_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(C.ID_ESPECIE_COBRANCA, :CONDICAO) = 1");
        q.ParamByName("CLIENTE").AsVariant(m.FieldByName("CODIGO_CLIENTE").AsVariant());
        q.ParamByName("CONDICAO").AsVariant(m.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").AsVariant());
        q.Open();
        especie_pagamento_cliente = q.Fields(0).AsInteger() > 0 ? 1 : 0;
    }
    // 26
    pedido::MarcaSemEvento(CheckBox1, !m.FieldByName("DATA_ENTREGA").IsNull());
    HabilitaDataEntrega();
    // 27
    btnHabilitaPedido->setEnabled(m.FieldByName("SITUACAO_SINTEGRA").AsString() == "N");
    txtSituacaoConsultaSefaz->setText(QString::fromStdString(m.FieldByName("DESCRICAO_SITUACAO_SINTEGRA").AsString()));
    // 28
    for (QWidget* w : std::initializer_list<QWidget*>{chkCobrarFrete, lblValorFrete, edtValorFrete}) w->setVisible(false);
    if (parametro("UTILIZA_FRETE_PEDIDO").asFloat() == 1) {
        db::Query q("Data_Base");
        q.SQL.setText("SELECT NVL(VISUALIZA_FRETE_PEDIDO, 0) FROM MERIX_RH.FUNCIONARIO WHERE USERNAME = USER");
        q.Open();
        if (!q.Eof() && q.Fields(0).AsInteger() == 1)
            for (QWidget* w : std::initializer_list<QWidget*>{chkCobrarFrete, lblValorFrete, edtValorFrete}) w->setVisible(true);
    }
    // 29
    if (config("CALCULO_FATURAMENTO").asString() != "METODO_C") BotoesItens();
    // 30-31
    RepresentanteConectado();
    TabFretes->setTabVisible(true);
    // This has to follow RepresentanteConectado, which may just have opened the agent's edit. An
    // existing order keeps its agent and client, so both are locked again whoever is connected.
    if (alterando) {
        for (ui::TDBEdit* e : {DBEdit1, DBEdit4}) pedido::CorHabilitado(e, false);
        b_representante->setEnabled(false);
        B_Cliente->setEnabled(false);
    } else if (inserindo) {
        for (ui::TDBEdit* e : {DBEdit1, DBEdit4}) pedido::CorHabilitado(e, true);
        B_Cliente->setEnabled(true);
        // With entry by sales team ("E") a connected agent cannot search for another agent, except
        // for types "S" and "G". For example, a connected agent of type "V" finds the button
        // disabled, and a user who is no agent finds it enabled.
        b_representante->setEnabled(
            !(vFiltro_digitacao_pedido == "E" && vRepresentanteDigitando && vTipoRepresentante != "S" && vTipoRepresentante != "G"));
    }
    // 32
    B_Altera->setEnabled(true);
    // Orders opened from "BO" get the block for adding items, its two menu entries and the
    // dispatched quantity column. The block is seen in any state but can be used only while the
    // order is being edited and is not yet "Faturado".
    const bool bo = Lista->origem == "BO";
    gbAdicionaItensBO->setVisible(bo);
    IncluirBoletim5->setVisible(bo);
    IncluirComposicao5->setVisible(bo);
    U_MERIX::HabilitaControles(gbAdicionaItensBO, bo && editando() && m.FieldByName("SITUACAO_PED").AsString() != "Faturado");
    for (auto& c : cxGridItens->Columns())
        if (c.FieldName == "QUANTIDADE_EXPEDIDO") c.Visible = bo;
    // 33
    try {
        // A failed category query hides the registry box instead of keeping the whole window from
        // opening.
        gbConsultaSefaz->setVisible(ativaConsultaSEFAZ());
    } catch (const std::exception&) {
        gbConsultaSefaz->setVisible(false);
    }
    // 34-35
    AjustaPainelSituacaoCliente();
    if (Q_Item_Pedido.Active()) Q_Item_Pedido.First();
    v_codigo_pais_empresa = config("CODIGO_PAIS_EMPRESA").asFloat();
    v_total_itens_nota = config("TOTAL_ITENS_NOTA").asFloat();
    // 36
    const bool devolucao = alterando && !m.FieldByName("NOTA_DEVOLUCAO").IsNull();
    pnlNotaDevolucao->setVisible(devolucao);
    NotaDevolucao_Ok = !devolucao;
    // 37
    if (Lista->origem == "CO") {
        B_Sair->setEnabled(true);
        for (ui::TMenuItem* i : {Novo1, Grava1, Adiciona5, Exclui5}) i->setEnabled(false);
    }
    // 38
    VerificaOrdemTransferencia(m.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
    // 39
    AtualizaQuadroMix();
    // 40
    {
        // The permission belongs to the connected database user. A user without an employee row
        // counts as not permitted, and the price release button is then hidden.
        db::Query q("Data_Base");
        q.SQL.setText("SELECT NVL(PERMITE_LIBERAR_PRECO_VENDA, 0) FROM MERIX_RH.FUNCIONARIO WHERE USERNAME = USER");
        q.Open();
        vPERMITE_LIBERAR_PRECO_VENDA = !q.Eof() && q.Fields(0).AsInteger() == 1;
    }
    // Any positive variation shows the factor and minimum price columns, whereas the negotiated
    // quantities further up need exactly 1. With a variation of 2 these columns appear but the mix
    // box does not.
    const bool variacao = m.FieldByName("VARIACAO_UNIDADE_VENDIDA").AsFloat() > 0;
    for (auto& c : cxGridItens->Columns())
        if (c.FieldName == "QUANTIDADE_ITEM_FATOR" || c.FieldName == "PRECO_MINIMO") c.Visible = variacao;
    // The open state is read from the button's caption, which AtualizaQuadroMix has just set from
    // FECHADO. That call must therefore stay above this test, or the caption of the order shown
    // before would decide. An order that came from another does not get the price release.
    btnLiberarPrecoVenda->setEnabled(B_FecharPedido->text() == QStringLiteral("&Fechar") &&
                                     m.FieldByName("SEQUENCIAL_PEDIDO_ORIGEM").IsNull());
    btnLiberarPrecoVenda->setVisible(vPERMITE_LIBERAR_PRECO_VENDA);
    AtualizaPrecoMinimoGrade();
    // 41
    const bool distribuicao = m.FieldByName("DISTRIBUICAO_REDE").AsInteger() == 1;
    pedido::MarcaSemEvento(ckbDistribuicaoRede, distribuicao);
    if (distribuicao) {
        Q_ItemDistribuicaoRede.Close();
        Q_ItemDistribuicaoRede.ParamByName("sequencial_pedido").AsFloat(m.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
        Q_ItemDistribuicaoRede.Open();
    }
    tabDistribuicaoRede->setTabVisible(distribuicao);
    // 42
    HabilitaCamposSituacao();
    atualizaCorSituacaoPedido();
    ModalidadeFretePadrao();
    // Taken from the order row after ModalidadeFretePadrao, so the combo shows what the row holds
    // once that method is done. The close-up handler is then called by hand, as after a choice by
    // the clerk.
    dblkModalidadeFrete->setKeyValue(m.FieldByName("CODIGO_MODALIDADE_FRETE").AsVariant());
    dblkModalidadeFreteCloseUp();
    AjustaAlturaPaineis();
    // 43
    Q_ValidaBotaoSolicitaCredito.Close();
    Q_ValidaBotaoSolicitaCredito.ParamByName("CODIGO_EMPRESA").AsFloat(U_MERIX::EmpresaAtual());
    Q_ValidaBotaoSolicitaCredito.Open();
    // The company's control decides whether the request button is seen, and the user's permission
    // whether it can be pressed. The tooltip tells a user without the permission why it is off.
    const bool controle = !Q_ValidaBotaoSolicitaCredito.IsEmpty() &&
                          Q_ValidaBotaoSolicitaCredito.FieldByName("ATIVAR_CONTROLE_ANALI_CREDITO").AsInteger() == 1;
    const bool podeSolicitar = !Q_ValidaBotaoSolicitaCredito.IsEmpty() &&
                               Q_ValidaBotaoSolicitaCredito.FieldByName("SOLICITAR_CREDITO").AsInteger() == 1;
    B_SolicitaCredito->setToolTip(podeSolicitar ? QStringLiteral("Criar Solicitação de Crédito")
                                                : QStringLiteral("Você não possui permissão para Solicitar Crédito!"));
    // An outside analyst's client (its logo shown) is never offered our request.
    B_SolicitaCredito->setVisible(controle && !pnlLogoAnaliseCredito->isVisibleTo(this));
    B_SolicitaCredito->setEnabled(m.FieldByName("FECHADO").AsInteger() != 1 && podeSolicitar);
    // 44
    if (parametro("BUSCA_ESPECIE_COBRANCA_VENDA").asFloat() == 1) {
        pedido::CorHabilitado(DBEdit11, false);
        B_EspeciePagamento->setEnabled(false);
    }
    // 45
    if (PedidoOrigemSemNotaAutorizada()) {
        DBEdit12->setEnabled(true);
        DBEdit12->setReadOnly(false);
    }
    // 46
    if (Tab_LocalEntrega->TabVisible()) PageControl1->setActivePage(Tab_LocalEntrega);
    PageControl1->setActivePage(Tab_Produto);
    pnlSituacaoPagamento->setVisible(m.FieldByName("TIPO_ESPECIE_COBRANCA").AsString() == "CT");
    AjustaPainelSituacaoCliente();
    vValidarCotaEstoqueComercial = m.FieldByName("UTILIZA_COTA_ESTOQUE").AsInteger() == 1;
    // 47
    PgC_LocalEntrega->setActivePage(TbS_Local);
    // Hidden first, so that the tab of an earlier order does not remain. It is shown only when the
    // order is marked as redelivery and its history has rows.
    TbS_HistoricoReentrega->setTabVisible(false);
    if (m.FieldByName("REENTREGA").AsInteger() == 1) {
        Q_HistoricoReentrega.Close();
        Q_HistoricoReentrega.Open();
        if (!Q_HistoricoReentrega.IsEmpty()) {
            TbS_HistoricoReentrega->setTabVisible(true);
            gridHistoricoReentrega->setVisible(true);
        }
    }
    // Transfer orders last: they freeze whatever the steps above enabled.
    BloqueiaPedidoTransferencia();
}

// Sets the add, change and delete buttons from the list's origin, the billing form and the order's
// state. The first test that matches wins, so the order of the tests is part of the rule. With a
// form other than "R", an invoiced order is closed to items from any origin and a re-invoiced one
// from any origin but "BO"; after that "CA" opens the items and "BO" allows change and delete but
// not add.
void TF_DigitacaoPedidoDetalhe::BotoesItens() {
    db::Query& m = H();
    const std::string origem = Lista->origem;
    const std::string forma = config("FORMA_FATURAMENTO").asString();
    auto aberto = [&] {
        B_Adiciona->setEnabled(true);
        B_Altera->setEnabled(true);
        // Deleting depends on the item the query stands on: with EXPEDIDO above 0 it is not
        // allowed. An order without items, a closed query or a result without that column counts
        // as nothing dispatched.
        const bool semExpedicao = Q_Item_Pedido.Active() && !Q_Item_Pedido.IsEmpty() && Q_Item_Pedido.FindField("EXPEDIDO")
                                      ? Q_Item_Pedido.FieldByName("EXPEDIDO").AsFloat() <= 0
                                      : true;
        B_Exclui->setEnabled(semExpedicao);
    };
    // B_Altera is left as it was, so this does not lock the change button. FormShow enables it in
    // a later step for whatever state was found here.
    auto fechado = [&] {
        B_Adiciona->setEnabled(false);
        B_Exclui->setEnabled(false);
    };
    auto reFaturamento = [&] {
        B_Adiciona->setEnabled(false);
        B_Altera->setEnabled(true);
        B_Exclui->setEnabled(true);
    };
    const bool faturado = m.FieldByName("SITUACAO_PED").AsString() == "Faturado";
    const bool refaturado = m.FieldByName("PEDIDO_REFATURADO").AsInteger() == 1;
    if (forma != "R") {
        if (m.FieldByName("CONDICAO_PEDIDO").AsString() == "FATURADO") fechado();
        else if (refaturado && origem != "BO") fechado();
        else if (origem == "CA") aberto();
        else if (origem == "BO") reFaturamento();
        else fechado();
    } else {
        // Rules for form "R". From "CA" the items are open while NUMERO_LACRE is null. Once it is
        // filled, they open only with MODO_EMBARQUE above 0 on an order that is neither invoiced
        // nor re-invoiced: MODO_EMBARQUE 1 opens them and 0 closes them. An invoiced "BO" order
        // skips the first test and falls through to the others.
        if (origem == "BO" && !faturado) reFaturamento();
        else if (m.FieldByName("NUMERO_LACRE").IsNull() && origem == "CA") aberto();
        else if (m.FieldByName("MODO_EMBARQUE").AsFloat() > 0 && !faturado && !refaturado) aberto();
        else fechado();
    }
}

// Finds out whether the connected database user is an agent, and remembers it with the agent's
// type for later rules. When an order is being inserted, an agent's entity, code, name and usual
// sale form are written into it; for another user the same four fields are emptied, so that the
// agent has to be chosen. FormShow must have read vFiltro_digitacao_pedido before calling this.
// The enabling done here is provisional there, since FormShow sets the agent's controls again
// right afterwards.
void TF_DigitacaoPedidoDetalhe::RepresentanteConectado() {
    db::Query& m = H();
    db::Query q("Data_Base");
    q.SQL.setText(
        "SELECT E.ID_ENTIDADE, R.CODIGO_REPRESENTANTE, R.NOME_FANTASIA FANTASIA, R.VENDA_PADRAO, F.TIPO_AGENTE"
        " FROM MERIX_FIN.REPRESENTANTE R, MERIX_VEN.ENTIDADE E, MERIX_RH.FUNCIONARIO F"
        " WHERE E.ID_ENTIDADE = R.ID_ENTIDADE AND F.ID_ENTIDADE = E.ID_ENTIDADE AND F.USERNAME = USER");
    q.Open();
    vRepresentanteDigitando = !q.Eof();
    vTipoRepresentante = vRepresentanteDigitando ? q.FieldByName("TIPO_AGENTE").AsString() : std::string();
    const std::string condicao = m.FieldByName("CONDICAO_PEDIDO").AsString();
    const bool aberto =
        condicao != "FATURADO" && condicao != "CANCELADO" && m.FieldByName("PEDIDO_REFATURADO").AsInteger() != 1;
    const bool inserindo = m.State() == db::dsInsert;
    if (vRepresentanteDigitando) {
        vCodigoRepresentanteConectado = q.FieldByName("ID_ENTIDADE").AsFloat();
        if (inserindo) {
            m.FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").AsFloat(vCodigoRepresentanteConectado);
            m.FieldByName("CODIGO_REPRESENTANTE").AsVariant(q.FieldByName("CODIGO_REPRESENTANTE").AsVariant());
            m.FieldByName("NOME_FANTASIA_REPRESENTANTE").AsVariant(q.FieldByName("FANTASIA").AsVariant());
            m.FieldByName("FORMA_PEDIDO").AsVariant(q.FieldByName("VENDA_PADRAO").AsVariant());
            // A default team is proposed only when the order has none and entry goes by team. The
            // exit handler is called even if no default was found, so that the field is treated as
            // if the clerk had passed through it.
            if (m.FieldByName("CODIGO_EQUIPE_VENDA").IsNull() && vFiltro_digitacao_pedido == "E") {
                const std::string equipe = EquipeVendaPadrao(q.FieldByName("CODIGO_REPRESENTANTE").AsFloat());
                if (!equipe.empty()) m.FieldByName("CODIGO_EQUIPE_VENDA").AsString(equipe);
                dbEquipeVendaExit();
            }
        }
        // With entry by team the agent's edit is locked to the connected agent. Types "S" and "G"
        // may still change it, but only through the search button.
        if (vFiltro_digitacao_pedido == "E" && aberto) {
            pedido::CorHabilitado(DBEdit1, false);
            b_representante->setEnabled(vTipoRepresentante == "S" || vTipoRepresentante == "G");
        }
    } else {
        if (inserindo) {
            m.FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").Clear();
            m.FieldByName("NOME_FANTASIA_REPRESENTANTE").Clear();
            m.FieldByName("CODIGO_REPRESENTANTE").Clear();
            m.FieldByName("FORMA_PEDIDO").Clear();
        }
        if (aberto) {
            pedido::CorHabilitado(DBEdit1, true);
            b_representante->setEnabled(true);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Activation and closing

void TF_DigitacaoPedidoDetalhe::FormActivate() {
    db::Query& m = H();
    // Each activation checks that the order's payment species is allowed. There is nothing to
    // check on an order being inserted, on one without a species, or when the company has
    // BUSCA_ESPECIE_COBRANCA_VENDA switched on.
    if (!m.Active() || m.State() == db::dsInsert) return;
    const db::Value especie = m.FieldByName("ID_ESPECIE_COBRANCA").AsVariant();
    if (especie.isNull() || Lista->Q_Parametros.IsEmpty()) return;
    db::Field* busca = Lista->Q_Parametros.FindField("BUSCA_ESPECIE_COBRANCA_VENDA");
    if (busca && busca->AsFloat() != 0) return;
    const db::Value cliente = m.FieldByName("CODIGO_CLIENTE").AsVariant();
    db::Query q("Data_Base");
    // One query answers two questions: how many species the client has and whether the order's is
    // among them. For species 5 and a client with 3, 5 and 7 it gives 3 and 1; for species 4 it
    // gives 3 and 0. NVL is needed because a sum over no rows is null.
    q.SQL.setText("SELECT COUNT(*), NVL(SUM(CASE WHEN ID_ESPECIE_COBRANCA = :ESPECIE THEN 1 ELSE 0 END), 0)"
                  " FROM MERIX_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = :CLIENTE");
    q.ParamByName("ESPECIE").AsVariant(especie);
    q.ParamByName("CLIENTE").AsVariant(cliente);
    q.Open();
    bool permitida;
    // Only a client without any species of its own falls back on the agent's. A client with a list
    // is judged by that list alone, even if the agent's would allow the species. When neither has
    // a row for it, the species is refused.
    if (q.Fields(0).AsInteger() == 0) {
        db::Query r("Data_Base");
        r.SQL.setText("SELECT COUNT(*) FROM MERIX_FIN.ESPECIE_COBRANCA_REPRES WHERE ID_ESPECIE_COBRANCA = :ESPECIE"
                      " AND CODIGO_REPRESENTANTE = :REPRESENTANTE");
        r.ParamByName("ESPECIE").AsVariant(especie);
        r.ParamByName("REPRESENTANTE").AsVariant(m.FieldByName("CODIGO_REPRESENTANTE").AsVariant());
        r.Open();
        permitida = r.Fields(0).AsInteger() > 0;
    } else {
        permitida = q.Fields(1).AsInteger() > 0;
    }
    if (!permitida) {
        ui::Messages::MessageDlg("Essa Espécie Cobrança não é autorizada para este Cliente!", ui::MsgDlgType::mtError, ui::mbOK);
        // The field and its button are opened before the abort, because the state rules may have
        // locked them and the clerk has to be able to correct the species. The focus is set only
        // on a visible field.
        pedido::CorHabilitado(DBEdit11, true);
        if (DBEdit11->isVisible()) DBEdit11->setFocus();
        B_EspeciePagamento->setEnabled(true);
        ui::Abort();
    }
}

// Decides whether the window may close. An order not yet closed first goes through the automatic
// closing; a closed one then depends on permiteFechar alone; an open one must pass the minimum
// value and client order checks. Next comes the question about items without a price, and last the
// base class's own check. The checks refuse by raising EAbort, which is turned into canClose false
// here, so that the window stays open without the exception going further.
void TF_DigitacaoPedidoDetalhe::FormCloseQuery(bool& canClose) {
    sair = true;
    GravandoPedido = true;
    db::Query& m = H();
    if (m.Active() && m.FieldByName("FECHADO").AsInteger() != 1 && !fechandoJanela) {
        // An order on a loading list is closed when the window ends.
        fechandoJanela = true;
        // The guard lowers fechandoJanela on each way out of the block, including the return below
        // and an exception of another kind. While the flag is up, a close request that comes back
        // in through the automatic closing does not start it a second time.
        struct Limpa {
            bool& f;
            ~Limpa() { f = false; }
        } limpa{fechandoJanela};
        try {
            ValidaFecharAutomatico();
        } catch (const ui::EAbort&) {
            canClose = false;
            return;
        }
    }
    // FECHADO is read again and not taken from the test above, because the automatic closing may
    // have changed it in between. An order closed that way leaves here and skips the checks meant
    // for open orders.
    if (m.Active() && m.FieldByName("FECHADO").AsInteger() == 1) {
        canClose = permiteFechar;
        return;
    }
    try {
        ValidaValorMinimoPedido();
        ValidaPedidoCliente();
    } catch (const ui::EAbort&) {
        canClose = false;
        return;
    }
    // An open order closes as its checks left permiteFechar.
    if (!permiteFechar) {
        canClose = false;
        return;
    }
    if (Lista->origem == "BO" && Q_Item_Pedido.Active() && !Q_Item_Pedido.IsEmpty()) {
        // An item still being edited is given up first, so the loop below moves over stored rows
        // and judges their prices, not a half-typed one.
        if (Q_Item_Pedido.State() != db::dsBrowse) Q_Item_Pedido.Cancel();
        bool zerado = false;
        // Stops at the first item whose price is 0 or less. Next still runs once before the
        // condition ends the loop, so the cursor does not mark the item that was found.
        for (Q_Item_Pedido.First(); !Q_Item_Pedido.Eof() && !zerado; Q_Item_Pedido.Next())
            zerado = Q_Item_Pedido.FieldByName("VALOR_UNITARIO").AsFloat() <= 0;
        if (zerado) {
            if (ui::Messages::MessageDlg("Há produto(s) com valor unitário zerado! Se abandonar a tela seu pedido será "
                                         "excluído. Deseja continuar?",
                                         ui::MsgDlgType::mtConfirmation, ui::mbYesNo) != ui::mrYes) {
                canClose = false;
                return;
            }
            db::Query q("Data_Base");
            // The rows that carry the order's key are deleted before the order itself. The block
            // commits on its own: once it has run, the deletion cannot be rolled back, and other
            // pending work of the same database session is committed with it.
            q.SQL.setText(
                "BEGIN DELETE FROM MERIX_VEN.BOLETIM_PEDIDO_REFATURADO WHERE SEQUENCIAL_PEDIDO = :P;"
                " DELETE FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P;"
                " DELETE FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P; COMMIT; END;");
            q.ParamByName("P").AsFloat(m.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
            q.ExecSQL();
            // The list's row would otherwise stay in edit over an order that is no longer in the
            // database, and a later Post would try to write it. The return leaves canClose as it
            // was received and skips the base class's check.
            if (editando()) m.Cancel();
            return;
        }
    }
    // HabilitaCamposSituacao lowers exibeMensagem for an order that cannot be changed, and the
    // base class's check is then left out. In that case canClose keeps the value it was received
    // with.
    if (exibeMensagem) TDetalheBase::FormCloseQuery(canClose);
}

// Raises sair for the two origins that can edit orders. For "CA" it also releases the agent and
// client controls, which FormShow locks for an existing order; the next show decides on them
// again.
void TF_DigitacaoPedidoDetalhe::FormClose() {
    const std::string origem = Lista->origem;
    if (origem == "CA") {
        sair = true;
        for (QWidget* w : std::initializer_list<QWidget*>{DBEdit1, b_representante, DBEdit4, B_Cliente}) w->setEnabled(true);
    } else if (origem == "BO") {
        sair = true;
    }
}

// ---------------------------------------------------------------------------------------------
// State and colour

bool TF_DigitacaoPedidoDetalhe::ativaConsultaSEFAZ() const {
    return ativaConsultaSEFAZ(H().FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").AsFloat());
}

// Tells whether the category wants the client looked up in the tax registry. Category 0 and a
// category whose switch is null count as yes, but a category that is not found counts as no.
// Database errors are passed on, and FormShow catches them.
bool TF_DigitacaoPedidoDetalhe::ativaConsultaSEFAZ(double categoriaPedido) const {
    if (categoriaPedido == 0) return true;
    db::Query q("Data_Base");
    q.SQL.setText(
        "SELECT NVL(CONSULTA_SIT_CLIENTE_SEFAZ, 1) FROM MERIX_VEN.CATEGORIA_PEDIDO"
        " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA");
    q.ParamByName("CATEGORIA").AsFloat(categoriaPedido);
    q.Open();
    return !q.Eof() && q.Fields(0).AsInteger() == 1;
}

// setStyleSheet replaces the whole style, so the font and text colour given at creation have to be
// repeated together with the background. A state without a colour of its own leaves the label as
// it was.
void TF_DigitacaoPedidoDetalhe::atualizaCorSituacaoPedido() {
    const std::string s = H().FieldByName("SITUACAO_PED").AsString();
    QColor c = pedido::CorSituacaoDetalhe(s);
    if (c.isValid())
        txtSituacaoPedido->setStyleSheet(
            QStringLiteral("color: white; font-size: 16pt; font-weight: bold; background: %1").arg(c.name()));
}

// Reads the order's state from the database again and brings the window in line with it. The two
// state fields are written only while the row is in edit or insert; otherwise the colour and the
// enabling work with the values already in the row. HabilitaCamposSituacao has to come after the
// assignment, because it decides on CONDICAO_PEDIDO.
void TF_DigitacaoPedidoDetalhe::atualizaSituacao() {
    Q_BuscaSituacao.Close();
    Q_BuscaSituacao.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(H().FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
    Q_BuscaSituacao.Open();
    db::Query& m = H();
    if (!Q_BuscaSituacao.Eof() && editando()) {
        m.FieldByName("SITUACAO_PED").AsString(Q_BuscaSituacao.FieldByName("SITUACAO_PED").AsString());
        m.FieldByName("CONDICAO_PEDIDO").AsString(Q_BuscaSituacao.FieldByName("CONDICAO_PEDIDO").AsString());
    }
    atualizaCorSituacaoPedido();
    HabilitaCamposSituacao();
}

// Applies the state rules to the window. Controls are first switched on or off as a whole and then
// corrected one by one, so a later line wins over an earlier one and the order must be kept. It
// reads Q_Item_Pedido for the price table rule and Q_Cliente for the store distribution, so both
// should already hold the current order's rows.
void TF_DigitacaoPedidoDetalhe::HabilitaCamposSituacao() {
    db::Query& m = H();
    const std::string origem = Lista->origem;
    // From an origin other than "CA" and "BO" the order can only be looked at: only leaving and
    // the payment situation are enabled again, and none of the rules below apply.
    if (origem != "CA" && origem != "BO") {
        U_MERIX::HabilitaControles(this, false);
        B_Sair->setEnabled(true);
        btnSituacaoPagamento->setEnabled(true);
        return;
    }
    const std::string condicao = m.FieldByName("CONDICAO_PEDIDO").AsString();
    // Open means neither closed, invoiced, cancelled nor re-invoiced, except that "BO" may work on
    // a re-invoiced order. The same re-invoiced order is therefore open from "BO" and locked from
    // "CA".
    const bool aberto = m.FieldByName("FECHADO").AsInteger() != 1 && condicao != "FATURADO" && condicao != "CANCELADO" &&
                        (m.FieldByName("PEDIDO_REFATURADO").AsInteger() != 1 || origem == "BO");
    const bool comOrigem = !m.FieldByName("SEQUENCIAL_PEDIDO_ORIGEM").IsNull();
    const bool insere = m.State() == db::dsInsert;
    const bool distribuicao = m.FieldByName("DISTRIBUICAO_REDE").AsInteger() == 1;
    // Only the columns whose name begins with QUANTIDADE_ change. rfind with start position 0 is a
    // prefix test, so a name that has the word further inside does not match.
    auto colunasDistribuicao = [&](bool editavel) {
        for (auto& c : gridDistribuicaoRede->Columns())
            if (c.FieldName.rfind("QUANTIDADE_", 0) == 0) c.ReadOnly = !editavel;
    };
    if (aberto) {
        B_FecharPedido->setText(QStringLiteral("&Fechar"));
        // An order that came from another is not opened as a whole: its controls keep what the
        // earlier steps gave them, and the lines below correct single ones.
        if (!comOrigem) U_MERIX::HabilitaControles(this, true);
        // Distribution among stores needs a client with CGC_MATRIZ filled. While the client query
        // is still closed nothing can be judged, and the box stays available.
        if (comOrigem) ckbDistribuicaoRede->setEnabled(false);
        else if (Q_Cliente.Active())
            ckbDistribuicaoRede->setEnabled(!Q_Cliente.IsEmpty() && !Q_Cliente.FieldByName("CGC_MATRIZ").IsNull());
        else ckbDistribuicaoRede->setEnabled(true);
        pedido::CorHabilitado(DBEdit9, insere);
        b_secao->setEnabled(insere);
        const bool tabelaLivre = m.FieldByName("TABELA_CLIENTE").IsNull() && insere;
        pedido::CorHabilitado(DBEdit5, tabelaLivre);
        B_TabelaPreco->setEnabled(tabelaLivre);
        HabilitaCondicaoPagamento();
        // The price table can change only while the order has no items; this rule decides.
        const bool temItens = Q_Item_Pedido.Active() && !Q_Item_Pedido.IsEmpty();
        pedido::CorHabilitado(DBEdit5, !temItens);
        B_TabelaPreco->setEnabled(!temItens);
        if (distribuicao) colunasDistribuicao(true);
    } else {
        if (m.FieldByName("FECHADO").AsInteger() == 1) {
            B_FecharPedido->setText(QStringLiteral("&Reabrir"));
            U_MERIX::HabilitaControles(this, false);
            // The grid is enabled again so that the items of a closed order can still be scrolled
            // through.
            cxGridItens->setEnabled(true);
            btnSituacaoPagamento->setEnabled(true);
        }
        B_Sair->setEnabled(true);
        // A cancelled order can use this button only if it has store distribution, and an invoiced
        // one cannot use it. A closed order in another condition can, which lets it be reopened.
        B_FecharPedido->setEnabled(condicao == "CANCELADO" ? distribuicao : condicao != "FATURADO");
        // Lowered so that FormCloseQuery skips the base class's check on an order that cannot be
        // changed. It is raised again below in the one case where the observations may still be
        // saved.
        exibeMensagem = false;
        db::Query nf("Data_Base");
        nf.SQL.setText(
            "SELECT COUNT(*) FROM MERIX_MAT.NOTA_SAIDA NS, MERIX_NFE.NOTA_FISCAL NF"
            " WHERE NS.SEQUENCIAL_PEDIDO = :PEDIDO AND NF.SEQUENCIAL_NOTA = NS.SEQUENCIAL_NOTA_SAIDA AND NF.SITUACAO = 'D'");
        nf.ParamByName("PEDIDO").AsFloat(m.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
        nf.Open();
        if (nf.Fields(0).AsInteger() > 0) {
            // Only the order observations of an order whose invoice is in situation "D" may be saved.
            DBMemo5->setEnabled(true);
            DBMemo5->setReadOnly(false);
            B_Grava->setEnabled(true);
            exibeMensagem = true;
        }
        if (distribuicao) colunasDistribuicao(false);
        cxGridItensFocusedRecordChanged();
    }
    // The payment species of an open order.
    if (!m.FieldByName("ID_ESPECIE_COBRANCA").IsNull() && m.FieldByName("FECHADO").AsInteger() == 0) {
        db::Query q("Data_Base");
        q.SQL.setText(
            "SELECT COUNT(*) FROM MERIX_FIN.ESPECIE_COBRANCA E, MERIX_FIN.ESPECIE_COBRANCA_CLIENTE C"
            " WHERE C.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA AND C.CODIGO_CLIENTE = :CLIENTE"
            " AND MERIX_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(E.ID_ESPECIE_COBRANCA, :CONDICAO) = 1");
        q.ParamByName("CLIENTE").AsVariant(m.FieldByName("CODIGO_CLIENTE").AsVariant());
        q.ParamByName("CONDICAO").AsVariant(m.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").AsVariant());
        q.Open();
        // The field stays open only if the count is not 1, the order did not come from another and
        // the company does not look the species up itself. With one permitted species there is
        // nothing to choose; with 0 or 3 the clerk may type one. A missing parameter counts as not
        // looking it up.
        especie_pagamento_cliente = q.Fields(0).AsInteger();
        bool livre = false;
        if (especie_pagamento_cliente != 1 && !comOrigem) {
            db::Field* busca = Lista->Q_Parametros.Active() ? Lista->Q_Parametros.FindField("BUSCA_ESPECIE_COBRANCA_VENDA") : nullptr;
            livre = !busca || busca->AsFloat() == 0;
        }
        pedido::CorHabilitado(DBEdit11, livre);
        B_EspeciePagamento->setEnabled(livre);
    }
    // Comes last so that it wins over both branches. An order that came from another cannot be
    // closed or reopened here, but its delivery date can still be changed until it is invoiced.
    if (comOrigem) {
        B_FecharPedido->setEnabled(false);
        if (condicao != "FATURADO") {
            CheckBox1->setChecked(!m.FieldByName("DATA_ENTREGA").IsNull());
            pnlDataEntrega->setEnabled(true);
            VuzuzeDBDateTimeEdit1->setEnabled(true);
        }
    }
}

// Shows the negotiated quantity only for an order that did not come from another and whose price
// table negotiates per order. While the box is shown, the order needs a quantity above 0 to count
// as checked; with the box hidden the check passes. It also sets the caption of the close button,
// which FormShow tests right after this call.
void TF_DigitacaoPedidoDetalhe::AtualizaQuadroMix() {
    db::Query& m = H();
    const bool fechado = m.FieldByName("FECHADO").AsInteger() == 1;
    if (m.FieldByName("SEQUENCIAL_PEDIDO_ORIGEM").IsNull())
        gbQtdeNegociadaMixProduto->setVisible(Lista->vExibirQtdeNegociadaMixProduto);
    else
        gbQtdeNegociadaMixProduto->setVisible(false);
    // isVisibleTo is used because isVisible would be false for as long as the window itself is not
    // on the screen, and the quantity would then pass unchecked.
    if (gbQtdeNegociadaMixProduto->isVisibleTo(this)) {
        QuantidadePrevista_OK = m.FieldByName("QUANTIDADE_PREVISTA").AsFloat() > 0;
        if (!fechado) {
            // There is something to calculate only when the order has items, and a closed item
            // query counts as none.
            btnCalcular->setEnabled(Q_Item_Pedido.Active() && !Q_Item_Pedido.IsEmpty());
            pedido::CorHabilitado(edtQuantidadePrevista, true);
        } else {
            btnCalcular->setEnabled(false);
            edtQuantidadePrevista->setReadOnly(true);
            edtQuantidadePrevista->setStyleSheet(QStringLiteral("background: #f0f0f0"));
        }
    } else {
        QuantidadePrevista_OK = true;
    }
    B_FecharPedido->setText(fechado ? QStringLiteral("&Reabrir") : QStringLiteral("&Fechar"));
}
