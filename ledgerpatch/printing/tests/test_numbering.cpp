// Form numbers and write-back across the layouts: preview, reprint, supplied first number, the
// six-digit rule, a company without numbering, title renumbering and the item-row limit.
#include <QPushButton>
#include <cstring>

#include "NotaTestSupport.h"
#include "framework/Rotinas.h"
#include "ledgerpatch/printing/U_Impressao_Nota_Saida_Comum.h"
#include "platform/print/Preview.h"
#include "platform/ui/Dispatch.h"

using namespace nota_teste;

namespace {

// Drives the layouts through Imprime and then compares what reached paper with what reached the
// database, since a form number can be printed, stored in the invoice, and recorded as the
// company's last number independently of one another. A database test first selects the company
// with Empresa, then changes the demo rows it needs, prints, and reads back the pages, the invoice
// states through Estado and the stored sequence through Sequencia. Parameterized classes run one
// scenario over several layouts whose rules differ. The last tests call the number, text-cutting
// and observation routines directly, without the database fixture.
class Numeracao : public NotaTest {
protected:
    std::string Sequencia(int empresa) {
        return Valor("SELECT SEQUENCIA_NOTA FROM MERIX_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = " +
                     std::to_string(empresa));
    }
};

// ---------------------------------------------------------------------------------------------
// Supplied first number: E1 and E2 raise it per written invoice, E3 prints it on every invoice
// and writes nothing.
struct CasoInicial {
    LayoutEmpresa e;
    // State letter and form number of the invoices in key order, in the format Estado returns. The
    // first letter also tells the test which outcome to expect: "A" means the layout wrote nothing
    // back, "I" that it did.
    const char* estado;
    // Value of ProximaNota after the batch. A layout that writes back ends one past its last
    // number, so two invoices from 500 leave 502; one that writes nothing leaves the supplied 500.
    double proximaDepois;
};

void PrintTo(const CasoInicial& c, std::ostream* os) { *os << c.e.nome; }

class NumeroInformado : public Numeracao, public ::testing::WithParamInterface<CasoInicial> {};

TEST_P(NumeroInformado, FollowsTheWriteBackVariant) {
    const auto& c = GetParam();
    Empresa(c.e.empresa);
    // Taken before printing because the companies start from different stored numbers, and the
    // layouts that write nothing must leave exactly this value.
    std::string antes = Sequencia(c.e.empresa);
    Imprime(c.e.layout, c.e.chaves, 500);
    EXPECT_EQ(Estado(c.e.chaves), c.estado);
    // NotaInicial keeps the supplied number while ProximaNota does the counting, so the start of
    // the batch can still be read after it.
    EXPECT_EQ(janela_->NotaInicial, 500);
    EXPECT_EQ(janela_->ProximaNota, c.proximaDepois);
    if (std::string(c.estado).starts_with("A")) {
        EXPECT_EQ(Sequencia(c.e.empresa), antes) << "nothing is written back";
    } else {
        // The stored sequence moves to the last supplied number that was used: invoices 500 and
        // 501 leave 501, so the company's next automatic draw would continue from there.
        EXPECT_EQ(Sequencia(c.e.empresa), "501");
    }
}

INSTANTIATE_TEST_SUITE_P(Variantes, NumeroInformado,
                         ::testing::Values(CasoInicial{kSormaki, "I 500;I 501;", 502},
                                           CasoInicial{kMurlane, "I 500;I 501;", 502},
                                           CasoInicial{kNorte, "I 500;I 501;", 502},
                                           CasoInicial{kDulvero, "A 901;A 902;", 500},
                                           CasoInicial{kDulveroNovo, "A 901;A 902;", 500}),
                         [](const auto& i) { return std::string(i.param.e.nome); });

TEST_F(Numeracao, DulveroPrintsTheSuppliedNumberOnEveryInvoice) {
    Empresa(40);
    auto paginas = Paginas(Imprime(ImprimeNotaSaidaDulvero, {4001, 4002}, 500));
    ASSERT_EQ(paginas.size(), 2u);
    for (const auto& p : paginas) {
        // Offsets are zero-based, so 129 means column 130. Taking the rest of the row without a
        // length also requires that nothing is printed to the right of the number.
        EXPECT_EQ(Linha(p, 3).substr(129), "500");
        EXPECT_EQ(Linha(p, 64).substr(123), "500");
    }
}

// ---------------------------------------------------------------------------------------------
// Reprint: an invoice already in state 'I' with NotaInicial = 0.
struct CasoReimpressao {
    LayoutEmpresa e;
    const char* estado;  // after the print; both invoices start as 'I 77' and 'I 78'
    // Both count from 1, as the form's rows and columns do; the test subtracts 1 from the column
    // before cutting the string.
    int linhaNumero, colunaNumero;
    const char* numeroImpresso;  // on the first invoice's page
};

void PrintTo(const CasoReimpressao& c, std::ostream* os) { *os << c.e.nome; }

class Reimpressao : public Numeracao, public ::testing::WithParamInterface<CasoReimpressao> {};

TEST_P(Reimpressao, FollowsTheLayoutsRule) {
    const auto& c = GetParam();
    Empresa(c.e.empresa);
    // One offset turns consecutive keys into consecutive form numbers: for keys 3001 and 3002 it
    // is 3001 - 77 = 2924, giving 77 and 78. Those values are far from the companies' sequences,
    // so a page shows at once whether the invoice's own number or a fresh one was printed.
    Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET SITUACAO = 'I', NOTA_SAIDA = SEQUENCIAL_NOTA_SAIDA - " +
            std::to_string(c.e.chaves[0] - 77) + " WHERE SEQUENCIAL_NOTA_SAIDA IN (" + std::to_string(c.e.chaves[0]) +
            "," + std::to_string(c.e.chaves[1]) + ")");
    auto paginas = Paginas(Imprime(c.e.layout, c.e.chaves));
    ASSERT_FALSE(paginas.empty());
    // Seven columns are cut and the blanks removed, so the same check accepts a zero-filled
    // "012345" and a short "77" wherever it stands within the field.
    EXPECT_EQ(Rotinas::TiraEspacos(Linha(paginas[0], c.linhaNumero).substr(c.colunaNumero - 1, 7)), c.numeroImpresso);
    EXPECT_EQ(Estado(c.e.chaves), c.estado);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, Reimpressao,
    ::testing::Values(
        // Sormaki: the next free number, nothing written back.
        CasoReimpressao{kSormaki, "I 77;I 78;", 4, 128, "012345"},
        // Murlane: written back again under the new numbers.
        CasoReimpressao{kMurlane, "I 4711;I 4712;", 3, 86, "004711"},
        // Dulvero: its own number, nothing written.
        CasoReimpressao{kDulvero, "I 77;I 78;", 3, 130, "77"}),
    [](const auto& i) { return std::string(i.param.e.nome); });

