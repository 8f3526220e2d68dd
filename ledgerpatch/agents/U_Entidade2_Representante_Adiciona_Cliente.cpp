/*
 * Links clients to an agent with a single INSERT ... SELECT, for one client, a sales region, a
 * delivery sector, another agent's clients or all of them. Four form rows share one index, 0 to 3,
 * into a table of messages, check queries and searches. A typed or searched code goes through
 * ConfereCampo, which shows its name or refuses it, and B_OKClick repeats that check before it
 * builds the insert. Whatever the choice, the insert is held to the agent's own regions and to
 * clients not yet linked to the agent.
 */
#include "ledgerpatch/agents/U_Entidade2_Representante_Adiciona_Cliente.h"

#include <QGridLayout>
#include <QLabel>

#include "framework/Transacao.h"
#include "ledgerpatch/entities/Pesquisas.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

TF_Entidade2_Representante_Adiciona_Cliente* F_Entidade2_Representante_Adiciona_Cliente = nullptr;

namespace {

// The agent's regions.
const char* const kRegioes =
    " FROM MERIX_FIN.REGIAO_REPRESENTANTE RR, MERIX_FIN.REGIAO_VENDA RV"
    " WHERE RV.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA AND RR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE";
// A client whose latest block entry is a block.
const char* const kBloqueado =
    "EXISTS (SELECT 1 FROM MERIX_FIN.HISTORICO_BLOQUEIO_CLIENTE H WHERE H.CODIGO_CLIENTE = C.CODIGO_CLIENTE AND H.TIPO = 'B'"
    " AND H.ID_HISTORICO_BLOQUEIO = (SELECT MAX(H2.ID_HISTORICO_BLOQUEIO) FROM MERIX_FIN.HISTORICO_BLOQUEIO_CLIENTE H2"
    " WHERE H2.CODIGO_CLIENTE = C.CODIGO_CLIENTE))";
// Expects the client table under the alias C and the agent bound as :CODIGO_REPRESENTANTE. The
// client search, the client check and the final insert share it, so the three agree on which
// clients are still free.
const char* const kSemLigacao =
    "NOT EXISTS (SELECT 1 FROM MERIX_FIN.CLIENTE_REPRESENTANTE L WHERE L.CODIGO_CLIENTE = C.CODIGO_CLIENTE"
    " AND L.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE)";

// What sets one row of the form apart from the others. `mensagemInvalida` answers a code that
// `confere` does not find, `mensagemVazia` an OK with the code still at 0.
struct Forma {
    const char* mensagemInvalida;
    const char* mensagemVazia;
    std::string confere;   // the name of a valid value (:VALOR), else no row
    std::string pesquisa;  // the rows offered
    int geracao;           // 1: the first search window, 5: the fifth
};

// The index must be 0 to 3 and is not tested: client, region, sector, agent. The constructor,
// ConfereCampo and B_OKClick list their controls in this same order, so a new or moved entry has
// to change in all of them. kRegioes ends inside its WHERE clause, which is why further conditions
// follow it with AND, and a closing bracket where it sits in a subquery.
const Forma& forma(int i) {
    static const Forma formas[] = {
        {"Cliente Inválido!", "Cliente não Informado!",
         std::string("SELECT C.RAZAO_SOCIAL FROM MERIX_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = :VALOR AND ") + kSemLigacao +
             " AND C.SEQUENCIAL_REGIAO_VENDA IN (SELECT RV.SEQUENCIAL_REGIAO_VENDA" + kRegioes + ")",
         std::string("SELECT C.CODIGO_CLIENTE \"Código\", C.RAZAO_SOCIAL \"Razão Social\", C.CGC \"CNPJ/CPF\""
                     " FROM MERIX_FIN.CLIENTE C WHERE ") + kSemLigacao +
             " AND C.SEQUENCIAL_REGIAO_VENDA IN (SELECT RV.SEQUENCIAL_REGIAO_VENDA" + kRegioes + ")",
         5},
        {"Região de Venda Inválida!", "Região de Venda não Informada!",
         std::string("SELECT RV.NOME") + kRegioes + " AND RR.SEQUENCIAL_REGIAO_VENDA = :VALOR",
         std::string("SELECT RV.SEQUENCIAL_REGIAO_VENDA \"Código\", RV.NOME \"Descrição\"") + kRegioes, 1},
        {"Setor de Entrega Inválido!", "Setor de Entrega não Informado!",
         std::string("SELECT DISTINCT S.NOME FROM MERIX_FIN.SETOR_VENDA S WHERE S.SEQUENCIAL_SETOR_VENDA = :VALOR"
                     " AND S.SEQUENCIAL_SETOR_VENDA IN (SELECT RV.SEQUENCIAL_SETOR_VENDA") + kRegioes + ")",
         std::string("SELECT DISTINCT S.SEQUENCIAL_SETOR_VENDA \"Código\", S.NOME \"Descrição\" FROM MERIX_FIN.SETOR_VENDA S"
                     " WHERE S.SEQUENCIAL_SETOR_VENDA IN (SELECT RV.SEQUENCIAL_SETOR_VENDA") + kRegioes + ")",
         1},
        {"Representante Inválido!", "Agente não Informado!",
         std::string("SELECT DISTINCT R.RAZAO_SOCIAL FROM MERIX_FIN.REPRESENTANTE R, MERIX_VEN.ENTIDADE E,"
                     " MERIX_FIN.REGIAO_REPRESENTANTE RO WHERE E.ID_ENTIDADE = R.ID_ENTIDADE AND RO.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE"
                     " AND RO.SEQUENCIAL_REGIAO_VENDA IN (SELECT RV.SEQUENCIAL_REGIAO_VENDA") + kRegioes + ")"
             " AND R.CODIGO_REPRESENTANTE <> :CODIGO_REPRESENTANTE AND R.CODIGO_REPRESENTANTE = :VALOR",
         std::string("SELECT DISTINCT R.CODIGO_REPRESENTANTE \"Código\", R.RAZAO_SOCIAL \"Razão Social\""
                     " FROM MERIX_FIN.REPRESENTANTE R, MERIX_VEN.ENTIDADE E, MERIX_FIN.REGIAO_REPRESENTANTE RO"
                     " WHERE E.ID_ENTIDADE = R.ID_ENTIDADE AND RO.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE"
                     " AND RO.SEQUENCIAL_REGIAO_VENDA IN (SELECT RV.SEQUENCIAL_REGIAO_VENDA") + kRegioes + ")"
             " AND R.CODIGO_REPRESENTANTE <> :CODIGO_REPRESENTANTE",
         5},
    };
    return formas[i];
}

}  // namespace

