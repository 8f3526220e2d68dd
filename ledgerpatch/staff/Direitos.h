#pragma once
// The user rights of an employee record (MERIX_RH.FUNCIONARIO): which column, its caption, the
// rights sub-page that shows it, what a new employee and a new outsourced worker get, and the
// master that governs it.
#include <string>
#include <vector>

namespace staff {

struct Direito {
    // How a dependent follows its master when the master is clicked.
    enum class Regra {
        Nenhuma,
        LimpaAoClicar,     // any click of the master clears it; enabled only while the master is ticked
        LimpaAoDesmarcar,  // enabled only while the master is ticked; clearing the master clears it
        ZeraEmEdicao,      // enabled only while the master is ticked; a clear master sets it to 0 in editing
        Painel,            // shown only while the master is ticked
    };
    enum class Controle { Marca, Grupo, Nenhum };
    const char* coluna;
    const char* legenda;       // the check box's caption (a group's label)
    const char* pagina;        // object name of the rights sub-page; "" without a control
    const char* novo;          // value of a new employee record
    const char* novoTerceiro;  // value of a new outsourced worker; nullptr: that window does not write it
    const char* mestre;        // column of the master, or nullptr
    Regra regra;
    Controle controle;
    // The stored values of a check box: 'V'/'I' for the document preview, '1'/'0' elsewhere.
    const char* marcado() const { return coluna == std::string("MODO_EMISSAO_DOCUMENTO_EDOC") ? "V" : "1"; }
    const char* desmarcado() const { return coluna == std::string("MODO_EMISSAO_DOCUMENTO_EDOC") ? "I" : "0"; }
};

// In the order of the sub-pages and, within one, of the check boxes; groups and the rights
// without a control after them.
const std::vector<Direito>& Direitos();
const Direito* AchaDireito(const std::string& coluna);

// The sub-pages of the rights page: object name and caption, in order.
struct PaginaDireitos {
    const char* nome;
    const char* legenda;
};
inline const PaginaDireitos kPaginasDireitos[] = {
    {"tbsVendas", "Vendas"},   {"tbsFinanceiro", "Financeiro"},       {"tbsEstoque", "Estoque"},
    {"tbsProducao", "Produção"}, {"TabSheet1", "Patrimônio"},         {"TabSheet9", "Folha Pagamento"},
    {"TSNFe", "NFe"},          {"TabSheet11", "CTe"},                 {"tbsOutros", "Matéria-Prima"},
    {"TabSheet10", "Outros"}};

}  // namespace staff
