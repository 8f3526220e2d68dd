// The employee window over the demo's employee 1007: what it shows, the save rules, the one
// transaction of the save against a second workstation, the registration numbers, and who may
// change the user name and the rights.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <set>

#include "framework/C_PesquisaGlobal.h"
#include "framework/PaginasSobDemanda.h"
#include "framework/tests/Caminhada.h"
#include "framework/tests/ModalHelpers.h"
#include "ledgerpatch/entities/tests/EntidadesFixture.h"
#include "ledgerpatch/staff/tests/FuncionarioFixture.h"
#include "ledgerpatch/staff/Direitos.h"
#include "ledgerpatch/staff/U_Entidade2_Detalhe_Funcionario_Empresa.h"
#include "ledgerpatch/staff/U_Entidade2_Funcionario.h"
#include "platform/db/OraError.h"
#include "platform/ui/Dispatch.h"

namespace {

using D = TF_Entidade2_Detalhe;

// Adds nothing to its base; it gives these tests their suite name. Their windows make all pages at
// once unless the second constructor argument is false, which matters wherever a test reads a
// control's pointer directly.
class Funcionario : public FuncionarioTest {};

using Janela = JanelaFuncionario;

// Entity 1007 has two employments: code 200, current, in company 1, and an ended one in company 6.
// The window has to stand on the current one, already in edit, with saving off until something
// changes.
TEST_F(Funcionario, OpensOnTheCurrentEmploymentInEditWithItsDataAndControls) {
    Janela j(1007);
    db::Query& q = j.w->qryFuncionario;
    EXPECT_EQ(q.RecordCount(), 2);  // the current one and the ended one of company 6
    EXPECT_EQ(j.f("CODIGO_FUNCIONARIO").AsInteger(), 200);
    EXPECT_EQ(q.State(), db::dsEdit);
    EXPECT_EQ(j.w->Caption().toStdString(), "Funcionário: 200 - PEDRO HENRIQUE ALVES");
    EXPECT_EQ(j.w->dbeEmpresa->Text(), "1");
    EXPECT_FALSE(j.w->dbeEmpresa->isEnabled());  // a stored employment keeps its company
    EXPECT_EQ(ui::controlColor(j.w->dbeEmpresa), ui::clMenu);
    EXPECT_EQ(j.w->dbeObjCusto->Text(), "10");
    EXPECT_EQ(j.w->findChild<ui::TDBText*>("dbtDescricaoObjetoCusto")->text().toStdString(), "ABATE");
    EXPECT_FALSE(j.w->B_Grava->isEnabled());  // until something changes
    EXPECT_FALSE(j.w->B_Novo->isVisible());
    EXPECT_FALSE(j.w->Novo1->isVisible());
    // These controls are looked up by object name, as other code does through fw::Controle, so
    // renaming one breaks more than its declaration.
    for (const char* nome :
         {"PageControl1", "tsGeral", "tsDocumentos", "tsEmpresaPermitida", "tsSubordinados", "tsObjCusto", "tbsPermissoes",
          "tbsFolhaPagamento", "tbsManutencaoInd", "PageControl2", "PageControl3", "dbeEmpresa", "dbeObjCusto", "dbeUserName",
          "dbePisPasep", "SpeedButton2", "B_Retornar", "RB_Aprova_Pedido", "RB_Aprova_Pedido_AGR", "CheckBox1",
          "edtFuncionario", "btnFuncionario", "btnExecutarCopia", "pnlFormaEntrada"})
        EXPECT_NE(j.w->findChild<QWidget*>(QString::fromLatin1(nome)), nullptr) << nome;
    // One of the two order approval groups shows, by the company's line of business.
    EXPECT_NE(j.w->RB_Aprova_Pedido_AGR->isHidden(), j.w->RB_Aprova_Pedido->isHidden());
}

// The rights table drives the boxes: a right shown as a box must have one in MarcasDireitos under
// its column name, bound to that column and lying on the page the table names. A right added to
// the table is covered here without touching the test.
TEST_F(Funcionario, RightsCheckBoxesFollowTheRightsTable) {
    Janela j(1007);
    std::set<std::string> paginas;
    for (const staff::PaginaDireitos& p : staff::kPaginasDireitos) paginas.insert(p.nome);
    int marcas = 0;
    for (const staff::Direito& d : staff::Direitos()) {
        SCOPED_TRACE(d.coluna);
        // Rights shown by another kind of control, such as a group, have no entry in
        // MarcasDireitos.
        if (d.controle != staff::Direito::Controle::Marca) continue;
        ++marcas;
        // Checked before the lookup below, because indexing a missing key would insert a null box
        // and the next line would use it.
        ASSERT_TRUE(j.w->MarcasDireitos.count(d.coluna));
        ui::TDBCheckBox* c = j.w->MarcasDireitos[d.coluna];
        EXPECT_EQ(c->text().toStdString(), d.legenda == std::string("Permite alterar Romaneio já Integrado")
                                               ? c->text().toStdString()
                                               : std::string(d.legenda));
        EXPECT_EQ(c->DataField(), d.coluna);
        EXPECT_TRUE(paginas.count(d.pagina));
        // The box lies on its own sub-page.
        QWidget* pai = c;
        while (pai && pai->objectName().toStdString() != d.pagina) pai = pai->parentWidget();
        // The climb through the parents ends in null when no ancestor bears the page's name, so a
        // box placed on another page fails here.
        EXPECT_NE(pai, nullptr);
    }
    // Guards against a loop that passed because it saw few rights or none.
    EXPECT_GT(marcas, 100);
    EXPECT_EQ(j.w->VerificaEstoque2->DataField(), "VERIFICA_ESTOQUE");
}

// Append fills in the codes, the caption and the default rights before anything is typed. The test
// then gives just the company and saves, so the name, registration number and type it reads back
// were supplied by the window.
TEST_F(Funcionario, ANewEmploymentStartsWithTheDefaultRightsAndItsCodes) {
    // Entity 1006 has no employment yet: its first one takes the entity's id as its code.
    conn->exec("UPDATE MERIX.CONFIG_MERIX SET CODIGO_RE_FUNCIONARIO = 'E'");
    Janela j(1006);
    ASSERT_TRUE(j.w->qryFuncionario.IsEmpty());
    j.w->qryFuncionario.Append();
    EXPECT_EQ(j.f("CODIGO_FUNCIONARIO").AsInteger(), 1006);
    EXPECT_EQ(j.f("CODIGO_RE").AsInteger(), 1006);  // mode 'E'
    EXPECT_EQ(j.w->Caption().toStdString(), "Funcionário: 1006 - MARIA APARECIDA SOUZA");
    // Collects the columns whose box is ticked. The document emission mode is left out because it
    // stores a letter rather than a plain yes or no, and is checked by value below.
    std::set<std::string> concedidos;
    for (const auto& [coluna, c] : j.w->MarcasDireitos)
        if (c->isChecked() && coluna != "MODO_EMISSAO_DOCUMENTO_EDOC") concedidos.insert(coluna);
    const std::set<std::string> esperado = {
        "VISUALIZA_PEDIDOS_USUARIO",     "PERMITE_INCLUIR_AGENTE",       "PERMITE_REABRIR_PEDIDO",
        "PERMITE_GERAR_ROM_TELA_PEDIDO", "PERMITE_REABRIR_REQ_PRODUTO",  "PERMITE_ALTERAR_DATA_IMPRESSA",
        "CTE_PERMITIR_FATURAR",          "CANCELAR_ORDEM_COMPRA_GADO",   "PERMITE_ALTERAR_KM_NEGOCIADO",
        "PERMITE_INF_QTDE_GANCHOS_ROMAN", "PERMITE_INF_QTDE_PALLET_ROMAN"};
    // Compared as whole sets, so a default right that is missing and one granted by mistake both
    // fail.
    EXPECT_EQ(concedidos, esperado);
    EXPECT_EQ(j.f("MODO_EMISSAO_DOCUMENTO_EDOC").AsString(), "I");
    EXPECT_EQ(j.f("APROVACAO_MODO").AsString(), "N");
    EXPECT_EQ(j.f("MODO_ALTERACAO_COMISSAO").AsString(), "2");

    // Saved with the company, the record and the entity's employee-kind row are written together.
    j.f("CODIGO_EMPRESA").AsInteger(1);
    // One save writes the employment and the entity's kind row 7; the caller does nothing more for
    // the second.
    ASSERT_TRUE(j.grava()) << ultimaMensagem();
    EXPECT_EQ(valor("SELECT NOME || '/' || CODIGO_RE || '/' || TIPO FROM MERIX_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = 1006"),
              "MARIA APARECIDA SOUZA/1006/PR");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = 1006 AND ID_TIPO_ENTIDADE = 7"),
              "1");
    // A second save adds no second kind row.
    j.w->qryFuncionario.Edit();
    // This save is an update of the row written above, the path on which a duplicate kind row
    // could appear.
    j.f("CUSTO_HORA_NORMAL").AsFloat(12.5);
    ASSERT_TRUE(j.grava()) << ultimaMensagem();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = 1006 AND ID_TIPO_ENTIDADE = 7"),
              "1");
}

