// erpitens DATABASE --user NAME [--company N] [--order N] [--product CODE] [--quantity Q] [--keep] [--settings INI]
// Opens the order list as the user (password from ERP_PASSWORD), the detail window of the order
// (default: the company's first open order of today), and adds one item through the order item
// window as a clerk would: product, quantity, the price the table proposes, save. Prints the
// order's items and total before and after, and the messages the windows showed. The header is
// not saved (the walk leaves the order as it was but for the item).
#include <QApplication>
#include <QTimer>
#include <cstdlib>
#include <iostream>
#include <string>

#include "erpdb/Erpdb.h"
#include "framework/U_DataModule_Library.h"
#include "orderpatch/orders/list/U_DigitacaoPedido.h"
#include "orderpatch/orders/detail/U_DigitacaoPedidoDetalhe.h"
#include "orderpatch/orders/items/U_DigitacaoPedidoDetalheProduto.h"
#include "platform/db/DisplayFormat.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

namespace {

// Runs `passo` once the item window's modal loop is up.
void quandoAberta(const std::function<void(TF_DigitacaoPedidoDetalheProduto*)>& passo) {
    QTimer::singleShot(10, qApp, [passo] {
        if (F_DigitacaoPedidoDetalheProduto && QApplication::activeModalWidget() == F_DigitacaoPedidoDetalheProduto) {
            passo(F_DigitacaoPedidoDetalheProduto);
            return;
        }
        quandoAberta(passo);
    });
}

}  // namespace

int main(int argc, char** argv) {
    std::string banco, usuario;
    int64_t empresa = 2;
    double pedido = 0, produto = 60001, quantidade = 12.5;
    bool keep = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--user" && i + 1 < argc) usuario = argv[++i];
        else if (a == "--company" && i + 1 < argc) empresa = std::atoll(argv[++i]);
        else if (a == "--order" && i + 1 < argc) pedido = std::atof(argv[++i]);
        else if (a == "--product" && i + 1 < argc) produto = std::atof(argv[++i]);
        else if (a == "--quantity" && i + 1 < argc) quantidade = std::atof(argv[++i]);
        else if (a == "--settings" && i + 1 < argc) settings::useFile(argv[++i]);
        else if (a == "--keep") keep = true;
        else if (banco.empty()) banco = a;
    }
    const char* senha = std::getenv("ERP_PASSWORD");
    if (banco.empty() || usuario.empty() || !senha) {
        std::cerr << "usage: erpitens DATABASE --user NAME [--company N] [--order N] [--product CODE] [--quantity Q]"
                     " (password in ERP_PASSWORD)\n";
        return 2;
    }
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ui::Application::ensureQt();
    ui::Messages::script();  // no box waits for a user
    int rc = 0;
    try {
        auto conn = erpdb::open(banco, usuario, senha);
        TDataModule_Library dm;
        dm.Database1.attach(conn);
        DataModule_Library = &dm;
        auto* lista = new TF_DigitacaoPedido();
        F_DigitacaoPedido = lista;
        lista->Show();
        lista->ComboEmpresa->setKeyValue(db::Value(empresa));
        lista->ComboEmpresaCloseUp();
        lista->origem = "CA";
        db::Query& m = lista->MainTable;
        bool achou = false;
        for (m.First(); !m.Eof() && !achou; m.Next()) {
            if (pedido > 0) achou = m.FieldByName("SEQUENCIAL_PEDIDO").AsFloat() == pedido;
            else achou = m.FieldByName("FECHADO").AsFloat() == 0 && m.FieldByName("SITUACAO").AsString() == "A";
            if (achou) break;
        }
        if (!achou) throw std::runtime_error("no open order to add an item to");
        pedido = m.FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
        auto* detalhe = new TF_DigitacaoPedidoDetalhe(lista);
        F_DigitacaoPedidoDetalhe = detalhe;
        detalhe->MainTable = &m;
        // The header is left browsing: the item action then writes the item without saving the
        // header first (the demo's clients have postal codes without towns, which the header save
        // refuses).
        detalhe->FormShow();
        auto resumo = [&](const char* quando) {
            db::Query& i = detalhe->Q_Item_Pedido;
            double total = 0;
            int n = 0;
            for (i.First(); !i.Eof(); i.Next(), ++n) total += i.FieldByName("VALOR_TOTAL").AsFloat();
            std::cout << "erpitens: order " << int64_t(pedido) << " " << quando << ": " << n << " items, "
                      << db::formatFloat("#,##0.00", total) << "\n";
        };
        resumo("before");
        const db::Value ultimo = [&] {
            db::Query q("Data_Base");
            q.SQL.setText("SELECT NVL(MAX(SEQUENCIAL_ITEM_PEDIDO), 0) FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P");
            q.ParamByName("P").AsFloat(pedido);
            q.Open();
            return q.Fields(0).AsVariant();
        }();
        bool recusado = false;
        quandoAberta([&](TF_DigitacaoPedidoDetalheProduto* j) {
            db::Query& i = detalhe->Q_Item_Pedido;
            i.FieldByName("CODIGO_PRODUTO").AsFloat(produto);
            ui::dispatch([j] { j->Codigo_ProdutoExit(); });
            i.FieldByName("QUANTIDADE").AsFloat(quantidade);
            ui::dispatch([j] { j->DBEdit2Exit(); });
            if (i.FieldByName("VALOR_UNITARIO").IsNull())
                i.FieldByName("VALOR_UNITARIO").AsFloat(j->BuscaPrecoItem(i.FieldByName("CODIGO_PRODUTO").AsString()));
            std::cout << "erpitens: " << i.FieldByName("NOME").AsString() << ", "
                      << db::formatFloat("#,##0.000", quantidade) << " at "
                      << db::formatFloat("#,##0.0000", i.FieldByName("VALOR_UNITARIO").AsFloat()) << "\n";
            ui::dispatch([j] { j->B_GravaClick(); });
            if (!j->isVisible()) return;
            // The window refused the item (its message is in the log): the walk leaves it as a
            // clerk does, "Não" to keeping the row, and reports the refusal.
            recusado = true;
            ui::Messages::answer(ui::mrNo);
            ui::dispatch([j] { j->B_SairClick(); });
            if (j->isVisible()) j->Close();
        });
        detalhe->B_Adiciona->setEnabled(true);
        if (!ui::dispatch([detalhe] { detalhe->B_AdicionaClick(); })) rc = 1;
        resumo("after");
        for (const auto& s : ui::Messages::log()) std::cout << "erpitens: message: " << s.text << "\n";
        if (recusado) {
            std::cerr << "erpitens: the item window refused the item\n";
            rc = 1;
        }
        if (m.State() != db::dsBrowse) m.Cancel();
        if (!keep) {
            // The demo database is kept between runs: the walk's item goes again.
            db::Query q("Data_Base");
            q.SQL.setText("DELETE FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P AND SEQUENCIAL_ITEM_PEDIDO > :U");
            q.ParamByName("P").AsFloat(pedido);
            q.ParamByName("U").AsVariant(ultimo);
            q.ExecSQL();
            std::cout << "erpitens: the walk's item was removed again (--keep leaves it)\n";
        }
        delete detalhe;
        F_DigitacaoPedidoDetalhe = nullptr;
        F_DigitacaoPedido = nullptr;
        lista->Free();
        DataModule_Library = nullptr;
    } catch (const std::exception& e) {
        std::cerr << "erpitens: " << e.what() << "\n";
        return 1;
    }
    return rc;
}
