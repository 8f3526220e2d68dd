#pragma once
// TF_Entidade2_AssessorPecuario: an entity as a livestock assessor (MERIX_PEC.ASSESSOR_PECUARIO):
// its commission type and commission-closing type, saved with its kind row.
#include "framework/C_DetailGrid2.h"
#include "ledgerpatch/entities/Registro.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "ledgerpatch/staff/Comum.h"

class TF_Entidade2_AssessorPecuario : public TF_DetailGrid2, public entidade::CamposDetalhe {
    Q_OBJECT
public:
    explicit TF_Entidade2_AssessorPecuario(QWidget* owner = nullptr);
    ~TF_Entidade2_AssessorPecuario() override;

    db::Query Q_AssessorPecuario;
    db::UpdateSQL UPD_Q_AssessorPecurario;
    ui::TDBText* lblAssessor;
    ui::TDBEdit *DBEdit1, *DBEdit2;
    ui::TDBText *DBText2, *DBText3;
    ui::TSpeedButton *sbPesquisaComissao, *SpeedButton1;
    std::string SQL;   // the statement of the last look-up search
    db::Value Result;  // what it returned

    // The row and its kind row in one transaction; true when written.
    bool GravaAssessorPecuario();
    void DBEdit1Exit();
    void DBEdit2Exit();
    void Pesquisa(const char* sql, const char* campo, ui::TDBEdit* edit, void (TF_Entidade2_AssessorPecuario::*saida)());

    void FormShow() override;
    void B_NovoClick() override {}
    void B_GravaClick() override;
    void B_SairClick() override;

private:
    // The record as shown or last saved: what a close asks about.
    staff::ValoresMostrados mostrados_;
    void FormCloseQuery(bool& podeFechar);
};

extern TF_Entidade2_AssessorPecuario* F_Entidade2_AssessorPecuario;
