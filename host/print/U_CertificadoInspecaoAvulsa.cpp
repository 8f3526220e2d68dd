/*
 * Runs the window where a clerk builds a certificate by hand, and the functions that feed and
 * print it. The shared state is the table MERIX_VEN.TEMP_CERTIFICADO_AVULSA: dialog items, lines
 * of text and order items become rows there, and the grid shows them through Q_Certificado_Avulsa.
 * The buttons change the table with direct SQL, so each change is followed by a reopening of that
 * query. For a print, ImprimeCertificadoAvulso refills the table, opens the item and company
 * queries, opens the RDprint1 job and only then calls the export, which gets the window itself.
 */
#include "host/print/U_CertificadoInspecaoAvulsa.h"

#include <QString>

#include <sstream>
#include <stdexcept>

#include "host/print/PesquisaHost.h"
#include "host/print/ParametrosImpressao.h"
#include "host/print/U_CertificadoInspecaoAvulsaProduto.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"
#include "ui_U_CertificadoInspecaoAvulsa.h"

namespace {

// The typed items, one line per product, description, weight, volume and nature.
const char* const kItens =
    "SELECT T.SEQUENCIAL_PRODUTO,\n"
    "       DECODE(C.DESCRICAO, NULL, NVL(P.DESCRICAO_CERTIFICADO, NVL(P.DESCRICAO_FATURAMENTO, P.DESCRICAO)),\n"
    "              C.DESCRICAO) DESCRICAO,\n"
    "       T.PESO, T.VOLUME, T.NATUREZA\n"
    "  FROM MERIX_VEN.TEMP_CERTIFICADO_AVULSA T, MERIX_VEN.PRODUTO P, MERIX_VEN.COMPOSICAO_CERTIFICADO C\n"
    " WHERE P.SEQUENCIAL_PRODUTO = T.SEQUENCIAL_PRODUTO\n"
    "   AND C.SEQUENCIAL_PRODUTO(+) = T.SEQUENCIAL_PRODUTO\n"
    " GROUP BY T.SEQUENCIAL_PRODUTO, C.DESCRICAO, P.DESCRICAO_CERTIFICADO, P.DESCRICAO_FATURAMENTO, P.DESCRICAO,\n"
    "          T.PESO, T.VOLUME, T.NATUREZA";

// Trims white space at both ends by way of QString, so text of nothing but blanks comes back
// empty; LeItensAvulsos relies on that to skip blank lines.
std::string Apara(const std::string& s) {
    return QString::fromStdString(s).trimmed().toStdString();
}

}  // namespace

