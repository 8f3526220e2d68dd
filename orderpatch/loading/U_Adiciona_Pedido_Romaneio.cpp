/*
 * Turns selected or all candidate orders into a numbered loading list. Both add handlers split the
 * candidates into marchant and ordinary orders, let the matching rule method pass, warn or abort,
 * and then attach through Inclui. With no list open, GeraRomaneio must succeed before the list is
 * opened and numbered; with one open, the orders go after its end. The inherited existe_romaneio
 * steers the numbering: a picked list keeps the positions it has, while a list made here can be
 * renumbered as a whole. Sending passes through AntesDeMarcarEnviado, and closing goes through the
 * send or the give-back handler.
 */
#include "orderpatch/loading/U_Adiciona_Pedido_Romaneio.h"

#include "platform/ui/Messages.h"

TF_AdicionaPedidoRomaneio* F_AdicionaPedidoRomaneio = nullptr;

namespace {
const char* const kSelecione = "Selecione o(s) pedido(s) mantendo a tecla CTRL pressionada e clicando na linha desejada !";
const char* const kMarchantCada = " É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant ! ";

void informa(const std::string& t) { ui::Messages::MessageDlg(t, ui::MsgDlgType::mtInformation, ui::mbOK); }

// Each key is followed by a comma and a space, so a single order reads "Os pedidos: 61001, não
// serão incluidos no romaneio!". This merely informs; the callers leave the orders out by
// attaching the ordinary ones.
template <class C>
void AnunciaMarchant(const std::vector<C>& marchant) {
    std::string t;
    for (const auto& c : marchant) t += romaneio::ListaChaves({c.pedido}) + ", ";
    informa(" É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant! Os pedidos: " + t +
            "não serão incluidos no romaneio!");
}
}  // namespace

TF_AdicionaPedidoRomaneio::TF_AdicionaPedidoRomaneio(QWidget* parent, romaneio::ListaPedidos* lista)
    : TConstrutorRomaneio(parent, "F_AdicionaPedidoRomaneio", romaneio::Construtor::PorPedido, lista) {
    setCaption(QStringLiteral("Adiciona Pedido ao Romaneio"));
    Q_Inverte_Ordem.Name = "Q_Inverte_Ordem";
    // Reading the positions from the highest down while counting up reverses the list: 1, 2, 3
    // becomes 3, 2, 1. Gaps disappear, and of two orders on the same position the one with the
    // higher key comes first.
    Q_Inverte_Ordem.SQL.setText(
        "DECLARE\n"
        "  v_ordem NUMBER := 0;\n"
        "BEGIN\n"
        "  FOR r IN (SELECT SEQUENCIAL_PEDIDO FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :p_sequencial_romaneio\n"
        "             ORDER BY ORDEM_CARREGAMENTO DESC, SEQUENCIAL_PEDIDO DESC) LOOP\n"
        "    v_ordem := v_ordem + 1;\n"
        "    UPDATE MERIX_VEN.PEDIDO SET ORDEM_CARREGAMENTO = v_ordem WHERE SEQUENCIAL_PEDIDO = r.SEQUENCIAL_PEDIDO;\n"
        "  END LOOP;\n"
        "END;");
    chkMeusPedidos->OnClick = [this] { chkMeusPedidosClick(); };
    OnCloseQuery = [this](bool& podeFechar) { FormCloseQuery(podeFechar); };
}

void TF_AdicionaPedidoRomaneio::chkMeusPedidosClick() {
    Q_Pedidos.Close();
    // The base statement replaces the whole text of Q_Pedidos, so the flag of the date filter is
    // reset along with it. The box's parameter is set after BindBase so that its value is the one
    // the query opens with.
    Q_Pedidos.SQL.setText((FIsRegiao ? Q_PedidosRegiao : Q_PedidosEquipe).SQL.Text());
    sqlFiltroDataAtivo_ = false;
    BindBase(Q_Pedidos);
    Q_Pedidos.ParamByName("VISUALIZA_PEDIDOS_USUARIO").AsInteger(chkMeusPedidos->Checked() ? 1 : 0);
    Q_Pedidos.Open();
    VerificaRomaneiosPendentes();
}

