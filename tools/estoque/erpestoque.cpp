// erpestoque DATABASE --user NAME [--settings INI]
// Opens the stock inquiry as the user (password from ERP_PASSWORD) in physical stock and then in
// sales quota, and prints per family the products and the totals the grid's footers show.
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>

#include "erpdb/Erpdb.h"
#include "framework/U_DataModule_Library.h"
#include "platform/db/DisplayFormat.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "stockpatch/inquiry/U_ConsultaEstoqueVendas.h"

namespace {

// Sums the stock inquiry's result per product family, once for each stock base, by driving the
// real window without a user. main() connects, publishes the data module, shows the window and
// switches its base selector; each switch must come before the matching totais() call, which reads
// whatever Q_Consulta then holds. The caller passes the names of the box and weight columns,
// because each base has its own pair. Wrong arguments or a missing password end with 2, an
// exception with 1.
void totais(TF_ConsultaEstoqueVendas& w, const char* base, const char* caixa, const char* peso) {
    struct Soma {
        int produtos = 0;
        double caixas = 0, kg = 0;
    };
    std::map<std::string, Soma> porFamilia;
    db::Query& q = w.Q_Consulta;
    for (q.First(); !q.Eof(); q.Next()) {
        // The first product of a family creates its entry with zero sums. The map is sorted by
        // key, so families print in name order, whatever the order of the query.
        Soma& s = porFamilia[q.FieldByName("DESCRICAO_FAMILIA").AsString()];
        ++s.produtos;
        s.caixas += q.FieldByName(caixa).AsFloat();
        s.kg += q.FieldByName(peso).AsFloat();
    }
    std::cout << "erpestoque: " << base << ", " << q.RecordCount() << " products in "
              << w.grdFamiliaGrupo->viewRowCount() << " grid rows\n";
    for (const auto& [familia, s] : porFamilia)
        std::cout << "  " << familia << ": " << s.produtos << " products, " << caixa << " "
                  << db::formatFloat(",0.#", s.caixas) << ", " << peso << " " << db::formatFloat(",0.000", s.kg) << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    std::string banco, usuario;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--user" && i + 1 < argc) usuario = argv[++i];
        else if (a == "--settings" && i + 1 < argc) settings::useFile(argv[++i]);
        else if (banco.empty()) banco = a;
    }
    const char* senha = std::getenv("ERP_PASSWORD");
    if (banco.empty() || usuario.empty() || !senha) {
        std::cerr << "usage: erpestoque DATABASE --user NAME [--settings INI] (password in ERP_PASSWORD)\n";
        return 2;
    }
    // Qt picks its platform when the application object is created, so this must precede
    // ensureQt(). The final 0 keeps a value the caller has already set.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ui::Application::ensureQt();
    ui::Messages::script();  // no box waits for a user
    try {
        auto conn = erpdb::open(banco, usuario, senha);
        TDataModule_Library dm;
        dm.Database1.attach(conn);
        // The global points to a local object, so it is set before the window is built and cleared
        // only after the window is freed.
        DataModule_Library = &dm;
        auto* w = new TF_ConsultaEstoqueVendas();
        F_ConsultaEstoqueVendas = w;
        w->Show();
        // Index 0 is physical stock and 1 is sales quota. The window can open on either, so the
        // first pass can't rely on the initial choice.
        if (w->RG_BaseEstoque->ItemIndex() != 0) w->RG_BaseEstoque->setItemIndex(0);
        totais(*w, "physical stock", "DISPONIVEL_CAIXA_PRODUCAO", "DISPONIVEL_PESO_PRODUCAO");
        w->RG_BaseEstoque->setItemIndex(1);
        totais(*w, "sales quota", "COTA_CAIXA_DISPONIVEL", "COTA_PESO_DISPONIVEL");
        w->RG_BaseEstoque->setItemIndex(0);  // the user's saved base as it was for the demo
        w->Free();
        DataModule_Library = nullptr;
    } catch (const std::exception& e) {
        std::cerr << "erpestoque: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
