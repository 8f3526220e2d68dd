// The client's occurrence and attachment windows: defaults and display copies of a new
// occurrence, Sefaz occurrences protected, files stored before and read back byte for byte into
// the private folder, saves checked against a second workstation.
#include <sys/stat.h>

#include <QApplication>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "framework/U_MERIX.h"
#include "framework/U_MERIX_Exportacao.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente_Anexo.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente_Anexo_Detalhe.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente_Detalhe_Historico_Ocorrencia.h"
#include "ledgerpatch/entities/tests/EntidadesFixture.h"
#include "platform/db/OraError.h"

namespace fs = std::filesystem;
using ocorrencia_cliente::Acao;

namespace {

constexpr double kCliente = 501;

// Bytes no text reading would keep: a zero, a lone high byte, a CR LF pair.
const db::Blob kBinario = {'%', 'P', 'D', 'F', 0x00, 0xFF, 0x80, '\r', '\n', 0x00, 'x'};

std::string leArquivo(const std::string& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

}  // namespace

class ClienteDialogos : public EntidadesBase {
protected:
    void SetUp() override {
        EntidadesBase::SetUp();
        pasta_ = fs::temp_directory_path() / ("erp_anexos_" + std::to_string(::getpid()));
        fs::create_directories(pasta_);
        fw::setAbridorArquivos([this](const std::string& arquivo) {
            abertos.push_back(arquivo);
            conteudos.push_back(leArquivo(arquivo));
            return true;
        });
        ocorrencia_cliente::PreparaOcorrencias(Q_Ocorrencia, Upd_Ocorrencia, [] { return kCliente; });
        Q_Ocorrencia.ParamByName("CODIGO_CLIENTE").AsFloat(kCliente);
    }
    void TearDown() override {
        Q_Ocorrencia.Close();
        outra_.reset();
        fw::setAbridorArquivos(nullptr);
        std::error_code ec;
        fs::remove_all(pasta_, ec);
        EntidadesBase::TearDown();
    }
    // A file on disk with `conteudo`, for the file dialog to give.
    std::string arquivoEmDisco(const std::string& nome, const db::Blob& conteudo) {
        const fs::path p = pasta_ / nome;
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(conteudo.data()), conteudo.size());
        return p.string();
    }
    void ocorrencia(int seq, const char* tipo, const char* historico) {
        conn->exec("INSERT INTO MERIX_FIN.OCORRENCIA_CLIENTE (SEQUENCIAL_OCORRENCIA_CLIENTE, CODIGO_CLIENTE, DATA,"
                   " TIPO_CONSULTA, TIPO_OCORRENCIA, HISTORICO) VALUES (" +
                   std::to_string(seq) + ", 501, SYSDATE - " + std::to_string(seq) + ", '" + tipo + "', 0, '" +
                   historico + "')");
    }
    // Read at a second workstation.
    std::string valor(const std::string& sql) {
        if (!outra_) outra_ = erpdb::open(path(), "BRUNO", "bruno2024demo");
        auto cur = outra_->execute(sql);
        return cur->next() && !cur->value(0).isNull() ? cur->value(0).asString() : std::string("<null>");
    }
    void posiciona(int seq) {
        if (!Q_Ocorrencia.Active()) Q_Ocorrencia.Open();
        ASSERT_TRUE(Q_Ocorrencia.Locate("SEQUENCIAL_OCORRENCIA_CLIENTE", db::Value(int64_t(seq))));
    }

    db::Query Q_Ocorrencia{"Data_Base"};
    db::UpdateSQL Upd_Ocorrencia;
    std::vector<std::string> abertos;
    std::vector<std::string> conteudos;
    fs::path pasta_;
    std::shared_ptr<db::Connection> outra_;
};

