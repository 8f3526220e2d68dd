#include "host/erphost/Print.h"

#include <signal.h>

#include <algorithm>
#include <QApplication>
#include <QDate>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>
#include <iostream>
#include <limits>
#include <optional>
#include <set>

#include "host/erphost/PrintCertificado.h"
#include "host/erphost/SystemErrors.h"
#include "platform/db/OraError.h"
#include "host/print/U_CertificadoInspecao.h"
#include "host/print/U_Devolucao_Nota_Saida.h"
#include "host/print/U_Nota_Avulsa.h"
#include "host/print/U_Nota_Faturada.h"
#include "host/print/U_Nota_Faturada_Detalhe_Impressao.h"
#include "host/erphost/MenuTable.h"
#include "platform/print/Output.h"
#include "platform/print/Preview.h"
#include "platform/print/RDprint.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Dispatch.h"

namespace {

// What a failed print says: a database error in Portuguese with Oracle's text after it.
std::string errorText(const std::exception& e) {
    if (const auto* o = dynamic_cast<const db::OraError*>(&e)) return host::textoErroBanco(*o);
    return e.what();
}

// A print export receives the address of the host's variable that holds the window.
using PrintExport = void (*)(TF_Nota_Faturada**);

// The largest form number the window's double field carries exactly and a form can show.
constexpr long long kMaxFormNumber = 999'999'999'999LL;

std::string option(const std::map<std::string, std::string>& o, const std::string& k) {
    auto it = o.find(k);
    return it == o.end() ? std::string() : it->second;
}

bool headless() {
    const QString p = QGuiApplication::platformName();
    return p == "offscreen" || p == "minimal";
}

std::string trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return std::string(s);
}

// Digits only (no sign, no blanks inside), within [0, max].
std::optional<long long> parseCount(const std::string& text, long long max) {
    if (text.empty() || text.size() > 18) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    long long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v > max) return std::nullopt;
    return v;
}

// "3001,3002" -> {3001, 3002}; every key a positive whole number, each once, in the given order.
std::optional<std::vector<long long>> parseKeys(const std::string& text, std::string& bad) {
    std::vector<long long> keys;
    std::set<long long> seen;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = text.find(',', start);
        std::string item = trim(std::string_view(text).substr(start, comma == std::string::npos ? std::string::npos
                                                                                              : comma - start));
        auto v = parseCount(item, std::numeric_limits<long long>::max());
        if (!v || *v == 0) {
            bad = item;
            return std::nullopt;
        }
        if (seen.insert(*v).second) keys.push_back(*v);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return keys;
}

struct Target {
    bool none = false;  // no destination: only a preview can run
    print::Destination dest;
    std::string file;   // the output file of a file format
    std::string where;  // as said to the user
};

// The command line's --format/--out, else the printer set-up of the settings. A preview may run
// without a destination: a set-up that names none, or a file format without a file, then gives
// it none.
std::optional<Target> chooseTarget(const std::map<std::string, std::string>& options, bool preview,
                                   std::string& error) {
    std::string format = option(options, "format");
    const std::string out = option(options, "out");
    const bool fromCommandLine = !format.empty() || !out.empty();
    if (format.empty()) format = settings::value("printer/format");
    if (format.empty() && !out.empty()) format = "text";
    Target t;
    if (format.empty()) {
        t.none = true;
        return t;
    }
    if (format == "text" || format == "escp" || format == "pdf") {
        if (out.empty()) {
            if (preview && !fromCommandLine) {
                t.none = true;
                return t;
            }
            error = "--out FILE is needed for the format " + format;
            return std::nullopt;
        }
        t.dest = print::Destination::fromFormat(format, out);
        t.file = out;
        t.where = out;
        return t;
    }
    if (format == "lp") {
        if (!out.empty()) {
            error = "--out does not apply to the format lp: the queue is the setting printer/queue";
            return std::nullopt;
        }
        const std::string queue = settings::value("printer/queue");
        bool ok = !queue.empty() && queue.size() <= 127 && queue[0] != '-';
        for (char c : queue)
            if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == '@'))
                ok = false;
        if (!ok) {
            if (preview && !fromCommandLine && queue.empty()) {
                t.none = true;
                return t;
            }
            error = queue.empty() ? "the format lp needs the setting printer/queue"
                                  : "printer/queue \"" + queue + "\" is not a printer queue name";
            return std::nullopt;
        }
        t.dest = print::Destination::escpQueue(queue);
        t.where = "the queue " + queue;
        return t;
    }
    error = "unknown print format \"" + format + "\" (text, escp, pdf or lp)";
    return std::nullopt;
}

bool startFile(Target& t, std::string& error) { return startPrintFile(t.file, t.dest.path, error); }

bool isFileKind(print::Destination::Kind k) {
    using K = print::Destination::Kind;
    return k == K::Text || k == K::Escp || k == K::Pdf;
}

// Checks the destination before anything is drawn: a file is started, a queue needs lp.
bool openTarget(Target& t, std::string& error) {
    if (t.none) return true;
    if (isFileKind(t.dest.kind))
        if (const std::string sobras = leftoverPrints(t.file); !sobras.empty()) std::cerr << "erphost: " << sobras << "\n";
    if (isFileKind(t.dest.kind) && !startFile(t, error)) return false;
    if (t.dest.kind == print::Destination::Kind::EscpQueue && QStandardPaths::findExecutable("lp").isEmpty()) {
        error = "cannot print to " + t.where + ": the lp command is not installed";
        return false;
    }
    return true;
}

// Sends a window's printer to the run's destination; without a display each preview's pages go to
// the output file instead (keepPreviews), in order.
void keepPreviewPages(const print::TRDprint& rd, const print::Destination& dest, print::TPreview& shown) {
    print::Job job;
    job.pages = shown.pages();
    job.title = rd.Titulo;
    job.tabela = rd.TabelaCaracteres;
    print::TRDprint::Send(job, dest);
}

// A preview's title is the layout as the menus name it ("Notas fiscais de saída - Murlane Norte"),
// the export's own name only for an export the menus do not know.
std::string layoutTitle(const std::string& libName, const std::string& exportName) {
    const host::MenuEntry e = host::menuEntry(libName, exportName);
    if (!e.known) return exportName;
    std::string kind = host::documentoCaption(e.documento);
    kind.erase(std::remove(kind.begin(), kind.end(), '&'), kind.end());
    return kind.empty() ? e.caption : kind + " - " + e.caption;
}

// The pages the previews of the current run showed (or, without a display, would have shown).
int& previewPages() {
    static int n = 0;
    return n;
}
// The preview windows of the current run.
int& previewWindows() {
    static int n = 0;
    return n;
}

