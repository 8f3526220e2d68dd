// The order list's search: the query rebuilt from its original text at every search, the
// search field helpers, the state boxes and the search windows.
#include <QDate>

#include "framework/C_PesquisaGlobal5.h"
#include "framework/U_MERIX.h"
#include "orderpatch/orders/list/U_DigitacaoPedido.h"
#include "platform/ui/Dispatch.h"

namespace {

// Day number counted from 30 December 1899, the scale the date parameters use: 1 January 1900
// gives 2. Qt's daysTo gives 0 when the date is invalid.
double diaDe(const QDate& d) { return double(QDate(1899, 12, 30).daysTo(d)); }

// The npos test must come before substr, which throws when its start lies past the end. For "  12
// " the first kept index is 2 and the last is 3, so the length is 3 - 2 + 1 = 2.
std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

}  // namespace

std::string TF_DigitacaoPedido::EqpVenda() const {
    return ComboCampo->ItemIndex() == digitacao::cpEquipe ? trim(Word_Search->Text()) : "0";
}

// "0" stands for no region, both when another search field is selected and when the box holds only
// blanks.
std::string TF_DigitacaoPedido::RegVenda() const {
    const std::string t = trim(Word_Search->Text());
    return ComboCampo->ItemIndex() == digitacao::cpRegiao && !t.empty() ? t : "0";
}

// Reopening reads the rights again, so a change made while the list is open is noticed. The row
// stays loaded for the methods that read it afterwards. A user may have no row, so test IsEmpty
// before reading a field.
void TF_DigitacaoPedido::BuscaPermissaoUsuario() {
    Q_VerificaPermissao.Close();
    Q_VerificaPermissao.ParamByName("USUARIO").AsString(U_MERIX::UsuarioAtual());
    Q_VerificaPermissao.Open();
}

// The order is positional: FiltroSituacoes receives these flags without names, and the order
// differs from the one used when the boxes are enabled or ticked together. A new state must be
// added in the same place on both sides.
std::array<bool, 8> TF_DigitacaoPedido::SituacoesMarcadas() const {
    return {cbIncompletos->isChecked(), cbPendentes->isChecked(),  cbExpedidos->isChecked(),
            cbEmExpedicao->isChecked(), cbAprovados->isChecked(),  cbCancelados->isChecked(),
            cbFaturados->isChecked(),   cbReprovados->isChecked()};
}