// A new occurrence takes the client, a key, the server's time and the kind "Outras"; the typed
// text and kind reach the table and the list's display copies at the save.
TEST_F(ClienteDialogos, NewOccurrenceGetsItsDefaultsAndIsStored) {
    Q_Ocorrencia.Open();
    std::string tipoInicial;
    bool anexoHabilitado = false;
    modal::Watch w([&](QWidget*) {
        auto* d = F_Entidade2_Cliente_Detalhe_Historico_Ocorrencia;
        ASSERT_NE(d, nullptr);
        tipoInicial = Q_Ocorrencia.FieldByName("TIPO_CONSULTA").AsString();
        anexoHabilitado = d->btnArquivo->isEnabled();
        d->rgTipoOcorrencia->setItemIndex(1);  // "SCI"
        d->memHistorico->setPlainText(QStringLiteral("Consulta SCI sem restrições"));
        d->memHistorico->UpdateRecord();
        d->B_Grava->Click();
    });
    ocorrencia_cliente::ManutencaoOcorrencia(nullptr, Q_Ocorrencia, Acao::Adiciona);
    ASSERT_TRUE(w.fired());
    EXPECT_EQ(F_Entidade2_Cliente_Detalhe_Historico_Ocorrencia, nullptr);  // released
    EXPECT_EQ(tipoInicial, "O");
    EXPECT_TRUE(anexoHabilitado);
    EXPECT_EQ(Q_Ocorrencia.FieldByName("DESC_TIPO_CONSULTA").AsString(), "SCI");
    EXPECT_EQ(Q_Ocorrencia.FieldByName("HISTORICO_REDUZIDO").AsString(), "Consulta SCI sem restrições");
    const std::string seq = Q_Ocorrencia.FieldByName("SEQUENCIAL_OCORRENCIA_CLIENTE").AsString();
    EXPECT_EQ(valor("SELECT CODIGO_CLIENTE || '|' || TIPO_CONSULTA || '|' || TIPO_OCORRENCIA || '|' || HISTORICO"
                    " FROM MERIX_FIN.OCORRENCIA_CLIENTE WHERE SEQUENCIAL_OCORRENCIA_CLIENTE = " + seq),
              "501|S|0|Consulta SCI sem restrições");
    EXPECT_NE(valor("SELECT DATA FROM MERIX_FIN.OCORRENCIA_CLIENTE WHERE SEQUENCIAL_OCORRENCIA_CLIENTE = " + seq),
              "<null>");
}

// "Modifica" on a Sefaz occurrence shows date, kind and text read-only; the next occurrence of
// another kind is fully editable again. "Exclui" refuses a Sefaz one without asking.
TEST_F(ClienteDialogos, SefazOccurrencesAreProtected) {
    ocorrencia(1, "Z", "Consulta Sefaz: ativo");
    ocorrencia(2, "O", "Visita ao cliente");
    struct Caso {
        int seq;
        bool protegido;
    } casos[] = {{1, true}, {2, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.seq);
        posiciona(c.seq);
        bool data = false, tipo = false, historico = false;
        modal::Watch w([&](QWidget*) {
            auto* d = F_Entidade2_Cliente_Detalhe_Historico_Ocorrencia;
            data = d->dedtData->isReadOnly();
            tipo = !d->rgTipoOcorrencia->isEnabled();
            historico = d->memHistorico->isReadOnly();
            d->B_Sair->Click();
        });
        ocorrencia_cliente::ManutencaoOcorrencia(nullptr, Q_Ocorrencia, Acao::Modifica);
        ASSERT_TRUE(w.fired());
        EXPECT_EQ(data, c.protegido);
        EXPECT_EQ(tipo, c.protegido);
        EXPECT_EQ(historico, c.protegido);
    }

    posiciona(1);
    ui::Messages::clearLog();
    ocorrencia_cliente::ManutencaoOcorrencia(nullptr, Q_Ocorrencia, Acao::Exclui);
    ASSERT_EQ(ui::Messages::log().size(), 1u);  // no question after the refusal
    EXPECT_EQ(ultimaMensagem(),
              "Operação não Permitida! Não é possivel excluir uma ocorrência do Tipo Ocorrência Sefaz.");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_FIN.OCORRENCIA_CLIENTE WHERE SEQUENCIAL_OCORRENCIA_CLIENTE = 1"), "1");

    // Another kind: No keeps it, Yes deletes it at once.
    for (int resposta : {ui::mrNo, ui::mrYes}) {
        posiciona(2);
        ui::Messages::answer(resposta);
        ocorrencia_cliente::ManutencaoOcorrencia(nullptr, Q_Ocorrencia, Acao::Exclui);
        EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_FIN.OCORRENCIA_CLIENTE WHERE SEQUENCIAL_OCORRENCIA_CLIENTE = 2"),
                  resposta == ui::mrYes ? "0" : "1");
    }
}

