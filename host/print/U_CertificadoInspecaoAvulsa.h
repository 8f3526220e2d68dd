#pragma once
// The host's stand-alone certificate window ("Certificado Inspeção Avulsa"): a sanitary
// certificate or transit guide of items the clerk types (kept in the session's
// merix_ven.temp_certificado_avulsa), with every datum of the document typed too.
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
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataLink.h"
#include "platform/ui/Form.h"

class TF_CertificadoInspecaoAvulsa : public ui::TForm {
    Q_OBJECT
public:
    explicit TF_CertificadoInspecaoAvulsa(std::shared_ptr<db::Connection> conexao, QWidget* parent = nullptr);
    ~TF_CertificadoInspecaoAvulsa() override;

    db::Database Data_Base;

    ui::TEdit* Edit1;   // "Marca ou Letreiro:"
    ui::TEdit* Edit2;   // "Consignatário:"; a client's code and Enter put the client's name there
    ui::TButton* B_PesquisaCliente;  // "..." beside Edit2: the client search
    ui::TEdit* Edit3;   // "Meio de Transporte:"
    ui::TEdit* Edit4;   // "Destino:"
    ui::TEdit* Edit5;   // "Hora de Lacração do veículo:"
    ui::TEdit* Edit6;   // "Nº dop Lacre:"
    ui::TEdit* Edit7;   // "Quantidade de via(s):"
    ui::TEdit* Edit8;   // "Nota Fiscal Nº "
    ui::TEdit* Edit9;   // "Série"
    ui::TEdit* Edit10;  // "Graus"
    ui::TEdit* Edit11;  // the temperature's unit
    ui::TEdit* Edit12;  // "Ponto de Embarque:"
    ui::TEdit* Edit13;  // "Remetente:"
    ui::TEdit* Edit14;  // "Estabelecimento de Origem:"
    ui::TEdit* Edit15;  // "Embarcador:"
    ui::TMemo* Memo1;   // "Observação"
    ui::TRadioGroup* VuzuzeRadioGroup1;
    ui::TButton* B_Adiciona;
    ui::TButton* B_Altera;
    ui::TButton* B_Exclui;
    // The toolbar's buttons run OnImprime: "Visualiza" with true (the preview), "Imprime" with
    // false (the destination the clerk chooses).
    ui::TButton* B_Visualiza;
    ui::TButton* B_Imprime;
    std::function<void(bool visualiza)> OnImprime;

    db::Query Q_Certificado_Avulsa;
    db::UpdateSQL UpdateSQL1;
    ui::TDataSource* DS_Certificado_Avulsa;
    ui::DBGrid* DBGrid1;
    db::Query Q_Empresa;
    db::Query Q_Cliente;
    db::Query Q_Parametro_Impressao;
    print::TRDprint RDprint1{"RDprint1"};

    // The names of the typed-text components, in the window's order (Edit2 to Edit15, Memo1).
    static const std::vector<std::string>& Campos();
    // The component of that name; nullptr for another name.
    ui::TEdit* Edit(const std::string& nome);

    // The typed items again from the session's table, the grid on them.
    void AtualizaItens();

    // The client of that code as the consignee (Edit2) and its city and state as the destination
    // (Edit4), through Q_Cliente; false, with a message and the edits untouched, for no client.
    bool EscolheCliente(long long codigo);
    // The client search; the client chosen goes to EscolheCliente.
    void PesquisaCliente();
    // The company's defaults of series (Edit9), degrees (Edit10) and copies (Edit7) from
    // Q_Parametro_Impressao; a company without parameters keeps the window's own.
    void AplicaParametrosImpressao(long long empresa);
};

namespace host {

// An item typed for the stand-alone certificate: product code, weight, volume and nature.
struct ItemAvulso {
    long long codigoProduto;
    double peso;
    double volume;
    std::string natureza;
    long long sequencialProduto = 0;  // known once the item is in the window
};

// Reads "code; weight; volume; nature" lines (blank lines skipped; decimal comma or point). An
// unreadable line gives std::invalid_argument naming its number and text.
std::vector<ItemAvulso> LeItensAvulsos(const std::string& texto);

// The invoiced items of the orders as typed items ("Inclui Itens Pedido"): per product its code,
// net weight, quantity and kind of package.
std::vector<ItemAvulso> ItensDosPedidos(db::Connection& c, const std::vector<long long>& pedidos);

// The items typed in the window (the session's table), in the order they were typed.
std::vector<ItemAvulso> ItensDigitados(TF_CertificadoInspecaoAvulsa& janela);
// One more typed item (an unknown product code gives std::invalid_argument); the grid shows it.
void AdicionaItemAvulso(TF_CertificadoInspecaoAvulsa& janela, const ItemAvulso& item);

// What the host prepares before a stand-alone export runs: the items in the session's table (an
// unknown product code gives std::invalid_argument), the item query open on them and the company
// query on the company (`chave` 1: its own data).
void PreparaCertificadoAvulso(TF_CertificadoInspecaoAvulsa& janela, long long empresa,
                              const std::vector<ItemAvulso>& itens);

// One stand-alone print as the host runs it: the window prepared, RDprint1 given its design page
// and its job opened, the export called, the job closed; an abort or error drops the job's pages
// and goes on to the caller.
void ImprimeCertificadoAvulso(TF_CertificadoInspecaoAvulsa& janela, long long empresa,
                              const std::vector<ItemAvulso>& itens,
                              const std::function<void(TF_CertificadoInspecaoAvulsa*&)>& exportacao);

}  // namespace host
