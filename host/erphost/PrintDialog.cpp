/*
 * Lets the clerk choose invoices, for duplicates and bank slips also their titles, and a
 * destination, then prints them as one job. The listing functions read database rows; the dialog
 * keeps a row's key in the user data of its first cell and reads the selection back from there.
 * Imprimir checks the fields and fills a PrintJobRequest, which runPrintJob turns into the options
 * runPrintCommand takes from the command line. The invoices are listed before and after the run,
 * and the difference tells which form number an invoice got.
 */
#include "host/erphost/PrintDialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QFont>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>

#include <map>
#include <QVBoxLayout>

#include <charconv>
#include <cmath>
#include <iostream>
#include <set>
#include <sstream>

#include "host/erphost/FormulariosEmpresa.h"
#include "host/erphost/Keyboard.h"
#include "host/erphost/MenuTable.h"
#include "host/erphost/Print.h"
#include "host/erphost/SystemErrors.h"
#include "host/print/U_Nota_Faturada.h"
#include "platform/db/Value.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

namespace host {

namespace {

// The largest first form number the print routine takes.
constexpr long long kMaxFormNumber = 999'999'999'999LL;

// Drops the time of day: a value of 45000.75 gives the same date as 45000.
QDate toQDate(double days) {
    int y, m, d, hh, mm, ss, ms;
    db::decodeDateTime(days, y, m, d, hh, mm, ss, ms);
    return QDate(y, m, d);
}

// The way back from toQDate, giving a whole number of days, that is midnight at the start of the
// date.
double toDays(const QDate& d) { return db::encodeDate(d.year(), d.month(), d.day()); }

// Brazilian notation with two decimals whatever the machine's locale is: 1234.5 reads "1.234,50".
QString money(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

// Which column holds what.
enum Coluna { ColNota, ColEmissao, ColCliente, ColValor, ColImpressa, ColCount };

// Runs `fn` with everything written to std::cout and std::cerr kept, then passes it on to the
// streams as well, so the terminal still sees it and the dialog can show the last complaint.
template <class Fn>
int capturing(Fn&& fn, std::string& errors) {
    // The buffers are local, so both streams must have their old buffers back before this function
    // is left, by return or by exception. Otherwise std::cout and std::cerr would go on writing to
    // destroyed objects.
    std::ostringstream out, err;
    std::streambuf* oldOut = std::cout.rdbuf(out.rdbuf());
    std::streambuf* oldErr = std::cerr.rdbuf(err.rdbuf());
    // Replaced by the result of `fn`; 2 is the code runPrintCommand uses for a command line that
    // cannot run.
    int rc = 2;
    try {
        rc = fn();
    } catch (...) {
        std::cout.rdbuf(oldOut);
        std::cerr.rdbuf(oldErr);
        throw;
    }
    std::cout.rdbuf(oldOut);
    std::cerr.rdbuf(oldErr);
    // Passed on after the run and not during it, output first and complaints second, so their
    // original interleaving is lost on the terminal.
    std::cout << out.str();
    std::cerr << err.str();
    errors = err.str();
    return rc;
}

// The last "erphost: ..." line of a complaint, without its prefix.
std::string lastComplaint(const std::string& text) {
    std::istringstream in(text);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty()) last = line;
    // Removed at the start of the line alone: "erphost: no such file" becomes "no such file", and
    // a line without the prefix is returned whole. Text without a filled line gives "".
    const std::string prefix = "erphost: ";
    if (last.rfind(prefix, 0) == 0) last.erase(0, prefix.size());
    return last;
}

// Declared ahead because listInvoices calls it and its definition follows in a later block of the
// same unnamed namespace.
std::vector<InvoiceRow> readInvoiceRows(db::Connection& c, const std::string& sql, db::ParamList& p);

}  // namespace

// Builds one statement from the filter and binds the values as parameters. A condition and its
// parameter are added together, so a missing date leaves no unbound name in the text. Both
// statements must return the same six columns in the same order, because readInvoiceRows reads
// them by position.
std::vector<InvoiceRow> listInvoices(db::Connection& c, const InvoiceFilter& f) {
    db::ParamList p;
    p.add("empresa", db::Value(f.company));
    // Returns live in other tables and are keyed by the return, not by an outgoing invoice. This
    // branch ends with its own return statement, so standAlone has no effect on it.
    if (f.returns) {
        std::string sql =
            "SELECT D.ID_DEVOLUCAO_CLIENTE, NVL(D.NUMERO_NOTA_ENTRADA, N.NOTA_ENTRADA), N.DATA_EMISSAO, C.RAZAO_SOCIAL, "
            "N.VALOR_TOTAL, D.SITUACAO "
            "FROM MERIX_VEN.DEVOLUCAO_CLIENTE D, MERIX_MAT.NOTA_ENTRADA N, MERIX_FIN.CLIENTE C "
            "WHERE N.SEQUENCIAL_NOTA_ENTRADA = D.SEQUENCIAL_NOTA_ENTRADA AND C.CODIGO_CLIENTE(+) = N.CODIGO_CLIENTE "
            "AND N.CODIGO_EMPRESA = :empresa";
        if (f.from) {
            sql += " AND N.DATA_EMISSAO >= :inicio";
            p.add("inicio", db::Value::date(std::floor(*f.from)));
        }
        if (f.to) {
            sql += " AND N.DATA_EMISSAO < :fim";
            // The end is the start of the next day and is excluded. With `to` at 45000.6 the limit
            // is 45001, so a note issued at 45000.99 is still listed.
            p.add("fim", db::Value::date(std::floor(*f.to) + 1));
        }
        // NVL makes an empty state count as not printed. A bare comparison of NULL with 'I' is not
        // true in SQL and would drop those rows.
        if (f.onlyNotPrinted) sql += " AND NVL(D.SITUACAO, 'A') <> 'I'";
        sql += " ORDER BY N.DATA_EMISSAO, D.ID_DEVOLUCAO_CLIENTE";
        return readInvoiceRows(c, sql, p);
    }
    std::string sql =
        "SELECT N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA, N.DATA_EMISSAO, C.RAZAO_SOCIAL, N.VALOR_TOTAL, N.SITUACAO "
        "FROM MERIX_MAT.NOTA_SAIDA N, MERIX_FIN.CLIENTE C "
        "WHERE C.CODIGO_CLIENTE(+) = N.CODIGO_CLIENTE AND N.CODIGO_EMPRESA = :empresa";
    // Issue dates may carry a time of day: the last day is taken whole.
    if (f.from) {
        sql += " AND N.DATA_EMISSAO >= :inicio";
        p.add("inicio", db::Value::date(std::floor(*f.from)));
    }
    if (f.to) {
        sql += " AND N.DATA_EMISSAO < :fim";
        p.add("fim", db::Value::date(std::floor(*f.to) + 1));
    }
    if (f.onlyNotPrinted) sql += " AND NVL(N.SITUACAO, 'A') <> 'I'";
    // Splits outgoing invoices in two groups that do not overlap: origin M for the stand-alone
    // ones, everything else for the others. An empty origin is read as F and so falls into the
    // second group.
    sql += f.standAlone ? " AND N.ORIGEM = 'M'" : " AND NVL(N.ORIGEM, 'F') <> 'M'";
    // Oldest first, with the key settling equal dates. The constructor depends on this order when
    // it takes the first and last rows as the ends of the date range.
    sql += " ORDER BY N.DATA_EMISSAO, N.SEQUENCIAL_NOTA_SAIDA";
    return readInvoiceRows(c, sql, p);
}

namespace {

// The rows of a listing statement of (key, number, issue date, client, total, state).
std::vector<InvoiceRow> readInvoiceRows(db::Connection& c, const std::string& sql, db::ParamList& p) {
    std::vector<InvoiceRow> rows;
    auto cur = c.execute(sql, &p);
    while (cur->next()) {
        InvoiceRow r;
        // The key is read without a null test, unlike the columns after it, which keep the row's
        // initial value when the database has none. The client, for one, comes from an outer join
        // and may be missing.
        r.key = cur->value(0).asInt();
        if (!cur->value(1).isNull()) r.number = cur->value(1).asInt();
        if (!cur->value(2).isNull()) r.issued = cur->value(2).asDate().days;
        if (!cur->value(3).isNull()) r.client = cur->value(3).asString();
        if (!cur->value(4).isNull()) r.total = cur->value(4).asFloat();
        // Only the state "I" means printed; an empty or different state counts as not printed, in
        // line with the filter of listInvoices.
        r.printed = !cur->value(5).isNull() && cur->value(5).asString() == "I";
        rows.push_back(std::move(r));
    }
    return rows;
}

}  // namespace

// Finds the open titles of the invoices, those without a settlement date. The link goes through
// the order: a relation that names an invoice must name this one, while a relation without an
// invoice counts for any invoice of that order.
std::vector<TitleRow> listTitles(db::Connection& c, const std::vector<long long>& invoices) {
    std::vector<TitleRow> rows;
    // No invoices means no titles, and an empty "IN ()" would not be valid SQL.
    if (invoices.empty()) return rows;
    db::ParamList p;
    std::string lista;
    for (size_t i = 0; i < invoices.size(); ++i) {
        // One parameter for each invoice, so keys never enter the text: for two invoices the list
        // reads ":n0, :n1".
        const std::string nome = "n" + std::to_string(i);
        lista += (i ? ", :" : ":") + nome;
        p.add(nome, db::Value(invoices[i]));
    }
    // DISTINCT folds the equal rows that several relations to one title produce. The ORDER BY
    // numbers are column positions: invoice number, due date, title number and, last, the title
    // key. Adding a column in front would change the order as well as the reads below.
    auto cur = c.execute(
        "SELECT DISTINCT T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, N.NOTA_SAIDA, T.DATA_VENCIMENTO, T.VALOR, "
        "       T.CODIGO_BANCO, B.NOME, T.NUMERO_TITULO_BANCO "
        "  FROM MERIX_MAT.NOTA_SAIDA N, MERIX_FIN.RELACIONAMENTO_TITULO_RECEBER R, MERIX_FIN.TITULO_RECEBER T, "
        "       MERIX_FIN.BANCO B "
        " WHERE N.SEQUENCIAL_NOTA_SAIDA IN (" + lista + ") "
        "   AND R.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO "
        "   AND (R.SEQUENCIAL_NOTA_SAIDA IS NULL OR R.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA) "
        "   AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER AND T.DATA_BAIXA IS NULL "
        "   AND B.CODIGO_BANCO(+) = T.CODIGO_BANCO "
        " ORDER BY 3, 4, 2, 1",
        &p);
    while (cur->next()) {
        TitleRow r;
        r.key = cur->value(0).asInt();
        r.number = cur->value(1).asString();
        if (!cur->value(2).isNull()) r.invoice = cur->value(2).asInt();
        if (!cur->value(3).isNull()) r.due = cur->value(3).asDate().days;
        if (!cur->value(4).isNull()) r.value = cur->value(4).asFloat();
        if (!cur->value(5).isNull()) r.bank = cur->value(5).asInt();
        if (!cur->value(6).isNull()) r.bankName = cur->value(6).asString();
        if (!cur->value(7).isNull()) r.slip = cur->value(7).asInt();
        rows.push_back(std::move(r));
    }
    return rows;
}

// Turns the request into the name and value options of the command line, so dialog and command
// share one print path. Optional fields that are not set are left out of the map, which leaves the
// choice to runPrintCommand.
PrintJobResult runPrintJob(Host& h, const PrintJobRequest& r) {
    std::map<std::string, std::string> options;
    std::string keys;
    // Comma-separated in the order of the request: keys 801 and 805 give "801,805".
    for (long long k : r.keys) keys += (keys.empty() ? "" : ",") + std::to_string(k);
    options["select"] = keys;
    // Zero or less stands for no number given, and the option is then absent.
    if (r.firstNumber > 0) options["first-number"] = std::to_string(r.firstNumber);
    // A list that is set is passed even if it is empty, which differs from no list at all.
    if (r.titles) {
        std::string titulos;
        for (long long t : *r.titles) titulos += (titulos.empty() ? "" : ",") + std::to_string(t);
        options["titles"] = titulos;
    }
    if (r.firstSlip) options["first-slip"] = std::to_string(*r.firstSlip);
    if (r.baseDate) options["base-date"] = toQDate(*r.baseDate).toString("dd/MM/yyyy").toStdString();
    if (r.bank) options["bank"] = std::to_string(*r.bank);
    switch (r.target) {
        case PrintTarget::Preview:
            // The preview's print button goes to the printer set-up of the settings.
            options["preview"] = "1";
            break;
        case PrintTarget::Queue:
            options["format"] = "lp";
            break;
        case PrintTarget::Pdf:
            options["format"] = "pdf";
            options["out"] = r.out;
            break;
        case PrintTarget::Text:
            options["format"] = "text";
            options["out"] = r.out;
            break;
        case PrintTarget::Escp:
            options["format"] = "escp";
            options["out"] = r.out;
            break;
    }
    PrintJobResult res;
    std::string errors;
    res.rc = capturing([&] { return runPrintCommand(h, {r.library, r.exportName}, options); }, errors);
    // Read straight after the run, because the count belongs to the last runPrintCommand of the
    // process and a later run replaces it.
    res.previewPages = previewPagesOfLastRun();
    if (res.rc != 0) res.message = lastComplaint(errors);
    return res;
}

// Builds the window for one export of one library; what kind of document that export prints
// decides which fields exist or show. The job runner starts as runPrintJob but is a member, so
// another function can take its place. Signals are connected late, after the first values are set,
// and the constructor then fills the list itself.
PrintDialog::PrintDialog(Host& h, std::string library, std::string exportName, QWidget* parent)
    : QDialog(parent), host_(h), library_(std::move(library)), export_(std::move(exportName)), runner_(runPrintJob) {
    setObjectName("PrintDialog");
    installErpKeys(this);
    setWindowTitle(QString::fromStdString("Impressão de notas fiscais - " + export_));
    // The session's company, as the host hands it to the libraries.
    company_ = host_.company();
    standAlone_ = menuEntry(library_, export_).documento == Documento::Avulsa;
    returns_ = menuEntry(library_, export_).documento == Documento::Devolucao;
    slips_ = menuEntry(library_, export_).documento == Documento::Boleto;
    // A bank slip layout is also a title layout, so slips_ implies titles_ and the title grid is
    // there whenever the slip fields are.
    titles_ = slips_ || menuEntry(library_, export_).documento == Documento::Duplicata;

    auto* layout = new QVBoxLayout(this);
    auto* empresa = new QLabel(
        QString("Empresa: %1 - %2").arg(company_).arg(QString::fromStdString(host_.companyName())), this);
    QFont negrito = empresa->font();
    negrito.setBold(true);
    empresa->setFont(negrito);
    empresa->setObjectName("LbEmpresa");
    layout->addWidget(empresa);

    // Filter.
    auto* filtro = new QHBoxLayout;
    EdDataInicial = new QDateEdit(this);
    EdDataFinal = new QDateEdit(this);
    for (auto [ed, nome] : {std::pair{EdDataInicial, "EdDataInicial"}, std::pair{EdDataFinal, "EdDataFinal"}}) {
        ed->setObjectName(nome);
        ed->setCalendarPopup(true);
        ed->setDisplayFormat("dd/MM/yyyy");
    }
    CbSomenteNaoImpressas = new QCheckBox("Somente não impressas", this);
    CbSomenteNaoImpressas->setObjectName("CbSomenteNaoImpressas");
    // Duplicates and slips go with invoices already printed.
    CbSomenteNaoImpressas->setChecked(!titles_);
    BtAtualizar = new QPushButton("A&tualizar", this);
    BtAtualizar->setObjectName("BtAtualizar");
    auto* rotuloDe = new QLabel("&Emissão de:", this);
    rotuloDe->setBuddy(EdDataInicial);
    filtro->addWidget(rotuloDe);
    filtro->addWidget(EdDataInicial);
    filtro->addWidget(new QLabel("até:", this));
    filtro->addWidget(EdDataFinal);
    filtro->addWidget(CbSomenteNaoImpressas);
    filtro->addStretch();
    filtro->addWidget(BtAtualizar);
    layout->addLayout(filtro);

    // The list.
    GridNotas = new QTableWidget(0, ColCount, this);
    GridNotas->setObjectName("GridNotas");
    GridNotas->setHorizontalHeaderLabels({"Nota", "Emissão", "Cliente", "Valor", "Impressa"});
    GridNotas->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridNotas->setSelectionMode(QAbstractItemView::ExtendedSelection);
    GridNotas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridNotas->verticalHeader()->setVisible(false);
    GridNotas->horizontalHeader()->setSectionResizeMode(ColCliente, QHeaderView::Stretch);
    layout->addWidget(GridNotas, 1);

    // The titles of the chosen invoices, and what a bank slip asks besides.
    if (titles_) {
        auto* titulos = new QGroupBox("Títulos das notas escolhidas", this);
        titulos->setObjectName("GbTitulos");
        auto* tl = new QVBoxLayout(titulos);
        GridTitulos = new QTableWidget(0, 6, titulos);
        GridTitulos->setObjectName("GridTitulos");
        GridTitulos->setHorizontalHeaderLabels({"Título", "Nota", "Vencimento", "Valor", "Banco", "Boleto"});
        GridTitulos->setSelectionBehavior(QAbstractItemView::SelectRows);
        // Unlike the invoice grid, a click here switches one title on or off and leaves the
        // others, which suits a list that starts fully selected.
        GridTitulos->setSelectionMode(QAbstractItemView::MultiSelection);
        GridTitulos->setEditTriggers(QAbstractItemView::NoEditTriggers);
        GridTitulos->verticalHeader()->setVisible(false);
        GridTitulos->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
        tl->addWidget(GridTitulos);
        if (slips_) {
            auto* boleto = new QHBoxLayout;
            EdPrimeiroBoleto = new QLineEdit(titulos);
            EdPrimeiroBoleto->setObjectName("EdPrimeiroBoleto");
            EdPrimeiroBoleto->setPlaceholderText("o seguinte ao último impresso");
            EdPrimeiroBoleto->setMinimumWidth(EdPrimeiroBoleto->fontMetrics().horizontalAdvance("o seguinte ao último impresso") + 16);
            // Up to twelve digits, the length of kMaxFormNumber. The validator still lets "0" and
            // an empty field through; Imprimir deals with both.
            EdPrimeiroBoleto->setValidator(
                new QRegularExpressionValidator(QRegularExpression("[0-9]{0,12}"), EdPrimeiroBoleto));
            EdDataBase = new QDateEdit(QDate::currentDate(), titulos);
            EdDataBase->setObjectName("EdDataBase");
            EdDataBase->setCalendarPopup(true);
            EdDataBase->setDisplayFormat("dd/MM/yyyy");
            CbBanco = new QComboBox(titulos);
            CbBanco->setObjectName("CbBanco");
            // The pairs name QWidget* outright because the three fields have different types and
            // one list needs a single element type.
            for (auto [campo, rotulo] : {std::pair<QWidget*, const char*>{EdPrimeiroBoleto, "Primeiro bo&leto:"},
                                         std::pair<QWidget*, const char*>{EdDataBase, "Data &base:"},
                                         std::pair<QWidget*, const char*>{CbBanco, "Ban&co:"}}) {
                auto* l = new QLabel(rotulo, titulos);
                l->setBuddy(campo);
                boleto->addWidget(l);
                boleto->addWidget(campo, campo == CbBanco ? 1 : 0);
            }
            tl->addLayout(boleto);
        }
        layout->addWidget(titulos, 1);
        // A change of the chosen invoices reads their titles again. The grid selects all of them
        // each time, so titles the clerk had left out come back when the invoice selection
        // changes.
        connect(GridNotas, &QTableWidget::itemSelectionChanged, this,
                [this] { ui::dispatch([this] { atualizaTitulos(); }, this); });
    }

    // First form number and destination.
    auto* opcoes = new QFormLayout;
    EdPrimeiraNota = new QLineEdit(this);
    EdPrimeiraNota->setObjectName("EdPrimeiraNota");
    EdPrimeiraNota->setPlaceholderText("numeração automática");
    EdPrimeiraNota->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,12}"), EdPrimeiraNota));
    opcoes->addRow("Primeira &nota:", EdPrimeiraNota);
    // A stand-alone invoice's form number is its own or the layout's draw.
    if (standAlone_ || returns_ || titles_) {
        EdPrimeiraNota->setVisible(false);
        if (QWidget* rotulo = opcoes->labelForField(EdPrimeiraNota)) rotulo->setVisible(false);
    }

