#pragma once
// The debt clearance certificate window of the carrier and the client windows: number, protocol
// and expiry date of the opener's certificate row; toolbar, save and closing are the base's.
#include "framework/C_DetailGrid5.h"
#include "platform/db/Query.h"
#include "platform/ui/DBControls.h"

namespace entidade {

class TJanelaCND : public TF_DetailGrid5 {
    Q_OBJECT
public:
    // `campoCodigo`: the key column shown as "Código".
    TJanelaCND(QWidget* owner, const char* nome, const char* campoCodigo);

    ui::TDataSource* dsCND;
    ui::TDBText* txtCodigo;
    ui::TDBEdit* edtNome;
    ui::TDBEdit* edtProtocolo;
    ui::TDBDateEdit* edtDataValidade;

    // Binds the controls to the opener's query, then the base's show.
    void FormShow() override;
};

// The checks of a certificate row before it is posted: number, protocol and a positive expiry
// date; each refusal warns and puts the focus on the window's control.
void ValidaCND(db::Dataset& ds, const TJanelaCND& janela);
// The expiry date of a new certificate: the server's day plus 30 days.
db::DateTime ValidadeNovaCND();

}  // namespace entidade
