/*
 * Shows stock per product in an upper grid and the orders behind the focused product in a lower
 * one, for either physical stock or sales quota. A search writes the warehouse codes to a keyed
 * list in the database, binds date, base and filters to both queries, reopens them and puts the
 * grids' earlier layout back. The constructor builds widgets, queries and handlers; FormShow then
 * loads the user's saved base and the company defaults, which the layout code reads, before the
 * window's regular search. Switching base, the automatic timer and the Localizar menu item all
 * lead back to that same search. The grids themselves hold the band visibility, so code that
 * changes bands reads the current state, alters it and writes it back.
 */
#include "stockpatch/inquiry/U_ConsultaEstoqueVendas.h"

#include <QApplication>

#include <stdexcept>

#include "framework/C_PesquisaGlobal5.h"
#include "framework/C_PesquisaGlobal5Report.h"
#include "framework/U_MERIX.h"
#include "platform/ui/Messages.h"
#include "stockpatch/inquiry/RegrasConsultaEstoque.h"
#include "stockpatch/inquiry/U_ConsultaEstoqueVendasSQL.h"
#include "stockpatch/inquiry/U_ConsultaPedidosDetalheCliente.h"
#include "ui_U_ConsultaEstoqueVendas.h"

TF_ConsultaEstoqueVendas* F_ConsultaEstoqueVendas = nullptr;

using consulta_estoque::Base;

namespace {

// A band of the product grid with the one or two fields shown under it; a null second field means
// the band has a single column.
struct Banda {
    const char* titulo;
    const char* campos[2];
};
// The position in this table is the band's index in the grid, and the rules in consulta_estoque
// address bands by that number, so entries can't be reordered or inserted alone. Bands 5 and 6
// share a title on purpose of the rules: in physical mode the production check box shows one or
// the other.
const Banda kBandas[12] = {
    {"", {"CODIGO_PRODUTO", "DESCRICAO_PRODUTO"}},
    {"Estoque Físico", {"ESTOQUE_PESO", "ESTOQUE_CAIXA"}},
    {"Pedido", {"PEDIDO_PESO", "PEDIDO_CAIXA"}},
    {"Produção Dia", {"PRODUCAO_DIA_PESO", "PRODUCAO_DIA_CAIXA"}},
    {"Bloqueado", {"PESO_BLOQUEADO", "QUANTIDADE_BLOQUEADA"}},
    {"Disponível", {"DISPONIVEL_PESO", "DISPONIVEL_CAIXA"}},
    {"Disponível", {"DISPONIVEL_PESO_PRODUCAO", "DISPONIVEL_CAIXA_PRODUCAO"}},
    {"Cota de Estoque", {"COTA_PESO", "COTA_CAIXA"}},
    {"Campanha Venda", {"COTA_PESO_CAMPANHA", "COTA_CAIXA_CAMPANHA"}},
    {"Vendido", {"COTA_PESO_VENDA", "COTA_CAIXA_VENDA"}},
    {"Saldo da Cota", {"COTA_PESO_DISPONIVEL", "COTA_CAIXA_DISPONIVEL"}},
    {"", {"PRECO_MEDIO", nullptr}},
};

// A column of the order grid; banda is the index of one of the five bands the constructor adds to
// grdPedidos, from 0 to 4.
struct ColunaPedido {
    int banda;
    const char* campo;
    const char* titulo;
};
const ColunaPedido kColunasPedido[] = {
    {0, "NUMERO_PEDIDO", "Pedido"},
    {0, "SEQUENCIAL_ROMANEIO", "Romaneio"},
    {0, "CODIGO_CLIENTE", "Cliente"},
    {0, "RAZAO_SOCIAL_CLIENTE", "Nome Fantasia"},
    {0, "CIDADE", "Cidade Cliente"},
    {0, "DATA_ENTREGA", "Entrega"},
    {0, "DATA_EMISSAO", "Emissão"},
    {1, "QUANTIDADE_PEDIDO_PESO", "Quantidade"},
    {1, "QUANTIDADE_PEDIDO_CAIXA", "Volumes"},
    {2, "QUANTIDADE_EXPEDIDO_PESO", "Quantidade"},
    {2, "QUANTIDADE_EXPEDIDO_CAIXA", "Volumes"},
    {3, "PESO_CORTE_NULO", "Quantidade"},
    {3, "QTDE_CORTE_NULO", "Volumes"},
    {4, "VALOR_UNITARIO", "Valor Unitário"},
    {4, "VALOR_TOTAL", "Valor Total"},
    {4, "VALOR_UNITARIO_TABELA", "Valor Tabela"},
    {4, "CODIGO_REPRESENTANTE", "Agente"},
    {4, "RAZAO_SOCIAL_REPRESENTANTE", "Razão Social"},
    {4, "SITUACAO", "Situação"},
    {4, "USUARIO_DIGITACAO", "Usuário Digitação"},
    {4, "VALIDA_COTA_ESTOQUE", "Valida Cota Estoque"},
};

// Tells weight columns from box columns by field name, which decides both title and number format.
bool contem(const std::string& campo, const char* parte) { return campo.find(parte) != std::string::npos; }

// Sets a display format on the fields that exist in the open dataset; a name the query doesn't
// return is skipped, so the lists passed in may be wider than the result.
void formata(db::Dataset& ds, std::initializer_list<const char*> campos, const char* formato) {
    for (const char* c : campos)
        if (db::Field* f = ds.FindField(c)) f->DisplayFormat = formato;
}

const QColor kFundo(0xC4, 0xC4, 0xFF);

}  // namespace

