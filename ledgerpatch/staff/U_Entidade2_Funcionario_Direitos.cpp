// The rights page of the employee window: every check box and group comes from the rights table,
// masters govern their dependents, and the panel that copies another employee's data.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <set>
#include <vector>

#include "framework/U_MERIX.h"
#include "ledgerpatch/entities/Pesquisas.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"
#include "ledgerpatch/staff/Direitos.h"
#include "ledgerpatch/staff/U_Entidade2_Funcionario.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/NumEdit.h"

using staff::Direito;

namespace {

// One radio group over a rights column. The column must have an entry in the staff rights table,
// because CriaDireitos takes the sub-page and the label text from that entry. The name is both the
// component's name and the key under which the finished group is looked up afterwards.
struct Grupo {
    const char* coluna;
    const char* nome;
    std::vector<std::pair<const char*, const char*>> itens;  // value, caption
};

}  // namespace

// Builds the page in an order the later steps rely on: sheets and grids first, then the boxes that
// fill MarcasDireitos, then the radio groups, then the click handlers that look boxes up by
// column. Visibility, enabling and widths are set last, when every control they touch exists.
void TF_Entidade2_Funcionario::CriaDireitos() {
    auto* raiz = new QVBoxLayout(tbsPermissoes);
    // The copy of another employee's data onto the shown record.
    auto* copia = ui::component<ui::TPanel>(tbsPermissoes, "pnlCopia");
    auto* lc = new QHBoxLayout(copia);
    lc->addWidget(new QLabel(QStringLiteral("Copiar os dados do Funcionário"), copia));
    edtFuncionario = ui::component<ui::TEdit>(copia, "edtFuncionario");
    edtFuncionario->setMaximumWidth(90);
    // An employee code: whole digits only.
    edtFuncionario->setValidator(new ui::NumberValidator(edtFuncionario, 10, 0));
    btnFuncionario = ui::component<ui::TSpeedButton>(copia, "btnFuncionario");
    btnFuncionario->setText(QStringLiteral("..."));
    lblNomeFuncionario = ui::component<ui::TLabel>(copia, "lblNomeFuncionario");
    btnExecutarCopia = ui::component<ui::TButton>(copia, "btnExecutarCopia");
    btnExecutarCopia->setText(QStringLiteral("Copiar"));
    lc->addWidget(edtFuncionario);
    lc->addWidget(btnFuncionario);
    lc->addWidget(lblNomeFuncionario, 1);
    lc->addWidget(btnExecutarCopia);
    ui::setSearchButton(edtFuncionario, btnFuncionario);
    edtFuncionario->OnExit = [this] { edtFuncionarioExit(); };
    btnFuncionario->OnClick = [this] { btnFuncionarioClick(); };
    btnExecutarCopia->OnClick = [this] { btnExecutarCopiaClick(); };
    raiz->addWidget(copia);

    PageControl2 = ui::component<ui::TPageControl>(tbsPermissoes, "PageControl2");
    raiz->addWidget(PageControl2, 1);
    // Both maps are keyed by sub-page name. The count in linhas is of cells, not rows, with two
    // cells to a row: cell 5 goes to row 5 / 2 = 2, column 5 % 2 = 1.
    std::map<std::string, QGridLayout*> grades;
    std::map<std::string, int> linhas;
    std::vector<QScrollArea*> rolagens;
    for (const staff::PaginaDireitos& p : staff::kPaginasDireitos) {
        ui::TTabSheet* folha = PageControl2->addSheet(p.nome, QString::fromUtf8(p.legenda));
        auto* rolagem = new QScrollArea(folha);
        rolagem->setWidgetResizable(true);
        auto* corpo = new QWidget(rolagem);
        grades[p.nome] = new QGridLayout(corpo);
        grades[p.nome]->setVerticalSpacing(2);
        rolagem->setWidget(corpo);
        (new QVBoxLayout(folha))->addWidget(rolagem);
        rolagens.push_back(rolagem);
    }
    // Makes a data-bound box and puts it in the next free cell of its sub-page. The entry's page
    // must be one of kPaginasDireitos, since only those have a grid in grades.
    auto marca = [&](const Direito& d, const std::string& nome) {
        auto* c = ui::component<ui::TDBCheckBox>(tbsPermissoes, nome.c_str());
        c->setText(QString::fromUtf8(d.legenda));
        c->ValueChecked = d.marcado();
        c->ValueUnchecked = d.desmarcado();
        c->setDataSource(dsFuncionario);
        c->setDataField(d.coluna);
        QGridLayout* g = grades[d.pagina];
        const int n = linhas[d.pagina]++;
        g->addWidget(c, n / 2, n % 2);
        return c;
    };
    for (const Direito& d : staff::Direitos()) {
        if (d.controle != Direito::Controle::Marca) continue;
        if (d.regra == Direito::Regra::Painel) continue;  // inside the deboning panel, below
        // Keyed by column, so the master and dependent rules can find a box from the names in the
        // rights table.
        MarcasDireitos[d.coluna] = marca(d, std::string("chk_") + d.coluna);
        // The panel takes the cell right after its master's box, so it is built here, in the
        // middle of the loop, and not after it. Comparing with a std::string compares the text and
        // not the pointers.
        if (d.coluna == std::string("PERMITE_PESAGEM_DESOSSA_MANUAL")) {
            pnlFormaEntrada = ui::component<ui::TPanel>(tbsPermissoes, "pnlFormaEntrada");
            auto* lp = new QHBoxLayout(pnlFormaEntrada);
            lp->addWidget(new QLabel(QStringLiteral("Forma de Entrada"), pnlFormaEntrada));
            for (const char* dep : {"PESAGEM_DESOSSA_LEITOR", "PESAGEM_DESOSSA_MANUAL"}) {
                const Direito* dd = staff::AchaDireito(dep);
                auto* c = ui::component<ui::TDBCheckBox>(pnlFormaEntrada, (std::string("chk_") + dep).c_str());
                c->setText(QString::fromUtf8(dd->legenda));
                c->ValueChecked = "1";
                c->ValueUnchecked = "0";
                c->setDataSource(dsFuncionario);
                c->setDataField(dep);
                lp->addWidget(c);
                // The panel's boxes are registered like the others: AlinhaDependentes skips a
                // dependent that has no entry here, and the panel would then not follow its
                // master.
                MarcasDireitos[dep] = c;
            }
            QGridLayout* g = grades[d.pagina];
            const int n = linhas[d.pagina]++;
            g->addWidget(pnlFormaEntrada, n / 2, n % 2);
        }
    }
    // The stock check shows twice on the sales sub-page, both boxes on the one column.
    VerificaEstoque2 = marca(*staff::AchaDireito("VERIFICA_ESTOQUE"), "chk_VERIFICA_ESTOQUE_2");
    // "Pagamento Orçamento" is no column: it stands for a budget approval mode other than 'N'.
    CheckBox1 = ui::component<ui::TCheckBox>(tbsPermissoes, "CheckBox1");
    // This box has no data source, so nothing fills it or starts an edit by itself. The
    // AfterScroll handler below sets it from the record, and its click handler starts the edit.
    CheckBox1->setText(QStringLiteral("Pagamento Orçamento"));
    {
        QGridLayout* g = grades["TabSheet10"];
        const int n = linhas["TabSheet10"]++;
        g->addWidget(CheckBox1, n / 2, n % 2);
    }

    // Order matters for groups that share a column: the first one creates the row and the label,
    // and the label is filed under that first group's name.
    const std::vector<Grupo> grupos = {
        {"MODO_ALTERACAO_COMISSAO", "rgModoAlteracaoComissao", {{"0", "Para Cima"}, {"1", "Para Baixo"}, {"2", "Ambos"}}},
        {"APROVACAO_PEDIDO", "RB_Aprova_Pedido", {{"0", "Não"}, {"1", "Financeiro"}, {"2", "Comercial"}, {"3", "Ambas"}}},
        {"APROVACAO_PEDIDO", "RB_Aprova_Pedido_AGR",
         {{"0", "Não"}, {"1", "1º Aprovação"}, {"2", "2º Aprovação"}, {"3", "3º Aprovação"}}},
        {"APROVACAO_MODO", "rgAprovacaoModo", {{"V", "Visto"}, {"A", "Aprovação"}}},
        {"LIBERACAO_MODO", "rgLiberacaoModo", {{"C", "Contábil"}, {"E", "Estoque"}, {"F", "Financeiro"}, {"I", "Fiscal"}}},
        {"APROVACAO_ORCAMENTO", "rgAprovacaoOrcamento", {{"V", "Visto"}, {"A", "Aprovação"}}},
    };
    std::map<std::string, ui::TDBRadioGroup*> feitos;
    std::map<std::string, ui::TLabel*> rotulos;
    // The row of each column's groups: two groups of one column share its row and its label,
    // one of them shown.
    std::map<std::string, int> linhaDaColuna;
    for (const Grupo& gr : grupos) {
        const Direito* d = staff::AchaDireito(gr.coluna);
        auto* rg = ui::component<ui::TDBRadioGroup>(tbsPermissoes, gr.nome);
        QStringList itens, valores;
        // Values and captions are filled in step, so item i of the group stores value i.
        for (auto [v, t] : gr.itens) {
            valores << QString::fromLatin1(v);
            itens << QString::fromUtf8(t);
        }
        rg->setItems(itens);
        rg->setValues(valores);
        rg->setColumns(int(gr.itens.size()));
        rg->setDataSource(dsFuncionario);
        rg->setDataField(gr.coluna);
        QGridLayout* g = grades[d->pagina];
        feitos[gr.nome] = rg;
        // A later group of the same column goes into the same grid cell as the first and gets no
        // label of its own. MostraAprovacaoPedido then leaves just one of the two visible.
        if (auto feita = linhaDaColuna.find(gr.coluna); feita != linhaDaColuna.end()) {
            g->addWidget(rg, feita->second, 1);
            continue;
        }
        auto* rotulo = ui::component<ui::TLabel>(tbsPermissoes, (std::string("lbl") + gr.nome).c_str());
        rotulo->setText(QString::fromUtf8(d->legenda));
        // A group needs a whole row, so the cell count is rounded up to an even number: 5 becomes
        // 6, which is row 3, and 4 stays 4, which is row 2. Adding 2 afterwards marks both cells
        // of that row as used.
        const int n = (linhas[d->pagina] + 1) / 2 * 2;
        linhas[d->pagina] = n + 2;
        linhaDaColuna[gr.coluna] = n / 2;
        g->addWidget(rotulo, n / 2, 0);
        g->addWidget(rg, n / 2, 1);
        rotulos[gr.nome] = rotulo;
    }
    // The stretch goes to the empty row after the last one, so spare height collects at the bottom
    // and does not spread the boxes apart.
    for (auto& [nome, g] : grades) g->setRowStretch(g->rowCount(), 1);
    // These names must match the table above exactly: looking up an unknown name in the map does
    // not fail, it yields a null pointer.
    rgModoAlteracaoComissao = feitos["rgModoAlteracaoComissao"];
    RB_Aprova_Pedido = feitos["RB_Aprova_Pedido"];
    RB_Aprova_Pedido_AGR = feitos["RB_Aprova_Pedido_AGR"];
    rgAprovacaoModo = feitos["rgAprovacaoModo"];
    rgLiberacaoModo = feitos["rgLiberacaoModo"];
    rgAprovacaoOrcamento = feitos["rgAprovacaoOrcamento"];
    lblModoAlteracaoComissao = rotulos["rgModoAlteracaoComissao"];
    lblAprovacaoModo = rotulos["rgAprovacaoModo"];
    lblLiberacaoModo = rotulos["rgLiberacaoModo"];
    lblAprovacaoOrcamento = rotulos["rgAprovacaoOrcamento"];

    // Masters: a click applies the dependent's rule and the conditional groups.
    std::set<std::string> mestres;
    // The set lets each master through once. Without it a master with three dependents would get
    // three handlers, and one click would run the rule three times.
    for (const Direito& d : staff::Direitos()) {
        if (!d.mestre || d.controle != Direito::Controle::Marca || !mestres.insert(d.mestre).second) continue;
        // The count test comes first because indexing a missing key would add a null entry, which
        // later count tests would take for a box that exists.
        ui::TDBCheckBox* m = MarcasDireitos.count(d.mestre) ? MarcasDireitos[d.mestre] : nullptr;
        if (!m) continue;
        const char* mestre = d.mestre;
        QObject::connect(m, &QCheckBox::clicked, this,
                         [this, mestre] { ui::dispatch([this, mestre] { AlinhaDependentes(true, mestre); }, this); });
    }
    // These three boxes govern radio groups, not other boxes. Passing true lets a tick also choose
    // the first mode when the record still holds 'N'.
    for (const char* c : {"PERMITE_VISUALIZAR_COMISSAO", "APROVACAO_PAGAMENTO", "LIBERAR_BLOQUEIOS"})
        QObject::connect(MarcasDireitos[c], &QCheckBox::clicked, this,
                         [this] { ui::dispatch([this] { MostraGruposCondicionais(true); }, this); });
    QObject::connect(CheckBox1, &QCheckBox::clicked, this, [this] {
        ui::dispatch(
            [this] {
                // The box is bound to no column, so the click itself must put a browsed record
                // into edit and enable the save button. A record already in edit or insert is left
                // in its state.
                if (qryFuncionario.Active() && qryFuncionario.State() == db::dsBrowse) qryFuncionario.Edit();
                B_Grava->setEnabled(true);
                MostraGruposCondicionais(false);
            },
            this);
    });
    // A value such as 'V' or 'A' ticks the box; 'N' or an empty value clears it. Setting the check
    // from code does not raise clicked, so moving to another record does not start an edit.
    qryFuncionario.AfterScroll = [this](db::Dataset& ds) {
        const std::string o = ds.FieldByName("APROVACAO_ORCAMENTO").AsString();
        CheckBox1->setChecked(!o.empty() && o != "N");
    };
    // What the show and the record's scroll gave the page when it was made with the window.
    if (qryFuncionario.Active()) qryFuncionario.AfterScroll(qryFuncionario);
    PageControl2->setTabVisible(PageControl2->indexOf(findChild<QWidget*>(QStringLiteral("TabSheet9"))), false);
    MostraAprovacaoPedido();
    AtualizaLegendaRomaneioIntegrado();
    // Made after the show, the page takes what its boxes say at once; the values wait for a visit.
    AlinhaDependentes(false);
    // The second false blocks the value changes. With true, merely building the page could put the
    // record into edit and rewrite MODO_ALTERACAO_COMISSAO.
    MostraGruposCondicionais(false, false);
    // Two columns of long captions are wider than the window opens: the sub-pages ask for their
    // whole width, so the window grows to show every caption, within the screen; only what the
    // screen cannot hold scrolls.
    const QScreen* tela = screen();
    // The page is not laid out yet: the two page frames and the window's margins take about 60 px.
    const int limite = (tela ? tela->availableGeometry().width() : 1366) - 60;
    for (QScrollArea* r : rolagens) {
        // The vertical scroll bar's width is included because the bar takes its room from the
        // content; left out, its appearance would force a horizontal bar as well. The frame counts
        // twice, for the left and right sides.
        const int largura = r->widget()->sizeHint().width() + r->verticalScrollBar()->sizeHint().width() + 2 * r->frameWidth();
        r->setMinimumWidth(std::min(largura, limite));
    }
    // The pages sit in the page control without passing their minimum up to the window: it
    // grows itself to the sub-pages' width and the frames around them.
    const int alvo = std::min(PageControl2->minimumSizeHint().width() + 60, limite + 60);
    // The window is only ever widened here, and its height is kept. A screen with 1920 px
    // available gives a limit of 1860 for a sub-page and 1920 for the window.
    if (width() < alvo) resize(alvo, height());
}

