// The order detail window: its controls on the list's datasets, its show, activation and closing,
// and the enabling of its controls by the order's state.
#include "orderpatch/orders/detail/U_DigitacaoPedidoDetalhe.h"

#include <QApplication>

#include <QHBoxLayout>
#include <QSplitter>
#include <tuple>

#include "framework/PaginasSobDemanda.h"
#include "framework/U_MERIX.h"
#include "orderpatch/orders/ItemPedido.h"
#include "orderpatch/orders/Pedido.h"
#include "orderpatch/orders/list/U_DigitacaoPedido.h"
#include "orderpatch/pricing/U_LiberacaoPreco.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"
#include "ui_U_DigitacaoPedidoDetalhe.h"
#include "ui_U_DigitacaoPedidoDetalheEquipeVenda.h"
#include "ui_U_DigitacaoPedidoDetalheExportacao.h"
#include "ui_U_DigitacaoPedidoDetalheFretes.h"
#include "ui_U_DigitacaoPedidoDetalheHistoricoReentrega.h"
#include "ui_U_DigitacaoPedidoDetalheNotaDevolucao.h"
#include "ui_U_DigitacaoPedidoDetalheNumeroReservado.h"
#include "ui_U_DigitacaoPedidoDetalheRemessa.h"

// Edits one order through datasets shared with the list window: the header is the list's own
// MainTable, reached by H(), so typing here changes the list's current record, while items,
// weight, client and credit come from queries of this window. The constructor sets up the
// datasets, then the screen bound to them, then the builders of pages and panels made on first
// need. Showing the window reads settings and permissions and lets later rules narrow earlier
// ones. States such as controlesHabilitados and freteCobrancaLivre are kept in members so that a
// page made later starts as the others stand. Closing validates the order and may refuse, or
// delete a re-invoicing order whose items have no price.
TF_DigitacaoPedidoDetalhe* F_DigitacaoPedidoDetalhe = nullptr;

namespace pedido {

// Enabling, the read-only flag and the background change together so that a field cannot look
// editable while it refuses typing. The read-only part applies to widgets that are a QLineEdit;
// others get just the enabling and the colour. A null widget is ignored, which lets callers pass a
// control whose panel is not made yet.
void CorHabilitado(QWidget* w, bool habilitado) {
    if (!w) return;
    w->setEnabled(habilitado);
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setReadOnly(!habilitado);
    CorFundo(w, habilitado);
}

void CorFundo(QWidget* w, bool habilitado) { CorFundo(w, habilitado ? QColor(Qt::white) : QColor(0xf0, 0xf0, 0xf0)); }

// Colours through the palette, so a style sheet on the widget is removed first: Qt lets a style
// sheet win over the palette and the new colour would not show. When the Active and Disabled
// groups hold the colour already, it returns without setting the palette, which spares the widget
// a palette change and a repaint during the many enabling passes of a show.
void CorFundo(QWidget* w, const QColor& cor) {
    if (!w) return;
    if (!w->styleSheet().isEmpty()) w->setStyleSheet(QString());
    QPalette p = w->palette();
    if (p.color(QPalette::Active, QPalette::Base) == cor && p.color(QPalette::Disabled, QPalette::Base) == cor) return;
    p.setColor(QPalette::Base, cor);
    w->setPalette(p);
}

// Sets the box from code without running its click rule. The handler is moved out and the member
// then set to null, because a moved-from std::function is left in an unspecified state and might
// still be callable. The handler is put back after the change. Callers that need an effect of the
// handler must ask for it themselves, as FormShow does with HabilitaDataEntrega.
void MarcaSemEvento(ui::TCheckBox* c, bool marcado) {
    auto evento = std::move(c->OnClick);
    c->OnClick = nullptr;
    c->setChecked(marcado);
    c->OnClick = std::move(evento);
}

// Adding the widgets to the layout makes the new box their parent, so they live and die with it,
// whatever parent they had before. The stretch at the end takes the spare width and keeps the
// widgets together at the left at their own sizes.
QWidget* Linha(QWidget* pai, std::initializer_list<QWidget*> ws) {
    auto* box = new QWidget(pai);
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : ws) h->addWidget(w);
    h->addStretch();
    return box;
}

// Makes an SQL text literal by doubling each apostrophe: D'Oeste becomes 'D''Oeste'. Without the
// doubling the apostrophe would end the literal early and the rest of the text would be read as
// SQL. An empty text gives '', which Oracle treats as null.
std::string TextoSQL(const std::string& s) {
    std::string r = "'";
    for (char c : s) {
        r += c;
        if (c == '\'') r += '\'';
    }
    return r + "'";
}

}  // namespace pedido

// Hands out a changeable reference from a const method because the dataset is the list's, not part
// of this window. The list must therefore outlive the window, and a Post, Cancel or cursor move
// made through it is seen by the list as well.
db::Query& TF_DigitacaoPedidoDetalhe::H() const { return Lista->MainTable; }

bool TF_DigitacaoPedidoDetalhe::alterado() const { return U_MERIX::RegistroAlterado(&Lista->MainTable); }

// Insert counts as editing too. editaCabecalho relies on this: it calls Edit just when neither
// state holds, so a new order being typed is not disturbed by a second request to edit.
bool TF_DigitacaoPedidoDetalhe::editando() const {
    return H().State() == db::dsEdit || H().State() == db::dsInsert;
}

void TF_DigitacaoPedidoDetalhe::editaCabecalho() {
    if (!editando()) H().Edit();
}

// The order of the calls matters. criaTela binds controls to data sources that criaDatasets makes,
// and the registrations below need the tabs and panels that criaTela provides. The registered
// builders capture this window and run later, so they read the members as they stand at that time,
// not as they stand here.
TF_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe(TF_DigitacaoPedido* lista)
    : TF_DetailGrid5(lista, "F_DigitacaoPedidoDetalhe"), Lista(lista) {
    setCaption(QStringLiteral("Detalhe Pedido"));
    criaDatasets();
    criaTela();
    // Once every tab exists: adding them changes the current one.
    PageControl1->OnChange = [this] { PageControl1Change(); };
    B_FecharPedido = fw::BotaoBarra(ToolBar1, "B_FecharPedido", QStringLiteral("&Fechar"), QStringLiteral("Fechar Pedido"));
    // FormActivate comes last because it can leave by ui::Abort when the payment species is
    // refused, and a call placed after it would then be skipped.
    OnActivate = [this] {
        AplicaConsulta();
        FormActivate();
    };
    OnCloseQuery = [this](bool& canClose) { this->FormCloseQuery(canClose); };
    OnClose = [this](ui::CloseAction&) { FormClose(); };
    promocional_ate = especial_ate = financeiro_ate = 0;
    ligaDialogos();
    ligaItens();
    ligaCicloPedido();
    CriaPaineis();
    // A registered page stays empty until its builder runs, so pointers to its controls may still
    // be null during a show. Code outside the builders has to test them first, as FormShow does
    // with chkCobrarFrete, dblkModalidadeFrete and gridHistoricoReentrega. A new control on one of
    // these pages needs the same test wherever else it is touched.
    Paginas = new fw::PaginasSobDemanda(PageControl1);
    Paginas->Registra(tabDistribuicaoRede, [this] { CriaDistribuicaoRede(); });
    Paginas->Registra(tabComissao, [this] { CriaComissao(); });
    Paginas->Registra(TabSheet1, [this] { CriaDescontos(); });
    Paginas->Registra(TabFretes, [this] { CriaFretes(); });
    Paginas->Registra(Tab_Exp, [this] { CriaExportacao(); });
    Paginas->Registra(tabRemessaContaOrdem, [this] { CriaRemessa(); });
    PaginasEntrega = new fw::PaginasSobDemanda(PgC_LocalEntrega);
    PaginasEntrega->Registra(TbS_Local, [this] { CriaLocalEntrega(); });
    PaginasEntrega->Registra(TbS_HistoricoReentrega, [this] { CriaHistoricoReentrega(); });
    // A page made late has missed the enabling passes that went over the window, so the callback
    // replays the last one from controlesHabilitados. The steps go from general to particular: the
    // blanket enabling, then the freight rule, then the freeze of a consulting user. Turned round,
    // the blanket enabling would give back buttons that the freeze had taken away.
    for (fw::PaginasSobDemanda* p : {Paginas, PaginasEntrega})
        p->AoConstruir = [this](ui::TTabSheet* aba) {
            U_MERIX::HabilitaControles(aba, controlesHabilitados);
            if (aba == TabFretes) AplicaFretes();  // the modality's rule comes after the enabling
            // A window frozen for a user who may not change it freezes a page made later alike.
            if (ModoConsulta()) {
                for (auto* b : aba->findChildren<ui::TSpeedButton*>()) b->setEnabled(false);
                for (auto* g : aba->findChildren<ui::DBGrid*>()) g->ReadOnly = true;
            }
        };
    resize(1280, 729);  // fits a 1366x768 screen with the header, the items and the observations
}

TF_DigitacaoPedidoDetalhe::~TF_DigitacaoPedidoDetalhe() {
    // The dialog's own destructor hides the window once the members are gone: the application's
    // focus handlers must not see that hide.
    QObject::disconnect(qApp, nullptr, this, nullptr);
    // The price release window goes with this one, and its global pointer is set to null so that a
    // later test does not find the address of a deleted window.
    delete F_LiberacaoPreco;
    F_LiberacaoPreco = nullptr;
    // The global is cleared just when it points at this very window. Another instance may have
    // taken its place by now, and destroying this one must leave that pointer alone.
    if (F_DigitacaoPedidoDetalhe == this) F_DigitacaoPedidoDetalhe = nullptr;
}

