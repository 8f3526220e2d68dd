/*
 * Turns grid data into typed cells and writes them to an .xlsx workbook through libxlsxwriter.
 * ExportaGridExcel drives an export: it gets a name from the save dialog, builds a Planilha in
 * memory with the titles as its first row and hands it to EscrevePlanilha. Cells come from
 * database values through CelulaDoCampo or from plain text through CelulaDoTexto, and dates travel
 * as day numbers until the writer splits them into parts. Write failures leave as
 * std::runtime_error, so the final message box is reached after a successful write.
 */
#include "framework/U_MERIX_Exportacao.h"

#include <xlsxwriter.h>

#include <QDesktopServices>
#include <QUrl>

#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "framework/C_ClausulaSQL.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

namespace fw {

namespace {

// Holds the replaceable file opener. It starts empty, which makes AbreArquivo use the desktop;
// setting an empty function brings that state back.
std::function<bool(const std::string&)>& abridor() {
    static std::function<bool(const std::string&)> f;
    return f;
}

// Reads at most n digits from position i and leaves i on the first character not taken. With n =
// 2, "123/" yields 12 and leaves "3", so the caller's test for '/' fails. False means there was no
// digit at all.
bool digitos(const std::string& s, size_t& i, int n, int& v) {
    v = 0;
    int lidos = 0;
    while (i < s.size() && lidos < n && std::isdigit(static_cast<unsigned char>(s[i]))) {
        v = v * 10 + (s[i++] - '0');
        ++lidos;
    }
    return lidos > 0;
}

// Parses the whole text or fails, and writes dias only on success. "5/3/2024 14:30" gives day 5,
// month 3, year 2024, 14 h, 30 min and 0 s. Surrounding blanks are refused, so the caller trims
// first.
bool leData(const std::string& s, double& dias) {
    size_t i = 0;
    int d, m, a, h = 0, mi = 0, se = 0;
    if (!digitos(s, i, 2, d) || i >= s.size() || s[i++] != '/') return false;
    if (!digitos(s, i, 2, m) || i >= s.size() || s[i++] != '/') return false;
    size_t antes = i;
    // Day and month may have one digit, but the year needs exactly four: "05/03/24" is not a date.
    if (!digitos(s, i, 4, a) || i - antes != 4) return false;
    if (i < s.size()) {
        if (s[i++] != ' ') return false;
        if (!digitos(s, i, 2, h) || i >= s.size() || s[i++] != ':' || !digitos(s, i, 2, mi)) return false;
        if (i < s.size() && (s[i++] != ':' || !digitos(s, i, 2, se))) return false;
        if (i != s.size()) return false;
    }
    if (m < 1 || m > 12 || d < 1 || h > 23 || mi > 59 || se > 59) return false;
    // February is listed with 29 days; the leap-year test below then refuses the 29th in common
    // years, so 29/02/2000 passes and 29/02/1900 does not.
    static const int dm[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool bissexto = (a % 4 == 0 && a % 100 != 0) || a % 400 == 0;
    if (d > dm[m - 1] || (m == 2 && d == 29 && !bissexto)) return false;
    dias = db::encodeDateTime(a, m, d, h, mi, se);
    return true;
}

bool leNumero(const std::string& texto, double& v) {
    std::string s = ClausulaSQL::Trim(texto);
    if (s.empty()) return false;
    std::string t;
    for (char c : s) t += c == ',' ? '.' : c;
    // Both separators have become '.', so "1.234,56" holds two of them and is left as text instead
    // of being read with a wrong magnitude.
    if (std::count(t.begin(), t.end(), '.') > 1) return false;
    // This filter keeps out forms strtod would accept, such as "1e5", "inf" or hexadecimal.
    for (char c : t)
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '+') return false;
    char* fim = nullptr;
    v = std::strtod(t.c_str(), &fim);
    // The end pointer must reach the terminator: "1-2" stops at the second sign and "-" converts
    // nothing, so both fail. A digit string too long for a double becomes infinite and is refused
    // too.
    return fim && *fim == '\0' && std::isfinite(v);
}

}  // namespace

Celula CelulaDoCampo(const db::Value& valor, const std::string& texto) {
    Celula c;
    if (valor.isNull()) return c;
    if (valor.isNumber()) {
        c.tipo = Celula::Tipo::Numero;
        c.numero = valor.asFloat();
    } else if (valor.isDate()) {
        c.tipo = Celula::Tipo::Data;
        c.numero = valor.asDate().days;
    } else {
        c.tipo = Celula::Tipo::Texto;
        c.texto = texto;
    }
    return c;
}

// The number is tried before the date. Blank-only text matches neither and is kept, untrimmed, as
// a text cell; empty text leaves the cell Vazia.
Celula CelulaDoTexto(const std::string& texto) {
    Celula c;
    double v = 0;
    if (leNumero(texto, v)) {
        c.tipo = Celula::Tipo::Numero;
        c.numero = v;
    } else if (leData(ClausulaSQL::Trim(texto), v)) {
        c.tipo = Celula::Tipo::Data;
        c.numero = v;
    } else if (!texto.empty()) {
        c.tipo = Celula::Tipo::Texto;
        c.texto = texto;
    }
    return c;
}

void EscrevePlanilha(const std::string& arquivo, const Planilha& planilha) {
    lxw_workbook* wb = workbook_new(arquivo.c_str());
    if (!wb) throw std::runtime_error("Não foi possível criar o arquivo " + arquivo);
    // Excel limits sheet names to 31 characters.
    std::string aba = planilha.nomeAba.substr(0, 31);
    lxw_worksheet* ws = workbook_add_worksheet(wb, aba.c_str());
    // The library returns null for a name it refuses; a null name makes it choose a default one.
    if (!ws) ws = workbook_add_worksheet(wb, nullptr);
    lxw_format* data = workbook_add_format(wb);
    format_set_num_format(data, "dd/mm/yyyy");
    lxw_format* dataHora = workbook_add_format(wb);
    format_set_num_format(dataHora, "dd/mm/yyyy hh:mm:ss");
    for (size_t c = 0; c < planilha.larguras.size(); ++c)
        if (planilha.larguras[c] > 0) worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), planilha.larguras[c], nullptr);
    for (size_t r = 0; r < planilha.linhas.size(); ++r)
        for (size_t c = 0; c < planilha.linhas[r].size(); ++c) {
            const Celula& cel = planilha.linhas[r][c];
            auto row = lxw_row_t(r);
            auto col = lxw_col_t(c);
            switch (cel.tipo) {
            case Celula::Tipo::Vazia: break;
            case Celula::Tipo::Numero: worksheet_write_number(ws, row, col, cel.numero, nullptr); break;
            case Celula::Tipo::Texto: worksheet_write_string(ws, row, col, cel.texto.c_str(), nullptr); break;
            case Celula::Tipo::Data: {
                int a, m, d, h, mi, s, ms;
                db::decodeDateTime(cel.numero, a, m, d, h, mi, s, ms);
                lxw_datetime dt{a, m, d, h, mi, double(s)};
                // Midnight counts as having no time: 45000 is shown as 15/03/2023, while 45000.5
                // is shown as 15/03/2023 12:00:00. Milliseconds are dropped.
                bool comHora = h || mi || s;
                worksheet_write_datetime(ws, row, col, &dt, comHora ? dataHora : data);
                break;
            }
            }
        }
    // The library assembles the file here, so an unwritable path shows up now and not in
    // workbook_new. The call also frees the workbook, even on error; wb and ws must not be used
    // afterwards.
    lxw_error e = workbook_close(wb);
    if (e != LXW_NO_ERROR)
        throw std::runtime_error("Não foi possível gravar o arquivo " + arquivo + ": " + lxw_strerror(e));
}