void routePrinter(print::TRDprint& rd, const Target& t, const std::string& title, bool keepPreviews) {
    if (!t.none) rd.Destino = t.dest;
    rd.Titulo = title;
    if (keepPreviews) {
        rd.OnPreview = [&rd, dest = t.dest](print::TPreview& shown) {
            previewPages() += shown.pageCount();
            ++previewWindows();
            keepPreviewPages(rd, dest, shown);
        };
    } else {
        rd.OnPreview = [](print::TPreview& shown) {
            previewPages() += shown.pageCount();
            ++previewWindows();
            if (!headless()) shown.exec();
        };
    }
}

// Each job of an outgoing-invoice layout says the port it goes to (layouts choose it per invoice).
void sayJobPorts(print::TRDprint& rd) {
    rd.AoAbrir = [](print::TRDprint& aberto) {
        std::cout << "erphost: job on " << aberto.Name() << ", port " << aberto.PortaComunicacao
                  << (aberto.UsaGerenciadorImpr ? " (through the print manager)" : " (straight to the port)") << "\n";
    };
}

// A layout that opens its own preview (no --preview asked) is printed from it as a clerk would:
// without a display the preview's print button is pressed when it is active.
void printOwnPreviews(print::TRDprint& rd) {
    if (!headless()) return;
    rd.OnPreview = [](print::TPreview& shown) {
        if (shown.printButton() && shown.printButton()->isEnabled() && shown.onPrint) shown.onPrint();
    };
}

// The library of the run, loaded and handed the connection when the host has not loaded it yet.
host::LoadedLibrary* loadedLibrary(host::Host& h, const std::string& name, std::string& error) {
    if (host::LoadedLibrary* lib = h.find(name)) return lib;
    try {
        host::LoadedLibrary* lib = &h.load(name);
        h.handOver(*lib);
        return lib;
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
}

bool finishFile(const Target& t, bool outputFailed, std::string& error) {
    return finishPrintFile(t.file, t.dest.path, outputFailed, error);
}


// The run's destination (--format/--out or the settings); a destination the run cannot use is said.
std::optional<Target> runTarget(const std::map<std::string, std::string>& options, bool preview) {
    std::string error;
    auto target = chooseTarget(options, preview, error);
    if (!target) {
        std::cerr << "erphost: " << error << "\n";
        return std::nullopt;
    }
    if (target->none && !preview) {
        std::cerr << "erphost: no printer: give --format and --out, or set printer/format (and printer/queue) in "
                     "the settings\n";
        return std::nullopt;
    }
    return target;
}

// The run's file put in place (or removed) and where its pages went said; gives the run's status.
int finishRun(const Target& t, bool outputFailed, bool preview, int rc) {
    if (!t.none && isFileKind(t.dest.kind)) {
        std::string error;
        if (!finishFile(t, outputFailed, error)) {
            std::cout << "erphost: nothing was printed\n";
        } else if (!error.empty()) {
            std::cerr << "erphost: " << error << "\n";
            rc = 1;
        } else {
            std::cout << "erphost: pages " << (preview ? "of the preview " : "") << "written to " << t.where << "\n";
        }
    } else if (!t.none && rc == 0) {
        std::cout << "erphost: pages sent to " << t.where << "\n";
    }
    return rc;
}


// Without a display nobody can answer a message box: each one is written to stderr and
// answered with its default button (an input box with the answer it offers), as a clerk pressing
// Enter would.
class HeadlessAnswerer {
public:
    HeadlessAnswerer() {
        if (!headless()) return;
        QObject::connect(&timer_, &QTimer::timeout, [] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                // An input box takes the answer it offers.
                if (auto* input = qobject_cast<QInputDialog*>(w); input && input->isVisible()) {
                    std::cerr << "erphost: input: " << input->windowTitle().toStdString() << ": "
                              << input->textValue().toStdString() << "\n";
                    input->accept();
                    continue;
                }
                auto* box = qobject_cast<QMessageBox*>(w);
                if (!box || !box->isVisible()) continue;
                std::cerr << "erphost: message: " << box->text().toStdString() << "\n";
                if (QAbstractButton* b = box->defaultButton()) b->click();
                else if (QAbstractButton* e = box->escapeButton()) e->click();
                else box->reject();
            }
        });
        timer_.start(20);
    }

private:
    QTimer timer_;
};

// The invoices' stored state after the run, so a script sees what was written back.
void reportInvoices(db::Connection& c, const std::vector<long long>& keys) {
    for (long long k : keys) {
        db::ParamList p;
        p.add("seq", db::Value(k));
        auto cur = c.execute(
            "SELECT CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO FROM MERIX_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :seq",
            &p);
        if (!cur->next()) continue;
        std::cout << "erphost: invoice " << k << " (company " << cur->value(0).asString() << "): number "
                  << cur->value(1).asString() << ", state " << cur->value(2).asString() << "\n";
    }
}

// The duplicates' titles of the run (key 2) and their printed mark afterwards.
void reportDuplicates(db::Connection& c) {
    auto cur = c.execute(
        "SELECT T.NUMERO_TITULO, NVL(T.SITUACAO_DUPLICATA, '-') FROM MERIX_FIN.TITULO_RECEBER T "
        " WHERE T.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM MERIX.CLAUSULA_IN WHERE CHAVE = 2) "
        " ORDER BY T.SEQUENCIAL_TITULO_RECEBER");
    while (cur->next())
        std::cout << "erphost: title " << cur->value(0).asString() << ": duplicate " << cur->value(1).asString()
                  << "\n";
}

// A duplicate run's titles in one preview. Its "Imprimir" prints the same run on the printer of
// the settings (printer/queue), where the layout marks what it printed; with no queue it is off.
void showDuplicatesPreview(host::Host& h, const std::string& libName, const std::string& exportName,
                           const std::map<std::string, std::string>& options, std::vector<print::Page> pages) {
    previewPages() = int(pages.size());
    previewWindows() = 1;
    if (headless()) return;
    const std::string queue = settings::value("printer/queue");
    print::TPreview shown(std::move(pages), queue.empty() ? print::Inativo : print::Ativo,
                          QString::fromStdString(layoutTitle(libName, exportName)));
    shown.onPrint = [&] {
        auto again = options;
        again.erase("preview");
        again.erase("out");
        again["format"] = "lp";
        shown.printButton()->setEnabled(false);
        runPrintCommand(h, {libName, exportName}, again);
        shown.accept();
    };
    shown.exec();
}

std::vector<long long> unknownKeys(db::Connection& c, const std::vector<long long>& keys) {
    std::vector<long long> missing;
    for (long long k : keys) {
        db::ParamList p;
        p.add("seq", db::Value(k));
        auto cur = c.execute("SELECT 1 FROM MERIX_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :seq", &p);
        if (!cur->next()) missing.push_back(k);
    }
    return missing;
}

