/*
 * Types the --set options of a certificate print into its window, and asks the database about
 * orders and stamped lots. For three windows the work has two steps: a parse function splits the
 * lines and turns down unknown names, then an apply function puts the values into the components,
 * refusing those that do not fit. The apply functions rely on that order, because they look
 * components up by names the parser has accepted. Complaints go back as text in `error`, worded
 * for the command line.
 */
#include "host/erphost/PrintCertificado.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <iostream>
#include <map>

namespace certificate {

namespace {

// How a value is checked and which component takes it; applySettings has one branch for each kind.
// Two names may share a kind and still reach different components, as the two check boxes do.
enum class Kind { Text, UpperText, Memo, Check, Radio, Copies, Date, Time, Shift, Flag };

// The table serves twice: parseSettings accepts a name because it is here, and applySettings picks
// its branch from the kind. A new Text or UpperText entry also needs its edit in the list of
// editOf, whose result is used there without a null test.
const std::map<std::string, Kind>& names() {
    static const std::map<std::string, Kind> m = {
        {"edSerie", Kind::Text},          {"edGrau1", Kind::Text},         {"edGrau2", Kind::Text},
        {"edVias", Kind::Copies},         {"edit_notas", Kind::Text},      {"edit_consignatario", Kind::Text},
        {"edit_destino", Kind::Text},     {"CheckBox1", Kind::Check},      {"CheckBox2", Kind::Check},
        {"VuzuzeDateTimeEdit3", Kind::Time}, {"edtPontoEmbarque", Kind::Text}, {"edtMarca", Kind::Text},
        {"edtEstabelecimentoOrigem", Kind::Text}, {"edtRemetente", Kind::Text}, {"edtEmbarcador", Kind::Text},
        {"EdtSIF", Kind::Text},           {"Memo1", Kind::Memo},           {"edObsGeral", Kind::UpperText},
        {"edit_embarcador", Kind::Text},  {"edit_remetente", Kind::Text},  {"edit_data_emissao", Kind::Date},
        {"VuzuzeRadioGroup1", Kind::Radio}, {"DeslocamentoColuna", Kind::Shift}, {"ModeloFormulario", Kind::Flag},
    };
    return m;
}

// The window's edits and check boxes by name (a name lookup through Qt would not do: the widget
// classes live in each module that links them).
ui::TEdit* editOf(TF_CertificadoInspecao& w, const std::string& n) {
    // Compares object names exactly, so upper and lower case matter: "EdtSIF" is found, "edtSIF"
    // is not. The result is null when no edit matches.
    for (ui::TEdit* e : {w.edSerie, w.edGrau1, w.edGrau2, w.edit_notas, w.edit_consignatario, w.edit_destino,
                         w.edtPontoEmbarque, w.edtMarca, w.edtEstabelecimentoOrigem, w.edtRemetente, w.edtEmbarcador,
                         w.EdtSIF, w.edObsGeral, w.edit_embarcador, w.edit_remetente})
        if (e->objectName().toStdString() == n) return e;
    return nullptr;
}

// A whole number within min and max, both included, or nullopt. The text must be used up to its
// last character: "12" gives 12, while "12x", " 12", "+12" and an empty text are refused, as is a
// number too large for long long.
std::optional<long long> whole(const std::string& s, long long min, long long max) {
    long long v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || v < min || v > max) return std::nullopt;
    return v;
}

// "NAME=VALUE" lines whose names `known` accepts.
std::optional<std::vector<std::pair<std::string, std::string>>> parseLines(
    const std::string& lines, std::string& error, const char* window, const std::function<bool(const std::string&)>& known) {
    // Pairs keep the order of the lines and a repeated name stays twice, so on applying the later
    // value replaces the earlier one.
    std::vector<std::pair<std::string, std::string>> out;
    std::size_t start = 0;
    // A line break at the very end adds no line, since start then equals the size: "A=1\nB=2\n"
    // gives two lines. An empty line in between does count and fails for want of "=".
    while (start < lines.size()) {
        std::size_t end = lines.find('\n', start);
        std::string line = lines.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? lines.size() : end + 1;
        // The first "=" splits the line, so a value may hold more of them: "Memo1=a=b" sets Memo1
        // to "a=b". Nothing after the sign is fine and clears the field; nothing before it is an
        // error.
        std::size_t eq = line.find('=');
        if (eq == std::string::npos || eq == 0) {
            error = "--set: \"" + line + "\" is not NAME=VALUE";
            return std::nullopt;
        }
        std::string name = line.substr(0, eq);
        if (!known(name)) {
            error = std::string("--set: the ") + window + " has no field " + name;
            return std::nullopt;
        }
        out.emplace_back(name, line.substr(eq + 1));
    }
    return out;
}

// "\n" in a --set value is a line break of the memo.
std::string memoText(const std::string& value) {
    std::string text;
    // Backslash and n together become one line break and both characters are skipped. A backslash
    // before another character, or as the last one, is copied as it stands.
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
            text += '\n';
            ++i;
        } else {
            text += value[i];
        }
    }
    return text;
}

}  // namespace