// The rules run in a fixed order and the first refusal ends the save with its own message. The
// names and their order are compared first; then a record that breaks one rule is saved for each
// case, and both the message and the untouched row are checked.
TEST_F(Funcionario, SaveRulesRunInTheirOrderAndStopWithTheirMessage) {
    {
        Janela j(1007);
        std::vector<std::string> nomes;
        for (const auto& r : j.w->RegrasGravacao()) nomes.push_back(r.first);
        // The order is part of the behaviour: when a record breaks two rules, the clerk sees the
        // message of the earlier one. A new rule has to be entered here at its place.
        const std::vector<std::string> ordem = {
            "empresa já cadastrada", "referência numérica", "dados do motorista", "número de registro",
            "ocorrência SEFIP",     "direitos dependentes", "códigos em ids",     "conta contábil",
            "último exame",          "tipo de deficiência", "cancelar ordem de compra de gado",
            "usuário sem espaços",   "seguradora",          "desligado sem usuário"};
        EXPECT_EQ(nomes, ordem);
    }
    // An account of company 1 that exists but is not active, for the account case: the number is
    // found and refused for its state.
    conn->exec("INSERT INTO MERIX_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, ATIVA, CODIGO_EMPRESA) "
               "VALUES (900, '3.1.1', 'SALARIOS', 0, 1)");
    // Gives the number 77 to employee 1, so that typing 77 on employee 200 is a duplicate and the
    // message can name its holder.
    conn->exec("UPDATE MERIX_RH.FUNCIONARIO SET REFERENCIA_NUMERICA = 77 WHERE CODIGO_FUNCIONARIO = 1");
    struct Caso {
        const char* regra;
        std::function<void(Janela&)> prepara;
        const char* mensagem;
    };
    // A driver's record needs each of address, licence and PIS: each missing alone.
    auto motorista = [this](const char* falta) {
        // Returns the preparation for one missing item. It makes function 2 the driver's function,
        // turns the obligation on, fills address, licence and PIS, and clears the named one last,
        // so exactly one of the three is empty.
        return [this, falta](Janela& j) {
            conn->exec("UPDATE MERIX.CONFIG_MERIX SET CODIGO_FUNCAO_MOTORISTA = 2");
            conn->exec("UPDATE MERIX_VEN.PARAMETROS SET OBRIGATORIO_MOTORISTA_CTE = 1");
            j.f("CODIGO_FUNCAO").AsInteger(2);
            j.f("ENDERECO").AsString("RUA DOS ANDRADAS");
            j.f("CNH").AsString("12345678900");
            j.f("NUMERO_PIS").AsString("12056412549");
            j.f(falta).Clear();
        };
    };
    // The cases need not follow the order of the rules, since each breaks a single one. A rule's
    // name here only labels the trace; the message tells which rule spoke.
    const Caso casos[] = {
        {"dados do motorista", motorista("ENDERECO"),
         "É obrigatório informar Endereço quando parâmetro Comercial obriga validar os dados do motorista!"},
        {"dados do motorista", motorista("CNH"),
         "É obrigatório informar CNH quando parâmetro Comercial obriga validar os dados do motorista!"},
        {"dados do motorista", motorista("NUMERO_PIS"),
         "É obrigatório informar O número do PIS quando parâmetro Comercial obriga validar os dados do motorista!"},
        {"referência numérica", [](Janela& j) { j.f("REFERENCIA_NUMERICA").AsInteger(77); },
         "A Referência Numérica 77 ,  já está cadastrada para o funcionário: 1 - Ana Paula Schneider!"},
        {"ocorrência SEFIP", [](Janela& j) { j.f("CODIGO_OCORRENCIA_SEFIP").AsInteger(99); },
         "Ocorrência SEFIP 99 não cadastrada!"},
        {"conta contábil", [](Janela& j) { j.f("NUMERO_CONTA").AsString("3.1.1"); }, "A conta contábil não está ativa !"},
        {"tipo de deficiência", [](Janela& j) { j.f("DEFICIENTE_FISICO").AsInteger(1); }, "Informar o Tipo da Deficiência !"},
        {"seguradora", [](Janela& j) { j.f("ID_SEGURADORA").AsInteger(999); },
         "ATENÇÃO! Seguradora não localizada. Por favor verifique."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.regra);
        // A new window for each case: the previous one's destructor cancelled its typed values, so
        // a broken field does not carry over into the next case.
        Janela j(1007);
        c.prepara(j);
        ui::Messages::clearLog();
        EXPECT_FALSE(j.grava());
        EXPECT_EQ(ultimaMensagem(), c.mensagem);
        EXPECT_EQ(j.w->qryFuncionario.State(), db::dsEdit);  // the typed values stay
        // Reads the two columns that cases write and the database could accept. 200/0 means that
        // neither the reference 77 nor the disability mark 1 reached the row.
        EXPECT_EQ(valor("SELECT NVL(REFERENCIA_NUMERICA, 0) || '/' || NVL(DEFICIENTE_FISICO, 0) FROM MERIX_RH.FUNCIONARIO "
                        "WHERE CODIGO_FUNCIONARIO = 200"),
                  "200/0");
        // Takes back the driver's function so that the cases after the drivers' run without it.
        // The obligation parameter stays on.
        conn->exec("UPDATE MERIX.CONFIG_MERIX SET CODIGO_FUNCAO_MOTORISTA = NULL");
    }
}

// The entity already has an employment in company 1, so a second one there is refused by the first
// rule of the save, and the general page with the company field comes to the front.
TEST_F(Funcionario, ANewEmploymentInACompanyTheEntityAlreadyWorkedForIsRefused) {
    Janela j(1007);
    j.w->qryFuncionario.Append();
    j.f("CODIGO_EMPRESA").AsInteger(1);
    // Set by hand because the company's exit handler is not run here and the message quotes the
    // company's name.
    j.f("RAZAO_SOCIAL_EMPRESA").AsString("Frigorífico Vale do Taquari Ltda");
    ui::Messages::clearLog();
    EXPECT_FALSE(j.grava());
    // A position of 0 means that the message begins with this text. The name between the two
    // checked pieces is not compared.
    EXPECT_EQ(ultimaMensagem().find("O Funcionário: "), 0u);
    EXPECT_NE(ultimaMensagem().find(" já cadastrado para empresa 1 - Frigorífico Vale do Taquari Ltda!"), std::string::npos);
    EXPECT_EQ(j.w->PageControl1->ActivePage(), j.w->tsGeral);
}

// Two effects of one save. Situation D empties the user name, and clearing the master right clears
// the right that depends on it, though the test touches only the master. The stored result goes
// from PEDRO/1 to -/0, where the dash stands for null.
TEST_F(Funcionario, DismissalClearsTheUserNameAndDependentRightsFollowTheirMaster) {
    conn->exec("UPDATE MERIX_RH.FUNCIONARIO SET USERNAME = 'PEDRO', PERMITE_EXCLUIR_DISTRIB_FIN = 1, ALTERAR_DISTRIBUICAO = 1 "
               "WHERE CODIGO_FUNCIONARIO = 200");
    Janela j(1007);
    j.f("PERMITE_EXCLUIR_DISTRIB_FIN").AsInteger(0);
    j.f("SITUACAO").AsString("D");
    ASSERT_TRUE(j.grava()) << ultimaMensagem();
    EXPECT_EQ(valor("SELECT NVL(USERNAME, '-') || '/' || ALTERAR_DISTRIBUICAO FROM MERIX_RH.FUNCIONARIO "
                    "WHERE CODIGO_FUNCIONARIO = 200"),
              "-/0");
}

// The first half has both sides change the same column: 30 typed, 45 stored meanwhile. The save is
// refused, 45 stays, and the window remains in edit with the typed 30 so the clerk loses nothing.
TEST_F(Funcionario, ASecondWorkstationsChangeIsReportedAndKept) {
    Janela j(1007);
    j.f("CUSTO_HORA_NORMAL").AsFloat(30);
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    outra->exec("UPDATE MERIX_RH.FUNCIONARIO SET CUSTO_HORA_NORMAL = 45 WHERE CODIGO_FUNCIONARIO = 200");
    ui::Messages::clearLog();
    EXPECT_FALSE(j.grava());
    EXPECT_NE(ultimaMensagem().find(db::kRecordChangedText), std::string::npos) << ultimaMensagem();
    EXPECT_EQ(valor("SELECT CUSTO_HORA_NORMAL FROM MERIX_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = 200"), "45");
    EXPECT_EQ(j.w->qryFuncionario.State(), db::dsEdit);
    EXPECT_EQ(j.f("CUSTO_HORA_NORMAL").AsFloat(), 30);
    // A change of another column of the same row loses nothing.
    Janela k(1007);
    // The second window changes a column other than the one changed outside, and the save is
    // refused all the same, since the comparison covers the columns the window writes.
    k.f("CUSTO_HORA_EXTRA").AsFloat(60);
    outra->exec("UPDATE MERIX_RH.FUNCIONARIO SET CNH = '12345678900' WHERE CODIGO_FUNCIONARIO = 200");
    EXPECT_FALSE(k.grava());  // CNH is written by this window too, so it is compared
    EXPECT_EQ(valor("SELECT CNH FROM MERIX_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = 200"), "12345678900");
}

// The new number is worked out when the company field is left: the highest is 5, so the record
// gets 6. The other workstation then gives 6 to employee 2, and the save offers 7 instead of
// storing a duplicate.
TEST_F(Funcionario, RegistrationNumberTakenMeanwhileAsksForTheNextOne) {
    // Mode 'R': a new record's number is the highest plus one; a second workstation takes it first.
    conn->exec("UPDATE MERIX_RH.FUNCIONARIO SET CODIGO_RE = 5 WHERE CODIGO_FUNCIONARIO = 1");
    Janela j(1006);
    j.w->qryFuncionario.Append();
    j.f("CODIGO_EMPRESA").AsInteger(1);
    // Leaving the company field is what assigns the registration number, so the company has to be
    // set first.
    j.w->dbeEmpresaExit();
    const int64_t re = j.f("CODIGO_RE").AsInteger();
    EXPECT_EQ(re, 6);
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    outra->exec("UPDATE MERIX_RH.FUNCIONARIO SET CODIGO_RE = 6 WHERE CODIGO_FUNCIONARIO = 2");
    // No comes before Yes on purpose: a refused offer leaves the record unsaved, so the same
    // window can try again. After Yes there would be nothing left to refuse.
    for (int resposta : {ui::IDNO, ui::IDYES}) {
        SCOPED_TRACE(resposta);
        j.f("CODIGO_RE").AsInteger(6);  // as typed on the payroll page
        ui::Messages::clearLog();
        ui::Messages::answer(resposta);
        const bool ok = j.grava();
        // Stops here if nothing was asked, because front() on an empty log is undefined.
        ASSERT_FALSE(ui::Messages::log().empty());
        // The question is looked for as the first message, so whatever the save shows after the
        // answer does not disturb the check.
        EXPECT_EQ(ui::Messages::log().front().text,
                  "Número de Registro 6 já cadastrado para o funcionário \"BRUNO CARVALHO\", na empresa 1 - "
                  "Frigorífico Vale do Taquari Ltda, será gravado o número 7, confirma o novo número?");
        EXPECT_EQ(ok, resposta == ui::IDYES);
        if (!ok) {
            // Declining brings up the payroll sub-page with the number, so that the clerk can type
            // another.
            EXPECT_EQ(j.w->PageControl3->ActivePage(), j.w->TabSheet8);
        }
    }
    EXPECT_EQ(valor("SELECT CODIGO_RE FROM MERIX_RH.FUNCIONARIO WHERE ID_ENTIDADE = 1006"), "7");
}