TF_CertificadoInspecaoAvulsa::TF_CertificadoInspecaoAvulsa(std::shared_ptr<db::Connection> conexao, QWidget* parent)
    : ui::TForm(parent, "F_CertificadoInspecaoAvulsa") {
    setCaption("Certificado Inspeção Avulsa");
    // The connection is moved into Data_Base, so from here on it is reached through Data_Base; the
    // dialogs opened later share it through connectionPtr().
    Data_Base.attach(std::move(conexao));
    // Each query gets its name and its database here, before its SQL is set below and before
    // anything opens it.
    for (auto [q, nome] : {std::pair{&Q_Certificado_Avulsa, "Q_Certificado_Avulsa"}, std::pair{&Q_Empresa, "Q_Empresa"},
                           std::pair{&Q_Cliente, "Q_Cliente"}, std::pair{&Q_Parametro_Impressao, "Q_Parametro_Impressao"}}) {
        q->Name = nome;
        q->DatabaseObject = &Data_Base;
    }
    RDprint1.setParent(this);
    // The design page: 44 lines of 136 columns. ImprimeCertificadoAvulso sets the same four values
    // again before each job, so a change here has to be made there too.
    RDprint1.TamanhoQteLinhas = 44;
    RDprint1.TamanhoQteColunas = 136;
    RDprint1.TamanhoQteLPP = print::Seis;
    RDprint1.FonteTamanhoPadrao = print::S17cpp;

    // The window is laid out in U_CertificadoInspecaoAvulsa.ui; defaults and behaviour follow here.
    Ui::TF_CertificadoInspecaoAvulsa_Tela tela;
    // setupUi creates the widgets as children of this form. The local object only carries the
    // pointers, which are copied into the members before it goes out of scope; nothing below may
    // touch a control before this call.
    tela.setupUi(this);
    Edit1 = tela.Edit1;
    Edit2 = tela.Edit2;
    Edit3 = tela.Edit3;
    Edit4 = tela.Edit4;
    Edit5 = tela.Edit5;
    Edit6 = tela.Edit6;
    Edit7 = tela.Edit7;
    Edit8 = tela.Edit8;
    Edit9 = tela.Edit9;
    Edit10 = tela.Edit10;
    Edit11 = tela.Edit11;
    Edit12 = tela.Edit12;
    Edit13 = tela.Edit13;
    Edit14 = tela.Edit14;
    Edit15 = tela.Edit15;
    Memo1 = tela.Memo1;
    VuzuzeRadioGroup1 = tela.VuzuzeRadioGroup1;
    B_Adiciona = tela.B_Adiciona;
    B_Altera = tela.B_Altera;
    B_Exclui = tela.B_Exclui;
    B_Visualiza = tela.B_Visualiza;
    B_Imprime = tela.B_Imprime;
    B_PesquisaCliente = tela.B_PesquisaCliente;
    DBGrid1 = tela.DBGrid1;
    const std::pair<ui::TEdit*, const char*> padroes[] = {
        {Edit1, "ULMERAT"}, {Edit3, "PLACA: "}, {Edit5, "00:00:00"}, {Edit7, "03"}, {Edit9, "1"}, {Edit10, "0"},
        {Edit11, "GRAUS"},
        // The client plant's texts the form carries by default.
        {Edit12, "DOURADOS - MS"}, {Edit13, "FRIGORIFICO CROVANE LTDA"}, {Edit14, "S.I.F. 3120"},
        {Edit15, "FRIGORIFICO CROVANE LTDA"}};
    // Memo1 is not in this list, so the observation is the one typed text that keeps its lower
    // case.
    for (ui::TEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10, Edit11, Edit12, Edit13,
                         Edit14, Edit15})
        e->setCharCase(ui::TEditCharCase::ecUpperCase);
    for (auto [e, texto] : padroes) e->setText(texto);
    VuzuzeRadioGroup1->setItems({"Guia de Trânsito", "Certificado Sanitário", "Certificado Adicional"});
    VuzuzeRadioGroup1->setItemIndex(1);
    // One handler serves both buttons. The capture is written visualiza = visualiza because a
    // structured binding cannot be captured by its bare name in C++17. OnImprime is looked up at
    // the click, so it may be assigned after construction; while it is empty the buttons do
    // nothing.
    for (auto [b, visualiza] : {std::pair{B_Visualiza, true}, std::pair{B_Imprime, false}})
        QObject::connect(b, &QPushButton::clicked, this, [this, visualiza = visualiza] {
            ui::dispatch([this, visualiza] {
                if (OnImprime) OnImprime(visualiza);
            }, this);
        });
    // The consignee: the search button, or a client's code typed in Edit2 and Enter (or leaving
    // the edit).
    QObject::connect(B_PesquisaCliente, &QPushButton::clicked, this, [this] {
        ui::dispatch([this] { PesquisaCliente(); }, this);
    });
    // Only text that is a whole number counts as a code: "1052" is looked up, while "MERCADO 7"
    // stays as a consignee typed by hand. Once EscolheCliente has put the name in Edit2, leaving
    // the edit again finds no number there and starts no second search.
    QObject::connect(Edit2, &QLineEdit::editingFinished, this, [this] {
        bool codigo = false;
        const long long cliente = QString::fromStdString(Edit2->Text()).trimmed().toLongLong(&codigo);
        if (codigo) ui::dispatch([this, cliente] { EscolheCliente(cliente); }, this);
    });
    // The items through the item dialog; "Exclui" drops the grid's current one.
    QObject::connect(B_Adiciona, &QPushButton::clicked, this, [this] {
        ui::dispatch([this] {
            TF_CertificadoInspecaoAvulsaProduto d(this, Data_Base.connectionPtr());
            if (d.ShowModal() != ui::mrOk) return;
            // Item() has already told the clerk about unreadable input when it gives nullopt, so
            // here that case just leaves the list as it was.
            if (auto item = d.Item()) host::AdicionaItemAvulso(*this, *item);
        }, this);
    });
    QObject::connect(B_Altera, &QPushButton::clicked, this, [this] {
        ui::dispatch([this] {
            if (!Q_Certificado_Avulsa.Active() || Q_Certificado_Avulsa.IsEmpty()) return;
            const std::string produto = Q_Certificado_Avulsa.FieldByName("SEQUENCIAL_PRODUTO").AsString();
            // The grid's query has the product's SEQUENCIAL_PRODUTO but not the code the dialog
            // shows. The items are therefore read again from the table with their codes, and the
            // one whose sequencialProduto matches the grid's current row fills the dialog.
            const auto itens = host::ItensDigitados(*this);
            TF_CertificadoInspecaoAvulsaProduto d(this, Data_Base.connectionPtr());
            for (const auto& i : itens)
                if (std::to_string(i.sequencialProduto) == produto) d.setItem(i);
            if (d.ShowModal() != ui::mrOk) return;
            auto item = d.Item();
            if (!item) return;
            // Changing an item is a delete followed by an insert, because the clerk may have
            // picked another product in the dialog. The delete goes by the product still current
            // in the grid, not by the new code, and comes only after the dialog was confirmed and
            // its edits were read.
            db::ParamList p;
            p.add("produto", db::Value(Q_Certificado_Avulsa.FieldByName("SEQUENCIAL_PRODUTO").AsFloat()));
            Data_Base.connection().exec("DELETE FROM MERIX_VEN.TEMP_CERTIFICADO_AVULSA WHERE SEQUENCIAL_PRODUTO = :produto", &p);
            host::AdicionaItemAvulso(*this, *item);
        }, this);
    });
    QObject::connect(B_Exclui, &QPushButton::clicked, this, [this] {
        ui::dispatch([this] {
            if (!Q_Certificado_Avulsa.Active() || Q_Certificado_Avulsa.IsEmpty()) return;
            db::ParamList p;
            // The key is the product, so the delete takes out whatever rows the table holds for
            // it, not just one line of the grid.
            p.add("produto", db::Value(Q_Certificado_Avulsa.FieldByName("SEQUENCIAL_PRODUTO").AsFloat()));
            Data_Base.connection().exec("DELETE FROM MERIX_VEN.TEMP_CERTIFICADO_AVULSA WHERE SEQUENCIAL_PRODUTO = :produto", &p);
            // The delete went straight to the table, past the query, so the grid would go on
            // showing the row without this.
            AtualizaItens();
        }, this);
    });

    // The description is the first one filled in: the composition's, then the product's
    // certificate, invoicing and plain descriptions. With no composition row and no certificate
    // text, a product invoiced as "PICANHA" shows "PICANHA". The (+) keeps products without a
    // composition in the list, and the GROUP BY stops several composition rows with one
    // description from repeating an item.
    Q_Certificado_Avulsa.SQL.setText(kItens);
    Q_Certificado_Avulsa.CachedUpdates = true;
    UpdateSQL1.Name = "UpdateSQL1";
    // These statements serve edits made through the query itself. In the two below, the OLD_
    // parameter is the product before the edit, so the row is still found when the edit changes
    // SEQUENCIAL_PRODUTO.
    UpdateSQL1.InsertSQL.setText(
        "INSERT INTO MERIX_VEN.TEMP_CERTIFICADO_AVULSA (SEQUENCIAL_PRODUTO, PESO, VOLUME, NATUREZA)\n"
        "VALUES (:SEQUENCIAL_PRODUTO, :PESO, :VOLUME, :NATUREZA)");
    UpdateSQL1.ModifySQL.setText(
        "UPDATE MERIX_VEN.TEMP_CERTIFICADO_AVULSA SET SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO, PESO = :PESO,\n"
        "       VOLUME = :VOLUME, NATUREZA = :NATUREZA WHERE SEQUENCIAL_PRODUTO = :OLD_SEQUENCIAL_PRODUTO");
    UpdateSQL1.DeleteSQL.setText(
        "DELETE FROM MERIX_VEN.TEMP_CERTIFICADO_AVULSA WHERE SEQUENCIAL_PRODUTO = :OLD_SEQUENCIAL_PRODUTO");
    Q_Certificado_Avulsa.UpdateObject = &UpdateSQL1;
    DS_Certificado_Avulsa = new ui::TDataSource("DS_Certificado_Avulsa", this, &Q_Certificado_Avulsa);
    DBGrid1->setDataSource(DS_Certificado_Avulsa);
    // SEQUENCIAL_PRODUTO gets no column, yet it must stay in the query: the change and delete
    // buttons read it from the current row.
    DBGrid1->addColumn("DESCRICAO", "Descrição");
    DBGrid1->addColumn("PESO", "Peso");
    DBGrid1->addColumn("VOLUME", "Volume");
    DBGrid1->addColumn("NATUREZA", "Natureza");

    // chave 1: the company's own data; 2: the fixed texts of the client's plant.
    Q_Empresa.SQL.setText(
        "SELECT E.CODIGO_EMPRESA, E.RAZAO_SOCIAL, E.CIDADE, E.UF, E.CIDADE || ' - ' || E.UF DESCRICAO_CIDADE,\n"
        "       DECODE(:chave, 2, 'FRIGORIFICO CROVANE LTDA', E.RAZAO_SOCIAL) REMETENTE,\n"
        "       DECODE(:chave, 2, 'DOURADOS - MS', E.CIDADE || ' - ' || E.UF) PONTO_EMBARQUE,\n"
        "       DECODE(:chave, 2, 'CROVANE', E.NOME_FANTASIA) MARCA,\n"
        "       DECODE(:chave, 2, 'S.I.F. 3120', E.ESTABELECIMENTO_ORIGEM) ESTABELECIMENTO_ORIGEM,\n"
        "       DECODE(:chave, 2, 'FRIGORIFICO CROVANE LTDA', E.RAZAO_SOCIAL) EMBARCADOR,\n"
        "       'PLACA: ' MEIO_TRANSPORTE, '00:00:00' HORA_LACRE, '03' VIAS, '1' SERIE\n"
        "  FROM MERIX_FIS.EMPRESA E\n"
        " WHERE E.CODIGO_EMPRESA = :codigo_empresa");
    Q_Cliente.SQL.setText(
        "SELECT C.RAZAO_SOCIAL, C.CIDADE, C.UF FROM MERIX_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = :codigo_cliente");
    // The NVLs cover a company that has a parameter row with empty columns: series 1, 0 degrees, 3
    // copies. A company with no row at all is handled in AplicaParametrosImpressao.
    Q_Parametro_Impressao.SQL.setText(
        "SELECT NVL(SERIE_CERTIFICADO, 1) SERIE, NVL(GRAUS_CERTIFICADO, 0) GRAUS, NVL(VIAS_CERTIFICADO, 3) VIAS\n"
        "  FROM MERIX_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    // Last on purpose: by now the controls, their handlers and the queries' SQL are all in place.
    DoCreate();
}

