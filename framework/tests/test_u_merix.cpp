/*
 * Exercises the U_MERIX helpers, from plain text functions to ones that need a database, widgets,
 * files or a loaded library. The text tests are tables of input and expected result and need no
 * fixture; the others use FrameworkTest, whose conn prepares and reads rows directly, beside the
 * helpers under test. Changes to the process environment or to the session's clock are undone
 * within the test, since they outlive the statement that makes them. Widget tests build small
 * trees on a stack parent, which deletes its children.
 */
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "FrameworkTest.h"
#include "framework/ExpressaoSQL.h"
#include "framework/U_MERIX.h"
#include "platform/db/Query.h"
#include "platform/db/Value.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBControls.h"

using namespace U_MERIX;

// Both formatters keep the digits, pad with zeros on the left and lay the punctuation over them:
// "12" becomes 00000000000012 for the 14 places of a CNPJ and 00000000012 for the 11 of a CPF. A
// CNPJ that already has its punctuation comes out unchanged.
TEST(UMerixText, DocumentsEmailAndLines) {
    struct Doc { std::string in, cnpj, cpf; } docs[] = {
        {"12", "00.000.000/0000-12", "000.000.000-12"},
        {"11.222.333/0001-81", "11.222.333/0001-81", "112.223.330-00"},  // CPF keeps its first 11 digits
        {"0001", "00.000.000/0000-01", "000.000.000-01"},
    };
    for (auto& d : docs) {
        // Two copies, because FormataCNPJ overwrites its argument and FormataCPF must start from
        // the raw input.
        std::string a = d.in, b = d.in;
        EXPECT_EQ(FormataCNPJ(a), d.cnpj);
        EXPECT_EQ(a, d.cnpj);  // written back into the argument
        EXPECT_EQ(FormataCPF(b), d.cpf);
    }
    // Text with no digit at all is refused rather than padded into a number of zeros.
    std::string semDigitos = "abc";
    EXPECT_ANY_THROW(FormataCNPJ(semDigitos));

    struct Mail { const char* text; bool ok; } mails[] = {
        {"", true},         {"   ", true},          {"joao@a.com", true}, {"joao@ab.c", false},
        {"joao@ab.co", true}, {"joao@abc", false},   {"@abcde.com", false}, {" joao@a.com", false},
        {"jo ao@a.com", false}, {"joao", false},    {"j.o-a_o@x.com.br", true}, {"joão@a.com", false},
    };
    for (auto& m : mails) EXPECT_EQ(ValidaEmail(m.text), m.ok) << m.text;

    // CR LF is one break, while LF CR is two with an empty line between them, hence the two blanks
    // in "a  b". The joined text is trimmed too, so "\n\n\nfim\n" gives just "fim".
    EXPECT_EQ(JuntaLinhas("  linha um \r\n\tlinha dois\n\n"), "linha um linha dois");
    EXPECT_EQ(JuntaLinhas(""), "");
    // Every line break joins with one blank (an empty line leaves two), each line trimmed.
    const struct {
        const char* texto;
        const char* junto;
    } juntas[] = {
        {"a\rb", "a b"},           {"a\n\rb", "a  b"},          {"\r\n\r\n", ""},
        {" x \r\n\r\n y ", "x  y"}, {"\x01um\x02\ndois", "um dois"}, {"sem quebra", "sem quebra"},
        {"\n\n\nfim\n", "fim"},
    };
    for (const auto& j : juntas) EXPECT_EQ(JuntaLinhas(j.texto), j.junto) << j.texto;
    EXPECT_EQ(SubstituiTexto("aXbXc", "X", "XX"), "aXXbXXc");  // inserted text is not scanned again
    // An empty search text would match at every position, so the input comes back as it is.
    EXPECT_EQ(SubstituiTexto("abc", "", "z"), "abc");
    // Halves go up, also below zero, as floor(x + 0.5) does: 1.5 gives 2, 1.4999 gives 1 and -1.5
    // gives -1.
    EXPECT_EQ(ArredondaDezMilesimos(1.5), 2);
    EXPECT_EQ(ArredondaDezMilesimos(1.4999), 1);
    EXPECT_EQ(ArredondaDezMilesimos(-1.5), -1);
}

