#pragma once
// What the three library frames share: the library's global objects (created at start-up, freed
// by LibExit in creation order, each global cleared before its object is freed), the connection
// hand-over of DBSync, and the display routine behind every window export.
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/Form.h"

namespace fw {

class Globals {
public:
    // Creates an object into its global at once and remembers how to free it.
    template <class T, class Make>
    T* create(T*& global, Make make) {
        global = make();
        entries_.push_back({typeid(T).name(), [&global] {
                                T* o = global;
                                global = nullptr;
                                delete o;
                            }});
        return global;
    }
    // A window: freed through Free(), so its destroy handler runs.
    template <class T, class Make>
    T* createForm(T*& global, Make make) {
        global = make();
        entries_.push_back({typeid(T).name(), [&global] {
                                T* o = global;
                                global = nullptr;
                                if (o) o->Free();
                            }});
        return global;
    }
    void freeAll();  // in the order of creation
    std::vector<std::string> names() const;

private:
    struct Entry {
        std::string name;
        std::function<void()> free;
    };
    std::vector<Entry> entries_;
};

Globals& globals();

// Runs the library's main block from its load-time constructor. Nothing may leave a constructor
// run by the loader (the host would abort), so a failure is kept with its reason and DBSync
// reports it instead.
void ExecutaBlocoPrincipal(const std::function<void()>& bloco);
// The reason the main block failed; empty when the start-up succeeded.
const std::string& FalhaInicio();

// Start-up of a library: the units' initialisation (the JSON field maps, when `mapasJSON`).
void IniciaUnidades(bool mapasJSON);
// End of the main block: the short date format.
void FinalizaBlocoPrincipal();

// The main block's globals, in this order: the search windows F_PesquisaGlobal, F_PesquisaGlobal2,
// F_PesquisaGlobal5, then F_PesquisaGlobal5Report (ledgerpatch, stockpatch) or F_PesquisaGlobalXE
// (orderpatch), then F_Erro, then DataModule_Library.
enum class QuartaPesquisa { Report, XE };
void CriaGlobais(QuartaPesquisa quarta);

// DBSync(_, handle, _): the hand-over, step by step; raises the start-up's failure when the main
// block failed. `tradutorErros` becomes the application's
// exception handler (the error window's Translate); it may be empty while there is none.
void DBSync(void* handle, ui::ExceptionHandler tradutorErros);

// LibExit: frees the globals in creation order, then the units' finalisation.
void LibExit(bool mapasJSON);

// The display routine of a window export: reads the server's and the local clock; modal: more than
// 0.125 day apart either way shows the warning and frees the window unshown, else shows it modally
// and frees it; not modal: shows it and leaves it alive.
void ExibeJanela(ui::TForm*& global, bool modal);

// A window a non-modal export left open: LibExit stops and frees it (and empties its global, when
// that still names it) before the globals go, so nothing of it outlives the library's objects.
void RegistraJanelaAberta(ui::TForm* janela, std::function<void(ui::TForm*)> esquece);

template <class T>
void ExibeJanela(T*& global, bool modal) {
    ui::TForm* f = global;
    ExibeJanela(f, modal);
    global = static_cast<T*>(f);
    if (!modal && global)
        RegistraJanelaAberta(global, [&global](ui::TForm* janela) {
            if (global == janela) global = nullptr;
        });
}

extern const char* const kAvisoRelogio;  // "Data/hora do servidor é muito diferente do computador local."

// Tests replace the local clock (it receives the server's time just read).
void setLocalClockForTests(std::function<double(double server)> clock);

}  // namespace fw