// Builds the whole window in dependency order: toolbar and menu, the designed widgets, the queries
// with their open hooks, the two grids, and last the handlers.
TF_ConsultaEstoqueVendas::TF_ConsultaEstoqueVendas(QWidget* parent)
    : TF_Consult_Form5(parent, "F_ConsultaEstoqueVendas") {
    setCaption(QStringLiteral("Consulta de Estoque"));
    setWindowState(Qt::WindowMaximized);
    mostraBotao(b_detalhe, false);
    mostraBotao(b_imprime, false);
    mostraBotao(b_grafico, false);
    B_DetalhePedido = addToolButton("B_DetalhePedido", QStringLiteral("&Detalhes Pedido"),
                                    QStringLiteral("Exibir detalhes do Pedido Selecionado"));
    B_DetalhePedido->setEnabled(false);
    b_AtualizarEstoque = addToolButton("b_AtualizarEstoque", QStringLiteral("&Atualizar Estoque"),
                                       QStringLiteral("Executa o processo de atualização do estoque"));
    ToolButton3 = ToolBar1->addSeparator();
    B_Imprimir = addToolButton("B_Imprimir", QStringLiteral("&Imprimir"), QStringLiteral("Imprime Relatorio Estoque Vendas"));
    // The menu items click the toolbar buttons instead of calling the handlers, so a button and
    // its menu entry can't drift apart.
    PopupMenu3->add("Localizar1", QStringLiteral("Localizar"), {}, [this] { B_Localiza->Click(); });
    PopupMenu3->add("DetalhesPedido1", QStringLiteral("Detalhes Pedido"), {}, [this] {
        // The button is enabled only while an order row has the focus, so the menu entry does
        // nothing when a product row has it.
        if (B_DetalhePedido->isEnabled()) B_DetalhePedido->Click();
    });
    PopupMenu3->add("Imprimir1", QStringLiteral("Imprimir"), {}, [this] {
        // Printing belongs to physical mode: aplicaLayoutBase hides this button for quotas, and
        // the menu entry follows its visibility.
        if (B_Imprimir->isVisibleTo(this)) B_Imprimir->Click();
    });
    PopupMenu1 = PopupMenu3;

    auto* consulta = ui::component<QWidget>(ClientArea, "Pn_Consulta");
    // This object is local and holds only pointers; setupUi makes the widgets children of
    // consulta, so they outlive it. The pointers are copied to members because the rest of the
    // class uses those.
    Ui::TF_ConsultaEstoqueVendas tela;
    tela.setupUi(consulta);
    ClientLayout->addWidget(consulta, 1);
    Label2 = tela.Label2; Memo1 = tela.Memo1; b_Almoxarifado = tela.b_Almoxarifado; LbAlmoxarifado = tela.LbAlmoxarifado;
    Pn_Filtro = tela.Pn_Filtro; Pnl_Campanha = tela.Pnl_Campanha; DBLkCB_Campanha = tela.DBLkCB_Campanha;
    Pnl_Regiao = tela.Pnl_Regiao; Lbl_Regiao = tela.Lbl_Regiao; NumEdit1 = tela.NumEdit1;
    SpeedButton1 = tela.SpeedButton1; l_DescVenda = tela.l_DescVenda; RG_BaseEstoque = tela.RG_BaseEstoque;
    B_LigaTimer = tela.B_LigaTimer; lblAtualizacaoAutomatica = tela.lblAtualizacaoAutomatica;
    PnlDataEntrega = tela.PnlDataEntrega; cxDataEntrega = tela.cxDataEntrega;
    ckbProducao_Disponivel = tela.ckbProducao_Disponivel; Label1 = tela.Label1;
    lbl_ultimaAtualizacaoJob = tela.lbl_ultimaAtualizacaoJob; Splitter1 = tela.Splitter1;
    grdFamiliaGrupo = tela.grdFamiliaGrupo; grdPedidos = tela.grdPedidos;
    NumEdit1->setDecimals(0);
    NumEdit1->setShowSeparator(true);
    NumEdit1->setValue(0);
    Pn_Filtro->hide();
    RG_BaseEstoque->setItems({QStringLiteral("Estoque Físico"), QStringLiteral("Cota de Estoque")});
    // Empty until the window is shown: day 0 of the date fields.
    cxDataEntrega->setMinimumDate(QDate(1899, 12, 30));
    cxDataEntrega->setDate(QDate(1899, 12, 30));

    Q_Funcionario.SQL.Add("select base_estoque_comercial from merix_rh.funcionario where username = trim(user)");
    Q_ParametroVenda.SQL.Add(
        "select corte_automatico_pedido, cota_estoque_segmentar from merix_ven.parametros where codigo_empresa = :codigo_empresa");
    QR_CampanhaFIFO.SQL.Add(consulta_estoque::sql::kCampanhaFIFO);
    // Binding in BeforeOpen means each open picks up the current company and date, so
    // reabreCampanhas only has to close and open.
    QR_CampanhaFIFO.BeforeOpen = [this](db::Dataset&) { QR_CampanhaFIFOBeforeOpen(); };
    Q_Consulta.SQL.Add(consulta_estoque::sql::kConsulta);
    // Cached updates let AtualizaLinhaProduto edit and post fresh figures into the row on show
    // without an update reaching the database.
    Q_Consulta.CachedUpdates = true;
    Q_Consulta.UpdateObject = &UpdateConsulta;
    Q_Consulta.AfterOpen = [this](db::Dataset&) { Q_ConsultaAfterOpen(); };
    Q_ConsultaDetalhe.SQL.Add(consulta_estoque::sql::kConsultaDetalhe);
    Q_ConsultaDetalhe.AfterOpen = [this](db::Dataset&) { Q_ConsultaDetalheAfterOpen(); };
    Q_AtualizaGrid.SQL.Add(consulta_estoque::sql::kAtualizaGrid);
    Q_AtualizaEstoque.SQL.Add(consulta_estoque::sql::kAtualizaEstoque);
    Q_ConsultaRel.SQL.Add(consulta_estoque::sql::kConsultaRel);
    Q_ConsultaRel.AfterOpen = [this](db::Dataset&) { Q_ConsultaRelAfterOpen(); };
    DS_Consulta = new ui::TDataSource("DS_Consulta", this, &Q_Consulta);
    DS_ConsultaDetalhe = new ui::TDataSource("DS_ConsultaDetalhe", this, &Q_ConsultaDetalhe);
    DS_ConsultaRel = new ui::TDataSource("DS_ConsultaRel", this, &Q_ConsultaRel);
    // Links the orders to the focused product row. B_LocalizaClick breaks this link while it
    // reopens the products and restores it afterwards.
    Q_ConsultaDetalhe.setDataSource(DS_Consulta);
    ppRelatorio.setDataSource(DS_ConsultaRel);

    grdFamiliaGrupo->setDataSource(DS_Consulta);
    // Bands are added in table order, which is what makes the grid index equal to the kBandas
    // index.
    for (int b = 0; b < 12; ++b) {
        grdFamiliaGrupo->addBand(QString::fromUtf8(kBandas[b].titulo));
        for (const char* campo : kBandas[b].campos) {
            if (!campo) continue;
            const std::string c = campo;
            // The test is on PESO, not on the word quantity: PEDIDO_PESO becomes "Quantidade" and
            // PEDIDO_CAIXA "Volumes", and QUANTIDADE_BLOQUEADA, which has no PESO in its name,
            // also becomes "Volumes".
            QString titulo = c == "CODIGO_PRODUTO" ? QStringLiteral("Produto")
                             : c == "DESCRICAO_PRODUTO" ? QStringLiteral("Descrição")
                             : c == "PRECO_MEDIO" ? QStringLiteral("Preço Médio")
                             : contem(c, "PESO") ? QStringLiteral("Quantidade")
                                                 : QStringLiteral("Volumes");
            // The code is short and the description the clerk reads whole: their widths are set,
            // not fitted on the rows first shown (the family and line rows).
            const int largura = c == "CODIGO_PRODUTO" ? 70 : c == "DESCRICAO_PRODUTO" ? 330 : 0;
            ui::TColumn& col = grdFamiliaGrupo->addColumn(c, titulo, largura);
            col.Band = b;
            // Bands 1 to 10 hold amounts that can be added up. Band 0 identifies the product and
            // band 11 is an average price, whose sum would mean nothing.
            if (b >= 1 && b <= 10) {
                col.Footer = ui::FooterKind::Sum;
                col.FooterFormat = contem(c, "PESO") ? ",0.000" : ",0.#";
                col.GroupFooter = ui::FooterKind::Sum;
                col.GroupFooterFormat = contem(c, "PESO") ? ",0.000" : ",0";
            }
        }
        // The same unit field is repeated in each of these ten bands, so UNIDADE_MEDIDA does not
        // identify a single column; a lookup by field name has to allow for that.
        if (b >= 1 && b <= 10) grdFamiliaGrupo->addColumn("UNIDADE_MEDIDA", QStringLiteral("Und.")).Band = b;
    }
    grdFamiliaGrupo->addColumn("CODIGO_FAMILIA").Visible = false;
    grdFamiliaGrupo->addColumn("CODIGO_LINHA").Visible = false;
    grdFamiliaGrupo->columnsChanged();
    grdFamiliaGrupo->KeyFieldNames = "SEQUENCIAL_PRODUTO";
    grdFamiliaGrupo->setGroupFields({{"DESCRICAO_FAMILIA", QStringLiteral("Família")},
                                     {"DESCRICAO_LINHA", QStringLiteral("Linha")}});
    grdFamiliaGrupo->setMultiSelect(true);
    grdFamiliaGrupo->setSelectionColors(QColor(0x31, 0x6A, 0xC5), Qt::white);
    grdFamiliaGrupo->OnRowColor = [](int, QColor& fundo, QColor& texto) {
        fundo = kFundo;
        texto = Qt::black;
    };
    grdFamiliaGrupo->OnCellStyle = [this](int, const ui::TColumn& c, const db::Value& v, QColor&, QColor& texto) {
        DBTVConsultaStylesGetContentStyle(c, v, texto);
    };
    grdFamiliaGrupo->OnKeyUp = [this](int) { DBTVConsultaKeyUp(); };
    // The callback serves as a notice that the focus is moving; returning true means no row is
    // refused.
    grdFamiliaGrupo->OnCanFocusRecord = [this](int) {
        DBTVConsultaCanFocusRecord();
        return true;
    };

    grdPedidos->setDataSource(DS_ConsultaDetalhe);
    // The order here gives the numbers used in kColunasPedido; index 3, "Cortes", is the band
    // aplicaLayoutBase switches by the company's automatic cut setting.
    for (const char* t : {"", "Vendido", "Expedido", "Cortes", ""}) grdPedidos->addBand(QString::fromUtf8(t));
    for (const ColunaPedido& c : kColunasPedido) {
        ui::TColumn& col = grdPedidos->addColumn(c.campo, QString::fromUtf8(c.titulo));
        col.Band = c.banda;
        const std::string campo = c.campo;
        if (campo == "RAZAO_SOCIAL_CLIENTE") col.Link = true;
        if (campo == "VALOR_TOTAL") {
            col.Visible = false;
            col.Footer = ui::FooterKind::Sum;
            col.FooterFormat = ",0.00";
        }
        if (campo == "QUANTIDADE_EXPEDIDO_CAIXA" || campo == "QUANTIDADE_PEDIDO_CAIXA") {
            col.Footer = ui::FooterKind::Sum;
            col.FooterFormat = ",0.#";
        }
        if (campo == "QUANTIDADE_EXPEDIDO_PESO" || campo == "QUANTIDADE_PEDIDO_PESO") {
            col.Footer = ui::FooterKind::Sum;
            col.FooterFormat = ",0.000";
        }
        if (campo == "VALIDA_COTA_ESTOQUE") {
            col.CheckBox = true;
            col.ReadOnly = true;
        }
        // Starts hidden, as in physical mode; aplicaLayoutBase shows it for quotas.
        if (campo == "USUARIO_DIGITACAO") col.Visible = false;
    }
    grdPedidos->columnsChanged();
    grdPedidos->KeyFieldNames = "CHAVE";
    grdPedidos->setSelectionColors(QColor(0x31, 0x6A, 0xC5), Qt::white);
    grdPedidos->OnRowColor = [](int row, QColor& fundo, QColor&) {
        fundo = row % 2 ? QColor(0xD9, 0xEA, 0xF7) : QColor(0xDF, 0xDF, 0xFF);
    };
    grdPedidos->OnLinkClick = [this](int, const ui::TColumn&) { DBTVConsultaDetalheRAZAO_SOCIAL_CLIENTEPropertiesStartClick(); };
    grdPedidos->OnCanFocusRecord = [this](int) {
        DBTVConsultaDetalheCanFocusRecord();
        return true;
    };

    TimerAtualiacaoAuto = new QTimer(this);
    TimerAtualiacaoAuto->setObjectName(QStringLiteral("TimerAtualiacaoAuto"));
    TimerAtualiacaoAuto->setInterval(45000);

    montaLayoutRelatorio();

    // These handlers are attached only now, so filling the radio group, memo and date above could
    // not start a save or a search on a half-built window.
    RG_BaseEstoque->OnClick = [this] { RG_BaseEstoqueClick(); };
    ckbProducao_Disponivel->OnClick = [this] { ckbProducao_DisponivelClick(); };
    B_LigaTimer->OnClick = [this] { B_LigaTimerClick(); };
    Memo1->OnChange = [this] { Memo1Change(); };
    Memo1->OnKeyDown = [this](int& key, Qt::KeyboardModifiers) { Memo1KeyDown(key); };
    b_Almoxarifado->OnClick = [this] { b_AlmoxarifadoClick(); };
    SpeedButton1->OnClick = [this] { SpeedButton1Click(); };
    NumEdit1->OnExit = [this] { NumEdit1Exit(); };
    connect(cxDataEntrega, &QDateEdit::editingFinished, this, [this] { ui::dispatch([this] { cxDataEntregaExit(); }, this); });
    b_AtualizarEstoque->OnClick = [this] { b_AtualizarEstoqueClick(); };
    B_DetalhePedido->OnClick = [this] { B_DetalhePedidoClick(); };
    B_Imprimir->OnClick = [this] { B_ImprimirClick(); };
    OnClose = [this](ui::CloseAction&) { FormClose(); };
    connect(TimerAtualiacaoAuto, &QTimer::timeout, this, [this] { ui::dispatch([this] { TimerAtualiacaoAutoTimer(); }, this); });
    DoCreate();
}

