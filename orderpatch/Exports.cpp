// The library frame of orderpatch: start-up, DBSync, LibExit and the window export. Print exports are
// in PrintExports.cpp. Every ERP_*EXPORT name of these two files is exported, nothing else.
#include "framework/Export.h"
#include "framework/LibraryFrame.h"
#include "framework/U_Erro.h"
#include "orderpatch/orders/list/U_DigitacaoPedido.h"

namespace {

// The main block, run when the host loads the library.
__attribute__((constructor)) void BlocoPrincipal() {
    fw::ExecutaBlocoPrincipal([] {
        fw::IniciaUnidades(false);
        fw::CriaGlobais(fw::QuartaPesquisa::XE);
        fw::FinalizaBlocoPrincipal();
    });
}

}  // namespace

ERP_FRAME_EXPORT(DBSync, (void*, void* handle, void*)) { fw::DBSync(handle, &TF_Erro::TranslateGlobal); }

ERP_FRAME_EXPORT(LibExit, ()) {
    // A list the host left open goes first: it uses the globals freed next.
    if (F_DigitacaoPedido) {
        TF_DigitacaoPedido* lista = F_DigitacaoPedido;
        F_DigitacaoPedido = nullptr;
        lista->Free();
    }
    fw::LibExit(false);
}

ERP_FRAME_EXPORT(Ex_F_DigitacaoPedido, (void*, bool Modal)) {
    F_DigitacaoPedido = new TF_DigitacaoPedido();
    fw::ExibeJanela(F_DigitacaoPedido, Modal);
}
