/*
 * Keeps a client's credit occurrences: the window for one of them, the cached query behind the
 * list, and the functions that add, change, delete and open attachments. PreparaOcorrencias must
 * have set up the query before ManutencaoOcorrencia uses it, as deleting relies on its cached
 * updates. Ordinary fields travel through that cache, while a file's content is written by a
 * direct UPDATE and therefore needs a stored row first. The table of kinds feeds both the radio
 * group and the display text of the list.
 */
#include "ledgerpatch/clients/U_Entidade2_Cliente_Detalhe_Historico_Ocorrencia.h"

#include <QHBoxLayout>

#include "framework/ArquivoGuardado.h"
#include "framework/Transacao.h"
#include "framework/U_MERIX.h"
#include "platform/ui/Messages.h"

TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia* F_Entidade2_Cliente_Detalhe_Historico_Ocorrencia = nullptr;

namespace {

// "|*.txt||*.pdf||*.doc||*.xls": four patterns without descriptions.
const char* const kFiltroArquivo = "|*.txt||*.pdf||*.doc||*.xls";

struct TipoConsulta {
    const char* codigo;
    const char* texto;
};
// In the order of the kind's radio group.
const TipoConsulta kTipos[] = {{"E", "Serasa"}, {"S", "SCI"}, {"P", "SPC"}, {"Z", "Sefaz"}, {"O", "Outras"}};

// A null dataset counts as not editing, so GravaPendente can ask before a dataset is set.
bool editando(const db::Query* q) {
    return q && (q->State() == db::DataSetState::dsEdit || q->State() == db::DataSetState::dsInsert);
}

}  // namespace

TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia::TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia(QWidget* owner)
    : TDetalheRegistro(owner, "F_Entidade2_Cliente_Detalhe_Historico_Ocorrencia",
                       QStringLiteral("Detalhes Ocorrência")) {
    dedtData = Campo<ui::TDBEdit>("dedtData", "DATA", QStringLiteral("Data"));
    rgTipoOcorrencia = Campo<ui::TDBRadioGroup>("rgTipoOcorrencia", "TIPO_CONSULTA", QStringLiteral("Tipo Ocorrência"));
    QStringList itens, valores;
    // Codes and texts are added in the same pass, so each radio button keeps the index of its
    // stored value.
    for (const auto& t : kTipos) {
        itens << QString::fromUtf8(t.texto);
        valores << QString::fromUtf8(t.codigo);
    }
    rgTipoOcorrencia->setItems(itens);
    rgTipoOcorrencia->setValues(valores);
    rgTipoOcorrencia->setColumns(5);
    memHistorico = Campo<ui::TDBMemo>("memHistorico", "HISTORICO", QStringLiteral("Histórico"));

    auto* linha = new QWidget(Campos);
    auto* h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    edtArquivo = ui::component<ui::TDBEdit>(linha, "edtArquivo");
    edtArquivo->setDataSource(DS);
    edtArquivo->setDataField("NOME_ARQUIVO");
    // The name is set by btnArquivoClick and not typed, so the edit takes neither text nor focus.
    edtArquivo->ReadOnly = true;
    edtArquivo->setReadOnly(true);
    edtArquivo->setFocusPolicy(Qt::NoFocus);
    edtArquivo->setStyleSheet(QStringLiteral("background-color: palette(window);"));  // menu colour
    btnArquivo = ui::component<ui::TSpeedButton>(linha, "btnArquivo");
    btnArquivo->setCaption(QStringLiteral("&Anexar Arquivo"));
    btnArquivo->OnClick = [this] { btnArquivoClick(); };
    h->addWidget(edtArquivo, 1);
    h->addWidget(btnArquivo);
    Form->addRow(QString(), linha);
    PrimeiroCampo = dedtData;
    F_Entidade2_Cliente_Detalhe_Historico_Ocorrencia = this;
}