// ---------------------------------------------------------------------------------------------

TEST_F(Numeracao, SormakiPreviewWritesNothingAndKeepsTheNumberFree) {
    Empresa(30);
    std::vector<std::string> numeros;
    std::vector<bool> botaoAtivo;
    // The hook runs once per previewed invoice, and it must be in place before Imprime. It copies
    // what it needs because the preview object belongs to the print call. A missing print button
    // is recorded as false, the same as a disabled one.
    print::TRDprint::SetPreviewHook([&](print::TPreview& p) {
        numeros.push_back(p.pages().at(0).line(4));
        botaoAtivo.push_back(p.printButton() && p.printButton()->isEnabled());
    });
    std::string texto = Imprime(ImprimeNotaSaidaSormaki, {3001, 3002}, 0, true);
    // The hook is shared by the whole program and refers to this test's local vectors, so it has
    // to be removed before they go out of scope.
    print::TRDprint::SetPreviewHook(nullptr);
    EXPECT_EQ(texto, "") << "a preview sends nothing to the printer";
    ASSERT_EQ(numeros.size(), 2u);
    // Both previews show 012345: as a preview does not use up the number, the second invoice is
    // offered the same one as the first.
    for (const auto& l : numeros) EXPECT_NE(l.find("012345"), std::string::npos) << l;
    EXPECT_EQ(botaoAtivo, (std::vector<bool>{false, false}));
    EXPECT_EQ(janela_->RDprint.OpcoesPreview.BotaoImprimir, print::Inativo);
    EXPECT_EQ(Estado({3001, 3002}), "A 501;A 502;");
    // Still the last number used before the previews, which is what lets the real print below take
    // 12345.
    EXPECT_EQ(Sequencia(30), "12344");
    EXPECT_EQ(Valor("SELECT MIN(NUMERO_TITULO) FROM MERIX_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 30011"),
              "501-1")
        << "a previewed invoice's titles stay as stored";
    EXPECT_FALSE(conn_->inTransaction()) << "the draw's lock is given back";

    // The next real print draws the same number.
    Imprime(ImprimeNotaSaidaSormaki, {3001}, 0, false);
    EXPECT_EQ(Estado({3001}), "I 12345;");
}