// The choice depends on the current company's line of business, not on the record. Both groups
// write APROVACAO_PEDIDO, so a stored '1' reads "Financeiro" in one and "1º Aprovação" in the
// other.
void TF_Entidade2_Funcionario::MostraAprovacaoPedido() {
    const bool agri = U_MERIX::RamoAtividadeEmpresa(U_MERIX::EmpresaAtual()) == "AGRI";
    RB_Aprova_Pedido_AGR->setVisible(agri);
    RB_Aprova_Pedido->setVisible(!agri);
}

// Once the page exists the box answers, so a click not yet saved counts. Before that the answer
// comes from the stored column, by the same test the AfterScroll handler uses.
bool TF_Entidade2_Funcionario::PagamentoOrcamento() {
    if (CheckBox1) return CheckBox1->isChecked();
    const std::string o = qryFuncionario.FieldByName("APROVACAO_ORCAMENTO").AsString();
    return !o.empty() && o != "N";
}

// Goes through the rights table and applies each dependent's rule according to its master's state.
// Enabling and visibility are set on every call, while columns are cleared only when the call asks
// for it and the record is in edit or insert. It also works before the page is built, on the
// record alone.
void TF_Entidade2_Funcionario::AlinhaDependentes(bool regraCompleta, const char* clicado) {
    // A click concerns its own dependents only.
    const bool emEdicao = qryFuncionario.State() == db::dsEdit || qryFuncionario.State() == db::dsInsert;
    // Before the rights page is made its boxes would show the record's values: the masters are read there.
    const bool feita = Paginas->Construida(tbsPermissoes);
    for (const Direito& d : staff::Direitos()) {
        if (!d.mestre || d.controle != Direito::Controle::Marca || (feita && !MarcasDireitos.count(d.coluna))) continue;
        if (clicado && d.mestre != std::string(clicado)) continue;
        ui::TDBCheckBox* dep = feita ? MarcasDireitos[d.coluna] : nullptr;
        // With the page built, the box is read, so a fresh click counts. Otherwise the column is
        // compared with the master's own "ticked" value, and a closed query counts as unticked.
        const bool mestre = feita ? MarcasDireitos[d.mestre]->isChecked()
                                  : qryFuncionario.Active() &&
                                        qryFuncionario.FieldByName(d.mestre).AsString() == staff::AchaDireito(d.mestre)->marcado();
        switch (d.regra) {
            case Direito::Regra::Painel:
                // Only the panel's visibility follows the master; the two columns inside it keep
                // their values.
                if (feita) pnlFormaEntrada->setVisible(mestre);
                break;
            case Direito::Regra::LimpaAoClicar: {
                // Ticking the master too starts the dependent clear: it is granted on its own afterwards.
                if (dep) dep->setEnabled(mestre);
                // A click clears in both directions: with the dependent at 1, ticking the master
                // sets it to 0, and so does unticking. Without a click, it is cleared only under
                // the full rule and with the master off.
                const bool limpa = clicado || (regraCompleta && !mestre);
                if (limpa && emEdicao && qryFuncionario.FieldByName(d.coluna).AsFloat() != 0)
                    qryFuncionario.FieldByName(d.coluna).AsFloat(0);
                break;
            }
            // Ticking the master leaves the value alone here: a dependent at 1 stays 1 and is lost
            // only when the master is off. A column already at 0 is not written again.
            case Direito::Regra::LimpaAoDesmarcar:
                if (dep) dep->setEnabled(mestre);
                if (regraCompleta && !mestre && emEdicao && qryFuncionario.FieldByName(d.coluna).AsFloat() != 0)
                    qryFuncionario.FieldByName(d.coluna).AsFloat(0);
                break;
            case Direito::Regra::ZeraEmEdicao:
                if (dep) dep->setEnabled(mestre);
                if (regraCompleta && !mestre && emEdicao && qryFuncionario.FieldByName(d.coluna).AsFloat() != 0)
                    qryFuncionario.FieldByName(d.coluna).AsFloat(0);
                break;
            case Direito::Regra::Nenhuma:
                break;
        }
    }
}

