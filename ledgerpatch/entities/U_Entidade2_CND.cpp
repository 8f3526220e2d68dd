/*
 * Builds the window that edits one certificate row and holds the rules for such a row: the checks
 * before a post and the default expiry date. The constructor lays out the controls and binds them
 * to field names only; the data source gets its dataset in FormShow, from MainTable, which must be
 * set by then. ValidaCND needs the window just to know where to put the focus, and it refuses by
 * ui::Abort.
 */
#include "ledgerpatch/entities/U_Entidade2_CND.h"

#include <cmath>

#include "framework/U_MERIX.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe_Comum.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"
#include "ui_U_Entidade2_CND.h"

namespace entidade {

TJanelaCND::TJanelaCND(QWidget* owner, const char* nome, const char* campoCodigo) : TF_DetailGrid5(owner, nome) {
    setCaption(QStringLiteral("Certidão de Negatividade de Débitos"));
    dsCND = new ui::TDataSource("dsCND", this);
    auto* campos = new QWidget(ClientArea);
    Ui::TF_Entidade2_CND_Campos c;
    c.setupUi(campos);
    ClientLayout->addWidget(campos, 1);
    txtCodigo = c.txtCodigo;
    edtNome = c.edtNome;
    edtProtocolo = c.edtProtocolo;
    edtDataValidade = c.edtDataValidade;
    txtCodigo->setDataSource(dsCND);
    txtCodigo->setDataField(campoCodigo);
    for (auto [e, campo] : {std::pair{edtNome, "NUMERO"}, std::pair{edtProtocolo, "PROTOCOLO"}}) {
        e->setDataSource(dsCND);
        e->setDataField(campo);
    }
    edtDataValidade->setDataSource(dsCND);
    edtDataValidade->setDataField("DATA_VALIDADE");
    FirstTabField = edtNome;
    resize(360, sizeHint().height());
}

void TJanelaCND::FormShow() {
    dsCND->setDataSet(MainTable);
    TF_DetailGrid5::FormShow();
}

void ValidaCND(db::Dataset& ds, const TJanelaCND& janela) {
    auto recusa = [](const char* texto, QWidget* foco) {
        ui::Messages::MessageBox(texto, ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONWARNING);
        // The focus moves only to a control that is enabled, visible and not already focused; the
        // warning and the abort come either way.
        if (foco && !foco->hasFocus() && foco->isEnabled() && foco->isVisible()) foco->setFocus(Qt::OtherFocusReason);
        ui::Abort();
    };
    if (Vazio(ds.FieldByName("NUMERO")))
        recusa("ATENÇÃO! É necessário informar o Número da CND, por favor verifique.", janela.edtNome);
    if (Vazio(ds.FieldByName("PROTOCOLO")))
        recusa("ATENÇÃO! É necessário informar o Número da Protocolo, por favor verifique.", janela.edtProtocolo);
    db::Field& validade = ds.FieldByName("DATA_VALIDADE");
    // A date is a number of days here, so zero or less is refused like null.
    if (validade.IsNull() || validade.AsFloat() <= 0)
        recusa("ATENÇÃO! É necessário informar a Data de Validade, por favor verifique.", janela.edtDataValidade);
}

// floor drops the time of day: a server time of 45000.75 gives 45000 + 30 = 45030, a whole day.
db::DateTime ValidadeNovaCND() { return db::DateTime{std::floor(U_MERIX::DataHoraServidor()) + 30}; }

}  // namespace entidade
