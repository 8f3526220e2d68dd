/*
 * Builds the form for one owner row, binding name, CPF or CNPJ, percentage and entry date to their
 * columns.
 */
#include "ledgerpatch/clients/U_Entidade2_Cliente_Proprietario.h"

TF_Entidade2_Cliente_Proprietario* F_Entidade2_Cliente_Proprietario = nullptr;

TF_Entidade2_Cliente_Proprietario::TF_Entidade2_Cliente_Proprietario(QWidget* owner)
    : TDetalheRegistro(owner, "F_Entidade2_Cliente_Proprietario", QStringLiteral("Cliente Proprietário")) {
    DBEdit1 = Campo<ui::TDBEdit>("DBEdit1", "NOME", QStringLiteral("Nome"));
    DBEdit2 = Campo<ui::TDBEdit>("DBEdit2", "CPF", QStringLiteral("CPF/CNPJ"));
    // Fourteen characters hold the bare digits of a CNPJ, and an eleven-digit CPF also fits.
    DBEdit2->setMaxLength(14);
    DBEdit2->setToolTip(QStringLiteral("Não usar Formatação"));
    DBEdit3 = Campo<ui::TDBEdit>("DBEdit3", "PERCENTUAL", QStringLiteral("Percentual (%)"));
    DBEdit4 = Campo<ui::TDBDateEdit>("DBEdit4", "DATA_ENTRADA", QStringLiteral("Data Entrada"));
    PrimeiroCampo = DBEdit1;
    setMinimumWidth(420);
}
