/*
 * Shows and prints the sales quota balance of one company and day, for either a sales region or a
 * sales team. FormShow takes the selection, reads the company's filter parameter, and opens the
 * region query for "R" or the team query for "E"; another value leaves the grid empty. The grid
 * has a data source that is switched between the queries, while each report stays tied to its own
 * query through a pipeline. SpeedButton1Click relies on the filter that FormShow stored, so the
 * window must be shown before printing.
 */
#include "orderpatch/orders/dialogs/U_DigitacaoPedidoConsultaSaldo.h"

#include <QDate>

#include <cerrno>
#include <cstdlib>

#include "framework/C_Print_Form5.h"
#include "framework/U_MERIX.h"
#include "framework/U_Preview.h"
#include "orderpatch/orders/RelatorioPedido.h"
#include "orderpatch/orders/list/U_DigitacaoPedido.h"

TF_DigitacaoPedidoConsultaSaldo* F_DigitacaoPedidoConsultaSaldo = nullptr;

namespace {

// The quota shares of one company and day: `partilha` is the share table, joined by `ligacao`.
std::string SqlSaldo(const std::string& coluna, const std::string& tabelas, const std::string& ligacao) {
    // Both callers must give the share table the alias D, since the quantities and the join to DP
    // are written against it. The balance is initial plus reallocated minus sold: 100 initial, -20
    // reallocated and 30 sold give ESTOQUE 80 and DISPONIVEL 50. A share whose initial quantity is
    // 0 is left out even when something was reallocated to it. TRUNC on both dates makes the time
    // of day irrelevant. Only fixed SQL fragments are concatenated here; the user's values go in
    // as parameters.
    return "SELECT USER USUARIO, DV.DATA_DISPONIBILIDADE DATA, " + coluna + ","
           " SUBSTR(LPAD(PR.CODIGO_PRODUTO, 6, '0') || '-' || SUBSTR(PR.DESCRICAO, 1, 200), 1, 210) DESCRICAO_PRODUTO,"
           " NVL(D.QUANTIDADE_INICIAL, 0) + NVL(D.QUANTIDADE_REALOCADA, 0) ESTOQUE,"
           " NVL(D.VENDIDO, 0) VENDIDOS,"
           " NVL(D.QUANTIDADE_INICIAL, 0) + NVL(D.QUANTIDADE_REALOCADA, 0) - NVL(D.VENDIDO, 0) DISPONIVEL"
           " FROM MERIX_VEN.DISPONIBILIDADE_VENDA DV, MERIX_VEN.DISPONIBILIDADE_PRODUTO DP, " + tabelas + ","
           " MERIX_VEN.PRODUTO PR"
           " WHERE DV.CODIGO_EMPRESA = :CODIGO_EMPRESA"
           "   AND TRUNC(DV.DATA_DISPONIBILIDADE) = TRUNC(:DATA)"
           "   AND DP.ID_DISPONIBILIDADE_VENDA = DV.ID_DISPONIBILIDADE_VENDA"
           "   AND D.ID_DISPONIBILIDADE_PRODUTO = DP.ID_DISPONIBILIDADE_PRODUTO"
           "   AND PR.SEQUENCIAL_PRODUTO = DP.SEQUENCIAL_PRODUTO"
           "   AND D.QUANTIDADE_INICIAL > 0"
           "   AND " + ligacao +
           " ORDER BY PR.DESCRICAO";
}

}  // namespace