// A change saved over a change of another workstation to the same occurrence is refused, and
// the other's text stays.
TEST_F(ClienteDialogos, OccurrenceChangeChecksTheOtherWorkstation) {
    ocorrencia(3, "O", "Texto original");
    posiciona(3);
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    std::string erro;
    bool abertaAposErro = false;
    modal::Watch w([&](QWidget*) {
        auto* d = F_Entidade2_Cliente_Detalhe_Historico_Ocorrencia;
        outra->exec("UPDATE MERIX_FIN.OCORRENCIA_CLIENTE SET HISTORICO = 'Texto do colega'"
                    " WHERE SEQUENCIAL_OCORRENCIA_CLIENTE = 3");
        Q_Ocorrencia.FieldByName("HISTORICO").AsString("Texto meu");
        fechaErro(erro);
        d->B_Grava->Click();
        abertaAposErro = d->isVisible() && Q_Ocorrencia.State() == db::dsEdit;
        ui::Messages::answer(ui::mrNo);  // leave without saving
        d->B_Sair->Click();
    });
    ocorrencia_cliente::ManutencaoOcorrencia(nullptr, Q_Ocorrencia, Acao::Modifica);
    ASSERT_TRUE(w.fired());
    EXPECT_NE(erro.find(db::kRecordChangedText), std::string::npos) << erro;
    EXPECT_TRUE(abertaAposErro);
    EXPECT_EQ(valor("SELECT HISTORICO FROM MERIX_FIN.OCORRENCIA_CLIENTE WHERE SEQUENCIAL_OCORRENCIA_CLIENTE = 3"),
              "Texto do colega");
}

