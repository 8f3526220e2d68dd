// The order detail window's credit panel (its columns, formats, balance colours, the head-office
// re-synchronisation and the outside analyst's logo), the tab change and the delivery date that
// may start the first item of a new order.
#include <QPalette>

#include "framework/PaginasSobDemanda.h"
#include "framework/U_MERIX.h"
#include "orderpatch/orders/list/U_DigitacaoPedido.h"
#include "orderpatch/orders/detail/U_DigitacaoPedidoDetalhe.h"
#include "platform/db/DisplayFormat.h"
#include "platform/ui/Messages.h"
#include "ui_U_DigitacaoPedidoDetalheComissao.h"

namespace {

void corTexto(QWidget* w, const QColor& cor) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, cor);
    p.setColor(QPalette::Text, cor);
    w->setPalette(p);
}

void colunas(ui::DBGrid* g, std::initializer_list<std::pair<const char*, const char*>> lista, int largura) {
    for (const auto& [campo, titulo] : lista) g->addColumn(campo, QString::fromUtf8(titulo), largura);
}

}  // namespace

void TF_DigitacaoPedidoDetalhe::ColunasCredito() {
    // "Limite p/ Pedido" takes Label20's caption ("Limite p/ Dia" for a per-day client); the
    // network's columns show for a branch that answers to its head office's limit.
    colunas(gridCredito,
            {{"VALOR_CREDITO_TOTAL", "Crédito"},
             {"VALOR_TOLERANCIA_CTG", "Tolerância Categoria"},
             {"VALOR_DEBITO_FINANCEIRO", "Débito Financeiro"},
             {"VALOR_DEBITO_PED_EXIBICAO", "Pedidos Pendentes"},
             {"VALOR_DEBITO_TOTAL", "Débito Total"},
             {"VALOR_DISPONIVEL_EXIBICAO", "Disponível"},
             {"VALOR_LIMITE_PEDIDO", "Limite p/ Pedido"},
             {"VALOR_LIMITE_PEDIDO_REDE", "Limite Rede p/ Pedido"},
             {"VENCIMENTOS", "Vencimentos"}},
            100);
}

void TF_DigitacaoPedidoDetalhe::CriaComissao() {
    Ui::TF_DigitacaoPedidoDetalhe_Comissao tela;
    tela.setupUi(tabComissao);
    gridComissao = tela.gridComissao;
    ColunasComissao();
    gridComissao->setDataSource(DS_ItemComissao);
}

void TF_DigitacaoPedidoDetalhe::ColunasComissao() {
    colunas(gridComissao,
            {{"DATA_CRIACAO", "Data Criação"},
             {"DATA_LIBERACAO", "Data Liberação"},
             {"NOME", "Espécie"},
             {"OPERACAO", "Operação"},
             {"DOCUMENTO", "Documento"},
             {"SEQUENCIAL_TITULO_LIBERACAO", "Título Liberação"},
             {"VALOR_BASE", "Valor Base"},
             {"ALIQUOTA_COMISSAO", "Aliquota (%)"},
             {"VALOR_COMISSAO", "Valor Comissão"}},
            0);
    for (auto& c : gridComissao->Columns()) {
        if (c.FieldName != "VALOR_COMISSAO") continue;
        // The footer is the movements' balance: credits in, every other operation out.
        c.Footer = ui::FooterKind::Sum;
        c.FooterField = "VALOR_COMISSAO_TOTAL";
        c.FooterText = [this](double) {
            db::Query& q = Q_ItemComissao;
            if (!q.Active() || q.IsEmpty()) return QString();
            return QString::fromStdString(db::formatFloat("###,###0.00", q.FieldByName("VALOR_COMISSAO_TOTAL").AsFloat()));
        };
    }
    gridComissao->columnsChanged();
}

void TF_DigitacaoPedidoDetalhe::Q_Credito_ClienteAfterOpen() {
    db::Query& q = Q_Credito_Cliente;
    for (const char* c : {"VALOR_LIMITE_PEDIDO_REDE", "VALOR_LIMITE_PEDIDO", "VALOR_DEBITO_TOTAL", "VALOR_CREDITO_TOTAL",
                          "VALOR_DISPONIVEL", "VALOR_DISPONIVEL_EXIBICAO", "VALOR_DEBITO_FINANCEIRO", "VALOR_TOLERANCIA_CTG",
                          "VALOR_DEBITO_PEDIDOS_PENDENTES", "VALOR_DEBITO_PED_EXIBICAO"})
        if (db::Field* f = q.FindField(c)) f->DisplayFormat = "#,###,###,##0.00";
    // The balances were shown at the open, before their format: shown again in it.
    dbSaldoC->setDataField("VALOR_DISPONIVEL_EXIBICAO");
    dbSaldoR->setDataField("VALOR_DISPONIVEL");
    for (auto& c : gridCredito->Columns())
        if (c.FieldName == "VALOR_LIMITE_PEDIDO") c.Title = Label20->text();
    gridCredito->columnsChanged();
    if (q.IsEmpty()) return;
    auto numero = [&](const char* c) {
        db::Field* f = q.FindField(c);
        return f && !f->IsNull() ? f->AsFloat() : 0.0;
    };
    AplicaCorAtualizacaoCredito();
    const QColor saldo = numero("VALOR_DISPONIVEL") <= 0 ? QColor(Qt::red) : QColor(0, 0, 128);
    corTexto(dbSaldoC, saldo);
    corTexto(dbSaldoR, saldo);
    db::Field* forma = q.FindField("FORMA_ANALISE_CREDITO");
    if (forma && !forma->IsNull() && forma->AsString() == "2") {
        // An outside analyst decides this client's credit: its logo instead of our buttons.
        pnlLogoAnaliseCredito->setVisible(true);
        Paineis->Mostra(pnlAtualizacaoCredito, false);
        btnAtualizaLimiteCredito->setVisible(false);
        B_SolicitaCredito->setVisible(false);
        Q_LogoAnaliseCredito.Close();
        Q_LogoAnaliseCredito.ParamByName("codigo_cliente").AsVariant(q.FieldByName("CODIGO_CLIENTE").AsVariant());
        Q_LogoAnaliseCredito.Open();
        return;
    }
    pnlLogoAnaliseCredito->setVisible(false);
    Q_LogoAnaliseCredito.Close();
    const bool replicado = !vUtilizaLimiteCreditoRpl.isNull() && vUtilizaLimiteCreditoRpl.asFloat() == 1;
    Paineis->Mostra(pnlAtualizacaoCredito, replicado);
    btnAtualizaLimiteCredito->setVisible(replicado);
    db::Query& v = Q_ValidaBotaoSolicitaCredito;
    v.Close();
    v.ParamByName("CODIGO_EMPRESA").AsFloat(U_MERIX::EmpresaAtual());
    v.Open();
    permissaoCreditoLidaNaMostra = mostrando;
    B_SolicitaCredito->setVisible(!v.IsEmpty() && v.FieldByName("ATIVAR_CONTROLE_ANALI_CREDITO").AsInteger() == 1);
    B_SolicitaCredito->setEnabled(!v.IsEmpty() && v.FieldByName("SOLICITAR_CREDITO").AsInteger() == 1);
}

