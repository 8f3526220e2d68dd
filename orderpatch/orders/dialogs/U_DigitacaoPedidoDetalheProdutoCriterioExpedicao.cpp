// The shipping-criterion dialog: its show (today's dates for a new date criterion, the date panel
// only for date criteria) and its save checks.
#include "orderpatch/orders/dialogs/U_DigitacaoPedidoDetalheProdutoCriterioExpedicao.h"

#include <QFormLayout>
#include <QRadioButton>

#include "framework/U_MERIX.h"
#include "orderpatch/orders/items/U_DigitacaoPedidoDetalheProduto.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

// Edits one shipping criterion through controls bound to the item window's DS_CriterioExpedicao,
// so what is typed goes to that window's Q_CriterioExpedicao. The constructor builds three panels,
// and FormShow shows or hides the date one according to the item window's radio buttons.
// B_GravaClick then reads that panel's visibility to choose its checks, so FormShow has to run
// before a save. When the checks pass, the base class does the saving.
TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao* F_DigitacaoPedidoDetalheProdutoCriterioExpedicao = nullptr;

TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao(
    TF_DigitacaoPedidoDetalheProduto* item)
    : TF_DetailGrid5(item, "F_DigitacaoPedidoDetalheProdutoCriterioExpedicao"), Item(item) {
    setCaption(QStringLiteral("Detalhes Critério Expedição"));
    ui::TDataSource* ds = item->DS_CriterioExpedicao;
    // Adds each panel to ClientLayout as it is created, so the order of the calls is the order on
    // screen: dates, lot, quantity.
    auto painel = [&](const char* nome) {
        auto* p = ui::component<ui::TPanel>(ClientArea, nome);
        ClientLayout->addWidget(p);
        return p;
    };
    pnlData = painel("pnlData");
    auto* fd = new QFormLayout(pnlData);
    VuzuzeDBDateTimeEdit1 = ui::component<ui::TDBDateEdit>(pnlData, "VuzuzeDBDateTimeEdit1");
    VuzuzeDBDateTimeEdit1->setDataSource(ds);
    VuzuzeDBDateTimeEdit1->setDataField("DATA_INICIAL");
    VuzuzeDBDateTimeEdit2 = ui::component<ui::TDBDateEdit>(pnlData, "VuzuzeDBDateTimeEdit2");
    VuzuzeDBDateTimeEdit2->setDataSource(ds);
    VuzuzeDBDateTimeEdit2->setDataField("DATA_FINAL");
    fd->addRow(QStringLiteral("Data Inicial"), VuzuzeDBDateTimeEdit1);
    fd->addRow(QStringLiteral("Data Final"), VuzuzeDBDateTimeEdit2);
    pnlNumeroLote = painel("pnlNumeroLote");
    DBEdit1 = ui::component<ui::TDBEdit>(pnlNumeroLote, "DBEdit1");
    DBEdit1->setDataSource(ds);
    DBEdit1->setDataField("NUMERO_LOTE");
    (new QFormLayout(pnlNumeroLote))->addRow(QStringLiteral("Número Lote"), DBEdit1);
    pnlQuantidade = painel("pnlQuantidade");
    DBEdit4 = ui::component<ui::TDBEdit>(pnlQuantidade, "DBEdit4");
    DBEdit4->setDataSource(ds);
    DBEdit4->setDataField("QUANTIDADE");
    (new QFormLayout(pnlQuantidade))->addRow(QStringLiteral("Quantidade"), DBEdit4);
}

void TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::FormShow() {
    TF_DetailGrid5::FormShow();
    Item->criterio = 1;
    const bool porData = Item->RBDataProducao->isChecked() || Item->RbDataValidade->isChecked();
    db::Query& c = Item->Q_CriterioExpedicao;
    // Only a record being inserted gets default dates; opening an existing criterion leaves its
    // stored range alone.
    if (c.State() == db::dsInsert && porData) {
        // The cast to int64_t drops the fraction of the server's date and time, so 45000.75
        // becomes 45000, the day without its hours.
        const db::Value hoje = db::Value::date(double(int64_t(U_MERIX::DataHoraServidor())));
        c.FieldByName("DATA_INICIAL").AsVariant(hoje);
        c.FieldByName("DATA_FINAL").AsVariant(hoje);
    }
    pnlData->setVisible(porData);
    pnlNumeroLote->setVisible(true);
    pnlQuantidade->setVisible(true);
}

void TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::B_GravaClick() {
    db::Query& c = Item->Q_CriterioExpedicao;
    // No return follows the calls to this lambda: the checks rely on ui::Abort() to leave
    // B_GravaClick before the base save is reached.
    auto recusa = [](const char* texto, QWidget* foco) {
        ui::Messages::MessageDlg(texto, ui::MsgDlgType::mtInformation, ui::mbOK);
        if (foco && foco->isEnabled() && foco->isVisible()) foco->setFocus(Qt::OtherFocusReason);
        ui::Abort();
    };
    // The lot is required only when the date panel is hidden; a date criterion may leave it blank.
    if (pnlData->isVisibleTo(this)) {
        if (c.FieldByName("DATA_INICIAL").IsNull()) recusa("Data Inicial Deve Ser Preenchida.", VuzuzeDBDateTimeEdit1);
        if (c.FieldByName("DATA_FINAL").IsNull()) recusa("Data Final Deve Ser Preenchida.", VuzuzeDBDateTimeEdit2);
        // Equal dates pass, so a range can cover a single day; a start of 11 with an end of 10 is
        // refused.
        if (c.FieldByName("DATA_FINAL").AsFloat() < c.FieldByName("DATA_INICIAL").AsFloat())
            recusa("Data Inicial Deve Ser Menor Que a Data Final", VuzuzeDBDateTimeEdit1);
    } else if (pnlNumeroLote->isVisibleTo(this)) {
        std::string lote = c.FieldByName("NUMERO_LOTE").AsString();
        // An empty lot and one made only of spaces both give npos and are refused.
        if (lote.find_first_not_of(' ') == std::string::npos) recusa("Número do Lote dev ser Preenchido.", DBEdit1);
    }
    TF_DetailGrid5::B_GravaClick();
}