    auto* destino = new QGroupBox("Destino", this);
    auto* dl = new QVBoxLayout(destino);
    // The group makes the five buttons exclusive and gives one signal for them, though they sit in
    // different layouts.
    auto* grupo = new QButtonGroup(destino);
    RbVisualizar = new QRadioButton("&Visualizar", destino);
    RbFila = new QRadioButton("Impre&ssora", destino);
    RbPdf = new QRadioButton("Arquivo P&DF", destino);
    RbTexto = new QRadioButton("Arquivo te&xto", destino);
    RbEscp = new QRadioButton("Arquivo ESC/&P (impressora matricial)", destino);
    for (auto [rb, nome] : {std::pair{RbVisualizar, "RbVisualizar"}, std::pair{RbFila, "RbFila"},
                             std::pair{RbPdf, "RbPdf"}, std::pair{RbTexto, "RbTexto"},
                             std::pair{RbEscp, "RbEscp"}}) {
        rb->setObjectName(nome);
        grupo->addButton(rb);
    }
    const std::string fila = settings::value("printer/queue");
    LbFila = new QLabel(fila.empty() ? "(fila não configurada)" : QString::fromStdString(fila), destino);
    LbFila->setObjectName("LbFila");
    auto* linhaFila = new QHBoxLayout;
    linhaFila->addWidget(RbFila);
    linhaFila->addWidget(LbFila, 1);
    EdArquivo = new QLineEdit(destino);
    EdArquivo->setObjectName("EdArquivo");
    BtArquivo = new QPushButton("...", destino);
    BtArquivo->setObjectName("BtArquivo");
    BtArquivo->setAutoDefault(false);
    // Ties the "..." button to the file field as its search button.
    setSearch(EdArquivo, BtArquivo);
    auto* linhaArquivo = new QHBoxLayout;
    auto* rotuloArquivo = new QLabel("&Arquivo:", destino);
    rotuloArquivo->setBuddy(EdArquivo);
    linhaArquivo->addWidget(rotuloArquivo);
    linhaArquivo->addWidget(EdArquivo, 1);
    linhaArquivo->addWidget(BtArquivo);
    dl->addWidget(RbVisualizar);
    dl->addLayout(linhaFila);
    dl->addWidget(RbPdf);
    dl->addWidget(RbTexto);
    dl->addWidget(RbEscp);
    dl->addLayout(linhaArquivo);
    opcoes->addRow(destino);
    layout->addLayout(opcoes);

