#pragma once
// TF_LiberacaoPrecoDetalhe: one price release of the list window's dataset, new or changed. It
// looks up and suggests the release's header, recomputes the table price as fields change, warns
// early about the user's bands and can be filled from an order item handed over in
// vLiberacaoTelaPedido.
#include <string>
#include <vector>

#include "orderpatch/pricing/C_LiberacaoPrecoDetalhe.h"
#include "platform/db/Value.h"

// An order item as the order detail window hands it over (entity codes, not client or agent
// codes).
struct TLiberacaoTelaPedido {
    double CODIGO_CLIENTE = 0;
    double CODIGO_EMPRESA = 0;
    double CODIGO_REPRESENTANTE = 0;
    double SEQUENCIAL_TABELA_PRECO = 0;
    std::string NUMERO_TABELA;
    double CODIGO_PRODUTO = 0;
    double PRECO_ANTERIOR = 0;
    double PRECO_LIBERADO = 0;
    db::DateTime DATA{0};
    double COMISSAO = 0;
    double ALTERA_COMISSAO = 0;
    double PRECO_CUSTO_ANTERIOR = 0;
    double PRECO_CUSTO_LIBERADO = 0;
    double ALTERA_PRECO_CUSTO = 0;
    double VENDA_LIBERADA = 0;
    double LIBERADO_PRECO_FORA_ALCADA = 0;
    double PESO_MINIMO_LIBERACAO = 0;
    double SEQUENCIAL_CONDICAO_PAGAMENTO = 0;
    std::string CODIGO_CONDICAO_PAGAMENTO;
    double SEQUENCIAL_ITEM_PEDIDO = 0;
};

class TF_LiberacaoPreco;

class TF_LiberacaoPrecoDetalhe : public TCF_LiberacaoPrecoDetalhe {
    Q_OBJECT
public:
    // `owner` is the list window whose release dataset the controls show.
    explicit TF_LiberacaoPrecoDetalhe(TF_LiberacaoPreco* owner);

    bool Ativo = false;
    std::vector<TLiberacaoTelaPedido> vLiberacaoTelaPedido;

    void FormShow() override;
    void FormClose();
    void DBEdit3Exit();
    void DBEdit1Exit();
    void DBEdit5Exit();
    void DBEdit6Exit();
    void DBEdit2Exit();
    void VuzuzeDBDateTimeEdit1Exit();
    void DBEdit9Exit();
    void DBEdit4Exit();
    void VuzuzeDBCheckBox1Click();
    void cxDBCheckBox1Click();
    void SpeedButton2Click();
    void SpeedButton8Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton1Click();

    bool CondicaoAplicavel() const { return CondicaoAtiva; }

private:
    db::Dataset& Dados() const;
    bool Editando() const;
    double Numero(const char* campo) const;
    bool Vazio(const char* campo) const;
    db::Value IdEntidade(const db::Value& codigo);
    bool TabelaPorEmpresa() const;
    void Pesquisa(QWidget* caixa, const char* campo, const std::string& sql, int resultado, int coluna, int operador,
                  bool numero, void (TF_LiberacaoPrecoDetalhe::*saida)());
    void CaixaSegue(ui::TDBCheckBox* marca, ui::TDBEdit* caixa, const char* campo);
    void SugereTabelaCondicao();
    void SugereTabelaPreco();
    void SugereCondicaoPagamento();
    void AtivaCondicao(bool aplica);
    void AtivaQuantidadePrevista(bool varia);
    void CarregaLiberacaoTelaPedido();

    TF_LiberacaoPreco* Lista;
    bool CondicaoAtiva = true;
};

extern TF_LiberacaoPrecoDetalhe* F_LiberacaoPrecoDetalhe;
