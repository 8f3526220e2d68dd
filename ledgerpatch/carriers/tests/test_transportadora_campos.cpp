// The carrier's freight fields as a clerk meets them: the purchase transport receipt switch that
// wants a debit method before its fields open, and the template and payable codes that warn and
// lose their name when no row has them. Driven through the controls; the save read back by
// another workstation.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <string>

#include "framework/tests/Caminhada.h"
#include "ledgerpatch/carriers/tests/TransportadoraFixture.h"

namespace {

class TransportadoraCampos : public TransportadoraBase {};

// Empties an edit as the clerk does: click, select all, delete.
void apaga(QWidget* edit) {
    walk::clica(edit);
    walk::tecla(Qt::Key_A, Qt::ControlModifier);
    walk::tecla(Qt::Key_Delete);
}

// What the switch refuses unticks it again, leaves its fields shut and the focus on the method.
TEST_F(TransportadoraCampos, TheTransportReceiptSwitchRefusesAMissingOrNonDebitMethod) {
    JanelaTransportadora j(1008);
    TF_Entidade2_Transportadora* t = j.t;
    ASSERT_TRUE(walk::abreAba(t->PageControl1, "Frete Compra"));
    struct Caso {
        const char* nome;
        const char* metodo;  // typed into the method edit; "" empties it
        const char* mensagem;
    };
    const std::string debito =
        "O método de cálculo tem que estar configurado para espécie de comissão de operação \"Débito\" e \"Gerar Título\"!";
    const Caso casos[] = {
        {"no method", "", "Defina um método de cálculo!"},
        {"a credit method", "2", debito.c_str()},
        {"a method without a commission species", "3", debito.c_str()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (*c.metodo) {
            walk::preenche(t->DBEdit2, c.metodo);
        } else {
            apaga(t->DBEdit2);
            walk::tab();
        }
        ui::Messages::clearLog();
        walk::marca(t->DBCheckBox1);
        EXPECT_FALSE(t->DBCheckBox1->isChecked());
        EXPECT_EQ(j.f("GERA_CTRC").AsString(), "0");
        EXPECT_EQ(ultimaMensagem(), c.mensagem);
        EXPECT_EQ(walk::foco(), t->DBEdit2);
        for (QWidget* w : std::initializer_list<QWidget*>{t->DBEdit3, t->DBEdit4, t->DBEdit5, t->DBEdit6, t->DBEdit7,
                                                          t->b_categoria, t->b_natureza_de, t->b_natureza_fe})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    }
}

// A debit method that raises titles opens the fields; what is typed in them is stored.
TEST_F(TransportadoraCampos, TheTransportReceiptSwitchOpensItsFieldsForADebitMethodAndTheSaveStoresThem) {
    JanelaTransportadora j(1008);
    TF_Entidade2_Transportadora* t = j.t;
    ASSERT_TRUE(walk::abreAba(t->PageControl1, "Frete Compra"));
    walk::preenche(t->DBEdit2, "1");
    ui::Messages::clearLog();
    walk::marca(t->DBCheckBox1);
    EXPECT_TRUE(t->DBCheckBox1->isChecked());
    EXPECT_TRUE(ui::Messages::log().empty()) << ultimaMensagem();
    for (QWidget* w : std::initializer_list<QWidget*>{t->DBEdit3, t->DBEdit4, t->DBEdit5, t->DBEdit6, t->DBEdit7,
                                                      t->b_categoria, t->b_natureza_de, t->b_natureza_fe})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    walk::preenche(t->DBEdit3, "cte");
    walk::preenche(t->DBEdit4, "u");
    walk::preenche(t->DBEdit5, "1");
    walk::preenche(t->DBEdit6, "5101");
    walk::preenche(t->DBEdit7, "6101");
    ui::Messages::clearLog();
    walk::clica(t->B_Grava);
    std::string mensagens;
    for (const auto& m : ui::Messages::log()) mensagens += m.text + " | ";
    EXPECT_EQ(walk::le(walk::outraEstacao(path()),
                       "SELECT GERA_CTRC || '/' || ID_CALCULO_FRETE_COMPRA || '/' || ESPECIE || '/' || SERIE || '/' || "
                       "SEQUENCIAL_CATEGORIA_ENTRADA || '/' || NATUREZA_OPERACAO_DE || '/' || NATUREZA_OPERACAO_FE "
                       "FROM MERIX_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = 40")
                  .asString(),
              "1/1/CTE/U/1/5101/6101")
        << mensagens;
}

// Each code left with a value no row has: its warning, its name cleared, the edit keeps the focus;
// a known code then shows its name.
TEST_F(TransportadoraCampos, ACodeNoRowHasWarnsAndClearsItsNameAndAKnownOneShowsIt) {
    JanelaTransportadora j(1008);
    TF_Entidade2_Transportadora* t = j.t;
    struct Caso {
        const char* nome;
        const char* aba;  // the inner tab of "Frete Venda"
        ui::TDBEdit* TF_Entidade2_Transportadora::*edit;
        const char* descricao;
        const char* desconhecido;
        const char* mensagem;
        const char* conhecido;
        const char* nomeConhecido;
    };
    const Caso casos[] = {
        {"template of another process", "Frete", &TF_Entidade2_Transportadora::edtAutoTextoTransp, "DESCRICAO_AUTO_TEXTO", "2",
         "ATENÇÃO! Auto Texto não localizado. Por favor verifique.", "1", "AVISO DE CARGA"},
        {"local company", "Subcontratação", &TF_Entidade2_Transportadora::dbeEmpresaLocalPag, "DESCRICAO_LOCAL_PAGAR", "77",
         "ATENÇÃO! Empresa Local não localizada, por favor verifique!", "1", "Frigorífico Vale do Taquari Ltda"},
        {"title species", "Subcontratação", &TF_Entidade2_Transportadora::dbeEspecieTituloPag, "DESCRICAO_ESPECIE_TITULO", "ZZ",
         "ATENÇÃO! Espécie do Título não localizada, por favor verifique!", "CF", "CARTA FRETE"},
        {"payable account", "Subcontratação", &TF_Entidade2_Transportadora::dbeContaContabilPag, "DESCRICAO_EMPENHO", "9999",
         "ATENÇÃO! Conta Contábil não localizada, por favor verifique!", "2101", "FRETES A PAGAR"},
    };
    ASSERT_TRUE(walk::abreAba(t->PageControl1, "Frete Venda"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(walk::abreAba(t->PageControl2, QString::fromUtf8(c.aba)));
        QWidget* e = t->*c.edit;
        ui::Messages::clearLog();
        walk::preenche(e, c.desconhecido);
        EXPECT_EQ(ultimaMensagem(), c.mensagem);
        EXPECT_TRUE(j.f(c.descricao).IsNull() || j.f(c.descricao).AsString().empty());
        EXPECT_EQ(walk::foco(), e);
        ui::Messages::clearLog();
        walk::preenche(e, c.conhecido);
        EXPECT_TRUE(ui::Messages::log().empty()) << ultimaMensagem();
        EXPECT_EQ(j.f(c.descricao).AsString(), c.nomeConhecido);
    }
}

}  // namespace