    // The printer set-up's format chooses the destination offered first.
    const std::string formato = settings::value("printer/format");
    // "lp" is the setting's name for the printer queue. An empty or unknown format ends at the
    // preview.
    if (formato == "lp") RbFila->setChecked(true);
    else if (formato == "pdf") RbPdf->setChecked(true);
    else if (formato == "text") RbTexto->setChecked(true);
    else if (formato == "escp") RbEscp->setChecked(true);
    else RbVisualizar->setChecked(true);
    // The text forms of the duplicates are raw blocks for the printer: no preview, no PDF.
    if (isRawDuplicateExport(export_)) {
        for (QRadioButton* rb : {RbVisualizar, RbPdf}) {
            if (rb->isChecked()) RbTexto->setChecked(true);
            rb->setEnabled(false);
        }
    }

    LbSituacao = new QLabel(this);
    LbSituacao->setWordWrap(true);
    LbSituacao->setObjectName("LbSituacao");
    layout->addWidget(LbSituacao);

    auto* botoes = new QHBoxLayout;
    BtImprimir = new QPushButton("&Imprimir", this);
    BtImprimir->setObjectName("BtImprimir");
    // Enter moves from field to field; only a focused button takes it.
    BtImprimir->setDefault(false);
    BtImprimir->setAutoDefault(false);
    BtFechar = new QPushButton("&Fechar", this);
    BtFechar->setAutoDefault(false);
    BtFechar->setObjectName("BtFechar");
    botoes->addStretch();
    botoes->addWidget(BtImprimir);
    botoes->addWidget(BtFechar);
    layout->addLayout(botoes);

