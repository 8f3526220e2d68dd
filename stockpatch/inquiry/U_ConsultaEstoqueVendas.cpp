#include "stockpatch/inquiry/U_ConsultaEstoqueVendas.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSplitter>

#include <stdexcept>

#include "framework/U_MERIX.h"
#include "platform/ui/Messages.h"
#include "stockpatch/inquiry/RegrasConsultaEstoque.h"

TF_ConsultaEstoqueVendas* F_ConsultaEstoqueVendas = nullptr;

using consulta_estoque::Base;

namespace {

// The product rows of either stock base, each branch guarded by the base parameter; the
// warehouses come from key list 1.
const char* const kConsulta = R"SQL(select * from (
 select 0 id_disponibilidade_produto, f.codigo_familia, f.nome descricao_familia, l.codigo_linha,
        l.descricao descricao_linha, p.codigo_produto, p.descricao descricao_produto,
        nvl(p.codigo_unidade_peso, p.codigo_unidade_medida) unidade_medida, p.sequencial_produto,
        m.codigo_material, s.codigo_empresa,
        sum(s.peso_estoque) estoque_peso, sum(s.quantidade_estoque) estoque_caixa,
        sum(s.peso_reservado_produto) pedido_peso, sum(s.quantidade_reservada_produto) pedido_caixa,
        sum(s.peso_dia) producao_dia_peso, sum(s.quantidade_dia) producao_dia_caixa,
        sum(s.peso_disponivel) disponivel_peso, sum(s.quantidade_disponivel) disponivel_caixa,
        sum(s.quantidade_bloqueada) quantidade_bloqueada, sum(s.peso_bloqueado) peso_bloqueado,
        sum(s.peso_disponivel_producao) disponivel_peso_producao,
        sum(s.qtde_disponivel_producao) disponivel_caixa_producao,
        0 cota_caixa, 0 cota_peso, 0 cota_caixa_campanha, 0 cota_peso_campanha, 0 cota_caixa_venda,
        0 cota_peso_venda, 0 cota_caixa_disponivel, 0 cota_peso_disponivel, 0 preco_medio
   from merix_ven.produto p, merix_mat.material m, merix_mat.familia f, merix_ven.linha l,
        merix_mat.saldo_estoque_vendas s
  where :base_estoque_comercial = 'F'
    and m.codigo_material = p.codigo_material and m.tipo_material = 'P' and nvl(p.principal, 1) = 1
    and f.codigo_familia = m.codigo_familia and l.codigo_linha = p.codigo_linha
    and m.codigo_almoxarifado in (select numero from merix.clausula_in where chave = 1)
    and s.codigo_material = m.codigo_material and s.sequencial_produto = p.sequencial_produto
    and (s.peso_estoque <> 0 or s.peso_reservado_produto <> 0)
    and s.codigo_empresa in (select codigo_empresa from merix.empresas_permitidas)
  group by f.codigo_familia, f.nome, l.codigo_linha, l.descricao, p.codigo_produto, p.descricao,
        p.codigo_unidade_peso, p.codigo_unidade_medida, p.sequencial_produto, m.codigo_material, s.codigo_empresa
 union all
 select dp.id_disponibilidade_produto, f.codigo_familia, f.nome, l.codigo_linha, l.descricao,
        p.codigo_produto, p.descricao, nvl(p.codigo_unidade_peso, p.codigo_unidade_medida),
        p.sequencial_produto, m.codigo_material, dv.codigo_empresa,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        nvl(dp.quantidade, 0), nvl(dp.peso, 0), nvl(dp.quantidade_campanha, 0), nvl(dp.peso_campanha, 0),
        nvl(dp.quantidade_venda, 0), nvl(dp.peso_venda, 0),
        nvl(dp.quantidade, 0) - nvl(dp.quantidade_venda, 0) - nvl(dp.quantidade_campanha, 0),
        nvl(dp.peso, 0) - nvl(dp.peso_venda, 0), 0
   from merix_ven.disponibilidade_venda dv, merix_ven.disponibilidade_produto dp, merix_ven.produto p,
        merix_mat.material m, merix_mat.familia f, merix_ven.linha l
  where :base_estoque_comercial = 'C'
    and dp.id_disponibilidade_venda = dv.id_disponibilidade_venda
    and p.sequencial_produto = dp.sequencial_produto and m.codigo_material = p.codigo_material
    and m.tipo_material = 'P' and nvl(p.principal, 1) = 1
    and f.codigo_familia = m.codigo_familia and l.codigo_linha = p.codigo_linha
    and dv.data_disponibilidade = trunc(sysdate)
    and nvl(dv.id_campanha_fifo, 0) = nvl(:id_campanha_fifo, 0)
    and dv.codigo_empresa in (select codigo_empresa from merix.empresas_permitidas)
    and dv.codigo_empresa in (select a.codigo_empresa from merix_mat.almoxarifado a
                               where a.codigo_almoxarifado in (select numero from merix.clausula_in where chave = 1))
    and (nvl(dp.quantidade, 0) > 0 or nvl(dp.quantidade_venda, 0) > 0)
) order by codigo_familia, codigo_linha, codigo_produto)SQL";

