// The client window's lists while another workstation changes the same client: a rule that
// allows one row of a kind counts the rows stored meanwhile, not only the ones the list shows.
#include <QApplication>

#include <functional>
#include <string>

#include "erpdb/Erpdb.h"
#include "framework/C_PesquisaGlobal.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/tests/Caminhada.h"
#include "framework/tests/ModalHelpers.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente_Detalhe_Especie_Cobranca.h"
#include "ledgerpatch/clients/U_Entidade2_ClienteLinha.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente_Informacao.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente_Agente.h"
#include "ledgerpatch/clients/tests/ClienteFixture.h"
#include "platform/ui/Application.h"

namespace {

class ClienteDuasEstacoes : public ClienteBase {
protected:
    // Client 601 (entity 1005) opened from its entity as a clerk opens it, `passos` walked in it,
    // left with "Sair" and "Não" when still up.
    void caminha(const std::function<void(C&)>& passos) {
        Detalhe x(1005, false);
        walk::marca(x.d->rbCliente);
        bool veio = false;
        modal::Watch janela([&](QWidget* j) {
            auto* c = qobject_cast<C*>(j);
            if (!c) return;
            veio = true;
            passos(*c);
            if (c->isVisible()) {
                ui::Messages::answer(ui::IDNO);  // "Deseja gravar os dados?"
                walk::clica(c->B_Sair);
            }
        });
        walk::clica(x.d->bbEditTipoEntidade);
        EXPECT_TRUE(veio);
    }
    // Every row's first value at another workstation, joined by ",".
    std::string linhas(const std::string& sql) {
        auto cur = walk::outraEstacao(path())->execute(sql);
        std::string t;
        while (cur->next()) t += (t.empty() ? "" : ",") + cur->value(0).asString();
        return t;
    }
    std::string le(const std::string& sql) {
        const db::Value v = walk::le(walk::outraEstacao(path()), sql);
        return v.isNull() ? std::string("<null>") : v.asString();
    }
};

}  // namespace

// The list was read with no default charging kind; meanwhile another workstation made kind 2 the
// default. A default typed here (a new kind marked so, or a listed one marked so) is a second one:
// refused with the one-default warning, and the client keeps the other workstation's default alone.
TEST_F(ClienteDuasEstacoes, ASecondDefaultChargingKindStoredMeanwhileIsCounted) {
    using D = TF_Entidade2_Cliente_Detalhe_Especie_Cobranca;
    struct Caso {
        const char* nome;
        bool novo;  // "Adiciona" kind 3, else "Modifica" on kind 1
    };
    const std::string padroes =
        "SELECT COUNT(*) || '/' || MIN(ID_ESPECIE_COBRANCA) FROM MERIX_FIN.ESPECIE_COBRANCA_CLIENTE "
        "WHERE CODIGO_CLIENTE = 601 AND PADRAO = 1";
    for (const Caso& k : {Caso{"a new kind marked default", true}, Caso{"a listed kind marked default", false}}) {
        SCOPED_TRACE(k.nome);
        conn->exec("DELETE FROM MERIX_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = 601 AND ID_ESPECIE_COBRANCA = 3");
        conn->exec("UPDATE MERIX_FIN.ESPECIE_COBRANCA_CLIENTE SET PADRAO = 0 WHERE CODIGO_CLIENTE = 601");
        ui::Messages::script();
        bool avisou = false, ficou = false;
        caminha([&](C& c) {
            ASSERT_TRUE(walk::abreAba(c.PageControl1, "Preferências"));
            ASSERT_EQ(c.PgCtrl_Preferencias->currentWidget(), c.TsEspecieCobranca);
            walk::outraEstacao(path())->exec(
                "UPDATE MERIX_FIN.ESPECIE_COBRANCA_CLIENTE SET PADRAO = 1 WHERE CODIGO_CLIENTE = 601 "
                "AND ID_ESPECIE_COBRANCA = 2");
            walk::Modal dialogo([&](QWidget* w) {
                auto* d = qobject_cast<D*>(w);
                if (!d) return;
                if (k.novo) walk::preenche(d->DBEdit1, "3");
                walk::marca(d->DBCheckBox1);
                ui::Messages::clearLog();
                walk::clica(d->B_Grava);
                for (const auto& m : ui::Messages::log())
                    avisou = avisou || m.text ==
                                           "ATENÇÃO: É permitido informar apenas 1 (uma) Espécie de Cobrança como "
                                           "padrão! Por favor verifique.";
                ficou = d->isVisible();
                if (d->isVisible()) {
                    ui::Messages::answer(ui::IDNO);  // "Deseja gravar os dados?"
                    ui::Messages::answer(ui::IDNO);  // the base close's own question
                    walk::clica(d->B_Sair);
                }
            });
            if (k.novo) {
                walk::clica(c.SpeedButton11);
            } else {
                ASSERT_TRUE(c.Q_Especie_Cobranca.Locate("ID_ESPECIE_COBRANCA", db::Value(1)));
                walk::clica(c.SpeedButton12);
            }
            EXPECT_TRUE(dialogo.viu());
        });
        EXPECT_TRUE(avisou);
        EXPECT_TRUE(ficou);  // the clerk stays in the dialog to mend the row
        EXPECT_EQ(le(padroes), "1/2");
    }
}