TF_DigitacaoPedidoConsultaSaldo::TF_DigitacaoPedidoConsultaSaldo(QWidget* owner)
    : TF_Single_Form5(owner, "F_DigitacaoPedidoConsultaSaldo"), PipelineR(nullptr), PipelineE(nullptr) {
    setCaption(QStringLiteral("Consulta Saldo Estoque"));
    SpeedButton1 = addToolButton("SpeedButton1", QStringLiteral("&Imprime"), QStringLiteral("Imprimir"));
    SpeedButton1->OnClick = [this] { SpeedButton1Click(); };

    Q_ConsultaEstoqueR.Name = "Q_ConsultaEstoqueR";
    Q_ConsultaEstoqueR.SQL.setText(SqlSaldo(
        "LPAD(RV.SEQUENCIAL_REGIAO_VENDA, 3, '0') || ' - ' || RV.NOME REGIAO_VENDA",
        "MERIX_VEN.DISPONIBILIDADE_REGIAO D, MERIX_FIN.REGIAO_VENDA RV",
        "D.SEQUENCIAL_REGIAO_VENDA = :REGIAO_VENDA AND RV.SEQUENCIAL_REGIAO_VENDA = D.SEQUENCIAL_REGIAO_VENDA"));
    Q_ConsultaEstoqueE.Name = "Q_ConsultaEstoqueE";
    Q_ConsultaEstoqueE.SQL.setText(SqlSaldo(
        "EQ.CODIGO_EQUIPE_VENDA || ' - ' || EQ.DESCRICAO EQUIPE_VENDA",
        "MERIX_VEN.DISPONIBILIDADE_EQUIPE_VENDA D, MERIX_VEN.EQUIPE_VENDA EQ",
        "D.CODIGO_EQUIPE_VENDA = :CODIGO_EQUIPE_VENDA AND EQ.CODIGO_EQUIPE_VENDA = D.CODIGO_EQUIPE_VENDA"));
    // Sets the type ahead of any value, so that TRUNC(:DATA) is given a date.
    for (db::Query* q : {&Q_ConsultaEstoqueR, &Q_ConsultaEstoqueE}) q->ParamByName("DATA").setDataType(db::FieldType::DateTime);
    // The grid's source starts empty and FormShow points it at the query in use. DS_R and DS_E
    // never change, so switching the grid does not disturb the reports.
    DS_ConsultaEstoque = new ui::TDataSource("DS_ConsultaEstoque", this, nullptr);
    DS_R = new ui::TDataSource("DS_ConsultaEstoqueR", this, &Q_ConsultaEstoqueR);
    DS_E = new ui::TDataSource("DS_ConsultaEstoqueE", this, &Q_ConsultaEstoqueE);
    // The pipelines are constructed with a null source because DS_R and DS_E do not exist until
    // this point.
    PipelineR.setDataSource(DS_R);
    PipelineE.setDataSource(DS_E);

    DBGrid1 = ui::component<ui::DBGrid>(ClientArea, "DBGrid1");
    DBGrid1->addColumn("DESCRICAO_PRODUTO", QStringLiteral("Descrição Produto"), 380);
    DBGrid1->addColumn("ESTOQUE", QStringLiteral("Alocado "), 90);
    DBGrid1->addColumn("VENDIDOS", QStringLiteral("Vendidos"), 90);
    DBGrid1->addColumn("DISPONIVEL", QStringLiteral("Saldo p/ Venda"), 100);
    DBGrid1->setDataSource(DS_ConsultaEstoque);
    ClientLayout->addWidget(DBGrid1, 1);

    RB_RelatorioR.BeforePrint = [this] { RB_RelatorioRBeforePrint(); };
    RB_RelatorioE.BeforePrint = [this] { RB_RelatorioEBeforePrint(); };
    // The last argument must match the column alias that the query's first SqlSaldo fragment
    // defines, as the page header prints that field.
    montaRelatorio(RB_RelatorioR, Q_ConsultaEstoqueR, "Região de Venda:", "REGIAO_VENDA");
    montaRelatorio(RB_RelatorioE, Q_ConsultaEstoqueE, "Equipe de Venda:", "EQUIPE_VENDA");
    RB_RelatorioR.DataPipeline = &PipelineR;
    RB_RelatorioE.DataPipeline = &PipelineE;
    resize(720, 420);
}

// The queries are members and are destroyed right after this body, before the base class
// destructor removes the child widgets. Detaching the grid first keeps it from holding a query
// that is already gone.
TF_DigitacaoPedidoConsultaSaldo::~TF_DigitacaoPedidoConsultaSaldo() { DBGrid1->setDataSource(nullptr); }

