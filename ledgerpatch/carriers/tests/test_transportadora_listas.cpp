// The carrier window's lists and switches over the demo's carrier 40 (entity 1008): insurance
// under its right, certificates, series per company, apportionment and sale freight,
// subcontracting by person form, the document switches, and the card service's two calls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <QLineEdit>
#include <QToolButton>

#include "erpdb/Erpdb.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/U_MERIX.h"
#include "framework/tests/ModalHelpers.h"
#include "ledgerpatch/carriers/U_Entidade2_Transportadora.h"
#include "ledgerpatch/carriers/tests/TransportadoraFixture.h"
#include "platform/net/tests/LocalServer.h"
#include "platform/ui/Dispatch.h"

namespace {

using Janela = JanelaTransportadora;

// Most tests here call the window's queries and handlers directly, then read the tables back by
// SQL, so a value counts as stored only when the database has it. Demo rows are changed through
// conn before the window opens, because an open window keeps what it has read. A refusal shows
// twice, as false from passa and as the last message logged, so the message log is cleared before
// a step whose message matters.
class TransportadoraListas : public TransportadoraBase {};

// The right is taken from the user's employee row before the window opens, so the refusal holds
// whether the window reads it at opening or at the click.
TEST_F(TransportadoraListas, WithoutTheInsuranceRightEveryInsuranceButtonRefuses) {
    conn->exec("UPDATE MERIX_RH.FUNCIONARIO SET PERMITE_ALTERAR_DADOS_SEGURO = 0 WHERE USERNAME = 'ANA'");
    Janela j(1008);
    // Seguro takes its operation as a number. All three must refuse with the same text, and the
    // log is cleared on each pass so that the message of the pass before cannot satisfy the check.
    for (int operacao : {0, 1, 2}) {
        SCOPED_TRACE(operacao);
        ui::Messages::clearLog();
        EXPECT_FALSE(passa([&] { j.t->Seguro(operacao); }));
        EXPECT_EQ(ultimaMensagem(), "Atenção! Usuário sem permissão para editar dados do seguro!");
    }
    // The demo's single policy is still the only one, so no refused operation went on to add or
    // delete a row. A changed column would not show in this count.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_VEN.TRANSPORTADORA_SEGURO WHERE SEQUENCIAL_TRANSPORTADORA = 40"), "1");
}

// The rule is checked when the row is posted and looks at the other policies of the same insurer,
// so each case depends on the policies stored by the cases before it.
TEST_F(TransportadoraListas, InsurancePoliciesOfOneInsurerMayNotOverlap) {
    // Policy 1 of insurer 1 runs until 31/12/2026.
    Janela j(1008);
    db::Query& q = j.t->qryTransportadora_Seguro;
    q.Append();
    // The cast to int64_t cuts the time of day off the server's clock, so the default is a whole
    // day: 46023.75 would become 46023. Validity starts equal to the contract date.
    EXPECT_EQ(q.FieldByName("DATA_CONTRATO").AsFloat(), double(int64_t(U_MERIX::DataHoraServidor())));
    EXPECT_EQ(q.FieldByName("DATA_VALIDADE").AsFloat(), q.FieldByName("DATA_CONTRATO").AsFloat());
    // This row was opened only to read its defaults. It is dropped so that the first case starts
    // with no insert pending and the final count is not disturbed.
    q.Cancel();
    struct Caso {
        const char* nome;
        bool novo;          // else policy 1 is changed
        int seguradora;
        const char* validade;
        const char* mensagem;  // nullptr: saved
    };
    // The order matters. With policy 1 valid to 31/12/2026, a new one of insurer 1 is refused for
    // that same day as well as for 30/06/2026, so equal dates count as overlapping. Insurer 2 may
    // take 30/06/2026, since policies of another insurer are not compared. Once 31/12/2027 is
    // stored for insurer 1, policy 1 can still be moved to 31/01/2028, because that is later than
    // the new one.
    const Caso casos[] = {
        {"new, same insurer, same validity", true, 1, "31/12/2026",
         "Atenção! Já possui um seguro cadastrado com a data de validade posterior a esta! "},
        {"new, same insurer, earlier", true, 1, "30/06/2026",
         "Atenção! Já possui um seguro cadastrado com a data de validade posterior a esta! "},
        {"new, other insurer", true, 2, "30/06/2026", nullptr},
        {"new, same insurer, later", true, 1, "31/12/2027", nullptr},
        {"policy 1 extended past the new one", false, 1, "31/01/2028", nullptr},
        {"policy 1 moved to insurer 2, whose policy runs later", false, 2, "31/01/2028", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.novo) {
            q.Append();
            q.FieldByName("NUMERO_APOLICE").AsString("AP-NOVA");
            q.FieldByName("DATA_CONTRATO").AsDateTime(db::DateTime{db::encodeDate(2026, 1, 1)});
        } else {
            // The rows appended by earlier cases have moved the cursor, so policy 1 is found again
            // by its identifier before it is edited.
            ASSERT_TRUE(q.Locate("ID_TRANSPORTADORA_SEGURO", db::Value(1.0)));
            q.Edit();
        }
        q.FieldByName("ID_SEGURADORA").AsInteger(c.seguradora);
        // The text is cut by position: "31/12/2026" gives 31 from offset 0, 12 from offset 3 and
        // 2026 from offset 6. encodeDate then takes them as year, month, day. A date without its
        // leading zeros would be cut wrongly.
        const int d = std::stoi(std::string(c.validade).substr(0, 2)), m = std::stoi(std::string(c.validade).substr(3, 2)),
                  a = std::stoi(std::string(c.validade).substr(6, 4));
        q.FieldByName("DATA_VALIDADE").AsDateTime(db::DateTime{db::encodeDate(a, m, d)});
        ui::Messages::clearLog();
        const bool gravou = passa([&] { q.Post(); });
        // One comparison serves both outcomes: the post must succeed exactly when the case has no
        // message. The last message is printed on failure to show what refused it.
        EXPECT_EQ(gravou, c.mensagem == nullptr) << ultimaMensagem();
        if (c.mensagem) {
            EXPECT_EQ(ultimaMensagem(), c.mensagem);
            // A refused post leaves the row open with the bad values, so it is discarded before
            // the next case appends or locates.
            q.Cancel();
        }
    }
    // Three rows are the demo's policy and the two accepted new ones. The last two cases changed
    // policy 1 in place and add nothing.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_VEN.TRANSPORTADORA_SEGURO WHERE SEQUENCIAL_TRANSPORTADORA = 40"), "3");
    EXPECT_EQ(valor("SELECT USUARIO_CRIACAO FROM MERIX_VEN.TRANSPORTADORA_SEGURO WHERE ID_TRANSPORTADORA_SEGURO = 1"), "ANA");
}

// Each insurance case spoils one field of a stored policy, so the message tells which check
// stopped the post. The certificate part instead keeps one new row open and mends it after every
// refusal until it can be stored.
TEST_F(TransportadoraListas, InsuranceAndCertificateChecksInTheirOrder) {
    Janela j(1008);
    db::Query& s = j.t->qryTransportadora_Seguro;
    struct Caso {
        std::function<void(db::Dataset&)> prepara;
        const char* mensagem;
    };
    // Missing is wider than null here: an insurer of 0 and a policy number of two blanks are
    // refused like empty fields. The last case has both dates present, with the validity put back
    // to 1 January 2025, before the contract date.
    const Caso seguros[] = {
        {[](db::Dataset& d) { d.FieldByName("ID_SEGURADORA").AsInteger(0); },
         "ATENÇÃO! É necessário informar a Seguradora, por favor verifique."},
        {[](db::Dataset& d) { d.FieldByName("NUMERO_APOLICE").AsString("  "); },
         "ATENÇÃO! É necessário informar o Número da Apólice, por favor verifique."},
        {[](db::Dataset& d) { d.FieldByName("DATA_CONTRATO").Clear(); },
         "ATENÇÃO! É necessário informar a Data do Contrato, por favor verifique."},
        {[](db::Dataset& d) { d.FieldByName("DATA_VALIDADE").Clear(); },
         "ATENÇÃO! É necessário informar a Data de Validade, por favor verifique."},
        {[](db::Dataset& d) { d.FieldByName("DATA_VALIDADE").AsDateTime(db::DateTime{db::encodeDate(2025, 1, 1)}); },
         "ATENÇÃO! A Data do Contrato não pode ser maior que a Data de Validade, por favor verifique."},
    };
    for (const Caso& c : seguros) {
        SCOPED_TRACE(c.mensagem);
        s.First();
        s.Edit();
        c.prepara(s);
        EXPECT_FALSE(passa([&] { s.Post(); }));
        EXPECT_EQ(ultimaMensagem(), c.mensagem);
        // The cancel brings the stored values back. Without it the next case would start with the
        // previous fault still in the row and could meet the wrong message.
        s.Cancel();
    }
    db::Query& cnd = j.t->qryCND;
    cnd.Append();
    // A new certificate is proposed as valid for 30 days from the server's date, again without the
    // time of day: opened on 1 March, it proposes 31 March. The row is already tied to carrier 40
    // before anything is typed.
    EXPECT_EQ(cnd.FieldByName("DATA_VALIDADE").AsFloat(), double(int64_t(U_MERIX::DataHoraServidor())) + 30);
    EXPECT_EQ(cnd.FieldByName("SEQUENCIAL_TRANSPORTADORA").AsString(), "40");
    cnd.FieldByName("NUMERO").AsString("CND-1");
    EXPECT_FALSE(passa([&] { cnd.Post(); }));
    EXPECT_EQ(ultimaMensagem(), "ATENÇÃO! É necessário informar o Número da Protocolo, por favor verifique.");
    // The same inserted row goes on after the refusal. With the protocol filled and the validity
    // cleared, the next post gets past the protocol check and stops at the date.
    cnd.FieldByName("PROTOCOLO").AsString("P-1");
    cnd.FieldByName("DATA_VALIDADE").Clear();
    EXPECT_FALSE(passa([&] { cnd.Post(); }));
    EXPECT_EQ(ultimaMensagem(), "ATENÇÃO! É necessário informar a Data de Validade, por favor verifique.");
    cnd.FieldByName("DATA_VALIDADE").AsDateTime(db::DateTime{db::encodeDate(2030, 1, 1)});
    ASSERT_TRUE(passa([&] { cnd.Post(); }));
    // Reopening runs the query again, so its own ordering applies instead of the place where the
    // row was inserted. The 2030 validity is what brings CND-1 to the front.
    cnd.Close();
    cnd.Open();
    EXPECT_EQ(cnd.FieldByName("NUMERO").AsString(), "CND-1") << "newest validity first";
}

// One row per company holds both the transport document series and the manifest series. Deleting
// one kind must only empty its columns while the other kind is present, and the row itself goes
// when nothing is left in it.
TEST_F(TransportadoraListas, SeriesRowsStayWhileTheyHoldTheOtherDocumentsSeries) {
    Janela j(1008);
    // Company 1 holds CT-e series 1/2 and MDF-e series 1.
    ui::Messages::answer(ui::IDYES);
    // The confirmation comes up inside the call, so its answer has to be given beforehand.
    j.t->SerieCte(2);
    // NVL puts a dash where a column is empty, so "--1" reads as both transport series gone and
    // manifest series 1 kept. Without the dashes the result could not tell which column held the
    // 1.
    EXPECT_EQ(valor("SELECT NVL(SERIE_TRANSPORTE, '-') || NVL(SERIE_TRANSPORTE_FORA_ESTADO, '-') || SERIE_MDFE FROM "
                    "MERIX_VEN.TRANSPORTADORA_CTE WHERE SEQUENCIAL_TRANSPORTADORA_CTE = 1"),
              "--1");
    // The MDF-e series goes now and, holding nothing, the row with it.
    ui::Messages::answer(ui::IDYES);
    j.t->B_ExcluiSerieEmpresaClick();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_VEN.TRANSPORTADORA_CTE WHERE SEQUENCIAL_TRANSPORTADORA = 40"), "0");

    // The opposite case: row 7 holds transport series 3 and 4 along with manifest series 5, and
    // this time it is the manifest series that is deleted.
    conn->exec("INSERT INTO MERIX_VEN.TRANSPORTADORA_CTE (SEQUENCIAL_TRANSPORTADORA_CTE, SEQUENCIAL_TRANSPORTADORA, "
               "CODIGO_EMPRESA, SERIE_TRANSPORTE, SERIE_TRANSPORTE_FORA_ESTADO, SERIE_MDFE) VALUES (7, 40, 1, '3', '4', '5')");
    // The row was inserted through conn, outside the window, so the list has to be read again
    // before the window can act on it. HabilitaExclusaoSerieMdfe is called after that, when the
    // new row is the current one.
    j.t->Q_SerieEmpresa.Close();
    j.t->Q_SerieEmpresa.Open();
    j.t->HabilitaExclusaoSerieMdfe();
    ui::Messages::clearLog();
    ui::Messages::answer(ui::IDYES);
    j.t->B_ExcluiSerieEmpresaClick();
    // Only part of the text is looked for, since the question is longer than the phrase that
    // matters: the series will be emptied and the row kept.
    EXPECT_NE(ultimaMensagem().find("Atenção a Série MDFe da empresa 1 será apenas modificada para vazia"), std::string::npos);
    EXPECT_EQ(valor("SELECT SERIE_TRANSPORTE || SERIE_TRANSPORTE_FORA_ESTADO || NVL(SERIE_MDFE, '-') FROM "
                    "MERIX_VEN.TRANSPORTADORA_CTE WHERE SEQUENCIAL_TRANSPORTADORA_CTE = 7"),
              "34-");
}

// A single inserted row goes through all the cases. A refused post leaves it in insert, so each
// case simply overwrites the four fields, and the last one stores it.
TEST_F(TransportadoraListas, ApportionmentSharesAndSpeciesCodes) {
    Janela j(1008);
    db::Query& r = j.t->Q_Rateio_Frete_Compra;
    r.Append();
    EXPECT_EQ(r.FieldByName("PERCENTUAL1").AsString() + "/" + r.FieldByName("PERCENTUAL2").AsString(), "100/0");
    struct Caso {
        double p1, p2;
        const char* empresa;
        const char* especie2;
        const char* mensagem;  // nullptr: saved
    };
    // The shares 60 and 50 make 110 and break the total. The pairs 110/-10 and -10/110 add up to
    // exactly 100, so only the check for negative shares can refuse them, once for each column. A
    // pair of 60 and 40 then lets the company and species checks be reached.
    const Caso casos[] = {
        {60, 50, "1", "", "Atenção! O percentual não pode ultrapassar 100%"},
        {110, -10, "1", "", "Atenção! O percentual não pode ser negativo"},
        {-10, 110, "1", "", "Atenção! O percentual não pode ser negativo"},
        {60, 40, nullptr, "", "É necessário informar a empresa !"},
        {60, 40, "1", "XX", "Espécie não encontrada !"},
        {60, 40, "1", "CF", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.p1) + " " + std::to_string(c.p2));
        r.FieldByName("PERCENTUAL1").AsFloat(c.p1);
        r.FieldByName("PERCENTUAL2").AsFloat(c.p2);
        // The branch with Clear is needed because the same row is reused: leaving the field alone
        // would keep company 1 from the case before.
        if (c.empresa)
            r.FieldByName("CODIGO_EMPRESA").AsString(c.empresa);
        else
            r.FieldByName("CODIGO_EMPRESA").Clear();
        r.FieldByName("CODIGO_ESPECIE2").AsString(c.especie2);
        ui::Messages::clearLog();
        EXPECT_EQ(passa([&] { r.Post(); }), c.mensagem == nullptr);
        if (c.mensagem) {
            EXPECT_EQ(ultimaMensagem(), c.mensagem);
        }
    }
    // The clerk types the species code, but the table keeps its identifier: CF is stored as 2.
    // Excluding row 1 keeps the demo's own apportionment out of the result.
    EXPECT_EQ(valor("SELECT ESPECIE2 FROM MERIX_VEN.RATEIO_VALOR_FRETE_COMPRA WHERE SEQUENCIAL_TRANSPORTADORA = 40 "
                    "AND PERCENTUAL1 = 60 AND PERCENTUAL2 = 40 AND ID_RATEIO_VALOR_FRETE_COMPRA <> 1"),
              "2");
}

