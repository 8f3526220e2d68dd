/*
 * Lets the user name an existing loading list by typing its number or searching for it, and hands
 * it to the builder that opened the window. SqlRomaneios supplies both the search and the final
 * check, so a typed number has to meet the same conditions as one found by searching. On
 * acceptance the builder's list number and existe_romaneio are set and cancela is cleared, before
 * the inherited exit handler runs.
 */
#include "orderpatch/loading/U_DigitacaoPedidoSelecionaRomaneio.h"

#include "framework/C_PesquisaGlobal5.h"
#include "orderpatch/loading/ConstrutorRomaneio.h"
#include "platform/db/Query.h"
#include "platform/ui/Messages.h"
#include "ui_U_DigitacaoPedidoSelecionaRomaneio.h"

TF_DigitacaoPedidoSelecionaRomaneio* F_DigitacaoPedidoSelecionaRomaneio = nullptr;

TF_DigitacaoPedidoSelecionaRomaneio::TF_DigitacaoPedidoSelecionaRomaneio(QWidget* parent, TConstrutorRomaneio* construtor)
    : TF_Single_Form5(parent, "F_DigitacaoPedidoSelecionaRomaneio"), construtor_(construtor) {
    setCaption(QStringLiteral("Selecione o Romaneio"));
    B_Sair->setCaption(QStringLiteral("&Ok"));
    SpeedButton3 = fw::BotaoBarra(ToolBar1, "SpeedButton3", QStringLiteral("&Cancel"), {});
    Sair1->setText(QStringLiteral("C&onfirma"));
    Sair1->setShortcut(QKeySequence(Qt::Key_Return));
    // The row is laid out in U_DigitacaoPedidoSelecionaRomaneio.ui.
    Ui::TF_DigitacaoPedidoSelecionaRomaneio_Tela tela;
    auto* raiz = new QWidget(ClientArea);
    tela.setupUi(raiz);
    ClientLayout->addWidget(raiz);
    Label1 = tela.Label1;
    NumEdit1 = tela.NumEdit1;
    SpeedButton1 = tela.SpeedButton1;
    NumEdit1->setDecimals(0);
    NumEdit1->setShowSeparator(true);
    SpeedButton1->OnClick = [this] { SpeedButton1Click(); };
    SpeedButton3->OnClick = [this] { SpeedButton3Click(); };
    vFiltroDigitacaoPedido = "R";
}

// DISTINCT is needed because the joins repeat a list, for instance once per order in the
// sales-team mode. That mode joins through the orders, so a list without orders appears in the
// region mode alone.
std::string TF_DigitacaoPedidoSelecionaRomaneio::SqlRomaneios(bool porNumero) const {
    std::string s;
    if (vFiltroDigitacaoPedido == "R") {
        s = "SELECT /*PRG# 0274*/ DISTINCT r.sequencial_romaneio \"Romaneio\", r.data \"Data\", rv.nome \"Região de Venda\""
            "  FROM merix_ven.romaneio r, merix_fin.regiao_venda rv, merix_fin.regiao_usuario ru"
            " WHERE rv.sequencial_regiao_venda = r.sequencial_regiao_venda"
            "   AND ru.sequencial_regiao_venda = rv.sequencial_regiao_venda"
            "   AND ru.usuario = r.usuario_visto";
    } else {
        s = "SELECT /*PRG# 0274*/ DISTINCT r.sequencial_romaneio \"Romaneio\", r.data \"Data\", ev.descricao \"Equipe de Venda\""
            "  FROM merix_ven.romaneio r, merix_ven.pedido p, merix_ven.equipe_venda ev, merix_ven.equipe_venda_usuario eu"
            " WHERE p.sequencial_romaneio = r.sequencial_romaneio"
            "   AND ev.id_equipe_venda = p.id_equipe_venda"
            "   AND eu.id_equipe_venda = ev.id_equipe_venda"
            "   AND eu.username = r.usuario_visto";
    }
    // TRUNC on both sides compares whole days: a list dated 90 days ago still qualifies at any
    // hour, one dated 91 days ago does not.
    s += "   AND r.numero_lacre IS NULL AND TRUNC(r.data) >= TRUNC(SYSDATE) - 90";
    if (porNumero) s += "   AND r.sequencial_romaneio = :sequencial_romaneio";
    return s;
}

void TF_DigitacaoPedidoSelecionaRomaneio::SpeedButton1Click() {
    NumEdit1->setFocus(Qt::OtherFocusReason);
    if (!F_PesquisaGlobal5) return;
    const db::Value v = F_PesquisaGlobal5->Open(SqlRomaneios(false), 1, 2, 3, pgWordSearch);
    // A null result leaves the number already in the field untouched.
    if (!v.isNull()) NumEdit1->setValue(v.asFloat());
}

void TF_DigitacaoPedidoSelecionaRomaneio::B_SairClick() {
    db::Query q("Data_Base");
    q.SQL.setText(SqlRomaneios(true));
    q.ParamByName("sequencial_romaneio").AsFloat(NumEdit1->Value());
    q.Open();
    if (q.Eof()) {
        ui::Messages::MessageDlg("Atenção! Romaneio não encontrado.", ui::MsgDlgType::mtInformation, ui::mbOK);
        // The abort comes before the builder is changed and before the inherited exit, so after a
        // refusal another number can be tried in the same window.
        ui::Abort();
    }
    // The builder that opened the picker gets the list, whichever the company's parameters name.
    construtor_->sequencial_romaneio = romaneio::ListaChaves({NumEdit1->Value()});
    construtor_->existe_romaneio = true;
    // Cleared only after the list was accepted, so every other way out leaves the initial true.
    cancela = false;
    TF_Single_Form5::B_SairClick();
}

void TF_DigitacaoPedidoSelecionaRomaneio::SpeedButton3Click() {
    cancela = true;
    Close();
}
