// The entity detail window's save rules, its kind windows, the same-address warning, the
// postal-code registry as the save sees it, and the partial registry lookup.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QUrlQuery>
#include <algorithm>
#include <map>
#include <vector>

#include <QHeaderView>

#include "erpdb/Erpdb.h"
#include "framework/U_DataModule_Library.h"
#include "framework/tests/ModalHelpers.h"
#include "ledgerpatch/entities/U_CepCadastro.h"
#include "ledgerpatch/entities/U_CepCadastroDetalhe.h"
#include "ledgerpatch/entities/U_Entidade2_Cliente_EnderecoR.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"
#include "ledgerpatch/entities/tests/EntidadesFixture.h"
#include "platform/net/tests/LocalServer.h"

namespace {

// Gives the save rules a base on which a complete entity passes, so that a test breaks only what
// it means to break. It also empties the kind registry after each test.
class EntidadeDetalhe : public EntidadesBase {
protected:
    void SetUp() override {
        BasesTest::SetUp();
        // Added only where missing. Code and identifier of the city are equal on purpose, as the
        // save does not find a postal code whose city has them different.
        conn->exec("INSERT INTO MERIX_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF) SELECT 4314902, 4314902, 'PORTO ALEGRE', 'RS' FROM DUAL"
                   " WHERE NOT EXISTS (SELECT 1 FROM MERIX_FIN.CIDADE WHERE ID_CIDADE = 4314902)");
        // This is the postal code and street that preencheValida types; without the row the postal
        // code rule would refuse that entity.
        conn->exec("INSERT INTO MERIX_FIN.CEP (CEP, LOGRADOURO, CODIGO_CIDADE, BAIRRO) SELECT '90010-150', 'RUA DOS ANDRADAS', 4314902, 'CENTRO' FROM DUAL"
                   " WHERE NOT EXISTS (SELECT 1 FROM MERIX_FIN.CEP WHERE CEP = '90010-150')");
        conn->exec("UPDATE MERIX.CONFIG_MERIX SET VALIDAR_INSCRICAO_ESTADUAL = 0");
    }
    void TearDown() override {
        // The registry is static and outlives the test. All nine kinds are emptied, or a window
        // registered by one test would still be offered in the next.
        for (int t = 0; t < 9; ++t) TF_Entidade2_Detalhe::RegistraJanelaTipo(TF_Entidade2_Detalhe::Tipo(t), {});
        BasesTest::TearDown();
    }
    static std::string foco(QWidget* janela) {
        // The window's own focus child is asked, not the application's focus widget, so the answer
        // does not depend on the window being active.
        QWidget* f = janela->focusWidget();
        return f ? f->objectName().toStdString() : std::string();
    }
};


// --- the save rules

TEST_F(EntidadeDetalhe, SaveRulesRunInTheirOrderAndTheEarlierRefusalWins) {
    using D = TF_Entidade2_Detalhe;
    // With telemarketing off, the required phone is the entity's FONE field, which the first rule
    // checks. With it on, the phones tab is checked instead, as a later test shows.
    conn->exec("UPDATE MERIX.CONFIG_MERIX SET OBRIGATORIEDADE_TELEFONE = 1, UTILIZA_TELEMARKETING = 0, "
               "APROVACAO_LIMITE_CREDITO = 1");
    // This list is both the expected order and the ranking from which the winning refusal is
    // worked out below.
    const std::vector<std::string> ordem = {
        "telefone obrigatório", "telefones válidos", "CEP", "endereço", "número", "bairro", "cidade", "RG/inscrição",
        "documento do exterior", "CPF/CNPJ", "inscrição estadual", "cidade do crédito", "país", "RG da pessoa física",
        "e-mail", "nascimento do proprietário", "e-mail pendente", "e-mail de faturamento"};
    {
        // The inner block frees this window before the cases open theirs, since each one takes
        // over the same global.
        Detalhe x(0, true);
        std::vector<std::string> nomes;
        for (const D::RegraGravacao& r : x.d->RegrasGravacao()) nomes.push_back(r.first);
        EXPECT_EQ(nomes, ordem);
    }
    // A case spoils one field of an entity that is otherwise valid. A null focus means that the
    // focus is not checked.
    struct Caso {
        std::function<void(Detalhe&)> quebra;
        const char* mensagem;
        const char* foco;
    };
    // Ten of the eighteen rules are broken here, each by a near miss where one exists. 9988776 has
    // seven digits where eight are wanted. The CNPJ ends in 11 where 10 is right: its weighted
    // sums 175 and 187 leave 10 and 0 modulo 11, which give the digits 1 and 0.
    const std::map<std::string, Caso> casos = {
        {"telefone obrigatório",
         {[](Detalhe& x) { x.f("FONE").Clear(); }, "É necessário informar o Telefone, por favor verifique! ", "dbeTelefone"}},
        {"telefones válidos",
         {[](Detalhe& x) { x.f("CELULAR").AsString("9988776"); }, "Campo Celular, obrigatório ter no mínimo 8 dígitos!",
          "DBEdit1"}},
        {"CEP", {[](Detalhe& x) { x.f("CEP").Clear(); }, "O Campo CEP não pode ser nulo! ", "dbeCEP"}},
        {"endereço",
         {[](Detalhe& x) { x.f("ENDERECO").AsString(". ."); },
          "O campo endereço deve conter mais que três caracteres, diferentes de pontos e espaços! ", "dbeEndereco"}},
        {"número", {[](Detalhe& x) { x.f("NUMERO").AsString(" "); }, "O Campo Número não pode ser nulo! ", "DBENUMERO"}},
        {"bairro", {[](Detalhe& x) { x.f("BAIRRO").Clear(); }, "O Campo Bairro não pode ser nulo! ", "dbeBairro"}},
        {"RG/inscrição",
         {[](Detalhe& x) { x.f("RG_INSCRICAO").Clear(); }, "O campo \"RG/Inscr. Est.\" não pode ser nulo.", "dbeRG_IE"}},
        {"CPF/CNPJ",
         {[](Detalhe& x) { x.f("CPF_CNPJ").AsString("45.723.174/0001-11"); }, "CNPJ inválido! ", "dbeCPF_CNPJ"}},
        {"cidade do crédito", {[](Detalhe& x) { x.f("UF").Clear(); }, "É necessário informar a Cidade !", nullptr}},
        {"e-mail",
         {[](Detalhe& x) { x.f("E_MAIL").AsString("a@@b"); }, "Atenção! Este email é inválido! Por favor verifique!",
          "dbeEMail"}},
    };
    // A name that is not in the list gets the list's size as its position, which the loop over the
    // cases tests for.
    auto posicao = [&](const std::string& nome) { return std::find(ordem.begin(), ordem.end(), nome) - ordem.begin(); };
    // Breaks all the named rules at once on a fresh entity and expects the refusal of the one that
    // stands first in the order. For "e-mail" at position 14 and "telefone obrigatório" at 0, the
    // phone must win.
    auto confere = [&](const std::vector<std::string>& quebradas) {
        std::string vence = quebradas.front();
        for (const std::string& n : quebradas)
            if (posicao(n) < posicao(vence)) vence = n;
        // A name without a case throws here, so a misspelt pair cannot pass unnoticed.
        const Caso& esperado = casos.at(vence);
        Detalhe x(0, true);
        preencheValida(x);
        for (const std::string& n : quebradas) casos.at(n).quebra(x);
        ui::Messages::clearLog();
        // The dispatcher answers false when the refusal stops the post.
        EXPECT_FALSE(ui::dispatch([&] { x.d->qryEntidade.Post(); }));
        EXPECT_EQ(ultimaMensagem(), esperado.mensagem);
        EXPECT_EQ(ui::Messages::log().size(), 1u);  // one refusal, not one per broken rule
        if (esperado.foco) {
            EXPECT_EQ(foco(x.d), esperado.foco);
        }
        // The row is still being inserted, so what the clerk typed is kept for correction.
        EXPECT_EQ(x.d->qryEntidade.State(), db::dsInsert);
    };
    for (const auto& [nome, c] : casos) {
        SCOPED_TRACE(nome);
        // Without this, a misspelt name would rank last and lose to any other rule.
        ASSERT_NE(posicao(nome), std::ptrdiff_t(ordem.size()));
        confere({nome});
    }
    // Each pair names the later rule first, and breaks it first. A window that reported rules in
    // the order of breaking, or the first name given, would fail.
    for (const std::vector<std::string>& par : std::vector<std::vector<std::string>>{
             {"e-mail", "telefone obrigatório"}, {"bairro", "número"}, {"CPF/CNPJ", "RG/inscrição"}, {"cidade do crédito", "CEP"}}) {
        SCOPED_TRACE(par[0] + " + " + par[1]);
        confere(par);
    }
}

// The e-mail row is appended but never posted by the test, so the entity's save has to post it and
// write it along.
TEST_F(EntidadeDetalhe, AnEmailTypedButNotPostedIsWrittenWithTheEntity) {
    Detalhe x(1005, false);
    x.d->qryEntidade.Edit();
    x.f("NOME").AsString("AGROPECUARIA D'AVILA S.A.");
    db::Query& e = x.d->Q_Email;
    e.Append();
    e.FieldByName("TIPO_MAIL").AsString("CO");
    e.FieldByName("EMAIL").AsString("compras@davila.example");
    EXPECT_TRUE(x.d->GravaEntidade());
    EXPECT_NE(e.State(), db::dsInsert);
    // Read over a second connection, which shows that the save committed the e-mail and did not
    // just send it.
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    auto cur = outra->execute("SELECT TIPO_MAIL FROM MERIX_VEN.ENTIDADE_EMAIL WHERE EMAIL = 'compras@davila.example' "
                              "AND ID_ENTIDADE = 1005");
    ASSERT_TRUE(cur->next());
    EXPECT_EQ(cur->value(0).asString(), "CO");
}

TEST_F(EntidadeDetalhe, WithTelemarketingAnEntityWithoutPhonesCannotLeave) {
    // With both switches on, the phones are the rows of the phones tab. They are deleted next, so
    // that the entity has none.
    conn->exec("UPDATE MERIX.CONFIG_MERIX SET OBRIGATORIEDADE_TELEFONE = 1, UTILIZA_TELEMARKETING = 1");
    conn->exec("DELETE FROM MERIX_VEN.TELEFONE_ENTIDADE WHERE ID_ENTIDADE = 1005");
    Detalhe x(1005, false);
    ui::Messages::clearLog();
    // Closing is refused although nothing was edited: the missing phone alone keeps the window
    // open.
    x.d->Close();
    QApplication::processEvents();
    EXPECT_TRUE(x.d->isVisible());
    EXPECT_EQ(ultimaMensagem(), "É necessário inserir ao menos um telefone na aba \"Telefones\", por favor verifique! ");
    // A new entity given up before any save leaves without the phone.
    Detalhe novo(0, true);
    // Answers the question about saving with no. Nothing was stored, so there is no entity that
    // could lack a phone.
    ui::Messages::answer(ui::IDNO);
    novo.d->Close();
    QApplication::processEvents();
    EXPECT_FALSE(novo.d->isVisible());
}

// --- the kind windows

// A kind window as the kind registries build them: it reads the entity through the detail
// window's global, writes its kind row in the open transaction and closes itself.
class JanelaTipoTeste : public ui::TForm {
public:
    // The results are kept in statics because the window is created, shown and destroyed within
    // one click, before the test can look at it.
    JanelaTipoTeste() : ui::TForm(nullptr, "F_JanelaTipoTeste") {}
    static inline int aberturas = 0;
    static inline bool eraGlobal = false;
    static inline TEntidade vista;
    static inline TF_Entidade2_Detalhe::Tipo tipo = TF_Entidade2_Detalhe::Pecuarista;

protected:
    void showEvent(QShowEvent* e) override;
};
// The registry stores the window here while it is open, and the test expects null again after the
// click.
JanelaTipoTeste* F_JanelaTipoTeste = nullptr;

void JanelaTipoTeste::showEvent(QShowEvent* e) {
    ui::TForm::showEvent(e);
    // The work waits for the event loop, since closing the window inside its own show event would
    // come before the modal loop has started.
    QTimer::singleShot(0, this, [this] {
        ++aberturas;
        eraGlobal = F_JanelaTipoTeste == this;
        // Copied while the window is open, so the test can see that the pending edit had been
        // saved by then.
        F_Entidade2_Detalhe->PegaDadosEntidade(vista);
        db::Database& banco = DataModule_Library->Database1;
        // A transaction already open is joined, not restarted. The row is left uncommitted here,
        // because the commit belongs to the detail window.
        if (!banco.InTransaction()) banco.StartTransaction();
        db::Query q("Data_Base");
        q.SQL.Add("INSERT INTO MERIX_VEN.RELACIONAMENTO_ENTIDADE (ID_RELACIONAMENTO_ENTIDADE, ID_ENTIDADE, ID_TIPO_ENTIDADE) "
                  "VALUES (MERIX_VEN.SQ_RELACIONAMENTO_ENTIDADE.NEXTVAL, :ID, :TIPO)");
        q.ParamByName("ID").AsInteger(vista.ID);
        q.ParamByName("TIPO").AsFloat(F_Entidade2_Detalhe->IdTipo(tipo));
        q.ExecSQL();
        // Ends the modal loop, and with it the click in the test.
        Close();
    });
}

// Resets what an earlier use left in the statics and registers the window for one kind. Call it
// before the detail window is opened, because the choice of kinds is enabled according to the
// registry.
void registraFixture(TF_Entidade2_Detalhe::Tipo t) {
    JanelaTipoTeste::aberturas = 0;
    JanelaTipoTeste::eraGlobal = false;
    JanelaTipoTeste::vista = {};
    JanelaTipoTeste::tipo = t;
    TF_Entidade2_Detalhe::RegistraJanelaTipo(t, F_JanelaTipoTeste);
}

TEST_F(EntidadeDetalhe, DetailButtonSavesOpensTheKindsWindowReloadsAndCommits) {
    using D = TF_Entidade2_Detalhe;
    {
        // The rancher kind has its window now; with none registered the kind cannot be chosen.
        TF_Entidade2_Detalhe::RegistraJanelaTipo(D::Pecuarista, {});
        // This window is freed at the end of the block, so the next one is built with the kind
        // registered.
        Detalhe sem(1001, false);
        EXPECT_FALSE(sem.d->rbPecuarista->isEnabled());  // no window for the kind: no choice
    }
    registraFixture(D::Pecuarista);
    Detalhe x(1001, false);
    ASSERT_TRUE(x.d->rbPecuarista->isEnabled());
    // Asks whether the panel would show within the window. It is hidden for an entity that is no
    // rancher and appears after the reload.
    EXPECT_FALSE(x.d->pnlRegimeEspecial->isVisibleTo(x.d));
    x.d->qryEntidade.Edit();
    x.f("FANTASIA").AsString("BOA CARNE MATRIZ");  // pending: saved before the kind's window opens
    x.d->rbPecuarista->setChecked(true);
    // Lets the change of kind reach the detail button, which is checked next.
    QApplication::processEvents();
    ASSERT_TRUE(x.d->bbEditTipoEntidade->isEnabled());
    EXPECT_TRUE(ui::dispatch([&] { x.d->bbEditTipoEntidadeClick(); }));
    EXPECT_EQ(JanelaTipoTeste::aberturas, 1);
    EXPECT_TRUE(JanelaTipoTeste::eraGlobal);
    EXPECT_EQ(F_JanelaTipoTeste, nullptr);  // released
    // The edit made above was still pending at the click, so the kind's window reads it only if
    // the entity was saved first.
    EXPECT_EQ(JanelaTipoTeste::vista.Fantasia, "BOA CARNE MATRIZ");
    EXPECT_TRUE(x.d->cbPecuarista->isChecked());  // reloaded
    EXPECT_TRUE(x.d->pnlRegimeEspecial->isVisibleTo(x.d));
    EXPECT_EQ(x.d->qryEntidade.State(), db::dsBrowse);
    // Committed: another workstation sees the entity and the kind's row.
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    // The outer join and the count give one row even with no kind at all, so a lost relationship
    // shows as a smaller number and not as an empty result.
    auto cur = outra->execute("SELECT E.FANTASIA, COUNT(R.ID_RELACIONAMENTO_ENTIDADE) FROM MERIX_VEN.ENTIDADE E, "
                              "MERIX_VEN.RELACIONAMENTO_ENTIDADE R WHERE R.ID_ENTIDADE(+) = E.ID_ENTIDADE "
                              "AND E.ID_ENTIDADE = 1001 GROUP BY E.FANTASIA");
    ASSERT_TRUE(cur->next());
    EXPECT_EQ(cur->value(0).asString(), "BOA CARNE MATRIZ");
    EXPECT_EQ(cur->value(1).asString(), "2");  // client and cattle rancher
}

TEST_F(EntidadeDetalhe, DetailButtonWantsTheStateRegistrationOfAClient) {
    registraFixture(TF_Entidade2_Detalhe::Pecuarista);
    // Changed in the database before the window opens, so the window reads the empty registration
    // as stored data.
    conn->exec("UPDATE MERIX_VEN.ENTIDADE SET RG_INSCRICAO = NULL WHERE ID_ENTIDADE = 1001");
    Detalhe x(1001, false);
    x.d->rbPecuarista->setChecked(true);
    QApplication::processEvents();
    ui::Messages::clearLog();
    ui::dispatch([&] { x.d->bbEditTipoEntidadeClick(); });
    EXPECT_EQ(ultimaMensagem(), "Inscrição Estadual não informado!");
    EXPECT_EQ(foco(x.d), "dbeRG_IE");
    // The check comes before the kind's window, which must not open at all.
    EXPECT_EQ(JanelaTipoTeste::aberturas, 0);
}

// An active staff row of one type blocks the other type, and a dismissed one does not. The message
// names the type that the entity already has.
TEST_F(EntidadeDetalhe, EmployeeAndThirdPartyExcludeEachOtherWhileActive) {
    using D = TF_Entidade2_Detalhe;
    struct Caso {
        const char* nome;
        D::Tipo escolhido;
        const char* existente;  // TIPO of the staff row the entity already has
        const char* situacao;
        const char* mensagem;  // nullptr: the window opens
    };
    const Caso casos[] = {
        {"employee of an active third party", D::Funcionario, "TR", "A",
         "A Entidade 1019 já está cadastrada como \"Terceiro\"!"},
        {"third party of an active employee", D::Terceiro, "PR", "A",
         "A Entidade 1019 já está cadastrada como \"Funcionário\"!"},
        {"employee of a dismissed third party", D::Funcionario, "TR", "D", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts without kinds or staff rows. The third case writes a relationship, and
        // the staff row is inserted anew under the same code.
        conn->exec("DELETE FROM MERIX_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = 1019");
        conn->exec("DELETE FROM MERIX_RH.FUNCIONARIO WHERE ID_ENTIDADE = 1019");
        conn->exec(std::string("INSERT INTO MERIX_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, CODIGO_EMPRESA, ID_ENTIDADE, NOME, "
                               "TIPO, SITUACAO) VALUES (901, 1, 1019, 'TECNICA FRIO', '") +
                   c.existente + "', '" + c.situacao + "')");
        registraFixture(c.escolhido);
        Detalhe x(1019, false);
        // The kinds are indexed by the value of their enumeration, so the case can pick its button
        // without naming it.
        x.d->Tipos[size_t(c.escolhido)].opcao->setChecked(true);
        QApplication::processEvents();
        ui::Messages::clearLog();
        ui::dispatch([&] { x.d->bbEditTipoEntidadeClick(); });
        // The number of openings tells whether the click was refused before the kind's window or
        // went through.
        EXPECT_EQ(JanelaTipoTeste::aberturas, c.mensagem ? 0 : 1);
        if (c.mensagem) {
            EXPECT_EQ(ultimaMensagem(), c.mensagem);
        }
    }
}

TEST_F(EntidadeDetalhe, SameAddressWarningDecidesWhetherTheClientWindowOpens) {
    conn->exec("UPDATE MERIX.CONFIG_MERIX SET VALIDAR_ENDERECO_CLIENTE = 1");
    // A client of another entity at the address of 1019 (no kind yet).
    conn->exec("UPDATE MERIX_FIN.CLIENTE SET CEP = '90010-150', ENDERECO = 'RUA DOS ANDRADAS', NUMERO = '410' "
               "WHERE ID_ENTIDADE IN (1001, 1005)");
    registraFixture(TF_Entidade2_Detalhe::Cliente);
    struct Caso {
        const char* botao;
        int aberturas;
    };
    // Cancelling comes first because it leaves no trace. Confirming opens the kind's window, which
    // writes a client row for 1019.
    for (const Caso& c : {Caso{"b_cancelar", 0}, Caso{"B_Confirma", 1}}) {
        SCOPED_TRACE(c.botao);
        JanelaTipoTeste::aberturas = 0;
        Detalhe x(1019, false);
        x.d->rbCliente->setChecked(true);
        QApplication::processEvents();
        std::string titulo;
        int linhas = 0, colunas = 0, vista = 0;
        std::vector<int> codigos;
        // The warning is modal, so everything read from it is copied out here, before the button
        // closes it.
        modal::Watch w([&](QWidget* janela) {
            auto* aviso = qobject_cast<TF_Entidade2_Cliente_EnderecoR*>(janela);
            ASSERT_NE(aviso, nullptr);
            titulo = aviso->windowTitle().toStdString();
            auto* m = aviso->DBGrid1->model();
            linhas = m->rowCount();
            for (int i = 0; i < linhas; ++i) codigos.push_back(m->data(m->index(i, 0)).toString().toInt());
            // Every column shows whole, none behind the window's edge.
            colunas = aviso->DBGrid1->horizontalHeader()->length();
            vista = aviso->DBGrid1->viewport()->width();
            aviso->findChild<ui::TButton*>(QString::fromLatin1(c.botao))->Click();
        });
        ui::dispatch([&] { x.d->bbEditTipoEntidadeClick(); });
        EXPECT_EQ(titulo, "Entidade - Clientes com mesmo endereço");
        EXPECT_GE(linhas, 2);
        EXPECT_LE(colunas, vista);
        // Read from the end, the codes must ascend: 7, 5, 2 becomes 2, 5, 7 and passes.
        EXPECT_TRUE(std::is_sorted(codigos.rbegin(), codigos.rend())) << "listed by code, highest first";
        EXPECT_EQ(F_Entidade2_Cliente_EnderecoR, nullptr);
        EXPECT_EQ(JanelaTipoTeste::aberturas, c.aberturas);
        // Cancelling also takes back the choice of the client kind, not just the opening of its
        // window.
        EXPECT_EQ(x.d->cadastraEnderecoCliente, c.aberturas == 1);
        EXPECT_EQ(x.d->rbCliente->isChecked(), c.aberturas == 1);
    }
}

// --- postal codes

TEST_F(EntidadeDetalhe, APostalCodeRegisteredWithoutItsHyphenIsFoundByTheEntitySave) {
    // Identifier and code are both 10, so the save can find the postal code through its city.
    conn->exec("INSERT INTO MERIX_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF) VALUES (10, 10, 'LAJEADO', 'RS')");
    {
        auto* lista = new TF_CepCadastro();
        lista->Show();
        QApplication::processEvents();
        modal::Watch w([](QWidget* janela) {
            auto* d = dynamic_cast<TF_CepCadastroDetalhe*>(janela);
            ASSERT_NE(d, nullptr);
            d->DBEdit1->setFocus();
            d->DBEdit1->setCursorPosition(0);
            // Inserted at the start of the field, as a clerk's typing would be, so the field
            // itself has to add the hyphen that the stored value shows.
            d->DBEdit1->insert(QStringLiteral("95900970"));  // typed as digits only
            // Moves the text into the record, which otherwise happens when the field is left.
            d->DBEdit1->UpdateRecord();
            d->DBEdit2->setText(QStringLiteral("RUA JULIO DE CASTILHOS"));
            d->DBEdit2->UpdateRecord();
            d->DBEdit3->setText(QStringLiteral("10"));
            d->DBEdit3->UpdateRecord();
            d->B_Grava->Click();
        });
        lista->B_NovoClick();
        lista->Free();
    }
    EXPECT_EQ(valor("SELECT CEP FROM MERIX_FIN.CEP WHERE CODIGO_CIDADE = 10"), "95900-970");
    Detalhe x(0, true);
    preencheValida(x);
    // Only the postal code and its city differ from the valid entity, so a refusal would point to
    // them.
    x.f("CEP").AsString("95900-970");
    x.f("CIDADE").AsString("LAJEADO");
    ui::Messages::clearLog();
    EXPECT_TRUE(x.d->GravaEntidade()) << ultimaMensagem();
}

TEST_F(EntidadeDetalhe, LeavingThePostalCodeChecksItThroughItsCity) {
    // Registered, but under a city whose code is not its identifier: the save would not find it.
    conn->exec("INSERT INTO MERIX_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF) VALUES (11, 9911, 'ESTRELA', 'RS')");
    conn->exec("INSERT INTO MERIX_FIN.CEP (CEP, LOGRADOURO, CODIGO_CIDADE) VALUES ('95880-000', 'RUA A', 11)");
    Detalhe x(1005, false);
    x.d->qryEntidade.Edit();
    struct Caso {
        const char* cep;
        bool invalido;
    };
    // The refused code comes first and the good one second, on the same edit, so the second also
    // shows that a refusal does not stick.
    for (const Caso& c : {Caso{"95880-000", true}, Caso{"90010-150", false}}) {
        SCOPED_TRACE(c.cep);
        x.f("CEP").AsString(c.cep);
        ui::Messages::clearLog();
        ui::dispatch([&] { x.d->dbeCEPExit(); });
        // Only this message counts as a refusal; any other text in the log is treated as a valid
        // code.
        EXPECT_EQ(ultimaMensagem() == "CEP Inválido!!", c.invalido) << ultimaMensagem();
    }
}

// --- the partial registry lookup

std::string respostaSefaz(const std::string& cep) {
    // Builds a registry answer with fixed company data. Only the postal code varies, and an empty
    // one leaves its element in place without a value.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><retConsCad versao=\"2.00\"><infCons><cStat>111</cStat>"
           "<xMotivo>ok</xMotivo><infCad><IE>110042490114</IE><CNPJ>12345678000195</CNPJ><UF>SP</UF><cSit>1</cSit>"
           "<xNome>SUPERMERCADO BOA CARNE S.A.</xNome><xFant>BOA CARNE</xFant><xRegApur>SIMPLES NACIONAL</xRegApur>"
           "<CNAE>4711302</CNAE><ender><xLgr>RUA NOVA</xLgr><nro>7</nro><xBairro>SE</xBairro><cMun>3550308</cMun>"
           "<xMun>SAO PAULO</xMun><CEP>" + cep + "</CEP></ender></infCad></infCons></retConsCad>";
}

TEST_F(EntidadeDetalhe, PartialRegistryLookupFillsTheAnswersValuesOnConfirmation) {
    // The server reads this text at each request, so a case changes the answer without starting
    // another server.
    std::string corpo;
    nettest::LocalServer servidor([&](const nettest::Received& r) {
        nettest::Answer a;
        a.headers = {{"Content-Type", "application/xml; charset=UTF-8"}};
        const QUrlQuery q(QUrl(QString::fromUtf8(r.path)).query());
        // Only a request for SP gets the company; any other state gets an answer without
        // registration data.
        a.body = q.queryItemValue("UF").toStdString() == "SP" ? QByteArray::fromStdString(corpo)
                                                              : QByteArray("<retConsCad><cStat>259</cStat></retConsCad>");
        return a;
    });
    // Sends the lookup to the local server, on the port it was given when it started.
    conn->exec("UPDATE MERIX_NFE.PARAMETROS SET EDOC_HOST = '127.0.0.1', EDOC_PORTA = " +
               std::to_string(servidor.serverPort()) +
               ", EDOC_GRUPO = 'FRIGO', EDOC_USUARIO = 'edoc', EDOC_SENHA = 'x' WHERE CODIGO_EMPRESA = 1");
    struct Caso {
        const char* nome;
        std::string resposta;
        const char* uf;
        int confirma;
        const char* cep;  // expected
        const char* razao;
    };
    // Read before the cases, which point into this string, so it has to outlive their table.
    const std::string cepAntes = valor("SELECT CEP FROM MERIX_VEN.ENTIDADE WHERE ID_ENTIDADE = 1001");
    const Caso casos[] = {
        {"confirmed", respostaSefaz("01310100"), "SP", ui::mrYes, "01310-100", "SUPERMERCADO BOA CARNE S.A."},
        {"declined", respostaSefaz("01310100"), "SP", ui::mrNo, cepAntes.c_str(), "SUPERMERCADO BOA CARNE LTDA"},
        {"no postal code in the answer", respostaSefaz(""), "SP", ui::mrYes, cepAntes.c_str(), "SUPERMERCADO BOA CARNE S.A."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Without this the second case could be served from the first one's answer, and the new
        // text would never be asked for.
        conn->exec("DELETE FROM MERIX.CACHE_CADASTRO");
        corpo = c.resposta;
        // A new window for each case reads the stored row again, since the filled values are
        // dropped when the window goes.
        Detalhe x(1001, false);
        x.f("CODIGO_CNAE");  // the window has the column
        ui::Messages::clearLog();
        // The answer is queued before the click, because the question is asked inside it.
        ui::Messages::answer(c.confirma);
        EXPECT_TRUE(ui::dispatch([&] { x.d->SpeedButton1Click(); }));
        // The activity code and the tax regime are expected in all three cases, the declined one
        // included: only the name and address wait for the confirmation.
        EXPECT_EQ(x.f("CODIGO_CNAE").AsString(), "4711302");
        EXPECT_EQ(x.f("SIMPLES_NACIONAL").AsInteger(), 1);
        // The bare 01310100 is filled in as 01310-100. An answer without a postal code leaves the
        // stored one, even when confirmed.
        EXPECT_EQ(x.f("CEP").AsString(), c.cep);
        EXPECT_EQ(x.f("NOME").AsString(), c.razao);
        EXPECT_EQ(x.d->findChild<QWidget*>(QStringLiteral("pnlConsultaSefaz")), nullptr);  // the wait panel is gone
        ASSERT_FALSE(ui::Messages::log().empty());
        // A search that may only match at position 0 is a test of how the text begins; the rest of
        // the question is left open.
        EXPECT_EQ(ui::Messages::log().back().text.rfind("Atualizar Dados?\rNome: SUPERMERCADO BOA CARNE S.A.", 0), 0u);
    }
    // Nothing found: the clerk is told to type the data.
    conn->exec("UPDATE MERIX_VEN.ENTIDADE SET UF = 'RS' WHERE ID_ENTIDADE = 1001");
    Detalhe x(1001, false);
    ui::Messages::clearLog();
    ui::dispatch([&] { x.d->SpeedButton1Click(); });
    EXPECT_EQ(ultimaMensagem(), "A consulta não retonou os dados, favor inserir manualmente!");
    // A lookup without data leaves the fields as they were.
    EXPECT_EQ(x.f("NOME").AsString(), "SUPERMERCADO BOA CARNE LTDA");
}

}  // namespace