TEST_F(Numeracao, WrittenBackTitlesCarryTheFormNumber) {
    Empresa(30);
    std::string texto = Imprime(ImprimeNotaSaidaSormaki, {3001});
    // The stored titles were 501-1 and 501-2. The page has to show them under the new number
    // already, so renumbering must take effect before the titles are read for printing, not just
    // after the page is finished.
    EXPECT_NE(Linha(texto, 18).find("12345-1  25/03/2024"), std::string::npos) << Linha(texto, 18);
    EXPECT_NE(Linha(texto, 18).find("12345-2  08/04/2024"), std::string::npos) << Linha(texto, 18);
    EXPECT_EQ(Valor("SELECT NUMERO_TITULO FROM MERIX_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 30012"),
              "12345-2");
    // The account entry receives the plain form number, without the "-n" tail that the titles
    // carry.
    EXPECT_EQ(Valor("SELECT DOCUMENTO FROM MERIX_VEN.CONTA_CORRENTE_ENTIDADE WHERE SEQUENCIAL_NOTA_SAIDA = 3001"),
              "12345");
    EXPECT_EQ(Valor("SELECT SERIE || '/' || ESPECIE FROM MERIX_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 3001"),
              "1/NF");
}

// W-A keeps a title's "-n" tail, leaves advance titles and titles of other invoices alone, and
// gives a title without a tail the plain number.
TEST_F(Numeracao, WriteBackRenumbersTheOrdersTitles) {
    // The three added titles all hang on order 1001, so the order alone cannot decide which are
    // renumbered. 90001 is marked as an advance, 90002 belongs to the printed invoice 1001 and has
    // no tail, and 90003 belongs to invoice 1002.
    Executa("INSERT INTO MERIX_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, DATA_VENCIMENTO, VALOR) "
            "VALUES (90001, 'ADT-9', SYSDATE, 10)");
    Executa("INSERT INTO MERIX_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA, TITULO_ADIANTAMENTO) VALUES (90001, 1001, NULL, 1)");
    Executa("INSERT INTO MERIX_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, DATA_VENCIMENTO, VALOR) "
            "VALUES (90002, '555', SYSDATE, 10)");
    Executa("INSERT INTO MERIX_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA, TITULO_ADIANTAMENTO) VALUES (90002, 1001, 1001, 0)");
    Executa("INSERT INTO MERIX_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, DATA_VENCIMENTO, VALOR) "
            "VALUES (90003, '556-1', SYSDATE, 10)");
    Executa("INSERT INTO MERIX_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA, TITULO_ADIANTAMENTO) VALUES (90003, 1001, 1002, 0)");
    Empresa(1);
    Imprime(ImprimeNotaSaidaMurlane, {1001});
    struct {
        int seq;
        const char* numero;
    } casos[] = {{10011, "4711-1"}, {10012, "4711-2"}, {90001, "ADT-9"}, {90002, "4711"}, {90003, "556-1"}};
    for (auto& c : casos)
        EXPECT_EQ(Valor("SELECT NUMERO_TITULO FROM MERIX_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " +
                        std::to_string(c.seq)),
                  c.numero)
            << c.seq;
    EXPECT_EQ(Sequencia(1), "4711");
    // Valor returns the text "<null>" for a null column, so this checks that printing the invoice
    // also stamped the order with a print date.
    EXPECT_NE(Valor("SELECT DATA_IMPRESSAO_NOTA FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1001"), "<null>");
}

