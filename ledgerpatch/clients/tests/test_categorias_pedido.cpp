// The order categories of a client and of a sales agent through their dialogs, which share one
// form: the search offers what the owner has not linked yet, the chosen category is stored with
// its default mark, and a second link to it is refused; another workstation reads the rows.
#include <QApplication>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "framework/C_PesquisaGlobal5.h"
#include "framework/tests/ModalHelpers.h"
#include "ledgerpatch/clients/U_Entidade2_ClienteCateg.h"
#include "ledgerpatch/agents/U_Entidade2_Representante.h"
#include "ledgerpatch/agents/U_Entidade2_RepresentanteCateg.h"
#include "ledgerpatch/clients/tests/ClienteFixture.h"
#include "platform/ui/Dispatch.h"

namespace {

using Dialogo = std::function<void(entidade::TDetalheRegistro5&)>;

class CategoriasPedido : public ClienteBase {
public:
    // `age` in the category dialog of client 601 (entity 1005), opened by "Adiciona".
    void doCliente(const Dialogo& age) {
        EXPECT_TRUE(comCliente(1005, [&](TF_Entidade2_Cliente& c) {
            // The clerk's clicks on the preferences tab and its categories page.
            c.PageControl1->setCurrentWidget(c.tsPreferencias);
            c.PgCtrl_Preferencias->setCurrentWidget(c.TabSheet3);
            QApplication::processEvents();
            naJanela<TF_Entidade2_ClienteCateg>([&] { c.B_AdicionaCategoria->Click(); },
                                                [&](TF_Entidade2_ClienteCateg& d) { age(d); });
        }));
    }
    // The same for agent 20 (entity 1009).
    void doAgente(const Dialogo& age) {
        Detalhe x(1009, false);
        F_Entidade2_Representante = new TF_Entidade2_Representante(nullptr, x.d);
        TF_Entidade2_Representante* w = F_Entidade2_Representante;
        w->Show();
        QApplication::processEvents();
        bool veio = false;
        modal::Watch m([&](QWidget* janela) {
            auto* d = qobject_cast<TF_Entidade2_RepresentanteCateg*>(janela);
            if (!d) return;
            veio = true;
            age(*d);
            if (d->isVisible()) d->Close();
        });
        w->Categoria(false);
        EXPECT_TRUE(veio);
        if (w->qryRepresentante.State() != db::dsBrowse && w->qryRepresentante.Active()) w->qryRepresentante.Cancel();
        w->qryRepresentante.CancelUpdates();
        w->OnClose = nullptr;
        w->Free();
    }

protected:
    // The codes the dialog's search offers; the one given is chosen (none: cancelled).
    static std::vector<std::string> pesquisa(entidade::TDetalheRegistro5& d, int escolha) {
        std::vector<std::string> oferecidas;
        modal::Watch p([&](QWidget* janela) {
            auto* s = qobject_cast<TF_PesquisaGlobal5*>(janela);
            ASSERT_NE(s, nullptr);
            for (s->Query.First(); !s->Query.Eof(); s->Query.Next()) oferecidas.push_back(s->Query.Fields(0).AsString());
            if (escolha && s->Query.Locate("Código", db::Value(escolha)))
                s->B_OK->Click();
            else
                s->B_Cancela->Click();
        });
        d.findChild<ui::TSpeedButton*>(QStringLiteral("psqCategoria"))->Click();
        EXPECT_TRUE(p.fired());
        return oferecidas;
    }
    static bool oferece(const std::vector<std::string>& codigos, const char* codigo) {
        return std::find(codigos.begin(), codigos.end(), codigo) != codigos.end();
    }
};

}  // namespace

TEST_F(CategoriasPedido, ChosenCategoryIsStoredWithItsDefaultAndASecondLinkIsRefused) {
    struct Caso {
        const char* dono;
        void (CategoriasPedido::*abre)(const Dialogo&);
        const char* tabela;
        const char* chave;   // the owner's column
        const char* codigo;  // the owner
        const char* padrao;  // the default's column
        const char* recusa;  // part of what the refusal of a second link says
    };
    const Caso casos[] = {
        {"cliente", &CategoriasPedido::doCliente, "MERIX_VEN.CATEGORIA_PEDIDO_CLIENTE", "CODIGO_CLIENTE", "601",
         "\"DEFAULT\"", "Registro já cadastrado."},
        {"agente", &CategoriasPedido::doAgente, "MERIX_VEN.CATEGORIA_PEDIDO_REPRESENTANTE", "CODIGO_REPRESENTANTE", "20",
         "PADRAO", "Categoria já cadastrada para o agente!"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.dono);
        const std::string doDono = std::string(" FROM ") + caso.tabela + " WHERE " + caso.chave + " = " + caso.codigo;
        const std::string daCategoria2 = doDono + " AND SEQUENCIAL_CATEGORIA_PEDIDO = 2";
        // The owner has category 1 only.
        conn->exec("DELETE" + doDono);
        conn->exec(std::string("INSERT INTO ") + caso.tabela + " (SEQUENCIAL_CATEGORIA_PEDIDO, " + caso.chave +
                   ") VALUES (1, " + caso.codigo + ")");
        // Category 2 chosen by the search, marked as the default.
        std::string descricao;
        (this->*caso.abre)([&](entidade::TDetalheRegistro5& d) {
            const auto oferecidas = pesquisa(d, 2);
            EXPECT_FALSE(oferece(oferecidas, "1"));  // linked already
            EXPECT_FALSE(oferece(oferecidas, "3"));  // inactive
            EXPECT_TRUE(oferece(oferecidas, "2"));
            descricao = d.Dados()->FieldByName("DESCRICAO").AsString();
            d.findChild<ui::TDBCheckBox*>(QStringLiteral("ckDefault"))->click();
            d.B_Grava->Click();
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_EQ(descricao, "Bonificação");
        EXPECT_EQ(naOutra("SELECT COUNT(*)" + daCategoria2), "1");
        EXPECT_EQ(naOutra(std::string("SELECT ") + caso.padrao + daCategoria2), "1");
        // Linked now, category 2 is no longer offered; typed in, it is refused and the dialog stays.
        std::string recusa;
        (this->*caso.abre)([&](entidade::TDetalheRegistro5& d) {
            EXPECT_FALSE(oferece(pesquisa(d, 0), "2"));
            d.Dados()->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").AsInteger(2);
            ui::Messages::clearLog();
            std::string erro;
            fechaErro(erro);
            d.B_Grava->Click();
            QApplication::processEvents();
            recusa = erro.empty() ? ultimaMensagem() : erro;
            EXPECT_TRUE(d.isVisible());
            ui::Messages::answer(ui::IDNO);
        });
        EXPECT_NE(recusa.find(caso.recusa), std::string::npos) << recusa;
        EXPECT_EQ(naOutra("SELECT COUNT(*)" + daCategoria2), "1");
        EXPECT_EQ(naOutra(std::string("SELECT ") + caso.padrao + daCategoria2), "1");
    }
}
