#pragma once
// A small registry of units over a fixture table, with browse and detail windows built on the
// base windows, and users whose rights on the registry differ.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <functional>
#include <string>

#include "erpdb/Erpdb.h"
#include "framework/C_DetailGrid2.h"
#include "framework/C_DetailGrid5.h"
#include "framework/C_EntryGrid2.h"
#include "framework/C_EntryGrid5.h"
#include "framework/C_FiltroGlobal.h"
#include "framework/C_FiltroGlobal2.h"
#include "framework/U_Erro.h"
#include "framework/tests/FrameworkTest.h"
#include "framework/tests/ModalHelpers.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"

// The test running now, told apart from a later run of the same test (--gtest_repeat) by when it
// started; outside a test both are empty.
struct TesteCorrente {
    const ::testing::TestInfo* teste = nullptr;
    ::testing::TimeInMillis inicio = 0;
    static TesteCorrente agora() {
        const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
        return {t, t ? t->result()->start_timestamp() : 0};
    }
    bool operator==(const TesteCorrente&) const = default;
};

// Runs `act` with the modal window on top once one is up (and `aceita` takes it); gives up after
// a few seconds without one. The watch ends with the test that made it: `act` usually holds
// references into that test, and a later test's window must not run it.
inline void quandoModal(std::function<void(QWidget*)> act, std::function<bool(QWidget*)> aceita = {}, int resta = 5000,
                        TesteCorrente dono = TesteCorrente::agora()) {
    QTimer::singleShot(1, qApp, [act, aceita, resta, dono] {
        if (!(TesteCorrente::agora() == dono)) return;
        QWidget* w = QApplication::activeModalWidget();
        if (w && (!aceita || aceita(w))) return act(w);
        if (resta > 0) quandoModal(act, aceita, resta - 1, dono);
    });
}

inline const char* const kSelectUnidade =
    "SELECT CODIGO, DESCRICAO FROM MERIX_VEN.TESTE_UNIDADE";

inline void ligaUpdateUnidade(db::UpdateSQL& u) {
    u.InsertSQL.setText("INSERT INTO MERIX_VEN.TESTE_UNIDADE (CODIGO, DESCRICAO) VALUES (:CODIGO, :DESCRICAO)");
    u.ModifySQL.setText(
        "UPDATE MERIX_VEN.TESTE_UNIDADE SET CODIGO = :CODIGO, DESCRICAO = :DESCRICAO WHERE CODIGO = :OLD_CODIGO");
    u.DeleteSQL.setText("DELETE FROM MERIX_VEN.TESTE_UNIDADE WHERE CODIGO = :OLD_CODIGO");
}

// The detail window of a unit (fifth generation).
class TF_DetUnidade5 : public TF_DetailGrid5 {
public:
    TF_DetUnidade5() : TF_DetailGrid5(nullptr, "F_DetUnidade") {
        DS = new ui::TDataSource("DS", this);
        E_Codigo = ui::component<ui::TDBEdit>(ClientArea, "E_Codigo");
        E_Descricao = ui::component<ui::TDBEdit>(ClientArea, "E_Descricao");
        Itens = ui::component<ui::DBGrid>(ClientArea, "Itens");
        Itens->ReadOnly = false;
        for (QWidget* w : {static_cast<QWidget*>(E_Codigo), static_cast<QWidget*>(E_Descricao),
                           static_cast<QWidget*>(Itens)})
            ClientLayout->addWidget(w);
        E_Codigo->setDataSource(DS);
        E_Codigo->setDataField("CODIGO");
        E_Descricao->setDataSource(DS);
        E_Descricao->setDataField("DESCRICAO");
        FirstTabField = E_Codigo;
    }
    void FormShow() override {
        TF_DetailGrid5::FormShow();
        ++shows;
        DS->setDataSet(MainTable);
    }
    ui::TDataSource* DS;
    ui::TDBEdit* E_Codigo;
    ui::TDBEdit* E_Descricao;
    ui::DBGrid* Itens;
    int shows = 0;
};

class TF_DetUnidade2 : public TF_DetailGrid2 {
public:
    TF_DetUnidade2() : TF_DetailGrid2(nullptr, "F_DetUnidade2") {
        DS = new ui::TDataSource("DS", this);
        E_Descricao = ui::component<ui::TDBEdit>(ClientArea, "E_Descricao");
        ClientLayout->addWidget(E_Descricao);
        E_Descricao->setDataSource(DS);
        E_Descricao->setDataField("DESCRICAO");
    }
    void FormShow() override {
        TF_DetailGrid2::FormShow();
        DS->setDataSet(MainTable);
    }
    ui::TDataSource* DS;
    ui::TDBEdit* E_Descricao;
};

// The browse window of the units (fifth generation); New, Change and Delete go through the
// detail window.
class TF_CadUnidade5 : public TF_EntryGrid5 {
public:
    TF_CadUnidade5() : TF_EntryGrid5(nullptr, "F_CadUnidade") {
        setCaption(QStringLiteral("Unidades"));
        MainTable.SQL.Add(kSelectUnidade);
        MainTable.SQL.Add("/* Clausula WHERE */");
        MainTable.SQL.Add("/* Clausula ORDER BY */");
        MainTable.SQL.Add("ORDER BY CODIGO");
        ligaUpdateUnidade(UPD_MainTable);
        DBGrid1 = ui::component<ui::DBGrid>(ClientArea, "DBGrid1");
        ClientLayout->addWidget(DBGrid1);
        DBGrid1->setDataSource(DS_MainTable);
        DBGrid1->OnTitleClick = [this](const ui::TColumn& c) { CliqueTitulo(*DBGrid1, c); };
        Grid = DBGrid1;
    }
    void B_NovoClick() override {
        TF_DetUnidade5 d;
        d.NovoRegistro(MainTable);
    }
    void B_AlteraClick() override {
        TF_EntryGrid5::B_AlteraClick();
        TF_DetUnidade5 d;
        d.AlteraRegistro(MainTable);
    }
    void B_ExcluiClick() override {
        TF_EntryGrid5::B_ExcluiClick();
        TF_DetUnidade5 d;
        d.ExcluiRegistro(MainTable, true, 0);
    }
    ui::DBGrid* DBGrid1;
};