// Sets names, texts and hooks and opens nothing. The datasets are members, while the data sources
// are allocated with this window as owner. Whoever opens a query must first close it and give its
// parameters for the order at hand, as ReabreItens and FormShow do.
void TF_DigitacaoPedidoDetalhe::criaDatasets() {
    Q_Credito_Cliente.Name = "Q_Credito_Cliente";
    DsQ_Credito_Cliente = new ui::TDataSource("DsQ_Credito_Cliente", this, &Q_Credito_Cliente);
    Q_Item_Pedido.Name = "Q_Item_Pedido";
    Q_Item_Pedido.SQL.setText(pedido::SqlItemPedido());
    DS_Item_Pedido = new ui::TDataSource("DS_Item_Pedido", this, &Q_Item_Pedido);
    Q_Peso.Name = "Q_Peso";
    // An order without items still returns one row: a SUM over no rows is null and NVL makes it 0,
    // so the weight shows as 0 and not as a blank. The weight expression is shared through
    // SqlPesoItem, which expects the aliases IT and PR used here.
    Q_Peso.SQL.setText("SELECT NVL(SUM(" + pedido::SqlPesoItem() +
                       "), 0) PESO_BRUTO FROM MERIX_VEN.ITEM_PEDIDO IT, MERIX_VEN.PRODUTO PR"
                       " WHERE PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO AND IT.SEQUENCIAL_PEDIDO = :sequencial_pedido");
    Q_Peso.AfterOpen = [this](db::Dataset&) { Q_Peso.FieldByName("PESO_BRUTO").DisplayFormat = "#,###,###,##0.000"; };
    Q_BuscaSituacao.Name = "Q_BuscaSituacao";
    Q_BuscaSituacao.SQL.setText(pedido::SqlBuscaSituacao());
    Q_Entidade.Name = "Q_Entidade";
    Q_Entidade.SQL.setText("SELECT ID_ENTIDADE FROM MERIX_VEN.ENTIDADE WHERE ID_ENTIDADE = :CODIGO_ENTIDADE");
    Q_Cliente.Name = "Q_Cliente";
    // The left join keeps the entity's row when it has no client, with the client's columns null,
    // so an empty result means the entity itself was not found. The company parameter is used just
    // for the name. TEM_SECAO is a count and not a flag: a client with three commercial sections
    // gives 3.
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
    // The switches read through NVL come back as 0 when not filled, while NECESSITA_APROVACAO and
    // SUB_OPERACAO come as they are stored and can be null.
    Q_Categoria.SQL.setText(
        "SELECT NVL(BLOQUEIO_POR_LIMITE, 0) BLOQUEIO_POR_LIMITE, NECESSITA_APROVACAO, SUB_OPERACAO,"
        " NVL(GERAR_NOTA_REMESSA, 0) GERAR_NOTA_REMESSA, NVL(INFORMAR_QTDE_AUX_MOV_ESTOQUE, 0)"
        " INFORMAR_QTDE_AUX_MOV_ESTOQUE, NVL(UTILIZA_COTA_ESTOQUE, 0) UTILIZA_COTA_ESTOQUE"
        " FROM MERIX_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO");
    Q_Categoria.AfterOpen = [this](db::Dataset&) { Q_CategoriaAfterOpen(); };
    // SEQUENCIAL_LOCAL_ENTREGA at 0 brings the client's places, another value just that place. The
    // condition stands in the join and not in WHERE, so a client without a matching place still
    // returns the row with its own address. LOCAL_ENTREGA at 0 blanks the place's labelled texts.
    // Each label sits in a CASE because Oracle joins a null as empty text: without it a missing
    // district would show as a bare "Bairro: ".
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
    // PADRAO, the third column, marks the row to offer and ORDER BY 3 DESC puts it on top. With
    // client modality 1 and company default 9, row 1 gets PADRAO 1 and row 9 gets 0; with none on
    // the client, row 9 gets it. The WHERE goes by the first digit of the XML version: "4.00"
    // gives 4 and lists everything, "3.10" gives 3 and leaves out modalities 3 and 4, as does a
    // company with no version.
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
    // USER is the database session's user. The inner join returns no row when that user has no
    // permission record for the company, and FormShow takes an empty result as neither control nor
    // permission.
    Q_ValidaBotaoSolicitaCredito.SQL.setText(
        "SELECT NVL(P.ATIVAR_CONTROLE_ANALI_CREDITO, 0) ATIVAR_CONTROLE_ANALI_CREDITO,"
        " NVL(A.SOLICITAR_CREDITO, 0) SOLICITAR_CREDITO"
        " FROM MERIX_VEN.PARAMETROS P, MERIX_VEN.PERMISSAO_ANALISE_CREDITO A"
        " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND A.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND A.USUARIO = USER");
    Q_LogoAnaliseCredito.Name = "Q_LogoAnaliseCredito";
    Q_LogoAnaliseCredito.SQL.setText(
        "SELECT T.ID_TIPO_ANALISE_CREDITO, T.SUPPLIER_LOGOTIPO FROM MERIX_FIN.CLIENTE C, MERIX_FIN.TIPO_ANALISE_CREDITO T"
        " WHERE C.CODIGO_CLIENTE = :codigo_cliente AND C.FORMA_ANALISE_CREDITO = '2'"
        " AND T.ID_TIPO_ANALISE_CREDITO = TO_NUMBER(C.FORMA_ANALISE_CREDITO)");
    DsLogoAnaliseCredito = new ui::TDataSource("DsLogoAnaliseCredito", this, &Q_LogoAnaliseCredito);
    Q_HistoricoReentrega.Name = "Q_HistoricoReentrega";
    // Starts from the reports with operation 'R' and reaches the order through the delivery
    // control table, so one order can bring several rows, one for each linked redelivery, newest
    // first. A report without a reason on file is left out by the inner join.
    Q_HistoricoReentrega.SQL.setText(
        "SELECT CPE.SEQUENCIAL_ROMANEIO_REENTREGA ROMANEIO, B.ID_BOLETIM_OCORRENCIA_DEV,"
        " M.CODIGO || ' - ' || M.DESCRICAO MOTIVO_OCORRENCIA, B.OBSERVACAO, B.USUARIO, B.DATA"
        " FROM MERIX_VEN.BOLETIM_OCORRENCIA_DEV B"
        " JOIN MERIX_VEN.MOTIVO_DEVOLUCAO_VENDA M ON M.CODIGO = B.CODIGO_MOTIVO"
        " JOIN MERIX_VEN.CONTROLE_PEDIDO_ENTREGAS CPE ON CPE.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV"
        " AND CPE.SEQUENCIAL_PEDIDO = :sequencial_pedido"
        " WHERE B.OPERACAO = 'R' ORDER BY B.DATA DESC, B.ID_BOLETIM_OCORRENCIA_DEV");
    // The order number is taken from the header at each opening, so callers need just Close and
    // Open and cannot show the history of the order seen before.
    Q_HistoricoReentrega.BeforeOpen = [this](db::Dataset&) {
        Q_HistoricoReentrega.ParamByName("sequencial_pedido").AsFloat(H().FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
    };
    DS_HistoricoReentrega = new ui::TDataSource("DS_HistoricoReentrega", this, &Q_HistoricoReentrega);
    Q_ItemComissao.Name = "Q_ItemComissao";
    // The window function repeats the grand total on each row: 'C' adds and another operation
    // subtracts. A row of 100 with 'C' and one of 30 with another operation both carry a
    // VALOR_COMISSAO_TOTAL of 70. No second query is needed for the total.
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

void TF_DigitacaoPedidoDetalhe::criaTela() {
    // The controls and their places are in U_DigitacaoPedidoDetalhe.ui: the header, the tabs and,
    // under a divider the clerk drags on a small screen, the observations. Bindings and
    // behaviour follow here.
    Ui::TF_DigitacaoPedidoDetalhe_Tela tela;
    auto* raiz = new QWidget(ClientArea);
    tela.setupUi(raiz);
    ClientLayout->addWidget(raiz, 1);
    // The screen object is local and ends with this method, but it holds nothing but pointers. The
    // controls belong to raiz, so the pointers that ligaControles copies into the members stay
    // valid for the life of the window.
    ligaControles(tela);
}

// First copies the pointers, then binds fields, hides what depends on the order, and connects the
// events. A control added to the form needs its line in the copy block before another line here
// uses it. Controls of pages and panels made on demand are bound in their own builders, not here.
void TF_DigitacaoPedidoDetalhe::ligaControles(Ui::TF_DigitacaoPedidoDetalhe_Tela& tela) {
    B_Adiciona = tela.B_Adiciona; B_AdicionaItens = tela.B_AdicionaItens; B_Altera = tela.B_Altera;
    B_Categoria = tela.B_Categoria; B_Cliente = tela.B_Cliente; B_CondicaoPagamento = tela.B_CondicaoPagamento;
    B_EspeciePagamento = tela.B_EspeciePagamento; B_Exclui = tela.B_Exclui;
    B_SolicitaCredito = tela.B_SolicitaCredito; B_TabelaPreco = tela.B_TabelaPreco; CheckBox1 = tela.CheckBox1;
    DBEdit1 = tela.DBEdit1; DBEdit10 = tela.DBEdit10; DBEdit11 = tela.DBEdit11; DBEdit12 = tela.DBEdit12;
    DBEdit16 = tela.DBEdit16;
    DBEdit3 = tela.DBEdit3; DBEdit4 = tela.DBEdit4; DBEdit5 = tela.DBEdit5; DBEdit6 = tela.DBEdit6;
    DBEdit9 = tela.DBEdit9;
    DBMemo1 = tela.DBMemo1; DBMemo5 = tela.DBMemo5;
    DBText1 = tela.DBText1; DBText10 = tela.DBText10;
    DBText13 = tela.DBText13; DBText14 = tela.DBText14; DBText15 = tela.DBText15; DBText16 = tela.DBText16;
    DBText17 = tela.DBText17; DBText2 = tela.DBText2; DBText3 = tela.DBText3; DBText30 = tela.DBText30;
    DBText4 = tela.DBText4; DBText5 = tela.DBText5;
    DBText9 = tela.DBText9;
    Label20 = tela.Label20;
    PageControl1 = tela.PageControl1; Panel4 = tela.Panel4; Panel7 = tela.Panel7;
    Panel_Abaixo_DbEdits = tela.Panel_Abaixo_DbEdits; Panel_AgenteCliente = tela.Panel_AgenteCliente;
    Panel_Agente_Cliente = tela.Panel_Agente_Cliente;
    Panel_Categoria_Tabela_Condi_Esp = tela.Panel_Categoria_Tabela_Condi_Esp;
    Panel_EquipeVenda = tela.Panel_EquipeVenda; Panel_Secao = tela.Panel_Secao;
    PgC_LocalEntrega = tela.PgC_LocalEntrega; TabFretes = tela.TabFretes;
    TabSheet1 = tela.TabSheet1; Tab_Exp = tela.Tab_Exp; Tab_LocalEntrega = tela.Tab_LocalEntrega;
    Tab_Produto = tela.Tab_Produto; TbS_HistoricoReentrega = tela.TbS_HistoricoReentrega; TbS_Local = tela.TbS_Local;
    VuzuzeDBDateTimeEdit1 = tela.VuzuzeDBDateTimeEdit1; b_Composicao = tela.b_Composicao;
    b_representante = tela.b_representante; b_secao = tela.b_secao;
    btnAtualizaLimiteCredito = tela.btnAtualizaLimiteCredito; btnCalcular = tela.btnCalcular;
    btnCortarProdutoPedido = tela.btnCortarProdutoPedido;
    btnHabilitaPedido = tela.btnHabilitaPedido; btnLiberarPrecoVenda = tela.btnLiberarPrecoVenda;
    btnListaCortesProdutos = tela.btnListaCortesProdutos; btnSituacaoPagamento = tela.btnSituacaoPagamento;
    ckbDistribuicaoRede = tela.ckbDistribuicaoRede;
    cxDBDateEdit1 = tela.cxDBDateEdit1; cxGridItens = tela.cxGridItens; dbCriacao = tela.dbCriacao;
    pnlAtualizacaoCredito = tela.pnlAtualizacaoCredito; dbSaldoC = tela.dbSaldoC;
    dbSaldoR = tela.dbSaldoR;
    dbtValorMinimoParcela = tela.dbtValorMinimoParcela;
    edtQuantidadePrevista = tela.edtQuantidadePrevista;
    gbAdicionaItensBO = tela.gbAdicionaItensBO; gbConsultaSefaz = tela.gbConsultaSefaz;
    gbObsCorpoNota = tela.gbObsCorpoNota; gbObsExpedicao = tela.gbObsExpedicao;
    gbObsFaturamento = tela.gbObsFaturamento; gbObsPedido = tela.gbObsPedido;
    gbQtdeNegociadaMixProduto = tela.gbQtdeNegociadaMixProduto; gbSituacaoCliente = tela.gbSituacaoCliente;
    gridCredito = tela.gridCredito; imgFoto = tela.imgFoto;
    pnlDataEntrega = tela.pnlDataEntrega;
    pnlLogoAnaliseCredito = tela.pnlLogoAnaliseCredito; pnlMensagemGrid = tela.pnlMensagemGrid;
    pnlNotaDevolucao = tela.pnlNotaDevolucao; pnlNumeroReservado = tela.pnlNumeroReservado;
    pnlObservacoes = tela.pnlObservacoes; pnlOrdem = tela.pnlOrdem; pnlSituacaoPagamento = tela.pnlSituacaoPagamento;
    tabComissao = tela.tabComissao; tabDistribuicaoRede = tela.tabDistribuicaoRede;
    tabRemessaContaOrdem = tela.tabRemessaContaOrdem; txtSituacaoConsultaSefaz = tela.txtSituacaoConsultaSefaz;
    txtSituacaoPedido = tela.txtSituacaoPedido;
    {
        // White on the state's colour (atualizaCorSituacaoPedido), through the palette.
        QPalette p = txtSituacaoPedido->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        txtSituacaoPedido->setPalette(p);
        txtSituacaoPedido->setAutoFillBackground(true);
    }
    // A sheet knows its caption (the window's code reads it), not only its tab.
    for (ui::TPageControl* abas : {PageControl1, PgC_LocalEntrega})
        for (int i = 0; i < abas->PageCount(); ++i) abas->Pages(i)->setCaption(abas->tabText(i));

    ui::TDataSource* cabecalho = Lista->DS_MainTable;
    // These edits hold codes, bound to the header; the descriptions beside them are separate
    // header fields in the next table. Changing a code does not by itself change its description:
    // that is the work of the edit's exit handler, connected further down.
    const std::pair<ui::TDBEdit*, const char*> edits[] = {
        {DBEdit1, "CODIGO_ENTIDADE_REPRESENTANTE"},
        {DBEdit4, "CODIGO_ENTIDADE_CLIENTE"},
        {DBEdit9, "ID_SECAO_COMERCIAL"},
        {DBEdit3, "SEQUENCIAL_CATEGORIA_PEDIDO"},
        {DBEdit5, "NUMERO_TABELA"},
        {DBEdit6, "CODIGO_CONDICAO_PAGAMENTO"},
        {DBEdit11, "ID_ESPECIE_COBRANCA"},
        {edtQuantidadePrevista, "QUANTIDADE_PREVISTA"},
        {DBEdit10, "ORDEM_CARREGAMENTO"},
        {DBEdit12, "PEDIDO_CLIENTE"},
        {DBEdit16, "OBS_CONT"},
    };
    for (auto [e, campo] : edits) {
        e->setDataSource(cabecalho);
        e->setDataField(campo);
    }
    DBEdit12->setMaxLength(15);
    const std::tuple<ui::TDBText*, const char*, ui::TDataSource*> textos[] = {
        {DBText13, "NUMERO_PEDIDO", cabecalho},
        {DBText14, "RAZAO_SOCIAL", Lista->DS_Empresa},
        {DBText15, "DATA_EMISSAO", cabecalho},
        {DBText17, "REGIAO_VENDA", cabecalho},
        {dbCriacao, "DATA_CRIACAO_TRATADA", cabecalho},
        {txtSituacaoPedido, "SITUACAO_PED", cabecalho},
        {DBText16, "NOME_FANTASIA_REPRESENTANTE", cabecalho},
        {DBText2, "NOME_CLIENTE", cabecalho},
        {DBText30, "DESCRICAO_SECAO_COMERCIAL", cabecalho},
        {DBText1, "DESCRICAO_CATEGORIA", cabecalho},
        {DBText3, "DESCRICAO_TABELA_PRECO", cabecalho},
        {DBText4, "DESCRICAO_CONDICAO_PAGAMENTO", cabecalho},
        {DBText5, "DESCRICAO_ESPECIE_COBRANCA", cabecalho},
        {dbtValorMinimoParcela, "DESCR_VALOR_MIN_PARCELA", cabecalho},
        {DBText10, "DESCRICAO_CARTAO_SITUACAO", cabecalho},
        {DBText9, "RESTANTE_MIX_PRODUTO", cabecalho},
        {dbSaldoC, "VALOR_DISPONIVEL_EXIBICAO", DsQ_Credito_Cliente},
        {dbSaldoR, "VALOR_DISPONIVEL", DsQ_Credito_Cliente},
    };
    for (auto [t, campo, ds] : textos) {
        t->setDataSource(ds);
        t->setDataField(campo);
    }
    for (ui::TDBDateEdit* d : {VuzuzeDBDateTimeEdit1, cxDBDateEdit1}) d->setDataSource(cabecalho);
    VuzuzeDBDateTimeEdit1->setDataField("DATA_ENTREGA");
    cxDBDateEdit1->setDataField("DATA_EMBARQUE");
    // The observations live in a dataset of their own, not in the header, so they have their own
    // edit state. FormShow puts them into edit and OnCommit posts them when the order is
    // committed. Without that pair the typed text would not travel with the order.
    const std::pair<ui::TDBMemo*, const char*> memos[] = {{DBMemo5, "OBSERVACAO_PEDIDO"}, {DBMemo1, "OBSERVACAO"}};
    for (auto [m, campo] : memos) {
        m->setDataSource(Lista->DS_Observacoes);
        m->setDataField(campo);
    }
    imgFoto->setDataSource(DsLogoAnaliseCredito);
    imgFoto->setDataField("SUPPLIER_LOGOTIPO");
    imgFoto->ReadOnly = true;
    ColunasCredito();
    gridCredito->setDataSource(DsQ_Credito_Cliente);
    cxGridItens->setDataSource(DS_Item_Pedido);

    // Panels and tabs shown only for some orders or settings.
    for (QWidget* w : std::initializer_list<QWidget*>{pnlSituacaoPagamento, pnlNotaDevolucao, gbQtdeNegociadaMixProduto,
                                                       pnlNumeroReservado, pnlAtualizacaoCredito, btnAtualizaLimiteCredito,
                                                       pnlLogoAnaliseCredito, gbAdicionaItensBO})
        w->setVisible(false);
    // The delivery date starts closed; CheckBox1 rules it through HabilitaDataEntrega, which
    // FormShow also calls after setting the box from the order.
    VuzuzeDBDateTimeEdit1->setEnabled(false);
    Tab_Exp->setTabVisible(false);
    tabRemessaContaOrdem->setTabVisible(false);
    tabDistribuicaoRede->setTabVisible(false);
    PageControl1->setActivePage(Tab_Produto);

    // The items' pop-up menu.
    PopupMenu5 = ui::component<ui::TPopupMenu>(this, "PopupMenu5");
    // The menu entries click the matching buttons and hold no logic of their own, so a change to a
    // button's handler reaches the menu too. The entries' own visible and enabled states are
    // separate and have to be set beside those of the buttons, as MostraCortesObservacoes and
    // FormShow do.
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

    // The divider gives the items most of the height and the observations about four lines each;
    // the clerk can drag it down to one line.
    auto* divisor = tela.splObservacoes;
    divisor->setStretchFactor(0, 3);
    divisor->setStretchFactor(1, 1);
    divisor->setSizes({260, 100});

    // Field exits, F3 on the search edits, the search buttons.
    auto f3 = [](ui::TDBEdit* e, QAbstractButton* b, bool sempre = false) {
        // The button and the flag are captured by value because the handler is called long after
        // this method and its locals are gone. F3 respects a disabled button unless the caller
        // asks for it to work regardless.
        e->OnKeyDown = [b, sempre](int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && (sempre || b->isEnabled())) b->click();
        };
    };
    f3(DBEdit4, B_Cliente);
    f3(DBEdit1, b_representante);
    f3(DBEdit9, b_secao);
    f3(DBEdit3, B_Categoria);
    f3(DBEdit5, B_TabelaPreco);
    f3(DBEdit6, B_CondicaoPagamento);
    f3(DBEdit11, B_EspeciePagamento);
    // An assignment to OnKeyDown replaces the handler already there, so F3 has to be tested here
    // again beside Escape. Escape goes back to the agent's edit, or to the panel around it when
    // that edit is disabled or hidden and cannot take the focus.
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
    DBEdit9->OnExit = [this] { DBEdit9Exit(); };
    DBEdit3->OnExit = [this] { DBEdit3Exit(); };
    DBEdit5->OnExit = [this] { DBEdit5Exit(); };
    DBEdit6->OnExit = [this] { DBEdit6Exit(); };
    DBEdit11->OnExit = [this] { DBEdit11Exit(); };
    DBEdit12->OnExit = [this] { DBEdit12Exit(); };
    B_Cliente->OnClick = [this] { B_ClienteClick(); };
    b_representante->OnClick = [this] { b_representanteClick(); };
    b_secao->OnClick = [this] { b_secaoClick(); };
    B_Categoria->OnClick = [this] { B_CategoriaClick(); };
    B_TabelaPreco->OnClick = [this] { B_TabelaPrecoClick(); };
    B_CondicaoPagamento->OnClick = [this] { B_CondicaoPagamentoClick(); };
    B_EspeciePagamento->OnClick = [this] { B_EspeciePagamentoClick(); };
    // A user's click opens or closes the date and then refreshes the credit. The refresh is
    // skipped while the header is closed or the window is on its way out (sair), when there is no
    // current order to reckon for. FormShow ticks the box through MarcaSemEvento so that loading
    // an order does not pass through here.
    CheckBox1->OnClick = [this] {
        HabilitaDataEntrega();
        if (H().Active() && !sair) AtualizaCreditoCliente();
    };
    VuzuzeDBDateTimeEdit1->OnEnter = [this] { VuzuzeDBDateTimeEdit1Enter(); };
    VuzuzeDBDateTimeEdit1->OnExit = [this] { VuzuzeDBDateTimeEdit1Exit(); };
    Q_Credito_Cliente.AfterOpen = [this](db::Dataset&) { Q_Credito_ClienteAfterOpen(); };
    btnAtualizaLimiteCredito->OnClick = [this] { btnAtualizaLimiteCreditoClick(); };
    B_SolicitaCredito->OnClick = [this] { B_SolicitaCreditoClick(); };
    btnHabilitaPedido->OnClick = [this] { btnHabilitaPedidoClick(); };
    FirstTabField = DBEdit1;
}

// The boxes and panels made when first shown: each builder makes and binds its controls, then the
// window's enabling and the rules that name them are applied.
void TF_DigitacaoPedidoDetalhe::CriaPaineis() {
    Paineis = new fw::PaineisSobDemanda(this);
    // Creates a memo inside a box that must already have a layout, and returns it so that the
    // builder can keep it in its member. The box becomes the owner.
    auto memo = [this](QWidget* caixa, const char* nome, ui::TDataSource* origem, const char* campo) {
        auto* m = new ui::TDBMemo(caixa);
        m->setObjectName(QString::fromLatin1(nome));
        caixa->layout()->addWidget(m);
        m->setDataSource(origem);
        m->setDataField(campo);
        return m;
    };
    // The builders capture by copy because memo, liga and linhaBusca are locals of this method,
    // while the builders run after it has returned. A capture by reference would leave them with
    // dead objects.
    Paineis->Registra(gbObsCorpoNota, [=, this] {
        DBMemo2 = memo(gbObsCorpoNota, "DBMemo2", Lista->DS_Observacoes, "OBSERVACAO_CORPO_NOTA");
    });
    Paineis->Registra(gbObsFaturamento, [=, this] {
        DBMemo3 = memo(gbObsFaturamento, "DBMemo3", Lista->DS_Observacoes, "OBSERVACAO_NOTA");
    });
    Paineis->Registra(pnlAtualizacaoCredito, [=, this] {
        dbObsAtualizacaoLimiteCredito =
            memo(pnlAtualizacaoCredito, "dbObsAtualizacaoLimiteCredito", DsQ_Credito_Cliente, "OBSERVACAO_ATUALIZACAO");
        dbObsAtualizacaoLimiteCredito->setReadOnly(true);
        dbObsAtualizacaoLimiteCredito->setMaximumHeight(48);
    });
    ui::TDataSource* cabecalho = Lista->DS_MainTable;
    // Binds an edit or a text to a header field, choosing by the control's real type. A control of
    // another kind is left unbound without a message, so a new kind needs its own branch.
    auto liga = [cabecalho](QWidget* controle, const char* campo) {
        if (auto* e = qobject_cast<ui::TDBEdit*>(controle)) {
            e->setDataSource(cabecalho);
            e->setDataField(campo);
        } else if (auto* t = qobject_cast<ui::TDBText*>(controle)) {
            t->setDataSource(cabecalho);
            t->setDataField(campo);
        }
    };
    // A search row: the code's edit (F3 and the button search it, its exit checks it) and the
    // found description.
    auto linhaBusca = [=](ui::TDBEdit* e, ui::TSpeedButton* b, ui::TDBText* t, const char* campo, const char* descricao,
                          std::function<void()> sai, std::function<void()> busca) {
        liga(e, campo);
        liga(t, descricao);
        e->OnKeyDown = [b](int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && b->isEnabled()) b->click();
        };
        e->OnExit = std::move(sai);
        b->OnClick = std::move(busca);
    };
    // dbEquipeVenda exists just after this builder has run. FormShow therefore calls Mostra for
    // the panel before it looks at the edit to give it the focus.
    Paineis->Registra(Panel_EquipeVenda, [=, this] {
        Ui::TF_DigitacaoPedidoDetalhe_EquipeVenda tela;
        tela.setupUi(Panel_EquipeVenda);
        dbEquipeVenda = tela.dbEquipeVenda; b_EquipeVenda = tela.b_EquipeVenda; DBText31 = tela.DBText31;
        linhaBusca(dbEquipeVenda, b_EquipeVenda, DBText31, "CODIGO_EQUIPE_VENDA", "DESCRICAO_EQUIPE_VENDA",
                   [this] { dbEquipeVendaExit(); }, [this] { b_EquipeVendaClick(); });
    });
    Paineis->Registra(pnlNotaDevolucao, [=, this] {
        Ui::TF_DigitacaoPedidoDetalhe_NotaDevolucao tela;
        tela.setupUi(pnlNotaDevolucao);
        DBNotaDevolucao = tela.DBNotaDevolucao; b_nota_dev = tela.b_nota_dev; DBtDev = tela.DBtDev;
        linhaBusca(DBNotaDevolucao, b_nota_dev, DBtDev, "NOTA_DEVOLUCAO", "DESC_ENTRADA_DEV",
                   [this] { DBNotaDevolucaoExit(); }, [this] { b_nota_devClick(); });
    });
    Paineis->Registra(pnlNumeroReservado, [=, this] {
        Ui::TF_DigitacaoPedidoDetalhe_NumeroReservado tela;
        tela.setupUi(pnlNumeroReservado);
        dbtnumres = tela.dbtnumres; dbEdtSerieRes = tela.dbEdtSerieRes;
        liga(dbtnumres, "NUMERO_RESERVADO_NOTA");
        liga(dbEdtSerieRes, "SERIE_RESERVADO_NOTA");
    });
    // The blanket enabling runs first and the exceptions after it: the invoice body memo follows
    // observacoesAbertas and the credit panel gets its colour. In the opposite order the blanket
    // pass would open a memo that has to stay closed. A panel with a rule of its own gets its line
    // at the end.
    Paineis->AoConstruir = [this](QWidget* painel) {
        U_MERIX::HabilitaControles(painel, controlesHabilitados);
        // A window frozen for a user who may not change it freezes a panel made later alike.
        if (ModoConsulta())
            for (auto* b : painel->findChildren<ui::TSpeedButton*>()) b->setEnabled(false);
        if (painel == gbObsCorpoNota) DBMemo2->setEnabled(observacoesAbertas);
        if (painel == pnlAtualizacaoCredito) AplicaCorAtualizacaoCredito();
    };
}

