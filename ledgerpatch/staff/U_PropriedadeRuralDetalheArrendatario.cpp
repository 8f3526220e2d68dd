#include "ledgerpatch/staff/U_PropriedadeRuralDetalheArrendatario.h"

#include "ledgerpatch/staff/PropriedadeRural.h"
#include "platform/db/Query.h"

TF_PropriedadeRuralDetalheArrendatario* F_PropriedadeRuralDetalheArrendatario = nullptr;

TF_PropriedadeRuralDetalheArrendatario::TF_PropriedadeRuralDetalheArrendatario(QWidget* owner)
    : TDetalheRegistro5(owner, "F_PropriedadeRuralDetalheArrendatario", QStringLiteral("Detalhes do Arrendatário")) {
    DBEdit2 = Campo<ui::TDBEdit>("DBEdit2", "NUMERO_REGISTRO", QStringLiteral("Número do Registro"));
    DBEdit3 = Campo<ui::TDBEdit>("DBEdit3", "NOME_PROPRIETARIO_ARRENDATARIO", QStringLiteral("Nome"));
    DBEdit3->setCharCase(ui::TEditCharCase::ecUpperCase);
    DBEdit4 = Campo<ui::TDBEdit>("DBEdit4", "VALOR_CUSTO_CONTRATO", QStringLiteral("Valor do Contrato"));
    DBEdit4->setMaximumWidth(130);
    DBEdit1 = ui::component<ui::TDBEdit>(Campos, "DBEdit1");
    DBEdit1->setDataSource(DS);
    DBEdit1->setDataField("VALIDADE_CONTRATO");
    DBEdit1->setMaximumWidth(60);
    Form->addRow(QStringLiteral("Validade do Contrato"), propriedade::ComUnidade(DBEdit1, QStringLiteral("mês (s)")));
    DBEdit5 = Campo<ui::TDBDateEdit>("DBEdit5", "DATA_VENCIMENTO", QStringLiteral("Vencimento"));
    DBEdit5->setMaximumWidth(110);
    DBEdit1->OnExit = [this] { DBEdit1Exit(); };
    PrimeiroCampo = DBEdit2;
    setMinimumWidth(460);
}

void TF_PropriedadeRuralDetalheArrendatario::DBEdit1Exit() {
    db::Query* q = Dados();
    if (!Editando()) return;
    // The validity counts calendar months from the server's date, as its unit says.
    db::Query d("Data_Base");
    d.SQL.Add("SELECT ADD_MONTHS(TRUNC(SYSDATE), NVL(:MESES, 0)) FROM DUAL");
    d.ParamByName("MESES").AsVariant(q->FieldByName("VALIDADE_CONTRATO").AsVariant());
    d.Open();
    q->FieldByName("DATA_VENCIMENTO").AsVariant(d.Fields(0).AsVariant());
}
