/*
 * Builds a loading list in which the orders of one add are attached through IncluiPedidosRomaneio,
 * after ValidaObjetoCusto has compared their categories with the list's cost object. A list header
 * must therefore exist before the attach, which is why GeraRomaneio comes first when no list is
 * open. The final position depends on the path: a list made by the add is renumbered, a picked one
 * keeps what was attached, and a later add to a list made here works from its last row or its row
 * count. Reopening the list also decides whether the exit button is enabled.
 */
#include "orderpatch/loading/U_Adiciona_Pedido_Romaneio_Carregamento.h"

#include "platform/ui/Messages.h"

TF_AdicionaPedidoRomaneioCarregamento* F_AdicionaPedidoRomaneioCarregamento = nullptr;

namespace {
const char* const kSelecione = "Selecione o(s) pedido(s) mantendo a tecla CTRL pressionada e clicando na linha desejada !";
const char* const kMarchantCada = " É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant ! ";
}  // namespace

TF_AdicionaPedidoRomaneioCarregamento::TF_AdicionaPedidoRomaneioCarregamento(QWidget* parent, romaneio::ListaPedidos* lista)
    : TConstrutorRomaneio(parent, "F_AdicionaPedidoRomaneioCarregamento", romaneio::Construtor::PorCarregamento, lista) {
    setCaption(QStringLiteral("-"));
    DBGrid2->OnTitleClick = [this](const ui::TColumn& c) { CliqueTitulo(Q_Pedido_Romaneio, c.FieldName); };
    // The capture copies the handler set earlier before the assignment replaces it, so both run.
    // Each reopening of the list then refreshes the exit button, which is enabled while the list
    // is empty.
    Q_Pedido_Romaneio.AfterOpen = [this, prev = Q_Pedido_Romaneio.AfterOpen](db::Dataset& d) {
        if (prev) prev(d);
        B_Sair->setEnabled(d.IsEmpty());
    };
    OnCloseQuery = [this](bool& podeFechar) { FormCloseQuery(podeFechar); };
}

void TF_AdicionaPedidoRomaneioCarregamento::BindBase(db::Query& q) {
    TConstrutorRomaneio::BindBase(q);
    q.ParamByName("DATA").AsDateTime(db::DateTime{Lista().DataEdit()});
    q.ParamByName("DATA_FINAL").AsDateTime(db::DateTime{Lista().DataFinalEdit()});
}

// For unit 'P' the quantity already is the weight; otherwise it is multiplied by the product's
// gross weight. So 60 of unit 'P' and 5 pieces of 12.5 give 60 + 62.5 = 122.5. The key list must
// not be empty, as IN () is not valid SQL.
std::string TF_AdicionaPedidoRomaneioCarregamento::PesoSql(const std::string& chaves) const {
    return "SELECT /*PRG# 6544*/ SUM(NVL(DECODE(ITEM_PEDIDO.TIPO_UNIDADE_MEDIDA, 'P',"
           " ITEM_PEDIDO.QUANTIDADE, PRODUTO.PESO_BRUTO * ITEM_PEDIDO.QUANTIDADE), 0)) PESO_TOTAL_PEDIDO\n"
           "  FROM MERIX_VEN.PEDIDO PEDIDO, MERIX_VEN.ITEM_PEDIDO ITEM_PEDIDO, MERIX_VEN.PRODUTO PRODUTO\n"
           " WHERE ITEM_PEDIDO.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO\n"
           "   AND PRODUTO.SEQUENCIAL_PRODUTO = ITEM_PEDIDO.SEQUENCIAL_PRODUTO\n"
           "AND PEDIDO.SEQUENCIAL_PEDIDO IN (" + chaves + ")";
}

