#pragma once
// A document the client hands in for the credit analysis, on the client window's documents: one
// of the documents its registration type asks for, due the type's delivery term after the day
// it is entered.
#include <memory>

#include "framework/CampoCodigo.h"
#include "ledgerpatch/entities/Registro.h"

class TF_Entidade2_Cliente_Documento_Credito : public entidade::TDetalheRegistro {
    Q_OBJECT
public:
    explicit TF_Entidade2_Cliente_Documento_Credito(QWidget* owner = nullptr);

    ui::TDBEdit* DBEdit1;  // "Documento"
    ui::TSpeedButton* b_documento;
    ui::TDBText* DBText1;  // the document's description

    void FormShow() override;
    void Grava() override;
    void DBEdit1Exit();

private:
    std::unique_ptr<fw::CampoCodigo> Documento;
};

extern TF_Entidade2_Cliente_Documento_Credito* F_Entidade2_Cliente_Documento_Credito;
