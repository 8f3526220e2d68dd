/*
 * Edits one document row of a rancher and attaches a PDF to it. The constructor binds the controls
 * to the row's fields and gives the two combos look-up queries of their own, which FormShow
 * reopens at each showing. Typed fields travel through the row's dataset, while the attachment
 * goes straight to the table by a separate UPDATE that finds the row by its key. The row must
 * therefore be stored before the file can be written to it.
 */
#include "ledgerpatch/staff/U_EntidadePecuaristaDocumentos.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>

#include "framework/ArquivoGuardado.h"
#include "framework/Transacao.h"
#include "platform/ui/Messages.h"

TF_EntidadePecuaristaDocumentos* F_EntidadePecuaristaDocumentos = nullptr;

TF_EntidadePecuaristaDocumentos::TF_EntidadePecuaristaDocumentos(QWidget* owner)
    : TDetalheRegistro5(owner, "F_EntidadePecuaristaDocumentos", QStringLiteral("Documentos Pecuarista")) {
    Q_Tipo.Name = "Q_Tipo";
    // The label joins code and description, so code 2 with the description Certidão is listed as
    // 2-Certidão. Oracle folds the unquoted alias to upper case, which gives the DESCRICAO that
    // the combo's ListField asks for.
    Q_Tipo.SQL.Add("SELECT codigo, codigo || '-' || descricao descricao FROM MERIX_PEC.V_TIPO_DOC_PECUARISTA_SMGEO ORDER BY codigo");
    DS_Tipo = new ui::TDataSource("DS_Tipo", this, &Q_Tipo);
    Q_Resultado.Name = "Q_Resultado";
    Q_Resultado.SQL.Add("SELECT CODIGO, DESCRICAO FROM MERIX_PEC.V_RESULT_DOC_PECUARISTA_SMGEO ORDER BY CODIGO");
    DS_Resultado = new ui::TDataSource("DS_Resultado", this, &Q_Resultado);

    txtID = Campo<ui::TDBText>("txtID", "ID_PECUARISTA_DOCUMENTOS", QStringLiteral("Código"));
    txtID->setStyleSheet(QStringLiteral("font-weight: bold; color: navy;"));
    edtDescricao = Campo<ui::TDBEdit>("edtDescricao", "DESCRICAO", QStringLiteral("Descrição"));
    cmbTipo = Campo<ui::TDBLookupComboBox>("cmbTipo", "TIPO", QStringLiteral("Tipo"));
    cmbTipo->KeyField = "CODIGO";
    cmbTipo->ListField = "DESCRICAO";
    cmbTipo->setListSource(DS_Tipo);
    edtDataValidade = Campo<ui::TDBDateEdit>("edtDataValidade", "DATA_VALIDADE", QStringLiteral("Data Validade"));
    cmbResultado = Campo<ui::TDBLookupComboBox>("cmbResultado", "RESULTADO", QStringLiteral("Resultado"));
    cmbResultado->KeyField = "CODIGO";
    cmbResultado->ListField = "DESCRICAO";
    cmbResultado->setListSource(DS_Resultado);
    edtDataEmissaoCertidao =
        Campo<ui::TDBDateEdit>("edtDataEmissaoCertidao", "DATA_EMISSAO_CERTIDAO", QStringLiteral("Data Emissão Certidão"));
    for (ui::TDBDateEdit* d : {edtDataValidade, edtDataEmissaoCertidao}) d->setMaximumWidth(110);
    edtArquivo = Campo<ui::TDBEdit>("edtArquivo", "NOME_ARQUIVO", QStringLiteral("Arquivo"));
    edtArquivo->setReadOnly(true);
    // The attach button stands beside the file's name.
    int linha = -1;
    QFormLayout::ItemRole papel;
    Form->getWidgetPosition(edtArquivo, &linha, &papel);
    auto* arquivo = new QWidget(Campos);
    auto* ha = new QHBoxLayout(arquivo);
    ha->setContentsMargins(0, 0, 0, 0);
    ha->setSpacing(2);
    // The row number was read while the edit was still in the form. removeWidget takes the edit
    // out without deleting it and leaves the cell free for the box that holds edit and button.
    Form->removeWidget(edtArquivo);
    Form->setWidget(linha, QFormLayout::FieldRole, arquivo);
    ha->addWidget(edtArquivo, 1);
    btnArquivo = ui::component<ui::TSpeedButton>(arquivo, "btnArquivo");
    btnArquivo->setCaption(QStringLiteral("..."));
    ha->addWidget(btnArquivo);
    ui::setSearchButton(edtArquivo, btnArquivo);
    btnArquivo->OnClick = [this] { btnArquivoClick(); };
    btnArquivo->setToolTip(QStringLiteral("Anexar arquivo"));
    PrimeiroCampo = edtDescricao;
    setMinimumWidth(520);
}

void TF_EntidadePecuaristaDocumentos::FormShow() {
    TDetalheRegistro5::FormShow();
    for (db::Query* q : {&Q_Tipo, &Q_Resultado}) {
        q->Close();
        q->Open();
    }
}

void TF_EntidadePecuaristaDocumentos::btnArquivoClick() {
    db::Query* q = Dados();
    if (!q) return;
    const std::optional<std::string> escolhido = ui::Messages::OpenFileName("Anexar arquivo", "Arquivos pdf (*.pdf)|*.pdf");
    // A cancelled dialog, an empty path or a file that no longer exists ends here, before the row
    // is touched.
    if (!escolhido || escolhido->empty() || !QFileInfo::exists(QString::fromStdString(*escolhido))) return;
    const std::string nome = fw::NomeArquivoGuardado(*escolhido);
    if (nome.empty()) return;
    // The file is read before the post, so a read that throws leaves the row as it was.
    const db::Blob conteudo = fw::LeArquivo(*escolhido);
    // The post runs the document's checks and stores the row; the file follows under its key.
    if (Editando()) q->Post();
    q->Edit();
    fw::EmTransacao([&] {
        db::Query u("Data_Base");
        u.SQL.Add("UPDATE MERIX_PEC.PECUARISTA_DOCUMENTOS SET ARQUIVO = :ARQUIVO , NOME_ARQUIVO = :NOME_ARQUIVO  ");
        u.SQL.Add("  WHERE ID_PECUARISTA_DOCUMENTOS = :ID_PECUARISTA_DOCUMENTOS ");
        u.ParamByName("ARQUIVO").AsBlob(conteudo);
        u.ParamByName("NOME_ARQUIVO").AsString(nome);
        u.ParamByName("ID_PECUARISTA_DOCUMENTOS").AsVariant(q->FieldByName("ID_PECUARISTA_DOCUMENTOS").AsVariant());
        u.ExecSQL();
    });
    // The UPDATE went past the dataset, so the name is also written to the row; without this the
    // read-only box would keep the old name. The last Edit leaves the row open for more typing.
    q->FieldByName("NOME_ARQUIVO").AsString(nome);
    q->Post();
    q->Edit();
}