// Makes and binds the controls and nothing more. Who may see the charge and what may be edited is
// decided in AplicaFretes, which the page callback runs right after the enabling.
void TF_DigitacaoPedidoDetalhe::CriaFretes() {
    Ui::TF_DigitacaoPedidoDetalhe_Fretes tela;
    tela.setupUi(TabFretes);
    dblkModalidadeFrete = tela.dblkModalidadeFrete; chkCobrarFrete = tela.chkCobrarFrete;
    lblValorFrete = tela.lblValorFrete; edtValorFrete = tela.edtValorFrete;
    ui::TDataSource* cabecalho = Lista->DS_MainTable;
    dblkModalidadeFrete->setDataSource(cabecalho);
    dblkModalidadeFrete->setDataField("CODIGO_MODALIDADE_FRETE");
    // The modality is a lookup: the list shows DESC_MODALIDADE from its own query, while the code
    // is what goes into the header. That query offers the client's or company's usual modality at
    // the top.
    dblkModalidadeFrete->setListSource(DS_ModalidadePadrao);
    dblkModalidadeFrete->KeyField = "CODIGO_MODALIDADE_FRETE";
    dblkModalidadeFrete->ListField = "DESC_MODALIDADE";
    chkCobrarFrete->ValueChecked = "1";
    chkCobrarFrete->ValueUnchecked = "0";
    chkCobrarFrete->setDataSource(cabecalho);
    chkCobrarFrete->setDataField("COBRAR_FRETE_VENDA");
    edtValorFrete->setDataSource(cabecalho);
    edtValorFrete->setDataField("VALOR_FRETE");
    dblkModalidadeFrete->OnClick = [this] { dblkModalidadeFreteCloseUp(); };
    chkCobrarFrete->OnClick = [this] { cxDBCheckBox1PropertiesChange(); };
}