// The base class's search runs first. Then the text is restored, its markers are replaced, the
// parameters are set and the query is opened, in that order, because a replacement can bring in
// parameters such as TIPO_DATA that must exist before they are set.
void TF_DigitacaoPedido::B_LocalizaClick() {
    TF_EntryGrid5::B_LocalizaClick();
    MainTable.Close();
    // The replacements below use up the markers. Without the restored text a second search would
    // find none and would keep the conditions of the first.
    MainTable.SQL.setText(MainTableOriginal);
    for (const char* p : {"CODIGO_EMPRESA", "SOMENTE_AGUARDANDO_LIBERACAO", "CONSULTA", "REGIAO_VENDA",
                          "CODIGO_EQUIPE_VENDA"})
        MainTable.ParamByName(p).setDataType(db::FieldType::Float);

    const int campo = ComboCampo->ItemIndex();
    const std::string texto = Word_Search->Text();
    if (auto f = digitacao::FiltroCampo(campo, ComboOperador->ItemIndex(), texto))
        U_MERIX::SubstituiTextoSQL(MainTable, f->marcador, f->texto);

    MainTable.ParamByName("DATA").setDataType(db::FieldType::DateTime);
    MainTable.ParamByName("DATA_FINAL").setDataType(db::FieldType::DateTime);
    // The server's clock decides what today is, not the workstation's. The cast drops the time of
    // day: 45000.75 becomes 45000.
    const double hoje = double(int64_t(U_MERIX::DataHoraServidor()));
    double inicio = hoje, fim = hoje;
    // Some searches ignore the period and the states. The markers are SQL comments, so those left
    // unreplaced add no condition, while DATA and DATA_FINAL are still set below, both to today.
    if (!digitacao::IgnoraPeriodoSituacao(campo, texto)) {
        // By issue date the period is also a range of the column itself, so the company's orders
        // are found by IX_PEDIDO_EMPRESA_EMISSAO from the period's first day, not all of them:
        // their ROWIDs, sorted, drive the read, so the rows are read in the table's order. In the
        // index's date order the reads would jump about the table wherever orders were not
        // entered day by day.
        const bool porEmissao = ComboTipoData->ItemIndex() == 0;
        // TIPO_DATA 0 compares the issue date, any other value the billing date, with both end
        // days included. The ROWID condition and the LP subquery below go together: the condition
        // alone names an unknown alias, and the subquery alone would pair each order with every
        // row of the period.
        U_MERIX::SubstituiTextoSQL(
            MainTable, "/*FILTRO_DATA*/",
            std::string(" AND  DECODE(:TIPO_DATA, 0, TRUNC(PEDIDO.DATA_EMISSAO), TRUNC(PEDIDO.DATA_FATURAMENTO))"
                        " BETWEEN TRUNC(:DATA) AND TRUNC(:DATA_FINAL)") +
                (porEmissao ? " AND PEDIDO.ROWID = LP.LINHA" : ""));
        // The upper bound is the start of the day after the last one, so times on the last day
        // count. With 10 March as the end, an order issued on 10 March at 17:45 is found and one
        // at 00:00 on 11 March is not.
        if (porEmissao)
            U_MERIX::SubstituiTextoSQL(
                MainTable, "/*LINHAS_PERIODO*/",
                " CROSS JOIN (SELECT PP.ROWID LINHA FROM MERIX_VEN.PEDIDO PP WHERE PP.CODIGO_EMPRESA = :CODIGO_EMPRESA"
                " AND PP.DATA_EMISSAO >= TRUNC(:DATA) AND PP.DATA_EMISSAO < TRUNC(:DATA_FINAL) + 1 ORDER BY PP.ROWID) LP");
        MainTable.ParamByName("TIPO_DATA").AsInteger(ComboTipoData->ItemIndex());
        std::tie(inicio, fim) =
            digitacao::DatasPeriodo(ComboPeriodo->ItemIndex(), hoje, diaDe(Data->date()), diaDe(DataFinal->date()));
        const std::string situacoes = digitacao::FiltroSituacoes(SituacoesMarcadas());
        if (!situacoes.empty()) U_MERIX::SubstituiTextoSQL(MainTable, "/*FILTRO_SITUACAO*/", situacoes);
    }
    MainTable.ParamByName("DATA").AsDateTime(db::DateTime{inicio});
    MainTable.ParamByName("DATA_FINAL").AsDateTime(db::DateTime{fim});
    // HabilitaFiltrosPeriodoSituacao disables this box without unticking it, so a tick counts only
    // while the box is enabled.
    MainTable.ParamByName("SOMENTE_AGUARDANDO_LIBERACAO")
        .AsFloat(cbAguardandoLiberacao->isEnabled() && cbAguardandoLiberacao->isChecked() ? 1 : 0);
    BuscaPermissaoUsuario();
    MainTable.ParamByName("CONSULTA").AsFloat(origem == "CO" ? 1 : 0);
    MainTable.ParamByName("REGIAO_VENDA").AsFloat(0);
    MainTable.ParamByName("CODIGO_EQUIPE_VENDA").AsFloat(0);
    MainTable.ParamByName("CODIGO_EMPRESA").AsFloat(ComboEmpresa->KeyValue().asFloat());
    MainTable.Open();
    MainTable.First();
    // A user without a permission row may not cancel. The order tested is the first row, where the
    // list has just been placed, and all three fields must say cancelled before it counts as such.
    const bool cancelar = !Q_VerificaPermissao.IsEmpty() && Q_VerificaPermissao.FieldByName("CANCELAR_PEDIDO").AsInteger() == 1;
    const bool cancelado = !MainTable.IsEmpty() && MainTable.FieldByName("SITUACAO").AsString() == "C" &&
                           MainTable.FieldByName("SITUACAO_PEDIDO").AsString() == "CA" &&
                           MainTable.FieldByName("CONDICAO_PEDIDO").AsString() == "CANCELADO";
    B_Cancela->setEnabled(!MainTable.IsEmpty() && !cancelado && cancelar);
}

// Only the enabled state changes. Ticks and dates are kept, so the filters come back as the user
// left them.
void TF_DigitacaoPedido::HabilitaFiltrosPeriodoSituacao(bool habilita) {
    for (QWidget* w : std::initializer_list<QWidget*>{
             lblPeriodo, ComboTipoData, ComboPeriodo, Data, DataFinal, lblDatas, cbAguardandoLiberacao, gbSituacoes,
             cbTodasSituacoes, cbIncompletos, cbPendentes, cbAprovados, cbEmExpedicao, cbFaturados, cbCancelados,
             cbReprovados, cbExpedidos})
        w->setEnabled(habilita);
}

