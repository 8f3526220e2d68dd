/*
 * Turns the exports of the loaded libraries into menus around a page that shows the session, and
 * carries a chosen entry through to its window or printed document. An action calls Abre, which
 * picks the route by document kind and, for certificates and guides, by library and export name.
 * Those routes share one pattern: resolve the export, show a modal window, and let its OnImprime
 * check the input, obtain an output from saidaDaJanela, point the printers at it and run the print
 * inside imprimeNaSaida, which reports the result. Menus and entries hold pointers to Qt objects
 * that are rebuilt when the company changes, so copies of them do not outlast a change.
 */
#include "host/erphost/MainWindow.h"

#include "host/erphost/Keyboard.h"

#include <QApplication>
#include <QDate>
#include <QFileInfo>
#include <QFont>
#include <QFormLayout>
#include <QFrame>
#include <QInputDialog>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>

#include "host/erphost/FormulariosEmpresa.h"
#include "host/erphost/PrintDialog.h"
#include "host/erphost/SaidaJanela.h"
#include "host/erphost/SystemErrors.h"
#include "platform/db/OraError.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

namespace host {

namespace {

// The order here is the order on screen, for the menus in the bar and for the submenus of the
// print area. An area or kind left out gets no menu, and its entries are then dropped without a
// message.
constexpr Area kAreas[] = {Area::Cadastros, Area::Pedidos, Area::Estoque, Area::Impressao, Area::Outros};
constexpr Documento kDocumentos[] = {Documento::NotaSaida, Documento::Devolucao,   Documento::Avulsa,
                                     Documento::Duplicata, Documento::Boleto,      Documento::Certificado,
                                     Documento::Guia,      Documento::Outro};

// Removes the accelerator mark so that an object name stays plain: "&Sistema" would become
// "Sistema".
QString sem(const char* caption) { return QString::fromUtf8(caption).remove('&'); }

}  // namespace

// The host must already have its libraries loaded and a company in session, because both the menus
// and the labels are read from it here. A library loaded later would not show until the next
// company change rebuilds the menus.
MainWindow::MainWindow(Host& h, QWidget* parent) : QMainWindow(parent), host_(h) {
    setObjectName("MainWindow");
    installErpKeys(this);

    // The start page.
    auto* pagina = new QWidget(this);
    auto* layout = new QVBoxLayout(pagina);
    auto* titulo = new QLabel("Merix", pagina);
    QFont f = titulo->font();
    f.setPointSize(f.pointSize() * 2);
    f.setBold(true);
    titulo->setFont(f);
    layout->addWidget(titulo);
    auto* linha = new QFrame(pagina);
    linha->setFrameShape(QFrame::HLine);
    layout->addWidget(linha);
    auto* sessao = new QFormLayout;
    LbEmpresa = new QLabel(pagina);
    LbEmpresa->setObjectName("LbEmpresa");
    LbUsuario = new QLabel(pagina);
    LbUsuario->setObjectName("LbUsuario");
    LbBanco = new QLabel(pagina);
    LbBanco->setObjectName("LbBanco");
    LbData = new QLabel(pagina);
    LbData->setObjectName("LbData");
    sessao->addRow("Empresa:", LbEmpresa);
    sessao->addRow("Usuário:", LbUsuario);
    sessao->addRow("Banco de dados:", LbBanco);
    sessao->addRow("Data:", LbData);
    layout->addLayout(sessao);
    auto* dica = new QLabel("Escolha nos menus o que fazer (Alt e a letra sublinhada abre um menu).", pagina);
    dica->setObjectName("LbDica");
    layout->addWidget(dica);
    layout->addStretch();
    setCentralWidget(pagina);

    montaMenus();
    // Writes into the labels created above, so it has to come after them.
    mostraSessao();
    resize(820, 520);
}

// Gives null for an area that was never built. An empty "Outros" is taken out of the bar but stays
// in the map, so it is still returned here.
QMenu* MainWindow::Menu(Area a) const {
    auto it = menus_.find(a);
    return it == menus_.end() ? nullptr : it->second;
}

// Adds to whatever the bar, menus_ and entradas_ already hold, so a caller that rebuilds must
// empty all three first, as TrocaEmpresa does. The session's company decides the grouping of the
// print forms, so it must be set before the call.
void MainWindow::montaMenus() {
    // Every export of every loaded library, by its row of the menu table.
    std::vector<MenuEntry> entradas;
    for (const auto& lib : host_.libraries())
        for (const auto& e : lib->exports)
            if (isMenuExport(e)) entradas.push_back(menuEntry(lib->name, e));
    // Sorted once for all menus, since the filters further down keep this order. The comparison is
    // by bytes, so capitals come before small letters and accented initials after both; equal
    // captions stay in the order the libraries were loaded.
    std::stable_sort(entradas.begin(), entradas.end(),
                     [](const MenuEntry& a, const MenuEntry& b) { return a.caption < b.caption; });

    auto* sistema = menuBar()->addMenu("&Sistema");
    sistema->setObjectName("MenuSistema");
    QAction* empresa = sistema->addAction("Trocar &empresa...");
    empresa->setObjectName("AcTrocaEmpresa");
    connect(empresa, &QAction::triggered, this, [this] { ui::dispatch([this] { escolheEmpresa(); }, this); });
    sistema->addSeparator();
    QAction* sair = sistema->addAction("Sai&r");
    sair->setShortcut(QKeySequence("Ctrl+Q"));
    connect(sair, &QAction::triggered, this, &QWidget::close);

    for (Area a : kAreas) {
        QMenu* m = menuBar()->addMenu(areaCaption(a));
        m->setObjectName(QString("Menu") + sem(areaCaption(a)));
        menus_[a] = m;
        // Collects the accelerator letters already given out in this menu. Each menu or submenu
        // has its own string, because a letter has to be distinct only among entries that are open
        // together.
        std::string usadas;
        // Creates one action and records it beside its entry in entradas_. The company mark is put
        // in front after the accelerator has been worked out, so it plays no part in choosing the
        // letter.
        auto adiciona = [&](QMenu* onde, const MenuEntry& e, std::string& letras, bool daEmpresa = false) {
            QAction* ac = onde->addAction(QString::fromStdString((daEmpresa ? "\u2714 " : "") + withAccelerator(e.caption, letras)));
            // Library and export together form the name, as in
            // "orderpatch:ex_impressao_guia_transito_avulso_crovane", so equal export names in two
            // libraries stay apart.
            ac->setObjectName(QString::fromStdString(e.library + ":" + e.exportName));
            ac->setToolTip(QString::fromStdString(e.exportName));
            if (daEmpresa) {
                QFont negrito = ac->font();
                negrito.setBold(true);
                ac->setFont(negrito);
            }
            // The entry is captured by value because the vector it comes from is local to
            // montaMenus and is gone when the clerk clicks.
            connect(ac, &QAction::triggered, this, [this, e] { ui::dispatch([&] { Abre(e); }, this); });
            entradas_.emplace_back(e, ac);
        };
        // The session company's own layouts first, marked; the other companies' forms under "Outros
        // formulários". A company the host knows no form of gets them all as they come.
        const long long empresa = host_.company();
        const bool separa = EmpresaTemFormularios(empresa);
        // Goes over the group twice so that the company's own forms come before the submenu of the
        // others, whatever their captions. With A, B and C sorted and only B belonging to the
        // company, the menu reads B marked, then the submenu holding A and C. The submenu is
        // created at the first foreign form, so a group without one gets no empty submenu.
        auto adicionaGrupo = [&](QMenu* onde, const std::vector<MenuEntry>& grupo, std::string& letras) {
            QMenu* outros = nullptr;
            std::string letrasOutros;
            for (const MenuEntry& e : grupo)
                if (!separa || FormularioDaEmpresa(e.library, e.exportName, empresa)) adiciona(onde, e, letras, separa);
            for (const MenuEntry& e : grupo) {
                if (!separa || FormularioDaEmpresa(e.library, e.exportName, empresa)) continue;
                if (!outros) {
                    outros = onde->addMenu(QString::fromStdString(withAccelerator("Outros formulários", letras)));
                    outros->setObjectName("MenuOutrosFormularios");
                }
                adiciona(outros, e, letrasOutros);
            }
        };
        if (a == Area::Impressao) {
            for (Documento d : kDocumentos) {
                QMenu* sub = m->addMenu(documentoCaption(d));
                std::string letras;
                // Picks the entries of the current kind that also pass `aceita`, keeping the
                // caption order of the full list.
                auto doTipo = [&](auto&& aceita) {
                    std::vector<MenuEntry> grupo;
                    for (const MenuEntry& e : entradas)
                        if (e.area == a && e.documento == d && aceita(e)) grupo.push_back(e);
                    return grupo;
                };
                if (d == Documento::Certificado || d == Documento::Guia) {
                    // The invoice-based and the order-based layouts of the same plants: a menu of
                    // each, so every entry keeps a letter of its own.
                    for (auto [biblioteca, titulo] : {std::pair{"ledgerpatch", "Por &nota avulsa"},
                                                      std::pair{"orderpatch", "Por &pedido"}}) {
                        // The library name is copied into a named capture because a structured
                        // binding cannot be captured by a lambda directly in C++17. The comparison
                        // is then between strings, not between pointers.
                        const auto grupo = doTipo([b = std::string(biblioteca)](const MenuEntry& e) { return e.library == b; });
                        if (grupo.empty()) continue;
                        std::string letrasOrigem;
                        adicionaGrupo(sub->addMenu(titulo), grupo, letrasOrigem);
                    }
                    // Forms from any other library go straight into the submenu, below the two
                    // origin menus, so none is lost for lack of a known origin.
                    adicionaGrupo(sub, doTipo([](const MenuEntry& e) {
                                      return e.library != "ledgerpatch" && e.library != "orderpatch";
                                  }),
                                  letras);
                } else {
                    adicionaGrupo(sub, doTipo([](const MenuEntry&) { return true; }), letras);
                }
                // A kind without a layout in this build stays visible, greyed.
                sub->setEnabled(!sub->isEmpty());
                // The catch-all kind is the exception: when empty it disappears instead of staying
                // greyed.
                if (d == Documento::Outro && sub->isEmpty()) m->removeAction(sub->menuAction());
            }
        } else {
            for (const MenuEntry& e : entradas)
                if (e.area == a) adiciona(m, e, usadas);
        }
        // Only "Outros" is hidden when empty; another empty area keeps its place in the bar with a
        // disabled line that explains it. The print area never gets here empty, since its submenus
        // count as content even when greyed.
        if (m->isEmpty() && a == Area::Outros) {
            menuBar()->removeAction(m->menuAction());
        } else if (m->isEmpty()) {
            QAction* nada = m->addAction("(nenhuma janela nesta versão)");
            nada->setEnabled(false);
        }
    }
}

// Reads everything afresh from the host, so it must be called after each change of session. The
// date shown is this computer's at the moment of the call.
void MainWindow::mostraSessao() {
    const std::string nome = host_.companyName();
    LbEmpresa->setText(QString("%1 - %2").arg(host_.company()).arg(QString::fromStdString(nome)));
    LbUsuario->setText(QString::fromStdString(host_.loginData().user));
    // Made absolute so that a relative path given at login still shows which file is in use.
    LbBanco->setText(QFileInfo(QString::fromStdString(host_.loginData().database)).absoluteFilePath());
    LbData->setText(QDate::currentDate().toString("dd/MM/yyyy"));
    setWindowTitle(QString::fromStdString("Merix - " + nome + " - " + host_.loginData().user));
    statusBar()->showMessage(QString("Empresa %1 - %2   |   Usuário %3")
                                 .arg(host_.company())
                                 .arg(QString::fromStdString(nome))
                                 .arg(QString::fromStdString(host_.loginData().user)));
}

// The check comes before anything is touched, and the host changes before the page and menus are
// redrawn from it. If changeCompany throws, both still show the previous company.
bool MainWindow::TrocaEmpresa(int code) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Popups and tool tips do not count as open windows: the menu through which the clerk got
        // here may still be visible, and would otherwise block the change.
        if (w == this || !w->isVisible() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip) continue;
        ui::Messages::MessageBox("Feche as janelas abertas antes de trocar de empresa.", "Trocar empresa",
                                 ui::MB_OK | ui::MB_ICONWARNING);
        return false;
    }
    host_.changeCompany(code);
    mostraSessao();
    // The new company's own layouts first. The old menus go once the action that may have brought
    // us here has returned.
    for (QAction* a : menuBar()->actions())
        if (QMenu* m = a->menu()) m->deleteLater();
    menuBar()->clear();
    // Both containers point to menus and actions that are on their way out. entradas_ is only ever
    // appended to, so without clearing it the old entries would remain beside the new ones with
    // dead pointers.
    menus_.clear();
    entradas_.clear();
    montaMenus();
    return true;
}