    connect(BtAtualizar, &QPushButton::clicked, this, [this] { ui::dispatch([this] { Atualizar(); }, this); });
    connect(CbSomenteNaoImpressas, &QCheckBox::toggled, this,
            [this] { ui::dispatch([this] { Atualizar(); }, this); });
    connect(BtImprimir, &QPushButton::clicked, this, [this] { ui::dispatch([this] { Imprimir(); }, this); });
    connect(BtFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtArquivo, &QPushButton::clicked, this, [this] { ui::dispatch([this] { escolheArquivo(); }, this); });
    // Connected after the first button was checked, hence the direct call that follows to set the
    // file field's state.
    connect(grupo, &QButtonGroup::buttonToggled, this, [this] { destinoMudou(); });
    destinoMudou();

    // The range starts over every invoice of the company, so nothing is hidden until the clerk
    // narrows it.
    QDate inicio = QDate::currentDate(), fim = inicio;
    if (host_.connection()) {
        auto todas = listInvoices(*host_.connection(), {company_, std::nullopt, std::nullopt, false, standAlone_, returns_});
        if (!todas.empty()) {
            inicio = toQDate(todas.front().issued);
            // The range reaches at least to today, so an invoice issued later today appears on the
            // next refresh. An invoice dated in the future pushes the end further.
            fim = std::max(toQDate(todas.back().issued), QDate::currentDate());
        }
    }
    EdDataInicial->setDate(inicio);
    EdDataFinal->setDate(fim);
    // The fields it reads and the status label it writes must exist by now, and the dates must be
    // set, or the first list would cover the wrong range.
    Atualizar();
    resize(760, titles_ ? 680 : 520);
}