TEST(UMerixText, SqlNamesFromCodeAreChecked) {
    // A name is one or more identifiers joined by single dots. A leading digit, an empty part as
    // in A..B, a blank, a quote or a semicolon is refused; SQL cannot bind a name as it binds a
    // value, so its text has to be checked.
    for (const char* ok : {"MERIX_VEN.PEDIDO", "pedido", "SYS.USER$", "A.B.C"}) EXPECT_NO_THROW(ChecaNomeSQL(ok)) << ok;
    for (const char* bad : {"", "PEDIDO; DROP TABLE X", "1ABC", "A..B", "A B", "A'--"})
        EXPECT_THROW(ChecaNomeSQL(bad), std::invalid_argument) << bad;
}

// The columns of a lookup are written again in the checked expression language.
TEST(UMerixText, LookupColumnsAreCheckedExpressions) {
    // The comparison is with the rewritten text, not the input: AS is dropped, nvl becomes NVL and
    // spacing is made regular, while column names, aliases and quoted texts keep their case.
    struct Case {
        const char* in;
        const char* out;  // nullptr: refused
    } cases[] = {
        {"A", "A"},
        {" A ,B ", "A, B"},
        {"A AS X, T.B Y", "A X, T.B Y"},
        {"NVL(RAZAO_SOCIAL, 'x')", "NVL(RAZAO_SOCIAL, 'x')"},
        {"nvl(razao_social, 'D''AVILA') nome, valor * 2 \"Dobro\"", "NVL(razao_social, 'D''AVILA') nome, valor * 2 \"Dobro\""},
        {"codigo || '-' || descricao", "codigo || '-' || descricao"},
        {"A,", nullptr},
        {",A", nullptr},
        {"A B C", nullptr},
        {"A; B", nullptr},
        {"(SELECT 1)", nullptr},
        {"MERIX.SQ_PEDIDO.NEXTVAL", nullptr},
        {"MERIX.PKG_MERIX.GET_EMPRESA()", nullptr},
        {"ORA_CALL('MERIX.PKG_MERIX.SET_FORM', 'X')", nullptr},
        {"A = 1", nullptr},
        {"A /* x */", nullptr},
        {"", nullptr},
        // signs never join into a comment; a text keeps to its line
        {"- -1 A, +-B, - - -C", "-( -1 ) A, +( -B ), -( -( -C ) )"},
        {"'x\nFROM DUAL' A", nullptr},
    };
    // Refusal goes beyond syntax: a subquery, a sequence's NEXTVAL and package calls are rejected
    // too, so a column list cannot advance a sequence or run a procedure.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        if (c.out)
            EXPECT_EQ(fw::ReescreveColunas(c.in), c.out);
        else
            EXPECT_THROW(fw::ReescreveColunas(c.in), std::invalid_argument);
    }
}

using UMerixDb = FrameworkTest;

