// Walks through the order windows as a clerk keys an order: the list's buttons, the detail's
// edits and searches, the item window's edits, and what was saved read back by another
// workstation.
#include <QAbstractButton>
#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/C_PesquisaGlobal5.h"
#include "framework/tests/Caminhada.h"
#include "orderpatch/orders/list/U_DigitacaoPedido.h"
#include "orderpatch/orders/detail/U_DigitacaoPedidoDetalhe.h"
#include "orderpatch/orders/items/U_DigitacaoPedidoDetalheProduto.h"
#include "orderpatch/orders/tests/ListaPedidosTest.h"

namespace {

// One item as the clerk keys it: the product's code (typed, or chosen in its search when
// `pelaBusca`), the quantity and, when the table's price is below the floor, the price.
struct ItemDigitado {
    const char* produto;
    const char* quantidade;
    const char* preco;  // empty: the price the table proposes
    bool pelaBusca = false;
};

// A change of a stored item: the product whose row is chosen in the grid and the new quantity.
struct ItemAlterado {
    const char* produto;
    const char* quantidade;
};

struct ItemGravado {
    const char* produto;
    double quantidade;
};

struct Caminhada {
    const char* nome;
    double pedido;  // 0: "Novo"; -1: the order the walk before stored
    // What the database holds before the walk, run as the owner.
    std::vector<const char*> antes;
    std::vector<ItemDigitado> novos;
    std::vector<ItemAlterado> alterados;
    std::vector<ItemGravado> gravados;  // every item of the order afterwards
};

}  // namespace

class CaminhadaPedidoTest : public ListaPedidosTest {
protected:
    void SetUp() override {
        ListaPedidosTest::SetUp();
        CadastroPostal();
        lista->origem = "CA";
        pesquisa = new TF_PesquisaGlobal5();
        F_PesquisaGlobal5 = pesquisa;
    }
    void TearDown() override {
        F_PesquisaGlobal5 = nullptr;
        delete pesquisa;
        ListaPedidosTest::TearDown();
    }

    // The search window up now: the column chosen in its list, the text typed over what the
    // last search left, Enter to search; a search that finds one row takes it, with more the
    // first row is taken with Enter.
    void escolheNaBusca(const QString& coluna, const QString& texto) {
        ASSERT_TRUE(walk::escolhe(pesquisa->ComboBox1, coluna));
        walk::digita(pesquisa->Word_Search, texto);
        walk::enter();
        if (pesquisa->isVisible()) walk::enter();
        EXPECT_FALSE(pesquisa->isVisible());
    }

    // The order found in the list by its number, as the clerk searches it.
    void localiza(double pedido) {
        ASSERT_TRUE(walk::escolhe(lista->ComboCampo, QStringLiteral("Número Pedido")));
        walk::digita(lista->Word_Search, QString::number(int64_t(pedido)));
        walk::clica(lista->B_Localiza);
        ASSERT_EQ(lista->MainTable.FieldByName("SEQUENCIAL_PEDIDO").AsFloat(), pedido);
    }

    // The item window up now: each item keyed and saved by leaving its price, then closed.
    void digitaItens(const std::vector<ItemDigitado>& itens) {
        TF_DigitacaoPedidoDetalheProduto* j = F_DigitacaoPedidoDetalheProduto;
        ASSERT_NE(j, nullptr);
        for (const ItemDigitado& i : itens) {
            SCOPED_TRACE(i.produto);
            if (i.pelaBusca) {
                walk::Modal busca([&](QWidget*) { escolheNaBusca(QStringLiteral("Código"), i.produto); });
                walk::clica(j->Codigo_Produto);
                walk::tecla(Qt::Key_F3);
                EXPECT_TRUE(busca.viu());
                walk::tab();
            } else {
                walk::preenche(j->Codigo_Produto, i.produto);
            }
            walk::preenche(j->DBEdit2, i.quantidade);
            if (*i.preco) walk::digita(j->DBEdit3, i.preco);
            else walk::clica(j->DBEdit3);
            walk::tab();  // leaving the price saves the item and starts the next row
        }
        walk::clica(j->B_Sair);
    }