// Stops the timer before anything is taken apart, so no tick can start a search during
// destruction.
TF_ConsultaEstoqueVendas::~TF_ConsultaEstoqueVendas() {
    TimerAtualiacaoAuto->stop();
    // The detail follows the product rows; it goes first so closing them re-opens nothing.
    Q_ConsultaDetalhe.setDataSource(nullptr);
    LayoutConsulta.reset();
    LayoutDetalhe.reset();
    // The global is cleared only when it still points here; if another window has taken it over,
    // that pointer stays.
    if (F_ConsultaEstoqueVendas == this) F_ConsultaEstoqueVendas = nullptr;
}

// Fills the campaign list for the first time. The combo is still empty, so reabreCampanhas finds
// no earlier choice to keep, and the first entry is selected.
void TF_ConsultaEstoqueVendas::FormCreate() {
    TF_Consult_Form5::FormCreate();
    l_DescVenda->setText(QStringLiteral("< Todas >"));
    reabreCampanhas();
    DBLkCB_Campanha->setCurrentIndex(0);
}

// Supplies the campaign query's parameters just before each open. The date travels as a count of
// days from 30/12/1899, so 01/01/1900 is 2.
void TF_ConsultaEstoqueVendas::QR_CampanhaFIFOBeforeOpen() {
    QR_CampanhaFIFO.ParamByName("codigo_empresa").AsInteger(U_MERIX::EmpresaAtual());
    const QDate d = cxDataEntrega->date();
    // Day 0 stands for "no date", in which case the server's date is used. The integer cast drops
    // the time of day: 45000.75 becomes 45000.
    const double dia = d.isValid() && d > QDate(1899, 12, 30) ? double(QDate(1899, 12, 30).daysTo(d))
                                                            : double(int64_t(U_MERIX::DataHoraServidor()));
    QR_CampanhaFIFO.ParamByName("data_entrega").AsDateTime(db::DateTime{dia});
}

