// Walks of the entity registration as a clerk does it: the entity list, its detail window and the
// supplier and carrier windows opened from the detail's kinds, driven only by clicks, keys and
// choices in lists and search windows; what each walk saved is read by another workstation.
#include <gtest/gtest.h>

#include <QApplication>
#include <QRadioButton>

#include <functional>
#include <memory>

#include "framework/C_PesquisaGlobal5.h"
#include "framework/tests/BasesFixture.h"
#include "framework/tests/Caminhada.h"
#include "ledgerpatch/JanelasTipos.h"
#include "ledgerpatch/entities/U_Entidade2.h"
#include "ledgerpatch/suppliers/U_Entidade2_Fornecedor.h"
#include "ledgerpatch/carriers/U_Entidade2_Transportadora.h"
#include "ledgerpatch/entities/tests/EntidadesFixture.h"

namespace {

// Runs `passos` once a modal window of class W is up (nested modals included); `viu` says so.
template <class W>
std::shared_ptr<bool> quandoJanela(std::function<void(W*)> passos) {
    // The flag is shared because the steps run later, when some click opens the window, and by
    // then this function has returned.
    auto viu = std::make_shared<bool>(false);
    quandoModal([passos, viu](QWidget* w) {
        *viu = true;
        // The cast cannot give null here: the filter passed below lets through only windows of
        // class W.
        passos(qobject_cast<W*>(w));
    },
                [](QWidget* w) { return qobject_cast<W*>(w) != nullptr; });
    return viu;
}

// Down the list's grid, as the clerk scrolls, to the entity with this code.
bool vaiPara(TF_Entidade2* lista, const std::string& codigo) {
    // The click gives the grid the focus, without which the keys below would go elsewhere.
    walk::clica(lista->ListaEntidades);
    // Starting from the first row makes the search independent of the row the list opened on.
    walk::tecla(Qt::Key_Home, Qt::ControlModifier);
    // The bound ends the walk when the code is not in the list, since Down on the last row would
    // otherwise repeat for ever. The row is compared before each step, so the first 200 rows are
    // covered.
    for (int guarda = 0; guarda < 200; ++guarda) {
        if (lista->qryEntidades.FieldByName("CODIGO_ENTIDADE").AsString() == codigo) return true;
        walk::tecla(Qt::Key_Down);
    }
    return false;
}

// The MDF-e switch of the carrier ticked and what it asks filled, a company chosen in the search
// and its series typed in the grid.
void manifesto(TF_Entidade2_Transportadora* t, const char* serie) {
    ASSERT_TRUE(walk::abreAba(t->PageControl1, "Manifesto de Documentos Fiscais"));
    // A carrier that already issues manifests keeps its stored answers and only gains a series.
    if (!t->cbxGerarManifesto->isChecked()) {
        walk::marca(t->cbxGerarManifesto);
        walk::preenche(t->edtRntrcManifesto, "12345678");
        ASSERT_TRUE(walk::escolhe(t->cbxTipoEmitente, "Prestação"));
        walk::preenche(t->edtCategoriaPedido, "1");
    }
    // The watcher has to be set before the click, because the click does not return until the
    // modal search is closed. No row is picked, so OK takes the one the search opened on.
    auto escolheu = quandoJanela<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5* p) { walk::clica(p->B_OK); });
    walk::clica(t->B_IncluiSerieEmpresa);
    ASSERT_TRUE(*escolheu);
    // RecNo counts from 1 and the grid's rows from 0: the third record is row 2.
    const int linha = t->Q_SerieEmpresa.RecNo() - 1;
    walk::clica(t->cxGridSerieEmpresa);
    t->cxGridSerieEmpresa->setCurrentIndex(t->cxGridSerieEmpresa->model()->index(linha, 2));
    // The keys go to whatever holds the focus after the cell was made current, not to the grid
    // itself.
    QTest::keyClicks(walk::foco(), serie);
    walk::enter();
}

// Holds what the walks need around the windows: scripted message boxes, the registered kind
// windows and a search window behind its global. TearDown undoes this before the base fixture
// ends.
class CaminhadasEntidades : public EntidadesBase {
protected:
    void SetUp() override {
        EntidadesBase::SetUp();
        ui::Messages::script();
        // A kind without a registered window cannot be chosen in the detail, so the walks through
        // carriers and suppliers depend on this.
        entidade::RegistraJanelasTipos();
        pesquisa = std::make_unique<TF_PesquisaGlobal5>();
        // The windows reach the search through this global, while the fixture keeps the ownership.
        F_PesquisaGlobal5 = pesquisa.get();
    }
    void TearDown() override {
        // The global is emptied before the window is destroyed, so it never points at a dead
        // object.
        F_PesquisaGlobal5 = nullptr;
        pesquisa.reset();
        ui::Messages::unscript();
        EntidadesBase::TearDown();
    }
    std::unique_ptr<TF_PesquisaGlobal5> pesquisa;
};

