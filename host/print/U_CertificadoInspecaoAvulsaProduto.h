#pragma once
// The item dialog of the stand-alone certificate window ("Certificado Inspeção Avulsa Produto"):
// a product by its code (typed, or chosen in the product search), its weight, volume and nature.
#include <memory>
#include <optional>

#include "platform/db/Connection.h"

#include "host/print/U_CertificadoInspecaoAvulsa.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

class TF_CertificadoInspecaoAvulsaProduto : public ui::TForm {
    Q_OBJECT
public:
    // Without a connection there is no product search.
    explicit TF_CertificadoInspecaoAvulsaProduto(QWidget* parent = nullptr,
                                                 std::shared_ptr<db::Connection> conexao = nullptr);

    ui::TEdit* EdCodigoProduto;
    ui::TButton* B_PesquisaProduto;  // "..." beside the code
    // The product search: the code of the product chosen goes into EdCodigoProduto.
    void PesquisaProduto();
    ui::TEdit* EdPeso;
    ui::TEdit* EdVolume;
    ui::TEdit* EdNatureza;
    ui::TButton* B_Confirma;
    ui::TButton* B_Cancela;

    // The item the edits hold; nullopt (with a message) when one of them cannot be read.
    std::optional<host::ItemAvulso> Item();
    void setItem(const host::ItemAvulso& item);

private:
    std::shared_ptr<db::Connection> conexao_;
};