// The same registry in the second generation: the descendant owns its query.
class TF_CadUnidade2 : public TF_EntryGrid2 {
public:
    TF_CadUnidade2() : TF_EntryGrid2(nullptr, "F_CadUnidade") {
        setCaption(QStringLiteral("Unidades"));
        Q.Name = "Q";
        Q.SQL.Add(kSelectUnidade);
        Q.CachedUpdates = true;
        ligaUpdateUnidade(Upd);
        Q.UpdateObject = &Upd;
        Q.AfterOpen = [this](db::Dataset&) { ++aberturas; };
        DS = new ui::TDataSource("DS", this, &Q);
        DBGrid1 = ui::component<ui::DBGrid>(ClientArea, "DBGrid1");
        ClientLayout->addWidget(DBGrid1);
        DBGrid1->setDataSource(DS);
        MainTable = &Q;
        Grid = DBGrid1;
    }
    ~TF_CadUnidade2() override { Q.Close(); }
    db::Query Q;
    db::UpdateSQL Upd;
    ui::TDataSource* DS;
    ui::DBGrid* DBGrid1;
    int aberturas = 0;
};

struct Usuario {
    const char* nome;
    const char* senha;
};
inline constexpr Usuario kAna{"ANA", "ana2024demo"};      // every right
inline constexpr Usuario kBruno{"BRUNO", "bruno2024demo"};  // no delete
inline constexpr Usuario kCarla{"CARLA", "carla2024demo"};  // look only

class BasesTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        conn->exec(
            "CREATE TABLE MERIX_VEN.TESTE_UNIDADE (CODIGO NUMBER(5) NOT NULL, DESCRICAO VARCHAR2(40), "
            "CONSTRAINT PK_TESTE_UNIDADE PRIMARY KEY (CODIGO), "
            "CONSTRAINT CK_TESTE_UNIDADE_CODIGO CHECK (CODIGO > 0))");
        conn->exec("INSERT INTO MERIX_VEN.TESTE_UNIDADE VALUES (1, 'QUILO')");
        conn->exec("INSERT INTO MERIX_VEN.TESTE_UNIDADE VALUES (2, 'CAIXA')");
        conn->exec("INSERT INTO MERIX_VEN.TESTE_UNIDADE VALUES (3, 'D''AVILA')");
        conn->exec("INSERT INTO MERIX.MENU (ID_MENU, FORM, DESCRICAO) VALUES (50, 'f_cadunidade', 'Unidades')");
        conn->exec("INSERT INTO MERIX.SECURITY (ID_SECURITY, USUARIO, ID_MENU, ACTION) VALUES (50, 'ANA', 50, 'ALL')");
        conn->exec(
            "INSERT INTO MERIX.SECURITY (ID_SECURITY, USUARIO, ID_MENU, ACTION) VALUES (51, 'BRUNO', 50, 'LOAD,INSERT,UPDATE')");
        conn->exec("INSERT INTO MERIX.SECURITY (ID_SECURITY, USUARIO, ID_MENU, ACTION) VALUES (52, 'CARLA', 50, 'LOAD,FILTER')");
        conn->exec(
            "INSERT INTO MERIX.MENSAGEM_ERRO (ID_MENSAGEM_ERRO, NOME_CONSTRAINT, MENSAGEM) "
            "VALUES (500, 'PK_TESTE_UNIDADE', 'Já existe uma unidade com este código.')");
        conn->exec(
            "INSERT INTO MERIX.MENSAGEM_ERRO (ID_MENSAGEM_ERRO, NOME_CONSTRAINT, MENSAGEM) "
            "VALUES (501, 'CK_TESTE_UNIDADE_CODIGO', 'O código da unidade deve ser positivo.')");
        entra(kAna);
        F_Erro = new TF_Erro();
        ui::Application::instance().setExceptionHandler(&TF_Erro::TranslateGlobal);
    }
    void TearDown() override {
        ui::Application::instance().setExceptionHandler({});
        delete F_Erro;
        F_Erro = nullptr;
        user.reset();
        FrameworkTest::TearDown();
    }
    // The library's database works as `u` from now on.
    void entra(const Usuario& u) {
        user = erpdb::open(path(), u.nome, u.senha);
        dm->Database1.attach(user);
    }
    std::string valor(const std::string& sql) {
        auto cur = conn->execute(sql);
        if (!cur->next()) return "<none>";
        db::Value v = cur->value(0);
        return v.isNull() ? "<null>" : v.asString();
    }
    // Closes the error window when it comes up and keeps the text it showed.
    void fechaErro(std::string& texto) {
        quandoModal(
            [&texto](QWidget*) {
                texto = F_Erro->Memo1->Text();
                F_Erro->SpeedButton1->Click();
            },
            [](QWidget* w) { return w == F_Erro; });
    }
    std::shared_ptr<db::Connection> user;
};
