#include "framework/C_PesquisaGlobal5Report.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "platform/ui/Application.h"
#include "platform/ui/Lang.h"
#include "platform/ui/Messages.h"

const char* const TF_PesquisaGlobal5Report::kMsgSituacao = "Informe uma das situações, \"Ativo\" ou \"Inativo\" !";

namespace {

std::string upper(const std::string& s) { return ClausulaSQL::Maiusculas(s); }

int asInt(const db::Value& v, int fallback) {
    try {
        return v.isNull() ? fallback : int(v.asInt());
    } catch (const std::exception&) {
        return fallback;
    }
}

}  // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* parent)
    : TF_PesquisaGlobalBusca(parent, "F_PesquisaGlobal5Report", 5) {
    using namespace ui;
    Query.Name = "Query";
    Query.DatabaseName = "Data_Base";
    Query.CachedUpdates = true;
    Query.UpdateObject = &UpdateSQL1;  // no statements: ticks are never written
    DataSource1->setDataSet(&Query);
    B_Localiza = botaoBusca_;

    auto* raiz = static_cast<QVBoxLayout*>(layout());
    pnlAtivo = component<TPanel>(this, "pnlAtivo");
    auto* la = new QHBoxLayout(pnlAtivo);
    chkAtivos = component<TCheckBox>(pnlAtivo, "chkAtivos", QString("Ativos"));
    chkInativos = component<TCheckBox>(pnlAtivo, "chkInativos", QString("Inativos"));
    chkAtivos->setChecked(true);
    la->addWidget(chkAtivos);
    la->addWidget(chkInativos);
    la->addStretch();
    pnlMultiplasSelecao = component<TPanel>(this, "pnlMultiplasSelecao");
    auto* lm = new QHBoxLayout(pnlMultiplasSelecao);
    b_SelecionarTodos = component<TSpeedButton>(pnlMultiplasSelecao, "b_SelecionarTodos", QString("+"));
    b_DesmarcarTodos = component<TSpeedButton>(pnlMultiplasSelecao, "b_DesmarcarTodos", QString("-"));
    b_InverterSelecao = component<TSpeedButton>(pnlMultiplasSelecao, "b_InverterSelecao", QString("*"));
    b_SelecionarTodos->setToolTip("Selecionar Todos");
    b_DesmarcarTodos->setToolTip("Desmarcar Todos");
    b_InverterSelecao->setToolTip(QString::fromUtf8("Inverter Seleção"));
    lm->addWidget(b_SelecionarTodos);
    lm->addWidget(b_DesmarcarTodos);
    lm->addWidget(b_InverterSelecao);
    lm->addStretch();
    raiz->insertWidget(2, pnlAtivo);
    raiz->insertWidget(3, pnlMultiplasSelecao);

    DBGrid1->setVisible(false);
    cxGrid1 = component<DBGrid>(this, "cxGrid1");
    cxGrid1->ReadOnly = false;
    cxGrid1->setDataSource(DataSource1);
    raiz->addWidget(cxGrid1, 1);
    for (int i = 0; i < kColunas; ++i) {
        TColumn& c = cxGrid1->addColumn({});
        c.Visible = false;
        c.ReadOnly = i != 0;
    }
    cxGrid1->Columns()[1].Width = 50;
    cxGrid1->columnsChanged();
    setPopupMenu(cxGrid1, PopupMenu1);

    cxGrid1->OnTitleClick = [this](const TColumn& c) {
        if (!c.FieldName.empty()) OrdenaTitulo(c.FieldName);
    };
    cxGrid1->OnDblClick = [this] {
        if (parametrosPesquisa.utilizaMultiplasSelecao && Query.Active() && !Query.IsEmpty()) {
            Query.Edit();
            Query.FieldByName("SEL").AsInteger(1);
            Query.Post();
        }
        B_OK->Click();
    };
    cxGrid1->OnRowColor = [this](int row, QColor& bg, QColor& text) {
        if (row == Query.currentRow()) {
            bg = QColor(10, 36, 106);
            text = Qt::white;
            return;
        }
        bool ativo = pnlAtivo->isHidden() || cxGrid1->rowValue(row, parametrosPesquisa.nomeCampoAtivo).asString() == "1";
        text = ativo ? QColor(Qt::black) : QColor(Qt::red);
    };
    chkAtivos->OnClick = [this] {
        if (!mudandoCaixas_) ExecutaPesquisa(true);
    };
    chkInativos->OnClick = [this] {
        if (!mudandoCaixas_) ExecutaPesquisa(true);
    };
    b_SelecionarTodos->OnClick = [this] { MarcaTodos(1); };
    b_DesmarcarTodos->OnClick = [this] { MarcaTodos(0); };
    b_InverterSelecao->OnClick = [this] { MarcaTodos(-1); };
    OnShow = [this] { FormShowReport(); };

    LimpaParametros();
    ui::LangDispatcher::instance().registerClass(
        "TF_PesquisaGlobal5Report",
        {{"chkAtivos", "text", {"Ativos", "Activos", "Active"}},
         {"chkInativos", "text", {"Inativos", "Inactivos", "Inactive"}},
         {"B_OK", "Caption", {"&OK", "&OK", "&OK"}},
         {"B_Cancela", "Caption", {"&Cancela", "&Cancela", "&Cancel"}},
         {"B_Localiza", "Caption", {"&Localizar", "&Localizar", "&Find"}}});
    ui::LangDispatcher::instance().attach(this, "TF_PesquisaGlobal5Report");
    DoCreate();
}