// Preview is the answer when none of the other four is checked, so the result is valid in any
// state of the buttons.
PrintTarget PrintDialog::destino() const {
    if (RbFila->isChecked()) return PrintTarget::Queue;
    if (RbPdf->isChecked()) return PrintTarget::Pdf;
    if (RbTexto->isChecked()) return PrintTarget::Text;
    if (RbEscp->isChecked()) return PrintTarget::Escp;
    return PrintTarget::Preview;
}

void PrintDialog::destinoMudou() {
    // The file field serves the three file formats and is disabled for the preview and the queue.
    // Its text is kept, so going back to a file format offers the same name.
    const bool arquivo = RbPdf->isChecked() || RbTexto->isChecked() || RbEscp->isChecked();
    EdArquivo->setEnabled(arquivo);
    BtArquivo->setEnabled(arquivo);
}

void PrintDialog::escolheArquivo() {
    const char* filtro = RbPdf->isChecked()    ? "PDF (*.pdf)|*.pdf"
                         : RbEscp->isChecked() ? "ESC/P (*.prn)|*.prn"
                                               : "Texto (*.txt)|*.txt";
    // The current text is the starting name. Without an answer the field keeps what it had.
    auto nome = ui::Messages::SaveFileName("Gravar as páginas em", filtro, EdArquivo->text().toStdString());
    if (nome) EdArquivo->setText(QString::fromStdString(*nome));
}

// Reads the list anew from the filter fields. The selection is lost, and the status label is
// overwritten with the count, so a caller with its own message must set it afterwards.
void PrintDialog::Atualizar() {
    GridNotas->clearSelection();
    GridNotas->setRowCount(0);
    // Without a connection the grid stays empty and the status text is left alone.
    if (!host_.connection()) return;
    InvoiceFilter f;
    f.company = company_;
    f.from = toDays(EdDataInicial->date());
    f.to = toDays(EdDataFinal->date());
    f.onlyNotPrinted = CbSomenteNaoImpressas->isChecked();
    f.standAlone = standAlone_;
    f.returns = returns_;
    const auto rows = listInvoices(*host_.connection(), f);
    GridNotas->setRowCount(int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        const InvoiceRow& r = rows[size_t(i)];
        auto cell = [&](int col, const QString& text, Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter) {
            auto* it = new QTableWidgetItem(text);
            it->setTextAlignment(a);
            GridNotas->setItem(i, col, it);
            return it;
        };
        auto* nota = cell(ColNota, r.number ? QString::number(*r.number) : QString(), Qt::AlignRight | Qt::AlignVCenter);
        // The key the database knows goes with the number cell; the number itself can be missing
        // or change during a print and would not identify the row. The selection functions read it
        // back from this column.
        nota->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(r.key));
        cell(ColEmissao, toQDate(r.issued).toString("dd/MM/yyyy"));
        cell(ColCliente, QString::fromStdString(r.client));
        cell(ColValor, money(r.total), Qt::AlignRight | Qt::AlignVCenter);
        cell(ColImpressa, r.printed ? "Sim" : "Não", Qt::AlignCenter);
    }
    GridNotas->resizeColumnToContents(ColNota);
    GridNotas->resizeColumnToContents(ColEmissao);
    LbSituacao->setText(rows.empty() ? "Nenhuma nota no período." : QString("%1 nota(s) listada(s).").arg(rows.size()));
    // Called directly because clearing a selection that was already empty sends no signal, and the
    // titles must match the new list.
    if (titles_) atualizaTitulos();
}

