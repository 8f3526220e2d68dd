// An output that fails, or a write-back that fails after the pages went out, in every frame
// family: outgoing invoices with their stored number, stand-alone and return invoices, with a
// drawn or a stored number, in a batch job and in a preview printed from its button. The
// invoice that failed is not recorded (its state, its titles and the company's counter as
// before) and has no page in the output; printed again it takes the next number, so no number is
// on two forms.
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <regex>
#include <sqlite3.h>
#include <variant>

#include "ledgerpatch/printing/returns/tests/DevolucaoTestSupport.h"
#include "ledgerpatch/printing/standalone/tests/AvulsaTestSupport.h"
#include "platform/print/Output.h"

namespace {

using nota_teste::LeArquivo;
using nota_teste::Paginas;

// The layout's print routine, on its window: an outgoing, a stand-alone or a return invoice's.
using Layout = std::variant<nota_teste::Layout, avulsa_teste::LayoutAvulsa, devolucao_teste::LayoutDevolucao>;

struct Familia {
    const char* nome;
    Layout layout;
    int empresa;
    std::vector<long long> chaves;  // two invoices (returns) of the company
    bool previa;                    // the layout previews first: the clerk prints from it
    long long primeiro, segundo;    // the numbers the two get
};
void PrintTo(const Familia& f, std::ostream* os) { *os << f.nome; }

const Familia kFamilias[] = {
    {"saida_orvalen_propria", nota_teste::kOrvalen.layout, 80, nota_teste::kOrvalen.chaves, false, 47601, 47602},
    {"avulsa_murlane_sorteada", avulsa_teste::kMurlane.layout, 1, avulsa_teste::kMurlane.chaves, false, 4711, 4712},
    {"avulsa_orvalen_propria", avulsa_teste::kOrvalen.layout, 341, avulsa_teste::kOrvalen.chaves, false, 34101, 34102},
    {"devolucao_ulmerat_sorteada_previa", devolucao_teste::kUlmerat.layout, 365, devolucao_teste::kUlmerat.chaves, true,
     36501, 36502},
    {"devolucao_quenvar_propria", devolucao_teste::kQuenvar.layout, 362, devolucao_teste::kQuenvar.chaves, false,
     36221, 36222},
};

class FalhaNaSaida : public avulsa_teste::AvulsaTest, public ::testing::WithParamInterface<Familia> {
protected:
    void SetUp() override {
        AvulsaTest::SetUp();
        janelaDevolucao_ = std::make_unique<TF_Devolucao_Nota_Saida>(conn_);
        janelaDevolucao_->RDprint1.Destino = print::Destination::text(saida_);
        Empresa(GetParam().empresa);
        Executa("UPDATE MERIX.CONFIG_MERIX SET CONTROLA_FORMULARIO = 0");
        if (GetParam().empresa == 1)
            Executa("UPDATE MERIX_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 4710 WHERE CODIGO_EMPRESA = 1");
    }
    void TearDown() override {
        print::SetFileCalls({});
        janelaDevolucao_.reset();
        AvulsaTest::TearDown();
    }

    // Prints the invoices through the family's window; the pages as text.
    std::string ImprimeFamilia(const std::vector<long long>& chaves) {
        const Familia& f = GetParam();
        nota_teste::RespondePrevia(f.previa);
        std::filesystem::remove(saida_);
        if (auto* l = std::get_if<nota_teste::Layout>(&f.layout)) {
            host::PreparaNotaFaturada(*janela_, chaves, 0, false);
            (*l)(janela_);
        } else if (auto* l = std::get_if<avulsa_teste::LayoutAvulsa>(&f.layout)) {
            host::PreparaNotaAvulsa(*janelaAvulsa_, chaves, 0, false);
            (*l)(janelaAvulsa_.get(), &janelaAvulsa_->RDprint);
        } else {
            host::PreparaDevolucao(*janelaDevolucao_, chaves, 0, false);
            std::get<devolucao_teste::LayoutDevolucao>(f.layout)(janelaDevolucao_.get(), &janelaDevolucao_->RDprint1);
        }
        return LeArquivo(saida_);
    }
    bool Devolucao() const { return std::holds_alternative<devolucao_teste::LayoutDevolucao>(GetParam().layout); }
    const char* Tabela() const { return Devolucao() ? "MERIX_VEN.DEVOLUCAO_CLIENTE" : "MERIX_MAT.NOTA_SAIDA"; }
    const char* ColunaChave() const { return Devolucao() ? "ID_DEVOLUCAO_CLIENTE" : "SEQUENCIAL_NOTA_SAIDA"; }

    // What printing records of the invoice: its state and number, its titles' numbers, and the
    // company's counter.
    std::string Registro(long long chave) {
        const std::string k = std::to_string(chave);
        std::string r = Valor(std::string("SELECT SITUACAO || ' ' || ") +
                              (Devolucao() ? "NUMERO_NOTA_ENTRADA" : "NOTA_SAIDA") + " FROM " + Tabela() + " WHERE " +
                              ColunaChave() + " = " + k);
        if (!Devolucao()) {
            auto cur = conn_->execute(
                "SELECT T.NUMERO_TITULO FROM MERIX_FIN.TITULO_RECEBER T, MERIX_FIN.RELACIONAMENTO_TITULO_RECEBER R "
                "WHERE T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER AND (R.SEQUENCIAL_NOTA_SAIDA = " + k +
                " OR R.SEQUENCIAL_PEDIDO = (SELECT SEQUENCIAL_PEDIDO FROM MERIX_MAT.NOTA_SAIDA "
                "WHERE SEQUENCIAL_NOTA_SAIDA = " + k + ")) ORDER BY T.SEQUENCIAL_TITULO_RECEBER");
            while (cur->next()) r += " " + cur->value(0).asString();
        }
        return r;
    }
    std::string Contador() { return Sequencia(GetParam().empresa); }