TEST_F(UMerixDb, CompanyUserClock) {
    // Codes of zero and below stand for all companies, while an unknown positive code gives an
    // empty name, which keeps the two apart.
    EXPECT_EQ(NomeEmpresa(0), "<Todas>");
    EXPECT_EQ(NomeEmpresa(-3), "<Todas>");
    EXPECT_EQ(NomeEmpresa(987654), "");
    EXPECT_FALSE(NomeEmpresa(1).empty());
    EXPECT_EQ(UsuarioAtual(), conn->user());
    EXPECT_EQ(EmpresaAtual(), 1);
    // Times are counted in days, so 1.0 / 1440 is one minute, the slack allowed between two clock
    // readings.
    EXPECT_LT(std::fabs(DataHoraServidor() - db::nowDays()), 1.0 / 1440);
    EXPECT_EQ(RamoAtividadeEmpresa(987654), "");

    // A clock kept by a print reads the server at every reading: a server clock moved between
    // two readings shows in the second.
    RelogioServidor relogio;
    EXPECT_LT(std::fabs(relogio.Agora() - db::nowDays()), 1.0 / 1440);
    // Moves the session's clock 60 hours ahead, far beyond the one-minute slack, so a reading kept
    // from before would fail the next check.
    conn->session().clockOffsetDays = 2.5;
    EXPECT_LT(std::fabs(relogio.Agora() - (db::nowDays() + 2.5)), 1.0 / 1440);
    EXPECT_LT(std::fabs(DataHoraServidor() - (db::nowDays() + 2.5)), 1.0 / 1440);
    conn->session().clockOffsetDays = 0;
    EXPECT_LT(std::fabs(relogio.Agora() - db::nowDays()), 1.0 / 1440);
}

TEST_F(UMerixDb, LookupsBindTheirValues) {
    conn->exec("insert into merix_ven.categoria_pedido (sequencial_categoria_pedido, descricao, ativa) values (101, 'Normal', 1)");
    conn->exec("insert into merix_ven.categoria_pedido (sequencial_categoria_pedido, descricao, ativa) values (102, 'D''AVILA', 0)");
    // The arguments are table, wanted column, key column, extra condition and key value. A missing
    // row gives a null value, not an exception, and the condition narrows the match: row 102
    // exists, but its ativa is 0, so "ativa = 1" finds nothing.
    EXPECT_EQ(BuscaCampo("merix_ven.categoria_pedido", "descricao", "sequencial_categoria_pedido", "", 101).asString(), "Normal");
    EXPECT_TRUE(BuscaCampo("merix_ven.categoria_pedido", "descricao", "sequencial_categoria_pedido", "", 99).isNull());
    EXPECT_TRUE(BuscaCampo("merix_ven.categoria_pedido", "descricao", "sequencial_categoria_pedido", "ativa = 1", 102).isNull());
    // A key value with a quote stays a value.
    EXPECT_EQ(BuscaCampo("merix_ven.categoria_pedido", "sequencial_categoria_pedido", "descricao", "", "D'AVILA").asInt(), 102);
    EXPECT_THROW(BuscaCampo("merix_ven.categoria_pedido x; delete merix_ven.categoria_pedido", "descricao",
                            "sequencial_categoria_pedido", "", 1),
                 std::invalid_argument);

    // The result tests false when no row has the key, as with 50 below, which keeps a missing row
    // apart from a row whose columns are null.
    auto campos = BuscaCampos("merix_ven.categoria_pedido", "descricao, ativa", "sequencial_categoria_pedido", "", 102);
    ASSERT_TRUE(campos);
    ASSERT_EQ(campos->size(), 2u);
    EXPECT_EQ((*campos)[0].value.asString(), "D'AVILA");
    EXPECT_EQ((*campos)[1].value.asString(), "0");
    EXPECT_FALSE(BuscaCampos("merix_ven.categoria_pedido", "descricao", "sequencial_categoria_pedido", "", 50));
    auto expressoes = BuscaCampos("merix_ven.categoria_pedido", "NVL(descricao, 'x') || '!' TEXTO, ativa + 1",
                                  "sequencial_categoria_pedido", "", 101);
    ASSERT_TRUE(expressoes);
    // An alias becomes the field's name, and the expressions are computed on the row found: for
    // 101, ativa is 1, so ativa + 1 gives 2.
    EXPECT_EQ((*expressoes)[0].name, "TEXTO");
    EXPECT_EQ((*expressoes)[0].value.asString(), "Normal!");
    EXPECT_EQ((*expressoes)[1].value.asString(), "2");

    // Code 0 counts as active and shows no message. The log has to be checked before the calls for
    // 102 and 103, which add to it.
    EXPECT_TRUE(CategoriaPedidoAtiva(0));
    EXPECT_TRUE(ui::Messages::log().empty());
    EXPECT_TRUE(CategoriaPedidoAtiva(101));
    EXPECT_FALSE(CategoriaPedidoAtiva(102));
    ASSERT_FALSE(ui::Messages::log().empty());
    EXPECT_EQ(ui::Messages::log().back().text, "Atenção! Esta categoria está desativada!");
    EXPECT_FALSE(CategoriaPedidoAtiva(103));
    EXPECT_EQ(ui::Messages::log().back().text, "Categoria não cadastrada!");
    EXPECT_EQ(ui::Messages::log().back().caption, "Atenção");
}