// Shows or hides the radio groups that depend on a tick box, and optionally brings their columns
// into line. It reads the boxes directly, so the page must have been built. Visibility is set in
// any case; values change only when ajustaValores is true and a record is loaded.
void TF_Entidade2_Funcionario::MostraGruposCondicionais(bool escolhePrimeiro, bool ajustaValores) {
    const bool editavel = ajustaValores && qryFuncionario.Active() && !qryFuncionario.IsEmpty();
    auto mostra = [&](ui::TLabel* l, ui::TDBRadioGroup* g, bool v) {
        l->setVisible(v);
        g->setVisible(v);
    };
    const bool comissao = MarcasDireitos["PERMITE_VISUALIZAR_COMISSAO"]->isChecked();
    mostra(lblModoAlteracaoComissao, rgModoAlteracaoComissao, comissao);
    // While the commission group is hidden its column is held at '2' ("Ambos"): a record with '0'
    // is put into edit and changed to '2'. This does not depend on escolhePrimeiro, and a column
    // already at '2' starts no edit.
    if (!comissao && editavel && qryFuncionario.FieldByName("MODO_ALTERACAO_COMISSAO").AsString() != "2") {
        if (qryFuncionario.State() == db::dsBrowse) qryFuncionario.Edit();
        qryFuncionario.FieldByName("MODO_ALTERACAO_COMISSAO").AsString("2");
    }
    const std::pair<const char*, std::pair<ui::TLabel*, ui::TDBRadioGroup*>> modos[] = {
        {"APROVACAO_PAGAMENTO", {lblAprovacaoModo, rgAprovacaoModo}}, {"LIBERAR_BLOQUEIOS", {lblLiberacaoModo, rgLiberacaoModo}}};
    for (auto [mestre, par] : modos) {
        const bool v = MarcasDireitos[mestre]->isChecked();
        mostra(par.first, par.second, v);
        const std::string coluna = par.second->DataField();
        // Only 'N' is replaced: ticking APROVACAO_PAGAMENTO turns it into the first item, "Visto",
        // while a stored 'A' is kept. Unticking hides the group and leaves its column as it is.
        if (v && escolhePrimeiro && editavel && qryFuncionario.FieldByName(coluna.c_str()).AsString() == "N") {
            if (qryFuncionario.State() == db::dsBrowse) qryFuncionario.Edit();
            par.second->setItemIndex(0);
        }
    }
    mostra(lblAprovacaoOrcamento, rgAprovacaoOrcamento, CheckBox1->isChecked());
}

