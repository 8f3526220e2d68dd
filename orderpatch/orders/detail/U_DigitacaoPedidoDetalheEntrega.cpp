// The order detail window's delivery: the client's main address or one of its delivery places,
// the place search, the delivery date switch and the redelivery history.
#include "framework/C_PesquisaGlobal5.h"
#include "orderpatch/orders/list/U_DigitacaoPedido.h"
#include "orderpatch/orders/detail/U_DigitacaoPedidoDetalhe.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"
#include "ui_U_DigitacaoPedidoDetalheLocalEntrega.h"

// Lets the clerk send the order either to the client's main address or to one of the client's
// delivery places, and switches the delivery date. The two check boxes act as a pair: each handler
// sets the other box, switches the place combo and search button, and reopens Q_LocalEntrega in
// the matching mode. The choice itself lives in the header's SEQUENCIAL_LOCAL_ENTREGA, where null
// means the main address. MostraLocalEntrega comes last in each path because it reads both that
// field and the query. CriaLocalEntrega must run first, since the place methods use its widget
// pointers.
void TF_DigitacaoPedidoDetalhe::CriaLocalEntrega() {
    // The form object is local, but setupUi creates the widgets under TbS_Local, so the pointers
    // copied below outlive it.
    Ui::TF_DigitacaoPedidoDetalhe_LocalEntrega tela;
    tela.setupUi(TbS_Local);
    txtEnderecoCliente = tela.txtEnderecoCliente; txtBairroCliente = tela.txtBairroCliente;
    txtCidadeCliente = tela.txtCidadeCliente; txtCepCliente = tela.txtCepCliente; txtUfCliente = tela.txtUfCliente;
    check_enderecoprincipal = tela.check_enderecoprincipal; check_outro = tela.check_outro; GroupBox1 = tela.GroupBox1;
    DBLookupComboBox2 = tela.DBLookupComboBox2; B_Local_Entrega = tela.B_Local_Entrega;
    lb_bairro_local_entrega = tela.lb_bairro_local_entrega; lb_cidade_local_entrega = tela.lb_cidade_local_entrega;
    lb_cep_local_entrega = tela.lb_cep_local_entrega; lb_uf_local_entrega = tela.lb_uf_local_entrega;
    const std::pair<ui::TDBText*, const char*> textos[] = {
        {txtEnderecoCliente, "ENDERECO_CLIENTE"}, {txtBairroCliente, "BAIRRO_CLIENTE"}, {txtCidadeCliente, "CIDADE_CLIENTE"},
        {txtCepCliente, "CEP_CLIENTE"},           {txtUfCliente, "UF_CLIENTE"},
    };
    for (auto [t, campo] : textos) {
        t->setDataSource(DS_LocalEntrega);
        t->setDataField(campo);
    }
    // Two sources meet in the combo: the chosen key goes to the main table's field, while the rows
    // on offer come from DS_LocalEntrega.
    DBLookupComboBox2->setDataSource(Lista->DS_MainTable);
    DBLookupComboBox2->setDataField("SEQUENCIAL_LOCAL_ENTREGA");
    DBLookupComboBox2->setListSource(DS_LocalEntrega);
    DBLookupComboBox2->KeyField = "SEQUENCIAL_LOCAL_ENTREGA";
    DBLookupComboBox2->ListField = "ENDERECO_LOCAL_ENTREGA";
    DBLookupComboBox2->OnClick = [this] { DBLookupComboBox2CloseUp(); };
    DBLookupComboBox2->OnExit = [this] { DBLookupComboBox2CloseUp(); };
    B_Local_Entrega->OnClick = [this] { B_Local_EntregaClick(); };
    check_enderecoprincipal->OnClick = [this] { check_enderecoprincipalClick(); };
    check_outro->OnClick = [this] { check_outroClick(); };
    AplicaLocalEntrega();
}

