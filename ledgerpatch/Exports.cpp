// The library frame of ledgerpatch: start-up, DBSync, LibExit and the window export. Print exports are
// in PrintExports.cpp. Every ERP_*EXPORT name of these two files is exported, nothing else.
#include "framework/Export.h"
#include "framework/LibraryFrame.h"
#include "framework/U_Erro.h"
#include "ledgerpatch/JanelasTipos.h"
#include "ledgerpatch/entities/U_Entidade2.h"

namespace {

// The main block, run when the host loads the library.
__attribute__((constructor)) void BlocoPrincipal() {
    fw::ExecutaBlocoPrincipal([] {
        fw::IniciaUnidades(true);
        fw::CriaGlobais(fw::QuartaPesquisa::Report);
        fw::FinalizaBlocoPrincipal();
    });
}

}  // namespace

ERP_FRAME_EXPORT(DBSync, (void*, void* handle, void*)) { fw::DBSync(handle, &TF_Erro::TranslateGlobal); }

ERP_FRAME_EXPORT(LibExit, ()) {
    // A list left open by a non-modal call goes first, while the database it saves to is there.
    if (F_Entidade2) F_Entidade2->Free();
    fw::LibExit(true);
}

// ex_entidade2(_, Modal): the entity list.
ERP_FRAME_EXPORT(ex_entidade2, (void*, bool Modal)) {
    if (F_Entidade2) F_Entidade2->Free();  // a list still open from an earlier non-modal call
    entidade::RegistraJanelasTipos();
    F_Entidade2 = new TF_Entidade2();
    fw::ExibeJanela(F_Entidade2, Modal);
}
