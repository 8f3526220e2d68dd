// Order items: the number rules of the item save and the item window (price bands, ceiling,
// proposed price, totals to the cent, criterion limit, pallet walk, exported quantity), and on
// the demo of company 2 the item rows of an open order: the write statements, the header total
// that waits for every rule, the delete with its export references in one transaction, box
// reservations from two workstations, the FIFO campaign offer and the item added through the
// item window.
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <map>

#include "framework/tests/ModalHelpers.h"
#include "orderpatch/orders/ItemPedido.h"
#include "orderpatch/orders/list/U_DigitacaoPedido.h"
#include "orderpatch/orders/detail/U_DigitacaoPedidoDetalhe.h"
#include "orderpatch/orders/items/U_DigitacaoPedidoDetalheProduto.h"
#include "orderpatch/orders/dialogs/U_DigitacaoPedidoDetalheReservaPallet.h"
#include "orderpatch/orders/tests/ListaPedidosTest.h"
#include "platform/db/DisplayFormat.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

using namespace pedido::item;

namespace {

std::string quatro(double v) { return db::formatFloat("0.0000", v); }
std::string minimo(double v) { return "Valor unitário não pode ser menor que " + quatro(v) + " !"; }

}  // namespace

// The price bands of the item save, branch by branch: what refuses, at which floor, and what the
// accepted item takes from the price row.
TEST(ItensPedidoRegras, PriceBands) {
    LinhaPreco base;
    base.precoTabela = 12;
    base.precoMinimo = 10.0001;
    base.precoMinimoTabela = 10.5;
    base.pesoMinimoNegociado = 7;
    struct Caso {
        const char* nome;
        ContextoFaixa c;
        LinhaPreco l;
        double preco;
        std::string recusa;
        bool validaMaximo;
    };
    auto linha = [&](auto muda) {
        LinhaPreco l = base;
        muda(l);
        return l;
    };
    const auto nada = [](LinhaPreco&) {};
    ContextoFaixa tabela;
    tabela.usaTabela = true;
    ContextoFaixa acrescer;
    acrescer.condicaoAcrescer = true;
    ContextoFaixa abaixo;
    abaixo.abaixoTabela = true;
    ContextoFaixa campanha = tabela;
    campanha.campanha = true;
    ContextoFaixa acrescerCampanha = acrescer;
    acrescerCampanha.campanha = true;
    const Caso casos[] = {
        // 15c without a base table: the price counts rounded, so 10.00009 is 10.0001 and passes.
        {"minimum, rounded", tabela, linha(nada), 10.00009, "", true},
        {"below the minimum", tabela, linha(nada), 10.0000, minimo(10.0001), false},
        // 15b: the price counts truncated first, so 10.00009 is 10.0000 and a floor of 10.0001 refuses.
        {"agreement floor, truncated", acrescer, linha([](LinhaPreco& l) { l.precoAcordo = 10.0001; }), 10.00009,
         minimo(10.0001), false},
        {"agreement floor met", acrescer, linha([](LinhaPreco& l) { l.precoAcordo = 10.0001; }), 10.0001, "", false},
        {"released floor", acrescer, linha([](LinhaPreco& l) { l.precoLiberado = 11; }), 10.99, minimo(11), false},
        {"campaign passes the condition floor", acrescerCampanha, linha([](LinhaPreco& l) { l.precoAcordo = 50; }), 10, "",
         false},
        // 15a: below the table allowed.
        {"below the table allowed", abaixo, linha(nada), 1, "", false},
        // Base table: the promotion, then the table price, when the base price is above the item's.
        {"base: promotion", tabela, linha([](LinhaPreco& l) {
             l.tabelaPrecoBase = 9;
             l.precoBase = 13;
             l.precoPromocao = 11.5;
         }),
         11, minimo(11.5), false},
        {"base: table price", tabela, linha([](LinhaPreco& l) {
             l.tabelaPrecoBase = 9;
             l.precoBase = 13;
         }),
         11, minimo(12), false},
        {"base: released price", tabela, linha([](LinhaPreco& l) {
             l.tabelaPrecoBase = 9;
             l.precoBase = 13;
             l.precoLiberado = 11.2;
         }),
         11.1, minimo(11.2), false},
        {"base: under the base price but over the released one", tabela, linha([](LinhaPreco& l) {
             l.tabelaPrecoBase = 9;
             l.precoBase = 13;
             l.precoLiberado = 11.2;
         }),
         11.2, "", true},
        {"base: product not in the base table", tabela, linha([](LinhaPreco& l) {
             l.tabelaPrecoBase = 9;
             l.temProdutoBase = false;
             l.numeroTabelaBase = "900";
         }),
         50, "O Produto 60001 não está informado na Tabela Base 900 .Verifique!", false},
        {"FIFO campaign is exempt", campanha, linha(nada), 1, "", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ContextoFaixa ctx = c.c;
        ctx.codigoProduto = "60001";
        const ResultadoFaixa r = FaixaPreco(ctx, c.l, c.preco);
        EXPECT_EQ(r.recusa, c.recusa);
        EXPECT_EQ(r.validaMaximo, c.validaMaximo);
    }
    // What an accepted price in the table's bands takes from the row.
    const ResultadoFaixa aceito = FaixaPreco(tabela, base, 11);
    ASSERT_TRUE(aceito.valorUnitarioTabela && aceito.valorUnitarioMinimo && aceito.pesoMinimoNegociado);
    EXPECT_EQ(*aceito.valorUnitarioTabela, 10.5);
    EXPECT_EQ(*aceito.valorUnitarioMinimo, 10.0001);
    EXPECT_EQ(*aceito.pesoMinimoNegociado, 7);
    EXPECT_EQ(*FaixaPreco(abaixo, base, 1).valorUnitarioTabela, 10.5);
    // The FIFO floor of the campaign price.
    EXPECT_EQ(RecusaFifo(18, 17.99),
              "Valor unitário não pode ser menor que o valor cadastrado na Campanha Fifo (R$ " + quatro(18) + " ) !");
    EXPECT_EQ(RecusaFifo(18, 18), "");
    EXPECT_EQ(RecusaFifo(0, 1), "");
}

TEST(ItensPedidoRegras, PriceCeiling) {
    struct Caso {
        double valor, liberado, maximo;
        bool campanha, aprovacao, metodoO;
        Teto teto;
        double mostrado;
    };
    const Caso casos[] = {
        {20, 0, 25, false, false, false, Teto::Livre, 0},      // under the ceiling
        {25, 0, 25, false, false, false, Teto::Livre, 0},      // at the ceiling
        {26, 0, 25, false, false, false, Teto::Recusa, 25},    // over it
        {26, 27, 25, false, false, false, Teto::Livre, 0},     // within the released price
        {28, 27, 25, false, false, false, Teto::Recusa, 27},   // over the released price
        {26, 0, 25, true, false, false, Teto::Livre, 0},       // campaign item
        {26, 0, 25, false, true, true, Teto::Aprovacao, 25},   // category for approval, method O
        {26, 0, 25, false, true, false, Teto::Recusa, 25},     // approval needs method O
        {0, 0, 25, false, false, false, Teto::Livre, 0},       // no price yet
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        const ResultadoTeto r = ValidaPrecoMaximo(c.valor, c.liberado, c.maximo, c.campanha, c.aprovacao, c.metodoO);
        EXPECT_EQ(r.teto, c.teto);
        if (c.teto != Teto::Livre) {
            EXPECT_EQ(r.mensagem.rfind("O valor máximo permitido é de " + db::formatFloat("#,##0.0000", c.mostrado), 0), 0u);
        }
    }
}

// The proposed price (released, then promotion, then table; an agreement replaces a promotion)
// and the item total to the cent with halves to even.
TEST(ItensPedidoRegras, PriceChoiceAndCentRounding) {
    struct Escolha {
        double minimo, tabela, liberado, promocao, acordo, preco;
        const char* origem;
    };
    const Escolha escolhas[] = {
        {10, 12, 0, 0, 0, 10, ""},
        {0, 12, 0, 0, 0, 12, ""},
        {10, 12, 9, 11, 13, 9, "(*Preço Liberado*)"},
        {10, 12, 0, 11, 0, 11, "(*Preço Promocional*)"},
        {10, 12, 0, 11, 13, 13, "(*Acordo Comercial sobre Preço Tabela*)"},
    };
    for (const Escolha& e : escolhas) {
        const PrecoProposto p = EscolhePreco(e.minimo, e.tabela, e.liberado, e.promocao, e.acordo);
        EXPECT_EQ(p.preco, e.preco);
        EXPECT_EQ(p.descricao.rfind(e.origem, 0), 0u) << p.descricao;
    }
    struct Total {
        double preco, quantidade, desconto;
        bool porPeso;
        const char* unidade;
        double pesoMedio;
        bool estrangeira;
        double total;
    };
    const Total totais[] = {
        {0.125, 1, 0, true, "KG", 0, false, 0.12},
        {0.375, 1, 0, true, "KG", 0, false, 0.38},
        {0.125, 1, 0, true, "KG", 0, true, 0.125},  // foreign currency of 5860: not rounded
        {10, 3, 0, false, "KG", 20.5, false, 615},   // kilo price, units × average weight
        {10, 3, 0, false, "CX", 20.5, false, 30},
        {10, 3, 10, true, "KG", 0, false, 27},
    };
    for (const Total& t : totais)
        EXPECT_DOUBLE_EQ(ValorTotal(t.preco, t.quantidade, t.desconto, t.porPeso, t.unidade, t.pesoMedio, t.estrangeira), t.total);
    EXPECT_EQ(ArredondaCasas(4, 10.00005), 10.0);
    EXPECT_EQ(ArredondaCasas(4, 10.00015), 10.0002);
}

TEST(ItensPedidoRegras, CriterionLimitPalletWalkAndExportedQuantity) {
    // 20 units with criteria of 20: changing one from 10 to 12 gives 22.
    EXPECT_EQ(RecusaCriterio(20, true, 10, 12, 20),
              "Quantidade do critério(22) deve ser menor ou igual a quantidade do Pedido(20)!!\r\rObs: Aqui é considerado a "
              "quantidade da composição do produto.");
    EXPECT_EQ(RecusaCriterio(20, true, 10, 10, 20), "");
    EXPECT_EQ(RecusaCriterio(15, false, 0, 5, 20), "");
    EXPECT_NE(RecusaCriterio(15, false, 0, 6, 20), "");
    // 10 units, 4 reserved: pallets of 3 and 5 ticked reserve 3 and 3; the walk stops.
    using P = std::vector<std::pair<size_t, double>>;
    EXPECT_EQ(CaminhaPallets({{true, 3}, {false, 9}, {true, 5}, {true, 2}}, 10, 4), (P{{0, 3}, {2, 3}}));
    EXPECT_EQ(CaminhaPallets({{true, 3}}, 10, 10), P{});
    EXPECT_EQ(CaminhaPallets({{true, 3}}, 10.9, 4.9), (P{{0, 3}}));
    // Exported and item quantities compare at 3 decimals.
    EXPECT_EQ(RecusaExportacao(100.0004, 100.0001), "");
    EXPECT_EQ(RecusaExportacao(0, 20),
              "Atenção! Na aba exportação, a quantidade informada que será exportada está menor que a quantidade do item do "
              "Pedido! Quantidade exportada:0, Quantidade do pedido:20.  Por Favor verifique!");
    EXPECT_NE(RecusaExportacao(20.5, 20).find("maior"), std::string::npos);
}

// ---------------------------------------------------------------------------------------------
// The item rows of the demo's open order 51001 (company 2, client 501, agent 7, retail table).

class ItensPedidoTest : public ListaPedidosTest {
protected:
    void SetUp() override {
        ListaPedidosTest::SetUp();
        lista->origem = "CA";
        // Client 501 with room for the items these tests add.
        owner->exec("UPDATE MERIX_FIN.CLIENTE SET LIMITE_CREDITO = 1000000 WHERE CODIGO_CLIENTE = 501");
        // Its postal code with its town, as the header save checks when an item action saves it.
        owner->exec("INSERT INTO MERIX_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE)"
                    " SELECT 3550308, 3550308, 'SAO PAULO', 'SP', 3550308 FROM DUAL"
                    " WHERE NOT EXISTS (SELECT 1 FROM MERIX_FIN.CIDADE WHERE ID_CIDADE = 3550308)");
        owner->exec("INSERT INTO MERIX_FIN.CEP (CEP, CODIGO_CIDADE) SELECT '01010-000', 3550308 FROM DUAL"
                    " WHERE NOT EXISTS (SELECT 1 FROM MERIX_FIN.CEP WHERE CEP = '01010-000')");
        owner->exec("UPDATE MERIX_FIN.CLIENTE SET UF = 'SP', CEP = '01010-000' WHERE CODIGO_CLIENTE = 501");
        ASSERT_TRUE(m().Locate("SEQUENCIAL_PEDIDO", db::Value(51001.0)));
        d = new TF_DigitacaoPedidoDetalhe(lista);
        F_DigitacaoPedidoDetalhe = d;
        d->MainTable = &m();
        m().Edit();
        d->FormShow();
    }
    void TearDown() override {
        delete F_DigitacaoPedidoDetalheProduto;
        F_DigitacaoPedidoDetalheProduto = nullptr;
        if (d) d->Free();
        F_DigitacaoPedidoDetalhe = nullptr;
        ListaPedidosTest::TearDown();
    }
    db::Query& m() { return lista->MainTable; }
    db::Query& itens() { return d->Q_Item_Pedido; }
    // A new item of product 60001 at `preco` per kilo, posted through the item save without the
    // item window; the refusal's text, empty when it was saved.
    std::string novoItem(double quantidade, double preco) {
        ui::Messages::clearLog();
        try {
            itens().Insert();
            itens().FieldByName("CODIGO_PRODUTO").AsFloat(60001);
            itens().FieldByName("SEQUENCIAL_PRODUTO").AsFloat(60001);
            itens().FieldByName("TIPO_UNIDADE_MEDIDA").AsString("P");
            itens().FieldByName("QUANTIDADE").AsFloat(quantidade);
            itens().FieldByName("VALOR_UNITARIO").AsFloat(preco);
            itens().FieldByName("VALOR_TOTAL").AsFloat(quantidade * preco);
            itens().FieldByName("COMISSAO").AsFloat(2);
            itens().Post();
        } catch (const ui::EAbort&) {
            const auto& log = ui::Messages::log();
            if (itens().State() != db::dsBrowse) itens().Cancel();
            return log.empty() ? std::string("(silent)") : log.back().text;
        }
        return {};
    }
    db::Value coluna(const std::string& c, double item) {
        return scalar("SELECT " + c + " FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = " +
                      std::to_string(int64_t(item)));
    }
    TF_DigitacaoPedidoDetalhe* d = nullptr;
};

// The header total moves by the item's value only once every rule passed: a refusal late in the
// rules (the stored order was invoiced meanwhile) leaves it where it was.
TEST_F(ItensPedidoTest, TotalChangesOnlyWhenEveryRulePassed) {
    const double antes = m().FieldByName("Valor_Total").AsFloat();
    EXPECT_EQ(novoItem(2, 40), minimo(55));
    EXPECT_DOUBLE_EQ(m().FieldByName("Valor_Total").AsFloat(), antes);
    owner->exec("UPDATE MERIX_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 51001");
    EXPECT_EQ(novoItem(2, 60), "Alteração não permitida! O Pedido já foi faturado!");
    EXPECT_DOUBLE_EQ(m().FieldByName("Valor_Total").AsFloat(), antes);
    owner->exec("UPDATE MERIX_VEN.PEDIDO SET SITUACAO = 'A' WHERE SEQUENCIAL_PEDIDO = 51001");
    EXPECT_EQ(novoItem(2, 60), "");
    EXPECT_DOUBLE_EQ(m().FieldByName("Valor_Total").AsFloat(), antes + 120);
    // A price over the table's ceiling (70) is refused with it.
    EXPECT_EQ(novoItem(1, 71), "O valor máximo permitido é de " + db::formatFloat("#,##0.0000", 70));
}

// The item save's rules run in their order: where two rules refuse the same item, the earlier
// one's message is the one shown and, in the shown item window, the field it names takes the
// focus. Each rule is made to fail alone first, then the pairs, which follow the save from the
// item limit to the auxiliary quantity.
TEST_F(ItensPedidoTest, TheEarlierOfTwoFailingItemRulesRefuses) {
    struct Falha {
        std::function<void(db::Query&, db::Connection&)> muda;
        std::string mensagem;
        const char* foco = "Codigo_Produto";  // where the item window takes the clerk ("" = stays)
    };
    auto sql = [](const char* s) { return [s](db::Query&, db::Connection& o) { o.exec(s); }; };
    auto campo = [](const char* c, db::Value v) {
        return [c, v](db::Query& i, db::Connection&) { i.FieldByName(c).AsVariant(v); };
    };
    // How each rule is made to refuse, keyed by the name of its step in the save.
    const std::map<std::string, Falha> falhas = {
        {"limite de itens",
         {[this](db::Query&, db::Connection&) { d->limite_itens_pedido = 1; },
          "Quantidade de itens maior que a quantidade permitida."}},
        {"quantidade", {campo("QUANTIDADE", db::Value(0.0)), "Valor inválido para o campo quantidade.\nValor informado: 0"}},
        {"linhas do agente",
         {sql("DELETE FROM MERIX_VEN.LINHA_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 7"),
          "Este produto pertence a uma linha que não está liberada para o agente.\nVerifique as preferências do "
          "cadastro do agente."}},
        {"produto", {sql("UPDATE MERIX_VEN.PRODUTO SET PESO_LIQUIDO = 0 WHERE CODIGO_PRODUTO = 60001"),
                     "Produto sem Peso Líquido Cadastrado!"}},
        {"linha de preço", {sql("UPDATE MERIX_VEN.ITEM_PRECO SET VENDA_LIBERADA = 0 WHERE SEQUENCIAL_PRODUTO = 60001"),
                            "Este produto não está liberado na tabela de preço ! "}},
        {"faixas de preço",
         {[](db::Query& i, db::Connection&) {
              i.FieldByName("VALOR_UNITARIO").AsFloat(40);
              i.FieldByName("VALOR_TOTAL").AsFloat(80);
          },
          minimo(55), "DBEdit3"}},
        {"crédito",
         {sql("UPDATE MERIX_FIN.CLIENTE SET LIMITE_CREDITO = 1, BLOQUEIO_LIMITE = 1 WHERE CODIGO_CLIENTE = 501"),
          "Valor do Pedido Ultrapassou o limite de Crédito do Cliente !", ""}},
        {"unidade de faturamento",
         {campo("UNIDADE_MEDIDA_FATURAMENTO", db::Value(std::string("ZZ"))),
          "Unidade de Medida não permitida! É preciso cadastrar esta unidade de medida nas conversões de unidade do "
          "cadastro de produto."}},
        {"pedido faturado", {sql("UPDATE MERIX_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 51001"),
                             "Alteração não permitida! O Pedido já foi faturado!", ""}},
        {"itens por nota",
         {[this](db::Query&, db::Connection&) {
              d->v_codigo_pais_empresa = 5860;
              d->v_total_itens_nota = 1;
          },
          "Este pedido excedeu o total de 1 itens! Por favor, gere um novo pedido! "}},
        {"dados de compra do cliente",
         {[](db::Query&, db::Connection& o) {
              o.exec("UPDATE MERIX_FIN.CLIENTE SET EXIGE_INF_PEDIDO_COMPRA_XML = 1 WHERE CODIGO_CLIENTE = 501");
              // The item window shows the client's purchase fields to such a client.
              F_DigitacaoPedidoDetalheProduto->pnlProdutoCliente->setVisible(true);
          },
          "ATENÇÃO! É obrigatório informar o Item Pedido Cliente. Por favor verifique!", "edtItemPedidoCliente"}},
        {"quantidade auxiliar",
         {[this](db::Query& i, db::Connection&) {
              d->vExigeInfQtdeAuxiliar = 1;
              i.FieldByName("MODO_EMBARQUE").AsString("B");
              // Shipped by box, such an item shows its auxiliary quantity.
              F_DigitacaoPedidoDetalheProduto->pnlItemPedidoQtdeAuxiliar->setVisible(true);
          },
          "ATENÇÃO! É obrigatório informar a Quantidade Auxiliar. Por favor verifique!", "DBEdit10"}},
    };
    const std::pair<const char*, const char*> pares[] = {
        {"limite de itens", "quantidade"},
        {"quantidade", "linhas do agente"},
        {"linhas do agente", "produto"},
        {"produto", "linha de preço"},
        {"linha de preço", "faixas de preço"},
        {"faixas de preço", "crédito"},
        {"crédito", "unidade de faturamento"},
        {"unidade de faturamento", "pedido faturado"},
        {"pedido faturado", "itens por nota"},
        {"itens por nota", "dados de compra do cliente"},
        {"dados de compra do cliente", "quantidade auxiliar"},
    };
    const double total = m().FieldByName("Valor_Total").AsFloat();
    // The item window the clerk keys in, shown as it is for a new item.
    F_DigitacaoPedidoDetalheProduto = new TF_DigitacaoPedidoDetalheProduto(d);
    TF_DigitacaoPedidoDetalheProduto* janela = F_DigitacaoPedidoDetalheProduto;
    janela->show();
    janela->activateWindow();
    // Where the clerk's focus is before the save: a field that no rule names and that runs no
    // exit of its own.
    auto* sonda = new QLineEdit(janela);
    sonda->setObjectName("sonda");
    sonda->show();
    QApplication::processEvents();
    auto recusa = [&](std::initializer_list<const Falha*> fs, const char* foco) {
        ana->exec("SAVEPOINT caso");
        const int limite = d->limite_itens_pedido, auxiliar = d->vExigeInfQtdeAuxiliar;
        const double pais = d->v_codigo_pais_empresa, itensNota = d->v_total_itens_nota;
        ui::Messages::clearLog();
        std::string mensagem;
        try {
            itens().Insert();
            itens().FieldByName("CODIGO_PRODUTO").AsFloat(60001);
            itens().FieldByName("SEQUENCIAL_PRODUTO").AsFloat(60001);
            itens().FieldByName("TIPO_UNIDADE_MEDIDA").AsString("P");
            itens().FieldByName("QUANTIDADE").AsFloat(2);
            itens().FieldByName("VALOR_UNITARIO").AsFloat(60);
            itens().FieldByName("VALOR_TOTAL").AsFloat(120);
            itens().FieldByName("COMISSAO").AsFloat(2);
            for (const Falha* f : fs) f->muda(itens(), *ana);
            // As the window's show leaves a new item: its product open for entry.
            janela->B_Produto->setEnabled(true);
            janela->Codigo_Produto->setEnabled(true);
            // Not as a clerk leaves a field: the last case's field must not run its exit here.
            sonda->setFocus(Qt::ActiveWindowFocusReason);
            itens().Post();
            mensagem = "(saved)";
        } catch (const ui::EAbort&) {
            const auto& log = ui::Messages::log();
            mensagem = log.empty() ? std::string("(silent)") : log.back().text;
        }
        QWidget* agora = QApplication::focusWidget();
        EXPECT_EQ(agora ? agora->objectName().toStdString() : std::string("(none)"), std::string(*foco ? foco : "sonda"));
        if (itens().State() != db::dsBrowse) itens().Cancel();
        EXPECT_DOUBLE_EQ(m().FieldByName("Valor_Total").AsFloat(), total);
        d->limite_itens_pedido = limite;
        d->vExigeInfQtdeAuxiliar = auxiliar;
        d->v_codigo_pais_empresa = pais;
        d->v_total_itens_nota = itensNota;
        ana->exec("ROLLBACK TO caso");
        return mensagem;
    };
    for (const auto& [regra, f] : falhas) {
        SCOPED_TRACE(regra);
        EXPECT_EQ(recusa({&f}, f.foco), f.mensagem);
    }
    for (const auto& [antes, depois] : pares) {
        SCOPED_TRACE(std::string(antes) + " / " + depois);
        const Falha& a = falhas.at(antes);
        EXPECT_EQ(recusa({&falhas.at(depois), &a}, a.foco), a.mensagem);
    }
}

// Each write statement's columns: the insert, the default change (never the commission nor the
// original quantity) and the commission change of a company that allows it (everything the
// default change writes, plus the commission and the original quantity).
TEST_F(ItensPedidoTest, WriteStatementsColumns) {
    ASSERT_EQ(novoItem(3, 60), "");
    const double item = scalar("SELECT MAX(SEQUENCIAL_ITEM_PEDIDO) FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 51001")
                            .asFloat();
    EXPECT_EQ(coluna("COMISSAO", item).asFloat(), 2);
    EXPECT_EQ(coluna("QUANTIDADE_ORIGINAL", item).asFloat(), 3);
    EXPECT_EQ(coluna("TIPO_UNIDADE_MEDIDA", item).asString(), "P");
    struct Caso {
        int alteraComissao;
        double comissao, original;
    };
    const Caso casos[] = {{0, 2, 3}, {1, 5, 4}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.alteraComissao);
        owner->exec("UPDATE MERIX_VEN.PARAMETROS SET ALTERA_COMISSAO_ITEM_PEDIDO = " + std::to_string(c.alteraComissao));
        lista->Q_Parametros.Close();
        lista->Q_Parametros.Open();
        d->ReabreItensPedido();
        ASSERT_TRUE(itens().Locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(item)));
        itens().Edit();
        itens().FieldByName("QUANTIDADE").AsFloat(4);
        itens().FieldByName("VALOR_TOTAL").AsFloat(240);
        itens().FieldByName("COMISSAO").AsFloat(5);
        itens().FieldByName("OBSERVACAO").AsString("ENTREGAR CEDO " + std::to_string(c.alteraComissao));
        itens().FieldByName("QUANTIDADE_AUXILIAR").AsFloat(7);
        itens().FieldByName("NUMERO_DRAWNBACK").AsString("DB-1");
        ui::Messages::clearLog();
        itens().Post();
        EXPECT_EQ(coluna("COMISSAO", item).asFloat(), c.comissao);
        EXPECT_EQ(coluna("QUANTIDADE_ORIGINAL", item).asFloat(), c.original);
        EXPECT_EQ(coluna("QUANTIDADE", item).asFloat(), 4);
        EXPECT_EQ(coluna("OBSERVACAO", item).asString(), "ENTREGAR CEDO " + std::to_string(c.alteraComissao));
        EXPECT_EQ(coluna("QUANTIDADE_AUXILIAR", item).asFloat(), 7);
        EXPECT_EQ(coluna("NUMERO_DRAWNBACK", item).asString(), "DB-1");
        owner->exec("UPDATE MERIX_VEN.ITEM_PEDIDO SET QUANTIDADE = 3, QUANTIDADE_ORIGINAL = 3, COMISSAO = 2"
                    " WHERE SEQUENCIAL_ITEM_PEDIDO = " + std::to_string(int64_t(item)));
    }
}

