// The cattle rancher's signature cards and documents over the demo's rancher 1006: a new card
// supersedes the current one in one transaction with its file, a failed one leaves nothing; the
// document rules by kind; integrated documents only marked; the compliance service's return file
// opened only after a complete, trusted download.
#include <gtest/gtest.h>

#include <QApplication>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "framework/U_MERIX_Exportacao.h"
#include "framework/tests/ModalHelpers.h"
#include "ledgerpatch/entities/tests/EntidadesFixture.h"
#include "ledgerpatch/staff/U_Entidade2_Pecuarista.h"
#include "ledgerpatch/staff/U_EntidadePecuaristaDocumentos.h"
#include "platform/db/OraError.h"
#include "platform/net/tests/LocalServer.h"
#include "platform/ui/Dispatch.h"

namespace {

namespace fs = std::filesystem;
using D = TF_Entidade2_Detalhe;

// Each test starts with an open window on rancher 1006, a private folder for the files it offers,
// and an opener that records contents in `abertos` instead of starting a viewer. Tests drive the
// window's own handlers through `acao` and then read the tables, so they check both what the clerk
// sees and what was stored.
class PecuaristaDocumentos : public EntidadesBase {
protected:
    void SetUp() override {
        EntidadesBase::SetUp();
        // The process id in the name keeps test processes running at the same time out of each
        // other's folder. Tests within one process reuse the name after TearDown has removed the
        // folder.
        pasta_ = fs::temp_directory_path() / ("erp_pecuarista_" + std::to_string(::getpid()));
        fs::create_directories(pasta_);
        // The bytes are read while the call is running, so a test can compare them even if the
        // file is gone afterwards. Binary mode matters: the contents may hold zero bytes and bytes
        // above 127.
        fw::setAbridorArquivos([this](const std::string& arquivo) {
            std::ifstream in(arquivo, std::ios::binary);
            abertos.push_back(std::string(std::istreambuf_iterator<char>(in), {}));
            return true;
        });
        // The detail object is made before the window and reset only after the window is freed, so
        // it exists for the window's whole life. Keep that order in both places.
        detalhe_ = std::make_unique<Detalhe>(1006, false);
        F_Entidade2_Pecuarista = new TF_Entidade2_Pecuarista();
        w = F_Entidade2_Pecuarista;
        w->Show();
        QApplication::processEvents();
        fw::ConstroiPaginas(w);  // the pages a clerk's visits would make
    }
    void TearDown() override {
        // A fatal assertion can leave a row half edited. Cancel drops that row and CancelUpdates
        // the changes still waiting, both before the window that owns the query is freed.
        db::Query& q = w->Q_Pecuarista;
        if (q.State() == db::dsEdit || q.State() == db::dsInsert) q.Cancel();
        q.CancelUpdates();
        w->Free();
        detalhe_.reset();
        // The opener captured `this`, so it must not stay registered once the fixture is
        // destroyed.
        fw::setAbridorArquivos(nullptr);
        std::error_code ec;
        // With an error code passed in, a failed removal does not throw, so the base TearDown
        // still runs.
        fs::remove_all(pasta_, ec);
        EntidadesBase::TearDown();
    }
    std::string arquivo(const std::string& nome, const std::string& conteudo) {
        const fs::path p = pasta_ / nome;
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // the path is handed to code that reads the file.
        std::ofstream(p, std::ios::binary) << conteudo;
        return p.string();
    }
    // Gives the first column of the first row, or an empty value when there is no row. The
    // connection is a parameter so that a test can read through a second session as well as
    // through `conn`.
    static db::Value lido(db::Connection& c, const std::string& sql) {
        auto cur = c.execute(sql);
        return cur->next() ? cur->value(0) : db::Value();
    }
    std::string pecuarista() { return valor("SELECT ID_PECUARISTA FROM MERIX_PEC.PECUARISTA WHERE ID_ENTIDADE = 1006"); }
    // The result is what dispatch reports: the tests expect true for an action that went through
    // and false for one that ended in an error.
    bool acao(const std::function<void()>& f) { return ui::dispatch(f, w); }
    fs::path pasta_;
    std::vector<std::string> abertos;
    std::unique_ptr<Detalhe> detalhe_;
    TF_Entidade2_Pecuarista* w = nullptr;
};

TEST_F(PecuaristaDocumentos, ANewCardSupersedesTheCurrentOneAndKeepsItsFileForAnotherWorkstation) {
    ASSERT_EQ(w->Q_CartaoAssinatura.RecordCount(), 2);
    // The length is given because the text holds a zero byte: built from the bare literal it would
    // stop at "cart", 4 bytes instead of 7, and a file cut short would go unnoticed.
    const std::string bytes("cart\0o\xff", 7);
    ui::Messages::file(arquivo("cartao_2025.pdf", bytes));
    ASSERT_TRUE(acao([&] { w->btnIncluirCartaoAssinaturaClick(); })) << ultimaMensagem();
    EXPECT_EQ(w->Q_CartaoAssinatura.RecordCount(), 3);
    // Reading as another user in a separate session shows that the card was really committed and
    // is not just present in the window's own query.
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    const std::string filtro = " FROM MERIX_PEC.PECUARISTA_ASSINATURA WHERE ID_PECUARISTA = " + pecuarista();
    // An empty DATA_VIGENCIA marks the current card. There must be exactly one: the new card has
    // none and the previous one, checked below, has received its date.
    EXPECT_EQ(lido(*outra, "SELECT COUNT(*)" + filtro + " AND DATA_VIGENCIA IS NULL").asString(), "1");
    EXPECT_EQ(lido(*outra, "SELECT CARTAO_ASSINATURA_NOME || '/' || USUARIO" + filtro + " AND DATA_VIGENCIA IS NULL").asString(),
              "cartao_2025.pdf/ANA");  // the connected user
    EXPECT_EQ(lido(*outra, "SELECT COUNT(*)" + filtro + " AND CARTAO_ASSINATURA_NOME = 'cartao_atual.txt' "
                                "AND DATA_VIGENCIA IS NOT NULL").asString(),
              "1");
    // The newest card opens with the stored bytes.
    w->Q_CartaoAssinatura.Last();
    ASSERT_TRUE(acao([&] { w->btnArquivoClick(); }));
    ASSERT_EQ(abertos.size(), 1u);
    EXPECT_EQ(abertos[0], bytes);
}

TEST_F(PecuaristaDocumentos, AFailedCardLeavesNoRowAndTheCurrentCardCurrent) {
    // Another workstation takes the key the next card would draw.
    conn->exec("INSERT INTO MERIX_PEC.PECUARISTA_ASSINATURA (ID_PECUARISTA_ASSINATURA, ID_PECUARISTA, USUARIO) "
               "SELECT MERIX_PEC.SQ_PECUARISTA_ASSINATURA.NEXTVAL + 1, ID_PECUARISTA, 'BRUNO' FROM MERIX_PEC.PECUARISTA "
               "WHERE ID_ENTIDADE = 1006");
    ui::Messages::clearLog();
    ui::Messages::file(arquivo("novo.txt", "x"));
    acao([&] { w->btnIncluirCartaoAssinaturaClick(); });
    EXPECT_EQ(ultimaMensagem().rfind("Problemas ao Incluir o Cartão de Assinatura \r", 0), 0u) << ultimaMensagem();
    // The table holds BRUNO's row as well by now, but the list was read before that row was added,
    // so its two original cards are expected.
    EXPECT_EQ(w->Q_CartaoAssinatura.RecordCount(), 2) << "the refused card is not listed";
    EXPECT_FALSE(w->Q_CartaoAssinatura.UpdatesPending());
    // BRUNO's row also has an empty DATA_VIGENCIA, so the user is needed in the filter to find the
    // demo's own current card.
    EXPECT_EQ(valor("SELECT CARTAO_ASSINATURA_NOME FROM MERIX_PEC.PECUARISTA_ASSINATURA WHERE DATA_VIGENCIA IS NULL "
                    "AND USUARIO = 'MERIX'"),
              "cartao_atual.txt");
}

TEST_F(PecuaristaDocumentos, ACardWithoutAFileOrWithAProgramsNameOpensNothing) {
    // The two cards take one case each: the current one gets a name with a folder path and a
    // script's extension, the older one loses its name. The query is then reopened because it
    // still holds the rows as read before.
    conn->exec("UPDATE MERIX_PEC.PECUARISTA_ASSINATURA SET CARTAO_ASSINATURA_NOME = '../../x.sh' "
               "WHERE CARTAO_ASSINATURA_NOME = 'cartao_atual.txt'");
    conn->exec("UPDATE MERIX_PEC.PECUARISTA_ASSINATURA SET CARTAO_ASSINATURA_NOME = NULL "
               "WHERE CARTAO_ASSINATURA_NOME = 'cartao_2023.txt'");
    w->Q_CartaoAssinatura.Close();
    w->Q_CartaoAssinatura.Open();
    w->Q_CartaoAssinatura.First();
    ui::Messages::clearLog();
    acao([&] { w->btnArquivoClick(); });
    EXPECT_EQ(ultimaMensagem(), "Cartão de Assinatura não anexado! Verifique.");
    w->Q_CartaoAssinatura.Last();
    std::string erro;
    // The error window comes up inside the action, so whatever closes it and keeps its text has to
    // be in place before the click.
    fechaErro(erro);
    EXPECT_FALSE(acao([&] { w->btnArquivoClick(); }));
    EXPECT_EQ(erro.rfind("Erro ao Abrir o Cartão de Assinatura!", 0), 0u) << erro;
    EXPECT_TRUE(abertos.empty());
}

TEST_F(PecuaristaDocumentos, EachKindOfDocumentNeedsItsDates) {
    struct Caso {
        int tipo;
        const char* validade;
        const char* emissao;  // relative to today, as SQL
        const char* resultado;
        const char* mensagem;  // nullptr: stored
    };
    // The cases share one table and stored rows stay, so order counts. The certificate dated three
    // days ago is first refused for lack of a result, which leaves that date free for the last
    // case to be stored.
    const Caso casos[] = {
        {3, nullptr, nullptr, nullptr, nullptr},
        {2, nullptr, nullptr, nullptr, "Informe a Data de Validade! "},
        {4, nullptr, nullptr, nullptr, "Informe a Data de Validade! "},
        {4, "31/12/2030", nullptr, nullptr, nullptr},
        {2, "31/12/2030", nullptr, nullptr, nullptr},
        // The zero date is no validity.
        {2, "30/12/1899", nullptr, nullptr, "Informe a Data de Validade! "},
        {1, nullptr, nullptr, "1", "Informe a Data de Emissão Certidão! "},
        {1, nullptr, "TRUNC(SYSDATE) - 3", nullptr, "Informe o Resultado! "},
        // The demo's certificate was issued ten days ago: another one that day, at another hour.
        {1, nullptr, "TRUNC(SYSDATE) - 10 + 0.5", "2",
         "Não é possível inserir este documento, pois já existe outro documento com a mesma data de emissão certidão! "},
        {1, nullptr, "TRUNC(SYSDATE) - 3", "2", nullptr},
    };
    db::Query& q = w->Q_Documentos;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.tipo) + " " + (c.mensagem ? c.mensagem : "ok"));
        const std::string antes = valor("SELECT COUNT(*) FROM MERIX_PEC.PECUARISTA_DOCUMENTOS");
        ui::Messages::clearLog();
        q.Append();
        q.FieldByName("DESCRICAO").AsString("DOC");
        q.FieldByName("TIPO").AsInteger(c.tipo);
        if (c.validade) q.FieldByName("DATA_VALIDADE").AsString(c.validade);
        // The server works out the date, so it agrees with the server's clock, and it is passed on
        // as a value rather than text, which keeps the hour.
        if (c.emissao) q.FieldByName("DATA_EMISSAO_CERTIDAO").AsVariant(lido(*conn, std::string("SELECT ") + c.emissao + " FROM DUAL"));
        if (c.resultado) q.FieldByName("RESULTADO").AsString(c.resultado);
        const bool gravou = acao([&] { q.Post(); });
        EXPECT_EQ(gravou, c.mensagem == nullptr);
        EXPECT_EQ(ultimaMensagem(), c.mensagem ? c.mensagem : "");
        EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_PEC.PECUARISTA_DOCUMENTOS"), gravou ? std::to_string(std::stoi(antes) + 1) : antes);
        // A refused Post leaves the query inserting. The row is dropped here so that the next case
        // appends to a clean state.
        if (q.State() == db::dsInsert) q.Cancel();
    }
}

