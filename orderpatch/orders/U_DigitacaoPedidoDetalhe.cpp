// The order detail window: its controls on the list's datasets, its show and its save.
#include "orderpatch/orders/U_DigitacaoPedidoDetalhe.h"

#include <QFormLayout>
#include <QHBoxLayout>

#include "framework/U_Login_Confirmacao.h"
#include "framework/U_MotivoSintegra.h"
#include "ledgerpatch/clients/credit/U_Solicita_Alteracao_Limite_Credito.h"
#include "framework/U_MERIX.h"
#include "orderpatch/orders/Pedido.h"
#include "orderpatch/orders/U_DigitacaoPedido.h"
#include "platform/ui/Dispatch.h"

TF_DigitacaoPedidoDetalhe* F_DigitacaoPedidoDetalhe = nullptr;

ui::TDBEdit* TF_DigitacaoPedidoDetalhe::edit(QWidget* pai, const char* nome, const char* campo, const QString& rotulo) {
    auto* e = ui::component<ui::TDBEdit>(pai, nome);
    e->setDataSource(Lista->DS_MainTable);
    e->setDataField(campo);
    if (auto* f = qobject_cast<QFormLayout*>(pai->layout())) f->addRow(rotulo, e);
    return e;
}

TF_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe(TF_DigitacaoPedido* lista)
    : TF_DetailGrid5(lista, "F_DigitacaoPedidoDetalhe"), Lista(lista) {
    setCaption(QStringLiteral("Pedido de Venda"));
    txtSituacaoPedido = ui::component<ui::TLabel>(ClientArea, "txtSituacaoPedido");
    ClientLayout->addWidget(txtSituacaoPedido);
    PageControl1 = ui::component<ui::TPageControl>(ClientArea, "PageControl1");
    ClientLayout->addWidget(PageControl1, 1);
    ui::TTabSheet* geral = PageControl1->addSheet("TabPedido", QStringLiteral("Pedido"));
    auto* form = new QFormLayout(geral);
    pnlAgenteCliente = ui::component<ui::TPanel>(geral, "pnlAgenteCliente");
    form->addRow(pnlAgenteCliente);
    DBEditCategoria = edit(geral, "DBEditCategoria", "SEQUENCIAL_CATEGORIA_PEDIDO", QStringLiteral("Categoria"));
    DBEditRepresentante = edit(geral, "DBEditRepresentante", "CODIGO_REPRESENTANTE", QStringLiteral("Agente"));
    DBEditEquipe = edit(geral, "DBEditEquipe", "CODIGO_EQUIPE_VENDA", QStringLiteral("Equipe de Venda"));
    DBEditCliente = edit(geral, "DBEditCliente", "CODIGO_CLIENTE", QStringLiteral("Cliente"));
    DBEdit5 = edit(geral, "DBEdit5", "NUMERO_TABELA", QStringLiteral("Tabela de Preço"));
    B_TabelaPreco = ui::component<ui::TSpeedButton>(geral, "B_TabelaPreco");
    B_TabelaPreco->setText("...");
    form->addRow({}, B_TabelaPreco);
    DBEditCondicao = edit(geral, "DBEditCondicao", "CODIGO_CONDICAO_PAGAMENTO", QStringLiteral("Condição Pagamento"));
    DBEdit11 = edit(geral, "DBEdit11", "ID_ESPECIE_COBRANCA", QStringLiteral("Espécie Cobrança"));
    B_EspeciePagamento = ui::component<ui::TSpeedButton>(geral, "B_EspeciePagamento");
    B_EspeciePagamento->setText("...");
    form->addRow({}, B_EspeciePagamento);
    DBEdit9 = edit(geral, "DBEdit9", "ID_SECAO_COMERCIAL", QStringLiteral("Seção"));
    pnlNumeroReservado = ui::component<ui::TPanel>(geral, "pnlNumeroReservado");
    auto* reservado = new QFormLayout(pnlNumeroReservado);
    (void)reservado;
    DBEditNumeroReservado = edit(pnlNumeroReservado, "DBEditNumeroReservado", "NUMERO_RESERVADO_NOTA",
                                 QStringLiteral("Número Nota Fiscal Reservado"));
    DBEditSerieReservado = edit(pnlNumeroReservado, "DBEditSerieReservado", "SERIE_RESERVADO_NOTA", QStringLiteral("Série"));
    form->addRow(pnlNumeroReservado);
    pnlNumeroReservado->setVisible(false);
    pnlNotaDevolucao = ui::component<ui::TPanel>(geral, "pnlNotaDevolucao");
    new QFormLayout(pnlNotaDevolucao);
    DBEditNotaDevolucao = edit(pnlNotaDevolucao, "DBEditNotaDevolucao", "NOTA_DEVOLUCAO", QStringLiteral("Nota de Devolução"));
    form->addRow(pnlNotaDevolucao);
    pnlNotaDevolucao->setVisible(false);
    ckDataEntrega = ui::component<ui::TCheckBox>(geral, "ckDataEntrega");
    ckDataEntrega->setText(QStringLiteral("Data Entrega"));
    DBDateEntrega = ui::component<ui::TDBDateEdit>(geral, "DBDateEntrega");
    DBDateEntrega->setDataSource(Lista->DS_MainTable);
    DBDateEntrega->setDataField("DATA_ENTREGA");
    form->addRow(ckDataEntrega, DBDateEntrega);
    lblSituacaoSintegra = ui::component<ui::TLabel>(geral, "lblSituacaoSintegra");
    btnHabilitaPedido = ui::component<ui::TButton>(geral, "btnHabilitaPedido");
    btnHabilitaPedido->setText(QStringLiteral("&Habilitar Pedido"));
    btnHabilitaPedido->OnClick = [this] { btnHabilitaPedidoClick(); };
    form->addRow(lblSituacaoSintegra, btnHabilitaPedido);
    B_SolicitaCredito = ui::component<ui::TButton>(geral, "B_SolicitaCredito");
    B_SolicitaCredito->setText(QStringLiteral("Solicitar Crédito"));
    B_SolicitaCredito->OnClick = [this] { B_SolicitaCreditoClick(); };
    form->addRow({}, B_SolicitaCredito);

    B_FecharPedido = ui::component<ui::TButton>(geral, "B_FecharPedido");
    B_FecharPedido->setText(QStringLiteral("&Fechar"));
    btnSituacaoPagamento = ui::component<ui::TButton>(geral, "btnSituacaoPagamento");
    btnSituacaoPagamento->setText(QStringLiteral("Situação Pagamento"));
    form->addRow(B_FecharPedido, btnSituacaoPagamento);

    ui::TTabSheet* itens = PageControl1->addSheet("TabItens", QStringLiteral("Itens"));
    auto* v = new QVBoxLayout(itens);
    B_Adiciona = ui::component<ui::TButton>(itens, "B_Adiciona");
    B_Adiciona->setText(QStringLiteral("&Adiciona"));
    v->addWidget(B_Adiciona);
    cxGridItens = ui::component<ui::DBGrid>(itens, "cxGridItens");
    v->addWidget(cxGridItens, 1);
    Q_Item_Pedido.Name = "Q_Item_Pedido";
    Q_Item_Pedido.SQL.setText(pedido::SqlItemPedido());
    DS_Item_Pedido = new ui::TDataSource("DS_Item_Pedido", this, &Q_Item_Pedido);
    cxGridItens->setDataSource(DS_Item_Pedido);

    ui::TTabSheet* obs = PageControl1->addSheet("TabObservacoes", QStringLiteral("Observações"));
    auto* vo = new QVBoxLayout(obs);
    DBMemo5 = ui::component<ui::TDBMemo>(obs, "DBMemo5");
    DBMemo5->setDataSource(Lista->DS_Observacoes);
    DBMemo5->setDataField("OBSERVACAO_PEDIDO");
    vo->addWidget(DBMemo5);
    TabExportacao = PageControl1->addSheet("TabExportacao", QStringLiteral("Exportação"));
    auto* fe = new QFormLayout(TabExportacao);
    (void)fe;
    DBEditPorto = edit(TabExportacao, "DBEditPorto", "SEQUENCIAL_PORTO", QStringLiteral("Porto de Origem"));
    TabExportacao->setTabVisible(false);

    Q_BuscaSituacao.Name = "Q_BuscaSituacao";
    Q_BuscaSituacao.SQL.setText(pedido::SqlBuscaSituacao());
}

