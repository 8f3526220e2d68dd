// The employee window's photo, signature and digital files over the demo's employee 1007: files
// belong to the entity, so every employment lists them; their size in KB or MB; what is refused.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "framework/U_MERIX_Exportacao.h"
#include "ledgerpatch/entities/tests/EntidadesFixture.h"
#include "ledgerpatch/staff/tests/FuncionarioFixture.h"
#include "ledgerpatch/staff/U_Entidade2_Funcionario.h"
#include "platform/db/Params.h"
#include "platform/ui/Dispatch.h"

namespace {

// Each test prepares rows through conn or queues a file name in ui::Messages, opens a Janela on an
// entity, works its controls and then checks the dataset, the stored row or the message log. Rows
// and queued names must be in place before the step that reads them. Files written by arquivo live
// in a temporary folder, so a test keeps that folder until the window has read them.
class FuncionarioArquivos : public EntidadesBase {};

using Janela = JanelaFuncionario;

// Returns the full path of a new file holding exactly these bytes. The QFile destructor closes it
// on return, so the content is flushed before the window opens it.
std::string arquivo(const QTemporaryDir& pasta, const QString& nome, const QByteArray& bytes) {
    const QString caminho = QDir(pasta.path()).filePath(nome);
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return caminho.toStdString();
}

TEST_F(FuncionarioArquivos, AFileOfOneEmploymentIsListedForEveryEmploymentOfThePerson) {
    QTemporaryDir pasta;
    {
        Janela j(1007);
        j.pagina(j.w->tsArquivosDigitais);
        ASSERT_TRUE(j.w->Q_Arquivo.IsEmpty());
        // 2048 bytes divided by 1024 gives the "2.00 KB" expected below.
        ui::Messages::file(arquivo(pasta, "contrato.pdf", QByteArray(2048, 'p')));
        j.w->B_AdicionaArquivo->Click();
        ASSERT_EQ(j.w->Q_Arquivo.RecordCount(), 1);
        EXPECT_EQ(j.w->Q_Arquivo.FieldByName("DESCRICAO").AsString(), "contrato.pdf");
        EXPECT_EQ(j.w->Q_Arquivo.FieldByName("TAMANHO").AsString(), "2.00 KB");
        // Cancelling the dialog only reads the list again.
        j.w->B_AdicionaArquivo->Click();
        // Only one name was queued, so the second click gets no file and the count must stay at
        // one.
        EXPECT_EQ(j.w->Q_Arquivo.RecordCount(), 1);
    }
    // A second session sees only committed rows, so finding the file here proves that the window
    // committed its insert.
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    auto c = outra->execute("SELECT DESCRICAO FROM MERIX_RH.FUNCIONARIO_ARQUIVO WHERE ID_FUNCIONARIO = 1007");
    ASSERT_TRUE(c->next());
    EXPECT_EQ(c->value(0).asString(), "contrato.pdf");
    // The ended employment of company 6 lists it too.
    Janela j(1007);
    // The window's open record is cancelled before AbreQuery loads another employment into the
    // same dataset.
    j.w->qryFuncionario.Cancel();
    j.w->AbreQuery(1007, 0, 6);
    j.pagina(j.w->tsArquivosDigitais);
    EXPECT_EQ(j.w->Q_Arquivo.RecordCount(), 1);
    // Opened under its own name in the user's folder.
    std::vector<std::string> abertos;
    // The hook stands in for the real opener and records the path. It holds abertos by reference,
    // so it is reset right after the click, before the vector can go out of scope.
    fw::setAbridorArquivos([&](const std::string& a) {
        abertos.push_back(a);
        return true;
    });
    j.w->DBGrid2CellClick();
    fw::setAbridorArquivos({});
    ASSERT_EQ(abertos.size(), 1u);
    EXPECT_EQ(QFileInfo(QString::fromStdString(abertos[0])).fileName().toStdString(), "contrato.pdf");
    // The opened copy lies outside the test's temporary folder, so nothing else here would remove
    // it.
    QFile::remove(QString::fromStdString(abertos[0]));
}

TEST_F(FuncionarioArquivos, SizesAreShownInKilobytesBelowOneMegabyte) {
    // The unit is chosen by the byte count before rounding: 1048575 / 1024 is 1023.999, which
    // rounds to "1,024.00 KB", and one byte more turns to "1.00 MB". Below one, the format drops
    // the leading zero, so 512 bytes read ".50 KB".
    const std::pair<size_t, const char*> casos[] = {{1048575, "1,024.00 KB"}, {1048576, "1.00 MB"}, {512, ".50 KB"}};
    int id = 0;
    for (auto [tamanho, texto] : casos) {
        db::ParamList p;
        // Ids run 1, 2, 3 in the order of casos, and the checking loop relies on the grid listing
        // the files in that same order.
        p.add("ID", db::Value(int64_t(++id)));
        p.add("B", db::Value(db::Blob(tamanho, 1)));
        conn->exec("INSERT INTO MERIX_RH.FUNCIONARIO_ARQUIVO (ID_FUNCIONARIO_ARQUIVO, ID_FUNCIONARIO, DESCRICAO, ARQUIVO) "
                   "VALUES (:ID, 1007, 'a.dat', :B)",
                   &p);
    }
    Janela j(1007);
    j.pagina(j.w->tsArquivosDigitais);
    ASSERT_EQ(j.w->Q_Arquivo.RecordCount(), 3);
    for (auto [tamanho, texto] : casos) {
        EXPECT_EQ(j.w->Q_Arquivo.FieldByName("TAMANHO").AsString(), texto) << tamanho;
        j.w->Q_Arquivo.Next();
    }
}

TEST_F(FuncionarioArquivos, AFileNeedsTheRecordsCompanyFirst) {
    Janela j(1006);  // no employment yet
    j.pagina(j.w->tsArquivosDigitais);
    ui::Messages::clearLog();
    j.w->B_AdicionaArquivo->Click();
    EXPECT_EQ(ultimaMensagem(), "A Empresa deve ser selecionada");
    // The refused click must not have created an employment row as a side effect.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_RH.FUNCIONARIO WHERE ID_ENTIDADE = 1006"), "0");
}

TEST_F(FuncionarioArquivos, ThePhotoIsDecodedByItsBytesWhateverItsName) {
    QTemporaryDir pasta;
    QImage img(8, 6, QImage::Format_RGB32);
    img.fill(Qt::blue);
    const QString caminho = QDir(pasta.path()).filePath("foto.bmp.jpg");
    // The format is passed explicitly, so the bytes are JPEG whatever the name suggests, and the
    // name with both its extensions must reach the column whole.
    img.save(caminho, "JPG");
    Janela j(1007);
    ui::Messages::file(caminho.toStdString());
    j.w->FotoDblClick();
    EXPECT_EQ(valor("SELECT NOME_ARQUIVO_FOTO FROM MERIX_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = 200"), "foto.bmp.jpg");
    j.w->PageControl1->setActivePage(j.w->tsDocumentos);
    QApplication::processEvents();
    EXPECT_FALSE(j.w->Foto->pixmap().isNull());
    // The documents page shows the entity's identity number beside the photo.
    EXPECT_EQ(j.w->findChild<ui::TDBText*>("dbtRG")->text().toStdString(),
              valor("SELECT RG_INSCRICAO FROM MERIX_VEN.ENTIDADE WHERE ID_ENTIDADE = 1007"));
}

TEST_F(FuncionarioArquivos, AnInactiveEntityLocksThePictures) {
    // Set before the window is built, because the pictures' state is checked straight after
    // opening.
    conn->exec("UPDATE MERIX_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 1007");
    Janela j(1007);
    EXPECT_FALSE(j.w->Foto->isEnabled());
    EXPECT_FALSE(j.w->DBImage1->isEnabled());
}

}  // namespace
