#pragma once
// TF_Entidade2ClienteContaCategoria ("Conta Categoria"): the ledger account and accounting history
// the client's sales of one order category in one company go to, a row of the client window's
// Q_CategoriaSaida. The row's checks are the client window's (cliente::ValidaContaCategoria); the
// detail base saves it in a transaction of its own.
#include "ledgerpatch/entities/Registro.h"

class TF_Entidade2ClienteContaCategoria : public entidade::TDetalheRegistro5 {
    Q_OBJECT
public:
    explicit TF_Entidade2ClienteContaCategoria(QWidget* owner = nullptr);

    ui::TDBEdit *DBEdit4, *DBEdit1, *DBEdit2, *DBEdit3;
    ui::TSpeedButton *b_pesquisaEmpresa, *SpeedButton1, *SpeedButton2, *SpeedButton3;
    ui::TDBText *DBText4, *DBText1, *DBText2, *DBText3;

    void b_pesquisaEmpresaClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void DBEdit4Exit();
    void DBEdit1Exit();
    void DBEdit2Exit();
    void DBEdit3Exit();

private:
    // The row's company, else the current one.
    double empresa();
};

extern TF_Entidade2ClienteContaCategoria* F_Entidade2ClienteContaCategoria;