TF_DigitacaoPedidoDetalhe::~TF_DigitacaoPedidoDetalhe() {
    if (F_DigitacaoPedidoDetalhe == this) F_DigitacaoPedidoDetalhe = nullptr;
}

bool TF_DigitacaoPedidoDetalhe::ativaConsultaSEFAZ() const {
    db::Field* f = Lista->MainTable.FindField("SEQUENCIAL_CATEGORIA_PEDIDO");
    if (!f || f->IsNull()) return false;
    db::Query q("Data_Base");
    q.SQL.setText(
        "SELECT NVL(CONSULTA_SIT_CLIENTE_SEFAZ, 0) FROM MERIX_VEN.CATEGORIA_PEDIDO"
        " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA");
    q.ParamByName("CATEGORIA").AsFloat(f->AsFloat());
    q.Open();
    return !q.Eof() && q.Fields(0).AsInteger() == 1;
}

void TF_DigitacaoPedidoDetalhe::atualizaCorSituacaoPedido() {
    const std::string s = Lista->MainTable.FieldByName("SITUACAO_PED").AsString();
    txtSituacaoPedido->setText(QString::fromStdString(s));
    QColor c = pedido::CorSituacaoDetalhe(s);
    if (c.isValid())
        txtSituacaoPedido->setStyleSheet(QStringLiteral("color: white; font-weight: bold; background: %1").arg(c.name()));
}

