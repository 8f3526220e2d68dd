/*
 * Runs a small modal search: the typed text is bound to the caller's statement, the grid shows the
 * rows, and the confirmed row's result column goes back to the caller. Abre starts it and waits;
 * Pesquisa reruns the statement on each change of the text; the confirm handler stores the value
 * before it closes the window.
 */
#include "host/print/PesquisaHost.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/ui/Messages.h"

TF_PesquisaHost::TF_PesquisaHost(std::shared_ptr<db::Connection> conexao, const QString& titulo, const std::string& sql,
                                 const std::vector<std::pair<std::string, QString>>& colunas, QWidget* parent)
    : ui::TForm(parent, "F_PesquisaHost") {
    setCaption(titulo);
    Data_Base.attach(std::move(conexao));
    Query.Name = "Query";
    Query.DatabaseObject = &Data_Base;
    Query.SQL.setText(sql);
    Word_Search = ui::component<ui::TEdit>(this, "Word_Search");
    Word_Search->setCharCase(ui::TEditCharCase::ecUpperCase);
    DBGrid1 = ui::component<ui::DBGrid>(this, "DBGrid1");
    DataSource1 = new ui::TDataSource("DataSource1", this, &Query);
    DBGrid1->setDataSource(DataSource1);
    for (const auto& [campo, rotulo] : colunas) DBGrid1->addColumn(campo, rotulo);
    // The first column doubles as the result field; with no columns the name stays empty, so a
    // caller has to pass at least one.
    if (!colunas.empty()) campoResultado_ = colunas.front().first;
    B_OK = ui::component<ui::TButton>(this, "B_OK");
    B_OK->setCaption("&OK");
    B_Cancela = ui::component<ui::TButton>(this, "B_Cancela");
    B_Cancela->setCaption("&Cancela");
    B_Cancela->ModalResult = ui::mrCancel;

    auto* raiz = new QVBoxLayout(this);
    auto* busca = new QHBoxLayout;
    auto* rotulo = new ui::TLabel("&Pesquisar:", this);
    rotulo->setBuddy(Word_Search);
    busca->addWidget(rotulo);
    busca->addWidget(Word_Search, 1);
    raiz->addLayout(busca);
    raiz->addWidget(DBGrid1, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(B_OK);
    botoes->addWidget(B_Cancela);
    raiz->addLayout(botoes);
    resize(560, 360);

    // The rows follow the text as it is typed; OK, Enter in the grid or a double click confirm.
    QObject::connect(Word_Search, &QLineEdit::textChanged, this, [this] { Pesquisa(); });
    // Shared by the OK button and the grid's double click. Without a current row it warns and
    // leaves the window open, so mrOk always comes with a value read from a row.
    auto confirma = [this] {
        if (!Query.Active() || Query.IsEmpty()) {
            ui::Messages::MessageBox("Nenhum registro escolhido.", "Pesquisa", ui::MB_OK | ui::MB_ICONWARNING);
            return;
        }
        // The value is copied before the modal result is set, because Abre returns it as soon as
        // ShowModal ends.
        resultado_ = Query.FieldByName(campoResultado_).AsVariant();
        setModalResult(ui::mrOk);
    };
    QObject::connect(B_OK, &QPushButton::clicked, this, confirma);
    DBGrid1->OnDblClick = confirma;
    DoCreate();
}

void TF_PesquisaHost::Pesquisa() {
    Query.Close();
    Query.ParamByName("TEXTO").AsVariant(db::Value(Word_Search->Text()));
    Query.Open();
}

// Clears the result of an earlier search first, so that one window can be opened repeatedly.
db::Value TF_PesquisaHost::Abre(const std::string& texto) {
    resultado_ = db::Value();
    Word_Search->setText(texto);
    // setText signals a change only when the text differs, so an empty start text on a fresh
    // window would open no rows without this call.
    Pesquisa();
    if (ShowModal() != ui::mrOk) return db::Value();
    return resultado_;
}