void TF_DigitacaoPedidoConsultaSaldo::montaRelatorio(report::TReport& r, db::Query& q, const char* rotulo,
                                                      const char* campo) {
    using relatorio::Campo;
    using relatorio::Texto;
    using report::Align;
    // The report name is derived from the query name, so the constructor has to name the queries
    // before calling this method.
    r.Name = q.Name == "Q_ConsultaEstoqueR" ? "RB_RelatorioR" : "RB_RelatorioE";
    r.DocumentTitle = QStringLiteral("Saldo Estoque");
    r.Page.marginLeft = r.Page.marginTop = r.Page.marginRight = r.Page.marginBottom = 6.35;
    // This width plus the two side margins of 6.35 makes 210, so a change to the margins calls for
    // a change here too.
    const double largura = 197.3;
    report::Band& h = r.PageHeader;
    h.height = 34;
    // The name ppImage1 is how the two BeforePrint handlers find this item to load the logo into
    // it.
    report::Item logo = relatorio::Sistema("ppImage1", report::ItemKind::Image, 0, 0, 40, Align::Left);
    logo.height = 16;
    h.add(logo);
    h.add(Texto("ppLabelTitulo", QStringLiteral("Saldo Estoque"), 45, 2, 110, true, 14, Align::Center));
    h.add(Texto("ppLabelRegiao", QString::fromUtf8(rotulo), 0, 18, 30, true));
    h.add(Campo(campo, 31, 18, 120));
    h.add(Texto("ppLabelData", QStringLiteral("Data:"), 155, 18, 12, true));
    h.add(Campo("DATA", 168, 18, 29));
    h.add(Texto("ppLabelProduto", QStringLiteral("Produto"), 0, 27, 110, true));
    h.add(Texto("ppLabelAlocado", QStringLiteral("Alocado"), 110, 27, 28, true, 8, Align::Right));
    h.add(Texto("ppLabelVendido", QStringLiteral("Vendido"), 140, 27, 28, true, 8, Align::Right));
    h.add(Texto("ppLabelSaldo", QStringLiteral("Saldo para Venda"), 168, 27, 29, true, 8, Align::Right));
    h.add(relatorio::Linha(32.5, largura));

    report::Band& d = r.Detail;
    d.height = 5;
    // Positions and widths repeat those of the column titles in the page header (0, 110, 140 and
    // 168); move both together or the figures no longer sit under their titles.
    d.add(Campo("DESCRICAO_PRODUTO", 0, 0.3, 110));
    d.add(Campo("ESTOQUE", 110, 0.3, 28, Align::Right));
    d.add(Campo("VENDIDOS", 140, 0.3, 28, Align::Right));
    d.add(Campo("DISPONIVEL", 168, 0.3, 29, Align::Right));
    // ppDetailBand1BeforePrint / ppDetailBand2BeforePrint: the rows alternate grey and white.
    d.BeforePrint = [this](report::Band& banda, int linha) {
        // The flag is shared by both reports and keeps its value between runs. The reset makes row
        // 0 grey, row 1 white and so on each time; without it, a run of three rows would end on
        // grey and the next would start on white.
        if (linha == 0) linhaCinza = false;
        linhaCinza = !linhaCinza;
        banda.Color = linhaCinza ? QColor(219, 219, 219) : QColor(Qt::white);
    };

    report::Band& f = r.PageFooter;
    f.height = 9;
    f.add(relatorio::Linha(1, largura));
    f.add(Texto("ppLabelUsuario", QStringLiteral("Usuário:"), 0, 3, 14, true));
    f.add(Campo("USUARIO", 15, 3, 30));
    f.add(Texto("ppLabelEmissao", QStringLiteral("Emissão:"), 50, 3, 14, true));
    report::Item quando = relatorio::Sistema("ppSystemVariableData", report::ItemKind::PrintDate, 65, 3, 35);
    quando.format = QStringLiteral("dd/MM/yyyy hh:mm");
    f.add(quando);
    f.add(Texto("ppLabelPagina", QStringLiteral("Pag.:"), 102, 3, 10, true));
    f.add(relatorio::Sistema("ppSystemVariablePagina", report::ItemKind::PageNumber, 113, 3, 12));
    f.add(Texto("ppLabelRodape", QStringLiteral("Merix - Sistemas Corporativos - RB"), 127, 3, 70, false, 8,
                Align::Right));
}

// An explicit Escolha wins over the order list. With neither available the defaults stay: company
// 0, day 0, and "0" for region and team.
TF_DigitacaoPedidoConsultaSaldo::Selecao TF_DigitacaoPedidoConsultaSaldo::selecao() const {
    if (Escolha) return *Escolha;
    Selecao s;
    if (TF_DigitacaoPedido* lista = F_DigitacaoPedido) {
        s.codigoEmpresa = lista->Q_Empresa.Active() ? lista->Q_Empresa.FieldByName("CODIGO_EMPRESA").AsFloat() : 0;
        // Days are counted from 30 December 1899, so 1 January 1900 becomes 2. FormShow passes
        // this number to db::DateTime unchanged.
        s.data = double(QDate(1899, 12, 30).daysTo(lista->Data->date()));
        s.regVenda = lista->RegVenda();
        s.eqpVenda = lista->EqpVenda();
    }
    return s;
}