// A product line the client already has, listed or stored meanwhile by another workstation, is not
// stored a second time: the dialog refuses it and stays open; the line's own preference keeps its
// code when it changes.
TEST_F(ClienteDuasEstacoes, AProductLineTheClientHasIsNotStoredTwice) {
    using L = TF_Entidade2_ClienteLinha;
    struct Caso {
        const char* nome;
        bool novo;            // "Adiciona", else "Modifica" on line 101
        const char* linha;    // typed into "Linha"
        bool outraGrava102;   // the other workstation stores line 102 for the client meanwhile
        bool grava;
        const char* guardado; // lines of the client and their days, read afterwards
    };
    const std::string leitura =
        "SELECT L.CODIGO_LINHA || ':' || NVL(TO_CHAR(LC.LIMITE_DATA_PRODUCAO), '-') FROM MERIX_VEN.LINHA_CLIENTE LC "
        "JOIN MERIX_VEN.LINHA L ON L.SEQUENCIAL_LINHA = LC.SEQUENCIAL_LINHA WHERE LC.CODIGO_CLIENTE = 601 "
        "ORDER BY L.CODIGO_LINHA, LC.ID_LINHA_CLIENTE";
    auto le = [&](const std::string& sql) { return linhas(sql); };
    const std::string antes = le(leitura);
    ASSERT_EQ(antes.substr(0, 4), "101:");
    const Caso casos[] = {
        {"a new preference for the listed line", true, "101", false, false, nullptr},
        {"a new preference for a line stored meanwhile", true, "102", true, false, nullptr},
        {"the listed preference changed, its line kept", false, "101", false, true, "101:45"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        conn->exec("DELETE FROM MERIX_VEN.LINHA_CLIENTE WHERE CODIGO_CLIENTE = 601 AND ID_LINHA_CLIENTE <> "
                   "(SELECT MIN(ID_LINHA_CLIENTE) FROM MERIX_VEN.LINHA_CLIENTE WHERE CODIGO_CLIENTE = 601)");
        const std::string guardadoAntes = le(leitura);
        ui::Messages::script();
        bool recusou = false, ficou = false;
        caminha([&](C& c) {
            ASSERT_TRUE(walk::abreAba(c.PageControl1, "Preferências"));
            ASSERT_TRUE(walk::abreAba(c.PgCtrl_Preferencias, "Preferências por Linha de Produto"));
            if (k.outraGrava102)
                walk::outraEstacao(path())->exec(
                    "INSERT INTO MERIX_VEN.LINHA_CLIENTE (ID_LINHA_CLIENTE, SEQUENCIAL_LINHA, CODIGO_CLIENTE, "
                    "LIMITE_DATA_PRODUCAO) SELECT MERIX_VEN.SQ_LINHA_CLIENTE.NEXTVAL, SEQUENCIAL_LINHA, 601, 7 "
                    "FROM MERIX_VEN.LINHA WHERE CODIGO_LINHA = 102");
            walk::Modal dialogo([&](QWidget* w) {
                auto* d = qobject_cast<L*>(w);
                if (!d) return;
                walk::preenche(d->dbCodigoLinha, k.linha);
                walk::preenche(d->dbLimiteProducao, "45");
                ui::Messages::clearLog();
                walk::clica(d->B_Grava);
                for (const auto& m : ui::Messages::log())
                    recusou = recusou || m.text == "Linha já cadastrada para este cliente!";
                ficou = d->isVisible();
                if (d->isVisible()) {
                    ui::Messages::answer(ui::IDNO);  // "Dados alterados. Deseja gravar o registro?"
                    walk::clica(d->B_Sair);
                }
            });
            if (k.novo) {
                walk::clica(c.B_Adiciona_linha);
            } else {
                walk::clica(c.b_modifica_linha);
            }
            EXPECT_TRUE(dialogo.viu());
        });
        EXPECT_EQ(recusou, !k.grava);
        EXPECT_EQ(ficou, !k.grava);
        if (k.outraGrava102) {
            EXPECT_EQ(le(leitura), guardadoAntes + ",102:7");
        } else {
            EXPECT_EQ(le(leitura), k.grava ? std::string(k.guardado) : guardadoAntes);
        }
    }
}

// A supplier keeps one row of each information type for the client: the type typed again for the
// same supplier, listed or stored meanwhile by another workstation, is refused in the dialog.
TEST_F(ClienteDuasEstacoes, ASuppliersInformationTypeIsNotStoredTwice) {
    using I = TF_Entidade2_Cliente_Informacao;
    struct Caso {
        const char* nome;
        const char* fornecedor;
        const char* tipo;
        bool outraGrava;  // the other workstation stores supplier 3's type 1 meanwhile
        bool grava;
    };
    const Caso casos[] = {
        {"the listed supplier's listed type", "1", "2", false, false},
        {"a type stored meanwhile by another workstation", "3", "1", true, false},
        {"another type of the listed supplier", "1", "1", false, true},
    };
    const std::string leitura =
        "SELECT CODIGO_FORNECEDOR || '/' || ID_TIPO_INFORMACAO || '/' || VALOR FROM MERIX_FIN.CLIENTE_FORNECEDOR "
        "WHERE CODIGO_CLIENTE = 601 ORDER BY CODIGO_FORNECEDOR, ID_TIPO_INFORMACAO, ID_CLIENTE_FORNECEDOR";
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        conn->exec("DELETE FROM MERIX_FIN.CLIENTE_FORNECEDOR WHERE CODIGO_CLIENTE = 601 AND ID_CLIENTE_FORNECEDOR <> 1");
        ui::Messages::script();
        bool recusou = false, ficou = false;
        caminha([&](C& c) {
            ASSERT_TRUE(walk::abreAba(c.PageControl1, "Informações"));
            if (k.outraGrava)
                walk::outraEstacao(path())->exec(
                    "INSERT INTO MERIX_FIN.CLIENTE_FORNECEDOR (ID_CLIENTE_FORNECEDOR, CODIGO_CLIENTE, CODIGO_FORNECEDOR, "
                    "ID_TIPO_INFORMACAO, VALOR) VALUES (96001, 601, 3, 1, 'DA OUTRA')");
            walk::Modal dialogo([&](QWidget* w) {
                auto* d = qobject_cast<I*>(w);
                if (!d) return;
                walk::preenche(d->DBEdit1, k.fornecedor);
                walk::preenche(d->DBEdit2, k.tipo);
                walk::preenche(d->DBEdit3, "B");
                ui::Messages::clearLog();
                walk::clica(d->B_Grava);
                for (const auto& m : ui::Messages::log())
                    recusou = recusou || m.text == "Informação já cadastrada para este fornecedor!";
                ficou = d->isVisible();
                if (d->isVisible()) {
                    ui::Messages::answer(ui::IDNO);  // "Dados alterados. Deseja gravar o registro?"
                    walk::clica(d->B_Sair);
                }
            });
            walk::clica(c.B_Adiciona_Info_Especificas);
            EXPECT_TRUE(dialogo.viu());
        });
        EXPECT_EQ(recusou, !k.grava);
        EXPECT_EQ(ficou, !k.grava);
        std::string esperado = k.grava ? "1/1/B,1/2/A" : "1/2/A";
        if (k.outraGrava) esperado += ",3/1/DA OUTRA";
        EXPECT_EQ(linhas(leitura), esperado);
    }
}