    // The detail up now: the current item moved to the product's row with the arrows, "Modifica",
    // the quantity typed over and saved.
    void alteraItem(TF_DigitacaoPedidoDetalhe* d, const ItemAlterado& a) {
        SCOPED_TRACE(a.produto);
        walk::clica(d->cxGridItens);
        walk::tecla(Qt::Key_Home, Qt::ControlModifier);
        for (int guarda = 0; guarda < 20 && d->Q_Item_Pedido.FieldByName("CODIGO_PRODUTO").AsString() != a.produto;
             ++guarda)
            walk::tecla(Qt::Key_Down);
        ASSERT_EQ(d->Q_Item_Pedido.FieldByName("CODIGO_PRODUTO").AsString(), a.produto);
        walk::Modal item([&](QWidget*) {
            TF_DigitacaoPedidoDetalheProduto* j = F_DigitacaoPedidoDetalheProduto;
            walk::preenche(j->DBEdit2, a.quantidade);
            walk::clica(j->B_Grava);
            if (j->isVisible()) walk::clica(j->B_Sair);
        });
        walk::clica(d->B_Altera);
        EXPECT_TRUE(item.viu());
    }

    TF_PesquisaGlobal5* pesquisa = nullptr;
};

TEST_F(CaminhadaPedidoTest, OrderKeyedAndClosedThroughItsWindows) {
    const Caminhada caminhadas[] = {
        {"a new order of client 1001, two items", 0, {},
         {{"60001", "10", "60"}, {"60003", "4", "22", true}},
         {},
         {{"60001", 10}, {"60003", 4}}},
        {"the order reopened, an item's quantity changed, closed again", -1,
         // As an older build stored it: the condition's key without its code.
         {"UPDATE MERIX_VEN.PEDIDO SET CODIGO_CONDICAO_PAGAMENTO = NULL WHERE SEQUENCIAL_PEDIDO = :PEDIDO"},
         {},
         {{"60003", "6"}},
         {{"60001", 10}, {"60003", 6}}},
    };
    double anterior = 0;
    for (const Caminhada& c : caminhadas) {
        SCOPED_TRACE(c.nome);
        const double aberto = c.pedido < 0 ? anterior : c.pedido;
        for (const char* sql : c.antes) {
            db::ParamList p;
            p.add("PEDIDO", db::Value(aberto));
            owner->exec(sql, &p);
        }
        lista->B_LocalizaClick();
        ui::Messages::clearLog();
        double pedido = aberto;
        std::string condicaoVista, fechadoVisto;
        std::vector<std::string> vistos;
        walk::Modal detalhe([&](QWidget*) {
            TF_DigitacaoPedidoDetalhe* d = F_DigitacaoPedidoDetalhe;
            if (c.pedido == 0) {
                walk::Modal busca([&](QWidget*) { escolheNaBusca(QStringLiteral("Código"), QStringLiteral("1001")); });
                walk::clica(d->DBEdit4);
                walk::tecla(Qt::Key_F3);
                EXPECT_TRUE(busca.viu());
                walk::preenche(d->DBEdit11, "1");
            } else {
                walk::clica(d->B_FecharPedido);  // "&Reabrir"
                EXPECT_EQ(d->B_FecharPedido->text(), QStringLiteral("&Fechar"));
            }
            if (!c.novos.empty()) {
                walk::Modal item([&](QWidget*) { digitaItens(c.novos); });
                walk::clica(d->B_Adiciona);
                EXPECT_TRUE(item.viu());
            }
            for (const ItemAlterado& a : c.alterados) alteraItem(d, a);
            condicaoVista = d->DBEdit6->text().toStdString();
            // Every code the header shows, as the clerk reads it.
            vistos.clear();
            for (QLineEdit* e : {d->DBEdit1, d->DBEdit4, d->DBEdit3, d->DBEdit5, d->DBEdit6, d->DBEdit11})
                vistos.push_back(e->text().toStdString());
            pedido = lista->MainTable.FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
            walk::clica(d->B_FecharPedido);
            fechadoVisto = d->B_FecharPedido->text().toStdString();
            walk::clica(d->B_Sair);
        });
        if (c.pedido == 0) walk::clica(lista->B_Novo);
        else {
            localiza(aberto);
            walk::clica(lista->B_Altera);
        }
        ASSERT_TRUE(detalhe.viu());
        std::string mensagens;
        for (const auto& m : ui::Messages::log()) mensagens += m.text + " | ";
        EXPECT_EQ(mensagens, "");
        EXPECT_EQ(condicaoVista, "1");
        EXPECT_EQ(fechadoVisto, "&Reabrir");

        auto outra = walk::outraEstacao(path());
        const std::string chave = std::to_string(int64_t(pedido));
        auto linha = outra->execute("SELECT CODIGO_CONDICAO_PAGAMENTO, SEQUENCIAL_CONDICAO_PAGAMENTO, FECHADO,"
                                    " CODIGO_CLIENTE FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + chave);
        ASSERT_TRUE(linha->next());
        EXPECT_EQ(linha->value(0).asInt(), 1);
        EXPECT_EQ(linha->value(1).asInt(), 1);
        EXPECT_EQ(linha->value(2).asInt(), 1);
        EXPECT_EQ(linha->value(3).asInt(), 501);
        // The codes of what the order stores, by its keys: agent and client entities, category,
        // price table number, the condition's code by its key and as the row holds it, species.
        auto codigos = outra->execute(
            "SELECT ER.ID_ENTIDADE, C.ID_ENTIDADE, P.SEQUENCIAL_CATEGORIA_PEDIDO, T.NUMERO_TABELA,"
            " CP.CODIGO_CONDICAO_PAGAMENTO, P.CODIGO_CONDICAO_PAGAMENTO, P.ID_ESPECIE_COBRANCA"
            " FROM MERIX_VEN.PEDIDO P"
            " LEFT JOIN MERIX_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE"
            " LEFT JOIN MERIX_VEN.ENTIDADE ER ON ER.ID_ENTIDADE = R.ID_ENTIDADE"
            " LEFT JOIN MERIX_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE"
            " LEFT JOIN MERIX_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = P.SEQUENCIAL_TABELA_PRECO"
            " LEFT JOIN MERIX_VEN.CONDICAO_PAGAMENTO CP"
            " ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO"
            " WHERE P.SEQUENCIAL_PEDIDO = " + chave);
        ASSERT_TRUE(codigos->next());
        std::vector<std::string> guardados;
        for (int i = 0; i < 7; ++i) guardados.push_back(codigos->value(i).asString());
        const std::string doRegistro = guardados[5];
        guardados.erase(guardados.begin() + 5);
        EXPECT_EQ(guardados, vistos);
        EXPECT_EQ(doRegistro, vistos[4]);
        std::vector<std::pair<std::string, double>> itens;
        auto cur = outra->execute(
            "SELECT P.CODIGO_PRODUTO, I.QUANTIDADE FROM MERIX_VEN.ITEM_PEDIDO I, MERIX_VEN.PRODUTO P"
            " WHERE P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO AND I.SEQUENCIAL_PEDIDO = " + chave +
            " ORDER BY P.CODIGO_PRODUTO");
        while (cur->next()) itens.emplace_back(cur->value(0).asString(), cur->value(1).asFloat());
        std::vector<std::pair<std::string, double>> esperados;
        for (const ItemGravado& g : c.gravados) esperados.emplace_back(g.produto, g.quantidade);
        EXPECT_EQ(itens, esperados);
        anterior = pedido;
    }
}

// The item window asks or refuses only when the clerk changed something on the row: leaving a
// row that was left as it began (the first one, or the one after a saved item) closes the window
// in silence, whatever key or button leaves it; a row the clerk typed into still asks or refuses.
TEST_F(CaminhadaPedidoTest, ItemWindowAsksOnlyAfterTheClerkTyped) {
    struct Caso {
        const char* nome;
        bool aposItem;        // a first item keyed and saved before
        const char* digitado;  // typed into the quantity of the blank row
        std::function<void(TF_DigitacaoPedidoDetalheProduto*)> sai;
        const char* mensagem;  // the one box shown, empty for none
    };
    auto esc = [](TF_DigitacaoPedidoDetalheProduto* j) {
        walk::clica(j->Codigo_Produto);
        walk::esc();
    };
    auto enterNoCodigo = [](TF_DigitacaoPedidoDetalheProduto* j) {
        walk::clica(j->Codigo_Produto);
        walk::enter();
    };
    auto grava = [](TF_DigitacaoPedidoDetalheProduto* j) { walk::clica(j->B_Grava); };
    auto sair = [](TF_DigitacaoPedidoDetalheProduto* j) { walk::clica(j->B_Sair); };
    const Caso casos[] = {
        {"Esc on the first row", false, "", esc, ""},
        {"Enter on the first row's empty product", false, "", enterNoCodigo, ""},
        {"Grava on the first row", false, "", grava, ""},
        {"Esc on the row after a saved item", true, "", esc, ""},
        {"Enter on the row after a saved item", true, "", enterNoCodigo, ""},
        {"Grava on the row after a saved item", true, "", grava, ""},
        {"Sair on the row after a saved item", true, "", sair, ""},
        {"Grava on a row with a quantity and no product", true, "3", grava, "Informe os dados antes de gravar !"},
        {"Sair on a row with a quantity typed", true, "3", sair, "Dados alterados. Deseja gravar o registro?"},
    };
    localiza(51001);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ui::Messages::script();  // no answer left over from the case before
        std::vector<std::string> vistas;
        bool fechou = false;
        walk::Modal detalhe([&](QWidget*) {
            TF_DigitacaoPedidoDetalhe* d = F_DigitacaoPedidoDetalhe;
            walk::Modal item([&](QWidget*) {
                TF_DigitacaoPedidoDetalheProduto* j = F_DigitacaoPedidoDetalheProduto;
                if (c.aposItem) {
                    walk::preenche(j->Codigo_Produto, "60001");
                    walk::preenche(j->DBEdit2, "2");
                    walk::digita(j->DBEdit3, "60");
                    walk::tab();
                }
                if (*c.digitado) walk::preenche(j->DBEdit2, c.digitado);
                ui::Messages::clearLog();
                ui::Messages::answer(ui::mrNo);  // a question, if one comes, leaves the row unsaved
                c.sai(j);
                for (const auto& m : ui::Messages::log()) vistas.push_back(m.text);
                if (j->isVisible()) walk::clica(j->B_Sair);
                fechou = !j->isVisible();
            });
            walk::clica(d->B_Adiciona);
            EXPECT_TRUE(item.viu());
            ui::Messages::answer(ui::mrNo);
            walk::clica(d->B_Sair);
        });
        walk::clica(lista->B_Altera);
        ASSERT_TRUE(detalhe.viu());
        EXPECT_TRUE(fechou);
        const std::vector<std::string> esperadas = *c.mensagem ? std::vector<std::string>{c.mensagem}
                                                               : std::vector<std::string>{};
        EXPECT_EQ(vistas, esperadas);
        // The walk's item goes again, so each case starts from the order as the demo holds it.
        owner->exec("DELETE FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 51001"
                    " AND SEQUENCIAL_PRODUTO = (SELECT SEQUENCIAL_PRODUTO FROM MERIX_VEN.PRODUTO"
                    " WHERE CODIGO_PRODUTO = '60001')");
    }
}