// RDprint1 is a member held by value, so the parent link made in the constructor is undone before
// the members and then the form's base are destroyed.
TF_CertificadoInspecaoAvulsa::~TF_CertificadoInspecaoAvulsa() { RDprint1.setParent(nullptr); }

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. Edit1 is not in it, and Memo1 is, although Edit() does not find Memo1: code that
// walks these names must treat the memo separately.
const std::vector<std::string>& TF_CertificadoInspecaoAvulsa::Campos() {
    static const std::vector<std::string> nomes = {"Edit2",  "Edit3",  "Edit4",  "Edit5",  "Edit6",
                                                   "Edit7",  "Edit8",  "Edit9",  "Edit10", "Edit11",
                                                   "Edit12", "Edit13", "Edit14", "Edit15", "Memo1"};
    return nomes;
}

// Matches the Qt object names, which come from the .ui layout. Renaming a control there makes this
// return nullptr for the old name, and Campos() has to follow.
ui::TEdit* TF_CertificadoInspecaoAvulsa::Edit(const std::string& nome) {
    ui::TEdit* const edits[] = {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8,
                                Edit9, Edit10, Edit11, Edit12, Edit13, Edit14, Edit15};
    for (ui::TEdit* e : edits)
        if (e->objectName().toStdString() == nome) return e;
    return nullptr;
}