TF_PesquisaGlobal5Report::~TF_PesquisaGlobal5Report() {
    cxGrid1->setDataSource(nullptr);
    DBGrid1->setDataSource(nullptr);
    Query.Close();
}

void TF_PesquisaGlobal5Report::LimpaParametros() { parametrosPesquisa = TParametrosPesquisa{}; }

void TF_PesquisaGlobal5Report::MontaConsulta() {
    Query.Close();
    ClausulaSQL::MontaLayout(Query.SQL, "SELECT T.*  FROM (", parametrosPesquisa.Sql, ") T ");
}

void TF_PesquisaGlobal5Report::LigaGrade() {
    const bool multi = parametrosPesquisa.utilizaMultiplasSelecao;
    auto& cols = cxGrid1->Columns();
    for (auto& c : cols) {
        c.FieldName.clear();
        c.Visible = false;
    }
    std::vector<std::string> nomes = Query.fieldNames();
    posicaoAtivo_ = posicaoSel_ = -1;
    for (int i = 0; i < int(nomes.size()); ++i) {
        int coluna = multi ? i : i + 1;
        if (coluna <= 9) {
            cols[size_t(coluna)].FieldName = nomes[size_t(i)];
            cols[size_t(coluna)].Visible = true;
        }
        if (!parametrosPesquisa.nomeCampoAtivo.empty() && upper(nomes[size_t(i)]) == parametrosPesquisa.nomeCampoAtivo)
            posicaoAtivo_ = i;
        if (multi && upper(nomes[size_t(i)]) == "SEL") posicaoSel_ = i;
    }
    cols[10].FieldName = pnlAtivo->isHidden() ? std::string() : parametrosPesquisa.nomeCampoAtivo;
    cols[10].Visible = false;
    if (multi) cols[0].Title = " ";  // no caption over the ticks
    else cols[0].Visible = false;

    // The field list without the status field; columns from its size on are hidden.
    for (int i = ComboBox1->count() - 1; i >= 0 && posicaoAtivo_ >= 0; --i)
        if (upper(ComboBox1->itemText(i).toStdString()) == parametrosPesquisa.nomeCampoAtivo) ComboBox1->removeItem(i);
    int restantes = ComboBox1->count();
    for (int c = multi ? restantes : restantes + 1; c <= 9; ++c)
        if (c >= 0) cols[size_t(c)].Visible = false;
    cxGrid1->columnsChanged();
    if (restantes > 3) {
        cxGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        cxGrid1->resizeColumnsToContents();
    } else {
        cxGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    }
    // Then SEL leaves the list too.
    if (multi)
        for (int i = ComboBox1->count() - 1; i >= 0; --i)
            if (upper(ComboBox1->itemText(i).toStdString()) == "SEL") ComboBox1->removeItem(i);
}

