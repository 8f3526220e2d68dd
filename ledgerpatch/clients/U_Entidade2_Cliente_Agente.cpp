/*
 * Edits the link between a client and a sales agent: the agent, the visit schedule and the order
 * figures. The visit period decides which day fields are shown and which are kept, and both
 * choices come from DiasMantidos. An agent is accepted only if it belongs to the client's sales
 * region and its latest block record isn't a block. On saving, ValidaVisita clears the unused days
 * in the row and sets a flag, and Grava then writes the same days to the table inside the save's
 * transaction. Save, new and exit first ask the client window whether the link was revived, and
 * skip their usual work if it was.
 */
#include "ledgerpatch/clients/U_Entidade2_Cliente_Agente.h"

#include "framework/U_MERIX.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente.h"
#include "ledgerpatch/entities/Pesquisas.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

TF_Entidade2_Cliente_Agente* F_Entidade2_Cliente_Agente = nullptr;

namespace {

// The agents of a sales region: the search's columns and the exit's look-up read the same rows.
const char* const kAgentesDaRegiao =
    " FROM MERIX_FIN.REPRESENTANTE R, MERIX_FIN.REGIAO_REPRESENTANTE RR, MERIX_FIN.REGIAO_VENDA RV"
    " WHERE RR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE AND RV.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA"
    " AND RV.SEQUENCIAL_REGIAO_VENDA = :REGIAO";

// Both weekday boxes take this list, in this order, starting on Sunday.
QStringList dias() {
    return {QStringLiteral("Domingo"), QStringLiteral("Segunda"), QStringLiteral("Terça"), QStringLiteral("Quarta"),
            QStringLiteral("Quinta"), QStringLiteral("Sexta"), QStringLiteral("Sábado")};
}

void erro(const char* texto) {
    ui::Messages::MessageBox(texto, ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONERROR);
}

}  // namespace

// The client window is both the owner and the source of the region and of the revival check, so it
// must be non-null and outlive this window.
TF_Entidade2_Cliente_Agente::TF_Entidade2_Cliente_Agente(TF_Entidade2_Cliente* cliente)
    : TDetalheRegistro(cliente, "F_Entidade2_Cliente_Agente", QStringLiteral("Detalhes Agente")), cliente_(cliente) {
    DBEdit1 = Campo<ui::TDBEdit>("DBEdit1", "CODIGO_REPRESENTANTE", QStringLiteral("Agente"));
    DBText2 = ui::component<ui::TDBText>(Campos, "DBText2");
    DBText2->setDataSource(DS);
    DBText2->setDataField("FANTASIA");
    b_agente = BotaoPesquisa("b_agente", DBEdit1, DBText2, [this] { b_agenteClick(); });
    VuzuzeDBRadioGroup1 =
        Campo<ui::TDBRadioGroup>("VuzuzeDBRadioGroup1", "PERIODICIDADE_VISITA", QStringLiteral("Periodicidade"));
    VuzuzeDBRadioGroup1->setItems({QStringLiteral("Semanal"), QStringLiteral("Bi-Semanal"), QStringLiteral("Quinzenal"),
                                   QStringLiteral("Mensal"), QStringLiteral("Diário")});
    // Values pair with the captions above by position: "B" is stored for Bi-Semanal and "D" for
    // Diário. DiasMantidos tests these same letters, so a new period has to be added in all three
    // places.
    VuzuzeDBRadioGroup1->setValues({"S", "B", "Q", "M", "D"});
    VuzuzeDBRadioGroup1->setColumns(5);
    VuzuzeDBRadioGroup1->OnClick = [this] { PeriodicidadeClick(); };
    DBEdit2 = Campo<ui::TDBEdit>("DBEdit2", "ROTA_VISITA", QStringLiteral("Rota"));
    DBEdit3 = Campo<ui::TDBEdit>("DBEdit3", "SEQUENCIA_VISITA", QStringLiteral("Sequencia Visita"));
    DBEdit4 = Campo<ui::TDBEdit>("DBEdit4", "MEDIA_COMPRA", QStringLiteral("Média Compra"));
    DBEdit5 = Campo<ui::TDBEdit>("DBEdit5", "LIMITE_PEDIDO", QStringLiteral("Limite Pedido"));
    Label7 = new QLabel(QStringLiteral("Dia Semana"), Campos);
    Label7->setObjectName("Label7");
    auto* semana = new QWidget(Campos);
    auto* linha = new QHBoxLayout(semana);
    linha->setContentsMargins(0, 0, 0, 0);
    DBComboBox1 = ui::component<ui::TDBComboBox>(semana, "DBComboBox1");
    DBComboBoxDias2 = ui::component<ui::TDBComboBox>(semana, "DBComboBoxDias2");
    for (auto* c : {DBComboBox1, DBComboBoxDias2}) {
        c->addItems(dias());
        c->setDataSource(DS);
        linha->addWidget(c);
    }
    DBComboBox1->setDataField("DESC_DIA_VISITA");
    DBComboBoxDias2->setDataField("DESC_DIA_VISITA2");
    // Both weekday boxes share one form row, so hiding the row of Label7 hides the two together.
    Form->addRow(Label7, semana);
    LBL_DiaMes = new QLabel(QStringLiteral("Dia do Mês"), Campos);
    LBL_DiaMes->setObjectName("LBL_DiaMes");
    DBComboBoxDiaMes = ui::component<ui::TDBComboBox>(Campos, "DBComboBoxDiaMes");
    for (int d = 1; d <= 31; ++d) DBComboBoxDiaMes->addItem(QString::number(d));
    DBComboBoxDiaMes->setDataSource(DS);
    DBComboBoxDiaMes->setDataField("DIA_MES_VISITA");
    Form->addRow(LBL_DiaMes, DBComboBoxDiaMes);
    // Each of the five edits runs the agent check on exit, so a wrong agent is noticed again when
    // another of these fields is left.
    for (auto* e : {DBEdit1, DBEdit2, DBEdit3, DBEdit4, DBEdit5}) {
        e->OnExit = [this] { AgenteExit(); };
        ui::setSearchButton(e, b_agente);
    }
    PrimeiroCampo = DBEdit1;
    setMinimumWidth(520);
}

