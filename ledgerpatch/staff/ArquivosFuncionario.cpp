/*
 * Stores and shows a staff member's photo and signature, and keeps a list of attached files. The
 * two pictures are checked first and then written by direct UPDATE statements keyed by the
 * employee code. The attached files go through a cached query keyed by the entity code:
 * PreparaArquivos sets its statements once, AbreArquivos loads one entity's rows, and
 * IncluiArquivo and ExcluiArquivo change a row and apply the cache at once. Cancelled or refused
 * choices return false, while a failed inclusion is undone in the cache and thrown on to the
 * caller.
 */
#include "ledgerpatch/staff/ArquivosFuncionario.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include "framework/ArquivoGuardado.h"
#include "framework/GravacaoPropria.h"
#include "framework/U_MERIX.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

namespace staff {

namespace {

// The message about a long photo name passes the information icon; the other refusals keep the
// error icon.
void erro(const std::string& texto, unsigned icone = ui::MB_ICONERROR) {
    ui::Messages::MessageBox(texto, ui::Application::instance().Title, ui::MB_OK | icone);
}

std::string nomeDoArquivo(const std::string& caminho) {
    return QFileInfo(QString::fromStdString(caminho)).fileName().toStdString();
}

// Runs on a query of its own, so the write does not depend on the window's dataset being posted.
// Each name in `params` must match a placeholder in `sql`.
void grava(const char* sql, const std::vector<std::pair<const char*, db::Value>>& params) {
    db::Query u("Data_Base");
    u.SQL.Add(sql);
    for (const auto& [nome, v] : params) u.ParamByName(nome).AsVariant(v);
    u.ExecSQL();
}

// Event filter that turns a double click on a widget into a call of `acao_`. The widget is its Qt
// parent and deletes it, so nobody else has to hold or free it.
class DuploClique : public QObject {
public:
    DuploClique(QWidget* w, std::function<void()> acao) : QObject(w), acao_(std::move(acao)) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::MouseButtonDblClick) return false;
        ui::dispatch(acao_, parent());
        // Consumes the double click, so the widget's own handling of it does not run; other events
        // pass through.
        return true;
    }

private:
    std::function<void()> acao_;
};

}  // namespace

QVBoxLayout* BotoesArquivos(QWidget* pagina, ui::TSpeedButton*& adiciona, const char* nomeAdiciona, ui::TSpeedButton*& exclui,
                            const char* nomeExclui) {
    // Installs itself as the page's layout, so the page must not have one yet.
    auto* raiz = new QVBoxLayout(pagina);
    auto* botoes = new QHBoxLayout();
    // The tuples hold the addresses of the caller's pointers, so the assignment through `b` hands
    // each new button back to the caller.
    for (auto [b, nome, texto] : {std::tuple{&adiciona, nomeAdiciona, "Adiciona Arquivo"},
                                  std::tuple{&exclui, nomeExclui, "Exclui Arquivo"}}) {
        *b = ui::component<ui::TSpeedButton>(pagina, nome);
        (*b)->setText(QString::fromUtf8(texto));
        (*b)->setToolTip(QString::fromUtf8(texto));
        botoes->addWidget(*b);
    }
    // Takes up the spare width, which keeps the buttons together at the start of the row.
    botoes->addStretch(1);
    raiz->addLayout(botoes);
    return raiz;
}

void AoDuploClique(QWidget* w, std::function<void()> acao) { new DuploClique(w, std::move(acao)); }