// Offers the companies with the current one preselected, or the first if the current one is not in
// the list. An empty list or a cancelled dialog changes nothing.
void MainWindow::escolheEmpresa() {
    const auto empresas = host_.companies();
    QStringList nomes;
    int atual = 0;
    for (size_t i = 0; i < empresas.size(); ++i) {
        nomes << QString("%1 - %2").arg(empresas[i].code).arg(QString::fromStdString(empresas[i].name));
        if (empresas[i].code == host_.company()) atual = int(i);
    }
    if (nomes.isEmpty()) return;
    bool ok = false;
    const QString escolha = QInputDialog::getItem(this, "Trocar empresa", "Empresa:", nomes, atual, false, &ok);
    if (!ok) return;
    // The dialog is not editable, so the answer is one of the labels and its position is also the
    // position in `empresas`. The code in front keeps companies of equal name apart: "3 - Filial"
    // and "7 - Filial" are found separately.
    TrocaEmpresa(empresas[size_t(nomes.indexOf(escolha))].code);
}

// The tests run from the general to the particular: no document means a window, the billed kinds
// share PrintDialog, and certificates and guides are matched by library and export. Whatever
// matches nothing ends at the message at the bottom. Failures are thrown, so callers outside a
// menu action must be ready to catch.
void MainWindow::Abre(const MenuEntry& e) {
    LoadedLibrary* lib = host_.find(e.library);
    if (!lib) throw std::runtime_error(e.library + " não está carregada");
    if (e.documento == Documento::Nenhum) {
        host_.callWindow(*lib, e.exportName, false);
        return;
    }
    if (e.documento == Documento::NotaSaida || e.documento == Documento::Avulsa ||
        e.documento == Documento::Devolucao || e.documento == Documento::Duplicata ||
        e.documento == Documento::Boleto) {
        PrintDialog d(host_, e.library, e.exportName, this);
        d.setWindowTitle(QString::fromStdString(
            (e.documento == Documento::Avulsa       ? "Nota Fiscal de Saída Manual - "
             : e.documento == Documento::Devolucao ? "Devoluções Notas Saída - "
             : e.documento == Documento::Duplicata ? "Impressão de Duplicatas - "
             : e.documento == Documento::Boleto    ? "Impressão de Boletos - "
                                                   : "Notas fiscais de saída - ") +
            e.caption));
        // Points at a local object, so it is valid only while exec is running.
        DialogoAberto = &d;
        d.exec();
        DialogoAberto = nullptr;
        return;
    }
    if (e.documento == Documento::Certificado || e.documento == Documento::Guia) {
        // The lookup gives null for an export it does not know, and the search then moves on to
        // the next test.
        if (const TipoCertificado* tipo = e.library == "orderpatch" ? TipoDoCertificado(e.exportName) : nullptr) {
            AbreCertificado(*lib, e, *tipo);
            return;
        }
        // These two exports are recognised by name because they take another window type than the
        // other order-based layouts. Sending them through AbreCertificado would call them with the
        // wrong signature.
        if (e.library == "orderpatch" && (e.exportName == "ex_impressao_certificado_sanitario_avulso_crovane" ||
                                          e.exportName == "ex_impressao_guia_transito_avulso_crovane")) {
            AbreCertificadoAvulso(*lib, e);
            return;
        }
        if (const TipoCertificadoNotaAvulsa* tipo =
                e.library == "ledgerpatch" ? TipoDoCertificadoNotaAvulsa(e.exportName) : nullptr) {
            AbreCertificadoNotaAvulsa(*lib, e, *tipo);
            return;
        }
    }
    // The host has the billed-invoice and certificate windows only; other documents need the
    // ERP's own windows.
    ui::Messages::MessageBox("A janela de impressão deste documento (" + e.exportName + ") não existe neste host.",
                             "Impressão", ui::MB_OK | ui::MB_ICONINFORMATION);
}