TEST_F(UMerixDb, ConfigAndSequences) {
    EXPECT_FALSE(BuscaConfig("validar_cnpj_cpf").isNull());
    EXPECT_ANY_THROW(BuscaConfig("NO_SUCH_COLUMN"));
    double a = ProximoSequencial("MERIX.SQ_PREFERENCIA_USUARIO");
    // Blanks around the name are cut, so both calls reach the same sequence and the numbers are
    // consecutive.
    double b = ProximoSequencial("  MERIX.SQ_PREFERENCIA_USUARIO  ");
    EXPECT_EQ(b, a + 1);
    try {
        ProximoSequencial("  MERIX.SQ_NAO_EXISTE ");
        FAIL();
    } catch (const std::exception& e) {
        // The words stay; the database's reason follows them.
        const std::string m = e.what();
        // With position 0, rfind can match only at the start, so this is a prefix test that leaves
        // the ORA number and its text open.
        EXPECT_EQ(m.rfind("Sequence MERIX.SQ_NAO_EXISTE não existe!\nMotivo: ORA-", 0), 0u) << m;
    }
    try {
        ProximoSequencial("MERIX.SQ; DROP");  // no name at all: nothing was asked of the database
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Sequence MERIX.SQ; DROP não existe!");
    }
}

TEST_F(UMerixDb, RoleOfTheConnectedUser) {
    conn->exec("CREATE USER CONFERENTE IDENTIFIED BY conf_1");
    conn->exec("GRANT MERIX_USER TO CONFERENTE");
    // "Data_Base" now works on CONFERENTE's own session.
    dm->Database1.attach(erpdb::open(path(), "CONFERENTE", "conf_1"));
    EXPECT_EQ(UsuarioAtual(), "CONFERENTE");
    EXPECT_TRUE(UsuarioPossuiRole("MERIX_USER"));
    EXPECT_FALSE(UsuarioPossuiRole("DBA"));
    // Pasted into a condition, this text would make it true for everyone; compared as a role name
    // it matches nothing.
    EXPECT_FALSE(UsuarioPossuiRole("' OR 1=1 --"));
}

// Each value goes to the column of its own kind, numero, data or caracter, and the other two stay
// empty. The null value is refused, and the four rows read back show that it wrote nothing.
TEST_F(UMerixDb, KeyListWriters) {
    LimpaClausulaIn(7);
    InsereClausulaIn(7, 10);
    InsereClausulaIn(7, 2.5);
    InsereClausulaIn(7, db::Value::date(db::encodeDate(2024, 5, 1)));
    InsereClausulaIn(7, "ABC");
    EXPECT_THROW(InsereClausulaIn(7, db::Value()), std::runtime_error);
    auto cur = conn->execute("select numero, data, caracter from merix.clausula_in where chave = 7 order by numero, caracter");
    std::vector<std::string> rows;
    while (cur->next()) rows.push_back(cur->value(0).asString() + "|" + cur->value(1).asString() + "|" + cur->value(2).asString());
    // Nulls sort last: 2.5 and 10 are ordered as numbers, then come the rows without numero, ABC
    // ahead of the date row because that one has no caracter either.
    EXPECT_EQ(rows, (std::vector<std::string>{"2.5||", "10||", "||ABC", "|01/05/2024|"}));
    LimpaClausulaIn(7);
    cur = conn->execute("select count(*) from merix.clausula_in where chave = 7");
    cur->next();
    EXPECT_EQ(cur->value(0).asInt(), 0);
}

