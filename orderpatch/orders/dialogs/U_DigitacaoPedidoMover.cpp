/*
 * Shows one order read-only, lets the user choose a destination company and passes the order key
 * and the company code to a database procedure that does the move. Every step reads the order
 * through Pedido(), so the labels, the company left out of the list and the key sent to the
 * procedure come from the same dataset row. FormShow has to run before the confirm button is used,
 * because it fills the labels, opens the company list for the order's own company and preselects a
 * destination.
 */
#include "orderpatch/orders/dialogs/U_DigitacaoPedidoMover.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>

#include <stdexcept>

#include "framework/C_ClausulaSQL.h"
#include "orderpatch/orders/list/U_DigitacaoPedido.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

TF_DigitacaoPedidoMover* F_DigitacaoPedidoMover = nullptr;

namespace {

// The label takes the layout's widget as its parent, so Qt frees it together with the group box.
// The layout must already belong to a widget when this is called, as it does in the constructor.
QLabel* Rotulo(QFormLayout* layout, const QString& titulo, const char* nome) {
    auto* l = new QLabel(layout->parentWidget());
    l->setObjectName(QString::fromLatin1(nome));
    layout->addRow(titulo, l);
    return l;
}

// Joins a code and its name for one label: code 12 with name Centro gives "12 - Centro". An empty
// name leaves the code and the dash.
std::string Par(db::Dataset& d, const char* codigo, const char* nome) {
    return d.FieldByName(codigo).AsString() + " - " + d.FieldByName(nome).AsString();
}

}  // namespace

TF_DigitacaoPedidoMover::TF_DigitacaoPedidoMover(QWidget* owner) : TF_Single_Form5(owner, "F_DigitacaoPedidoMover") {
    setCaption(QStringLiteral("Mover Pedido"));
    B_Confirmar = addToolButton("B_Confirmar", QStringLiteral("&Confirmar"), QStringLiteral("Confirmar"));
    B_Confirmar->OnClick = [this] { B_ConfirmarClick(); };

    Q_Empresa.Name = "Q_Empresa";
    // The order's own company is excluded here, so it cannot be chosen as destination. Sorting by
    // column 2 follows the zero-padded code at the start of the text, which puts company 2 before
    // company 10.
    Q_Empresa.SQL.setText(
        "SELECT E.CODIGO_EMPRESA, '(' || TO_CHAR(E.CODIGO_EMPRESA, '09') || ') ' || E.RAZAO_SOCIAL RAZAO_SOCIAL"
        "  FROM MERIX_FIS.EMPRESA E, MERIX.EMPRESAS_PERMITIDAS P"
        " WHERE P.CODIGO_EMPRESA = E.CODIGO_EMPRESA"
        "   AND E.CODIGO_EMPRESA <> :CODIGO_EMPRESA_ORIGEM"
        " ORDER BY 2");
    DS_Empresa = new ui::TDataSource("DS_Empresa", this, &Q_Empresa);

    GroupBox1 = new QGroupBox(QStringLiteral("Pedido Origem"), ClientArea);
    auto* form = new QFormLayout(GroupBox1);
    txtEmpresa = Rotulo(form, QStringLiteral("Empresa"), "txtEmpresa");
    txtPedido = Rotulo(form, QStringLiteral("Pedido"), "txtPedido");
    txtAgente = Rotulo(form, QStringLiteral("Agente"), "txtAgente");
    txtCliente = Rotulo(form, QStringLiteral("Cliente"), "txtCliente");
    txtCategoria = Rotulo(form, QStringLiteral("Categoria"), "txtCategoria");
    txtTotalPedido = Rotulo(form, QStringLiteral("Total Pedido"), "txtTotalPedido");
    ClientLayout->addWidget(GroupBox1);
    ClientLayout->addWidget(new QLabel(QStringLiteral("Empresa Destino"), ClientArea));
    ComboEmpresa = ui::component<ui::TDBLookupComboBox>(ClientArea, "ComboEmpresa");
    ComboEmpresa->KeyField = "CODIGO_EMPRESA";
    ComboEmpresa->ListField = "RAZAO_SOCIAL";
    ComboEmpresa->setMaxVisibleItems(5);
    ComboEmpresa->setListSource(DS_Empresa);
    ClientLayout->addWidget(ComboEmpresa);
    ClientLayout->addStretch(1);
    resize(460, 300);
}