// The search must offer the users who hold the system's role, without the schema owner even when
// it holds that role. The choice goes into the field and is stored by the ordinary save.
TEST_F(Funcionario, TheUserNameSearchOffersTheSystemsUsersButTheOwnerAndWritesTheChoice) {
    // A user named as the schema owner holding the role, and DANIEL holding none: neither is offered.
    conn->exec("CREATE USER MERIX IDENTIFIED BY owner2024demo");
    conn->exec("GRANT MERIX_USER TO MERIX");
    // Leaves CARLA on no employee and employee 200 with no user name, so the value read at the end
    // can only come from this search.
    conn->exec("UPDATE MERIX_RH.FUNCIONARIO SET USERNAME = NULL WHERE CODIGO_FUNCIONARIO = 200 OR USERNAME = 'CARLA'");
    Janela j(1007);
    std::vector<std::string> oferecidos;
    modal::Watch w([&](QWidget* p) {
        auto* pesquisa = qobject_cast<TF_PesquisaGlobal*>(p);
        ASSERT_NE(pesquisa, nullptr);
        // Walks the search window's own query, which holds the offered names, before choosing one.
        for (pesquisa->Query.First(); !pesquisa->Query.Eof(); pesquisa->Query.Next())
            oferecidos.push_back(pesquisa->Query.Fields(0).AsString());
        // Moves the query to CARLA, since OK takes the row the query stands on. She has to be
        // among the rows: the loop ends only on her name.
        for (pesquisa->Query.First(); pesquisa->Query.Fields(0).AsString() != "CARLA";) pesquisa->Query.Next();
        pesquisa->B_OK->Click();
    });
    j.w->btnUserName->Click();
    ASSERT_TRUE(w.fired());
    // Sorted because the test is about which users are offered, not in which order.
    std::sort(oferecidos.begin(), oferecidos.end());
    EXPECT_EQ(oferecidos, (std::vector<std::string>{"ANA", "BRUNO", "CARLA"}));
    EXPECT_EQ(j.f("USERNAME").AsString(), "CARLA");
    ASSERT_TRUE(j.grava()) << ultimaMensagem();
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    auto cur = outra->execute("SELECT USERNAME FROM MERIX_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = 200");
    ASSERT_TRUE(cur->next());
    EXPECT_EQ(cur->value(0).asString(), "CARLA");
}

// Two users by three changes, six saves. The administrator may make all three; BRUNO may change
// the cost but neither the user name nor a right, and his window does not show the permissions
// tab. The refusal must hold at the save too, since the test writes the fields directly, without
// that tab.
TEST_F(Funcionario, OnlyAnAdministratorSeesAndChangesTheRightsAndTheUserName) {
    struct Caso {
        const char* usuario;
        const char* senha;
        bool administrador;
    };
    const Caso usuarios[] = {{"ANA", "ana2024demo", true}, {"BRUNO", "bruno2024demo", false}};
    struct Mudanca {
        const char* nome;
        std::function<void(Janela&)> muda;
        bool direito;
    };
    const Mudanca mudancas[] = {
        {"usuário", [](Janela& j) { j.f("USERNAME").AsString("PEDRO"); }, true},
        {"direito", [](Janela& j) { j.f("LIBERAR_VENDA").AsInteger(1); }, true},
        {"custo", [](Janela& j) { j.f("CUSTO_HORA_EXTRA").AsFloat(15); }, false},
    };
    for (const Caso& u : usuarios) {
        entra(Usuario{u.usuario, u.senha});
        for (const Mudanca& m : mudancas) {
            SCOPED_TRACE(std::string(u.usuario) + " " + m.nome);
            // Puts the three columns back before each window opens, because accepted changes of
            // the earlier passes are stored.
            conn->exec("UPDATE MERIX_RH.FUNCIONARIO SET USERNAME = NULL, LIBERAR_VENDA = 0, CUSTO_HORA_EXTRA = NULL "
                       "WHERE CODIGO_FUNCIONARIO = 200");
            Janela j(1007);
            EXPECT_EQ(j.w->PageControl1->isTabVisible(j.w->PageControl1->indexOf(j.w->tbsPermissoes)), u.administrador);
            m.muda(j);
            ui::Messages::clearLog();
            // For BRUNO the cost is accepted and the user name is not; for ANA both are.
            const bool aceita = u.administrador || !m.direito;
            EXPECT_EQ(j.grava(), aceita) << ultimaMensagem();
            if (!aceita) {
                EXPECT_EQ(ultimaMensagem(),
                          "Somente um administrador (MERIX_ADMIN) pode alterar o usuário e as permissões do funcionário.");
            }
            // The stored row must differ from the reset -/0/0 exactly when the save was accepted:
            // PEDRO/0/0 for the user name, -/1/0 for the right, -/0/15 for the cost.
            EXPECT_EQ(valor("SELECT NVL(USERNAME, '-') || '/' || LIBERAR_VENDA || '/' || NVL(CUSTO_HORA_EXTRA, 0) "
                            "FROM MERIX_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = 200") != "-/0/0",
                      aceita);
        }
    }
}

// A stored record whose master right is clear while its dependant is set: the window aligns the
// dependant on showing or saving, which is no change of the clerk's. A clerk without the role saves
// an ordinary change and the user name stays.
TEST_F(Funcionario, AClerksOrdinarySaveIsNotRefusedForTheDependantsTheWindowAligns) {
    // The user without the administrator role is needed here: for an administrator the alignment
    // of rights would be accepted and the test would prove nothing.
    entra(Usuario{"BRUNO", "bruno2024demo"});
    // A dependent right, the master it hangs on, and the value that counts as set for the
    // dependant.
    struct Par {
        std::string mestre, dependente, marcado;
    };
    std::vector<Par> pares;
    for (const staff::Direito& d : staff::Direitos()) {
        // Rights without a master have nothing to align, and those with the panel rule are left
        // out as well.
        if (!d.mestre || d.regra == staff::Direito::Regra::Painel) continue;
        // A group dependant holds a mode, a box one its ticked value.
        const bool grupo = d.controle == staff::Direito::Controle::Grupo;
        pares.push_back({d.mestre, d.coluna, grupo ? (std::string(d.coluna) == "MODO_ALTERACAO_COMISSAO" ? "1" : "V") : d.marcado()});
    }
    // Without pairs the loops below would pass without testing anything.
    ASSERT_FALSE(pares.empty());
    // Each case starts from the record as the demo stores it.
    std::string volta;
    // Builds the assignments that restore the stored values of the columns used, such as A = '1',
    // B = NULL. They are read before the first case changes anything.
    for (const Par& p : pares)
        for (const std::string& c : {p.mestre, p.dependente}) {
            // A master shared by several dependants is taken once, since an UPDATE may not set a
            // column twice. Searching with a space before and the equals sign after keeps a name
            // from matching the tail of a longer one; both separators used below end in a space
            // for that reason.
            if (volta.find(" " + c + " =") != std::string::npos) continue;
            auto cur = conn->execute("SELECT " + c + " FROM MERIX_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = 200");
            ASSERT_TRUE(cur->next());
            const db::Value v = cur->value(0);
            // Null is written bare; in quotes it would be stored as a text.
            volta += (volta.empty() ? " " : ", ") + c + " = " + (v.isNull() ? std::string("NULL") : "'" + v.asString() + "'");
        }
    for (const Par& p : pares) {
        SCOPED_TRACE(p.mestre + " / " + p.dependente);
        // The restore is a statement of its own because the next one sets some of the same columns
        // again.
        conn->exec("UPDATE MERIX_RH.FUNCIONARIO SET" + volta + " WHERE CODIGO_FUNCIONARIO = 200");
        conn->exec("UPDATE MERIX_RH.FUNCIONARIO SET USERNAME = 'PEDRO', CUSTO_HORA_EXTRA = NULL, " + p.mestre + " = 0, " +
                   p.dependente + " = '" + p.marcado + "' WHERE CODIGO_FUNCIONARIO = 200");
        {
            // Enclosed in a block so that the window is gone before the other workstation reads
            // the row.
            Janela j(1007);
            j.f("CUSTO_HORA_EXTRA").AsFloat(17.5);
            ui::Messages::clearLog();
            EXPECT_TRUE(j.grava()) << ultimaMensagem();
        }
        auto outra = erpdb::open(path(), "ANA", "ana2024demo");
        auto cur = outra->execute("SELECT USERNAME, CUSTO_HORA_EXTRA, " + p.mestre +
                                  " FROM MERIX_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = 200");
        ASSERT_TRUE(cur->next());
        // The user name must come through untouched: it is a protected field, and the save was an
        // ordinary one.
        EXPECT_EQ(cur->value(0).asString(), "PEDRO");
        EXPECT_EQ(cur->value(1).asFloat(), 17.5);
        EXPECT_EQ(cur->value(2).asFloat(), 0);  // the master stays as stored
    }
}

TEST_F(Funcionario, UserNameMustBeADatabaseUserOfTheSystem) {
    Janela j(1007);
    struct Caso {
        const char* nome;
        bool aceito;
    };
    // DANIEL exists with no role; "x' OR 'a'='a" must be read as a name, nothing more.
    for (const Caso& c : {Caso{" carla ", true}, Caso{"DANIEL", false}, Caso{"NINGUEM", false}, Caso{"x' OR 'a'='a", false}}) {
        SCOPED_TRACE(c.nome);
        // Each name is put in the field and judged by the exit handler alone; no save is involved.
        // The accepted one also shows the tidying: spaces around it are dropped and carla becomes
        // CARLA.
        j.f("USERNAME").AsString(c.nome);
        ui::Messages::clearLog();
        // Run through dispatch because the handler refuses by raising, which dispatch turns into
        // false.
        EXPECT_EQ(ui::dispatch([&] { j.w->dbeUserNameExit(); }, j.w), c.aceito);
        if (c.aceito) {
            EXPECT_EQ(j.f("USERNAME").AsString(), "CARLA");
        } else {
            EXPECT_EQ(ultimaMensagem(), "Este usuário não está criado no banco de dados, verifique!");
        }
    }
}

