#pragma once
// Taxpayer-registry lookup through the electronic-invoice manager service ("Manager eDoc"), with a
// one-day cache of the answers in MERIX.CACHE_CADASTRO: silent (ConsultaCNPJ) or as a window that
// also checks the registry's CEP with the postal-code lookup (ConsultaNovoCNPJ).
#include <QRadioButton>

#include <string>

#include "framework/U_CEP.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Form.h"

enum class TTipoDocumentoConsulta { tdCNPJ, tdIE, tdCPF };

struct TXMLCadastro {
    std::string XML;
    std::string SituacaoRetorno;  // cStat
    std::string MotivoRetorno;    // xMotivo, or the failure text
    std::string SituacaoCadastro; // cSit ("1" enabled)
    std::string Nome;
    std::string Fantasia;
    std::string CNPJ;
    std::string IE;
    std::string Endereco;
    std::string Numero;
    std::string Bairro;
    std::string Cidade;
    std::string CEP;              // 99999-999, empty when the registry gives none
    std::string UF;
    std::string RegimeApuracao;
    std::string CNAE;
};

class TF_SEFAZ : public ui::TForm {
    Q_OBJECT
public:
    explicit TF_SEFAZ(QWidget* owner = nullptr);
    ~TF_SEFAZ() override;

    TXMLCadastro XMLCadastro;

    // 0 found and enabled, 1 found and not enabled, -1 not found or refused by the registry, 9 no
    // readable answer (service down, HTTP error, failure text; the reason in
    // XMLCadastro.MotivoRetorno). Never raises; shows no window.
    int ConsultaCNPJ(double CodigoEmpresa, const std::string& CNPJ, const std::string& UF);
    // The window: 0/1 as above, 3 CEP unknown to the postal service, 9 postal service failed,
    // -1 nothing found.
    int ConsultaNovoCNPJ(double CodigoEmpresa, const std::string& CNPJ);

    // Text between the first <sTag> and the first </sTag>; empty when either is missing.
    static std::string GetValueTag(const std::string& sTag, const std::string& sXML);
    static bool FindString(const std::string& sSubString, const std::string& sString);
    std::string NomeDocumento() const;
    void Inicializa(double CodigoEmpresa);

    // Event handlers.
    void FormCreate();
    void FormDestroy();
    void FormShow();
    void cmbUFKeyPress(QChar& key);
    void cxButton1Click();
    void b_confirmarClick();

    // The interactive lookup's result so far (-1 after Inicializa).
    int ResultadoAtual() const { return Resultado; }
    TF_CEP* CEP() const { return F_CEP; }

    // Controls.
    ui::TComboBox* cmbUF;
    ui::TEdit* edDocumento;
    ui::TLabel* LTipoDocumento;
    ui::TButton* cxButton1;
    ui::TLabel* LProgresso;
    ui::TPanel* Panel1;
    ui::TLabel* L_nome;
    QRadioButton* R_endereco1;
    QRadioButton* R_endereco2;
    ui::TLabel* L_cep;
    ui::TButton* b_confirmar;

private:
    // The registry's answer for one document and state, parsed (step of ConsultaCNPJ).
    TXMLCadastro obtemRetorno(const std::string& documento, const std::string& uf);
    TXMLCadastro leRetorno(const std::string& xml);
    // The registration fields of one <infCad> block, address aside.
    void leCadastro(const std::string& bloco, TXMLCadastro& destino);
    void leEndereco(const std::string& bloco, TXMLCadastro& destino);
    std::string cidadeDe(const std::string& bloco, const std::string& uf);
    int escolheInscricao(const std::string& documento);
    void progresso(const QString& texto);
    void mostraCadastro();

    double CodigoEmpresa = 0;
    TTipoDocumentoConsulta TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
    std::string Documento;
    int Resultado = -1;
    TF_CEP* F_CEP = nullptr;
    int alturaProjeto_ = 0;
    net::HttpClient http_;
};

extern TF_SEFAZ* F_SEFAZ;
