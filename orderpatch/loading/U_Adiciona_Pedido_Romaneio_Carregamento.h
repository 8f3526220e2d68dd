#pragma once
// TF_AdicionaPedidoRomaneioCarregamento: the loading-list builder by loading order. The orders of
// one add share one load position; every order of a list has the list's cost object; every order
// not cancelled is a candidate, closed or not; a list must be sent or emptied before the window
// closes.
#include "orderpatch/loading/ConstrutorRomaneio.h"

class TF_AdicionaPedidoRomaneioCarregamento : public TConstrutorRomaneio {
    Q_OBJECT
public:
    explicit TF_AdicionaPedidoRomaneioCarregamento(QWidget* parent, romaneio::ListaPedidos* lista);

    void b_Adiciona_TodosClick() override;
    void b_AdicionaClick() override;
    void FormCloseQuery(bool& podeFechar);

    // Refuses (after naming the first one) orders whose category has another cost object than the list.
    void ValidaObjetoCusto(const std::string& chaves, int romaneio);
    // Attaches the orders, all with the same load position, once the cost objects agree.
    void IncluiPedidosRomaneio(const std::vector<Candidato>& pedidos, int ordemCarregamento);

protected:
    void BindBase(db::Query& q) override;
    std::string PesoSql(const std::string& chaves) const override;
};

extern TF_AdicionaPedidoRomaneioCarregamento* F_AdicionaPedidoRomaneioCarregamento;