TEST_F(PecuaristaDocumentos, AnIntegratedDocumentIsOnlyMarkedAndCannotBeChanged) {
    db::Query& q = w->Q_Documentos;
    ASSERT_EQ(q.RecordCount(), 3);
    ASSERT_TRUE(q.Locate("DESCRICAO", db::Value(std::string("CAR DA FAZENDA")), {}));
    ui::Messages::clearLog();
    acao([&] { w->btnAlterarDocumentosClick(); });
    EXPECT_EQ(ultimaMensagem(), "Já foi integrado a NicePlanet");
    ui::Messages::answer(ui::IDYES);
    ASSERT_TRUE(acao([&] { w->btnExcluirDocumentoClick(); }));
    // The integrated row stays in the table with its mark, while the other document below is
    // really deleted. Both leave the list, which goes from 3 rows to 1.
    EXPECT_EQ(valor("SELECT EXCLUIDO FROM MERIX_PEC.PECUARISTA_DOCUMENTOS WHERE DESCRICAO = 'CAR DA FAZENDA'"), "1");
    ASSERT_TRUE(q.Locate("DESCRICAO", db::Value(std::string("DECLARACAO DE REBANHO")), {}));
    ui::Messages::answer(ui::IDYES);
    ASSERT_TRUE(acao([&] { w->btnExcluirDocumentoClick(); }));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_PEC.PECUARISTA_DOCUMENTOS WHERE DESCRICAO = 'DECLARACAO DE REBANHO'"), "0");
    EXPECT_EQ(q.RecordCount(), 1);
}

