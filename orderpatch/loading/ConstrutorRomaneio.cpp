/*
 * Lets a clerk put sales orders on a loading list (romaneio) and release the list to dispatch, in
 * two variants chosen by tipo_. FormShow opens the candidates in Q_Pedidos; GeraRomaneio creates
 * or picks a list header, and Inclui attaches orders by writing its number into their rows.
 * Q_Pedido_Romaneio shows the attached orders, and removal clears that number again. The text
 * sequencial_romaneio is the shared key: AbreLista, the guards and the header's deletion read it
 * through NumeroRomaneio, so it must be set before them. b_EnviarClick runs the last checks and
 * marks the header as sent.
 */
#include "orderpatch/loading/ConstrutorRomaneio.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <cmath>

#include "framework/C_PesquisaGlobal5.h"
#include "framework/C_ClausulaSQL.h"
#include "framework/Rotinas.h"
#include "framework/Transacao.h"
#include "platform/db/DisplayFormat.h"
#include "framework/U_MERIX.h"
#include "orderpatch/loading/U_DigitacaoPedidoSelecionaRomaneio.h"
#include "orderpatch/orders/dialogs/U_ExpedicaoNovoConsultaClienteSefaz.h"
#include "platform/ui/Messages.h"

namespace {

// Serves twice: as the tooltip of the candidates grid and as the error shown by b_RemoveClick when
// no row of the list is marked.
const char* const kSelecione = "Selecione o(s) pedido(s) mantendo a tecla CTRL pressionada e clicando na linha desejada !";

// Shows a message and returns; a caller that must stop the action calls ui::Abort after it.
void erro(const std::string& t) { ui::Messages::MessageDlg(t, ui::MsgDlgType::mtError, ui::mbOK); }
void aviso(const std::string& t) { ui::Messages::MessageDlg(t, ui::MsgDlgType::mtWarning, ui::mbOK); }

// Cuts the time of day off the server's date number, so 45000.75 gives 45000. The date filter
// starts from the server's day, not the workstation's.
double hoje() { return std::floor(U_MERIX::DataHoraServidor()); }

// Day numbers count from 30 December 1899, so 2 is 1 January 1900. A fraction is floored away
// first, and 2.9 gives the same date.
QDate paraQDate(double dia) { return QDate(1899, 12, 30).addDays(qint64(std::floor(dia))); }
// Inverse of paraQDate for whole days: 1 January 1900 gives 2, with no time part.
double deQDate(const QDate& d) { return double(QDate(1899, 12, 30).daysTo(d)); }

// Formats one key the way ListaChaves writes it in an IN list, so messages and SQL show the same
// digits. The result is also stored in sequencial_romaneio, which NumeroRomaneio turns back into a
// number.
std::string numero(double v) { return romaneio::ListaChaves({v}); }

}  // namespace

// The statements come before the controls because criaControles wraps the AfterOpen handlers that
// criaStatements installs; in the other order the wrapping would be overwritten. The form calls
// lista_ for rights, company, period and checks, so that object has to outlive it.
TConstrutorRomaneio::TConstrutorRomaneio(QWidget* parent, const char* name, romaneio::Construtor tipo,
                                         romaneio::ListaPedidos* lista)
    : TF_Single_Form5(parent, name), tipo_(tipo), lista_(lista) {
    setWindowState(windowState() | Qt::WindowMaximized);
    criaStatements();
    criaControles();
}

TConstrutorRomaneio::~TConstrutorRomaneio() = default;

// Sets SQL texts and dataset events only; no query is opened here. The four candidate queries
// cover region or team, each with and without the delivery date filter, and act as text stores:
// FormShow and B_FiltrarClick copy one of them into Q_Pedidos, which is the one opened and shown.
void TConstrutorRomaneio::criaStatements() {
    using romaneio::SqlCandidatos;
    Q_Pedidos.Name = "Q_Pedidos";
    // Placeholder text; FormShow replaces it with the region or team query before the first open.
    Q_Pedidos.SQL.Add("SELECT * FROM DUAL");
    Q_PedidosRegiao.SQL.setText(SqlCandidatos(tipo_, true, false));
    Q_PedidosEquipe.SQL.setText(SqlCandidatos(tipo_, false, false));
    Q_PedidoRegiaoFiltroData.SQL.setText(SqlCandidatos(tipo_, true, true));
    Q_PedidoEquipeFiltroData.SQL.setText(SqlCandidatos(tipo_, false, true));
    Q_Pedido_Romaneio.Name = "Q_Pedido_Romaneio";
    Q_Pedido_Romaneio.SQL.setText(romaneio::SqlListaRomaneio(tipo_));
    // An aggregate without GROUP BY returns one row even for a list with no orders, so
    // MaiorOrdemCarregamento can read the first field without testing for Eof.
    Q_OrdemCarregamento.SQL.setText("select " + Ticket() +
                                    " max(ordem_carregamento) ordem_carregamento from merix_ven.pedido"
                                    " where sequencial_romaneio = :sequencial_romaneio");
    // Counts the orders of a list whose representative has composition 'R' and is the same entity
    // as the client. GeraRomaneio refuses to add to an existing list when the count is above zero.
    Q_Marchant.SQL.setText("SELECT " + Ticket() +
                           " COUNT(*) QTDE FROM MERIX_VEN.PEDIDO P2"
                           " JOIN MERIX_FIN.REPRESENTANTE R2 ON R2.CODIGO_REPRESENTANTE = P2.CODIGO_REPRESENTANTE"
                           " JOIN MERIX_FIN.TIPO_COMISSAO T2 ON T2.ID_TIPO_COMISSAO = R2.ID_TIPO_COMISSAO"
                           " JOIN MERIX_FIN.CLIENTE C2 ON C2.CODIGO_CLIENTE = P2.CODIGO_CLIENTE"
                           " WHERE T2.COMPOSICAO = 'R' AND R2.ID_ENTIDADE = C2.ID_ENTIDADE"
                           "   AND P2.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO");
    // One order in state E or R is enough to mark the whole list as integrated: orders with P,
    // null and R give 1. The left join keeps orders that have no integration row; they count as
    // 'P', and the company's layout is still read through them.
    Q_VerificaRoteirizacao.SQL.setText(
        "SELECT " + Ticket() +
        " MAX(CASE WHEN NVL(PI.SITUACAO_INTEGRACAO, 'P') IN ('E', 'R') THEN 1 ELSE 0 END) POSSUI_ROTEIRIZACAO,"
        " MAX(NVL(PA.LAYOUT_EXPORTACAO_DADOS, 0)) LAYOUT"
        "  FROM MERIX_VEN.PEDIDO P"
        "  JOIN MERIX_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
        "  LEFT JOIN MERIX_VEN.PEDIDO_INTEGRACAO PI ON PI.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
        " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO");

    // Runs at each open of the candidates, so the two add buttons follow the result after a
    // filter, an add or a removal without the callers setting them.
    Q_Pedidos.AfterOpen = [this](db::Dataset& d) {
        const bool tem = !d.IsEmpty();
        b_Adiciona->setEnabled(tem);
        b_Adiciona_Todos->setEnabled(tem);
    };
    // The order count is taken from a column of the current row, not by walking the list; an empty
    // list has no row to read it from, so the label is blanked.
    Q_Pedido_Romaneio.AfterOpen = [this](db::Dataset& d) {
        const bool tem = !d.IsEmpty();
        Label4->setText(tem ? d.FieldByName("QUANTIDADE_REGISTROS").AsString().c_str() : "");
        b_Remove->setEnabled(tem);
        b_Remove_Todos->setEnabled(tem);
    };
    // Follows the current row of the list: once part of the order has been issued (QDTE_EXPEDIDO
    // above zero), both remove buttons are off. An empty list leaves early because there is no row
    // to read.
    Q_Pedido_Romaneio.AfterScroll = [this](db::Dataset& d) {
        if (d.IsEmpty()) return;
        const bool semLote = d.FieldByName("QDTE_EXPEDIDO").AsFloat() <= 0;
        b_Remove->setEnabled(semLote);
        b_Remove_Todos->setEnabled(semLote);
        const double ordemAtual = d.FieldByName("ORDEM_CARREGAMENTO").AsFloat();
        b_Sobe->setEnabled(ordemAtual != 1);
        // The last position is read from the database at each move of the cursor, since the row
        // itself only knows its own. In a list of five, row 5 cannot go down and row 1 cannot go
        // up; a single order at position 1 can do neither.
        db::Query q("Data_Base");
        q.SQL.Add("select " + Ticket() + " max(ordem_carregamento) ordem from merix_ven.pedido");
        q.SQL.Add(" where sequencial_romaneio = :sequencial_romaneio");
        q.ParamByName("sequencial_romaneio").AsVariant(d.FieldByName("SEQUENCIAL_ROMANEIO").AsVariant());
        q.Open();
        b_Desce->setEnabled(ordemAtual != q.Fields(0).AsFloat());
    };
}