// ---------------------------------------------------------------------------------------------
// The six-digit rule and the printed number.

TEST(NumeroFormulario, SixDigitRuleAndMasks) {
    // The rule adds 1 to a number of a million or more whose last six digits are zeros, so 2000000
    // becomes 2000001, while 0 stays 0. The mask fills up to six digits but does not cut a longer
    // number. The six-digit forms do cut: 1234567 gives 234567.
    struct {
        double sorteado;
        double regra;
        const char* mascara;   // "000000"
        const char* seisMask;  // last six, shorter ones masked
        const char* seisTexto; // last six, shorter ones plain
    } casos[] = {
        {4711, 4711, "004711", "004711", "4711"},
        {999999, 999999, "999999", "999999", "999999"},
        {1000000, 1000001, "1000000", "000000", "000000"},
        {1000001, 1000001, "1000001", "000001", "000001"},
        {2000000, 2000001, "2000000", "000000", "000000"},
        {12000000, 12000001, "12000000", "000000", "000000"},
        {1234567, 1234567, "1234567", "234567", "234567"},
        {0, 0, "000000", "000000", "0"},
    };
    for (auto& c : casos) {
        EXPECT_EQ(impressao::RegraSeisDigitos(c.sorteado), c.regra) << c.sorteado;
        EXPECT_EQ(impressao::NumeroFormulario(c.sorteado), c.mascara) << c.sorteado;
        // The drawn number goes in without the rule, so 1000000 gives 000000 here. A layout gets
        // 000001 by applying the rule first and cutting afterwards.
        EXPECT_EQ(impressao::NumeroSeisDigitos(c.sorteado, true), c.seisMask) << c.sorteado;
        EXPECT_EQ(impressao::NumeroSeisDigitos(c.sorteado, false), c.seisTexto) << c.sorteado;
    }
}

// Printed and stored numbers are kept apart because they may differ: a form with room for six
// digits shows 000001 while the invoice is stored as 1000001.
struct CasoSeis {
    LayoutEmpresa e;
    int linha, coluna;
    const char* impresso;
    const char* gravado;
};

void PrintTo(const CasoSeis& c, std::ostream* os) { *os << c.e.nome; }

class SeisDigitos : public Numeracao, public ::testing::WithParamInterface<CasoSeis> {};

TEST_P(SeisDigitos, ADrawOfAMillion) {
    const auto& c = GetParam();
    Empresa(c.e.empresa);
    // The stored number is the last one used, so 999999 makes the next draw exactly 1000000, the
    // first value that the six-digit rule changes. Murlane and Dulvero move on to 1000001; Norte
    // keeps 1000000 and prints all seven digits.
    Executa("UPDATE MERIX_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 999999 WHERE CODIGO_EMPRESA = " +
            std::to_string(c.e.empresa));
    auto paginas = Paginas(Imprime(c.e.layout, {c.e.chaves[0]}));
    ASSERT_EQ(paginas.size(), 1u);
    EXPECT_EQ(Linha(paginas[0], c.linha).substr(c.coluna - 1), c.impresso);
    EXPECT_EQ(Estado({c.e.chaves[0]}), c.gravado);
}

INSTANTIATE_TEST_SUITE_P(Layouts, SeisDigitos,
                         ::testing::Values(CasoSeis{kMurlane, 3, 86, "000001", "I 1000001;"},
                                           CasoSeis{kNorte, 2, 86, "1000000", "I 1000000;"},
                                           CasoSeis{kDulvero, 3, 130, "000001", "I 1000001;"}),
                         [](const auto& i) { return std::string(i.param.e.nome); });

TEST_F(Numeracao, MurlanePrintsTheSixDigitsOnTheStubToo) {
    Empresa(1);
    Executa("UPDATE MERIX_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 999999 WHERE CODIGO_EMPRESA = 1");
    auto texto = Imprime(ImprimeNotaSaidaMurlane, {1001});
    // Row 62 repeats the number at column 86, the same column as at the top of the form. Both
    // places must be cut alike, or the stub would not match the page it belongs to.
    EXPECT_EQ(Linha(texto, 62).substr(85), "000001");
}

