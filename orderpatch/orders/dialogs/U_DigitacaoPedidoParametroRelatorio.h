#pragma once
// TF_DigitacaoPedidoParametroRelatorio ("Impressão de Pedidos"): prints the orders chosen in the
// order list (key list 2) as sale pages with values, on the matrix printer, as a picking list,
// or, for a company of print model "B", as the model-B sale report with taxes.
#include <string>
#include <vector>

#include "framework/C_Print_Form5.h"
#include "platform/db/Query.h"
#include "platform/print/RDprint.h"
#include "platform/report/Report.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataLink.h"

class TF_DigitacaoPedidoParametroRelatorio : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoParametroRelatorio(QWidget* owner = nullptr);
    ~TF_DigitacaoPedidoParametroRelatorio() override;

    // The list row's print model and company; read from F_DigitacaoPedido when it is open.
    std::string ModeloImpressao;
    double CodigoEmpresa = 0;

    ui::TRadioGroup* RadioGroup1;  // "Layout"
    ui::TRadioGroup* RadioGroup2;  // "Formato Página"
    ui::TCheckBox* CheckBox2;      // "Somente Pedidos não Impressos"
    ui::TLabel* Label2;            // the company
    db::Query Q_Pedidos{"Data_Base"};
    db::Query Q_ItemPedido{"Data_Base"};
    ui::TDataSource* DS_Pedidos;
    ui::TDataSource* DS_ItemPedido;
    report::TReport Report1;     // "Venda"
    report::TReport Report2;     // "Distribuição"
    report::TReport RepModeloB;  // model B
    print::TRDprint RDprint1{"RDprint1"};
    int vQtdePedidos = 0;

    void FormShow() override;
    void B_ImprimeClick() override;
    void B_VisualizaClick() override;
    void RadioGroup1Click();
    void RadioGroup2Click();

    // The report the current choices print (null for the matrix layout).
    report::TReport* RelatorioEscolhido();
    // The orders' rows of the page reports, one per item (an order without items has one row).
    report::TablePipeline Linhas;

    // Largest number of decimals among unit prices (an integral price counts 1).
    static int CasasDecimais(double valorUnitario);

private:
    void imprime(bool visualiza);
    void montaLinhas();
    void abreItens(double sequencialPedido);
    void ImprimePedidoMatricial(int b);
    void marcaImpressos();
    void montaRelatorioVenda(report::TReport& r, bool modeloB);
    void montaRelatorioDistribuicao(report::TReport& r);
    void antesDeImprimir(report::TReport& r);
    bool logotipo1 = false, logotipo2 = false, logotipoB = false;
    std::string filtroImpresso;
};

extern TF_DigitacaoPedidoParametroRelatorio* F_DigitacaoPedidoParametroRelatorio;
