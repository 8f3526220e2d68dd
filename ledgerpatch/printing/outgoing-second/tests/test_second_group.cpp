// The second client group's form-numbering layouts: which number each invoice prints and what is
// written back by the window's number, the invoice's state and the preview; the receivables
// renumbered only with the write-back; a cancelled set-up; the 20-row body; the observation area
// and its wrap; Ulmerat's company lines; an error in the third invoice of a run; the foreign
// client's blank cells.
#include <sqlite3.h>

#include <QPushButton>
#include <algorithm>

#include "ledgerpatch/printing/tests/NotaTestSupport.h"
#include "framework/Rotinas.h"
#include "ledgerpatch/printing/U_Impressao_Nota_Comum.h"
#include "ledgerpatch/printing/U_Impressao_Nota_Saida_Comum.h"
#include "platform/print/Preview.h"
#include "platform/ui/Dispatch.h"

using namespace nota_teste;

namespace {

class SegundoGrupo : public NotaTest {
protected:
    void TearDown() override {
        print::TRDprint::SetPreviewHook(nullptr);
        NotaTest::TearDown();
    }
    std::string Sequencia(int empresa) {
        return Valor("SELECT SEQUENCIA_NOTA FROM MERIX_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = " +
                     std::to_string(empresa));
    }
    std::string Titulo(long long pedido) {
        return Valor("SELECT NUMERO_TITULO FROM MERIX_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " +
                     std::to_string(10 * pedido + 1));
    }
    // Products added to an invoice, after its own.
    void Produtos(long long nota, int n) {
        for (int i = 1; i <= n; ++i)
            Executa("INSERT INTO MERIX_MAT.ITEM_NOTA_SAIDA (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIA, "
                    "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO_LIQUIDO, VALOR_UNITARIO, TOTAL_ITEM, ALIQUOTA_ICMS) VALUES (" +
                    std::to_string(100 * nota + 50 + i) + ", " + std::to_string(nota) + ", " + std::to_string(10 + i) +
                    ", 2, 1, 10, 12, 120, 12)");
    }
    // The text the preview showed, page after page (the preview is closed without printing).
    std::string Previsualiza(Layout layout, const std::vector<long long>& chaves, double primeiro) {
        std::string mostrado;
        print::TRDprint::SetPreviewHook([&](print::TPreview& p) {
            EXPECT_FALSE(p.printButton()->isEnabled()) << "a preview is only a look";
            for (const auto& pagina : p.pages())
                for (int r = 1; r <= pagina.rows; ++r) mostrado += pagina.line(r) + "\n";
        });
        EXPECT_EQ(Imprime(layout, chaves, primeiro, true), "") << "nothing is sent from a preview";
        print::TRDprint::SetPreviewHook(nullptr);
        return mostrado;
    }
};

std::string Numero(const std::string& pagina, int linha, int coluna) {
    const std::string l = Linha(pagina, linha);
    return l.size() < std::size_t(coluna) ? std::string() : Rotinas::TiraEspacos(l.substr(std::size_t(coluna - 1), 7));
}

// ---------------------------------------------------------------------------------------------
// The Trelbom family on the domestic invoice: the window's number (0: drawn) x the invoice's
// state x the preview.

struct FormaOito {
    LayoutEmpresa e;
    int linhaNumero, colunaNumero;
    const char* sorteado;  // the number drawn, as printed
};
const FormaOito kOito[] = {{kTrelbom, 4, 106, "030001"}, {kVunda, 1, 127, "031001"}, {kKalvoto, 7, 106, "032001"}};

struct CasoNumero {
    const char* nome;
    double informado;
    bool impressa, preview;
    const char* numero;         // printed ("" : the drawn number)
    bool grava;                 // written back with that number (its titles too)
    double proximaDepois;       // the window's next number after the run (-1: the drawn one)
};
const CasoNumero kCasosNumero[] = {
    {"drawn", 0, false, false, "", true, -1},
    {"drawn reprint", 0, true, false, "", false, -1},
    {"drawn preview", 0, false, true, "", false, -1},
    {"given", 500, false, false, "000500", true, 501},
    {"given reprint", 500, true, false, "000500", false, 500},
    {"given preview", 500, false, true, "000500", false, 500},
};

TEST_F(SegundoGrupo, OitoNumbersByTheWindowTheStateAndThePreview) {
    for (const FormaOito& f : kOito) {
        for (const CasoNumero& c : kCasosNumero) {
            SCOPED_TRACE(std::string(f.e.nome) + ": " + c.nome);
            const long long k = f.e.chaves.front();
            Empresa(f.e.empresa);
            Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET SITUACAO = '" + std::string(c.impressa ? "I" : "A") +
                    "', NOTA_SAIDA = " + std::to_string(k) + " WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(k));
            Executa("UPDATE MERIX_FIN.TITULO_RECEBER SET NUMERO_TITULO = '" + std::to_string(k) +
                    "-1' WHERE SEQUENCIAL_TITULO_RECEBER = " + std::to_string(10 * k + 1));
            const std::string sequencia = Sequencia(f.e.empresa);
            const std::string pagina =
                c.preview ? Previsualiza(f.e.layout, {k}, c.informado) : Imprime(f.e.layout, {k}, c.informado);
            const std::string numero = *c.numero ? c.numero : f.sorteado;
            EXPECT_EQ(Numero(pagina, f.linhaNumero, f.colunaNumero), numero);
            const std::string gravado = std::to_string(std::stoll(numero));
            if (c.grava) {
                EXPECT_EQ(Estado({k}), "I " + gravado + ";");
                EXPECT_EQ(Titulo(k), gravado + "-1");
                EXPECT_NE(pagina.find(gravado + "-1"), std::string::npos) << "the title prints with the form number";
            } else {
                EXPECT_EQ(Estado({k}), std::string(c.impressa ? "I " : "A ") + std::to_string(k) + ";");
                EXPECT_EQ(Titulo(k), std::to_string(k) + "-1") << "titles keep their numbers";
                EXPECT_EQ(Sequencia(f.e.empresa), sequencia) << "the number is given back";
            }
            EXPECT_EQ(janela_->ProximaNota, c.proximaDepois < 0 ? std::stod(gravado) : c.proximaDepois);
            EXPECT_FALSE(conn_->inTransaction()) << "no number stays locked";
            // The next case starts from the demo's sequence again.
            Executa("UPDATE MERIX_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = " + sequencia +
                    " WHERE CODIGO_EMPRESA = " + std::to_string(f.e.empresa));
        }
    }
}

// A cancelled printer set-up drops the job and ends the run: nothing printed or written.
TEST_F(SegundoGrupo, CancelledSetupEndsTheRun) {
    for (const LayoutEmpresa* e : {&kTrelbom, &kVunda, &kKalvoto, &kSeqanto, &kBrivonel}) {
        SCOPED_TRACE(e->nome);
        Empresa(e->empresa);
        const std::string antes = Estado(e->chaves), sequencia = Sequencia(e->empresa);
        print::TRDprint::SetSetupHook([](print::TRDprint&) { return false; });
        EXPECT_THROW(Imprime(e->layout, e->chaves), ui::EAbort);
        print::TRDprint::SetSetupHook(nullptr);
        EXPECT_FALSE(std::filesystem::exists(saida_)) << "no page";
        EXPECT_EQ(Estado(e->chaves), antes);
        EXPECT_EQ(Sequencia(e->empresa), sequencia);
        EXPECT_FALSE(conn_->inTransaction());
        for (auto* rd : janela_->Impressoras()) EXPECT_FALSE(rd->Aberto());
    }
}

// The body holds 20 rows (products, the seal row, observation pieces); the 21st refuses the invoice
// unsent and unwritten, with its number given back, after the invoices before it.
TEST_F(SegundoGrupo, OitoBodyOfTwentyRows) {
    // The domestic invoice has two products, the load's seal row and one observation piece; the
    // foreign one prints before it.
    Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET NOTA_SAIDA = 63000 WHERE SEQUENCIAL_NOTA_SAIDA = 63003");
    for (auto [extra, recusa] : {std::pair{16, false}, std::pair{17, true}}) {
        SCOPED_TRACE(extra);
        Empresa(630);
        Executa("DELETE FROM MERIX_MAT.ITEM_NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 63001 AND SEQUENCIA > 10");
        Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET SITUACAO = 'A', NOTA_SAIDA = 63001 WHERE SEQUENCIAL_NOTA_SAIDA = 63001");
        Executa("UPDATE MERIX_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 30000 WHERE CODIGO_EMPRESA = 630");
        Produtos(63001, extra);
        ui::Messages::script();
        if (recusa) {
            EXPECT_THROW(Imprime(ImprimeNotaSaidaTrelbom, {63003, 63001, 63002}), ui::EAbort);
            ASSERT_EQ(ui::Messages::log().size(), 1u);
            EXPECT_EQ(ui::Messages::log()[0].text, "A nota possui mais itens que o permitido!");
            EXPECT_EQ(Paginas(LeArquivo(saida_)).size(), 1u) << "the invoice before it is printed";
            EXPECT_EQ(Estado({63003, 63001, 63002}), "I 30001;A 63001;A 63002;");
            EXPECT_EQ(Sequencia(630), "30001");
        } else {
            const std::string texto = Imprime(ImprimeNotaSaidaTrelbom, {63001});
            EXPECT_TRUE(ui::Messages::log().empty());
            EXPECT_EQ(Estado({63001}), "I 30001;");
            EXPECT_NE(Linha(texto, 54).find("BASE DE CALCULO DO ICMS"), std::string::npos) << "row 20 of the body";
        }
        EXPECT_FALSE(conn_->inTransaction());
    }
}

// ---------------------------------------------------------------------------------------------
// Hovalmira's observations start below the items: ten items take the place of eleven or twelve.

TEST_F(SegundoGrupo, HovalmiraObservationsStartByTheItemCount) {
    Empresa(633);
    for (auto [itens, linha] : {std::pair{9, 34}, std::pair{10, 35}, std::pair{12, 35}, std::pair{13, 36}}) {
        SCOPED_TRACE(itens);
        Executa("DELETE FROM MERIX_MAT.ITEM_NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 63031 AND SEQUENCIA > 10");
        Produtos(63031, itens - 2);
        const std::string texto = Imprime(ImprimeNotaSaidaHovalmira, {63031});
        EXPECT_EQ(Linha(texto, linha).find("ENTREGA NO CENTRO"), 10u) << Linha(texto, linha);
    }
}

// The wrap at 61 columns ends a line after its last blank, runs a blank-less line on and never
// breaks a quotation.
TEST(SegundoGrupoQuebra, WrapsAfterTheLastBlankAndKeepsQuotesWhole) {
    struct Caso {
        const char* texto;
        int largura;
        std::vector<std::string> linhas;
    } casos[] = {
        {"curto", 10, {"curto"}},
        {"um dois tres quatro", 10, {"um dois ", "tres ", "quatro"}},
        {"um  dois", 4, {"um  ", "dois"}},
        {"abcdefghijklmno pq", 10, {"abcdefghijklmno ", "pq"}},
        {"a \"b c d e\" f", 6, {"a ", "\"b c d e\" ", "f"}},
        {"o 'x y' e D'AVILA z", 8, {"o 'x y' ", "e ", "D'AVILA ", "z"}},
        {"ação é útil sim", 6, {"ação ", "é ", "útil ", "sim"}},
        {"", 10, {}},
    };
    for (const Caso& c : casos) EXPECT_EQ(impressao::QuebraTextoAspas(c.texto, c.largura), c.linhas) << c.texto;
}

// ---------------------------------------------------------------------------------------------
// Ulmerat: the retained-ICMS block names who is responsible by the printed invoice's own freight,
// company 6 states its ICMS base and company 60 repeats the order number.

TEST_F(SegundoGrupo, UlmeratFreightServiceResponsibility) {
    Empresa(634);
    Executa("UPDATE MERIX_VEN.PARAMETROS SET PERCENTUAL_BASE = 20 WHERE CODIGO_EMPRESA = 634");
    for (auto [tipo, responsavel] : {std::pair{"C", true}, std::pair{"F", false}}) {
        SCOPED_TRACE(tipo);
        Executa(std::string("UPDATE MERIX_MAT.NOTA_SAIDA SET TIPO_FRETE = '") + tipo +
                "' WHERE SEQUENCIAL_NOTA_SAIDA = 63041");
        const std::string texto = Imprime(ImprimeNotaSaidaUlmerat, {63041});
        EXPECT_NE(Linha(texto, 57).find("SERVICO DE TRANSPORTE"), std::string::npos);
        const bool tem = texto.find("RESPONSAVEL PELO ICMS - PINTEL EXPORT.") != std::string::npos;
        EXPECT_EQ(tem, responsavel);
    }
}

TEST_F(SegundoGrupo, UlmeratCompanyLines) {
    Empresa(634);
    Executa("UPDATE MERIX_FIS.TRIBUTACAO_SAIDA SET CODIGO_TIPO_IMPOSTO = 1 WHERE SEQUENCIAL_NOTA_SAIDA = 63044");
    const auto paginas = Paginas(Imprime(ImprimeNotaSaidaUlmerat, {63043, 63044}));
    ASSERT_EQ(paginas.size(), 2u);
    const std::string& empresa60 = paginas[0];
    const std::string& empresa6 = paginas[1];
    EXPECT_NE(Linha(empresa60, 69).find("Pedido No. - 13043"), std::string::npos);
    EXPECT_EQ(empresa60.find("BASE ICMS(R$"), std::string::npos);
    EXPECT_EQ(Linha(empresa6, 69).find("Pedido No."), std::string::npos);
    EXPECT_NE(empresa6.find("BASE ICMS(R$ 5.800,00)"), std::string::npos);
    EXPECT_EQ(empresa6.find("O DESTINATARIO DEVERA"), std::string::npos) << "company 6 is not in the soap business";
}

// ---------------------------------------------------------------------------------------------
// An error in the third invoice (its write-back fails): the first two stay printed and written,
// the job is closed, the error reaches the caller and the third keeps its state, by job kind.

TEST_F(SegundoGrupo, AnErrorInTheThirdInvoiceKeepsTheFirstTwo) {
    struct Caso {
        LayoutEmpresa e;
        long long modelo;
    } casos[] = {{kTrelbom, 63001}, {kHovalmira, 63031}, {kUlmerat, 63041}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.e.nome);
        Empresa(c.e.empresa);
        const auto chaves = CopiaNotas(*conn_, c.modelo, 3, c.modelo * 10);
        const std::string gatilho =
            "CREATE TRIGGER \"TESTE.FALHA\" BEFORE UPDATE OF SITUACAO ON \"MERIX_MAT.NOTA_SAIDA\" WHEN "
            "NEW.SEQUENCIAL_NOTA_SAIDA = " + std::to_string(chaves[2]) +
            " BEGIN SELECT RAISE(ABORT, 'ORA-00060: deadlock detected while waiting for resource'); END";
        ASSERT_EQ(sqlite3_exec(conn_->handle(), gatilho.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        try {
            Imprime(c.e.layout, chaves);
            ADD_FAILURE() << "the error was not raised";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find("ORA-00060"), std::string::npos) << e.what();
        }
        ASSERT_EQ(sqlite3_exec(conn_->handle(), "DROP TRIGGER \"TESTE.FALHA\"", nullptr, nullptr, nullptr), SQLITE_OK);
        EXPECT_EQ(Paginas(LeArquivo(saida_)).size(), 2u);
        const std::string estado = Estado(chaves);
        EXPECT_EQ(std::count(estado.begin(), estado.end(), 'I'), 2) << estado;
        EXPECT_NE(estado.find("A " + std::to_string(chaves[2])), std::string::npos) << estado;
        for (auto* rd : janela_->Impressoras()) EXPECT_FALSE(rd->Aberto());
        EXPECT_FALSE(conn_->inTransaction());
    }
}

// ---------------------------------------------------------------------------------------------
// The window's key list reaches the statement bound key by key: anything but whole numbers is
// refused, an empty list selects nothing.

TEST_F(SegundoGrupo, KeyListIsBoundAndRefusesWhatIsNoKey) {
    struct Caso {
        const char* lista;
        int notas;  // -1: refused
    } casos[] = {
        {"63001,63002", 2}, {" 63003 , 63001 ", 2}, {"63001", 1}, {"", 0}, {"   ", 0},
        {"63001 OR 1=1", -1}, {"63001) OR (1=1", -1}, {"63001,,63002", -1}, {"63001,", -1}, {"1.5", -1},
        {"-63001", -1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lista);
        janela_->ListaNotas = c.lista;
        if (c.notas < 0) {
            EXPECT_THROW(impressao::ReabreImpressaoPorLista(*janela_, janela_->SQLBase), std::invalid_argument);
            continue;
        }
        impressao::ReabreImpressaoPorLista(*janela_, janela_->SQLBase);
        int n = 0;
        for (db::Query& q = janela_->Q_Imprime_Nota; !q.Eof(); q.Next()) ++n;
        EXPECT_EQ(n, c.notas);
    }
}

// ---------------------------------------------------------------------------------------------
// The print query gives a foreign client ("EX") no state, document or registration, which is how
// the layouts tell a foreign invoice; any other client keeps what its entity stores.

TEST_F(SegundoGrupo, ForeignClientHasNoStateDocumentOrRegistration) {
    struct Caso {
        const char* uf;  // nullptr: no state stored
        const char *estado, *documento, *inscricao;
    } casos[] = {
        {"EX", "", "", ""},
        {"SP", "SP", "12345678000190", "110042490114"},
        {nullptr, "", "12345678000190", "110042490114"},
    };
    const std::string entidade = "(SELECT C.ID_ENTIDADE FROM MERIX_FIN.CLIENTE C, MERIX_MAT.NOTA_SAIDA N"
                                 " WHERE C.CODIGO_CLIENTE = N.CODIGO_CLIENTE AND N.SEQUENCIAL_NOTA_SAIDA = 63001)";
    janela_->ListaNotas = "63001";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.uf ? c.uf : "no state");
        Executa(std::string("UPDATE MERIX_VEN.ENTIDADE SET UF = ") + (c.uf ? std::string("'") + c.uf + "'" : "NULL") +
                ", CGC_CPF = '12345678000190', INSCRICAO_ESTADUAL = '110042490114' WHERE ID_ENTIDADE = " +
                entidade);
        impressao::ReabreImpressaoPorLista(*janela_, janela_->SQLBase);
        db::Query& q = janela_->Q_Imprime_Nota;
        ASSERT_FALSE(q.Eof());
        EXPECT_EQ(q.FieldByName("UF_CLIENTE").AsString(), c.estado);
        EXPECT_EQ(q.FieldByName("CGC_CLIENTE").AsString(), c.documento);
        EXPECT_EQ(q.FieldByName("INSCRICAO_ESTADUAL_CLIENTE").AsString(), c.inscricao);
        q.Close();
    }
}