// A row without a company is given up without a word, while an unknown company or method is
// refused with a message. Here every case appends its own row.
TEST_F(TransportadoraListas, SaleFreightRowsNeedACompanyAndKnownMethods) {
    Janela j(1008);
    db::Query& v = j.t->Q_Transportadora_Frete_Venda;
    struct Caso {
        const char* empresa;
        const char* metodo;
        const char* transbordo;
        const char* mensagem;  // "": cancelled silently; nullptr: saved
    };
    // Method 9 is tried in both method columns and gets the same message, so both are checked
    // against the known methods. Company 88 comes with a valid method, which leaves the company as
    // the only fault.
    const Caso casos[] = {
        {nullptr, "1", nullptr, ""},
        {"2", "9", nullptr, "Método Calculo Informado não cadastrado!"},
        {"2", "1", "9", "Método Calculo Informado não cadastrado!"},
        {"88", "1", nullptr, "Empresa Informada não cadastrada!"},
        {"2", "2", "3", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem ? c.mensagem : "saved");
        v.Append();
        if (c.empresa) v.FieldByName("CODIGO_EMPRESA").AsString(c.empresa);
        v.FieldByName("ID_CALCULO_FRETE").AsString(c.metodo);
        if (c.transbordo) v.FieldByName("ID_CALCULO_TRANSBORDO").AsString(c.transbordo);
        ui::Messages::clearLog();
        EXPECT_EQ(passa([&] { v.Post(); }), c.mensagem == nullptr);
        if (c.mensagem) {
            // The log is tested first because the row without a company must leave it empty. That
            // case then compares an empty string with its expected "".
            EXPECT_EQ(ui::Messages::log().empty() ? std::string() : ultimaMensagem(), c.mensagem);
            // After the silent case the row may already be gone, so cancel is called only when
            // something is still open.
            if (v.State() != db::dsBrowse) v.Cancel();
        }
    }
    // The two rows are the demo's and the accepted one, and the highest company code, 2, shows
    // that neither 88 nor any other refused row was written.
    EXPECT_EQ(valor("SELECT COUNT(*) || '/' || MAX(CODIGO_EMPRESA) FROM MERIX_VEN.TRANSPORTADORA_FRETE_VENDA "
                    "WHERE SEQUENCIAL_TRANSPORTADORA = 40"),
              "2/2");
}

