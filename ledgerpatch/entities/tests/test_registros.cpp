// The small registries of the entity registration: postal codes, units of measure, price-table
// types, each a list with its detail window over the demo database.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

#include "ledgerpatch/entities/tests/EntidadesFixture.h"
#include "ledgerpatch/entities/U_CepCadastro.h"
#include "ledgerpatch/entities/U_CepCadastroDetalhe.h"
#include "ledgerpatch/entities/U_Tipo_Tabela.h"
#include "ledgerpatch/entities/U_Tipo_Tabela_Detalhe.h"
#include "ledgerpatch/entities/U_Unidade_Medida.h"
#include "ledgerpatch/entities/U_Unidade_Medida_Detalhe.h"

namespace {

using Registros = EntidadesBase;

// Shows `janela` through its show step without a modal loop and frees it at the end.
template <class T>
struct Aberta {
    // Takes ownership of a window made with new; the caller must not free it. The events are
    // processed here so that the show step has run before the test touches the list.
    explicit Aberta(T* w) : w(w) {
        w->Show();
        QApplication::processEvents();
    }
    // Also runs when a failed ASSERT leaves the test early, so the window does not live on into
    // the next test.
    ~Aberta() { w->Free(); }
    T* w;
};

// Runs `abre` (a detail window's modal operation) with `age` acting on the detail once it is up.
// A refused save leaves the detail open: it is closed without saving.
void comDetalhe(const std::function<void()>& abre, const std::function<void(fw::TDetalheBase&)>& age) {
    // Set up before abre runs, because abre returns only after the detail has closed. An ASSERT
    // that fails in here ends just this callback, not the test around it.
    modal::Watch w([age](QWidget* janela) {
        auto* d = dynamic_cast<fw::TDetalheBase*>(janela);
        ASSERT_NE(d, nullptr);
        age(*d);
        // A save that went through has already closed the detail. If it is still up, the queued
        // mrNo answers the question asked on leaving, so the edits are dropped and abre can
        // return.
        if (d->isVisible()) {
            ui::Messages::answer(ui::mrNo);
            d->B_Sair->Click();
        }
    });
    abre();
}

// Three passes over the same list: a new unit, a unit refused because another one holds its CT-e
// unit, and the holder itself saved again.
TEST_F(Registros, UnitCodeUpperCasedDecimalByDefaultAndOneUnitPerCTeUnit) {
    Aberta<TF_Unidade_Medida> l(new TF_Unidade_Medida());
    // The list and its detail share this query, so a field set here is the field the detail window
    // shows and saves.
    db::Query& q = l.w->Query1;
    comDetalhe([&] { l.w->B_NovoClick(); },
               [&](fw::TDetalheBase& d) {
                   EXPECT_EQ(q.FieldByName("FATOR").AsString(), "D");
                   // Typed in lower case on purpose: the row is looked up below as 'LT', which
                   // finds nothing unless the code was upper-cased on the way in.
                   q.FieldByName("CODIGO_UNIDADE_MEDIDA").AsString("lt");
                   q.FieldByName("DESCRICAO").AsString("LITRO");
                   d.B_Grava->Click();
               });
    EXPECT_EQ(valor("SELECT FATOR FROM MERIX_MAT.UNIDADE_MEDIDA WHERE CODIGO_UNIDADE_MEDIDA = 'LT'"), "D");

    // TON may not take the CT-e unit of KG; KG keeps its own.
    ASSERT_TRUE(q.Locate("CODIGO_UNIDADE_MEDIDA", db::Value(std::string("TON"))));
    comDetalhe([&] { l.w->B_AlteraClick(); },
               [&](fw::TDetalheBase& d) {
                   // An existing row has to be put into edit mode before a field is assigned; a
                   // new one is already being inserted when B_NovoClick opens the detail.
                   q.Edit();
                   // "01" belongs to KG, so this save must be refused. comDetalhe then closes the
                   // window without saving, and TON still has "02" in the table.
                   q.FieldByName("UNIDADE_MEDIDA_CTE").AsString("01");
                   // Emptied so that the message read after the click can only come from this
                   // save.
                   ui::Messages::clearLog();
                   d.B_Grava->Click();
                   EXPECT_EQ(ultimaMensagem(),
                             "Operação Não Permitida! A Unidade de Medida \"KG-QUILOGRAMA\" já está vinculada a esta "
                             "Unidade de Medida CTe.\r\nSomente é permitido vincular a Unidade de Medida de CTe a "
                             "apenas uma Unidade de Medida!");
               });
    EXPECT_EQ(valor("SELECT UNIDADE_MEDIDA_CTE FROM MERIX_MAT.UNIDADE_MEDIDA WHERE CODIGO_UNIDADE_MEDIDA = 'TON'"), "02");
    // KG holds "01" itself, so the check for a unit already taken must leave out the row being
    // saved, or no linked unit could be changed again.
    ASSERT_TRUE(q.Locate("CODIGO_UNIDADE_MEDIDA", db::Value(std::string("KG"))));
    comDetalhe([&] { l.w->B_AlteraClick(); },
               [&](fw::TDetalheBase& d) {
                   q.Edit();
                   q.FieldByName("DESCRICAO").AsString("QUILO");
                   d.B_Grava->Click();
               });
    EXPECT_EQ(valor("SELECT DESCRICAO FROM MERIX_MAT.UNIDADE_MEDIDA WHERE CODIGO_UNIDADE_MEDIDA = 'KG'"), "QUILO");
}

// The known code comes first: "04" fills in "LITROS", and "99" must then remove both that
// description and the code. In the opposite order a description left over from the earlier code
// would go unnoticed.
TEST_F(Registros, UnknownCTeUnitIsClearedWithAWarning) {
    Aberta<TF_Unidade_Medida> l(new TF_Unidade_Medida());
    db::Query& q = l.w->Query1;
    ASSERT_TRUE(q.Locate("CODIGO_UNIDADE_MEDIDA", db::Value(std::string("CX"))));
    comDetalhe([&] { l.w->B_AlteraClick(); },
               [&](fw::TDetalheBase& d) {
                   // comDetalhe only vouches for the common base class; that it is this window
                   // follows from the list whose B_AlteraClick opened it.
                   auto& det = static_cast<TF_Unidade_Medida_Detalhe&>(d);
                   q.Edit();
                   for (auto [codigo, descricao] : {std::pair{"04", "LITROS"}, std::pair{"99", ""}}) {
                       q.FieldByName("UNIDADE_MEDIDA_CTE").AsString(codigo);
                       // Called directly, in place of moving the focus out of the edit.
                       det.DBUnidMedCteExit();
                       EXPECT_EQ(q.FieldByName("DESCRICAO_UNIDADE_CTE").AsString(), descricao) << codigo;
                   }
                   EXPECT_TRUE(q.FieldByName("UNIDADE_MEDIDA_CTE").IsNull());
                   EXPECT_EQ(ultimaMensagem(), "ATENÇÃO! Unidade Medida não localizada, por favor verifique!");
               });
}

TEST_F(Registros, PriceTableTypeDefaultsAndGridFlagsAfterSaving) {
    Aberta<TF_Tipo_Tabela> l(new TF_Tipo_Tabela());
    db::Query& q = l.w->Q_Tipo_Tabela;
    comDetalhe([&] { l.w->B_NovoClick(); },
               [&](fw::TDetalheBase& d) {
                   auto& det = static_cast<TF_Tipo_Tabela_Detalhe&>(d);
                   // What a new type starts with: two boxes ticked, three clear, before any field
                   // is touched.
                   EXPECT_TRUE(det.ckbTabelaVenda->isChecked());
                   EXPECT_TRUE(det.DBCheckBox3->isChecked());
                   EXPECT_FALSE(det.DBCheckBox1->isChecked());
                   EXPECT_FALSE(det.chk_tabelaCusto->isChecked());
                   EXPECT_FALSE(det.ckbCampanhaVenda->isChecked());
                   q.FieldByName("DESCRICAO").AsString("TABELA PROMOCIONAL");
                   // The opposite of the default, so that the "Não" in the list proves that the
                   // flag comes from the saved value.
                   q.FieldByName("TABELA_VENDA").AsInteger(0);
                   d.B_Grava->Click();
               });
    // Read without a Locate: after the save the list stands on the new row, with its Sim/Não texts
    // already worked out.
    EXPECT_EQ(q.FieldByName("VENDA").AsString(), "Não");
    EXPECT_EQ(q.FieldByName("ALTERACAO").AsString(), "Sim");
    EXPECT_EQ(valor("SELECT TABELA_VENDA FROM MERIX_VEN.TIPO_TABELA WHERE DESCRICAO = 'TABELA PROMOCIONAL'"), "0");

    // The approval band is not edited here and stays as it was.
    ASSERT_TRUE(q.Locate("ID_TIPO_TABELA", db::Value(int64_t(2))));
    // Only the description is changed, so a save that also wrote fields the window does not show
    // would alter ID_TIPO_ALCADA.
    comDetalhe([&] { l.w->B_AlteraClick(); },
               [&](fw::TDetalheBase& d) {
                   q.Edit();
                   q.FieldByName("DESCRICAO").AsString("CUSTO INDUSTRIAL");
                   d.B_Grava->Click();
               });
    EXPECT_EQ(valor("SELECT ID_TIPO_ALCADA FROM MERIX_VEN.TIPO_TABELA WHERE ID_TIPO_TABELA = 2"), "1");
}

TEST_F(Registros, PostalCodeCityTextFollowsTheCityCode) {
    conn->exec("INSERT INTO MERIX_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF) VALUES (10, 10, 'LAJEADO', 'RS')");
    conn->exec("INSERT INTO MERIX_FIN.CEP (CEP, LOGRADOURO, CODIGO_CIDADE) VALUES ('95900-970', 'RUA A', 10)");
    Aberta<TF_CepCadastro> l(new TF_CepCadastro());
    db::Query& q = l.w->Q_Cep;
    comDetalhe([&] { l.w->B_NovoClick(); },
               [&](fw::TDetalheBase& d) {
                   auto& det = static_cast<TF_CepCadastroDetalhe&>(d);
                   q.FieldByName("CEP").AsString("95901-000");
                   q.FieldByName("LOGRADOURO").AsString("RUA B");
                   // The unknown city 77 must give an empty text. City 10 comes last because the
                   // save that follows stores whatever code the loop left behind.
                   for (auto [codigo, cidade] : {std::pair{77, ""}, std::pair{10, "LAJEADO"}}) {
                       q.FieldByName("CODIGO_CIDADE").AsInteger(codigo);
                       det.DBEdit3Exit();
                       EXPECT_EQ(q.FieldByName("CIDADE").AsString(), cidade) << codigo;
                   }
                   d.B_Grava->Click();
               });
    EXPECT_EQ(valor("SELECT CODIGO_CIDADE FROM MERIX_FIN.CEP WHERE CEP = '95901-000'"), "10");
    // A postal code without a city is listed with an empty city.
    conn->exec("INSERT INTO MERIX_FIN.CEP (CEP, LOGRADOURO) VALUES ('95902-000', 'RUA C')");
    // The row was inserted straight into the table, so the open query does not hold it until it is
    // reopened. If the list dropped postal codes without a city, the Locate below would fail.
    q.Close();
    q.Open();
    ASSERT_TRUE(q.Locate("CEP", db::Value(std::string("95902-000"))));
    EXPECT_TRUE(q.FieldByName("CIDADE").IsNull());
}

// A code's search button stands right of its edit on the edit's row, beside the row's caption;
// the text it finds lies under the edit.
TEST_F(Registros, SearchButtonBesideItsEditAndTheFoundTextUnderIt) {
    Aberta<TF_CepCadastro> l(new TF_CepCadastro());
    // The checks run in a callback that a failed ASSERT ends early; this flag shows that they were
    // reached and completed.
    bool visto = false;
    comDetalhe([&] { l.w->B_NovoClick(); },
               [&](fw::TDetalheBase& d) {
                   auto& det = static_cast<TF_CepCadastroDetalhe&>(d);
                   QApplication::processEvents();
                   // Gives each control's rectangle in the coordinates of the detail window, as
                   // positions relative to different parents could not be compared.
                   auto caixa = [&](QWidget* w) { return QRect(w->mapTo(&d, QPoint(0, 0)), w->size()); };
                   const QRect edit = caixa(det.DBEdit3), botao = caixa(det.b_cep), texto = caixa(det.DBText1);
                   ASSERT_TRUE(det.b_cep->isVisible());
                   EXPECT_GE(botao.left(), edit.right()) << "right of the edit";
                   // QRect::right() is left + width - 1. An edit starting at 100 and 80 wide has
                   // its right at 179, so a button starting at 185 is 6 away and passes.
                   EXPECT_LE(botao.left() - edit.right(), 12) << "next to it";
                   // Together with the next check this asks for a vertical overlap, not equal
                   // tops, so controls of different heights can still share a row.
                   EXPECT_LT(botao.top(), edit.bottom());
                   EXPECT_GT(botao.bottom(), edit.top()) << "on the edit's row";
                   EXPECT_GE(texto.top(), edit.bottom()) << "the text under the edit";
                   EXPECT_EQ(texto.left(), edit.left());
                   QWidget* rotulo = nullptr;
                   // The caption has no member to reach it by, so it is found by its text;
                   // changing that text makes the ASSERT below fail.
                   for (auto* w : det.findChildren<QLabel*>())
                       if (w->text() == QStringLiteral("Cidade")) rotulo = w;
                   ASSERT_NE(rotulo, nullptr);
                   const QRect r = caixa(rotulo);
                   EXPECT_LT(r.right(), edit.left()) << "the caption left of the edit";
                   EXPECT_LT(r.top(), edit.bottom());
                   EXPECT_GT(r.bottom(), edit.top()) << "on the edit's row";
                   visto = true;
               });
    EXPECT_TRUE(visto);
}

// Carla is given the form with the LOAD action and nothing more: the list opens, the new button is
// disabled, and the edit button offers viewing instead of changing.
TEST_F(Registros, PostalCodeListWithoutTheRightToInsert) {
    conn->exec("INSERT INTO MERIX.MENU (ID_MENU, FORM, DESCRICAO) VALUES (60, 'F_CepCadastro', 'Cep')");
    conn->exec("INSERT INTO MERIX.SECURITY (ID_SECURITY, USUARIO, ID_MENU, ACTION) VALUES (60, 'CARLA', 60, 'LOAD')");
    // Connected after the rows are inserted, so that the rights are in place both for her session
    // and for the window.
    entra(kCarla);
    Aberta<TF_CepCadastro> l(new TF_CepCadastro());
    EXPECT_FALSE(l.w->B_Novo->isEnabled());
    EXPECT_EQ(l.w->B_Altera->text().toStdString(), "&Visualiza");
}

}  // namespace