// Deleting an item removes its export references and distribution row in the transaction of the
// item's own delete: when that delete fails they stay with the item.
TEST_F(ItensPedidoTest, DeleteKeepsExportReferencesWhenTheItemStays) {
    ASSERT_EQ(novoItem(3, 60), "");
    const double item = scalar("SELECT MAX(SEQUENCIAL_ITEM_PEDIDO) FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 51001")
                            .asFloat();
    const std::string chave = std::to_string(int64_t(item));
    owner->exec("INSERT INTO MERIX_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, SEQUENCIAL_ITEM_PEDIDO,"
                " QUANTIDADE_EXPORTADA, NUMERO_RE) VALUES (60001, " + chave + ", 3, 'RE-1')");
    auto referencias = [&] {
        return scalar("SELECT COUNT(*) FROM MERIX_VEN.ITEM_PEDIDO_EXPORTACAO WHERE SEQUENCIAL_ITEM_PEDIDO = " + chave).asFloat();
    };
    auto excluir = [&] {
        F_DigitacaoPedidoDetalheProduto = new TF_DigitacaoPedidoDetalheProduto(d);
        ASSERT_TRUE(itens().Locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(item)));
        try {
            F_DigitacaoPedidoDetalheProduto->ExcluiRegistro(itens(), false, ui::IDYES);
        } catch (const std::exception&) {
            // the failed delete is the case under test
        }
        delete F_DigitacaoPedidoDetalheProduto;
        F_DigitacaoPedidoDetalheProduto = nullptr;
    };
    // The item's delete fails (a row lock stands in for any failure of the statement).
    const std::string apaga = d->UpdQ_Item_Pedido.DeleteSQL.Text();
    d->UpdQ_Item_Pedido.DeleteSQL.setText("DELETE FROM MERIX_VEN.TABELA_QUE_NAO_EXISTE WHERE 1 = :OLD_SEQUENCIAL_ITEM_PEDIDO");
    excluir();
    EXPECT_EQ(referencias(), 1);
    EXPECT_FALSE(coluna("SEQUENCIAL_ITEM_PEDIDO", item).isNull());
    d->UpdQ_Item_Pedido.DeleteSQL.setText(apaga);
    d->ReabreItensPedido();
    excluir();
    EXPECT_EQ(referencias(), 0);
    EXPECT_TRUE(coluna("SEQUENCIAL_ITEM_PEDIDO", item).isNull());
}

