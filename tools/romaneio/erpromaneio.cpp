// erpromaneio DATABASE --user NAME [--company N] [--days N] [--orders K1,K2,...] [--settings INI]
// Opens the order list as the user (password from ERP_PASSWORD) over the orders issued in the last
// N days, presses "&Gerar Romaneio", puts the given orders on a new loading list in the builder,
// sends it to dispatch and prints the candidates, the list with its load positions and the outcome.
#include <QTimer>

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "erpdb/Erpdb.h"
#include "framework/U_DataModule_Library.h"
#include "orderpatch/loading/U_Adiciona_Pedido_Romaneio.h"
#include "orderpatch/loading/U_Adiciona_Pedido_Romaneio_Carregamento.h"
#include "orderpatch/orders/list/U_DigitacaoPedido.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

namespace {

void mostraLinhas(const char* titulo, db::Query& q) {
    std::cout << "erpromaneio: " << titulo << "\n";
    for (q.First(); !q.Eof(); q.Next())
        std::cout << "  " << q.FieldByName("NUMERO_PEDIDO").AsString() << "  pos " << q.FieldByName("ORDEM_CARREGAMENTO").AsString()
                  << "  " << q.FieldByName("FANTASIA").AsString() << "  " << q.FieldByName("PESO_TOTAL_PEDIDO").DisplayText()
                  << " kg\n";
}

// What a person does in the builder: picks the orders, adds them to a new list and sends it.
void monta(TConstrutorRomaneio& b, const std::vector<double>& pedidos, bool& enviado) {
    mostraLinhas("candidates", b.Q_Pedidos);
    int linha = 0;
    for (b.Q_Pedidos.First(); !b.Q_Pedidos.Eof(); b.Q_Pedidos.Next(), ++linha)
        for (double p : pedidos)
            if (b.Q_Pedidos.FieldByName("SEQUENCIAL_PEDIDO").AsFloat() == p) b.DBGrid1->selectRow(linha);
    ui::Messages::answer(ui::mrYes);  // "Deseja gerar um novo romaneio?"
    if (!ui::dispatch([&] { b.b_AdicionaClick(); }, &b) || !b.ListaAberta()) return;
    const std::string numero = b.sequencial_romaneio;
    mostraLinhas(("list " + numero + ", " + b.Label4->text().toStdString() + " orders, " + b.Label5->text().toStdString()).c_str(),
                 b.Q_Pedido_Romaneio);
    b.Edit1->setText(std::string("demo: doca 1"));
    enviado = ui::dispatch([&] { b.b_EnviarClick(); }, &b) && !b.ListaAberta();
    std::cout << "erpromaneio: list " << numero << (enviado ? " sent to dispatch" : " not sent") << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    std::string banco, usuario, chaves = "52001,52002";
    int64_t empresa = 1;
    int dias = 5;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--user" && i + 1 < argc) usuario = argv[++i];
        else if (a == "--company" && i + 1 < argc) empresa = std::atoll(argv[++i]);
        else if (a == "--days" && i + 1 < argc) dias = std::atoi(argv[++i]);
        else if (a == "--orders" && i + 1 < argc) chaves = argv[++i];
        else if (a == "--settings" && i + 1 < argc) settings::useFile(argv[++i]);
        else if (banco.empty()) banco = a;
    }
    const char* senha = std::getenv("ERP_PASSWORD");
    if (banco.empty() || usuario.empty() || !senha) {
        std::cerr << "usage: erpromaneio DATABASE --user NAME [--company N] [--days N] [--orders K1,K2] [--settings INI]"
                     " (password in ERP_PASSWORD)\n";
        return 2;
    }
    std::vector<double> pedidos;
    std::stringstream lista(chaves);
    for (std::string k; std::getline(lista, k, ',');)
        if (!k.empty()) pedidos.push_back(std::atof(k.c_str()));
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ui::Application::ensureQt();
    ui::Messages::script();  // no box waits for a user
    bool enviado = false;
    try {
        auto conn = erpdb::open(banco, usuario, senha);
        TDataModule_Library dm;
        dm.Database1.attach(conn);
        DataModule_Library = &dm;
        auto* pedidosLista = new TF_DigitacaoPedido();
        F_DigitacaoPedido = pedidosLista;
        pedidosLista->Show();
        pedidosLista->ComboPeriodo->setItemIndex(digitacao::pPersonalizado);
        pedidosLista->Data->setDate(pedidosLista->DataFinal->date().addDays(-dias));
        pedidosLista->ComboEmpresa->setKeyValue(db::Value(empresa));
        pedidosLista->ComboEmpresaCloseUp();
        // The button follows the current order: stand on the first order to put on the list.
        if (!pedidos.empty()) pedidosLista->MainTable.Locate("SEQUENCIAL_PEDIDO", db::Value(pedidos.front()));
        if (!pedidosLista->B_Carregamento->isEnabled()) std::cout << "erpromaneio: \"&Gerar Romaneio\" is disabled here\n";
        // The builder is modal: it is driven from inside its own loop, then closed.
        QTimer::singleShot(0, [&] {
            TConstrutorRomaneio* b = F_AdicionaPedidoRomaneio;
            if (!b) b = F_AdicionaPedidoRomaneioCarregamento;
            if (!b) return;
            monta(*b, pedidos, enviado);
            b->Close();
        });
        if (!ui::dispatch([&] { pedidosLista->B_CarregamentoClick(); }, pedidosLista))
            std::cerr << "erpromaneio: the loading-list builder did not open\n";
        for (const auto& m : ui::Messages::log())
            if (m.icon == ui::MsgIcon::Error || m.icon == ui::MsgIcon::Warning) std::cout << "erpromaneio: said: " << m.text << "\n";
        F_DigitacaoPedido = nullptr;
        pedidosLista->Free();
        DataModule_Library = nullptr;
    } catch (const std::exception& e) {
        std::cerr << "erpromaneio: " << e.what() << "\n";
        return 1;
    }
    return enviado ? 0 : 1;
}
