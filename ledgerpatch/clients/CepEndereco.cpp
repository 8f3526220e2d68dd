/*
 * Fills the street, district, city and state of an address from its postal code, either through
 * TF_CEP or from the MERIX_FIN tables. The two free functions run a TF_CEP lookup and hand back
 * its result code and data. RespostaServico turns that code into a yes or no, with a message where
 * one is due, and AplicaServico writes the data to the dataset. BuscaNoBanco works from the code
 * already in the dataset.
 */
#include "ledgerpatch/clients/CepEndereco.h"

#include "framework/U_CEP.h"
#include "framework/U_MERIX.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

namespace {

void cor(QWidget* e, bool habilitado) {
    e->setEnabled(habilitado);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, habilitado ? ui::clWindow : ui::clMenu);
    e->setPalette(p);
}

// Uses the shared F_CEP when there is one, otherwise a TF_CEP that lives only for this call, so
// Dados is copied out before returning. The copy is made whatever the result code.
int comServico(const std::function<int(TF_CEP&)>& pede, TDadosCEP& dados) {
    if (F_CEP) {
        const int r = pede(*F_CEP);
        dados = F_CEP->Dados;
        return r;
    }
    TF_CEP cep;
    const int r = pede(cep);
    dados = cep.Dados;
    return r;
}

}  // namespace

int ConsultaServicoCEP(const std::string& cep, TDadosCEP& dados) {
    return comServico([&](TF_CEP& s) { return s.Consulta(cep); }, dados);
}

int PesquisaServicoCEP(TDadosCEP& dados) {
    return comServico([](TF_CEP& s) { return s.Pesquisa(); }, dados);
}

void EnderecoCEP::HabilitaCampos(bool habilitar) const {
    cor(editRua, habilitar);
    cor(editBairro, habilitar);
    // City and state stay locked even when habilitar is true.
    ui::setLocked(editCidade, true);
    ui::setLocked(editUF, true);
}

// Overwrites all four fields, so an empty value from the service clears what was there.
void EnderecoCEP::AplicaServico(const TDadosCEP& d) const {
    dados->FieldByName(rua).AsString(d.Endereco);
    dados->FieldByName(bairro).AsString(d.Bairro);
    dados->FieldByName(cidade).AsString(d.Municipio);
    dados->FieldByName(uf).AsString(d.UF);
    // What the service gave is kept; what it did not give is typed.
    cor(editRua, d.Endereco.empty());
    cor(editBairro, d.Bairro.empty());
    editNumero->setFocus(Qt::OtherFocusReason);
}

// 0 is success and -1 is not found, which stays silent for a foreign address; any other code is
// reported even then.
bool EnderecoCEP::RespostaServico(int resposta, bool exterior) {
    if (resposta == 0) return true;
    if (resposta == -1) {
        if (!exterior)
            ui::Messages::MessageBox("CEP não encontrado!", ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONWARNING);
    } else {
        ui::Messages::MessageBox("Falha na Comunicação!", ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONERROR);
    }
    return false;
}

void EnderecoCEP::BuscaNoBanco(bool preencheRua, const std::function<void()>& semCidade) const {
    const std::string codigo = dados->FieldByName(cep).AsString();
    // Only an empty street is filled, so one already entered survives.
    if (preencheRua && !codigo.empty() && dados->FieldByName(rua).AsString().empty())
        dados->FieldByName(rua).AsString(
            U_MERIX::BuscaCampo("MERIX_FIN.CEP", "Logradouro", "CEP", "", db::Value(codigo)).asString());
    db::Query q("Data_Base");
    q.SQL.Add("SELECT /*PRG#4358*/ C.DESCRICAO, C.UF, C.ID_CIDADE FROM MERIX_FIN.CEP, MERIX_FIN.CIDADE C");
    q.SQL.Add("WHERE (CEP.CODIGO_CIDADE = C.ID_CIDADE) AND (CEP.CEP = :CEP)");
    q.ParamByName("CEP").AsString(codigo);
    q.Open();
    const bool achou = !q.Eof();
    // With no city found, the setting at "1" blanks both fields and semCidade is not called;
    // otherwise they keep their values and semCidade runs, if given.
    if (achou || U_MERIX::BuscaConfig("APROVACAO_LIMITE_CREDITO").asString() == "1") {
        dados->FieldByName(cidade).AsVariant(achou ? q.FieldByName("DESCRICAO").AsVariant() : db::Value());
        dados->FieldByName(uf).AsVariant(achou ? q.FieldByName("UF").AsVariant() : db::Value());
    } else if (semCidade) {
        semCidade();
    }
    // An empty code has been through the city step but gets no invalid-code warning.
    if (codigo.empty()) return;
    db::Query v("Data_Base");
    v.SQL.Add("SELECT /*PRG#4358*/ C.DESCRICAO  FROM MERIX_FIN.CIDADE C, MERIX_FIN.CEP CEP ");
    v.SQL.Add(" WHERE C.CODIGO = CEP.CODIGO_CIDADE ");
    v.SQL.Add("   AND CEP.CEP = :CEP ");
    v.ParamByName("CEP").AsString(codigo);
    v.Open();
    if (v.Eof()) ui::Messages::MessageBox("CEP Inválido!!", ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONWARNING);
}