// The apportionment grid driven by its cursor: leaving the first species column shows the species'
// code and goes on to the second share; leaving the second species column closes the row, which is
// written, or refused with the cursor on the column at fault and the row still in edit.
TEST_F(TransportadoraListas, ApportionmentGridMovesOnFromTheSpeciesAndPostsAfterTheSecond) {
    Janela j(1008);
    ui::DBGrid* g = j.t->DBGrid1;
    db::Query& r = j.t->Q_Rateio_Frete_Compra;
    // Moves the cursor within the current row as the clerk would. An invalid index has row -1,
    // which max turns into the first row. Events are processed before returning because the grid
    // may move the cursor on again, so the final column can differ from the one asked for.
    auto vai = [&](int coluna) {
        g->setCurrentIndex(g->model()->index(std::max(g->currentIndex().row(), 0), coluna));
        QApplication::processEvents();
    };
    j.t->b_adiciona_rateioClick();
    ASSERT_EQ(r.State(), db::dsInsert);
    r.FieldByName("CODIGO_EMPRESA").AsString("1");
    r.FieldByName("PERCENTUAL1").AsFloat(60);
    r.FieldByName("PERCENTUAL2").AsFloat(50);
    r.FieldByName("ESPECIE1").AsFloat(2);  // chosen by its identifier: the code follows on leaving
    // Column 2 is entered first because it is the leaving that does the work. Column 0 is then
    // asked for, yet the cursor ends on 3, the second share.
    vai(2);
    vai(0);
    EXPECT_EQ(g->currentIndex().column(), 3);
    EXPECT_EQ(r.FieldByName("CODIGO_ESPECIE1").AsString(), "CF");
    // Leaving the first species must not write the row, which at this point still holds shares of
    // 60 and 50.
    EXPECT_EQ(r.State(), db::dsInsert);
    struct Caso {
        double p2;
        const char* especie2;
        const char* mensagem;  // nullptr: written
        int coluna;            // where the cursor is afterwards
    };
    // The first share stays 60 throughout, so 50 makes 110 and 40 makes 100. The post is tried
    // even with no species typed, but only a typed one brings the cursor back to column 4. The
    // successful case comes last because it ends the insert.
    const Caso casos[] = {
        {50, "", "Atenção! O percentual não pode ultrapassar 100%", 0},  // no species: the cursor stays where sent
        {50, "CF", "Atenção! O percentual não pode ultrapassar 100%", 4},
        {40, "XX", "Espécie não encontrada !", 4},
        {40, "DP", nullptr, 4},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.especie2);
        r.FieldByName("PERCENTUAL2").AsFloat(c.p2);
        r.FieldByName("CODIGO_ESPECIE2").AsString(c.especie2);
        // The second species column has to be entered before it can be left. The log is cleared
        // between the two moves, so that only messages raised by the leaving are compared.
        vai(4);
        ui::Messages::clearLog();
        vai(0);
        EXPECT_EQ(g->currentIndex().column(), c.coluna);
        if (c.mensagem) {
            EXPECT_EQ(ultimaMensagem(), c.mensagem);
            EXPECT_EQ(r.State(), db::dsInsert);
        } else {
            EXPECT_TRUE(ui::Messages::log().empty());
            EXPECT_EQ(r.State(), db::dsBrowse);
        }
    }
    // Both codes ended up as identifiers, CF as 2 and DP as 1, although the first species was set
    // by identifier and the second by code.
    EXPECT_EQ(valor("SELECT ESPECIE1 || '/' || ESPECIE2 FROM MERIX_VEN.RATEIO_VALOR_FRETE_COMPRA WHERE "
                    "SEQUENCIAL_TRANSPORTADORA = 40 AND ID_RATEIO_VALOR_FRETE_COMPRA <> 1"),
              "2/1");
}

