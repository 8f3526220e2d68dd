// A new carrier and its lists: the rows that hang on the carrier's key are never written under a
// key with no carrier, the MDF-e series of a new carrier wait for its save, "Não" leaves nothing
// behind, and a carrier deleted at another workstation is told as a changed record.
#include <gtest/gtest.h>

#include <QApplication>

#include <memory>

#include "erpdb/Erpdb.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/tests/Caminhada.h"
#include "ledgerpatch/carriers/U_Entidade2_Transportadora.h"
#include "ledgerpatch/carriers/U_Entidade2_Transportadora_CND.h"
#include "ledgerpatch/carriers/U_Entidade2_Transportadora_Seguro.h"
#include "ledgerpatch/carriers/tests/TransportadoraFixture.h"
#include "platform/db/OraError.h"
#include "platform/ui/Dispatch.h"

namespace {

using Janela = JanelaTransportadora;

// "OK" on the search window's first row, as the clerk confirms the row it opens on.
void confirma(QWidget* w) {
    auto* pesquisa = qobject_cast<TF_PesquisaGlobal5*>(w);
    ASSERT_NE(pesquisa, nullptr);
    walk::clica(pesquisa->B_OK);
}

// Rows of the carrier lists whose carrier is not stored, as another workstation counts them.
const char* const kOrfas =
    "SELECT (SELECT COUNT(*) FROM MERIX_VEN.TRANSPORTADORA_CTE C WHERE NOT EXISTS (SELECT 1 FROM MERIX_VEN.TRANSPORTADORA T "
    "WHERE T.SEQUENCIAL_TRANSPORTADORA = C.SEQUENCIAL_TRANSPORTADORA)) + (SELECT COUNT(*) FROM MERIX_VEN.TRANSPORTADORA_SEGURO S "
    "WHERE NOT EXISTS (SELECT 1 FROM MERIX_VEN.TRANSPORTADORA T WHERE T.SEQUENCIAL_TRANSPORTADORA = S.SEQUENCIAL_TRANSPORTADORA)) "
    "+ (SELECT COUNT(*) FROM MERIX_VEN.TRANSPORTADORA_CND D WHERE NOT EXISTS (SELECT 1 FROM MERIX_VEN.TRANSPORTADORA T "
    "WHERE T.SEQUENCIAL_TRANSPORTADORA = D.SEQUENCIAL_TRANSPORTADORA)) FROM DUAL";

class TransportadoraNova : public TransportadoraBase {
protected:
    void SetUp() override {
        TransportadoraBase::SetUp();
        pesquisa = std::make_unique<TF_PesquisaGlobal5>();
        F_PesquisaGlobal5 = pesquisa.get();
    }
    void TearDown() override {
        F_PesquisaGlobal5 = nullptr;
        pesquisa.reset();
        TransportadoraBase::TearDown();
    }
    std::string outra(const std::string& sql) { return walk::le(walk::outraEstacao(path()), sql).asString(); }

