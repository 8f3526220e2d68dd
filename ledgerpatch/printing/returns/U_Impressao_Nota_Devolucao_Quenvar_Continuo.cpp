#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Quenvar_Continuo.h"

#include <exception>

#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Comum.h"
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Quenvar_Drenvik.h"
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Quenvar_Soltari.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

void ImprimeNotaDevolucaoQuenvarContinuo(TF_Devolucao_Nota_Saida* janela, print::TRDprint* rd) {
    devolucao::LayoutDevolucao destino = nullptr;
    try {
        destino = devolucao::Destino({{4, ImprimeNotaDevolucaoQuenvarSoltari}}, ImprimeNotaDevolucaoQuenvarDrenvik,
                                     "/*PRG #7956*/");
    } catch (const ui::EAbort&) {
        throw;  // a selection of both plants' returns, refused with its message
    } catch (const std::exception&) {
        // A failed lookup prints nothing: the returns' company, and so their form, is unknown.
        ui::Messages::MessageBox("Nota Fiscal não encontrada para impressão.", ".:: Advertência ::.",
                                 ui::MB_OK | ui::MB_ICONWARNING);
        return;
    }
    destino(janela, rd);
}
