/*
 * Builds the edit window for one insurance row and keeps the insurer's code and name in step. The
 * constructor binds the controls to columns of the row; leaving the code field and picking from
 * the insurer search both lead to edtSeguradoraExit, which looks the name up and writes it into
 * the row. The checks on required fields, dates and competing policies sit in the BeforePost
 * handler of the carrier window's insurance query, which sends the focus back to this window's
 * controls.
 */
#include "ledgerpatch/carriers/U_Entidade2_Transportadora_Seguro.h"

#include "framework/U_MERIX.h"
#include "ledgerpatch/entities/Pesquisas.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

TF_Entidade2_Transportadora_Seguro* F_Entidade2_Transportadora_Seguro = nullptr;

TF_Entidade2_Transportadora_Seguro::TF_Entidade2_Transportadora_Seguro(QWidget* owner)
    : TDetalheRegistro5(owner, "F_Entidade2_Transportadora_Seguro", QStringLiteral("Detalhes Transportadora Seguro")) {
    dbtCodigo = Campo<ui::TDBText>("dbtCodigo", "ID_TRANSPORTADORA_SEGURO", QStringLiteral("Código"));
    edtSeguradora = Campo<ui::TDBEdit>("edtSeguradora", "ID_SEGURADORA", QStringLiteral("Seguradora"));
    dbtNomeSeguradora = ui::component<ui::TDBText>(Campos, "dbtNomeSeguradora");
    dbtNomeSeguradora->setDataSource(DS);
    dbtNomeSeguradora->setDataField("NOME_SEGURADORA");
    btnSeguradora = BotaoPesquisa("btnSeguradora", edtSeguradora, dbtNomeSeguradora, [this] { btnSeguradoraClick(); });
    edtSeguradora->OnExit = [this] { edtSeguradoraExit(); };
    edtApolice = Campo<ui::TDBEdit>("edtApolice", "NUMERO_APOLICE", QStringLiteral("Número Apólice"));
    edtDataContrato = Campo<ui::TDBDateEdit>("edtDataContrato", "DATA_CONTRATO", QStringLiteral("Data Contrato"));
    edtDataValidade = Campo<ui::TDBDateEdit>("edtDataValidade", "DATA_VALIDADE", QStringLiteral("Data Validade"));
    edtValorApolice = Campo<ui::TDBNumEdit>("edtValorApolice", "VALOR_LIMITE_APOLICE",
                                            QStringLiteral("Valor Garantia Apólice"));
    edtValorFracionado = Campo<ui::TDBNumEdit>("edtValorFracionado", "VALOR_LIMITE_FRACIONADO",
                                               QStringLiteral("Valor Garantia Fracionado"));
    for (ui::TDBNumEdit* e : {edtValorApolice, edtValorFracionado}) e->setDecimals(2);
    F_Entidade2_Transportadora_Seguro = this;
}

TF_Entidade2_Transportadora_Seguro::~TF_Entidade2_Transportadora_Seguro() {
    // A newer window may have taken over the global in the meantime; clearing it only when it
    // still points here keeps that newer pointer.
    if (F_Entidade2_Transportadora_Seguro == this) F_Entidade2_Transportadora_Seguro = nullptr;
}

void TF_Entidade2_Transportadora_Seguro::FormShow() {
    TDetalheRegistro5::FormShow();
    // Comes after the base FormShow so that this focus is the last one set. A disabled or hidden
    // control cannot take it, hence the test.
    if (edtSeguradora->isEnabled() && edtSeguradora->isVisible()) edtSeguradora->setFocus(Qt::OtherFocusReason);
}

void TF_Entidade2_Transportadora_Seguro::btnSeguradoraClick() {
    if (edtSeguradora->isEnabled() && edtSeguradora->isVisible()) edtSeguradora->setFocus(Qt::OtherFocusReason);
    EscreveEscolha("ID_SEGURADORA",
                   entidade::PesquisaGlobal5(
                       "SELECT ID_SEGURADORA \"Código\", NOME \"Nome\" FROM MERIX_FIS.SEGURADORA ORDER BY NOME", 1, 2, 3,
                       ""),
                   edtSeguradora, [this] { edtSeguradoraExit(); });
}

void TF_Entidade2_Transportadora_Seguro::edtSeguradoraExit() {
    // Passing through the field while the row is not being edited neither queries nor writes.
    if (!Editando()) return;
    db::Field& id = MainTable->FieldByName("ID_SEGURADORA");
    // An empty or zero code gets no message here; BeforePost refuses it when the row is posted.
    if (id.IsNull() || id.AsFloat() == 0) return;
    db::Value nome = U_MERIX::BuscaCampo("MERIX_FIS.SEGURADORA", "NOME", "ID_SEGURADORA", "", id.AsVariant());
    if (nome.isNull()) {
        ui::Messages::MessageBox("Seguradora não Cadastrada no Sistema!", ui::Application::instance().Title,
                                 ui::MB_OK | ui::MB_ICONWARNING);
        // An unknown code is removed together with its name, so the row keeps neither. Abort
        // leaves by exception, so the assignment at the end is not reached.
        MainTable->FieldByName("NOME_SEGURADORA").Clear();
        id.Clear();
        edtSeguradora->setFocus(Qt::OtherFocusReason);
        ui::Abort();
    }
    MainTable->FieldByName("NOME_SEGURADORA").AsVariant(nome);
}