// Boxes offered and reserved: old enough, promised to nobody; two workstations reserving one box
// get it once.
TEST_F(ItensPedidoTest, BoxReservationsFromTwoWorkstations) {
    auto oferecidas = [&] {
        db::Query q("Data_Base");
        q.SQL.setText("SELECT COUNT(*) FROM (" + pedido::reserva::SqlCaixasDisponiveis() + ")");
        q.ParamByName("sequencial_produto").AsFloat(60002);
        q.Open();
        return q.Fields(0).AsInteger();
    };
    EXPECT_EQ(oferecidas(), 5);
    // A box younger than the product's incubation time (24 hours) is not offered.
    owner->exec("UPDATE MERIX_PCP.LOTE_ENTRADA SET DATA_PRODUCAO = SYSDATE WHERE ID_LOTE_ENTRADA = 60005");
    EXPECT_EQ(oferecidas(), 4);
    ASSERT_EQ(novoItem(3, 60), "");
    const double item = scalar("SELECT MAX(SEQUENCIAL_ITEM_PEDIDO) FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 51001")
                            .asFloat();
    // This workstation, then another one (its own session) for the same box.
    EXPECT_TRUE(pedido::reserva::ReservaCaixa(item, 60001));
    dm->Database1.attach(owner);
    EXPECT_FALSE(pedido::reserva::ReservaCaixa(item, 60001));
    // A pallet with a reserved box is not reserved whole, and the box leaves the offer.
    EXPECT_FALSE(pedido::reserva::ReservaPallet(item, 60001, 2));
    EXPECT_TRUE(pedido::reserva::ReservaPallet(item, 60002, 2));
    EXPECT_FALSE(pedido::reserva::ReservaPallet(item, 60002, 2));
    dm->Database1.attach(ana);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_VEN.ITEM_RESERVA_CAIXA WHERE ID_LOTE_ENTRADA = 60001").asInt(), 1);
    EXPECT_EQ(oferecidas(), 2);  // the two other boxes of pallet 60001
}