TF_Entidade2_Representante_Adiciona_Cliente::TF_Entidade2_Representante_Adiciona_Cliente(const db::Value& agente,
                                                                                         const db::Value& entidade,
                                                                                         QWidget* owner)
    : TDetail_Form(owner, "F_Entidade2_Representante_Adiciona_Cliente"), agente_(agente), entidade_(entidade) {
    setCaption(QStringLiteral("Adiciona Cliente"));
    auto* grade = new QGridLayout;
    ClientLayout->addLayout(grade);
    // Holds the addresses of the member pointers, so that the loop below can create each control
    // and store it in its member.
    struct Linha {
        QRadioButton** opcao;
        const char* nomeOpcao;
        const char* texto;
        ui::TNumEdit** edit;
        const char* nomeEdit;
        ui::TSpeedButton** botao;
        const char* nomeBotao;
        QLabel** rotulo;
        const char* nomeRotulo;
    };
    // The digits in the control names do not follow the rows: row 0 uses NumEdit4, row 1 NumEdit1.
    // The position in this array is what picks the entry of forma().
    const Linha linhas[] = {
        {&rbCliente, "rbCliente", "Cliente", &NumEdit4, "NumEdit4", &SpeedButton4, "SpeedButton4", &Label4, "Label4"},
        {&rbRegiao, "rbRegiao", "Região de Venda", &NumEdit1, "NumEdit1", &SpeedButton1, "SpeedButton1", &Label1, "Label1"},
        {&rbSetor, "rbSetor", "Setor de Entrega", &NumEdit2, "NumEdit2", &SpeedButton2, "SpeedButton2", &Label2, "Label2"},
        {&rbAgente, "rbAgente", "Agente", &NumEdit3, "NumEdit3", &SpeedButton3, "SpeedButton3", &Label3, "Label3"},
    };
    int r = 0;
    for (const Linha& l : linhas) {
        *l.opcao = ui::component<QRadioButton>(ClientArea, l.nomeOpcao);
        (*l.opcao)->setText(QString::fromUtf8(l.texto));
        *l.edit = ui::component<ui::TNumEdit>(ClientArea, l.nomeEdit);
        (*l.edit)->setDecimals(0);
        (*l.edit)->setShowSeparator(false);
        (*l.edit)->setAlignment(Qt::AlignRight);
        (*l.edit)->setMaximumWidth(90);
        *l.botao = ui::component<ui::TSpeedButton>(ClientArea, l.nomeBotao);
        (*l.botao)->setCaption(QStringLiteral("..."));
        *l.rotulo = ui::component<QLabel>(ClientArea, l.nomeRotulo);
        (*l.rotulo)->setMinimumWidth(260);
        grade->addWidget(*l.opcao, r, 0);
        grade->addWidget(*l.edit, r, 1);
        grade->addWidget(*l.botao, r, 2);
        grade->addWidget(*l.rotulo, r, 3);
        // The handlers run after the constructor has ended, when `linhas` is gone and `r` has
        // moved on, so they capture copies of the edit and the index.
        ui::TNumEdit* e = *l.edit;
        const int indice = r;
        // ConfereCampo has already shown the message and put the focus back; the abort stops the
        // exit.
        e->OnExit = [this, e] {
            if (!ConfereCampo(e)) ui::Abort();
        };
        (*l.botao)->OnClick = [this, e, indice] {
            e->setFocus(Qt::OtherFocusReason);
            const Forma& f = forma(indice);
            const std::vector<std::pair<std::string, db::Value>> binds = {{"ENTIDADE", entidade_},
                                                                           {"CODIGO_REPRESENTANTE", agente_}};
            std::vector<std::pair<std::string, db::Value>> usados;
            // Passes on just the values whose parameter occurs in the search text. None of the
            // four searches names :ENTIDADE, so the agent's code alone is passed.
            for (const auto& b : binds)
                if (f.pesquisa.find(":" + b.first) != std::string::npos) usados.push_back(b);
            const db::Value v = f.geracao == 5 ? entidade::PesquisaGlobal5(f.pesquisa, 1, 2, 1, "", usados)
                                               : entidade::PesquisaGlobal(f.pesquisa, 1, false, usados);
            // A search closed without a choice leaves the code and its label as they were.
            if (v.isNull()) return;
            e->setValue(v.asFloat());
            // Called directly so that the name appears at once, without waiting for the edit's
            // exit.
            ConfereCampo(e);
        };
        ui::setSearchButton(e, *l.botao);
        // `toggled` also fires for the button that loses its tick; testing `on` makes one switch
        // reset the fields once.
        QObject::connect(*l.opcao, &QRadioButton::toggled, this, [this](bool on) {
            if (on) AtivaCampos();
        });
        ++r;
    }
    rbTodos = ui::component<QRadioButton>(ClientArea, "rbTodos");
    rbTodos->setText(QStringLiteral("Todos"));
    grade->addWidget(rbTodos, r, 0);
    QObject::connect(rbTodos, &QRadioButton::toggled, this, [this](bool on) {
        if (on) AtivaCampos();
    });
    // The handler is already connected, so this tick runs AtivaCampos at once. The edits, buttons
    // and labels it touches must therefore exist by now.
    rbTodos->setChecked(true);
    B_OK->OnClick = [this] { B_OKClick(); };
    AtivaCampos();
}

