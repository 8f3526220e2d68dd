// Sweeps over every page of every window that erptelas pictures, on a fresh demo database with
// the built libraries: the same walk (tools/telas/Percurso.h), each sweep one test whose table is
// the pages the walk met, a row failing with the page's name.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <map>
#include <memory>

#include "erpdb/Erpdb.h"
#include "host/Host.h"
#include "host/erphost/Idioma.h"
#include "host/tests/HostPrintFixture.h"
#include "platform/ui/NumEdit.h"
#include "tools/telas/Percurso.h"

namespace {

// What one page showed: the faults a sweep found there, one line each.
using Tabela = std::map<std::string, std::vector<std::string>>;

// What one walk met: its pages, what it could not do, and the exports that showed no window.
struct Percorrido {
    std::vector<std::string> paginas;
    std::vector<std::string> falhas;
    int semJanela = 0;
};

// English words of the engine's and the toolkit's own errors.
const QRegularExpression& ingles() {
    static const QRegularExpression r(
        QStringLiteral("\\b(the|not|found|invalid|field|record|error|cannot|failed|table|column|dataset|operation|"
                       "allowed|null|value|missing|unknown|no such)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return r;
}

// A column's raw name, an Oracle code, a component's or a class's name.
const QRegularExpression& interno() {
    static const QRegularExpression r(QStringLiteral(
        "\\b[A-Z][A-Z0-9]*_[A-Z0-9_]+\\b|ORA-\\d+|\\b(Q|TF|F|B|DS)_\\w+|\\b(qry|ds|btn|dbe|cds|sb|cb|edt)[A-Z]\\w*|::"));
    return r;
}

bool paraOBalconista(const QString& s) { return !ingles().match(s).hasMatch() && !interno().match(s).hasMatch(); }

// The sweeps that only look at a page (captions, look-up lists, grid headings, messages) share
// one walk per process: none of them changes a window, so each sees what it would see alone.
struct Leitura {
    Percorrido percurso;
    Tabela rotulos, listas, cabecalhos, mensagens;
};

class VarreduraTest : public hostprint::DemoDatabaseTest {
protected:
    VarreduraTest() : DemoDatabaseTest("erp_varredura_") {}

    static void SetUpTestSuite() {
        // The clerks' screen, as erptelas has it: the layouts and the label positions depend on it.
        static QTemporaryDir tela;
        const std::string config = tela.filePath("screen.json").toStdString();
        std::ofstream(config) << "{\"screens\": [{\"name\": \"varredura\", \"x\": 0, \"y\": 0, \"width\": "
                              << telas::kScreenWidth << ", \"height\": " << telas::kScreenHeight
                              << ", \"logicalDpi\": 96, \"dpr\": 1}]}\n";
        ::setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).c_str(), 1);
        static int argc = 1;
        static char arg0[] = "erptelas_tests";
        static char* argv[] = {arg0, nullptr};
        if (!QApplication::instance()) host::carregaPortugues(*new QApplication(argc, argv));
    }

    // Logs in as the demo's ANA (company 2, as erptelas does) and walks every window, `naPagina`
    // run at each page.
    Percorrido percorre(std::function<void(const telas::Vista&)> naPagina,
                        std::function<void(const telas::Mensagem&)> naMensagem = {}) {
        host::Host& h = hostprint::sharedHost();
        h.login({path, hostprint::kUser, hostprint::kPassword, 1, 2});
        for (const char* lib : {"ledgerpatch", "orderpatch", "stockpatch"}) h.handOver(h.load(lib));
        ui::Messages::unscript();  // the libraries' boxes are real ones, closed by the walk
        Percorrido r;
        telas::Percurso p;
        p.aoVer = [&](const telas::Vista& v) {
            r.paginas.push_back(v.nome.toStdString());
            if (naPagina) naPagina(v);
        };
        p.aoMensagem = naMensagem;
        p.aoFalhar = [&](const std::string& s) { r.falhas.push_back(s); };
        r.semJanela = p.percorre(h);
        return r;
    }

    // The walk of the sweeps that only look, made by the first of them that runs in the process.
    const Leitura& leitura() {
        static std::unique_ptr<Leitura> feita;
        if (!feita) {
            auto l = std::make_unique<Leitura>();
            l->percurso = percorre(
                [&](const telas::Vista& v) {
                    const std::string pagina = v.nome.toStdString();
                    for (auto* regra : {&telas::rotulosSozinhos, &telas::rotulosRepetidos})
                        for (const std::string& f : (*regra)(v.janela)) l->rotulos[pagina].push_back(f);
                    for (const std::string& f : telas::listasDeConsulta(v.janela)) l->listas[pagina].push_back(f);
                    for (const std::string& f : telas::cabecalhosCrus(v.janela)) l->cabecalhos[pagina].push_back(f);
                },
                [&](const telas::Mensagem& m) {
                    if (!paraOBalconista(m.texto)) l->mensagens[m.janela.toStdString()].push_back("\"" + m.texto.toStdString() + "\"");
                });
            feita = std::move(l);
        }
        return *feita;
    }

    // Every export showed its window, and the walk reached the windows that hold the data of each
    // kind, so a sweep that finds nothing wrong looked at them.
    static void cobre(const Percorrido& r) {
        EXPECT_EQ(r.semJanela, 0) << ::testing::PrintToString(r.falhas);
        for (const char* prefixo : {"TF_Entidade2_Fornecedor-", "TF_Entidade2_Transportadora-", "TF_Entidade2_Cliente-",
                                    "TF_Entidade2_Representante-", "TF_Entidade2_Funcionario-Altera-",
                                    "TF_DigitacaoPedidoDetalhe-", "TF_ConsultaEstoqueVendas", "TF_CertificadoInspecao"}) {
            EXPECT_TRUE(std::any_of(r.paginas.begin(), r.paginas.end(),
                                    [&](const std::string& p) { return p.rfind(prefixo, 0) == 0; }))
                << "the walk never showed " << prefixo;
        }
    }

    static void semFalhas(const Tabela& t) {
        for (const auto& [pagina, falhas] : t)
            for (const std::string& f : falhas) ADD_FAILURE() << pagina << ": " << f;
    }
};

// Every caption stands beside its field and names only that one: no label left alone when its
// field is hidden or was never laid beside it, no caption given to two fields of one page.
TEST_F(VarreduraTest, CaptionsStandBesideTheirFieldsAndNameOneEach) {
    const Leitura& l = leitura();
    cobre(l.percurso);
    semFalhas(l.rotulos);
}

// Every look-up list whose source has rows shows them, and shows the stored row's text.
TEST_F(VarreduraTest, LookUpListsShowTheirRowsAndTheStoredRow) {
    const Leitura& l = leitura();
    cobre(l.percurso);
    semFalhas(l.listas);
}

// No visible grid column is headed by a raw field name.
TEST_F(VarreduraTest, GridColumnsAreHeadedByCaptions) {
    // The rule itself, on headings a window may have.
    struct Caso {
        const char* titulo;
        const char* campo;
        bool cru;
    } casos[] = {
        {"CODIGO_CLIENTE", "", true}, {"SELECAO", "SELECAO", true}, {"Seleção", "SELECAO", false},
        {"CNPJ", "CNPJ", false},      {"UF", "UF", false},          {"Código", "CODIGO", false},
        {"NOME", "", false},          {"DESCRICAO", "DESCRICAO", true},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(telas::nomeDeCampo(QString::fromUtf8(c.titulo), QString::fromUtf8(c.campo)), c.cru) << c.titulo;

    const Leitura& l = leitura();
    cobre(l.percurso);
    semFalhas(l.cabecalhos);
}

// A number edit refuses letters as they are typed and takes "1.500,75" as 1500,75 where it has
// the places for it (two decimals, four whole digits).
TEST_F(VarreduraTest, NumberEditsRefuseLettersAndTakeAGroupedNumber) {
    Tabela t;
    int editadas = 0;
    // Its own walk: what it types stays in the windows after it.
    cobre(percorre([&](const telas::Vista& v) {
        for (QLineEdit* e : v.janela->findChildren<QLineEdit*>()) {
            if (!e->inherits("ui::TNumEdit") || !e->isVisible() || !e->isEnabled() || e->isReadOnly()) continue;
            auto* n = static_cast<ui::TNumEdit*>(e);
            const std::string nome = e->objectName().toStdString();
            QApplication::setActiveWindow(v.janela);
            e->setFocus(Qt::TabFocusReason);
            QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(e, "abc");
            if (e->text().contains(QRegularExpression("[a-z]")))
                t[v.nome.toStdString()].push_back(nome + " took letters: \"" + e->text().toStdString() + "\"");
            const bool cabe = n->Decimals() >= 2 && (n->MaxIntegerDigits() < 0 || n->MaxIntegerDigits() >= 4);
            if (!cabe) continue;
            QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(e, "1.500,75");
            QString lido = e->text();
            lido.remove('.').replace(',', '.');
            bool ok = false;
            const double valor = lido.toDouble(&ok);
            if (!ok || valor != 1500.75)
                t[v.nome.toStdString()].push_back(nome + " took \"1.500,75\" as \"" + e->text().toStdString() + "\"");
            ++editadas;
        }
    }));
    EXPECT_GT(editadas, 0) << "no number edit with two decimals was met";
    semFalhas(t);
}

// Every message shown while the windows open is Portuguese and names neither a column nor an
// internal object.
TEST_F(VarreduraTest, MessagesAreForAClerk) {
    struct Caso {
        const char* texto;
        bool serve;
    } casos[] = {
        {"CEP não encontrado!", true},
        {"Dados alterados. Deseja gravar o registro?", true},
        {"Deseja incluir todos os materiais pertencentes a família BOVINOS RESFRIADOS ?", true},
        {"Erro ao abrir qryFornecedor", false},
        {"ORA-01722: invalid number", false},
        {"Field 'CODIGO_CLIENTE' not found", false},
        {"Informe o campo CODIGO_CONDICAO_PAGAMENTO", false},
        {"Q_Consulta: Operation not allowed on a unidirectional dataset", false},
    };
    for (const Caso& c : casos) EXPECT_EQ(paraOBalconista(QString::fromUtf8(c.texto)), c.serve) << c.texto;

    const Leitura& l = leitura();
    cobre(l.percurso);
    semFalhas(l.mensagens);
}

}  // namespace