struct Banda {
    const char* titulo;
    const char* campos[2];
};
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

}  // namespace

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

    auto* topo = new QGridLayout();
    ClientLayout->addLayout(topo);
    Label2 = ui::component<ui::TLabel>(ClientArea, "Label2");
    Label2->setText(QStringLiteral("Código Almoxarifado"));
    Memo1 = ui::component<ui::TMemo>(ClientArea, "Memo1");
    Memo1->setToolTip(QStringLiteral("Selecione o Almoxarifado clicando na lupa ao lado ou teclando F3"));
    Memo1->setMaximumHeight(60);
    b_Almoxarifado = ui::component<ui::TSpeedButton>(ClientArea, "b_Almoxarifado");
    b_Almoxarifado->setText(QStringLiteral("..."));
    LbAlmoxarifado = ui::component<ui::TLabel>(ClientArea, "LbAlmoxarifado");
    LbAlmoxarifado->setText(QStringLiteral("<Todos>"));
    topo->addWidget(Label2, 0, 0);
    topo->addWidget(Memo1, 1, 0);
    topo->addWidget(b_Almoxarifado, 1, 1);
    topo->addWidget(LbAlmoxarifado, 1, 2);

    Pn_Filtro = ui::component<ui::TGroupBox>(ClientArea, "Pn_Filtro");
    Pn_Filtro->setTitle(QStringLiteral("Filtros"));
    auto* filtros = new QHBoxLayout(Pn_Filtro);
    Pnl_Campanha = ui::component<ui::TPanel>(Pn_Filtro, "Pnl_Campanha");
    auto* campanha = new QHBoxLayout(Pnl_Campanha);
    campanha->addWidget(new ui::TLabel(QStringLiteral("Campanha FIFO"), Pnl_Campanha));
    DBLkCB_Campanha = ui::component<ui::TComboBox>(Pnl_Campanha, "DBLkCB_Campanha");
    campanha->addWidget(DBLkCB_Campanha);
    Pnl_Regiao = ui::component<ui::TPanel>(Pn_Filtro, "Pnl_Regiao");
    auto* regiao = new QHBoxLayout(Pnl_Regiao);
    Lbl_Regiao = ui::component<ui::TLabel>(Pnl_Regiao, "Lbl_Regiao");
    Lbl_Regiao->setText(QStringLiteral("Região Venda"));
    NumEdit1 = ui::component<ui::TEdit>(Pnl_Regiao, "NumEdit1");
    NumEdit1->setText("0");
    l_DescVenda = ui::component<ui::TLabel>(Pnl_Regiao, "l_DescVenda");
    regiao->addWidget(Lbl_Regiao);
    regiao->addWidget(NumEdit1);
    regiao->addWidget(l_DescVenda);
    filtros->addWidget(Pnl_Campanha);
    filtros->addWidget(Pnl_Regiao);
    Pn_Filtro->hide();
    topo->addWidget(Pn_Filtro, 0, 3, 2, 1);

    RG_BaseEstoque = ui::component<ui::TRadioGroup>(ClientArea, "RG_BaseEstoque");
    RG_BaseEstoque->setTitle(QStringLiteral("Exibir detalhes com base em"));
    RG_BaseEstoque->setItems({QStringLiteral("Estoque Físico"), QStringLiteral("Cota de Estoque")});
    topo->addWidget(RG_BaseEstoque, 0, 4, 2, 1);

    auto* automatica = ui::component<ui::TGroupBox>(ClientArea, "GroupBox1");
    automatica->setTitle(QStringLiteral("Atualização Automática"));
    auto* autoLayout = new QHBoxLayout(automatica);
    B_LigaTimer = ui::component<ui::TCheckBox>(automatica, "B_LigaTimer");
    lblAtualizacaoAutomatica = ui::component<ui::TLabel>(automatica, "lblAtualizacaoAutomatica");
    lblAtualizacaoAutomatica->setText(QStringLiteral("Desativada"));
    lblAtualizacaoAutomatica->setStyleSheet(QStringLiteral("color: red"));
    autoLayout->addWidget(B_LigaTimer);
    autoLayout->addWidget(lblAtualizacaoAutomatica);
    topo->addWidget(automatica, 0, 5, 2, 1);

    PnlDataEntrega = ui::component<ui::TPanel>(ClientArea, "PnlDataEntrega");
    auto* data = new QHBoxLayout(PnlDataEntrega);
    data->addWidget(new ui::TLabel(QStringLiteral("Entrega Programada até"), PnlDataEntrega));
    cxDataEntrega = new QDateEdit(PnlDataEntrega);
    cxDataEntrega->setObjectName(QStringLiteral("cxDataEntrega"));
    cxDataEntrega->setCalendarPopup(true);
    data->addWidget(cxDataEntrega);
    ckbProducao_Disponivel = ui::component<ui::TCheckBox>(PnlDataEntrega, "ckbProducao_Disponivel");
    ckbProducao_Disponivel->setText(QStringLiteral("Descontar Produção Dia do Disponível"));
    data->addWidget(ckbProducao_Disponivel);
    Label1 = ui::component<ui::TLabel>(PnlDataEntrega, "Label1");
    Label1->setText(QStringLiteral("Estoque Atualizado em "));
    lbl_ultimaAtualizacaoJob = ui::component<ui::TLabel>(PnlDataEntrega, "lbl_ultimaAtualizacaoJob");
    data->addWidget(Label1);
    data->addWidget(lbl_ultimaAtualizacaoJob);
    data->addStretch();
    ClientLayout->addWidget(PnlDataEntrega);

    Q_Funcionario.SQL.Add("select base_estoque_comercial from merix_rh.funcionario where username = trim(user)");
    Q_ParametroVenda.SQL.Add(
        "select corte_automatico_pedido, cota_estoque_segmentar from merix_ven.parametros where codigo_empresa = :codigo_empresa");
    QR_CampanhaFIFO.SQL.Add(
        "select * from (select 0 id_faixa_fifo, 0 id_campanha_fifo, 'Nenhuma' descricao, "
        "cast(null as date) data_vigencia_inicial from dual "
        "union all select c.id_faixa_fifo, c.id_campanha_fifo, '(' || c.id_campanha_fifo || ')' || c.descricao, "
        "c.data_vigencia_inicial from merix_ven.campanha_fifo c where c.codigo_empresa = :codigo_empresa "
        "and trunc(sysdate) between c.data_vigencia_inicial and c.data_vigencia_final) "
        "order by id_faixa_fifo, data_vigencia_inicial nulls last");
    Q_Consulta.SQL.Add(kConsulta);
    DS_Consulta = new ui::TDataSource("DS_Consulta", this, &Q_Consulta);

    grdFamiliaGrupo = ui::component<ui::DBGrid>(ClientArea, "grdFamiliaGrupo");
    grdFamiliaGrupo->setDataSource(DS_Consulta);
    for (int b = 0; b < 12; ++b) {
        grdFamiliaGrupo->addBand(QString::fromUtf8(kBandas[b].titulo));
        for (const char* campo : kBandas[b].campos) {
            if (!campo) continue;
            const std::string c = campo;
            QString titulo = c == "CODIGO_PRODUTO" ? QStringLiteral("Produto")
                             : c == "DESCRICAO_PRODUTO" ? QStringLiteral("Descrição")
                             : c == "PRECO_MEDIO" ? QStringLiteral("Preço Médio")
                             : c.find("PESO") != std::string::npos ? QStringLiteral("Quantidade")
                                                                   : QStringLiteral("Volumes");
            ui::TColumn& col = grdFamiliaGrupo->addColumn(c, titulo);
            col.Band = b;
            if (b >= 1 && b <= 10) {
                col.Footer = ui::FooterKind::Sum;
                col.FooterFormat = c.find("PESO") != std::string::npos ? ",0.000" : ",0.#";
            }
        }
    }
    grdFamiliaGrupo->columnsChanged();
    ClientLayout->addWidget(grdFamiliaGrupo, 1);

    TimerAtualiacaoAuto = new QTimer(this);
    TimerAtualiacaoAuto->setObjectName(QStringLiteral("TimerAtualiacaoAuto"));
    TimerAtualiacaoAuto->setInterval(45000);

    RG_BaseEstoque->OnClick = [this] { RG_BaseEstoqueClick(); };
    ckbProducao_Disponivel->OnClick = [this] { ckbProducao_DisponivelClick(); };
    B_LigaTimer->OnClick = [this] { B_LigaTimerClick(); };
    Memo1->OnChange = [this] { Memo1Change(); };
    connect(TimerAtualiacaoAuto, &QTimer::timeout, this, [this] { TimerAtualiacaoAutoTimer(); });
    DoCreate();
}

