// erppedidos DATABASE --user NAME [--company N] [--days N] [--settings INI] [--print DIR]
// Opens the order list as the user (password from ERP_PASSWORD), searches the company's orders
// issued today (or in the last N days) with every state ticked and prints how many orders each
// shown state has. With --print, the listed orders also go through the order print dialog into
// DIR: the sale pages and the picking list as PDF, the matrix layout as text.
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>

#include "erpdb/Erpdb.h"
#include "framework/U_DataModule_Library.h"
#include "framework/U_MERIX.h"
#include "orderpatch/orders/list/U_DigitacaoPedido.h"
#include "orderpatch/orders/dialogs/U_DigitacaoPedidoParametroRelatorio.h"
#include "orderpatch/orders/Pedido.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

int main(int argc, char** argv) {
    std::string banco, usuario, pasta;
    int64_t empresa = 1;
    int dias = 0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--user" && i + 1 < argc) usuario = argv[++i];
        else if (a == "--company" && i + 1 < argc) empresa = std::atoll(argv[++i]);
        else if (a == "--days" && i + 1 < argc) dias = std::atoi(argv[++i]);
        else if (a == "--settings" && i + 1 < argc) settings::useFile(argv[++i]);
        else if (a == "--print" && i + 1 < argc) pasta = argv[++i];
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
        if (!pasta.empty()) {
            // The listed orders, each once, as the list's print hands them over.
            U_MERIX::LimpaClausulaIn(2);
            for (m.First(); !m.Eof(); m.Next())
                if (m.FieldByName("QTD_PEDIDOS").AsInteger() == 1)
                    U_MERIX::InsereClausulaIn(2, m.FieldByName("SEQUENCIAL_PEDIDO").AsVariant());
            print::TRDprint::SetSetupHook([](print::TRDprint&) { return true; });
            TF_DigitacaoPedidoParametroRelatorio f;
            f.CodigoEmpresa = double(empresa);
            f.FormShow();
            struct Saida { int layout; const char* arquivo; };
            for (const Saida& s : {Saida{0, "pedidos-venda.pdf"}, Saida{2, "pedidos-distribuicao.pdf"},
                                   Saida{1, "pedidos-matricial.txt"}}) {
                const std::string caminho = pasta + "/" + s.arquivo;
                f.RadioGroup1->setItemIndex(s.layout);
                report::TReport::setPrinterPdfRedirect(QString::fromStdString(caminho));
                f.RDprint1.Destino = print::Destination::text(caminho);
                f.B_ImprimeClick();
                std::cout << "erppedidos: printed " << caminho << "\n";
            }
            report::TReport::setPrinterPdfRedirect({});
            print::TRDprint::SetSetupHook(nullptr);
        }
        F_DigitacaoPedido = nullptr;
        lista->Free();
        DataModule_Library = nullptr;
    } catch (const std::exception& e) {
        std::cerr << "erppedidos: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