void TF_DigitacaoPedido::ComboCampoCloseUp() {
    digitandoCodigo_ = true;
    Word_Search->clear();
    digitandoCodigo_ = false;
    lbCliente->clear();
    lblEqpVenda->clear();
    lbRegiaoVenda->clear();
    const int campo = ComboCampo->ItemIndex();
    pnlCliente->setVisible(campo == digitacao::cpCliente);
    pnlEquipe->setVisible(campo == digitacao::cpEquipe);
    pnlRegiao->setVisible(campo == digitacao::cpRegiao);
    // The box has just been cleared, so this decides for an empty text; Word_SearchChange decides
    // again as the text changes.
    HabilitaFiltrosPeriodoSituacao(!digitacao::IgnoraPeriodoSituacao(campo, Word_Search->Text()));
    ComboOperador->setItemIndex(digitacao::opIgual);
    // Qt remembers a focus request made on a hidden widget and grants it when the widget is shown,
    // hence the test.
    if (Word_Search->isVisible()) Word_Search->setFocus();
}

void TF_DigitacaoPedido::Word_SearchChange() {
    HabilitaFiltrosPeriodoSituacao(!digitacao::IgnoraPeriodoSituacao(ComboCampo->ItemIndex(), Word_Search->Text()));
}

// Shows the name behind the typed code. The label is set even when nothing is found, so a wrong
// code wipes the earlier name instead of leaving it beside the new text.
void TF_DigitacaoPedido::Word_SearchExit() {
    const std::string t = trim(Word_Search->Text());
    // Digits only: "007" passes, while "-5", "1.5" and "12a" do not and are never looked up.
    const bool numero = !t.empty() && t.find_first_not_of("0123456789") == std::string::npos;
    switch (ComboCampo->ItemIndex()) {
    case digitacao::cpCliente: {
        QString nome;
        if (numero) {
            // The choice of name follows the current row of Q_Empresa, which ComboEmpresaCloseUp
            // moves to the selected company. PesquisaCliente makes the same choice, so its list
            // and this label agree.
            const bool razao = !Q_Empresa.IsEmpty() && Q_Empresa.FieldByName("TIPO_NOME_CLIENTE").AsString() == "R";
            nome = QString::fromStdString(U_MERIX::BuscaCampo("MERIX_FIN.CLIENTE", razao ? "RAZAO_SOCIAL" : "NOME_FANTAZIA",
                                                              "CODIGO_CLIENTE", "", db::Value(t))
                                              .asString());
        }
        lbCliente->setText(nome);
        break;
    }
    case digitacao::cpEquipe: {
        QString nome;
        if (numero)
            if (auto e = EquipeDoUsuario(db::Value(t))) nome = QString::fromStdString(e->second);
        lblEqpVenda->setText(nome);
        break;
    }
    case digitacao::cpRegiao: {
        QString nome;
        if (numero) {
            // Reads the rights as last loaded, without a new query. With no row, or with 0, only
            // regions linked to the database session's USER are named.
            const bool todas = !Q_VerificaPermissao.IsEmpty() &&
                               Q_VerificaPermissao.FieldByName("VISUALIZAR_PEDIDOS").AsInteger() != 0;
            db::Query q("Data_Base");
            q.SQL.setText(std::string("SELECT R.NOME FROM MERIX_FIN.REGIAO_VENDA R WHERE R.SEQUENCIAL_REGIAO_VENDA = :REGIAO") +
                          (todas ? "" : " AND EXISTS (SELECT 1 FROM MERIX_FIN.REGIAO_USUARIO U"
                                        " WHERE U.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA AND U.USUARIO = USER)"));
            q.ParamByName("REGIAO").AsString(t);
            q.Open();
            if (!q.Eof()) nome = QString::fromStdString(q.Fields(0).AsString());
        }
        lbRegiaoVenda->setText(nome);
        break;
    }
    default: break;
    }
}

// Returns the team's internal id and its description; the id is not the code that was typed. The
// result is empty both when the code does not exist and when the user is not linked to the team.
std::optional<std::pair<db::Value, std::string>> TF_DigitacaoPedido::EquipeDoUsuario(const db::Value& codigo) const {
    db::Query q("Data_Base");
    q.SQL.setText(
        "SELECT E.ID_EQUIPE_VENDA, E.DESCRICAO FROM MERIX_VEN.EQUIPE_VENDA E, MERIX_VEN.EQUIPE_VENDA_USUARIO U"
        " WHERE U.ID_EQUIPE_VENDA = E.ID_EQUIPE_VENDA AND U.USERNAME = USER AND E.CODIGO_EQUIPE_VENDA = :CODIGO");
    q.ParamByName("CODIGO").AsVariant(codigo);
    q.Open();
    if (q.Eof()) return std::nullopt;
    return std::make_pair(q.Fields(0).AsVariant(), q.Fields(1).AsString());
}

void TF_DigitacaoPedido::Word_SearchKeyDown(int& key) {
    if ((key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Tab) || trim(Word_Search->Text()).empty())
        return;
    B_LocalizaClick();
    // The flag is up while LocalizaAposJanela searches again after a window or a refused edit, and
    // no new edit may start from here then.
    if (ChamadaTelaDetalhe) return;
    // Only an exact order number with a single hit opens the order directly; other searches stop
    // at the list.
    if (ComboCampo->ItemIndex() == digitacao::cpNumeroPedido && ComboOperador->ItemIndex() == digitacao::opIgual &&
        MainTable.RecordCount() == 1)
        B_AlteraClick();
}