// The duplicate layouts that send raw text blocks to the printer.
}  // namespace

int previewPagesOfLastRun() { return previewPages(); }
int previewsOfLastRun() { return previewWindows(); }

bool isRawDuplicateExport(const std::string& n) {
    return n == "ex_impressao_duplicata_crovane" || n == "ex_impressao_duplicata_hovalmira" ||
           n == "ex_impressao_duplicata_ulmerat";
}

namespace {

// The keys that are no receivable title, joined by ",".
std::string unknownTitles(db::Connection& c, const std::vector<long long>& keys) {
    std::string missing;
    for (long long k : keys) {
        db::ParamList p;
        p.add("seq", db::Value(k));
        auto cur = c.execute("SELECT 1 FROM MERIX_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :seq", &p);
        if (!cur->next()) missing += (missing.empty() ? "" : ",") + std::to_string(k);
    }
    return missing;
}

// --select KEY,...: the invoices; nullopt with `error` when missing or not invoice keys.
std::optional<std::vector<long long>> invoiceSelection(const std::map<std::string, std::string>& options,
                                                       std::string& error) {
    const std::string selection = option(options, "select");
    if (selection.empty()) {
        error = "--select KEY[,KEY...] is needed (the invoices' SEQUENCIAL_NOTA_SAIDA)";
        return std::nullopt;
    }
    std::string bad;
    auto keys = parseKeys(selection, bad);
    if (!keys) error = "--select: \"" + bad + "\" is not an invoice key";
    return keys;
}

// The keys of --select that are no invoice and of --titles that are no title, as the refusal
// says them; "" when every key is known.
std::string refusedSelection(db::Connection& c, const std::vector<long long>& keys,
                             const std::optional<std::vector<long long>>& titles) {
    if (auto missing = unknownKeys(c, keys); !missing.empty()) {
        std::string list;
        for (long long k : missing) list += (list.empty() ? "" : ",") + std::to_string(k);
        return "no invoice with the key " + list + " (--select takes SEQUENCIAL_NOTA_SAIDA)";
    }
    if (titles)
        if (auto missing = unknownTitles(c, *titles); !missing.empty())
            return "no title with the key " + missing + " (--titles takes SEQUENCIAL_TITULO_RECEBER)";
    return {};
}

// --titles KEY,...: false with `error` when a key is not a whole positive number.
bool titlesOption(const std::map<std::string, std::string>& options, std::optional<std::vector<long long>>& titles,
                  std::string& error) {
    if (!options.count("titles")) return true;
    std::string bad;
    titles = parseKeys(option(options, "titles"), bad);
    if (!titles) error = "--titles: \"" + bad + "\" is not a title key";
    return bool(titles);
}

// The window a print export receives, by library and export (both libraries have exports of the
// same name for different windows). An export not listed receives the billed-invoice window.
enum class WindowKind { BilledInvoices, Certificate, BankSlips, StandAloneCertificate, InvoiceCertificate };
struct ExportWindow {
    const char* library;
    const char* exportName;
    WindowKind kind;
};
const ExportWindow kExportWindows[] = {
    {"ledgerpatch", "ex_imprime_boletos_nota_saida_banco_do_brasil", WindowKind::BankSlips},
    {"ledgerpatch", "ex_imprime_boletos_nota_saida_bradesco", WindowKind::BankSlips},
    {"ledgerpatch", "ex_imprime_boletos_nota_saida_credinosp", WindowKind::BankSlips},
    {"ledgerpatch", "ex_imprime_boletos_nota_saida_real", WindowKind::BankSlips},
    {"ledgerpatch", "ex_impressao_boleto_ulmerat", WindowKind::BankSlips},
    {"orderpatch", "ex_impressao_certificado_sanitario_murlane", WindowKind::Certificate},
    {"orderpatch", "ex_impressao_certificado_sanitario_murlanenorte", WindowKind::Certificate},
    {"orderpatch", "ex_impressao_certificado_sanitario_crovane", WindowKind::Certificate},
    {"orderpatch", "ex_impressao_certificado_sanitario_zoltre", WindowKind::Certificate},
    {"orderpatch", "ex_impressao_certificado_sanitario_quenvar", WindowKind::Certificate},
    {"orderpatch", "ex_impressao_certificado_sanitario_quenvar_parvone", WindowKind::Certificate},
    {"orderpatch", "ex_impressao_certificado_sanitario_quenvar_calvimor", WindowKind::Certificate},
    {"orderpatch", "ex_ImpressaoCertificadoSanitarioQuenvarYorva", WindowKind::Certificate},
    {"orderpatch", "ex_impressao_certificado_sanitario_dastrel", WindowKind::Certificate},
    {"orderpatch", "ex_impressao_certificado_sanitario_dastrel_para", WindowKind::Certificate},
    {"orderpatch", "ex_impressao_certificado_sanitario_pexaron", WindowKind::Certificate},
    {"orderpatch", "ex_impressao_certificado_sanitario_fenwik", WindowKind::Certificate},
    {"orderpatch", "ex_impressao_certificado_sanitario_ambrel", WindowKind::Certificate},
    {"orderpatch", "ex_impressao_certificado_sanitario_kalvoto", WindowKind::Certificate},
    {"orderpatch", "ex_impressao_certificado_sanitario_ulmerat", WindowKind::Certificate},
    {"orderpatch", "ex_impressao_certificado_sanitario_kelvasto", WindowKind::Certificate},
    {"orderpatch", "ex_impressao_certificado_sanitario_tuvrel_alimentos", WindowKind::Certificate},
    {"orderpatch", "ex_impressao_certificado_sanitario_avulso_crovane", WindowKind::StandAloneCertificate},
    {"orderpatch", "ex_impressao_guia_transito_avulso_crovane", WindowKind::StandAloneCertificate},
};

WindowKind windowOf(const std::string& library, const std::string& exportName) {
    for (const ExportWindow& w : kExportWindows)
        if (library == w.library && exportName == w.exportName) return w.kind;
    // Every export the host prints through the certificate window (the transit guides too).
    if (library == "orderpatch" && host::TipoDoCertificado(exportName)) return WindowKind::Certificate;
    if (library == "ledgerpatch" && host::TipoDoCertificadoNotaAvulsa(exportName)) return WindowKind::InvoiceCertificate;
    return WindowKind::BilledInvoices;
}

int runCertificatePrint(host::Host& h, const std::string& libName, const std::string& exportName,
                        const std::map<std::string, std::string>& options);
int runSlipPrint(host::Host& h, const std::string& libName, const std::string& exportName,
                 const std::map<std::string, std::string>& options);
int runStandAloneCertificatePrint(host::Host& h, const std::string& libName, const std::string& exportName,
                                  const std::map<std::string, std::string>& options);
int runStandAlonePrint(host::Host& h, const std::string& libName, const std::string& exportName,
                       const std::map<std::string, std::string>& options);
int runInvoiceCertificatePrint(host::Host& h, const std::string& libName, const std::string& exportName,
                               const std::map<std::string, std::string>& options);

int runReturnPrint(host::Host& h, const std::string& libName, const std::string& exportName,
                   const std::map<std::string, std::string>& options);
// A customer return export, by the menu table's document kind.
bool isReturn(const std::string& library, const std::string& exportName) {
    return host::menuEntry(library, exportName).documento == host::Documento::Devolucao;
}

// A stand-alone invoice export, by the menu table's document kind.
bool isStandAlone(const std::string& library, const std::string& exportName) {
    return host::menuEntry(library, exportName).documento == host::Documento::Avulsa;
}

bool isWindowOrFrameExport(const std::string& n) {
    return n == "DBSync" || n == "LibExit" || n == "ex_entidade2" || n.rfind("Ex_F_", 0) == 0;
}

}  // namespace