bool AbreArquivo(const std::string& arquivo) {
    if (abridor()) return abridor()(arquivo);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(arquivo)));
}

void setAbridorArquivos(std::function<bool(const std::string&)> f) { abridor() = std::move(f); }

}  // namespace fw

namespace U_MERIX {

std::string SelecionaArquivoExportacao() {
    auto escolhido = ui::Messages::SaveFileName("Exportar dados do grid",
                                                "Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS");
    if (!escolhido || escolhido->empty()) return {};
    std::string nome = *escolhido;
    // "dados" becomes "dados.Null", which ExportaGridExcel then refuses as an unsupported
    // extension.
    if (std::filesystem::path(nome).extension().empty()) nome += ".Null";
    std::error_code ec;
    // With ec, a failing check does not throw; it counts as "does not exist" and no question is
    // asked.
    if (std::filesystem::exists(nome, ec) &&
        ui::Messages::MessageDlg("Arquivo já existe. Deseja substituí-lo?", ui::MsgDlgType::mtConfirmation,
                                 ui::mbYesNo) != ui::mrYes)
        return {};
    return nome;
}

void ExportaGridExcel(ui::DBGrid& grid) {
    const std::string arquivo = SelecionaArquivoExportacao();
    if (arquivo.empty()) return;
    const std::string ext = ClausulaSQL::Maiusculas(std::filesystem::path(arquivo).extension().string());
    if (ext != ".XLS" && ext != ".XLSX") throw std::runtime_error("Extensão de arquivo não suportada!");

    fw::Planilha p;
    p.nomeAba = "Plan1";
    std::vector<int> colunas;
    std::vector<int> campos;
    db::Dataset* ds = grid.DataSet();
    std::vector<fw::Celula> cabecalho;
    for (int k = 0; k < grid.columnCount(); ++k) {
        const ui::TColumn& c = grid.column(k);
        db::Field* f = grid.columnField(k);
        if (!c.Visible || (f && !f->Visible) || grid.isColumnHidden(k)) continue;
        colunas.push_back(k);
        // Field indexes, not grid positions, address the dataset's cells. A column without a field
        // gets -1 and yields an empty cell, which keeps later columns under their titles.
        campos.push_back(f ? f->Index() : -1);
        fw::Celula t;
        t.tipo = fw::Celula::Tipo::Texto;
        // The title falls back from the column's own text to the field's label, then to the field
        // name.
        t.texto = (c.Title.isEmpty() ? QString::fromStdString(f ? f->displayLabel() : c.FieldName) : c.Title).toStdString();
        cabecalho.push_back(t);
    }
    p.linhas.push_back(cabecalho);
    if (ds && ds->Active()) {
        // Must run before fetchedCount, which would otherwise cover just the rows read so far. A
        // closed or absent dataset gives a sheet with titles alone.
        ds->fetchAll();
        for (int r = 0; r < ds->fetchedCount(); ++r) {
            std::vector<fw::Celula> linha;
            for (int i : campos)
                linha.push_back(i < 0 ? fw::Celula{} : fw::CelulaDoCampo(ds->cellValue(r, i), ds->cellText(r, i)));
            p.linhas.push_back(std::move(linha));
        }
    }
    fw::EscrevePlanilha(arquivo, p);
    ui::Messages::MessageBox("Exportação do grid concluída.", ui::Application::instance().Title,
                             ui::MB_OK | ui::MB_ICONINFORMATION);
}

}  // namespace U_MERIX
