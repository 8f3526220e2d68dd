#include "ledgerpatch/entities/U_Relatorio_Cep.h"

#include "framework/U_Listagem.h"

TF_Relatorio_Cep* F_Relatorio_Cep = nullptr;

TF_Relatorio_Cep::TF_Relatorio_Cep() {
    setTitulo(QStringLiteral("Cep"));
    // The bands the columns go on, as high as the listing's: a band without height prints nothing.
    QuickRep1.ColumnHeader.height = 6;
    QuickRep1.Detail.height = 5;
    fw::AdicionaColunaListagem(*this, QStringLiteral("Cep"), 80, "CEP", report::Align::Left, report::Align::Left);
    fw::AdicionaColunaListagem(*this, QStringLiteral("Cidade"), 300, "CIDADE", report::Align::Left, report::Align::Left);
}
