#pragma once
// TF_Print_Form5: the report-parameter window. Preview and print run the descendant's handlers
// behind a guard (a second click while a report is being produced is ignored); the exports write
// a query into a spreadsheet file or a report into a PDF file.
#include <functional>
#include <string>

#include "framework/C_Global_Form5.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/ui/Form.h"

class TF_Print_Form5 : public ui::TForm {
    Q_OBJECT
public:
    explicit TF_Print_Form5(QWidget* parent = nullptr, const char* name = "F_Print_Form5");

    ui::TPanel* Panel_ToolBar;
    QToolBar* ToolBar1;
    QWidget* ClientArea;
    QVBoxLayout* ClientLayout;
    ui::TSpeedButton* B_Visualiza;
    ui::TSpeedButton* B_Imprime;
    ui::TSpeedButton* B_Exportar;
    ui::TSpeedButton* B_Envia;
    ui::TSpeedButton* B_Sair;

    db::Query* MainTable = nullptr;          // for descendants
    report::TReport* ppRelatorio = nullptr;  // for descendants
    int QuantidadeColunas = 0;
    int forma_exportar = 0;
    std::string caminho;

    void Preview(QObject* Sender, report::TReport* Report);
    // Writes the query's rows into a workbook, each text as a number or date when it reads as one.
    void exportar_excel(db::Query& Q_Registro, const std::string& caminho, int NumeroTotalColunas);
    // Writes the query's rows by field type into a workbook, then offers to open it.
    void exportar_excel2(db::Query& Q_Registro, const std::string& caminho);
    void exportar_pdf(report::TReport& ppRelatorio, const std::string& caminho);
    void exportar_relatorio(db::Query& Q_Registro, report::TReport* ppRelatorio, int NumeroTotalColunas);
    // Opens a spreadsheet file for viewing (message when no program could open it).
    void AbrePlanilha(const std::string& arquivo);

    virtual void FormShow() {}
    virtual void B_VisualizaClick() {}
    virtual void B_ImprimeClick() {}
    virtual void B_SairClick();

    void VisualizaProtegido();
    void ImprimeProtegido();

protected:
    // Hides a toolbar button (a button inside a toolbar follows its action).
    void mostraBotao(QWidget* botao, bool visivel);

private:
    // False when the user refuses to overwrite an existing file.
    bool podeGravar(const std::string& arquivo);
    void protegido(const std::function<void()>& evento);

    bool BotaoClicado = false;
    std::function<void()> EventoVisualizaFilho;
    std::function<void()> EventoImprimeFilho;
};

extern TF_Print_Form5* F_Print_Form5;