// The replicated credit's note in red while its last refresh failed.
void TF_DigitacaoPedidoDetalhe::AplicaCorAtualizacaoCredito() {
    db::Query& q = Q_Credito_Cliente;
    if (!dbObsAtualizacaoLimiteCredito || !q.Active() || q.IsEmpty()) return;
    db::Field* f = q.FindField("SITUACAO_ATUALIZACAO");
    const bool falhou = f && !f->IsNull() && f->AsFloat() == 0;
    corTexto(dbObsAtualizacaoLimiteCredito, falhou ? QColor(Qt::red) : QColor(Qt::black));
}

void TF_DigitacaoPedidoDetalhe::btnAtualizaLimiteCreditoClick() {
    if (ui::Messages::MessageBox("Deseja sincronizar os dados do cliente (Informações de Crédito) de acordo com a Matriz?",
                                 ".:: Atenção ::.", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
        return;
    db::Query& m = H();
    const std::string cliente = m.FieldByName("CODIGO_CLIENTE").AsString();
    if (cliente.find_first_not_of(' ') == std::string::npos) {
        ui::Messages::MessageBox("É necessário informar o cliente para poder atualizar a Situação !!", ".:: Advertência ::.",
                                 ui::MB_OK | ui::MB_ICONWARNING);
        QWidget* foco = DBEdit4->isEnabled() && DBEdit4->isVisible() ? static_cast<QWidget*>(DBEdit4) : Panel_AgenteCliente;
        foco->setFocus();
        return;
    }
    if (vExecutouAtualizacaoLimiteCredCliente &&
        ui::Messages::MessageBox(
            "O cliente deste pedido já atualizou os dados recentemente. Deseja realmente atualizar os dados novamente?",
            ".:: Atenção ::.", ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::IDYES)
        vExecutouAtualizacaoLimiteCredCliente = false;
    AtualizaCreditoCliente();
}

void TF_DigitacaoPedidoDetalhe::PageControl1Change() {
    // A page made on demand is made when it is turned to, shown or not (the window may be
    // driven before it shows).
    if (Paginas) Paginas->Garante(PageControl1->ActivePage());
    if (PaginasEntrega && PageControl1->ActivePage() == Tab_LocalEntrega) PaginasEntrega->Garante(PgC_LocalEntrega->ActivePage());
    PageControl1->setFocus();
    // Observations belong to the invoice once it is issued.
    const bool aberto = H().FieldByName("DATA_FATURAMENTO").IsNull();
    observacoesAbertas = aberto;
    DBMemo5->setEnabled(aberto);
    if (DBMemo2) DBMemo2->setEnabled(aberto);
    if (PageControl1->ActivePage() == tabComissao) {
        db::Query& i = Q_Item_Pedido;
        Q_ItemComissao.Close();
        // The movements of the order of the current item row: none for an order without items.
        const db::Value pedido = i.Active() && !i.IsEmpty() ? i.FieldByName("SEQUENCIAL_PEDIDO").AsVariant() : db::Value();
        Q_ItemComissao.ParamByName("sequencial_pedido").AsVariant(pedido);
        Q_ItemComissao.Open();
    }
}

void TF_DigitacaoPedidoDetalhe::VuzuzeDBDateTimeEdit1Enter() {
    if (CheckBox1->isChecked()) return;
    VuzuzeDBDateTimeEdit1->setEnabled(false);
    db::Query& m = H();
    if (editando() && !m.FieldByName("DATA_ENTREGA").IsNull()) m.FieldByName("DATA_ENTREGA").Clear();
}

void TF_DigitacaoPedidoDetalhe::VuzuzeDBDateTimeEdit1Exit() {
    AtualizaCreditoCliente();
    DataEntrega_OK = !H().FieldByName("DATA_ENTREGA").IsNull();
    // A new order whose header is settled goes straight on to its first item.
    ItemAutomatico();
}
