#pragma once
// TF_DigitacaoPedidoDetalheReservaCaixa ("Detalhe - Seleção de Caixas"): the boxes of the item's
// product available for reservation (sellable chamber, on a pallet, old enough, promised to
// nobody), ticked in the grid and reserved for the item at once.
#include <string>


#include "framework/C_DetailGrid5.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"

class TF_DigitacaoPedidoDetalheProduto;

namespace pedido::reserva {
// The conditions a box of the product (:sequencial_produto) meets to be offered: one row per box,
// columns of the box dialog; the pallet dialog groups them.
std::string SqlCaixasDisponiveis();
// Reserves one box or one pallet for an item in one statement that checks and inserts together:
// false when the box or pallet was reserved meanwhile (by any item, from any workstation).
bool ReservaCaixa(double sequencialItemPedido, double idLoteEntrada);
bool ReservaPallet(double sequencialItemPedido, double idPallet, double quantidade);
// Ticks or clears every row the grid shows, located in the dataset by `chave`.
void MarcaTodos(ui::DBGrid& grade, db::Query& selecao, const std::string& chave, int valor);
// Opens the selection again for the search text, bound as a LIKE pattern on `coluna`.
void Pesquisa(db::Query& q, const std::string& original, const std::string& coluna, const std::string& ordem,
              const std::string& texto, double produto);
// The common frame of both selection dialogs: search edit and button, select and clear all, the
// grid; the save button reads "&Reservar" and there is no "new".
}  // namespace pedido::reserva

// What both selection dialogs share: the search edit and button, select and clear all, the grid
// over a selection kept in memory (ticked in its SELECIONADO column); the save button reads
// "&Reservar" and there is no "new".
class TSelecaoReserva : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TSelecaoReserva(TF_DigitacaoPedidoDetalheProduto* item, const char* nome, const QString& pesquisa);

    TF_DigitacaoPedidoDetalheProduto* Item;
    ui::TEdit* Word_Search;
    ui::TButton* B_Pesquisa;
    ui::TButton* b_SelecionarTodos;
    ui::TButton* b_DesmarcarTodos;
    ui::DBGrid* DBGrid1;
    db::Query Q_Selecao{"Data_Base"};
    db::UpdateSQL Upd_Selecao;
    ui::TDataSource* DS_Selecao;
    std::string SQL_Original;

    virtual void B_PesquisaClick() = 0;
    virtual void MarcaTodos(int valor) = 0;
};

class TF_DigitacaoPedidoDetalheReservaCaixa : public TSelecaoReserva {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoDetalheReservaCaixa(TF_DigitacaoPedidoDetalheProduto* item);

    void B_PesquisaClick() override;
    void MarcaTodos(int valor) override;
    void B_GravaClick() override;
};

extern TF_DigitacaoPedidoDetalheReservaCaixa* F_DigitacaoPedidoDetalheReservaCaixa;