// Fills the title grid from the chosen invoices, selects all rows and rebuilds the bank choice. It
// does nothing for layouts without titles, which have no such grid.
void PrintDialog::atualizaTitulos() {
    if (!GridTitulos) return;
    GridTitulos->clearSelection();
    GridTitulos->setRowCount(0);
    const auto rows = host_.connection() ? listTitles(*host_.connection(), NotasSelecionadas()) : std::vector<TitleRow>{};
    GridTitulos->setRowCount(int(rows.size()));
    // Gathers each bank once, ordered by code, however many titles it has. Titles without a bank
    // add no entry.
    std::map<long long, std::string> bancos;
    for (int i = 0; i < int(rows.size()); ++i) {
        const TitleRow& r = rows[size_t(i)];
        auto cell = [&](int col, const QString& text, Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter) {
            auto* it = new QTableWidgetItem(text);
            it->setTextAlignment(a);
            GridTitulos->setItem(i, col, it);
            return it;
        };
        cell(0, QString::fromStdString(r.number))->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(r.key));
        cell(1, r.invoice ? QString::number(r.invoice) : QString(), Qt::AlignRight | Qt::AlignVCenter);
        cell(2, toQDate(r.due).toString("dd/MM/yyyy"));
        cell(3, money(r.value), Qt::AlignRight | Qt::AlignVCenter);
        cell(4, r.bank ? QString("%1 - %2").arg(*r.bank).arg(QString::fromStdString(r.bankName)) : QString());
        cell(5, r.slip ? QString::number(*r.slip) : QString(), Qt::AlignRight | Qt::AlignVCenter);
        if (r.bank) bancos[*r.bank] = r.bankName;
    }
    // Every title of the chosen invoices prints unless the clerk leaves some out.
    GridTitulos->selectAll();
    GridTitulos->resizeColumnToContents(0);
    GridTitulos->resizeColumnToContents(2);
    if (CbBanco) {
        // Remembered before the list is cleared, so the clerk's bank survives a change of invoices
        // as long as one of the new titles has it. Otherwise the choice returns to the first
        // entry, all banks.
        const QVariant antes = CbBanco->currentData();
        CbBanco->clear();
        // An entry without data stands for no bank filter; Imprimir tests for it with isValid().
        CbBanco->addItem("Todos os bancos", QVariant());
        for (const auto& [codigo, nome] : bancos)
            CbBanco->addItem(QString("%1 - %2").arg(codigo).arg(QString::fromStdString(nome)),
                             QVariant::fromValue<qlonglong>(codigo));
        const int i = CbBanco->findData(antes);
        CbBanco->setCurrentIndex(i >= 0 ? i : 0);
    }
}

// Keys from top to bottom, selected or not. Imprimir compares their count with the selected ones
// to see whether the clerk left any out.
std::vector<long long> PrintDialog::TitulosListados() const {
    std::vector<long long> keys;
    if (!GridTitulos) return keys;
    for (int i = 0; i < GridTitulos->rowCount(); ++i)
        keys.push_back(GridTitulos->item(i, 0)->data(Qt::UserRole).toLongLong());
    return keys;
}

std::vector<long long> PrintDialog::TitulosSelecionados() const {
    std::vector<long long> keys;
    if (!GridTitulos) return keys;
    // The selection model makes no promise about order, so the row numbers pass through a set and
    // the keys come out as listed.
    std::set<int> linhas;
    for (const QModelIndex& ix : GridTitulos->selectionModel()->selectedRows()) linhas.insert(ix.row());
    for (int i : linhas) keys.push_back(GridTitulos->item(i, 0)->data(Qt::UserRole).toLongLong());
    return keys;
}

void PrintDialog::SelecionaTitulos(const std::vector<long long>& keys) {
    if (!GridTitulos) return;
    // The grid is in MultiSelection mode, where selecting a row leaves the others as they are, so
    // the old selection must go first. Keys that are not listed are ignored.
    GridTitulos->clearSelection();
    const std::set<long long> wanted(keys.begin(), keys.end());
    for (int i = 0; i < GridTitulos->rowCount(); ++i)
        if (wanted.count(GridTitulos->item(i, 0)->data(Qt::UserRole).toLongLong())) GridTitulos->selectRow(i);
}

std::vector<long long> PrintDialog::NotasListadas() const {
    std::vector<long long> keys;
    for (int i = 0; i < GridNotas->rowCount(); ++i)
        keys.push_back(GridNotas->item(i, ColNota)->data(Qt::UserRole).toLongLong());
    return keys;
}

// Keys of the chosen invoices in list order, by issue date, whatever order they were clicked in.
// That is also the order in which the job receives them.
std::vector<long long> PrintDialog::NotasSelecionadas() const {
    std::set<int> linhas;
    for (const QModelIndex& ix : GridNotas->selectionModel()->selectedRows()) linhas.insert(ix.row());
    std::vector<long long> keys;
    for (int i : linhas) keys.push_back(GridNotas->item(i, ColNota)->data(Qt::UserRole).toLongLong());
    return keys;
}