// Coming to "Frete Venda" shows its inner "Frete" tab with the sale-freight grid at its first
// column, from wherever the clerk left both; the visit puts no row into edit.
TEST_F(TransportadoraListas, TheSaleFreightTabOpensOnItsGridsFirstColumn) {
    Janela j(1008);
    ui::DBGrid* g = j.t->DBGrid2;
    db::Query& v = j.t->Q_Transportadora_Frete_Venda;
    j.t->PageControl1->setActivePage(j.t->TabSheet2);
    QApplication::processEvents();
    ASSERT_FALSE(v.IsEmpty());
    g->setCurrentIndex(g->model()->index(0, 2));
    v.Cancel();  // leaving the first cell edited the row; back to the stored one
    // Both page controls are moved away first. Otherwise the return to the sale freight tab would
    // be no change of page, and the inner tab would already be where the test expects it.
    j.t->PageControl2->setActivePage(j.t->tsSubcontratacao);
    j.t->PageControl1->setActivePage(j.t->TabSheet1);
    j.t->PageControl1->setActivePage(j.t->TabSheet2);
    QApplication::processEvents();
    EXPECT_EQ(j.t->PageControl2->ActivePage(), j.t->tsFrete);
    EXPECT_EQ(g->currentIndex().column(), 0);
    EXPECT_EQ(v.State(), db::dsBrowse);
    // The status line gives the hint for the company cell, so it followed the cursor back to the
    // first column.
    EXPECT_EQ(j.t->Lbl_StatusGrid2->text().toStdString(), "F3 - Pesquisa Empresa ");
}

// The sale-freight grid: leaving a cell puts its row into edit, and the "..." button of the
// company cell searches the companies and names the chosen one, the search's first row.
TEST_F(TransportadoraListas, SaleFreightGridEditsOnLeavingACellAndSearchesFromItsButton) {
    Janela j(1008);
    j.t->PageControl1->setActivePage(j.t->TabSheet2);
    j.t->PageControl2->setActivePage(j.t->tsFrete);
    QApplication::processEvents();
    ui::DBGrid* g = j.t->DBGrid2;
    db::Query& v = j.t->Q_Transportadora_Frete_Venda;
    // The cursor is placed on a known cell while the row is only being browsed, so the change to
    // edit below can come only from the move to column 2.
    g->setCurrentIndex(g->model()->index(0, 0));
    ASSERT_EQ(v.State(), db::dsBrowse);
    g->setCurrentIndex(g->model()->index(0, 2));
    EXPECT_EQ(v.State(), db::dsEdit);
    EXPECT_EQ(j.t->Lbl_StatusGrid2->text().toStdString(), "F3 - Pesquisa Método Cálculo ");
    v.Cancel();

    j.t->b_adicionaClick(true);
    ASSERT_EQ(v.State(), db::dsInsert);
    QApplication::processEvents();
    const QModelIndex empresa = g->model()->index(g->currentIndex().row(), 0);
    g->setCurrentIndex(empresa);
    // The cell editor exists only while the cell is being edited. After the events run it has the
    // focus, which is how the test gets hold of it, and its button is then found by object name.
    g->edit(empresa);
    QApplication::processEvents();
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    auto* botao = editor->findChild<QToolButton*>("editButton");
    ASSERT_NE(botao, nullptr);
    // The button's handler reaches the search window through the global pointer, so the test
    // supplies its own. Limpa is declared after the window and is therefore destroyed first: the
    // pointer is cleared while the window still exists, even when an assertion ends the test
    // early.
    TF_PesquisaGlobal5 pesquisa;
    F_PesquisaGlobal5 = &pesquisa;
    struct Limpa {
        ~Limpa() { F_PesquisaGlobal5 = nullptr; }
    } limpa;
    // The search runs inside the button's click and would wait there for the clerk. The watch must
    // be in place before the click to press OK on the row first selected.
    modal::Watch w([](QWidget* p) {
        auto* janela = qobject_cast<TF_PesquisaGlobal5*>(p);
        ASSERT_NE(janela, nullptr);
        janela->B_OK->Click();
    });
    botao->click();
    QApplication::processEvents();
    EXPECT_TRUE(w.fired());
    EXPECT_EQ(v.FieldByName("CODIGO_EMPRESA").AsString(), "1");
    EXPECT_EQ(v.FieldByName("NOME_EMPRESA").AsString(),
              valor("SELECT RAZAO_SOCIAL FROM MERIX_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1"));
    // The search only fills in the company's code and name. The row is left in insert for the
    // clerk to complete.
    EXPECT_EQ(v.State(), db::dsInsert);
}

