// The library frame of stockpatch: start-up, DBSync, LibExit and the window export. Print exports are
// in PrintExports.cpp. Every ERP_*EXPORT name of these two files is exported, nothing else.
#include "framework/Export.h"
#include "framework/LibraryFrame.h"
#include "framework/U_Erro.h"
#include "stockpatch/inquiry/U_ConsultaEstoqueVendas.h"

namespace {

// The main block, run when the host loads the library.
__attribute__((constructor)) void BlocoPrincipal() {
    fw::ExecutaBlocoPrincipal([] {
        fw::IniciaUnidades(false);
        fw::CriaGlobais(fw::QuartaPesquisa::Report);
        fw::FinalizaBlocoPrincipal();
    });
}

}  // namespace

ERP_FRAME_EXPORT(DBSync, (void*, void* handle, void*)) { fw::DBSync(handle, &TF_Erro::TranslateGlobal); }

// A non-modal inquiry still open is freed by the frame's LibExit, before the globals.
ERP_FRAME_EXPORT(LibExit, ()) { fw::LibExit(false); }

ERP_FRAME_EXPORT(Ex_F_ConsultaEstoqueVendas, (void*, bool Modal)) {
    F_ConsultaEstoqueVendas = new TF_ConsultaEstoqueVendas();
    fw::ExibeJanela(F_ConsultaEstoqueVendas, Modal);
}