    // Ticks the MDF-e switch of entity 1010's new carrier and fills what its save asks, through
    // the manifest tab's controls; with `serie`, a company chosen in the search and its series typed.
    void preencheManifesto(Janela& j, bool serie) {
        TF_Entidade2_Transportadora* t = j.t;
        ASSERT_TRUE(walk::abreAba(t->PageControl1, "Manifesto de Documentos Fiscais"));
        walk::marca(t->cbxGerarManifesto);
        ASSERT_EQ(t->QryTransportadora.State(), db::dsInsert);
        walk::preenche(t->edtRntrcManifesto, "12345678");
        ASSERT_TRUE(walk::escolhe(t->cbxTipoEmitente, "Prestação"));
        walk::preenche(t->edtCategoriaPedido, "1");
        if (!serie) return;
        walk::Modal escolhaEmpresa([](QWidget* w) { confirma(w); });
        walk::clica(t->B_IncluiSerieEmpresa);
        ASSERT_TRUE(escolhaEmpresa.viu());
        ASSERT_FALSE(t->Q_SerieEmpresa.IsEmpty());
        walk::clica(t->cxGridSerieEmpresa);
        t->cxGridSerieEmpresa->setCurrentIndex(t->cxGridSerieEmpresa->model()->index(0, 2));
        QTest::keyClicks(walk::foco(), "7");
        walk::enter();
    }
    std::unique_ptr<TF_PesquisaGlobal5> pesquisa;
};

// The save finds a new carrier's MDF-e series by the carrier's key, writes it with the carrier in
// one transaction, and nothing stays written for the key when the save is refused.
TEST_F(TransportadoraNova, ANewCarrierWithTheManifestOnIsSavedWithItsSeries) {
    Janela j(1010);
    preencheManifesto(j, true);
    EXPECT_EQ(outra("SELECT COUNT(*) FROM MERIX_VEN.TRANSPORTADORA_CTE WHERE SEQUENCIAL_TRANSPORTADORA = 1010"), "0")
        << "a new carrier's series waits for the carrier";
    ui::Messages::clearLog();
    walk::clica(j.t->B_Grava);
    EXPECT_EQ(ultimaMensagem(), "");
    EXPECT_EQ(outra("SELECT MDFE_GERAR || '/' || RNTRC || '/' || TIPO_EMITENTE || '/' || SEQUENCIAL_CATEGORIA_PEDIDO "
                    "FROM MERIX_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = 1010"),
              "1/12345678/1/1");
    EXPECT_EQ(outra("SELECT SERIE_MDFE FROM MERIX_VEN.TRANSPORTADORA_CTE WHERE SEQUENCIAL_TRANSPORTADORA = 1010"), "7");
}

TEST_F(TransportadoraNova, WithoutASeriesTheNewCarrierIsRefusedAndNothingIsWritten) {
    Janela j(1010);
    preencheManifesto(j, false);
    ui::Messages::clearLog();
    walk::clica(j.t->B_Grava);
    EXPECT_EQ(ultimaMensagem(), "ATENÇÃO! É necessário informar o Número de Série na aba Manifesto de Documentos Fiscais!");
    EXPECT_EQ(outra("SELECT COUNT(*) FROM MERIX_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = 1010"), "0");
    EXPECT_EQ(j.t->QryTransportadora.State(), db::dsInsert);
    // The refusal focused the series grid; the clerk goes on elsewhere before the window goes.
    walk::clica(j.t->edtPlaca);
}

// "Não" drops the new carrier's MDF-e series, and the grid left as the window hides writes none.
TEST_F(TransportadoraNova, NoAtTheCloseLeavesNoSeriesBehind) {
    Janela j(1010);
    preencheManifesto(j, true);
    walk::clica(j.t->cxGridSerieEmpresa);
    ui::Messages::answer(ui::IDNO);
    bool pode = true;
    j.t->OnCloseQuery(pode);
    ASSERT_TRUE(pode);
    j.t->hide();
    QApplication::processEvents();
    EXPECT_EQ(outra("SELECT COUNT(*) FROM MERIX_VEN.TRANSPORTADORA_CTE WHERE SEQUENCIAL_TRANSPORTADORA = 1010"), "0");
    EXPECT_EQ(outra(kOrfas), "0");
}

// A stored carrier's MDF-e series typed and not written is dropped with "Não" too.
TEST_F(TransportadoraNova, NoDropsAStoredCarriersTypedSeries) {
    Janela j(1008);
    ASSERT_TRUE(walk::abreAba(j.t->PageControl1, "Manifesto de Documentos Fiscais"));
    walk::preenche(j.t->edtRntrcManifesto, "87654321");  // the carrier in edit: the close asks
    walk::clica(j.t->cxGridSerieEmpresa);
    j.t->cxGridSerieEmpresa->setCurrentIndex(j.t->cxGridSerieEmpresa->model()->index(0, 2));
    QTest::keyClicks(walk::foco(), "9");
    ui::Messages::answer(ui::IDNO);
    bool pode = true;
    j.t->OnCloseQuery(pode);
    ASSERT_TRUE(pode);
    j.t->hide();
    QApplication::processEvents();
    EXPECT_EQ(outra("SELECT SERIE_MDFE || '/' || (SELECT RNTRC FROM MERIX_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = 40) "
                    "FROM MERIX_VEN.TRANSPORTADORA_CTE WHERE SEQUENCIAL_TRANSPORTADORA_CTE = 1"),
              "1/" + valor("SELECT RNTRC FROM MERIX_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = 40"));
    EXPECT_NE(valor("SELECT RNTRC FROM MERIX_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = 40"), "87654321");
}

// Each list of the transport-document tab on a new carrier: the carrier is stored before the list's
// first row, so the row is never under a key with no carrier, "Não" included.
TEST_F(TransportadoraNova, ANewCarriersListRowsAreWrittenAfterTheCarrier) {
    struct Caso {
        const char* nome;
        bool conhecimento;  // the list works only with the transport document on
        std::function<QWidget*(TF_Entidade2_Transportadora*)> botao;
        std::function<void(QWidget*)> preenche;  // the sub-window's fields
        const char* conta;
    };
    const Caso casos[] = {
        {"CND", false, [](TF_Entidade2_Transportadora* t) { return t->btnIncluirCND; },
         [](QWidget* w) {
             auto* s = qobject_cast<TF_Entidade2_Transportadora_CND*>(w);
             ASSERT_NE(s, nullptr);
             walk::preenche(s->edtNome, "CND-9");
             walk::preenche(s->edtProtocolo, "P-9");
             walk::clica(s->B_Grava);
         },
         "SELECT COUNT(*) FROM MERIX_VEN.TRANSPORTADORA_CND WHERE SEQUENCIAL_TRANSPORTADORA = 1010 AND NUMERO = 'CND-9'"},
        {"seguro", true, [](TF_Entidade2_Transportadora* t) { return t->btnIncluirSeguro; },
         [](QWidget* w) {
             auto* s = qobject_cast<TF_Entidade2_Transportadora_Seguro*>(w);
             ASSERT_NE(s, nullptr);
             walk::preenche(s->edtSeguradora, "1");
             walk::preenche(s->edtApolice, "AP-9");
             walk::clica(s->B_Grava);
         },
         "SELECT COUNT(*) FROM MERIX_VEN.TRANSPORTADORA_SEGURO WHERE SEQUENCIAL_TRANSPORTADORA = 1010 AND NUMERO_APOLICE = 'AP-9'"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        {
            Janela j(1010);
            TF_Entidade2_Transportadora* t = j.t;
            ASSERT_TRUE(walk::abreAba(t->PageControl1, "Conhecimento de Transporte"));
            if (c.conhecimento) {
                walk::marca(t->chkGerarConhecimentoTransporte);
                walk::preenche(t->edtSerie, "5");
                walk::preenche(t->edtSituacaoTributariaPisCofins, "01");
            }
            ASSERT_TRUE(walk::abreAba(t->PageControl4, c.conhecimento ? "Seguro" : "CND"));
            walk::Modal sub([&](QWidget* w) { c.preenche(w); });
            walk::clica(c.botao(t));
            EXPECT_TRUE(sub.viu()) << ultimaMensagem() << " " << c.botao(t)->isEnabled();
            EXPECT_EQ(outra(c.conta), "1");
            EXPECT_EQ(outra("SELECT COUNT(*) FROM MERIX_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = 1010"), "1");
            ui::Messages::answer(ui::IDNO);
            bool pode = true;
            t->OnCloseQuery(pode);
            EXPECT_TRUE(pode);
        }
        EXPECT_EQ(outra(kOrfas), "0");
        conn->exec("DELETE FROM MERIX_VEN.TRANSPORTADORA_CND WHERE SEQUENCIAL_TRANSPORTADORA = 1010");
        conn->exec("DELETE FROM MERIX_VEN.TRANSPORTADORA_SEGURO WHERE SEQUENCIAL_TRANSPORTADORA = 1010");
        conn->exec("DELETE FROM MERIX_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = 1010 AND ID_TIPO_ENTIDADE = 4");
        conn->exec("DELETE FROM MERIX_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = 1010");
    }
}

// The carrier row deleted at another workstation: the save says the record changed, not that a
// series is missing (its series rows are still there under its key).
TEST_F(TransportadoraNova, ACarrierDeletedElsewhereIsToldAsAChangedRecord) {
    Janela j(1008);
    walk::preenche(j.t->edtPlaca, "XYZ9A99");
    walk::outraEstacao(path())->exec("DELETE FROM MERIX_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = 40");
    ui::Messages::clearLog();
    std::string texto;
    try {
        j.t->B_GravaClick();
    } catch (const std::exception& e) {
        texto = e.what();
    }
    EXPECT_NE(texto.find(db::kRecordChangedText), std::string::npos) << texto;
    EXPECT_EQ(ultimaMensagem(), "");
    EXPECT_EQ(j.t->QryTransportadora.State(), db::dsEdit);
}

}  // namespace

namespace {
// A new carrier's first change may be its plate: typed into the empty window, it is the row's.
// (The first key starts the row, and the masked edit shown again puts the cursor past its end.)
TEST_F(TransportadoraNova, TheFirstTypingOfANewCarrierIsKept) {
    Janela j(1010);
    walk::preenche(j.t->edtPlaca, "ACO2B22");
    EXPECT_EQ(j.t->QryTransportadora.State(), db::dsInsert);
    EXPECT_EQ(j.f("PLACA_VEICULO").AsString(), "ACO 2B22");
}
}  // namespace
