#pragma once
// Postal-code (CEP) lookup: a silent lookup of one CEP through the outside postal-code service, and
// a modal address search. Every answer found is kept in step with the local city and CEP tables.
#include <QSpinBox>
#include <QTableWidget>

#include <memory>
#include <string>
#include <vector>

#include "platform/db/Query.h"
#include "platform/net/CepService.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Form.h"

// The result of the last lookup.
struct TDadosCEP {
    double IDCidade = 0;          // merix_fin.cidade.id_cidade
    std::string CodigoMunicipio;  // IBGE code as the service writes it
    std::string CEP;              // 99999-999
    std::string Endereco;
    std::string UF;
    std::string Municipio;
    std::string Bairro;
};

// One row of the search list.
struct TCepLinha {
    std::string Cep, Endereco, Bairro, Municipio, Uf;
};

class TF_CEP : public ui::TForm {
    Q_OBJECT
public:
    explicit TF_CEP(QWidget* owner = nullptr);
    ~TF_CEP() override;

    TDadosCEP Dados;

    // 0 found, -1 unknown CEP or not in the form 99999-999, 9 any failure. Never raises.
    int Consulta(const std::string& pCEP);
    // Modal address search: the lookup of the chosen row after OK, -2 otherwise.
    int Pesquisa();
    void Inicializa();
    // Finds or creates the city and the CEP of Dados in the local tables; sets Dados.IDCidade.
    void SincronizaTabelas();

    // The search list (in the service's order) and the row the grid points at (-1 for none).
    const std::vector<TCepLinha>& CDS() const { return cds_; }
    int LinhaAtual() const;

    // Event handlers.
    void B_LocalizaClick();
    void B_OKClick();
    void B_CancelaClick();
    void cxGrid1DBTableView1DblClick();
    void OK1Click();
    void Pesquisar1Click();
    void Cancela1Click();

    // The service endpoint: the host of the setting "cep/endpoint" ("http(s)://host[:port]") with
    // the service's path. Invalid (empty) when the setting is missing. The read time-out is the
    // setting "cep/timeout" in milliseconds (15000 when unset).
    static QUrl Endpoint();

    // Controls.
    ui::TEdit* edtUf;
    ui::TEdit* edtMunic;
    ui::TEdit* edtEnd;
    ui::TEdit* edtBairro;
    QSpinBox* spnLimite;
    ui::TSpeedButton* B_OK;
    ui::TSpeedButton* B_Cancela;
    ui::TSpeedButton* B_Localiza;
    QTableWidget* cxGrid1;
    ui::TPopupMenu* PopupMenu1;
    ui::TMenuItem* Pesquisar1;
    ui::TMenuItem* OK1;
    ui::TMenuItem* Cancela1;
    db::Query Q_Cidade;
    db::Query Q_CEP;

private:
    net::IJQXCep servico();
    void mostraLista();

    std::vector<TCepLinha> cds_;
    net::HttpClient http_;
};

// The extra certificate authorities of the setting "net/ca_file" (a PEM file) for the clients of
// the outside services; certificates are always verified.
void ConfiguraCertificados(net::HttpClient& http);

// "01310100" -> "01310-100": a hyphen before the sixth character (appended to a shorter text).
std::string InsereHifenCEP(const std::string& cep);

extern TF_CEP* F_CEP;
