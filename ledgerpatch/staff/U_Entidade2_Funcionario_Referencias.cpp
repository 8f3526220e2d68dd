/*
 * Lays out the edit form for one reference and ties its controls to fields of the record. Campo
 * makes the labelled rows, while the constructor builds the telephone row by hand.
 */
#include "ledgerpatch/staff/U_Entidade2_Funcionario_Referencias.h"

#include <QHBoxLayout>

TF_Entidade2_Funcionario_Referencias* F_Entidade2_Funcionario_Referencias = nullptr;

TF_Entidade2_Funcionario_Referencias::TF_Entidade2_Funcionario_Referencias(QWidget* owner)
    : TDetalheRegistro5(owner, "F_Entidade2_Funcionario_Referencias", QStringLiteral("Detalhes da Referência")) {
    dbtCodigo = Campo<ui::TDBText>("dbtCodigo", "ID_FUNCIONARIO_REFERENCIA", QStringLiteral("Código"));
    dbeNome = Campo<ui::TDBEdit>("dbeNome", "NOME", QStringLiteral("Nome"));
    dbeNome->setMinimumWidth(320);
    // Both telephones on one row.
    auto* fones = new QWidget(Campos);
    auto* linha = new QHBoxLayout(fones);
    linha->setContentsMargins(0, 0, 0, 0);
    // The edits are created and bound here rather than through Campo, so that both fit under the
    // single label "Telefones". The member addresses let one loop fill both pointers.
    for (auto [e, nome, campo] : {std::tuple{&dbeFone1, "dbeFone1", "FONE1"}, std::tuple{&dbeFone2, "dbeFone2", "FONE2"}}) {
        *e = ui::component<ui::TDBEdit>(fones, nome);
        (*e)->setDataSource(DS);
        (*e)->setDataField(campo);
        (*e)->setCharCase(ui::TEditCharCase::ecUpperCase);
        linha->addWidget(*e);
    }
    Form->addRow(QStringLiteral("Telefones"), fones);
    dbrgReferencia = Campo<ui::TDBRadioGroup>("dbrgReferencia", "REFERENCIA", QStringLiteral("Tipo de Referência"));
    dbrgReferencia->setItems({QStringLiteral("Pessoal"), QStringLiteral("Comercial")});
    // Values match the items by position, so Pessoal stores P and Comercial stores C. Reorder both
    // lists together.
    dbrgReferencia->setValues({"P", "C"});
    dbrgReferencia->setColumns(2);
    dbmObservacao = Campo<ui::TDBMemo>("dbmObservacao", "OBSERVACAO", QStringLiteral("Observação"));
    dbmObservacao->setMinimumHeight(90);
    PrimeiroCampo = dbeNome;
    resize(520, 330);
}