namespace {

// The Alt letter a caption gives ('&' before it, "&&" being a plain '&'), 0 for none.
QChar acelerador(const QString& texto) {
    for (int i = 0; i + 1 < texto.size(); ++i) {
        if (texto[i] != '&') continue;
        if (texto[i + 1] == '&') {
            ++i;
            continue;
        }
        return texto[i + 1].toUpper();
    }
    return {};
}

// One caption with an Alt letter, and the tab pages that must be current for it to be reached
// (tab widget, index): a control on a page, or a page's own tab when its tab widget lies on one.
struct Tecla {
    QChar letra;
    QString quem;
    std::vector<std::pair<const QTabWidget*, int>> paginas;
};

// The tab pages a widget lies on, or nullopt when it is hidden in its own right (or on a tab the
// window hides): what the window can bring up with its tabs.
std::optional<std::vector<std::pair<const QTabWidget*, int>>> paginasDe(const QWidget* w, const QWidget* janela) {
    std::vector<std::pair<const QTabWidget*, int>> paginas;
    for (const QWidget* p = w; p && p != janela; p = p->parentWidget()) {
        const QWidget* pai = p->parentWidget();
        const auto* pilha = qobject_cast<const QStackedWidget*>(pai);
        const auto* abas = pilha ? qobject_cast<const QTabWidget*>(pilha->parentWidget()) : nullptr;
        if (abas) {
            const int i = abas->indexOf(const_cast<QWidget*>(p));
            if (i < 0 || !abas->isTabVisible(i)) return std::nullopt;
            paginas.emplace_back(abas, i);
            continue;
        }
        if (p->isHidden()) return std::nullopt;
    }
    return paginas;
}

// Every pair of captions of `janela` that share an Alt letter and can be reached together.
std::vector<std::string> aceleradoresRepetidos(QWidget* janela) {
    std::vector<Tecla> teclas;
    auto junta = [&](const QWidget* w, const QString& texto, const QString& nome) {
        const QChar letra = acelerador(texto);
        if (letra.isNull()) return;
        if (auto paginas = paginasDe(w, janela)) teclas.push_back({letra, nome + " \"" + texto + "\"", *paginas});
    };
    for (QWidget* w : janela->findChildren<QWidget*>()) {
        if (auto* b = qobject_cast<QAbstractButton*>(w)) junta(b, b->text(), b->objectName());
        else if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy()) junta(l, l->text(), l->objectName());
        else if (auto* g = qobject_cast<QGroupBox*>(w); g && g->isCheckable()) junta(g, g->title(), g->objectName());
        else if (auto* t = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < t->count(); ++i)
                if (t->isTabVisible(i)) junta(t, t->tabText(i), t->widget(i)->objectName());
        }
    }
    auto juntas = [](const Tecla& a, const Tecla& b) {
        for (const auto& [abas, i] : a.paginas)
            for (const auto& [outras, j] : b.paginas)
                if (abas == outras && i != j) return false;
        return true;
    };
    std::vector<std::string> repetidos;
    for (size_t i = 0; i < teclas.size(); ++i)
        for (size_t j = i + 1; j < teclas.size(); ++j)
            if (teclas[i].letra == teclas[j].letra && juntas(teclas[i], teclas[j]))
                repetidos.push_back(QString("Alt+%1: %2 / %3")
                                        .arg(teclas[i].letra, teclas[i].quem, teclas[j].quem)
                                        .toStdString());
    return repetidos;
}

}  // namespace

