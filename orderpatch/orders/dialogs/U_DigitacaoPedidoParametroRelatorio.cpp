/*
 * Prints or previews the orders of key list 2 in one of several layouts, chosen by the two radio
 * groups or forced by the company's print model. imprime opens Q_Pedidos for those orders; the
 * page reports then get their data flattened into Linhas by montaLinhas, one row per item with the
 * order's columns repeated, while the matrix layout is written line by line straight from the
 * queries. Q_ItemPedido holds one order's items at a time and is reopened by abreItens for each
 * order. The report designs are built once, in the constructor, and page breaks and the logo are
 * settled just before each print. Once printing is done, marcaImpressos flags the orders as
 * printed.
 */
#include "orderpatch/orders/dialogs/U_DigitacaoPedidoParametroRelatorio.h"

#include <QHBoxLayout>

#include <cmath>

#include "framework/U_MERIX.h"
#include "framework/U_Preview.h"
#include "orderpatch/orders/Pedido.h"
#include "orderpatch/orders/RelatorioPedido.h"
#include "orderpatch/orders/list/U_DigitacaoPedido.h"
#include "platform/db/DisplayFormat.h"
#include "platform/ui/Messages.h"

TF_DigitacaoPedidoParametroRelatorio* F_DigitacaoPedidoParametroRelatorio = nullptr;