// The freight page as the order and the user leave it: the charge shown to a user allowed to see
// it, the modality, the charge box and the value's edit.
void TF_DigitacaoPedidoDetalhe::AplicaFretes() {
    bool visivel = false;
    // Two conditions show the charge: the company uses freight on orders, and the user's employee
    // record allows it. When the first fails the database is not asked. A user without an employee
    // record sees nothing, because the flag stays false on an empty result.
    if (freteNoPedido) {
        db::Query q("Data_Base");
        q.SQL.setText("SELECT NVL(VISUALIZA_FRETE_PEDIDO, 0) FROM MERIX_RH.FUNCIONARIO WHERE USERNAME = USER");
        q.Open();
        visivel = !q.Eof() && q.Fields(0).AsInteger() == 1;
    }
    for (QWidget* w : std::initializer_list<QWidget*>{chkCobrarFrete, lblValorFrete, edtValorFrete}) w->setVisible(visivel);
    db::Query& m = H();
    // The page can be made while the header is closed, when there is no order to take the modality
    // from. For an open header the lookup is set by hand to the order's code.
    if (m.Active()) dblkModalidadeFrete->setKeyValue(m.FieldByName("CODIGO_MODALIDADE_FRETE").AsVariant());
    // An empty freteCobrancaLivre means that no rule has been set since the last enabling pass, so
    // the box stays as that pass left it. A set value, true or false, wins over the pass.
    if (freteCobrancaLivre) chkCobrarFrete->setEnabled(*freteCobrancaLivre);
    if (m.Active()) cxDBCheckBox1PropertiesChange();
}

void TF_DigitacaoPedidoDetalhe::CriaExportacao() {
    Ui::TF_DigitacaoPedidoDetalhe_Exportacao tela;
    tela.setupUi(Tab_Exp);
    DBEdit14 = tela.DBEdit14; b_porto = tela.b_porto; DBText7 = tela.DBText7;
    DBEdit14->setDataSource(Lista->DS_MainTable);
    DBEdit14->setDataField("SEQUENCIAL_PORTO");
    DBText7->setDataSource(Lista->DS_MainTable);
    DBText7->setDataField("DESCRICAO_PORTO");
    DBEdit14->OnKeyDown = [this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && b_porto->isEnabled()) b_porto->click();
    };
    DBEdit14->OnExit = [this] { DBEdit14Exit(); };
    b_porto->OnClick = [this] { b_portoClick(); };
}

void TF_DigitacaoPedidoDetalhe::CriaRemessa() {
    Ui::TF_DigitacaoPedidoDetalhe_Remessa tela;
    tela.setupUi(tabRemessaContaOrdem);
    DBEdit15 = tela.DBEdit15; SpeedButton4 = tela.SpeedButton4; DBText8 = tela.DBText8; DBMemo6 = tela.DBMemo6;
    DBEdit15->setDataSource(Lista->DS_MainTable);
    DBEdit15->setDataField("CODIGO_CLIENTE_REMESSA");
    DBText8->setDataSource(Lista->DS_MainTable);
    DBText8->setDataField("RAZAO_CLIENTE_REMESSA");
    // The consignment's note text is stored with the order's other observations, so it is saved
    // through that dataset, while the client code and name above are header fields.
    DBMemo6->setDataSource(Lista->DS_Observacoes);
    DBMemo6->setDataField("OBSERVACAO_NOTA_REMESSA");
    DBEdit15->OnKeyDown = [this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) SpeedButton4->click();
    };
    DBEdit15->OnExit = [this] { DBEdit15Exit(); };
    SpeedButton4->OnClick = [this] { SpeedButton4Click(); };
}