// The window lives on this stack frame and ShowModal blocks until it closes, which is why
// OnImprime may hold `janela` and `tipo` by reference.
void MainWindow::AbreCertificado(LoadedLibrary& lib, const MenuEntry& e, const TipoCertificado& tipo) {
    using Exportacao = void (*)(TF_CertificadoInspecao**);
    // The cast cannot be checked by the compiler: the export must take the address of a pointer to
    // exactly this window class. Each of the three openers declares its own signature, so an
    // export has to reach the right one.
    auto fn = reinterpret_cast<Exportacao>(host_.symbol(lib, e.exportName));
    if (!fn) throw std::runtime_error(e.library + " não tem a impressão " + e.exportName);
    TF_CertificadoInspecao janela(host_.connection(), this);
    janela.setCaption(QString::fromStdString("Certificado de Inspeção - " + e.caption));
    janela.VuzuzeRadioGroup1->setItemIndex(tipo.documento);
    janela.AbreRomaneios(host_.company());
    // "Visualiza" and "Imprime" print the orders chosen in the grid under the next number of the
    // document kind: the preview records it only when printed from it.
    janela.OnImprime = [this, &janela, &tipo, fn, e](bool visualiza) {
        const char* titulo = "Certificado de Inspeção";
        // What the clerk typed as the current order's observation is kept before the print reads it.
        janela.GravaObservacao();
        // Taken once, so that the checks, the print and the restored selection all work on the
        // same orders even though the grid is reloaded afterwards.
        const std::vector<long long> pedidos = janela.PedidosSelecionados();
        if (pedidos.empty()) {
            ui::Messages::MessageBox("Selecione os pedidos a imprimir.", titulo, ui::MB_OK | ui::MB_ICONWARNING);
            return;
        }
        for (auto [campo, nome] : {std::pair{janela.edit_data_emissao, "Data Emissão"},
                                   std::pair{janela.VuzuzeDateTimeEdit3, "Hora Lacre"}})
            if (!campo->TextoValido()) {
                ui::Messages::MessageBox(std::string(nome) + " inválida: corrija ou deixe em branco.", titulo,
                                         ui::MB_OK | ui::MB_ICONWARNING);
                return;
            }
        // A loading list may carry orders of other companies: one document is of one company.
        long long empresa = 0;
        // Also fills `empresa` with the company of the orders. The returned text serves only as a
        // yes or no here, the clerk being shown a fixed message.
        if (!ProblemaDosPedidos(*host_.connection(), pedidos, &empresa).empty()) {
            ui::Messages::MessageBox("Os pedidos escolhidos devem ser de uma só empresa e de um só romaneio.", titulo,
                                     ui::MB_OK | ui::MB_ICONWARNING);
            return;
        }
        // Asks about the form with the orders' company, which need not be the session's.
        if (!ConfirmaFormularioDaEmpresa(e.library, e.exportName, empresa)) return;
        // The output is opened last, once every check has passed, so a refused request never asks
        // for a destination.
        auto saida = saidaDaJanela(visualiza, e, titulo);
        if (!saida) return;
        // All the window's printers are directed to the output before the layout runs, while the
        // result is later read from the single one that `tipo` names.
        for (print::TRDprint* rd : janela.Impressoras()) saida->encaminha(*rd);
        const char tipoDocumento = janela.VuzuzeRadioGroup1->ItemIndex() == 0 ? 'G' : 'C';
        print::TRDprint& rd = tipo.impressora == 2 ? janela.RDprint2 : janela.RDprint1;
        // The number is drawn by the print itself, under its lock.
        int numero = 0;
        // Not const on purpose: imprimeNaSaida takes it by reference and reads it only after the
        // callback has appended the number. With number 120 the closing message starts
        // "Certificado nº 120 impresso". Passing a copy or a temporary would lose the number.
        std::string documento = tipoDocumento == 'G' ? "Guia de Trânsito" : "Certificado";
        imprimeNaSaida(*saida, rd, documento, titulo, [&] {
            numero = ImprimeCertificadoInspecao(janela, tipo, pedidos, 0, [fn](TF_CertificadoInspecao*& w) { fn(&w); });
            documento += " nº " + std::to_string(numero);
        });
        // The list's orders again, as the grid showed them before the print; what was only
        // previewed stays chosen for the print.
        janela.CB_Romaneio->OnChange();
        // Also reached after a failed or interrupted print, because imprimeNaSaida reports those
        // instead of throwing them on. Once printed, the orders are not selected again.
        if (!rd.Impresso()) janela.SelecionaPedidos(pedidos);
    };
    CertificadoAberto = &janela;
    janela.ShowModal();
    CertificadoAberto = nullptr;
}