// Builds the controls, lays them out and wires the events last, so handlers cannot run while the
// form is half built. Both builders share this code; tipo_ decides the extra check box, one
// component name and the grid columns.
void TConstrutorRomaneio::criaControles() {
    const bool porPedido = tipo_ == romaneio::Construtor::PorPedido;
    // The component name differs by one capital between the two builders, so a lookup by name has
    // to use the spelling of the right one.
    b_enviar = fw::BotaoBarra(ToolBar1, porPedido ? "b_enviar" : "b_Enviar", QStringLiteral("&Enviar Expedição"), {});
    b_Romaneio = fw::BotaoBarra(ToolBar1, "b_Romaneio", QStringLiteral("Romaneio"), {});
    // Stays off until EntraComLista, as there is no list to send yet.
    b_enviar->setEnabled(false);

    PanelTopo = ui::component<ui::TPanel>(ClientArea, "PanelTopo");
    auto* topo = new QHBoxLayout(PanelTopo);
    // Only the builder by order has this box; FormShow tests the pointer before using it.
    if (porPedido) {
        chkMeusPedidos = ui::component<ui::TCheckBox>(PanelTopo, "chkMeusPedidos");
        chkMeusPedidos->setText(QStringLiteral("Visualizar Somente  meus Pedidos"));
        topo->addWidget(chkMeusPedidos);
    }
    CHK_FiltroData = ui::component<ui::TCheckBox>(PanelTopo, "CHK_FiltroData");
    CHK_FiltroData->setText(QStringLiteral("Data Entrega"));
    EDT_DataInicial = ui::component<QDateEdit>(PanelTopo, "EDT_DataInicial");
    EDT_DataFinal = ui::component<QDateEdit>(PanelTopo, "EDT_DataFinal");
    B_Filtrar = ui::component<ui::TSpeedButton>(PanelTopo, "B_Filtrar");
    B_Filtrar->setCaption(QStringLiteral("Filtrar"));
    rdgNomeSocialRazaoSocial = ui::component<ui::TRadioGroup>(PanelTopo, "rdgNomeSocialRazaoSocial");
    rdgNomeSocialRazaoSocial->setTitle(QStringLiteral("Identificar clientes por"));
    rdgNomeSocialRazaoSocial->setItems({QStringLiteral("Nome Fantasia"), QStringLiteral("Razão Social")});
    rdgNomeSocialRazaoSocial->setColumns(2);
    // Set before OnClick is wired further down, so the first choice does not run the handler,
    // which edits grid columns that do not exist yet.
    rdgNomeSocialRazaoSocial->setItemIndex(0);
    LabelObservacoes = ui::component<ui::TLabel>(PanelTopo, "LabelObservacoes");
    LabelObservacoes->setText(QStringLiteral("Observações"));
    Edit1 = ui::component<ui::TEdit>(PanelTopo, "Edit1");
    for (QWidget* w : std::initializer_list<QWidget*>{CHK_FiltroData, EDT_DataInicial, EDT_DataFinal, B_Filtrar,
                                                      rdgNomeSocialRazaoSocial, LabelObservacoes, Edit1})
        topo->addWidget(w);
    ClientLayout->addWidget(PanelTopo);

    auto* meio = new QHBoxLayout();
    GroupBox1 = ui::component<ui::TGroupBox>(ClientArea, "GroupBox1");
    GroupBox1->setTitle(QStringLiteral("Pedidos"));
    DBGrid1 = ui::component<ui::DBGrid>(GroupBox1, "DBGrid1");
    // The grid is tied to the query object, not to its SQL, so swapping the text of Q_Pedidos
    // later needs no new binding.
    DS_Pedidos = new ui::TDataSource("DS_Pedidos", this, &Q_Pedidos);
    DBGrid1->setDataSource(DS_Pedidos);
    // Marked rows are read back as bookmarks by CandidatosSelecionados; the second grid's marks
    // serve b_RemoveClick in the same way.
    DBGrid1->setMultiSelect(true);
    DBGrid1->setToolTip(QString::fromUtf8(kSelecione));
    (new QVBoxLayout(GroupBox1))->addWidget(DBGrid1);

    Panel4 = ui::component<ui::TPanel>(ClientArea, "Panel4");
    auto* botoes = new QVBoxLayout(Panel4);
    // Makes a caption button inside the given panel and returns it for its member. The text goes
    // through fromUtf8 because the arrow captions are not plain ASCII.
    auto botao = [&](QWidget* pai, QBoxLayout* l, const char* nome, const char* texto) {
        auto* b = ui::component<ui::TSpeedButton>(pai, nome);
        b->setCaption(QString::fromUtf8(texto));
        l->addWidget(b);
        return b;
    };
    botoes->addStretch(1);
    b_Adiciona_Todos = botao(Panel4, botoes, "b_Adiciona_Todos", ">>");
    b_Adiciona = botao(Panel4, botoes, "b_Adiciona", ">");
    b_Remove_Todos = botao(Panel4, botoes, "b_Remove_Todos", "<<");
    b_Remove = botao(Panel4, botoes, "b_Remove", "<");
    botoes->addStretch(1);

    GroupBox2 = ui::component<ui::TGroupBox>(ClientArea, "GroupBox2");
    GroupBox2->setTitle(QStringLiteral("Romaneio"));
    DBGrid2 = ui::component<ui::DBGrid>(GroupBox2, "DBGrid2");
    DS_Pedido_Romaneio = new ui::TDataSource("DS_Pedido_Romaneio", this, &Q_Pedido_Romaneio);
    DBGrid2->setDataSource(DS_Pedido_Romaneio);
    DBGrid2->setMultiSelect(true);
    (new QVBoxLayout(GroupBox2))->addWidget(DBGrid2);

    Panel3 = ui::component<ui::TPanel>(ClientArea, "Panel3");
    auto* lado = new QVBoxLayout(Panel3);
    lado->addStretch(1);
    b_Sobe = botao(Panel3, lado, "b_Sobe", "▲");
    b_Desce = botao(Panel3, lado, "b_Desce", "▼");
    lado->addStretch(1);

    // Both grid boxes get stretch 1 and the button panels none, so extra width goes to the grids;
    // AjustaLayout then caps the boxes.
    meio->addWidget(GroupBox1, 1);
    meio->addWidget(Panel4);
    meio->addWidget(GroupBox2, 1);
    meio->addWidget(Panel3);
    ClientLayout->addLayout(meio, 1);

    auto* rodape = new QHBoxLayout();
    Label4 = ui::component<ui::TLabel>(ClientArea, "Label4", QStringLiteral("0"));
    Label5 = ui::component<ui::TLabel>(ClientArea, "Label5", QStringLiteral("0.000"));
    rodape->addWidget(new QLabel(QStringLiteral("Pedidos:"), ClientArea));
    rodape->addWidget(Label4);
    rodape->addWidget(new QLabel(QStringLiteral("Peso:"), ClientArea));
    rodape->addWidget(Label5);
    rodape->addStretch(1);
    ClientLayout->addLayout(rodape);

    // Columns.
    auto colunas = [&](ui::DBGrid* g, const std::vector<std::pair<const char*, const char*>>& c) {
        for (const auto& [titulo, campo] : c) g->addColumn(campo, QString::fromUtf8(titulo), 90);
    };
    // In all four column lists the client name has to stay at index 5, counting from zero:
    // rdgNomeSocialRazaoSocialPropertiesChange rewrites that column by position. Inserting a
    // column before it would make the radio group replace the wrong one.
    if (porPedido) {
        colunas(DBGrid1, {{"Pedido", "NUMERO_PEDIDO"}, {"Emissão", "DATA_EMISSAO"}, {"Entrega", "DATA_ENTREGA"},
                          {"Valor", "VALOR_TOTAL"}, {"Código", "CODIGO_CLIENTE"}, {"Nome Fantasia Cliente", "FANTASIA"},
                          {"Local de Entrega", "LOCAL_ENTREGA"}, {"Frete", "CODIGO_MODALIDADE_FRETE"}, {"CEP", "CEP"},
                          {"Cidade", "CIDADE"}, {"UF", "UF"}, {"Bairro", "BAIRRO"},
                          {"Tipo Comissão", "DESCRICAO_COMPOSICAO"}, {"Previsão Embarque", "DATA_ENTREGA"},
                          {"Peso Pedido", "PESO_TOTAL_PEDIDO"}});
        colunas(DBGrid2, {{"Ord.", "ORDEM_CARREGAMENTO"}, {"Pedido", "NUMERO_PEDIDO"}, {"Emissão", "DATA_EMISSAO"},
                          {"Valor", "VALOR_TOTAL"}, {"Código", "CODIGO_CLIENTE"}, {"Nome Fantasia Cliente", "FANTASIA"},
                          {"Local de Entrega", "LOCAL_ENTREGA"}, {"Frete", "CODIGO_MODALIDADE_FRETE"},
                          {"Previsão Embarque", "DATA_ENTREGA"}, {"Cidade", "CIDADE"}, {"UF", "UF"}, {"Bairro", "BAIRRO"},
                          {"Peso Pedido", "PESO_TOTAL_PEDIDO"}});
    } else {
        // The builder by loading reads freight from FRETE instead of CODIGO_MODALIDADE_FRETE and
        // has no commission column, in line with its own candidate query.
        colunas(DBGrid1, {{"Pedido", "NUMERO_PEDIDO"}, {"Entrega", "DATA_ENTREGA"}, {"Emissão", "DATA_EMISSAO"},
                          {"Valor", "VALOR_TOTAL"}, {"Código", "CODIGO_CLIENTE"}, {"Nome Fantasia Cliente", "FANTASIA"},
                          {"Local de Entrega", "LOCAL_ENTREGA"}, {"Frete", "FRETE"}, {"CEP", "CEP"}, {"Cidade", "CIDADE"},
                          {"UF", "UF"}, {"Bairro", "BAIRRO"}, {"Previsão Embarque", "DATA_ENTREGA"},
                          {"Peso Pedido", "PESO_TOTAL_PEDIDO"}});
        colunas(DBGrid2, {{"Ord.", "ORDEM_CARREGAMENTO"}, {"Pedido", "NUMERO_PEDIDO"}, {"Emissão", "DATA_EMISSAO"},
                          {"Valor", "VALOR_TOTAL"}, {"Código", "CODIGO_CLIENTE"}, {"Nome Fantasia Cliente", "FANTASIA"},
                          {"Local de Entrega", "LOCAL_ENTREGA"}, {"Frete", "FRETE"}, {"Cidade", "CIDADE"}, {"UF", "UF"},
                          {"Bairro", "BAIRRO"}, {"Previsão Embarque", "DATA_ENTREGA"}, {"Peso Pedido", "PESO_TOTAL_PEDIDO"}});
    }
    // Adds number formats on top of the existing AfterOpen handlers. The init capture copies the
    // old handler before the assignment replaces it, so the new one sets the formats and then
    // calls the old one, which updates buttons and count. Without that call the add and remove
    // buttons would no longer follow the data.
    for (db::Query* q : {&Q_Pedidos, &Q_Pedido_Romaneio}) {
        q->AfterOpen = [q, prev = q->AfterOpen](db::Dataset& d) {
            // FindField is tested because a result without the column is accepted here, and the
            // format is then skipped.
            if (db::Field* f = d.FindField("VALOR_TOTAL")) f->DisplayFormat = ",0.00";
            if (db::Field* f = d.FindField("PESO_TOTAL_PEDIDO")) f->DisplayFormat = "###,###0.000";
            if (prev) prev(d);
        };
    }

    b_Adiciona_Todos->OnClick = [this] { b_Adiciona_TodosClick(); };
    b_Adiciona->OnClick = [this] { b_AdicionaClick(); };
    // A double click on a candidate does the same as the ">" button.
    DBGrid1->OnDblClick = [this] { b_AdicionaClick(); };
    b_Remove->OnClick = [this] { b_RemoveClick(); };
    b_Remove_Todos->OnClick = [this] { b_Remove_TodosClick(); };
    b_Sobe->OnClick = [this] { b_SobeClick(); };
    b_Desce->OnClick = [this] { b_DesceClick(); };
    b_Romaneio->OnClick = [this] { b_RomaneioClick(); };
    b_enviar->OnClick = [this] { b_EnviarClick(); };
    CHK_FiltroData->OnClick = [this] { CHK_FiltroDataClick(); };
    B_Filtrar->OnClick = [this] { B_FiltrarClick(); };
    rdgNomeSocialRazaoSocial->OnClick = [this] { rdgNomeSocialRazaoSocialPropertiesChange(); };
    // Only the candidates can be sorted by a title click; the second grid keeps the order its
    // query gives, which shows the loading sequence.
    DBGrid1->OnTitleClick = [this](const ui::TColumn& c) { CliqueTitulo(Q_Pedidos, c.FieldName); };
    OnShow = [this] { FormShow(); };
}

