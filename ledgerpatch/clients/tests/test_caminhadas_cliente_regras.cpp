// The client window's own rules walked as a clerk meets them: a registration type the clerk was
// not given, the head office's CNPJ typed with and without the right to change it, the point-of-sale
// page that only a company with the module sees, and what another workstation reads afterwards.
#include <QApplication>

#include <functional>
#include <string>

#include "framework/tests/Caminhada.h"
#include "framework/tests/ModalHelpers.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente_Proprietario.h"
#include "ledgerpatch/clients/tests/ClienteFixture.h"
#include "platform/ui/Application.h"

namespace {

class CaminhadaClienteRegras : public ClienteBase {
protected:
    using Passos = std::function<void(C&)>;
    // Client 601 (entity 1005) opened from its entity with "Cliente" and "Detalhe", `passos` walked
    // in it; a window still up afterwards is left without saving. True when "Grava" closed it.
    bool caminha(const Passos& passos) {
        Detalhe x(1005, false);
        walk::marca(x.d->rbCliente);
        bool veio = false, fechou = false;
        modal::Watch janela([&](QWidget* j) {
            auto* c = qobject_cast<C*>(j);
            if (!c) return;
            veio = true;
            passos(*c);
            fechou = !c->isVisible();
            if (c->isVisible()) {
                if (c->Editando()) c->qryCliente.Cancel();
                c->qryCliente.CancelUpdates();
                c->setModalResult(ui::mrCancel);
            }
        });
        walk::clica(x.d->bbEditTipoEntidade);
        EXPECT_TRUE(veio);
        return fechou;
    }
    static std::string mensagens() {
        std::string t;
        for (const auto& m : ui::Messages::log()) t += m.text + " | ";
        return t;
    }
    std::string le(const std::string& sql) {
        const db::Value v = walk::le(walk::outraEstacao(path()), sql);
        return v.isNull() ? std::string("<null>") : v.asString();
    }
};

}  // namespace

// The clerk may give a client only the registration types assigned to her (ANA holds 1 and 2):
// another one typed is told and the client is stored with the type it had, the rest of the change
// kept; a code that names no type stores nothing.
TEST_F(CaminhadaClienteRegras, ARegistrationTypeIsStoredOnlyWhenTheClerkHoldsIt) {
    struct Caso {
        const char* nome;
        const char* tipo;       // typed into "Tipo Cadastro"
        bool grava;             // "Grava" stores and closes
        const char* mensagem;   // shown on the way (nullptr: none)
        const char* guardado;   // ID_TIPO_CADASTRO || '/' || CONTATO read afterwards
    };
    const std::string leitura =
        "SELECT NVL(TO_CHAR(ID_TIPO_CADASTRO), '-') || '/' || NVL(CONTATO, '-') FROM MERIX_FIN.CLIENTE "
        "WHERE CODIGO_CLIENTE = 601";
    const std::string antes = le(leitura);
    ASSERT_EQ(antes.substr(0, 2), "1/");
    const std::string contatoAntes = antes.substr(2);
    const Caso casos[] = {
        {"a type not assigned to the clerk", "3", true, "Você não possui Permissão para Alterar o Tipo Cadastro!",
         "1/COMPRAS TIPO 3"},
        {"a type that does not exist", "9", false, "Tipo Cadastro não encontrado!", nullptr},
        {"a type the clerk holds", "2", true, nullptr, "2/COMPRAS TIPO 2"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        const std::string guardadoAntes = le(leitura);
        ui::Messages::clearLog();
        const bool fechou = caminha([&](C& c) {
            walk::abreAba(c.PageControl1, "Dados pessoais");
            walk::preenche(c.dbeContato, QStringLiteral("COMPRAS TIPO ") + k.tipo);
            walk::preenche(c.DBEdit20, k.tipo);
            walk::clica(c.B_Grava);
            if (!k.grava) {
                EXPECT_TRUE(c.isVisible());
                EXPECT_EQ(c.PageControl1->currentWidget(), c.tsDadosPessoais);
            }
        });
        EXPECT_EQ(fechou, k.grava) << mensagens();
        if (k.mensagem) {
            ASSERT_FALSE(ui::Messages::log().empty());
            EXPECT_EQ(ui::Messages::log().front().text, k.mensagem) << mensagens();
        } else {
            EXPECT_TRUE(ui::Messages::log().empty()) << mensagens();
        }
        EXPECT_EQ(le(leitura), k.guardado ? std::string(k.guardado) : guardadoAntes);
    }
}

// The head office's CNPJ is the clerk's to type only with the right of her entity setup; typed, it
// is checked before anything is stored.
TEST_F(CaminhadaClienteRegras, TheHeadOfficeCnpjIsTypedOnlyWithTheRightAndCheckedBeforeTheSave) {
    struct Caso {
        const char* nome;
        int direito;            // ALTERA_CNPJ_MATRIZ of ANA's client setup
        const char* digitado;   // keys typed into "CNPJ da Matriz"
        bool grava;
        const char* mensagem;
        const char* guardado;   // CGC_MATRIZ read afterwards
    };
    const std::string leitura = "SELECT NVL(CGC_MATRIZ, '-') FROM MERIX_FIN.CLIENTE WHERE CODIGO_CLIENTE = 601";
    const Caso casos[] = {
        {"without the right the edit takes no key", 0, "45723174000110", true, nullptr, "-"},
        {"the placeholder CNPJ is refused", 1, "99999999999999", false, "CNPJ Matriz inválido! ", "-"},
        {"a CNPJ whose check digits are wrong is refused", 1, "45723174000111", false, "CNPJ Matriz inválido! ", "-"},
        {"a valid CNPJ is stored", 1, "45723174000110", true, nullptr, "45.723.174/0001-10"},
    };
    ASSERT_EQ(le(leitura), "-");
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        conn->exec("UPDATE MERIX_VEN.ITEM_SETUP_ENTIDADE SET ALTERA_CNPJ_MATRIZ = " + std::to_string(k.direito) +
                   " WHERE ID_SETUP_ENTIDADE = 1 AND ID_TIPO_ENTIDADE IN (SELECT ID_TIPO_ENTIDADE FROM "
                   "MERIX_VEN.TIPO_ENTIDADE WHERE CODIGO_TIPO_ENTIDADE = 1)");
        ui::Messages::clearLog();
        const bool fechou = caminha([&](C& c) {
            EXPECT_EQ(c.dbeCNPJMatriz->ReadOnly, k.direito == 0);
            walk::preenche(c.dbeCNPJMatriz, k.digitado);
            if (k.direito == 0) {
                EXPECT_TRUE(f(c, "CGC_MATRIZ").IsNull());
            }
            // Something of the client changes, so "Grava" has a change to store.
            walk::preenche(c.dbeCargoContato, QStringLiteral("GERENTE"));
            walk::clica(c.B_Grava);
            if (!k.grava) {
                EXPECT_TRUE(c.Editando());
            }
        });
        EXPECT_EQ(fechou, k.grava) << mensagens();
        if (k.mensagem) {
            ASSERT_FALSE(ui::Messages::log().empty());
            EXPECT_EQ(ui::Messages::log().front().text, k.mensagem);
        } else {
            EXPECT_TRUE(ui::Messages::log().empty()) << mensagens();
        }
        EXPECT_EQ(le(leitura), k.guardado);
    }
}