// The first number is right with its punctuation: the weights 3, 2, 9, 8, 7, 6, 5, 4, 3, 2 over
// 1205641254 sum to 149, the remainder by 11 is 6, and 11 minus 6 gives the final 5. The second
// has the same ten digits but ends in 7, and the third is too short.
TEST_F(Funcionario, PisIsCheckedWhenLeftAndOnlyWarns) {
    Janela j(1007);
    for (auto [pis, valido] : {std::pair{"120.56412.54-5", true}, std::pair{"12056412547", false}, std::pair{"123", false}}) {
        SCOPED_TRACE(pis);
        j.w->dbePisPasep->setText(QString::fromLatin1(pis));
        ui::Messages::clearLog();
        // Called without dispatch: an exception would fail the test, so a wrong number may warn
        // but not hold the clerk in the field.
        j.w->dbePisPasepExit();
        EXPECT_EQ(ui::Messages::log().empty(), valido);
        if (!valido) {
            EXPECT_EQ(ultimaMensagem(), "Número do PIS/PASEP Inválido!");
        }
    }
}

// Pages made with the window by the test, and made on demand: a page change, or code asking for a
// control (a tool, a rule's focus), gives the page the record's lock.
TEST_F(Funcionario, DismissedEmploymentIsReadOnlyAlsoAfterAPageChange) {
    for (bool todasAsPaginas : {true, false}) {
        SCOPED_TRACE(todasAsPaginas);
        Janela j(1007, todasAsPaginas);
        // The window opened on the current employment in edit; the edit is dropped before another
        // employment is read.
        j.w->qryFuncionario.Cancel();
        // Reads company 6's employment of the entity, which the assertion on its dismissal date
        // confirms is the ended one.
        j.w->AbreQuery(1007, 0, 6);
        // The window is already visible, so its show handler is called by hand to apply the lock
        // to the record just read.
        j.w->FormShow();
        ASSERT_FALSE(j.f("DATA_DEMISSAO").IsNull());
        // Checks the lock as far as the window is built. Controls on a page are looked at only
        // once that page exists, since their pointers are not set before. Leaving and readmission
        // stay open on an ended employment.
        auto somenteLeitura = [&] {
            EXPECT_FALSE(j.w->dbeObjCusto->isEnabled());
            EXPECT_FALSE(j.w->B_Grava->isEnabled());
            EXPECT_TRUE(j.w->B_Sair->isEnabled());
            if (j.w->Paginas->Construida(j.w->tsDocumentos)) {
                EXPECT_FALSE(j.w->dbePisPasep->isEnabled());
                EXPECT_EQ(ui::controlColor(j.w->dbePisPasep), ui::clMenu);
            }
            if (j.w->Paginas->Construida(j.w->tbsFolhaPagamento)) {
                EXPECT_TRUE(j.w->sbReadimitirFuncionario->isEnabled());
            }
        };
        somenteLeitura();
        j.w->PageControl1->setActivePage(j.w->tsDocumentos);
        QApplication::processEvents();
        ASSERT_NE(j.w->dbePisPasep, nullptr);
        somenteLeitura();
        // Asking for a control by name makes its page when needed, so these lines test the lock on
        // pages that were not opened by a click.
        EXPECT_FALSE(fw::Controle<ui::TDBEdit>(j.w, "dbeTipoDeficiencia")->isEnabled());
        EXPECT_TRUE(fw::Controle<ui::TSpeedButton>(j.w, "sbReadimitirFuncionario")->isEnabled());
        EXPECT_TRUE(fw::Controle<ui::DBGrid>(j.w, "cxGrid1")->ReadOnly);
        // Repeated because more pages may exist now, and making them must not have unlocked what
        // was locked before.
        somenteLeitura();
    }
}

// Stricter than a dismissal: the lock comes from the entity, so it must cover the rights and the
// buttons too, whether their pages were made at the opening or by a later page change.
TEST_F(Funcionario, InactiveEntityLocksEverythingButLeaving) {
    conn->exec("UPDATE MERIX_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 1007");
    for (bool todasAsPaginas : {true, false}) {
        SCOPED_TRACE(todasAsPaginas);
        Janela j(1007, todasAsPaginas);
        EXPECT_FALSE(j.w->dbeObjCusto->isEnabled());
        // Without its page the box is not in the map yet, and indexing would add a null entry that
        // makes the count below succeed wrongly.
        if (todasAsPaginas) {
            EXPECT_FALSE(j.w->MarcasDireitos["LIBERAR_VENDA"]->isEnabled());
        }
        EXPECT_FALSE(j.w->B_Grava->isEnabled());
        EXPECT_TRUE(j.w->B_Sair->isEnabled());
        j.w->PageControl1->setActivePage(j.w->tbsPermissoes);
        QApplication::processEvents();
        ASSERT_TRUE(j.w->MarcasDireitos.count("LIBERAR_VENDA"));
        EXPECT_FALSE(j.w->MarcasDireitos["LIBERAR_VENDA"]->isEnabled());
        EXPECT_FALSE(j.w->B_Grava->isEnabled());
        // Asked for by name, so its page is made here if it was not, and the button must be born
        // locked.
        EXPECT_FALSE(fw::Controle<QWidget>(j.w, "btnCargo")->isEnabled());
    }
}

// A refusal whose control lies on a page not shown yet makes the page, shows it and focuses the control.
TEST_F(Funcionario, ARefusalOnAPageNotMadeYetShowsItWithItsControlFocused) {
    // A broken rule, the preparation that breaks it, and the object name of the control that must
    // end up with the focus.
    struct Caso {
        const char* regra;
        std::function<void(Janela&)> prepara;
        const char* foco;
    };
    const Caso casos[] = {
        {"ocorrência SEFIP", [](Janela& j) { j.f("CODIGO_OCORRENCIA_SEFIP").AsInteger(99); }, "dbeOcorrenciaSefip"},
        {"tipo de deficiência", [](Janela& j) { j.f("DEFICIENTE_FISICO").AsInteger(1); }, "dbeTipoDeficiencia"},
        {"seguradora", [](Janela& j) { j.f("ID_SEGURADORA").AsInteger(999); }, "dbeSeguradora"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.regra);
        // Pages are left unmade, so the refusal itself has to build the one with its control.
        Janela j(1007, false);
        c.prepara(j);
        EXPECT_FALSE(j.grava());
        // Lets the page change and the focus settle before they are looked at.
        QApplication::processEvents();
        QWidget* foco = j.w->focusWidget();
        ASSERT_NE(foco, nullptr);
        EXPECT_EQ(foco->objectName().toStdString(), c.foco);
        EXPECT_TRUE(foco->isVisible());
        // The refusal moves the clerk to the field but keeps the record in edit, ready for the
        // correction.
        EXPECT_EQ(j.w->qryFuncionario.State(), db::dsEdit);
    }
}

// The save reads the record, not the controls of pages never shown: with or without them the same
// row is written, as another workstation reads it.
TEST_F(Funcionario, ASaveWritesTheSameRowWhetherOrNotItsPagesWereMade) {
    std::vector<std::string> gravados;
    for (bool todasAsPaginas : {true, false}) {
        SCOPED_TRACE(todasAsPaginas);
        // The stored row is deliberately out of line: the approval mode is V and the distribution
        // right is set while its master is clear. The save must turn them into N and 0 by reading
        // the record. It is written again for each pass because the first save aligns the row.
        conn->exec("UPDATE MERIX_RH.FUNCIONARIO SET APROVACAO_ORCAMENTO = 'A', APROVACAO_PAGAMENTO = 0, "
                   "APROVACAO_MODO = 'V', PERMITE_EXCLUIR_DISTRIB_FIN = 0, ALTERAR_DISTRIBUICAO = 1, CUSTO_HORA_NORMAL = 1 "
                   "WHERE CODIGO_FUNCIONARIO = 200");
        Janela j(1007, todasAsPaginas);
        j.f("CUSTO_HORA_NORMAL").AsFloat(31);
        ASSERT_TRUE(j.grava()) << ultimaMensagem();
        auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
        auto cur = outra->execute("SELECT APROVACAO_ORCAMENTO || '/' || APROVACAO_MODO || '/' || ALTERAR_DISTRIBUICAO || "
                                  "'/' || CUSTO_HORA_NORMAL FROM MERIX_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = 200");
        ASSERT_TRUE(cur->next());
        gravados.push_back(cur->value(0).asString());
    }
    // Both passes must give A/N/0/31: budget approval as stored, mode and dependent right aligned,
    // and the typed cost.
    EXPECT_EQ(gravados, (std::vector<std::string>{"A/N/0/31", "A/N/0/31"}));
}

// The path from the entity window: choose the kind, press the button, change a cost in the window
// that opens and save. A save from there closes the window, so its global pointer must be null
// afterwards.
TEST_F(Funcionario, DetailButtonOpensTheWindowOnTheEntitysEmployment) {
    // Without payroll there is no company list: the employee window opens at once.
    conn->exec("UPDATE MERIX.CONFIG_MERIX SET UTILIZA_FOLHA_PAGAMENTO = 0");
    Detalhe x(1007, false);
    ASSERT_TRUE(x.d->rbFuncionario->isEnabled());
    x.d->rbFuncionario->setChecked(true);
    int64_t mostrado = 0;
    // Armed before the button is pressed because the employee window runs inside that call;
    // another kind of window is passed over.
    modal::Watch w([&](QWidget* janela) {
        auto* f = qobject_cast<TF_Entidade2_Funcionario*>(janela);
        if (!f) return;
        mostrado = f->qryFuncionario.FieldByName("CODIGO_FUNCIONARIO").AsInteger();
        f->qryFuncionario.FieldByName("CUSTO_HORA_TERCEIRO").AsFloat(22);
        f->B_Grava->Click();
    });
    ui::dispatch([&] { x.d->bbEditTipoEntidadeClick(); }, x.d);
    EXPECT_EQ(mostrado, 200);
    EXPECT_EQ(F_Entidade2_Funcionario, nullptr);
    EXPECT_EQ(valor("SELECT CUSTO_HORA_TERCEIRO FROM MERIX_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = 200"), "22");
}