bool TF_CertificadoInspecaoAvulsa::EscolheCliente(long long codigo) {
    // Closed first so that the new code takes effect at Open; both ways out close the query again.
    Q_Cliente.Close();
    Q_Cliente.ParamByName("codigo_cliente").AsVariant(db::Value(codigo));
    Q_Cliente.Open();
    if (Q_Cliente.Eof()) {
        Q_Cliente.Close();
        ui::Messages::MessageBox("Cliente " + std::to_string(codigo) + " não cadastrado.", "Certificado Inspeção Avulsa",
                                 ui::MB_OK | ui::MB_ICONWARNING);
        return false;
    }
    // The name replaces the code that was typed, and the destination becomes, for example, "CUIABA
    // - MT". Setting text from code does not raise editingFinished, so this does not call the
    // handler of Edit2 again.
    Edit2->setText(Q_Cliente.FieldByName("RAZAO_SOCIAL").AsString());
    Edit4->setText(Q_Cliente.FieldByName("CIDADE").AsString() + " - " + Q_Cliente.FieldByName("UF").AsString());
    Q_Cliente.Close();
    return true;
}

void TF_CertificadoInspecaoAvulsa::PesquisaCliente() {
    // By a part of the name or the start of the code.
    TF_PesquisaHost pesquisa(Data_Base.connectionPtr(), "Pesquisa de Clientes",
                             "SELECT C.CODIGO_CLIENTE, C.RAZAO_SOCIAL, C.CIDADE || ' - ' || C.UF CIDADE\n"
                             "  FROM MERIX_FIN.CLIENTE C\n"
                             " WHERE UPPER(C.RAZAO_SOCIAL) LIKE '%' || :TEXTO || '%'\n"
                             "    OR TO_CHAR(C.CODIGO_CLIENTE) LIKE :TEXTO || '%'\n"
                             " ORDER BY C.RAZAO_SOCIAL",
                             {{"CODIGO_CLIENTE", "Código"}, {"RAZAO_SOCIAL", "Cliente"}, {"CIDADE", "Cidade"}}, this);
    const db::Value cliente = pesquisa.Abre();
    // A null value means that no client was chosen, and the edits stay as they are. The search
    // gives back only the code; EscolheCliente reads the name and city again.
    if (!cliente.isNull()) EscolheCliente(cliente.asInt());
}