// Reloads the campaigns and keeps the user's choice by id, not by position, since the new list may
// have other entries. If ids 0, 12, 15 become 0, 15 while 15 is selected, the index goes from 2 to
// 1; an id that is gone falls back to the first entry.
void TF_ConsultaEstoqueVendas::reabreCampanhas() {
    // Read before the list is cleared, because the id lives in the combo's items. An empty combo
    // yields 0.
    const int atual = DBLkCB_Campanha->currentData().toInt();
    QR_CampanhaFIFO.Close();
    QR_CampanhaFIFO.Open();
    DBLkCB_Campanha->clear();
    int indice = 0;
    while (!QR_CampanhaFIFO.Eof()) {
        const int id = int(QR_CampanhaFIFO.FieldByName("ID_CAMPANHA_FIFO").AsInteger());
        // The count taken before addItem is the index the new item is about to get.
        if (id == atual) indice = DBLkCB_Campanha->count();
        DBLkCB_Campanha->addItem(QString::fromStdString(QR_CampanhaFIFO.FieldByName("DESCRICAO").AsString()), id);
        QR_CampanhaFIFO.Next();
    }
    DBLkCB_Campanha->setCurrentIndex(indice);
}

// Takes the visibility of the twelve bands from the grid, the only place it is kept. It relies on
// the constructor having added all twelve.
std::array<bool, 12> TF_ConsultaEstoqueVendas::bandas() const {
    std::array<bool, 12> b{};
    auto& lista = grdFamiliaGrupo->Bands();
    for (int i = 0; i < 12; ++i) b[i] = lista[i].Visible;
    return b;
}

// Writes back a full set of twelve flags and tells the grid once at the end, so the columns are
// not laid out again for each band.
void TF_ConsultaEstoqueVendas::aplicaBandas(const std::array<bool, 12>& b) {
    auto& lista = grdFamiliaGrupo->Bands();
    for (int i = 0; i < 12; ++i) lista[i].Visible = b[i];
    grdFamiliaGrupo->columnsChanged();
}

// Adapts both grids and the panels to the chosen base without touching data. It reads
// corteAutomatico_ and the two filter panels' visibility, so FormShow must set those first.
void TF_ConsultaEstoqueVendas::aplicaLayoutBase(bool cota) {
    // The current flags are passed in because the rule keeps band 3 as it stands and decides the
    // others from the base.
    aplicaBandas(consulta_estoque::BandasProduto(cota ? Base::Cota : Base::Fisico, bandas()));
    // Set only on the physical side; on a switch to quotas the cuts band keeps whatever state it
    // had.
    if (!cota) grdPedidos->Bands()[3].Visible = corteAutomatico_ == 1;
    for (auto& c : grdPedidos->Columns())
        if (c.FieldName == "USUARIO_DIGITACAO") c.Visible = cota;
    grdPedidos->columnsChanged();
    mostraBotao(B_Imprimir, !cota);
    ToolButton3->setVisible(!cota);
    PnlDataEntrega->setVisible(!cota);
    // Visibility is asked relative to Pn_Filtro, which gives each panel's own state. Plain
    // isVisible would be false while the group itself is hidden, and the group could then never be
    // shown again.
    Pn_Filtro->setVisible(cota && (Pnl_Campanha->isVisibleTo(Pn_Filtro) || Pnl_Regiao->isVisibleTo(Pn_Filtro)));
}