std::optional<std::vector<std::pair<std::string, std::string>>> parseSettings(const std::string& lines,
                                                                             std::string& error) {
    return parseLines(lines, error, "certificate window", [](const std::string& n) { return names().count(n) > 0; });
}

std::optional<std::vector<std::pair<std::string, std::string>>> parseStandAloneSettings(const std::string& lines,
                                                                                       std::string& error) {
    const auto& campos = TF_CertificadoInspecaoAvulsa::Campos();
    return parseLines(lines, error, "stand-alone certificate window", [&campos](const std::string& n) {
        return std::find(campos.begin(), campos.end(), n) != campos.end();
    });
}

// Expects pairs from parseStandAloneSettings: the edit found by name is used without a null test.
// There is no error path, because these fields are plain text.
void applyStandAloneSettings(TF_CertificadoInspecaoAvulsa& w, const std::vector<std::pair<std::string, std::string>>& sets) {
    for (const auto& [name, value] : sets) {
        // Upper-casing goes through QString because the text is UTF-8: "são" becomes "SÃO", which
        // a byte-by-byte conversion would not manage.
        if (name == "Memo1") w.Memo1->setText(memoText(value));
        else w.Edit(name)->setText(QString::fromStdString(value).toUpper().toStdString());
    }
}

// Sets the values in the given order and stops at the first one refused; those before it stay in
// the window, so after false the window is partly filled. The names must come from parseSettings,
// as the table lookup throws for an unknown one.
bool applySettings(TF_CertificadoInspecao& w, const std::vector<std::pair<std::string, std::string>>& sets,
                   std::string& error) {
    for (const auto& [name, value] : sets) {
        const Kind kind = names().at(name);
        // Name and value are captured under new names because a structured binding cannot be
        // captured directly before C++20. Returning false here lets each branch report and leave
        // in one statement.
        auto refuse = [&, &n = name, &v = value](const char* what) {
            error = "--set " + n + ": \"" + v + "\" is not " + what;
            return false;
        };
        switch (kind) {
        case Kind::Text:
            editOf(w, name)->setText(value);
            break;
        case Kind::UpperText:
            // Typed into an upper-case edit, as the clerk's keys would be.
            editOf(w, name)->setText(QString::fromStdString(value).toUpper().toStdString());
            break;
        case Kind::Memo:
            w.Memo1->setText(memoText(value));
            break;
        case Kind::Check: {
            auto v = whole(value, 0, 1);
            if (!v) return refuse("0 or 1");
            (name == "CheckBox1" ? w.CheckBox1 : w.CheckBox2)->setChecked(*v == 1);
            break;
        }
        case Kind::Radio: {
            auto v = whole(value, 0, 2);
            if (!v) return refuse("0 (guide), 1 (certificate) or 2 (additional certificate)");
            w.VuzuzeRadioGroup1->setItemIndex(static_cast<int>(*v));
            break;
        }
        case Kind::Copies: {
            auto v = whole(value, 0, 99);
            if (!v) return refuse("a number of copies (0 to 99)");
            w.edVias->setValue(double(*v));
            break;
        }
        case Kind::Date:
            // The component parses the date itself and answers false for text it does not take, so
            // no second date check is needed here.
            if (!w.edit_data_emissao->setTexto(value)) return refuse("a date dd/mm/yyyy");
            break;
        case Kind::Time:
            if (!w.VuzuzeDateTimeEdit3->setTexto(value)) return refuse("a time hh:mm");
            break;
        case Kind::Shift: {
            // The shift may be negative, unlike the other numbers of this window, which start at
            // 0.
            auto v = whole(value, -200, 200);
            if (!v) return refuse("a column shift (-200 to 200)");
            w.DeslocamentoColuna = static_cast<int>(*v);
            break;
        }
        case Kind::Flag: {
            auto v = whole(value, 0, 1);
            if (!v) return refuse("0 or 1");
            w.ModeloFormulario = static_cast<int>(*v);
            break;
        }
        }
    }
    return true;
}

