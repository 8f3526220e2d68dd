#pragma once
// TF_CriterioPagamentoComissao ("Critério Pagamento Comissão"): one payment criterion of a sales
// agent's commission (company, title kind, payee, percentage), edited over the agent window's
// Q_PagamentoComissao and saved by the detail base in a transaction of its own.
#include "ledgerpatch/entities/Registro.h"

class TF_CriterioPagamentoComissao : public entidade::TDetalheRegistro5 {
    Q_OBJECT
public:
    explicit TF_CriterioPagamentoComissao(QWidget* owner = nullptr);

    ui::TDBEdit* DBEdit4;  // company
    ui::TDBEdit* DBEdit1;  // title kind
    ui::TDBEdit* DBEdit2;  // payee entity
    ui::TDBEdit* DBEdit3;  // percentage
    ui::TSpeedButton* SpeedButton3;
    ui::TSpeedButton* SpeedButton1;
    ui::TSpeedButton* SpeedButton2;

    void DBEdit4Exit();
    void DBEdit1Exit();
    void DBEdit2Exit();
};

// The checks before a criterion is posted: the payee is a supplier; the company and the title kind
// exist (a row without them would hide from the list and from its company's 100 % check).
void CriterioPagamentoAntesDeGravar(db::Dataset& ds);

extern TF_CriterioPagamentoComissao* F_CriterioPagamentoComissao;