// ---------------------------------------------------------------------------------------------
// Seqanto prints each invoice's own number (its last six digits) or the window's raised per
// invoice (twice with form control); each invoice is marked printed, with series "U" under the
// window's number, and committed; an invoice the loading-list join returns twice prints once.

TEST_F(SegundoGrupo, SeqantoNumbersAndWriteBack) {
    struct Caso {
        const char* nome;
        double informado;
        int controle;
        std::vector<std::string> impressos;
        const char* serie;
        double proximaDepois;
    } casos[] = {
        {"own", 0, 0, {"51", "63052"}, "1", 63052},
        {"own, long (printed in number order)", 0, 0, {"63052", "234567"}, "1", 1234567},
        {"window's", 700, 0, {"700", "701"}, "U", 702},
        {"window's with form control", 700, 1, {"700", "702"}, "U", 704},
    };
    Empresa(635);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET SITUACAO = 'A', SERIE = '1', NOTA_SAIDA = " +
                std::string(c.proximaDepois == 1234567 ? "1234567" : "51") +
                " WHERE SEQUENCIAL_NOTA_SAIDA = 63051");
        Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET SITUACAO = 'A', SERIE = '1' WHERE SEQUENCIAL_NOTA_SAIDA = 63052");
        Executa("UPDATE MERIX.CONFIG_MERIX SET CONTROLA_FORMULARIO = " + std::to_string(c.controle));
        const auto paginas = Paginas(Imprime(ImprimeNotaSaidaSeqanto, {63052, 63051}, c.informado));
        ASSERT_EQ(paginas.size(), 2u) << "the invoice joined twice prints once";
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(Numero(paginas[i], 3, 124), c.impressos[i]);
            EXPECT_EQ(Numero(paginas[i], 63, 124), c.impressos[i]);
        }
        EXPECT_EQ(Valor("SELECT SITUACAO || SERIE FROM MERIX_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 63051"),
                  std::string("I") + c.serie);
        EXPECT_EQ(Valor("SELECT SITUACAO || SERIE FROM MERIX_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 63052"),
                  std::string("I") + c.serie);
        EXPECT_EQ(janela_->ProximaNota, c.proximaDepois);
        EXPECT_FALSE(conn_->inTransaction()) << "each write-back is committed";
    }
}