void TConstrutorRomaneio::resizeEvent(QResizeEvent* e) {
    TF_Single_Form5::resizeEvent(e);
    // The maximum widths are fixed numbers, so they are worked out again at each resize; otherwise
    // the boxes would stay capped at the earlier size.
    AjustaLayout();
}

void TConstrutorRomaneio::AjustaLayout() {
    // Splits what the two button panels leave. With a form 1200 wide and panels of 60 and 40, each
    // side gets (1200 - 100) / 2 = 550, and the second box 540. A very narrow form would give a
    // negative width, hence the clamp to 0.
    const int largura = std::max(0, (width() - Panel3->width() - Panel4->width()) / 2);
    GroupBox1->setMinimumWidth(0);
    GroupBox1->setMaximumWidth(largura);
    GroupBox2->setMaximumWidth(std::max(0, largura - 10));
    // A third of the second box after the label: with 540 and a label of 88, (540 - 88 - 2) / 3 =
    // 150.
    Edit1->setMinimumWidth(std::max(0, GroupBox2->width() - LabelObservacoes->width() - 2) / 3);
}

// ---------------------------------------------------------------------------------------- show

void TConstrutorRomaneio::BindBase(db::Query& q) {
    // Binds the parameters shared by the candidate texts. The flag must agree with the text
    // already in q, because only the team or only the region parameter is filled; FormShow sets
    // exactly one flag before the first call.
    if (FIsEquipe) {
        q.ParamByName("CODIGO_EQUIPE_VENDA").AsString(ClausulaSQL::Trim(lista_->EqpVenda()));
    } else {
        // A blank region becomes 0; other text is read by atof, which stops at the first character
        // that is not part of a number.
        const std::string r = ClausulaSQL::Trim(lista_->RegVenda());
        q.ParamByName("SEQUENCIAL_REGIAO_VENDA").AsFloat(r.empty() ? 0 : std::atof(r.c_str()));
    }
    // Company and period come from the order list that opened the builder, and are read again at
    // each bind, so a change there counts at the next reopen.
    q.ParamByName("CODIGO_EMPRESA").AsFloat(lista_->CodigoEmpresa());
    q.ParamByName("DATA").AsDateTime(db::DateTime{lista_->DataInicialPesquisa()});
    q.ParamByName("DATA_FINAL").AsDateTime(db::DateTime{lista_->DataFinalPesquisa()});
}