// Completes one box's caption from the current company's export layout: layout 1 gives "Permite
// alterar Romaneio já Integrado no Roteirizador". A company with no parameter row keeps the
// caption from the rights table.
void TF_Entidade2_Funcionario::AtualizaLegendaRomaneioIntegrado() {
    db::Query q("Data_Base");
    q.SQL.Add("SELECT NVL(LAYOUT_EXPORTACAO_DADOS, 0) LAYOUT FROM MERIX_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E");
    q.ParamByName("E").AsFloat(U_MERIX::EmpresaAtual());
    q.Open();
    if (q.Eof()) return;
    static const char* const sufixos[] = {"", " no Roteirizador", " no Roteirizador Visilog", " no Pathfind"};
    const int layout = int(q.Fields(0).AsFloat());
    // The range test keeps the index inside the four suffixes; a layout outside 1 to 3 adds
    // nothing to the caption.
    MarcasDireitos["PERMITE_ALTERAR_ROM_INTEGRADO"]->setText(
        QStringLiteral("Permite alterar Romaneio já Integrado") +
        QString::fromUtf8(layout >= 1 && layout <= 3 ? sufixos[layout] : ""));
}

// Shows the name for the typed code. Text that is not a number and a code with no employee both
// end in a null value, which blanks the label, so an earlier name does not remain beside a new
// code.
void TF_Entidade2_Funcionario::edtFuncionarioExit() {
    const std::string codigo = edtFuncionario->Text();
    if (codigo.empty()) {
        lblNomeFuncionario->setText({});
        return;
    }
    bool ok = false;
    const double c = QString::fromStdString(codigo).toDouble(&ok);
    const db::Value nome = ok ? U_MERIX::BuscaCampo("MERIX_RH.FUNCIONARIO", "NOME", "CODIGO_FUNCIONARIO", "", db::Value(c))
                              : db::Value();
    lblNomeFuncionario->setText(nome.isNull() ? QString() : QString::fromStdString(nome.asString()));
}