// No two controls the clerk can reach at once answer the same Alt letter: the list, the detail
// of a new and of a stored order, and the item window.
TEST_F(CaminhadaPedidoTest, NoTwoReachableControlsShareAnAltLetter) {
    EXPECT_EQ(aceleradoresRepetidos(lista), std::vector<std::string>{}) << "order list";
    std::vector<std::string> novo, guardado, item;
    walk::Modal detalhe([&](QWidget*) {
        TF_DigitacaoPedidoDetalhe* d = F_DigitacaoPedidoDetalhe;
        novo = aceleradoresRepetidos(d);
        ui::Messages::answer(ui::mrNo);
        walk::clica(d->B_Sair);
    });
    walk::clica(lista->B_Novo);
    ASSERT_TRUE(detalhe.viu());
    EXPECT_EQ(novo, std::vector<std::string>{}) << "detail of a new order";

    localiza(51001);
    walk::Modal outro([&](QWidget*) {
        TF_DigitacaoPedidoDetalhe* d = F_DigitacaoPedidoDetalhe;
        guardado = aceleradoresRepetidos(d);
        walk::Modal janela([&](QWidget*) {
            item = aceleradoresRepetidos(F_DigitacaoPedidoDetalheProduto);
            walk::clica(F_DigitacaoPedidoDetalheProduto->B_Sair);
        });
        walk::clica(d->B_Adiciona);
        ui::Messages::answer(ui::mrNo);
        walk::clica(d->B_Sair);
    });
    walk::clica(lista->B_Altera);
    ASSERT_TRUE(outro.viu());
    EXPECT_EQ(guardado, std::vector<std::string>{}) << "detail of a stored order";
    EXPECT_EQ(item, std::vector<std::string>{}) << "item window";
}

