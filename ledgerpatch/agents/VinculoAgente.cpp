/*
 * Fills the caller's `edit` and `botao` with the dialog's controls, then hands both, with the
 * leave handler and a search, to a CampoCodigo that the caller owns.
 */
#include "ledgerpatch/agents/VinculoAgente.h"

#include "ledgerpatch/entities/Pesquisas.h"

namespace representante {

std::unique_ptr<fw::CampoCodigo> CampoDoAgente(entidade::CamposDetalhe& dialogo, const CampoVinculo& c,
                                               ui::TDBEdit*& edit, ui::TSpeedButton*& botao,
                                               std::function<void()> saida,
                                               const std::function<db::Value()>& agente) {
    edit = dialogo.Campo<ui::TDBEdit>("DBEdit1", c.campo, QStringLiteral("Código"));
    auto* descricao = ui::component<ui::TDBText>(dialogo.Campos, "DBTextDescricao");
    descricao->setDataSource(dialogo.DS);
    descricao->setDataField(c.descricao);
    botao = dialogo.BotaoPesquisa("SpeedButton1", edit, descricao, [] {});
    // The search copies `c`, though only its pointers, so the strings must outlive the field;
    // `agente` is held by reference, so the caller's function object must outlive it too.
    return std::make_unique<fw::CampoCodigo>(fw::CampoCodigo::Config{
        .edit = edit,
        .botao = botao,
        .saida = std::move(saida),
        .pesquisa =
            [c, &agente] {
                // An `agente` that holds no function binds 0 as the agent code.
                return entidade::PesquisaGlobal2(c.sql, c.resultado, c.coluna, 1,
                                                 {{"CODIGO_REPRESENTANTE", agente ? agente() : db::Value(0.0)}});
            }});
}

}  // namespace representante
