// The order detail window's discounts tab: which of the three header discounts are offered, which
// the user may type, the values the discount conditions give and their ceilings.
#include "orderpatch/orders/list/U_DigitacaoPedido.h"
#include "orderpatch/orders/detail/U_DigitacaoPedidoDetalhe.h"
#include "ui_U_DigitacaoPedidoDetalheDescontos.h"

// Works out from one query how the three header discounts stand for the current order and carries
// the result to the page in two steps. Visualiza_Descontos records in each row's LinhaDesconto
// whether it is shown and whether it may be typed, and writes values into the header.
// AplicaDescontos copies those states onto the widgets, and CriaDescontos builds the page, binds
// its edits to the header fields and applies the states already held. Because the states live in
// the window and not in the widgets, the decision may be taken before or after the page is made.
void TF_DigitacaoPedidoDetalhe::Visualiza_Descontos() {
    db::Query& m = H();
    db::Query q("Data_Base");
    // Starting from DUAL with left joins keeps a result row even when the representative or the
    // client is not found. NVL then turns the missing permissions into 0, so nothing is granted by
    // default.
    q.SQL.setText(
        "SELECT NVL(R.DESCONTO_PROMOCIONAL, 0) AG_PROMOCIONAL, NVL(R.DESCONTO_CONCEDIDO, 0) AG_CONCEDIDO,"
        " NVL(R.DESCONTO_ESPECIAL, 0) AG_ESPECIAL, NVL(C.PERMITIR_DESCONTO_ESPECIAL, 0) CLIENTE_PERMITE_ESPECIAL,"
        " C.SUFRAMA, C.DATA_VALIDADE_SUFRAMA,"
        " MERIX_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_PROMOCIONAL(:EMPRESA, :REPRESENTANTE, :CLIENTE, :ESPECIE, :CONDICAO)"
        " VALOR_DESCONTO_PROMOCIONAL,"
        " MERIX_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_PROMOCIONAL_ATE(:EMPRESA, :REPRESENTANTE, :CLIENTE, :ESPECIE, :CONDICAO)"
        " DESCONTO_PROMOCIONAL_ATE,"
        " MERIX_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_ESPECIAL(:EMPRESA, :REPRESENTANTE, :CLIENTE, :ESPECIE, :CONDICAO)"
        " VALOR_DESCONTO_ESPECIAL,"
        " MERIX_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_ESPECIAL_ATE(:EMPRESA, :REPRESENTANTE, :CLIENTE, :ESPECIE, :CONDICAO)"
        " DESCONTO_ESPECIAL_ATE,"
        " MERIX_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_FINANCEIRO(:EMPRESA, :REPRESENTANTE, :CLIENTE, :ESPECIE, :CONDICAO)"
        " DESCONTO_FINANCEIRO,"
        " MERIX_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_FINANCEIRO_ATE(:EMPRESA, :REPRESENTANTE, :CLIENTE, :ESPECIE, :CONDICAO)"
        " DESCONTO_FINANCEIRO_ATE,"
        " (SELECT MAX(G.DESCONTO_SUFRAMA) FROM MERIX_VEN.ITEM_GRUPO_ICMS G, MERIX_MAT.ESTADO E WHERE E.UF = C.UF"
        " AND G.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA AND G.DESTINO = E.CODIGO_REGIAO_UF) ALIQUOTA_SUFRAMA"
        " FROM DUAL LEFT JOIN MERIX_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = :REPRESENTANTE"
        " LEFT JOIN MERIX_FIN.CLIENTE C ON C.CODIGO_CLIENTE = :CLIENTE");
    q.ParamByName("EMPRESA").AsVariant(m.FieldByName("CODIGO_EMPRESA").AsVariant());
    q.ParamByName("REPRESENTANTE").AsVariant(m.FieldByName("CODIGO_REPRESENTANTE").AsVariant());
    q.ParamByName("CLIENTE").AsVariant(m.FieldByName("CODIGO_CLIENTE").AsVariant());
    q.ParamByName("ESPECIE").AsVariant(m.FieldByName("ID_ESPECIE_COBRANCA").AsVariant());
    q.ParamByName("CONDICAO").AsVariant(m.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").AsVariant());
    q.ParamByName("CATEGORIA").AsVariant(m.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").AsVariant());
    q.Open();
    auto v = [&](const char* c) { return q.FieldByName(c).AsFloat(); };
    // The ceilings are stored before the early return below, so they follow the current order even
    // when the tab ends up hidden.
    promocional_ate = v("DESCONTO_PROMOCIONAL_ATE");
    especial_ate = v("DESCONTO_ESPECIAL_ATE");
    financeiro_ate = v("DESCONTO_FINANCEIRO_ATE");
    const bool agPromocional = v("AG_PROMOCIONAL") == 1;
    const bool agConcedido = v("AG_CONCEDIDO") == 1;
    // Both the client and the agent must allow the special discount: flags 1 and 0 give no
    // permission.
    const bool especialPermitido = v("CLIENTE_PERMITE_ESPECIAL") == 1 && v("AG_ESPECIAL") == 1;
    // The registration must be filled in and still valid on the issue date. The casts drop the
    // time of day, so a validity of 45000.0 against an issue at 45000.6 compares 45000 with 45000
    // and still counts.
    const bool suframa = !q.FieldByName("SUFRAMA").IsNull() && !q.FieldByName("SUFRAMA").AsString().empty() &&
                         !q.FieldByName("DATA_VALIDADE_SUFRAMA").IsNull() &&
                         int64_t(q.FieldByName("DATA_VALIDADE_SUFRAMA").AsFloat()) >= int64_t(m.FieldByName("DATA_EMISSAO").AsFloat());
    if (!agPromocional && v("VALOR_DESCONTO_PROMOCIONAL") <= 0 && !agConcedido && v("DESCONTO_FINANCEIRO") <= 0 && !suframa &&
        !especialPermitido) {
        TabSheet1->setTabVisible(false);
        return;
    }
    TabSheet1->setTabVisible(true);
    // Values are written only while the order is not invoiced.
    const bool naoFaturado = m.FieldByName("SITUACAO").AsString() != "F";
    // On an invoiced order (SITUACAO "F") this returns before editaCabecalho, so looking at the
    // tab neither changes the header nor puts it in edit. Otherwise the header is put in edit
    // before the field is assigned.
    auto grava = [&](const char* campo, double valor) {
        if (!naoFaturado) return;
        editaCabecalho();
        m.FieldByName(campo).AsFloat(valor);
    };
    // Each row's state is kept and shown on the page now or when it is made.
    auto mostra = [](LinhaDesconto& linha, bool visivel) { linha.visivel = visivel; };
    auto libera = [](LinhaDesconto& linha, bool livre) { linha.livre = livre; };
    descontoSuframa = suframa;
    bool promocionalFeito = false;
    // The SUFRAMA rate comes before the agent's own permission: the row is shown locked with that
    // rate, and the block that could hide or unlock it is skipped.
    if (suframa) {
        mostra(descontoPromocional, true);
        libera(descontoPromocional, false);
        grava("DESCONTO_PROMOCIONAL", v("ALIQUOTA_SUFRAMA"));
        promocionalFeito = true;
    }
    if (!promocionalFeito) {
        // Without permission the row is hidden and its value cleared, so that no hidden discount
        // stays in the header. With permission the header value is left as it was typed.
        if (!agPromocional) {
            mostra(descontoPromocional, false);
            grava("DESCONTO_PROMOCIONAL", 0);
        } else {
            mostra(descontoPromocional, true);
            libera(descontoPromocional, true);
        }
    }
    // This has to come after the steps above, because a positive package value overrides them.
    // With a SUFRAMA rate of 7 and a package value of 5, 7 is written first, then 5, and the row
    // stays locked at 5.
    if (v("VALOR_DESCONTO_PROMOCIONAL") > 0) {
        grava("DESCONTO_PROMOCIONAL", v("VALOR_DESCONTO_PROMOCIONAL"));
        mostra(descontoPromocional, true);
        libera(descontoPromocional, false);
    }
    // The financial and special edits were never enabled again once a package value had disabled
    // them; they are enabled again, as the promotional one, when the agent may grant them.
    if (!agConcedido) {
        mostra(descontoFinanceiro, false);
        grava("DESCONTO_DUPLICATA", 0);
    } else {
        mostra(descontoFinanceiro, true);
        libera(descontoFinanceiro, true);
    }
    // The same order as for the promotional row: an agent without permission first gets 0 and a
    // hidden row, then a package value of 2 writes 2 and shows the row locked.
    if (v("DESCONTO_FINANCEIRO") > 0) {
        grava("DESCONTO_DUPLICATA", v("DESCONTO_FINANCEIRO"));
        mostra(descontoFinanceiro, true);
        libera(descontoFinanceiro, false);
    }
    if (!especialPermitido) {
        mostra(descontoEspecial, false);
        grava("DESCONTO_ESPECIAL", 0);
    } else {
        mostra(descontoEspecial, true);
        libera(descontoEspecial, true);
    }
    // A positive condition value shows the row even when especialPermitido is false, so this must
    // stay below the block that hides it.
    if (v("VALOR_DESCONTO_ESPECIAL") > 0) {
        grava("DESCONTO_ESPECIAL", v("VALOR_DESCONTO_ESPECIAL"));
        mostra(descontoEspecial, true);
        libera(descontoEspecial, false);
    }
    AplicaDescontos();
}

void TF_DigitacaoPedidoDetalhe::AplicaDescontos() {
    if (!DBEdit2) return;  // the page takes the rows' state when it is made
    struct Linha {
        const LinhaDesconto& estado;
        QWidget* rotulo;
        ui::TDBEdit* edit;
        QWidget* unidade;
    };
    // Each entry ties a state to its own label, edit and unit label. The states are held by
    // reference, so the loop reads what Visualiza_Descontos last decided.
    const Linha linhas[] = {{descontoPromocional, Label14, DBEdit2, Label19},
                            {descontoEspecial, Label15, DBEdit7, Label21},
                            {descontoFinanceiro, Label16, DBEdit8, Label22}};
    for (const Linha& l : linhas) {
        for (QWidget* w : {l.rotulo, static_cast<QWidget*>(l.edit), l.unidade}) w->setVisible(l.estado.visivel);
        l.edit->setEnabled(l.estado.livre);
        if (l.estado.livre) l.edit->setReadOnly(false);
    }
    // The label needs the row as well as the SUFRAMA condition, so it does not stand alone beside
    // a hidden discount.
    Label34->setVisible(descontoSuframa && descontoPromocional.visivel);
}

void TF_DigitacaoPedidoDetalhe::CriaDescontos() {
    Ui::TF_DigitacaoPedidoDetalhe_Descontos tela;
    tela.setupUi(TabSheet1);
    // The Ui object is local, but the widgets it makes belong to TabSheet1, so the pointers copied
    // here stay valid after it is gone. DBEdit2 also tells AplicaDescontos that the page exists.
    Label14 = tela.Label14; Label19 = tela.Label19; Label15 = tela.Label15; Label21 = tela.Label21;
    Label16 = tela.Label16; Label22 = tela.Label22; Label34 = tela.Label34;
    DBEdit2 = tela.DBEdit2; DBEdit7 = tela.DBEdit7; DBEdit8 = tela.DBEdit8;
    // The bindings must match the fields written by Visualiza_Descontos; the financial discount is
    // kept in DESCONTO_DUPLICATA.
    const std::pair<ui::TDBEdit*, const char*> edits[] = {
        {DBEdit2, "DESCONTO_PROMOCIONAL"}, {DBEdit7, "DESCONTO_ESPECIAL"}, {DBEdit8, "DESCONTO_DUPLICATA"}};
    for (auto [e, campo] : edits) {
        e->setDataSource(Lista->DS_MainTable);
        e->setDataField(campo);
    }
    AplicaDescontos();
}