// The global pointer follows the window built last. With windows A and then B, freeing A leaves it
// on B; freeing B empties it.
TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia::~TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia() {
    if (F_Entidade2_Cliente_Detalhe_Historico_Ocorrencia == this) F_Entidade2_Cliente_Detalhe_Historico_Ocorrencia = nullptr;
}

// The attachment button is left out on purpose of this switch: its state depends on whether the
// row already has a file name, which FormShow decides.
void TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia::ProtegeConsulta(bool protege) {
    dedtData->ReadOnly = protege;
    dedtData->setReadOnly(protege);
    rgTipoOcorrencia->ReadOnly = protege;
    rgTipoOcorrencia->setEnabled(!protege);
    memHistorico->ReadOnly = protege;
    memHistorico->setReadOnly(protege);
}

// An occurrence that already has a file name gets no second file through this button; without a
// dataset the button is off too.
void TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia::FormShow() {
    TDetalheRegistro::FormShow();
    btnArquivo->setEnabled(MainTable && MainTable->FieldByName("NOME_ARQUIVO").IsNull());
}

void TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia::GravaPendente() {
    // The base save: post and apply in one short transaction; on a failure the row is put back
    // into edit and the error goes on.
    if (editando(MainTable)) Grava();
}

// The pending row is saved before the base starts the new one. The button and the three fields are
// then opened again, because the row shown before may have had a file or been a protected Sefaz
// one.
void TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia::Novo() {
    GravaPendente();
    TDetalheRegistro::Novo();
    // The file chosen belongs to the occurrence stored above, not to the new one.
    arquivoEscolhido_.clear();
    btnArquivo->setEnabled(true);
    ProtegeConsulta(false);
}

// Saves the occurrence, asks for a file, writes its content to the stored row and puts the row
// back into edit. The save comes first because the UPDATE finds its row by key and would change
// nothing for an occurrence not yet inserted.
void TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia::btnArquivoClick() {
    if (!btnArquivo->isEnabled() || !MainTable) return;
    GravaPendente();
    if (auto escolhido = ui::Messages::OpenFileName(std::string(), kFiltroArquivo)) {
        // The file is read before the transaction starts, so the transaction lasts no longer than
        // the update.
        const db::Blob bytes = fw::LeArquivo(*escolhido);
        const std::string nome = fw::NomeArquivoGuardado(*escolhido);
        const double sequencial = MainTable->FieldByName("SEQUENCIAL_OCORRENCIA_CLIENTE").AsFloat();
        // The query's own insert and update statements carry NOME_ARQUIVO but neither of the two
        // content columns, so the content has to be written here.
        fw::EmTransacao(MainTable->database(), [&] {
            db::Query u(MainTable->DatabaseName);
            u.SQL.Add("UPDATE MERIX_FIN.OCORRENCIA_CLIENTE SET");
            u.SQL.Add("ARQUIVO = :ARQUIVO, NOME_ARQUIVO = :NOME_ARQUIVO,");
            u.SQL.Add("ARQUIVO_OCORRENCIA = :ARQUIVO_OCORRENCIA ");
            u.SQL.Add("WHERE SEQUENCIAL_OCORRENCIA_CLIENTE = :SEQUENCIAL_OCORRENCIA_CLIENTE");
            // The text copy is kept for every file; reading prefers the bytes.
            u.ParamByName("ARQUIVO").AsString(std::string(bytes.begin(), bytes.end()));
            u.ParamByName("NOME_ARQUIVO").AsString(nome);
            u.ParamByName("ARQUIVO_OCORRENCIA").AsBlob(bytes);
            u.ParamByName("SEQUENCIAL_OCORRENCIA_CLIENTE").AsFloat(sequencial);
            u.ExecSQL();
        });
        // Set after the transaction: an error leaving EmTransacao skips this line, and no name is
        // remembered for a file that was not stored.
        arquivoEscolhido_ = nome;
    }
    // The row returns to edit even when the file dialog is cancelled. The name is then copied into
    // it, because the next save writes NOME_ARQUIVO from the row and would otherwise overwrite the
    // stored name with the row's old value.
    MainTable->Edit();
    // Without a file chosen for this occurrence its name stays empty.
    if (!arquivoEscolhido_.empty()) MainTable->FieldByName("NOME_ARQUIVO").AsString(arquivoEscolhido_);
}

