// Two workstations numbering returns of one series at once. A series-6 form draws its number as
// the highest of the company's series-6 entries, invoices and returns plus one, under the form
// table's exclusive lock: while another workstation holds that lock, this one waits, and then
// goes on from the number the other recorded.
#include <atomic>
#include <chrono>
#include <thread>

#include "DevolucaoTestSupport.h"
#include "platform/db/Locks.h"

using namespace devolucao_teste;

namespace {

// Waits until `pronto` holds, at most `ms`: true when it did.
template <typename F>
bool Aguarda(F pronto, int ms) {
    const auto fim = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!pronto()) {
        if (std::chrono::steady_clock::now() >= fim) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace

TEST_F(DevolucaoTest, ASeriesDrawWaitsForTheWorkstationHoldingTheFormTable) {
    const long long k = kDastrelCP.chaves[0];
    Numeracao(k, kDastrelCP.empresa, 0, "'A', NULL", "A", std::to_string(kDastrelCP.empresa * 100));
    // The other workstation is printing: it holds the form table and records 36923, one past the
    // company's highest series-6 number, on an entry of its own.
    auto outra = erpdb::openAsOwner(caminho_);
    outra->exec("LOCK TABLE MERIX_MAT.NOTA_SAIDA_SEQUENCIA IN EXCLUSIVE MODE");
    std::atomic<bool> terminou{false};
    bool esperou = false;
    std::thread estacao([&] {
        // Lets go only once this workstation waits on the lock (or has printed without it).
        esperou = Aguarda([&] { return db::locks::waitingNow() > 0 || terminou.load(); }, 20000) && !terminou.load();
        outra->exec("UPDATE MERIX_MAT.NOTA_ENTRADA SET NOTA_ENTRADA = 36923 WHERE SEQUENCIAL_NOTA_ENTRADA = 36222");
        outra->commit();
    });
    ImprimePrevia();
    std::string paginas;
    try {
        paginas = ImprimeDevolucao(kDastrelCP.layout, {k});
    } catch (...) {
        terminou = true;
        estacao.join();
        throw;
    }
    terminou = true;
    estacao.join();
    EXPECT_TRUE(esperou) << "the draw did not wait for the form table";
    const auto p = nota_teste::Paginas(paginas);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(Onde(p[0], "036924"), std::make_pair(4, 144));
    EXPECT_EQ(EstadoDevolucoes({k}), "I 36924;");
    EXPECT_FALSE(conn_->inTransaction()) << "no lock stays";
}
