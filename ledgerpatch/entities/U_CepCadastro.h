#pragma once
// TF_CepCadastro: the local postal-code table MERIX_FIN.CEP (postal code, street, city), kept for
// the entity's postal-code checks when the postal-code web service is not in use.
#include "ledgerpatch/entities/Registro.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

class TF_CepCadastroDetalhe;

class TF_CepCadastro : public entidade::TListaRegistro {
    Q_OBJECT
public:
    explicit TF_CepCadastro(QWidget* parent = nullptr);
    ~TF_CepCadastro() override;

    db::Query Q_Cep;
    db::UpdateSQL Upd_Cep;
    ui::TDataSource* DS_Cep;
    ui::DBGrid* DBGrid1;

    void FormShow() override;
    void B_PrintClick() override;
};

extern TF_CepCadastro* F_CepCadastro;
