#pragma once
// Spreadsheet export of grids and queries: the file dialog of an export, the writer of a real
// .xlsx workbook, and opening the written file with the desktop's default application.
#include <functional>
#include <string>
#include <vector>

#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"

namespace U_MERIX {

// The save dialog "Exportar dados do grid": the chosen file name, or empty when cancelled or
// when the user refuses to replace an existing file. A name without extension gets ".Null".
std::string SelecionaArquivoExportacao();

// Writes every row and every visible column of the grid (titles on the first row) into the
// spreadsheet file the user chooses. ".xlsx" and ".xls" (any letter case) are accepted; the
// file is always written in the XLSX format. Raises "Extensão de arquivo não suportada!" for any
// other extension.
void ExportaGridExcel(ui::DBGrid& grid);

}  // namespace U_MERIX

namespace fw {

// One cell of a sheet being written.
struct Celula {
    enum class Tipo { Vazia, Numero, Data, Texto } tipo = Tipo::Vazia;
    double numero = 0;  // Numero; Data: day number since 1899-12-30
    std::string texto;
};

struct Planilha {
    std::string nomeAba = "Plan1";
    std::vector<std::vector<Celula>> linhas;  // row 0 first
    std::vector<double> larguras;             // column widths in characters; 0 = default
};

// Writes the workbook; raises std::runtime_error naming the file when it cannot.
void EscrevePlanilha(const std::string& arquivo, const Planilha& planilha);

// The cell of a field's value: numbers as numbers, dates as dates, the rest as the display text.
Celula CelulaDoCampo(const db::Value& valor, const std::string& texto);
// The cell of a text: a number when it reads as one (either decimal separator), else a date when
// it reads as "dd/mm/yyyy[ hh:nn[:ss]]", else the text.
Celula CelulaDoTexto(const std::string& texto);

// Opens a file with the desktop's default application; false when none could be started.
bool AbreArquivo(const std::string& arquivo);
// Tests replace the desktop (the function receives the file; its result is AbreArquivo's).
void setAbridorArquivos(std::function<bool(const std::string&)> abridor);

}  // namespace fw