// One walk: where it starts, what the clerk does, and the single value a second connection must
// then read.
struct Caminhada {
    const char* nome;
    const char* entidade;  // the code gone to in the list; "" for "Novo"
    std::function<void(TF_Entidade2_Detalhe*)> detalhe;  // the steps on the detail window, which end it
    const char* sql;       // read back by another workstation
    const char* esperado;
};

// The kind `radio` chosen, its window opened with "Detalhe" and walked by `passos`, then the
// detail left with "Sair".
template <class W>
std::function<void(TF_Entidade2_Detalhe*)> tipo(QRadioButton* TF_Entidade2_Detalhe::*radio, std::function<void(W*)> passos) {
    // The returned function keeps copies of both arguments, since it is stored in the table and
    // runs long after this call.
    return [radio, passos](TF_Entidade2_Detalhe* d) {
        walk::marca(d->*radio);
        // Set before the click on the detail button, which blocks while the kind's window is open.
        // The steps and the save therefore run inside that click.
        auto viu = quandoJanela<W>([passos](W* w) {
            passos(w);
            walk::clica(w->B_Grava);
        });
        walk::clica(d->bbEditTipoEntidade);
        // This does not stop the walk on failure: the detail must still be left below, or the
        // click that opened it would not return.
        EXPECT_TRUE(*viu);
        walk::clica(d->B_Sair);
    };
}