TF_ConsultaEstoqueVendas::~TF_ConsultaEstoqueVendas() { TimerAtualiacaoAuto->stop(); }

void TF_ConsultaEstoqueVendas::FormCreate() {
    TF_Consult_Form5::FormCreate();
    l_DescVenda->setText(QStringLiteral("< Todas >"));
    QR_CampanhaFIFO.Close();
    QR_CampanhaFIFO.ParamByName("codigo_empresa").AsInteger(U_MERIX::EmpresaAtual());
    QR_CampanhaFIFO.Open();
    DBLkCB_Campanha->clear();
    while (!QR_CampanhaFIFO.Eof()) {
        DBLkCB_Campanha->addItem(QString::fromStdString(QR_CampanhaFIFO.FieldByName("DESCRICAO").AsString()),
                                 static_cast<int>(QR_CampanhaFIFO.FieldByName("ID_CAMPANHA_FIFO").AsInteger()));
        QR_CampanhaFIFO.Next();
    }
    DBLkCB_Campanha->setCurrentIndex(0);
}

std::array<bool, 12> TF_ConsultaEstoqueVendas::bandas() const {
    std::array<bool, 12> b{};
    auto& lista = grdFamiliaGrupo->Bands();
    for (int i = 0; i < 12; ++i) b[i] = lista[i].Visible;
    return b;
}

