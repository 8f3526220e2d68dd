// The entity list and the entity detail window over the demo database.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <set>

#include "erpdb/Erpdb.h"
#include "framework/U_Erro.h"
#include "framework/LibraryFrame.h"
#include "framework/U_Login_Confirmacao.h"
#include "framework/U_SEFAZ.h"
#include "ledgerpatch/entities/tests/EntidadesFixture.h"
#include "framework/tests/ModalHelpers.h"
#include "ledgerpatch/entities/U_Entidade2.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"
#include "ledgerpatch/entities/U_Pesquisa_Entidade2.h"
#include "platform/ui/Messages.h"

namespace {

// Adds to the base seeding what a save in the detail window needs: a registered city and postal
// code, and the state registration check switched off. Tests that only read the list share the
// same setup.
class Entidades : public EntidadesBase {
protected:
    // The base step comes first because the statements below need its connection. Both inserts are
    // guarded by NOT EXISTS, so they do nothing when the demo already holds the row, and the city
    // goes in before the postal code that refers to it by 4314902.
    void SetUp() override {
        BasesTest::SetUp();
        // Postal codes of the fixture's addresses (kept as the demo holds them); the registry checks
        // are not what these tests look at.
        conn->exec("INSERT INTO MERIX_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF) SELECT 4314902, 4314902, 'PORTO ALEGRE', 'RS' FROM DUAL"
                   " WHERE NOT EXISTS (SELECT 1 FROM MERIX_FIN.CIDADE WHERE ID_CIDADE = 4314902)");
        conn->exec("INSERT INTO MERIX_FIN.CEP (CEP, LOGRADOURO, CODIGO_CIDADE, BAIRRO) SELECT '90010-150', 'RUA DOS ANDRADAS', 4314902, 'CENTRO' FROM DUAL"
                   " WHERE NOT EXISTS (SELECT 1 FROM MERIX_FIN.CEP WHERE CEP = '90010-150')");
        // There is no WHERE clause, so each configuration row is changed. A test that wants this
        // check active has to turn it on itself after SetUp.
        conn->exec("UPDATE MERIX.CONFIG_MERIX SET VALIDAR_INSCRICAO_ESTADUAL = 0");
    }
    // Walks the query from the first row and leaves it at the end, so a test that needs a current
    // row afterwards must call Locate. Being a set, the result hides an entity listed twice; the
    // tests compare which entities appear, not their order.
    static std::set<int64_t> ids(db::Query& q) {
        std::set<int64_t> r;
        for (q.First(); !q.Eof(); q.Next()) r.insert(q.FieldByName("ID_ENTIDADE").AsInteger());
        return r;
    }
};

// The list, shown through its show step (as the export does) without a modal loop.
struct Lista {
    // The window is kept in the global F_Entidade2 as well as in w, so two Lista objects must not
    // be alive at once: the second would replace the global and the first window would not be
    // freed here. Events are processed so that work queued by Show is done before a test looks at
    // the window.
    Lista() {
        F_Entidade2 = new TF_Entidade2();
        w = F_Entidade2;
        w->Show();
        QApplication::processEvents();
    }
    ~Lista() {
        // The global is tested rather than w, because the window can be freed elsewhere, which
        // resets the global to null, as the modal test at the end expects. w would then still hold
        // the old address.
        if (F_Entidade2) F_Entidade2->Free();
    }
    TF_Entidade2* w;
};

TEST_F(Entidades, ListFiltersByKindAndState) {
    Lista l;
    TF_Entidade2& w = *l.w;
    EXPECT_TRUE(w.ckTodas->isChecked());
    // The cooperative member kind is deactivated: no box, but "Todas" includes it.
    EXPECT_FALSE(w.CheckBox8->isVisibleTo(&w));
    EXPECT_TRUE(w.CheckBox2->isVisibleTo(&w));
    // Counted from the table instead of written as a number, so the test holds when the demo gains
    // entities. The same count is expected again once the last kind is unticked.
    const size_t ativas = std::stoul(valor("SELECT COUNT(*) FROM MERIX_VEN.ENTIDADE WHERE ATIVA = 1"));
    std::set<int64_t> todas = ids(w.qryEntidades);
    EXPECT_EQ(todas.size(), ativas);
    EXPECT_TRUE(todas.count(1012));  // cooperative member
    EXPECT_TRUE(todas.count(1019));  // no kind at all
    EXPECT_FALSE(todas.count(1014));  // inactive

    w.CheckBox2->setChecked(true);  // Cliente
    EXPECT_FALSE(w.ckTodas->isChecked());
    // No search is clicked between the tick and this read, so changing the box must refilter the
    // list by itself.
    std::set<int64_t> clientes = ids(w.qryEntidades);
    EXPECT_TRUE(clientes.count(1001));
    EXPECT_TRUE(clientes.count(1005));   // client and supplier
    EXPECT_TRUE(clientes.count(1019));   // entities without a kind are always listed
    EXPECT_FALSE(clientes.count(1004));  // supplier only
    EXPECT_FALSE(clientes.count(1012));  // only a hidden kind, not ticked

    w.CheckBox2->setChecked(false);  // the last kind unticked: "Todas" again
    EXPECT_TRUE(w.ckTodas->isChecked());
    EXPECT_EQ(ids(w.qryEntidades).size(), ativas);

    // Item 1 lists the inactive entities. All kinds are in effect at this point, so the result is
    // exactly the two inactive ones, 1014 among them, which the first list had to leave out.
    w.cxRGAtivas->setItemIndex(1);
    EXPECT_EQ(ids(w.qryEntidades), (std::set<int64_t>{1014, 1015}));
}

// The employee code shown is the highest one of the entity's employee rows that carry no
// dismissal date, whatever their order of codes and dismissals.
TEST_F(Entidades, ListShowsTheHighestCodeOfTheEntitysCurrentEmployeeRows) {
    struct Linha {
        int codigo;
        int64_t entidade;
        bool demitido;
    };
    // These rows join the employee rows the demo already has. Entity 1007 gets 150 current and 250
    // dismissed and must still show the demo's 200: 250 is higher but dismissed, 150 is current
    // but lower. Entity 1013 gets 230, which must win over its other current row. TO_DATE carries
    // its own format, so the date does not depend on session settings.
    for (const Linha& f : {Linha{150, 1007, false}, Linha{250, 1007, true}, Linha{240, 1002, true},
                           Linha{230, 1013, false}})
        conn->exec("INSERT INTO MERIX_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, CODIGO_EMPRESA, ID_ENTIDADE, NOME, DATA_DEMISSAO) "
                   "VALUES (" + std::to_string(f.codigo) + ", 1, " + std::to_string(f.entidade) + ", 'TESTE', " +
                   (f.demitido ? "TO_DATE('01/03/2024', 'DD/MM/YYYY')" : "NULL") + ")");
    Lista l;
    db::Query& q = l.w->qryEntidades;
    struct Caso {
        const char* nome;
        int64_t entidade;
        int codigo;  // 0: none
    };
    const Caso casos[] = {
        {"a dismissed row above the current ones", 1007, 200},
        {"only dismissed rows", 1002, 0},
        {"two current rows", 1013, 230},
        {"no employee row", 1001, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The field read below belongs to the current row, so a failed Locate must end the test;
        // otherwise the check would read some other entity's code.
        ASSERT_TRUE(q.Locate("ID_ENTIDADE", db::Value(c.entidade)));
        db::Field& codigo = q.FieldByName("CODIGO_FUNCIONARIO");
        // Zero in the table stands for a null field. An entity with no current employee row must
        // give NULL, and a real 0 in the column would fail here.
        if (c.codigo == 0)
            EXPECT_TRUE(codigo.IsNull());
        else
            EXPECT_EQ(codigo.AsInteger(), c.codigo);
    }
}

TEST_F(Entidades, ListSearchBindsTheValueAndKeepsFieldAndOperatorToTheLists) {
    Lista l;
    TF_Entidade2& w = *l.w;
    struct Caso {
        const char* nome;
        int campo;     // item of the field chooser
        int operador;  // item of the operator chooser
        const char* texto;
        // A pointer to member, so the table can name the radio button to tick; it is applied to
        // the open window with w.*c.caixa in the loop.
        QRadioButton* TF_Entidade2::*caixa;
        std::set<int64_t> esperado;
    };
    // Items 1, 2 and 3 of the operator chooser are starts with, ends with and equal. The value "
    // pereira " matches 1011 only if the blanks are trimmed and case is ignored, while "super"
    // under RadioIdentico finds nothing although "SUPER" finds 1001. The quoted values must reach
    // the database as plain text: d'avila finds its entity and the OR 1=1 text finds none.
    const Caso casos[] = {
        {"quote in the value", 1, 0, "d'avila", &TF_Entidade2::RadioMaiuscula, {1005}},
        {"ends with, typed in lower case", 1, 2, "  pereira ", &TF_Entidade2::RadioMaiuscula, {1011}},
        {"starts with", 1, 1, "SUPER", &TF_Entidade2::RadioMaiuscula, {1001}},
        {"identical case misses", 1, 1, "super", &TF_Entidade2::RadioIdentico, {}},
        {"equal code", 0, 3, "1010", &TF_Entidade2::RadioIdentico, {1010}},
        {"quote and comment cannot escape", 1, 0, "x' OR 1=1 --", &TF_Entidade2::RadioMaiuscula, {}},
    };
    // One window serves all cases, so each sets the field, operator, case mode and text again;
    // leaving one out would let the previous case leak into the next.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        w.ComboBox1->setItemIndex(c.campo);
        w.ComboBox2->setItemIndex(c.operador);
        (w.*c.caixa)->setChecked(true);
        w.Word_Search->setText(c.texto);
        w.B_PesquisaClick();
        EXPECT_EQ(ids(w.qryEntidades), c.esperado);
    }
    // Empty text lifts the search condition but not the filter on active entities, so the count to
    // match is that of the active ones rather than the whole table.
    w.Word_Search->setText("");
    w.B_PesquisaClick();
    EXPECT_EQ(ids(w.qryEntidades).size(), std::stoul(valor("SELECT COUNT(*) FROM MERIX_VEN.ENTIDADE WHERE ATIVA = 1")));
}

// Enter typed in the search box runs the search, and the box keeps the focus for the next one.
TEST_F(Entidades, EnterInTheSearchBoxSearches) {
    Lista l;
    TF_Entidade2& w = *l.w;
    w.ComboBox1->setItemIndex(1);
    w.ComboBox2->setItemIndex(1);
    w.RadioMaiuscula->setChecked(true);
    // Qt reports a focus widget only while one of the application's windows is active, so the
    // window is activated before the focus is set. Without it focusWidget() could be null and the
    // key events would have no target.
    modal::activate(&w);
    w.Word_Search->setFocus();
    QApplication::processEvents();
    // The keys go to whichever widget holds the focus, as real typing would, rather than straight
    // to Word_Search. A focus that landed elsewhere would therefore make the search fail.
    QTest::keyClicks(QApplication::focusWidget(), "super");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(ids(w.qryEntidades), (std::set<int64_t>{1001}));
    EXPECT_EQ(QApplication::focusWidget(), w.Word_Search);
}

TEST_F(Entidades, ListOrderingIsKeptByARefreshAndDroppedByASearch) {
    Lista l;
    TF_Entidade2& w = *l.w;
    // Requires more than two rows because an empty or one-row list counts as sorted and would
    // prove nothing. It moves the query to its end, which does not disturb the checks that follow.
    auto emOrdem = [&] {
        std::vector<std::string> nomes;
        for (w.qryEntidades.First(); !w.qryEntidades.Eof(); w.qryEntidades.Next())
            nomes.push_back(w.qryEntidades.FieldByName("NOME").AsString());
        return nomes.size() > 2 && std::is_sorted(nomes.begin(), nomes.end());
    };
    EXPECT_FALSE(emOrdem());  // the demo's entities are not stored by name
    w.OrdenaPor("NOME");
    EXPECT_TRUE(emOrdem());
    w.CheckBox2->setChecked(true);  // a refresh
    EXPECT_TRUE(emOrdem());
    w.Word_Search->setText("LTDA");
    w.B_PesquisaClick();
    // The opening quote is part of the text looked for, so this matches an ordering by a quoted
    // column name. It is the stronger of the two checks, since emOrdem is also false when the
    // search leaves two rows or fewer.
    EXPECT_EQ(w.qryEntidades.SQL.Text().find("ORDER BY \""), std::string::npos);
    EXPECT_FALSE(emOrdem());
}

TEST_F(Entidades, ListRightsFollowTheUsersActions) {
    struct Caso {
        Usuario u;
        bool novo, exclui;
        const char* altera;
        bool preCadastro;
    };
    // One user per level of rights. kBruno may add and change but not delete, and kCarla may only
    // look, which shows in the caption turning from "&Altera" to "&Visualiza" instead of in a
    // disabled button.
    for (const Caso& c : {Caso{kAna, true, true, "&Altera", true}, Caso{kBruno, true, false, "&Altera", false},
                          Caso{kCarla, false, false, "&Visualiza", false}}) {
        SCOPED_TRACE(c.u.nome);
        // The user signs in before the list is created, so the buttons are set up with that user's
        // rights. The list is freed at the end of each round, before the next user signs in.
        entra(c.u);
        Lista l;
        EXPECT_EQ(l.w->B_Novo->isEnabled(), c.novo);
        EXPECT_EQ(l.w->B_Exclui->isEnabled(), c.exclui);
        EXPECT_EQ(l.w->B_Altera->text().toStdString(), c.altera);
        EXPECT_EQ(l.w->B_PreCadastro->isEnabled(), c.preCadastro);
    }
}

TEST_F(Entidades, ListDeleteRefusesAReferencedEntityAndKeepsIt) {
    Lista l;
    TF_Entidade2& w = *l.w;
    ASSERT_TRUE(w.qryEntidades.Locate("ID_ENTIDADE", db::Value(int64_t(1001))));
    // The reply is set before the click because the question is asked inside B_ExcluiClick. Even
    // with Yes given, the referenced entity has to survive.
    ui::Messages::answer(ui::IDYES);
    w.B_ExcluiClick();
    EXPECT_EQ(ultimaMensagem(),
              "A entidade \"SUPERMERCADO BOA CARNE LTDA\" não pode ser excluída porque está relacionada a outras "
              "informações no sistema.");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_VEN.ENTIDADE WHERE ID_ENTIDADE = 1001"), "1");

    // Entity 1019 has no kind and can be deleted. Answering No must leave its row in the table,
    // and the current row stays on it, so the second click needs no new Locate. After Yes it must
    // be gone from both the table and the open list.
    ASSERT_TRUE(w.qryEntidades.Locate("ID_ENTIDADE", db::Value(int64_t(1019))));
    ui::Messages::answer(ui::IDNO);
    w.B_ExcluiClick();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_VEN.ENTIDADE WHERE ID_ENTIDADE = 1019"), "1");
    ui::Messages::answer(ui::IDYES);
    w.B_ExcluiClick();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_VEN.ENTIDADE WHERE ID_ENTIDADE = 1019"), "0");
    EXPECT_FALSE(ids(w.qryEntidades).count(1019));
}


TEST_F(Entidades, NewEntityTakesTheSequenceAsIdentifierAndCode) {
    // Identifier 0 with true opens the window on a new record. The other tests pass an existing
    // identifier with false and must call Edit() before they change a field.
    Detalhe x(0, true);
    EXPECT_EQ(x.d->qryEntidade.State(), db::dsInsert);
    // Read before anything is saved: the number is taken from the sequence when the record is
    // opened, and the code starts out equal to it. The later checks look the saved row up by this
    // value.
    const int64_t id = x.f("ID_ENTIDADE").AsInteger();
    EXPECT_EQ(x.f("CODIGO_ENTIDADE").AsInteger(), id);
    EXPECT_GE(id, 5000);
    EXPECT_EQ(x.f("ATIVA").AsInteger(), 1);
    EXPECT_EQ(x.f("APROVACAO").AsString(), "S");
    EXPECT_EQ(x.f("TIPO_ENTIDADE").AsString(), "J");
    EXPECT_EQ(x.f("USUARIO").AsString(), "ANA");
    preencheValida(x);
    EXPECT_TRUE(x.d->GravaEntidade());
    const std::string where = " FROM MERIX_VEN.ENTIDADE WHERE ID_ENTIDADE = " + std::to_string(id);
    EXPECT_EQ(valor("SELECT CODIGO_ENTIDADE" + where), std::to_string(id));
    EXPECT_EQ(valor("SELECT ID_PAIS" + where), "1");  // Brazil, from the company's country
    // CGC_CPF keeps the bare digits, while CPF_CNPJ holds the document with its punctuation:
    // 45.723.174/0001-10 is stored here as 45723174000110.
    EXPECT_EQ(valor("SELECT CGC_CPF" + where), "45723174000110");
    EXPECT_EQ(valor("SELECT TIPO_PESSOA" + where), "J");
}

TEST_F(Entidades, DocumentPostalCodeAndStateEditsFollowThePersonFormsMasks) {
    Detalhe x(0, true);
    struct Caso {
        const char* forma;
        const char* digitado;
        const char* documento;
    };
    for (const Caso& c : {Caso{"J", "45723174000110", "45.723.174/0001-10"}, Caso{"F", "24681357928", "246.813.579-28"}}) {
        x.f("TIPO_ENTIDADE").AsString(c.forma);
        // Run after the field is set, so that the handler picks the mask for the new person form.
        // Changing the field alone is not relied on to change the mask.
        x.d->dbrgFormaJuridicaClick();
        ui::TDBEdit* e = x.d->dbeCPF_CNPJ;
        // Inserting into a masked edit starts at the cursor and steps over the separators, so
        // typing has to begin at position 0. The digits 24681357928 then become 246.813.579-28,
        // and UpdateRecord moves the text from the edit into the field.
        e->setCursorPosition(0);
        e->insert(QString::fromLatin1(c.digitado));
        e->UpdateRecord();
        EXPECT_EQ(x.f("CPF_CNPJ").AsString(), c.documento) << c.forma;
    }
    x.d->dbeCEP->setCursorPosition(0);
    x.d->dbeCEP->insert(QStringLiteral("90010150"));
    x.d->dbeCEP->UpdateRecord();
    EXPECT_EQ(x.f("CEP").AsString(), "90010-150");
    x.d->dbeUF->setCursorPosition(0);
    x.d->dbeUF->insert(QStringLiteral("rs"));
    x.d->dbeUF->UpdateRecord();
    EXPECT_EQ(x.f("UF").AsString(), "RS");
    // Abroad the document is free text.
    x.f("TIPO_ENTIDADE").AsString("E");
    x.d->dbrgFormaJuridicaClick();
    EXPECT_TRUE(x.d->dbeCPF_CNPJ->inputMask().isEmpty());
}

TEST_F(Entidades, SaveChecksRefuseInOrderWithMessageFocusAndNothingWritten) {
    struct Caso {
        const char* nome;
        // Breaks one thing in a record that is otherwise valid, so the message seen must come from
        // the check the case is about.
        std::function<void(Detalhe&)> muda;
        const char* mensagem;
        const char* foco;  // the edit focused, nullptr when not looked at
    };
    // Values are picked to fail one rule narrowly. The mobile 9988776 has seven digits, one short;
    // the fax 99999999 has the eight digits but repeats one; "R. . A" leaves two characters once
    // dots and blanks are removed. The CNPJ 45.723.174/0001-11 differs from a valid one in its
    // last check digit, which should be 0. The postal code 01001-000 is well formed but not
    // registered.
    const Caso casos[] = {
        {"short phone", [](Detalhe& x) { x.f("FONE").AsString("3333-44"); },
         "Campo Telefone, obrigatório ter no mínimo 8 dígitos!", "dbeTelefone"},
        {"repeated fax digits", [](Detalhe& x) { x.f("FAX").AsString("99999999"); }, "Número de FAX Inválido!", "dbeFAX"},
        {"short mobile", [](Detalhe& x) { x.f("CELULAR").AsString("9988776"); },
         "Campo Celular, obrigatório ter no mínimo 8 dígitos!", "DBEdit1"},
        {"no postal code", [](Detalhe& x) { x.f("CEP").Clear(); }, "CEP não encontrado!", "dbeCEP"},
        {"blank postal code", [](Detalhe& x) { x.f("CEP").AsString(" "); }, "CEP não encontrado!", "dbeCEP"},
        {"address of dots", [](Detalhe& x) { x.f("ENDERECO").AsString("R. . A"); },
         "O campo endereço deve conter mais que três caracteres, diferentes de pontos e espaços! ", "dbeEndereco"},
        {"no number", [](Detalhe& x) { x.f("NUMERO").Clear(); }, "O Campo Número não pode ser nulo! ", "DBENUMERO"},
        {"no district", [](Detalhe& x) { x.f("BAIRRO").AsString("  "); }, "O Campo Bairro não pode ser nulo! ", "dbeBairro"},
        {"no city", [](Detalhe& x) { x.f("CIDADE").Clear(); }, "O Campo Cidade não pode ser nulo! ", nullptr},
        {"no registration", [](Detalhe& x) { x.f("RG_INSCRICAO").Clear(); },
         "O campo \"RG/Inscr. Est.\" não pode ser nulo.", "dbeRG_IE"},
        {"bad CNPJ", [](Detalhe& x) { x.f("CPF_CNPJ").AsString("45.723.174/0001-11"); }, "CNPJ inválido! ", "dbeCPF_CNPJ"},
        {"the dummy CNPJ", [](Detalhe& x) { x.f("CPF_CNPJ").AsString("99.999.999/9999-99"); }, "CNPJ inválido! ", "dbeCPF_CNPJ"},
        {"person without identity card",
         [](Detalhe& x) {
             x.f("TIPO_ENTIDADE").AsString("F");
             // This CPF has correct check digits (2 and 5), so the document passes and the save
             // stops at the missing identity card number.
             x.f("CPF_CNPJ").AsString("529.982.247-25");
         },
         "Para Pessoa Física, é necessário preencher o campo RG! Por favor, verifique! ", nullptr},
        {"bad e-mail", [](Detalhe& x) { x.f("E_MAIL").AsString("compras@@x"); },
         "Atenção! Este email é inválido! Por favor verifique!", "dbeEMail"},
        {"postal code not registered", [](Detalhe& x) { x.f("CEP").AsString("01001-000"); }, "CEP não encontrado!", "dbeCEP"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Detalhe x(0, true);
        preencheValida(x);
        c.muda(x);
        const std::string id = x.f("ID_ENTIDADE").AsString();
        ui::Messages::clearLog();
        bool gravou = false;
        // A refusal may show in two ways: GravaEntidade returns false, or it is cut short and
        // dispatch returns false, in which case gravou keeps its initial false. The test accepts
        // either and fails only on a save that ran to its end and reported success.
        const bool terminou = ui::dispatch([&] { gravou = x.d->GravaEntidade(); });
        EXPECT_FALSE(gravou && terminou);
        EXPECT_EQ(ultimaMensagem(), c.mensagem);
        if (c.foco) {
            EXPECT_EQ(x.d->focusWidget() ? x.d->focusWidget()->objectName().toStdString() : "", c.foco);
        }
        EXPECT_EQ(x.d->qryEntidade.State(), db::dsInsert);  // what was typed stays
        EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_VEN.ENTIDADE WHERE ID_ENTIDADE = " + id), "0");
    }
}

TEST_F(Entidades, StaffVehicleOwnerAsThirdPartyNeedsABirthDate) {
    conn->exec("INSERT INTO MERIX_FRO.PROPRIETARIO (ID_PROPRIETARIO, NOME, CNPJ_CPF, TIPO_PESSOA) "
               "VALUES (1, 'PEDRO HENRIQUE ALVES', '246.813.579-28', 'F')");
    // Clears the birth date so that the rule can apply, and gives the entity a registered postal
    // code and its city so that the address checks do not refuse the save before the birth date is
    // looked at.
    conn->exec("UPDATE MERIX_VEN.ENTIDADE SET DATA_NASCIMENTO = NULL, CEP = '90010-150', CIDADE = 'PORTO ALEGRE', "
               "UF = 'RS' WHERE ID_ENTIDADE = 1007");
    for (bool terceiro : {false, true}) {
        Detalhe x(1007, false);
        x.d->qryEntidade.Edit();
        x.d->cbTerceiro->setChecked(terceiro);
        x.f("FONE").AsString("(51) 3333-4444");
        ui::Messages::clearLog();
        ui::dispatch([&] { x.d->GravaEntidade(); });
        // The two sides must agree: the message appears with the box ticked and does not appear
        // with it unticked. For the unticked case nothing is said about whether the save succeeds;
        // the last message is printed to help when the comparison fails.
        EXPECT_EQ(ultimaMensagem() == "É Necessário Informar a Data de Nascimento! ", terceiro) << ultimaMensagem();
    }
}

TEST_F(Entidades, CPFOfElevenEqualDigitsIsRefusedOnEverySave) {
    Detalhe x(0, true);
    preencheValida(x);
    x.f("TIPO_ENTIDADE").AsString("F");
    x.f("NUMERO_RG").AsString("1234567");
    // Eleven ones satisfy the check digit arithmetic: the first sum is 54, and 540 modulo 11 is 1;
    // the second is 65, and 650 modulo 11 is 1. Equal digits therefore need a rule of their own.
    x.f("CPF_CNPJ").AsString("111.111.111-11");
    // The save is tried twice on the same record, because the first refusal must not change
    // anything that lets the second through. DOCUMENTO_TEMPORARIO has to stay 0 both times.
    for (int vez = 0; vez < 2; ++vez) {
        ui::Messages::clearLog();
        EXPECT_FALSE(ui::dispatch([&] { x.d->GravaEntidade(); }));
        EXPECT_EQ(ultimaMensagem(), "CPF inválido !");
        EXPECT_EQ(x.f("DOCUMENTO_TEMPORARIO").AsInteger(), 0);
    }
    x.f("CPF_CNPJ").AsString("529.982.247-25");
    EXPECT_TRUE(x.d->GravaEntidade());
}

TEST_F(Entidades, RenamingAClientAndSupplierRewritesBothOrNothing) {
    {
        // The inner block closes this window before the constraint is added and a second window
        // opens on the same entity. The name contains an apostrophe, so writing it to the client
        // and supplier copies also tests that it is passed on intact.
        Detalhe x(1005, false);
        ASSERT_TRUE(x.d->PossuiTipo(TF_Entidade2_Detalhe::Cliente));
        ASSERT_TRUE(x.d->PossuiTipo(TF_Entidade2_Detalhe::Fornecedor));
        x.d->qryEntidade.Edit();
        x.f("NOME").AsString("AGROPECUARIA D'AVILA S.A.");
        EXPECT_TRUE(x.d->GravaEntidade());
    }
    EXPECT_EQ(valor("SELECT RAZAO_SOCIAL FROM MERIX_FIN.CLIENTE WHERE ID_ENTIDADE = 1005"), "AGROPECUARIA D'AVILA S.A.");
    EXPECT_EQ(valor("SELECT RAZAO_SOCIAL FROM MERIX_MAT.FORNECEDOR WHERE ID_ENTIDADE = 1005"), "AGROPECUARIA D'AVILA S.A.");

    // A supplier copy the database refuses: the entity and the client copy stay as they were.
    conn->exec("ALTER TABLE MERIX_MAT.FORNECEDOR ADD CONSTRAINT CK_FORNECEDOR_TESTE CHECK (RAZAO_SOCIAL <> 'RECUSADA')");
    Detalhe x(1005, false);
    x.d->qryEntidade.Edit();
    x.f("NOME").AsString("RECUSADA");
    ui::Messages::clearLog();
    EXPECT_FALSE(ui::dispatch([&] { x.d->GravaEntidade(); }));
    // A comparison with the start of the message only; the text after the carriage return is left
    // open. The window must remain in edit state with the refused name, so the user can correct it
    // and save again.
    EXPECT_EQ(ultimaMensagem().rfind("Erro durante a gravação dos dados.\r", 0), 0u) << ultimaMensagem();
    EXPECT_EQ(x.d->qryEntidade.State(), db::dsEdit);
    EXPECT_EQ(x.f("NOME").AsString(), "RECUSADA");
    EXPECT_EQ(valor("SELECT NOME FROM MERIX_VEN.ENTIDADE WHERE ID_ENTIDADE = 1005"), "AGROPECUARIA D'AVILA S.A.");
    EXPECT_EQ(valor("SELECT RAZAO_SOCIAL FROM MERIX_FIN.CLIENTE WHERE ID_ENTIDADE = 1005"), "AGROPECUARIA D'AVILA S.A.");
}

TEST_F(Entidades, DuplicateDocumentIsRefusedUnlessItWasAlreadyShared) {
    {
        Detalhe x(1010, false);
        x.d->qryEntidade.Edit();
        // The document goes into both the field and the edit, so the check meets the same new
        // value whichever of the two it reads.
        x.f("CPF_CNPJ").AsString("12.345.678/0001-95");  // the document of 1001
        x.d->dbeCPF_CNPJ->setText("12.345.678/0001-95");
        ui::Messages::clearLog();
        EXPECT_FALSE(ui::dispatch([&] { x.d->VerificaCPFCNPJDuplicado(); }));
        EXPECT_EQ(ultimaMensagem(),
                  "A entidade \"SUPERMERCADO BOA CARNE LTDA\" (código 1001) já possui o CPF/CNPJ \"12.345.678/0001-95\".");
    }
    // Two entities that already share a document: a change of name saves.
    conn->exec("UPDATE MERIX_VEN.ENTIDADE SET CPF_CNPJ = '12.345.678/0001-95' WHERE ID_ENTIDADE = 1010");
    // Opened after the update, so the window loads a document that is already shared and the edit
    // changes just the name. VerificaCPFCNPJDuplicado is called directly, which keeps the other
    // save checks out of the result.
    Detalhe x(1010, false);
    x.d->qryEntidade.Edit();
    x.f("NOME").AsString("ACOUGUE BOI DOURADO EIRELI");
    EXPECT_TRUE(ui::dispatch([&] { x.d->VerificaCPFCNPJDuplicado(); }));
}

TEST_F(Entidades, KindsPermittedFollowTheUsersSetup) {
    using D = TF_Entidade2_Detalhe;
    for (auto [u, permitidos] : {std::pair{kAna, 9}, std::pair{kBruno, 1}, std::pair{kCarla, 0}}) {
        SCOPED_TRACE(u.nome);
        entra(u);
        Detalhe x(1001, false);
        int n = 0;
        // TipoPermitido adds 0 or 1 for each kind. The cast from 0 to 8 relies on the nine
        // enumerators being numbered consecutively from 0, so a new kind means changing this bound
        // and the expected counts.
        for (int t = 0; t < 9; ++t) n += x.d->TipoPermitido(D::Tipo(t));
        EXPECT_EQ(n, permitidos);
        if (permitidos == 1) {
            EXPECT_TRUE(x.d->TipoPermitido(D::Cliente));
        }
        EXPECT_TRUE(x.d->cbCliente->isChecked());
        EXPECT_FALSE(x.d->cbCliente->isEnabled());  // shows the kind, is not a choice
    }
}

TEST_F(Entidades, AnotherWorkstationWritesWhileTheDetailWindowIsOpen) {
    Detalhe x(1005, false);
    x.d->qryEntidade.Edit();
    x.f("FONE").AsString("(51) 3222-9999");
    // A separate connection plays the second workstation. Its update would throw if the open,
    // edited window held a write lock, so the window must not keep one while the user types. Both
    // changes have to be in the table at the end.
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    EXPECT_NO_THROW(outra->exec("UPDATE MERIX_VEN.ENTIDADE SET FONE = '(19) 3333-0000' WHERE ID_ENTIDADE = 1002"));
    EXPECT_TRUE(x.d->GravaEntidade());
    EXPECT_EQ(valor("SELECT FONE FROM MERIX_VEN.ENTIDADE WHERE ID_ENTIDADE = 1002"), "(19) 3333-0000");
    EXPECT_EQ(valor("SELECT FONE FROM MERIX_VEN.ENTIDADE WHERE ID_ENTIDADE = 1005"), "(51) 3222-9999");
}

TEST_F(Entidades, SenderPasswordIsNeitherReadNorOverwritten) {
    conn->exec("UPDATE MERIX_VEN.ENTIDADE SET SENHA_EMAIL_REMETENTE = 's3gr3do' WHERE ID_ENTIDADE = 1005");
    Detalhe x(1005, false);
    // FindField gives null for a column the query does not select, so the window has no copy of
    // the value. The save that follows must leave the column out too, or it would overwrite the
    // stored text.
    EXPECT_EQ(x.d->qryEntidade.FindField("SENHA_EMAIL_REMETENTE"), nullptr);
    x.d->qryEntidade.Edit();
    x.f("NOME").AsString("AGROPECUARIA D'AVILA S.A.");
    EXPECT_TRUE(x.d->GravaEntidade());
    EXPECT_EQ(valor("SELECT SENHA_EMAIL_REMETENTE FROM MERIX_VEN.ENTIDADE WHERE ID_ENTIDADE = 1005"), "s3gr3do");
}

// Runs the activation button with the confirmation login answered by `u` (nullptr: cancelled).
void confirmaComo(TF_Entidade2_Detalhe& d, const Usuario* u) {
    // The watch is set up before the click because the login dialog runs its own modal loop inside
    // B_BloquearClick, and nothing after that call runs until the dialog closes. Other windows
    // that appear are ignored by the cast check.
    modal::Watch w([u](QWidget* janela) {
        auto* f = qobject_cast<TF_Login_Confirmacao*>(janela);
        if (!f) return;
        if (!u) return f->B_Cancela->Click();
        modal::activate(f);  // the dialog puts the connected user's name in on activation
        f->Usuario->setText(u->nome);
        f->Senha->setText(u->senha);
        f->B_OK->Click();
    });
    ui::dispatch([&] { d.B_BloquearClick(); });
}

TEST_F(Entidades, ActivationNeedsTheConfirmingUsersRightAndRecordsTheConnectedUser) {
    // One window goes through the whole sequence, with ATIVA going 1, 1, 0, 0, 1: cancelled,
    // deactivated, refused, reactivated. This also checks that the button caption and the
    // read-only state follow each change without reopening.
    Detalhe x(1010, false);
    confirmaComo(*x.d, nullptr);
    EXPECT_EQ(valor("SELECT ATIVA FROM MERIX_VEN.ENTIDADE WHERE ID_ENTIDADE = 1010"), "1");

    confirmaComo(*x.d, &kCarla);  // may deactivate
    EXPECT_EQ(valor("SELECT ATIVA FROM MERIX_VEN.ENTIDADE WHERE ID_ENTIDADE = 1010"), "0");
    // The confirming user only supplies the right; the name recorded is that of the user signed in
    // to the application, so kCarla confirms and ANA is stored.
    EXPECT_EQ(valor("SELECT USUARIO_BLOQUEIO_DESBLOQUEIO FROM MERIX_VEN.ENTIDADE WHERE ID_ENTIDADE = 1010"), "ANA");
    EXPECT_EQ(ultimaMensagem(), "Entidade Inativada com Sucesso!");
    EXPECT_EQ(x.d->B_Bloquear->text().toStdString(), "&Ativar");
    EXPECT_TRUE(x.d->PnlEntidadeBloqueada->isVisibleTo(x.d));
    EXPECT_TRUE(x.d->dbeRazaoSocial->isReadOnly());

    confirmaComo(*x.d, &kCarla);  // may not reactivate
    EXPECT_EQ(ultimaMensagem(), "Atenção! Usuário sem permissão para Ativar Entidade! Verifique! ");
    EXPECT_EQ(valor("SELECT ATIVA FROM MERIX_VEN.ENTIDADE WHERE ID_ENTIDADE = 1010"), "0");

    confirmaComo(*x.d, &kAna);
    EXPECT_EQ(valor("SELECT ATIVA FROM MERIX_VEN.ENTIDADE WHERE ID_ENTIDADE = 1010"), "1");
    EXPECT_EQ(ultimaMensagem(), "Entidade Ativada com Sucesso!");
    EXPECT_FALSE(x.d->dbeRazaoSocial->isReadOnly());
    EXPECT_FALSE(x.d->dbrgFormaJuridica->isEnabled());  // a changed entity keeps its person form
    EXPECT_FALSE(x.d->cbCliente->isEnabled());
}

// The confirming user's rights are found whether the employee row keeps the name in capitals, as
// the employee window writes it, or in another case, as older rows may.
TEST_F(Entidades, ActivationFindsTheConfirmingUserWhateverCaseTheEmployeeRowKeeps) {
    for (const char* guardado : {"ana", "Ana", "ANA"}) {
        SCOPED_TRACE(guardado);
        // Matching on UPPER finds the row whatever spelling the previous round left in it.
        conn->exec(std::string("UPDATE MERIX_RH.FUNCIONARIO SET USERNAME = '") + guardado +
                   "' WHERE UPPER(USERNAME) = 'ANA'");
        Detalhe x(1010, false);
        // Each round toggles the same entity, so the state is read first and the expected message
        // and value are derived from it: active becomes 0 with the deactivation message, inactive
        // becomes 1 with the other.
        const std::string antes = valor("SELECT ATIVA FROM MERIX_VEN.ENTIDADE WHERE ID_ENTIDADE = 1010");
        confirmaComo(*x.d, &kAna);
        EXPECT_EQ(ultimaMensagem(), antes == "1" ? "Entidade Inativada com Sucesso!" : "Entidade Ativada com Sucesso!");
        // Read through another connection, which sees committed data only, so this also proves
        // that the button commits its change.
        auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
        auto cur = outra->execute("SELECT ATIVA FROM MERIX_VEN.ENTIDADE WHERE ID_ENTIDADE = 1010");
        ASSERT_TRUE(cur->next());
        EXPECT_EQ(cur->value(0).asString(), antes == "1" ? "0" : "1");
    }
}

}  // namespace

namespace {

TEST_F(Entidades, EmailRowsAreCheckedThenWrittenAndCommittedAtOnce) {
    struct Caso {
        const char* tipo;
        const char* email;
        const char* mensagem;  // nullptr: written
    };
    // Two addresses joined by a semicolon get a message of their own for kind FA but the general
    // invalid address message for CO. The null case uses Clear(), and the last case is the one
    // that is written.
    const Caso casos[] = {
        {"FA", "a@x.example; b@x.example", "Atenção!\r\nSomente é possível adicionar um email por vez. Por favor, verifique!"},
        {"CO", "a@x.example; b@x.example", "Atenção! Este email é inválido! Por favor verifique!"},
        {"FA", nullptr, "O campo E-Mail está vazio! Não é possível Gravar!"},
        {"FA", "financeiro@gaucha.example", nullptr},
    };
    Detalhe x(1020, false);
    db::Query& q = x.d->Q_Email;
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + (c.email ? c.email : "<null>"));
        // A refused row is still being inserted and is reused for the next case; a new one is
        // appended only when none is open. The entity identifier is never set here, so the window
        // must fill it in on append.
        if (q.State() != db::dsInsert) q.Append();
        EXPECT_EQ(q.FieldByName("ID_ENTIDADE").AsInteger(), 1020);
        q.FieldByName("TIPO_MAIL").AsString(c.tipo);
        if (c.email)
            q.FieldByName("EMAIL").AsString(c.email);
        else
            q.FieldByName("EMAIL").Clear();
        ui::Messages::clearLog();
        const bool ok = ui::dispatch([&] { q.Post(); });
        EXPECT_EQ(ok, c.mensagem == nullptr);
        if (c.mensagem) {
            EXPECT_EQ(ultimaMensagem(), c.mensagem);
            EXPECT_EQ(q.State(), db::dsInsert);  // the row stays for correction
        }
    }
    // Written and committed: another workstation sees it at once.
    auto cur = outra->execute("SELECT TIPO_MAIL FROM MERIX_VEN.ENTIDADE_EMAIL WHERE EMAIL = 'financeiro@gaucha.example'");
    ASSERT_TRUE(cur->next());
    EXPECT_EQ(cur->value(0).asString(), "FA");
    EXPECT_FALSE(q.UpdatesPending());
}

