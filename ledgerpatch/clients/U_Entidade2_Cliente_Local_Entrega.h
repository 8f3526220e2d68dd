#pragma once
// The delivery-place window of the client window: one row of its delivery-place list, its address
// filled from the postal code (the client's one postal-code logic), saved by the base save.
#include "ledgerpatch/clients/CepEndereco.h"
#include "ledgerpatch/entities/Registro.h"

class TF_Entidade2_Cliente_Local_Entrega : public entidade::TDetalheRegistro {
    Q_OBJECT
public:
    explicit TF_Entidade2_Cliente_Local_Entrega(QWidget* owner = nullptr);
    void FormShow() override;

    ui::TDBEdit *dbeCEP, *dbeEndereco, *DBENUMERO, *dbeBairro, *dbeCidade, *dbeUF, *dbeTelefone, *dbeCnpj,
        *dbeInscricaoEstadual, *dbeRazaoSocial, *dbeNumeroMatricula, *dbeItinerario, *edtLatitude, *edtLongitude,
        *DBEPONTOREFERENCIA;
    ui::TSpeedButton* sbPesquisaCEP;
    QLabel* lblCnpj;

    void HabilitaCamposEndereco(bool Habilitar);
    void dbeCEPExit();
    void sbPesquisaCEPClick();

private:
    EnderecoCEP endereco() const;
    bool entidadeExterior() const;
    bool servico() const;
};

extern TF_Entidade2_Cliente_Local_Entrega* F_Entidade2_Cliente_Local_Entrega;