TEST_F(Numeracao, CompanyWithoutSequenceRowIsRefused) {
    Empresa(30);
    Executa("DELETE FROM MERIX_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 30");
    // A try block is used instead of a throw assertion because the message matters too: it must
    // name the company. An exception not derived from std::runtime_error escapes the handler and
    // fails the test.
    try {
        Imprime(ImprimeNotaSaidaSormaki, {3001});
        ADD_FAILURE() << "a company without numbering printed";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("empresa 30"), std::string::npos) << e.what();
    }
    // The refusal has to come before the output file is created, so that no empty job is left
    // behind.
    EXPECT_FALSE(std::filesystem::exists(saida_));
    EXPECT_EQ(Estado({3001}), "A 501;");
    // The missing numbering row must not be created on the way; numbering a company stays a
    // deliberate step.
    EXPECT_EQ(Sequencia(30), "<none>");
    EXPECT_FALSE(conn_->inTransaction());
}

TEST_F(Numeracao, EmptySelectionPrintsNothing) {
    Empresa(40);
    EXPECT_EQ(Imprime(ImprimeNotaSaidaDulvero, {}), "");
    Empresa(1);
    EXPECT_EQ(Imprime(ImprimeNotaSaidaMurlane, {}), "");
    // With no keys the printer object must not be left open, since there is no invoice whose end
    // would close it.
    EXPECT_FALSE(janela_->RDprint4.Aberto());
    EXPECT_EQ(Sequencia(1), "4710");
}

// ---------------------------------------------------------------------------------------------
// Cancelled dialogs: nothing printed, drawn or written.

TEST_F(Numeracao, CancelledDialogsDoNothing) {
    Empresa(1);
    // Returning false stands for the user pressing Cancel. The hook is shared state, so it is
    // cleared before the next layout runs.
    TPrintDialog::SetExecuteHook([] { return false; });
    EXPECT_EQ(Imprime(ImprimeNotaSaidaMurlane, {1001, 1002}), "");
    TPrintDialog::SetExecuteHook(nullptr);

    print::TRDprint::SetSetupHook([](print::TRDprint&) { return false; });
    // A cancelled set-up ends this layout with EAbort, whereas the cancelled dialog above just
    // makes Murlane return without output. A caller has to be ready for both.
    EXPECT_THROW(Imprime(ImprimeNotaSaidaMurlaneNorte, {1001, 1002}), ui::EAbort);
    // Sormaki goes on after a cancelled set-up, but what reaches no paper is not recorded.
    Empresa(30);
    EXPECT_EQ(Imprime(ImprimeNotaSaidaSormaki, {3001, 3002}), "");
    print::TRDprint::SetSetupHook(nullptr);
    EXPECT_EQ(Estado({1001, 1002}), "A 801;A 802;");
    EXPECT_EQ(Sequencia(1), "4710");
    EXPECT_EQ(Estado({3001, 3002}), "A 501;A 502;");
    EXPECT_EQ(Sequencia(30), "12344");
    EXPECT_FALSE(conn_->inTransaction());
}

// ---------------------------------------------------------------------------------------------
// Item-row limit of Sormaki: 13 rows including the freight line.

class LimiteItens : public Numeracao, public ::testing::WithParamInterface<std::pair<int, bool>> {};

