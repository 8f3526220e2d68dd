#include "framework/LibraryFrame.h"

#include <QPointer>

#include "framework/C_PesquisaGlobal.h"
#include "framework/C_PesquisaGlobal2.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/C_PesquisaGlobal5Report.h"
#include "framework/C_PesquisaGlobalXE.h"
#include "framework/UDeDadosParaJSON.h"
#include "framework/U_Erro.h"
#include "framework/U_DataModule_Library.h"
#include "framework/U_MERIX.h"
#include "platform/db/Value.h"
#include "platform/ui/Messages.h"

namespace fw {

const char* const kAvisoRelogio = "Data/hora do servidor é muito diferente do computador local.";

namespace {
std::function<double(double)> g_localClock;
// Set from the load-time constructor, possibly before this file's globals are initialised: a
// function-local object is made on first use.
std::string& falhaInicio() {
    static std::string falha;
    return falha;
}
}  // namespace

void ExecutaBlocoPrincipal(const std::function<void()>& bloco) {
    falhaInicio().clear();
    try {
        bloco();
    } catch (const std::exception& e) {
        falhaInicio() = *e.what() ? e.what() : "unknown error";
    } catch (...) {
        falhaInicio() = "unknown error";
    }
}

const std::string& FalhaInicio() { return falhaInicio(); }

void setLocalClockForTests(std::function<double(double)> clock) { g_localClock = std::move(clock); }

void Globals::freeAll() {
    auto entries = std::move(entries_);
    entries_.clear();
    for (auto& e : entries) e.free();
}

std::vector<std::string> Globals::names() const {
    std::vector<std::string> n;
    for (auto& e : entries_) n.push_back(e.name);
    return n;
}

Globals& globals() {
    static Globals g;
    return g;
}

void IniciaUnidades(bool mapasJSON) {
    if (mapasJSON) UDeDadosParaJSON::Inicializa();
}

void CriaGlobais(QuartaPesquisa quarta) {
    // The windows need the host's application object; tools and tests may load a library
    // without one.
    ui::Application::ensureQt();
    auto& g = globals();
    g.createForm(F_PesquisaGlobal, [] { return new TF_PesquisaGlobal; });
    g.createForm(F_PesquisaGlobal2, [] { return new TF_PesquisaGlobal2; });
    g.createForm(F_PesquisaGlobal5, [] { return new TF_PesquisaGlobal5; });
    if (quarta == QuartaPesquisa::Report)
        g.createForm(F_PesquisaGlobal5Report, [] { return new TF_PesquisaGlobal5Report; });
    else
        g.createForm(F_PesquisaGlobalXE, [] { return new TF_PesquisaGlobalXE; });
    g.createForm(F_Erro, [] { return new TF_Erro; });
    g.create(DataModule_Library, [] { return new TDataModule_Library; });
}

void FinalizaBlocoPrincipal() {
    ui::Application::instance().ShortDateFormat = "dd/mm/yyyy";
}

void DBSync(void* handle, ui::ExceptionHandler tradutorErros) {
    if (!falhaInicio().empty()) throw std::runtime_error(falhaInicio());
    // 1. The application object's window handle.
    ui::Application::ensureQt();
    // 2. The error window becomes the application's exception handler.
    if (tradutorErros) ui::Application::instance().setExceptionHandler(std::move(tradutorErros));
    if (!DataModule_Library) throw std::runtime_error("DBSync: the data module does not exist");
    auto& database = DataModule_Library->Database1;
    auto* conn = static_cast<db::Connection*>(handle);
    if (!conn) throw std::runtime_error("DBSync: no database handle");
    // 3. Close every dataset on Database1, then Database1.
    database.Close();
    // 4. Attach the host's handle (no connect event).
    database.attach(*conn);
    // 5. The hand-over rows, read and deleted on the attached connection.
    std::string linhas = U_MERIX::LeParametrosSessao();
    // 6. Detach.
    database.detach();
    // 7. The parameters replace the list.
    database.Params().setText(linhas);
    // 8. Attach again.
    database.attach(*conn);
    // 9. The active language.
    int lingua = 1;
    std::string texto = database.Params().Values("LANGUAGE");
    try {
        size_t usado = 0;
        int v = std::stoi(texto, &usado);
        if (usado == texto.size() && v >= 1 && v <= 3) lingua = v;
    } catch (...) {
    }
    DataModule_Library->siLangDispatcher_Main.setActiveLanguage(lingua);
}

namespace {
struct JanelaAberta {
    QPointer<ui::TForm> janela;
    std::function<void(ui::TForm*)> esquece;
};
std::vector<JanelaAberta>& janelasAbertas() {
    static std::vector<JanelaAberta> lista;
    return lista;
}
}  // namespace

void RegistraJanelaAberta(ui::TForm* janela, std::function<void(ui::TForm*)> esquece) {
    auto& lista = janelasAbertas();
    std::erase_if(lista, [](const JanelaAberta& j) { return j.janela.isNull(); });
    lista.push_back({janela, std::move(esquece)});
}

void LibExit(bool mapasJSON) {
    // Windows left open by non-modal exports first: their timers and handlers use the globals.
    auto abertas = std::move(janelasAbertas());
    janelasAbertas().clear();
    for (auto& j : abertas) {
        if (j.janela.isNull()) continue;
        ui::TForm* janela = j.janela.data();
        if (j.esquece) j.esquece(janela);
        janela->Free();
    }
    globals().freeAll();
    ui::Application::instance().setExceptionHandler({});
    if (mapasJSON) UDeDadosParaJSON::Finaliza();
}

void ExibeJanela(ui::TForm*& global, bool modal) {
    ui::TForm* janela = global;
    if (!janela) return;
    double servidor = U_MERIX::DataHoraServidor();
    double local = g_localClock ? g_localClock(servidor) : db::nowDays();
    if (!modal) {
        janela->Show();
        return;
    }
    if (servidor - 0.125 > local || local > servidor + 0.125) {
        ui::Messages::MessageBox(kAvisoRelogio, ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONWARNING);
    } else {
        janela->ShowModal();
    }
    global = nullptr;
    janela->Free();  // its destroy handler runs, as a freed window's does
}

}  // namespace fw
