// The order list's search conditions, periods and state filter.
#include <QDate>

#include "orderpatch/orders/list/U_DigitacaoPedido.h"

namespace digitacao {

namespace {

// Turns search input into SQL conditions and day ranges, keeping no state between calls.
// FiltroCampo cleans the typed text, settles whether the column is compared as a number or as
// text, and returns the condition with the marker that names its place in the statement. Dates
// travel as day counts and go through QDate for the calendar steps. An empty result means no
// restriction, while a search that can match nothing is spelled out as 1 = 0.
bool soDigitos(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Doubles each inner quote so that the text stays one SQL literal: D'Avila becomes 'D''Avila'.
std::string aspas(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        out += c;
        if (c == '\'') out += '\'';
    }
    return out + "'";
}

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// Day 0 is 30/12/1899, so 45292 is 01/01/2024; the cast drops any time of day.
QDate dataDe(double dia) { return QDate(1899, 12, 30).addDays(qint64(dia)); }
double diaDe(const QDate& d) { return double(QDate(1899, 12, 30).daysTo(d)); }

}  // namespace

std::optional<Filtro> FiltroCampo(int campo, int operador, const std::string& texto) {
    std::string v = trim(texto);
    // A team search keeps the digits alone, so "Equipe 12" looks for 12; text without a digit ends
    // up empty and gives no condition.
    if (campo == cpEquipe) {
        std::string digitos;
        for (char c : v)
            if (c >= '0' && c <= '9') digitos += c;
        v = digitos;
    }
    if (v.empty()) return std::nullopt;
    const bool semelhanca = operador == opContendo || operador == opIniciado || operador == opFinalizado;
    // The order number is a number column: compared, it takes a number (Oracle refuses a text
    // that is not one); matched with LIKE, its text form is searched.
    const bool numerico = campo != cpCnpjCpf && !(campo == cpNumeroPedido && semelhanca);
    // Indexed by the operator's own value, so the order here must follow the enumeration; the
    // entries below opIgual are not read.
    static const char* const ops[] = {"", "", "", "=", "<", "<=", ">", ">=", "<>"};
    std::string condicao;
    if (numerico && !soDigitos(v)) {
        condicao = " AND 1 = 0";  // a code that is not a number matches no order
    } else {
        std::string comparacao;
        switch (operador) {
        case opContendo: comparacao = " LIKE " + aspas("%" + v + "%"); break;
        case opIniciado: comparacao = " LIKE " + aspas(v + "%"); break;
        case opFinalizado: comparacao = " LIKE " + aspas("%" + v); break;
        default: {
            // An operator outside the comparison range falls back to equality.
            const int i = operador >= opIgual && operador <= opDiferente ? operador : int(opIgual);
            comparacao = std::string(ops[i]) + " " + (numerico ? v : aspas(v));
        }
        }
        switch (campo) {
        case cpNumeroPedido: condicao = " AND PEDIDO.NUMERO_PEDIDO " + comparacao; break;
        case cpCategoria: condicao = " AND SEQUENCIAL_CATEGORIA_PEDIDO" + comparacao; break;
        case cpRomaneio: condicao = " AND ROMANEIO.SEQUENCIAL_ROMANEIO" + comparacao; break;
        case cpCliente: condicao = " AND CODIGO_CLIENTE" + comparacao; break;
        case cpCnpjCpf: condicao = " AND CGC_CLIENTE " + comparacao; break;
        case cpEquipe: condicao = " AND CODIGO_EQUIPE_VENDA" + comparacao; break;
        case cpRegiao: condicao = " AND SEQUENCIAL_REGIAO_VENDA" + comparacao; break;
        default: return std::nullopt;
        }
    }
    const char* marcador = campo == cpNumeroPedido ? "/*FILTRO_PEDIDO*/"
                           : campo == cpRomaneio   ? "/*FILTRO_ROMANEIO*/"
                                                   : "/*FILTRO*/";
    return Filtro{marcador, condicao};
}

// Any text that is not blank counts, even one that FiltroCampo turns into 1 = 0.
bool IgnoraPeriodoSituacao(int campo, const std::string& texto) {
    return (campo == cpNumeroPedido || campo == cpRomaneio) && !trim(texto).empty();
}

std::pair<double, double> DatasPeriodo(int periodo, double hoje, double data, double dataFinal) {
    const double t = double(int64_t(hoje));
    const QDate d = dataDe(t);
    // For Wednesday 45294, dayOfWeek is 3 and Monday is 45292; last week is then 45285 to 45291.
    const double segunda = t - (d.dayOfWeek() - 1);  // Qt: Monday 1 ... Sunday 7
    switch (periodo) {
    case pHoje: return {t, t};
    case pOntem: return {t - 1, t - 1};
    case pEstaSemana: return {segunda, t};
    case pSemanaPassada: return {segunda - 7, segunda - 1};
    case pEsteMes: return {diaDe(QDate(d.year(), d.month(), 1)), t};
    // The day before the 1st settles month length and year change: 03/01/2024 gives 01/12/2023 to
    // 31/12/2023.
    case pMesPassado: {
        const QDate primeiro(d.year(), d.month(), 1);
        const QDate anterior = primeiro.addDays(-1);
        return {diaDe(QDate(anterior.year(), anterior.month(), 1)), diaDe(anterior)};
    }
    default: return {double(int64_t(data)), double(int64_t(dataFinal))};
    }
}

std::string FiltroSituacoes(const std::array<bool, 8>& marcadas) {
    static const char* const itens[8] = {" 'Incompleto' ", " 'Pendente' ",  " 'Expedido' ", " 'Em Expedição' ",
                                         " 'Aprovado' ",   " 'Cancelado' ", " 'Faturado' ", " 'Reprovado' "};
    std::string lista;
    int n = 0;
    for (size_t i = 0; i < 8; ++i)
        if (marcadas[i]) {
            if (n++) lista += ",";
            lista += itens[i];
        }
    // No state ticked and all eight ticked both mean no restriction.
    if (n == 0 || n == 8) return {};
    return " AND (SITUACAO_PED IN ( " + lista + " ) ) ";
}

}  // namespace digitacao
