#pragma once
// TF_LiberacaoPreco: the price releases of one company. It owns the cached release dataset that
// its detail window edits; the order detail window creates it hidden at its first price release
// and releases an order item's price through its company box, B_LocalizaClick and B_NovoClick.
#include "orderpatch/pricing/C_LiberacaoPreco.h"

class TF_LiberacaoPrecoDetalhe;

class TF_LiberacaoPreco : public TCF_LiberacaoPreco {
    Q_OBJECT
public:
    // Creating the window runs its create handler: the hidden detail window, the companies and
    // the first company's parameters (database errors reach the creator).
    explicit TF_LiberacaoPreco(QWidget* owner = nullptr);
    ~TF_LiberacaoPreco() override;

    void FormShow() override;
    void B_LocalizaClick() override;
    void DBLookupComboBox1CloseUp();
    // By sender: B_Novo a new release, B_Altera or DBGrid1 the current one, B_Exclui (while
    // enabled) deletes it; any other sender does nothing. Returns after the detail window closed.
    void B_NovoClick(QObject* Sender);
    void B_NovoClick() override { B_NovoClick(B_Novo); }
    void B_AlteraClick() override { B_NovoClick(B_Altera); }
    void B_ExcluiClick() override { B_NovoClick(B_Exclui); }
    void MainTableAfterInsert(db::Dataset& DataSet);
    void MainTableBeforePost(db::Dataset& DataSet);
    void MainTableAfterOpen(db::Dataset& DataSet);
    void B_PrintClick() override;
    void SpeedButton1Click();

    // The company chosen in the company box (Q_Empresa moved to it); the first listed when the
    // box holds none. 0 without companies.
    double EmpresaEscolhida();

    // This window's detail window (the global F_LiberacaoPrecoDetalhe names the latest created).
    TF_LiberacaoPrecoDetalhe* Detalhe = nullptr;

private:
    void ReabreParametros(double empresa);
    void FormDestroy();
};

extern TF_LiberacaoPreco* F_LiberacaoPreco;