// Each switch of option sets all four codes to 0 and enables the chosen row alone. With region 7
// typed and the sector then chosen, NumEdit1 is back at 0 and its label at "-", so no code lingers
// in a disabled row.
void TF_Entidade2_Representante_Adiciona_Cliente::AtivaCampos() {
    const std::pair<QRadioButton*, std::pair<ui::TNumEdit*, ui::TSpeedButton*>> campos[] = {
        {rbCliente, {NumEdit4, SpeedButton4}}, {rbRegiao, {NumEdit1, SpeedButton1}},
        {rbSetor, {NumEdit2, SpeedButton2}},   {rbAgente, {NumEdit3, SpeedButton3}}};
    for (QLabel* l : {Label4, Label1, Label2, Label3}) l->setText(QStringLiteral("-"));
    for (const auto& [opcao, c] : campos) {
        const bool on = opcao->isChecked();
        c.first->setValue(0);
        c.first->setEnabled(on);
        QPalette p = c.first->palette();
        p.setColor(QPalette::Base, on ? ui::clWindow : ui::clMenu);
        c.first->setPalette(p);
        c.second->setEnabled(on);
    }
}

bool TF_Entidade2_Representante_Adiciona_Cliente::ConfereCampo(ui::TNumEdit* edit) {
    // `edit` must be one of these four: the loop below has no other end. Both arrays follow the
    // order of forma(), so the position found serves the labels and the queries alike.
    const ui::TNumEdit* edits[] = {NumEdit4, NumEdit1, NumEdit2, NumEdit3};
    QLabel* rotulos[] = {Label4, Label1, Label2, Label3};
    int i = 0;
    while (edits[i] != edit) ++i;
    // 0 stands for an empty field and passes without a query, which lets the user leave the edit
    // blank. B_OKClick refuses it for the chosen option.
    if (edit->Value() == 0) return true;
    db::Query q("Data_Base");
    q.SQL.Add(forma(i).confere);
    q.ParamByName("VALOR").AsFloat(edit->Value());
    // Parameters are bound only where the query has them, so one routine serves all four checks.
    if (q.Params.FindParam("ENTIDADE")) q.ParamByName("ENTIDADE").AsVariant(entidade_);
    if (q.Params.FindParam("CODIGO_REPRESENTANTE")) q.ParamByName("CODIGO_REPRESENTANTE").AsVariant(agente_);
    q.Open();
    // No row means the code does not exist or is out of this agent's reach. An existing client,
    // for example, is refused when it is already linked or when its region is not one of the
    // agent's.
    if (q.IsEmpty()) {
        ui::Messages::MessageBox(forma(i).mensagemInvalida, "Atenção", ui::MB_OK | ui::MB_ICONINFORMATION);
        edit->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // The first column of each check query is the name to show.
    rotulos[i]->setText(QString::fromStdString(q.Fields(0).AsString()));
    return true;
}

void TF_Entidade2_Representante_Adiciona_Cliente::B_OKClick() {
    const std::pair<QRadioButton*, ui::TNumEdit*> exigidos[] = {
        {rbCliente, NumEdit4}, {rbRegiao, NumEdit1}, {rbSetor, NumEdit2}, {rbAgente, NumEdit3}};
    for (int i = 0; i < 4; ++i) {
        if (!exigidos[i].first->isChecked()) continue;
        // Must come before ConfereCampo, which accepts 0 as valid.
        if (exigidos[i].second->Value() == 0) {
            ui::Messages::MessageBox(forma(i).mensagemVazia, "Atenção", ui::MB_OK | ui::MB_ICONINFORMATION);
            ui::Abort();
        }
        // A value typed over a refused one is checked again here.
        if (!ConfereCampo(exigidos[i].second)) ui::Abort();
    }
    std::string sql =
        "INSERT INTO MERIX_FIN.CLIENTE_REPRESENTANTE (ID_CLIENTE_REPRESENTANTE, CODIGO_CLIENTE, CODIGO_REPRESENTANTE)"
        " SELECT MERIX_FIN.SQ_CLIENTE_REPRESENTANTE.NEXTVAL, C.CODIGO_CLIENTE, :CODIGO_REPRESENTANTE FROM MERIX_FIN.CLIENTE C"
        " WHERE ";
    sql += kSemLigacao;
    // A 0 turns a DECODE filter off by comparing the column with itself. Region 7 and sector 0
    // give region = 7 and sector = its own value, so region 7 is taken whatever its sector.
    sql += std::string(" AND C.SEQUENCIAL_REGIAO_VENDA IN (SELECT RV.SEQUENCIAL_REGIAO_VENDA") + kRegioes +
           " AND RV.SEQUENCIAL_REGIAO_VENDA = DECODE(:REGIAO_VENDA, 0, RV.SEQUENCIAL_REGIAO_VENDA, :REGIAO_VENDA)"
           " AND RV.SEQUENCIAL_SETOR_VENDA = DECODE(:SETOR_VENDA, 0, RV.SEQUENCIAL_SETOR_VENDA, :SETOR_VENDA))";
    // A client named by its code is linked even when blocked; the group choices leave blocked
    // clients out. The highest history key decides: an entry 10 of type 'B' followed by an entry
    // 14 of another type does not count as blocked.
    if (rbCliente->isChecked())
        sql += " AND C.CODIGO_CLIENTE = :CODIGO_CLIENTE";
    else
        sql += std::string(" AND NOT ") + kBloqueado;
    // Narrows the set to clients the other agent has, still within this agent's regions. The
    // statement now carries two agents, so the other one needs a parameter name of its own.
    if (rbAgente->isChecked())
        sql += " AND EXISTS (SELECT 1 FROM MERIX_FIN.CLIENTE_REPRESENTANTE O WHERE O.CODIGO_CLIENTE = C.CODIGO_CLIENTE"
               " AND O.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE1)";
    // The new links alone, committed at once.
    fw::EmTransacao([&] {
        db::Query q("Data_Base");
        q.SQL.Add(sql);
        q.ParamByName("CODIGO_REPRESENTANTE").AsVariant(agente_);
        // The region and sector parameters are in the statement for every option, so both are
        // bound each time, with 0 when their option is not chosen.
        q.ParamByName("REGIAO_VENDA").AsFloat(rbRegiao->isChecked() ? NumEdit1->Value() : 0);
        q.ParamByName("SETOR_VENDA").AsFloat(rbSetor->isChecked() ? NumEdit2->Value() : 0);
        // This parameter and the next exist only when their option added its condition above. The
        // tests here must stay the same as the ones that built the text.
        if (rbCliente->isChecked()) q.ParamByName("CODIGO_CLIENTE").AsFloat(NumEdit4->Value());
        if (rbAgente->isChecked()) q.ParamByName("CODIGO_REPRESENTANTE1").AsFloat(NumEdit3->Value());
        q.ExecSQL();
    });
    // The number of rows inserted is not looked at: when every matching client is already linked,
    // the dialog still closes with mrOk.
    setModalResult(ui::mrOk);
}