TEST_F(Entidades, ContactGridsOfferTheKindsAndANewRowLine) {
    Detalhe x(1001, false);
    auto* fones = x.d->cc->model();
    // The prompt line is counted by rowCount() as the last row, so it sits one past the last
    // phone.
    EXPECT_EQ(fones->data(fones->index(fones->rowCount() - 1, 0)).toString(),
              "Clique aqui para incluir um novo registro");
    // The viewport is the editor's parent, yet the pointer also owns it. That works because the
    // editor is declared after the window and so is destroyed first, which removes it from its
    // parent and avoids a second delete.
    std::unique_ptr<QWidget> editor(
        x.d->cc->itemDelegate()->createEditor(x.d->cc->viewport(), QStyleOptionViewItem(), fones->index(0, 0)));
    auto* tipos = qobject_cast<QComboBox*>(editor.get());
    ASSERT_NE(tipos, nullptr);
    EXPECT_EQ(tipos->count(), 7);
    EXPECT_EQ(tipos->itemText(3), "Celular");
    // E-mails show the kind's description for the code they keep.
    auto* emails = x.d->cxGrid1->model();
    EXPECT_EQ(emails->data(emails->index(0, 0)).toString(), "Faturamento");
    EXPECT_EQ(x.d->Q_Email.FieldByName("TIPO_MAIL").AsString(), "FA");
}