// Eighteen body rows fill a sheet; the nineteenth carries the amount to a second sheet, which
// holds seventeen below its carried-in line; no sheet follows the last row.
TEST_F(SegundoGrupo, SeqantoSheets) {
    Empresa(635);
    for (auto [linhas, folhas] : {std::pair{18, 1}, std::pair{19, 2}, std::pair{35, 2}, std::pair{36, 3}}) {
        SCOPED_TRACE(linhas);
        // The domestic invoice's body: its two products and one observation row (two lines).
        Executa("DELETE FROM MERIX_MAT.ITEM_NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 63051 AND SEQUENCIA > 10");
        Produtos(63051, linhas - 4);
        const auto paginas = Paginas(Imprime(ImprimeNotaSaidaSeqanto, {63051}));
        ASSERT_EQ(int(paginas.size()), folhas);
        for (int p = 0; p + 1 < folhas; ++p) {
            EXPECT_NE(Linha(paginas[p], 39).find("A TRANSPORTAR"), std::string::npos);
            EXPECT_NE(Linha(paginas[p], 42).find("******"), std::string::npos) << "totals voided";
            EXPECT_NE(Linha(paginas[p + 1], 21).find("DE TRANSPORTE"), std::string::npos);
        }
        EXPECT_EQ(Linha(paginas.back(), 42).find("******"), std::string::npos);
        EXPECT_NE(Linha(paginas.back(), 42).find(linhas > 0 ? "," : ""), std::string::npos) << "totals";
    }
}