// Tells which day fields a period uses, in the order first weekday, second weekday, day of the
// month. "B" gives true, true, false: two weekdays and no day of the month. "D" uses none, since a
// daily visit needs no day. An unknown letter keeps all three, so nothing is hidden or cleared by
// mistake.
TF_Entidade2_Cliente_Agente::DiasVisita TF_Entidade2_Cliente_Agente::DiasMantidos(const std::string& p) {
    if (p == "S" || p == "Q") return {true, false, false};
    if (p == "B") return {true, true, false};
    if (p == "M") return {false, false, true};
    if (p == "D") return {false, false, false};
    return {true, true, true};
}

void TF_Entidade2_Cliente_Agente::FormShow() {
    TDetalheRegistro::FormShow();
    // Any state but dsEdit counts as new, a missing dataset included.
    const bool novo = !Dados() || Dados()->State() != db::dsEdit;
    TF_Entidade2_Detalhe* entidade = F_Entidade2_Detalhe;
    // Without an open entity window the entity counts as active.
    const bool ativa = !entidade || entidade->qryEntidade.FieldByName("ATIVA").AsFloat() != 0;
    U_MERIX::HabilitaControles(this, ativa);
    // The call above disables the controls of an inactive entity, so the exit button is enabled
    // again to let the user leave. The agent field and its button must also be set after that
    // call, or it would override them.
    if (!ativa) B_Sair->setEnabled(true);
    // A stored link keeps its agent: orders and commissions were written under it.
    DBEdit1->setEnabled(ativa && novo);
    b_agente->setEnabled(ativa && novo);
    DBEdit1->setStyleSheet(DBEdit1->isEnabled() ? QString() : QStringLiteral("background: palette(button);"));
    PeriodicidadeClick();
}

// Runs on a click and once when the window is shown. With no period chosen it returns early and
// leaves the rows as they are. The period's caption goes into the row only during edit, while the
// visibility of the day fields follows the period in any state.
void TF_Entidade2_Cliente_Agente::PeriodicidadeClick() {
    const std::string p = VuzuzeDBRadioGroup1->Value();
    if (p.empty()) return;
    if (Editando()) Dados()->FieldByName("descricao_periodicidade").AsString(
        VuzuzeDBRadioGroup1->Items().value(VuzuzeDBRadioGroup1->ItemIndex()).toStdString());
    const DiasVisita d = DiasMantidos(p);
    Form->setRowVisible(Label7, d.dia1);
    DBComboBoxDias2->setVisible(d.dia2);
    Form->setRowVisible(LBL_DiaMes, d.diaMes);
}