void PrintDialog::SelecionaNotas(const std::vector<long long>& keys) {
    GridNotas->clearSelection();
    const std::set<long long> wanted(keys.begin(), keys.end());
    for (int i = 0; i < GridNotas->rowCount(); ++i) {
        if (!wanted.count(GridNotas->item(i, ColNota)->data(Qt::UserRole).toLongLong())) continue;
        // Cells are selected one by one because selectRow would replace the earlier rows in this
        // grid's ExtendedSelection mode. The whole row is needed, as selectedRows reports just the
        // rows with all their cells selected.
        for (int c = 0; c < ColCount; ++c) GridNotas->item(i, c)->setSelected(true);
    }
}

// Checks the fields, asks what has to be asked, runs the job and reports the outcome. Whatever
// stops the print before the run returns early with a message, and nothing has been printed at
// that point. The request is complete before the run starts, so the later refresh of the grids
// does not disturb it.
void PrintDialog::Imprimir() {
    PrintJobRequest r;
    r.library = library_;
    r.exportName = export_;
    r.keys = NotasSelecionadas();
    if (r.keys.empty()) {
        ui::Messages::MessageBox("Selecione as notas a imprimir.", "Impressão", ui::MB_OK | ui::MB_ICONWARNING);
        return;
    }
    if (titles_) {
        const auto escolhidos = TitulosSelecionados();
        if (escolhidos.empty()) {
            ui::Messages::MessageBox("Selecione os títulos a imprimir.", "Impressão", ui::MB_OK | ui::MB_ICONWARNING);
            return;
        }
        // All of them is what the print takes by itself.
        if (escolhidos.size() != TitulosListados().size()) r.titles = escolhidos;
    }
    if (slips_) {
        const std::string boleto = EdPrimeiroBoleto->text().trimmed().toStdString();
        // A blank field leaves firstSlip unset, and the print takes the number after the last
        // slip, as the placeholder says.
        if (!boleto.empty()) {
            long long n = 0;
            auto [end, ec] = std::from_chars(boleto.data(), boleto.data() + boleto.size(), n);
            // The end test refuses text with anything after the digits, and zero is refused
            // although the validator lets it be typed.
            if (ec != std::errc() || end != boleto.data() + boleto.size() || n <= 0 || n > kMaxFormNumber) {
                ui::Messages::MessageBox(
                    "Primeiro boleto inválido: informe um número de 1 a 999999999999 ou deixe em branco.", "Impressão",
                    ui::MB_OK | ui::MB_ICONWARNING);
                return;
            }
            r.firstSlip = n;
        }
        r.baseDate = toDays(EdDataBase->date());
        if (CbBanco->currentData().isValid()) r.bank = CbBanco->currentData().toLongLong();
    }
    const std::string primeira = EdPrimeiraNota->text().trimmed().toStdString();
    // Title layouts hide this field and have the slip number instead, so its text is not
    // considered for them.
    if (!primeira.empty() && !titles_) {
        long long n = 0;
        auto [end, ec] = std::from_chars(primeira.data(), primeira.data() + primeira.size(), n);
        if (ec != std::errc() || end != primeira.data() + primeira.size() || n <= 0 || n > kMaxFormNumber) {
            ui::Messages::MessageBox("Primeira nota inválida: informe um número de 1 a 999999999999 ou deixe em branco.",
                                     "Impressão", ui::MB_OK | ui::MB_ICONWARNING);
            return;
        }
        r.firstNumber = n;
    }
    r.target = destino();
    const bool arquivo = r.target == PrintTarget::Pdf || r.target == PrintTarget::Text || r.target == PrintTarget::Escp;
    if (arquivo) {
        r.out = EdArquivo->text().trimmed().toStdString();
        if (r.out.empty()) {
            ui::Messages::MessageBox("Informe o arquivo de destino.", "Impressão", ui::MB_OK | ui::MB_ICONWARNING);
            return;
        }
        // What a stopped print left beside the file, so the clerk knows which sheets to look at.
        if (const std::string sobras = leftoverPrints(r.out); !sobras.empty())
            ui::Messages::MessageBox(sobras, "Impressão", ui::MB_OK | ui::MB_ICONWARNING);
        // Said before anything is drawn or written back, in the clerk's language.
        if (auto erro = verificaGravacao(r.out)) {
            LbSituacao->setText(QString::fromStdString(*erro));
            ui::Messages::MessageBox(*erro, "Impressão", ui::MB_OK | ui::MB_ICONERROR);
            return;
        }
    }
    // Read again here and not taken from the label, so a queue configured after the window opened
    // counts.
    const std::string fila = settings::value("printer/queue");
    if (r.target == PrintTarget::Queue && fila.empty()) {
        ui::Messages::MessageBox("Nenhuma fila de impressora configurada (printer/queue).", "Impressão",
                                 ui::MB_OK | ui::MB_ICONWARNING);
        return;
    }
    // A company's documents on another company's form only when the clerk says so.
    if (!ConfirmaFormularioDaEmpresa(library_, export_, company_)) {
        LbSituacao->setText("Impressão cancelada: o formulário não é o desta empresa.");
        return;
    }

    // One flow for every layout: the destination is the one chosen here; a layout's set-up shows
    // the host's printer set-up once for the run; the progress serves the window between invoices.
    std::string onde;
    switch (r.target) {
        case PrintTarget::Preview: onde = "Visualizar na tela"; break;
        case PrintTarget::Queue: onde = "Impressora (fila " + fila + ")"; break;
        case PrintTarget::Pdf: onde = "Arquivo PDF " + r.out; break;
        case PrintTarget::Text: onde = "Arquivo texto " + r.out; break;
        case PrintTarget::Escp: onde = "Arquivo ESC/P " + r.out; break;
    }
    // The preview counts as well, because its print button sends the pages to the same printer
    // set-up.
    const bool usaFila = r.target == PrintTarget::Preview || r.target == PrintTarget::Queue;

    // Each chosen invoice's number and state before the run, to say afterwards which form each got.
    auto situacaoNoPeriodo = [this] {
        std::map<long long, InvoiceRow> m;
        if (!host_.connection()) return m;
        InvoiceFilter f;
        f.company = company_;
        f.from = toDays(EdDataInicial->date());
        f.to = toDays(EdDataFinal->date());
        f.standAlone = standAlone_;
        f.returns = returns_;
        // Uses the dates on the window and not the chosen keys, so the map may hold many more
        // invoices than the run. They are stored by key, because the number can differ between the
        // two readings.
        for (const InvoiceRow& row : listInvoices(*host_.connection(), f)) m[row.key] = row;
        return m;
    };
    // Has to be read before the job starts, since the run changes the numbers and states it is
    // compared with.
    const std::map<long long, InvoiceRow> antes = situacaoNoPeriodo();

    PrintJobResult res;
    bool cancelada = false, parada = false;
    int feitas = 0;
    // Disabled during the run, because the progress window keeps events going and a second click
    // could start a print inside this one. Both ways out of the try block enable it again.
    BtImprimir->setEnabled(false);
    try {
        SetupSession setup(onde, usaFila, fila, [this](PrinterSetupDialog& dlg) {
            dlg.setWindowTitle(QString::fromStdString("Configurar impressora - " + host_.companyName()));
            // A set-up answer given to the dialog replaces the question on the screen; without one
            // the usual window is shown.
            return setupAnswer_ ? setupAnswer_(dlg) : SetupSession::defaultAsk(dlg);
        });
        PrintProgress progresso(int(r.keys.size()), this);
        progresso.setWindowTitle(QString::fromStdString("Impressão - " + host_.companyName()));
        progresso.onNota = onProgress_;
        progresso.show();
        // The billed-invoice window of this run reports its invoices to the progress and asks
        // the host's set-up.
        TF_Nota_Faturada::SetPreparoHost([&](TF_Nota_Faturada& janela) {
            setup.prepara(janela);
            janela.AoTerminarNota = [&progresso] { return progresso.NotaTerminada(); };
        });
        // Declared after setup and progresso and therefore destroyed before them, also when the
        // job throws. That withdraws the callback while the objects it refers to still exist.
        struct Limpa {
            ~Limpa() { TF_Nota_Faturada::SetPreparoHost({}); }
        } limpa;
        res = runner_(host_, r);
        // Copied out here because setup and progresso end with this block, and the report below
        // needs their answers.
        cancelada = setup.cancelled();
        parada = progresso.Parado();
        feitas = progresso.Feitas();
    } catch (...) {
        BtImprimir->setEnabled(true);
        // Invoices printed before the exception may have a new state, so the list is read again
        // before the exception goes on.
        Atualizar();
        throw;
    }
    BtImprimir->setEnabled(true);

    QString texto;
    // Cancelling is asked first because it outranks any result code. A run the clerk stopped can
    // still end with 0, so that case must come before plain success.
    if (cancelada) {
        texto = "Impressão cancelada.";
    } else if (res.rc == 0 && parada) {
        texto = QString("Impressão interrompida: %1 de %2 nota(s) impressa(s); as demais não foram impressas.")
                    .arg(feitas)
                    .arg(r.keys.size());
    } else if (res.rc == 0) {
        // A run without pages leaves no file, and an earlier one of that name is removed, so a
        // missing file after success means nothing was printed.
        if (arquivo && !QFileInfo::exists(QString::fromStdString(r.out)))
            texto = "Nada foi impresso.";
        else if (arquivo)
            texto = QString("%1 nota(s) impressa(s) em %2.").arg(r.keys.size()).arg(QString::fromStdString(r.out));
        else if (r.target == PrintTarget::Queue)
            texto = QString("%1 nota(s) enviada(s) à impressora.").arg(r.keys.size());
        else
            texto = QString("Visualização de %1 nota(s) concluída: %2 página(s).").arg(r.keys.size()).arg(res.previewPages);
    } else {
        texto = "A impressão não foi concluída";
        texto += res.message.empty() ? "." : QString::fromStdString(": " + res.message);
    }
    // Also done after a failure or a stop, because the invoices finished before it have their form
    // numbers and the clerk must know them.
    if (!cancelada) {
        // "Nota 801 impressa no formulário 004711": the form each invoice printed in this run got.
        const auto depois = situacaoNoPeriodo();
        QStringList linhas;
        int omitidas = 0;
        for (long long k : r.keys) {
            const auto a = antes.find(k);
            const auto d = depois.find(k);
            // Leaves out an invoice missing from either reading and one that is still not printed.
            if (a == antes.end() || d == depois.end() || !d->second.printed) continue;
            if (a->second.printed && a->second.number == d->second.number) continue;  // printed before
            // Keeps the label readable: with 23 invoices to report, 20 are listed and the text
            // ends with "e mais 3 nota(s)".
            if (linhas.size() >= 20) {
                ++omitidas;
                continue;
            }
            // The number from before the run is the one the clerk saw in the list; an invoice that
            // had none is named by its key.
            const QString nota = a->second.number ? QString::number(*a->second.number) : QString::number(k);
            // The form is mentioned when the number changed: 801 becoming 4711 shows as 004711,
            // filled to six digits. With the number unchanged the line just says the invoice was
            // printed.
            if (d->second.number && d->second.number != a->second.number)
                linhas << QString("Nota %1 impressa no formulário %2").arg(nota).arg(*d->second.number, 6, 10, QChar('0'));
            else
                linhas << QString("Nota %1 impressa").arg(nota);
        }
        if (omitidas > 0) linhas << QString("e mais %1 nota(s)").arg(omitidas);
        if (!linhas.isEmpty()) texto += "\n" + linhas.join("; ") + ".";
    }
    // Must come before the status text is set, because the refresh writes its own count into the
    // same label.
    Atualizar();
    LbSituacao->setText(texto);
    // A failure also gets a message box, while a cancelled run does not, since the clerk already
    // knows.
    if (res.rc != 0 && !cancelada) ui::Messages::MessageBox(texto.toStdString(), "Impressão", ui::MB_OK | ui::MB_ICONERROR);
}

}  // namespace host
