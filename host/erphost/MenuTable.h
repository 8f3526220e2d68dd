#pragma once
// The main window's menu table: the business name of every export of the three libraries, beside
// their export lists. A new export shows up in the menus by adding its row here; an export that
// has no row still appears, under its own name.
#include <string>
#include <vector>

namespace host {

// The menus of the main window, by business area.
enum class Area { Cadastros, Pedidos, Estoque, Impressao, Outros };

// The sub-menus of "Impressão", by document kind; Nenhum for window exports.
enum class Documento { Nenhum, NotaSaida, Devolucao, Avulsa, Duplicata, Boleto, Certificado, Guia, Outro };

struct MenuRow {
    const char* library;
    const char* exportName;
    Documento documento;  // Nenhum: a window export
    const char* caption;  // a layout's client word ("Murlane Norte"), or a window's name
    Area area = Area::Impressao;
};

// Every row of the table.
const std::vector<MenuRow>& menuRows();

struct MenuEntry {
    std::string library, exportName;
    Area area = Area::Outros;
    Documento documento = Documento::Nenhum;
    std::string caption;
    bool known = false;  // false: no row, the entry carries the export's own name
};

// The entry of one export: its row, or the export under its own name (a window export under
// "Outros", a print export under "Impressão" > "Outros documentos"). DBSync and LibExit are no
// entries: nullopt-like, `exportName` empty.
MenuEntry menuEntry(const std::string& library, const std::string& exportName);
bool isMenuExport(const std::string& exportName);

// Captions with their Alt accelerator ("&Cadastros", "Notas fiscais de &saída").
const char* areaCaption(Area a);
const char* documentoCaption(Documento d);

// `text` with an accelerator on its first letter that `used` does not hold yet (which it then
// holds); "&" in the text is doubled so it is shown as such.
std::string withAccelerator(const std::string& text, std::string& used);

}  // namespace host