std::string checkOrders(db::Connection& c, const std::vector<long long>& orders) {
    return host::ProblemaDosPedidos(c, orders);
}

// Reads the lots back from the database by document type and number, so the line tells what is
// stored rather than what the run meant to store. The type is bound as a text of one character.
void reportLots(db::Connection& c, char kind, int number) {
    db::ParamList p;
    p.add("tipo", db::Value(std::string(1, kind)));
    p.add("numero", db::Value(number));
    auto cur = c.execute(
        "SELECT ID_LOTE_ENTRADA FROM MERIX_PCP.LOTE_ENTRADA WHERE TIPO_DOCUMENTO = :tipo AND NUMERO_DOCUMENTO = :numero "
        "ORDER BY ID_LOTE_ENTRADA",
        &p);
    // Joins the keys with commas in ascending order: lots 12 and 15 give "12,15". No row leaves
    // the text empty, which prints as "none".
    std::string lots;
    while (cur->next()) lots += (lots.empty() ? "" : ",") + cur->value(0).asString();
    std::cout << "erphost: lots stamped " << kind << " " << number << ": " << (lots.empty() ? "none" : lots) << "\n";
}

std::optional<std::vector<std::pair<std::string, std::string>>> parseInvoiceSettings(const std::string& lines,
                                                                                    std::string& error) {
    const auto& campos = TF_Rel_Nota_Avulsa_Certificado_Inspecao::Campos();
    return parseLines(lines, error, "invoice certificate window", [&campos](const std::string& n) {
        return std::find(campos.begin(), campos.end(), n) != campos.end();
    });
}

// Works by name instead of by a table of kinds: the components with a check of their own come
// first and the plain edits last. As in applySettings, values set before a refused one remain.
bool applyInvoiceSettings(TF_Rel_Nota_Avulsa_Certificado_Inspecao& w,
                          const std::vector<std::pair<std::string, std::string>>& sets, std::string& error) {
    for (const auto& [name, value] : sets) {
        auto refuse = [&, &n = name, &v = value](const char* what) {
            error = "--set " + n + ": \"" + v + "\" is not " + what;
            return false;
        };
        if (name == "Memo1") {
            w.Memo1->setText(memoText(value));
        } else if (name == "edVias") {
            auto v = whole(value, 0, 99);
            if (!v) return refuse("a number of copies (0 to 99)");
            w.edVias->setValue(double(*v));
        } else if (name == "VuzuzeDateTimeEdit3") {
            if (!w.VuzuzeDateTimeEdit3->setTexto(value)) return refuse("a time hh:mm");
        } else if (name == "ModeloFormulario") {
            // A wider range than in the certificate window, where the field of the same name is a
            // 0 or 1 flag.
            auto v = whole(value, -1000, 1000);
            if (!v) return refuse("a form number");
            w.ModeloFormulario = static_cast<int>(*v);
        } else if (name == "DeslocamentoColuna") {
            auto v = whole(value, -200, 200);
            if (!v) return refuse("a column shift (-200 to 200)");
            w.DeslocamentoColuna = static_cast<int>(*v);
        } else if (ui::TEdit* e = w.Edit(name)) {
            // The upper-case edits take what is typed into them in upper case, as the clerk's keys would.
            const bool maiusculas = e == w.edtEstabelecimentoOrigem || e == w.edMeioTransporte || e == w.edPlaca;
            e->setText(maiusculas ? QString::fromStdString(value).toUpper().toStdString() : value);
        }
    }
    return true;
}

}  // namespace certificate