// The point-of-sale page shows only where the point-of-sale module has a company set up.
TEST_F(CaminhadaClienteRegras, ThePointOfSalePageShowsOnlyWithTheModuleSetUp) {
    for (bool modulo : {true, false}) {
        SCOPED_TRACE(modulo ? "module set up" : "no module");
        if (!modulo) conn->exec("DELETE FROM MERIX_PDV.PARAMETRO_EMPRESA");
        caminha([&](C& c) {
            EXPECT_EQ(c.PageControl1->isTabVisible(c.PageControl1->indexOf(c.tabECF)), modulo);
            EXPECT_EQ(walk::abreAba(c.PageControl1, "ECF"), modulo);
        });
    }
}

// The head office's CNPJ that "Grava" refuses is refused on every way the client is stored: the
// close question answered "Sim" and a list that stores the client before its own row.
TEST_F(CaminhadaClienteRegras, AnInvalidHeadOfficeCnpjIsRefusedOnEveryWayTheClientIsStored) {
    struct Caso {
        const char* nome;
        std::function<void(C&)> grava;
    };
    bool donoAbriu = false;
    const Caso casos[] = {
        {"the close question answered Sim",
         [](C& c) {
             ui::Messages::answer(ui::IDYES);  // "Deseja gravar os dados?"
             walk::clica(c.B_Sair);
         }},
        {"an owner added",
         [&](C& c) {
             walk::Modal dono([&](QWidget* w) {
                 auto* d = qobject_cast<TF_Entidade2_Cliente_Proprietario*>(w);
                 if (!d) return;
                 donoAbriu = true;
                 d->setModalResult(ui::mrCancel);
             });
             walk::clica(c.B_ADICIONA2);
         }},
    };
    conn->exec("UPDATE MERIX_VEN.ITEM_SETUP_ENTIDADE SET ALTERA_CNPJ_MATRIZ = 1 WHERE ID_SETUP_ENTIDADE = 1 AND "
               "ID_TIPO_ENTIDADE IN (SELECT ID_TIPO_ENTIDADE FROM MERIX_VEN.TIPO_ENTIDADE WHERE CODIGO_TIPO_ENTIDADE = 1)");
    const std::string leitura =
        "SELECT NVL(CGC_MATRIZ, '-') || '/' || NVL(CARGO_CONTATO, '-') FROM MERIX_FIN.CLIENTE WHERE CODIGO_CLIENTE = 601";
    const std::string antes = le(leitura);
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        ui::Messages::clearLog();
        donoAbriu = false;
        caminha([&](C& c) {
            walk::preenche(c.dbeCNPJMatriz, "99999999999999");
            walk::preenche(c.dbeCargoContato, QStringLiteral("COMPRADOR"));
            k.grava(c);
            EXPECT_TRUE(c.isVisible());
            EXPECT_TRUE(c.Editando());  // the clerk's change is still there to mend
        });
        bool avisou = false;
        for (const auto& m : ui::Messages::log()) avisou = avisou || m.text == "CNPJ Matriz inválido! ";
        EXPECT_TRUE(avisou) << mensagens();
        EXPECT_FALSE(donoAbriu);
        EXPECT_EQ(le(leitura), antes);
    }
}