std::string leftoverPrints(const std::string& file) {
    const QFileInfo alvo(QString::fromStdString(file));
    const QDir pasta = alvo.absoluteDir();
    const QString prefixo = alvo.fileName() + ".part-";
    std::string texto;
    for (const QString& nome : pasta.entryList({prefixo + "*"}, QDir::Files, QDir::Name)) {
        if (nome.endsWith(".documentos")) continue;
        // FILE.part-PID-N: a print of a process still running is its own.
        const QStringList partes = nome.mid(prefixo.size()).split('-');
        bool numero = false;
        const qint64 pid = partes.isEmpty() ? 0 : partes[0].toLongLong(&numero);
        if (!numero || pid == QCoreApplication::applicationPid() || (pid > 0 && ::kill(pid_t(pid), 0) == 0)) continue;
        QFile nota(pasta.filePath(nome + ".documentos"));
        QStringList documentos;
        if (nota.open(QIODevice::ReadOnly))
            for (const QByteArray& linha : nota.readAll().split('\n'))
                if (!linha.trimmed().isEmpty()) documentos << QString::fromUtf8(linha.trimmed());
        texto += (texto.empty() ? "" : "\n") + pasta.filePath(nome).toStdString() +
                 " ficou de uma impressão interrompida: " +
                 (documentos.isEmpty() ? std::string("não há formulário numerado nas suas páginas.")
                                       : (documentos.size() == 1 ? "suas páginas são do formulário "
                                                                  : "suas páginas são dos formulários ") +
                                             documentos.join(", ").toStdString() +
                                             " (se saíram no papel sem estarem gravadas como impressas, inutilize-os).");
    }
    return texto;
}

bool startPrintFile(const std::string& file, std::string& part, std::string& error) {
    static int run = 0;
    // A folder, a device or anything but a plain file (or a new name in a folder) is no output.
    const QFileInfo target(QString::fromStdString(file));
    if (target.exists() && !target.isFile()) {
        error = "cannot write " + file + ": " + (target.isDir() ? "it is a folder" : "it is not a plain file");
        return false;
    }
    part = file + ".part-" + std::to_string(QCoreApplication::applicationPid()) + "-" + std::to_string(++run);
    QFile f(QString::fromStdString(part));
    // A new file of our own: a name planted there (a link to somewhere else) is not written through.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        error = "cannot write " + file + ": " + f.errorString().toStdString();
        return false;
    }
    return true;
}

bool finishPrintFile(const std::string& file, const std::string& partPath, bool outputFailed, std::string& error) {
    QFile part(QString::fromStdString(partPath));
    const bool pages = part.size() > 0;
    // The note of the part's documents goes with it, but for pages left beside the file.
    if (!pages || !outputFailed) QFile::remove(QString::fromStdString(print::DocumentosDoArquivo(partPath)));
    // No file of an earlier run is left there, so nobody takes its pages for this run's.
    QFile::remove(QString::fromStdString(file));
    if (!pages) {
        part.remove();
        return false;
    }
    if (outputFailed) {
        error = "the output failed: " + file + " was not written; the pages of the invoices written back before "
                "the failure are in " + partPath;
        return true;
    }
    if (!part.rename(QString::fromStdString(file))) {
        error = "cannot write " + file + ": " + part.errorString().toStdString() + " (the pages are in " + partPath +
                ")";
    }
    return true;
}

