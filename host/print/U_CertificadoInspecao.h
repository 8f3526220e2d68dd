#pragma once
// The host's certificate window ("Certificado de Inspeção") as the certificate and transit-guide
// print routines borrow it: the chosen company, the loading list's orders and their selection, the
// item query, the two matrix printers, the print parameters the clerk types and the plain fields
// that carry the print's state between the host, the layout and the window's methods.
#include <QLineEdit>
#include <QTabWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/print/RDprint.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataLink.h"
#include "platform/ui/Form.h"
#include "platform/ui/NumEdit.h"

// A date or a time typed in the window, kept as the day number (dates) or the fraction of a day
// (times); 0 means none given.
class TCampoDataHora : public ui::TEdit {
    Q_OBJECT
public:
    enum Tipo { Data, Hora };
    explicit TCampoDataHora(QWidget* parent = nullptr);
    TCampoDataHora(Tipo tipo, QWidget* parent) : TCampoDataHora(parent) { tipo_ = tipo; }
    void setTipo(Tipo tipo) { tipo_ = tipo; }
    double Date() const { return valor_; }
    double Time() const { return valor_; }
    void setValor(double v);
    // "dd/mm/yyyy" or "hh:mm"; an empty text is 0 (none); false, keeping the value, when unreadable.
    bool setTexto(const std::string& texto);
    // False while the text typed reads as no date (or time); its value is then 0.
    bool TextoValido() const { return valido_; }

private:
    void leTexto(const QString& texto);
    Tipo tipo_ = Data;
    double valor_ = 0;
    bool valido_ = true;
};

class TF_CertificadoInspecao : public ui::TForm {
    Q_OBJECT
public:
    explicit TF_CertificadoInspecao(std::shared_ptr<db::Connection> conexao, QWidget* parent = nullptr);
    ~TF_CertificadoInspecao() override;

    db::Database Data_Base;

    db::Query Q_Empresa;
    ui::TDataSource* DS_Empresa;
    // "Empresa" on Q_Empresa and the period of the orders whose loading lists CB_Romaneio offers.
    ui::TDBLookupComboBox* DBLookupComboBox1;
    TCampoDataHora* VuzuzeDateTimeEdit1;
    TCampoDataHora* VuzuzeDateTimeEdit2;
    // " Parâmetros Impressão ", "Obserações", "Desdobramento de Transferência".
    QTabWidget* PageControl1;
    print::TRDprint RDprint1{"RDprint1"};
    db::Query Q_Relatorio;
    db::Query Q_RelatorioFrig;
    db::Query Q_RelatorioPintel;
    db::Query Q_Pedidos;
    db::Query Q_Verifica_Imprime_Dados;
    db::Query Q_SIF;
    print::TRDprint RDprint2{"RDprint2"};
    ui::TDataSource* DS_Pedidos;
    ui::DBGrid* DBGrid2;
    ui::TRadioGroup* VuzuzeRadioGroup1;
    ui::TEdit* edSerie;
    ui::TEdit* edGrau2;
    ui::TNumEdit* edVias;
    ui::TEdit* edGrau1;
    ui::TEdit* edit_notas;
    ui::TEdit* edit_consignatario;
    ui::TEdit* edit_destino;
    ui::TCheckBox* CheckBox1;
    TCampoDataHora* VuzuzeDateTimeEdit3;
    ui::TEdit* edtPontoEmbarque;
    ui::TEdit* edtMarca;
    ui::TEdit* edtEstabelecimentoOrigem;
    ui::TEdit* edtRemetente;
    ui::TEdit* edtEmbarcador;
    ui::TCheckBox* CheckBox2;
    ui::TEdit* EdtSIF;
    ui::TDBMemo* DBMemo1;
    ui::TMemo* Memo1;
    ui::TEdit* edObsGeral;
    ui::TEdit* edit_embarcador;
    ui::TEdit* edit_remetente;
    TCampoDataHora* edit_data_emissao;

    // Public fields, in the order the print routines know them.
    int DeslocamentoColuna = 0;
    bool ImprimeDiversos = false;
    bool DiversosVerificado = false;
    std::string ConsignatarioReferencia;
    std::string ConsignatarioAtual;
    std::string DestinoReferencia;
    std::string DestinoAtual;
    double QuantidadeTotalImpressao = 0;
    double PesoTotalImpressao = 0;
    std::string UltimoConsignatario;
    std::string UltimoDestino;
    double QuantidadeTotal = 0;
    double PesoTotal = 0;
    int NumeroDocumento = 0;
    int QuantidadeSelecionada = 0;
    int ModeloFormulario = 0;

