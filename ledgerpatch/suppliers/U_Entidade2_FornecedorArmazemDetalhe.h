/*
 * Declares the form for one supplier warehouse: public pointers to its bound controls, all created
 * in the constructor, and the handlers wired to them there. The search and exit handlers work in
 * pairs, one choosing a code and the other completing the row from it.
 */
#pragma once
// TF_Entidade2_FornecedorArmazemDetalhe: one storage place of a supplier, over the supplier
// window's warehouse query.
#include "ledgerpatch/entities/Registro.h"

class TF_Entidade2_FornecedorArmazemDetalhe : public entidade::TDetalheRegistro {
    Q_OBJECT
public:
    explicit TF_Entidade2_FornecedorArmazemDetalhe(QWidget* owner = nullptr);
    ~TF_Entidade2_FornecedorArmazemDetalhe() override;

    ui::TDBEdit* dbdtCODIGO_FORNECEDOR;
    ui::TSpeedButton* bFornecedor;
    ui::TDBText* dbtRAZAO_SOCIAL;
    ui::TDBEdit* dbdtNOME;
    ui::TDBEdit* dbdtCEP;
    ui::TSpeedButton* bCEP;
    ui::TSpeedButton* bCadRegiao;
    ui::TDBEdit* dbdtENDERECO;
    ui::TDBEdit* dbdtBAIRRO;
    ui::TDBText* dbtCIDADE;
    ui::TDBText* dbtESTADO;
    ui::TDBEdit* dbdtFONE;
    ui::TDBEdit* dbdtUnidade;
    ui::TSpeedButton* bUnidade;
    ui::TSpeedButton* bCadUnidade;
    ui::TDBMemo* dbmOBSERVACAO;
    ui::TDBNumEdit* dbnCAPACIDADE;

    void FormShow() override;
    // Called from FormShow, since the disabled field gets no exit of its own.
    void dbdtCODIGO_FORNECEDORExit();
    void bCEPClick();
    void dbdtCEPExit();
    void bCadRegiaoClick();
    void bUnidadeClick();
    void dbdtUnidadeExit();
    void bCadUnidadeClick();
};

// The window built last, or null once that one is destroyed.
extern TF_Entidade2_FornecedorArmazemDetalhe* F_Entidade2_FornecedorArmazemDetalhe;
