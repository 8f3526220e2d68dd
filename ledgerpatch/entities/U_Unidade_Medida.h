#pragma once
// TF_Unidade_Medida: the units of measure of MERIX_MAT.UNIDADE_MEDIDA, each optionally linked to
// one unit of the electronic transport document (CT-e).
#include "ledgerpatch/entities/Registro.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

class TF_Unidade_Medida_Detalhe;

class TF_Unidade_Medida : public entidade::TListaRegistro {
    Q_OBJECT
public:
    explicit TF_Unidade_Medida(QWidget* parent = nullptr);
    ~TF_Unidade_Medida() override;

    db::Query Query1;
    db::UpdateSQL UpdateSQL1;
    ui::TDataSource* DataSource1;
    ui::DBGrid* DBGrid1;


private:
    void AntesDeGravar();
};

extern TF_Unidade_Medida* F_Unidade_Medida;