// "&Anexar Arquivo" stores a new occurrence first, then its file's bytes and name; the file
// opens again byte for byte from the private folder, without execute permission. Cancelling
// the dialog in a new occurrence leaves its name empty.
TEST_F(ClienteDialogos, OccurrenceFileRoundTripsByteForByte) {
    Q_Ocorrencia.Open();
    const std::string origem = arquivoEmDisco("laudo.pdf", kBinario);
    std::string seq, nomeNaLinha, nomeAposCancelar;
    bool linhaAntes = false, editaAposCancelar = false;
    modal::Watch w([&](QWidget*) {
        auto* d = F_Entidade2_Cliente_Detalhe_Historico_Ocorrencia;
        Q_Ocorrencia.FieldByName("HISTORICO").AsString("Laudo da consulta");
        seq = Q_Ocorrencia.FieldByName("SEQUENCIAL_OCORRENCIA_CLIENTE").AsString();
        ui::Messages::file(origem);
        d->btnArquivo->Click();
        linhaAntes = valor("SELECT HISTORICO FROM MERIX_FIN.OCORRENCIA_CLIENTE WHERE SEQUENCIAL_OCORRENCIA_CLIENTE = " +
                           seq) == "Laudo da consulta";
        nomeNaLinha = Q_Ocorrencia.FieldByName("NOME_ARQUIVO").AsString();
        d->B_Grava->Click();
    });
    ocorrencia_cliente::ManutencaoOcorrencia(nullptr, Q_Ocorrencia, Acao::Adiciona);
    ASSERT_TRUE(w.fired());
    EXPECT_TRUE(linhaAntes);
    EXPECT_EQ(nomeNaLinha, "laudo.pdf");
    EXPECT_EQ(valor("SELECT NOME_ARQUIVO || '|' || LENGTH(ARQUIVO_OCORRENCIA) FROM MERIX_FIN.OCORRENCIA_CLIENTE"
                    " WHERE SEQUENCIAL_OCORRENCIA_CLIENTE = " + seq),
              "laudo.pdf|" + std::to_string(kBinario.size()));

    posiciona(std::stoi(seq));
    ocorrencia_cliente::AbreAnexo(Q_Ocorrencia);
    ASSERT_EQ(abertos.size(), 1u);
    EXPECT_EQ(abertos[0], U_MERIX::PastaPrivadaUsuario() + "laudo.pdf");
    EXPECT_EQ(conteudos[0], std::string(kBinario.begin(), kBinario.end()));
    EXPECT_EQ(fs::status(abertos[0]).permissions() & (fs::perms::owner_exec | fs::perms::group_all | fs::perms::others_all),
              fs::perms::none);

    // A new occurrence, the dialog cancelled: in edit, with no file name.
    modal::Watch w2([&](QWidget*) {
        auto* d = F_Entidade2_Cliente_Detalhe_Historico_Ocorrencia;
        Q_Ocorrencia.FieldByName("HISTORICO").AsString("Sem arquivo");
        ui::Messages::file(std::nullopt);
        d->btnArquivo->Click();
        editaAposCancelar = Q_Ocorrencia.State() == db::dsEdit;
        nomeAposCancelar = Q_Ocorrencia.FieldByName("NOME_ARQUIVO").AsString();
        d->B_Grava->Click();
    });
    ocorrencia_cliente::ManutencaoOcorrencia(nullptr, Q_Ocorrencia, Acao::Adiciona);
    ASSERT_TRUE(w2.fired());
    EXPECT_TRUE(editaAposCancelar);
    EXPECT_EQ(nomeAposCancelar, "");
}

// Reading prefers the bytes; a stored name is cut to its file-name part; a program is not
// opened; no name gives the information box.
TEST_F(ClienteDialogos, OpeningAStoredFileByItsName) {
    struct Caso {
        const char* nome;  // nullptr: no file
        const char* texto;
        const char* bytes;
        const char* abre;  // file name in the private folder; nullptr: nothing opened
        const char* mensagem;
    } casos[] = {
        {"nota.txt", "texto", "bytes", "nota.txt", nullptr},
        {"nota2.txt", "so texto", nullptr, "nota2.txt", nullptr},  // stored before the bytes were kept
        {"../../x", "t", "conteudo", "x", nullptr},
        {"C:\\WINDOWS\\TEMP\\y.doc", "t", "doc", "y.doc", nullptr},
        {"iniciar.desktop", "[Desktop Entry]", "[Desktop Entry]", nullptr, "O arquivo \"iniciar.desktop\" é um programa e não será aberto."},
        {"..", "t", "t", nullptr, "Nome de arquivo inválido: \"..\"."},
        {nullptr, nullptr, nullptr, nullptr, "Não há aquivo em anexo! Verifique."},
    };
    int seq = 10;
    std::string erro;  // outlives every case's watch for the error window
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome ? c.nome : "<no file>");
        ocorrencia(++seq, "O", "com arquivo");
        db::Query u("Data_Base");
        u.SQL.setText("UPDATE MERIX_FIN.OCORRENCIA_CLIENTE SET NOME_ARQUIVO = :N, ARQUIVO = :A, ARQUIVO_OCORRENCIA = :B"
                      " WHERE SEQUENCIAL_OCORRENCIA_CLIENTE = :S");
        c.nome ? u.ParamByName("N").AsString(c.nome) : u.ParamByName("N").Clear();
        c.texto ? u.ParamByName("A").AsString(c.texto) : u.ParamByName("A").Clear();
        if (c.bytes)
            u.ParamByName("B").AsBlob(db::Blob(c.bytes, c.bytes + std::strlen(c.bytes)));
        else
            u.ParamByName("B").Clear();
        u.ParamByName("S").AsInteger(seq);
        u.ExecSQL();
        Q_Ocorrencia.Close();
        posiciona(seq);
        abertos.clear();
        conteudos.clear();
        ui::Messages::clearLog();
        erro.clear();
        fechaErro(erro);
        ui::dispatch([&] { ocorrencia_cliente::AbreAnexo(Q_Ocorrencia); });
        QApplication::processEvents();
        if (c.abre) {
            EXPECT_EQ(erro, "");
            ASSERT_EQ(abertos.size(), 1u);
            EXPECT_EQ(abertos[0], U_MERIX::PastaPrivadaUsuario() + c.abre);
            EXPECT_EQ(conteudos[0], c.bytes ? c.bytes : c.texto);
        } else {
            EXPECT_TRUE(abertos.empty());
            const std::string visto = erro.empty() ? ultimaMensagem() : erro;
            EXPECT_NE(visto.find(c.mensagem), std::string::npos) << visto;
        }
    }
    EXPECT_FALSE(fs::exists(U_MERIX::PastaPrivadaUsuario() + "iniciar.desktop"));
}

