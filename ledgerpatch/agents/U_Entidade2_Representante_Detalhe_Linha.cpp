/*
 * Edits the link between an agent and a line, with its discount, its surcharge and the principal
 * mark. The user types CODIGO_LINHA, but the link is identified by SEQUENCIAL_LINHA, which the
 * exit of the code edit looks up and writes into the record. LinhaAntesDeGravar then normalises
 * the mark and tests that sequential for a repeated link, so the exit has to run before the post.
 */
#include "ledgerpatch/agents/U_Entidade2_Representante_Detalhe_Linha.h"

#include <QHBoxLayout>
#include <QLabel>

#include "ledgerpatch/agents/U_Entidade2_Representante.h"
#include "ledgerpatch/agents/VinculoAgente.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

TF_Entidade2_Representante_Detalhe_Linha* F_Entidade2_Representante_Detalhe_Linha = nullptr;

TF_Entidade2_Representante_Detalhe_Linha::TF_Entidade2_Representante_Detalhe_Linha(QWidget* owner)
    : fw::TGravacaoPropria(owner, "F_Entidade2_Representante_Detalhe_Linha",
                           QStringLiteral("Detalhes Linha Entidade Representante")),
      CamposDetalhe(static_cast<fw::TDetalheBase&>(*this)) {
    LigaFonte(DS);
    Linha = representante::CampoDoAgente(
        *this,
        {"CODIGO_LINHA", "DESCRICAO_LINHA",
         "SELECT L.DESCRICAO \"Descrição\", L.CODIGO_LINHA \"Código\", L.SIGLA \"Sigla\", L.SEQUENCIAL_LINHA"
         " \"Sequencial\" FROM MERIX_VEN.LINHA L WHERE NOT EXISTS (SELECT 1 FROM MERIX_VEN.LINHA_REPRESENTANTE LR"
         " WHERE LR.SEQUENCIAL_LINHA = L.SEQUENCIAL_LINHA AND LR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE)",
         2, 1},
        DBEdit1, SpeedButton1, [this] { DBEdit1Exit(); }, Agente);
    // Makes a percentage edit with a "%" sign beside it. The edit is created under Campos, but
    // adding it to the row's layout moves it into the row widget, which then owns it.
    auto percentual = [this](const char* nome, const char* campo, const char* rotulo) {
        auto* e = ui::component<ui::TDBEdit>(Campos, nome);
        e->setDataSource(DS);
        e->setDataField(campo);
        e->setMaximumWidth(90);
        auto* linha = new QWidget(Campos);
        auto* l = new QHBoxLayout(linha);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(e);
        l->addWidget(new QLabel(QStringLiteral("%"), linha));
        l->addStretch(1);
        Form->addRow(QString::fromUtf8(rotulo), linha);
        return e;
    };
    DBEdit2 = percentual("DBEdit2", "DESCONTO", "Desconto");
    DBEdit3 = percentual("DBEdit3", "ACRESCIMO", "Acréscimo");
    DBCheckBox1 = Campo<ui::TDBCheckBox>("DBCheckBox1", "PRINCIPAL", QString());
    DBCheckBox1->setText(QStringLiteral("Principal"));
    // Unchecked gives 0 here, and LinhaAntesDeGravar turns it into null before the post.
    DBCheckBox1->ValueChecked = "1";
    DBCheckBox1->ValueUnchecked = "0";
    PrimeiroCampo = DBEdit1;
    setMinimumWidth(420);
}

void TF_Entidade2_Representante_Detalhe_Linha::FormShow() {
    DS->setDataSet(MainTable);
    FirstTabField = DBEdit1;
}

void TF_Entidade2_Representante_Detalhe_Linha::DBEdit1Exit() {
    db::Query* q = Dados();
    if (!q || !Editando()) return;
    // An empty code is let through without a message, so the user can leave the edit before
    // choosing a line.
    if (q->FieldByName("CODIGO_LINHA").AsString().empty()) return;
    // The line this link already holds is not "already linked": its discount may be changed alone.
    db::Query l("Data_Base");
    l.SQL.Add(
        "SELECT L.DESCRICAO, L.CODIGO_LINHA, L.SEQUENCIAL_LINHA FROM MERIX_VEN.LINHA L WHERE L.CODIGO_LINHA = :CODIGO_LINHA"
        " AND NOT EXISTS (SELECT 1 FROM MERIX_VEN.LINHA_REPRESENTANTE LR WHERE LR.SEQUENCIAL_LINHA = L.SEQUENCIAL_LINHA"
        " AND LR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE AND NVL(LR.SEQUENCIAL_LINHA_REPRESENTANTE, -1) <> :PROPRIA)");
    l.ParamByName("CODIGO_LINHA").AsVariant(q->FieldByName("CODIGO_LINHA").AsVariant());
    l.ParamByName("CODIGO_REPRESENTANTE").AsVariant(q->FieldByName("CODIGO_REPRESENTANTE").AsVariant());
    l.ParamByName("PROPRIA").AsFloat(q->FieldByName("SEQUENCIAL_LINHA_REPRESENTANTE").AsFloat());
    l.Open();
    if (l.IsEmpty()) {
        ui::Messages::MessageBox("Linha não cadastrada ou já vinculada ao agente!", "Atenção", ui::MB_OK | ui::MB_ICONERROR);
        DBEdit1->setFocus(Qt::OtherFocusReason);
        // Abort stops here, so the fields below are not filled from an empty result.
        ui::Abort();
    }
    q->FieldByName("DESCRICAO_LINHA").AsVariant(l.FieldByName("DESCRICAO").AsVariant());
    q->FieldByName("SEQUENCIAL_LINHA").AsVariant(l.FieldByName("SEQUENCIAL_LINHA").AsVariant());
}

void LinhaAntesDeGravar(db::Dataset& ds, TF_Entidade2_Representante_Detalhe_Linha* dialogo) {
    db::Field& principal = ds.FieldByName("PRINCIPAL");
    // The mark is stored as 1 or null, so 0 becomes null. This comes first because the "Sim" or
    // "Não" text is derived from whether the field is null; a 0 left in place would read as "Sim".
    if (principal.IsNull() || principal.AsFloat() != 1) principal.Clear();
    ds.FieldByName("AGENTE_PRINCIPAL").AsString(principal.IsNull() ? "Não" : "Sim");
    // A null dialogo only means there is no edit to pass; the repeated line is tested all the
    // same.
    RecusaLigacaoRepetida(ds, "MERIX_VEN.LINHA_REPRESENTANTE", "SEQUENCIAL_LINHA", "Linha já cadastrada!",
                          dialogo ? dialogo->DBEdit1 : nullptr);
}
