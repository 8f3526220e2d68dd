/*
 * Cuts a quantity from one order item and records who cut it, when and why. FormShow loads the
 * item found by item() into Q_Item and fills the labels; btnCortarProdutoClick then checks the
 * typed quantity against that same row and runs the update. Q_Item must therefore stay open
 * between the two. Enter or Tab can also start the cut through FormKeyUp once both inputs are
 * filled.
 */
#include "orderpatch/orders/dialogs/U_DigitacaoPedidoCorteProduto.h"

#include <QFormLayout>

#include "orderpatch/orders/Pedido.h"
#include "orderpatch/orders/detail/U_DigitacaoPedidoDetalhe.h"
#include "platform/db/DisplayFormat.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

TF_DigitacaoPedidoCorteProduto* F_DigitacaoPedidoCorteProduto = nullptr;

TF_DigitacaoPedidoCorteProduto::TF_DigitacaoPedidoCorteProduto(QWidget* owner)
    : TF_Single_Form5(owner, "F_DigitacaoPedidoCorteProduto") {
    setCaption(QStringLiteral("Cortar Produto do Pedido"));
    btnCortarProduto = addToolButton("btnCortarProduto", QStringLiteral("&Cortar Produto"), QStringLiteral("Cortar Produto"));
    btnCortarProduto->OnClick = [this] { btnCortarProdutoClick(); };

    Q_Item.Name = "Q_Item";
    Q_Item.SQL.setText(
        "SELECT IT.SEQUENCIAL_ITEM_PEDIDO, PR.CODIGO_PRODUTO, PR.DESCRICAO NOME, IT.TIPO_UNIDADE_MEDIDA,"
        " CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'P' THEN 'KG' ELSE 'UN' END DESC_UNIDADE,"
        " NVL(IT.QUANTIDADE, 0) QUANTIDADE, NVL(IT.VALOR_UNITARIO, 0) VALOR_UNITARIO,"
        " NVL(IT.QUANTIDADE_ORIGINAL, 0) QUANTIDADE_ORIGINAL, NVL(IT.QUANTIDADE_CORTE, 0) QUANTIDADE_CORTE"
        " FROM MERIX_VEN.ITEM_PEDIDO IT, MERIX_VEN.PRODUTO PR"
        " WHERE PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO AND IT.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO");

    auto* form = new QFormLayout();
    auto rotulo = [&](const char* nome, const QString& titulo) {
        auto* l = new ui::TLabel(ClientArea);
        l->setObjectName(QString::fromLatin1(nome));
        form->addRow(titulo, l);
        return l;
    };
    lblProduto = rotulo("lblProduto", QStringLiteral("Produto"));
    lblQuantidade = rotulo("lblQuantidade", QStringLiteral("Quantidade"));
    lblValorUnitario = rotulo("lblValorUnitario", QStringLiteral("Valor Unitário"));
    lblQuantidadeOriginal = rotulo("lblQuantidadeOriginal", QStringLiteral("Quantidade Original"));
    lblQuantidadeCortada = rotulo("lblQuantidadeCortada", QStringLiteral("Quantidade Já Cortada"));
    nedtQtdeCortar = ui::component<ui::TNumEdit>(ClientArea, "nedtQtdeCortar");
    form->addRow(QStringLiteral("Quantidade à Cortar"), nedtQtdeCortar);
    mmJustificativa = ui::component<ui::TMemo>(ClientArea, "mmJustificativa");
    form->addRow(QStringLiteral("Justificativa"), mmJustificativa);
    ClientLayout->addLayout(form);
    // The justification holds at most 100 characters.
    mmJustificativa->OnChange = [this] {
        const QString t = mmJustificativa->toPlainText();
        // Writing the shortened text changes the memo again, but a second pass finds exactly 100
        // characters and leaves it alone, so the handler does not loop.
        if (t.size() > 100) mmJustificativa->setPlainText(t.left(100));
    };
    KeyPreview = true;
    // Despite its name, FormKeyUp is attached to the key-down event. It receives a copy of the
    // key, so it cannot swallow the keystroke.
    OnKeyDown = [this](int& key, Qt::KeyboardModifiers) { FormKeyUp(key); };
    resize(460, 320);
}

// An item number set on this window takes precedence, with 0 meaning not set. Otherwise the
// current row of the order detail window is used, provided its query is open and has rows; failing
// that, the result is 0.
double TF_DigitacaoPedidoCorteProduto::item() const {
    if (SequencialItemPedido != 0) return SequencialItemPedido;
    if (F_DigitacaoPedidoDetalhe && F_DigitacaoPedidoDetalhe->Q_Item_Pedido.Active() &&
        !F_DigitacaoPedidoDetalhe->Q_Item_Pedido.IsEmpty())
        return F_DigitacaoPedidoDetalhe->Q_Item_Pedido.FieldByName("SEQUENCIAL_ITEM_PEDIDO").AsFloat();
    return 0;
}