void TF_Entidade2_Cliente_Agente::b_agenteClick() {
    const db::Value regiao = cliente_->qryCliente.FieldByName("SEQUENCIAL_REGIAO_VENDA").AsVariant();
    // The agent search is bound to the client's region, so a null or zero region stops here with a
    // message instead of an empty list.
    if (regiao.isNull() || regiao.asFloat() == 0) {
        erro("Informe a Região de Venda para o Cliente!");
        return;
    }
    const db::Value v = entidade::PesquisaGlobal2(
        std::string("SELECT /*PRG#4358*/ R.CODIGO_REPRESENTANTE \"Código\", R.NOME_FANTASIA \"Fantasia\","
                    " R.CGC_CPF \"CPF/CNPJ\"") +
            kAgentesDaRegiao + " AND RR.SEQUENCIAL_REGIAO_VENDA > 0",
        1, 2, 1, {{"REGIAO", regiao}});
    // A null result means nothing was chosen; the row and the focus stay as they were.
    if (v.isNull()) return;
    EscreveEscolha("CODIGO_REPRESENTANTE", v, DBEdit1, [this] { AgenteExit(); });
    DBEdit2->setFocus(Qt::OtherFocusReason);
}

void TF_Entidade2_Cliente_Agente::AgenteExit() {
    db::Query* q = Dados();
    if (!q || !Editando()) return;
    // The text on screen is tested, trimmed, so a code of blanks counts as empty and sends the
    // focus back.
    if (DBEdit1->text().trimmed().isEmpty()) {
        DBEdit1->setFocus(Qt::OtherFocusReason);
        return;
    }
    db::Query busca;
    busca.SQL.setText(std::string("SELECT /*PRG#4358*/ R.CODIGO_REPRESENTANTE \"Código Representante\","
                                  " R.NOME_FANTASIA \"Nome\"") +
                      kAgentesDaRegiao + " AND R.CODIGO_REPRESENTANTE = :AGENTE");
    busca.ParamByName("REGIAO").AsVariant(cliente_->qryCliente.FieldByName("SEQUENCIAL_REGIAO_VENDA").AsVariant());
    busca.ParamByName("AGENTE").AsVariant(q->FieldByName("CODIGO_REPRESENTANTE").AsVariant());
    busca.Open();
    // No row means the agent isn't linked to the client's region; a null region ends here too,
    // since SQL equality with null matches nothing. The name is cleared so that it can't stand
    // beside a refused code.
    if (busca.Eof()) {
        erro("O agente não pertence a região desse cliente!");
        q->FieldByName("FANTASIA").Clear();
        DBEdit1->setFocus(Qt::OtherFocusReason);
        return;
    }
    q->FieldByName("FANTASIA").AsString(busca.Fields(1).AsString());
    db::Query bloqueio;
    bloqueio.SQL.setText(
        "SELECT /*PRG#4358*/ TIPO FROM MERIX_FIN.HIST_BLOQUEIO_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :AGENTE"
        " ORDER BY ID_HISTORICO_BLOQUEIO DESC");
    bloqueio.ParamByName("AGENTE").AsVariant(q->FieldByName("CODIGO_REPRESENTANTE").AsVariant());
    bloqueio.Open();
    // Rows come newest first, so only the latest entry counts: a "B" followed by a later entry of
    // another type lets the agent through. An agent without history passes.
    if (!bloqueio.Eof() && bloqueio.Fields(0).AsString() == "B") {
        erro("Não é possível realizar esta operação com um agente bloqueado !");
        DBEdit1->setFocus(Qt::OtherFocusReason);
    }
}

