#pragma once
// TF_DigitacaoPedidoConsultaSaldo ("Consulta Saldo Estoque"): what the day's sales quota allocates
// to the order list's sales region or sales team, product by product, what is already sold and
// what is left, with its report.
#include <optional>
#include <string>

#include "framework/C_Form5.h"
#include "platform/db/Query.h"
#include "platform/report/DatasetPipeline.h"
#include "platform/report/Report.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataLink.h"

class TF_DigitacaoPedidoConsultaSaldo : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoConsultaSaldo(QWidget* owner = nullptr);
    ~TF_DigitacaoPedidoConsultaSaldo() override;

    // What the order list chose; read from F_DigitacaoPedido when it is open and these are unset.
    struct Selecao {
        double codigoEmpresa = 0;
        double data = 0;          // day number
        std::string regVenda = "0";
        std::string eqpVenda = "0";
    };
    std::optional<Selecao> Escolha;

    std::string vFiltro_digitacao_pedido;
    db::Query Q_ConsultaEstoqueR{"Data_Base"};
    db::Query Q_ConsultaEstoqueE{"Data_Base"};
    ui::TDataSource* DS_ConsultaEstoque;
    ui::DBGrid* DBGrid1;
    ui::TSpeedButton* SpeedButton1;
    report::TReport RB_RelatorioR;
    report::TReport RB_RelatorioE;

    void FormShow() override;
    void SpeedButton1Click();
    void RB_RelatorioRBeforePrint();
    void RB_RelatorioEBeforePrint();

    // The region number of the list's region text; none when the text is not a whole number.
    static std::optional<long long> NumeroRegiao(const std::string& texto);

private:
    void montaRelatorio(report::TReport& r, db::Query& q, const char* rotulo, const char* campo);
    Selecao selecao() const;
    report::DatasetPipeline PipelineR;
    report::DatasetPipeline PipelineE;
    ui::TDataSource* DS_R;
    ui::TDataSource* DS_E;
    bool logotipoR = false;  // each report's logo is loaded once per window
    bool logotipoE = false;
    bool linhaCinza = false;
};

extern TF_DigitacaoPedidoConsultaSaldo* F_DigitacaoPedidoConsultaSaldo;