// Follows AbreCertificado, but the content is typed by the clerk instead of coming from orders, so
// the form is checked against the session's company and there is a single printer to direct.
void MainWindow::AbreCertificadoAvulso(LoadedLibrary& lib, const MenuEntry& e) {
    using Exportacao = void (*)(TF_CertificadoInspecaoAvulsa**);
    auto fn = reinterpret_cast<Exportacao>(host_.symbol(lib, e.exportName));
    if (!fn) throw std::runtime_error(e.library + " não tem a impressão " + e.exportName);
    TF_CertificadoInspecaoAvulsa janela(host_.connection(), this);
    janela.setCaption(QString::fromStdString("Certificado Inspeção Avulsa - " + e.caption));
    janela.AplicaParametrosImpressao(host_.company());
    // The session's own items: none typed yet.
    host_.connection()->exec("DELETE FROM MERIX_VEN.TEMP_CERTIFICADO_AVULSA");
    // Has to follow the delete, so that the grid shows the emptied table.
    janela.AtualizaItens();
    janela.OnImprime = [this, &janela, fn, e](bool visualiza) {
        const char* titulo = "Certificado Inspeção Avulsa";
        const std::vector<ItemAvulso> itens = ItensDigitados(janela);
        if (itens.empty()) {
            ui::Messages::MessageBox("Inclua os itens a imprimir.", titulo, ui::MB_OK | ui::MB_ICONWARNING);
            return;
        }
        if (!ConfirmaFormularioDaEmpresa(e.library, e.exportName, host_.company())) return;
        auto saida = saidaDaJanela(visualiza, e, titulo);
        if (!saida) return;
        saida->encaminha(janela.RDprint1);
        const std::string documento =
            janela.VuzuzeRadioGroup1->ItemIndex() == 0 ? "Guia de Trânsito avulsa" : "Certificado avulso";
        imprimeNaSaida(*saida, janela.RDprint1, documento, titulo, [&] {
            ImprimeCertificadoAvulso(janela, host_.company(), itens,
                                     [fn](TF_CertificadoInspecaoAvulsa*& w) { fn(&w); });
        });
    };
    AvulsoAberto = &janela;
    janela.ShowModal();
    AvulsoAberto = nullptr;
}