// The FIFO campaign is offered only when all of its links hold: company, emission date, agent,
// price table and product.
TEST_F(ItensPedidoTest, CampaignOfferNeedsEveryLink) {
    struct Caso {
        const char* nome;
        const char* prepara;
        const char* desfaz;
        bool oferta;
    };
    const Caso casos[] = {
        {"every link", "", "", true},
        {"other company", "UPDATE MERIX_VEN.CAMPANHA_FIFO SET CODIGO_EMPRESA = 1 WHERE ID_CAMPANHA_FIFO = 60001",
         "UPDATE MERIX_VEN.CAMPANHA_FIFO SET CODIGO_EMPRESA = 2 WHERE ID_CAMPANHA_FIFO = 60001", false},
        {"out of validity",
         "UPDATE MERIX_VEN.CAMPANHA_FIFO SET DATA_VIGENCIA_FINAL = DATE '2021-01-01' WHERE ID_CAMPANHA_FIFO = 60001",
         "UPDATE MERIX_VEN.CAMPANHA_FIFO SET DATA_VIGENCIA_FINAL = DATE '2099-12-31' WHERE ID_CAMPANHA_FIFO = 60001", false},
        {"other agent", "UPDATE MERIX_VEN.CAMPANHA_FIFO_REPRESENTANTE SET CODIGO_REPRESENTANTE = 8 WHERE ID_CAMPANHA_FIFO = 60001",
         "UPDATE MERIX_VEN.CAMPANHA_FIFO_REPRESENTANTE SET CODIGO_REPRESENTANTE = 7 WHERE ID_CAMPANHA_FIFO = 60001", false},
        {"other table", "UPDATE MERIX_VEN.CAMPANHA_FIFO_TABELA_PRECO SET SEQUENCIAL_TABELA_PRECO = 3 WHERE ID_CAMPANHA_FIFO = 60001",
         "UPDATE MERIX_VEN.CAMPANHA_FIFO_TABELA_PRECO SET SEQUENCIAL_TABELA_PRECO = 1 WHERE ID_CAMPANHA_FIFO = 60001", false},
        {"other product", "UPDATE MERIX_VEN.CAMPANHA_FIFO_ITEM SET SEQUENCIAL_PRODUTO = 60001 WHERE ID_CAMPANHA_FIFO = 60001",
         "UPDATE MERIX_VEN.CAMPANHA_FIFO_ITEM SET SEQUENCIAL_PRODUTO = 60003 WHERE ID_CAMPANHA_FIFO = 60001", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (*c.prepara) owner->exec(c.prepara);
        F_DigitacaoPedidoDetalheProduto = new TF_DigitacaoPedidoDetalheProduto(d);
        itens().Insert();
        itens().FieldByName("CODIGO_PRODUTO").AsFloat(60003);
        itens().FieldByName("ID_CAMPANHA_FIFO").AsFloat(60001);
        F_DigitacaoPedidoDetalheProduto->OfertaCampanha();
        EXPECT_EQ(!F_DigitacaoPedidoDetalheProduto->PnlItemPedidoCampanhaFIFO->isHidden(), c.oferta);
        // A product without an open campaign loses the campaign chosen before.
        EXPECT_EQ(itens().FieldByName("ID_CAMPANHA_FIFO").IsNull(), !c.oferta);
        itens().Cancel();
        delete F_DigitacaoPedidoDetalheProduto;
        F_DigitacaoPedidoDetalheProduto = nullptr;
        if (*c.desfaz) owner->exec(c.desfaz);
    }
}

// The demo walk's step: the open order gets an item through the item window (product exit,
// quantity, the proposed price, save), and the detail shows it with its total.
TEST_F(ItensPedidoTest, TheItemWindowAddsAnItem) {
    const double antes = scalar("SELECT COUNT(*) FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 51001").asFloat();
    bool viu = false;
    modal::Watch passo([&](QWidget*) {
        TF_DigitacaoPedidoDetalheProduto* j = F_DigitacaoPedidoDetalheProduto;
        viu = j != nullptr;
        if (!j) return;
        j->Codigo_Produto->setText("60001");
        itens().FieldByName("CODIGO_PRODUTO").AsFloat(60001);
        ui::dispatch([j] { j->Codigo_ProdutoExit(); });
        EXPECT_EQ(itens().FieldByName("NOME").AsString(), "PICANHA BOVINA RESFRIADA");
        // The retail table lets the price be changed: nothing is proposed, the lookup gives its minimum.
        EXPECT_TRUE(itens().FieldByName("VALOR_UNITARIO").IsNull());
        EXPECT_EQ(j->BuscaPrecoItem("60001"), 55);
        itens().FieldByName("VALOR_UNITARIO").AsFloat(58);
        itens().FieldByName("QUANTIDADE").AsFloat(12.5);
        ui::dispatch([j] { j->DBEdit2Exit(); });
        ui::dispatch([j] { j->Valor_Total(); });
        EXPECT_DOUBLE_EQ(itens().FieldByName("VALOR_TOTAL").AsFloat(), 725);
        ui::dispatch([j] { j->B_GravaClick(); });
        if (j->isVisible()) j->Close();
    });
    d->B_Adiciona->setEnabled(true);
    EXPECT_TRUE(ui::dispatch([this] { d->B_AdicionaClick(); }));
    EXPECT_TRUE(viu);
    EXPECT_EQ(F_DigitacaoPedidoDetalheProduto, nullptr);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 51001").asFloat(), antes + 1);
    ASSERT_TRUE(itens().Locate("CODIGO_PRODUTO", db::Value(60001.0)));
    EXPECT_DOUBLE_EQ(itens().FieldByName("VALOR_TOTAL").AsFloat(), 725);
    EXPECT_EQ(itens().FieldByName("TIPO_UNIDADE_MEDIDA").AsString(), "KG");
    // With items, the agent and the client are settled.
    EXPECT_FALSE(d->B_Cliente->isEnabled());
}

// The item window shows the shipping-criteria tab and the sales-order switch by the session
// user's employee row, found whether the row keeps the name in capitals, as the employee window
// writes it, or in another case, as older rows may; a user without the rights sees neither.
TEST_F(ItensPedidoTest, TheItemWindowFindsTheUsersRightsWhateverCaseTheEmployeeRowKeeps) {
    struct Caso {
        const char* guardado;
        int direito;
    };
    for (const Caso& c : {Caso{"ANA", 1}, Caso{"ana", 1}, Caso{"Ana", 1}, Caso{"ANA", 0}}) {
        SCOPED_TRACE(std::string(c.guardado) + " " + std::to_string(c.direito));
        const std::string v = std::to_string(c.direito);
        owner->exec("UPDATE MERIX_RH.FUNCIONARIO SET USERNAME = '" + std::string(c.guardado) +
                    "', VISUALIZA_CRITERIO_EXPEDICAO = " + v + ", PERMITE_DESATIVAR_VALIDACAO = " + v +
                    " WHERE UPPER(USERNAME) = 'ANA'");
        bool viu = false, aba = false, chave = false;
        modal::Watch passo([&](QWidget*) {
            TF_DigitacaoPedidoDetalheProduto* j = F_DigitacaoPedidoDetalheProduto;
            if (!j || viu) return;
            viu = true;
            aba = j->TabCriterioExpedicao->TabVisible();
            chave = !j->pnlDesativarValidacaoOrdemVenda->isHidden();
            j->Close();
        });
        d->B_Adiciona->setEnabled(true);
        ui::dispatch([this] { d->B_AdicionaClick(); });
        ASSERT_TRUE(viu);
        EXPECT_EQ(aba, c.direito == 1);
        EXPECT_EQ(chave, c.direito == 1);
    }
}

// Enter typed in an empty product edit leaves the item window (the window's own Enter, which
// moves to the next field, comes after the edit's handler and so never sees it); with a product
// typed, Enter moves on to the next field and the window stays.
TEST_F(ItensPedidoTest, EnterOnAnEmptyProductLeavesTheItemWindow) {
    for (const char* produto : {"", "60001"}) {
        SCOPED_TRACE(std::string("product '") + produto + "'");
        bool viu = false, ficou = false;
        QWidget* focoDepois = nullptr;
        modal::Watch passo([&](QWidget*) {
            TF_DigitacaoPedidoDetalheProduto* j = F_DigitacaoPedidoDetalheProduto;
            viu = j != nullptr;
            if (!j) return;
            modal::activate(j);
            j->Codigo_Produto->setFocus();
            QApplication::processEvents();
            if (*produto) QTest::keyClicks(QApplication::focusWidget(), produto);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            ficou = j->isVisible();
            focoDepois = QApplication::focusWidget();
            if (ficou) {
                itens().Cancel();
                j->B_Sair->click();
            }
            if (j->isVisible()) j->Close();
        });
        d->B_Adiciona->setEnabled(true);
        EXPECT_TRUE(ui::dispatch([this] { d->B_AdicionaClick(); }));
        ASSERT_TRUE(viu);
        EXPECT_EQ(ficou, *produto != 0);
        if (*produto) {
            EXPECT_NE(focoDepois, nullptr);
        }
        EXPECT_EQ(F_DigitacaoPedidoDetalheProduto, nullptr);
    }
}

// The computed columns of the item statement: units of a weight item from the average stock
// weight, totals of shipped and not shipped unit items of a kilo-priced product, and a cancelled
// item left out of the order's sums.
TEST_F(ItensPedidoTest, ComputedItemColumns) {
    const char* insere =
        "INSERT INTO MERIX_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA,"
        " QUANTIDADE, VALOR_UNITARIO, PESO_MEDIO_ESTOQUE, EXPEDIDO, QUANTIDADE_PESO, ROTULO) VALUES ";
    owner->exec("DELETE FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 51001");
    owner->exec(std::string(insere) + "(60001, 51001, 60001, 'P', 25, 10, 10, 0, NULL, NULL)");
    owner->exec(std::string(insere) + "(60002, 51001, 60001, 'P', 5, 10, 10, 0, NULL, NULL)");
    owner->exec(std::string(insere) + "(60003, 51001, 60002, 'U', 3, 18.5, NULL, 1, 61.234, NULL)");
    owner->exec(std::string(insere) + "(60004, 51001, 60002, 'U', 3, 18.5, NULL, 0, NULL, NULL)");
    owner->exec(std::string(insere) + "(60005, 51001, 60001, 'P', 7, 10, 10, 0, NULL, 'CANCELADO')");
    d->ReabreItensPedido();
    struct Caso {
        double item;
        const char* unidade;
        double quantidadeItem, pesoItem, total;
    };
    const Caso casos[] = {
        {60001, "KG", 3, 25, 250},       // 25 kg at 10 kg each: 2.5 rounds away from zero
        {60002, "KG", 1, 5, 50},         // below one unit shows one
        {60003, "UN", 3, 61.234, 1132.83},  // shipped: by its shipped weight
        {60004, "UN", 3, 60, 1110},      // not shipped: units × net weight × price
        {60005, "KG", 1, 7, 70},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.item);
        ASSERT_TRUE(itens().Locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(c.item)));
        EXPECT_EQ(itens().FieldByName("TIPO_UNIDADE_MEDIDA").AsString(), c.unidade);
        EXPECT_DOUBLE_EQ(itens().FieldByName("QUANTIDADE_ITEM").AsFloat(), c.quantidadeItem);
        EXPECT_DOUBLE_EQ(itens().FieldByName("PESO_ITEM").AsFloat(), c.pesoItem);
        EXPECT_DOUBLE_EQ(itens().FieldByName("VALOR_TOTAL").AsFloat(), c.total);
    }
    // The cancelled row counts nowhere in the order's sums.
    EXPECT_DOUBLE_EQ(itens().FieldByName("VALOR_TOTAL_GERAL_PEDIDO").AsFloat(), 250 + 50 + 1132.83 + 1110);
    // A new row shows the order's total as the stored ones do, not a blank.
    ui::dispatch([&] { itens().Append(); });
    ASSERT_EQ(itens().State(), db::dsInsert);
    EXPECT_DOUBLE_EQ(itens().FieldByName("VALOR_TOTAL_GERAL_PEDIDO").AsFloat(), 250 + 50 + 1132.83 + 1110);
    EXPECT_FALSE(itens().FieldByName("VALOR_TOTAL_GERAL_PEDIDO").IsNull());
    itens().Cancel();
}