// An agent serves the client through one active link: the agent typed again, linked in the list,
// linked meanwhile by another workstation, or linked meanwhile beside a removed link that would be
// revived, is refused in the link window and the client keeps one active link to it.
TEST_F(ClienteDuasEstacoes, AnAgentIsLinkedToTheClientOnlyOnce) {
    using A = TF_Entidade2_Cliente_Agente;
    struct Caso {
        const char* nome;
        const char* agente;
        const char* daOutra;  // the link another workstation stores meanwhile (nullptr: none)
        bool grava;
    };
    const Caso casos[] = {
        {"the listed agent", "91", nullptr, false},
        {"an agent linked meanwhile", "7",
         "INSERT INTO MERIX_FIN.CLIENTE_REPRESENTANTE (ID_CLIENTE_REPRESENTANTE, CODIGO_CLIENTE, CODIGO_REPRESENTANTE) "
         "VALUES (95001, 601, 7)",
         false},
        {"a removed agent linked again meanwhile", "20",
         "INSERT INTO MERIX_FIN.CLIENTE_REPRESENTANTE (ID_CLIENTE_REPRESENTANTE, CODIGO_CLIENTE, CODIGO_REPRESENTANTE) "
         "VALUES (95002, 601, 20)",
         false},
        {"an agent of the region not linked yet", "8", nullptr, true},
    };
    const std::string ativos = "SELECT CODIGO_REPRESENTANTE FROM MERIX_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE = 601 "
                               "AND DATA_EXCLUSAO IS NULL ORDER BY CODIGO_REPRESENTANTE";
    conn->exec("UPDATE MERIX_FIN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = 2 WHERE CODIGO_CLIENTE = 601");
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        conn->exec("DELETE FROM MERIX_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE = 601 AND "
                   "ID_CLIENTE_REPRESENTANTE NOT IN (22, 7801)");
        ui::Messages::script();
        bool recusou = false, ficou = false;
        caminha([&](C& c) {
            ASSERT_TRUE(walk::abreAba(c.PageControl1, "Agentes de Vendas"));
            if (k.daOutra) walk::outraEstacao(path())->exec(k.daOutra);
            walk::Modal janela([&](QWidget* w) {
                auto* a = qobject_cast<A*>(w);
                if (!a) return;
                walk::preenche(a->DBEdit1, k.agente);
                ui::Messages::clearLog();
                walk::clica(a->B_Grava);
                for (const auto& m : ui::Messages::log())
                    recusou = recusou || m.text == "Este agente já está vinculado a este cliente!";
                ficou = a->isVisible();
                if (a->isVisible()) {
                    ui::Messages::answer(ui::IDNO);  // "Dados alterados. Deseja gravar o registro?"
                    walk::clica(a->B_Sair);
                }
            });
            walk::clica(c.SpeedButton1);
            EXPECT_TRUE(janela.viu());
        });
        EXPECT_EQ(recusou, !k.grava);
        EXPECT_EQ(ficou, !k.grava);
        std::string esperado = k.grava ? "8,91" : "91";
        if (k.daOutra) esperado = std::string(k.agente) + ",91";
        EXPECT_EQ(linhas(ativos), esperado);
    }
}

