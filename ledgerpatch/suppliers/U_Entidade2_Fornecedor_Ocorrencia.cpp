/*
 * Builds the detail window of one supplier occurrence: five bound texts above a memo on the
 * HISTORICO field. The constructor publishes the window in a global pointer and the destructor
 * withdraws it. Each show decides from the current row whether the memo can be used.
 */
#include "ledgerpatch/suppliers/U_Entidade2_Fornecedor_Ocorrencia.h"

TF_Entidade2_Fornecedor_Ocorrencia* F_Entidade2_Fornecedor_Ocorrencia = nullptr;

TF_Entidade2_Fornecedor_Ocorrencia::TF_Entidade2_Fornecedor_Ocorrencia(QWidget* owner)
    : TDetalheRegistro(owner, "F_Entidade2_Fornecedor_Ocorrencia", QStringLiteral("Fornecedor Ocorrência")) {
    auto texto = [this](const char* nome, const char* campo, const QString& rotulo) {
        auto* t = Campo<ui::TDBText>(nome, campo, rotulo);
        return t;
    };
    dbtNumero = texto("dbtNumero", "ID_OCORRENCIA_FORNECEDOR", QStringLiteral("Número"));
    dbtUsuario = texto("dbtUsuario", "USUARIO", QStringLiteral("Criação"));
    dbtDataCriacao = texto("dbtDataCriacao", "DATA_CRIACAO", QStringLiteral("Data"));
    dbtUsuarioLeitura = texto("dbtUsuarioLeitura", "USUARIO_LEITURA", QStringLiteral("Baixado"));
    dbtDataLeitura = texto("dbtDataLeitura", "DATA_LEITURA", QStringLiteral("Data"));
    dbmHistorico = ui::component<ui::TDBMemo>(Campos, "dbmHistorico");
    dbmHistorico->setDataSource(DS);
    dbmHistorico->setDataField("HISTORICO");
    ClientLayout->addWidget(dbmHistorico, 1);
    PrimeiroCampo = dbmHistorico;
    F_Entidade2_Fornecedor_Ocorrencia = this;
}

TF_Entidade2_Fornecedor_Ocorrencia::~TF_Entidade2_Fornecedor_Ocorrencia() {
    // Cleared only while it still points here, so destroying one window does not drop the pointer
    // to another.
    if (F_Entidade2_Fornecedor_Ocorrencia == this) F_Entidade2_Fornecedor_Ocorrencia = nullptr;
}

void TF_Entidade2_Fornecedor_Ocorrencia::FormShow() {
    // An earlier show may have left the memo disabled, so it is enabled before the base's FormShow
    // runs.
    dbmHistorico->setEnabled(true);
    TDetalheRegistro::FormShow();
    const db::Field& leitor = MainTable->FieldByName("USUARIO_LEITURA");
    dbmHistorico->setEnabled(leitor.IsNull() || leitor.AsString().empty());
}