// Which item actions the current row offers, by the order's state, its origin, the billing form
// and whether the item has lots.
TEST_F(ItensPedidoTest, ScrollButtonMatrix) {
    owner->exec("INSERT INTO MERIX_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO,"
                " TIPO_UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO) VALUES (60010, 51001, 60001, 'P', 5, 60)");
    struct Caso {
        const char* nome;
        const char* forma;
        const char* origem;
        double fechado;
        const char* condicao;
        bool lotes;
        bool adiciona, altera, exclui, cortes;
    };
    const Caso casos[] = {
        {"closed order", "P", "CA", 1, "", false, false, true, false, false},
        {"invoiced", "P", "CA", 0, "FATURADO", false, false, false, false, false},
        {"open, no lots", "P", "CA", 0, "", false, true, true, true, true},
        {"open, with lots", "P", "CA", 0, "", true, false, true, false, false},
        {"re-invoicing", "P", "BO", 0, "", false, false, true, true, false},
        {"form R, with lots", "R", "CA", 0, "", true, true, true, false, false},
        {"form R, consult", "R", "CO", 0, "", false, false, true, false, true},
        {"form R, re-invoicing", "R", "BO", 0, "", false, false, true, true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        owner->exec(std::string("UPDATE MERIX.CONFIG_MERIX SET FORMA_FATURAMENTO = '") + c.forma + "'");
        owner->exec(c.lotes ? "INSERT INTO MERIX_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO)"
                              " VALUES (60010, 60010)"
                            : "DELETE FROM MERIX_VEN.ITEM_PEDIDO_LOTE WHERE ID_ITEM_PEDIDO_LOTE = 60010");
        d->ReabreItensPedido();
        ASSERT_TRUE(itens().Locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(60010.0)));
        lista->origem = c.origem;
        m().FieldByName("FECHADO").AsFloat(c.fechado);
        m().FieldByName("CONDICAO_PEDIDO").AsString(c.condicao);
        m().FieldByName("MODO_EMBARQUE").AsFloat(0);
        for (QWidget* b : std::initializer_list<QWidget*>{d->B_Adiciona, d->B_Altera, d->B_Exclui, d->btnListaCortesProdutos,
                                                          d->btnCortarProdutoPedido})
            b->setEnabled(false);
        d->Q_Item_PedidoAfterScroll();
        EXPECT_EQ(d->B_Adiciona->isEnabled(), c.adiciona);
        EXPECT_EQ(d->B_Altera->isEnabled(), c.altera);
        EXPECT_EQ(d->B_Exclui->isEnabled(), c.exclui);
        EXPECT_EQ(d->btnCortarProdutoPedido->isEnabled(), c.cortes);
    }
}

