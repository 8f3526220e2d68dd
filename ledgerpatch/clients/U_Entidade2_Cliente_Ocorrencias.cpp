// "Ocorrências": the client's dated history of consultations and events, each edited in the
// occurrence window (Sefaz occurrences protected), its attached file opened from here; and the
// client's free attachments, reached from the owners' group.
#include "framework/ListaAba.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente_Anexo.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente_Detalhe_Historico_Ocorrencia.h"
#include "platform/ui/Dispatch.h"

#include "ui_U_Entidade2_Cliente_Ocorrencias.h"

void TF_Entidade2_Cliente::montaOcorrencias() {
    Q_Ocorrencia.Name = "Q_Ocorrencia";
    ocorrencia_cliente::PreparaOcorrencias(Q_Ocorrencia, Upd_Ocorrencia,
                                           [this] { return qryCliente.FieldByName("CODIGO_CLIENTE").AsFloat(); });
    DS_Ocorrencia = new ui::TDataSource("DS_Ocorrencia", this);
    DS_Ocorrencia->setDataSet(&Q_Ocorrencia);
    SpeedButton20 = findChild<ui::TSpeedButton*>(QStringLiteral("SpeedButton20"));
    if (SpeedButton20) SpeedButton20->OnClick = [this] { SpeedButton20Click(); };
}

void TF_Entidade2_Cliente::criaOcorrencias() {
    Ui::TF_Entidade2_Cliente_Ocorrencias tela;
    tela.setupUi(TabSheet1);
    DBGrid8 = tela.DBGrid8;
    SpeedButton14 = tela.SpeedButton14;
    SpeedButton15 = tela.SpeedButton15;
    SpeedButton16 = tela.SpeedButton16;
    btnArquivo = tela.btnArquivo;
    if (!Q_Ocorrencia.Active()) ReabreLista(Q_Ocorrencia);
    GradeSomenteLeitura(DBGrid8, DS_Ocorrencia,
                        {{"DATA", "Data", 120}, {"USUARIO", "Usuário", 80}, {"HISTORICO_REDUZIDO", "Histórico", 300},
                         {"DESC_TIPO_CONSULTA", "Consulta", 80}, {"NOME_ARQUIVO", "Anexo", 140}});

    using Acao = ocorrencia_cliente::Acao;
    // One handler for the three buttons, acting while any of them is enabled. The client is
    // stored first when its checks pass; the occurrence goes on whatever the save answered, but
    // never under the code of a client that is not stored yet.
    auto manutencao = [this](Acao acao) {
        if (!SpeedButton14->isEnabled() && !SpeedButton15->isEnabled() && !SpeedButton16->isEnabled()) return;
        const bool segue = fw::GravaPrimeiro(
            qryCliente,
            [this] {
                return ValidaCEPCliente(qryCliente.FieldByName("CEP_COBRANCA").AsString()) && ValidaCNPJMatriz() &&
                       SalvaClienteAntes();
            },
            fw::SeFalhar::Segue, true);
        if (!segue) return;
        ocorrencia_cliente::ManutencaoOcorrencia(this, Q_Ocorrencia, acao);
    };
    SpeedButton14->OnClick = [manutencao] { manutencao(Acao::Adiciona); };
    SpeedButton15->OnClick = [manutencao] { manutencao(Acao::Modifica); };
    SpeedButton16->OnClick = [manutencao] { manutencao(Acao::Exclui); };
    btnArquivo->OnClick = [this] { ocorrencia_cliente::AbreAnexo(Q_Ocorrencia); };
    PopupMenu7 = ui::component<ui::TPopupMenu>(this, "PopupMenu7");
    fw::LigaListaAba({.grade = DBGrid8,
                      .menu = PopupMenu7,
                      .itens = {{"Adiciona1", "Adiciona", fw::AtalhoAdiciona(), SpeedButton14},
                                {"Modifica1", "Modifica", fw::AtalhoModifica(), SpeedButton15},
                                {"Exclui1", "Exclui", fw::AtalhoExclui(), SpeedButton16}},
                      .duploClique = SpeedButton15});
}

void TF_Entidade2_Cliente::SpeedButton20Click() {
    // The attachments hang on the client code: a client still being entered is stored first.
    if (qryCliente.State() == db::dsInsert &&
        !fw::GravaPrimeiro(qryCliente, [this] { return SalvaClienteAntes(); }, fw::SeFalhar::Para, true))
        return;
    AnexosCliente(qryCliente.FieldByName("CODIGO_CLIENTE").AsFloat());
}
