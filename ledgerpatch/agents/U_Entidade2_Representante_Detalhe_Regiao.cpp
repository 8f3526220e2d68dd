/*
 * Builds the dialog that links a sales region to an agent and holds the check run before such a
 * link is posted. The constructor binds both code edits to the current row and sets up their
 * searches, which read the agent and the chosen sector only when they are run. The sector narrows
 * the region search, while the duplicate check goes by the region alone. FormShow ties the data
 * source to MainTable before the base class shows the form, and NovaLinha sends the cursor back to
 * the sector for the next link.
 */
#include "ledgerpatch/agents/U_Entidade2_Representante_Detalhe_Regiao.h"

#include "ledgerpatch/agents/U_Entidade2_Representante.h"
#include "ledgerpatch/entities/Pesquisas.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

TF_Entidade2_Representante_Detalhe_Regiao* F_Entidade2_Representante_Detalhe_Regiao = nullptr;

TF_Entidade2_Representante_Detalhe_Regiao::TF_Entidade2_Representante_Detalhe_Regiao(QWidget* owner)
    : fw::TGravacaoPropria(owner, "F_Entidade2_Representante_Detalhe_Regiao",
                           QStringLiteral("Detalhes Entidade Região Venda")),
      CamposDetalhe(static_cast<fw::TDetalheBase&>(*this)) {
    LigaFonte(DS);
    auto texto = [this](const char* nome, const char* campo) {
        auto* t = ui::component<ui::TDBText>(Campos, nome);
        t->setDataSource(DS);
        t->setDataField(campo);
        return t;
    };
    // Agente is called when a search runs, so it may be assigned after construction. While it is
    // unset, the searches use agent code 0.
    auto agente = [this] { return Agente ? Agente() : db::Value(0.0); };
    DBEdit1 = Campo<ui::TDBEdit>("DBEdit1", "SEQUENCIAL_SETOR_VENDA", QStringLiteral("Setor"));
    b_setor = BotaoPesquisa("b_setor", DBEdit1, texto("DBTextSetor", "NOME_SETOR"), [] {});
    DBEdit2 = Campo<ui::TDBEdit>("DBEdit2", "SEQUENCIAL_REGIAO_VENDA", QStringLiteral("Região"));
    b_regiao = BotaoPesquisa("b_regiao", DBEdit2, texto("DBTextRegiao", "NOME_REGIAO"), [] {});
    // Sectors with a region the agent has not yet, and sectors without any region.
    Setor = std::make_unique<fw::CampoCodigo>(fw::CampoCodigo::Config{
        .edit = DBEdit1,
        .botao = b_setor,
        .descricao = "NOME_SETOR",
        .tabela = "MERIX_FIN.Setor_Venda",
        .coluna = "Nome",
        .chave = "Sequencial_Setor_Venda",
        .pesquisa =
            [agente] {
                // A sector with regions 1 and 2 is listed while the agent has only region 1,
                // because region 2 is still free. Once both are linked it drops out. A sector with
                // no regions passes through the second condition.
                return entidade::PesquisaGlobal(
                    "SELECT S.NOME \"Descrição\", S.SEQUENCIAL_SETOR_VENDA \"Código\" FROM MERIX_FIN.SETOR_VENDA S"
                    " WHERE (S.SEQUENCIAL_SETOR_VENDA > 0 AND EXISTS (SELECT 1 FROM MERIX_FIN.REGIAO_VENDA RV"
                    " WHERE RV.SEQUENCIAL_SETOR_VENDA = S.SEQUENCIAL_SETOR_VENDA AND NOT EXISTS (SELECT 1"
                    " FROM MERIX_FIN.REGIAO_REPRESENTANTE RR WHERE RR.SEQUENCIAL_REGIAO_VENDA = RV.SEQUENCIAL_REGIAO_VENDA"
                    " AND RR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE)))"
                    " OR NOT EXISTS (SELECT 1 FROM MERIX_FIN.REGIAO_VENDA RV WHERE RV.SEQUENCIAL_SETOR_VENDA = S.SEQUENCIAL_SETOR_VENDA)",
                    2, false, {{"CODIGO_REPRESENTANTE", agente()}});
            }});
    Regiao = std::make_unique<fw::CampoCodigo>(fw::CampoCodigo::Config{
        .edit = DBEdit2,
        .botao = b_regiao,
        .descricao = "NOME_REGIAO",
        .tabela = "MERIX_FIN.Regiao_Venda",
        .coluna = "Nome",
        .chave = "Sequencial_Regiao_Venda",
        .pesquisa =
            [this, agente] {
                // The sector is taken from the row being edited at the moment of the search. With
                // no MainTable, Null is bound; an SQL comparison with Null is never true, so no
                // region is listed.
                return entidade::PesquisaGlobal(
                    "SELECT RV.NOME \"Descrição\", RV.SEQUENCIAL_REGIAO_VENDA \"Código\" FROM MERIX_FIN.REGIAO_VENDA RV"
                    " WHERE RV.SEQUENCIAL_SETOR_VENDA = :SETOR_VENDA AND NOT EXISTS (SELECT 1 FROM MERIX_FIN.REGIAO_REPRESENTANTE RR"
                    " WHERE RR.SEQUENCIAL_REGIAO_VENDA = RV.SEQUENCIAL_REGIAO_VENDA AND RR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE)",
                    2, false,
                    {{"CODIGO_REPRESENTANTE", agente()},
                     {"SETOR_VENDA", MainTable ? MainTable->FieldByName("SEQUENCIAL_SETOR_VENDA").AsVariant() : db::Value()}});
            }});
    PrimeiroCampo = DBEdit1;
    setMinimumWidth(420);
}

void TF_Entidade2_Representante_Detalhe_Regiao::FormShow() {
    DS->setDataSet(MainTable);
    FirstTabField = DBEdit1;
    fw::TDetalheBase::FormShow();
}

void TF_Entidade2_Representante_Detalhe_Regiao::NovaLinha() {
    fw::TGravacaoPropria::NovaLinha();
    // Focus moves only after the base has started the new line, and only if the edit can take it.
    if (DBEdit1->isEnabled() && DBEdit1->isVisible()) DBEdit1->setFocus(Qt::OtherFocusReason);
}

void RegiaoAntesDeGravar(db::Dataset& ds, TF_Entidade2_Representante_Detalhe_Regiao* dialogo) {
    // Without a dialog the check still runs; there is just no edit to hand over with the refusal.
    RecusaLigacaoRepetida(ds, "MERIX_FIN.REGIAO_REPRESENTANTE", "SEQUENCIAL_REGIAO_VENDA", "Região de venda já cadastrada!",
                          dialogo ? dialogo->DBEdit2 : nullptr);
}