// Opening any of the card's three lists puts the carrier row into edit, so that what is chosen
// there is kept by the save.
TEST_F(TransportadoraListas, OpeningACardListPutsTheCarrierIntoEdit) {
    Janela j(1008);
    for (ui::TDBLookupComboBox* lista : {j.t->DBLookupComboBox1, j.t->DBLookupComboBox2, j.t->DBLookupComboBox3}) {
        SCOPED_TRACE(lista->objectName().toStdString());
        // The list tried before has left the carrier in edit. Going back to browse makes each list
        // prove on its own that opening it starts the edit.
        if (j.t->QryTransportadora.State() != db::dsBrowse) j.t->QryTransportadora.Cancel();
        ASSERT_EQ(j.t->QryTransportadora.State(), db::dsBrowse);
        lista->showPopup();
        EXPECT_EQ(j.t->QryTransportadora.State(), db::dsEdit);
        EXPECT_TRUE(j.t->B_Grava->isEnabled());
        lista->hidePopup();
    }
}

// A document switch turned while its handler was not armed (right after a post) is written when
// the box is left, once the row is being edited again.
TEST_F(TransportadoraListas, DocumentSwitchesAreWrittenWhenLeft) {
    struct Caso {
        ui::TCheckBox* TF_Entidade2_Transportadora::*caixa;
        const char* coluna;
    };
    const Caso casos[] = {{&TF_Entidade2_Transportadora::chkGerarConhecimentoTransporte, "GERAR_CONHECIMENTO_TRANSPORTE"},
                          {&TF_Entidade2_Transportadora::cbxGerarManifesto, "MDFE_GERAR"},
                          {&TF_Entidade2_Transportadora::ckbUtilizaSerieForaDoEstado, "UTILIZA_SERIE_TRAN_FORA_ESTADO"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.coluna);
        Janela j(1008);
        ui::TCheckBox* caixa = j.t->*c.caixa;
        const bool antes = j.f(c.coluna).AsFloat() == 1;
        // Both flags are dropped whichever box is tried, since the transport document boxes and
        // the manifest box do not depend on the same one.
        j.t->AcionaEventoChkBox = j.t->AcionaEventoCbxManifesto = false;
        caixa->setChecked(!antes);
        EXPECT_EQ(j.f(c.coluna).AsFloat() == 1, antes) << "not armed: the click writes nothing";
        j.t->AcionaEventoChkBox = j.t->AcionaEventoCbxManifesto = true;
        ASSERT_TRUE(caixa->OnExit);
        // The exit handler is called directly rather than by moving the focus, so the result does
        // not depend on which window is active.
        caixa->OnExit();
        EXPECT_EQ(j.f(c.coluna).AsFloat() == 1, !antes);
        // The value is only in the row being edited at this point. It reaches the table with the
        // carrier's save.
        EXPECT_NE(j.t->QryTransportadora.State(), db::dsBrowse);
    }
}

// Each list row is written at its post: a row another workstation changed meanwhile is reported,
// its change kept, and the row stays in edit with what was typed.
TEST_F(TransportadoraListas, ListRowsChangedByAnotherWorkstationAreReportedAndKept) {
    struct Caso {
        const char* lista;
        std::function<db::Query&(TF_Entidade2_Transportadora&)> dados;
        const char* campo;
        const char* nosso;
        const char* deles;  // statement of the other workstation
        const char* guardado;
    };
    // Both sides change the same column of the same row, to different values, so the later read
    // shows whose change survived. The query is picked by a function because each case opens a new
    // window.
    const Caso casos[] = {
        {"insurance", [](TF_Entidade2_Transportadora& t) -> db::Query& { return t.qryTransportadora_Seguro; },
         "NUMERO_APOLICE", "AP-NOSSA",
         "UPDATE MERIX_VEN.TRANSPORTADORA_SEGURO SET NUMERO_APOLICE = 'AP-DELES' WHERE ID_TRANSPORTADORA_SEGURO = 1",
         "SELECT NUMERO_APOLICE FROM MERIX_VEN.TRANSPORTADORA_SEGURO WHERE ID_TRANSPORTADORA_SEGURO = 1"},
        {"certificate", [](TF_Entidade2_Transportadora& t) -> db::Query& { return t.qryCND; }, "PROTOCOLO", "P-NOSSO",
         "UPDATE MERIX_VEN.TRANSPORTADORA_CND SET PROTOCOLO = 'P-DELES' WHERE ID_TRANSPORTADORA_CND = 1",
         "SELECT PROTOCOLO FROM MERIX_VEN.TRANSPORTADORA_CND WHERE ID_TRANSPORTADORA_CND = 1"},
        {"apportionment", [](TF_Entidade2_Transportadora& t) -> db::Query& { return t.Q_Rateio_Frete_Compra; },
         "PERCENTUAL2", "30",
         "UPDATE MERIX_VEN.RATEIO_VALOR_FRETE_COMPRA SET PERCENTUAL2 = 20 WHERE ID_RATEIO_VALOR_FRETE_COMPRA = 1",
         "SELECT PERCENTUAL2 FROM MERIX_VEN.RATEIO_VALOR_FRETE_COMPRA WHERE ID_RATEIO_VALOR_FRETE_COMPRA = 1"},
        {"sale freight", [](TF_Entidade2_Transportadora& t) -> db::Query& { return t.Q_Transportadora_Frete_Venda; },
         "ID_CALCULO_FRETE", "2",
         "UPDATE MERIX_VEN.TRANSPORTADORA_FRETE_VENDA SET ID_CALCULO_FRETE = 3 WHERE ID_TRANSPORTADORA_FRETE_VENDA = 1",
         "SELECT ID_CALCULO_FRETE FROM MERIX_VEN.TRANSPORTADORA_FRETE_VENDA WHERE ID_TRANSPORTADORA_FRETE_VENDA = 1"},
    };
    // A second connection to the same database plays the other workstation, and its updates do not
    // pass through the window's queries.
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lista);
        Janela j(1008);
        db::Query& q = c.dados(*j.t);
        // The order is the point: the window reads the row and starts its edit before the other
        // side writes. At the post the stored row no longer matches what was read, and that is
        // what gets reported.
        q.First();
        q.Edit();
        q.FieldByName(c.campo).AsString(c.nosso);
        outra->exec(c.deles);
        try {
            q.Post();
            ADD_FAILURE() << "the other workstation's change was not seen";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find("alterado por outro usuário"), std::string::npos) << e.what();
        }
        EXPECT_NE(valor(c.guardado), c.nosso);
        EXPECT_NE(q.State(), db::dsBrowse);
        EXPECT_EQ(q.FieldByName(c.campo).AsString(), c.nosso);
    }
    // A deleted row the other workstation changed comes back to the list.
    Janela j(1008);
    // The window was opened before this update, so the row it tries to delete is out of date. The
    // delete must throw, and both the list and the table must still have the certificate.
    outra->exec("UPDATE MERIX_VEN.TRANSPORTADORA_CND SET NUMERO = 'CND-DELES' WHERE ID_TRANSPORTADORA_CND = 1");
    EXPECT_ANY_THROW(j.t->qryCND.Delete());
    EXPECT_EQ(j.t->qryCND.RecordCount(), 1);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_VEN.TRANSPORTADORA_CND WHERE ID_TRANSPORTADORA_CND = 1"), "1");
}