TEST_F(UMerixDb, CheckBoxPreferencesRoundTrip) {
    ui::TGroupBox grupo;
    auto* lay = new QVBoxLayout(&grupo);
    auto* direto = new ui::TCheckBox(&grupo);
    direto->setObjectName("CB_Direto");
    auto* painel = new ui::TPanel(&grupo);
    // This box sits one panel deeper, so saving and loading must walk the whole tree, not just the
    // group's direct children.
    auto* aninhado = new ui::TCheckBox(painel);
    aninhado->setObjectName("CB_Aninhado");
    lay->addWidget(direto);
    lay->addWidget(painel);
    direto->setChecked(true);
    aninhado->setChecked(true);
    SalvaPreferenciaUsuario("F_Teste", &grupo);
    direto->setChecked(false);
    SalvaPreferenciaUsuario("F_Teste", &grupo);  // second save updates the one row
    // The last save holds direto off and aninhado on. Both boxes are now set the other way, so
    // neither expectation can hold unless the load really writes the widget.
    direto->setChecked(true);
    aninhado->setChecked(false);
    CarregaPreferenciaUsuario("F_Teste", &grupo);
    EXPECT_FALSE(direto->isChecked());
    EXPECT_TRUE(aninhado->isChecked());
    auto cur = conn->execute("select count(*) from merix.preferencia_usuario where form = 'F_Teste'");
    cur->next();
    // One row holds the state of both boxes.
    EXPECT_EQ(cur->value(0).asInt(), 1);
    // Nothing saved for another window: the boxes keep their state.
    CarregaPreferenciaUsuario("F_Outra", &grupo);
    EXPECT_FALSE(direto->isChecked());
}

// The preference file lives in a folder of the user's own; a link in place of the folder or of
// the file never takes the write elsewhere.
TEST_F(UMerixDb, PreferenceFileStaysInTheUsersOwnFolder) {
    namespace fs = std::filesystem;
    const fs::path tmp = fs::path(path()).parent_path() / "tmp";
    const fs::path alvo = fs::path(path()).parent_path() / "alvo";
    fs::create_directories(tmp);
    fs::create_directories(alvo);
    // Points TMPDIR at the test's own folder for the rest of the scope. The member initializer
    // saves the old value before the constructor body replaces it, and the destructor also runs
    // when an ASSERT leaves the test early. A null array means the variable was not set, so it is
    // removed rather than set to empty text.
    struct TmpDir {
        QByteArray antes = qgetenv("TMPDIR");
        explicit TmpDir(const fs::path& p) { qputenv("TMPDIR", QByteArray::fromStdString(p.string())); }
        ~TmpDir() { antes.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", antes); }
    } tmpDir(tmp);
    const fs::path pasta = tmp / ("merix-" + std::to_string(::geteuid()));
    // Has the same name as the preference file, so a write through a folder link would land
    // exactly here.
    const fs::path vitima = alvo / "F_TESTE.INI";
    ui::TGroupBox grupo;
    auto* cb = new ui::TCheckBox(&grupo);
    cb->setObjectName("CB_Direto");
    cb->setChecked(true);
    // Stores the box as checked. Each case clears it before loading, so a checked box afterwards
    // can only come from the saved preference.
    SalvaPreferenciaUsuario("F_TESTE", &grupo);

    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        bool aceita;
    } casos[] = {
        {"no folder yet", [] {}, true},
        {"folder open to others", [&] { fs::create_directory(pasta); fs::permissions(pasta, fs::perms::all); }, true},
        {"folder is a link", [&] { fs::create_directory_symlink(alvo, pasta); }, false},
        {"file is a link", [&] { fs::create_directory(pasta, tmp); fs::permissions(pasta, fs::perms::owner_all);
                                 fs::create_symlink(vitima, pasta / "F_TESTE.INI"); }, false},
    };
    for (auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // remove_all deletes a link without following it, so alvo survives from case to case and
        // only the entry under tmp goes.
        fs::remove_all(pasta);
        std::ofstream(vitima) << "[CB_DIRETO]\nChecked=False\n";
        c.prepara();
        cb->setChecked(false);
        if (c.aceita) {
            ASSERT_NO_THROW(CarregaPreferenciaUsuario("F_TESTE", &grupo));
            EXPECT_TRUE(cb->isChecked());
            // The mode must be exactly 0700, even where the folder was found with 0777.
            EXPECT_EQ(fs::status(pasta).permissions() & fs::perms::all, fs::perms::owner_all);
            // symlink_status looks at the entry itself, where status would follow a link and
            // report on its target.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(pasta / "F_TESTE.INI")));
        } else {
            EXPECT_THROW(CarregaPreferenciaUsuario("F_TESTE", &grupo), std::runtime_error);
            // A refused load leaves the widget as it was.
            EXPECT_FALSE(cb->isChecked());
        }
        std::ifstream in(vitima);
        std::string primeira;
        std::getline(in, primeira);
        EXPECT_EQ(primeira, "[CB_DIRETO]") << "the file behind a link is never written";
    }
}