// Prepares the first result in a fixed order: company settings, filter panels, saved base,
// warehouses, delivery date, search. Each step uses what the earlier ones have set.
void TF_ConsultaEstoqueVendas::FormShow() {
    TF_Consult_Form5::FormShow();
    Q_Funcionario.Close();
    Q_Funcionario.Open();
    Q_ParametroVenda.Close();
    Q_ParametroVenda.ParamByName("codigo_empresa").AsInteger(U_MERIX::EmpresaAtual());
    Q_ParametroVenda.Open();
    // A company without a parameter row gets no segmentation and no automatic cut, hence no region
    // panel and no cuts band.
    segmentacao_ = Q_ParametroVenda.Eof() ? "" : Q_ParametroVenda.FieldByName("COTA_ESTOQUE_SEGMENTAR").AsString();
    corteAutomatico_ = Q_ParametroVenda.Eof() ? 0 : Q_ParametroVenda.FieldByName("CORTE_AUTOMATICO_PEDIDO").AsInteger();

    // Only the two panel flags and the label are used here; whether the group shows is decided by
    // aplicaLayoutBase, once the base is known. That is why the base passed makes no difference at
    // this point.
    auto f = consulta_estoque::PaineisFiltro(DBLkCB_Campanha->count(), segmentacao_, Base::Fisico);
    Pnl_Campanha->setVisible(f.campanha);
    Pnl_Regiao->setVisible(f.regiao);
    Lbl_Regiao->setText(QString::fromUtf8(f.rotulo.c_str()));

    const std::string modo = Q_Funcionario.Eof() ? "" : Q_Funcionario.FieldByName("BASE_ESTOQUE_COMERCIAL").AsString();
    // Anything but "C" counts as physical, including an empty value or a user with no employee
    // row.
    if (modo != "C") {
        // Index 0 without the switch's save and search: the search runs below.
        auto clique = std::move(RG_BaseEstoque->OnClick);
        RG_BaseEstoque->OnClick = nullptr;
        RG_BaseEstoque->setItemIndex(0);
        RG_BaseEstoque->OnClick = std::move(clique);
        // With the handler detached the layout would not follow the index, so it is applied by
        // hand.
        aplicaLayoutBase(false);
    } else {
        // As the user's own click does: the switch runs at once and searches.
        RG_BaseEstoque->setItemIndex(1);
    }

    db::Query padrao("Data_Base");
    padrao.SQL.Add("SELECT almoxarifado_padrao FROM merix_ven.parametros WHERE codigo_empresa = :codigo_empresa");
    padrao.ParamByName("codigo_empresa").AsInteger(U_MERIX::EmpresaAtual());
    padrao.Open();
    // Without a default warehouse, whether the row is missing or its value is null, the memo
    // receives all warehouses of the company, one per line: codes 1, 2 and 5 give "1\n2\n5".
    if (padrao.Eof() || padrao.Fields(0).IsNull()) {
        db::Query todos("Data_Base");
        todos.SQL.Add("select codigo_almoxarifado from merix_mat.almoxarifado where codigo_empresa = :codigo_empresa "
                      "order by codigo_almoxarifado");
        todos.ParamByName("codigo_empresa").AsInteger(U_MERIX::EmpresaAtual());
        todos.Open();
        std::string linhas;
        while (!todos.Eof()) {
            linhas += (linhas.empty() ? "" : "\n") + todos.Fields(0).AsString();
            todos.Next();
        }
        Memo1->setText(linhas);
    } else {
        Memo1->setText(padrao.Fields(0).AsString());
    }
    // Thirty days after the server's date. The cast drops the time of day first, so 45000.75 leads
    // to day 45030.
    cxDataEntrega->setDate(QDate(1899, 12, 30).addDays(static_cast<qint64>(U_MERIX::DataHoraServidor()) + 30));
    // In quota mode the switch above has already searched once; this run uses the warehouses and
    // the date that were filled in since.
    B_LocalizaClick();

    db::Query config("Data_Base");
    config.SQL.Add(" select estoque_automatico, estoque_on_line from merix.config_merix ");
    config.Open();
    const bool automatico = !config.Eof() && config.Fields(0).AsInteger() == 1;
    const bool online = !config.Eof() && config.Fields(1).AsInteger() == 1;
    // The manual update is offered only with automatic stock turned on and physical stock
    // selected, and the online setting just below overrides it. A missing configuration row counts
    // as both settings off.
    mostraBotao(b_AtualizarEstoque, automatico && RG_BaseEstoque->ItemIndex() == 0);
    if (online) {
        mostraBotao(b_AtualizarEstoque, false);
        lbl_ultimaAtualizacaoJob->hide();
        Label1->hide();
    }
    // Leaves 365 pixels for the rest of the window but never goes under 100: a client height of
    // 800 gives 435, one of 400 gives 100.
    grdFamiliaGrupo->setMinimumHeight(std::max(100, ClientArea->height() - 365));
    // Comes after the layout for the base is in place, since it reads the bands as they stand and
    // changes only the campaign one.
    ConfiguraBandaCampanha();
}

// Shows the campaign band only if the campaign table holds at least one row; rownum = 1 makes the
// query a mere test for existence.
void TF_ConsultaEstoqueVendas::ConfiguraBandaCampanha() {
    auto b = bandas();
    for (int i = 0; i < 12; ++i)
        if (QString::fromUtf8(kBandas[i].titulo) == QStringLiteral("Campanha Venda")) b[i] = false;
    db::Query q("Data_Base");
    q.SQL.Add(" select c.* from merix_ven.campanha_fifo c where rownum = 1");
    q.Open();
    // Index 8 is the "Campanha Venda" entry the loop has just switched off, so the outcome depends
    // on the query alone.
    b[8] = !q.Eof();
    aplicaBandas(b);
}

// Replaces the list stored under this key with the memo's warehouses. Codes not found in the
// warehouse table are dropped without a message: for "1", "7", "1" the parsed codes are 1 and 7,
// and if 7 does not exist only 1 is stored.
void TF_ConsultaEstoqueVendas::PreencheAlmoxarifados(int chave) {
    // The codes are read before the list is touched: a line that is not a number stops here.
    std::vector<double> codigos = consulta_estoque::CodigosAlmoxarifado(Memo1->Text());
    U_MERIX::LimpaClausulaIn(chave);
    const bool vazio = consulta_estoque::Aparado(Memo1->Text()).empty();
    for (double c : codigos) {
        // A blank memo parses to the single code 0, which is stored without the lookup. A 0 typed
        // by the user is not this case and is looked up like any other code.
        if (vazio) {
            U_MERIX::InsereClausulaIn(chave, db::Value(c));
            continue;
        }
        db::Query existe("Data_Base");
        existe.SQL.Add("select 1 from merix_mat.almoxarifado where codigo_almoxarifado = :codigo");
        existe.ParamByName("codigo").AsFloat(c);
        existe.Open();
        if (!existe.Eof()) U_MERIX::InsereClausulaIn(chave, db::Value(c));
    }
}