TEST_F(Entidades, PhoneRowsAreCheckedThenWrittenAndCommittedAtOnce) {
    Detalhe x(1001, false);
    db::Query& q = x.d->Q_Telefones;
    EXPECT_EQ(q.RecordCount(), 2);
    q.Append();
    q.FieldByName("DESCRICAO_TIPO").AsString("Celular");
    q.FieldByName("DDD").AsInteger(11);
    // Seven digits, one below the minimum, so the length is refused first. The number is then made
    // nine digits long while the kind becomes an unknown description, so the second refusal can
    // come only from the kind. The same row is corrected each time and finally stored with the
    // code CE for "Celular".
    q.FieldByName("NUMERO_TELEFONE").AsInteger(9876543);
    EXPECT_FALSE(ui::dispatch([&] { q.Post(); }));
    EXPECT_EQ(ultimaMensagem(), "Campo Telefone, obrigatório ter no mínimo 8 dígitos!");
    q.FieldByName("NUMERO_TELEFONE").AsInteger(998765432);
    q.FieldByName("DESCRICAO_TIPO").AsString("Satélite");
    EXPECT_FALSE(ui::dispatch([&] { q.Post(); }));
    EXPECT_EQ(ultimaMensagem(), "Tipo de Telefone inválido!");
    q.FieldByName("DESCRICAO_TIPO").AsString("Celular");
    EXPECT_TRUE(ui::dispatch([&] { q.Post(); }));
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    auto cur = outra->execute("SELECT TIPO_TELEFONE FROM MERIX_VEN.TELEFONE_ENTIDADE WHERE NUMERO_TELEFONE = 998765432");
    ASSERT_TRUE(cur->next());
    EXPECT_EQ(cur->value(0).asString(), "CE");
    // A second workstation writes while the window stays open with the saved phone.
    EXPECT_NO_THROW(outra->exec("UPDATE MERIX_VEN.ENTIDADE SET FONE = '(19) 3333-1111' WHERE ID_ENTIDADE = 1002"));
}

}  // namespace