TEST_F(UMerixDb, HabilitaControlesLocksEditsDisablesTheRest) {
    ui::TPanel painel;
    auto* edit = new ui::TEdit(&painel);
    auto* memo = new ui::TMemo(&painel);
    auto* botao = new ui::TButton(&painel);
    auto* interno = new ui::TPanel(&painel);
    auto* check = new ui::TCheckBox(interno);
    HabilitaControles(&painel, false);
    // Read-only but still enabled: the text of a locked edit can be selected and copied, which a
    // disabled control would not allow.
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_FALSE(memo->isEnabled());
    EXPECT_FALSE(botao->isEnabled());
    EXPECT_FALSE(check->isEnabled());
    HabilitaControles(&painel, true);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_TRUE(memo->isEnabled());
    EXPECT_TRUE(check->isEnabled());
}

// Each kind of widget the walk meets, by what it does with it: text edits of the TEdit family
// (plain, data-bound, dates) only turn read-only; other input controls are disabled; containers
// and labels stay enabled, so a plain group box does not disable what it holds.
TEST_F(UMerixDb, HabilitaControlesTreatsEachKindOfWidgetByItsClass) {
    enum Efeito { SoLeitura, Desabilita, Nada };
    struct Caso {
        const char* nome;
        std::function<QWidget*(QWidget*)> cria;
        Efeito efeito;
    };
    const std::vector<Caso> casos = {
        {"TEdit", [](QWidget* p) { return new ui::TEdit(p); }, SoLeitura},
        {"TDBEdit", [](QWidget* p) { return new ui::TDBEdit(p); }, SoLeitura},
        {"TDBDateEdit", [](QWidget* p) { return new ui::TDBDateEdit(p); }, SoLeitura},
        {"QLineEdit", [](QWidget* p) { return new QLineEdit(p); }, Desabilita},
        {"TDBMemo", [](QWidget* p) { return new ui::TDBMemo(p); }, Desabilita},
        {"TRadioGroup", [](QWidget* p) { return new ui::TRadioGroup(p); }, Desabilita},
        {"QDateEdit", [](QWidget* p) { return new QDateEdit(p); }, Desabilita},
        {"QComboBox", [](QWidget* p) { return new QComboBox(p); }, Desabilita},
        {"QTableView", [](QWidget* p) { return new QTableView(p); }, Desabilita},
        {"TCheckBox", [](QWidget* p) { return new ui::TCheckBox(p); }, Desabilita},
        {"QGroupBox", [](QWidget* p) { return new QGroupBox(p); }, Nada},
        {"QLabel", [](QWidget* p) { return new QLabel(p); }, Nada},
        {"TPanel", [](QWidget* p) { return new ui::TPanel(p); }, Nada},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ui::TPanel painel;
        // A panel between the root and the widget makes the case depend on the walk going below
        // the first level.
        QWidget* w = c.cria(new ui::TPanel(&painel));
        auto* edit = qobject_cast<QLineEdit*>(w);
        HabilitaControles(&painel, false);
        // In Qt, isEnabled() is also false when a parent is disabled, so the Nada rows would fail
        // if the walk disabled either panel.
        EXPECT_EQ(w->isEnabled(), c.efeito != Desabilita);
        if (edit) {
            // A plain QLineEdit is disabled without turning read-only, so the two effects do not
            // mix. For a widget that is not a line edit the cast gives null and the check is
            // skipped.
            EXPECT_EQ(edit->isReadOnly(), c.efeito == SoLeitura);
        }
        HabilitaControles(&painel, true);
        EXPECT_TRUE(w->isEnabled());
        if (edit) {
            EXPECT_FALSE(edit->isReadOnly());
        }
    }
}