// ---------------------------------------------------------------------------------------------
// Brivonel: a form number drawn for an invoice not yet printed (six-digit rule), a printed one keeps
// its own, the window's number raised per invoice (twice with form control above 1); the lots'
// current-account rows take the number; the receivables in the index's currency.

TEST_F(SegundoGrupo, BrivonelNumbersAndEndBlock) {
    struct Caso {
        const char* nome;
        double informado;
        const char* situacao;
        long long sequencia;
        int controle;
        const char* estado;  // SITUACAO NOTA_SAIDA SERIE
        const char* documento;
        double proximaDepois;
    } casos[] = {
        {"drawn", 0, "A", 36000, 0, "I 36001 1", "36001", 36001},
        {"six-digit rule", 0, "A", 999999, 0, "I 1000001 1", "1000001", 1000001},
        {"printed keeps its own", 0, "I", 36000, 0, "I 63061 0", "63061", 63061},
        {"window's", 500, "A", 36000, 0, "I 63061 U", "500", 501},
        {"window's with form control", 500, "A", 36000, 2, "I 63061 U", "500", 502},
    };
    Empresa(636);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Executa(std::string("UPDATE MERIX_MAT.NOTA_SAIDA SET SITUACAO = '") + c.situacao +
                "', SERIE = '0', NOTA_SAIDA = 63061 WHERE SEQUENCIAL_NOTA_SAIDA = 63061");
        Executa("UPDATE MERIX_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = " + std::to_string(c.sequencia) +
                " WHERE CODIGO_EMPRESA = 636");
        Executa("UPDATE MERIX_VEN.CONTA_CORRENTE_PRODUTO SET DOCUMENTO = NULL WHERE SEQUENCIAL_CONTA_CORRENTE = 630611");
        Executa("UPDATE MERIX.CONFIG_MERIX SET CONTROLA_FORMULARIO = " + std::to_string(c.controle));
        EXPECT_EQ(Paginas(Imprime(ImprimeNotaSaidaBrivonel, {63061}, c.informado)).size(), 1u);
        EXPECT_EQ(Valor("SELECT SITUACAO || ' ' || NOTA_SAIDA || ' ' || SERIE FROM MERIX_MAT.NOTA_SAIDA "
                        "WHERE SEQUENCIAL_NOTA_SAIDA = 63061"),
                  c.estado);
        EXPECT_EQ(Valor("SELECT DOCUMENTO FROM MERIX_VEN.CONTA_CORRENTE_PRODUTO WHERE SEQUENCIAL_CONTA_CORRENTE = 630611"),
                  c.documento);
        EXPECT_EQ(janela_->ProximaNota, c.proximaDepois);
        EXPECT_FALSE(conn_->inTransaction());
    }
}