bool EscolheFoto(const db::Value& codigo) {
    const auto arquivo = ui::Messages::OpenFileName("Abrir", "Bitmaps (*.bmp)|*.bmp|Jpg (*.jpg)|*.jpg|(*.*)|*.*", "*.bmp");
    if (!arquivo) return false;
    const std::string nome = nomeDoArquivo(*arquivo);
    // Counted on the QString, where an accented letter such as "ã" is one unit; the UTF-8 string
    // would count it as two bytes and refuse shorter names.
    if (QString::fromStdString(nome).size() > 30) {
        erro("O nome do arquivo não pode ter mais que trinta caracteres!", ui::MB_ICONINFORMATION);
        return false;
    }
    const db::Blob bytes = fw::LeArquivo(*arquivo);
    // The dialog also offers all files, so the content has to decode as an image before it may
    // replace the stored photo.
    if (QImage img; !img.loadFromData(bytes.data(), int(bytes.size()))) {
        erro("O arquivo " + nome + " não é uma imagem.");
        return false;
    }
    grava("UPDATE MERIX_RH.FUNCIONARIO SET FOTO = :FOTO, NOME_ARQUIVO_FOTO = :NOME WHERE CODIGO_FUNCIONARIO = :CODIGO",
          {{"FOTO", db::Value(bytes)}, {"NOME", db::Value(nome)}, {"CODIGO", codigo}});
    return true;
}

