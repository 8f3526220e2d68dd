#pragma once
// TF_Entidade2_ClienteLinha ("Preferências por Linha de Produto"): the client's preference for one
// product line (the oldest production it accepts) over the client window's Q_Cliente_Linha,
// with the SIF establishments the client refuses for that line, rows of the client window's
// Q_RestricaoSIFCliente written one by one. The line row is saved by the detail base in a
// transaction of its own.
#include <functional>

#include "ledgerpatch/entities/Registro.h"

class TF_Entidade2_ClienteLinha : public entidade::TDetalheRegistro5 {
    Q_OBJECT
public:
    explicit TF_Entidade2_ClienteLinha(QWidget* owner = nullptr);

    ui::TDBEdit *dbCodigoLinha, *dbLimiteProducao;
    ui::TDBText* dbLbDescricao;
    ui::TSpeedButton* psqLinha;
    ui::DBGrid* cxGrid;
    ui::TSpeedButton *b_addRestricao, *b_ExcluiRestricao;

    // The client window's refused SIFs and their source; the client whose lines the search leaves out.
    db::Query* Restricoes = nullptr;
    ui::TDataSource* FonteRestricoes = nullptr;
    std::function<db::Value()> Cliente;

    void FormShow() override;
    void dbCodigoLinhaExit();
    void b_addRestricaoClick();
    void b_ExcluiRestricaoClick();

private:
    // The line row stored (so that its key exists) and put back into edit.
    void gravaLinha();
    void reabreRestricoes();
};

extern TF_Entidade2_ClienteLinha* F_Entidade2_ClienteLinha;