// One marchant order alone passes without a message. Two or more with no ordinary order abort, and
// a mix warns and goes on: with 61001 marchant and 61002 and 61003 ordinary, the caller attaches
// the last two.
void TF_AdicionaPedidoRomaneio::RegrasMarchantSemLista(const std::vector<Candidato>& marchant,
                                                       const std::vector<Candidato>& comuns) {
    if (marchant.size() > 1 && comuns.empty()) {
        ui::Messages::MessageDlg(kMarchantCada, ui::MsgDlgType::mtError, ui::mbOK);
        ui::Abort();
    }
    if (!marchant.empty() && !comuns.empty()) {
        AnunciaMarchant(marchant);
    }
}

void TF_AdicionaPedidoRomaneio::RegrasMarchantListaAberta(const Candidato& referencia, const std::vector<Candidato>& marchant,
                                                          const std::vector<Candidato>& comuns) {
    if (!Q_Pedido_Romaneio.IsEmpty() && Q_Pedido_Romaneio.FieldByName("MARCHANT").AsFloat() > 0) {
        informa("O Romaneio já possui um representante Marchant. Crie um novo Romaneio!! ");
        ui::Abort();
    }
    if (referencia.marchant()) {
        AnunciaMarchant(marchant);
        // With no ordinary order left there would be nothing to attach, so the add ends here.
        if (comuns.empty()) ui::Abort();
    }
}

void TF_AdicionaPedidoRomaneio::b_Adiciona_TodosClick() {
    // Being a local object, the guard is also destroyed when an abort unwinds the handler, not
    // just on a normal return.
    GuardaListaNova guarda(*this);
    clausula_in.clear();
    count = 0;
    ReabreCandidatos();
    const std::vector<Candidato> todos = TodosCandidatos();
    if (todos.empty()) return;  // nothing to attach: no list is made
    std::vector<Candidato> marchant, comuns;
    for (const auto& c : todos) (c.marchant() ? marchant : comuns).push_back(c);
    std::vector<Candidato> buffer;
    std::vector<std::optional<int>> posicoes;
    if (!ListaAberta()) {
        // The rules run before GeraRomaneio, so a refusal leaves no list header behind.
        RegrasMarchantSemLista(marchant, comuns);
        codigo_empresa = 0;
        sequencial_romaneio.clear();
        if (!GeraRomaneio(todos.front().pedido)) return;
        // Shown at once: what an add attached before a failure stays visible and removable.
        AbreLista();
        EntraComLista();
        // Read after GeraRomaneio because a picked list may already hold orders: with 5 as its
        // highest position, two new orders get 6 and 7.
        ordem_carregamento = MaiorOrdemCarregamento();
        buffer = comuns.empty() ? marchant : comuns;
        for (size_t i = 0; i < buffer.size(); ++i) posicoes.push_back(ordem_carregamento + int(i) + 1);
        sequencialPedidosIncluir.clear();
        for (const auto& c : buffer) sequencialPedidosIncluir.push_back(c.pedido);
        count = int(buffer.size());
        Inclui(buffer, posicoes, Ticket());
        ReabreCandidatos();
        AbreLista();
        // A list made here is renumbered as a whole; a picked one keeps the positions its earlier
        // orders had.
        if (!existe_romaneio) RenumeraPorPosicao();
    } else {
        RegrasMarchantListaAberta(todos.front(), marchant, comuns);
        ordem_carregamento = MaiorOrdemCarregamento();
        int base = ordem_carregamento;
        // For a list that was not picked, numbering goes on from the position on its last row:
        // after 1 and 2, the next orders get 3 and 4.
        if (!existe_romaneio && !Q_Pedido_Romaneio.IsEmpty()) {
            Q_Pedido_Romaneio.Last();
            base = int(Q_Pedido_Romaneio.FieldByName("ORDEM_CARREGAMENTO").AsFloat());
        }
        // The same attach as every other add: the overdue-client check and the inclusion stamps.
        for (size_t i = 0; i < comuns.size(); ++i) posicoes.push_back(base + int(i) + 1);
        Inclui(comuns, posicoes, Ticket());
        Q_Pedidos.Close();
        BindBase(Q_Pedidos);
        Q_Pedidos.ParamByName("DATA_FINAL").AsDateTime(db::DateTime{Lista().DataFinalEdit()});
        Q_Pedidos.Open();
        AbreLista();
    }
    AtualizaPeso();
    EntraComLista();
}