// The same pattern again for a certificate based on one invoice. `tipo` is used by two handlers
// here, both of which run only while the window is open.
void MainWindow::AbreCertificadoNotaAvulsa(LoadedLibrary& lib, const MenuEntry& e, const TipoCertificadoNotaAvulsa& tipo) {
    using Exportacao = void (*)(TF_Rel_Nota_Avulsa_Certificado_Inspecao**);
    auto fn = reinterpret_cast<Exportacao>(host_.symbol(lib, e.exportName));
    if (!fn) throw std::runtime_error(e.library + " não tem a impressão " + e.exportName);
    TF_Rel_Nota_Avulsa_Certificado_Inspecao janela(host_.connection(), this);
    janela.setCaption(QString::fromStdString("Parâmetros de Impressão do Certificado / Guia - " + e.caption));
    // Item 0 is the guide, as the document name built further down shows. For a certificate entry
    // the window's own initial choice is left alone.
    if (e.documento == Documento::Guia) janela.rgTipoDocumento->setItemIndex(0);
    // Choosing an invoice gives the edits its company's defaults.
    janela.CB_Nota->OnChange = [this, &janela, &tipo] {
        if (const long long nota = janela.NotaEscolhida())
            PreparaCertificadoNotaAvulsa(janela, nota, host_.company(), tipo);
    };
    janela.AbreNotas(host_.company());
    janela.OnImprime = [this, &janela, &tipo, fn, e](bool visualiza) {
        const char* titulo = "Certificado / Guia";
        const long long nota = janela.NotaEscolhida();
        if (nota == 0) {
            ui::Messages::MessageBox("Não há nota avulsa impressa desta empresa para o certificado.", titulo,
                                     ui::MB_OK | ui::MB_ICONWARNING);
            return;
        }
        // Looked up in the database at print time. An empty text means the invoice is accepted;
        // otherwise the text is the reason shown to the clerk.
        if (const std::string problema = ProblemaDaNotaAvulsa(*host_.connection(), nota); !problema.empty()) {
            ui::Messages::MessageBox("A nota escolhida não pode ter certificado: " + problema, titulo,
                                     ui::MB_OK | ui::MB_ICONWARNING);
            return;
        }
        if (!janela.VuzuzeDateTimeEdit3->TextoValido()) {
            ui::Messages::MessageBox("Hora Lacre inválida: corrija ou deixe em branco.", titulo,
                                     ui::MB_OK | ui::MB_ICONWARNING);
            return;
        }
        if (!ConfirmaFormularioDaEmpresa(e.library, e.exportName, host_.company())) return;
        auto saida = saidaDaJanela(visualiza, e, titulo);
        if (!saida) return;
        saida->encaminha(janela.RDprint1);
        const std::string documento = std::string(janela.rgTipoDocumento->ItemIndex() == 0 ? "Guia de Trânsito"
                                                                                            : "Certificado") +
                                      " da nota " + janela.CB_Nota->Text();
        imprimeNaSaida(*saida, janela.RDprint1, documento, titulo, [&] {
            ImprimeCertificadoNotaAvulsa(janela, tipo, nota, host_.company(),
                                         [fn](TF_Rel_Nota_Avulsa_Certificado_Inspecao*& w) { fn(&w); });
        });
    };
    NotaAvulsaAberta = &janela;
    janela.ShowModal();
    NotaAvulsaAberta = nullptr;
}