// A new attachment takes its key from its sequence and is stored before its file; the list
// shows the stored name, "&Abrir" gives the bytes back; "Exclui" deletes after the question.
TEST_F(ClienteDialogos, AttachmentIsStoredBeforeItsFileAndOpensAgain) {
    auto* lista = new TF_Entidade2_Cliente_Anexo();
    lista->CodigoCliente = kCliente;
    lista->Show();
    QApplication::processEvents();
    const std::string origem = arquivoEmDisco("contrato.pdf", kBinario);
    std::string id, comentarioAntes;
    modal::Watch w([&](QWidget*) {
        auto* d = F_Entidade2_Cliente_Anexo_Detalhe;
        ASSERT_NE(d, nullptr);
        id = lista->MainTable.FieldByName("ID_ANEXO").AsString();
        d->DBMemo1->setPlainText(QStringLiteral("Contrato social"));
        d->DBMemo1->UpdateRecord();
        ui::Messages::file(origem);
        d->SpeedButton1->Click();
        comentarioAntes = valor("SELECT OBSERVACAO FROM MERIX_FIN.ANEXO_CLIENTE WHERE ID_ANEXO = " + id);
        d->B_Grava->Click();
    });
    lista->B_Novo->Click();
    ASSERT_TRUE(w.fired());
    EXPECT_EQ(F_Entidade2_Cliente_Anexo_Detalhe, nullptr);
    EXPECT_GE(std::stoi(id), 100);  // from MERIX_FIN.SQ_ANEXO_CLIENTE
    EXPECT_EQ(comentarioAntes, "Contrato social");
    EXPECT_EQ(valor("SELECT CODIGO_CLIENTE || '|' || NOME_ANEXO || '|' || LENGTH(ANEXO) FROM MERIX_FIN.ANEXO_CLIENTE"
                    " WHERE ID_ANEXO = " + id),
              "501|contrato.pdf|" + std::to_string(kBinario.size()));
    EXPECT_EQ(lista->MainTable.FieldByName("NOME_ANEXO").AsString(), "contrato.pdf");

    lista->SpeedButton1->Click();
    ASSERT_EQ(abertos.size(), 1u);
    EXPECT_EQ(abertos[0], U_MERIX::PastaPrivadaUsuario() + "contrato.pdf");
    EXPECT_EQ(conteudos[0], std::string(kBinario.begin(), kBinario.end()));

    ui::Messages::answer(ui::mrYes);
    lista->B_Exclui->Click();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_FIN.ANEXO_CLIENTE WHERE ID_ANEXO = " + id), "0");
    lista->Free();
}
