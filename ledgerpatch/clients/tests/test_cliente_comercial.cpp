// The client window's commercial classification: what a service type fills in, the sales
// channel it leads to, the refusals of the look-ups and the save's check of the combination.
#include <QApplication>

#include <functional>

#include "erpdb/Erpdb.h"
#include "ledgerpatch/clients/tests/ClienteFixture.h"
#include "platform/ui/Application.h"

namespace {

using C = TF_Entidade2_Cliente;

// Demo: client type 1 has channel 1 of its own and channel 2 for service type 1; type 2 has
// none of its own and channel 3 for service type 2. Service type 1's first item is floor area 3,
// staff 2, level 1, trayed; service type 2's only item is 1, 1, 2, not trayed; service type 3
// has no items. Client 601 is type 1, service type 2 with that item, channel 1.
class ClienteComercial : public ClienteBase {
protected:
    // The client window of 1005 on its commercial page (the clerk's click on the tab makes it).
    void comCliente(const std::function<void(C&)>& age) {
        ClienteBase::comCliente(1005, [&](C& c, D&) {
            c.PageControl1->setCurrentWidget(c.TabInfoComerciais);
            QApplication::processEvents();
            age(c);
        });
    }
    static db::Field& f(C& c, const char* nome) { return c.qryCliente.FieldByName(nome); }
    // Sets a code column and leaves its edit; false when the exit refused.
    static bool sai(C& c, fw::CampoCodigo& campo, const char* coluna, db::Value v) {
        if (v.isNull())
            f(c, coluna).Clear();
        else
            f(c, coluna).AsVariant(v);
        return ui::dispatch([&] { campo.Saida(); });
    }
    // The rest of the row as a save needs it: a situation and a registered charging postal code.
    static void gravavel(C& c) {
        f(c, "CODIGO_SITUACAO").AsInteger(1);
        f(c, "CEP_COBRANCA").AsString("90010-150");
    }
    static std::string texto(C& c, const char* nome) { return f(c, nome).IsNull() ? "null" : f(c, nome).AsString(); }
};

}  // namespace