    // Whether every page shows the number (as itself, or zero-filled) and none the other one.
    static ::testing::AssertionResult Mostram(const std::vector<std::string>& paginas, long long numero,
                                              long long outro) {
        if (paginas.empty()) return ::testing::AssertionFailure() << "no page";
        auto mostra = [](const std::string& p, long long n) {
            return std::regex_search(p, std::regex("(^|[^0-9])0*" + std::to_string(n) + "([^0-9]|$)"));
        };
        for (const auto& p : paginas)
            if (!mostra(p, numero) || mostra(p, outro))
                return ::testing::AssertionFailure() << "a page without " << numero << " alone:\n" << p;
        return ::testing::AssertionSuccess();
    }

    // After the second invoice failed: the output holds the first one's pages alone, the second
    // is recorded as before; printed again it takes its number, and no number is on the forms
    // of both.
    void ConfereESegue(const std::string& segundaAntes) {
        const Familia& f = GetParam();
        EXPECT_TRUE(Mostram(Paginas(LeArquivo(saida_)), f.primeiro, f.segundo));
        EXPECT_EQ(Registro(f.chaves[1]), segundaAntes);
        EXPECT_FALSE(conn_->inTransaction()) << "no lock outlives the run";
        const std::string contador = Contador();
        if (contador.find_first_not_of("0123456789") == std::string::npos) {
            EXPECT_LT(std::stoll(contador), f.segundo) << "the counter holds no number of the failed invoice";
        }

        EXPECT_TRUE(Mostram(Paginas(ImprimeFamilia({f.chaves[1]})), f.segundo, f.primeiro));
        EXPECT_NE(Registro(f.chaves[1]).find(std::to_string(f.segundo)), std::string::npos) << Registro(f.chaves[1]);
        EXPECT_NE(Registro(f.chaves[1]), segundaAntes);
        if (contador.find_first_not_of("0123456789") == std::string::npos) {
            EXPECT_GE(std::stoll(Contador()), std::stoll(contador));
        }
    }

    std::unique_ptr<TF_Devolucao_Nota_Saida> janelaDevolucao_;
};

// The disk is full from the second invoice's pages on.
TEST_P(FalhaNaSaida, AFullDiskRecordsNothingOfTheInvoice) {
    const Familia& f = GetParam();
    const std::string segunda = Registro(f.chaves[1]);
    // The invoice as the clerk knows it before the print (the form number drawn for it is given back).
    const std::string nome = Valor(std::string("SELECT NVL(TO_CHAR(") + (Devolucao() ? "NUMERO_NOTA_ENTRADA" : "NOTA_SAIDA") +
                                   "), 'de chave ' || " + ColunaChave() + ") FROM " + Tabela() + " WHERE " + ColunaChave() +
                                   " = " + std::to_string(f.chaves[1]));
    int escritas = 0;
    print::FileCalls falha;
    falha.write = [&](int fd, const char* data, std::size_t n) -> long {
        if (++escritas >= 2) {
            errno = ENOSPC;
            return -1;
        }
        return long(::write(fd, data, n));
    };
    print::SetFileCalls(falha);
    try {
        ImprimeFamilia(f.chaves);
        ADD_FAILURE() << "the full disk was not reported";
    } catch (const print::PrintError& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("No space left on device"), std::string::npos) << m;
        EXPECT_NE(m.find("A nota " + nome + " não foi impressa"), std::string::npos) << m;
        if (nome != std::to_string(f.segundo)) {
            EXPECT_EQ(m.find(std::to_string(f.segundo) + " não foi impressa"), std::string::npos) << m;
        }
        EXPECT_NE(m.find("As notas anteriores a ela na seleção foram impressas"), std::string::npos) << m;
        // The stand-alone and return frames print their selection in one job, which names what it recorded.
        if (!std::holds_alternative<nota_teste::Layout>(f.layout)) {
            EXPECT_NE(m.find("(gravadas neste trabalho: " + std::to_string(f.primeiro) + ")"), std::string::npos) << m;
        }
    }
    print::SetFileCalls({});
    ConfereESegue(segunda);
}

// The second invoice's write-back fails after its pages were written: they are cut back off the
// file.
TEST_P(FalhaNaSaida, AWriteBackThatFailsAfterThePagesTakesThemBack) {
    const Familia& f = GetParam();
    const std::string segunda = Registro(f.chaves[1]);
    const std::string gatilho = std::string("CREATE TRIGGER \"TESTE.CHEIO\" BEFORE UPDATE OF SITUACAO ON \"") +
                                Tabela() + "\" WHEN NEW." + ColunaChave() + " = " + std::to_string(f.chaves[1]) +
                                " BEGIN SELECT RAISE(ABORT, 'ORA-01653: unable to extend table'); END";
    ASSERT_EQ(sqlite3_exec(conn_->handle(), gatilho.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(conn_->handle());
    try {
        ImprimeFamilia(f.chaves);
        ADD_FAILURE() << "the write-back's failure was not reported";
    } catch (const std::exception& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("ORA-01653"), std::string::npos) << m;
        EXPECT_NE(m.find("retiradas da saída"), std::string::npos) << m;
    }
    ASSERT_EQ(sqlite3_exec(conn_->handle(), "DROP TRIGGER \"TESTE.CHEIO\"", nullptr, nullptr, nullptr), SQLITE_OK);
    ConfereESegue(segunda);
}

INSTANTIATE_TEST_SUITE_P(Familias, FalhaNaSaida, ::testing::ValuesIn(kFamilias),
                         [](const auto& i) { return std::string(i.param.nome); });

}  // namespace
