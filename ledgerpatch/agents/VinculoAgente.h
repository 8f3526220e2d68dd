#pragma once
// The code field of the agent window's link dialogs (product line, charge kind): the code edit,
// its search button with the description beside it, and a search that offers only what the
// agent does not hold yet.
#include <functional>
#include <memory>

#include "framework/CampoCodigo.h"
#include "ledgerpatch/entities/Registro.h"

namespace representante {

struct CampoVinculo {
    const char* campo;       // the code column the edit is bound to
    const char* descricao;   // the description column shown beside it
    const char* sql;         // the search; binds :CODIGO_REPRESENTANTE
    int resultado, coluna;   // the search's result and search columns (PesquisaGlobal2)
};

// Makes DBEdit1, DBTextDescricao and SpeedButton1 of `dialogo` into the code field; `agente`
// is read at each search (it is set after the dialog is made).
std::unique_ptr<fw::CampoCodigo> CampoDoAgente(entidade::CamposDetalhe& dialogo, const CampoVinculo& c,
                                               ui::TDBEdit*& edit, ui::TSpeedButton*& botao,
                                               std::function<void()> saida,
                                               const std::function<db::Value()>& agente);

}  // namespace representante