// The main address or the order's delivery place, as the order stands.
void TF_DigitacaoPedidoDetalhe::AplicaLocalEntrega() {
    AbreLocalEntrega(0, 0);
    const bool semLocal = H().FieldByName("SEQUENCIAL_LOCAL_ENTREGA").IsNull();
    // Loading must not pass through the click handlers: they can clear SEQUENCIAL_LOCAL_ENTREGA,
    // so merely showing an order would change it.
    pedido::MarcaSemEvento(check_enderecoprincipal, semLocal);
    pedido::MarcaSemEvento(check_outro, !semLocal);
    check_outro->setEnabled(!semLocal);
    DBLookupComboBox2->setEnabled(!semLocal);
    B_Local_Entrega->setEnabled(!semLocal);
    if (!semLocal) AbreLocalEntrega(0, 1);
    MostraLocalEntrega();
}

void TF_DigitacaoPedidoDetalhe::AbreLocalEntrega(double sequencialLocal, int localEntrega) {
    // The query is closed first so that Open runs it with the new parameters. The client code is
    // read from the header on each call, so a change of client shows only after the next one.
    Q_LocalEntrega.Close();
    Q_LocalEntrega.ParamByName("CODIGO_CLIENTE").AsVariant(H().FieldByName("CODIGO_CLIENTE").AsVariant());
    Q_LocalEntrega.ParamByName("SEQUENCIAL_LOCAL_ENTREGA").AsFloat(sequencialLocal);
    Q_LocalEntrega.ParamByName("LOCAL_ENTREGA").AsInteger(localEntrega);
    Q_LocalEntrega.Open();
}

// The four labels of the chosen place, from the current row of the place list; empty without one.
void TF_DigitacaoPedidoDetalhe::MostraLocalEntrega() {
    ui::TLabel* rotulos[] = {lb_bairro_local_entrega, lb_cidade_local_entrega, lb_cep_local_entrega, lb_uf_local_entrega};
    const char* campos[] = {"BAIRRO_LOCAL_ENTREGA", "CIDADE_LOCAL_ENTREGA", "CEP_LOCAL_ENTREGA", "UF_LOCAL_ENTREGA"};
    // The null test on the order is needed besides the row test: just after the main box is
    // unticked the query may hold rows, yet no place is chosen and the labels must stay empty.
    const bool comLinha = Q_LocalEntrega.Active() && !Q_LocalEntrega.IsEmpty() && !H().FieldByName("SEQUENCIAL_LOCAL_ENTREGA").IsNull();
    if (comLinha) Q_LocalEntrega.Locate("SEQUENCIAL_LOCAL_ENTREGA", H().FieldByName("SEQUENCIAL_LOCAL_ENTREGA").AsVariant());
    for (int i = 0; i < 4; ++i)
        rotulos[i]->setText(comLinha ? QString::fromStdString(Q_LocalEntrega.FieldByName(campos[i]).AsString()) : QString());
}

void TF_DigitacaoPedidoDetalhe::check_enderecoprincipalClick() {
    db::Query& m = H();
    if (check_enderecoprincipal->isChecked()) {
        // While the main address is ticked the other box is disabled, so the clerk reaches a
        // delivery place by unticking this one.
        check_outro->setEnabled(false);
        pedido::MarcaSemEvento(check_outro, false);
        B_Local_Entrega->setEnabled(false);
        DBLookupComboBox2->setEnabled(false);
        // A field can be written only in edit or insert state. In browse state the stored place is
        // left as it is.
        if (m.State() == db::dsEdit || m.State() == db::dsInsert) m.FieldByName("SEQUENCIAL_LOCAL_ENTREGA").Clear();
        // The combo is emptied explicitly because the Clear above is skipped when the header is
        // not being edited.
        DBLookupComboBox2->setKeyValue(db::Value());
        AbreLocalEntrega(0, 0);
    } else {
        check_outro->setEnabled(true);
        pedido::MarcaSemEvento(check_outro, true);
        B_Local_Entrega->setEnabled(true);
        DBLookupComboBox2->setEnabled(true);
        // Only the list is opened here. The header gets its place later, from the combo or from
        // the search.
        AbreLocalEntrega(0, 1);
    }
    MostraLocalEntrega();
}