TEST_F(SegundoGrupo, BrivonelReceivablesByTheIndex) {
    Empresa(636);
    // No index on the titles: the amounts as they are (not zero).
    EXPECT_NE(Linha(Imprime(ImprimeNotaSaidaBrivonel, {63062}), 17).find("1.200,00"), std::string::npos);
    // The dollar of the demo (4,9735 from 01/03/2024).
    Executa("UPDATE MERIX_FIN.TITULO_RECEBER SET CODIGO_INDICE = 2 WHERE SEQUENCIAL_TITULO_RECEBER = 630621");
    EXPECT_NE(Linha(Imprime(ImprimeNotaSaidaBrivonel, {63062}), 17).find("5.968,20"), std::string::npos);
}

// Sixteen lines fill a sheet, a continued sheet holds fifteen below its carried-in line; the
// product note counts its lines; no sheet follows the last line.
TEST_F(SegundoGrupo, BrivonelSheets) {
    Empresa(636);
    // The domestic invoice: two products, one with a note of two lines.
    for (auto [linhas, folhas] : {std::pair{16, 1}, std::pair{17, 2}, std::pair{31, 2}, std::pair{32, 3}}) {
        SCOPED_TRACE(linhas);
        Executa("DELETE FROM MERIX_MAT.ITEM_NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 63061 AND SEQUENCIA > 10");
        Produtos(63061, linhas - 4);
        const auto paginas = Paginas(Imprime(ImprimeNotaSaidaBrivonel, {63061}, 900));
        ASSERT_EQ(int(paginas.size()), folhas);
        for (int p = 0; p + 1 < folhas; ++p) {
            EXPECT_NE(Linha(paginas[p], p == 0 ? 37 : 38).find("A TRANSPORTAR"), std::string::npos);
            EXPECT_NE(Linha(paginas[p + 1], 22).find("DE TRANSPORTE"), std::string::npos);
        }
        EXPECT_EQ(Linha(paginas.back(), 42).find("******"), std::string::npos);
    }
}

