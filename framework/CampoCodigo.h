#pragma once
// A code field of a detail window: an edit bound to a code column, a search button beside it and
// a description column shown next to it. The edit's exit looks the typed code up and fills the
// description (an unknown code blanks it); the button opens a search and writes the chosen code
// into the row, then runs the exit; F3 in the edit runs the search.
//
//   fw::CampoCodigo regiao({.edit = dbeRegiaoVenda, .botao = sbPesquisaRegiao,
//                           .descricao = "DESCRICAO_REGIAO", .tabela = "MERIX_FIN.REGIAO_VENDA",
//                           .coluna = "NOME", .chave = "SEQUENCIAL_REGIAO_VENDA",
//                           .pesquisa = [] { return escolheRegiao(); }});
//
// The exit acts only while the edit's dataset is in edit or insert and the code is not null (a
// null code leaves the description as it was), as the old windows did.
#include <functional>
#include <string>

#include "platform/db/Value.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBControls.h"

namespace fw {

class CampoCodigo {
public:
    enum class F3 {
        SeHabilitado,  // F3 clicks the button while it is enabled
        Sempre,        // F3 runs the search whatever the button's state (not while the edit is read-only)
        Nunca,
    };
    struct Config {
        ui::TDBEdit* edit = nullptr;
        ui::TSpeedButton* botao = nullptr;
        // The description: descricao := BuscaCampo(tabela, coluna, chave, condicao, code).
        const char* descricao = nullptr;
        const char* tabela = nullptr;
        const char* coluna = nullptr;
        const char* chave = nullptr;
        std::string condicao;
        // In place of the look-up above: the exit's own work, run while the row is in edit or
        // insert (a null code included: the work decides what it means).
        std::function<void()> saida;
        // Opens the search; Null when the user cancelled.
        std::function<db::Value()> pesquisa;
        // Runs when the search puts a browsing row into edit (before the code is written).
        std::function<void()> aoEditar;
        // The chosen value as the column takes it (default: as chosen).
        std::function<db::Value(const db::Value&)> converte;
        F3 f3 = F3::SeHabilitado;
    };

    explicit CampoCodigo(Config c);
    CampoCodigo(const CampoCodigo&) = delete;
    CampoCodigo& operator=(const CampoCodigo&) = delete;

    // The exit step: also for the window's show and other callers.
    void Saida();
    // The search button's click: focus the edit, search, write the choice, run the exit.
    void Pesquisa();
    const Config& config() const { return c_; }

private:
    Config c_;
};

// The chosen value as a whole number (the old code's AsInteger); Null stays Null.
db::Value ComoInteiro(const db::Value& v);

}  // namespace fw