namespace {

TEST_F(Entidades, CountryCodeShowsItsDescriptionAndCreditRequestIsRecorded) {
    Detalhe x(1016, false);  // foreign
    x.d->qryEntidade.Edit();
    // The known code goes first so that the unknown one has a description to replace: 9999 must
    // empty the field rather than leave PARAGUAI in it.
    for (auto [codigo, descricao] : {std::pair{"5860", "PARAGUAI"}, std::pair{"9999", ""}}) {
        x.f("CODIGO_PAIS").AsString(codigo);
        x.d->DBEPaisExit();
        EXPECT_EQ(x.f("DESCRICAO_PAIS").AsString(), descricao) << codigo;
    }
    x.d->qryEntidade.Cancel();

    // A one-row query built from constants stands in for a client record, so the request can be
    // checked without preparing one. The stored row takes 15000.5 and the connected user's name.
    db::Query pedido("Data_Base");
    pedido.SQL.Add("SELECT 501 CODIGO_CLIENTE, 15000.5 LIMITE_CREDITO_AJUSTADO FROM DUAL");
    pedido.Open();
    x.d->InsereLimiteCredito(pedido);
    EXPECT_EQ(valor("SELECT SITUACAO || ' ' || VALOR_SOLICITADO || ' ' || USUARIO || ' ' || MOTIVO FROM "
                    "MERIX_FIN.LIMITE_SOLICITACAO WHERE CODIGO_CLIENTE = 501"),
              "P 15000.5 ANA LIMITE DE CRÉDITO INICIAL");

    // The credit analysis view leaves the window for reading: saving and the data tab are
    // disabled, and the exit button has to stay usable.
    x.d->DetalhesAnaliseCredito();
    EXPECT_FALSE(x.d->B_Grava->isEnabled());
    EXPECT_FALSE(x.d->TabDados->isEnabled());
    EXPECT_TRUE(x.d->B_Sair->isEnabled());
}

}  // namespace