// The end block fails after the number was written: the error names the invoice and its number,
// no page is left, and the reprint keeps that number.
TEST_F(SegundoGrupo, BrivonelErrorAfterNumberingNamesTheInvoice) {
    Empresa(636);
    const std::string gatilho =
        "CREATE TRIGGER \"TESTE.LOTE\" BEFORE UPDATE OF DOCUMENTO ON \"MERIX_VEN.CONTA_CORRENTE_PRODUTO\" "
        "BEGIN SELECT RAISE(ABORT, 'ORA-00054: resource busy'); END";
    ASSERT_EQ(sqlite3_exec(conn_->handle(), gatilho.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    try {
        Imprime(ImprimeNotaSaidaBrivonel, {63061});
        ADD_FAILURE() << "the error was not raised";
    } catch (const std::exception& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("63061"), std::string::npos) << m;
        EXPECT_NE(m.find("36001"), std::string::npos) << m;
        EXPECT_NE(m.find("ORA-00054"), std::string::npos) << m;
    }
    EXPECT_EQ(LeArquivo(saida_), "") << "no page";
    EXPECT_EQ(Estado({63061}), "I 36001;");
    EXPECT_FALSE(conn_->inTransaction());
    ASSERT_EQ(sqlite3_exec(conn_->handle(), "DROP TRIGGER \"TESTE.LOTE\"", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(Paginas(Imprime(ImprimeNotaSaidaBrivonel, {63061})).size(), 1u);
    EXPECT_EQ(Estado({63061}), "I 36001;") << "the reprint keeps its number";
    EXPECT_EQ(Sequencia(636), "36001");
}

}  // namespace