int runPrintCommand(host::Host& h, const std::vector<std::string>& args,
                    const std::map<std::string, std::string>& options) {
    auto fail = [](const std::string& what, int rc) {
        std::cerr << "erphost: " << what << "\n";
        return rc;
    };
    if (args.size() != 2)
        return fail("usage: erphost print LIBRARY EXPORT --select KEY[,KEY...] [--first-number N] [--preview] "
                    "[--titles KEY[,KEY...]] [--format text|escp|pdf|lp] [--out FILE]",
                    2);
    const std::string& libName = args[0];
    const std::string& exportName = args[1];
    previewPages() = 0;
    previewWindows() = 0;
    if (!h.connection()) return fail("not logged in", 2);
    if (windowOf(libName, exportName) == WindowKind::Certificate)
        return runCertificatePrint(h, libName, exportName, options);
    if (windowOf(libName, exportName) == WindowKind::StandAloneCertificate)
        return runStandAloneCertificatePrint(h, libName, exportName, options);
    if (windowOf(libName, exportName) == WindowKind::InvoiceCertificate)
        return runInvoiceCertificatePrint(h, libName, exportName, options);
    if (isStandAlone(libName, exportName)) return runStandAlonePrint(h, libName, exportName, options);
    if (isReturn(libName, exportName)) return runReturnPrint(h, libName, exportName, options);
    if (windowOf(libName, exportName) == WindowKind::BankSlips) return runSlipPrint(h, libName, exportName, options);

    std::string error;
    auto keys = invoiceSelection(options, error);
    if (!keys) return fail(error, 2);

    long long firstNumber = 0;
    if (options.count("first-number")) {
        auto n = parseCount(trim(option(options, "first-number")), kMaxFormNumber);
        if (!n) return fail("--first-number: \"" + option(options, "first-number") + "\" is not a form number", 2);
        firstNumber = *n;
    }
    const bool preview = option(options, "preview") == "1";

    // --titles: the titles whose duplicates print, in place of the selected invoices' own.
    std::optional<std::vector<long long>> titles;
    if (!titlesOption(options, titles, error)) return fail(error, 2);

    auto target = runTarget(options, preview);
    if (!target) return 2;
    if (isRawDuplicateExport(exportName) && (preview || target->dest.kind == print::Destination::Kind::Pdf))
        return fail(exportName + " prints raw text blocks: give --format text, escp or lp (no pdf, no preview)", 2);

    std::string loadError;
    host::LoadedLibrary* lib = loadedLibrary(h, libName, loadError);
    if (!lib) return fail(loadError, 2);
    auto fn = isWindowOrFrameExport(exportName) ? nullptr
                                                 : reinterpret_cast<PrintExport>(h.symbol(*lib, exportName));
    if (!fn) return fail(libName + " has no print export " + exportName, 2);

    db::Connection& conn = *h.connection();
    if (auto refused = refusedSelection(conn, *keys, titles); !refused.empty()) return fail(refused, 2);

    // Under a preview without a display nobody can look at it: each preview's pages are written
    // to the output file instead, in order, and the preview is closed unprinted.
    const bool previewHere = preview && headless();
    if (!openTarget(*target, error)) return fail(error, 2);

    // Whatever happens from here on, the run's file is put in place (or removed) below.
    int rc = 0;
    bool outputFailed = false;
    const bool keepPreviews = previewHere && !target->none && isFileKind(target->dest.kind);
    // The duplicate layouts close a job per title: a preview of the run shows them all at once.
    const bool duplicatas = exportName.rfind("ex_impressao_duplicata_", 0) == 0;
    std::vector<print::Page> lote;
    try {
        TF_Nota_Faturada janela(h.connection());
        for (auto* rd : janela.Impressoras()) {
            routePrinter(*rd, *target, layoutTitle(libName, exportName), keepPreviews);
            sayJobPorts(*rd);
            if (!preview) printOwnPreviews(*rd);
            if (preview && duplicatas && !keepPreviews)
                rd->OnPreview = [&lote](print::TPreview& shown) {
                    lote.insert(lote.end(), shown.pages().begin(), shown.pages().end());
                };
        }
        host::PreparaNotaFaturada(janela, *keys, double(firstNumber), preview);
        if (titles) host::TitulosSelecionados(janela, *titles);
        {
            HeadlessAnswerer answerer;
            TF_Nota_Faturada* variavel = &janela;
            try {
                fn(&variavel);
            } catch (const ui::EAbort&) {
                rc = fail("the print was stopped", 1);
            } catch (...) {
                for (auto* rd : janela.Impressoras()) outputFailed = outputFailed || rd->SaidaFalhou();
                throw;
            }
        }
        if (previewHere && !keepPreviews) {
            // A preview never reaches a printer unasked.
            std::cout << "erphost: no display: the preview is not shown (give --out FILE to keep its pages)\n";
        }
    } catch (const std::exception& e) {
        rc = fail(errorText(e), 1);
    } catch (...) {
        rc = fail("the print failed", 1);
    }
    if (!lote.empty()) showDuplicatesPreview(h, libName, exportName, options, std::move(lote));

    rc = finishRun(*target, outputFailed, preview, rc);
    if (exportName.rfind("ex_impressao_duplicata_", 0) == 0) reportDuplicates(conn);
    else reportInvoices(conn, *keys);
    return rc;
}