void TF_DigitacaoPedidoDetalhe::check_outroClick() {
    db::Query& m = H();
    if (check_outro->isChecked()) {
        DBLookupComboBox2->setEnabled(true);
        B_Local_Entrega->setEnabled(true);
        // Mirror of the other handler: the box that was not chosen is locked, and unticking this
        // one hands the mark back to the main address.
        check_enderecoprincipal->setEnabled(false);
        pedido::MarcaSemEvento(check_enderecoprincipal, false);
        AbreLocalEntrega(0, 1);
    } else {
        DBLookupComboBox2->setEnabled(false);
        B_Local_Entrega->setEnabled(false);
        check_enderecoprincipal->setEnabled(true);
        pedido::MarcaSemEvento(check_enderecoprincipal, true);
        if (m.State() == db::dsEdit || m.State() == db::dsInsert) m.FieldByName("SEQUENCIAL_LOCAL_ENTREGA").Clear();
        DBLookupComboBox2->setKeyValue(db::Value());
        AbreLocalEntrega(0, 0);
    }
    MostraLocalEntrega();
}

// Runs on the combo's click and exit and after a search. It refreshes the labels only and does not
// reopen the query.
void TF_DigitacaoPedidoDetalhe::DBLookupComboBox2CloseUp() { MostraLocalEntrega(); }

void TF_DigitacaoPedidoDetalhe::B_Local_EntregaClick() {
    db::Query& m = H();
    // The search below filters by the client code, so an order without a client stops here, with
    // the focus moved to where the client is entered.
    if (m.FieldByName("CODIGO_CLIENTE").IsNull()) {
        ui::Messages::MessageDlg("É necessário informar o Cliente!", ui::MsgDlgType::mtWarning, ui::mbOK);
        if (DBEdit4->isEnabled() && DBEdit4->isVisible()) DBEdit4->setFocus();
        else Panel_AgenteCliente->setFocus();
        ui::Abort();
    }
    if (DBLookupComboBox2->isEnabled() && DBLookupComboBox2->isVisible()) DBLookupComboBox2->setFocus();
    const std::string sql =
        "SELECT L.SEQUENCIAL_LOCAL_ENTREGA \"Local\", L.ENDERECO \"Endereço\", L.NUMERO \"Número\", L.BAIRRO \"Bairro\","
        " L.CIDADE \"Cidade\" FROM MERIX_FIN.LOCAL_ENTREGA L, MERIX_FIN.CLIENTE C"
        " WHERE C.CODIGO_CLIENTE = L.CODIGO_CLIENTE AND C.CODIGO_CLIENTE = " +
        std::to_string(int64_t(m.FieldByName("CODIGO_CLIENTE").AsFloat()));
    db::Value escolha;
    // A search that returns false leaves the header, the query and the labels untouched.
    if (!pesquisa(sql, 1, 1, 3, escolha)) return;
    // The header must be in edit state before the chosen place is assigned.
    editaCabecalho();
    m.FieldByName("SEQUENCIAL_LOCAL_ENTREGA").AsVariant(escolha);
    // The mode is taken from the field after the assignment: a search that returns place 7 reopens
    // with (7, 1), while a null choice falls back to mode 0, the main address.
    AbreLocalEntrega(escolha.asFloat(), m.FieldByName("SEQUENCIAL_LOCAL_ENTREGA").IsNull() ? 0 : 1);
    DBLookupComboBox2CloseUp();
}

void TF_DigitacaoPedidoDetalhe::HabilitaDataEntrega() {
    const bool marcado = CheckBox1->isChecked();
    pedido::CorHabilitado(VuzuzeDBDateTimeEdit1, marcado);
    db::Query& m = H();
    // The date is cleared only when there is one, so an already empty field is not written again.
    // ValidaFechamentoPedido repeats this clearing before it saves, so an unticked box means no
    // delivery date on a closed order.
    if (!marcado && (m.State() == db::dsEdit || m.State() == db::dsInsert) && !m.FieldByName("DATA_ENTREGA").IsNull())
        m.FieldByName("DATA_ENTREGA").Clear();
}