TEST_F(PecuaristaDocumentos, ADocumentIsChangedInItsWindowAndAFileAttachedToItsRow) {
    db::Query& q = w->Q_Documentos;
    ASSERT_TRUE(q.Locate("DESCRICAO", db::Value(std::string("DECLARACAO DE REBANHO")), {}));
    // The key is taken now because the description, by which the row was located, is about to
    // change.
    const std::string id = q.FieldByName("ID_PECUARISTA_DOCUMENTOS").AsString();
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    bool abriu = false;
    // The click does not return until the modal window closes, so the work inside it is registered
    // beforehand. `abriu` proves that it ran; otherwise its expectations would be skipped
    // silently.
    modal::Watch m([&](QWidget*) {
        TF_EntidadePecuaristaDocumentos& d = *F_EntidadePecuaristaDocumentos;
        abriu = true;
        EXPECT_EQ(d.Caption(), "Documentos Pecuarista");
        EXPECT_GE(d.Q_Tipo.RecordCount(), 4);
        ui::Messages::file(arquivo("declaracao.pdf", "%PDF-1"));
        EXPECT_TRUE(ui::dispatch([&] { d.btnArquivoClick(); }, &d));
        q.FieldByName("DESCRICAO").AsString("DECLARACAO 2025");
        d.B_Grava->Click();
    });
    acao([&] { w->btnAlterarDocumentosClick(); });
    ASSERT_TRUE(abriu);
    EXPECT_EQ(lido(*outra, "SELECT DESCRICAO || '/' || NOME_ARQUIVO FROM MERIX_PEC.PECUARISTA_DOCUMENTOS "
                                "WHERE ID_PECUARISTA_DOCUMENTOS = " + id).asString(),
              "DECLARACAO 2025/declaracao.pdf");
    // "%PDF-1" is 6 bytes long, so the content was stored along with the name.
    EXPECT_EQ(valor("SELECT LENGTH(ARQUIVO) FROM MERIX_PEC.PECUARISTA_DOCUMENTOS WHERE ID_PECUARISTA_DOCUMENTOS = " + id), "6");
}