void TF_ConsultaEstoqueVendas::aplicaBandas(const std::array<bool, 12>& b) {
    auto& lista = grdFamiliaGrupo->Bands();
    for (int i = 0; i < 12; ++i) lista[i].Visible = b[i];
    grdFamiliaGrupo->columnsChanged();
}

void TF_ConsultaEstoqueVendas::aplicaLayoutBase(bool cota) {
    aplicaBandas(consulta_estoque::BandasProduto(cota ? Base::Cota : Base::Fisico, bandas()));
    mostraBotao(B_Imprimir, !cota);
    ToolButton3->setVisible(!cota);
    PnlDataEntrega->setVisible(!cota);
    Pn_Filtro->setVisible(cota && (Pnl_Campanha->isVisibleTo(Pn_Filtro) || Pnl_Regiao->isVisibleTo(Pn_Filtro)));
}

void TF_ConsultaEstoqueVendas::FormShow() {
    TF_Consult_Form5::FormShow();
    Q_Funcionario.Close();
    Q_Funcionario.Open();
    Q_ParametroVenda.Close();
    Q_ParametroVenda.ParamByName("codigo_empresa").AsInteger(U_MERIX::EmpresaAtual());
    Q_ParametroVenda.Open();
    segmentacao_ = Q_ParametroVenda.Eof() ? "" : Q_ParametroVenda.FieldByName("COTA_ESTOQUE_SEGMENTAR").AsString();
    corteAutomatico_ = Q_ParametroVenda.Eof() ? 0 : Q_ParametroVenda.FieldByName("CORTE_AUTOMATICO_PEDIDO").AsInteger();

    auto f = consulta_estoque::PaineisFiltro(DBLkCB_Campanha->count(), segmentacao_, Base::Fisico);
    Pnl_Campanha->setVisible(f.campanha);
    Pnl_Regiao->setVisible(f.regiao);
    Lbl_Regiao->setText(QString::fromUtf8(f.rotulo.c_str()));

    const std::string modo = Q_Funcionario.Eof() ? "" : Q_Funcionario.FieldByName("BASE_ESTOQUE_COMERCIAL").AsString();
    if (modo != "C") {
        // Index 0 without the switch's save and search: the search runs below.
        auto clique = std::move(RG_BaseEstoque->OnClick);
        RG_BaseEstoque->OnClick = nullptr;
        RG_BaseEstoque->setItemIndex(0);
        RG_BaseEstoque->OnClick = std::move(clique);
        aplicaLayoutBase(false);
    } else {
        // As the user's own click does: the switch runs at once and searches.
        RG_BaseEstoque->setItemIndex(1);
    }

    db::Query padrao("Data_Base");
    padrao.SQL.Add("SELECT almoxarifado_padrao FROM merix_ven.parametros WHERE codigo_empresa = :codigo_empresa");
    padrao.ParamByName("codigo_empresa").AsInteger(U_MERIX::EmpresaAtual());
    padrao.Open();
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
    cxDataEntrega->setDate(QDate(1899, 12, 30).addDays(static_cast<qint64>(U_MERIX::DataHoraServidor()) + 30));
    B_LocalizaClick();

    db::Query config("Data_Base");
    config.SQL.Add(" select estoque_automatico, estoque_on_line from merix.config_merix ");
    config.Open();
    const bool automatico = !config.Eof() && config.Fields(0).AsInteger() == 1;
    const bool online = !config.Eof() && config.Fields(1).AsInteger() == 1;
    mostraBotao(b_AtualizarEstoque, automatico && RG_BaseEstoque->ItemIndex() == 0);
    if (online) {
        mostraBotao(b_AtualizarEstoque, false);
        lbl_ultimaAtualizacaoJob->hide();
        Label1->hide();
    }
    grdFamiliaGrupo->setMinimumHeight(std::max(100, ClientArea->height() - 365));
    ConfiguraBandaCampanha();
}