namespace {

// The certificate window's run: --select takes the orders' SEQUENCIAL_PEDIDO, --first-number the
// document number (default: one above the kind's highest), --set NAME=VALUE types into the window.
int runCertificatePrint(host::Host& h, const std::string& libName, const std::string& exportName,
                        const std::map<std::string, std::string>& options) {
    auto fail = [](const std::string& what, int rc) {
        std::cerr << "erphost: " << what << "\n";
        return rc;
    };
    const std::string selection = option(options, "select");
    if (selection.empty()) return fail("--select KEY[,KEY...] is needed (the orders' SEQUENCIAL_PEDIDO)", 2);
    std::string bad;
    auto keys = parseKeys(selection, bad);
    if (!keys) return fail("--select: \"" + bad + "\" is not an order key", 2);
    std::optional<int> number;
    if (options.count("first-number")) {
        auto n = parseCount(trim(option(options, "first-number")), std::numeric_limits<int>::max());
        if (!n || *n == 0)
            return fail("--first-number: \"" + option(options, "first-number") + "\" is not a document number", 2);
        number = static_cast<int>(*n);
    }
    std::string error;
    auto sets = certificate::parseSettings(option(options, "set"), error);
    if (!sets) return fail(error, 2);
    const host::TipoCertificado* tipo = host::TipoDoCertificado(exportName);
    const bool preview = option(options, "preview") == "1";
    auto target = runTarget(options, preview);
    if (!target) return 2;

    std::string loadError;
    host::LoadedLibrary* lib = loadedLibrary(h, libName, loadError);
    if (!lib) return fail(loadError, 2);
    using CertificateExport = void (*)(TF_CertificadoInspecao**);
    auto fn = tipo ? reinterpret_cast<CertificateExport>(h.symbol(*lib, exportName)) : nullptr;
    if (!fn) return fail(libName + " has no print export " + exportName, 2);

    db::Connection& conn = *h.connection();
    TF_CertificadoInspecao janela(h.connection());
    if (tipo) janela.VuzuzeRadioGroup1->setItemIndex(tipo->documento);
    // The orders' company gives its print parameters, as the window does when it is chosen.
    long long ordersCompany = 0;
    if (host::ProblemaDosPedidos(conn, *keys, &ordersCompany).empty()) janela.AplicaParametrosImpressao(ordersCompany);
    if (!certificate::applySettings(janela, *sets, error)) return fail(error, 2);
    if (auto problem = certificate::checkOrders(conn, *keys); !problem.empty()) return fail(problem, 2);
    const char kind = janela.VuzuzeRadioGroup1->ItemIndex() == 0 ? 'G' : 'C';
    // Without --first-number the print draws the number under its own lock.
    int documentNumber = number ? *number : 0;

    const bool previewHere = preview && headless();
    if (!openTarget(*target, error)) return fail(error, 2);

    int rc = 0;
    bool outputFailed = false;
    const bool keepPreviews = previewHere && !target->none && isFileKind(target->dest.kind);
    for (auto* rd : janela.Impressoras()) {
        routePrinter(*rd, *target, layoutTitle(libName, exportName), keepPreviews);
        rd->OpcoesPreview.Preview = preview;
    }
    try {
        HeadlessAnswerer answerer;
        documentNumber = host::ImprimeCertificadoInspecao(janela, *tipo, *keys, documentNumber,
                                                          [fn](TF_CertificadoInspecao*& w) { fn(&w); });
    } catch (const ui::EAbort&) {
        rc = fail("the print was stopped: nothing was printed or stamped", 1);
    } catch (const std::exception& e) {
        for (auto* rd : janela.Impressoras()) outputFailed = outputFailed || rd->SaidaFalhou();
        rc = fail(errorText(e), 1);
    }
    rc = finishRun(*target, outputFailed, preview, rc);
    certificate::reportLots(conn, kind, documentNumber);
    return rc;
}

// What tells the runs of the host's own document windows apart (the stand-alone invoices'
// and the customer returns'): the keys --select takes, how each is checked and reported.
struct WindowDocuments {
    const char* keysHint;      // what --select takes
    const char* firstNumber;   // why --first-number is refused
    const char* noSuchKey;     // the refusal of a key that is not one of these documents
    const char* keyExists;     // a row for a key (:k) that is one of them
    const char* reportQuery;   // the columns reported for a key (:k)
    std::function<void(long long, db::Cursor&)> report;
};

// A print export run through one of the host's document windows (TF_Nota_Avulsa,
// TF_Devolucao_Nota_Saida): --select takes the window's documents, --property the rural property
// chosen in the window; each form's number is the layout's own. Everything is checked before a
// page is drawn; a layout that hands the run to another form ends with a silent abort after that
// form printed, which is no failure.
template <class Janela>
int runWindowPrint(host::Host& h, const std::string& libName, const std::string& exportName,
                   const std::map<std::string, std::string>& options, const WindowDocuments& docs,
                   print::TRDprint Janela::*printer,
                   void (*prepare)(Janela&, const std::vector<long long>&, double, bool)) {
    auto fail = [](const std::string& what, int rc) {
        std::cerr << "erphost: " << what << "\n";
        return rc;
    };
    if (options.count("first-number")) return fail(docs.firstNumber, 2);
    const std::string selection = option(options, "select");
    if (selection.empty()) return fail(std::string("--select KEY[,KEY...] is needed (") + docs.keysHint + ")", 2);
    std::string bad;
    auto keys = parseKeys(selection, bad);
    if (!keys) return fail("--select: \"" + bad + "\" is not a key", 2);
    long long property = 0;
    if (options.count("property")) {
        auto n = parseCount(trim(option(options, "property")), std::numeric_limits<int>::max());
        if (!n || *n == 0) return fail("--property: \"" + option(options, "property") + "\" is not a property", 2);
        property = *n;
    }
    const bool preview = option(options, "preview") == "1";
    std::string error;
    auto target = runTarget(options, preview);
    if (!target) return 2;

    std::string loadError;
    host::LoadedLibrary* lib = loadedLibrary(h, libName, loadError);
    if (!lib) return fail(loadError, 2);
    using Export = void (*)(Janela*, print::TRDprint*);
    auto fn = reinterpret_cast<Export>(h.symbol(*lib, exportName));
    if (!fn) return fail(libName + " has no print export " + exportName, 2);

    db::Connection& conn = *h.connection();
    std::string wrong;
    for (long long k : *keys) {
        db::ParamList p;
        p.add("k", db::Value(k));
        auto cur = conn.execute(docs.keyExists, &p);
        if (!cur->next()) wrong += (wrong.empty() ? "" : ",") + std::to_string(k);
    }
    if (!wrong.empty()) return fail(std::string(docs.noSuchKey) + wrong + " (--select takes " + docs.keysHint + ")", 2);
    if (property) {
        db::ParamList p;
        p.add("id", db::Value(property));
        auto cur = conn.execute("SELECT 1 FROM MERIX_PEC.PROPRIEDADE_RURAL WHERE ID_PROPRIEDADE_RURAL = :id", &p);
        if (!cur->next()) return fail("no rural property " + std::to_string(property), 2);
    }

    const bool previewHere = preview && headless();
    if (!openTarget(*target, error)) return fail(error, 2);

    int rc = 0;
    bool outputFailed = false;
    const bool keepPreviews = previewHere && !target->none && isFileKind(target->dest.kind);
    try {
        Janela janela(h.connection());
        print::TRDprint& rd = janela.*printer;
        routePrinter(rd, *target, layoutTitle(libName, exportName), keepPreviews);
        prepare(janela, *keys, double(property), preview);
        // A layout that shows its own preview: without a display the clerk's press of its print
        // button is made here (not when the run asked for a preview).
        // A preview whose print button the layout turned off cannot be printed: its pages go to
        // the run's file as a --preview run's do, and nothing is recorded as printed.
        const bool fileTarget = !target->none && isFileKind(target->dest.kind);
        if (!preview && headless())
            rd.OnPreview = [&rd, fileTarget, dest = target->dest](print::TPreview& shown) {
                if (shown.printButton()->isEnabled()) {
                    shown.printButton()->click();
                } else if (fileTarget) {
                    keepPreviewPages(rd, dest, shown);
                    std::cout << "erphost: the layout's preview has no print button: its pages are written "
                                 "unprinted\n";
                }
            };
        HeadlessAnswerer answerer;
        try {
            fn(&janela, &rd);
        } catch (const ui::EAbort&) {
            if (!rd.Impresso()) rc = fail("the print was stopped", 1);
        } catch (...) {
            outputFailed = rd.SaidaFalhou();
            throw;
        }
        if (previewHere && !keepPreviews)
            std::cout << "erphost: no display: the preview is not shown (give --out FILE to keep its pages)\n";
    } catch (const std::exception& e) {
        rc = fail(errorText(e), 1);
    }
    rc = finishRun(*target, outputFailed, preview, rc);
    for (long long k : *keys) {
        db::ParamList p;
        p.add("k", db::Value(k));
        auto cur = conn.execute(docs.reportQuery, &p);
        if (cur->next()) docs.report(k, *cur);
    }
    return rc;
}

int runStandAlonePrint(host::Host& h, const std::string& libName, const std::string& exportName,
                       const std::map<std::string, std::string>& options) {
    static const WindowDocuments kAvulsas{
        "the stand-alone invoices' SEQUENCIAL_NOTA_SAIDA",
        "--first-number does not apply to stand-alone invoices: each layout numbers its forms",
        "no stand-alone invoice with the key ",
        "SELECT 1 FROM MERIX_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :k AND ORIGEM = 'M'",
        "SELECT CODIGO_EMPRESA, NOTA_SAIDA, SERIE, SITUACAO FROM MERIX_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :k",
        [](long long k, db::Cursor& cur) {
            std::cout << "erphost: invoice " << k << " (company " << cur.value(0).asString() << "): number "
                      << cur.value(1).asString() << ", series " << cur.value(2).asString() << ", state "
                      << cur.value(3).asString() << "\n";
        }};
    // The service invoices are selected under their own key of MERIX.CLAUSULA_IN.
    using Prepara = void (*)(TF_Nota_Avulsa&, const std::vector<long long>&, double, bool);
    const Prepara prepara = host::ChaveSelecaoAvulsa(exportName) == 3
                                ? Prepara([](TF_Nota_Avulsa& w, const std::vector<long long>& k, double p, bool v) {
                                      host::PreparaNotaAvulsa(w, k, p, v, 3);
                                  })
                                : Prepara([](TF_Nota_Avulsa& w, const std::vector<long long>& k, double p, bool v) {
                                      host::PreparaNotaAvulsa(w, k, p, v, 0);
                                  });
    return runWindowPrint<TF_Nota_Avulsa>(h, libName, exportName, options, kAvulsas, &TF_Nota_Avulsa::RDprint,
                                          prepara);
}

int runReturnPrint(host::Host& h, const std::string& libName, const std::string& exportName,
                   const std::map<std::string, std::string>& options) {
    static const WindowDocuments kDevolucoes{
        "the returns' ID_DEVOLUCAO_CLIENTE",
        "--first-number does not apply to customer returns: each layout numbers its forms",
        "no customer return with the key ",
        "SELECT 1 FROM MERIX_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE = :k",
        "SELECT SITUACAO, NUMERO_NOTA_ENTRADA FROM MERIX_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE = :k",
        [](long long k, db::Cursor& cur) {
            std::cout << "erphost: return " << k << ": state " << cur.value(0).asString() << ", entry number "
                      << cur.value(1).asString() << "\n";
        }};
    return runWindowPrint<TF_Devolucao_Nota_Saida>(h, libName, exportName, options, kDevolucoes,
                                                   &TF_Devolucao_Nota_Saida::RDprint1, host::PreparaDevolucao);
}

// "dd/mm/yyyy" as a day number; nullopt for anything else.
std::optional<double> parseDate(const std::string& text) {
    int d = 0, m = 0, y = 0;
    char tail = 0;
    if (text.size() != 10 || std::sscanf(text.c_str(), "%2d/%2d/%4d%c", &d, &m, &y, &tail) != 3) return std::nullopt;
    const QDate date(y, m, d);
    if (!date.isValid() || text[2] != '/' || text[5] != '/') return std::nullopt;
    return double(QDate(1899, 12, 30).daysTo(date));
}

// The bank slips' run: --select takes the invoices (their unsettled titles print, or --titles'),
// --first-slip the first slip number (default: the one after the highest slip number the titles
// carry, 1 when none has one), --base-date the day index-linked titles are
// valued on (default today), --bank the bank whose titles print (default every bank's).
int runSlipPrint(host::Host& h, const std::string& libName, const std::string& exportName,
                 const std::map<std::string, std::string>& options) {
    auto fail = [](const std::string& what, int rc) {
        std::cerr << "erphost: " << what << "\n";
        return rc;
    };
    std::string error;
    auto keys = invoiceSelection(options, error);
    if (!keys) return fail(error, 2);
    std::string bad;
    std::optional<std::vector<long long>> titles;
    if (!titlesOption(options, titles, error)) return fail(error, 2);
    std::optional<long long> firstSlip;
    if (options.count("first-slip")) {
        firstSlip = parseCount(trim(option(options, "first-slip")), kMaxFormNumber);
        if (!firstSlip || *firstSlip == 0)
            return fail("--first-slip: \"" + option(options, "first-slip") + "\" is not a slip number", 2);
    }
    double baseDate = double(QDate(1899, 12, 30).daysTo(QDate::currentDate()));
    if (options.count("base-date")) {
        auto d = parseDate(trim(option(options, "base-date")));
        if (!d) return fail("--base-date: \"" + option(options, "base-date") + "\" is not a date (dd/mm/yyyy)", 2);
        baseDate = *d;
    }
    std::optional<long long> bank;
    if (options.count("bank")) {
        auto b = parseCount(trim(option(options, "bank")), 999999);
        if (!b) return fail("--bank: \"" + option(options, "bank") + "\" is not a bank code", 2);
        bank = *b;
    }
    const bool preview = option(options, "preview") == "1";
    auto target = runTarget(options, preview);
    if (!target) return 2;

    std::string loadError;
    host::LoadedLibrary* lib = loadedLibrary(h, libName, loadError);
    if (!lib) return fail(loadError, 2);
    using SlipExport = void (*)(db::Query**, print::TRDprint**);
    auto fn = reinterpret_cast<SlipExport>(h.symbol(*lib, exportName));
    if (!fn) return fail(libName + " has no print export " + exportName, 2);

    db::Connection& conn = *h.connection();
    if (auto refused = refusedSelection(conn, *keys, titles); !refused.empty()) return fail(refused, 2);
    if (!firstSlip) {
        auto cur = conn.execute("SELECT NVL(MAX(NUMERO_TITULO_BANCO), 0) + 1 FROM MERIX_FIN.TITULO_RECEBER");
        firstSlip = cur->next() ? cur->value(0).asInt() : 1;
        std::cout << "erphost: first slip " << *firstSlip << " (the one after the highest slip number printed)\n";
    }

    const bool previewHere = preview && headless();
    if (!openTarget(*target, error)) return fail(error, 2);
    int rc = 0;
    bool outputFailed = false;
    const bool keepPreviews = previewHere && !target->none && isFileKind(target->dest.kind);
    std::vector<long long> printed;
    try {
        TF_Nota_Faturada_Detalhe_Impressao janela(h.connection());
        routePrinter(janela.RDprint, *target, layoutTitle(libName, exportName), keepPreviews);
        janela.RDprint.OpcoesPreview.Preview = preview;
        host::PreparaBoletos(janela, *keys, titles, double(*firstSlip), baseDate, bank);
        for (janela.Q_Impressao_Boleto.First(); !janela.Q_Impressao_Boleto.Eof(); janela.Q_Impressao_Boleto.Next())
            printed.push_back(std::llround(janela.Q_Impressao_Boleto.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat()));
        janela.Q_Impressao_Boleto.First();
        HeadlessAnswerer answerer;
        db::Query* dados = &janela.Q_Impressao_Boleto;
        print::TRDprint* impressora = &janela.RDprint;
        try {
            fn(&dados, &impressora);
        } catch (...) {
            outputFailed = janela.RDprint.SaidaFalhou();
            throw;
        }
    } catch (const std::exception& e) {
        rc = fail(errorText(e), 1);
    }
    rc = finishRun(*target, outputFailed, preview, rc);
    for (long long t : printed) {
        db::ParamList p;
        p.add("seq", db::Value(t));
        auto cur = conn.execute("SELECT NUMERO_TITULO, NUMERO_TITULO_BANCO, SITUACAO FROM MERIX_FIN.TITULO_RECEBER "
                                "WHERE SEQUENCIAL_TITULO_RECEBER = :seq",
                                &p);
        if (cur->next())
            std::cout << "erphost: title " << cur->value(0).asString() << ": slip number "
                      << (cur->value(1).isNull() ? std::string("none") : cur->value(1).asString()) << ", state "
                      << (cur->value(2).isNull() ? std::string("-") : cur->value(2).asString()) << "\n";
    }
    return rc;
}


// The stand-alone certificate window's run: --items FILE gives the typed items (a line each:
// product code; weight; volume; nature), or --select the orders whose invoiced items they are;
// --set NAME=VALUE types into Edit2 to Edit15 or Memo1.
int runStandAloneCertificatePrint(host::Host& h, const std::string& libName, const std::string& exportName,
                                  const std::map<std::string, std::string>& options) {
    auto fail = [](const std::string& what, int rc) {
        std::cerr << "erphost: " << what << "\n";
        return rc;
    };
    const std::string file = option(options, "items");
    const std::string selection = option(options, "select");
    if (file.empty() == selection.empty())
        return fail("give --items FILE (a line per item: product code; weight; volume; nature) or --select "
                    "ORDER[,ORDER...] (the orders' invoiced items)",
                    2);
    std::vector<host::ItemAvulso> items;
    if (!file.empty()) {
        QFile in(QString::fromStdString(file));
        if (!in.open(QIODevice::ReadOnly)) return fail("cannot read " + file + ": " + in.errorString().toStdString(), 2);
        try {
            items = host::LeItensAvulsos(in.readAll().toStdString());
        } catch (const std::invalid_argument& e) {
            return fail(file + ": " + e.what(), 2);
        }
    } else {
        std::string bad;
        auto keys = parseKeys(selection, bad);
        if (!keys) return fail("--select: \"" + bad + "\" is not an order key", 2);
        if (auto problem = certificate::checkOrders(*h.connection(), *keys); !problem.empty()) return fail(problem, 2);
        items = host::ItensDosPedidos(*h.connection(), *keys);
    }
    std::string error;
    auto sets = certificate::parseStandAloneSettings(option(options, "set"), error);
    if (!sets) return fail(error, 2);
    const bool preview = option(options, "preview") == "1";
    auto target = runTarget(options, preview);
    if (!target) return 2;

    std::string loadError;
    host::LoadedLibrary* lib = loadedLibrary(h, libName, loadError);
    if (!lib) return fail(loadError, 2);
    using StandAloneExport = void (*)(TF_CertificadoInspecaoAvulsa**);
    auto fn = reinterpret_cast<StandAloneExport>(h.symbol(*lib, exportName));
    if (!fn) return fail(libName + " has no print export " + exportName, 2);

    TF_CertificadoInspecaoAvulsa janela(h.connection());
    janela.AplicaParametrosImpressao(h.company());
    certificate::applyStandAloneSettings(janela, *sets);
    // Unknown product codes are refused before anything prints.
    try {
        host::PreparaCertificadoAvulso(janela, h.company(), items);
    } catch (const std::invalid_argument& e) {
        return fail(e.what(), 2);
    }

    const bool previewHere = preview && headless();
    if (!openTarget(*target, error)) return fail(error, 2);
    int rc = 0;
    bool outputFailed = false;
    const bool keepPreviews = previewHere && !target->none && isFileKind(target->dest.kind);
    routePrinter(janela.RDprint1, *target, layoutTitle(libName, exportName), keepPreviews);
    janela.RDprint1.OpcoesPreview.Preview = preview;
    try {
        HeadlessAnswerer answerer;
        host::ImprimeCertificadoAvulso(janela, h.company(), items, [fn](TF_CertificadoInspecaoAvulsa*& w) { fn(&w); });
    } catch (const ui::EAbort&) {
        rc = fail("the print was stopped", 1);
    } catch (const std::exception& e) {
        outputFailed = janela.RDprint1.SaidaFalhou();
        rc = fail(errorText(e), 1);
    }
    rc = finishRun(*target, outputFailed, preview, rc);
    return rc;
}

}  // namespace

