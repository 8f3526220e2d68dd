#pragma once
// The small windows that add one row to a list of the employee window (allowed companies,
// subordinates): a cached query with one new row, a code edit with its search button and a label
// naming what the code stands for. The save, "&Novo" and the closing question are those of
// fw::TGravacaoPropria; each save draws a fresh number, applies the row and asks the opener to
// re-read its list on it. The windows never start or end a transaction.
#include <functional>
#include <string>

#include <QGridLayout>

#include "framework/GravacaoPropria.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DBControls.h"

namespace staff {

class TJanelaLinhaFuncionario : public fw::TGravacaoPropria {
    Q_OBJECT
public:
    struct Definicao {
        const char* nomeJanela;
        const char* sequencia;   // the row's number, drawn at every save
        const char* campoChave;  // where it goes
        const char* restricao;   // the database's name for a repeated row
        const char* repetido;    // what the clerk reads then
    };
    TJanelaLinhaFuncionario(QWidget* owner, const Definicao& d);

    int CodigoFuncionarioAtual = 0;
    // The opener's list, re-read and placed on the saved row's key.
    std::function<void(double chave)> AoGravar;

    void FormShow() override;

protected:
    // Set up by the descendant before Monta.
    db::Query* query_ = nullptr;
    ui::TDataSource* fonte_ = nullptr;
    ui::TDBEdit* codigo_ = nullptr;
    ui::TSpeedButton* pesquisa_ = nullptr;
    ui::TLabel* rotulo_ = nullptr;
    // The code row (caption, edit bound to `campo` of `fonte_`, search button, label) laid out in
    // the window's grid, which is returned for further rows.
    QGridLayout* CriaCampo(const char* legenda, const char* edit, const char* campo, const char* botao,
                           const char* rotulo);
    // Wires the save, the label and the "&Grava" state.
    void Monta();
    void AntesDeAplicar() override;
    void DepoisDeSalvar() override;
    void AtualizaRotulos(db::Field*) override { AtualizaRotulo(); }
    // The label from the typed code (empty when it names nothing).
    virtual std::string Descricao(const std::string& codigo) = 0;
    void NovaLinha() override = 0;
    // A search result put into the code column, the label following.
    void PoeCodigo(const db::Value& v);
    void AtualizaRotulo();

private:
    Definicao def_;
};

}  // namespace staff