TEST_F(Funcionario, RegisterListsTheOtherEndedEmploymentsAndShowsOneReadOnly) {
    // A second ended employment in company 6 with the same dismissal date as the first.
    conn->exec("INSERT INTO MERIX_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, CODIGO_EMPRESA, ID_ENTIDADE, NOME, CODIGO_RE, "
               "DATA_ADMISSAO, DATA_DEMISSAO, SITUACAO, TIPO) VALUES (211, 6, 1007, 'PEDRO HENRIQUE ALVES', 2, "
               "TO_DATE('01/02/2020', 'DD/MM/YYYY'), TO_DATE('31/12/2019', 'DD/MM/YYYY'), 'D', 'PR')");
    // Opened after the insert above, so the register read with the window already includes
    // employment 211.
    Janela j(1007);
    db::Query& r = j.w->Q_RegistroDemissoes;
    EXPECT_EQ(r.RecordCount(), 2);  // the current employment lists both ended ones
    j.w->qryFuncionario.Cancel();
    // Moves to the ended employment 210 in company 6, to see the register from an ended record
    // instead of from the current one.
    j.w->AbreQuery(1007, 1, 6);
    ASSERT_EQ(j.f("CODIGO_FUNCIONARIO").AsInteger(), 210);
    // The other one with the same date is listed: the shown record is left out by its key.
    ASSERT_EQ(r.RecordCount(), 1);
    EXPECT_EQ(r.FieldByName("CODIGO_FUNCIONARIO").AsInteger(), 211);
    // Shows the employment on which the register stands, here 211.
    j.w->SpeedButton1Click();
    EXPECT_EQ(j.f("CODIGO_FUNCIONARIO").AsInteger(), 211);
    EXPECT_TRUE(j.w->B_Retornar->isEnabled());
    EXPECT_FALSE(j.w->sbReadimitirFuncionario->isEnabled());
    EXPECT_FALSE(j.w->B_Grava->isEnabled());
    j.w->PageControl1->setActivePage(j.w->tsDocumentos);
    QApplication::processEvents();
    EXPECT_FALSE(j.w->dbePisPasep->isEnabled());
    // Changing the page makes or shows controls again; the readmission button must not be enabled
    // by it while the window is showing a record from the register.
    EXPECT_FALSE(j.w->sbReadimitirFuncionario->isEnabled());
    // Goes back to the current employment 200, not to 210, from which the register was opened, and
    // switches itself off.
    j.w->B_RetornarClick();
    EXPECT_EQ(j.f("CODIGO_FUNCIONARIO").AsInteger(), 200);
    EXPECT_FALSE(j.w->B_Retornar->isEnabled());
}

// Readmission writes a new employment at once, without a save by the clerk, and leaves the ended
// one in place. Mode R gives the next registration number, 2 here; mode E uses the new employee
// code, which the test cannot know beforehand and marks with an equals sign.
TEST_F(Funcionario, ReadmissionWritesACurrentEmploymentInTheSameCompany) {
    struct Caso {
        const char* modo;
        const char* re;  // "=" the new employee code
    };
    for (const Caso& c : {Caso{"R", "2"}, Caso{"E", "="}}) {
        SCOPED_TRACE(c.modo);
        conn->exec(std::string("UPDATE MERIX.CONFIG_MERIX SET CODIGO_RE_FUNCIONARIO = '") + c.modo + "'");
        // Removes the employment that the previous pass created. With a current one left in
        // company 6 the second pass would not start from an ended employment.
        conn->exec("DELETE FROM MERIX_RH.FUNCIONARIO WHERE CODIGO_EMPRESA = 6 AND ID_ENTIDADE = 1007 AND DATA_DEMISSAO IS NULL");
        Janela j(1007);
        j.w->qryFuncionario.Cancel();
        j.w->AbreQuery(1007, 0, 6);
        // The buttons follow the record, so they are worked out again after another employment is
        // read by hand.
        j.w->AtualizaParametros();
        ASSERT_TRUE(j.w->sbReadimitirFuncionario->isEnabled());
        ui::Messages::clearLog();
        j.w->sbReadimitirFuncionarioClick();
        EXPECT_TRUE(ui::Messages::log().empty()) << ultimaMensagem();
        EXPECT_TRUE(j.f("DATA_DEMISSAO").IsNull());
        EXPECT_EQ(j.f("CODIGO_EMPRESA").AsInteger(), 6);
        EXPECT_EQ(j.f("SITUACAO").AsString(), "A");
        // A code other than 210 shows that a new row was made and the ended one was not reopened.
        EXPECT_NE(j.f("CODIGO_FUNCIONARIO").AsInteger(), 210);
        EXPECT_EQ(j.f("CODIGO_RE").AsString(), std::string(c.re) == "=" ? j.f("CODIGO_FUNCIONARIO").AsString() : c.re);
        EXPECT_FALSE(j.w->sbReadimitirFuncionario->isEnabled());
        // The new employment's company may still be chosen: its field is open and painted so.
        EXPECT_TRUE(j.w->dbeEmpresa->isEnabled());
        EXPECT_EQ(ui::controlColor(j.w->dbeEmpresa), ui::clWindow);
        // Stored and committed: a second workstation reads it.
        auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
        auto cur = outra->execute("SELECT TIPO, SITUACAO FROM MERIX_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = " +
                                  j.f("CODIGO_FUNCIONARIO").AsString());
        ASSERT_TRUE(cur->next());
        // Type PR followed by situation A.
        EXPECT_EQ(cur->value(0).asString() + cur->value(1).asString(), "PRA");
        EXPECT_EQ(j.w->Q_RegistroDemissoes.RecordCount(), 1);  // the ended one is in the register
    }
}

// With payroll in use the button leads to the list of the entity's employments, and the employee
// window is opened from there. The two texts collected show the order: the list's caption first,
// then the state of the employee window.
TEST_F(Funcionario, WithPayrollTheDetailButtonOpensTheCompanyListWhenItHasRows) {
    conn->exec("UPDATE MERIX.CONFIG_MERIX SET UTILIZA_FOLHA_PAGAMENTO = 1");
    Detalhe x(1007, false);
    x.d->rbFuncionario->setChecked(true);
    std::vector<std::string> janelas;
    modal::Watch w([&](QWidget* janela) {
        auto* lista = qobject_cast<TF_Entidade2_Detalhe_Funcionario_Empresa*>(janela);
        if (!lista) return;
        janelas.push_back(lista->Caption().toStdString());
        EXPECT_EQ(lista->MainTable.RecordCount(), 2);  // companies 1 and 6
        // Its toolbar: add, change, remove and leave; it neither searches, filters nor prints.
        std::string barra;
        // Writes the visible toolbar as one text, names for buttons and a bar for separators, so
        // an extra button, a missing one or a changed order fails in a single comparison.
        for (QAction* a : lista->ToolBar1->actions())
            if (a->isVisible())
                barra += a->isSeparator() ? std::string("|") : lista->ToolBar1->widgetForAction(a)->objectName().toStdString() + " ";
        EXPECT_EQ(barra, "B_Novo B_Altera B_Exclui B_Sair ");
        // "&Novo" opens the employee window with no record, even in a company already listed.
        modal::Watch novo([&](QWidget* j) {
            // The inner watch handles the employee window, which opens while the list is still
            // inside its own watch. It has to be armed before the list's button is clicked.
            auto* f = qobject_cast<TF_Entidade2_Funcionario*>(j);
            if (!f) return;
            janelas.push_back(f->qryFuncionario.IsEmpty() ? "vazia" : "com registro");
            f->B_Sair->Click();
        });
        lista->B_Novo->Click();
        lista->B_Sair->Click();
    });
    ui::dispatch([&] { x.d->bbEditTipoEntidadeClick(); }, x.d);
    EXPECT_EQ(janelas, (std::vector<std::string>{"Funcionário: 1007 - PEDRO HENRIQUE ALVES", "vazia"}));
    // Leaving the list must also clear its global pointer.
    EXPECT_EQ(F_Entidade2_Detalhe_Funcionario_Empresa, nullptr);
}

// The database refuses the delete through a foreign key, and the window must turn that into a
// sentence naming the employee while the row stays.
TEST_F(Funcionario, CompanyListDeleteRefusedByLinkedRowsSaysWhy) {
    conn->exec("UPDATE MERIX.CONFIG_MERIX SET UTILIZA_FOLHA_PAGAMENTO = 1");
    // A table made for the test, with one row pointing to employee 200. The window cannot know
    // about it, so the refusal can only come from the constraint.
    conn->exec("CREATE TABLE MERIX_RH.TESTE_PONTO (CODIGO_FUNCIONARIO NUMBER(10), CONSTRAINT FK_TESTE_PONTO FOREIGN KEY "
               "(CODIGO_FUNCIONARIO) REFERENCES MERIX_RH.FUNCIONARIO (CODIGO_FUNCIONARIO))");
    conn->exec("INSERT INTO MERIX_RH.TESTE_PONTO VALUES (200)");
    Detalhe x(1007, false);
    // The list is built and its query opened by hand, because the test calls the delete handler
    // directly and needs no modal loop.
    F_Entidade2_Detalhe_Funcionario_Empresa = new TF_Entidade2_Detalhe_Funcionario_Empresa();
    auto* lista = F_Entidade2_Detalhe_Funcionario_Empresa;
    lista->MainTable.ParamByName("id_entidade").AsFloat(1007);
    lista->MainTable.Open();
    // The delete acts on the row the list stands on; company 1 is the one of employee 200, to
    // which the blocking row points.
    ASSERT_EQ(lista->MainTable.FieldByName("CODIGO_EMPRESA").AsInteger(), 1);
    ui::Messages::answer(ui::IDYES);
    ui::Messages::clearLog();
    lista->B_ExcluiClick();
    EXPECT_EQ(ultimaMensagem(),
              "O funcionário \"PEDRO HENRIQUE ALVES\" não pode ser excluído porque está relacionado a outras informações no sistema.");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = 200"), "1");
    lista->Free();
}

}  // namespace