// Resolved again on each call, with Origem taking precedence over the order list. The reference
// follows that dataset's cursor, so moving the cursor while the dialog is open changes the order
// that gets moved. With no source it throws, which means callers need no null check.
db::Dataset& TF_DigitacaoPedidoMover::Pedido() {
    if (Origem) return *Origem;
    if (F_DigitacaoPedido) return F_DigitacaoPedido->MainTable;
    throw std::runtime_error("Nenhum pedido para mover.");
}

void TF_DigitacaoPedidoMover::FormShow() {
    OrdenaBotoes({nullptr, B_Confirmar, B_Sair});
    CarregaDadosPedido();
    Q_Empresa.Close();
    // The query is closed first and the parameter set before opening, so showing the dialog again
    // for an order of another company rebuilds the list.
    Q_Empresa.ParamByName("CODIGO_EMPRESA_ORIGEM").AsFloat(Pedido().FieldByName("CODIGO_EMPRESA").AsFloat());
    Q_Empresa.Open();
    // The first company listed becomes the default destination. With no other company available
    // the key is null, and B_ConfirmarClick then stops with its warning.
    ComboEmpresa->setKeyValue(Q_Empresa.IsEmpty() ? db::Value() : Q_Empresa.FieldByName("CODIGO_EMPRESA").AsVariant());
}

void TF_DigitacaoPedidoMover::CarregaDadosPedido() {
    db::Dataset& p = Pedido();
    // The order row is read for the company's code only, so its name is looked up here. If no row
    // is found, the label shows the code and the dash alone.
    db::Query empresa("Data_Base");
    empresa.SQL.Add("SELECT RAZAO_SOCIAL FROM MERIX_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    empresa.ParamByName("CODIGO_EMPRESA").AsFloat(p.FieldByName("CODIGO_EMPRESA").AsFloat());
    empresa.Open();
    txtEmpresa->setText(QString::fromStdString(p.FieldByName("CODIGO_EMPRESA").AsString() + " - " +
                                               (empresa.Eof() ? std::string() : empresa.Fields(0).AsString())));
    txtPedido->setText(QString::fromStdString(p.FieldByName("NUMERO_PEDIDO").AsString()));
    txtAgente->setText(QString::fromStdString(Par(p, "CODIGO_ENTIDADE_REPRESENTANTE", "NOME_FANTASIA_REPRESENTANTE")));
    txtCliente->setText(QString::fromStdString(Par(p, "CODIGO_ENTIDADE_CLIENTE", "NOME_FANTASIA_CLIENTE")));
    txtCategoria->setText(QString::fromStdString(Par(p, "SEQUENCIAL_CATEGORIA_PEDIDO", "DESCRICAO_CATEGORIA")));
    txtTotalPedido->setText(QString::fromStdString(p.FieldByName("VALOR_TOTAL_GRID").AsString()));
}

void TF_DigitacaoPedidoMover::B_ConfirmarClick() {
    db::Dataset& p = Pedido();
    const db::Value destino = ComboEmpresa->KeyValue();
    // Without a destination the database would be asked to move the order to company 0.
    if (destino.isNull() || destino.asFloat() == 0) {
        ui::Messages::MessageDlg("Informe a Empresa Destino!", ui::MsgDlgType::mtWarning, ui::mbOK);
        ui::Abort();
    }
    const std::string pergunta = "O Pedido " + p.FieldByName("NUMERO_PEDIDO").AsString() +
                                 " será cancelado na Empresa " + p.FieldByName("CODIGO_EMPRESA").AsString() +
                                 " e será movido para a Empresa " + destino.asString() + ". Confirma a operação?";
    if (ui::Messages::MessageDlg(pergunta, ui::MsgDlgType::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
    db::Query q("Data_Base");
    q.SQL.Add(" BEGIN ");
    // The COMMIT runs in the same block as the procedure, so the move becomes permanent with it.
    // It also commits whatever else is pending in the same database session.
    q.SQL.Add("   MERIX_VEN.PKG_PEDIDO.MOVER_PEDIDO_EMPRESA(:SEQUENCIAL_PEDIDO_ORIGEM, :CODIGO_EMPRESA_DESTINO); ");
    q.SQL.Add("   COMMIT;  ");
    q.SQL.Add(" END;       ");
    q.ParamByName("SEQUENCIAL_PEDIDO_ORIGEM").AsFloat(p.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
    q.ParamByName("CODIGO_EMPRESA_DESTINO").AsFloat(destino.asFloat());
    q.ExecSQL();
    // Reached only after ExecSQL has returned; an exception from it leaves the dialog open.
    Close();
}
