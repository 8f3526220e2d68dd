// Credit-limit requests: a request saved from an order ("PD") is pending with the typed value and
// reason; leaving with "Sair" and declining stores nothing; both windows are released.
#include <QApplication>

#include "framework/tests/FrameworkTest.h"
#include "framework/tests/Caminhada.h"
#include "framework/tests/ModalHelpers.h"
#include "ledgerpatch/clients/credit/U_Solicita_Alteracao_Limite_Credito.h"
#include "ledgerpatch/clients/credit/U_Solicita_Alteracao_Limite_Credito_Detalhe.h"

class SolicitaLimiteTest : public FrameworkTest {
protected:
    int64_t pedidos(const std::string& onde) {
        db::Query q("Data_Base");
        q.SQL.setText("SELECT COUNT(*) FROM MERIX_FIN.LIMITE_SOLICITACAO WHERE " + onde);
        q.Open();
        return q.Fields(0).AsInteger();
    }
};

TEST_F(SolicitaLimiteTest, RequestFromAnOrderIsPendingAndBothWindowsGo) {
    bool mostrou = false;
    std::string origem, cnpj, rede;
    modal::Watch w([&](QWidget*) {
        auto* d = F_Solicita_Alteracao_Limite_Credito_Detalhe;
        ASSERT_NE(d, nullptr);
        mostrou = true;
        db::Query& m = F_Solicita_Alteracao_Limite_Credito->MainTable;
        origem = m.FieldByName("ORIGEM_SOLICITACAO").AsString();
        cnpj = m.FieldByName("CGC").AsString();
        EXPECT_FALSE(d->DBE_Codigo->isEnabled());
        EXPECT_FALSE(d->B_Novo->isEnabled());
        EXPECT_EQ(d->LBL_CNPJ->text(), "CNPJ ");
        EXPECT_TRUE(d->Rede.front()->isHidden());  // no head office: only the client's column
        m.FieldByName("VALOR_SOLICITADO").AsFloat(75000);
        m.FieldByName("MOTIVO").AsString("Aumento de compras no fim do ano");
        d->B_Grava->Click();
    });
    SolicitaLimiteCredito(501, "PD");
    EXPECT_TRUE(mostrou);
    EXPECT_EQ(origem, "Pedido Desktop");
    db::Query c("Data_Base");
    c.SQL.setText("SELECT CGC FROM MERIX_FIN.CLIENTE WHERE CODIGO_CLIENTE = 501");
    c.Open();
    EXPECT_EQ(cnpj, c.Fields(0).AsString());  // copied from the client
    EXPECT_FALSE(cnpj.empty());
    EXPECT_EQ(F_Solicita_Alteracao_Limite_Credito, nullptr);
    EXPECT_EQ(F_Solicita_Alteracao_Limite_Credito_Detalhe, nullptr);
    EXPECT_EQ(pedidos("CODIGO_CLIENTE = 501 AND ORIGEM = 'PD' AND SITUACAO = 'P' AND VALOR_SOLICITADO = 75000"
                      " AND MOTIVO = 'Aumento de compras no fim do ano' AND USUARIO IS NOT NULL"),
              1);
}

TEST_F(SolicitaLimiteTest, LeavingWithoutSavingStoresNothing) {
    const int64_t antes = pedidos("1 = 1");
    bool mostrou = false;
    modal::Watch w([&](QWidget*) {
        auto* d = F_Solicita_Alteracao_Limite_Credito_Detalhe;
        ASSERT_NE(d, nullptr);
        mostrou = true;
        F_Solicita_Alteracao_Limite_Credito->MainTable.FieldByName("VALOR_SOLICITADO").AsFloat(1000);
        ui::Messages::answer(ui::mrNo);
        d->B_Sair->Click();
    });
    SolicitaLimiteCredito(504, "PD");
    EXPECT_TRUE(mostrou);  // nothing stored only counts when the window was there to leave
    EXPECT_EQ(pedidos("1 = 1"), antes);
    EXPECT_EQ(F_Solicita_Alteracao_Limite_Credito_Detalhe, nullptr);
}

// A branch shows its head office's per-order limit under "Rede".
TEST_F(SolicitaLimiteTest, BranchShowsTheNetworkColumn) {
    std::string redeLimite;
    bool redeVisivel = false;
    modal::Watch w([&](QWidget*) {
        auto* d = F_Solicita_Alteracao_Limite_Credito_Detalhe;
        redeVisivel = !d->Rede.front()->isHidden();
        redeLimite = d->Q_Situacao_Cliente.FieldByName("VALOR_LIMITE_PEDIDO_REDE").AsString();
        ui::Messages::answer(ui::mrNo);
        d->B_Sair->Click();
    });
    SolicitaLimiteCredito(504, "ES");
    EXPECT_TRUE(redeVisivel);
    EXPECT_EQ(redeLimite, "40000");
}

// The requested value reads as money and the document through its person's mask; a value typed
// with thousands and a decimal comma is the number it reads.
TEST_F(SolicitaLimiteTest, TheValueReadsAsMoneyAndTheDocumentTakesItsPersonsMask) {
    struct Caso {
        double cliente;
        const char* mascara;
    };
    for (const Caso& k : {Caso{501, "99.999.999/9999-99;0;_"}, Caso{502, "999.999.999-99;0;_"}}) {
        SCOPED_TRACE(k.mascara);
        bool mostrou = false;
        modal::Watch w([&](QWidget*) {
            auto* d = F_Solicita_Alteracao_Limite_Credito_Detalhe;
            ASSERT_NE(d, nullptr);
            mostrou = true;
            db::Query& m = F_Solicita_Alteracao_Limite_Credito->MainTable;
            EXPECT_EQ(m.FieldByName("CGC").EditMask, k.mascara);
            d->DBM_Motivo->setFocus(Qt::OtherFocusReason);
            m.FieldByName("VALOR_SOLICITADO").AsFloat(50000.10);
            QApplication::processEvents();
            EXPECT_EQ(d->DBE_LimiteSolicitado->text().toStdString(), "50.000,10");
            walk::preenche(d->DBE_LimiteSolicitado, "60.000,20");
            EXPECT_DOUBLE_EQ(m.FieldByName("VALOR_SOLICITADO").AsFloat(), 60000.20);
            ui::Messages::answer(ui::mrNo);
            d->B_Sair->Click();
        });
        SolicitaLimiteCredito(k.cliente, "PD");
        EXPECT_TRUE(mostrou);
    }
}

// The request window names its origin as the request list does, for every origin a caller passes.
TEST_F(SolicitaLimiteTest, TheOriginReadsAsTheRequestListNamesIt) {
    const std::pair<const char*, const char*> casos[] = {
        {"MA", "Manual"},         {"TE", "Telemarketing"}, {"EN", "Entidade Novo"}, {"ES", "Entidade Solicitação"},
        {"PD", "Pedido Desktop"}, {"PW", "Pedido Web"},    {"FC", "Perfil Cliente"}};
    for (const auto& [codigo, texto] : casos) {
        SCOPED_TRACE(codigo);
        std::string mostrado;
        modal::Watch w([&](QWidget*) {
            auto* d = F_Solicita_Alteracao_Limite_Credito_Detalhe;
            ASSERT_NE(d, nullptr);
            mostrado = d->DBT_Origem->text().toStdString();
            ui::Messages::answer(ui::IDNO);  // "Dados alterados..." on leaving
            walk::clica(d->B_Sair);
        });
        SolicitaLimiteCredito(501, codigo);
        EXPECT_TRUE(w.fired());
        EXPECT_EQ(mostrado, texto);
    }
}