// The choices open to a carrier depend on whether its entity is a legal person (J) or a natural
// one (F). A choice that is not allowed is undone, back to the type that was stored.
TEST_F(TransportadoraListas, SubcontractingTypeFollowsThePersonForm) {
    // The configuration turns the check on and supplies the account, company and species that
    // "Carta Frete" copies into the carrier. Species 2 is the identifier whose code appears as CF
    // below.
    conn->exec("UPDATE MERIX.CONFIG_MERIX SET CTE_VALIDA_CAD_SUBCONTRATADO = 1, CTE_CODIGO_EMPENHO_CF = '2101', "
               "CTE_EMPRESA_TITULO_CF = 1, CTE_ESPECIE_TITULO_CF = 2");
    struct Caso {
        const char* pessoa;
        const char* guardado;
        int escolhido;
        const char* depois;
        const char* mensagem;  // nullptr: accepted
    };
    // Item 1 keeps CF for a legal person and item 2 gives CI for a natural one. The refused items
    // 0 and 3 must leave the stored type, which is why 3 is tried from CC and also from CI: a
    // fixed fallback would fail one of them.
    const Caso casos[] = {
        {"J", "CF", 0, "CF", "Para Transportadora do tipo Juridica só é permitido selecionar o Tipo Subcontratação - Carta Frete."},
        {"J", "CF", 1, "CF", nullptr},
        {"F", "CC", 3, "CC",
         "Para Transportadora do tipo Fisica só é permitido selecionar os Tipos Subcontratação - Conta Corrente e CIOT Manual."},
        {"F", "CI", 3, "CI",
         "Para Transportadora do tipo Fisica só é permitido selecionar os Tipos Subcontratação - Conta Corrente e CIOT Manual."},
        {"F", "CC", 2, "CI", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.pessoa) + " " + c.guardado + " " + std::to_string(c.escolhido));
        // Person form and stored type are written before the window opens, and the payable columns
        // are emptied, so any payable data found afterwards must have come from the choice.
        conn->exec(std::string("UPDATE MERIX_VEN.ENTIDADE SET TIPO_ENTIDADE = '") + c.pessoa + "' WHERE ID_ENTIDADE = 1008");
        conn->exec(std::string("UPDATE MERIX_VEN.TRANSPORTADORA SET TIPO_SUBCONTRATACAO = '") + c.guardado +
                   "', EMPRESA_LOCAL_PAGAR = NULL, ESPECIE_TITULO_PAGAR = NULL, CODIGO_EMPENHO_PAGAR = NULL "
                   "WHERE SEQUENCIAL_TRANSPORTADORA = 40");
        Janela j(1008);
        ui::Messages::clearLog();
        j.t->QryTransportadora.Edit();
        j.t->rdgTipoSubcontrato->setItemIndex(c.escolhido);
        QApplication::processEvents();
        EXPECT_EQ(j.f("TIPO_SUBCONTRATACAO").AsString(), c.depois);
        if (c.mensagem)
            EXPECT_EQ(ultimaMensagem(), c.mensagem);
        else if (c.escolhido == 1) {
            // "Carta Frete" fills the payable data from the configuration, with their names.
            EXPECT_EQ(j.f("EMPRESA_LOCAL_PAGAR").AsString(), "1");
            EXPECT_EQ(j.f("CODIGO_ESPECIE").AsString(), "CF");
            EXPECT_EQ(j.f("DESCRICAO_ESPECIE_TITULO").AsString(), "CARTA FRETE");
            EXPECT_EQ(j.f("DESCRICAO_EMPENHO").AsString(), "FRETES A PAGAR");
        }
    }
}

// Unticking a switch empties the fields it governs, except one that another switch still needs.
// RNTRC serves both the transport document and the manifest, so it goes only when the second of
// them is unticked.
TEST_F(TransportadoraListas, UntickingClearsWhatTheSwitchHeldAndVisitingATabChangesNothing) {
    Janela j(1008);
    j.t->PageControl1->setActivePage(j.t->tbsConhecimentoTransporte);
    j.t->PageControl1->setActivePage(j.t->tbsManifesto);
    QApplication::processEvents();
    EXPECT_EQ(j.t->QryTransportadora.State(), db::dsBrowse) << "a visit alone edits nothing";

    j.t->chkGerarConhecimentoTransporte->setChecked(false);
    j.t->chkGerarConhecimentoTransporteClick();
    EXPECT_TRUE(j.f("SERIE_TRANSPORTE").IsNull());
    EXPECT_TRUE(j.f("SITUACAO_TRIBUTARIA_PIS_COFINS").IsNull());
    EXPECT_TRUE(j.f("ALIQUOTA_PIS").IsNull());
    EXPECT_EQ(j.f("UTILIZA_SERIE_TRAN_FORA_ESTADO").AsString(), "0");
    EXPECT_EQ(j.f("RNTRC").AsString(), "12345") << "the manifest still uses it";
    j.t->cbxGerarManifesto->setChecked(false);
    j.t->cbxGerarManifestoClick();
    EXPECT_TRUE(j.f("RNTRC").IsNull());
    // A null issuer type and a zero both count as none here.
    EXPECT_TRUE(j.f("TIPO_EMITENTE").IsNull() || j.f("TIPO_EMITENTE").AsFloat() == 0);
    j.t->chkGerarConhecimentoTransporte->setChecked(true);
    j.t->chkGerarConhecimentoTransporteClick();
    // Ticking the switch again does not bring the old rates back: both start from 0 rather than
    // from null.
    EXPECT_EQ(j.f("ALIQUOTA_PIS").AsString() + "/" + j.f("ALIQUOTA_COFINS").AsString(), "0/0");

    j.f("DESCONTAR_TAXA_MONITORAMENTO").AsInteger(0);
    j.t->CbDescontarTaxaMonitoramentoClick();
    EXPECT_TRUE(j.f("TAXA_MONITORAMENTO").IsNull());
    // Unlike the fee, which becomes null, this column goes back to 0.
    EXPECT_EQ(j.f("TIPO_COMESTIVEL").AsString(), "0");
    j.f("ENVIAR_EMAIL_TRANSPORTADORA").AsInteger(0);
    j.t->controlaCheckEnvEmail();
    EXPECT_TRUE(j.f("ID_AUTO_TEXTO").IsNull());
    j.f("SUBCONTRATADO").AsInteger(0);
    j.t->cbxSubcontratadoClick();
    for (const char* c : {"NUMERO_CARTAO", "PORTADOR_NOME", "EMPRESA_LOCAL_PAGAR", "TIPO_SUBCONTRATACAO", "STATUS"})
        EXPECT_TRUE(j.f(c).IsNull()) << c;
}

// --- the card service