TEST_P(LimiteItens, RefusesAnInvoiceOverTheLimit) {
    auto [produtos, recusa] = GetParam();
    Empresa(30);
    // Rows that could take space in the item block are removed first, so that its height is
    // exactly the products plus the freight line: 12 + 1 = 13 fits, 13 + 1 = 14 does not.
    Executa("DELETE FROM MERIX_MAT.ITEM_NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 3002");
    Executa("DELETE FROM MERIX_MAT.DESCONTO_NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 3002");
    Executa("DELETE FROM MERIX_VEN.ITEM_GRUPO_ICMS");
    // A freight value above zero is what brings in the freight line, the row that tips 13 products
    // over the limit.
    Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET FRETE = 10 WHERE SEQUENCIAL_NOTA_SAIDA = 3002");
    for (int i = 1; i <= produtos; ++i)
        Executa("INSERT INTO MERIX_MAT.ITEM_NOTA_SAIDA (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIA, "
                "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO_LIQUIDO, VALOR_UNITARIO, TOTAL_ITEM) VALUES (" +
                std::to_string(5000 + i) + ", 3002, " + std::to_string(i) + ", 1, 1, 10, 1, 10)");
    if (recusa) {
        EXPECT_THROW(Imprime(ImprimeNotaSaidaSormaki, {3002}), ui::EAbort);
        // The assertion stops the test when no message was logged, which protects the access to
        // entry 0 on the next line.
        ASSERT_EQ(ui::Messages::log().size(), 1u);
        EXPECT_EQ(ui::Messages::log()[0].text, "A nota possui mais itens que o permitido!");
        EXPECT_EQ(Estado({3002}), "A 502;");
        EXPECT_FALSE(conn_->inTransaction()) << "the refused invoice's number is given back";
        EXPECT_FALSE(janela_->RDprint.Aberto());
    } else {
        // With 12 products in rows 22 to 33, the freight line is expected at row 22 + 12 = 34,
        // directly below the last product.
        std::string texto = Imprime(ImprimeNotaSaidaSormaki, {3002});
        EXPECT_TRUE(ui::Messages::log().empty());
        // 12 products from row 22, no blank row, the freight line as row 13 of the block.
        EXPECT_NE(Linha(texto, 22 + produtos).find("VENDA SOB. CLAUSULA CIF"), std::string::npos);
        EXPECT_EQ(Estado({3002}), "I 12345;");
    }
}

INSTANTIATE_TEST_SUITE_P(Contagens, LimiteItens, ::testing::Values(std::pair{12, false}, std::pair{13, true}));

// ---------------------------------------------------------------------------------------------
// An error inside an invoice closes its job, leaves it unwritten and gives the number back.

TEST_F(Numeracao, ErrorInsideAnInvoiceReleasesTheNumber) {
    Empresa(30);
    // The statement names a table that does not exist but keeps the invoice parameter, so the
    // layout can still bind its key and the failure comes from running the query in the middle of
    // an invoice.
    janela_->Q_Fatura.SQL.setText("SELECT NUMERO_TITULO FROM MERIX_FIN.NAO_EXISTE WHERE 1 = :Sequencial_Nota_Saida");
    EXPECT_ANY_THROW(Imprime(ImprimeNotaSaidaSormaki, {3001, 3002}));
    EXPECT_FALSE(janela_->RDprint.Aberto());
    EXPECT_FALSE(conn_->inTransaction());
    EXPECT_EQ(Estado({3001, 3002}), "A 501;A 502;");
    // Another workstation can draw at once.
    auto outra = erpdb::openAsOwner(caminho_);
    // A second connection takes the same exclusive lock that a draw uses. It would not get it
    // while the failed print still held its transaction, so this checks the release from outside
    // as well.
    EXPECT_NO_THROW(outra->exec("BEGIN lock table merix_mat.nota_saida_sequencia in exclusive mode; COMMIT; END;"));
}

// ---------------------------------------------------------------------------------------------
// The observation routines.

// Words are joined by one blank up to the width, a word longer than a line is cut at it; text
// with accents (counted in characters, not bytes) breaks where its plain twin does.
TEST(RotinasObservacao, BreaksTextIntoLinesOfWords) {
    // A line may be filled exactly: "abc def" is 3 + 1 + 3 = 7 characters and stays whole at width
    // 7, but splits at 6. Runs of blanks and tabs count as one separator, a long word starts on a
    // fresh line before it is cut, blank text gives no lines, and a width below 1 works as 1.
    struct {
        std::string texto;
        int largura;
        std::vector<std::string> linhas;
    } casos[] = {
        {"manter resfriado entre 0 e 4 graus", 61, {"manter resfriado entre 0 e 4 graus"}},
        {"um dois tres", 7, {"um dois", "tres"}},
        {"um  dois\t\ttres ", 8, {"um dois", "tres"}},
        {"  ab", 2, {"ab"}},
        {"abcdefgh ij", 3, {"abc", "def", "gh", "ij"}},
        {"x abcdefg", 3, {"x", "abc", "def", "g"}},
        {"abc def", 7, {"abc def"}},
        {"abc def", 6, {"abc", "def"}},
        {"", 5, {}},
        {"   ", 5, {}},
        {"abc", 0, {"a", "b", "c"}},
        {"ab c", -3, {"a", "b", "c"}},
    };
    // Each replacement turns one byte into two. "abc def" becomes 9 bytes but stays 7 characters,
    // so a routine that counted bytes would break it at width 7 and differ from the plain text's
    // result.
    auto acentua = [](std::string t) {
        std::string r;
        for (char c : t) r += c == 'a' ? std::string("ã") : c == 'e' ? std::string("é") : std::string(1, c);
        return r;
    };
    for (const auto& c : casos) {
        EXPECT_EQ(impressao::QuebraTexto(c.texto, c.largura), c.linhas) << c.texto << " / " << c.largura;
        std::vector<std::string> acentuadas;
        for (const auto& l : c.linhas) acentuadas.push_back(acentua(l));
        EXPECT_EQ(impressao::QuebraTexto(acentua(c.texto), c.largura), acentuadas) << acentua(c.texto);
    }
}