// FormShow may have opened the history before this page exists, since it needs to know whether
// there are rows to decide if the tab is shown. Binding the grid last gives it the columns first
// and then the rows that are already there.
void TF_DigitacaoPedidoDetalhe::CriaHistoricoReentrega() {
    Ui::TF_DigitacaoPedidoDetalhe_HistoricoReentrega tela;
    tela.setupUi(TbS_HistoricoReentrega);
    gridHistoricoReentrega = tela.gridHistoricoReentrega;
    gridHistoricoReentrega->addColumn("ROMANEIO", QStringLiteral("Romaneio"));
    gridHistoricoReentrega->addColumn("ID_BOLETIM_OCORRENCIA_DEV", QStringLiteral("Boletim Ocorrência"));
    gridHistoricoReentrega->addColumn("MOTIVO_OCORRENCIA", QStringLiteral("Motivo"));
    gridHistoricoReentrega->addColumn("OBSERVACAO", QStringLiteral("Observação"));
    gridHistoricoReentrega->addColumn("USUARIO", QStringLiteral("Usuário"));
    gridHistoricoReentrega->addColumn("DATA", QStringLiteral("Data"));
    gridHistoricoReentrega->setDataSource(DS_HistoricoReentrega);
}

// Enables or disables the whole window and remembers the choice for pages made later. The blanket
// pass also reaches the agent and client search buttons, which have rules of their own, so these
// are applied again at the end. The freight rule of the order before is dropped, and whoever needs
// it must set it after this call.
void TF_DigitacaoPedidoDetalhe::HabilitaTela(bool habilitado) {
    controlesHabilitados = habilitado;
    freteCobrancaLivre.reset();
    U_MERIX::HabilitaControles(this, habilitado);
    LiberaBuscasAgenteCliente(buscaAgenteLivre, buscaClienteLivre);
}

// Keeps the two wishes apart from what the buttons show: a button is on when its search is allowed
// and the window is enabled. With cliente true while the window is disabled, B_Cliente stays off
// but the wish is kept, and HabilitaTela(true) turns it on without the caller asking again.
void TF_DigitacaoPedidoDetalhe::LiberaBuscasAgenteCliente(bool agente, bool cliente) {
    buscaAgenteLivre = agente;
    buscaClienteLivre = cliente;
    b_representante->setEnabled(agente && controlesHabilitados);
    B_Cliente->setEnabled(cliente && controlesHabilitados);
}

// ---------------------------------------------------------------------------------------------
// Show

namespace {

db::Value config(const char* coluna) { return pedido::item::Configuracao(coluna); }

}  // namespace