// A CNAE code or a label model chosen from a search that offered it while another workstation gave
// it to the client is refused, and the list shows the other workstation's row: never two of them.
TEST_F(ClienteDuasEstacoes, ACodeChosenWhileAnotherWorkstationGaveItIsNotLinkedTwice) {
    struct Caso {
        const char* nome;
        const char* aba;
        std::function<ui::TSpeedButton*(C&)> adiciona;
        std::function<void(QWidget*)> escolhe;  // in the search window, the other workstation's row
        const char* daOutra;
        const char* mensagem;
        const char* contagem;
    };
    auto escolheEm = [](auto* p, const char* valor) {
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(p->Query.Locate(p->Query.Fields(0).FieldName(), db::Value(valor)));
        walk::clica(p->B_OK);
    };
    const Caso casos[] = {
        {"a CNAE code", "CNAE", [](C& c) { return c.B_AddCNAE; },
         [&](QWidget* w) { escolheEm(qobject_cast<TF_PesquisaGlobal5*>(w), "5611-2/01"); },
         "INSERT INTO MERIX_VEN.CNAE_CLIENTE (ID_CNAE_CLIENTE, CODIGO_CLIENTE, ID_CNAE) VALUES (94001, 601, 2)",
         "Código CNAE já cadastrado para este cliente!",
         "SELECT COUNT(*) FROM MERIX_VEN.CNAE_CLIENTE WHERE CODIGO_CLIENTE = 601 AND ID_CNAE = 2"},
        {"a label model", "Modelo Etiqueta", [](C& c) { return c.B_AdicionaEtiqueta; },
         [&](QWidget* w) { escolheEm(qobject_cast<TF_PesquisaGlobal*>(w), "7902"); },
         "INSERT INTO MERIX_FIN.CLIENTE_ETIQUETA (ID_CLIENTE_ETIQUETA, CODIGO_CLIENTE, ID_LAYOUT_EXP) VALUES (94002, 601, "
         "7902)",
         "Modelo de etiqueta já cadastrado para este cliente!",
         "SELECT COUNT(*) FROM MERIX_FIN.CLIENTE_ETIQUETA WHERE CODIGO_CLIENTE = 601 AND ID_LAYOUT_EXP = 7902"},
    };
    TF_PesquisaGlobal5 pesquisa5;
    F_PesquisaGlobal5 = &pesquisa5;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        ui::Messages::script();
        caminha([&](C& c) {
            ASSERT_TRUE(walk::abreAba(c.PageControl1, "Preferências"));
            ASSERT_TRUE(walk::abreAba(c.PgCtrl_Preferencias, k.aba));
            walk::Modal pesquisa([&](QWidget* w) {
                walk::outraEstacao(path())->exec(k.daOutra);
                k.escolhe(w);
            });
            walk::clica(k.adiciona(c));
            EXPECT_TRUE(pesquisa.viu());
        });
        bool avisou = false;
        for (const auto& m : ui::Messages::log()) avisou = avisou || m.text == k.mensagem;
        EXPECT_TRUE(avisou);
        EXPECT_EQ(le(k.contagem), "1");
    }
    F_PesquisaGlobal5 = nullptr;
}