// Starts the form afresh at each show: flags, candidate text, parameters and filter controls are
// set again, so nothing from the previous use decides what is listed.
void TConstrutorRomaneio::FormShow() {
    TF_Single_Form5::FormShow();
    existe_romaneio = false;
    FIsRegiao = FIsEquipe = false;
    Q_Pedidos.Close();
    db::Query* base;
    // Just "R" selects by sales region; any other value, empty included, selects by team.
    if (vFiltro_digitacao_pedido != "R") {
        FIsEquipe = true;
        base = &Q_PedidosEquipe;
    } else {
        FIsRegiao = true;
        base = &Q_PedidosRegiao;
    }
    // Copying the base text also drops a date-filter text that B_FiltrarClick may have left from
    // an earlier show.
    Q_Pedidos.SQL.setText(base->SQL.Text());
    FSQLRomaneio = Q_Pedidos.SQL.Text();
    BindBase(Q_Pedidos);
    if (tipo_ == romaneio::Construtor::PorPedido) {
        db::Query sel("Data_Base");
        // max(1) gives one row even when no row has chave 2: 1 when some exist, null otherwise. A
        // 1 sets FILTRAR_DATA to 0 and anything else sets it to 1. Only the builder by order has
        // this parameter bound.
        sel.SQL.Add("select max(1) filtrar_por_pedido from merix.clausula_in where chave = 2 ");
        sel.Open();
        Q_Pedidos.ParamByName("FILTRAR_DATA").AsInteger(sel.Fields(0).AsFloat() == 1 ? 0 : 1);
    }
    // Only one's own orders when the user's right says so; the box of the builder by order
    // follows it, and is only free when the right allows every order.
    const bool soMeus = lista_->Permissao("VISUALIZA_PEDIDOS_USUARIO") == 1;
    Q_Pedidos.ParamByName("VISUALIZA_PEDIDOS_USUARIO").AsInteger(soMeus ? 1 : 0);
    Q_Pedidos.Open();
    VerificaRomaneiosPendentes();
    if (chkMeusPedidos) {
        chkMeusPedidos->setEnabled(!soMeus);
        chkMeusPedidos->setChecked(soMeus);
    }
    CHK_FiltroData->setChecked(false);
    // Called directly because unchecking a box that is already clear need not raise a click; this
    // way the dates and the filter button are switched off in both cases.
    CHK_FiltroDataClick();
    if (tipo_ == romaneio::Construtor::PorPedido) rdgNomeSocialRazaoSocialPropertiesChange();
}

// Reads the candidates again after orders were attached or released. BindBase does not set
// VISUALIZA_PEDIDOS_USUARIO or FILTRAR_DATA, so the reopen depends on the values given earlier
// staying with the unchanged text.
void TConstrutorRomaneio::ReabreCandidatos() {
    Q_Pedidos.Close();
    BindBase(Q_Pedidos);
    Q_Pedidos.Open();
}

// Reopens the list for the current number; the open also refreshes count and remove buttons
// through AfterOpen. Rows are read anew, so bookmarks taken before this call must not be used
// after it.
void TConstrutorRomaneio::AbreLista() {
    Q_Pedido_Romaneio.Close();
    Q_Pedido_Romaneio.ParamByName("CODIGO_EMPRESA").AsFloat(lista_->CodigoEmpresa());
    Q_Pedido_Romaneio.ParamByName("ROMANEIO").AsFloat(NumeroRomaneio());
    Q_Pedido_Romaneio.Open();
}

// An empty text means no list and gives 0; "123" gives 123.
double TConstrutorRomaneio::NumeroRomaneio() const {
    return sequencial_romaneio.empty() ? 0 : std::atof(sequencial_romaneio.c_str());
}

// ------------------------------------------------------------------------- filters and sorting

void TConstrutorRomaneio::CHK_FiltroDataClick() {
    // Switching the filter on offers the server's day in both boxes, a range of one day. Switching
    // it off parks them at their minimum date and disables them; the candidates already shown are
    // not reopened here.
    const bool ligado = CHK_FiltroData->Checked();
    if (ligado) {
        EDT_DataInicial->setDate(paraQDate(hoje()));
        EDT_DataFinal->setDate(paraQDate(hoje()));
    } else {
        EDT_DataInicial->setDate(EDT_DataInicial->minimumDate());
        EDT_DataFinal->setDate(EDT_DataFinal->minimumDate());
    }
    EDT_DataInicial->setEnabled(ligado);
    EDT_DataFinal->setEnabled(ligado);
    B_Filtrar->setEnabled(ligado);
}

// Swaps the candidate text for the version with a delivery range and opens it. The region or team
// choice made by FormShow still applies, so the filter narrows the same set of orders.
void TConstrutorRomaneio::B_FiltrarClick() {
    if (!CHK_FiltroData->Checked()) return;
    // Keeps the grid from redrawing while the query is closed, given another text and opened
    // again.
    db::DisableControlsScope pausa(Q_Pedidos);
    Q_Pedidos.Close();
    Q_Pedidos.SQL.setText((FIsRegiao ? Q_PedidoRegiaoFiltroData : Q_PedidoEquipeFiltroData).SQL.Text());
    sqlFiltroDataAtivo_ = true;
    BindBase(Q_Pedidos);
    // Both bounds are whole day numbers. The same day in both boxes gives two equal values, and
    // the time within the last day is left to the SQL.
    Q_Pedidos.ParamByName("DATA_INICIAL_FILTRO").AsDateTime(db::DateTime{deQDate(EDT_DataInicial->date())});
    Q_Pedidos.ParamByName("DATA_FINAL_FILTRO").AsDateTime(db::DateTime{deQDate(EDT_DataFinal->date())});
    Q_Pedidos.Open();
}

// Changes which field the client column of both grids reads. The queries are not reopened, so both
// fields have to be in each result.
void TConstrutorRomaneio::rdgNomeSocialRazaoSocialPropertiesChange() {
    const bool razao = rdgNomeSocialRazaoSocial->ItemIndex() == 1;
    for (ui::DBGrid* g : {DBGrid1, DBGrid2}) {
        // The column is edited in place through a reference, so the grid is told by
        // columnsChanged; without that call it has no notice of the new title and field.
        auto& c = g->Columns()[5];
        c.Title = razao ? QStringLiteral("Razão Social") : QStringLiteral("Nome Fantasia");
        c.FieldName = razao ? "RAZAO_SOCIAL_CLIENTE" : "FANTASIA";
        g->columnsChanged();
    }
}

void TConstrutorRomaneio::CliqueTitulo(db::Query& query, const std::string& campo) {
    if (!query.Active()) return;
    fw::OrdenaQueryPorCampo(query, campo);
}

// ----------------------------------------------------------------------------- reading the rows

TConstrutorRomaneio::Candidato TConstrutorRomaneio::CandidatoAtual() {
    // Copies what the add needs out of the current row, so the values outlive a move or a reopen
    // of the query. fechado and situacao are kept as read: Inclui compares them with the order's
    // present state when it updates.
    Candidato c;
    c.pedido = Q_Pedidos.FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
    c.cliente = Q_Pedidos.FieldByName("CODIGO_CLIENTE").AsFloat();
    c.empresa = Q_Pedidos.FieldByName("CODIGO_EMPRESA").AsFloat();
    c.composicao = Q_Pedidos.FieldByName("COMPOSICAO").AsString();
    c.qtdeMarchant = Q_Pedidos.FieldByName("QTDE_MARCHANT").AsFloat();
    c.fechado = Q_Pedidos.FieldByName("FECHADO").AsFloat();
    c.situacao = Q_Pedidos.FieldByName("SITUACAO").AsString();
    return c;
}

// Walks all the rows with the grid paused and leaves the cursor on the first one. The inner block
// ends the pause before the result is returned.
std::vector<TConstrutorRomaneio::Candidato> TConstrutorRomaneio::TodosCandidatos() {
    std::vector<Candidato> todos;
    {
        db::DisableControlsScope pausa(Q_Pedidos);
        Q_Pedidos.First();
        while (!Q_Pedidos.Eof()) {
            todos.push_back(CandidatoAtual());
            Q_Pedidos.Next();
        }
        Q_Pedidos.First();
    }
    return todos;
}