    // Memo1 wraps its words at this many characters of its fixed-pitch font, so its lines are the
    // same on every display and offscreen.
    static constexpr int kLarguraMemo1 = 60;
    // Memo1's wrapped display lines.
    std::vector<std::string> LinhasMemo1() const;

    std::vector<print::TRDprint*> Impressoras() { return {&RDprint1, &RDprint2}; }

    // The loading lists of a company with orders, to choose in CB_Romaneio (which opens the list's
    // orders in DBGrid2), and the toolbar's print buttons.
    db::Query Q_Romaneio;
    ui::TComboBox* CB_Romaneio;
    ui::TButton* B_Visualiza;
    ui::TButton* B_Imprime;
    // "Visualiza" runs it with true (the preview), "Imprime" with false (the destination the clerk
    // chooses).
    std::function<void(bool visualiza)> OnImprime;
    // Chooses the company, the period over all its orders and its loading lists.
    void AbreRomaneios(long long empresa);
    // The loading lists of the company and period chosen in the window.
    void AtualizaRomaneios();
    // The company of DBLookupComboBox1 (0: none).
    long long EmpresaEscolhida() const;
    // The company's print parameters: the defaults of series (edSerie), degrees (edGrau1) and
    // copies (edVias), given when a company is chosen; a company without parameters keeps what
    // the edits hold.
    db::Query Q_Paramentros_Impressao;
    void AplicaParametrosImpressao(long long empresa);
    // Writes DBMemo1's certificate observation back to the current order when it was changed (a
    // row another workstation changed since it was read is refused with the database's message).
    db::UpdateSQL UpdateSqlPedidos;
    void GravaObservacao();
    // The SEQUENCIAL_PEDIDO of the orders selected in DBGrid2.
    std::vector<long long> PedidosSelecionados();
    // Selects in DBGrid2 the rows of these orders (the others are left as they are).
    void SelecionaPedidos(const std::vector<long long>& pedidos);

    // The item statement the host gives each layout's query (Q_Relatorio's own, or the statement
    // of Q_RelatorioFrig or of Q_RelatorioPintel).
    enum class Itens { Padrao, Frig, Pintel };

private:
    void MontaComandos();
    long long empresaParametros_ = 0;  // the company whose parameters the edits got
};

namespace host {

// What is wrong with a selection of orders for one certificate (an unknown order, two companies,
// two loading lists or none); empty when it can print, with its company and list.
std::string ProblemaDosPedidos(db::Connection& c, const std::vector<long long>& pedidos, long long* empresa = nullptr,
                               long long* romaneio = nullptr);

// What the host prepares before a certificate export runs, for orders of one company and one
// loading list (else a std::invalid_argument naming what is wrong): the orders under key 0 of
// MERIX.CLAUSULA_IN, the company, the list's orders selected in the grid, the item query on the
// statement `itens`, the document number and count, the print fields reset and the totals of the
// items. The caller begins the transaction first and opens the layout's print job after.
void PreparaCertificadoInspecao(TF_CertificadoInspecao& janela, const std::vector<long long>& pedidos,
                                int numeroDocumento, TF_CertificadoInspecao::Itens itens);

// How the host sets up a certificate export: the item statement of its query and the printer its
// layout prints on, with the page set-up given to it before every call (a set-up a layout left
// never reaches the next print).
struct TipoCertificado {
    const char* exportacao;
    TF_CertificadoInspecao::Itens itens;
    int impressora;  // 1 = RDprint1, 2 = RDprint2
    int linhas;
    int colunas;
    print::TLinhasPorPolegada lpp;
    print::TFonteTamanho fonte;
    // The "Documentos" item the window opens with for this export (0 transit guide, 1 certificate).
    int documento = 1;
};
// The certificate export's row; nullptr for an export the host does not know as a certificate.
const TipoCertificado* TipoDoCertificado(const std::string& exportacao);

// One certificate print as the host runs it: a transaction begun, the window prepared, the
// layout's printer set up and its job opened, the export called, the job closed and the
// transaction committed when the pages were printed. Nothing printed (a preview closed without
// printing), an abort or an error: the job's pages are dropped and the transaction rolled back,
// so no lot stays stamped; the abort or error goes on to the caller.
// A `numeroDocumento` of 0 draws the kind's next number inside the print's transaction, under the
// lots' table lock held to its end, so two workstations never stamp one number; the number the
// print took is returned.
int ImprimeCertificadoInspecao(TF_CertificadoInspecao& janela, const TipoCertificado& tipo,
                               const std::vector<long long>& pedidos, int numeroDocumento,
                               const std::function<void(TF_CertificadoInspecao*&)>& exportacao);

// The next free document number of a kind ('C' certificate, 'G' transit guide): one above the
// highest stamped on a production lot.
int ProximoNumeroDocumento(db::Connection& c, char tipo);

}  // namespace host
