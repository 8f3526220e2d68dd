#pragma once
// The item dialog of the stand-alone certificate window ("Certificado Inspeção Avulsa Produto"):
// a product by its code, its weight, volume and nature.
#include <optional>

#include "host/print/U_CertificadoInspecaoAvulsa.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

class TF_CertificadoInspecaoAvulsaProduto : public ui::TForm {
    Q_OBJECT
public:
    explicit TF_CertificadoInspecaoAvulsaProduto(QWidget* parent = nullptr);

    ui::TEdit* EdCodigoProduto;
    ui::TEdit* EdPeso;
    ui::TEdit* EdVolume;
    ui::TEdit* EdNatureza;
    ui::TButton* B_Confirma;
    ui::TButton* B_Cancela;

    // The item the edits hold; nullopt (with a message) when one of them cannot be read.
    std::optional<host::ItemAvulso> Item();
    void setItem(const host::ItemAvulso& item);
};