namespace {

TEST_F(Entidades, RegistryCheckOfAClientReusesTheLastAnswerAndRecordsItOnce) {
    Detalhe x(1001, false);
    // A reference to the answer held by the window, not a copy. Filling it with the same CNPJ that
    // is asked for below lets the check reuse it instead of calling the registry service, and the
    // last line can see that it was cleared.
    TXMLCadastro& ultima = x.d->Sefaz()->XMLCadastro;
    ultima.CNPJ = "12345678000195";
    ultima.SituacaoCadastro = "2";  // not active
    ultima.XML = "<retConsCad/>";
    x.d->ConsultarDadosSefaz("12345678000195", "SP", 501, 501, TF_Entidade2_Detalhe::Consulta);
    // Only the beginning is compared, because the file name at the end of the joined text is not
    // fixed. The position found must be 0, so the text has to start with the expected words.
    EXPECT_EQ(valor("SELECT TIPO_CONSULTA || ' ' || HISTORICO || ' ' || NOME_ARQUIVO FROM MERIX_FIN.OCORRENCIA_CLIENTE "
                    "WHERE CODIGO_CLIENTE = 501")
                  .rfind("Z Consulta Automática Sefaz 12345678000195", 0),
              0u);
    EXPECT_EQ(valor("SELECT MOTIVO || ' ' || TIPO || ' ' || TIPO_MOTIVO FROM MERIX_FIN.HISTORICO_BLOQUEIO_CLIENTE "
                    "WHERE CODIGO_CLIENTE = 501"),
              "NEGATIVADO - INATIVO NA SEFAZ B 7");
    EXPECT_EQ(ultima.CNPJ, "");  // the next check asks the registry again
}

}  // namespace

namespace {

TEST_F(Entidades, ModalListSavesTheKindTicksWhenItIsFreed) {
    // Assigned straight to the global instead of through Lista, because ExibeJanela takes the
    // window over and frees it when it closes.
    F_Entidade2 = new TF_Entidade2();
    // Must exist before ExibeJanela, which does not return until the window is closed. The
    // callback ticks a kind and closes the list, and without that Close the test would hang.
    modal::Watch w([](QWidget* janela) {
        auto* l = qobject_cast<TF_Entidade2*>(janela);
        ASSERT_NE(l, nullptr);
        l->CheckBox3->setChecked(true);
        l->Close();
    });
    fw::ExibeJanela(F_Entidade2, true);
    EXPECT_EQ(F_Entidade2, nullptr);
    EXPECT_EQ(F_Pesquisa_Entidade2, nullptr);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX.PREFERENCIA_USUARIO WHERE USERNAME = 'ANA' AND FORM = 'F_Entidade2'"), "1");
    // The next list starts from the saved ticks.
    Lista l;
    EXPECT_TRUE(l.w->CheckBox3->isChecked());
    EXPECT_FALSE(l.w->ckTodas->isChecked());
}

}  // namespace