TEST_F(PecuaristaDocumentos, TheReturnFileOpensOnlyAfterACompleteTrustedDownload) {
    // The short limit lets the silent server's case end quickly. The member is static and outlives
    // this window, which is why the last line puts 30000 back.
    TF_Entidade2_Pecuarista::TempoLimiteRetorno = 300;
    struct Caso {
        const char* nome;
        nettest::Answer resposta;
        bool tls;
        bool abre;
    };
    nettest::Answer ok;
    ok.body = "%PDF-retorno";
    nettest::Answer naoAchou;
    naoAchou.status = 404;
    naoAchou.reason = "Not Found";
    nettest::Answer calado;
    calado.silent = true;
    // The last case sends the same good answer as the first and differs only in its self-signed
    // certificate, so nothing else can account for the refusal.
    const Caso casos[] = {
        {"completo", ok, false, true},
        {"404", naoAchou, false, false},
        {"sem resposta", calado, false, false},
        {"certificado sem confiança", ok, true, false},
    };
    db::Query& q = w->Q_Documentos;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        abertos.clear();
        nettest::LocalServer servidor([&](const nettest::Received&) { return c.resposta; },
                                      c.tls ? nettest::MakeSelfSigned() : nullptr);
        conn->exec("UPDATE MERIX_PEC.PECUARISTA_DOCUMENTOS SET URL_RETORNO_NICEPLANET = '" +
                   servidor.url(QStringLiteral("/retorno/77120.pdf")).toString().toStdString() +
                   "' WHERE DESCRICAO = 'CAR DA FAZENDA'");
        // The address is known only once the case's server exists. It is written to the row, and
        // reopening the query makes the window see it.
        q.Close();
        q.Open();
        ASSERT_TRUE(q.Locate("DESCRICAO", db::Value(std::string("CAR DA FAZENDA")), {}));
        acao([&] { w->grdDocumentosDBTableView1Column5PropertiesChange(); });
        // Fatal on purpose: the line below indexes the first entry, which must exist.
        ASSERT_EQ(abertos.size(), c.abre ? 1u : 0u);
        if (c.abre) {
            EXPECT_EQ(abertos[0], "%PDF-retorno");
        }
    }
    // An address of another kind is not fetched.
    conn->exec("UPDATE MERIX_PEC.PECUARISTA_DOCUMENTOS SET URL_RETORNO_NICEPLANET = 'file:///etc/passwd' "
               "WHERE DESCRICAO = 'CAR DA FAZENDA'");
    q.Close();
    q.Open();
    ASSERT_TRUE(q.Locate("DESCRICAO", db::Value(std::string("CAR DA FAZENDA")), {}));
    abertos.clear();
    acao([&] { w->grdDocumentosDBTableView1Column5PropertiesChange(); });
    EXPECT_TRUE(abertos.empty());
    TF_Entidade2_Pecuarista::TempoLimiteRetorno = 30000;
}

}  // namespace