// A cut of a view (a field's text in its record, with more bytes after it) counts characters,
// not bytes, and reads nothing past the view's end.
TEST(RotinasObservacao, CopyCutsAViewByCharacters) {
    // Positions start at 1. A start below 1 is moved to 1 without shortening the count, so -5 with
    // 4 still gives CORV. A count of zero or less, or a start past the end, gives an empty text,
    // and a count that is too large stops at the end.
    const struct {
        const char* texto;
        int inicio, n;
        const char* esperado;
    } casos[] = {
        {"", 1, 40, ""},
        {"CORVELA", 1, 2, "CO"},
        {"CORVELA", 0, 3, "COR"},
        {"CORVELA", -5, 4, "CORV"},
        {"CORVELA", 3, 0, ""},
        {"CORVELA", 2, -1, ""},
        {"CORVELA", 5, 100, "ELA"},
        {"CORVELA", 7, 1, "A"},
        {"CORVELA", 8, 1, ""},
        {"SÃO JOÃO DA BOA VISTA", 2, 3, "ÃO "},
        {"SÃO JOÃO DA BOA VISTA", 6, 4, "OÃO "},
        {"açúcar", 3, 2, "úc"},
        {"açúcar", 6, 5, "r"},
        {"açúcar", 7, 1, ""},
    };
    for (const auto& c : casos) {
        // The view ends before these extra bytes and has no terminating zero there, so a routine
        // that looked for one would bring part of them into the result. The cases with a large
        // count would show it.
        const std::string registro = std::string(c.texto) + "ÉXYZ";  // what follows the field's text
        const std::string_view campo(registro.data(), std::strlen(c.texto));
        EXPECT_EQ(impressao::Copia(campo, c.inicio, c.n), c.esperado) << c.texto << " " << c.inicio << " " << c.n;
    }
    // The text has 301 characters, so starting at 300 leaves two, and the count of 5 is cut down
    // to them. It also checks a start position far into a long text.
    const std::string longo = std::string(300, 'x') + "é";
    EXPECT_EQ(impressao::Copia(longo, 300, 5), "xé");
}

