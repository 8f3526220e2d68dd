#pragma once
// The information dialog of the client window: one piece of information a supplier keeps about
// the client (a type with its value), saved by the base save. A stored row changes only its value.
#include <memory>

#include "framework/CampoCodigo.h"
#include "ledgerpatch/entities/Registro.h"

class TF_Entidade2_Cliente_Informacao : public entidade::TDetalheRegistro {
    Q_OBJECT
public:
    explicit TF_Entidade2_Cliente_Informacao(QWidget* owner = nullptr);

    ui::TDBEdit* DBEdit1;  // "Código Fornecedor"
    ui::TDBEdit* DBEdit2;  // "Tipo Informação"
    ui::TDBEdit* DBEdit3;  // "Valor"
    ui::TDBText *DBText1, *DBText2, *DBText3;
    ui::TSpeedButton *SpeedButton3, *SpeedButton1, *b_valor;
    std::unique_ptr<fw::CampoCodigo> Fornecedor, Tipo, Valor;

    void FormShow() override;
    // Supplier and type (edits and search buttons) open to change, or closed.
    void HabilitaChave(bool habilita);
    // The value exists for the type when the type restricts its values.
    static bool ValorAceito(const db::Value& idTipo, const db::Value& valor);
    // The same, told and aborting the operation when the value is refused.
    static void ExigeValorAceito(const db::Value& idTipo, const db::Value& valor);
};

extern TF_Entidade2_Cliente_Informacao* F_Entidade2_Cliente_Informacao;