void TF_ConsultaEstoqueVendas::ConfiguraBandaCampanha() {
    auto b = bandas();
    for (int i = 0; i < 12; ++i)
        if (QString::fromUtf8(kBandas[i].titulo) == QStringLiteral("Campanha Venda")) b[i] = false;
    db::Query q("Data_Base");
    q.SQL.Add(" select c.* from merix_ven.campanha_fifo c where rownum = 1");
    q.Open();
    b[8] = !q.Eof();
    aplicaBandas(b);
}

void TF_ConsultaEstoqueVendas::PreencheAlmoxarifados(int chave) {
    // The codes are read before the list is touched: a line that is not a number stops here.
    std::vector<double> codigos = consulta_estoque::CodigosAlmoxarifado(Memo1->Text());
    U_MERIX::LimpaClausulaIn(chave);
    const bool vazio = consulta_estoque::Aparado(Memo1->Text()).empty();
    for (double c : codigos) {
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

void TF_ConsultaEstoqueVendas::B_LocalizaClick() {
    TF_Consult_Form5::B_LocalizaClick();
    PreencheAlmoxarifados(1);
    Q_Consulta.Close();
    const bool cota = RG_BaseEstoque->ItemIndex() != 0;
    Q_Consulta.ParamByName("base_estoque_comercial").AsString(cota ? "C" : "F");
    Q_Consulta.ParamByName("id_campanha_fifo").AsInteger(DBLkCB_Campanha->currentData().toInt());
    Q_Consulta.Open();
}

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

void TF_ConsultaEstoqueVendas::ckbProducao_DisponivelClick() {
    aplicaBandas(consulta_estoque::BandasDisponivel(RG_BaseEstoque->ItemIndex() == 1 ? Base::Cota : Base::Fisico,
                                                    ckbProducao_Disponivel->Checked(), bandas()));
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

void TF_ConsultaEstoqueVendas::TimerAtualiacaoAutoTimer() {
    // A tick under a modal window opened from here would search beneath it: skipped.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != this) return;
    if (Q_Consulta.Active() && !Q_Consulta.IsEmpty()) B_LocalizaClick();
}

void TF_ConsultaEstoqueVendas::Memo1Change() {
    const std::string t = consulta_estoque::Aparado(Memo1->Text());
    if (!t.empty() && t != "0") LbAlmoxarifado->clear();
}