// Reads the marked rows in the order SelectedRows gives them. A closed or empty query, or no mark,
// gives an empty result. Jumping between bookmarks moves the grid's cursor, so the row the clerk
// was on is restored at the end.
std::vector<TConstrutorRomaneio::Candidato> TConstrutorRomaneio::CandidatosSelecionados() {
    std::vector<Candidato> sel;
    if (!Q_Pedidos.Active() || Q_Pedidos.IsEmpty()) return sel;
    const db::Bookmark atual = Q_Pedidos.GetBookmark();
    for (db::Bookmark b : DBGrid1->SelectedRows()) {
        Q_Pedidos.GotoBookmark(b);
        sel.push_back(CandidatoAtual());
    }
    Q_Pedidos.GotoBookmark(atual);
    return sel;
}

// Highest loading position in use on the current list, read from the database at each call because
// orders may have been attached since the last one.
int TConstrutorRomaneio::MaiorOrdemCarregamento() {
    Q_OrdemCarregamento.Close();
    Q_OrdemCarregamento.ParamByName("sequencial_romaneio").AsFloat(NumeroRomaneio());
    Q_OrdemCarregamento.Open();
    return int(Q_OrdemCarregamento.Fields(0).AsFloat());
}

// --------------------------------------------------------------------------- creating or picking

double TConstrutorRomaneio::BuscaObjetoCusto(double pedido, bool& vazio) {
    // vazio tells "no cost object" from a real value of 0. It is true when the order has no
    // matching category, since the join then gives no row, and also when the category's field is
    // null; the returned 0 means nothing in those cases.
    db::Query q("Data_Base");
    q.SQL.Add("SELECT C.CODIGO_OBJETO_CUSTO FROM MERIX_VEN.CATEGORIA_PEDIDO C, MERIX_VEN.PEDIDO P");
    q.SQL.Add(" WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO AND P.SEQUENCIAL_PEDIDO = :P");
    q.ParamByName("P").AsFloat(pedido);
    q.Open();
    vazio = q.Eof() || q.Fields(0).IsNull();
    return vazio ? 0 : q.Fields(0).AsFloat();
}

// Makes sure there is a list to attach to. It returns true with sequencial_romaneio naming that
// list and false when the clerk cancels the picker; a list that may not be changed ends the action
// through ui::Abort. The reference order supplies company, departure date, region, freight and
// cost object of a new header.
bool TConstrutorRomaneio::GeraRomaneio(double pedidoReferencia) {
    db::Query ref("Data_Base");
    ref.SQL.Add("SELECT CODIGO_MODALIDADE_FRETE, CODIGO_EMPRESA, DATA_EMISSAO, SEQUENCIAL_REGIAO_VENDA");
    ref.SQL.Add("  FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P");
    ref.ParamByName("P").AsFloat(pedidoReferencia);
    ref.Open();
    // Freight is taken from the order, then from the company's default, and is 0 when neither has
    // one.
    db::Value frete = ref.FieldByName("CODIGO_MODALIDADE_FRETE").AsVariant();
    if (frete.isNull()) {
        db::Query p("Data_Base");
        p.SQL.Add("SELECT " + Ticket() + " P.FRETE_PADRAO FROM MERIX_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA");
        p.ParamByName("CODIGO_EMPRESA").AsVariant(ref.FieldByName("CODIGO_EMPRESA").AsVariant());
        p.Open();
        frete = p.Eof() || p.Fields(0).IsNull() ? db::Value(0.0) : p.Fields(0).AsVariant();
    }
    // Only a user with the right ALTERAR_PEDIDOS is asked and may choose an existing list; for
    // other users a new header is made without a question.
    bool novo = true;
    if (lista_->Permissao("ALTERAR_PEDIDOS") == 1)
        novo = ui::Messages::MessageDlg("Deseja gerar um novo romaneio? ", ui::MsgDlgType::mtConfirmation, ui::mbYesNo) ==
               ui::mrYes;
    if (novo) {
        bool semObjeto = false;
        const double objeto = BuscaObjetoCusto(pedidoReferencia, semObjeto);
        const double numeroNovo = U_MERIX::ProximoSequencial("Merix_Ven.SQ_Romaneio");
        db::Query ins("Data_Base");
        // The header is born with EXPEDIDO 0, the mark of a pending list that
        // VerificaRomaneiosPendentes looks for; b_EnviarClick later turns it into 1.
        ins.SQL.Add("Insert " + Ticket() + " Into Merix_Ven.Romaneio");
        ins.SQL.Add("  (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SEQUENCIAL_REGIAO_VENDA, USUARIO_VISTO,");
        ins.SQL.Add("   CODIGO_OBJETO_CUSTO, CODIGO_MODALIDADE_FRETE, EXPEDIDO)");
        ins.SQL.Add("VALUES (:SEQUENCIAL_ROMANEIO, :CODIGO_EMPRESA, SYSDATE, :DATA_SAIDA, :SEQUENCIAL_REGIAO_VENDA,");
        ins.SQL.Add("   :USUARIO_VISTO, :CODIGO_OBJETO_CUSTO, :CODIGO_MODALIDADE_FRETE, 0)");
        ins.ParamByName("SEQUENCIAL_ROMANEIO").AsFloat(numeroNovo);
        ins.ParamByName("CODIGO_EMPRESA").AsVariant(ref.FieldByName("CODIGO_EMPRESA").AsVariant());
        ins.ParamByName("DATA_SAIDA").AsVariant(ref.FieldByName("DATA_EMISSAO").AsVariant());
        ins.ParamByName("SEQUENCIAL_REGIAO_VENDA").AsVariant(ref.FieldByName("SEQUENCIAL_REGIAO_VENDA").AsVariant());
        ins.ParamByName("USUARIO_VISTO").AsString(U_MERIX::UsuarioAtual());
        // A missing cost object is stored as null, not as the 0 that BuscaObjetoCusto returns with
        // it.
        if (semObjeto)
            ins.ParamByName("CODIGO_OBJETO_CUSTO").AsVariant(db::Value());
        else
            ins.ParamByName("CODIGO_OBJETO_CUSTO").AsFloat(objeto);
        ins.ParamByName("CODIGO_MODALIDADE_FRETE").AsVariant(frete);
        ins.ExecSQL();
        // Set only after the insert has worked, so a failed insert leaves the builder with the
        // number it had before.
        sequencial_romaneio = numero(numeroNovo);
        codigo_empresa = int(ref.FieldByName("CODIGO_EMPRESA").AsFloat());
        return true;
    }
    // The picker answers this builder; it lives for this add only.
    fw::JanelaTemporaria<TF_DigitacaoPedidoSelecionaRomaneio> janela(F_DigitacaoPedidoSelecionaRomaneio,
                                                                      new TF_DigitacaoPedidoSelecionaRomaneio(this, this));
    TF_DigitacaoPedidoSelecionaRomaneio* seletor = F_DigitacaoPedidoSelecionaRomaneio;
    seletor->vFiltroDigitacaoPedido = vFiltro_digitacao_pedido;
    seletor->ShowModal();
    if (seletor->cancela) return false;
    // NumeroRomaneio now refers to the list picked in the window. Both checks come before anything
    // is attached, so an abort here leaves the orders as they were.
    ValidaRomaneioIntegrado(NumeroRomaneio());
    Q_Marchant.Close();
    Q_Marchant.ParamByName("SEQUENCIAL_ROMANEIO").AsFloat(NumeroRomaneio());
    Q_Marchant.Open();
    if (Q_Marchant.Fields(0).AsFloat() > 0) {
        erro(" É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant ! ");
        ui::Abort();
    }
    return true;
}

// ------------------------------------------------------------------------------------- attaching

// Why an order the candidates listed was not attached: what it holds now.
std::string TConstrutorRomaneio::PedidoRecusado(const Candidato& c) {
    // Tests the causes from the most decisive down: deleted, taken by a list, cancelled, reopened,
    // and otherwise a general change. An order that is both taken and cancelled is reported as
    // taken. Closed when read and open now counts as reopened; open when read and closed now falls
    // to the general message.
    db::Query q("Data_Base");
    q.SQL.Add("select sequencial_romaneio, nvl(fechado, 0) fechado, situacao from merix_ven.pedido");
    q.SQL.Add(" where sequencial_pedido = :sequencial_pedido");
    q.ParamByName("sequencial_pedido").AsFloat(c.pedido);
    q.Open();
    const std::string pedido = "O pedido (" + numero(c.pedido) + ")";
    if (q.Eof()) return pedido + " foi excluído por outro usuário e não foi incluído no romaneio.";
    if (!q.FieldByName("SEQUENCIAL_ROMANEIO").IsNull()) return pedido + " já está em outro romaneio.";
    if (q.FieldByName("SITUACAO").AsString() == "C")
        return pedido + " foi cancelado por outro usuário e não foi incluído no romaneio.";
    if (q.FieldByName("FECHADO").AsFloat() != c.fechado && c.fechado == 1)
        return pedido + " foi reaberto por outro usuário e não foi incluído no romaneio.";
    return pedido + " foi alterado por outro usuário e não foi incluído no romaneio. Pesquise os pedidos novamente.";
}