// The walks share one database and run in table order. Entity 1010 is used twice, first becoming a
// carrier and then also a supplier.
TEST_F(CaminhadasEntidades, ANewAndAStoredRecordOfEachWindowAreTypedSavedAndReadBack) {
    const Caminhada caminhadas[] = {
        {"stored entity", "1001",
         [](TF_Entidade2_Detalhe* d) {
             walk::preenche(d->dbeNomeFantasia, "BOA CARNE CENTRO");
             walk::clica(d->B_Grava);
         },
         "SELECT FANTASIA FROM MERIX_VEN.ENTIDADE WHERE ID_ENTIDADE = 1001", "BOA CARNE CENTRO"},
        {"new entity, with its new carrier", "",
         [](TF_Entidade2_Detalhe* d) {
             // The ampersand marking the shortcut key is dropped for the comparison; text() gives
             // a copy, so the button keeps its label.
             for (QRadioButton* r : d->dbrgFormaJuridica->findChildren<QRadioButton*>())
                 if (r->text().remove('&') == QStringLiteral("Pessoa Física")) walk::marca(r);
             // The number must have valid check digits. For 314159265 the first weighted sum is
             // 189, which leaves 2 modulo 11 and gives 9; the second is 243, which leaves 1 and
             // gives 0. It is typed bare and read back as 314.159.265-90.
             walk::preenche(d->dbeCPF_CNPJ, "31415926590");
             walk::preenche(d->DBERG, "7654321");
             walk::preenche(d->dbeRazaoSocial, "JOAO DA SILVA FRETES");
             walk::preenche(d->dbeCEP, "90010150");
             walk::preenche(d->dbeEndereco, "RUA DOS ANDRADAS");
             walk::preenche(d->DBENUMERO, "100");
             walk::preenche(d->dbeBairro, "CENTRO");
             walk::preenche(d->dbeCidade, "PORTO ALEGRE");
             walk::preenche(d->dbeUF, "RS");
             // The helper only builds the steps, so they are called at once on this same window.
             // The new entity is not saved by its own button here: opening the kind's window saves
             // it.
             tipo<TF_Entidade2_Transportadora>(&TF_Entidade2_Detalhe::rbTransportadora, [](TF_Entidade2_Transportadora* t) {
                 // The plate after the first change: the first typing of a new carrier is lost today,
                 // which TheFirstTypingOfANewCarrierIsKept holds on its own.
                 manifesto(t, "5");
                 walk::preenche(t->edtPlaca, "BOI1D00");
             })(d);
         },
         "SELECT E.NOME || '/' || T.PLACA_VEICULO || '/' || TC.SERIE_MDFE FROM MERIX_VEN.ENTIDADE E, "
         "MERIX_VEN.TRANSPORTADORA T, MERIX_VEN.TRANSPORTADORA_CTE TC WHERE E.CPF_CNPJ = '314.159.265-90' "
         "AND T.ID_ENTIDADE = E.ID_ENTIDADE AND TC.SEQUENCIAL_TRANSPORTADORA = T.SEQUENCIAL_TRANSPORTADORA",
         "JOAO DA SILVA FRETES/BOI 1D00/5"},
        {"stored carrier", "1008",
         tipo<TF_Entidade2_Transportadora>(&TF_Entidade2_Detalhe::rbTransportadora,
                                           [](TF_Entidade2_Transportadora* t) {
                                               // The plate is typed as seven characters and read
                                               // back with a space after the letters, "IQR 4C32".
                                               walk::preenche(t->edtPlaca, "IQR4C32");
                                               // The read-back takes the highest series of the
                                               // carrier, because it may hold several; 8 has to be
                                               // that one.
                                               manifesto(t, "8");
                                           }),
         "SELECT T.PLACA_VEICULO || '/' || MAX(TC.SERIE_MDFE) FROM MERIX_VEN.TRANSPORTADORA T, MERIX_VEN.TRANSPORTADORA_CTE TC "
         "WHERE T.SEQUENCIAL_TRANSPORTADORA = 40 AND TC.SEQUENCIAL_TRANSPORTADORA = 40 GROUP BY T.PLACA_VEICULO",
         "IQR 4C32/8"},
        {"new carrier", "1010",
         tipo<TF_Entidade2_Transportadora>(&TF_Entidade2_Detalhe::rbTransportadora,
                                           [](TF_Entidade2_Transportadora* t) {
                                               // The manifest comes before the plate, in the same
                                               // order as for the new carrier above.
                                               manifesto(t, "3");
                                               walk::preenche(t->edtPlaca, "ACO2B22");
                                           }),
         "SELECT T.PLACA_VEICULO || '/' || TC.SERIE_MDFE FROM MERIX_VEN.TRANSPORTADORA T, MERIX_VEN.TRANSPORTADORA_CTE TC "
         "WHERE T.ID_ENTIDADE = 1010 AND TC.SEQUENCIAL_TRANSPORTADORA = T.SEQUENCIAL_TRANSPORTADORA",
         "ACO 2B22/3"},
        {"stored supplier", "1004",
         tipo<TF_Entidade2_Fornecedor>(&TF_Entidade2_Detalhe::rbFornecedor,
                                       [](TF_Entidade2_Fornecedor* f) {
                                           walk::preenche(f->dbeNomeVendedor, "JOANA PRADO");
                                           // A failed assertion returns from these steps alone.
                                           // The caller still clicks the save button, so the modal
                                           // window is not left waiting.
                                           ASSERT_TRUE(walk::abreAba(f->PageControl1, "Recebimento"));
                                           // The choices are read back as codes: this one as 3,
                                           // and "Fabricante" below as 2, hence "JOANA PRADO/3/2".
                                           ASSERT_TRUE(walk::escolhe(f->cbFormaRecepcao, "Recepcionar com Etiqueta Própria manualmente"));
                                           ASSERT_TRUE(walk::abreAba(f->PageControl1, "Fiscal"));
                                           ASSERT_TRUE(walk::escolhe(f->cbNaturezaEstabelecimento, "Fabricante"));
                                       }),
         "SELECT NOME_VENDEDOR || '/' || FORMA_RECEPCAO_PROD_MAT || '/' || NATUREZA_ESTABELECIMENTO FROM MERIX_MAT.FORNECEDOR "
         "WHERE ID_ENTIDADE = 1004",
         "JOANA PRADO/3/2"},
        {"new supplier", "1010",
         tipo<TF_Entidade2_Fornecedor>(&TF_Entidade2_Detalhe::rbFornecedor,
                                       [](TF_Entidade2_Fornecedor* f) {
                                           walk::preenche(f->dbeNomeVendedor, "MARCOS LIMA");
                                           ASSERT_TRUE(walk::abreAba(f->PageControl1, "Recebimento"));
                                           // This choice is stored as 2 and "Distribuidor" below
                                           // as 1.
                                           ASSERT_TRUE(walk::escolhe(f->cbFormaRecepcao, "Recepcionar com Etiqueta Própria e completar"));
                                           ASSERT_TRUE(walk::abreAba(f->PageControl1, "Fiscal"));
                                           ASSERT_TRUE(walk::escolhe(f->cbNaturezaEstabelecimento, "Distribuidor"));
                                       }),
         "SELECT NOME_VENDEDOR || '/' || FORMA_RECEPCAO_PROD_MAT || '/' || NATUREZA_ESTABELECIMENTO FROM MERIX_MAT.FORNECEDOR "
         "WHERE ID_ENTIDADE = 1010",
         "MARCOS LIMA/2/1"},
    };
    for (const Caminhada& c : caminhadas) {
        SCOPED_TRACE(c.nome);
        // The log is printed when a walk fails, so it must hold this walk's messages alone.
        ui::Messages::clearLog();
        auto* lista = new TF_Entidade2();
        F_Entidade2 = lista;
        lista->Show();
        QApplication::processEvents();
        // The reference to the walk stays valid, since the click below returns only after the
        // detail window has closed.
        auto viu = quandoJanela<TF_Entidade2_Detalhe>([&c](TF_Entidade2_Detalhe* d) { c.detalhe(d); });
        if (*c.entidade) {
            ASSERT_TRUE(vaiPara(lista, c.entidade));
            walk::clica(lista->B_Altera);
        } else {
            walk::clica(lista->B_Novo);
        }
        EXPECT_TRUE(*viu);
        // Cleared before the list is freed, so that the global does not outlive it.
        F_Entidade2 = nullptr;
        lista->Free();
        std::string mensagens;
        for (const auto& m : ui::Messages::log()) mensagens += m.text + " | ";
        // The value is read over a second connection, so work left uncommitted by the windows
        // would fail here. The messages shown during the walk are added to explain a mismatch.
        EXPECT_EQ(walk::le(walk::outraEstacao(path()), c.sql).asString(), c.esperado) << mensagens;
    }
}

}  // namespace