// Runs the search for both grids. The saved layouts live in members only for the length of one
// search: taken before the queries close, applied after both are open, then dropped.
void TF_ConsultaEstoqueVendas::B_LocalizaClick() {
    TF_Consult_Form5::B_LocalizaClick();
    // Comes before either query is closed, so a memo line that is not a number ends the search
    // with the earlier rows still loaded.
    PreencheAlmoxarifados(1);
    const QDate d = cxDataEntrega->date();
    // Day 0 of the date box goes to the queries as null, not as a date in 1899.
    const db::Value entrega = d.isValid() && d > QDate(1899, 12, 30) ? db::Value(db::DateTime{double(QDate(1899, 12, 30).daysTo(d))})
                                                                     : db::Value();
    const bool cota = RG_BaseEstoque->ItemIndex() != 0;
    const int campanha = DBLkCB_Campanha->currentData().toInt();

    // With the link in place, closing and reopening the products would drag the order query along
    // while its parameters are still the old ones.
    Q_ConsultaDetalhe.setDataSource(nullptr);
    LayoutConsulta.reset();
    LayoutDetalhe.reset();
    // A layout is worth keeping only if rows were on show; a first search, or one after an empty
    // result, has nothing to restore and starts from the top.
    if (Q_Consulta.Active() && !Q_Consulta.IsEmpty()) LayoutConsulta = std::make_unique<TcxGridStatus>(*grdFamiliaGrupo);
    if (Q_ConsultaDetalhe.Active() && !Q_ConsultaDetalhe.IsEmpty())
        LayoutDetalhe = std::make_unique<TcxGridStatus>(*grdPedidos);
    try {
        Q_Consulta.Close();
        Q_Consulta.ParamByName("data_entrega").setValue(entrega);
        Q_Consulta.ParamByName("base_estoque_comercial").AsString(cota ? "C" : "F");
        Q_Consulta.ParamByName("id_campanha_fifo").AsInteger(campanha);
        // Both filters start at 0 and at most one is then set: with segmentation "R" and 12 in the
        // field, the region gets 12 and the sector stays 0.
        Q_Consulta.ParamByName("sequencial_regiao_venda").AsInteger(0);
        Q_Consulta.ParamByName("sequencial_setor_venda").AsInteger(0);
        const std::string seg = consulta_estoque::Aparado(segmentacao_);
        if (!seg.empty()) {
            if (seg == "R") Q_Consulta.ParamByName("sequencial_regiao_venda").AsFloat(NumEdit1->Value());
            if (seg == "S") Q_Consulta.ParamByName("sequencial_setor_venda").AsFloat(NumEdit1->Value());
        }
        Q_Consulta.Open();
    } catch (...) {
        // The link is put back even when the search fails, otherwise later searches aside, the
        // orders would no longer follow the products. The error still goes on to the caller.
        Q_ConsultaDetalhe.setDataSource(DS_Consulta);
        throw;
    }
    Q_ConsultaDetalhe.setDataSource(DS_Consulta);

    // Putting the link back may leave the detail open on old parameters, so it is closed, bound to
    // the same date, base and campaign as the products, and opened again.
    Q_ConsultaDetalhe.Close();
    Q_ConsultaDetalhe.ParamByName("data_entrega").setValue(entrega);
    Q_ConsultaDetalhe.ParamByName("sequencial_pedido").AsInteger(0);
    Q_ConsultaDetalhe.ParamByName("base_estoque_comercial").AsString(cota ? "C" : "F");
    Q_ConsultaDetalhe.ParamByName("id_campanha_fifo").AsInteger(campanha);
    Q_ConsultaDetalhe.Open();

    // The product view first: its focus moves the order items the order view is restored on.
    const bool restaurada = LayoutConsulta != nullptr;
    if (LayoutConsulta) LayoutConsulta->Restore(*grdFamiliaGrupo);
    if (LayoutDetalhe) LayoutDetalhe->Restore(*grdPedidos);
    LayoutConsulta.reset();
    LayoutDetalhe.reset();
    // Done after the restore, so families and lines end up expanded after each search, also those
    // the user had collapsed.
    grdFamiliaGrupo->expandAll(true);
    // A first search shows the list from its top, on its first product: the focus set while the
    // window was still being laid out must not leave it scrolled down.
    if (!restaurada) grdFamiliaGrupo->scrollToTop();
}

// Runs after each open of the product query. The formats change only how numbers are shown,
// weights with three decimals and boxes with one at most; the label with the last stock update is
// renewed on the same occasion.
void TF_ConsultaEstoqueVendas::Q_ConsultaAfterOpen() {
    formata(Q_Consulta,
            {"ESTOQUE_PESO", "PEDIDO_PESO", "DISPONIVEL_PESO", "PRODUCAO_DIA_PESO", "DISPONIVEL_PESO_PRODUCAO",
             "PESO_BLOQUEADO", "COTA_PESO", "COTA_PESO_VENDA", "COTA_PESO_DISPONIVEL"},
            ",0.000");
    formata(Q_Consulta,
            {"ESTOQUE_CAIXA", "PEDIDO_CAIXA", "DISPONIVEL_CAIXA", "PRODUCAO_DIA_CAIXA", "DISPONIVEL_CAIXA_PRODUCAO",
             "COTA_CAIXA", "COTA_CAIXA_VENDA", "COTA_CAIXA_DISPONIVEL"},
            ",0.#");
    formata(Q_Consulta, {"PRECO_MEDIO"}, ",0.00");
    lbl_ultimaAtualizacaoJob->setText(QString::fromStdString(UltimaAtualizacaoEstoque(this)));
}

void TF_ConsultaEstoqueVendas::Q_ConsultaDetalheAfterOpen() {
    formata(Q_ConsultaDetalhe, {"QUANTIDADE_PEDIDO_CAIXA", "QUANTIDADE_EXPEDIDO_CAIXA"}, ",0.#");
    formata(Q_ConsultaDetalhe, {"QUANTIDADE_PEDIDO_PESO", "QUANTIDADE_EXPEDIDO_PESO"}, ",0.000");
    formata(Q_ConsultaDetalhe, {"VALOR_UNITARIO", "VALOR_UNITARIO_TABELA", "VALOR_TOTAL"}, ",0.00");
}

// Switches the base: layout first, then the choice is saved for the database user, then the
// search. FormShow reads the saved letter back the next time the window opens.
void TF_ConsultaEstoqueVendas::RG_BaseEstoqueClick() {
    const bool cota = RG_BaseEstoque->ItemIndex() == 1;
    aplicaLayoutBase(cota);
    // Saved in the connection's own commit: no transaction is opened around it.
    db::Query salva("Data_Base");
    salva.SQL.Add("update merix_rh.funcionario ");
    salva.SQL.Add("   set base_estoque_comercial = :base_estoque_comercial ");
    salva.SQL.Add(" where username = trim(user) ");
    salva.ParamByName("base_estoque_comercial").AsString(cota ? "C" : "F");
    salva.ExecSQL();
    B_LocalizaClick();
}

// Only the two "Disponível" bands change, and no query runs, as both versions of the figures are
// columns of the same product rows. In physical mode a ticked box shows band 5 and hides band 6.
void TF_ConsultaEstoqueVendas::ckbProducao_DisponivelClick() {
    aplicaBandas(consulta_estoque::BandasDisponivel(RG_BaseEstoque->ItemIndex() == 1 ? Base::Cota : Base::Fisico,
                                                    ckbProducao_Disponivel->Checked(), bandas()));
}

