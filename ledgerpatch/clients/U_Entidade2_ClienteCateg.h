#pragma once
// TF_Entidade2_ClienteCateg ("Categorias do Cliente"): one order category of the client, with its
// default mark, edited over the client window's Q_Categoria_Pedido_Cliente and saved by the
// detail base in a transaction of its own.
#include <functional>

#include "ledgerpatch/entities/Registro.h"

class TF_Entidade2_ClienteCateg : public entidade::TDetalheRegistro5 {
    Q_OBJECT
public:
    explicit TF_Entidade2_ClienteCateg(QWidget* owner = nullptr);

    ui::TDBEdit* dbSequencialCateg;
    ui::TSpeedButton* psqCategoria;
    ui::TDBCheckBox* ckDefault;
    // The client whose categories the search leaves out.
    std::function<db::Value()> Cliente;

    void dbSequencialCategExit();
};

extern TF_Entidade2_ClienteCateg* F_Entidade2_ClienteCateg;