// Takes one query through its states. A null, closed or empty query and a new record with nothing
// typed count as unaltered; from then on the field values decide, not the edit state, so Edit()
// alone does not mark the record.
TEST_F(UMerixDb, RegistroAlterado) {
    EXPECT_FALSE(RegistroAlterado(nullptr));
    db::Query q("Data_Base");
    q.SQL.Add("select sequencial_categoria_pedido, descricao, ativa from merix_ven.categoria_pedido");
    q.RequestLive = true;
    EXPECT_FALSE(RegistroAlterado(&q));  // inactive
    q.Open();
    EXPECT_FALSE(RegistroAlterado(&q));  // empty
    q.Insert();
    EXPECT_FALSE(RegistroAlterado(&q));
    q.FieldByName("descricao").AsString("Nova");
    EXPECT_TRUE(RegistroAlterado(&q));
    q.FieldByName("sequencial_categoria_pedido").AsInteger(5);
    q.FieldByName("ativa").AsInteger(1);
    q.Post();
    // After Post the written values are the ones compared against, so the same record is unaltered
    // again.
    EXPECT_FALSE(RegistroAlterado(&q));
    q.Edit();
    EXPECT_FALSE(RegistroAlterado(&q));
    q.FieldByName("descricao").AsString("Nova");  // same text: not a change
    EXPECT_FALSE(RegistroAlterado(&q));
    q.FieldByName("descricao").AsString("Outra");
    EXPECT_TRUE(RegistroAlterado(&q));
    q.Cancel();
}

TEST_F(UMerixDb, StateRegistrationThroughTheOutsideLibrary) {
    const char* bin = std::getenv("ERP_BIN_DIR");
    // The test stops here without the variable, because a std::string cannot be built from a null
    // pointer.
    ASSERT_NE(bin, nullptr);
    ::setenv("ERP_INSCRICAO_LIBRARY", (std::string(bin) + "/libinsce32.so").c_str(), 1);
    // 0 means accepted and 1 refused. The two numbers below differ in the last digit only, which
    // is enough to change the answer.
    EXPECT_EQ(ValidaInscricaoEstadual("ISENTO", "SP"), 0);
    EXPECT_EQ(ValidaInscricaoEstadual("110.042.490.114", "SP"), 0);  // dots removed before the check
    EXPECT_EQ(ValidaInscricaoEstadual("110.042.490.115", "SP"), 1);
    ::setenv("ERP_INSCRICAO_LIBRARY", "/nonexistent/libinsce32.so", 1);
    // The path changed after successful calls and the next one must still fail, so a library
    // loaded earlier may not be reused for it.
    try {
        ValidaInscricaoEstadual("110042490114", "SP");
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "DllInscE32.Dll Checagem Inscrição Estadual não carregada");
    }
    ::unsetenv("ERP_INSCRICAO_LIBRARY");
}

TEST_F(UMerixDb, KeyListRefusesBooleans) {
    // A boolean is refused just as a null value is, rather than stored as the number 1.
    EXPECT_THROW(InsereClausulaIn(7, true), std::runtime_error);
}