// Lets the user pick warehouses and adds them to the memo. The codes already listed are stored
// under key 3, which the statement excludes, so a warehouse can't be offered twice; key 1, used by
// the search, is left alone.
void TF_ConsultaEstoqueVendas::b_AlmoxarifadoClick() {
    // Integers only: a line that is not one stops here, before the search window opens.
    const std::vector<long long> listados = consulta_estoque::InteirosAlmoxarifado(Memo1->Text());
    U_MERIX::LimpaClausulaIn(3);
    for (long long v : listados) U_MERIX::InsereClausulaIn(3, db::Value(double(v)));

    TParametrosPesquisa& p = F_PesquisaGlobal5Report->parametrosPesquisa;
    // The company is the session's own, read by the statement itself: no code is pasted into it.
    p.Sql = "select * from (select 0 sel, a.codigo_almoxarifado \"Código\", a.nome \"Descrição\", a.ativo"
            "  from merix_mat.almoxarifado a"
            " where a.codigo_empresa in (select e.codigo_empresa from merix.empresas_permitidas e)"
            "   and not exists (select 1 from merix.clausula_in c where c.chave = 3 and c.numero = a.codigo_almoxarifado)"
            "   and a.codigo_empresa = merix.pkg_merix.get_empresa"
            " order by \"Código\")";
    p.utilizaMultiplasSelecao = true;
    std::unique_ptr<QStringList> escolhidos = F_PesquisaGlobal5Report->Open();
    // No list means nothing was chosen, and the memo stays as it was.
    if (!escolhidos) return;
    const std::string atual = consulta_estoque::Aparado(Memo1->Text());
    // A blank memo or a lone 0 is replaced by the selection; any other text is kept and extended.
    std::string texto = atual.empty() || atual == "0" ? std::string() : Memo1->Text();
    for (const QString& c : *escolhidos) {
        // The break is added only where the text lacks one: "1" and "1\n" both become "1\n4\n7"
        // when 4 and 7 are picked.
        if (!texto.empty() && texto.back() != '\n') texto += "\n";
        texto += c.toStdString();
    }
    Memo1->setText(texto);
}

void TF_ConsultaEstoqueVendas::Memo1KeyDown(int& key) {
    if (key == Qt::Key_F3) b_Almoxarifado->Click();
}

// Clears the warehouse label once the memo holds something other than blanks or a lone 0; in those
// two cases the label keeps its text.
void TF_ConsultaEstoqueVendas::Memo1Change() {
    const std::string t = consulta_estoque::Aparado(Memo1->Text());
    if (!t.empty() && t != "0") LbAlmoxarifado->clear();
}

// Opens the search window for regions or sectors, depending on the segmentation; anything but "R"
// means sectors. Each statement adds a row with code 0 for "all", which is also how the search
// sends no filter.
void TF_ConsultaEstoqueVendas::SpeedButton1Click() {
    NumEdit1->setFocus();
    const bool regiao = consulta_estoque::Aparado(segmentacao_) == "R";
    const std::string sql =
        regiao ? "select /*PRG# 7654*/ 0 \"Código\", '< Todas >' \"Nome\" from dual"
                 " union select distinct r.sequencial_regiao_venda, r.nome from merix_fin.regiao_venda r"
               : "select 0 \"Código\", '< TODAS >' \"Fantasia\" from dual"
                 " union select s.sequencial_setor_venda, s.nome from merix_fin.setor_venda s";
    const db::Value v = F_PesquisaGlobal5->Open(sql, 1, 2, 1, pgWordSearch);
    if (v.isNull()) return;
    NumEdit1->setValue(v.asFloat());
    // Called directly so the description follows the chosen code at once, without waiting for the
    // user to leave the field.
    NumEdit1Exit();
}

// Resolves the typed code to a name. 0 means all and needs no lookup; a code without a name brings
// a message, empties the description and returns the focus to the field.
void TF_ConsultaEstoqueVendas::NumEdit1Exit() {
    const double codigo = NumEdit1->Value();
    if (codigo == 0) {
        l_DescVenda->setText(QStringLiteral("< Todas >"));
        return;
    }
    const bool regiao = consulta_estoque::Aparado(segmentacao_) == "R";
    const db::Value nome = regiao ? U_MERIX::BuscaCampo("merix_fin.regiao_venda", "nome", "sequencial_regiao_venda", "",
                                                        db::Value(codigo))
                                  : U_MERIX::BuscaCampo("merix_fin.setor_venda", "nome", "sequencial_setor_venda", "",
                                                        db::Value(codigo));
    if (!nome.isNull()) {
        l_DescVenda->setText(QString::fromStdString(nome.asString()));
        return;
    }
    ui::Messages::MessageBox(regiao ? "Região de Venda Inválida !" : "Setor de Venda Inválido !", "Informação",
                             ui::MB_OK | ui::MB_ICONINFORMATION);
    l_DescVenda->clear();
    NumEdit1->setFocus();
}

void TF_ConsultaEstoqueVendas::cxDataEntregaExit() {
    // The campaign query depends on the delivery date, so a new date calls for a new list, but
    // only while the filter group is in use. No search is started here.
    if (Pn_Filtro->isVisibleTo(this)) reabreCampanhas();
}