void TF_Entidade2_Funcionario::btnFuncionarioClick() {
    const db::Value v = entidade::PesquisaGlobal(
        "SELECT /*PRG #4375*/ nome \"Nome\", Codigo_Funcionario \"Código\" FROM MERIX_RH.Funcionario WHERE nome like :wordsearch",
        2, true);
    // Null means nothing was picked, and the typed code and its name stay as they were.
    if (v.isNull()) return;
    edtFuncionario->setText(QString::fromStdString(v.asString()));
    // Setting the text from code does not make the field lose focus, so the exit handler is called
    // directly to refresh the name.
    edtFuncionarioExit();
}

// Copies the typed employee's data onto the shown one in the database, then reloads the window.
// Pending edits are settled before the copy because the procedure works on stored rows and the
// reload discards whatever the query still holds.
void TF_Entidade2_Funcionario::btnExecutarCopiaClick() {
    db::Query& q = qryFuncionario;
    // Anyone but an administrator, or a window with no record, gets no message: the click simply
    // does nothing.
    if (!Administrador() || !q.Active() || q.IsEmpty()) return;
    bool ok = false;
    const double origem = QString::fromStdString(edtFuncionario->Text()).toDouble(&ok);
    const double destino = q.FieldByName("CODIGO_FUNCIONARIO").AsFloat();
    // Only an existing, different employee is copied, and onto a stored record.
    if (!ok || origem == destino ||
        U_MERIX::BuscaCampo("MERIX_RH.FUNCIONARIO", "CODIGO_FUNCIONARIO", "CODIGO_FUNCIONARIO", "", db::Value(origem))
            .isNull()) {
        ui::Messages::MessageBox("Informe um funcionário de origem existente e diferente do funcionário exibido.",
                                 ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONWARNING);
        return;
    }
    // A record still being inserted has no stored row for the procedure to write to, so it must be
    // saved first.
    if (q.State() == db::dsInsert) {
        ui::Messages::MessageBox("Grave o funcionário antes de copiar os dados de outro.", ui::Application::instance().Title,
                                 ui::MB_OK | ui::MB_ICONWARNING);
        return;
    }
    if (U_MERIX::RegistroAlterado(&q)) {
        switch (ui::Messages::MessageBox("Deseja gravar os dados?", "Mensagem", ui::MB_YESNOCANCEL | ui::MB_ICONQUESTION)) {
            case ui::IDYES:
                GravaFuncionario();
                break;
            case ui::IDNO:
                // Cancel ends the edit under way, and CancelUpdates then drops changes already
                // posted to the cache but not yet applied.
                q.Cancel();
                q.CancelUpdates();
                break;
            default:
                // Cancelling the question stops the copy and leaves the edits in place.
                return;
        }
    }
    if (q.State() == db::dsEdit) q.Cancel();
    db::Query bloco("Data_Base");
    // The block commits by itself, so the copy cannot be rolled back afterwards, and other pending
    // work in the same database session is committed with it. An error raised by the procedure
    // skips the COMMIT.
    bloco.SQL.Add("BEGIN");
    bloco.SQL.Add("  merix_rh.pkg_funcionario.copiar_dados_funcionario(:p_funcionario_origem, :p_funcionario_destino);");
    bloco.SQL.Add(" COMMIT;");
    bloco.SQL.Add("END;");
    bloco.ParamByName("p_funcionario_origem").AsFloat(origem);
    bloco.ParamByName("p_funcionario_destino").AsFloat(destino);
    bloco.ExecSQL();
    // The copy changed the row behind the query's back, so it is closed and opened again to read
    // the new values. The query is keyed by the entity and not by the employee code used for the
    // copy. FormShow comes last, when the fresh record is loaded.
    q.Close();
    q.ParamByName("ID_ENTIDADE").AsFloat(idEntidade_);
    q.Open();
    FormShow();
}