void MostraFoto(QLabel* imagem, const db::Value& codigo) {
    db::Query q("Data_Base");
    q.SQL.Add("SELECT FOTO, NOME_ARQUIVO_FOTO FROM MERIX_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO");
    q.ParamByName("CODIGO_FUNCIONARIO").AsVariant(codigo);
    q.Open();
    // Returning here leaves the label as it was, so a caller moving between records must clear the
    // previous photo itself.
    if (q.Eof() || q.Fields(0).IsNull()) return;
    const db::Blob b = q.Fields(0).AsVariant().asBlob();
    QImage img;
    if (!img.loadFromData(b.data(), int(b.size()))) return;
    // Fits the photo inside the label's current size without distortion: 400 x 300 in a 100 x 100
    // label becomes 100 x 75. The label therefore needs its final size before this call.
    imagem->setPixmap(QPixmap::fromImage(img).scaled(imagem->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

bool EscolheAssinatura(ui::TDBImage* imagem, const db::Value& codigo, const std::function<void()>& editar) {
    const auto arquivo = ui::Messages::OpenFileName("Abrir", "Bitmaps (*.bmp)|*.bmp", "*.bmp");
    if (!arquivo) return false;
    const QString sufixo = QFileInfo(QString::fromStdString(*arquivo)).suffix();
    // A suffix other than these two spellings yields an empty blob, so a wrong type and an empty
    // file share the refusal below.
    const db::Blob bytes = sufixo == "bmp" || sufixo == "BMP" ? fw::LeArquivo(*arquivo) : db::Blob();
    if (bytes.empty()) {
        erro(" Arquivo Bitmap(bmp) inválido! ");
        return false;
    }
    // Must come before LoadPicture, which sets the image of a data-bound control. It runs only
    // after the suffix and empty-file checks, so those refusals leave the record's state alone.
    editar();
    if (!imagem->LoadPicture(bytes)) {
        erro(" Arquivo Bitmap(bmp) inválido! ");
        return false;
    }
    grava("UPDATE MERIX_RH.FUNCIONARIO SET ASSINATURA = :ASSINATURA WHERE CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO",
          {{"ASSINATURA", db::Value(bytes)}, {"CODIGO_FUNCIONARIO", codigo}});
    return true;
}

// Call once per query, before AbreArquivos: the SELECT is appended to the query's text, so a
// second call would add it again.
void PreparaArquivos(db::Query& q, db::UpdateSQL& upd, bool soImagens) {
    q.CachedUpdates = true;
    // TAMANHO is computed for display and is not part of the insert. Sizes below 1048576 bytes are
    // shown in KB: 2048 gives "2.00 KB", while exactly 1048576 gives "1.00 MB".
    q.SQL.Add(
        "SELECT A.ID_FUNCIONARIO_ARQUIVO, A.ID_FUNCIONARIO, A.DESCRICAO, A.ARQUIVO, A.DATA_CRIACAO, "
        "CASE WHEN DBMS_LOB.GETLENGTH(A.ARQUIVO) < 1048576 "
        "THEN TRIM(TO_CHAR(DBMS_LOB.GETLENGTH(A.ARQUIVO) / 1024, '999,999.00')) || ' KB' "
        "ELSE TRIM(TO_CHAR(DBMS_LOB.GETLENGTH(A.ARQUIVO) / 1048576, '999,999.00')) || ' MB' END TAMANHO "
        "FROM MERIX_RH.FUNCIONARIO_ARQUIVO A WHERE A.ID_FUNCIONARIO = :ID_FUNCIONARIO");
    if (soImagens) q.SQL.Add("AND (A.DESCRICAO LIKE '%.jpeg' OR A.DESCRICAO LIKE '%.jpg' OR A.DESCRICAO LIKE '%.bmp')");
    q.SQL.Add("ORDER BY A.ID_FUNCIONARIO_ARQUIVO");
    upd.InsertSQL.setText(
        "INSERT INTO MERIX_RH.FUNCIONARIO_ARQUIVO (ID_FUNCIONARIO_ARQUIVO, ID_FUNCIONARIO, DESCRICAO, ARQUIVO, "
        "DATA_CRIACAO) VALUES (:ID_FUNCIONARIO_ARQUIVO, :ID_FUNCIONARIO, :DESCRICAO, :ARQUIVO, :DATA_CRIACAO)");
    upd.DeleteSQL.setText(
        "DELETE FROM MERIX_RH.FUNCIONARIO_ARQUIVO WHERE ID_FUNCIONARIO_ARQUIVO = :OLD_ID_FUNCIONARIO_ARQUIVO");
    // The query keeps this address, so `upd` must live as long as the query applies updates. It
    // has insert and delete statements only; rows are not edited in place.
    q.UpdateObject = &upd;
}

void AbreArquivos(db::Query& q, const db::Value& codigoEntidade) {
    // Closed first so that Open runs the SELECT again with the new entity instead of keeping the
    // old rows.
    q.Close();
    q.ParamByName("ID_FUNCIONARIO").AsVariant(codigoEntidade);
    q.Open();
}

void IncluiArquivo(db::Query& q, const db::Value& codigoEntidade, const std::string& caminho, bool comoImagem) {
    // An open query is used as it stands, keeping the rows already loaded.
    if (!q.Active()) AbreArquivos(q, codigoEntidade);
    try {
        q.Append();
        q.FieldByName("ID_FUNCIONARIO_ARQUIVO").AsFloat(U_MERIX::ProximoSequencial("MERIX_RH.SQ_FUNCIONARIO_ARQUIVO"));
        q.FieldByName("DESCRICAO").AsString(nomeDoArquivo(caminho));
        q.FieldByName("ID_FUNCIONARIO").AsVariant(codigoEntidade);
        q.FieldByName("DATA_CRIACAO").AsDateTime(db::DateTime{U_MERIX::DataHoraServidor()});
        if (comoImagem)
            U_MERIX::CarregaImagemCampo(q, "ARQUIVO", caminho);
        else
            q.FieldByName("ARQUIVO").AsVariant(db::Value(fw::LeArquivo(caminho)));
        q.Post();
        // Post only places the row in the cache; this sends it to the database.
        fw::AplicaCache(q);
    } catch (...) {
        // A failure before Post completes, such as an unreadable file, leaves the row in insert
        // state and Cancel drops it. One while applying leaves a posted row, which CancelUpdates
        // removes so that it is not sent with the next change.
        if (q.State() == db::dsEdit || q.State() == db::dsInsert) q.Cancel();
        q.CancelUpdates();
        throw;
    }
}

bool ExcluiArquivo(db::Query& q) {
    // Without a stored row there is nothing to confirm, so the question is not asked.
    if (!q.Active() || q.IsEmpty() || q.FieldByName("ID_FUNCIONARIO_ARQUIVO").IsNull()) return false;
    if (ui::Messages::MessageDlg("Deseja excluir o arquivo?", ui::MsgDlgType::mtConfirmation, ui::mbYes | ui::mbNo) != ui::mrYes)
        return false;
    q.Delete();
    fw::AplicaCache(q);
    return true;
}

// Expects the query to be open on the row wanted; it makes no check of its own.
void AbreArquivoDaLista(db::Query& q) {
    fw::AbreArquivoGuardado(q.FieldByName("DESCRICAO").AsString(), q.FieldByName("ARQUIVO").AsVariant().asBlob());
}

}  // namespace staff