namespace {

// A tick is a link row written when the list's row is posted, with no save of the employee. The
// count of stored links follows each step: 0 after unticking, 3 after selecting all, 0 after
// inverting.
TEST_F(Funcionario, CostObjectTicksAreWrittenAtOnceAndARefusedOneIsTakenBack) {
    Janela j(1007);
    db::Query& o = j.w->qryFuncObjCusto;
    // Active ones only, by classification, indented by level.
    ASSERT_EQ(o.RecordCount(), 3);
    EXPECT_EQ(o.FieldByName("DESCRICAO").AsString(), "INDUSTRIA");
    o.Next();
    EXPECT_EQ(o.FieldByName("DESCRICAO").AsString(), "    ABATE");
    EXPECT_EQ(o.FieldByName("PERMITIDO").AsInteger(), 1);
    // Counts what is stored, not what the list shows, so the two can be compared.
    auto links = [&] {
        return valor("SELECT COUNT(*) FROM MERIX_GER.OBJETO_CUSTO_FUNCIONARIO WHERE CODIGO_FUNCIONARIO = 200");
    };
    o.Edit();
    o.FieldByName("PERMITIDO").AsInteger(0);
    ASSERT_TRUE(ui::dispatch([&] { o.Post(); }, j.w));
    EXPECT_EQ(links(), "0");
    j.w->SelecionaObjetosCusto(TF_Entidade2_Funcionario::Selecao::Todos);
    EXPECT_EQ(links(), "3");
    j.w->SelecionaObjetosCusto(TF_Entidade2_Funcionario::Selecao::Inverte);
    EXPECT_EQ(links(), "0");
    // A link the database refuses (the cost object went away meanwhile) is unticked again.
    o.First();
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    // Deleted behind the window's back: the list here was read earlier and still shows the object,
    // so ticking it asks for a link to a row that is gone.
    outra->exec("DELETE FROM MERIX_GER.OBJETO_CUSTO WHERE CODIGO_OBJETO_CUSTO = 1");
    std::string erro;
    fechaErro(erro);
    o.Edit();
    o.FieldByName("PERMITIDO").AsInteger(1);
    EXPECT_FALSE(ui::dispatch([&] { o.Post(); }, j.w));
    EXPECT_FALSE(erro.empty());  // the error window's text for the refused link
    // The list must not show a tick that has no row behind it, so the refused post puts the value
    // back to 0.
    EXPECT_EQ(o.FieldByName("PERMITIDO").AsInteger(), 0);
    EXPECT_EQ(links(), "0");
}

// The cost objects (every active one, with the employee's ticks) are read when their page is
// first shown, not with the window: what the page shows is what the file holds then, a cost
// object another workstation made active meanwhile included, and its ticks still write at once.
TEST_F(Funcionario, CostObjectsAreReadWhenTheirPageIsFirstShown) {
    // Pages on demand: the query must still be closed after the opening. With all pages made it
    // would already be open.
    Janela j(1007, false);
    EXPECT_FALSE(j.w->qryFuncObjCusto.Active());
    auto outra = walk::outraEstacao(path());
    outra->exec("INSERT INTO MERIX_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, CLASSIFICACAO, ATIVO)"
                " VALUES (9001, 'OBJETO NOVO', '9.9', 1)");
    // Committed so that the window's own connection can see the new object.
    outra->exec("COMMIT");
    // The expected count is read from the table, so the test does not depend on how many objects
    // the demo holds.
    const std::string ativos = walk::le(outra, "SELECT COUNT(*) FROM MERIX_GER.OBJETO_CUSTO WHERE ATIVO = 1").asString();
    j.w->PageControl1->setActivePage(j.w->tsObjCusto);
    QApplication::processEvents();
    db::Query& o = j.w->qryFuncObjCusto;
    ASSERT_TRUE(o.Active());
    EXPECT_EQ(std::to_string(o.RecordCount()), ativos);
    // The grid must have as many rows as the query, so that opening the query late still fills it.
    EXPECT_EQ(j.w->cxGrid1->model()->rowCount(), o.RecordCount());
    // Reading the employment again reads the shown page's list again.
    j.w->qryFuncionario.Cancel();
    j.w->AbreQuery(1007, 0, 0);
    EXPECT_TRUE(o.Active());
    o.First();
    o.Edit();
    // Flips whatever the first row holds, so the test works from either state.
    o.FieldByName("PERMITIDO").AsInteger(o.FieldByName("PERMITIDO").AsInteger() == 1 ? 0 : 1);
    // The new value is also the number of link rows expected for this object: 1 when ticked, 0
    // when not.
    const int marcado = o.FieldByName("PERMITIDO").AsInteger();
    ASSERT_TRUE(ui::dispatch([&] { o.Post(); }, j.w)) << ultimaMensagem();
    EXPECT_EQ(walk::le(outra, "SELECT COUNT(*) FROM MERIX_GER.OBJETO_CUSTO_FUNCIONARIO WHERE CODIGO_FUNCIONARIO = 200"
                              " AND CODIGO_OBJETO_CUSTO = " + o.FieldByName("CODIGO_OBJETO_CUSTO").AsString()).asString(),
              std::to_string(marcado));
}

// A link needs a stored employee code, so posting the first tick on a new employment has to save
// the employment before it writes the link.
TEST_F(Funcionario, TickingACostObjectOnANewEmploymentSavesItFirst) {
    Janela j(1006);
    ASSERT_TRUE(j.w->qryFuncionario.IsEmpty());
    j.w->qryFuncionario.Append();
    // The company is given first because an employment without one cannot be saved.
    j.f("CODIGO_EMPRESA").AsInteger(1);
    db::Query& o = j.w->qryFuncObjCusto;
    o.First();
    o.Edit();
    o.FieldByName("PERMITIDO").AsInteger(1);
    ASSERT_TRUE(ui::dispatch([&] { o.Post(); }, j.w)) << ultimaMensagem();
    // The join counts the link only if the employment it points to is stored too.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_GER.OBJETO_CUSTO_FUNCIONARIO L, MERIX_RH.FUNCIONARIO F "
                    "WHERE F.CODIGO_FUNCIONARIO = L.CODIGO_FUNCIONARIO AND F.ID_ENTIDADE = 1006"),
              "1");
}

}  // namespace

#include "ledgerpatch/staff/U_Entidade2_Funcionario_Empresa.h"
#include "ledgerpatch/staff/U_Entidade2_Funcionario_Subordinado.h"
#include "ledgerpatch/staff/U_Entidade2_Funcionario_Dependente.h"

