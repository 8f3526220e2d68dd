#pragma once
// The host's certificate and transit-guide window of one printed stand-alone invoice ("Parâmetros
// de Impressão do Certificado / Guia"), as the invoice-based layouts borrow it: the invoice's
// certificate lines, the company's print switch, the matrix printer, the values the clerk types
// and the plain fields that carry a print's state between the host, the layout and the window's
// data-block methods.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/print/U_CertificadoInspecao.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/print/RDprint.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/NumEdit.h"

// The company the user works in, as the host hands it over with the window.
struct TEmpresaCorrente {
    std::string CIDADE;        // town, " - ", state
    std::string NOME_EMPRESA;  // legal name
};

class TF_Rel_Nota_Avulsa_Certificado_Inspecao : public ui::TForm {
    Q_OBJECT
public:
    explicit TF_Rel_Nota_Avulsa_Certificado_Inspecao(std::shared_ptr<db::Connection> conexao,
                                                     QWidget* parent = nullptr);
    ~TF_Rel_Nota_Avulsa_Certificado_Inspecao() override;

    db::Database Data_Base;

    db::Query Q_Relatorio;
    db::Query Q_RelatorioPintel;
    db::Query Q_Verifica_Imprime_Dados;
    db::Query Q_Parametro_Impressao;
    print::TRDprint RDprint1{"RDprint1"};
    ui::TEdit* edSerie;
    ui::TEdit* edGrau1;
    ui::TEdit* edGrau2;
    ui::TNumEdit* edVias;
    TCampoDataHora* VuzuzeDateTimeEdit3;
    ui::TEdit* edNumeroLacre;
    ui::TEdit* edtEstabelecimentoOrigem;
    ui::TEdit* edMeioTransporte;
    ui::TEdit* edPlaca;
    ui::TMemo* Memo1;
    ui::TEdit* EdtSif;
    ui::TRadioGroup* rgTipoDocumento;
    // The toolbar's buttons run OnImprime: "Visualiza" with true (the preview), "Imprime" with
    // false (the destination the clerk chooses).
    ui::TButton* B_Visualiza;
    ui::TButton* B_Imprime;
    std::function<void(bool visualiza)> OnImprime;

    // The fields the print code shares.
    int DeslocamentoColuna = 0;
    double QuantidadeTotal = 0;
    double PesoTotal = 0;
    double QuantidadeTotalImpressao = 0;
    double PesoTotalImpressao = 0;
    std::string ConsignatarioReferencia;
    std::string DestinoReferencia;
    std::string ConsignatarioAtual;
    std::string DestinoAtual;
    bool ImprimeDiversos = false;
    bool DiversosVerificado = false;
    int ModeloFormulario = 0;

    TEmpresaCorrente EmpresaCorrente;

    // Memo1 holds at least one line (any text, blanks included).
    bool Memo1TemLinhas() const;

    // The host's choice of the invoice: the company's printed stand-alone invoices in CB_Nota
    // ("key - NF number"), and the key of the one chosen (0: none).
    db::Query Q_Notas;
    ui::TComboBox* CB_Nota;
    void AbreNotas(long long empresa);
    long long NotaEscolhida() const;

    // The names of the components and fields `--set` may type into, in the window's order.
    static const std::vector<std::string>& Campos();
    // The edit of that name; nullptr for another name.
    ui::TEdit* Edit(const std::string& nome);
};

namespace host {

// How the host sets up an invoice certificate export: the certificate-line statement of its query
// (the one with CODIGO_PRODUTO_SIF for the Yorva guide) and the page every cell of its layout fits.
struct TipoCertificadoNotaAvulsa {
    const char* exportacao;
    bool pintel;
    int linhas;
    int colunas;
};
// The export's row; nullptr for an export that is no invoice certificate or guide.
const TipoCertificadoNotaAvulsa* TipoDoCertificadoNotaAvulsa(const std::string& exportacao);

// Why the key is no printed stand-alone invoice (ORIGEM 'M', SITUACAO 'I'); empty when it is one.
std::string ProblemaDaNotaAvulsa(db::Connection& c, long long nota);

// What the host prepares before an invoice certificate export runs (a key that is no printed
// stand-alone invoice gives std::invalid_argument): the certificate lines of the invoice in
// Q_Relatorio, the company's print switch, the edits' defaults of the company's parameters (when
// `padroes`), the current company `empresa`, the print fields cleared, the invoice's totals and
// RDprint1's page set up for the export.
void PreparaCertificadoNotaAvulsa(TF_Rel_Nota_Avulsa_Certificado_Inspecao& janela, long long nota,
                                  long long empresa, const TipoCertificadoNotaAvulsa& tipo, bool padroes = true);

// One print as the host runs it: the window prepared (without touching what was typed), the job
// opened, the export called and the job closed; an abort or an error drops the job's pages and
// goes on to the caller. Nothing is written to the database.
void ImprimeCertificadoNotaAvulsa(TF_Rel_Nota_Avulsa_Certificado_Inspecao& janela,
                                  const TipoCertificadoNotaAvulsa& tipo, long long nota, long long empresa,
                                  const std::function<void(TF_Rel_Nota_Avulsa_Certificado_Inspecao*&)>& exportacao);

}  // namespace host
