#pragma once
// The host's main window: a start page with the session (company, user, database, date) and the
// menus by business area, built from the menu table over the exports of the loaded libraries.
#include <QMainWindow>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/Host.h"
#include "host/erphost/MenuTable.h"
#include "host/erphost/PrintDialog.h"
#include "host/erphost/SaidaJanela.h"
#include "host/print/U_CertificadoInspecao.h"
#include "host/print/U_CertificadoInspecaoAvulsa.h"
#include "host/print/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

class QAction;
class QLabel;
class QMenu;

namespace host {

class MainWindow : public QMainWindow {
public:
    explicit MainWindow(Host& h, QWidget* parent = nullptr);

    // Makes `code` the session's company (the libraries are told through DBSync) and shows it.
    // Refused (false, with a message) while another window is open: the new hand-over re-attaches
    // the libraries' database under the windows' open queries.
    bool TrocaEmpresa(int code);
    // Opens an entry: a window export non-modally, a print export in its print dialog, an
    // order-based certificate or guide in the certificate window (modal).
    void Abre(const MenuEntry& e);
    // The certificate window while it is open from a menu entry.
    TF_CertificadoInspecao* CertificadoAberto = nullptr;
    TF_CertificadoInspecaoAvulsa* AvulsoAberto = nullptr;
    TF_Rel_Nota_Avulsa_Certificado_Inspecao* NotaAvulsaAberta = nullptr;
    // The print dialog of an invoice, duplicate or bank-slip entry while it is open.
    PrintDialog* DialogoAberto = nullptr;
    // The destination dialog of a window's "Imprime" while it is open.
    DestinoDialog* DestinoAberto = nullptr;

    // The menu entries as they were built, with their actions.
    const std::vector<std::pair<MenuEntry, QAction*>>& Entradas() const { return entradas_; }
    QMenu* Menu(Area a) const;

    QLabel* LbEmpresa = nullptr;
    QLabel* LbUsuario = nullptr;
    QLabel* LbBanco = nullptr;
    QLabel* LbData = nullptr;

private:
    void montaMenus();
    void mostraSessao();
    void escolheEmpresa();
    void AbreCertificado(LoadedLibrary& lib, const MenuEntry& e, const TipoCertificado& tipo);
    void AbreCertificadoAvulso(LoadedLibrary& lib, const MenuEntry& e);
    void AbreCertificadoNotaAvulsa(LoadedLibrary& lib, const MenuEntry& e, const TipoCertificadoNotaAvulsa& tipo);

    // The output of a window's print: the preview, or the destination the clerk chooses now
    // (nullptr when cancelled or refused, the reason said).
    std::unique_ptr<SaidaJanela> saidaDaJanela(bool visualiza, const MenuEntry& e, const char* titulo);
    // Runs `imprime` into `saida` and tells the clerk how it ended: where `documento` went, or why
    // nothing was printed or recorded.
    void imprimeNaSaida(SaidaJanela& saida, print::TRDprint& rd, const std::string& documento, const char* titulo,
                        const std::function<void()>& imprime);

    Host& host_;
    // The destination chosen last, offered again (the settings' until the first print).
    std::optional<DestinoEscolhido> ultimoDestino_;
    std::map<Area, QMenu*> menus_;
    std::vector<std::pair<MenuEntry, QAction*>> entradas_;
};

}  // namespace host
