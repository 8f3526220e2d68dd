#pragma once
// TF_Entidade2_Funcionario_Dependente ("Detalhes do Dependente"): one dependant of the employee (a
// row of MERIX_RH.DEPENDENTE), added or changed. The row is written by "&Grava", "&Novo" (which
// then starts another) or the closing question; the opener's list is re-read on it. No
// transaction is started or ended here.
#include <string>

#include "framework/C_DetailGrid2.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DBControls.h"

class TF_Entidade2_Funcionario_Dependente : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Entidade2_Funcionario_Dependente(QWidget* owner = nullptr);
    ~TF_Entidade2_Funcionario_Dependente() override;

    // A new dependant (no stored row is read); `CSeq` is not used.
    void PreparaDetalhe(int CFunc, int CSeq, bool Insere);
    // The stored dependant `CDependente` of the employee, in edit when `Edita`; `CSeq` is not used.
    void PreparaDetalheAltera(int CFunc, int CDependente, int CSeq, bool Edita);
    // "Funcionario" from the employee window; anything else answers the outsourced-worker window.
    std::string Entidade;
    int CodigoFuncionarioAtual = 0;

    db::Query qryFuncDependente;
    db::UpdateSQL updtFuncDependente;
    ui::TDataSource* dsFuncDependente;

    ui::TDBText *DBText17, *DBText1, *DBText19, *DBText2;
    ui::TDBEdit *DBEdit11, *DBEdit6, *DBEdit5, *DBEdit35, *DBEdit33, *DBEdit7, *DBEdit1, *DBEdit2, *DBEdit3, *DBEdit4;
    ui::TSpeedButton *btnEstadoCivil, *btnNacionalidade, *b_estado;
    ui::TDBRadioGroup *cxDBRadioGroup2, *cxDBRadioGroup1;
    ui::TDBDateEdit *cxDateEdit6, *cxDateEdit1, *cxDBDateEdit1, *cxDBDateEdit2;
    ui::TDBCheckBox *DBCheckBox1, *DBCheckBox2, *DBCheckBox3;

    void btnEstadoCivilClick();
    void btnNacionalidadeClick();
    void b_estadoClick();
    void DBEdit5Exit();
    void DBEdit35Exit();
    void DBEdit7Exit();
    void cxDBRadioGroup1Click();
    void FormShow() override;
    void B_NovoClick() override;
    void B_GravaClick() override;

private:
    bool GravaDependente();
    // The school-attendance and vaccination dates belong to a child only.
    void RegraParentesco(bool filho);
    void FormCloseQuery(bool& podeFechar);
    bool Editando() const;
    void PoeCodigo(ui::TDBEdit* edit, const db::Value& v, bool numero);
};

extern TF_Entidade2_Funcionario_Dependente* F_Entidade2_Funcionario_Dependente;
