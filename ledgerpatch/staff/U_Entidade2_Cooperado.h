#pragma once
// TF_Entidade2_Cooperado: an entity as a member of the cooperative (MERIX_COOP.COOPERADO): dates,
// payment, ledger account, membership book and share quota, saved with its kind row. Laid out in
// U_Entidade2_Cooperado.ui.
#include <functional>
#include <utility>
#include <vector>

#include "framework/C_DetailGrid2.h"
#include "ledgerpatch/entities/Registro.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBControls.h"
#include "ledgerpatch/staff/Comum.h"

class TF_Entidade2_Cooperado : public TF_DetailGrid2, public entidade::CamposDetalhe {
    Q_OBJECT
public:
    explicit TF_Entidade2_Cooperado(QWidget* owner = nullptr);
    ~TF_Entidade2_Cooperado() override;

    db::Query QryCooperado;
    db::UpdateSQL UpdQryCooperado;
    ui::TDBText* lblCooperado;
    ui::TDBEdit *edtCPF, *edtInscricao;
    ui::TDBDateEdit *VuzuzeDBDateTimeEdit1, *VuzuzeDBDateTimeEdit2;
    ui::TPanel* Panel1;  // the entity's header
    ui::TPageControl* PageControl1;
    ui::TTabSheet* tsDadosPessoais;
    ui::TDBEdit *DBEdit1, *DBEdit2, *DBEdit3, *dbdtCODIGO_AGENCIA, *DBEdit4, *DBEdit7, *DBEdit19, *DBEdit8, *DBEdit9,
        *DBEdit10;
    QLabel* lblCODIGO_AGENCIA;
    ui::TDBNumEdit* DBNumEdit1;
    ui::TDBCheckBox* DBCheckBox1;
    ui::TDBRadioGroup *VuzuzeDBRadioGroup1, *DBRadioGroup1;
    ui::TDBText *DBText3, *DBText4;
    ui::TSpeedButton *b_banco, *b_conta;
    ui::TDBMemo* DBMemo1;

    using RegraGravacao = std::pair<const char*, std::function<void()>>;
    std::vector<RegraGravacao> RegrasGravacao();
    bool GravaCooperado();
    void VuzuzeDBRadioGroup1Click();
    void DBEdit2Exit();
    void DBEdit19Exit();

    void FormShow() override;
    void B_NovoClick() override {}
    void B_GravaClick() override;
    void B_SairClick() override;

private:
    // The record as shown or last saved: what a close asks about.
    staff::ValoresMostrados mostrados_;
    void FormCloseQuery(bool& podeFechar);
};

extern TF_Entidade2_Cooperado* F_Entidade2_Cooperado;
