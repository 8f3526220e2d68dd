#pragma once
// TF_AdicionaPedidoRomaneio ("Adiciona Pedido ao Romaneio"): the loading-list builder by order. The
// closed orders of the order list's company, region or sales team become candidates; marchant
// orders (the agent is the client and passes the commission through) each need a list of their
// own; the orders of a new list are numbered 1, 2, ... in list order; sending can reverse the load
// order; closing with a list open sends it or gives its orders back.
#include "orderpatch/loading/ConstrutorRomaneio.h"

class TF_AdicionaPedidoRomaneio : public TConstrutorRomaneio {
    Q_OBJECT
public:
    explicit TF_AdicionaPedidoRomaneio(QWidget* parent, romaneio::ListaPedidos* lista);

    db::Query Q_Inverte_Ordem{"Data_Base"};

    void b_Adiciona_TodosClick() override;
    void b_AdicionaClick() override;
    void chkMeusPedidosClick();
    void FormCloseQuery(bool& podeFechar);

protected:
    void AntesDeMarcarEnviado() override;

private:
    // The marchant rules of an add with no list open, and with one open (by its reference order);
    // a refusal ends the add after its message.
    void RegrasMarchantSemLista(const std::vector<Candidato>& marchant, const std::vector<Candidato>& comuns);
    void RegrasMarchantListaAberta(const Candidato& referencia, const std::vector<Candidato>& marchant,
                                   const std::vector<Candidato>& comuns);
};

extern TF_AdicionaPedidoRomaneio* F_AdicionaPedidoRomaneio;
