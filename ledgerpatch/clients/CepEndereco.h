#pragma once
// One postal-code (CEP) logic for the client's charging address and its delivery places: the
// address a postal code gives, by the postal-code service (TF_CEP) or by the database's CEP and
// city tables, written into the row's address columns, and the enabling of street and district.
#include <functional>
#include <string>

#include "platform/db/Query.h"
#include "platform/ui/DBControls.h"

struct TDadosCEP;

struct EnderecoCEP {
    db::Dataset* dados = nullptr;
    // The row's columns.
    const char* cep;
    const char* rua;
    const char* bairro;
    const char* cidade;
    const char* uf;
    // The edits; the number takes the focus after a service answer.
    ui::TDBEdit* editRua;
    ui::TDBEdit* editBairro;
    ui::TDBEdit* editCidade;
    ui::TDBEdit* editUF;
    ui::TDBEdit* editNumero;

    // Street and district enabled (window colour) or not (menu colour); city and state locked.
    void HabilitaCampos(bool habilitar) const;
    // A service answer: the four address columns, street and district locked where the service
    // gave them, the focus on the number.
    void AplicaServico(const TDadosCEP& d) const;
    // The database look-up: an empty street from the CEP table (`preencheRua`), city and state
    // from the city table (with credit approval on also cleared by an unknown code; otherwise
    // `semCidade` runs for an unknown one), then "CEP Inválido!!" for a code without a city.
    void BuscaNoBanco(bool preencheRua, const std::function<void()>& semCidade) const;
    // The service's answer to a lookup or search; a failure is told ("CEP não encontrado!" unless
    // `exterior`, "Falha na Comunicação!") and answers false.
    static bool RespostaServico(int resposta, bool exterior);
};

// The postal-code service window: the library's when there is one, else one for the call; its
// answer and the address found.
int ConsultaServicoCEP(const std::string& cep, TDadosCEP& dados);
int PesquisaServicoCEP(TDadosCEP& dados);