// A null result means stop quietly, since the clerk has either cancelled or already read the
// reason. Otherwise the output is open, and the caller must pass it on to imprimeNaSaida, which
// concludes it.
std::unique_ptr<SaidaJanela> MainWindow::saidaDaJanela(bool visualiza, const MenuEntry& e, const char* titulo) {
    std::string nome = documentoCaption(e.documento);
    nome.erase(std::remove(nome.begin(), nome.end(), '&'), nome.end());
    nome += " - " + e.caption;
    std::unique_ptr<SaidaJanela> saida;
    if (visualiza) {
        saida = std::make_unique<SaidaJanela>(nome);
    } else {
        // The settings are read at the first real print, not at start-up, and after that the last
        // accepted choice takes their place. Cancelling leaves that choice as it was.
        if (!ultimoDestino_) ultimoDestino_ = destinoInicial();
        // The parent is the active window, normally the modal certificate window, so that the
        // dialog opens over it and not behind it.
        DestinoDialog d(*ultimoDestino_, QApplication::activeWindow());
        DestinoAberto = &d;
        const bool ok = d.exec() == QDialog::Accepted;
        DestinoAberto = nullptr;
        if (!ok) return nullptr;
        // Remembered before the output is opened, so a destination that fails to open is still the
        // one offered next time.
        ultimoDestino_ = d.escolha();
        saida = std::make_unique<SaidaJanela>(nome, *ultimoDestino_);
    }
    std::string erro;
    if (!saida->abre(erro)) {
        ui::Messages::MessageBox(erro, titulo, ui::MB_OK | ui::MB_ICONWARNING);
        return nullptr;
    }
    return saida;
}

