#include "ledgerpatch/entities/U_Entidade2_Transportadora_CND.h"

#include "framework/Telas.h"
#include "ui_U_Entidade2_Transportadora_CND.h"

TF_Entidade2_Transportadora_CND* F_Entidade2_Transportadora_CND = nullptr;

TF_Entidade2_Transportadora_CND::TF_Entidade2_Transportadora_CND(QWidget* owner)
    : TF_DetailGrid5(owner, "F_Entidade2_Transportadora_CND") {
    setCaption(QStringLiteral("Certidão de Negatividade de Débitos"));
    dsCND = new ui::TDataSource("dsCND", this);
    auto* campos = new QWidget(ClientArea);
    Ui::TF_Entidade2_Transportadora_CND_Campos c;
    c.setupUi(campos);
    ClientLayout->addWidget(campos, 1);
    txtCodigo = c.txtCodigo;
    edtNome = c.edtNome;
    edtProtocolo = c.edtProtocolo;
    edtDataValidade = c.edtDataValidade;
    txtCodigo->setDataSource(dsCND);
    txtCodigo->setDataField("ID_TRANSPORTADORA_CND");
    for (auto [e, campo] : {std::pair{edtNome, "NUMERO"}, std::pair{edtProtocolo, "PROTOCOLO"}}) {
        e->setDataSource(dsCND);
        e->setDataField(campo);
    }
    edtDataValidade->setDataSource(dsCND);
    edtDataValidade->setDataField("DATA_VALIDADE");
    FirstTabField = edtNome;
    resize(360, sizeHint().height());
    F_Entidade2_Transportadora_CND = this;
}

TF_Entidade2_Transportadora_CND::~TF_Entidade2_Transportadora_CND() {
    if (F_Entidade2_Transportadora_CND == this) F_Entidade2_Transportadora_CND = nullptr;
}

void TF_Entidade2_Transportadora_CND::FormShow() {
    dsCND->setDataSet(MainTable);
    TF_DetailGrid5::FormShow();
}
