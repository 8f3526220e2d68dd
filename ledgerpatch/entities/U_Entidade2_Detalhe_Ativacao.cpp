// The entity detail window's active state: deactivation and reactivation after a confirmation
// login, allowed by the confirming user's staff row and recorded as the connected user's change.
#include <memory>

#include "framework/U_Login_Confirmacao.h"
#include "framework/Transacao.h"
#include "framework/U_MERIX.h"
#include "framework/U_DataModule_Library.h"
#include "ledgerpatch/clients/credit/LimiteCreditoInicial.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe_Comum.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dispatch.h"

using namespace entidade;

void TF_Entidade2_Detalhe::AplicaEstadoAtivo() {
    const bool ativa = !qryEntidade.Active() || qryEntidade.IsEmpty() || qryEntidade.FieldByName("ATIVA").AsFloat() != 0;
    B_Bloquear->setText(ativa ? QStringLiteral("&Inativar") : QStringLiteral("&Ativar"));
    PnlEntidadeBloqueada->setVisible(!ativa);
    U_MERIX::HabilitaControles(this, ativa);
    if (ativa) {
        // What the blanket enabling must not unlock: the person form of an existing entity and
        // the check boxes that only show the kinds.
        if (situacao == "A") dbrgFormaJuridica->setEnabled(false);
        dbeEntidade->setEnabled(situacao == "N");
        dbeEntidade->setReadOnly(situacao != "N");
    } else {
        B_Sair->setEnabled(true);
        B_Historico->setEnabled(true);
        B_Bloquear->setEnabled(true);
    }
    HabilitaTiposEntidade();
}

void TF_Entidade2_Detalhe::B_BloquearClick() {
    if (!qryEntidade.Active() || qryEntidade.IsEmpty() || qryEntidade.State() == db::dsInsert) return;
    std::string confirmador;
    {
        fw::JanelaTemporaria<TF_Login_Confirmacao> login(F_Login_Confirmacao, new TF_Login_Confirmacao());
        F_Login_Confirmacao->Senha->clear();
        F_Login_Confirmacao->ShowModal();
        if (!F_Login_Confirmacao->conectou) return;
        confirmador = F_Login_Confirmacao->Usuario->Text();
    }
    // The employee window keeps user names in capitals, under the names' unique index: the name is
    // looked up as kept first, case-blind (every employee row read) only when that finds none.
    db::Query q("Data_Base");
    for (const char* onde : {"username = UPPER(:username)", "UPPER(username) = UPPER(:username)"}) {
        q.Close();
        q.SQL.Clear();
        q.SQL.Add(std::string("SELECT permite_bloquear_entidade, permite_desbloquear_entidade FROM MERIX_RH.FUNCIONARIO "
                              "WHERE ") + onde);
        q.ParamByName("username").AsString(confirmador);
        q.Open();
        if (!q.Eof()) break;
    }
    auto permite = [&q](int i) { return !q.Eof() && q.Fields(i).AsFloat() == 1; };
    const bool ativar = qryEntidade.FieldByName("ATIVA").AsFloat() == 0;
    if (ativar && !permite(1))
        Recusa("Atenção! Usuário sem permissão para Ativar Entidade! Verifique! ", ui::MB_ICONERROR, nullptr, {});
    if (!ativar && !permite(0))
        Recusa("Atenção! Usuário sem permissão para Inativar Entidade! Verifique! ", ui::MB_ICONERROR, nullptr, {});

    db::Query upd("Data_Base");
    upd.SQL.Add(
        "UPDATE MERIX_VEN.ENTIDADE SET ATIVA = :ATIVA, DATA_BLOQUEIO_DESBLOQUEIO = SYSDATE, "
        "USUARIO_BLOQUEIO_DESBLOQUEIO = TRIM(USER) WHERE ID_ENTIDADE = :ID_ENTIDADE");
    upd.ParamByName("ATIVA").AsInteger(ativar ? 1 : 0);
    upd.ParamByName("ID_ENTIDADE").AsVariant(qryEntidade.FieldByName("ID_ENTIDADE").AsVariant());
    // The change commits at once (short transactions); the message follows the commit.
    fw::EmTransacao(DataModule_Library->Database1, [&] { upd.ExecSQL(); });
    // The row shows the new state without a pending change of its own.
    if (Editando(qryEntidade))
        qryEntidade.FieldByName("ATIVA").AsInteger(ativar ? 1 : 0);
    else
        qryEntidade.Refresh();
    AplicaEstadoAtivo();
    ui::Messages::MessageBox(ativar ? "Entidade Ativada com Sucesso!" : "Entidade Inativada com Sucesso!",
                             ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONINFORMATION);
}

void TF_Entidade2_Detalhe::DetalhesAnaliseCredito() {
    TabDados->setEnabled(false);
    TabEmail->setEnabled(false);
    TabTelefones->setEnabled(false);
    for (QAction* a : std::initializer_list<QAction*>{Novo1, Grava1}) a->setEnabled(false);
    for (QWidget* b : std::initializer_list<QWidget*>{B_Novo, B_Grava, B_Historico, B_Bloquear}) b->setEnabled(false);
}

void TF_Entidade2_Detalhe::InsereLimiteCredito(db::Dataset& AQuery) { limite_credito::InsereLimiteInicial(AQuery); }