void TF_ConsultaEstoqueVendas::b_AtualizarEstoqueClick() {
    if (ui::Messages::MessageBox("Deseja executar o processo de atualização do estoque?", "Confirmação",
                                 ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
        return;
    try {
        Q_AtualizaEstoque.ExecSQL();
        ui::Messages::MessageBox("Procedimento de atualização do Estoque concluído.", ".:: Advertência ::.",
                                 ui::MB_OK | ui::MB_ICONINFORMATION);
    } catch (const std::exception&) {
        ui::Messages::MessageBox("Ocorreu algum erro na atualização do Estoque.", ".:: Advertência ::.",
                                 ui::MB_OK | ui::MB_ICONERROR);
    }
    lbl_ultimaAtualizacaoJob->setText(QString::fromStdString(UltimaAtualizacaoEstoque(this)));
}

void TF_ConsultaEstoqueVendas::B_LigaTimerClick() {
    if (B_LigaTimer->Checked()) {
        TimerAtualiacaoAuto->start();
        lblAtualizacaoAutomatica->setText(QStringLiteral("Ativada de 1 em 1 minuto"));
        lblAtualizacaoAutomatica->setStyleSheet(QStringLiteral("color: green"));
    } else {
        TimerAtualiacaoAuto->stop();
        lblAtualizacaoAutomatica->setText(QStringLiteral("Desativada"));
        lblAtualizacaoAutomatica->setStyleSheet(QStringLiteral("color: red"));
    }
}

// Repeats the search with the current filters. It runs only if the last one returned products, so
// an empty result is not queried again on each tick.
void TF_ConsultaEstoqueVendas::TimerAtualiacaoAutoTimer() {
    // A tick under a modal window opened from here would search beneath it: skipped.
    QWidget* modal = QApplication::activeModalWidget();
    // The window itself may be the active modal one, and then its own refresh must still run.
    if (modal && modal != this) return;
    if (Q_Consulta.Active() && !Q_Consulta.IsEmpty()) B_LocalizaClick();
}

// Translates the rule's style into a text colour. Null or non-numeric values are passed as
// nullopt, and the neutral style leaves the colour given by the row untouched.
void TF_ConsultaEstoqueVendas::DBTVConsultaStylesGetContentStyle(const ui::TColumn& column, const db::Value& value,
                                                                 QColor& text) {
    const consulta_estoque::Estilo e = consulta_estoque::EstiloCelula(
        column.FieldName, value.isNumber() ? std::optional<double>(value.asFloat()) : std::nullopt);
    if (e == consulta_estoque::Estilo::Vermelho) text = Qt::red;
    else if (e == consulta_estoque::Estilo::Preto) text = Qt::black;
    else if (e == consulta_estoque::Estilo::Branco) text = Qt::white;
}

// Any key released in the product grid brings the row up to date; the comparison in
// AtualizaLinhaProduto keeps this from querying each time.
void TF_ConsultaEstoqueVendas::DBTVConsultaKeyUp() { AtualizaLinhaProduto(); }

// Together with the order grid's counterpart below, this makes the details button follow the grid
// in which a row last took the focus.
void TF_ConsultaEstoqueVendas::DBTVConsultaCanFocusRecord() { B_DetalhePedido->setEnabled(false); }

void TF_ConsultaEstoqueVendas::DBTVConsultaDetalheCanFocusRecord() { B_DetalhePedido->setEnabled(true); }

// Brings one product row up to date when its orders show that it is stale. The order rows carry
// their totals: if they add up to 120 boxes and the product row says 100, the row's figures are
// read again; if boxes and weight both match, no query runs.
void TF_ConsultaEstoqueVendas::AtualizaLinhaProduto() {
    try {
        if (!Q_ConsultaDetalhe.Active() || Q_ConsultaDetalhe.IsEmpty() || !Q_Consulta.Active() || Q_Consulta.IsEmpty())
            return;
        const double caixas = Q_ConsultaDetalhe.FieldByName("QUANTIDADE_PEDIDO_CAIXA_TOTAL").AsFloat();
        const double peso = Q_ConsultaDetalhe.FieldByName("QUANTIDADE_PEDIDO_PESO_TOTAL").AsFloat();
        if (caixas == Q_Consulta.FieldByName("PEDIDO_CAIXA").AsFloat() &&
            peso == Q_Consulta.FieldByName("PEDIDO_PESO").AsFloat())
            return;
        // Closes the refresh query on each way out of the block, including an exception from the
        // steps below.
        struct Fecha {
            db::Query& q;
            ~Fecha() { q.Close(); }
        } fecha{Q_AtualizaGrid};
        Q_AtualizaGrid.Close();
        Q_AtualizaGrid.ParamByName("codigo_material").setValue(Q_Consulta.FieldByName("CODIGO_MATERIAL").AsVariant());
        // The date comes from the order query's parameter, not from the date box, which the user
        // may have changed since the search; the new figures then match the orders on show.
        Q_AtualizaGrid.ParamByName("data_entrega").setValue(Q_ConsultaDetalhe.ParamByName("data_entrega").value());
        Q_AtualizaGrid.Open();
        // A cached edit of the shown row: the update object has no statements, nothing is written.
        Q_Consulta.Edit();
        // Only stock, order, production, blocked and available figures are replaced; the quota,
        // campaign and price columns keep the values of the last search.
        for (const char* campo : {"ESTOQUE_PESO", "ESTOQUE_CAIXA", "PEDIDO_PESO", "PEDIDO_CAIXA", "PRODUCAO_DIA_PESO",
                                  "PRODUCAO_DIA_CAIXA", "DISPONIVEL_PESO", "DISPONIVEL_CAIXA", "QUANTIDADE_BLOQUEADA",
                                  "PESO_BLOQUEADO", "DISPONIVEL_PESO_PRODUCAO", "DISPONIVEL_CAIXA_PRODUCAO"})
            Q_Consulta.FieldByName(campo).AsVariant(Q_AtualizaGrid.FieldByName(campo).AsVariant());
        Q_Consulta.Post();
    } catch (...) {
        // A row caught halfway through the copy returns to its earlier values. The error goes no
        // further, so a failed refresh does not interrupt moving through the grid.
        if (Q_Consulta.State() == db::dsEdit) Q_Consulta.Cancel();
    }
}

// Opens the customer window for the order row whose name was clicked. The customer query is opened
// before ShowModal, which holds this method until the window closes.
void TF_ConsultaEstoqueVendas::DBTVConsultaDetalheRAZAO_SOCIAL_CLIENTEPropertiesStartClick() {
    F_ConsultaPedidosDetalheCliente = new TF_ConsultaPedidosDetalheCliente();
    // Frees the window after the modal run and also when opening the query throws. The global is
    // tested first because it may have been cleared in the meantime, and is reset so that no stale
    // pointer remains.
    struct Libera {
        ~Libera() {
            if (!F_ConsultaPedidosDetalheCliente) return;
            F_ConsultaPedidosDetalheCliente->Q_Cliente.Close();
            F_ConsultaPedidosDetalheCliente->Free();
            F_ConsultaPedidosDetalheCliente = nullptr;
        }
    } libera;
    TF_ConsultaPedidosDetalheCliente* d = F_ConsultaPedidosDetalheCliente;
    d->Q_Cliente.Close();
    d->Q_Cliente.ParamByName("codigo_cliente").setValue(Q_ConsultaDetalhe.FieldByName("CODIGO_CLIENTE").AsVariant());
    d->Q_Cliente.Open();
    d->ShowModal();
}

// Closes the orders before the products they depend on, the same order the destructor needs.
void TF_ConsultaEstoqueVendas::FormClose() {
    Q_ConsultaDetalhe.Close();
    Q_Consulta.Close();
}

// Gives the text for the last-update label. No row and a failed query both yield an empty string,
// so neither a search nor a stock update can fail because of this label.
std::string UltimaAtualizacaoEstoque(TF_ConsultaEstoqueVendas*) {
    try {
        db::Query q("Data_Base");
        q.SQL.Add(consulta_estoque::sql::kUltimaAtualizacao);
        q.Open();
        return q.Eof() ? std::string() : q.Fields(0).AsString();
    } catch (...) {
        return {};
    }
}