std::unique_ptr<QStringList> TF_PesquisaGlobal5Report::Open() {
    std::unique_ptr<QStringList> resultado;
    try {
        TParametrosPesquisa& p = parametrosPesquisa;
        const bool multi = p.utilizaMultiplasSelecao;
        pnlMultiplasSelecao->setVisible(multi);
        if (p.nomeCampoAtivo.empty() && upper(p.Sql).find("ATIVO") != std::string::npos) p.nomeCampoAtivo = "ATIVO";
        pnlAtivo->setVisible(!p.nomeCampoAtivo.empty());

        MontaConsulta();
        Query.Open();
        PreparaPainel(1, 1, pgWordSearch);  // panel and field list; the selection comes below
        LigaGrade();
        ComboBox1->setItemIndex(asInt(p.DefaultField, 2) - 1 < ComboBox1->count() ? asInt(p.DefaultField, 2) - 1 : -1);
        int op = asInt(p.DefaultOperator, 3);
        ComboBox2->setItemIndex(op - 1 < ComboBox2->count() ? op - 1 : -1);

        if (ShowModal() == ui::mrOk) {
            int rf = asInt(p.ResultField, 1);
            resultado = std::make_unique<QStringList>();
            if (Query.Active() && !Query.IsEmpty()) {
                if (multi) {
                    Query.First();
                    if (Query.RecordCount() == 1) {
                        *resultado << QString::fromStdString(Query.Fields(rf).AsString());
                    } else {
                        for (Query.First(); !Query.Eof(); Query.Next())
                            if (Query.FieldByName("SEL").AsString() == "1")
                                *resultado << QString::fromStdString(Query.Fields(rf).AsString());
                    }
                } else {
                    *resultado << QString::fromStdString(Query.Fields(rf - 1).AsString());
                }
            }
        }
        LimpaParametros();
        Query.Close();
    } catch (const std::exception&) {
        // A statement that cannot open gives no list and no message.
        LimpaParametros();
        Query.Close();
        resultado.reset();
    }
    return resultado;
}

void TF_PesquisaGlobal5Report::FormShowReport() {
    Word_Search->setFocus();
    Word_Search->selectAll();
    mudandoCaixas_ = true;
    chkAtivos->setChecked(true);
    chkInativos->setChecked(false);
    mudandoCaixas_ = false;
    ExecutaPesquisa(false);
}

void TF_PesquisaGlobal5Report::ExecutaPesquisa(bool pelaPessoa) {
    const bool comSituacao = !pnlAtivo->isHidden();
    if (comSituacao && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        ui::Messages::MessageBox(kMsgSituacao, ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONINFORMATION);
        return;
    }
    {
        ui::HourGlass cursor;
        MontaConsulta();
        std::vector<std::string> where{ClausulaSQL::LinhaWhere(ComboBox1->Text(), CaixaEscolhida(), ComboBox2->Text(),
                                                               Word_Search->Text())};
        // The status condition goes with the search condition, so a later title sort keeps it.
        if (comSituacao) {
            const std::string campo = ClausulaSQL::Identificador(parametrosPesquisa.nomeCampoAtivo);
            if (chkAtivos->isChecked() && !chkInativos->isChecked()) where.push_back("AND " + campo + " = 1");
            else if (chkInativos->isChecked() && !chkAtivos->isChecked()) where.push_back("AND " + campo + " = 0");
            else where.push_back("");
        }
        ClausulaSQL::TrocaWhere(Query.SQL, where);
        Reabre();
        cxGrid1->columnsChanged();
    }
    if (pelaPessoa) ConfirmaSeUnico();
}

void TF_PesquisaGlobal5Report::MarcaTodos(int modo) {
    if (!Query.Active() || Query.IsEmpty()) return;
    db::Bookmark marca = Query.GetBookmark();
    db::DisableControlsScope pausa(Query);
    for (Query.First(); !Query.Eof(); Query.Next()) {
        db::Field& sel = Query.FieldByName("SEL");
        int novo = modo >= 0 ? modo : (sel.AsString() == "1" ? 0 : 1);
        Query.Edit();
        sel.AsInteger(novo);
        Query.Post();
    }
    Query.GotoBookmark(marca);
}

TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;
