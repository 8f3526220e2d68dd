#pragma once
// TF_EntidadePecuaristaDocumentos: one compliance document of a cattle rancher (kind, result,
// dates, an attached PDF), a row of the rancher window's document list.
#include "ledgerpatch/entities/Registro.h"
#include "platform/db/Query.h"

class TF_EntidadePecuaristaDocumentos : public entidade::TDetalheRegistro5 {
    Q_OBJECT
public:
    explicit TF_EntidadePecuaristaDocumentos(QWidget* owner = nullptr);

    db::Query Q_Tipo, Q_Resultado;
    ui::TDataSource *DS_Tipo, *DS_Resultado;
    ui::TDBText* txtID;
    ui::TDBEdit *edtDescricao, *edtArquivo;
    ui::TDBLookupComboBox *cmbTipo, *cmbResultado;
    ui::TDBDateEdit *edtDataValidade, *edtDataEmissaoCertidao;
    ui::TSpeedButton* btnArquivo;

    void FormShow() override;
    // Attaches a PDF: the row is posted (and stored) first, then the file is written to it.
    void btnArquivoClick();
};

extern TF_EntidadePecuaristaDocumentos* F_EntidadePecuaristaDocumentos;
