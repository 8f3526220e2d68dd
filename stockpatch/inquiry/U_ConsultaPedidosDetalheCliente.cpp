/*
 * Reads one client's contact data and shows each field as a caption with a bound text beside it.
 * The constructor prepares the query, hangs the data source on it, lays out the nine rows and ends
 * with DoCreate. It neither sets codigo_cliente nor opens Q_Cliente, so both are left to the code
 * that shows the window.
 */
#include "stockpatch/inquiry/U_ConsultaPedidosDetalheCliente.h"

#include <QGridLayout>

TF_ConsultaPedidosDetalheCliente* F_ConsultaPedidosDetalheCliente = nullptr;

TF_ConsultaPedidosDetalheCliente::TF_ConsultaPedidosDetalheCliente(QWidget* parent)
    : TF_Single_Form5(parent, "F_ConsultaPedidosDetalheCliente") {
    setCaption(QStringLiteral("Detalhes do Cliente"));
    // The joined street and number take the alias endereco, the name the ENDERECO text below binds
    // to.
    Q_Cliente.SQL.Add(
        "select /*PRG #7662*/ c.contato, c.e_mail, c.fone, c.fax, c.endereco || ' ' || c.numero endereco, c.bairro,"
        " c.cidade, c.cep, c.uf from merix_fin.cliente c where c.codigo_cliente = :codigo_cliente");
    DS_Cliente = new ui::TDataSource("DS_Cliente", this, &Q_Cliente);
    auto* grade = new QGridLayout();
    ClientLayout->addLayout(grade);
    const std::pair<const char*, const char*> campos[] = {
        {"Contato", "CONTATO"}, {"Email", "E_MAIL"}, {"Endereço", "ENDERECO"}, {"Bairro", "BAIRRO"}, {"Cidade", "CIDADE"},
        {"UF", "UF"},           {"Cep", "CEP"},      {"Fone", "FONE"},         {"Fax", "FAX"},
    };
    int linha = 0;
    for (const auto& [rotulo, campo] : campos) {
        grade->addWidget(new ui::TLabel(QString::fromUtf8(rotulo), ClientArea), linha, 0);
        auto* valor = new ui::TDBText(ClientArea);
        valor->setObjectName(QStringLiteral("DBText_") + QString::fromLatin1(campo));
        valor->setDataSource(DS_Cliente);
        valor->setDataField(campo);
        // linha advances only here, after the caption used it, so both share a row.
        grade->addWidget(valor, linha++, 1);
        Valores.push_back(valor);
    }
    DoCreate();
}