QByteArray resposta(const std::vector<std::pair<const char*, const char*>>& pares) {
    // Each pair becomes one fields element, in the order given. Names and values go in as they
    // are, without escaping, so they must not contain characters special to XML such as & or <.
    QByteArray campos;
    for (auto [k, v] : pares) campos += QByteArray("<fields><key>") + k + "</key><value>" + v + "</value></fields>";
    return "<?xml version=\"1.0\"?><S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"><S:Body>"
           "<ns2:executeResponse xmlns:ns2=\"http://webservice.pamcard.jee.pamcary.com.br\"><return>" +
           campos + "</return></ns2:executeResponse></S:Body></S:Envelope>";
}

// Lets the window make its real calls over TLS to a server inside the test. The certificate
// authority is made for the run and handed to the client through the environment, and pedido keeps
// the last request body for the checks.
class TransportadoraCartao : public TransportadoraListas {
protected:
    void SetUp() override {
        TransportadoraListas::SetUp();
        ca = nettest::MakeCaSigned();
        // Without the openssl tool the test is skipped, not failed. TearDown still runs then, and
        // clearing variables that were never set does no harm.
        if (!ca) GTEST_SKIP() << "the openssl tool could not make a certificate";
        arquivo = dir.filePath(QStringLiteral("ca.pem"));
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file is closed before its path is published, so the client cannot find a
        // half-written certificate. It lives as long as dir, a member, and so through the whole
        // test.
        f.write(ca->caPem);
        f.close();
        qputenv("ERP_NET_CA_FILE", arquivo.toUtf8());
        qputenv("ERP_PAMCARD_NAMESPACE", "http://servico.cartao-frete.exemplo");
    }
    void TearDown() override {
        // The environment belongs to the whole process, so these variables would carry over into
        // later tests. The endpoint is included because servico sets it during a test.
        for (const char* v : {"ERP_NET_CA_FILE", "ERP_PAMCARD_NAMESPACE", "ERP_PAMCARD_ENDPOINT"}) qunsetenv(v);
        TransportadoraListas::TearDown();
    }
    // A service answering `pares`; `pedido` gets what it was sent.
    std::unique_ptr<nettest::LocalServer> servico(std::vector<std::pair<const char*, const char*>> pares) {
        // The answer pairs are captured by value because the parameter is gone once this method
        // returns, while the server goes on answering. The caller has to keep the returned pointer
        // for as long as calls are expected.
        auto s = std::make_unique<nettest::LocalServer>(
            [this, pares](const nettest::Received& r) {
                pedido = r.body;
                nettest::Answer a;
                a.body = resposta(pares);
                return a;
            },
            ca->server);
        // The address is published only after the server exists, since it is the server that knows
        // its own url.
        qputenv("ERP_PAMCARD_ENDPOINT", s->url("").toString().toUtf8());
        return s;
    }
    // Reads the newest log row, the one with the highest identifier. The argument is pasted into
    // the statement, so it may be a whole SQL expression joining several columns.
    std::string log(const char* coluna) {
        return valor(std::string("SELECT ") + coluna + " FROM MERIX_MAT.INTEGRACAO_LOG WHERE ID_INTEGRACAO_LOG = "
                                                       "(SELECT MAX(ID_INTEGRACAO_LOG) FROM MERIX_MAT.INTEGRACAO_LOG)");
    }
    std::shared_ptr<nettest::TestCa> ca;
    QTemporaryDir dir;
    QString arquivo;
    QByteArray pedido;
};

// Follows one query from the request body to the three places its answer reaches: the message
// shown, the integration log and the carrier's status.
TEST_F(TransportadoraCartao, FindCardLogsTheAnswerAndStoresTheStatus) {
    // The status comes seventh, after two message fields and four fillers. The test with a short
    // answer covers what happens when these fields are absent.
    auto s = servico({{"mensagem.codigo", "0"}, {"mensagem.descricao", "Consulta efetuada"}, {"a", "1"}, {"b", "2"},
                      {"c", "3"}, {"d", "4"}, {"viagem.cartao.status.descricao", "ATIVO"}});
    Janela j(1008);
    ui::Messages::clearLog();
    ASSERT_TRUE(passa([&] { j.t->SpeedButton2Click(); }));
    EXPECT_TRUE(pedido.contains("<context>FindCard</context>"));
    EXPECT_TRUE(pedido.contains("5300 1234 5678"));
    EXPECT_EQ(ui::Messages::log().front().text, "Consulta efetuada");
    // The log takes its situation from the card status and its text from the answer's description.
    // The time reads 00:00 because the entry keeps the date alone.
    EXPECT_EQ(log("IDENTIFICADOR || '/' || SITUACAO || '/' || RESOLVE_INTEGRACAO || '/' || CHAVE || '/' || "
                  "MENSAGEM_RETORNO || '/' || TO_CHAR(TIMESTAMP_LOG, 'HH24:MI')"),
              "FindCard/ATIVO/0/11222333000181/Consulta efetuada/00:00");
    // The log keeps the request as "name = value" entries, each closed by a carriage return,
    // including the last.
    EXPECT_EQ(log("JSON_ENVIO"),
              "viagem.contratante.documento.numero = 11222333000181\rviagem.cartao.numero = 5300 1234 5678\r");
    // Only the first eight characters are compared, since more text follows the dash.
    EXPECT_EQ(valor("SELECT SUBSTR(STATUS, 1, 8) FROM MERIX_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = 40"),
              "ATIVO - ");
}