// Document numbers as the forms lay them out, whatever their length, and the blanks a number is
// padded with: the pieces are cut by characters, so an accented (wrongly typed) number keeps its
// letters whole.
TEST(RotinasObservacao, DocumentNumbersAndPadding) {
    // The CNPJ is cut into pieces of 2, 3, 3, 4 and 2 characters and the CPF into 3, 3, 3 and 2.
    // Separators are written even when a piece is empty, characters past the last piece are
    // dropped, and punctuation already in the number counts as characters: "12.345.678" gives the
    // CNPJ pieces 12, .34, 5.6 and 78.
    const struct {
        const char* numero;
        const char* cnpj;
        const char* cpf;
    } casos[] = {
        {"12345678000195", "12.345.678/0001-95", "123.456.780-00"},
        {"12345678901", "12.345.678/901-", "123.456.789-01"},
        {"1234567", "12.345.67/-", "123.456.7-"},
        {"1", "1../-", "1..-"},
        {"", "../-", "..-"},
        {"1234567800019599", "12.345.678/0001-95", "123.456.780-00"},
        {"12.345.678", "12..34.5.6/78-", "12..345..67-8"},
        {"ÁÉ345678000195", "ÁÉ.345.678/0001-95", "ÁÉ3.456.780-00"},
        {"123ã", "12.3ã./-", "123.ã.-"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(impressao::FormataCNPJ(c.numero), c.cnpj) << c.numero;
        EXPECT_EQ(impressao::FormataCPF(c.numero), c.cpf) << c.numero;
    }
    // Padding adds blanks but does not cut, so a value wider than its field keeps its digits and
    // pushes the row to the right. Width counts characters: "ação" has 4, so width 6 adds two
    // blanks.
    const struct {
        const char* texto;
        int largura;
        const char* esperado;
    } preenchidos[] = {
        {"1,00", 8, "    1,00"}, {"1.234,56", 8, "1.234,56"}, {"12.345,67", 8, "12.345,67"},
        {"", 3, "   "},         {"7", 0, "7"},                {"7", -2, "7"},
        {"ação", 6, "  ação"},  {"-0,50", 6, " -0,50"},
    };
    for (const auto& c : preenchidos)
        EXPECT_EQ(Rotinas::PreencheEsquerda(c.texto, c.largura), c.esperado) << c.texto << " " << c.largura;
}

TEST(RotinasObservacao, PartsAndLines) {
    nota_teste::GaranteAplicacao();
    // Unlike QuebraTexto, this routine cuts at fixed positions without regard to words. It prints
    // up to three parts: of 16 characters at width 5, the first 15 appear and the last is left
    // out. A line break inside the text becomes one blank.
    struct {
        std::string texto;
        int largura;
        std::vector<std::string> linhas;
    } casos[] = {
        {std::string(5, 'a') + std::string(5, 'b') + "c", 5, {"aaaaa", "bbbbb", "c"}},
        {std::string(16, 'x'), 5, {"xxxxx", "xxxxx", "xxxxx"}},
        {"uma\r\nduas", 20, {"uma duas"}},
        {"", 5, {}},
    };
    for (auto& c : casos) {
        print::TRDprint rd;
        rd.TamanhoQteColunas = 40;
        rd.Abrir();
        // Row and counter start from different values so that a mix-up between them would show.
        // Both must grow by the number of parts printed, and empty text leaves them as they were.
        int linha = 3, contagem = 7;
        impressao::ImprimeObservacaoPartes(rd, c.texto, linha, contagem, c.largura, 2);
        EXPECT_EQ(linha, 3 + int(c.linhas.size()));
        EXPECT_EQ(contagem, 7 + int(c.linhas.size()));
        for (size_t i = 0; i < c.linhas.size(); ++i)
            EXPECT_EQ(rd.LastJob().pages[0].line(3 + int(i)), " " + c.linhas[i]) << c.texto;
    }

    print::TRDprint rd;
    rd.TamanhoQteColunas = 40;
    rd.Abrir();
    int linha = 1, contagem = 0;
    impressao::ImprimeTextoLinhas(rd, "sem quebra", linha, contagem, 3);
    // Text without a line break is printed on the current row and moves neither the row nor the
    // counter. They advance per break, not per line, so the caller has to step past the last line
    // itself.
    EXPECT_EQ(linha, 1);
    EXPECT_EQ(contagem, 0);
    linha = 2;
    impressao::ImprimeTextoLinhas(rd, "ação um\r\ndois\rtrês", linha, contagem, 3);
    // Three lines have two breaks, so the row goes from 2 to 4, where the last line was printed,
    // and the counter from 0 to 2. The "\r\n" pair counts as one break, and so does a lone "\r".
    EXPECT_EQ(linha, 4);
    EXPECT_EQ(contagem, 2);
    const auto& p = rd.LastJob().pages[0];
    EXPECT_EQ(p.line(1), "  sem quebra");
    // The text was passed as "ação um" but the page holds it without accents, so a check on
    // printed rows has to compare with the plain letters.
    EXPECT_EQ(p.line(2), "  acao um");
    EXPECT_EQ(p.line(3), "  dois");
    EXPECT_EQ(p.line(4), "  tres");
}

}  // namespace