namespace {

// The invoice certificate window's run: --select takes exactly one printed stand-alone invoice
// (SEQUENCIAL_NOTA_SAIDA), --set types into the window's edits, Memo1, ModeloFormulario and
// DeslocamentoColuna. A preview the layout asks for itself is handled as --preview is.
int runInvoiceCertificatePrint(host::Host& h, const std::string& libName, const std::string& exportName,
                               const std::map<std::string, std::string>& options) {
    auto fail = [](const std::string& what, int rc) {
        std::cerr << "erphost: " << what << "\n";
        return rc;
    };
    std::string bad;
    auto keys = parseKeys(option(options, "select"), bad);
    if (!keys || keys->size() != 1)
        return fail(keys ? "--select takes exactly one stand-alone invoice key (SEQUENCIAL_NOTA_SAIDA)"
                         : "--select: \"" + bad + "\" is not an invoice key",
                    2);
    const long long nota = keys->front();
    if (auto problem = host::ProblemaDaNotaAvulsa(*h.connection(), nota); !problem.empty()) return fail(problem, 2);
    std::string error;
    auto sets = certificate::parseInvoiceSettings(option(options, "set"), error);
    if (!sets) return fail(error, 2);
    const bool preview = option(options, "preview") == "1";
    auto target = runTarget(options, preview);
    if (!target) return 2;
    const host::TipoCertificadoNotaAvulsa* tipo = host::TipoDoCertificadoNotaAvulsa(exportName);

    std::string loadError;
    host::LoadedLibrary* lib = loadedLibrary(h, libName, loadError);
    if (!lib) return fail(loadError, 2);
    using InvoiceCertificateExport = void (*)(TF_Rel_Nota_Avulsa_Certificado_Inspecao**);
    auto fn = reinterpret_cast<InvoiceCertificateExport>(h.symbol(*lib, exportName));
    if (!fn) return fail(libName + " has no print export " + exportName, 2);

    TF_Rel_Nota_Avulsa_Certificado_Inspecao janela(h.connection());
    host::PreparaCertificadoNotaAvulsa(janela, nota, h.company(), *tipo);
    if (!certificate::applyInvoiceSettings(janela, *sets, error)) return fail(error, 2);

    if (!openTarget(*target, error)) return fail(error, 2);
    int rc = 0;
    bool outputFailed = false;
    // A layout may ask for the preview itself: without a display its pages go to the file then.
    const bool keepPreviews = headless() && !target->none && isFileKind(target->dest.kind);
    routePrinter(janela.RDprint1, *target, layoutTitle(libName, exportName), keepPreviews);
    janela.RDprint1.OpcoesPreview.Preview = preview;
    try {
        HeadlessAnswerer answerer;
        host::ImprimeCertificadoNotaAvulsa(janela, *tipo, nota, h.company(),
                                           [fn](TF_Rel_Nota_Avulsa_Certificado_Inspecao*& w) { fn(&w); });
    } catch (const ui::EAbort&) {
        rc = fail("the print was stopped", 1);
    } catch (const std::exception& e) {
        outputFailed = janela.RDprint1.SaidaFalhou();
        rc = fail(errorText(e), 1);
    }
    rc = finishRun(*target, outputFailed, preview || janela.RDprint1.OpcoesPreview.Preview, rc);
    return rc;
}

}  // namespace