// An empty key list returns early because IN () would not parse. NVL on both sides makes a
// category without a cost object agree with a list without one. The ordering makes the lowest
// order number the one named in the message.
void TF_AdicionaPedidoRomaneioCarregamento::ValidaObjetoCusto(const std::string& chaves, int numeroRomaneio) {
    if (chaves.empty()) return;
    db::Query q("Data_Base");
    q.SQL.Add("SELECT /*PRG# 6544*/ P.SEQUENCIAL_PEDIDO");
    q.SQL.Add("  FROM MERIX_VEN.CATEGORIA_PEDIDO C, MERIX_VEN.PEDIDO P");
    q.SQL.Add(" WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO");
    q.SQL.Add("   AND P.SEQUENCIAL_PEDIDO           IN (" + chaves + ")");
    q.SQL.Add("   AND NVL(C.CODIGO_OBJETO_CUSTO,0)  <> (SELECT NVL(CODIGO_OBJETO_CUSTO,0)");
    q.SQL.Add("                                          FROM MERIX_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO)");
    q.SQL.Add(" ORDER BY P.SEQUENCIAL_PEDIDO");
    q.ParamByName("ROMANEIO").AsInteger(numeroRomaneio);
    q.Open();
    if (!q.Eof()) {
        ui::Messages::MessageDlg("A categoria do pedido (" + romaneio::ListaChaves({q.Fields(0).AsFloat()}) +
                                     ") não possui o mesmo objeto de custo do romaneio!",
                                 ui::MsgDlgType::mtError, ui::mbOK);
        ui::Abort();
    }
}

void TF_AdicionaPedidoRomaneioCarregamento::IncluiPedidosRomaneio(const std::vector<Candidato>& pedidos,
                                                                  int ordemCarregamento) {
    if (pedidos.empty()) return;
    std::vector<double> chaves;
    for (const auto& c : pedidos) chaves.push_back(c.pedido);
    // The whole batch is checked before the first attach, so a single order with another cost
    // object refuses all of them.
    ValidaObjetoCusto(romaneio::ListaChaves(chaves), int(NumeroRomaneio()));
    Inclui(pedidos, std::vector<std::optional<int>>(pedidos.size(), ordemCarregamento), "/*PRG# 0231*/");
}

void TF_AdicionaPedidoRomaneioCarregamento::b_Adiciona_TodosClick() {
    GuardaListaNova guarda(*this);
    if (Q_Pedidos.Active() && !Q_Pedidos.IsEmpty() && Q_Pedidos.FieldByName("QTDE_MARCHANT").AsFloat() > 1) {
        ui::Messages::MessageDlg(kMarchantCada, ui::MsgDlgType::mtError, ui::mbOK);
        ui::Abort();
    }
    clausula_in.clear();
    count = 0;
    ReabreCandidatos();
    const std::vector<Candidato> todos = TodosCandidatos();
    if (todos.empty()) return;  // nothing to attach: no list is made
    if (!ListaAberta()) {
        if (!GeraRomaneio(todos.front().pedido)) return;
        // Shown at once: what an add attached before a failure stays visible and removable.
        AbreLista();
        EntraComLista();
        ordem_carregamento = MaiorOrdemCarregamento();
        // All the orders of the add share the list's former highest position plus their number.
        IncluiPedidosRomaneio(todos, ordem_carregamento + int(todos.size()));
        ReabreCandidatos();
        AbreLista();
        // In a list made here the shared position is only a stage: two orders both attached at 2
        // end as 1 and 2, with ties broken by order number.
        if (!existe_romaneio) RenumeraPorPosicao();
    } else {
        ordem_carregamento = MaiorOrdemCarregamento();
        for (const Candidato& c : todos) {
            // The list is reopened on each pass so that its last row includes the order attached
            // just before. With a last position of 3 the next order gets 4, and the one after it
            // 5. For a picked list the counter alone moves the position on.
            AbreLista();
            int posicao = ordem_carregamento + 1;
            if (!existe_romaneio && !Q_Pedido_Romaneio.IsEmpty()) {
                Q_Pedido_Romaneio.Last();
                posicao = int(Q_Pedido_Romaneio.FieldByName("ORDEM_CARREGAMENTO").AsFloat()) + 1;
                ordem_carregamento = posicao - 1;
            }
            IncluiPedidosRomaneio({c}, posicao);
            ++ordem_carregamento;
        }
        ReabreCandidatos();
        AbreLista();
    }
    AtualizaPeso();
    EntraComLista();
}

