/*
 * Shows the rows of the detail window's address query in a read-only grid and turns the clerk's
 * choice into one flag on that window. Both buttons write cadastraEnderecoCliente before they
 * close, so the answer is read there and not from a modal result. Closing the form another way
 * writes nothing here, so the flag then keeps the value it had. The form holds the detail window
 * by reference and its data source points at that window's query, so the detail window must
 * outlive it.
 */
#include "ledgerpatch/entities/U_Entidade2_Cliente_EnderecoR.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"

TF_Entidade2_Cliente_EnderecoR* F_Entidade2_Cliente_EnderecoR = nullptr;

TF_Entidade2_Cliente_EnderecoR::TF_Entidade2_Cliente_EnderecoR(TF_Entidade2_Detalhe& detalhe, QWidget* owner)
    : ui::TForm(owner, "F_Entidade2_Cliente_EnderecoR"), detalhe_(detalhe) {
    setCaption(QStringLiteral("Entidade - Clientes com mesmo endereço"));
    auto* v = new QVBoxLayout(this);
    auto* aviso = new QLabel(QStringLiteral("Atenção, clientes cadastrados com o mesmo endereço!"), this);
    QFont f = aviso->font();
    f.setBold(true);
    aviso->setFont(f);
    v->addWidget(aviso);
    ds_ = new ui::TDataSource("dsLocalizaEnderecoClientes", this, &detalhe.qryLocalizaEnderecoClientes);
    DBGrid1 = ui::component<ui::DBGrid>(this, "DBGrid1");
    DBGrid1->ReadOnly = true;
    DBGrid1->addColumn("CODIGO_CLIENTE", QStringLiteral("Código"), 60);
    DBGrid1->addColumn("RAZAO_SOCIAL", QStringLiteral("Razão Social"), 220);
    DBGrid1->addColumn("CNPJ", QStringLiteral("CNPJ"), 120);
    DBGrid1->addColumn("CEP", QStringLiteral("CEP"), 70);
    DBGrid1->addColumn("ENDERECO", QStringLiteral("Endereço"), 180);
    DBGrid1->addColumn("NUMERO", QStringLiteral("Número"), 60);
    DBGrid1->addColumn("BAIRRO", QStringLiteral("Bairro"), 110);
    DBGrid1->addColumn("DATA_CADASTRO", QStringLiteral("Data Cadastro"), 90);
    DBGrid1->setDataSource(ds_);
    v->addWidget(DBGrid1, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    B_Confirma = ui::component<ui::TButton>(this, "B_Confirma");
    B_Confirma->setCaption(QStringLiteral("&Confirmar"));
    b_cancelar = ui::component<ui::TButton>(this, "b_cancelar");
    b_cancelar->setCaption(QStringLiteral("&Cancelar"));
    botoes->addWidget(B_Confirma);
    botoes->addWidget(b_cancelar);
    v->addLayout(botoes);
    B_Confirma->OnClick = [this] {
        detalhe_.cadastraEnderecoCliente = true;
        Close();
    };
    b_cancelar->OnClick = [this] {
        detalhe_.cadastraEnderecoCliente = false;
        Close();
    };
    // As wide as its columns, the row marker, the scroll bar and the margins: every column whole.
    int colunas = 0;
    for (const ui::TColumn& c : DBGrid1->Columns()) colunas += c.Width;
    // The widths above add up to 60 + 220 + 120 + 70 + 180 + 60 + 110 + 90 = 910, so the form
    // opens 1000 wide.
    resize(colunas + 90, 320);
}