// The order's item limit counts only new items: the item that reaches it is accepted, the next
// one refused; and a failure of a new item's write reaches the error window with the row kept.
TEST_F(ItensPedidoTest, ItemLimitAndNewItemErrors) {
    const int antes = int(scalar("SELECT COUNT(*) FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 51001").asFloat());
    d->limite_itens_pedido = antes + 1;
    EXPECT_EQ(novoItem(1, 60), "");
    EXPECT_EQ(novoItem(1, 60), "Quantidade de itens maior que a quantidade permitida.");
    d->limite_itens_pedido = 0;

    std::vector<std::string> erros;
    auto anterior = ui::Application::instance().exceptionHandler();
    ui::Application::instance().setExceptionHandler([&](QObject*, const std::exception& e) { erros.push_back(e.what()); });
    const std::string insere = d->UpdQ_Item_Pedido.InsertSQL.Text();
    d->UpdQ_Item_Pedido.InsertSQL.setText("INSERT INTO MERIX_VEN.TABELA_QUE_NAO_EXISTE VALUES (:SEQUENCIAL_ITEM_PEDIDO)");
    F_DigitacaoPedidoDetalheProduto = new TF_DigitacaoPedidoDetalheProduto(d);
    TF_DigitacaoPedidoDetalheProduto* j = F_DigitacaoPedidoDetalheProduto;
    j->MainTable = &itens();
    j->ConfiguraAbaExportacao();
    itens().Insert();
    itens().FieldByName("CODIGO_PRODUTO").AsFloat(60001);
    itens().FieldByName("SEQUENCIAL_PRODUTO").AsFloat(60001);
    itens().FieldByName("TIPO_UNIDADE_MEDIDA").AsString("P");
    itens().FieldByName("QUANTIDADE").AsFloat(1);
    itens().FieldByName("VALOR_UNITARIO").AsFloat(60);
    j->B_NovoClick();
    d->UpdQ_Item_Pedido.InsertSQL.setText(insere);
    ui::Application::instance().setExceptionHandler(anterior);
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_NE(erros[0].find("ORA-00942"), std::string::npos);
    EXPECT_FALSE(j->Gravou);
    EXPECT_NE(itens().State(), db::dsBrowse);  // the row stays to be corrected
    itens().Cancel();
}

// The box and pallet dialogs search by bound text (a quote finds nothing and breaks nothing),
// reserve the ticked rows, and the pallet walk stops when nothing is missing.
TEST_F(ItensPedidoTest, SelectionDialogsSearchAndReserve) {
    ASSERT_EQ(novoItem(4, 60), "");
    const double item = scalar("SELECT MAX(SEQUENCIAL_ITEM_PEDIDO) FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 51001")
                            .asFloat();
    ASSERT_TRUE(itens().Locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(item)));
    // The rows reserve product 60002's boxes for this item (the dialogs read the item's product).
    itens().Edit();
    itens().FieldByName("SEQUENCIAL_PRODUTO").AsFloat(60002);
    auto* j = new TF_DigitacaoPedidoDetalheProduto(d);
    F_DigitacaoPedidoDetalheProduto = j;
    {
        TF_DigitacaoPedidoDetalheReservaCaixa caixas(j);
        caixas.Word_Search->setText("' OR 1=1 --");
        caixas.B_PesquisaClick();
        EXPECT_TRUE(caixas.Q_Selecao.IsEmpty());
        caixas.Word_Search->setText("60001000");
        caixas.B_PesquisaClick();
        EXPECT_EQ(caixas.Q_Selecao.RecordCount(), 3);
        caixas.MarcaTodos(1);
        ui::Messages::answer(ui::mrYes);
        caixas.B_GravaClick();
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_VEN.ITEM_RESERVA_CAIXA WHERE SEQUENCIAL_ITEM_PEDIDO = " +
                     std::to_string(int64_t(item)))
                  .asInt(),
              3);
    EXPECT_EQ(j->lblFaltamValor->text().toStdString(), "01");
    {
        TF_DigitacaoPedidoDetalheReservaPallet pallets(j);
        pallets.B_PesquisaClick();
        ASSERT_EQ(pallets.Q_Selecao.RecordCount(), 1);  // pallet 60002; 60001 holds reserved boxes
        pallets.MarcaTodos(1);
        ui::Messages::answer(ui::mrYes);
        pallets.B_GravaClick();
    }
    // One unit was missing: the pallet of two boxes reserves one.
    EXPECT_EQ(scalar("SELECT QUANTIDADE_RESERVADA FROM MERIX_VEN.ITEM_RESERVA_PALLET WHERE ID_PALLET = 60002").asFloat(), 1);
    EXPECT_EQ(j->lblFaltamValor->text().toStdString(), "0");
    itens().Cancel();
}