void TF_AdicionaPedidoRomaneioCarregamento::b_AdicionaClick() {
    GuardaListaNova guarda(*this);
    clausula_in.clear();
    count = 0;
    const std::vector<Candidato> selecionados = CandidatosSelecionados();
    if (selecionados.empty()) {
        ui::Messages::MessageDlg(kSelecione, ui::MsgDlgType::mtError, ui::mbOK);
        ui::Abort();
    }
    size_t marchant = 0;
    for (const auto& c : selecionados) marchant += c.marchant() ? 1 : 0;
    // A marchant order passes only as the sole selected order, so one marchant with one ordinary
    // order is refused just as two marchant orders are.
    if (marchant > 1 || (marchant == 1 && selecionados.size() > 1)) {
        ui::Messages::MessageDlg(kMarchantCada, ui::MsgDlgType::mtError, ui::mbOK);
        ui::Abort();
    }
    const Candidato referencia = CandidatoAtual();
    if (!ListaAberta()) {
        ordem = 1;
        sequencial_romaneio.clear();
        codigo_empresa = 0;
        if (!GeraRomaneio(referencia.pedido)) return;
        AbreLista();
        EntraComLista();
        ordem_carregamento = MaiorOrdemCarregamento();
        IncluiPedidosRomaneio(selecionados, ordem_carregamento + int(selecionados.size()));
        ReabreCandidatos();
        AbreLista();
        if (!existe_romaneio) RenumeraPorPosicao();
    } else {
        if (!Q_Pedido_Romaneio.IsEmpty() && Q_Pedido_Romaneio.FieldByName("MARCHANT").AsFloat() > 0 &&
            referencia.composicao == "R") {
            ui::Messages::MessageDlg("O Romaneio já possui um represente Marchant. Crie um novo Romaneio!! ",
                                     ui::MsgDlgType::mtInformation, ui::mbOK);
            ui::Abort();
        }
        ordem_carregamento = MaiorOrdemCarregamento();
        IncluiPedidosRomaneio(selecionados, ordem_carregamento + int(selecionados.size()));
        ReabreCandidatos();
        AbreLista();
        if (!existe_romaneio && !Q_Pedido_Romaneio.IsEmpty()) {
            Q_Pedido_Romaneio.Last();
            // The orders of this add are moved to the list's new row count: one order added to a
            // list of two gets 3, and two orders added to it both get 4.
            ordem = Q_Pedido_Romaneio.RecordCount();
            std::vector<double> chaves;
            for (const auto& c : selecionados) chaves.push_back(c.pedido);
            db::Query u("Data_Base");
            u.SQL.Add("update /*PRG# 6544*/ merix_ven.pedido set ordem_carregamento = :ordem");
            u.SQL.Add(" where sequencial_pedido in (" + romaneio::ListaChaves(chaves) + ")");
            // This condition leaves alone the selected orders that the attach did not put on this
            // list.
            u.SQL.Add("   and sequencial_romaneio = :romaneio");
            u.ParamByName("ordem").AsInteger(ordem);
            u.ParamByName("romaneio").AsFloat(NumeroRomaneio());
            u.ExecSQL();
            AbreLista();
            Q_Pedido_Romaneio.Last();
        }
    }
    AtualizaPeso();
    EntraComLista();
    AbreLista();
}

// While the list has orders the window stays: they are sent or given back first.
void TF_AdicionaPedidoRomaneioCarregamento::FormCloseQuery(bool& podeFechar) {
    // The flag is only ever lowered: with no list or an empty one, the caller's value stands.
    if (ListaAberta() && !Q_Pedido_Romaneio.IsEmpty()) podeFechar = false;
}