std::optional<long long> TF_DigitacaoPedidoConsultaSaldo::NumeroRegiao(const std::string& texto) {
    size_t a = texto.find_first_not_of(' ');
    size_t b = texto.find_last_not_of(' ');
    if (a == std::string::npos) return std::nullopt;
    const std::string t = texto.substr(a, b - a + 1);
    char* fim = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old value would be
    // mistaken for a failure. The test below also wants at least one digit and nothing after the
    // number: " 12 " gives 12, while "12A", "7,5" and a 20-digit number give none.
    errno = 0;
    const long long n = std::strtoll(t.c_str(), &fim, 10);
    if (errno != 0 || fim == t.c_str() || *fim != '\0') return std::nullopt;
    return n;
}

void TF_DigitacaoPedidoConsultaSaldo::FormShow() {
    const Selecao s = selecao();
    vFiltro_digitacao_pedido =
        U_MERIX::BuscaCampo("MERIX_VEN.PARAMETROS", "FILTRO_DIGITACAO_PEDIDO", "CODIGO_EMPRESA", "",
                            db::Value(s.codigoEmpresa))
            .asString();
    Q_ConsultaEstoqueR.Close();
    Q_ConsultaEstoqueE.Close();
    // The grid is emptied before the filter is examined, so the early returns below leave it blank
    // instead of showing the balance of a previous selection.
    DS_ConsultaEstoque->setDataSet(nullptr);
    db::Query* q = nullptr;
    if (vFiltro_digitacao_pedido == "R") {
        // A region text that is not a whole number has no balance (it would not convert).
        const auto regiao = NumeroRegiao(s.regVenda);
        if (!regiao) return;
        q = &Q_ConsultaEstoqueR;
        q->ParamByName("REGIAO_VENDA").AsFloat(double(*regiao));
    } else if (vFiltro_digitacao_pedido == "E") {
        q = &Q_ConsultaEstoqueE;
        size_t a = s.eqpVenda.find_first_not_of(' ');
        // The team code is bound as text, unlike the region number, so letters are accepted. Outer
        // spaces are cut, and a blank text becomes "0".
        const std::string eqp = a == std::string::npos ? "0" : s.eqpVenda.substr(a, s.eqpVenda.find_last_not_of(' ') - a + 1);
        q->ParamByName("CODIGO_EQUIPE_VENDA").AsString(eqp);
    } else {
        return;
    }
    // These two parameters come from the common part of SqlSaldo, so they exist whichever query
    // was picked.
    q->ParamByName("CODIGO_EMPRESA").AsFloat(s.codigoEmpresa);
    q->ParamByName("DATA").AsDateTime(db::DateTime{s.data});
    q->Open();
    DS_ConsultaEstoque->setDataSet(q);
}

void TF_DigitacaoPedidoConsultaSaldo::SpeedButton1Click() {
    // Uses the same filter value as the last FormShow, so the report reads the query that fills
    // the grid. With another filter there is nothing to print.
    report::TReport* r = vFiltro_digitacao_pedido == "R"   ? &RB_RelatorioR
                         : vFiltro_digitacao_pedido == "E" ? &RB_RelatorioE
                                                           : nullptr;
    if (!r) return;
    r->Reset();
    // F_Preview is used on the next line, so this scope object has to live until Execute returns.
    fw::JanelaTemporaria<TF_Preview, fw::Liberacao::Free> janela(F_Preview, new TF_Preview(this));
    F_Preview->Execute(r);
}

void TF_DigitacaoPedidoConsultaSaldo::RB_RelatorioRBeforePrint() {
    // Each report has its own ppImage1, hence its own flag: with a shared one, loading the logo
    // for one report would mark it as loaded for the other.
    relatorio::CarregaLogotipo(RB_RelatorioR, "ppImage1", logotipoR);
}

void TF_DigitacaoPedidoConsultaSaldo::RB_RelatorioEBeforePrint() {
    relatorio::CarregaLogotipo(RB_RelatorioE, "ppImage1", logotipoE);
}