namespace {

// The values of both enums are the item positions in RadioGroup1 and RadioGroup2, so their order
// has to match the lists given to setItems in the constructor.
enum Layout { lyVenda, lyMatricial, lyDistribuicao };
enum Formato { fmContinuo, fmUmPorPagina, fmDoisPorPagina };

const char* const kNotaCadastral = "* Divergência: Favor Verificar ! Produto com problemas cadastrais (Ex: Grupo de ICMS)";
// The part after the semicolon is the form for negative numbers, shown in parentheses: -1.5 with
// this mask reads as 1.500 between parentheses.
const char* const kQuantidade = "#,0.000;(#,0.000)";
const char* const kQuantidadeB = "#,0.00;(#,0.00)";
const char* const kMoeda = "#,0.00;(#,0.00)";

// The orders of key list 2 as the order list's query gives them (one row per order), with what the
// layouts print beyond the list's columns.
std::string SqlPedidos() {
    const std::string lista = pedido::SqlListaPedidos();
    // IMPRESSO gets its NVL inside Y, so the condition put in place of FILTRO_IMPRESSO can test
    // the alias, and an order with a null mark counts as not printed. Client and entity are left
    // joins, which keeps an order whose client record is missing. The notes rely on Oracle
    // treating null as empty text when concatenating, so an absent note adds neither text nor
    // heading. The final ORDER BY keeps the orders in key order, which the page reports' grouping
    // also follows.
    return "SELECT * FROM (SELECT X.SEQUENCIAL_PEDIDO, X.NUMERO_PEDIDO, X.CODIGO_EMPRESA, X.SEQUENCIAL_ROMANEIO,"
           " X.ORDEM_CARREGAMENTO, X.SITUACAO_PED, X.CODIGO_EMPRESA || ' - ' || EMP.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,"
           " EMP.CGC CNPJ_EMPRESA, X.DATA_EMISSAO, X.DATA_ENTREGA, X.DATA_FATURAMENTO, X.CODIGO_CLIENTE,"
           " X.NOME_CLIENTE, X.CGC_CLIENTE, ENT.FONE FONE_CLIENTE,"
           " ENT.ENDERECO || ' - ' || ENT.NUMERO || ' - ' || ENT.BAIRRO ENDERECO_CLIENTE,"
           " ENT.ENDERECO || ', ' || ENT.NUMERO CLIENTE_ENDERECO_NUMERO, ENT.BAIRRO CLIENTE_BAIRRO,"
           " ENT.CIDADE CLIENTE_CIDADE, ENT.UF CLIENTE_UF, ENT.CEP CLIENTE_CEP,"
           " X.CODIGO_ENTIDADE_REPRESENTANTE || ' - ' || X.RAZAO_SOCIAL_REPRESENTANTE RAZAO_SOCIAL_REPRESENTANTE,"
           " X.FANTASIA_REPRESENTANTE NOME_FANTASIA_REPRESENTANTE, X.DESCRICAO_CATEGORIA, X.DESCRICAO_TABELA_PRECO,"
           " X.DESCRICAO_CONDICAO_PAGAMENTO,"
           " X.ID_ESPECIE_COBRANCA || ' - ' || X.DESCRICAO_ESPECIE_COBRANCA DESCRICAO_ESPECIE_COBRANCA,"
           " X.DESCRICAO_ESPECIE_COBRANCA ESPECIE_COBRANCA, X.USUARIO_DIGITACAO, NVL(X.IMPRESSO, 0) IMPRESSO,"
           " CASE WHEN TRIM(P.OBSERVACAO_PEDIDO) IS NOT NULL THEN 'PEDIDO: ' || P.OBSERVACAO_PEDIDO END ||"
           " CASE WHEN TRIM(P.OBSERVACAO) IS NOT NULL THEN CHR(13) || CHR(13) || 'EXPEDIÇÃO: ' || P.OBSERVACAO END ||"
           " CASE WHEN TRIM(P.OBSERVACAO_NOTA) IS NOT NULL THEN CHR(13) || CHR(13) || 'FATURAMENTO: ' ||"
           " P.OBSERVACAO_NOTA END observacoes_concatenadas\n"
           "FROM (" + lista + ") X\n"
           " JOIN MERIX_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = X.CODIGO_EMPRESA\n"
           " JOIN MERIX_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = X.SEQUENCIAL_PEDIDO\n"
           " LEFT JOIN MERIX_FIN.CLIENTE CLI ON CLI.CODIGO_CLIENTE = X.CODIGO_CLIENTE\n"
           " LEFT JOIN MERIX_VEN.ENTIDADE ENT ON ENT.ID_ENTIDADE = CLI.ID_ENTIDADE\n"
           "WHERE X.PRIMEIRA_LINHA = 1) Y\n"
           "WHERE 1 = 1 /*FILTRO_IMPRESSO*/\n"
           "ORDER BY SEQUENCIAL_PEDIDO";
}

// The items of one order with the printed values, rates and shares.
std::string SqlItens() {
    // This fragment finds the ICMS rule for the product's group, the order's category and the
    // client's state, and only when client and order share the sales region. It is used twice, for
    // the rate and for the SEM_REGRA flag, so both judge the same rules. An order without a client
    // row matches no rule, and its items are flagged.
    const std::string regraIcms =
        " FROM MERIX_VEN.ITEM_GRUPO_ICMS G WHERE G.CODIGO_GRUPO_ICMS = PR.CODIGO_GRUPO_ICMS"
        " AND G.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO AND G.DESTINO = EST.CODIGO_REGIAO_UF"
        " AND CLI.SEQUENCIAL_REGIAO_VENDA = P.SEQUENCIAL_REGIAO_VENDA";
    // Builds SQL that counts the decimals a price needs, from 1 to 4: 12 and 12.5 give 1, 12.34
    // gives 2, 12.345 gives 3, and anything finer gives 4.
    auto casas = [](const char* v) {
        const std::string x = v;
        return "CASE WHEN ROUND(" + x + ", 1) = " + x + " THEN 1 WHEN ROUND(" + x + ", 2) = " + x + " THEN 2 WHEN ROUND(" +
               x + ", 3) = " + x + " THEN 3 ELSE 4 END";
    };
    // The query is built in nested levels because a SELECT cannot use its own aliases: a reads the
    // raw item, b values it, c shares the freight and the last level adds the IPI. For an item
    // sold by weight the quantity already is the net weight; otherwise it is multiplied by the
    // product's weight, so 10 units of 2.5 weigh 25.
    const std::string a =
        "SELECT IT.SEQUENCIAL_ITEM_PEDIDO, PR.CODIGO_PRODUTO, PR.DESCRICAO NOME,"
        " PR.CODIGO_PRODUTO || ' ' || PR.DESCRICAO COD_NOME_PRODUTO,"
        " CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' THEN 'Und' ELSE 'Peso' END TIPO_UNIDADE,"
        " CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'P' THEN PR.CODIGO_UNIDADE_MEDIDA"
        " WHEN PR.CODIGO_CLASSIFICACAO = 'CCO' THEN 'PC' ELSE 'CX' END TIPO_UNIDADE_MEDIDA_PRODUTO,"
        " NVL(IT.QUANTIDADE, 0) QUANTIDADE,"
        " CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'P' THEN NVL(IT.QUANTIDADE, 0)"
        " ELSE NVL(IT.QUANTIDADE, 0) * NVL(PR.PESO_LIQUIDO, 0) END PESO_LIQUIDO,"
        " CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'P' THEN NVL(IT.PESO_BRUTO, 0)"
        " ELSE NVL(IT.QUANTIDADE, 0) * NVL(PR.PESO_BRUTO, 0) END PESO_BRUTO,"
        " NVL(IT.VALOR_UNITARIO, 0) VALOR_UNITARIO, NVL(IT.EXPEDIDO, 0) EXPEDIDO,"
        " PR.CODIGO_UNIDADE_MEDIDA UNIDADE_PRODUTO, " + pedido::SqlValorItem() + " VALOR_ITEM, " +
        casas("NVL(IT.VALOR_UNITARIO, 0)") + " CASAS,"
        " (SELECT MAX(G.ALIQUOTA)" + regraIcms + ") ALIQUOTA_GRUPO,"
        " CASE WHEN EXISTS (SELECT 1" + regraIcms + ") THEN 0 ELSE 1 END SEM_REGRA,"
        " CASE WHEN NVL(CFG.RECUPERA_IPI, 0) = 1 AND NVL(PAR.INCIDE_IPI, 0) = 1 THEN NVL(CF.ALIQUOTA_IPI, 0)"
        " ELSE 0 END ALIQ_IPI, P.TIPO_FRETE, NVL(P.VALOR_FRETE, 0) VALOR_FRETE\n"
        " FROM MERIX_VEN.ITEM_PEDIDO IT\n"
        " JOIN MERIX_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO\n"
        " JOIN MERIX_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IT.SEQUENCIAL_PEDIDO\n"
        " LEFT JOIN MERIX_FIN.CLIENTE CLI ON CLI.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
        " LEFT JOIN MERIX_MAT.ESTADO EST ON EST.UF = CLI.UF\n"
        " LEFT JOIN MERIX_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = PR.ID_CLASSIFICACAO_FISCAL\n"
        " LEFT JOIN MERIX_VEN.PARAMETROS PAR ON PAR.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
        " LEFT JOIN MERIX.CONFIG_MERIX CFG ON CFG.ID_CONFIG = 1\n"
        " WHERE IT.SEQUENCIAL_PEDIDO = :sequencial_pedido";
    // An item not yet shipped whose product is measured in KG is valued by its net weight at the
    // price rounded to cents: 25 kg at 3.456 gives 25 * 3.46 = 86.50. Other items keep the value
    // from SqlValorItem. QTDE_DECIMAL is the largest CASAS of the order and is repeated on each of
    // its items, so one price with three decimals changes the price format of the whole order.
    const std::string b =
        "SELECT A.*, CASE WHEN A.EXPEDIDO = 0 AND A.UNIDADE_PRODUTO = 'KG'"
        " THEN A.PESO_LIQUIDO * ROUND(A.VALOR_UNITARIO, 2) ELSE A.VALOR_ITEM END VALOR_TOTAL,"
        " NVL(A.ALIQUOTA_GRUPO, 0) ALIQ_ICMS, CASE WHEN A.SEM_REGRA = 1 THEN '*' END PROBLEMA_CADASTRAL,"
        " MAX(A.CASAS) OVER () QTDE_DECIMAL FROM (" + a + ") A";
    // The freight share is the printed value's part of the order's printed total.
    const std::string c =
        "SELECT B.*, CASE WHEN B.TIPO_FRETE = 'C' AND SUM(B.VALOR_TOTAL) OVER () <> 0"
        " THEN B.VALOR_TOTAL / SUM(B.VALOR_TOTAL) OVER () * B.VALOR_FRETE ELSE 0 END RATEIO_BRUTO FROM (" + b + ") B";
    // IPI falls on the item's value and on its freight share, and only the freight part is rounded
    // here. With a value of 200, a rate of 5 and a share of 10 it gives 10 + 0.50 = 10.50. The
    // expression is a bare sum without outer parentheses, so it can be joined with plus signs as
    // below but not multiplied as it stands.
    const std::string ipi =
        "C.VALOR_TOTAL * C.ALIQ_IPI / 100 + CASE WHEN C.ALIQ_IPI <> 0 THEN ROUND(C.RATEIO_BRUTO * C.ALIQ_IPI / 100, 2)"
        " ELSE 0 END";
    // Continuing the example, TOTAL_ITEM is 200 + 10.50 + 10 = 220.50. The IPI is worked out from
    // the unrounded freight share, while the total adds the share rounded to cents.
    return "SELECT C.*, ROUND(C.RATEIO_BRUTO, 2) RATEIO_FRETE, " + ipi + " VALOR_IPI,"
           " C.VALOR_TOTAL + " + ipi + " + ROUND(C.RATEIO_BRUTO, 2) TOTAL_ITEM FROM (" + c + ") C"
           " ORDER BY C.SEQUENCIAL_ITEM_PEDIDO";
}

// Columns of the page reports' rows: the order's, then the item's.
const std::vector<std::string> kColunasPedido = {
    "SEQUENCIAL_PEDIDO", "NUMERO_PEDIDO", "SEQUENCIAL_ROMANEIO", "ORDEM_CARREGAMENTO", "SITUACAO_PED",
    "RAZAO_SOCIAL_EMPRESA", "CNPJ_EMPRESA", "DATA_EMISSAO", "DATA_ENTREGA", "DATA_FATURAMENTO", "NOME_CLIENTE",
    "CGC_CLIENTE", "ENDERECO_CLIENTE", "CLIENTE_CIDADE", "CLIENTE_UF", "CLIENTE_CEP", "RAZAO_SOCIAL_REPRESENTANTE",
    "DESCRICAO_CATEGORIA", "DESCRICAO_TABELA_PRECO", "DESCRICAO_CONDICAO_PAGAMENTO", "DESCRICAO_ESPECIE_COBRANCA",
    "USUARIO_DIGITACAO", "observacoes_concatenadas"};
// montaLinhas fills these columns by position, so adding, removing or moving one needs the same
// change in its push_back calls. The layouts look the columns up by name. The N_ columns hold
// plain numbers beside the formatted texts.
const std::vector<std::string> kColunasItem = {
    "NOTA_CADASTRAL", "ITEM", "CODIGO_PRODUTO", "NOME", "COD_NOME_PRODUTO", "TIPO_UNIDADE", "QUANTIDADE",
    "QUANTIDADE_B", "PESO_LIQUIDO", "PESO_BRUTO", "VALOR_UNITARIO", "VALOR_TOTAL", "ALIQ_ICMS", "ALIQ_IPI",
    "VALOR_IPI", "TOTAL_ITEM", "PROBLEMA_CADASTRAL",
    // Numbers the totals sum.
    "N_QUANTIDADE", "N_PESO_LIQUIDO", "N_PESO_BRUTO", "N_VALOR_TOTAL", "N_VALOR_IPI", "N_TOTAL_ITEM"};

// Both the constructor and montaLinhas take the column list from here, so the width of Linhas and
// the width of a padded row agree.
std::vector<std::string> Colunas() {
    std::vector<std::string> v = kColunasPedido;
    v.insert(v.end(), kColunasItem.begin(), kColunasItem.end());
    return v;
}

QString Q(const std::string& s) { return QString::fromStdString(s); }
QString Numero(const char* mascara, double v) { return Q(db::formatFloat(mascara, v)); }

// A CNPJ of 14 digits in the mask 99.999.999/9999-99; anything else as it is.
std::string MascaraCnpj(const std::string& cnpj) {
    // 12345678000195 becomes 12.345.678/0001-95. An 11-digit personal number, an empty text or one
    // that already carries a mask comes back unchanged.
    if (cnpj.size() != 14 || cnpj.find_first_not_of("0123456789") != std::string::npos) return cnpj;
    return cnpj.substr(0, 2) + "." + cnpj.substr(2, 3) + "." + cnpj.substr(5, 3) + "/" + cnpj.substr(8, 4) + "-" +
           cnpj.substr(12, 2);
}

// Counts characters in UTF-8 text by skipping the continuation bytes, those whose top bits are 10.
// "UNITÁRIO" has 9 bytes but counts as 8, which is what right alignment on the matrix page needs.
size_t Caracteres(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// Cuts through QString, so an accented letter of two UTF-8 bytes is not split in half.
std::string Corta(const std::string& s, size_t n) { return Q(s).left(int(n)).toStdString(); }

}  // namespace

// Gives for a double the same count, 1 to 4, that the CASE built in SqlItens gives in SQL. The
// tolerance is needed because most decimal fractions have no exact binary form: 12.345 is off by
// more than 1e-9 when rounded to two places, but not when rounded to three, so the result is 3.
int TF_DigitacaoPedidoParametroRelatorio::CasasDecimais(double v) {
    for (int casas = 1; casas < 4; ++casas) {
        const double p = std::pow(10.0, casas);
        if (std::fabs(std::round(v * p) / p - v) < 1e-9) return casas;
    }
    return 4;
}

TF_DigitacaoPedidoParametroRelatorio::TF_DigitacaoPedidoParametroRelatorio(QWidget* owner)
    : TF_Print_Form5(owner, "F_DigitacaoPedidoParametroRelatorio"), Linhas(Colunas()) {
    setCaption(QStringLiteral("Impressão de Pedidos"));
    auto* linha = new QHBoxLayout();
    RadioGroup1 = new ui::TRadioGroup(QStringLiteral("Layout"), ClientArea);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setItems({QStringLiteral("Venda"), QStringLiteral("Venda (Matricial)"), QStringLiteral("Distribuição")});
    // The initial choices are set before the click handlers are assigned further down, so
    // RadioGroup1Click and RadioGroup2Click cannot run while the dialog is still being built.
    RadioGroup1->setItemIndex(lyVenda);
    RadioGroup2 = new ui::TRadioGroup(QStringLiteral("Formato Página"), ClientArea);
    RadioGroup2->setObjectName(QStringLiteral("RadioGroup2"));
    RadioGroup2->setItems(
        {QStringLiteral("Contínuo"), QStringLiteral("Um por Página"), QStringLiteral("Dois por Página")});
    RadioGroup2->setItemIndex(fmContinuo);
    linha->addWidget(RadioGroup1);
    linha->addWidget(RadioGroup2);
    ClientLayout->addLayout(linha);
    CheckBox2 = new ui::TCheckBox(QStringLiteral("Somente Pedidos não Impressos"), ClientArea);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox2->setEnabled(false);
    ClientLayout->addWidget(CheckBox2);
    Label2 = new ui::TLabel(ClientArea);
    Label2->setObjectName(QStringLiteral("Label2"));
    ClientLayout->addWidget(Label2);
    ClientLayout->addStretch(1);
    RadioGroup1->OnClick = [this] { RadioGroup1Click(); };
    RadioGroup2->OnClick = [this] { RadioGroup2Click(); };

    Q_Pedidos.Name = "Q_Pedidos";
    Q_Pedidos.SQL.setText(SqlPedidos());
    // imprime gives these two parameters no value, so their type is stated here.
    for (const char* p : {"DATA", "DATA_FINAL"}) Q_Pedidos.ParamByName(p).setDataType(db::FieldType::DateTime);
    Q_ItemPedido.Name = "Q_ItemPedido";
    Q_ItemPedido.SQL.setText(SqlItens());
    DS_Pedidos = new ui::TDataSource("DS_Pedidos", this, &Q_Pedidos);
    DS_ItemPedido = new ui::TDataSource("DS_ItemPedido", this, &Q_ItemPedido);

    // ImprimePedidoMatricial counts on the 80 columns set here, for its ruled lines and for texts
    // aligned to the right edge. The number of lines per page is set later by imprime, since it
    // depends on the chosen page format.
    RDprint1.TamanhoQteColunas = 80;
    RDprint1.TamanhoQteLPP = print::Seis;
    RDprint1.FonteTamanhoPadrao = print::S10cpp;
    RDprint1.Titulo = "Impressão de Pedidos";

    Report1.Name = "Report1";
    RepModeloB.Name = "RepModeloB";
    Report2.Name = "Report2";
    // Report1 and RepModeloB share one builder, and the flag selects the columns and a few
    // captions. The single group each builder adds must exist before the first print, because
    // antesDeImprimir attaches its page break rule to Groups[0].
    montaRelatorioVenda(Report1, false);
    montaRelatorioVenda(RepModeloB, true);
    montaRelatorioDistribuicao(Report2);
    // The three reports read the same Linhas, so its contents have to be rebuilt before each run.
    // The callbacks hold this and pointers to the form's own members, so they are valid only while
    // the form exists.
    for (report::TReport* r : {&Report1, &Report2, &RepModeloB}) {
        r->DataPipeline = &Linhas;
        r->DocumentTitle = QStringLiteral("Impressão de Pedidos");
        r->BeforePrint = [this, r] { antesDeImprimir(*r); };
        r->AfterPrint = [this] { marcaImpressos(); };
    }
    resize(460, 260);
}

TF_DigitacaoPedidoParametroRelatorio::~TF_DigitacaoPedidoParametroRelatorio() = default;

// When the order list is open with a current row, that row supplies the company and its print
// model. With no row, only the company is taken, from the list's company query, and
// ModeloImpressao stays as it was. Without an order list both fields keep the values they already
// had.
void TF_DigitacaoPedidoParametroRelatorio::FormShow() {
    if (TF_DigitacaoPedido* lista = F_DigitacaoPedido) {
        if (lista->MainTable.Active() && !lista->MainTable.IsEmpty()) {
            ModeloImpressao = lista->MainTable.FieldByName("MODELO_IMPRESSAO_PEDIDO").AsString();
            CodigoEmpresa = lista->MainTable.FieldByName("CODIGO_EMPRESA").AsFloat();
        } else if (lista->Q_Empresa.Active() && !lista->Q_Empresa.IsEmpty()) {
            CodigoEmpresa = lista->Q_Empresa.FieldByName("CODIGO_EMPRESA").AsFloat();
        }
    }
    // Model B has a single fixed layout, so both radio groups are locked. The page format set here
    // still matters, since antesDeImprimir reads it to start each order on a new page.
    if (ModeloImpressao == "B") {
        RadioGroup1->setItemIndex(lyVenda);
        RadioGroup2->setItemIndex(fmUmPorPagina);
        RadioGroup1->setEnabled(false);
        RadioGroup2->setEnabled(false);
    }
    Label2->setText(Q(U_MERIX::NomeEmpresa(CodigoEmpresa)));
    CheckBox2->setEnabled(false);
}

// Only the distribution layout can be limited to unprinted orders. Disabling the check box does
// not clear its tick, which is why imprime also tests isEnabled. Choosing the matrix layout moves
// the page format to two per page, because continuous is refused for it; the user can still switch
// to one per page.
void TF_DigitacaoPedidoParametroRelatorio::RadioGroup1Click() {
    CheckBox2->setEnabled(RadioGroup1->ItemIndex() == lyDistribuicao);
    if (RadioGroup1->ItemIndex() == lyMatricial) RadioGroup2->setItemIndex(fmDoisPorPagina);
}

void TF_DigitacaoPedidoParametroRelatorio::RadioGroup2Click() {
    if (RadioGroup2->ItemIndex() == fmContinuo && RadioGroup1->ItemIndex() == lyMatricial) {
        ui::Messages::MessageDlg("Opção não permitida para \"Venda (Matricial)\"", ui::MsgDlgType::mtInformation,
                                 ui::mbOK);
        // The refused choice is replaced at once, so imprime does not meet the matrix layout
        // combined with the continuous format through this path.
        RadioGroup2->setItemIndex(fmDoisPorPagina);
    }
}

// A null result means the matrix layout, which has no report object, and imprime branches on it.
// Model B is tested first, so it wins over whatever the radio group shows.
report::TReport* TF_DigitacaoPedidoParametroRelatorio::RelatorioEscolhido() {
    if (ModeloImpressao == "B") return &RepModeloB;
    switch (RadioGroup1->ItemIndex()) {
    case lyVenda:
        return &Report1;
    case lyDistribuicao:
        return &Report2;
    default:
        return nullptr;
    }
}

void TF_DigitacaoPedidoParametroRelatorio::B_ImprimeClick() { imprime(false); }
void TF_DigitacaoPedidoParametroRelatorio::B_VisualizaClick() { imprime(true); }

// The parameter can only take effect on a fresh open, hence the close first. The item cursor is
// shared by both printing paths, so anything read from the previous order's items is gone after
// this call.
void TF_DigitacaoPedidoParametroRelatorio::abreItens(double sequencialPedido) {
    Q_ItemPedido.Close();
    Q_ItemPedido.ParamByName("sequencial_pedido").AsFloat(sequencialPedido);
    Q_ItemPedido.Open();
}

void TF_DigitacaoPedidoParametroRelatorio::imprime(bool visualiza) {
    report::TReport* r = RelatorioEscolhido();
    // "Somente Pedidos não Impressos" narrows the picking list to the orders never printed.
    filtroImpresso = r == &Report2 && CheckBox2->isEnabled() && CheckBox2->Checked() ? " AND IMPRESSO = 0 " : "";
    Q_Pedidos.Close();
    // The text is set again on each run because the substitutions below consume the markers in it.
    // Otherwise a second print would find no marker left and would still carry the filter of the
    // first.
    Q_Pedidos.SQL.setText(SqlPedidos());
    // The orders are found by key in the query of the list's keys, so printing one order reads that
    // order only, not the company's whole list.
    U_MERIX::SubstituiTextoSQL(
        Q_Pedidos, "/*FILTRO_PEDIDO*/",
        " AND PEDIDO.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM MERIX.CLAUSULA_IN WHERE CHAVE = 2) ");
    // With an empty filter the marker is simply removed and the condition stays at 1 = 1, so
    // orders already printed are included.
    U_MERIX::SubstituiTextoSQL(Q_Pedidos, "/*FILTRO_IMPRESSO*/", filtroImpresso);
    Q_Pedidos.ParamByName("CODIGO_EMPRESA").AsFloat(CodigoEmpresa);
    Q_Pedidos.ParamByName("CONSULTA").AsInteger(1);
    Q_Pedidos.ParamByName("SOMENTE_AGUARDANDO_LIBERACAO").AsInteger(0);
    Q_Pedidos.ParamByName("REGIAO_VENDA").AsFloat(0);
    Q_Pedidos.ParamByName("CODIGO_EQUIPE_VENDA").AsFloat(0);
    Q_Pedidos.Open();

    if (r) {
        // The rows must be complete before the report is reset and run, because the report reads
        // Linhas and not the queries.
        montaLinhas();
        r->Reset();
        if (visualiza) {
            // janela lasts until the end of this block, so the preview has to be executed inside
            // it, where F_Preview is used to reach the window.
            fw::JanelaTemporaria<TF_Preview, fw::Liberacao::Free> janela(F_Preview, new TF_Preview(this));
            F_Preview->Execute(r);
        } else {
            r->PrintToPrinter();
        }
        // No marking is done here, because the page reports call marcaImpressos through their
        // AfterPrint callback.
        return;
    }

    // "Venda (Matricial)": two blocks of 33 lines on a 66-line page, or one per 33-line page.
    const int formato = RadioGroup2->ItemIndex();
    // The printer setup is asked for only when printing directly, and cancelling it leaves before
    // anything is written or marked.
    if (!visualiza && !RDprint1.Setup()) return;
    RDprint1.TamanhoQteLinhas = formato == fmUmPorPagina ? 33 : 66;
    RDprint1.OpcoesPreview.Preview = visualiza;
    RDprint1.OpcoesPreview.BotaoImprimir = print::Ativo;
    RDprint1.AoImprimirPreview = nullptr;
    RDprint1.Abrir();
    // b is an offset and the block writes from b + 1 to b + 29. With b = 1 that is rows 2 to 30,
    // which fits a 33-line page, and with b = 35 it is rows 36 to 64, inside the 66-line page.
    // vQtdePedidos tells which half of the page is in use.
    int b = 1;
    vQtdePedidos = 1;
    for (Q_Pedidos.First(); !Q_Pedidos.Eof(); Q_Pedidos.Next()) {
        // A new page is started only when the next block goes to the top, and not for the first
        // order, which uses the page begun by Abrir.
        if (b == 1 && vQtdePedidos == 1 && Q_Pedidos.RecNo() > 1) RDprint1.Novapagina();
        abreItens(Q_Pedidos.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
        ImprimePedidoMatricial(b);
        if (formato == fmUmPorPagina) {
            b = 1;
            vQtdePedidos = 1;
            continue;
        }
        // This tests the member and not b, because a long order may have moved to a new page
        // inside ImprimePedidoMatricial, which sets vQtdePedidos back to 1. If the second order of
        // a page overflows that way, the next one is placed at 35, below its last block, and no
        // page is skipped.
        if (vQtdePedidos < 2) {
            b = 35;
            ++vQtdePedidos;
        } else {
            b = 1;
            vQtdePedidos = 1;
        }
    }
    RDprint1.Fechar();
    // In the matrix layout the marking depends on what Impresso reports after closing, so opening
    // a preview alone does not decide it.
    if (RDprint1.Impresso()) marcaImpressos();
}

// Writes the current order of Q_Pedidos with the items already loaded by abreItens, starting below
// row b. b is a copy, so when the order runs onto a new page the caller learns of it only through
// vQtdePedidos.
void TF_DigitacaoPedidoParametroRelatorio::ImprimePedidoMatricial(int b) {
    db::Query& p = Q_Pedidos;
    db::Query& i = Q_ItemPedido;
    auto campo = [&p](const char* nome) { return p.FieldByName(nome).AsString(); };
    // Ends the text at column 80 by counting characters, not bytes: "UNITÁRIO" has 8 characters
    // and starts at column 80 - 8 + 1 = 73.
    auto direita = [this](int linha, const std::string& texto) {
        RDprint1.Imp(linha, 80 - int(Caracteres(texto)) + 1, texto);
    };
    const std::string traco(80, '-');
    RDprint1.Imp(b + 1, 2, "PEDIDO " + campo("NUMERO_PEDIDO"));
    direita(b + 1, "DATA " + p.FieldByName("DATA_EMISSAO").DisplayText());
    RDprint1.Imp(b + 2, 1, traco);
    RDprint1.Imp(b + 3, 2, Corta("CLIENTE    " + campo("CODIGO_CLIENTE") + " - " + campo("NOME_CLIENTE"), 49));
    RDprint1.Imp(b + 3, 50, Corta("VENDEDOR " + campo("NOME_FANTASIA_REPRESENTANTE"), 40));
    RDprint1.Imp(b + 4, 2, "ENDERECO   " + campo("CLIENTE_ENDERECO_NUMERO"));
    RDprint1.Imp(b + 4, 50, "BAIRRO   " + campo("CLIENTE_BAIRRO"));
    RDprint1.Imp(b + 5, 2, "CIDADE     " + campo("CLIENTE_CIDADE") + "-" + campo("CLIENTE_UF"));
    RDprint1.Imp(b + 5, 50, "FONE     " + campo("FONE_CLIENTE"));
    RDprint1.Imp(b + 6, 2, "COND PAGTO " + campo("DESCRICAO_CONDICAO_PAGAMENTO") + " - " + campo("ESPECIE_COBRANCA"));
    RDprint1.Imp(b + 7, 1, traco);
    RDprint1.Imp(b + 8, 2, "PRODUTO");
    RDprint1.Imp(b + 8, 10, "DESCRIÇÃO");
    RDprint1.Imp(b + 8, 52, "UNID.");
    RDprint1.Imp(b + 8, 60, "QTDE");
    direita(b + 8, "UNITÁRIO");
    RDprint1.Imp(b + 9, 1, traco);
    // Items on rows b+10 to b+26; a full block ends with "**Continua**" and the rest goes on from
    // row 11 of a new page, so the closing lines always follow the order's last item block.
    int linha = b + 10;
    for (i.First(); !i.Eof(); i.Next()) {
        // A block holds 17 items. An order with 20 puts 17 in the first block, and the 18th
        // triggers the new page, where the last 3 are printed. The check comes before an item is
        // written, so an order of exactly 17 items gets no continuation mark. The column headings
        // are not repeated on the new page.
        if (linha > b + 26) {
            direita(b + 27, "**Continua**");
            RDprint1.Novapagina();
            b = 1;
            vQtdePedidos = 1;  // the page now holds this order's block at the top
            linha = b + 10;
        }
        // The mask is the same for all items of the order, since QTDE_DECIMAL is the order's
        // maximum. If one price is 12.345, a price of 3.5 in the same order also shows four
        // decimals.
        const char* mascara = i.FieldByName("QTDE_DECIMAL").AsInteger() >= 3 ? ",0.0000#" : ",0.00#";
        RDprint1.Imp(linha, 2, i.FieldByName("CODIGO_PRODUTO").AsString());
        RDprint1.Imp(linha, 10, Corta(i.FieldByName("NOME").AsString(), 40));
        RDprint1.Imp(linha, 52, i.FieldByName("TIPO_UNIDADE_MEDIDA_PRODUTO").AsString());
        RDprint1.Imp(linha, 60, db::formatFloat(",0.00#", i.FieldByName("QUANTIDADE").AsFloat()));
        direita(linha, db::formatFloat(mascara, i.FieldByName("VALOR_UNITARIO").AsFloat()));
        ++linha;
    }
    // b may have been set back to 1 in the loop, so these rows are counted from the block that
    // holds the last item. An order without items still gets its heading and these lines.
    RDprint1.Imp(b + 28, 3, "FAVOR CONFERIR A MERCADORIA NO ATO DA ENTREGA");
    RDprint1.Imp(b + 29, 3, "NAO ACEITAREMOS RECLAMACOES POSTERIORES");
}

// Needs Q_Pedidos open and leaves it at its end, with Q_ItemPedido on the last order read. An
// empty order query leaves Linhas empty.
void TF_DigitacaoPedidoParametroRelatorio::montaLinhas() {
    Linhas.clear();
    const std::vector<std::string> colunas = Colunas();
    for (Q_Pedidos.First(); !Q_Pedidos.Eof(); Q_Pedidos.Next()) {
        std::vector<QString> pedido;
        for (const std::string& c : kColunasPedido) pedido.push_back(Q(Q_Pedidos.FieldByName(c).DisplayText()));
        // Positions 6 and 11 are CNPJ_EMPRESA and CGC_CLIENTE in kColunasPedido. A column inserted
        // before them would make these lines overwrite the wrong text.
        pedido[6] = Q(MascaraCnpj(Q_Pedidos.FieldByName("CNPJ_EMPRESA").AsString()));
        pedido[11] = Q(MascaraCnpj(Q_Pedidos.FieldByName("CGC_CLIENTE").AsString()));
        abreItens(Q_Pedidos.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
        // Each order shows its own registration note.
        bool problema = false;
        // The items are read once in advance, because the note goes into each row of the order,
        // including those before the first flagged item.
        for (Q_ItemPedido.First(); !Q_ItemPedido.Eof(); Q_ItemPedido.Next())
            problema = problema || Q_ItemPedido.FieldByName("PROBLEMA_CADASTRAL").AsString() == "*";
        const QString nota = problema ? QString::fromUtf8(kNotaCadastral) : QString();
        int n = 0;
        // Builds one row: the order's columns, the note and then either an item or blanks. It
        // reads the item cursor where it stands, so the caller has to position Q_ItemPedido first.
        auto linha = [&](bool comItem) {
            std::vector<QString> v = pedido;
            v.push_back(nota);
            if (!comItem) {
                // Pads the row with empty texts up to the full column count, so an order without
                // items has the same shape as the others.
                v.resize(colunas.size());
                Linhas.addRow(v);
                return;
            }
            db::Query& i = Q_ItemPedido;
            auto num = [&i](const char* f) { return i.FieldByName(f).AsFloat(); };
            const char* unitario = i.FieldByName("QTDE_DECIMAL").AsInteger() < 3 ? "#,0.00" : "#,0.0000";
            // From here the values follow the order of kColunasItem after NOTA_CADASTRAL. n
            // belongs to the order, so the numbering starts again at 01 for each one.
            v.push_back(Q(db::formatFloat("00", ++n)));
            v.push_back(Q(i.FieldByName("CODIGO_PRODUTO").AsString()));
            v.push_back(Q(i.FieldByName("NOME").AsString()));
            v.push_back(Q(i.FieldByName("COD_NOME_PRODUTO").AsString()));
            v.push_back(Q(i.FieldByName("TIPO_UNIDADE").AsString()));
            v.push_back(Numero(kQuantidade, num("QUANTIDADE")));
            v.push_back(Numero(kQuantidadeB, num("QUANTIDADE")));
            v.push_back(Numero(kQuantidade, num("PESO_LIQUIDO")));
            v.push_back(Numero(kQuantidade, num("PESO_BRUTO")));
            v.push_back(Numero(unitario, num("VALOR_UNITARIO")));
            v.push_back(Numero(kMoeda, num("VALOR_TOTAL")));
            v.push_back(Numero(kMoeda, num("ALIQ_ICMS")));
            v.push_back(Numero(kMoeda, num("ALIQ_IPI")));
            v.push_back(Numero(kMoeda, num("VALOR_IPI")));
            v.push_back(Numero(kMoeda, num("TOTAL_ITEM")));
            v.push_back(Q(i.FieldByName("PROBLEMA_CADASTRAL").AsString()));
            // These fill the N_ columns in their listed order. QString::number writes a plain
            // point and no thousands separators, with six decimals, so the footer sums do not have
            // to parse the formatted texts.
            for (const char* f : {"QUANTIDADE", "PESO_LIQUIDO", "PESO_BRUTO", "VALOR_TOTAL", "VALOR_IPI", "TOTAL_ITEM"})
                v.push_back(QString::number(num(f), 'f', 6));
            Linhas.addRow(v);
        };
        // The single row without an item lets the report still form a group, so the order's
        // heading and notes are printed.
        if (Q_ItemPedido.IsEmpty()) linha(false);
        // The search for flagged items left the cursor at the end, so the items have to be rewound
        // before they are written.
        for (Q_ItemPedido.First(); !Q_ItemPedido.Eof(); Q_ItemPedido.Next()) linha(true);
    }
}

void TF_DigitacaoPedidoParametroRelatorio::antesDeImprimir(report::TReport& r) {
    // Each report has its own logo flag, passed by reference to the loader, so the state of one
    // report's image is kept apart from the others.
    bool& carregado = &r == &Report1 ? logotipo1 : &r == &Report2 ? logotipo2 : logotipoB;
    relatorio::CarregaLogotipo(r, "ppImage1", carregado);
    // The count has to start afresh on each run, or a second print of the same report would
    // continue from the last one and break its pages at other orders. The format is copied into
    // the callback, so the whole run uses the choice made at its start.
    vQtdePedidos = 1;
    const int formato = RadioGroup2->ItemIndex();
    // Um por Página: every order on its own page; Dois por Página: a new page before every third.
    r.Groups[0].NewPageBefore = [this, formato](int) {
        if (formato == fmUmPorPagina) return true;
        if (formato != fmDoisPorPagina) return false;
        // Counting from 1, the first two calls raise the count to 3 without a break, and the third
        // breaks and sets it to 2. It is 2 and not 1 because the order that opens the new page is
        // already one of its two. The fourth call then stays on the page and the fifth breaks
        // again.
        if (vQtdePedidos >= 3) {
            vQtdePedidos = 2;
            return true;
        }
        ++vQtdePedidos;
        return false;
    };
}

void TF_DigitacaoPedidoParametroRelatorio::marcaImpressos() {
    // The printed orders are the ones of key list 2 (the picking list's filter only leaves out
    // orders already marked); one statement, and nothing else of the connection is committed.
    db::Query q("Data_Base");
    // The key list is read again here, after printing, so it must still hold the same orders as
    // when imprime ran. An empty list updates no row, and an order already marked simply keeps the
    // value 1.
    q.SQL.setText(
        "UPDATE MERIX_VEN.PEDIDO SET IMPRESSO = 1 WHERE SEQUENCIAL_PEDIDO IN"
        " (SELECT NUMERO FROM MERIX.CLAUSULA_IN WHERE CHAVE = 2)");
    q.ExecSQL();
}

// ---------------------------------------------------------------------------------------------
// Layouts

namespace {

// The page header of the three layouts (logo and title); returns the printable width.
double CabecalhoPedidos(report::TReport& r) {
    // A page width of 210 less two side margins of 6.35 leaves the 197.3 used as the printable
    // width below. Changing the margins means changing that number too.
    r.Page.marginLeft = r.Page.marginTop = r.Page.marginRight = r.Page.marginBottom = 6.35;
    const double largura = 197.3;
    report::Band& ph = r.PageHeader;
    ph.height = 20;
    // antesDeImprimir loads the image by this item name, so a rename has to be made in both
    // places.
    report::Item logo = relatorio::Sistema("ppImage1", report::ItemKind::Image, 0, 0, 40);
    logo.height = 16;
    ph.add(logo);
    ph.add(relatorio::Texto("ppLabelTitulo", QStringLiteral("Pedidos de Venda"), 45, 4, 110, true, 14,
                            report::Align::Center));
    ph.add(relatorio::Linha(18.5, largura));
    return largura;
}

// The page footer: the maker's text, the print date and time and the page number.
void RodapePedidos(report::TReport& r, double largura) {
    // The date ends at 110 and the page label starts at 165. montaRelatorioVenda uses the gap
    // between them for the user name in model B.
    report::Band& pf = r.PageFooter;
    pf.height = 8;
    pf.add(relatorio::Linha(1, largura));
    pf.add(relatorio::Texto("ppLabelKorvanti", QStringLiteral("KORVANTI Software"), 0, 2.5, 50));
    report::Item quando = relatorio::Sistema("ppSystemVariableData", report::ItemKind::PrintDate, 70, 2.5, 40);
    quando.format = QStringLiteral("dd/MM/yyyy hh:mm:ss");
    pf.add(quando);
    pf.add(relatorio::Texto("ppLabelPagina", QStringLiteral("Página"), 165, 2.5, 14, false, 8, report::Align::Right));
    pf.add(relatorio::Sistema("ppSystemVariablePagina", report::ItemKind::PageNumber, 180, 2.5, 17,
                              report::Align::Right));
}

}  // namespace

void TF_DigitacaoPedidoParametroRelatorio::montaRelatorioVenda(report::TReport& r, bool modeloB) {
    using relatorio::Campo;
    using relatorio::Linha;
    using relatorio::Soma;
    using relatorio::Texto;
    using report::Align;
    const double largura = CabecalhoPedidos(r);

    report::Group g;
    // The group breaks when this value changes, so all rows of one order have to follow each other
    // in Linhas. montaLinhas writes them that way, finishing one order before it starts the next.
    g.field = "SEQUENCIAL_PEDIDO";
    g.KeepTogether = true;
    report::Band& h = g.header;
    h.height = 52;
    // Places a caption and its field on one line, with the field starting where the caption's
    // width ends. The order number has a caption 24 wide at 0, so its value runs from 24 to 49.
    auto par = [&h](const char* nome, const QString& rotulo, const char* campo, double x, double y, double lr,
                    double lc) {
        h.add(Texto(nome, rotulo, x, y, lr, true));
        h.add(Campo(campo, x + lr, y, lc));
    };
    par("ppLabelNumero", QStringLiteral("Número Pedido:"), "NUMERO_PEDIDO", 0, 1, 24, 25);
    par("ppLabelRomaneio", QStringLiteral("Romaneio:"), "SEQUENCIAL_ROMANEIO", 52, 1, 17, 20);
    par("ppLabelOrdem", modeloB ? QStringLiteral("Ordem Entrega:") : QStringLiteral("Ordem de Entrega:"),
        "ORDEM_CARREGAMENTO", 92, 1, 28, 12);
    par("ppLabelSituacao", QStringLiteral("Situação:"), "SITUACAO_PED", 140, 1, 16, 41);
    par("ppLabelEmpresa", QStringLiteral("Empresa:"), "RAZAO_SOCIAL_EMPRESA", 0, 6, 16, 110);
    par("ppLabelCnpjEmpresa", QStringLiteral("CNPJ:"), "CNPJ_EMPRESA", 140, 6, 10, 45);
    par("ppLabelAgente", QStringLiteral("Agente:"), "RAZAO_SOCIAL_REPRESENTANTE", 0, 11, 16, 120);
    par("ppLabelEmissao", modeloB ? QStringLiteral("Emissão:") : QStringLiteral("Data Emissão:"), "DATA_EMISSAO", 0,
        16, 24, 25);
    par("ppLabelEntrega", QStringLiteral("Data Entrega:"), "DATA_ENTREGA", 52, 16, 22, 25);
    par("ppLabelCliente", QStringLiteral("Cliente:"), "NOME_CLIENTE", 0, 21, 16, 120);
    par("ppLabelCnpjCliente", QStringLiteral("CNPJ:"), "CGC_CLIENTE", 140, 21, 10, 45);
    par("ppLabelEndereco", QStringLiteral("Endereço:"), "ENDERECO_CLIENTE", 0, 26, 16, 175);
    par("ppLabelCidade", QStringLiteral("Cidade:"), "CLIENTE_CIDADE", 0, 31, 16, 80);
    par("ppLabelUf", QStringLiteral("UF:"), "CLIENTE_UF", 100, 31, 8, 10);
    par("ppLabelCep", QStringLiteral("CEP:"), "CLIENTE_CEP", 140, 31, 10, 25);
    par("ppLabelCategoria", QStringLiteral("Categoria:"), "DESCRICAO_CATEGORIA", 0, 36, 18, 120);
    // Model B's longer caption needs 27 instead of 22. The field then ends at 27 + 40 = 67, still
    // short of the payment condition that starts at 72.
    par("ppLabelTabela", modeloB ? QStringLiteral("Tabela de Preço:") : QStringLiteral("Tabela Preço:"),
        "DESCRICAO_TABELA_PRECO", 0, 41, modeloB ? 27 : 22, 40);
    par("ppLabelCondicao", QStringLiteral("Condição Pgto:"), "DESCRICAO_CONDICAO_PAGAMENTO", 72, 41, 25, 30);
    par("ppLabelEspecie", QStringLiteral("Espécie Pgto:"), "DESCRICAO_ESPECIE_COBRANCA", 130, 41, 23, 44);

    report::Band& d = r.Detail;
    d.height = 4.5;
    report::Band& f = g.footer;
    f.height = 24;
    if (!modeloB) {
        // One table drives both the headings and the fields, so they share position, width and
        // alignment. The headings stand at 47, at the bottom of the group header, which places
        // them right above the first item and repeats them for each order.
        struct Col { const char* titulo; const char* campo; double x, w; Align a; };
        const Col cols[] = {{"Produto", "CODIGO_PRODUTO", 0, 16, Align::Left},
                            {"Descrição", "NOME", 17, 70, Align::Left},
                            {"Quantidade", "QUANTIDADE", 88, 22, Align::Right},
                            {"Peso", "PESO_LIQUIDO", 111, 22, Align::Right},
                            {"Un.", "TIPO_UNIDADE", 135, 10, Align::Left},
                            {"Val.Unitário", "VALOR_UNITARIO", 146, 20, Align::Right},
                            {"Valor Total", "VALOR_TOTAL", 167, 23, Align::Right},
                            {"Div", "PROBLEMA_CADASTRAL", 191, 6, Align::Center}};
        for (const Col& c : cols) {
            h.add(Texto("ppLabelItem", QString::fromUtf8(c.titulo), c.x, 47, c.w, true, 8, c.a));
            d.add(Campo(c.campo, c.x, 0, c.w, c.a));
        }
        f.add(Linha(0.5, largura));
        f.add(Texto("ppLabelTotal", QStringLiteral("TOTAL"), 17, 1, 30, true));
        // The sums read the N_ columns but sit at the position and width of the visible columns
        // they total. Moving a column in the table above means moving its sum here as well.
        f.add(Soma("N_QUANTIDADE", 88, 1, 22, kQuantidade));
        f.add(Soma("N_PESO_LIQUIDO", 111, 1, 22, kQuantidade));
        f.add(Soma("N_VALOR_TOTAL", 167, 1, 23, kMoeda));
    } else {
        // Model B adds the item number, tax rates, IPI, gross weight and the total with freight,
        // so its columns are narrower and use a 6.5 font. Product code and name share one column
        // for the same reason.
        struct Col { const char* titulo; const char* campo; double x, w; Align a; };
        const Col cols[] = {{"Item", "ITEM", 0, 7, Align::Left},
                            {"Produto", "COD_NOME_PRODUTO", 8, 52, Align::Left},
                            {"Quantidade", "QUANTIDADE_B", 61, 16, Align::Right},
                            {"", "TIPO_UNIDADE", 78, 8, Align::Left},
                            {"Valor Un.", "VALOR_UNITARIO", 87, 14, Align::Right},
                            {"Total Produto", "VALOR_TOTAL", 102, 17, Align::Right},
                            {"ICMS (%)", "ALIQ_ICMS", 120, 10, Align::Right},
                            {"IPI (%)", "ALIQ_IPI", 131, 9, Align::Right},
                            {"Valor IPI", "VALOR_IPI", 141, 12, Align::Right},
                            {"Total Item", "TOTAL_ITEM", 154, 15, Align::Right},
                            {"Peso Bruto", "PESO_BRUTO", 170, 12, Align::Right},
                            {"Peso Líquido", "PESO_LIQUIDO", 183, 13, Align::Right},
                            {"Div", "PROBLEMA_CADASTRAL", 196, 3, Align::Center}};
        for (const Col& c : cols) {
            h.add(Texto("ppLabelItem", QString::fromUtf8(c.titulo), c.x, 47, c.w, true, 6.5, c.a));
            report::Item i = Campo(c.campo, c.x, 0, c.w, c.a);
            i.fontSize = 6.5;
            d.add(i);
        }
        f.add(Linha(0.5, largura));
        f.add(Texto("ppLabelTotal", QStringLiteral("TOTAL"), 8, 1, 30, true));
        f.add(Soma("N_VALOR_TOTAL", 102, 1, 17, kMoeda));
        f.add(Soma("N_VALOR_IPI", 141, 1, 12, kMoeda));
        f.add(Soma("N_TOTAL_ITEM", 154, 1, 15, kMoeda));
        f.add(Soma("N_PESO_BRUTO", 170, 1, 12, kQuantidade));
        f.add(Soma("N_PESO_LIQUIDO", 183, 1, 13, kQuantidade));
        // Runs before the notes are added to the footer, so only the rule, the caption and the
        // totals get the small font, and the notes keep their own size.
        for (auto& i : f.items) i.fontSize = 6.5;
    }
    f.add(Texto("ppLabelObservacoes", QStringLiteral("Observações"), 0, 7, 30, true));
    // The notes can run over several lines, so the field is a memo that stretches from its
    // starting height. Each row of the order carries the same text, so the footer can read it from
    // whichever row is current.
    report::Item obs = Campo("observacoes_concatenadas", 0, 12, largura);
    obs.kind = report::ItemKind::Memo;
    obs.stretch = true;
    obs.height = 4.5;
    f.add(obs);
    // The text is empty unless at least one item of the order is flagged, so an order without
    // flagged items prints nothing here.
    report::Item nota = Campo("NOTA_CADASTRAL", 0, 18, largura, Align::Left, true);
    f.add(nota);
    // h, f and the par helper refer into g, so everything has to be added before it is moved into
    // the report. Later changes must go through r.Groups.
    r.Groups.push_back(std::move(g));

    RodapePedidos(r, largura);
    report::Band& pf = r.PageFooter;
    if (modeloB) {
        pf.add(Texto("ppLabelUsuario", QStringLiteral("Usuário: "), 115, 2.5, 14));
        pf.add(Campo("USUARIO_DIGITACAO", 129, 2.5, 30));
    }
}

// The picking layout carries quantities and units but no prices, taxes or weights. It shares the
// row source with the sales layouts and simply leaves those columns unread.
void TF_DigitacaoPedidoParametroRelatorio::montaRelatorioDistribuicao(report::TReport& r) {
    using relatorio::Campo;
    using relatorio::Linha;
    using relatorio::Texto;
    using report::Align;
    const double largura = CabecalhoPedidos(r);

    report::Group g;
    g.field = "SEQUENCIAL_PEDIDO";
    g.KeepTogether = true;
    report::Band& h = g.header;
    h.height = 27;
    auto par = [&h](const char* nome, const QString& rotulo, const char* campo, double x, double y, double lr,
                    double lc) {
        h.add(Texto(nome, rotulo, x, y, lr, true));
        h.add(Campo(campo, x + lr, y, lc));
    };
    par("ppLabelNumero", QStringLiteral("Número Pedido:"), "NUMERO_PEDIDO", 0, 1, 24, 30);
    par("ppLabelCliente", QStringLiteral("Cliente:"), "NOME_CLIENTE", 0, 6, 16, 150);
    par("ppLabelCidade", QStringLiteral("Cidade:"), "CLIENTE_CIDADE", 0, 11, 16, 80);
    par("ppLabelUf", QStringLiteral("UF:"), "CLIENTE_UF", 100, 11, 8, 10);
    par("ppLabelCep", QStringLiteral("CEP:"), "CLIENTE_CEP", 140, 11, 10, 25);
    par("ppLabelEmissao", QStringLiteral("Data Emissão:"), "DATA_EMISSAO", 0, 16, 24, 25);
    par("ppLabelEntrega", QStringLiteral("Data Entrega:"), "DATA_ENTREGA", 60, 16, 22, 25);
    // The shipping date printed under this caption is the order's DATA_FATURAMENTO.
    par("ppLabelEmbarque", QStringLiteral("Data Embarque:"), "DATA_FATURAMENTO", 120, 16, 25, 25);
    report::Band& d = r.Detail;
    d.height = 4.5;
    struct Col { const char* titulo; const char* campo; double x, w; Align a; };
    // As in the sales layouts, the table sets heading and field together. The quantity column at
    // 130, 30 wide, has to match the sum in the footer.
    const Col cols[] = {{"Produto", "CODIGO_PRODUTO", 0, 18, Align::Left},
                        {"Descrição", "NOME", 19, 110, Align::Left},
                        {"Qtde. Solicitada", "QUANTIDADE", 130, 30, Align::Right},
                        {"Unid.", "TIPO_UNIDADE", 165, 15, Align::Left}};
    for (const Col& c : cols) {
        h.add(Texto("ppLabelItem", QString::fromUtf8(c.titulo), c.x, 22, c.w, true, 8, c.a));
        d.add(Campo(c.campo, c.x, 0, c.w, c.a));
    }
    report::Band& f = g.footer;
    f.height = 18;
    f.add(Linha(0.5, largura));
    f.add(Texto("ppLabelTotal", QStringLiteral("TOTAL"), 19, 1, 30, true));
    f.add(relatorio::Soma("N_QUANTIDADE", 130, 1, 30, kQuantidade));
    f.add(Texto("ppLabelObservacoes", QStringLiteral("Observações:"), 0, 7, 30, true));
    report::Item obs = Campo("observacoes_concatenadas", 0, 12, largura);
    obs.kind = report::ItemKind::Memo;
    obs.stretch = true;
    f.add(obs);
    // As in the sales builder, h, f and par point into g, so the group is handed over only when it
    // is complete.
    r.Groups.push_back(std::move(g));
    RodapePedidos(r, largura);
}