// The number edits of the detail and of the item window take digits and refuse letters as they
// are typed, on a new order and on a stored one, so no letter reaches a save.
TEST_F(CaminhadaPedidoTest, NumberEditsRefuseLetters) {
    std::vector<std::string> aceitas;
    auto confere = [&](std::initializer_list<std::pair<QLineEdit*, const char*>> edits, const char* onde) {
        for (auto [e, nome] : edits) {
            if (!e->isEnabled() || e->isReadOnly()) continue;
            const QString antes = e->text();
            walk::digita(e, QStringLiteral("12ab"));
            if (e->text().contains(QRegularExpression("[A-Za-z]")))
                aceitas.push_back(std::string(onde) + " " + nome + ": " + e->text().toStdString());
            walk::digita(e, antes);
        }
    };
    auto cabecalho = [&](TF_DigitacaoPedidoDetalhe* d, const char* onde) {
        confere({{d->DBEdit1, "agente"}, {d->DBEdit4, "cliente"}, {d->DBEdit3, "categoria"},
                 {d->DBEdit6, "condição"}, {d->DBEdit11, "espécie"}, {d->DBEdit10, "ordem"},
                 {d->edtQuantidadePrevista, "quantidade prevista"}},
                onde);
    };
    walk::Modal novo([&](QWidget*) {
        cabecalho(F_DigitacaoPedidoDetalhe, "new order");
        ui::Messages::answer(ui::mrNo);
        walk::clica(F_DigitacaoPedidoDetalhe->B_Sair);
    });
    walk::clica(lista->B_Novo);
    ASSERT_TRUE(novo.viu());

    localiza(51001);
    walk::Modal guardado([&](QWidget*) {
        TF_DigitacaoPedidoDetalhe* d = F_DigitacaoPedidoDetalhe;
        cabecalho(d, "stored order");
        walk::Modal item([&](QWidget*) {
            TF_DigitacaoPedidoDetalheProduto* j = F_DigitacaoPedidoDetalheProduto;
            confere({{j->Codigo_Produto, "produto"}}, "item");
            walk::preenche(j->Codigo_Produto, "60001");
            confere({{j->DBEdit2, "quantidade"}, {j->DBEdit3, "valor unitário"}}, "item");
            ui::Messages::answer(ui::mrNo);
            walk::clica(j->B_Sair);
        });
        walk::clica(d->B_Adiciona);
        EXPECT_TRUE(item.viu());
        ui::Messages::answer(ui::mrNo);
        walk::clica(d->B_Sair);
    });
    walk::clica(lista->B_Altera);
    ASSERT_TRUE(guardado.viu());
    EXPECT_EQ(aceitas, std::vector<std::string>{});
}