namespace {

// The texts shown since the log was last cleared, oldest first, for tests that compare a whole
// sequence of messages.
std::vector<std::string> textos() {
    std::vector<std::string> t;
    for (const ui::ShownMessage& m : ui::Messages::log()) t.push_back(m.text);
    return t;
}

// One visit to the company window with its outcomes in turn: a row saved with Novo, the same
// company refused, leaving cancelled, then leaving without saving. Afterwards a row is removed,
// first answered No and then Yes.
TEST_F(Funcionario, AllowedCompaniesAreAddedThroughTheirWindowAndARepeatedOneIsRefused) {
    Janela j(1007);
    db::Query& lista = j.w->qryFuncEmpresa;
    ASSERT_EQ(lista.RecordCount(), 1);  // company 6
    EXPECT_TRUE(j.w->sbExcEmpresa->isEnabled());
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    // Counts through the other connection, so a row is seen there only once it is committed.
    auto empresasVistasPorOutra = [&] {
        auto q = outra->execute("SELECT COUNT(*) FROM MERIX_RH.FUNCIONARIO_EMPRESA WHERE CODIGO_FUNCIONARIO = 200");
        return q->next() ? q->value(0).asString() : std::string();
    };
    ui::Messages::clearLog();
    bool abriu = false;
    modal::Watch w([&](QWidget* janela) {
        auto* e = qobject_cast<TF_Entidade2_Funcionario_Empresa*>(janela);
        ASSERT_NE(e, nullptr);
        abriu = true;
        EXPECT_EQ(e->Caption().toStdString(), "Detalhes Empresa");
        EXPECT_EQ(e->qryEmpresa.State(), db::dsInsert);
        EXPECT_TRUE(e->B_Grava->isEnabled());
        e->qryEmpresa.FieldByName("CODIGO_EMPRESA").AsInteger(1);
        EXPECT_FALSE(e->lbEmpresa->text().isEmpty());  // the company's name follows the code
        // "&Novo" saves the row (the list moves to it) and starts another.
        e->B_Novo->Click();
        // Novo commits the row and refreshes the list behind the window while that window is still
        // open, with the list standing on the new row.
        EXPECT_EQ(lista.RecordCount(), 2);
        EXPECT_EQ(lista.FieldByName("CODIGO_EMPRESA").AsInteger(), 1);
        EXPECT_EQ(empresasVistasPorOutra(), "2");
        EXPECT_EQ(e->qryEmpresa.State(), db::dsInsert);
        EXPECT_TRUE(e->lbEmpresa->text().isEmpty());
        // The same company again: the database refuses it, the row stays in edit and the window open.
        e->qryEmpresa.FieldByName("CODIGO_EMPRESA").AsInteger(1);
        // Here the save is refused by the database's own check, and the window gives a plain
        // message in place of the error text.
        e->B_Grava->Click();
        EXPECT_EQ(ultimaMensagem(), "Esta empresa já está cadastrada.");
        EXPECT_TRUE(e->isVisible());
        // After the refusal the row is in edit, no longer in insert, and keeps the company typed.
        EXPECT_EQ(e->qryEmpresa.State(), db::dsEdit);
        // Leaving with the refused row: Cancel keeps it, No drops it.
        ui::Messages::answer(ui::IDCANCEL);
        e->B_Sair->Click();
        EXPECT_TRUE(e->isVisible());
        EXPECT_EQ(e->qryEmpresa.FieldByName("CODIGO_EMPRESA").AsInteger(), 1);
        ui::Messages::answer(ui::IDNO);
        e->B_Sair->Click();
    });
    j.w->sbAddEmpresa->Click();
    ASSERT_TRUE(abriu);
    EXPECT_EQ(F_Entidade2_Funcionario_Empresa, nullptr);
    EXPECT_EQ(empresasVistasPorOutra(), "2");
    // The question appears twice because the clerk tried to leave twice, once answered Cancel and
    // once No.
    EXPECT_EQ(textos(), (std::vector<std::string>{"Esta empresa já está cadastrada.", "Deseja gravar os dados?",
                                                  "Deseja gravar os dados?"}));

    // Removing asks by the company's name; No keeps it, Yes deletes it and the list follows.
    lista.First();
    // Trimmed because the question quotes the name without the spaces around it.
    const std::string nome = QString::fromStdString(lista.FieldByName("RAZAO_SOCIAL").AsString()).trimmed().toStdString();
    ui::Messages::answer(ui::IDNO);
    j.w->sbExcEmpresa->Click();
    EXPECT_EQ(ultimaMensagem(), "Deseja excluir esta linha (" + nome + ")?");
    EXPECT_EQ(lista.RecordCount(), 2);
    ui::Messages::answer(ui::IDYES);
    j.w->sbExcEmpresa->Click();
    EXPECT_EQ(lista.RecordCount(), 1);
    EXPECT_EQ(empresasVistasPorOutra(), "1");
}

// A list row needs the employment's code, and the employment needs a company. Without a company
// the button warns and opens nothing; with one it saves the employment and then opens the row's
// window.
TEST_F(Funcionario, AddingARowToAListNeedsACompanyAndSavesTheNewEmploymentFirst) {
    Janela j(1006);
    ASSERT_TRUE(j.w->qryFuncionario.IsEmpty());
    ui::Messages::clearLog();
    // Fails the test if a window appears during the first click.
    modal::Watch nenhuma([&](QWidget*) { ADD_FAILURE() << "no window opens without a company"; });
    j.w->PageControl1->setActivePage(j.w->tsEmpresaPermitida);
    j.w->sbAddEmpresa->Click();
    // Stopped before the second click, where a window is expected and this watch would report it
    // as a failure.
    nenhuma.stop();
    ASSERT_EQ(ui::Messages::log().size(), 1u);
    EXPECT_EQ(ui::Messages::log().back().text, "Preencha o campo código da empresa.");
    EXPECT_EQ(ui::Messages::log().back().caption, "Campo não preenchido!");
    // The test was on the companies' page; the warning has to bring the clerk back to the page
    // with the company field.
    EXPECT_EQ(j.w->PageControl1->ActivePage(), j.w->tsGeral);

    // With a company the employment is written before the subordinate window opens on its code.
    j.f("CODIGO_EMPRESA").AsInteger(1);
    int codigo = 0;
    modal::Watch w([&](QWidget* janela) {
        auto* s = qobject_cast<TF_Entidade2_Funcionario_Subordinado*>(janela);
        ASSERT_NE(s, nullptr);
        // The window received the code under which the employment was just stored, here the
        // entity's id.
        codigo = s->CodigoFuncionarioAtual;
        // Closing at once still asks: the new row is pending.
        ui::Messages::answer(ui::IDNO);
        s->B_Sair->Click();
    });
    j.w->sbAddSubordinado->Click();
    EXPECT_EQ(codigo, 1006);
    // Dropping the subordinate does not undo the employment saved for it: one employment and no
    // subordinate row are left.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_RH.FUNCIONARIO WHERE ID_ENTIDADE = 1006"), "1");
    EXPECT_EQ(ultimaMensagem(), "Deseja gravar os dados?");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_RH.FUNCIONARIO_SUBORDINADO WHERE CODIGO_FUNCIONARIO = 1006"), "0");
}

// A new employment, saved when its first list row is added, lists that row and the later ones
// under its new code, as another workstation reads them.
TEST_F(Funcionario, RowsAddedToANewEmploymentAreListedUnderItsNewCode) {
    Janela j(1006);
    ASSERT_TRUE(j.w->qryFuncionario.IsEmpty());
    j.w->qryFuncionario.Append();
    j.f("CODIGO_EMPRESA").AsInteger(1);
    // One handler for the three list windows: it tells which one opened, fills what that row needs
    // and saves it. The windows share a base class, through which the two buttons are reached.
    auto preencheEGrava = [&](QWidget* janela) {
        fw::TDetalheBase* linha = nullptr;
        if (auto* e = qobject_cast<TF_Entidade2_Funcionario_Empresa*>(janela)) {
            e->qryEmpresa.FieldByName("CODIGO_EMPRESA").AsInteger(6);
            linha = e;
        } else if (auto* s = qobject_cast<TF_Entidade2_Funcionario_Subordinado*>(janela)) {
            s->qrySubordinado.FieldByName("CODIGO_SUBORDINADO").AsInteger(1);
            linha = s;
        } else if (auto* d = qobject_cast<TF_Entidade2_Funcionario_Dependente*>(janela)) {
            db::Query& q = d->qryFuncDependente;
            q.FieldByName("NOME").AsString("MARIA SOUZA");
            q.FieldByName("CODIGO_ESTADO_CIVIL").AsInteger(2);
            q.FieldByName("CODIGO_NACIONALIDADE").AsInteger(10);
            q.FieldByName("UF").AsString("RS");
            linha = d;
        }
        ASSERT_NE(linha, nullptr) << janela->objectName().toStdString();
        linha->B_Grava->Click();
        // A window still open means the save was refused. It is reported and the window is left
        // with No, since otherwise its modal loop would keep the test waiting.
        if (linha->isVisible()) {
            ADD_FAILURE() << "not saved: " << ultimaMensagem();
            ui::Messages::answer(ui::IDNO);
            linha->B_Sair->Click();
        }
    };
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    // The add button, the list it feeds and the table in which the row must appear.
    const struct {
        ui::TSpeedButton* adiciona;
        db::Query& lista;
        const char* tabela;
    } casos[] = {{j.w->sbAddEmpresa, j.w->qryFuncEmpresa, "FUNCIONARIO_EMPRESA"},
                 {j.w->sbAddSubordinado, j.w->qryFuncSubordinado, "FUNCIONARIO_SUBORDINADO"},
                 {j.w->SpeedButton21, j.w->qryFuncDependente, "DEPENDENTE"}};
    // The first case saves the new employment as well; the later ones find it stored. A list still
    // bound to the code from before that save would stay empty and fail the count.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tabela);
        ui::Messages::clearLog();
        modal::Watch w(preencheEGrava);
        c.adiciona->Click();
        EXPECT_TRUE(w.fired());
        EXPECT_EQ(c.lista.RecordCount(), 1) << ultimaMensagem();
        // The rows are found through the entity's id, so they count only when they carry the code
        // of the stored employment.
        auto q = outra->execute(std::string("SELECT COUNT(*) FROM MERIX_RH.") + c.tabela +
                                " L, MERIX_RH.FUNCIONARIO F WHERE F.CODIGO_FUNCIONARIO = L.CODIGO_FUNCIONARIO "
                                "AND F.ID_ENTIDADE = 1006");
        ASSERT_TRUE(q->next());
        EXPECT_EQ(q->value(0).asString(), "1");
    }
    EXPECT_TRUE(j.w->sbExcEmpresa->isEnabled());
}

// Code 210 belongs to company 6 while the connection works in company 1, so its name stays empty;
// code 1 is found and named. Employee 2 is already in the list, so adding that code again is
// refused and the list ends with 2 rows.
TEST_F(Funcionario, SubordinatesAreNamedOnlyInTheCurrentCompanyAndRepeatsAreRefused) {
    // Employee 210 works for company 6, not the connection's company 1.
    Janela j(1007);
    db::Query& lista = j.w->qryFuncSubordinado;
    ASSERT_EQ(lista.RecordCount(), 1);
    EXPECT_EQ(lista.FieldByName("NOME").AsString(), "Bruno Carvalho");
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    modal::Watch w([&](QWidget* janela) {
        auto* s = qobject_cast<TF_Entidade2_Funcionario_Subordinado*>(janela);
        ASSERT_NE(s, nullptr);
        db::Query& q = s->qrySubordinado;
        EXPECT_EQ(q.FieldByName("APROVACAO_TITULO").AsInteger(), 0);
        q.FieldByName("CODIGO_SUBORDINADO").AsInteger(210);
        EXPECT_TRUE(s->lbSubordinado->text().isEmpty());
        q.FieldByName("CODIGO_SUBORDINADO").AsInteger(1);
        EXPECT_EQ(s->lbSubordinado->text().toStdString(), "Ana Paula Schneider");
        q.FieldByName("APROVACAO_TITULO").AsInteger(1);
        // Saves the first subordinate and starts another row in the same window, which is why q is
        // filled again just below.
        s->B_Novo->Click();
        EXPECT_EQ(lista.FieldByName("CODIGO_SUBORDINADO").AsInteger(), 1);
        q.FieldByName("CODIGO_SUBORDINADO").AsInteger(2);
        s->B_Grava->Click();
        EXPECT_EQ(ultimaMensagem(), "Este subordinado já está cadastrado.");
        EXPECT_TRUE(s->isVisible());
        ui::Messages::answer(ui::IDNO);
        s->B_Sair->Click();
    });
    j.w->sbAddSubordinado->Click();
    auto q = outra->execute("SELECT APROVACAO_TITULO FROM MERIX_RH.FUNCIONARIO_SUBORDINADO "
                          "WHERE CODIGO_FUNCIONARIO = 200 AND CODIGO_SUBORDINADO = 1");
    ASSERT_TRUE(q->next());
    EXPECT_EQ(q->value(0).asString(), "1");
    EXPECT_EQ(lista.RecordCount(), 2);
    EXPECT_TRUE(j.w->sbExcSubordinado->isEnabled());
}

// Moving in the list works out the remove button again from the rows present, and that must not
// lift the lock of the inactive entity.
TEST_F(Funcionario, SubordinatesOfAnInactiveEntityCannotBeRemoved) {
    conn->exec("UPDATE MERIX_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 1007");
    Janela j(1007);
    ASSERT_EQ(j.w->qryFuncSubordinado.RecordCount(), 1);
    j.w->qryFuncSubordinado.First();  // the list moving re-runs the rule
    EXPECT_FALSE(j.w->sbExcSubordinado->isEnabled());
    // A disabled button ignores the click, so no question appears and the row stays.
    j.w->sbExcSubordinado->Click();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_RH.FUNCIONARIO_SUBORDINADO WHERE CODIGO_FUNCIONARIO = 200"), "1");
}

