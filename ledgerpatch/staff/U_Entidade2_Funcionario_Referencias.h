#pragma once
// TF_Entidade2_Funcionario_Referencias ("Detalhes da Referência"): one personal or commercial
// reference of an outsourced worker, edited over the worker window's references and saved by the
// detail base in a transaction of its own.
#include "ledgerpatch/entities/Registro.h"

class TF_Entidade2_Funcionario_Referencias : public entidade::TDetalheRegistro5 {
    Q_OBJECT
public:
    explicit TF_Entidade2_Funcionario_Referencias(QWidget* owner = nullptr);

    ui::TDBText* dbtCodigo;
    ui::TDBEdit *dbeNome, *dbeFone1, *dbeFone2;
    ui::TDBRadioGroup* dbrgReferencia;
    ui::TDBMemo* dbmObservacao;
};

extern TF_Entidade2_Funcionario_Referencias* F_Entidade2_Funcionario_Referencias;