void TF_AdicionaPedidoRomaneio::b_AdicionaClick() {
    GuardaListaNova guarda(*this);
    clausula_in.clear();
    const std::vector<Candidato> selecionados = CandidatosSelecionados();
    if (selecionados.empty()) {
        ui::Messages::MessageDlg(kSelecione, ui::MsgDlgType::mtError, ui::mbOK);
        ui::Abort();
    }
    const Candidato referencia = CandidatoAtual();
    std::vector<Candidato> marchant, comuns;
    for (const auto& c : selecionados) (c.marchant() ? marchant : comuns).push_back(c);
    std::vector<std::optional<int>> posicoes;
    if (!ListaAberta()) {
        ordem = 1;
        sequencial_romaneio.clear();
        codigo_empresa = 0;
        RegrasMarchantSemLista(marchant, comuns);
        if (!GeraRomaneio(referencia.pedido)) return;
        AbreLista();
        EntraComLista();
        ordem_carregamento = MaiorOrdemCarregamento();
        const std::vector<Candidato>& buffer = comuns.empty() ? marchant : comuns;
        // A new list leaves posicoes empty, since RenumeraPorPosicao numbers it after the attach.
        if (existe_romaneio)
            for (size_t i = 0; i < buffer.size(); ++i) posicoes.push_back(ordem_carregamento + int(i) + 1);
        Inclui(buffer, posicoes, Ticket());
        ReabreCandidatos();
        AbreLista();
        if (!existe_romaneio) RenumeraPorPosicao();
    } else {
        RegrasMarchantListaAberta(referencia, marchant, comuns);
        ordem_carregamento = MaiorOrdemCarregamento();
        if (existe_romaneio)
            for (size_t i = 0; i < comuns.size(); ++i) posicoes.push_back(ordem_carregamento + int(i) + 1);
        Inclui(comuns, posicoes, Ticket());
        ReabreCandidatos();
        AbreLista();
        if (!existe_romaneio) RenumeraPorPosicao();
        Q_Pedido_Romaneio.Last();
    }
    AtualizaPeso();
    EntraComLista();
}

// An abort here stops the send before the list is marked. A company without a parameter row is
// refused, which differs from a row holding 0: that one sends the list in the order it was built.
void TF_AdicionaPedidoRomaneio::AntesDeMarcarEnviado() {
    db::Query p("Data_Base");
    p.SQL.Add(" select " + Ticket() + " utiliza_ordem_entrega ");
    p.SQL.Add("   from merix_ven.parametros where codigo_empresa = :codigo_empresa");
    p.ParamByName("codigo_empresa").AsFloat(Lista().CodigoEmpresa());
    p.Open();
    if (p.Eof()) {
        ui::Messages::MessageDlg("É necessário configurar o tipo da ordem do romaneio \rno programa de parâmetros de vendas. ",
                                 ui::MsgDlgType::mtWarning, ui::mbOK);
        ui::Abort();
    }
    if (p.Fields(0).AsFloat() == 1) {
        Q_Inverte_Ordem.ParamByName("p_sequencial_romaneio").AsFloat(NumeroRomaneio());
        Q_Inverte_Ordem.ExecSQL();
    }
}

// A list still open is sent (Yes) or given back (No); the window stays open when either fails,
// and while orders whose items already have lots are left on the list.
void TF_AdicionaPedidoRomaneio::FormCloseQuery(bool& podeFechar) {
    if (!ListaAberta() || Q_Pedido_Romaneio.IsEmpty()) return;
    // Set before the handlers run, because either may abort by exception; the window then stays
    // open. The early return above leaves the caller's value as it came.
    podeFechar = false;
    const bool envia = ui::Messages::MessageDlg("Deseja enviar o romaneio gerado para expedição ?",
                                                ui::MsgDlgType::mtConfirmation, ui::mbYesNo) == ui::mrYes;
    if (envia)
        b_EnviarClick();
    else
        b_Remove_TodosClick();
    podeFechar = !ListaAberta();
}
