#pragma once
// TF_Solicita_Alteracao_Limite_Credito ("Solicitação de Limite de Crédito"): owns the request
// dataset (MERIX_FIN.LIMITE_SOLICITACAO) and creates the request detail window, which it frees
// with itself (the detail window's controls are bound to this window's data source).
#include "framework/C_EntryGrid5.h"

class TF_Solicita_Alteracao_Limite_Credito : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_Solicita_Alteracao_Limite_Credito(QWidget* parent = nullptr);
    ~TF_Solicita_Alteracao_Limite_Credito() override;

    void MainTableAfterInsert();
    void MainTableAfterOpen();
};

extern TF_Solicita_Alteracao_Limite_Credito* F_Solicita_Alteracao_Limite_Credito;

// The request of a caller (the client window "ES", the order detail window "PD"): creates the
// request window, lets the user key the request for the client and releases both windows on
// every path.
void SolicitaLimiteCredito(double codigoCliente, const std::string& origem);