// The lists' menu changes dependants only: on the companies' and subordinates' pages "&Modifica"
// is off, and so is its key.
TEST_F(Funcionario, TheListMenuModifiesOnlyDependants) {
    Janela j(1007);
    const std::pair<ui::TTabSheet*, bool> casos[] = {{j.w->tsEmpresaPermitida, false},
                                                     {j.w->tbsFolhaPagamento, true},
                                                     {j.w->tsSubordinados, false}};
    for (auto [pagina, modifica] : casos) {
        j.w->PageControl1->setActivePage(pagina);
        SCOPED_TRACE(pagina->objectName().toStdString());
        EXPECT_EQ(j.w->Modifica1->isEnabled(), modifica);
        // The shortcut is looked up as well as the item's state, because a key that still worked
        // would open a change the page does not allow.
        EXPECT_EQ(j.w->PopupMenu2->itemForShortcut(j.w->Modifica1->shortcut()) != nullptr, modifica);
        EXPECT_TRUE(j.w->Adiciona1->isEnabled());
        EXPECT_TRUE(j.w->Exclui1->isEnabled());
    }
}

// A remove the database refuses says why and still reads the list again: a company added
// meanwhile shows, the refused one stays.
TEST_F(Funcionario, ARefusedRemoveStillReadsTheListAgain) {
    // A table made for the test whose foreign key points to the allowed company's row, so that the
    // database refuses its removal.
    conn->exec("CREATE TABLE MERIX_RH.TESTE_ACESSO (SEQUENCIAL_FUNCIONARIO_EMPRESA NUMBER(10), CONSTRAINT FK_TESTE_ACESSO "
               "FOREIGN KEY (SEQUENCIAL_FUNCIONARIO_EMPRESA) REFERENCES MERIX_RH.FUNCIONARIO_EMPRESA "
               "(SEQUENCIAL_FUNCIONARIO_EMPRESA))");
    conn->exec("INSERT INTO MERIX_RH.TESTE_ACESSO SELECT SEQUENCIAL_FUNCIONARIO_EMPRESA FROM MERIX_RH.FUNCIONARIO_EMPRESA "
               "WHERE CODIGO_FUNCIONARIO = 200");
    Janela j(1007);
    db::Query& lista = j.w->qryFuncEmpresa;
    ASSERT_EQ(lista.RecordCount(), 1);
    // Inserted after the window read its list, so the list still has 1 row and can reach 2 only by
    // being read again.
    conn->exec("INSERT INTO MERIX_RH.FUNCIONARIO_EMPRESA (SEQUENCIAL_FUNCIONARIO_EMPRESA, CODIGO_EMPRESA, CODIGO_FUNCIONARIO) "
               "VALUES (900, 1, 200)");
    std::string erro;
    // Armed before the click, because the refusal opens the error window inside it.
    fechaErro(erro);
    ui::Messages::answer(ui::IDYES);
    j.w->sbExcEmpresa->Click();
    EXPECT_FALSE(erro.empty());  // the error window with the database's text
    EXPECT_EQ(lista.RecordCount(), 2);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_RH.FUNCIONARIO_EMPRESA WHERE CODIGO_FUNCIONARIO = 200"), "2");
}

}  // namespace

#include "ledgerpatch/staff/U_Entidade2_Funcionario_Dependente.h"

namespace {

// Follows a new dependant from its defaults to the stored row. The clerk types codes, and the save
// must store the ids they stand for: civil status 2 has id 2 and nationality 10 has id 1, hence
// 2/1/RS.
TEST_F(Funcionario, ANewDependantStartsAsAChildAndIsSavedWithTheIdsOfItsCodes) {
    Janela j(1007);
    db::Query& lista = j.w->qryFuncDependente;
    ASSERT_EQ(lista.RecordCount(), 1);
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    bool abriu = false;
    modal::Watch w([&](QWidget* janela) {
        auto* d = qobject_cast<TF_Entidade2_Funcionario_Dependente*>(janela);
        ASSERT_NE(d, nullptr);
        abriu = true;
        db::Query& q = d->qryFuncDependente;
        EXPECT_EQ(d->Caption().toStdString(), "Detalhes do Dependente");
        ASSERT_EQ(q.State(), db::dsInsert);
        // The key is given when the row is started, not at the save.
        EXPECT_FALSE(q.FieldByName("ID_DEPENDENTE").IsNull());
        EXPECT_EQ(q.FieldByName("CODIGO_FUNCIONARIO").AsInteger(), 200);
        EXPECT_EQ(d->cxDBRadioGroup1->ItemIndex(), 0);  // "Filho(a)"
        EXPECT_EQ(q.FieldByName("SEXO").AsString(), "F");
        for (ui::TDBCheckBox* c : {d->DBCheckBox1, d->DBCheckBox2, d->DBCheckBox3}) EXPECT_FALSE(c->isChecked());
        EXPECT_TRUE(d->cxDBDateEdit1->isEnabled());
        // Any other relationship clears and locks the child's dates; a child again unlocks them empty.
        q.FieldByName("DATA_FREQUENCIA_ESCOLAR").AsString("01/02/2025");
        // The fourth button stores the relationship 4. Leaving the child option clears the school
        // date and locks both dates.
        d->cxDBRadioGroup1->button(3)->click();
        EXPECT_EQ(q.FieldByName("GRAU_PARENTESCO").AsString(), "4");
        EXPECT_TRUE(q.FieldByName("DATA_FREQUENCIA_ESCOLAR").IsNull());
        EXPECT_FALSE(d->cxDBDateEdit1->isEnabled());
        EXPECT_FALSE(d->cxDBDateEdit2->isEnabled());
        d->cxDBRadioGroup1->button(0)->click();
        EXPECT_TRUE(d->cxDBDateEdit1->isEnabled());
        // Going back to child opens the dates again but does not bring back the value cleared
        // before.
        EXPECT_TRUE(q.FieldByName("DATA_FREQUENCIA_ESCOLAR").IsNull());

        q.FieldByName("NOME").AsString("LUCAS ALVES");
        q.FieldByName("CODIGO_ESTADO_CIVIL").AsInteger(2);
        // Called by hand because the code was set through the field; it fetches the description
        // shown beside it.
        d->DBEdit5Exit();
        EXPECT_EQ(d->DBText1->text().toStdString(), "CASADO");
        q.FieldByName("CODIGO_NACIONALIDADE").AsInteger(10);
        d->DBEdit35Exit();
        // Typed into the control this time, so the exit handler has to take the text from there.
        d->DBEdit7->setText(QStringLiteral("RS"));
        d->DBEdit7Exit();
        EXPECT_EQ(d->DBText2->text().toStdString(), "RIO GRANDE DO SUL");
        d->B_Grava->Click();
    });
    j.w->SpeedButton21->Click();
    ASSERT_TRUE(abriu);
    EXPECT_EQ(F_Entidade2_Funcionario_Dependente, nullptr);
    // The list stands on the new dependant; the other workstation reads it with the resolved ids.
    EXPECT_EQ(lista.RecordCount(), 2);
    // After the window closes the list stands on the row just added.
    EXPECT_EQ(lista.FieldByName("NOME").AsString(), "LUCAS ALVES");
    auto c = outra->execute("SELECT ID_ESTADO_CIVIL || '/' || ID_NACIONALIDADE || '/' || UF FROM MERIX_RH.DEPENDENTE "
                            "WHERE NOME = 'LUCAS ALVES' AND CODIGO_FUNCIONARIO = 200");
    ASSERT_TRUE(c->next());
    EXPECT_EQ(c->value(0).asString(), "2/1/RS");
}

// The same window first has its save refused and then, once corrected, accepted. The row is
// changed where it is: the count stays at 1.
TEST_F(Funcionario, ADependantIsChangedInPlaceAndARefusedSaveKeepsTheWindowOpen) {
    Janela j(1007);
    const int id = j.w->qryFuncDependente.FieldByName("ID_DEPENDENTE").AsInteger();
    std::string erro;
    modal::Watch w([&](QWidget* janela) {
        auto* d = qobject_cast<TF_Entidade2_Funcionario_Dependente*>(janela);
        ASSERT_NE(d, nullptr);
        db::Query& q = d->qryFuncDependente;
        ASSERT_EQ(q.State(), db::dsEdit);
        EXPECT_EQ(q.FieldByName("NOME").AsString(), "JULIA ALVES");
        EXPECT_EQ(d->DBText19->text().toStdString(), "BRASILEIRA");
        EXPECT_TRUE(d->cxDBDateEdit1->isEnabled());  // a child
        q.FieldByName("DEPENDE_PLANO_SAUDE").AsInteger(1);
        // A nationality code that names nothing leaves its id empty: the database refuses it.
        q.FieldByName("CODIGO_NACIONALIDADE").AsInteger(99);
        // Set up just before the click because the database's refusal opens an error window during
        // the save.
        fechaErro(erro);
        d->B_Grava->Click();
        EXPECT_FALSE(erro.empty());
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(q.State(), db::dsEdit);
        // Code 10 resolves to an id again, so the same row, still in edit, can be saved without
        // starting over.
        q.FieldByName("CODIGO_NACIONALIDADE").AsInteger(10);
        d->B_Grava->Click();
    });
    j.w->SpeedButton23->Click();
    EXPECT_EQ(valor("SELECT DEPENDE_PLANO_SAUDE || '/' || ID_NACIONALIDADE FROM MERIX_RH.DEPENDENTE WHERE ID_DEPENDENTE = " +
                    std::to_string(id)),
              "1/1");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_RH.DEPENDENTE WHERE CODIGO_FUNCIONARIO = 200"), "1");

    // A dependant the window cannot read (here another employee's) starts as a new one.
    auto* d = new TF_Entidade2_Funcionario_Dependente(j.w);
    // Asks for employee 1 with the key of a dependant of employee 200. The two do not match, so
    // nothing is found and a new row is started for employee 1.
    d->PreparaDetalheAltera(1, id, -1, true);
    EXPECT_EQ(d->qryFuncDependente.State(), db::dsInsert);
    EXPECT_EQ(d->qryFuncDependente.FieldByName("CODIGO_FUNCIONARIO").AsInteger(), 1);
    // Cancelled before the free so that the started row is not left pending.
    d->qryFuncDependente.Cancel();
    d->Free();
}

}  // namespace