// The guard matters because setChecked can call the other handler. With all eight states ticked,
// unticking one also unticks the "all" box, and TodasSituacoesClick would then clear the other
// seven.
void TF_DigitacaoPedido::SituacaoClick(ui::TCheckBox* box) {
    if (sincronizandoSituacoes_) return;
    sincronizandoSituacoes_ = true;
    if (!box->isChecked()) cbTodasSituacoes->setChecked(false);
    const auto m = SituacoesMarcadas();
    if (std::all_of(m.begin(), m.end(), [](bool b) { return b; })) cbTodasSituacoes->setChecked(true);
    sincronizandoSituacoes_ = false;
}

void TF_DigitacaoPedido::TodasSituacoesClick() {
    if (sincronizandoSituacoes_) return;
    sincronizandoSituacoes_ = true;
    for (ui::TCheckBox* c : {cbIncompletos, cbPendentes, cbAprovados, cbEmExpedicao, cbFaturados, cbCancelados,
                             cbReprovados, cbExpedidos})
        c->setChecked(cbTodasSituacoes->isChecked());
    sincronizandoSituacoes_ = false;
}

namespace {

// A chosen value goes into the search box and the box's exit work runs.
void escolhe(TF_DigitacaoPedido& w, const db::Value& v) {
    // No choice leaves both the text and the name as they were.
    if (v.isNull() || v.asString().empty()) return;
    w.Word_Search->setText(v.asString());
    w.Word_SearchExit();
}

}  // namespace

void TF_DigitacaoPedido::PesquisaCliente() {
    const bool razao = !Q_Empresa.IsEmpty() && Q_Empresa.FieldByName("TIPO_NOME_CLIENTE").AsString() == "R";
    const std::string sql = razao ? "SELECT DISTINCT CODIGO_CLIENTE \"Código\", RAZAO_SOCIAL \"Razão Social\" FROM MERIX_FIN.CLIENTE"
                                  : "SELECT DISTINCT CODIGO_CLIENTE \"Código\", NOME_FANTAZIA \"Nome Fantasia\" FROM MERIX_FIN.CLIENTE";
    escolhe(*this, F_PesquisaGlobal5->Open(sql, 1, 2, 1, pgWordSearch));
}

// Uses the same user link as EquipeDoUsuario, so a team picked here is also found by the exit
// lookup.
void TF_DigitacaoPedido::PesquisaEquipe() {
    escolhe(*this, F_PesquisaGlobal5->Open(
                       "SELECT E.CODIGO_EQUIPE_VENDA \"Código\", E.DESCRICAO \"Descrição\" FROM MERIX_VEN.EQUIPE_VENDA E,"
                       " MERIX_VEN.EQUIPE_VENDA_USUARIO U WHERE U.ID_EQUIPE_VENDA = E.ID_EQUIPE_VENDA AND U.USERNAME = USER"
                       " ORDER BY E.DESCRICAO",
                       1, 2, 1, pgWordSearch));
}

void TF_DigitacaoPedido::PesquisaRegiao() {
    // Loaded before the list is built, and Word_SearchExit then judges the chosen region by the
    // same rights.
    BuscaPermissaoUsuario();
    const bool todas =
        !Q_VerificaPermissao.IsEmpty() && Q_VerificaPermissao.FieldByName("VISUALIZAR_PEDIDOS").AsInteger() != 0;
    // Code 0 offers all regions, the same value RegVenda gives when no region is typed.
    std::string sql =
        "SELECT 0 \"Código\", '< Todas >' \"Nome\" FROM DUAL UNION ALL SELECT R.SEQUENCIAL_REGIAO_VENDA, R.NOME"
        " FROM MERIX_FIN.REGIAO_VENDA R";
    // The WHERE belongs to the second SELECT of the union only, so a restricted user still sees
    // the row for code 0.
    if (!todas)
        sql += " WHERE EXISTS (SELECT 1 FROM MERIX_FIN.REGIAO_USUARIO U"
               " WHERE U.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA AND U.USUARIO = USER)";
    escolhe(*this, F_PesquisaGlobal5->Open(sql, 1, 2, 1, pgWordSearch));
}

// Q_Empresa moves first because the client name lookups read its current row. If the search
// throws, AbreParametros is not reached.
void TF_DigitacaoPedido::ComboEmpresaCloseUp() {
    Q_Empresa.Locate("CODIGO_EMPRESA", ComboEmpresa->KeyValue());
    B_LocalizaClick();
    AbreParametros(ComboEmpresa->KeyValue().asFloat());
}
