// The client and sales-agent windows walked as a clerk walks them: opened from the entity's
// detail with its kind and "Detalhe", fields typed, "Grava" pressed, and what was stored read by
// another workstation.
#include <QApplication>
#include <QRadioButton>

#include <functional>
#include <string>

#include "framework/U_SEFAZ.h"
#include "framework/tests/Caminhada.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente.h"
#include "ledgerpatch/agents/U_Entidade2_Representante.h"
#include "ledgerpatch/JanelasTipos.h"
#include "ledgerpatch/entities/tests/EntidadesFixture.h"

namespace {

class CaminhadaClienteAgente : public EntidadesBase {
protected:
    void SetUp() override {
        EntidadesBase::SetUp();
        entidade::RegistraJanelasTipos();
    }
};

// One walk: the entity, the kind chosen on its detail, what the clerk does in the kind's window
// (which closes it), and what the other workstation reads afterwards.
struct Caminhada {
    const char* nome;
    double entidade;
    bool cliente;  // else the sales agent
    std::function<void(QWidget*)> passos;
    const char* leitura;
    const char* esperado;
};

}  // namespace

TEST_F(CaminhadaClienteAgente, ANewAndAStoredRecordOfEachKindAreTypedSavedAndReadByAnotherWorkstation) {
    using C = TF_Entidade2_Cliente;
    using R = TF_Entidade2_Representante;
    const Caminhada caminhadas[] = {
        {"stored client 1005 (code 601) changed", 1005, true,
         [](QWidget* j) {
             auto& c = *qobject_cast<C*>(j);
             walk::abreAba(c.PageControl1, "Dados pessoais");
             walk::preenche(c.dbeContato, "MARIA DA EXPEDICAO");
             walk::clica(c.B_Grava);
         },
         "SELECT CONTATO FROM MERIX_FIN.CLIENTE WHERE CODIGO_CLIENTE = 601", "MARIA DA EXPEDICAO"},
        {"new client of entity 1019", 1019, true,
         [](QWidget* j) {
             auto& c = *qobject_cast<C*>(j);
             walk::preenche(c.DBESITUACAO, "2");
             walk::preenche(c.dbeContato, "JOAO COMPRAS");
             walk::clica(c.B_Grava);
         },
         "SELECT CONTATO || '/' || SEQUENCIAL_SITUACAO_CLIENTE FROM MERIX_FIN.CLIENTE WHERE CODIGO_CLIENTE = 1019",
         "JOAO COMPRAS/2"},
        {"stored agent 20 changed", 1009, false,
         [](QWidget* j) {
             auto& r = *qobject_cast<R*>(j);
             walk::abreAba(r.PageControl1, "Preferências");
             walk::preenche(r.DBEdit6, "15");
             walk::clica(r.B_Grava);
         },
         "SELECT PERCENTUAL_LIMITE_PEDIDO FROM MERIX_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 20", "15"},
        {"new agent of entity 1003", 1003, false,
         [](QWidget* j) {
             auto& r = *qobject_cast<R*>(j);
             walk::abreAba(r.PageControl1, "Preferências");
             walk::preenche(r.dbeSenhaPocket, "4321");
             walk::clica(r.B_Grava);
         },
         "SELECT CODIGO_REPRESENTANTE || '/' || SENHA_POCKET || '/' || PERCENTUAL_LIMITE_PEDIDO "
         "FROM MERIX_FIN.REPRESENTANTE WHERE ID_ENTIDADE = 1003",
         "1003/4321/20"},
    };
    for (const Caminhada& k : caminhadas) {
        SCOPED_TRACE(k.nome);
        Detalhe x(k.entidade, false);
        if (k.cliente) {
            // The registry's answer for a new legal person is at hand (the demo has no registry).
            TEntidade e;
            x.d->PegaDadosEntidade(e);
            x.d->Sefaz()->XMLCadastro.CNPJ = e.CGC;
            x.d->Sefaz()->XMLCadastro.SituacaoCadastro = "1";
            x.d->Sefaz()->XMLCadastro.XML = "<retConsCad/>";
        }
        QRadioButton* tipo = k.cliente ? x.d->rbCliente : x.d->rbRepresentante;
        ASSERT_TRUE(tipo->isEnabled());
        walk::marca(tipo);
        ASSERT_TRUE(tipo->isChecked());
        ui::Messages::clearLog();
        bool veio = false, fechou = false;
        modal::Watch janela([&](QWidget* j) {
            if (!(k.cliente ? qobject_cast<C*>(j) != nullptr : qobject_cast<R*>(j) != nullptr)) return;
            veio = true;
            k.passos(j);
            fechou = !j->isVisible();
            if (j->isVisible()) qobject_cast<ui::TForm*>(j)->setModalResult(ui::mrCancel);
        });
        walk::clica(x.d->bbEditTipoEntidade);
        ASSERT_TRUE(veio);
        std::string mensagens;
        for (const auto& m : ui::Messages::log()) mensagens += m.text + " | ";
        EXPECT_TRUE(fechou) << mensagens;  // "Grava" stored and closed the window
        const db::Value lido = walk::le(walk::outraEstacao(path()), k.leitura);
        EXPECT_EQ(lido.isNull() ? std::string("<null>") : lido.asString(), k.esperado) << mensagens;
    }
}
