// erpliberacao DATABASE --user NAME [--price P] [--settings INI]
// Releases the price of a demo order item the way the order detail window does: the release list
// created hidden, company 2, the item handed over in vLiberacaoTelaPedido, a new release saved in
// the modal detail window. Prints the release written, or the refusal shown.
#include <QApplication>
#include <QTimer>
#include <cstdlib>
#include <iostream>
#include <string>

#include "erpdb/Erpdb.h"
#include "framework/U_DataModule_Library.h"
#include "orderpatch/pricing/U_LiberacaoPreco.h"
#include "orderpatch/pricing/U_LiberacaoPrecoDetalhe.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

// Saves one price release through the real list and detail windows and finds out the outcome by
// counting the list's rows before and after. The item is handed to the detail window first; then a
// queued callback presses save while B_NovoClick() is still running the modal window. A refusal is
// a normal outcome here and still returns 0; wrong arguments or a missing password return 2, and
// an exception returns 1.
int main(int argc, char** argv) {
    std::string banco, usuario;
    double preco = 29;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--user" && i + 1 < argc) usuario = argv[++i];
        else if (a == "--price" && i + 1 < argc) preco = std::atof(argv[++i]);
        else if (a == "--settings" && i + 1 < argc) settings::useFile(argv[++i]);
        else if (banco.empty()) banco = a;
    }
    const char* senha = std::getenv("ERP_PASSWORD");
    if (banco.empty() || usuario.empty() || !senha) {
        std::cerr << "usage: erpliberacao DATABASE --user NAME [--price P] [--settings INI] (password in ERP_PASSWORD)\n";
        return 2;
    }
    // Has to run before ensureQt(), since Qt reads the variable when the application object is
    // created. A platform set by the caller is kept.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ui::Application::ensureQt();
    ui::Messages::script();  // no box waits for a user
    try {
        auto conn = erpdb::open(banco, usuario, senha);
        TDataModule_Library dm;
        dm.Database1.attach(conn);
        DataModule_Library = &dm;
        auto* lista = new TF_LiberacaoPreco(nullptr);
        F_LiberacaoPreco = lista;
        // The list's company must be the one in e.CODIGO_EMPRESA below, as the row counts come
        // from this list.
        lista->DBLookupComboBox1->setKeyValue(db::Value(2));
        TLiberacaoTelaPedido e;
        e.CODIGO_CLIENTE = 1001;
        e.CODIGO_EMPRESA = 2;
        e.CODIGO_REPRESENTANTE = 1107;
        e.NUMERO_TABELA = "100";
        e.CODIGO_PRODUTO = 1010;
        e.PRECO_LIBERADO = preco;
        db::Query hoje("Data_Base");
        // The day comes from the database and not from this machine's clock; TRUNC cuts the time
        // of day, leaving midnight.
        hoje.SQL.Add("SELECT TRUNC(SYSDATE) HOJE FROM DUAL");
        hoje.Open();
        e.DATA = db::DateTime{hoje.Fields(0).AsFloat()};
        e.SEQUENCIAL_CONDICAO_PAGAMENTO = 1;
        e.CODIGO_CONDICAO_PAGAMENTO = "1";
        lista->Detalhe->vLiberacaoTelaPedido = {e};
        lista->B_LocalizaClick();
        // Taken after a search, so it counts the releases already listed and can be compared with
        // the count after the next search.
        const int antes = lista->MainTable.RecordCount();
        // The user saves; a refused save leaves the window open, and the user gives up.
        QTimer::singleShot(0, qApp, [lista] {
            // This runs inside the modal window's event loop. It has to be queued before
            // B_NovoClick(), because that call doesn't return until the window closes.
            TF_LiberacaoPrecoDetalhe* d = lista->Detalhe;
            d->B_Grava->Click();
            // Still being visible is the sign of a refused save. The pending row is cancelled
            // before leaving, and the window has to close or B_NovoClick() would never return.
            if (d->isVisible()) {
                d->MainTable->Cancel();
                d->B_Sair->Click();
            }
        });
        lista->B_NovoClick(lista->B_Novo);
        // The handed-over item is dropped before the second search, which reloads the list so that
        // a saved release is counted.
        lista->Detalhe->vLiberacaoTelaPedido.clear();
        lista->B_LocalizaClick();
        db::Query& m = lista->MainTable;
        // With 3 releases before, 4 now means the save went through; 3 again means it was refused.
        if (m.RecordCount() > antes) {
            m.First();
            std::cout << "erpliberacao: release " << m.FieldByName("ID_LIBERACAO_PRECO").AsString() << " of "
                      << m.FieldByName("Produto").AsString() << " for " << m.FieldByName("RAZAO_SOCIAL_CLIENTE").AsString()
                      << ": table " << m.FieldByName("Preço Anterior").DisplayText() << ", released "
                      << m.FieldByName("Preço Liberado").DisplayText()
                      << (m.FieldByName("LIBERADO_PRECO_FORA_ALCADA").AsInteger() == 1 ? " (out of band)" : "")
                      << " by " << m.FieldByName("Usuário Liberação").AsString() << "\n";
        } else {
            std::string aviso;
            // The loop ends with the last message logged, which is taken as the reason for the
            // refusal. With an empty log the reason stays blank.
            for (const auto& msg : ui::Messages::log()) aviso = msg.text;
            std::cout << "erpliberacao: refused: " << aviso << "\n";
        }
        F_LiberacaoPreco = nullptr;
        // The window goes while the data module it works with still exists; dm itself is destroyed
        // at the end of the try block.
        delete lista;
        DataModule_Library = nullptr;
    } catch (const std::exception& ex) {
        std::cerr << "erpliberacao: " << ex.what() << "\n";
        return 1;
    }
    return 0;
}
