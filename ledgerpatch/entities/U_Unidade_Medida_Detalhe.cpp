/*
 * Builds the fields of one unit of measure and keeps its CT-e code and the description beside it
 * in step. A code typed or picked in the search ends in the same exit handler, which looks the
 * code up and either fills the description or clears both fields. The description is a joined
 * column of the list's query, so it does not follow a changed code until this handler writes it.
 */
#include "ledgerpatch/entities/U_Unidade_Medida_Detalhe.h"

#include "framework/U_MERIX.h"
#include "ledgerpatch/entities/Pesquisas.h"
#include "platform/ui/Application.h"

TF_Unidade_Medida_Detalhe* F_Unidade_Medida_Detalhe = nullptr;

TF_Unidade_Medida_Detalhe::TF_Unidade_Medida_Detalhe(QWidget* parent)
    : TDetalheRegistro(parent, "F_Unidade_Medida_Detalhe", QStringLiteral("Detalhe de Unidade de Medida")) {
    DBEdit2 = Campo<ui::TDBEdit>("DBEdit2", "CODIGO_UNIDADE_MEDIDA", QStringLiteral("Sigla"));
    DBEdit2->setCharCase(ui::TEditCharCase::ecUpperCase);
    DBEdit3 = Campo<ui::TDBEdit>("DBEdit3", "DESCRICAO", QStringLiteral("Descrição"));
    DBRadioGroup1 = Campo<ui::TDBRadioGroup>("DBRadioGroup1", "FATOR", QStringLiteral("Fator"));
    DBRadioGroup1->setItems({QStringLiteral("Inteiro"), QStringLiteral("Decimal")});
    DBRadioGroup1->setValues({"I", "D"});
    DBUnidMedCte = Campo<ui::TDBEdit>("DBUnidMedCte", "UNIDADE_MEDIDA_CTE", QStringLiteral("Unidade Medida CTe"));
    DBText1 = ui::component<ui::TDBText>(Campos, "DBText1");
    DBText1->setDataSource(DS);
    DBText1->setDataField("DESCRICAO_UNIDADE_CTE");
    b_unidadeCTE = BotaoPesquisa("b_unidadeCTE", DBUnidMedCte, DBText1, [this] { b_unidadeCTEClick(); });
    DBUnidMedCte->OnExit = [this] { DBUnidMedCteExit(); };
    PrimeiroCampo = DBEdit2;
}

void TF_Unidade_Medida_Detalhe::b_unidadeCTEClick() {
    DBUnidMedCte->setFocus(Qt::OtherFocusReason);
    // The exit handler goes along as the last argument, so that a picked code gets its description
    // as a typed one does.
    EscreveEscolha("UNIDADE_MEDIDA_CTE",
                   entidade::PesquisaGlobal5("SELECT /*PRG# 9111*/ CODIGO_UNIDADE_MEDIDA \"Código\", DESCRICAO "
                                             "\"Descrição\" FROM MERIX_FIS.V_CTE_UNIDADE_MEDIDA",
                                             1, 2, 3, "Descrição"),
                   DBUnidMedCte, [this] { DBUnidMedCteExit(); });
}

void TF_Unidade_Medida_Detalhe::DBUnidMedCteExit() {
    // Leaving the field while merely browsing must not write to the row.
    if (!Editando()) return;
    db::Field& codigo = MainTable->FieldByName("UNIDADE_MEDIDA_CTE");
    db::Field& descricao = MainTable->FieldByName("DESCRICAO_UNIDADE_CTE");
    if (codigo.IsNull() || codigo.AsString().empty()) {
        // An empty text becomes null, and the description of the former code goes with it.
        codigo.Clear();
        descricao.Clear();
        return;
    }
    db::Value d = U_MERIX::BuscaCampo("MERIX_FIS.V_CTE_UNIDADE_MEDIDA", "DESCRICAO", "CODIGO_UNIDADE_MEDIDA", "",
                                      codigo.AsVariant());
    // Null stands for an unknown code here; a unit whose description is null would be refused in
    // the same way.
    if (!d.isNull()) {
        descricao.AsVariant(d);
        return;
    }
    // Both fields are emptied before the message, so the unknown code is already gone when the
    // clerk reads it.
    codigo.Clear();
    descricao.Clear();
    ui::Messages::MessageBox("ATENÇÃO! Unidade Medida não localizada, por favor verifique!",
                             ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONWARNING);
}