// Overwrites what the three edits hold, so anything typed there before the call is lost when the
// company has parameters. The copies are padded to two digits: 3 becomes "03" and 12 stays "12".
void TF_CertificadoInspecaoAvulsa::AplicaParametrosImpressao(long long empresa) {
    host::ParametrosImpressao p;
    if (!host::LeParametrosImpressao(Q_Parametro_Impressao, empresa, p)) return;
    Edit9->setText(p.serie);
    Edit10->setText(p.graus);
    // Copies as the form prints them, in two digits.
    Edit7->setText(QString("%1").arg(p.vias, 2, 10, QChar('0')).toStdString());
}

void TF_CertificadoInspecaoAvulsa::AtualizaItens() {
    // Closing and opening runs the SELECT again; an open query does not notice rows written by
    // direct SQL.
    Q_Certificado_Avulsa.Close();
    Q_Certificado_Avulsa.Open();
}

namespace host {

// Reads the table directly instead of walking Q_Certificado_Avulsa, so the grid's current row does
// not move and the product code, which that query lacks, comes along.
std::vector<ItemAvulso> ItensDigitados(TF_CertificadoInspecaoAvulsa& janela) {
    std::vector<ItemAvulso> itens;
    auto cur = janela.Data_Base.connection().execute(
        "SELECT P.CODIGO_PRODUTO, T.PESO, T.VOLUME, T.NATUREZA, T.SEQUENCIAL_PRODUTO\n"
        "  FROM MERIX_VEN.TEMP_CERTIFICADO_AVULSA T, MERIX_VEN.PRODUTO P\n"
        " WHERE P.SEQUENCIAL_PRODUTO = T.SEQUENCIAL_PRODUTO");
    while (cur->next()) {
        // Filled by position, so the order of the SELECT's columns matters. Oracle stores an empty
        // string as null, which is why a null nature is turned back into an empty one.
        ItemAvulso i{cur->value(0).asInt(), cur->value(1).asFloat(), cur->value(2).asFloat(),
                     cur->value(3).isNull() ? std::string() : cur->value(3).asString()};
        i.sequencialProduto = cur->value(4).asInt();
        itens.push_back(i);
    }
    return itens;
}

namespace {

// The table is keyed by SEQUENCIAL_PRODUTO while people type CODIGO_PRODUTO, so the code is
// translated first. An unknown code throws before the INSERT, and nothing is written for that
// item.
void InsereItem(db::Connection& c, const ItemAvulso& item) {
    db::ParamList p;
    p.add("codigo", db::Value(item.codigoProduto));
    auto cur = c.execute("SELECT SEQUENCIAL_PRODUTO FROM MERIX_VEN.PRODUTO WHERE CODIGO_PRODUTO = :codigo", &p);
    if (!cur->next()) throw std::invalid_argument("no product with the code " + std::to_string(item.codigoProduto));
    db::ParamList i;
    i.add("produto", cur->value(0));
    i.add("peso", db::Value(item.peso));
    i.add("volume", db::Value(item.volume));
    i.add("natureza", db::Value(item.natureza));
    c.exec("INSERT INTO MERIX_VEN.TEMP_CERTIFICADO_AVULSA (SEQUENCIAL_PRODUTO, PESO, VOLUME, NATUREZA) "
           "VALUES (:produto, :peso, :volume, :natureza)",
           &i);
}

}  // namespace

void AdicionaItemAvulso(TF_CertificadoInspecaoAvulsa& janela, const ItemAvulso& item) {
    InsereItem(janela.Data_Base.connection(), item);
    // Reached only when the insert succeeded; after an unknown product code the grid keeps its
    // current rows.
    janela.AtualizaItens();
}

// All or nothing: the first unreadable line throws, and the items read before it are dropped with
// it. Whether a product exists is not checked here but when the item is inserted.
std::vector<ItemAvulso> LeItensAvulsos(const std::string& texto) {
    std::vector<ItemAvulso> itens;
    std::istringstream in(texto);
    std::string linha;
    int numero = 0;
    auto numeroDe = [](std::string t, double& v) {
        t = Apara(t);
        for (char& c : t)
            if (c == ',') c = '.';
        bool ok = false;
        v = QString::fromStdString(t).toDouble(&ok);
        return ok;
    };
    while (std::getline(in, linha)) {
        // Blank lines are counted too, so the number in the error message is the line's place in
        // the text.
        ++numero;
        // getline cuts at the line feed only, so text with Windows line ends leaves a carriage
        // return behind.
        if (!linha.empty() && linha.back() == '\r') linha.pop_back();
        if (Apara(linha).empty()) continue;
        const QStringList partes = QString::fromStdString(linha).split(';');
        ItemAvulso item{};
        // Empty parts count: "105;2,5;1;" has four parts and gives an empty nature, while
        // "105;2,5;1" has three and is refused, as is a nature with a semicolon in it.
        bool ok = partes.size() == 4;
        if (ok) {
            item.codigoProduto = partes[0].trimmed().toLongLong(&ok);
        }
        // ok has to stand first: it stops the evaluation before partes[1] and partes[2] are
        // touched on a line with too few parts.
        ok = ok && numeroDe(partes[1].toStdString(), item.peso) && numeroDe(partes[2].toStdString(), item.volume);
        if (ok) item.natureza = partes[3].trimmed().toStdString();
        if (!ok)
            throw std::invalid_argument("item line " + std::to_string(numero) + " is not \"code; weight; volume; nature\": " +
                                        linha);
        itens.push_back(item);
    }
    return itens;
}

// Sums run within one order: two invoices of it with 100 and 50 of a product give one item of 150.
// The same product in a second order gives a second item, as the results are simply appended. An
// order with no matching invoice adds nothing.
std::vector<ItemAvulso> ItensDosPedidos(db::Connection& c, const std::vector<long long>& pedidos) {
    std::vector<ItemAvulso> itens;
    for (long long pedido : pedidos) {
        db::ParamList p;
        p.add("pedido", db::Value(pedido));
        auto cur = c.execute(
            "SELECT PR.CODIGO_PRODUTO, SUM(I.PESO_LIQUIDO), SUM(I.QUANTIDADE), MAX(PR.ESPECIE_VOLUME)\n"
            "  FROM MERIX_MAT.NOTA_SAIDA N, MERIX_MAT.ITEM_NOTA_SAIDA I, MERIX_VEN.PRODUTO PR\n"
            " WHERE N.SEQUENCIAL_PEDIDO = :pedido AND N.SITUACAO IN ('G', 'I')\n"
            "   AND I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
            " GROUP BY PR.CODIGO_PRODUTO ORDER BY PR.CODIGO_PRODUTO",
            &p);
        while (cur->next())
            itens.push_back({cur->value(0).asInt(), cur->value(1).asFloat(), cur->value(2).asFloat(),
                             cur->value(3).isNull() ? std::string() : cur->value(3).asString()});
    }
    return itens;
}

void PreparaCertificadoAvulso(TF_CertificadoInspecaoAvulsa& janela, long long empresa,
                              const std::vector<ItemAvulso>& itens) {
    // The table is emptied first, so items typed earlier in the window do not survive this call;
    // whoever wants them printed must pass them in itens.
    janela.Data_Base.connection().exec("DELETE FROM MERIX_VEN.TEMP_CERTIFICADO_AVULSA");
    for (const ItemAvulso& item : itens) InsereItem(janela.Data_Base.connection(), item);
    // Opened after the inserts so that the query sees the new rows.
    janela.Q_Certificado_Avulsa.Close();
    janela.Q_Certificado_Avulsa.Open();
    janela.Q_Empresa.Close();
    janela.Q_Empresa.ParamByName("codigo_empresa").AsVariant(db::Value(empresa));
    janela.Q_Empresa.ParamByName("chave").AsVariant(db::Value(static_cast<long long>(1)));
    janela.Q_Empresa.Open();
    // On success the query stays open on the company's row, ready for the export to read.
    if (janela.Q_Empresa.Eof()) throw std::invalid_argument("no company " + std::to_string(empresa));
}

void ImprimeCertificadoAvulso(TF_CertificadoInspecaoAvulsa& janela, long long empresa,
                              const std::vector<ItemAvulso>& itens,
                              const std::function<void(TF_CertificadoInspecaoAvulsa*&)>& exportacao) {
    // Runs before the job is opened, so an unknown product or company throws with no print job to
    // clean up.
    PreparaCertificadoAvulso(janela, empresa, itens);
    print::TRDprint& rd = janela.RDprint1;
    rd.TamanhoQteLinhas = 44;
    rd.TamanhoQteColunas = 136;
    rd.TamanhoQteLPP = print::Seis;
    rd.FonteTamanhoPadrao = print::S17cpp;
    rd.Abrir();
    try {
        // The export takes a reference to a pointer, which needs a named variable. If it assigns
        // another pointer, only this local one changes.
        TF_CertificadoInspecaoAvulsa* variavel = &janela;
        exportacao(variavel);
        rd.Fechar();
    } catch (...) {
        // The job may already be closed when the error arrives, so it is dropped only if still
        // open. The exception then goes on to the caller, who learns that nothing was completed.
        if (rd.Aberto()) rd.Abandona();
        throw;
    }
}

}  // namespace host