void TF_DigitacaoPedidoDetalhe::atualizaSituacao() {
    Q_BuscaSituacao.Close();
    Q_BuscaSituacao.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(Lista->MainTable.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
    Q_BuscaSituacao.Open();
    db::Query& m = Lista->MainTable;
    if (!Q_BuscaSituacao.Eof() && (m.State() == db::dsEdit || m.State() == db::dsInsert)) {
        m.FieldByName("SITUACAO_PED").AsString(Q_BuscaSituacao.FieldByName("SITUACAO_PED").AsString());
        m.FieldByName("CONDICAO_PEDIDO").AsString(Q_BuscaSituacao.FieldByName("CONDICAO_PEDIDO").AsString());
    }
    atualizaCorSituacaoPedido();
    HabilitaCamposSituacao();
}

void TF_DigitacaoPedidoDetalhe::HabilitaCamposSituacao() {
    db::Query& m = Lista->MainTable;
    const std::string origem = Lista->origem;
    auto cor = [](QWidget* w, bool habilitado) {
        w->setEnabled(habilitado);
        w->setStyleSheet(habilitado ? "background: white" : "background: #f0f0f0");
    };
    if (origem != "CA" && origem != "BO") {
        U_MERIX::HabilitaControles(this, false);
        B_Sair->setEnabled(true);
        btnSituacaoPagamento->setEnabled(true);
        return;
    }
    const std::string condicao = m.FieldByName("CONDICAO_PEDIDO").AsString();
    const bool aberto = m.FieldByName("FECHADO").AsInteger() != 1 && condicao != "FATURADO" && condicao != "CANCELADO" &&
                        (m.FieldByName("PEDIDO_REFATURADO").AsInteger() != 1 || origem == "BO");
    const bool comOrigem = !m.FieldByName("SEQUENCIAL_PEDIDO_ORIGEM").IsNull();
    const bool insere = m.State() == db::dsInsert;
    if (aberto) {
        B_FecharPedido->setText(QStringLiteral("&Fechar"));
        if (!comOrigem) U_MERIX::HabilitaControles(this, true);
        cor(DBEdit9, insere);
        const bool temItens = Q_Item_Pedido.Active() && !Q_Item_Pedido.IsEmpty();
        // The price table can change only while the order has no items.
        cor(DBEdit5, !temItens);
        B_TabelaPreco->setEnabled(!temItens);
        DBEditCondicao->setEnabled(!temItens);
    } else {
        if (m.FieldByName("FECHADO").AsInteger() == 1) {
            B_FecharPedido->setText(QStringLiteral("&Reabrir"));
            U_MERIX::HabilitaControles(this, false);
            cxGridItens->setEnabled(true);
            btnSituacaoPagamento->setEnabled(true);
        }
        B_Sair->setEnabled(true);
        const bool distribuicao = m.FieldByName("DISTRIBUICAO_REDE").AsInteger() == 1;
        B_FecharPedido->setEnabled(condicao == "CANCELADO" ? distribuicao : condicao != "FATURADO");
        exibeMensagem = false;
    }
    if (comOrigem) B_FecharPedido->setEnabled(false);
}

void TF_DigitacaoPedidoDetalhe::FormShow() {
    TF_DetailGrid5::FormShow();
    db::Query& m = Lista->MainTable;
    Q_Item_Pedido.Close();
    Q_Item_Pedido.SQL.setText(pedido::SqlItemPedido());
    for (size_t i = 0; i < Q_Item_Pedido.SQL.Count(); ++i)
        if (Q_Item_Pedido.SQL[i].find("/*FILTRO*/") != std::string::npos)
            Q_Item_Pedido.SQL.set(i, " AND IT.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO");
    Q_Item_Pedido.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(m.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
    Q_Item_Pedido.Open();
    // The order's observation texts (one row of blanks for an order without them).
    db::Query& obs = Lista->Q_Observacoes;
    obs.Close();
    obs.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(m.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
    obs.Open();
    atualizaCorSituacaoPedido();
    HabilitaCamposSituacao();
}

void TF_DigitacaoPedidoDetalhe::Grava() {
    // The header is posted (its save rules run) before the save's transaction starts, so that what
    // a rule records at once stays; the rest is written in the transaction.
    db::Query& m = *MainTable;
    if (m.State() == db::dsEdit || m.State() == db::dsInsert) {
        try {
            m.Post();
        } catch (...) {
            // A refusal after the post (the delivery-date limit) leaves the header unsaved, in edit.
            if (m.State() == db::dsBrowse) m.Edit();
            throw;
        }
    }
    GravaEmTransacao([this] { Lista->AplicaEfeitosGravacao(); }, false, [this] { Altera(); });
    // The observations are written once the header row exists (their post applies at once).
    db::Query& obs = Lista->Q_Observacoes;
    if (obs.Active() && (obs.State() == db::dsEdit || obs.State() == db::dsInsert)) obs.Post();
}

void TF_DigitacaoPedidoDetalhe::B_SolicitaCreditoClick() {
    db::Field& cliente = Lista->MainTable.FieldByName("CODIGO_CLIENTE");
    if (cliente.IsNull() || cliente.AsFloat() == 0) {
        ui::Messages::MessageDlg("É Necessário Selecionar um Cliente Para Solicitar Crédito", ui::MsgDlgType::mtInformation,
                                 ui::mbOK);
        ui::Abort();
    }
    SolicitaLimiteCredito(cliente.AsFloat(), "PD");
}

namespace {

bool liberaSemSintegra(const std::string& usuario) {
    db::Query q("Data_Base");
    q.SQL.setText("SELECT NVL(LIBERA_PEDIDO_SEM_SINTEGRA, 0) FROM MERIX_RH.FUNCIONARIO WHERE USERNAME = UPPER(TRIM(:U))");
    q.ParamByName("U").AsString(usuario);
    q.Open();
    return !q.Eof() && q.Fields(0).AsInteger() == 1;
}

}  // namespace

void TF_DigitacaoPedidoDetalhe::InsereOcorrenciaCliente(const std::string& historico, double codigoCliente) {
    pedido::InsereOcorrenciaCliente(codigoCliente, "O", historico);
}

void TF_DigitacaoPedidoDetalhe::btnHabilitaPedidoClick() {
    auto semPermissao = [] {
        ui::Messages::MessageDlg("Usuário sem permissão para Habilitar o Pedido", ui::MsgDlgType::mtWarning, ui::mbOK);
        ui::Abort();
    };
    if (!liberaSemSintegra(U_MERIX::UsuarioAtual())) semPermissao();
    F_Login_Confirmacao = new TF_Login_Confirmacao(this);
    struct Libera {
        ~Libera() {
            delete F_Login_Confirmacao;
            F_Login_Confirmacao = nullptr;
        }
    } libera;
    F_Login_Confirmacao->ShowModal();
    if (!F_Login_Confirmacao->conectou) return;
    // The release is the confirming user's decision: that user needs the right too.
    if (!liberaSemSintegra(F_Login_Confirmacao->current_user)) semPermissao();
    db::Query& m = Lista->MainTable;
    {
        F_MotivoSintegra = new TF_MotivoSintegra(this);
        struct LiberaMotivo {
            ~LiberaMotivo() {
                delete F_MotivoSintegra;
                F_MotivoSintegra = nullptr;
            }
        } liberaMotivo;
        F_MotivoSintegra->setCaption(QStringLiteral("Motivo para Liberação do Pedido"));
        F_MotivoSintegra->ShowModal();
        if (F_MotivoSintegra->ok) {
            lblSituacaoSintegra->setText(QStringLiteral("HABILITADO PELO USUÁRIO"));
            if (m.State() != db::dsEdit && m.State() != db::dsInsert) m.Edit();
            m.FieldByName("SITUACAO_SINTEGRA").AsString("F");
            InsereOcorrenciaCliente(F_MotivoSintegra->Memo1->Text(), m.FieldByName("CODIGO_CLIENTE").AsFloat());
            btnHabilitaPedido->setEnabled(false);
        }
    }
    Grava();
    if (m.State() != db::dsEdit && m.State() != db::dsInsert) m.Edit();
}