// Attaches the orders one by one and returns the keys that were really attached, which may be
// fewer than asked for. posicoes runs parallel to pedidos but may be shorter or hold gaps: three
// orders with positions {1, none} give the first position 1 and leave ordem_carregamento of the
// other two untouched. The caller must have set sequencial_romaneio, the list they are written to.
std::vector<double> TConstrutorRomaneio::Inclui(const std::vector<Candidato>& pedidos,
                                                const std::vector<std::optional<int>>& posicoes,
                                                const std::string& ticketAtualizacao) {
    std::vector<double> incluidos;
    const double lista = NumeroRomaneio();
    for (size_t i = 0; i < pedidos.size(); ++i) {
        const Candidato& c = pedidos[i];
        Q_Pedidos.Locate("SEQUENCIAL_PEDIDO", db::Value(c.pedido));
        // A client refused by this check loses only this order; the loop goes on with the next.
        if (!lista_->validaClienteInadimplenteRomaneio(c.cliente, c.empresa)) continue;
        const bool comPosicao = i < posicoes.size() && posicoes[i].has_value();
        const int posicao = comPosicao ? posicoes[i].value_or(0) : 0;
        db::Query u("Data_Base");
        u.SQL.Add("update " + ticketAtualizacao + " merix_ven.pedido set ");
        u.SQL.Add("     sequencial_romaneio = :sequencial_romaneio, ");
        u.SQL.Add("     usuario_inclusao_romaneio = :usuario_inclusao_romaneio, ");
        // The comma depends on whether a position follows: with one, the date is followed by
        // ordem_carregamento; without one, the date is the last assignment before the where
        // clause, and a comma there would break the statement.
        u.SQL.Add(comPosicao ? "     data_inclusao_romaneio = :data_inclusao_romaneio, "
                             : "     data_inclusao_romaneio = :data_inclusao_romaneio");
        if (comPosicao) u.SQL.Add("     ordem_carregamento = :ordem_carregamento");
        // Another builder may have taken the order since the candidates were read, and another desk
        // may have reopened or cancelled it: the update finds the order under its row lock only
        // while it is free and still in the state the candidates were read in.
        u.SQL.Add(" where sequencial_pedido = :sequencial_pedido and sequencial_romaneio is null");
        u.SQL.Add("   and nvl(fechado, 0) = :fechado and situacao = :situacao");
        u.ParamByName("sequencial_romaneio").AsFloat(lista);
        u.ParamByName("usuario_inclusao_romaneio").AsString(lista_->UsuarioInclusaoRomaneio());
        u.ParamByName("data_inclusao_romaneio").AsDateTime(db::DateTime{lista_->DataInclusaoRomaneio()});
        if (comPosicao) u.ParamByName("ordem_carregamento").AsInteger(posicao);
        u.ParamByName("sequencial_pedido").AsFloat(c.pedido);
        u.ParamByName("fechado").AsFloat(c.fechado);
        u.ParamByName("situacao").AsString(c.situacao);
        u.ExecSQL();
        // No row updated means that a condition of the where clause no longer holds. The clerk is
        // told why and the order is left out of the result, while those already attached stay.
        if (u.RowsAffected() == 0) {
            aviso(PedidoRecusado(c));
            continue;
        }
        incluidos.push_back(c.pedido);
    }
    return incluidos;
}

// Copies POSICAO, as the list query gives it, into the stored loading order: a row stored as 4
// whose POSICAO is 3 ends as 3. The list is opened first to get present positions and again at the
// end to show what was written.
void TConstrutorRomaneio::RenumeraPorPosicao() {
    AbreLista();
    std::vector<std::pair<double, int>> posicoes;
    {
        db::DisableControlsScope pausa(Q_Pedido_Romaneio);
        Q_Pedido_Romaneio.First();
        while (!Q_Pedido_Romaneio.Eof()) {
            posicoes.emplace_back(Q_Pedido_Romaneio.FieldByName("SEQUENCIAL_PEDIDO").AsFloat(),
                                  int(Q_Pedido_Romaneio.FieldByName("POSICAO").AsFloat()));
            Q_Pedido_Romaneio.Next();
        }
    }
    // The updates run after the walk has ended, from a copy, so the query is not being read while
    // its rows change.
    for (const auto& [pedido, posicao] : posicoes) {
        db::Query u("Data_Base");
        u.SQL.Add("update " + Ticket() + " merix_ven.pedido set ordem_carregamento = :ordem");
        u.SQL.Add(" where sequencial_pedido = :pedido");
        u.ParamByName("ordem").AsInteger(posicao);
        u.ParamByName("pedido").AsFloat(pedido);
        u.ExecSQL();
    }
    AbreLista();
}

// Builds the SQL that adds up the weight of the given orders, one database function call per
// order. chaves goes into the text as it is and must not be empty, since "IN ()" is not valid SQL;
// AtualizaPeso returns before the call when the list has no rows.
std::string TConstrutorRomaneio::PesoSql(const std::string& chaves) const {
    return "SELECT SUM(PESO_TOTAL_PEDIDO) PESO_TOTAL_PEDIDO FROM (SELECT MERIX_VEN.CALCULA_PESO_ITENS_PEDIDO("
           "PEDIDO.SEQUENCIAL_PEDIDO) PESO_TOTAL_PEDIDO FROM MERIX_VEN.PEDIDO PEDIDO WHERE 1 = 1\n"
           "AND PEDIDO.SEQUENCIAL_PEDIDO IN (" + chaves + "))";
}