// The order's values read as money: the list's "Valor Total" and its footer, and the item
// window's "Valor Total" of an item keyed there.
TEST_F(CaminhadaPedidoTest, OrderValuesReadAsMoney) {
    localiza(51001);
    int coluna = -1;
    const auto& colunas = lista->grd_Pedido->Columns();
    for (int c = 0; c < int(colunas.size()); ++c)
        if (colunas[size_t(c)].Title == QStringLiteral("Valor Total")) coluna = c;
    ASSERT_GE(coluna, 0);
    const int linha = lista->grd_Pedido->currentIndex().row();
    EXPECT_EQ(lista->grd_Pedido->model()->index(linha, coluna).data().toString(), QStringLiteral("2.400,00"));
    EXPECT_EQ(lista->grd_Pedido->footerText(coluna), QStringLiteral("2.400,00"));
    QString valorItem;
    walk::Modal detalhe([&](QWidget*) {
        TF_DigitacaoPedidoDetalhe* d = F_DigitacaoPedidoDetalhe;
        walk::Modal item([&](QWidget*) {
            TF_DigitacaoPedidoDetalheProduto* j = F_DigitacaoPedidoDetalheProduto;
            walk::preenche(j->Codigo_Produto, "60001");
            walk::preenche(j->DBEdit2, "2903");
            walk::digita(j->DBEdit3, "59,99");
            walk::tab();
            valorItem = j->DBTextValorTotal->text();
            walk::clica(j->B_Sair);
        });
        walk::clica(d->B_Adiciona);
        EXPECT_TRUE(item.viu());
        ui::Messages::answer(ui::mrNo);
        walk::clica(d->B_Sair);
    });
    walk::clica(lista->B_Altera);
    ASSERT_TRUE(detalhe.viu());
    EXPECT_EQ(valorItem, QStringLiteral("174.150,97"));
}