TEST_F(ClienteComercial, AServiceTypeFillsItsFirstItemAndTheChannelFollowsTypeAndService) {
    struct Caso {
        const char* nome;
        int tipoCliente;
        int atendimento;  // 0: cleared
        const char* metragem;
        const char* funcionarios;
        const char* nivel;
        const char* bandejado;
        const char* canal;
        const char* descricaoCanal;
    };
    const Caso casos[] = {
        {"the type's channel for the service", 1, 1, "3", "2", "1", "1", "2", "AUTO SERVICO"},
        {"no channel for the service: the type's own", 1, 0, "null", "null", "null", "0", "1", "VAREJO TRADICIONAL"},
        {"no channel at all", 2, 1, "3", "2", "1", "1", "null", "null"},
        {"the other type's channel for its service", 2, 2, "1", "1", "2", "0", "3", "ATACADO"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        comCliente([&](C& c) {
            ui::Messages::clearLog();
            ASSERT_TRUE(sai(c, *c.TipoCliente, "CODIGO_TIPO_CLIENTE", k.tipoCliente));
            ASSERT_TRUE(sai(c, *c.TipoAtendimento, "ID_TIPO_ATENDIMENTO", k.atendimento ? db::Value(k.atendimento) : db::Value()));
            EXPECT_TRUE(ui::Messages::log().empty());
            EXPECT_EQ(texto(c, "ID_CLIENTE_METRAGEM"), k.metragem);
            EXPECT_EQ(texto(c, "ID_CLIENTE_FUNCIONARIOS"), k.funcionarios);
            EXPECT_EQ(texto(c, "ID_CLIENTE_NIVEIS"), k.nivel);
            EXPECT_EQ(texto(c, "BANDEJADO"), k.bandejado);  // clearing the service keeps it
            EXPECT_EQ(texto(c, "ID_CANAL_VENDAS"), k.canal);
            EXPECT_EQ(texto(c, "DESCRICAO_CANAL_VENDAS"), k.descricaoCanal);
            if (k.atendimento == 1) {
                EXPECT_EQ(texto(c, "DESCRICAO_CLIENTE_METRAGEM"), "ACIMA DE 200 M2");
                EXPECT_EQ(texto(c, "DESCRICAO_CLIENTE_FUNCIONARIO"), "6 A 20");
                EXPECT_EQ(texto(c, "NIVEL"), "OURO");
                EXPECT_EQ(c.txtCanal->text().toStdString(), k.canal[0] == 'n' ? "" : k.descricaoCanal);
            }
        });
    }
}

TEST_F(ClienteComercial, ALookUpRefusesWhatItCannotFindAndKeepsTheTypedCode) {
    using Campo = std::unique_ptr<fw::CampoCodigo> C::*;
    struct Caso {
        const char* nome;
        std::function<void(C&)> prepara;
        Campo campo;
        const char* coluna;
        int codigo;
        const char* mensagem;
    };
    auto semAtendimento = [](C& c) { c.qryCliente.FieldByName("ID_TIPO_ATENDIMENTO").Clear(); };
    auto nada = [](C&) {};
    const Caso casos[] = {
        {"unknown client type", nada, &C::TipoCliente, "CODIGO_TIPO_CLIENTE", 77, "Tipo Cliente não Cadastrado!"},
        {"service type without client type",
         [](C& c) { c.qryCliente.FieldByName("CODIGO_TIPO_CLIENTE").Clear(); }, &C::TipoAtendimento,
         "ID_TIPO_ATENDIMENTO", 1, "É Necessário informar o Tipo de Cliente!"},
        {"service type without items", nada, &C::TipoAtendimento, "ID_TIPO_ATENDIMENTO", 3,
         "Itens do Tipo de Atendimento não Cadastrado!"},
        {"floor area no item of the service uses", nada, &C::Metragem, "ID_CLIENTE_METRAGEM", 3,
         "Metragem Cliente não Cadastrada para este Tipo de Atendimento!"},
        {"staff size no item of the service uses", nada, &C::Funcionarios, "ID_CLIENTE_FUNCIONARIOS", 2,
         "Funcionário Cliente não Cadastrado!"},
        {"floor area without a service type", semAtendimento, &C::Metragem, "ID_CLIENTE_METRAGEM", 1,
         "É Necessário Informar o Tipo de Atendimento!"},
        {"level without a service type", semAtendimento, &C::Nivel, "ID_CLIENTE_NIVEIS", 1,
         "É Necessário Informar o Tipo de Atendimento!"},
        {"unknown level", nada, &C::Nivel, "ID_CLIENTE_NIVEIS", 9, "Níveis Cliente não Cadastrado!"},
        {"unknown size", nada, &C::Tamanho, "ID_CLIENTE_TAMANHO", 9, "Tamanho Cliente não Cadastrado!"},
        {"unknown sales public", nada, &C::Publico, "ID_PUBLICO_VENDAS", 9, "Publico Vendas não Cadastrado!"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        comCliente([&](C& c) {
            k.prepara(c);
            ui::Messages::clearLog();
            EXPECT_FALSE(sai(c, *(c.*k.campo), k.coluna, k.codigo));
            EXPECT_EQ(ultimaMensagem(), k.mensagem);
            EXPECT_EQ(texto(c, k.coluna), std::to_string(k.codigo));
        });
    }
}

TEST_F(ClienteComercial, AnUnknownClientTypeIsRefusedOnEveryExitAndOnSave) {
    comCliente([&](C& c) {
        // A code that reached the row without its exit (a paste, a stored row) is refused by the save.
        gravavel(c);
        f(c, "CODIGO_TIPO_CLIENTE").AsInteger(77);
        ui::Messages::clearLog();
        bool gravou = false;
        ui::dispatch([&] { gravou = c.GravaCliente(); });
        EXPECT_FALSE(gravou);
        EXPECT_EQ(ultimaMensagem(), "Tipo Cliente não Cadastrado!");
        EXPECT_EQ(c.PageControl1->currentWidget(), c.TabInfoComerciais);
        EXPECT_TRUE(c.Editando());
        // Not remembered while unknown: leaving the field again warns again.
        ui::Messages::clearLog();
        EXPECT_FALSE(sai(c, *c.TipoCliente, "CODIGO_TIPO_CLIENTE", 77));
        EXPECT_FALSE(sai(c, *c.TipoCliente, "CODIGO_TIPO_CLIENTE", 77));
        EXPECT_EQ(ui::Messages::log().size(), 2u);
        // A known type leaves its field quietly.
        ui::Messages::clearLog();
        EXPECT_TRUE(sai(c, *c.TipoCliente, "CODIGO_TIPO_CLIENTE", 2));
        EXPECT_EQ(texto(c, "DESCRICAO_TIPO_CLIENTE"), "MARCHANT");
        EXPECT_EQ(texto(c, "DETALHE_TIPO_CLIENTE"), "REVENDA DE CARNES");
        EXPECT_TRUE(ui::Messages::log().empty());
    });
    EXPECT_EQ(valor("SELECT CODIGO_TIPO_CLIENTE FROM MERIX_FIN.CLIENTE WHERE CODIGO_CLIENTE = 601"), "1");
}

TEST_F(ClienteComercial, ZeroEmptiesTheDescriptionAndClearsTheCodeExceptForTheSalesPublic) {
    comCliente([&](C& c) {
        ASSERT_EQ(texto(c, "DESCRICAO_PUBLICO_VENDAS"), "CLASSE C/D");
        ASSERT_EQ(texto(c, "DESCRICAO_CLIENTE_TAMANHO"), "PEQUENO");
        EXPECT_TRUE(sai(c, *c.Publico, "ID_PUBLICO_VENDAS", 0));
        EXPECT_EQ(texto(c, "ID_PUBLICO_VENDAS"), "0");
        EXPECT_EQ(texto(c, "DESCRICAO_PUBLICO_VENDAS"), "null");
        EXPECT_TRUE(sai(c, *c.Tamanho, "ID_CLIENTE_TAMANHO", 0));
        EXPECT_EQ(texto(c, "ID_CLIENTE_TAMANHO"), "null");
        EXPECT_EQ(texto(c, "DESCRICAO_CLIENTE_TAMANHO"), "null");
        // Clearing the client type takes its channel with it.
        EXPECT_TRUE(sai(c, *c.TipoCliente, "CODIGO_TIPO_CLIENTE", 0));
        EXPECT_EQ(texto(c, "ID_CANAL_VENDAS"), "null");
        EXPECT_EQ(texto(c, "SEQUENCIAL_TIPO_CLIENTE"), "null");
    });
}

TEST_F(ClienteComercial, WithTheCheckOnTheSaveRefusesACombinationNoItemAllowsAndStoresOneThatFits) {
    conn->exec("UPDATE MERIX_VEN.PARAMETROS SET OBRIG_INF_ADIC_PRE_CADASTRO = 1");
    struct Caso {
        const char* nome;
        std::function<void(C&)> prepara;
        const char* mensagem;  // nullptr: stored
    };
    const Caso casos[] = {
        {"trayed where the item is not", [](C& c) { c.qryCliente.FieldByName("BANDEJADO").AsInteger(1); },
         "Dados da Aba \"Informações Comerciais\" não Conferem!\nVerifique o Cadastro de Tipo de Atendimento."},
        {"an empty level counts as 0", [](C& c) { c.qryCliente.FieldByName("ID_CLIENTE_NIVEIS").Clear(); },
         "Dados da Aba \"Informações Comerciais\" não Conferem!\nVerifique o Cadastro de Tipo de Atendimento."},
        {"no channel", [](C& c) { c.qryCliente.FieldByName("ID_CANAL_VENDAS").Clear(); },
         "Canal de Vendas não localizado para o Tipo de Cliente e Tipo de Atendimento, Verifique o Cadastro Tipo "
         "Cliente!"},
        {"the service type's second item, chosen by hand",
         [](C& c) {
             ASSERT_TRUE(sai(c, *c.TipoAtendimento, "ID_TIPO_ATENDIMENTO", 1));
             ASSERT_TRUE(sai(c, *c.Metragem, "ID_CLIENTE_METRAGEM", 2));
             ASSERT_TRUE(sai(c, *c.Nivel, "ID_CLIENTE_NIVEIS", 2));
         },
         nullptr},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        comCliente([&](C& c) {
            gravavel(c);
            k.prepara(c);
            ui::Messages::clearLog();
            bool gravou = false;
            ui::dispatch([&] { gravou = c.GravaCliente(); });
            EXPECT_EQ(gravou, k.mensagem == nullptr);
            if (k.mensagem) {
                EXPECT_EQ(ultimaMensagem(), k.mensagem);
                EXPECT_EQ(c.PageControl1->currentWidget(), c.TabInfoComerciais);
            }
        });
        // What the other workstation reads.
        auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
        auto r = outra->execute(
            "SELECT ID_TIPO_ATENDIMENTO, ID_CLIENTE_METRAGEM, ID_CLIENTE_NIVEIS, ID_CANAL_VENDAS, BANDEJADO "
            "FROM MERIX_FIN.CLIENTE WHERE CODIGO_CLIENTE = 601");
        ASSERT_TRUE(r->next());
        if (k.mensagem) {
            EXPECT_EQ(r->value(0).asInt(), 2);
            EXPECT_EQ(r->value(1).asInt(), 1);
            EXPECT_EQ(r->value(3).asInt(), 1);
        } else {
            EXPECT_EQ(r->value(0).asInt(), 1);
            EXPECT_EQ(r->value(1).asInt(), 2);
            EXPECT_EQ(r->value(2).asInt(), 2);
            EXPECT_EQ(r->value(3).asInt(), 2);
            EXPECT_EQ(r->value(4).asInt(), 1);
        }
    }
}

TEST_F(ClienteComercial, AChangedClientTypeIsStoredWithItsKeyAndReadBackWithItsDescription) {
    comCliente([&](C& c) {
        EXPECT_EQ(texto(c, "DESCRICAO_TIPO_CLIENTE"), "VAREJO");
        EXPECT_EQ(c.txtCanal->text().toStdString(), "VAREJO TRADICIONAL");
        gravavel(c);
        ASSERT_TRUE(sai(c, *c.TipoCliente, "CODIGO_TIPO_CLIENTE", 2));
        bool gravou = false;
        ui::dispatch([&] { gravou = c.GravaCliente(); });
        EXPECT_TRUE(gravou);
    });
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    auto r = outra->execute(
        "SELECT CODIGO_TIPO_CLIENTE, SEQUENCIAL_TIPO_CLIENTE, ID_CANAL_VENDAS FROM MERIX_FIN.CLIENTE WHERE CODIGO_CLIENTE = 601");
    ASSERT_TRUE(r->next());
    EXPECT_EQ(r->value(0).asInt(), 2);
    EXPECT_EQ(r->value(1).asInt(), 2);
    EXPECT_EQ(r->value(2).asInt(), 3);  // type 2 with the client's service type 2
    comCliente([&](C& c) { EXPECT_EQ(texto(c, "DESCRICAO_TIPO_CLIENTE"), "MARCHANT"); });
}