// Puts the row into edit if needed, then clears the days the period doesn't use. For "M" both
// weekdays and their descriptions are cleared and DIA_MES_VISITA stays. Without a period nothing
// is cleared and the flag isn't set.
void TF_Entidade2_Cliente_Agente::ValidaVisita() {
    db::Query* q = Dados();
    if (!q) return;
    if (q->State() != db::dsEdit && q->State() != db::dsInsert) q->Edit();
    const std::string p = VuzuzeDBRadioGroup1->Value();
    if (p.empty()) return;
    const DiasVisita d = DiasMantidos(p);
    auto limpa = [q](bool mantido, std::initializer_list<const char*> campos) {
        if (mantido) return;
        for (const char* c : campos)
            if (q->FindField(c)) q->FieldByName(c).Clear();
    };
    limpa(d.dia1, {"DIA_VISITA", "DESC_DIA_VISITA"});
    limpa(d.dia2, {"DIA_VISITA2", "DESC_DIA_VISITA2"});
    limpa(d.diaMes, {"DIA_MES_VISITA"});
    // The stored row's days are cleared by the save itself, in its transaction: a refused save
    // leaves the link as it was.
    limpaNaGravacao_ = true;
}

void TF_Entidade2_Cliente_Agente::Grava() {
    db::Query* q = Dados();
    if (!q || !limpaNaGravacao_) return TDetalheRegistro::Grava();
    // Reset before the save, so the flag serves one attempt; ValidaVisita has to set it again for
    // the next.
    limpaNaGravacao_ = false;
    // Inside the save's transaction, after the link's own statement: the days the row now holds.
    OnCommit = [this, q](bool exclusao) {
        // A deletion leaves no link row whose days would need writing.
        if (exclusao) return;
        LimpaDadosVisita(q->FieldByName("DIA_VISITA").AsVariant(), q->FieldByName("DIA_VISITA2").AsVariant(),
                         q->FieldByName("DIA_MES_VISITA").AsVariant());
    };
    // The destructor removes the hook on each way out, also when Grava throws; otherwise a later
    // save would run it again.
    struct Solta {
        TF_Entidade2_Cliente_Agente* j;
        ~Solta() { j->OnCommit = nullptr; }
    } solta{this};
    TDetalheRegistro::Grava();
}

// Writes the three days as they stand in the row, so a day cleared by ValidaVisita becomes null in
// the table. The update finds the link by its ID, which the row must already hold.
void TF_Entidade2_Cliente_Agente::LimpaDadosVisita(const db::Value& dia, const db::Value& dia2,
                                                   const db::Value& diaMes) {
    // Written on the shared connection inside the save's transaction, which commits it with the
    // link's row.
    db::Query u;
    u.SQL.setText(
        "UPDATE /*PRG#4358*/ MERIX_FIN.CLIENTE_REPRESENTANTE SET DIA_VISITA = :DIA_VISITA, DIA_VISITA2 = :DIA_VISITA2,"
        " DIA_MES_VISITA = :DIA_MES_VISITA WHERE ID_CLIENTE_REPRESENTANTE = :ID");
    u.ParamByName("DIA_VISITA").AsVariant(dia);
    u.ParamByName("DIA_VISITA2").AsVariant(dia2);
    u.ParamByName("DIA_MES_VISITA").AsVariant(diaMes);
    u.ParamByName("ID").AsVariant(Dados()->FieldByName("ID_CLIENTE_REPRESENTANTE").AsVariant());
    u.ExecSQL();
}

// Passes the client and agent codes of the row to the client window and returns its answer;
// without a dataset the answer is false and the callers go on with the base's behaviour.
bool TF_Entidade2_Cliente_Agente::revivido() {
    db::Query* q = Dados();
    if (!q) return false;
    return cliente_->AtualizaDataExclusaoAgente(q->FieldByName("CODIGO_CLIENTE").AsFloat(),
                                                q->FieldByName("CODIGO_REPRESENTANTE").AsFloat());
}

// ValidaVisita must run before the base click, because Grava relies on the cleared fields and the
// flag. A revived link closes the window with mrOk and skips the base's save.
void TF_Entidade2_Cliente_Agente::B_GravaClick() {
    ValidaVisita();
    if (revivido()) {
        setModalResult(ui::mrOk);
        return;
    }
    TDetalheRegistro::B_GravaClick();
}

void TF_Entidade2_Cliente_Agente::B_NovoClick() {
    if (revivido()) {
        // After a revival the row goes straight to a new insert, without the base's handling.
        Dados()->Insert();
        return;
    }
    TDetalheRegistro::B_NovoClick();
}

void TF_Entidade2_Cliente_Agente::B_SairClick() {
    if (revivido()) {
        setModalResult(ui::mrCancel);
        return;
    }
    TDetalheRegistro::B_SairClick();
}