// Checks how the holder's data is reshaped for the service and what a non-zero answer code leaves
// behind. The field list is built a second time through CamposInclusaoCartao, so single fields can
// be compared without parsing the request.
TEST_F(TransportadoraCartao, InsertCardSendsTheHoldersFieldsAndLogsAFailedInclusion) {
    // The values are chosen to need reshaping: a house number with a letter, punctuation in the
    // postal code and the phone, and no mobile number.
    conn->exec("UPDATE MERIX_VEN.ENTIDADE SET NUMERO = '12-A', CEP = '78000-000', FONE = '(51) 3714-7788', CELULAR = NULL "
               "WHERE ID_ENTIDADE = 1008");
    auto s = servico({{"mensagem.codigo", "5"}, {"mensagem.descricao", "Cartao ja cadastrado"}});
    Janela j(1008);
    ASSERT_TRUE(passa([&] { j.t->SpeedButton3Click(); }));
    EXPECT_TRUE(pedido.contains("<context>InsertCardFreight</context>"));
    const std::vector<RFields> campos = j.t->CamposInclusaoCartao();
    EXPECT_EQ(campos.size(), 31u) << "a legal person";
    // Returns the value of the first entry with that field. The marker keeps a field that was
    // never added apart from one added with an empty value.
    auto valorDe = [&campos](TFields f) {
        for (const RFields& c : campos)
            if (c.field == f) return c.value;
        return std::string("<ausente>");
    };
    // The card number loses its spaces and the RNTRC 12345 is padded to nine digits. "12-A" is
    // sent as 12, with the full text kept in the complement. The area code 51 becomes 051, and the
    // missing mobile number is filled from the phone.
    const std::pair<TFields, const char*> esperados[] = {
        {fCartaoNum, "530012345678"},          {fCartaoPortadorRntrc, "000012345"},
        {fCartaoPortadorEndCep, "78000000"},   {fCartaoPortadorEndNum, "12"},
        {fCartaoPortadorEndCocomplemento, ", número 12-A"}, {fCartaoPortadorEndResideDesde, "03/2010"},
        {fCartaoPortadorTelFoneDdd, "051"},    {fCartaoPortadorTelFoneNum, "37147788"},
        {fCartaoPortadorCelDdd, "051"},        {fCartaoPortadorCelNumero, "37147788"},
        {fCartaoPortadorNome, "JOAO CARLOS PAMPA"}, {fCartaoPortadorDocNum, "52998224725"},
        {fCartaoEmpresaRntrc, "000012345"}};
    for (auto [f, v] : esperados) EXPECT_EQ(valorDe(f), v) << TTComunicacaoPamCard::fieldsTitle(f);
    // A failed inclusion is logged all the same, with 1 in the column where the successful query
    // above has 0.
    EXPECT_EQ(log("SITUACAO || '/' || RESOLVE_INTEGRACAO"), "Erro de Inclusão/1");
    EXPECT_EQ(ultimaMensagem(), "\rmensagem.codigo - 5\rmensagem.descricao - Cartao ja cadastrado");
    // A natural person sends 28, under its own name and document.
    conn->exec("UPDATE MERIX_VEN.ENTIDADE SET TIPO_ENTIDADE = 'F', CPF_CNPJ = '39053344705' WHERE ID_ENTIDADE = 1008");
    Janela f(1008);
    // No button is pressed on this second window, so the query that feeds the field list is opened
    // by hand with the entity as its parameter.
    f.t->QueryIncluirCartao.Close();
    f.t->QueryIncluirCartao.ParamByName("ID_ENTIDADE").AsFloat(1008);
    f.t->QueryIncluirCartao.Open();
    const std::vector<RFields> fisica = f.t->CamposInclusaoCartao();
    EXPECT_EQ(fisica.size(), 28u);
}

// Whatever is missing must be noticed before anything is sent. No server is started here, so a
// call that went out anyway would not end in the expected message.
TEST_F(TransportadoraCartao, MissingDataOrSettingsSendNothingAndLogNothing) {
    const std::string antes = valor("SELECT COUNT(*) FROM MERIX_MAT.INTEGRACAO_LOG");
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        bool inclusao;
        const char* mensagem;
    };
    // The two deletions stay in force for the cases after them, so they come last. The final case
    // runs with both resource and interface gone, and must name the interface.
    const Caso casos[] = {
        {"no card", [this] { conn->exec("UPDATE MERIX_VEN.TRANSPORTADORA SET NUMERO_CARTAO = NULL WHERE SEQUENCIAL_TRANSPORTADORA = 40"); },
         false, "Não existe cartão cadastrado. Verifique."},
        {"no saved RNTRC", [this] { conn->exec("UPDATE MERIX_VEN.TRANSPORTADORA SET RNTRC = NULL WHERE SEQUENCIAL_TRANSPORTADORA = 40"); },
         true, "Verifique o RNTRC está preenchido na aba Conhecimento de Transporte."},
        {"no resource", [this] { conn->exec("DELETE FROM MERIX_MAT.INTEGRACAO_RECURSO WHERE ID_INTEGRACAO_RECURSO = 40"); }, true,
         "ATENÇÃO! Não foi encontrado nenhum cadastro do recurso referente a consulta de cartão da PamCard."},
        {"no interface", [this] { conn->exec("DELETE FROM MERIX_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = 40"); }, false,
         "ATENÇÃO! Não foi encontrado nenhum cadastro de API referente a PamCard para executar a consulta."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Restores the card number and the RNTRC that an earlier case may have emptied, so that
        // each case is missing only what it removes itself.
        conn->exec("UPDATE MERIX_VEN.TRANSPORTADORA SET NUMERO_CARTAO = '5300', RNTRC = '12345' WHERE SEQUENCIAL_TRANSPORTADORA = 40");
        c.prepara();
        Janela j(1008);
        ui::Messages::clearLog();
        EXPECT_FALSE(passa([&] { c.inclusao ? j.t->SpeedButton3Click() : j.t->SpeedButton2Click(); }));
        EXPECT_EQ(ultimaMensagem(), c.mensagem);
    }
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_MAT.INTEGRACAO_LOG"), antes);
}

TEST_F(TransportadoraCartao, WithoutTheServicesAddressBothCallsSaySoAndLogNothing) {
    // SetUp does not set this variable, but the process may have been started with it.
    qunsetenv("ERP_PAMCARD_ENDPOINT");
    Janela j(1008);
    for (bool inclusao : {false, true}) {
        SCOPED_TRACE(inclusao);
        // A missing address reaches the caller as an exception carrying the text, not as a logged
        // message, so it is caught here and its wording compared.
        try {
            inclusao ? j.t->SpeedButton3Click() : j.t->SpeedButton2Click();
            ADD_FAILURE() << "called";
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()), "O endereço do serviço PamCard não está configurado (pamcard/endpoint).");
        }
    }
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_MAT.INTEGRACAO_LOG"), "0");
}

// A short answer is still an answer, logged with empty values. A server fault is none: it throws
// and must leave both the log and the carrier as they were.
TEST_F(TransportadoraCartao, AShortAnswerGivesEmptyValuesAndAFaultLeavesTheRowAlone) {
    auto s = servico({{"mensagem.codigo", "0"}});
    Janela j(1008);
    ASSERT_TRUE(passa([&] { j.t->SpeedButton2Click(); }));
    EXPECT_EQ(log("NVL(SITUACAO, '-') || '/' || NVL(TO_CHAR(MENSAGEM_RETORNO), '-')"), "-/-");
    // Both values are taken after the first call, which has added its own log row and may have
    // changed the status. They are the state that the failing call must not touch.
    const std::string logs = valor("SELECT COUNT(*) FROM MERIX_MAT.INTEGRACAO_LOG");
    const std::string status = valor("SELECT STATUS FROM MERIX_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = 40");
    nettest::LocalServer falha([](const nettest::Received&) {
        nettest::Answer a;
        a.status = 500;
        return a;
    }, ca->server);
    // The window stays open while the address changes. The second call must reach the failing
    // server, so the address has to be read at each call and not kept from the first.
    qputenv("ERP_PAMCARD_ENDPOINT", falha.url("").toString().toUtf8());
    EXPECT_THROW(j.t->SpeedButton2Click(), std::exception);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_MAT.INTEGRACAO_LOG"), logs);
    EXPECT_EQ(valor("SELECT STATUS FROM MERIX_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = 40"), status);
}

}  // namespace