// Both queries must follow the same order, so they are closed, given the number and opened
// together. The weight is summed by the database from stored items: an item still being typed and
// not posted is not in it, and the method has to be called again once items change.
void TF_DigitacaoPedidoDetalhe::ReabreItens() {
    db::Query& m = H();
    Q_Item_Pedido.Close();
    Q_Item_Pedido.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(m.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
    Q_Item_Pedido.Open();
    Q_Peso.Close();
    Q_Peso.ParamByName("sequencial_pedido").AsFloat(m.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
    Q_Peso.Open();
}

// Shows the cuts and the optional observation boxes by the list's parameters. It depends on the
// parameters and on the current width, not on the order, so it can be repeated without harm and
// AntecipaLayoutDaLista calls it ahead of a show.
void TF_DigitacaoPedidoDetalhe::MostraCortesObservacoes() {
    db::Query& par = Lista->Q_Parametros;
    auto parametro = [&](const char* c) -> db::Value {
        // A closed or empty parameter set, or one lacking the column, gives a null value, so a
        // missing setting does not stop the show.
        db::Field* f = par.Active() && !par.IsEmpty() ? par.FindField(c) : nullptr;
        return f ? f->AsVariant() : db::Value();
    };
    const bool corte = parametro("CORTE_AUTOMATICO_PEDIDO").asFloat() != 0;
    for (QWidget* w : std::initializer_list<QWidget*>{btnListaCortesProdutos, btnCortarProdutoPedido}) {
        w->setEnabled(corte);
        w->setVisible(corte);
    }
    ListaCortes5->setVisible(corte);
    CortarProduto5->setVisible(corte);
    const bool corpoNota = parametro("PED_EXIBIR_OBS_CORPO").asFloat() == 1;
    const bool faturamento = parametro("PED_EXIBIR_OBS_FATURAMENTO").asFloat() == 1;
    Paineis->Mostra(gbObsCorpoNota, corpoNota);
    Paineis->Mostra(gbObsFaturamento, faturamento);
    // Two boxes are fixed and two optional, so the width is divided by 2, 3 or 4. At 1200 pixels
    // that gives 600 each with no optional box, 400 with one and 300 with both. The floor of 80
    // keeps the boxes usable when the panel has not been laid out yet and reports a small width.
    const int largura = pnlObservacoes->width() / (2 + int(corpoNota) + int(faturamento));
    for (QWidget* g : std::initializer_list<QWidget*>{gbObsPedido, gbObsCorpoNota, gbObsExpedicao, gbObsFaturamento})
        g->setFixedWidth(std::max(largura, 80));
}

void TF_DigitacaoPedidoDetalhe::AntecipaLayoutDaLista() {
    // What the show sets from the list's parameters and origin, not from the order: set on the
    // spare window too, so that its layout is done ahead and the show, setting the same again,
    // leaves the paint nothing of it to lay out.
    MostraCortesObservacoes();
    pnlOrdem->setVisible(!Lista->vGerarRomaneioPedido);
    Panel_Secao->setVisible(false);
    const bool bo = Lista->origem == "BO";
    gbAdicionaItensBO->setVisible(bo);
    IncluirBoletim5->setVisible(bo);
    IncluirComposicao5->setVisible(bo);
}

// Expects the header open on the order, and already in insert or edit for one that is to be
// changed, since the branches below read that state once. Many steps set the same controls again,
// and the later one wins: moving a step can hand back a control that another has just closed. The
// window may be shown again for another order, so each flag the rules read has to be given its
// starting value here.
void TF_DigitacaoPedidoDetalhe::FormShow() {
    // The settings this show's rules ask for, read once for the show, in one statement.
    pedido::item::ConfiguracaoDaVez configuracao({"MULTI_TABELA_APP_PEDIDO", "CODIGO_PAIS_EMPRESA", "LIMITE_ITENS_PEDIDO",
                                                  "UTILIZA_REPLICACAO_DADOS", "CALCULO_FATURAMENTO", "FORMA_FATURAMENTO",
                                                  "TOTAL_ITENS_NOTA"});
    db::Query& m = H();
    db::Query& par = Lista->Q_Parametros;
    auto parametro = [&](const char* c) -> db::Value {
        db::Field* f = par.Active() && !par.IsEmpty() ? par.FindField(c) : nullptr;
        return f ? f->AsVariant() : db::Value();
    };
    // Both flags are false for an order just being looked at, so the steps for a new and for an
    // edited order are both skipped. An else after alterando therefore covers the new order and
    // the browsed one alike.
    const bool inserindo = m.State() == db::dsInsert;
    const bool alterando = m.State() == db::dsEdit;
    // These two flags tell later steps that a query was already read during this show and need not
    // run again. They must be false at the start, or the rows of the order shown before would be
    // taken for this one's.
    clienteLidoNaMostra = permissaoCreditoLidaNaMostra = false;
    // Clears the three flags when the method is left, by its end or by an exception. Otherwise an
    // aborted show would leave the window believing that it is still being shown.
    struct Mostrando {
        TF_DigitacaoPedidoDetalhe* d;
        ~Mostrando() { d->mostrando = d->clienteLidoNaMostra = d->permissaoCreditoLidaNaMostra = false; }
    } emMostra{this};
    mostrando = true;
    // 1-2
    TF_DetailGrid5::FormShow();
    // The observations are posted along with the order's commit, if they were being edited. On a
    // deletion they are left alone, since a post would write text for an order that is going away.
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
        // Read again for this order, its memos told once of the rows it holds: told of the close
        // too, each memo emptied its text only to take the same text back at the open.
        {
            db::DisableControlsScope pausa(obs);
            obs.Close();
            obs.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(m.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
            obs.Open();
        }
        // The row is put into edit at once so that the memos accept typing. With no row for the
        // order there is nothing to edit, and the dataset stays as it was opened.
        if (!obs.IsEmpty() && obs.State() == db::dsBrowse) obs.Edit();
    }
    // 6-7
    ValidaIndiceDolar();
    // Starting values for this show. An earlier use may have left others behind: FormCloseQuery
    // sets GravandoPedido to true and HabilitaCamposSituacao turns exibeMensagem off for an order
    // that is not open.
    vExigeInfPedidoCompraXML = 0;
    vExigeInfQtdeAuxiliar = 0;
    GravandoPedido = false;
    permiteFechar = true;
    exibeMensagem = true;
    // 8
    auto aplicaTabelaLista = [&] {
        const std::string tipo = m.FieldByName("TIPO_QTDE_NEGOCIADA").AsString();
        const double variacao = m.FieldByName("VARIACAO_UNIDADE_VENDIDA").AsFloat();
        // The negotiated quantity counts by product mix for type "P" and by item for type "I", and
        // in both cases just when the unit variation is exactly 1. Type "P" with variation 1 gives
        // true and false, type "I" gives false and true, and type "P" with variation 0 gives false
        // for both. The flags live in the list, so each show has to write both.
        Lista->vExibirQtdeNegociadaMixProduto = tipo == "P" && variacao == 1;
        Lista->vQtdeNegociadaPorItem = tipo == "I" && variacao == 1;
    };
    aplicaTabelaLista();
    // 9-10
    if (!inserindo) {
        // The client's state is read from its own record to decide on the export tab, which
        // appears for "EX". Further down UFCliente is set again from the header's field.
        UFCliente = U_MERIX::BuscaCampo("MERIX_FIN.CLIENTE", "UF", "CODIGO_CLIENTE", "",
                                        m.FieldByName("CODIGO_CLIENTE").AsVariant())
                        .asString();
        Tab_Exp->setTabVisible(UFCliente == "EX");
    }
    HabilitaAbasCategoria();
    // 12-13
    MostraCortesObservacoes();
    // 14-15
    const db::Value empresa = m.FieldByName("CODIGO_EMPRESA").AsVariant();
    {
        // The company's four order parameters, from its one row.
        db::Query q("Data_Base");
        q.SQL.setText(
            "SELECT PERCENTUAL_FRETE_PEDIDO, FILTRO_CATEGORIA_PEDIDO, FILTRO_DIGITACAO_PEDIDO, COTA_ESTOQUE_SEGMENTAR"
            " FROM MERIX_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :1");
        q.ParamByName("1").AsString(empresa.asString());
        q.Open();
        // A company without a parameter row gives null for the four values instead of a failed
        // read. The index follows the column order of the SELECT, so a column added in the middle
        // shifts the ones after it.
        auto parametroEmpresa = [&](int i) { return q.Eof() ? db::Value() : q.Fields(i).AsVariant(); };
        vPercentualFretePedido = parametroEmpresa(0).asFloat();
        const db::Value filtroCategoria = parametroEmpresa(1);
        vFiltroCategoriaVenda = filtroCategoria.isNull() ? 0 : int(filtroCategoria.asFloat());
        vFiltro_digitacao_pedido = parametroEmpresa(2).asString();
        vCota_Estoque_Segmentar = parametroEmpresa(3).asString();
    }
    Paineis->Mostra(Panel_EquipeVenda, vFiltro_digitacao_pedido == "E");
    // The first field is the sales team when its panel is in use, otherwise the agent. isVisibleTo
    // asks whether the panel would be visible once the window is, which gives the right answer
    // even when the window is not yet on screen; isVisible would say no at that point.
    QWidget* ativo = Panel_EquipeVenda->isVisibleTo(this) ? static_cast<QWidget*>(dbEquipeVenda) : DBEdit1;
    if (ativo->isEnabled()) ativo->setFocus(Qt::OtherFocusReason);
    // 16
    limite_itens_pedido = int(config("LIMITE_ITENS_PEDIDO").asFloat());
    Paineis->Mostra(pnlNumeroReservado, false);
    vUtilizaReplicacaoDados = config("UTILIZA_REPLICACAO_DADOS");
    // A missing setting is stored as 0, so later code can compare the value without testing for
    // null.
    if (vUtilizaReplicacaoDados.isNull()) vUtilizaReplicacaoDados = db::Value(int64_t(0));
    vUtilizaLimiteCreditoRpl = parametro("UTILIZA_LIMITE_CREDITO_RPL");
    // 17
    vcodClienteAntigo = m.FieldByName("CODIGO_ENTIDADE_CLIENTE").AsFloat();
    if (!inserindo) UFCliente = m.FieldByName("UF_CLIENTE").AsString();
    pnlOrdem->setVisible(!Lista->vGerarRomaneioPedido);
    // 18
    modifica_item = Agente_OK = Cliente_OK = Categoria_OK = TabelaPreco_OK = CondicaoPagamento_OK =
        EspeciePagamento_OK = Secao_OK = false;
    // The checks above start as not passed and wait for the field exits. These two start as passed
    // because they concern just some orders: the return invoice is set back below when the order
    // has one, and the expected quantity in AtualizaQuadroMix when its box is shown.
    NotaDevolucao_Ok = QuantidadePrevista_OK = true;
    // With layout 3 the delivery date counts as not yet checked, so it has to be validated before
    // it is accepted; for other layouts it starts as accepted.
    DataEntrega_OK = parametro("LAYOUT_EXPORTACAO_DADOS").asFloat() != 3;
    // 19-20
    const bool categoriaLivre = m.FieldByName("SITUACAO").AsString() != "F" && m.FieldByName("SEQUENCIAL_PEDIDO_ORIGEM").IsNull();
    // The category is closed for an order in situation "F" and for one made from another order.
    // The edit and its search button are set together, since an open button would let the code be
    // changed past a closed edit.
    pedido::CorHabilitado(DBEdit3, categoriaLivre);
    B_Categoria->setEnabled(categoriaLivre);
    Panel_Secao->setVisible(false);
    // 21
    if (alterando) {
        // Things to read for an order that already exists: discounts, the auxiliary quantity rule,
        // the reserved number, the client and the network's limits. A new order has no client
        // chosen yet and takes the other branch.
        Visualiza_Descontos();
        vExigeInfQtdeAuxiliar = m.FieldByName("INFORMAR_QTDE_AUX_MOV_ESTOQUE").AsInteger();
        ExibeNumeroReservado();
        Q_Cliente.Close();
        Q_Cliente.ParamByName("CODIGO_ENTIDADE").AsVariant(m.FieldByName("CODIGO_ENTIDADE_CLIENTE").AsVariant());
        Q_Cliente.ParamByName("CODIGO_EMPRESA").AsVariant(empresa);
        Q_Cliente.Open();
        // Tells the later steps of this show that Q_Cliente already holds this order's client. It
        // must be set after the open, so that a failed read does not leave the claim behind.
        clienteLidoNaMostra = true;
        // "D" labels the limit as one for the day; another value, or a client that was not found,
        // labels it as one for the order.
        Label20->setText(!Q_Cliente.IsEmpty() && Q_Cliente.FieldByName("TIPO_LIMITE_PEDIDO").AsString() == "D"
                             ? QStringLiteral("Limite p/ Dia")
                             : QStringLiteral("Limite p/ Pedido"));
        ExibeLimitesRede();
    } else {
        TabSheet1->setTabVisible(false);
        tabRemessaContaOrdem->setTabVisible(false);
    }
    // 22: the delivery page reads its place list when it is made.
    if (PaginasEntrega->Construida(TbS_Local)) AplicaLocalEntrega();
    // 23
    vExecutouAtualizacaoLimiteCredCliente = false;
    AtualizaCreditoCliente();
    // 24
    ReabreItens();
    // From here the handlers that test sair, such as that of CheckBox1, act again. A previous
    // closing had silenced them, and they stay silent until credit and items belong to the new
    // order.
    sair = false;
    // 25
    if (alterando) {
        // Counts the client's payment species that the payment condition allows. A COUNT without
        // grouping returns one row even when nothing matches, so the value can be read without an
        // Eof test.
        db::Query q("Data_Base");
        q.SQL.setText(
            "SELECT COUNT(*) FROM MERIX_FIN.ESPECIE_COBRANCA_CLIENTE C WHERE C.CODIGO_CLIENTE = :CLIENTE"
            " AND MERIX_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(C.ID_ESPECIE_COBRANCA, :CONDICAO) = 1");
        q.ParamByName("CLIENTE").AsVariant(m.FieldByName("CODIGO_CLIENTE").AsVariant());
        q.ParamByName("CONDICAO").AsVariant(m.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").AsVariant());
        q.Open();
        // Kept here just as yes or no: a count of 3 becomes 1. HabilitaCamposSituacao stores the
        // plain count in the same member, so the meaning of a value depends on which of the two
        // ran last.
        especie_pagamento_cliente = q.Fields(0).AsInteger() > 0 ? 1 : 0;
    }
    // 26
    pedido::MarcaSemEvento(CheckBox1, !m.FieldByName("DATA_ENTREGA").IsNull());
    // The box was set without its event, so the date's enabling, which the event would have done,
    // is called by hand.
    HabilitaDataEntrega();
    // 27
    btnHabilitaPedido->setEnabled(m.FieldByName("SITUACAO_SINTEGRA").AsString() == "N");
    txtSituacaoConsultaSefaz->setText(QString::fromStdString(m.FieldByName("DESCRICAO_SITUACAO_SINTEGRA").AsString()));
    // 28
    // The user's permission to see the charge is read with the freight page.
    freteNoPedido = parametro("UTILIZA_FRETE_PEDIDO").asFloat() == 1;
    // When the freight page is not made yet there is nothing to set, and its callback will call
    // AplicaFretes on making it. When it exists from an earlier order, it has to be brought to
    // this order here.
    if (chkCobrarFrete) AplicaFretes();
    // 29
    if (config("CALCULO_FATURAMENTO").asString() != "METODO_C") BotoesItens();
    // 30-31
    RepresentanteConectado();
    TabFretes->setTabVisible(true);
    // Comes after RepresentanteConectado because both set the agent's edit and the searches, and
    // the rules for an existing and a new order have the last word. On an existing order both
    // edits and both searches are closed.
    if (alterando) {
        for (ui::TDBEdit* e : {DBEdit1, DBEdit4}) pedido::CorHabilitado(e, false);
        LiberaBuscasAgenteCliente(false, false);
    } else if (inserindo) {
        for (ui::TDBEdit* e : {DBEdit1, DBEdit4}) pedido::CorHabilitado(e, true);
        // The agent search is closed just for a representative who types the order under filter
        // "E" and is of neither type "S" nor "G". Type "S" gives true, and so does a user who is
        // not a representative, whatever the filter. The client search is open for a new order.
        LiberaBuscasAgenteCliente(
            !(vFiltro_digitacao_pedido == "E" && vRepresentanteDigitando && vTipoRepresentante != "S" && vTipoRepresentante != "G"),
            true);
    }
    // 32
    B_Altera->setEnabled(true);
    const bool bo = Lista->origem == "BO";
    gbAdicionaItensBO->setVisible(bo);
    IncluirBoletim5->setVisible(bo);
    IncluirComposicao5->setVisible(bo);
    // The box for adding items of a return report needs three things at once: the window opened
    // from "BO", the header being edited and the order not yet "Faturado".
    U_MERIX::HabilitaControles(gbAdicionaItensBO, bo && editando() && m.FieldByName("SITUACAO_PED").AsString() != "Faturado");
    for (auto& c : cxGridItens->Columns())
        if (c.FieldName == "QUANTIDADE_EXPEDIDO") c.Visible = bo;
    // 33
    try {
        // If the query for this rule fails, the box is hidden and the show goes on: an optional
        // consultation must not keep the clerk from opening the order.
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
    Paineis->Mostra(pnlNotaDevolucao, devolucao);
    // An order with a return invoice starts with the invoice unchecked; without one the check
    // counts as passed, since the field is not shown.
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
        db::Query q("Data_Base");
        q.SQL.setText("SELECT NVL(PERMITE_LIBERAR_PRECO_VENDA, 0) FROM MERIX_RH.FUNCIONARIO WHERE USERNAME = USER");
        q.Open();
        // A user without an employee record gets no right to release prices, since the empty
        // result counts as no.
        vPERMITE_LIBERAR_PRECO_VENDA = !q.Eof() && q.Fields(0).AsInteger() == 1;
    }
    const bool variacao = m.FieldByName("VARIACAO_UNIDADE_VENDIDA").AsFloat() > 0;
    for (auto& c : cxGridItens->Columns())
        if (c.FieldName == "QUANTIDADE_ITEM_FATOR" || c.FieldName == "PRECO_MINIMO") c.Visible = variacao;
    // The caption of B_FecharPedido serves as the state here: "&Fechar" means that the order is
    // open. AtualizaQuadroMix has just set it from FECHADO, so this test must stay after that
    // call, or it would read the caption of the order shown before.
    btnLiberarPrecoVenda->setEnabled(B_FecharPedido->text() == QStringLiteral("&Fechar") &&
                                     m.FieldByName("SEQUENCIAL_PEDIDO_ORIGEM").IsNull());
    btnLiberarPrecoVenda->setVisible(vPERMITE_LIBERAR_PRECO_VENDA);
    // The items' minimum prices were read with the items (24): nothing read since changes them.
    // 41
    const bool distribuicao = m.FieldByName("DISTRIBUICAO_REDE").AsInteger() == 1;
    pedido::MarcaSemEvento(ckbDistribuicaoRede, distribuicao);
    // The distribution is read just for an order that uses it. For others the query keeps what it
    // had, which does no harm because the tab is hidden below.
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
    // Sets the lookup again because ModalidadeFretePadrao may have changed the order's modality.
    // When the page is not made yet the pointer is null, and AplicaFretes will set the same value
    // later.
    if (dblkModalidadeFrete) dblkModalidadeFrete->setKeyValue(m.FieldByName("CODIGO_MODALIDADE_FRETE").AsVariant());
    dblkModalidadeFreteCloseUp();
    AjustaAlturaPaineis();
    // 43
    // The credit's open read the permission in this show already (for the current company).
    if (!permissaoCreditoLidaNaMostra || !Q_ValidaBotaoSolicitaCredito.Active()) {
        // Read again just when this show has not done it yet or the query has been closed. The
        // close comes first so that the new company parameter takes effect at the open.
        Q_ValidaBotaoSolicitaCredito.Close();
        Q_ValidaBotaoSolicitaCredito.ParamByName("CODIGO_EMPRESA").AsFloat(U_MERIX::EmpresaAtual());
        Q_ValidaBotaoSolicitaCredito.Open();
    }
    permissaoCreditoLidaNaMostra = false;
    // An empty result counts as control off and no permission, so the fields are read just when
    // there is a row to read.
    const bool controle = !Q_ValidaBotaoSolicitaCredito.IsEmpty() &&
                          Q_ValidaBotaoSolicitaCredito.FieldByName("ATIVAR_CONTROLE_ANALI_CREDITO").AsInteger() == 1;
    const bool podeSolicitar = !Q_ValidaBotaoSolicitaCredito.IsEmpty() &&
                               Q_ValidaBotaoSolicitaCredito.FieldByName("SOLICITAR_CREDITO").AsInteger() == 1;
    B_SolicitaCredito->setToolTip(podeSolicitar ? QStringLiteral("Criar Solicitação de Crédito")
                                                : QStringLiteral("Você não possui permissão para Solicitar Crédito!"));
    // An outside analyst's client (its logo shown) is never offered our request.
    B_SolicitaCredito->setVisible(controle && !pnlLogoAnaliseCredito->isVisibleTo(this));
    // The button can be visible and still disabled: a user without the permission sees it greyed
    // with the reason in its hint, as set above. On a closed order it is disabled for everyone.
    B_SolicitaCredito->setEnabled(m.FieldByName("FECHADO").AsInteger() != 1 && podeSolicitar);
    // 44
    if (parametro("BUSCA_ESPECIE_COBRANCA_VENDA").asFloat() == 1) {
        // Stands after HabilitaCamposSituacao, which closes the species under this setting just
        // for an open order that already has one. An order with no species yet would otherwise
        // keep the field that the general enabling opened.
        pedido::CorHabilitado(DBEdit11, false);
        B_EspeciePagamento->setEnabled(false);
    }
    // 45
    if (PedidoOrigemSemNotaAutorizada()) {
        // Reopens the client's order number after the enabling rules above may have closed it.
        // Both properties are set because CorHabilitado closes an edit by both, and undoing one
        // alone would leave it unusable.
        DBEdit12->setEnabled(true);
        DBEdit12->setReadOnly(false);
    }
    // 46
    // The tab change's handling, as turning to the delivery tab and back gave it, without making
    // the delivery page there: it is made when the clerk turns to it.
    if (PageControl1->ActivePage() != Tab_Produto) PageControl1->setActivePage(Tab_Produto);
    else if (Tab_LocalEntrega->TabVisible()) PageControl1Change();
    pnlSituacaoPagamento->setVisible(m.FieldByName("TIPO_ESPECIE_COBRANCA").AsString() == "CT");
    AjustaPainelSituacaoCliente();
    vValidarCotaEstoqueComercial = m.FieldByName("UTILIZA_COTA_ESTOQUE").AsInteger() == 1;
    // 47
    PgC_LocalEntrega->setActivePage(TbS_Local);
    TbS_HistoricoReentrega->setTabVisible(false);
    // The history tab appears when the order is marked as redelivered and has at least one row;
    // the mark alone does not show an empty tab. It was hidden just above, so nothing stays
    // visible from the order shown before.
    if (m.FieldByName("REENTREGA").AsInteger() == 1) {
        Q_HistoricoReentrega.Close();
        Q_HistoricoReentrega.Open();
        if (!Q_HistoricoReentrega.IsEmpty()) {
            TbS_HistoricoReentrega->setTabVisible(true);
            if (gridHistoricoReentrega) gridHistoricoReentrega->setVisible(true);
        }
    }
    // Transfer orders last: they freeze whatever the steps above enabled.
    BloqueiaPedidoTransferencia();
}

// Chooses one of three states for the item buttons. aberto allows adding and changing, fechado
// stops adding and deleting, and reFaturamento allows changing and deleting but no new items.
// fechado leaves B_Altera as it is, so that an item can still be opened. FormShow skips this
// method when CALCULO_FATURAMENTO is "METODO_C".
void TF_DigitacaoPedidoDetalhe::BotoesItens() {
    db::Query& m = H();
    const std::string origem = Lista->origem;
    const std::string forma = config("FORMA_FATURAMENTO").asString();
    auto aberto = [&] {
        B_Adiciona->setEnabled(true);
        B_Altera->setEnabled(true);
        // Deletion goes by the shipped quantity of the item the cursor is on: 0 allows it and 5
        // stops it. With no items, or no such column, deletion counts as allowed.
        const bool semExpedicao = Q_Item_Pedido.Active() && !Q_Item_Pedido.IsEmpty() && Q_Item_Pedido.FindField("EXPEDIDO")
                                      ? Q_Item_Pedido.FieldByName("EXPEDIDO").AsFloat() <= 0
                                      : true;
        B_Exclui->setEnabled(semExpedicao);
    };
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
    // The tests run from the strongest bar down, so their order is part of the rule. An order
    // already re-invoiced and opened from "CA" stops at the second test and is closed, though "CA"
    // alone would open it. The same order opened from "BO" passes that test and reaches
    // reFaturamento.
    if (forma != "R") {
        if (m.FieldByName("CONDICAO_PEDIDO").AsString() == "FATURADO") fechado();
        else if (refaturado && origem != "BO") fechado();
        else if (origem == "CA") aberto();
        else if (origem == "BO") reFaturamento();
        else fechado();
    } else {
        // For form "R" the seal and the shipping mode decide. From "CA", an order without a seal
        // is open. With a seal it falls to the next test: shipping mode 1 opens it if it is
        // neither invoiced nor re-invoiced, and mode 0 closes it. An invoiced order from "BO"
        // fails the three tests and is closed.
        if (origem == "BO" && !faturado) reFaturamento();
        else if (m.FieldByName("NUMERO_LACRE").IsNull() && origem == "CA") aberto();
        else if (m.FieldByName("MODO_EMBARQUE").AsFloat() > 0 && !faturado && !refaturado) aberto();
        else fechado();
    }
}

// Finds whether the session's user is a representative, by joining the employee to the
// representative through the shared entity, and sets the agent's fields by it. It needs
// vFiltro_digitacao_pedido, so the company's parameters must have been read before. The type is
// left empty for a user who is not a representative.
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
    // Here an order counts as open when it is not invoiced, not cancelled and not re-invoiced.
    // FECHADO plays no part in this test, unlike in HabilitaCamposSituacao, which runs later.
    const bool aberto =
        condicao != "FATURADO" && condicao != "CANCELADO" && m.FieldByName("PEDIDO_REFATURADO").AsInteger() != 1;
    const bool inserindo = m.State() == db::dsInsert;
    if (vRepresentanteDigitando) {
        vCodigoRepresentanteConectado = q.FieldByName("ID_ENTIDADE").AsFloat();
        // A new order is given to the representative who types it. An existing order keeps its own
        // agent, since opening it must not hand it to someone else.
        if (inserindo) {
            m.FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").AsFloat(vCodigoRepresentanteConectado);
            m.FieldByName("CODIGO_REPRESENTANTE").AsVariant(q.FieldByName("CODIGO_REPRESENTANTE").AsVariant());
            m.FieldByName("NOME_FANTASIA_REPRESENTANTE").AsVariant(q.FieldByName("FANTASIA").AsVariant());
            m.FieldByName("FORMA_PEDIDO").AsVariant(q.FieldByName("VENDA_PADRAO").AsVariant());
            // The default team is offered just while the order has none and the filter is by team,
            // so a team already chosen is not overwritten. The exit handler is called by hand
            // because setting a field from code does not pass through leaving the edit.
            if (m.FieldByName("CODIGO_EQUIPE_VENDA").IsNull() && vFiltro_digitacao_pedido == "E") {
                const std::string equipe = EquipeVendaPadrao(q.FieldByName("CODIGO_REPRESENTANTE").AsFloat());
                if (!equipe.empty()) m.FieldByName("CODIGO_EQUIPE_VENDA").AsString(equipe);
                dbEquipeVendaExit();
            }
        }
        // Under the team filter the code cannot be typed by a representative, and types "S" and
        // "G" change the agent through the search alone. The client's half of the setting is
        // passed on unchanged, since this rule says nothing about it.
        if (vFiltro_digitacao_pedido == "E" && aberto) {
            pedido::CorHabilitado(DBEdit1, false);
            LiberaBuscasAgenteCliente(vTipoRepresentante == "S" || vTipoRepresentante == "G", buscaClienteLivre);
        }
    } else {
        // A user who is not a representative starts a new order with the agent blank, so that one
        // has to be chosen, and may choose freely while the order is open.
        if (inserindo) {
            m.FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").Clear();
            m.FieldByName("NOME_FANTASIA_REPRESENTANTE").Clear();
            m.FieldByName("CODIGO_REPRESENTANTE").Clear();
            m.FieldByName("FORMA_PEDIDO").Clear();
        }
        if (aberto) {
            pedido::CorHabilitado(DBEdit1, true);
            LiberaBuscasAgenteCliente(true, buscaClienteLivre);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Activation and closing

void TF_DigitacaoPedidoDetalhe::FormActivate() {
    db::Query& m = H();
    // Each activation repeats this check, so it leaves as early as it can: on a new order, on one
    // without a species, and when the parameters are missing or the species is not chosen by hand.
    if (!m.Active() || m.State() == db::dsInsert) return;
    const db::Value especie = m.FieldByName("ID_ESPECIE_COBRANCA").AsVariant();
    if (especie.isNull() || Lista->Q_Parametros.IsEmpty()) return;
    db::Field* busca = Lista->Q_Parametros.FindField("BUSCA_ESPECIE_COBRANCA_VENDA");
    if (busca && busca->AsFloat() != 0) return;
    const db::Value cliente = m.FieldByName("CODIGO_CLIENTE").AsVariant();
    db::Query q("Data_Base");
    // One pass brings two numbers: how many species the client has on its list and how many of
    // them are the order's. A list of three without the order's species gives 3 and 0. NVL is
    // there because the SUM over an empty list is null.
    q.SQL.setText("SELECT COUNT(*), NVL(SUM(CASE WHEN ID_ESPECIE_COBRANCA = :ESPECIE THEN 1 ELSE 0 END), 0)"
                  " FROM MERIX_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = :CLIENTE");
    q.ParamByName("ESPECIE").AsVariant(especie);
    q.ParamByName("CLIENTE").AsVariant(cliente);
    q.Open();
    bool permitida;
    // An empty list on the client does not forbid everything: the representative's list decides
    // instead. Once the client has a list of its own, the representative's is not consulted.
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
    // A refused species opens its own field and moves the focus there, so that the clerk can
    // correct it at once, whatever the earlier rules had closed. Abort then ends the activation
    // without another message.
    if (!permitida) {
        ui::Messages::MessageDlg("Essa Espécie Cobrança não é autorizada para este Cliente!", ui::MsgDlgType::mtError, ui::mbOK);
        pedido::CorHabilitado(DBEdit11, true);
        if (DBEdit11->isVisible()) DBEdit11->setFocus();
        B_EspeciePagamento->setEnabled(true);
        ui::Abort();
    }
}

// canClose comes in from the caller and is changed just to refuse or to answer for a closed order;
// a plain return leaves it as it came. A refusal can come from the automatic closing, the minimum
// value, the client's order check, permiteFechar, the question about unpriced items or the base
// class, in that order.
void TF_DigitacaoPedidoDetalhe::FormCloseQuery(bool& canClose) {
    sair = true;
    GravandoPedido = true;
    db::Query& m = H();
    // fechandoJanela keeps the automatic closing from starting a second time if its own work leads
    // back to this method. An order already closed does not need it.
    if (m.Active() && m.FieldByName("FECHADO").AsInteger() != 1 && !fechandoJanela) {
        // An order on a loading list is closed when the window ends.
        fechandoJanela = true;
        // Resets the guard on the way out, including through an exception. Left at true, it would
        // keep later attempts to close the window from running the automatic closing.
        struct Limpa {
            bool& f;
            ~Limpa() { f = false; }
        } limpa{fechandoJanela};
        try {
            // An EAbort means that the check refused, and the window stays. Other exceptions are
            // not caught here and go on to the caller.
            ValidaFecharAutomatico();
        } catch (const ui::EAbort&) {
            canClose = false;
            return;
        }
    }
    // FECHADO is read again because the automatic closing above may just have changed it. An order
    // that is closed now skips the checks meant for open ones.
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
        // A half-typed item is given up first, since the loop below has to move the cursor through
        // the items.
        if (Q_Item_Pedido.State() != db::dsBrowse) Q_Item_Pedido.Cancel();
        bool zerado = false;
        // Stops once an unpriced item is found: with prices 10, 0 and 5 the third is not looked
        // at. A negative price counts as unpriced too. The cursor is left where the search ended.
        for (Q_Item_Pedido.First(); !Q_Item_Pedido.Eof() && !zerado; Q_Item_Pedido.Next())
            zerado = Q_Item_Pedido.FieldByName("VALOR_UNITARIO").AsFloat() <= 0;
        if (zerado) {
            if (ui::Messages::MessageDlg("Há produto(s) com valor unitário zerado! Se abandonar a tela seu pedido será "
                                         "excluído. Deseja continuar?",
                                         ui::MsgDlgType::mtConfirmation, ui::mbYesNo) != ui::mrYes) {
                canClose = false;
                return;
            }
            // The rows that refer to the order go before the order itself, so that a foreign key
            // to it does not stop the last DELETE. The COMMIT is inside the block: the deletion is
            // final at once, and other changes pending in the same session are committed with it.
            // If one of the statements fails, the COMMIT is not reached.
            db::Query q("Data_Base");
            q.SQL.setText(
                "BEGIN DELETE FROM MERIX_VEN.BOLETIM_PEDIDO_REFATURADO WHERE SEQUENCIAL_PEDIDO = :P;"
                " DELETE FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P;"
                " DELETE FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P; COMMIT; END;");
            q.ParamByName("P").AsFloat(m.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
            q.ExecSQL();
            // The order's row is gone from the database, so the pending edit is cancelled; a later
            // post would try to update a row that no longer exists. The return leaves canClose as
            // received and skips the base class's question about saving.
            if (editando()) m.Cancel();
            return;
        }
    }
    // The base class's handling is skipped for orders that HabilitaCamposSituacao found not open
    // and not allowed to save observations, since the clerk has nothing to save there.
    if (exibeMensagem) TDetalheBase::FormCloseQuery(canClose);
}

void TF_DigitacaoPedidoDetalhe::FormClose() {
    const std::string origem = Lista->origem;
    // Opens the agent and client fields again for an order from "CA", so that a window kept for
    // another use does not start with them closed. LiberaBuscasAgenteCliente still holds the
    // buttons back while the window as a whole is disabled.
    if (origem == "CA") {
        sair = true;
        for (QWidget* w : std::initializer_list<QWidget*>{DBEdit1, DBEdit4}) w->setEnabled(true);
        LiberaBuscasAgenteCliente(true, true);
    } else if (origem == "BO") {
        sair = true;
    }
}

// ---------------------------------------------------------------------------------------------
// State and colour

bool TF_DigitacaoPedidoDetalhe::ativaConsultaSEFAZ() const {
    return ativaConsultaSEFAZ(H().FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").AsFloat());
}

// An order without a category is allowed the consultation. A category with the setting empty
// counts as 1 and is allowed too, while one set to 0, or a category that is not found, is not.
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

void TF_DigitacaoPedidoDetalhe::atualizaCorSituacaoPedido() {
    const std::string s = H().FieldByName("SITUACAO_PED").AsString();
    QColor c = pedido::CorSituacaoDetalhe(s);
    // A state without a colour of its own keeps the one already shown. An unchanged colour also
    // returns early below, which spares the repaint when the state is refreshed often.
    if (!c.isValid()) return;
    QPalette p = txtSituacaoPedido->palette();
    if (p.color(QPalette::Window) == c) return;
    p.setColor(QPalette::Window, c);
    txtSituacaoPedido->setPalette(p);
}

// Takes the order's state as the database now reckons it and writes it into the header just while
// that is being edited, since a field cannot be set in browse. Colour and enabling are refreshed
// in both cases, from whatever the header holds by then.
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

// The last word on what may be edited, by origin, state and the link to another order.
// HabilitaTela sets the whole window at once, so it comes first in each branch and the exceptions
// follow. A new rule placed before that call would be lost.
void TF_DigitacaoPedidoDetalhe::HabilitaCamposSituacao() {
    db::Query& m = H();
    const std::string origem = Lista->origem;
    // From an origin other than "CA" and "BO" the order is there to be looked at: leaving and the
    // payment's situation are what this branch gives back.
    if (origem != "CA" && origem != "BO") {
        HabilitaTela(false);
        B_Sair->setEnabled(true);
        btnSituacaoPagamento->setEnabled(true);
        return;
    }
    const std::string condicao = m.FieldByName("CONDICAO_PEDIDO").AsString();
    // Four conditions make an order open: not closed, not invoiced, not cancelled and not
    // re-invoiced. The last is waived for "BO", so a re-invoiced order is open from there and
    // closed from "CA".
    const bool aberto = m.FieldByName("FECHADO").AsInteger() != 1 && condicao != "FATURADO" && condicao != "CANCELADO" &&
                        (m.FieldByName("PEDIDO_REFATURADO").AsInteger() != 1 || origem == "BO");
    const bool comOrigem = !m.FieldByName("SEQUENCIAL_PEDIDO_ORIGEM").IsNull();
    const bool insere = m.State() == db::dsInsert;
    const bool distribuicao = m.FieldByName("DISTRIBUICAO_REDE").AsInteger() == 1;
    auto colunasDistribuicao = [&](bool editavel) {
        // The choice is kept in a member because the distribution page may not exist yet; its
        // builder takes the value from there.
        distribuicaoEditavel = editavel ? 1 : 0;
        if (!gridDistribuicaoRede) return;  // its page takes it when made
        // The store band only: the item's quantity beside it is not the row's to write.
        for (auto& c : gridDistribuicaoRede->Columns())
            if (c.Band == 1) c.ReadOnly = !editavel;
    };
    if (aberto) {
        B_FecharPedido->setText(QStringLiteral("&Fechar"));
        // An order made from another is not opened as a whole: its controls keep the state they
        // had, and the end of this method gives back the delivery date alone.
        if (!comOrigem) HabilitaTela(true);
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
            HabilitaTela(false);
            // Disabling the window reaches the grid too; it is turned on again so that the items
            // of a closed order can still be scrolled and looked through.
            cxGridItens->setEnabled(true);
            btnSituacaoPagamento->setEnabled(true);
        }
        B_Sair->setEnabled(true);
        // Reopening is barred for an invoiced order and, when cancelled, allowed just for one with
        // network distribution. A closed order that is neither invoiced nor cancelled can be
        // reopened.
        B_FecharPedido->setEnabled(condicao == "CANCELADO" ? distribuicao : condicao != "FATURADO");
        // An order that is not open has nothing to save, so the closing question is switched off;
        // it comes back on just below if the observations may be changed.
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
        // Here the count itself is kept, and exactly 1 has a meaning: with a single permitted
        // species there is nothing to choose and the field is closed. With 0 or 3 the field is
        // opened, unless the order comes from another or the setting takes the species from
        // elsewhere.
        especie_pagamento_cliente = q.Fields(0).AsInteger();
        bool livre = false;
        if (especie_pagamento_cliente != 1 && !comOrigem) {
            db::Field* busca = Lista->Q_Parametros.Active() ? Lista->Q_Parametros.FindField("BUSCA_ESPECIE_COBRANCA_VENDA") : nullptr;
            livre = !busca || busca->AsFloat() == 0;
        }
        pedido::CorHabilitado(DBEdit11, livre);
        B_EspeciePagamento->setEnabled(livre);
    }
    // Runs last so that the enabling above cannot undo it. An order made from another cannot be
    // closed or reopened from here, but its delivery date stays open to change until it is
    // invoiced.
    if (comOrigem) {
        B_FecharPedido->setEnabled(false);
        if (condicao != "FATURADO") {
            CheckBox1->setChecked(!m.FieldByName("DATA_ENTREGA").IsNull());
            pnlDataEntrega->setEnabled(true);
            VuzuzeDBDateTimeEdit1->setEnabled(true);
        }
    }
}

// Besides the box, this keeps QuantidadePrevista_OK and the caption of B_FecharPedido in step with
// the order. The box is for orders that negotiate by product mix and were not made from another
// order.
void TF_DigitacaoPedidoDetalhe::AtualizaQuadroMix() {
    db::Query& m = H();
    const bool fechado = m.FieldByName("FECHADO").AsInteger() == 1;
    if (m.FieldByName("SEQUENCIAL_PEDIDO_ORIGEM").IsNull())
        gbQtdeNegociadaMixProduto->setVisible(Lista->vExibirQtdeNegociadaMixProduto);
    else
        gbQtdeNegociadaMixProduto->setVisible(false);
    if (gbQtdeNegociadaMixProduto->isVisibleTo(this)) {
        // With the box in use, an expected quantity above 0 is required: 0 leaves the check
        // unpassed. Without the box the check is passed at once, or an order with no such field
        // would be held back by it.
        QuantidadePrevista_OK = m.FieldByName("QUANTIDADE_PREVISTA").AsFloat() > 0;
        if (!fechado) {
            // The calculation works on the items, so it is offered once the order has at least
            // one.
            btnCalcular->setEnabled(Q_Item_Pedido.Active() && !Q_Item_Pedido.IsEmpty());
            pedido::CorHabilitado(edtQuantidadePrevista, true);
        } else {
            btnCalcular->setEnabled(false);
            edtQuantidadePrevista->setReadOnly(true);
            pedido::CorFundo(edtQuantidadePrevista, false);
        }
    } else {
        QuantidadePrevista_OK = true;
    }
    // Set outside the test on the box, since the caption has to follow FECHADO on orders without
    // it as well. FormShow reads this caption right after the call to decide on the price release
    // button.
    B_FecharPedido->setText(fechado ? QStringLiteral("&Reabrir") : QStringLiteral("&Fechar"));
}