// Recomputes the total from the keys now on the list and shows it in the footer. With no open list
// or no rows it changes nothing, so the zero shown then comes from VoltaSemLista.
void TConstrutorRomaneio::AtualizaPeso() {
    if (!ListaAberta() || Q_Pedido_Romaneio.IsEmpty()) return;
    std::vector<double> chaves;
    const db::Bookmark atual = Q_Pedido_Romaneio.GetBookmark();
    {
        db::DisableControlsScope pausa(Q_Pedido_Romaneio);
        Q_Pedido_Romaneio.First();
        while (!Q_Pedido_Romaneio.Eof()) {
            chaves.push_back(Q_Pedido_Romaneio.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
            Q_Pedido_Romaneio.Next();
        }
        // The walk ends past the last row; the bookmark puts the clerk back on the order that was
        // current.
        Q_Pedido_Romaneio.GotoBookmark(atual);
    }
    clausula_in = romaneio::ListaChaves(chaves);
    db::Query q("Data_Base");
    q.SQL.setText(PesoSql(clausula_in));
    q.Open();
    Label5->setText(QString::fromStdString(db::formatFloat("###,###,##0.000", q.Fields(0).AsFloat()) + " KG"));
}

// Puts the form in the state of having a list: it can be sent, and the exit button is off so that
// the list is not left half built. VoltaSemLista is the way back.
void TConstrutorRomaneio::EntraComLista() {
    B_Sair->setEnabled(false);
    b_enviar->setEnabled(true);
    GroupBox2->setTitle(QString::fromStdString(" Romaneio Número - " + sequencial_romaneio));
}

// Returns the form to having no list and looks again for pending ones. sequencial_romaneio is not
// cleared here; DescartaListaVazia does that itself after calling this.
void TConstrutorRomaneio::VoltaSemLista() {
    Q_Pedido_Romaneio.Close();
    Label4->setText(QStringLiteral("0"));
    Label5->setText(QStringLiteral("0.000"));
    GroupBox2->setTitle(QStringLiteral("Romaneio"));
    B_Sair->setEnabled(true);
    b_enviar->setEnabled(false);
    // A later list is created or picked afresh.
    existe_romaneio = false;
    VerificaRomaneiosPendentes();
}

// --------------------------------------------------------------------------------------- removal

void TConstrutorRomaneio::LiberaPedidos(const std::vector<double>& pedidos, const std::vector<std::string>& situacoes) {
    // Checks all the orders before changing one: with keys {101, 102} and states {"A", "F"}, order
    // 102 stops the action and 101 also stays on the list. The two vectors are read by the same
    // index, so they must have the same length.
    for (size_t i = 0; i < pedidos.size(); ++i)
        if (situacoes[i] == "F") {
            erro("Operação não Permitida! O Pedido (" + numero(pedidos[i]) + "), está Faturado!");
            ui::Abort();
        }
    // An empty key list would give an invalid IN clause; callers may pass one when all the orders
    // already have lots.
    if (pedidos.empty()) return;
    db::Query u("Data_Base");
    u.SQL.Add("update " + Ticket() + " merix_ven.pedido set sequencial_romaneio = :sequencial_romaneio,");
    u.SQL.Add("ordem_carregamento = 0");
    u.SQL.Add(" where sequencial_pedido in (" + romaneio::ListaChaves(pedidos) + ")");
    // The null is what makes an order free again: the update in Inclui attaches only orders whose
    // sequencial_romaneio is null.
    u.ParamByName("sequencial_romaneio").AsVariant(db::Value());
    u.ExecSQL();
}

// Deletes the current header only if it has no orders and no items and belongs to the connected
// user. The conditions sit in the delete itself, so an order attached by another desk before it
// runs keeps the header. False means the header stayed, not that something failed.
bool TConstrutorRomaneio::ExcluiCabecalhoVazio() {
    db::Query d("Data_Base");
    d.SQL.Add("delete " + Ticket() + " from merix_ven.romaneio r");
    d.SQL.Add(" where r.sequencial_romaneio = :sequencial_romaneio");
    d.SQL.Add("   and not exists (select 1 from merix_ven.pedido where sequencial_romaneio = r.sequencial_romaneio)");
    d.SQL.Add("   and not exists (select 1 from merix_ven.item_romaneio where sequencial_romaneio = r.sequencial_romaneio)");
    d.SQL.Add("   and r.usuario_visto = user");
    d.ParamByName("sequencial_romaneio").AsFloat(NumeroRomaneio());
    d.ExecSQL();
    return d.RowsAffected() > 0;
}

// Undoes a header left without orders by an add that failed. It is noexcept and swallows its own
// errors so that it can run while that failure is being handled.
void TConstrutorRomaneio::DescartaListaVazia() noexcept {
    try {
        if (sequencial_romaneio.empty()) return;
        db::Query q("Data_Base");
        q.SQL.setText("SELECT COUNT(*) FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :R");
        q.ParamByName("R").AsFloat(NumeroRomaneio());
        q.Open();
        // The number is still needed by the delete, so it is cleared last, and only when the
        // header is really gone; otherwise the form keeps its list.
        if (q.Fields(0).AsInteger() > 0 || !ExcluiCabecalhoVazio()) return;
        VoltaSemLista();
        sequencial_romaneio.clear();
    } catch (...) {
        // The add's own failure is what the clerk reads; an empty header left here is given back
        // by "<<" or the next close.
    }
}

// Releases the marked orders. Keys and states are collected before anything changes, then the
// orders are freed, both grids are read again, and the list is either renumbered or, if nothing is
// left on it, given up together with its header.
void TConstrutorRomaneio::b_RemoveClick() {
    sequencial_pedido = 0;
    clausula_in.clear();
    // A closed list is treated as having no marks, so both cases end in the same message and the
    // grid is not asked for rows of a closed query.
    const std::vector<db::Bookmark> marcadas = ListaAberta() ? DBGrid2->SelectedRows() : std::vector<db::Bookmark>{};
    if (marcadas.empty()) {
        erro(kSelecione);
        ui::Abort();
    }
    std::vector<double> pedidos;
    std::vector<std::string> situacoes;
    for (db::Bookmark b : marcadas) {
        Q_Pedido_Romaneio.GotoBookmark(b);
        pedidos.push_back(Q_Pedido_Romaneio.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
        situacoes.push_back(Q_Pedido_Romaneio.FieldByName("SITUACAO").AsString());
    }
    // Aborts on an invoiced order, in which case neither query has been closed and the marks still
    // stand.
    LiberaPedidos(pedidos, situacoes);
    ReabreCandidatos();
    AbreLista();
    if (!Q_Pedido_Romaneio.IsEmpty()) {
        AtualizaPeso();
        RenumeraPorPosicao();
        AtualizaPeso();
    } else {
        ExcluiCabecalhoVazio();
        VoltaSemLista();
    }
}

// Releases only the orders with ITEM_EXPEDIDO 0. Key and state are added in the same branch, which
// keeps the vectors parallel. One invoiced order among them stops the whole release; if no order
// qualifies, LiberaPedidos gets empty vectors and updates nothing.
void TConstrutorRomaneio::LiberaTodosSemLote() {
    std::vector<double> pedidos;
    std::vector<std::string> situacoes;
    {
        db::DisableControlsScope pausa(Q_Pedido_Romaneio);
        Q_Pedido_Romaneio.First();
        while (!Q_Pedido_Romaneio.Eof()) {
            if (Q_Pedido_Romaneio.FieldByName("ITEM_EXPEDIDO").AsFloat() == 0) {
                pedidos.push_back(Q_Pedido_Romaneio.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
                situacoes.push_back(Q_Pedido_Romaneio.FieldByName("SITUACAO").AsString());
            }
            Q_Pedido_Romaneio.Next();
        }
    }
    LiberaPedidos(pedidos, situacoes);
}

// Orders whose items already have lots stay on the list: the list then stays open, to be sent.
void TConstrutorRomaneio::b_Remove_TodosClick() {
    if (!ListaAberta()) return;
    LiberaTodosSemLote();
    // Both queries are read after the release, so the test for an empty list below sees what
    // really remains in the database.
    ReabreCandidatos();
    AbreLista();
    if (Q_Pedido_Romaneio.IsEmpty()) {
        ExcluiCabecalhoVazio();
        VoltaSemLista();
    } else {
        AtualizaPeso();
    }
}

// ---------------------------------------------------------------------------------- positions

void TConstrutorRomaneio::b_SobeClick() { MoveOrdem("MERIX_VEN.PKG_PEDIDO.ADIANTA_ORDEM_CARREGAMENTO"); }

void TConstrutorRomaneio::b_DesceClick() { MoveOrdem("MERIX_VEN.PKG_PEDIDO.RETARDA_ORDEM_CARREGAMENTO"); }

// The database procedure moves the current order one place and commits on its own.
void TConstrutorRomaneio::MoveOrdem(const char* procedimento) {
    // Without a current row there is no order to move.
    if (!ListaAberta() || Q_Pedido_Romaneio.IsEmpty()) return;
    db::Query b("Data_Base");
    // The procedure name is joined into the text because a name cannot be a bind parameter; both
    // callers pass literals. The COMMIT also ends a transaction open on the same session, so a
    // move must not be called with other changes pending there.
    b.SQL.setText(std::string("BEGIN\n") + procedimento + "(:SEQUENCIAL_ROMANEIO, :SEQUENCIAL_PEDIDO);\nCOMMIT;\nEND;");
    b.ParamByName("SEQUENCIAL_ROMANEIO").AsVariant(Q_Pedido_Romaneio.FieldByName("SEQUENCIAL_ROMANEIO").AsVariant());
    b.ParamByName("SEQUENCIAL_PEDIDO").AsVariant(Q_Pedido_Romaneio.FieldByName("SEQUENCIAL_PEDIDO").AsVariant());
    b.ExecSQL();
    ReposicionaRegistro();
}

// The key is taken before AbreLista closes the query. After a move the order has another place, so
// it is found again by key and stays the current row, ready to be moved once more.
void TConstrutorRomaneio::ReposicionaRegistro() {
    const db::Value pedido = Q_Pedido_Romaneio.FieldByName("SEQUENCIAL_PEDIDO").AsVariant();
    AbreLista();
    Q_Pedido_Romaneio.Locate("SEQUENCIAL_PEDIDO", pedido);
}

// ------------------------------------------------------------------------------ pending lists

void TConstrutorRomaneio::VerificaRomaneiosPendentes() {
    // The button to resume a list shows only while the connected database user has a header with
    // expedido 0; one row is enough, so Eof alone is tested.
    db::Query q("Data_Base");
    q.SQL.Add("SELECT " + Ticket() + " 1 FROM merix_ven.romaneio WHERE usuario_visto = USER AND expedido = 0");
    q.Open();
    b_Romaneio->setEnabled(!q.Eof());
    b_Romaneio->setVisible(!q.Eof());
}

void TConstrutorRomaneio::b_RomaneioClick() {
    if (!F_PesquisaGlobal5) return;
    const db::Value escolhido = F_PesquisaGlobal5->Open(
        "SELECT " + Ticket() + " sequencial_romaneio \"Romaneio\", data \"Data\" FROM MERIX_VEN.ROMANEIO"
        " WHERE usuario_visto = USER AND expedido = 0",
        1, 1, 1, pgWordSearch);
    // Null means that nothing was chosen, and the form stays as it is.
    if (escolhido.isNull()) return;
    // Checked before sequencial_romaneio is changed, so a refused list leaves the builder with the
    // number it had.
    ValidaRomaneioIntegrado(escolhido.asFloat());
    sequencial_romaneio = numero(escolhido.asFloat());
    if (tipo_ == romaneio::Construtor::PorCarregamento) existe_romaneio = true;
    AbreLista();
    EntraComLista();
    // Comes last because opening the list runs the dataset events, which switch the add, remove
    // and move buttons on by row; the routing rule has to be applied over that.
    ConfiguraBotoesRoteirizacao(escolhido.asFloat());
}

// ------------------------------------------------------------------------------ routing guard

namespace {
// Routing state of one list. The default, not integrated, is the answer when the query gives no
// row; sistema is used only in the warning text.
struct Roteirizacao {
    bool integrado = false;
    std::string sistema;
};
}  // namespace

// Takes the prepared query from its caller and reopens it for the given list, so that two calls
// for different lists do not share a result.
static Roteirizacao LeRoteirizacao(db::Query& q, double romaneio) {
    q.Close();
    q.ParamByName("SEQUENCIAL_ROMANEIO").AsFloat(romaneio);
    q.Open();
    Roteirizacao r;
    if (q.Eof()) return r;
    r.integrado = q.FieldByName("POSSUI_ROTEIRIZACAO").AsFloat() == 1;
    r.sistema = romaneio::NomeRoteirizador(int(q.FieldByName("LAYOUT").AsFloat()));
    return r;
}

// The right is read from the employee row of the connected database user at each call. No such row
// means no right.
static bool PodeAlterarIntegrado() {
    db::Query q("Data_Base");
    q.SQL.Add("SELECT PERMITE_ALTERAR_ROM_INTEGRADO   ");
    q.SQL.Add("  FROM MERIX_RH.FUNCIONARIO  ");
    q.SQL.Add(" WHERE USERNAME = USER ");
    q.Open();
    return !q.Eof() && q.Fields(0).AsFloat() == 1;
}

// Stops the action when the list has gone to a routing system and the user may not change such
// lists. It returns normally in all other cases, so callers simply go on after it.
void TConstrutorRomaneio::ValidaRomaneioIntegrado(double numeroRomaneio) {
    const Roteirizacao r = LeRoteirizacao(Q_VerificaRoteirizacao, numeroRomaneio);
    if (r.integrado && !PodeAlterarIntegrado()) {
        aviso("Atenção! Usuário sem permissão para alterar a carga de um romaneio que já foi integrado no " + r.sistema +
              "! Verifique!");
        ui::Abort();
    }
}

void TConstrutorRomaneio::ConfiguraBotoesRoteirizacao(double numeroRomaneio) {
    const Roteirizacao r = LeRoteirizacao(Q_VerificaRoteirizacao, numeroRomaneio);
    // The same rule as ValidaRomaneioIntegrado, but it switches the six buttons instead of
    // stopping. The right is queried only for an integrated list, since && ends early.
    const bool livre = !(r.integrado && !PodeAlterarIntegrado());
    for (ui::TSpeedButton* b : {b_Adiciona_Todos, b_Adiciona, b_Remove_Todos, b_Remove, b_Sobe, b_Desce}) b->setEnabled(livre);
}

// ------------------------------------------------------------------------------------- sending

void TConstrutorRomaneio::b_EnviarClick() {
    // All the checks below come before the header is marked; a failed one ends in ui::Abort, and
    // the list stays open with expedido still 0.
    if (!ListaAberta()) return;
    // Taken once, so the checks and the final update refer to the same list.
    const double numeroRomaneio = NumeroRomaneio();
    {
        db::Query q("Data_Base");
        // Counts in the database instead of trusting the grid, as another desk may have released
        // orders since the list was opened.
        q.SQL.setText("SELECT COUNT(*) FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :R");
        q.ParamByName("R").AsFloat(numeroRomaneio);
        q.Open();
        if (q.Fields(0).AsInteger() == 0) {
            // Dispatch never gets a list without orders.
            erro("O romaneio (" + sequencial_romaneio + ") não possui pedidos e não foi enviado para expedição.");
            ui::Abort();
        }
    }
    if (!lista_->ValidaTipoFretePedidoRomaneio(numeroRomaneio)) ui::Abort();
    {
        // The query window exists only within this block; its results are used before the block
        // ends and it is released before the update starts.
        fw::JanelaTemporaria<TF_ExpedicaoNovoConsultaClienteSefaz> janela(F_ExpedicaoNovoConsultaClienteSefaz,
                                                                          new TF_ExpedicaoNovoConsultaClienteSefaz(this));
        TF_ExpedicaoNovoConsultaClienteSefaz* consulta = F_ExpedicaoNovoConsultaClienteSefaz;
        consulta->gerenciaConsultaClienteSefaz(numeroRomaneio);
        // Tested before the unanswered queries: a blocked client stops the release outright, while
        // an unanswered one leaves the choice to the clerk.
        if (consulta->bloqueado) {
            erro("OPERAÇÃO NÃO PERMITIDA! O Romaneio (" + sequencial_romaneio + ") possui Cliente(s) Bloqueado(s). \r" +
                 consulta->sMsg);
            ui::Abort();
        }
        // Two consents are needed: the clerk's yes and then validarPedidosSemConsulta. With
        // qtdeNaoConsultado at 0 neither is asked.
        if (consulta->qtdeNaoConsultado > 0) {
            if (ui::Messages::MessageDlg("Existem pedidos que não puderam ser consultados na Sefaz. Deseja Liberar o Romaneio "
                                         "para Expedição?",
                                         ui::MsgDlgType::mtConfirmation, ui::mbYesNo) != ui::mrYes)
                ui::Abort();
            if (!consulta->validarPedidosSemConsulta()) ui::Abort();
        }
    }
    fw::EmTransacao(
        lista_->BancoPedidos(),
        [&] {
            // The hook runs inside the same transaction as the update, ahead of it, so its work
            // belongs to the same unit as the sent mark; an exception from it keeps the update
            // from running.
            AntesDeMarcarEnviado();
            db::Query u("Data_Base");
            u.SQL.Add(" update " + Ticket() + " merix_ven.romaneio set expedido = 1, ");
            u.SQL.Add("   observacoes = :observacoes ");
            u.SQL.Add(" where sequencial_romaneio = :romaneio");
            u.ParamByName("observacoes").AsString(Edit1->Text());
            u.ParamByName("romaneio").AsFloat(numeroRomaneio);
            u.ExecSQL();
        },
        fw::TransacaoAberta::Encerrada);
    // VoltaSemLista zeroes both labels, so their texts are saved first and put back after it: the
    // clerk still sees the count and weight of the list just sent. The notes are cleared only once
    // they have been stored with the header.
    const QString peso = Label5->text(), quantos = Label4->text();
    VoltaSemLista();
    Label4->setText(quantos);
    Label5->setText(peso);
    Edit1->clear();
}
