// erppedidos DATABASE --user NAME [--company N] [--days N] [--settings INI]
// Opens the order list as the user (password from ERP_PASSWORD), searches the company's orders
// issued today (or in the last N days) with every state ticked and prints how many orders each
// shown state has.
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>

#include "erpdb/Erpdb.h"
#include "framework/U_DataModule_Library.h"
#include "orderpatch/orders/U_DigitacaoPedido.h"
#include "orderpatch/orders/Pedido.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

int main(int argc, char** argv) {
    std::string banco, usuario;
    int64_t empresa = 1;
    int dias = 0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--user" && i + 1 < argc) usuario = argv[++i];
        else if (a == "--company" && i + 1 < argc) empresa = std::atoll(argv[++i]);
        else if (a == "--days" && i + 1 < argc) dias = std::atoi(argv[++i]);
        else if (a == "--settings" && i + 1 < argc) settings::useFile(argv[++i]);
        else if (banco.empty()) banco = a;
    }
    const char* senha = std::getenv("ERP_PASSWORD");
    if (banco.empty() || usuario.empty() || !senha) {
        std::cerr << "usage: erppedidos DATABASE --user NAME [--company N] [--days N] [--settings INI] (password in ERP_PASSWORD)\n";
        return 2;
    }
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ui::Application::ensureQt();
    ui::Messages::script();  // no box waits for a user
    try {
        auto conn = erpdb::open(banco, usuario, senha);
        TDataModule_Library dm;
        dm.Database1.attach(conn);
        DataModule_Library = &dm;
        auto* lista = new TF_DigitacaoPedido();
        F_DigitacaoPedido = lista;
        lista->Show();
        if (dias > 0) {
            lista->ComboPeriodo->setItemIndex(digitacao::pPersonalizado);
            lista->Data->setDate(lista->DataFinal->date().addDays(-dias));
        }
        lista->ComboEmpresa->setKeyValue(db::Value(empresa));
        lista->ComboEmpresaCloseUp();
        std::map<std::string, int> porSituacao;
        db::Query& m = lista->MainTable;
        int total = 0;
        for (m.First(); !m.Eof(); m.Next()) {
            const int n = m.FieldByName("QTD_PEDIDOS").AsInteger();
            porSituacao[m.FieldByName("SITUACAO_PED").AsString()] += n;
            total += n;
        }
        std::cout << "erppedidos: company " << empresa << ", orders issued "
                  << (dias > 0 ? "in the last " + std::to_string(dias) + " days" : std::string("today")) << ": " << total
                  << "\n";
        for (const char* s : pedido::kSituacoes) std::cout << "  " << s << ": " << porSituacao[s] << "\n";
        F_DigitacaoPedido = nullptr;
        lista->Free();
        DataModule_Library = nullptr;
    } catch (const std::exception& e) {
        std::cerr << "erppedidos: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
