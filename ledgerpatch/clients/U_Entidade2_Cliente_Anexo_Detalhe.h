#pragma once
// TF_Entidade2_Cliente_Anexo_Detalhe ("Detalhe Anexo"): one attachment of a client over the
// attachment list's query: the comment, and the file stored by "&Anexar Arquivo".
#include <string>

#include "ledgerpatch/entities/Registro.h"

class TF_Entidade2_Cliente_Anexo_Detalhe : public entidade::TDetalheRegistro5 {
    Q_OBJECT
public:
    explicit TF_Entidade2_Cliente_Anexo_Detalhe(QWidget* owner = nullptr);
    ~TF_Entidade2_Cliente_Anexo_Detalhe() override;

    ui::TDBEdit* DBEdit1;
    ui::TDBMemo* DBMemo1;
    ui::TSpeedButton* SpeedButton1;  // "&Anexar Arquivo"

    void SpeedButton1Click();

private:
    std::string arquivoEscolhido_;  // file name part of the file chosen in this window
};

extern TF_Entidade2_Cliente_Anexo_Detalhe* F_Entidade2_Cliente_Anexo_Detalhe;