// Shipping criteria of a unit item: its units count compositions multiplied out, the stored
// criteria plus the new one may not pass them (a changed one counts its new quantity only), the
// FIFO/FEFO choice freezes on the first criterion; a weight item has no limit.
TEST_F(ItensPedidoTest, ShippingCriteriaOfAUnitItem) {
    owner->exec("INSERT INTO MERIX_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO,"
                " TIPO_UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO) VALUES (60020, 51001, 60002, 'U', 20, 18.5)");
    d->ReabreItensPedido();
    ASSERT_TRUE(itens().Locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(60020.0)));
    auto* j = new TF_DigitacaoPedidoDetalheProduto(d);
    F_DigitacaoPedidoDetalheProduto = j;
    // Units with a composition of two components per unit.
    j->Q_Peso.ParamByName("SEQUENCIAL_ITEM_PEDIDO").AsFloat(60020);
    j->Q_Peso.Open();
    EXPECT_EQ(j->Q_Peso.Fields(0).AsFloat(), 20);
    j->Q_Peso.Close();
    owner->exec("INSERT INTO MERIX_VEN.COMPOSICAO (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_COMPONENTE, QUANTIDADE)"
                " VALUES (60002, 60001, 2)");
    j->Q_Peso.Open();
    EXPECT_EQ(j->Q_Peso.Fields(0).AsFloat(), 40);
    j->quantidade_pedido = 20;
    j->ReabreCriterioExpedicao();
    db::Query& c = j->Q_CriterioExpedicao;
    auto grava = [&](double quantidade) {
        ui::Messages::clearLog();
        try {
            c.FieldByName("QUANTIDADE").AsFloat(quantidade);
            c.FieldByName("DATA_INICIAL").AsVariant(db::Value::date(46000));
            c.FieldByName("DATA_FINAL").AsVariant(db::Value::date(46010));
            c.Post();
            c.ApplyUpdates();
            c.CommitUpdates();
        } catch (const ui::EAbort&) {
            c.Cancel();
            return ui::Messages::log().empty() ? std::string("(silent)") : ui::Messages::log().back().text;
        }
        return std::string();
    };
    for (double q : {10.0, 10.0}) {
        c.Append();
        EXPECT_EQ(grava(q), "");
    }
    EXPECT_EQ(scalar("SELECT SUM(QUANTIDADE) FROM MERIX_VEN.CRITERIO_EXPEDICAO WHERE SEQUENCIAL_ITEM_PEDIDO = 60020").asFloat(),
              20);
    EXPECT_EQ(scalar("SELECT MIN(CRITERIO) FROM MERIX_VEN.CRITERIO_EXPEDICAO WHERE SEQUENCIAL_ITEM_PEDIDO = 60020").asString(),
              "P");
    EXPECT_FALSE(j->RBDataProducao->isEnabled());
    EXPECT_TRUE(j->RBDataProducao->isChecked());
    // Changing one from 10 to 12: 20 − 10 + 12 = 22 passes the 20 units.
    c.First();
    j->situacao_alteracao = 1;
    j->peso_anterior = 10;
    c.Edit();
    EXPECT_EQ(grava(12), RecusaCriterio(20, true, 10, 12, 20));
    c.Append();
    j->situacao_alteracao = 0;
    EXPECT_NE(grava(1), "");
    // A weight item is not limited.
    owner->exec("UPDATE MERIX_VEN.ITEM_PEDIDO SET TIPO_UNIDADE_MEDIDA = 'P' WHERE SEQUENCIAL_ITEM_PEDIDO = 60020");
    d->ReabreItensPedido();
    ASSERT_TRUE(itens().Locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(60020.0)));
    j->ReabreCriterioExpedicao();
    c.Append();
    EXPECT_EQ(grava(50), "");
}

// The campaign exit: a campaign out of the order's date is refused with its validity text and
// stays for correction; a valid one brings its description and the campaign price; clearing it
// empties the description and keeps the price.
TEST_F(ItensPedidoTest, CampaignExit) {
    auto* j = new TF_DigitacaoPedidoDetalheProduto(d);
    F_DigitacaoPedidoDetalheProduto = j;
    itens().Insert();
    itens().FieldByName("CODIGO_PRODUTO").AsFloat(60003);
    itens().FieldByName("SEQUENCIAL_PRODUTO").AsFloat(60003);
    itens().FieldByName("TIPO_UNIDADE_MEDIDA").AsString("P");
    itens().FieldByName("QUANTIDADE").AsFloat(10);
    j->sequencial_produto = 60003;
    j->vSequencialTabelaPreco = 1;
    auto sai = [&] {
        ui::Messages::clearLog();
        if (ui::dispatch([j] { j->edtI_CamanhaFIFOExit(); })) return std::string();
        return ui::Messages::log().empty() ? std::string("(silent)") : ui::Messages::log().back().text;
    };
    owner->exec("UPDATE MERIX_VEN.CAMPANHA_FIFO SET DATA_VIGENCIA_FINAL = DATE '2021-01-01' WHERE ID_CAMPANHA_FIFO = 60001");
    itens().FieldByName("ID_CAMPANHA_FIFO").AsFloat(60001);
    EXPECT_EQ(sai(), "Data de vigência da campanha 60001 está fora da data de emissão deste pedido!");
    EXPECT_EQ(itens().FieldByName("ID_CAMPANHA_FIFO").AsFloat(), 60001);
    owner->exec("UPDATE MERIX_VEN.CAMPANHA_FIFO SET DATA_VIGENCIA_FINAL = DATE '2099-12-31' WHERE ID_CAMPANHA_FIFO = 60001");
    EXPECT_EQ(sai(), "");
    EXPECT_EQ(itens().FieldByName("DESCRICAO_CAMPANHA").AsString(), "FIFO ACEM CONGELADO");
    EXPECT_EQ(itens().FieldByName("VALOR_UNITARIO").AsFloat(), 21);  // the promotion of the campaign's row
    itens().FieldByName("ID_CAMPANHA_FIFO").Clear();
    EXPECT_EQ(sai(), "");
    EXPECT_TRUE(itens().FieldByName("DESCRICAO_CAMPANHA").IsNull());
    EXPECT_EQ(itens().FieldByName("VALOR_UNITARIO").AsFloat(), 21);
    itens().Cancel();
}

// With automatic cuts on, a changed item is held against the stock plus its own old quantity:
// 40 boxes available and the item going from 30 to 60 gives no warning; a new item of 60 does.
TEST_F(ItensPedidoTest, StockWarningCountsTheChangedItemsOldQuantity) {
    owner->exec("UPDATE MERIX_VEN.PARAMETROS SET CORTE_AUTOMATICO_PEDIDO = 1 WHERE CODIGO_EMPRESA = 2");
    lista->Q_Parametros.Close();
    lista->Q_Parametros.Open();
    owner->exec("INSERT INTO MERIX_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO,"
                " TIPO_UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO, MODO_EMBARQUE) VALUES (60030, 51001, 60002, 'U', 30, 18.5, 'L')");
    d->ReabreItensPedido();
    auto* j = new TF_DigitacaoPedidoDetalheProduto(d);
    F_DigitacaoPedidoDetalheProduto = j;
    // The stock box of the window shows 40 boxes.
    j->Q_Estoque_venda.SQL.setText("SELECT 40 DISPONIVEL_CAIXA, 800 DISPONIVEL_PESO, 'KG' UNIDADE_MEDIDA FROM DUAL");
    j->Q_Estoque_venda.Open();
    const std::string aviso = "Estoque disponível insuficiente, a quantidade remanescente será incluída no corte de pedidos!";
    auto avisou = [&] {
        for (const auto& s : ui::Messages::log())
            if (s.text == aviso) return true;
        return false;
    };
    ASSERT_TRUE(itens().Locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(60030.0)));
    d->modifica_item = true;
    itens().Edit();
    itens().FieldByName("QUANTIDADE").AsFloat(60);
    itens().FieldByName("VALOR_TOTAL").AsFloat(1110);
    ui::Messages::clearLog();
    ASSERT_TRUE(ui::dispatch([this] { itens().Post(); }));
    EXPECT_FALSE(avisou());
    EXPECT_EQ(scalar("SELECT QUANTIDADE FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 60030").asFloat(), 60);
    d->modifica_item = false;
    itens().Insert();
    itens().FieldByName("CODIGO_PRODUTO").AsFloat(60002);
    itens().FieldByName("SEQUENCIAL_PRODUTO").AsFloat(60002);
    itens().FieldByName("TIPO_UNIDADE_MEDIDA").AsString("U");
    itens().FieldByName("MODO_EMBARQUE").AsString("L");
    itens().FieldByName("QUANTIDADE").AsFloat(60);
    itens().FieldByName("VALOR_UNITARIO").AsFloat(18.5);
    itens().FieldByName("VALOR_TOTAL").AsFloat(1110);
    ui::Messages::clearLog();
    ASSERT_TRUE(ui::dispatch([this] { itens().Post(); }));
    EXPECT_TRUE(avisou());
}