void TF_DigitacaoPedidoCorteProduto::FormShow() {
    Q_Item.Close();
    Q_Item.ParamByName("SEQUENCIAL_ITEM_PEDIDO").AsFloat(item());
    Q_Item.Open();
    // Unit "P" is sold by weight: quantities show three decimals with KG, and the input takes
    // three decimals as well. Other units show whole numbers with UN and accept no decimals.
    const bool peso = Q_Item.FieldByName("TIPO_UNIDADE_MEDIDA").AsString() == "P";
    const char* mascara = peso ? "###,##0.000" : "###,##0";
    const std::string unidade = " " + Q_Item.FieldByName("DESC_UNIDADE").AsString();
    auto quantidade = [&](const char* campo) {
        return QString::fromStdString(db::formatFloat(mascara, Q_Item.FieldByName(campo).AsFloat()) + unidade);
    };
    lblProduto->setText(QString::fromStdString(Q_Item.FieldByName("CODIGO_PRODUTO").AsString() + " - " +
                                               Q_Item.FieldByName("NOME").AsString()));
    lblQuantidade->setText(quantidade("QUANTIDADE"));
    lblValorUnitario->setText(QString::fromStdString(db::formatFloat("###,##0.0000", Q_Item.FieldByName("VALOR_UNITARIO").AsFloat())));
    lblQuantidadeOriginal->setText(quantidade("QUANTIDADE_ORIGINAL"));
    lblQuantidadeCortada->setText(quantidade("QUANTIDADE_CORTE"));
    nedtQtdeCortar->setDecimals(peso ? 3 : 0);
    // Clears the quantity typed at an earlier showing, so it cannot be applied to another item.
    nedtQtdeCortar->clear();
}

void TF_DigitacaoPedidoCorteProduto::FormKeyUp(int key) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Tab) return;
    // Stays silent while either input is missing, so that Enter and Tab can be used to move around
    // without raising the messages of btnCortarProdutoClick.
    if (nedtQtdeCortar->Value() > 0 && !QString::fromStdString(mmJustificativa->Text()).trimmed().isEmpty())
        btnCortarProduto->Click();
}

void TF_DigitacaoPedidoCorteProduto::btnCortarProdutoClick() {
    if (!btnCortarProduto->isEnabled()) return;
    const double quantidade = nedtQtdeCortar->Value();
    if (quantidade <= 0) {
        ui::Messages::MessageDlg("A quantidade à cortar deve ser maior que zero!", ui::MsgDlgType::mtInformation, ui::mbOK);
        return;
    }
    if (QString::fromStdString(mmJustificativa->Text()).trimmed().isEmpty()) {
        ui::Messages::MessageDlg("A Justificativa deve ser preenchida!", ui::MsgDlgType::mtInformation, ui::mbOK);
        mmJustificativa->setFocus();
        return;
    }
    // The limit is what remains of the original quantity after earlier cuts: with 10 ordered and 4
    // cut, 6 passes and 7 is refused. The 1e-9 absorbs binary rounding: 0.3 - 0.1 comes out
    // slightly under 0.2, and a cut of exactly 0.2 would otherwise be refused.
    const double resto = Q_Item.FieldByName("QUANTIDADE_ORIGINAL").AsFloat() - Q_Item.FieldByName("QUANTIDADE_CORTE").AsFloat();
    if (quantidade > resto + 1e-9) {
        ui::Messages::MessageDlg("Operação não permitida! A Quantidade de Corte não pode ser maior que a Quantidade "
                                 "Original do item do pedido!",
                                 ui::MsgDlgType::mtWarning, ui::mbOK);
        return;
    }
    db::Query q("Data_Base");
    // The second UPDATE depends on the first having run, because EXPEDIDO is decided from the
    // reduced QUANTIDADE: 6 less a cut of 6 leaves 0 and sets 1, while a cut of 2 leaves 4 and
    // sets 0. Merged into one statement, the CASE would see the old quantity. GREATEST stops at
    // zero, so 3 less 5 gives 0, yet QUANTIDADE_CORTE still grows by the full 5.
    q.SQL.setText(pedido::BlocoModoReplicacao(
        "/*PRG #8960*/",
        "  UPDATE MERIX_VEN.ITEM_PEDIDO SET QUANTIDADE = GREATEST(0, NVL(QUANTIDADE, 0) - :QUANTIDADE)\n"
        "   WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO;\n",
        "  UPDATE MERIX_VEN.ITEM_PEDIDO SET QUANTIDADE_RESGATADA = 0, DATA_CORTE = SYSDATE, USUARIO_CORTE = USER,\n"
        "         QUANTIDADE_CORTE = NVL(QUANTIDADE_CORTE, 0) + :QUANTIDADE, JUSTIFICATIVA_CORTE = :JUSTIFICATIVA,\n"
        "         EXPEDIDO = CASE WHEN QUANTIDADE = 0 THEN 1 ELSE 0 END\n"
        "   WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO;\n",
        true));
    q.ParamByName("QUANTIDADE").AsFloat(quantidade);
    q.ParamByName("SEQUENCIAL_ITEM_PEDIDO").AsFloat(Q_Item.FieldByName("SEQUENCIAL_ITEM_PEDIDO").AsFloat());
    // Shortened as a QString and only then converted, so the limit counts characters and not UTF-8
    // bytes; an accented letter takes two bytes and could otherwise be split.
    q.ParamByName("JUSTIFICATIVA").AsString(QString::fromStdString(mmJustificativa->Text()).left(100).toStdString());
    q.ExecSQL();
    // Reached only when ExecSQL did not throw; after an error the window stays open with the typed
    // values.
    Close();
}