// No caption of the item window stands alone: on every page the clerk can open, a form row's
// caption shows only with the control beside it, as the window shows or hides the control.
TEST_F(CaminhadaPedidoTest, ItemWindowCaptionsStandBesideTheirControls) {
    localiza(51001);
    std::vector<std::string> sos;
    walk::Modal detalhe([&](QWidget*) {
        TF_DigitacaoPedidoDetalhe* d = F_DigitacaoPedidoDetalhe;
        walk::Modal item([&](QWidget*) {
            TF_DigitacaoPedidoDetalheProduto* j = F_DigitacaoPedidoDetalheProduto;
            for (int t = 0; t < j->PageControl1->count(); ++t) {
                if (!j->PageControl1->isTabVisible(t)) continue;
                walk::abreAba(j->PageControl1, j->PageControl1->tabText(t));
                for (auto* f : j->PageControl1->widget(t)->findChildren<QFormLayout*>())
                    for (int r = 0; r < f->rowCount(); ++r) {
                        QLayoutItem* rotulo = f->itemAt(r, QFormLayout::LabelRole);
                        QLayoutItem* campo = f->itemAt(r, QFormLayout::FieldRole);
                        auto* l = rotulo ? qobject_cast<QLabel*>(rotulo->widget()) : nullptr;
                        if (!l || !l->isVisible()) continue;
                        if (!campo || !campo->widget() || !campo->widget()->isVisible())
                            sos.push_back(j->PageControl1->tabText(t).toStdString() + ": " + l->text().toStdString());
                    }
            }
            walk::clica(j->B_Sair);
        });
        walk::clica(d->B_Adiciona);
        EXPECT_TRUE(item.viu());
        ui::Messages::answer(ui::mrNo);
        walk::clica(d->B_Sair);
    });
    walk::clica(lista->B_Altera);
    ASSERT_TRUE(detalhe.viu());
    EXPECT_EQ(sos, std::vector<std::string>{});
}

// The client's credit figures ("Crédito" to "Vencimentos", the limit per order among them) show
// whole in the detail of a stored order: no column of the credit grid lies past its visible width.
TEST_F(CaminhadaPedidoTest, CreditGridShowsEveryColumn) {
    localiza(51001);
    std::vector<std::string> cortadas;
    int visiveis = 0;
    walk::Modal detalhe([&](QWidget*) {
        TF_DigitacaoPedidoDetalhe* d = F_DigitacaoPedidoDetalhe;
        ui::DBGrid* g = d->gridCredito;
        const auto& colunas = g->Columns();
        for (int c = 0; c < int(colunas.size()); ++c) {
            if (g->isColumnHidden(c)) continue;
            ++visiveis;
            if (g->columnViewportPosition(c) + g->columnWidth(c) > g->viewport()->width())
                cortadas.push_back(colunas[size_t(c)].Title.toStdString());
        }
        ui::Messages::answer(ui::mrNo);
        walk::clica(d->B_Sair);
    });
    walk::clica(lista->B_Altera);
    ASSERT_TRUE(detalhe.viu());
    EXPECT_GT(visiveis, 0);
    EXPECT_EQ(cortadas, std::vector<std::string>{});
}