namespace ocorrencia_cliente {

std::string DescricaoTipoConsulta(const std::string& tipo) {
    for (const auto& t : kTipos)
        if (tipo == t.codigo) return t.texto;
    return {};
}

// The query keeps the address of upd, so upd must live as long as the query uses it. The client's
// code is asked for at each insert and not fixed here.
void PreparaOcorrencias(db::Query& q, db::UpdateSQL& upd, std::function<double()> codigoCliente) {
    // The DECODE repeats the pairs of kTipos; a new kind has to be added in both places, or the
    // list shows no text for it after a reopen.
    q.SQL.setText(
        "SELECT V.*, SUBSTR(V.HISTORICO, 1, 250) HISTORICO_REDUZIDO,"
        " DECODE(V.TIPO_CONSULTA, 'E', 'Serasa', 'S', 'SCI', 'P', 'SPC', 'O', 'Outras', 'Z', 'Sefaz') DESC_TIPO_CONSULTA"
        " FROM MERIX_FIN.V_OCORRENCIA_CLIENTE V WHERE V.CODIGO_CLIENTE = :CODIGO_CLIENTE ORDER BY V.DATA DESC");
    upd.InsertSQL.setText(
        "INSERT INTO MERIX_FIN.OCORRENCIA_CLIENTE (SEQUENCIAL_OCORRENCIA_CLIENTE, CODIGO_CLIENTE, DATA, HISTORICO,"
        " DATA_AGENDA, TIPO_OCORRENCIA, TIPO_CONSULTA, NOME_ARQUIVO) VALUES (:SEQUENCIAL_OCORRENCIA_CLIENTE,"
        " :CODIGO_CLIENTE, :DATA, :HISTORICO, :DATA_AGENDA, :TIPO_OCORRENCIA, :TIPO_CONSULTA, :NOME_ARQUIVO)");
    upd.ModifySQL.setText(
        "UPDATE MERIX_FIN.OCORRENCIA_CLIENTE SET CODIGO_CLIENTE = :CODIGO_CLIENTE, DATA = :DATA, HISTORICO = :HISTORICO,"
        " DATA_AGENDA = :DATA_AGENDA, TIPO_OCORRENCIA = :TIPO_OCORRENCIA, TIPO_CONSULTA = :TIPO_CONSULTA,"
        " NOME_ARQUIVO = :NOME_ARQUIVO WHERE SEQUENCIAL_OCORRENCIA_CLIENTE = :OLD_SEQUENCIAL_OCORRENCIA_CLIENTE");
    upd.DeleteSQL.setText(
        "DELETE FROM MERIX_FIN.OCORRENCIA_CLIENTE WHERE SEQUENCIAL_OCORRENCIA_CLIENTE = :OLD_SEQUENCIAL_OCORRENCIA_CLIENTE");
    q.CachedUpdates = true;
    q.UpdateObject = &upd;
    // The key is given at insert, not at save, so btnArquivoClick can find the row by it after
    // saving. The date comes from the server and not from the workstation's clock.
    q.AfterInsert = [codigoCliente](db::Dataset& d) {
        d.FieldByName("CODIGO_CLIENTE").AsFloat(codigoCliente());
        d.FieldByName("SEQUENCIAL_OCORRENCIA_CLIENTE").AsFloat(U_MERIX::ProximoSequencial("MERIX_FIN.sq_ocorrencia_cliente"));
        d.FieldByName("DATA").AsDateTime(db::DateTime{U_MERIX::DataHoraServidor()});
        d.FieldByName("TIPO_OCORRENCIA").AsInteger(0);
        d.FieldByName("TIPO_CONSULTA").AsString("O");
    };
    // Both columns are computed by the select and would show the old text until the next open, so
    // they are renewed here. A kind missing from kTipos leaves its text as it was.
    q.BeforePost = [](db::Dataset& d) {
        d.FieldByName("HISTORICO_REDUZIDO").AsString(d.FieldByName("HISTORICO").AsString().substr(0, 250));
        const std::string texto = DescricaoTipoConsulta(d.FieldByName("TIPO_CONSULTA").AsString());
        if (!texto.empty()) d.FieldByName("DESC_TIPO_CONSULTA").AsString(texto);
    };
}

void ManutencaoOcorrencia(QWidget* owner, db::Query& q, Acao acao) {
    // An added row has no kind to protect yet, so the current row is not looked at for Adiciona.
    // The field is read only when the query is open and has a row.
    const bool sefaz = acao != Acao::Adiciona && q.Active() && !q.IsEmpty() &&
                       q.FieldByName("TIPO_CONSULTA").AsString() == "Z";
    if (acao == Acao::Exclui) {
        if (!q.Active() || q.IsEmpty()) return;
        if (sefaz) {
            ui::Messages::MessageDlg(
                "Operação não Permitida! Não é possivel excluir uma ocorrência do Tipo Ocorrência Sefaz.",
                ui::MsgDlgType::mtError, ui::mbOK);
            return;
        }
        if (ui::Messages::MessageDlg("Deseja excluir registro?", ui::MsgDlgType::mtConfirmation, ui::mbYesNo) !=
            ui::mrYes)
            return;
        // With cached updates Delete only marks the row; ApplyUpdates sends the statement.
        fw::EmTransacao(q.database(), [&] {
            q.Delete();
            q.ApplyUpdates();
        });
        // The cache is cleared after the transaction has ended well; an error above leaves the
        // deletion pending in it.
        q.CommitUpdates();
        return;
    }
    // The destructor frees the window on each way out, including the early return below and an
    // exception from a save.
    struct Libera {
        TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia* janela;
        ~Libera() { janela->Free(); }
    } libera{new TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia(owner)};
    if (acao == Acao::Adiciona) {
        libera.janela->NovoRegistro(q);
    } else {
        if (!q.Active() || q.IsEmpty()) return;
        // Set before the row is opened for change, so a Sefaz occurrence is shown with its fields
        // already closed.
        libera.janela->ProtegeConsulta(sefaz);
        libera.janela->AlteraRegistro(q);
    }
}

// The file is read from the table by key, not from the list's row.
void AbreAnexo(db::Query& q) {
    if (!q.Active() || q.IsEmpty()) return;
    db::Query a(q.DatabaseName);
    a.SQL.Add("SELECT NOME_ARQUIVO, ARQUIVO, ARQUIVO_OCORRENCIA FROM MERIX_FIN.OCORRENCIA_CLIENTE ");
    a.SQL.Add("WHERE SEQUENCIAL_OCORRENCIA_CLIENTE = :SEQUENCIAL_OCORRENCIA_CLIENTE");
    a.ParamByName("SEQUENCIAL_OCORRENCIA_CLIENTE").AsFloat(q.FieldByName("SEQUENCIAL_OCORRENCIA_CLIENTE").AsFloat());
    a.Open();
    const std::string nome = a.Eof() ? std::string() : a.FieldByName("NOME_ARQUIVO").AsString();
    if (nome.empty()) {
        ui::Messages::MessageBox("Não há aquivo em anexo! Verifique.", "Informação", ui::MB_OK | ui::MB_ICONINFORMATION);
        return;
    }
    // A name that is not empty means the row was found, so its columns can be read. Rows without
    // ARQUIVO_OCORRENCIA fall back to the text copy, turned into bytes one for one.
    const db::Field& bytes = a.FieldByName("ARQUIVO_OCORRENCIA");
    if (!bytes.IsNull()) {
        fw::AbreArquivoGuardado(nome, bytes.AsBlob());
    } else {
        const std::string texto = a.FieldByName("ARQUIVO").AsString();
        fw::AbreArquivoGuardado(nome, db::Blob(texto.begin(), texto.end()));
    }
}

}  // namespace ocorrencia_cliente
