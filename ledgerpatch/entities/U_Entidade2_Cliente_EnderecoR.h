#pragma once
// TF_Entidade2_Cliente_EnderecoR: before an entity becomes a client, the clients of other entities
// at the same address; the clerk confirms (the client window opens) or cancels.
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataLink.h"
#include "platform/ui/Form.h"

class TF_Entidade2_Detalhe;

class TF_Entidade2_Cliente_EnderecoR : public ui::TForm {
    Q_OBJECT
public:
    // Shows `detalhe`'s qryLocalizaEnderecoClientes and answers in its cadastraEnderecoCliente.
    explicit TF_Entidade2_Cliente_EnderecoR(TF_Entidade2_Detalhe& detalhe, QWidget* owner = nullptr);

    ui::DBGrid* DBGrid1;
    ui::TButton* B_Confirma;
    ui::TButton* b_cancelar;

private:
    TF_Entidade2_Detalhe& detalhe_;
    ui::TDataSource* ds_;
};

extern TF_Entidade2_Cliente_EnderecoR* F_Entidade2_Cliente_EnderecoR;