// Another workstation closes the order while this one keys items: a new, changed or deleted item
// writes nothing, says why, and the window, once it reads the order again, shows it closed.
TEST_F(ItensPedidoTest, AnOrderClosedAtAnotherWorkstationTakesNoItemChange) {
    const std::string recusa =
        "O pedido 51001 foi fechado em outra estação de trabalho. Nada foi gravado; o pedido foi lido novamente.";
    // The refusal as the clerk reads it: the error, or the box shown before a silent end.
    auto texto = [](const std::function<void()>& acao) -> std::string {
        ui::Messages::clearLog();
        try {
            acao();
        } catch (const std::exception& e) {
            const auto& log = ui::Messages::log();
            return log.empty() ? std::string(e.what()) : log.back().text;
        }
        return {};
    };
    auto retrato = [this] {
        return scalar("SELECT COUNT(*) || '/' || SUM(QUANTIDADE) FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 51001")
            .asString();
    };
    // An item of this window's own, which the item rules accept, to change and delete.
    ASSERT_EQ(novoItem(3, 60), "");
    const double item = scalar("SELECT MAX(SEQUENCIAL_ITEM_PEDIDO) FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 51001")
                            .asFloat();
    struct Caso {
        const char* nome;
        std::function<void()> acao;
    };
    const Caso casos[] = {
        {"new item",
         [&] {
             const std::string r = novoItem(2, 60);
             if (!r.empty()) throw std::runtime_error(r);
         }},
        {"changed item",
         [&] {
             ASSERT_TRUE(itens().Locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(item)));
             itens().Edit();
             itens().FieldByName("QUANTIDADE").AsFloat(itens().FieldByName("QUANTIDADE").AsFloat() + 1);
             itens().Post();
         }},
        {"deleted item",
         [&] {
             F_DigitacaoPedidoDetalheProduto = new TF_DigitacaoPedidoDetalheProduto(d);
             struct Libera {
                 ~Libera() {
                     delete F_DigitacaoPedidoDetalheProduto;
                     F_DigitacaoPedidoDetalheProduto = nullptr;
                 }
             } libera;
             ASSERT_TRUE(itens().Locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(item)));
             F_DigitacaoPedidoDetalheProduto->ExcluiRegistro(itens(), false, ui::IDYES);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const std::string antes = retrato();
        owner->exec("UPDATE MERIX_VEN.PEDIDO SET FECHADO = 1 WHERE SEQUENCIAL_PEDIDO = 51001");
        EXPECT_EQ(texto(c.acao), recusa);
        EXPECT_EQ(retrato(), antes);
        EXPECT_EQ(scalar("SELECT FECHADO FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 51001").asInt(), 1);
        EXPECT_FALSE(ana->inTransaction());
        // Open again for the next case; the window reads the order anew.
        if (itens().State() != db::dsBrowse) itens().Cancel();
        itens().CancelUpdates();
        owner->exec("UPDATE MERIX_VEN.PEDIDO SET FECHADO = 0 WHERE SEQUENCIAL_PEDIDO = 51001");
        d->RelePedido();
        EXPECT_EQ(m().FieldByName("FECHADO").AsInteger(), 0);
    }
    // Through the item window: the other workstation closes the order while the item is keyed.
    const std::string antes = retrato();
    modal::Watch passo([&](QWidget*) {
        TF_DigitacaoPedidoDetalheProduto* j = F_DigitacaoPedidoDetalheProduto;
        if (!j) return;
        j->Codigo_Produto->setText("60001");
        itens().FieldByName("CODIGO_PRODUTO").AsFloat(60001);
        ui::dispatch([j] { j->Codigo_ProdutoExit(); });
        itens().FieldByName("VALOR_UNITARIO").AsFloat(58);
        itens().FieldByName("QUANTIDADE").AsFloat(12.5);
        ui::dispatch([j] { j->DBEdit2Exit(); });
        ui::dispatch([j] { j->Valor_Total(); });
        owner->exec("UPDATE MERIX_VEN.PEDIDO SET FECHADO = 1 WHERE SEQUENCIAL_PEDIDO = 51001");
        ui::Messages::clearLog();
        ui::dispatch([j] { j->B_GravaClick(); });
        const auto& log = ui::Messages::log();
        EXPECT_EQ(log.empty() ? std::string() : log.back().text, recusa);
        if (itens().State() != db::dsBrowse) itens().Cancel();
        itens().CancelUpdates();
        if (j->isVisible()) j->Close();
    });
    d->B_Adiciona->setEnabled(true);
    ui::dispatch([this] { d->B_AdicionaClick(); });
    EXPECT_TRUE(passo.fired());
    EXPECT_EQ(retrato(), antes);
    EXPECT_EQ(m().FieldByName("FECHADO").AsInteger(), 1);
    EXPECT_EQ(d->B_FecharPedido->text(), QStringLiteral("&Reabrir"));
    EXPECT_FALSE(d->B_Adiciona->isEnabled());
}

// The item grid reads as the clerk is meant to read it: captions in their order (keys and the
// variation columns hidden), and sums under weight, total and quantities in their formats.
TEST_F(ItensPedidoTest, ItemGridCaptionsAndFooters) {
    ui::DBGrid* g = d->cxGridItens;
    QStringList vistos;
    for (const ui::TColumn& c : g->Columns())
        if (c.Visible) vistos << c.Title;
    EXPECT_EQ(vistos.join("|").toStdString(),
              "Produto|Descrição|Validade|Quantidade|Peso|Und|Unitário|Total|Qtde Original");
    double peso = 0, total = 0;
    for (itens().First(); !itens().Eof(); itens().Next()) {
        peso += itens().FieldByName("PESO_ITEM").AsFloat();
        total += itens().FieldByName("VALOR_TOTAL").AsFloat();
    }
    ASSERT_GT(total, 0);
    auto rodape = [&](const char* campo) {
        for (int k = 0; k < g->columnCount(); ++k)
            if (g->column(k).FieldName == campo) return g->footerText(k).toStdString();
        return std::string("(no column)");
    };
    EXPECT_EQ(rodape("PESO_ITEM"), db::formatFloat("###,##0.000", peso));
    EXPECT_EQ(rodape("VALOR_TOTAL"), db::formatFloat("###,##0.00", total));
    // "Nº Itens", shown for a table varying by units sold, counts the item factor.
    bool nItens = false;
    for (const ui::TColumn& c : g->Columns())
        if (c.Title == QStringLiteral("Nº Itens")) nItens = c.FieldName == "QUANTIDADE_ITEM_FATOR" && c.Footer == ui::FooterKind::Sum;
    EXPECT_TRUE(nItens);
}

// The settings of one action: each column read once while the span lives, in one statement for
// the columns it names; what another station commits is seen by the next action, not halfway
// through this one; a column the installation lacks is Null and keeps the others readable.
class ConfiguracaoDaVezTest : public OrdersTest {};

TEST_F(ConfiguracaoDaVezTest, ReadOnceWithinTheSpanAndAgainAfterIt) {
    using pedido::item::Configuracao;
    owner->exec("UPDATE MERIX.CONFIG_MERIX SET FORMA_FATURAMENTO = 'P', LIMITE_ITENS_PEDIDO = 30");
    int leituras = 0;
    conn->traceStatements([&](const std::string&, const std::vector<db::Value>&) { ++leituras; });
    {
        pedido::item::ConfiguracaoDaVez vez({"FORMA_FATURAMENTO", "LIMITE_ITENS_PEDIDO"});
        EXPECT_EQ(Configuracao("FORMA_FATURAMENTO").asString(), "P");
        EXPECT_EQ(Configuracao("limite_itens_pedido").asFloat(), 30);
        owner->exec("UPDATE MERIX.CONFIG_MERIX SET FORMA_FATURAMENTO = 'R', LIMITE_ITENS_PEDIDO = 40");
        EXPECT_EQ(Configuracao("FORMA_FATURAMENTO").asString(), "P");
        EXPECT_EQ(leituras, 1);
        // One not named is read when asked, and kept too.
        EXPECT_EQ(Configuracao("CODIGO_PAIS_EMPRESA").asFloat(), 55);
        EXPECT_EQ(Configuracao("CODIGO_PAIS_EMPRESA").asFloat(), 55);
        EXPECT_EQ(leituras, 2);
    }
    EXPECT_EQ(Configuracao("FORMA_FATURAMENTO").asString(), "R");
    {
        pedido::item::ConfiguracaoDaVez vez({"FORMA_FATURAMENTO", "LIMITE_ITENS_PEDIDO"});
        EXPECT_EQ(Configuracao("LIMITE_ITENS_PEDIDO").asFloat(), 40);
    }
    conn->traceStatements({});
}

TEST_F(ConfiguracaoDaVezTest, AColumnTheInstallationLacksIsNullAndTheOthersStillRead) {
    using pedido::item::Configuracao;
    owner->exec("UPDATE MERIX.CONFIG_MERIX SET FORMA_FATURAMENTO = 'P'");
    pedido::item::ConfiguracaoDaVez vez({"FORMA_FATURAMENTO", "COLUNA_QUE_NAO_EXISTE"});
    EXPECT_TRUE(Configuracao("COLUNA_QUE_NAO_EXISTE").isNull());
    EXPECT_EQ(Configuracao("FORMA_FATURAMENTO").asString(), "P");
}