// An exception derived from std::exception ends here as a message, so the window that asked for
// the print stays open. The outcomes are then tested in order: failure, interruption, nothing
// printed, no pages, success. `rd` must be the printer the layout really uses, because the verdict
// rests on its state.
void MainWindow::imprimeNaSaida(SaidaJanela& saida, print::TRDprint& rd, const std::string& documento,
                                const char* titulo, const std::function<void()>& imprime) {
    std::string falha;
    bool interrompida = false;
    try {
        imprime();
    } catch (const ui::EAbort&) {
        interrompida = true;
    } catch (const db::OraError& erro) {
        falha = textoErroBanco(erro);
    } catch (const std::exception& erro) {
        falha = erro.what();
    }
    std::string erroArquivo;
    // Runs after a failed print too, so the output is concluded on every path that reaches a
    // message, and it is told whether the printer had trouble writing.
    const bool arquivoOk = saida.conclui(rd.SaidaFalhou(), erroArquivo);
    if (!falha.empty() || !arquivoOk) {
        // The print's own error comes first and the file's is added after it; when only the file
        // failed, its text stands alone and is not repeated. The closing sentence is added only if
        // the printer printed nothing, because an error can also come after printing.
        std::string texto = "A impressão falhou: " + (falha.empty() ? erroArquivo : falha);
        if (!falha.empty() && !erroArquivo.empty()) texto += " " + erroArquivo;
        texto += rd.Impresso() ? "" : " Nada foi impresso nem registrado.";
        ui::Messages::MessageBox(texto, titulo, ui::MB_OK | ui::MB_ICONERROR);
        return;
    }
    // An abort that comes after the document was printed is not reported as an interruption; it
    // goes on to the checks below like a normal end.
    if (interrompida && !rd.Impresso()) {
        ui::Messages::MessageBox("A impressão foi interrompida: nada foi impresso nem registrado.", titulo,
                                 ui::MB_OK | ui::MB_ICONWARNING);
        return;
    }
    // A preview closed without printing from it recorded nothing, as the clerk chose; a layout
    // that shows its own preview on "Imprime" is told apart.
    if (!rd.Impresso()) {
        if (!saida.visualiza())
            ui::Messages::MessageBox("A visualização foi fechada sem imprimir: nada foi impresso nem registrado.", titulo,
                                     ui::MB_OK | ui::MB_ICONINFORMATION);
        return;
    }
    // The printer counts as having printed, yet its job holds nothing, so claiming success would
    // mislead the clerk.
    if (rd.LastJob().empty()) {
        ui::Messages::MessageBox("Nada foi impresso: o documento não tem páginas.", titulo,
                                 ui::MB_OK | ui::MB_ICONWARNING);
        return;
    }
    ui::Messages::MessageBox(documento + " impresso " + saida.onde() + ".", titulo, ui::MB_OK | ui::MB_ICONINFORMATION);
}

}  // namespace host
