// erpsoak: one workstation of the soak, and the soak's check.
//
//   erpsoak prepare DATABASE
//     The starting values of the fields the workstations change, and the towns of the demo
//     clients' postal codes (the order header's save checks the client's address).
//   erpsoak work DATABASE --user NAME --log FILE --generation G --until EPOCH --out DIR --bin DIR [--seed N]
//     Until EPOCH (or 999 saves): random saves through the windows, each one as a clerk makes it
//     (the window opened from its list, the field typed over, "Grava" clicked), invoice prints and
//     previews through `erphost print`. Every save is logged before "Grava" with the value the
//     window showed and the value typed, and after it with what the window answered.
//   erpsoak check DATABASE --logs DIR --out DIR [--kills N] [--crashes N] [--hangs N]
//     Reads the logs and the database and prints the figures; 1 unless every check holds.
//
// The values a workstation types are 100000 + G * 1000 + its save's number: unique in the soak,
// so the value stored tells which save stored it. tools/soak/README.md says how a lost update is
// told from an overwrite.
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>

#include <fcntl.h>
#include <sqlite3.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "erpdb/Erpdb.h"
#include "framework/U_DataModule_Library.h"
#include "framework/tests/Caminhada.h"
#include "ledgerpatch/JanelasTipos.h"
#include "ledgerpatch/entities/U_Entidade2.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"
#include "ledgerpatch/staff/U_Entidade2_Detalhe_Funcionario_Empresa.h"
#include "orderpatch/orders/list/U_DigitacaoPedido.h"
#include "orderpatch/orders/detail/U_DigitacaoPedidoDetalhe.h"
#include "orderpatch/orders/items/U_DigitacaoPedidoDetalheProduto.h"
#include "platform/db/Locks.h"
#include "platform/db/OraError.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"

extern char** environ;

namespace {

constexpr long kBase = 100000;  // values below it, or with save number 0, are the starting ones
constexpr int kSavesPerGeneration = 999;

// ---------------------------------------------------------------------------------------------
// The fields the soak changes: where the clerk types it, how it is typed, and how the checker
// reads it back.

enum class Forma { Texto, Digitos, Inteiro, Centesimos, Milesimos };

struct Campo {
    const char* id;       // kind.COLUMN, the log's name of the field
    const char* leitura;  // the stored value, read by the checker
    Forma forma;
    const char* inicial;  // what `prepare` stores (decodes to the starting value)
};

const std::vector<Campo>& campos() {
    static const std::vector<Campo> c = {
        {"entity.FANTASIA", "SELECT FANTASIA FROM MERIX_VEN.ENTIDADE WHERE ID_ENTIDADE = 1001", Forma::Texto,
         "UPDATE MERIX_VEN.ENTIDADE SET FANTASIA = 'SOAK INICIAL' WHERE ID_ENTIDADE = 1001"},
        {"client.CONTATO", "SELECT CONTATO FROM MERIX_FIN.CLIENTE WHERE CODIGO_CLIENTE = 601", Forma::Texto,
         "UPDATE MERIX_FIN.CLIENTE SET CONTATO = 'SOAK INICIAL' WHERE CODIGO_CLIENTE = 601"},
        {"supplier.NOME_VENDEDOR", "SELECT NOME_VENDEDOR FROM MERIX_MAT.FORNECEDOR WHERE ID_ENTIDADE = 1004", Forma::Texto,
         "UPDATE MERIX_MAT.FORNECEDOR SET NOME_VENDEDOR = 'SOAK INICIAL' WHERE ID_ENTIDADE = 1004"},
        {"carrier.CAPACIDADE_M3", "SELECT CAPACIDADE_M3 FROM MERIX_VEN.TRANSPORTADORA WHERE ID_ENTIDADE = 1008",
         Forma::Inteiro, "UPDATE MERIX_VEN.TRANSPORTADORA SET CAPACIDADE_M3 = 100000 WHERE ID_ENTIDADE = 1008"},
        {"agent.SENHA_POCKET", "SELECT SENHA_POCKET FROM MERIX_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 20",
         Forma::Digitos, "UPDATE MERIX_FIN.REPRESENTANTE SET SENHA_POCKET = '100000' WHERE CODIGO_REPRESENTANTE = 20"},
        {"employee.CUSTO_HORA_EXTRA", "SELECT CUSTO_HORA_EXTRA FROM MERIX_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = 200",
         Forma::Centesimos, "UPDATE MERIX_RH.FUNCIONARIO SET CUSTO_HORA_EXTRA = 10 WHERE CODIGO_FUNCIONARIO = 200"},
        {"order.PEDIDO_CLIENTE", "SELECT PEDIDO_CLIENTE FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 51001",
         Forma::Texto, "UPDATE MERIX_VEN.PEDIDO SET PEDIDO_CLIENTE = 'SOAK INICIAL' WHERE SEQUENCIAL_PEDIDO = 51001"},
        {"item.QUANTIDADE",
         "SELECT QUANTIDADE FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 51001 AND SEQUENCIAL_PRODUTO = "
         "(SELECT SEQUENCIAL_PRODUTO FROM MERIX_VEN.PRODUTO WHERE CODIGO_PRODUTO = '60001')",
         Forma::Milesimos,
         "UPDATE MERIX_VEN.ITEM_PEDIDO SET QUANTIDADE = 1 WHERE SEQUENCIAL_PEDIDO = 51001 AND SEQUENCIAL_PRODUTO = "
         "(SELECT SEQUENCIAL_PRODUTO FROM MERIX_VEN.PRODUTO WHERE CODIGO_PRODUTO = '60001')"},
    };
    return c;
}

const Campo& campo(const std::string& id) {
    for (const Campo& c : campos())
        if (id == c.id) return c;
    throw std::runtime_error("no field " + id);
}

// The text the clerk types for the value `v`.
std::string digitado(Forma f, long v) {
    char buf[64];
    switch (f) {
    case Forma::Texto: return "SOAK " + std::to_string(v);
    case Forma::Digitos:
    case Forma::Inteiro: return std::to_string(v);
    case Forma::Centesimos:
        std::snprintf(buf, sizeof buf, "%ld,%02ld", (v - kBase) / 100, (v - kBase) % 100);
        return buf;
    case Forma::Milesimos:
        std::snprintf(buf, sizeof buf, "%ld,%03ld", (v - kBase) / 1000, (v - kBase) % 1000);
        return buf;
    }
    return {};
}

// The value a shown or stored text stands for; 0 for a starting value (or anything else).
long valorDe(Forma f, std::string t) {
    auto limpo = [](long v) { return v > kBase && v % 1000 != 0 ? v : 0; };
    t.erase(0, t.find_first_not_of(' '));
    while (!t.empty() && t.back() == ' ') t.pop_back();
    if (t.empty()) return 0;
    if (f == Forma::Texto) {
        if (t.rfind("SOAK ", 0) != 0) return 0;
        t = t.substr(5);
    }
    double x = 0;
    if (f == Forma::Texto || f == Forma::Digitos) {
        if (t.find_first_not_of("0123456789") != std::string::npos) return 0;
        return limpo(std::atol(t.c_str()));
    }
    // Shown as the clerk reads it ("1.234,56") or stored ("1234.56").
    if (t.find(',') != std::string::npos) {
        t.erase(std::remove(t.begin(), t.end(), '.'), t.end());
        std::replace(t.begin(), t.end(), ',', '.');
    }
    x = std::atof(t.c_str());
    const double escala = f == Forma::Centesimos ? 100 : f == Forma::Milesimos ? 1000 : 1;
    return limpo(f == Forma::Inteiro ? std::lround(x) : kBase + std::lround(x * escala));
}

// ---------------------------------------------------------------------------------------------
// The log: one line per event, written with a single write so that a kill leaves whole lines.

class Log {
public:
    void abre(const std::string& arquivo) { fd_ = ::open(arquivo.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644); }
    void linha(const std::vector<std::string>& partes) {
        std::string s;
        for (size_t i = 0; i < partes.size(); ++i) {
            std::string p = partes[i];
            std::replace(p.begin(), p.end(), '\t', ' ');
            std::replace(p.begin(), p.end(), '\n', ' ');
            s += (i ? "\t" : "") + p;
        }
        s += "\n";
        if (fd_ >= 0 && ::write(fd_, s.data(), s.size()) < 0) std::perror("erpsoak: log");
    }

private:
    int fd_ = -1;
};
Log registro;

std::string mensagensVistas() {
    std::string t;
    for (const auto& m : ui::Messages::log()) t += (t.empty() ? "" : " | ") + m.text;
    return t;
}

// What the window answered to "Grava": its texts since the log was cleared.
std::string desfecho(const std::string& textos, bool fechou) {
    if (textos.find("alterado por outro usuário") != std::string::npos) return "conflict";
    if (!textos.empty() && !fechou) return "refused";
    if (textos.find("ORA-") != std::string::npos || textos.find("não foi") != std::string::npos) return "refused";
    return "ok";
}

// Leaves a window the walk is done with, as a clerk does after a refusal: "Não" to keeping the
// row, "Sair"; a window that stays is closed.
void sai(QWidget* janela) {
    if (!janela || !janela->isVisible()) return;
    ui::Messages::answer(ui::IDNO);
    if (auto* b = janela->findChild<QWidget*>(QStringLiteral("B_Sair")); b && b->isVisible()) walk::clica(b);
    if (janela->isVisible())
        if (auto* f = qobject_cast<ui::TForm*>(janela)) f->setModalResult(ui::mrCancel);
}

QWidget* controle(QWidget* janela, const char* nome) {
    auto* w = janela->findChild<QWidget*>(QString::fromLatin1(nome));
    if (!w) throw std::runtime_error(std::string("no control ") + nome);
    return w;
}

bool abreAbaDaJanela(QWidget* janela, const QString& aba) {
    for (QTabWidget* abas : janela->findChildren<QTabWidget*>())
        if (abas->isVisible() && walk::abreAba(abas, aba)) return true;
    return false;
}

// One save: the field's edit in `janela` typed over with the value and "Grava" clicked. Logged
// before the click (what was shown and what was typed) and after it (what the window said).
void grava(QWidget* janela, const Campo& c, const char* aba, const char* edit, long valor) {
    if (*aba && !abreAbaDaJanela(janela, QString::fromUtf8(aba))) throw std::runtime_error(std::string("no tab ") + aba);
    auto* e = qobject_cast<QLineEdit*>(controle(janela, edit));
    if (!e) throw std::runtime_error(std::string(edit) + " is no edit");
    const std::string visto = e->text().toStdString();
    const std::string texto = digitado(c.forma, valor);
    walk::digita(e, QString::fromStdString(texto));
    if (valorDe(c.forma, e->text().toStdString()) != valor) {
        // The edit did not take the typing (read only, or the row cannot be edited now): no save.
        registro.linha({"N", c.id, std::to_string(valor), e->text().toStdString()});
        return;
    }
    walk::tab();
    registro.linha({"T", c.id, std::to_string(valorDe(c.forma, visto)), std::to_string(valor), visto});
    ui::Messages::clearLog();
    if (qobject_cast<TF_DigitacaoPedidoDetalhe*>(janela)) ui::Messages::answer(ui::mrNo);  // "Fechar o pedido?"
    walk::clica(controle(janela, "B_Grava"));
    const std::string textos = mensagensVistas();
    registro.linha({"R", c.id, std::to_string(valor), desfecho(textos, !janela->isVisible()), textos});
}

// ---------------------------------------------------------------------------------------------
// The walks. The entity list and the order list stay open for the workstation's life, as a
// clerk keeps them.

TF_Entidade2* listaEntidades = nullptr;
TF_DigitacaoPedido* listaPedidos = nullptr;

bool vaiPara(TF_Entidade2* lista, const std::string& codigo) {
    walk::clica(lista->ListaEntidades);
    walk::tecla(Qt::Key_Home, Qt::ControlModifier);
    for (int guarda = 0; guarda < 200; ++guarda) {
        if (lista->qryEntidades.FieldByName("CODIGO_ENTIDADE").AsString() == codigo) return true;
        walk::tecla(Qt::Key_Down);
    }
    return false;
}

// The entity's detail opened from the list with "Altera", `passos` run in it, then left.
void detalheDaEntidade(const char* codigo, const std::function<void(TF_Entidade2_Detalhe*)>& passos) {
    if (!vaiPara(listaEntidades, codigo)) throw std::runtime_error(std::string("entity ") + codigo + " not in the list");
    walk::Modal detalhe([&](QWidget* w) {
        auto* d = qobject_cast<TF_Entidade2_Detalhe*>(w);
        if (!d) return sai(w);
        passos(d);
        sai(d);
    });
    walk::clica(listaEntidades->B_Altera);
    if (!detalhe.viu()) throw std::runtime_error("the entity's detail did not open");
}

// The kind's window opened from the entity's detail (its radio button and "Detalhe"); an
// employee's list of employments opens the current one with "Altera".
void janelaDoTipo(const char* codigo, const char* radio, const std::function<void(QWidget*)>& passos) {
    detalheDaEntidade(codigo, [&](TF_Entidade2_Detalhe* d) {
        auto* r = d->findChild<QRadioButton*>(QString::fromLatin1(radio));
        if (!r || !r->isEnabled()) throw std::runtime_error(std::string(radio) + " cannot be chosen");
        walk::marca(r);
        bool viu = false;
        walk::Modal janela([&](QWidget* w) {
            if (auto* lista = qobject_cast<TF_Entidade2_Detalhe_Funcionario_Empresa*>(w)) {
                walk::Modal funcionario([&](QWidget* f) {
                    viu = true;
                    passos(f);
                    sai(f);
                });
                walk::clica(lista->B_Altera);
                sai(lista);
                return;
            }
            viu = true;
            passos(w);
            sai(w);
        });
        walk::clica(d->bbEditTipoEntidade);
        if (!viu) throw std::runtime_error(std::string("the window of ") + radio + " did not open");
    });
}

// Order 51001 of company 2 found in the list and opened with "Altera".
void detalheDoPedido(const std::function<void(TF_DigitacaoPedidoDetalhe*)>& passos) {
    TF_DigitacaoPedido* lista = listaPedidos;
    if (!walk::escolhe(lista->ComboCampo, QStringLiteral("Número Pedido"))) throw std::runtime_error("no order search");
    walk::digita(lista->Word_Search, QStringLiteral("51001"));
    walk::clica(lista->B_Localiza);
    if (lista->MainTable.FieldByName("SEQUENCIAL_PEDIDO").AsFloat() != 51001) throw std::runtime_error("order 51001 not found");
    walk::Modal detalhe([&](QWidget* w) {
        TF_DigitacaoPedidoDetalhe* d = F_DigitacaoPedidoDetalhe;
        if (!d || w != d) return sai(w);
        passos(d);
        sai(d);
    });
    walk::clica(lista->B_Altera);
    if (!detalhe.viu()) throw std::runtime_error("the order's detail did not open");
}

struct Salvamento {
    const char* campo;
    std::function<void(long)> faz;
};

const std::vector<Salvamento>& salvamentos() {
    static const std::vector<Salvamento> s = {
        {"entity.FANTASIA",
         [](long v) {
             detalheDaEntidade("1001", [v](TF_Entidade2_Detalhe* d) { grava(d, campo("entity.FANTASIA"), "", "dbeNomeFantasia", v); });
         }},
        {"client.CONTATO",
         [](long v) {
             janelaDoTipo("1005", "rbCliente",
                          [v](QWidget* w) { grava(w, campo("client.CONTATO"), "Dados pessoais", "dbeContato", v); });
         }},
        {"supplier.NOME_VENDEDOR",
         [](long v) {
             janelaDoTipo("1004", "rbFornecedor",
                          [v](QWidget* w) { grava(w, campo("supplier.NOME_VENDEDOR"), "", "dbeNomeVendedor", v); });
         }},
        {"carrier.CAPACIDADE_M3",
         [](long v) {
             janelaDoTipo("1008", "rbTransportadora",
                          [v](QWidget* w) { grava(w, campo("carrier.CAPACIDADE_M3"), "", "edtCapacidadeM3", v); });
         }},
        {"agent.SENHA_POCKET",
         [](long v) {
             janelaDoTipo("1009", "rbRepresentante",
                          [v](QWidget* w) { grava(w, campo("agent.SENHA_POCKET"), "Preferências", "dbeSenhaPocket", v); });
         }},
        {"employee.CUSTO_HORA_EXTRA",
         [](long v) {
             janelaDoTipo("1007", "rbFuncionario", [v](QWidget* w) {
                 grava(w, campo("employee.CUSTO_HORA_EXTRA"), "Manutenção Industrial", "dbeCustoHoraExtra", v);
             });
         }},
        {"order.PEDIDO_CLIENTE",
         [](long v) {
             detalheDoPedido([v](TF_DigitacaoPedidoDetalhe* d) { grava(d, campo("order.PEDIDO_CLIENTE"), "", "DBEdit12", v); });
         }},
        {"item.QUANTIDADE",
         [](long v) {
             detalheDoPedido([v](TF_DigitacaoPedidoDetalhe* d) {
                 // The item of product 60001 (erpitens added it before the soak), chosen in the
                 // grid with the arrows and changed with "Modifica".
                 walk::clica(d->cxGridItens);
                 walk::tecla(Qt::Key_Home, Qt::ControlModifier);
                 for (int guarda = 0; guarda < 20 && d->Q_Item_Pedido.FieldByName("CODIGO_PRODUTO").AsString() != "60001";
                      ++guarda)
                     walk::tecla(Qt::Key_Down);
                 if (d->Q_Item_Pedido.FieldByName("CODIGO_PRODUTO").AsString() != "60001")
                     throw std::runtime_error("order 51001 has no item of product 60001");
                 walk::Modal item([&](QWidget* w) {
                     grava(w, campo("item.QUANTIDADE"), "", "DBEdit2", v);
                     sai(w);
                 });
                 walk::clica(d->B_Altera);
                 if (!item.viu()) throw std::runtime_error("the item window did not open");
             });
         }},
    };
    return s;
}

// ---------------------------------------------------------------------------------------------
// Prints, through the host as a clerk's print command runs them: a child process of this
// workstation, so a kill of the workstation kills its print too.

struct Impressao {
    const char* nome;
    const char* exportacao;
    const char* notas;
    const char* empresa;
    bool preview;
};

const std::vector<Impressao>& impressoes() {
    static const std::vector<Impressao> i = {
        {"murlane", "ex_impressao_nota_saida_murlane", "1001,1002", "1", false},
        {"murlane-preview", "ex_impressao_nota_saida_murlane", "1001,1002", "1", true},
        {"dulvero", "ex_impressao_nota_saida_dulvero", "4001,4002", "40", false},
    };
    return i;
}

struct Ambiente {
    std::string banco, usuario, bin, saida;
    long geracao = 1;
};

int executa(const std::vector<std::string>& args, const std::string& arquivoSaida, int prazoMs) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    posix_spawn_file_actions_addopen(&acoes, 1, arquivoSaida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&acoes, 1, 2);
    pid_t pid = 0;
    const int erro = posix_spawn(&pid, argv[0], &acoes, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&acoes);
    if (erro != 0) return -1;
    const auto fim = std::chrono::steady_clock::now() + std::chrono::milliseconds(prazoMs);
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > fim) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -2;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void imprime(const Ambiente& a, const Impressao& i, long n) {
    const std::string base = a.saida + "/" + i.nome + "-" + std::to_string(a.geracao) + "-" + std::to_string(n);
    std::vector<std::string> args = {a.bin + "/erphost", "print", "ledgerpatch", i.exportacao, "--db", a.banco,
                                     "--user", a.usuario, "--company", i.empresa, "--select", i.notas,
                                     "--format", "text", "--out", base + ".txt"};
    if (i.preview) args.push_back("--preview");
    registro.linha({"P", i.nome, base});
    const auto inicio = std::chrono::steady_clock::now();
    const int rc = executa(args, base + ".log", 120000);
    const long ms = long(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - inicio).count());
    std::string numeros;
    std::ifstream log(base + ".log");
    for (std::string l; std::getline(log, l);)
        if (auto p = l.find("): number "); p != std::string::npos) numeros += (numeros.empty() ? "" : ",") + l.substr(p + 10, l.find(',', p + 10) - p - 10);
    registro.linha({"Q", i.nome, std::to_string(rc), std::to_string(ms), numeros});
}

// The lock waits of this workstation, watched from beside it: a wait longer than the lock wait
// (plus what a statement's own work may take) is logged.
void vigiaEsperas(int esperaMs) {
    std::thread([esperaMs] {
        auto desde = std::chrono::steady_clock::time_point{};
        bool dito = false;
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            const auto agora = std::chrono::steady_clock::now();
            if (db::locks::waitingNow() == 0) {
                desde = {};
                dito = false;
                continue;
            }
            if (desde == std::chrono::steady_clock::time_point{}) desde = agora;
            const long ms = long(std::chrono::duration_cast<std::chrono::milliseconds>(agora - desde).count());
            if (!dito && ms > esperaMs + 2000) {
                registro.linha({"W", std::to_string(ms)});
                dito = true;
            }
        }
    }).detach();
}

int trabalha(const Ambiente& a, long ate, unsigned semente) {
    std::mt19937 sorte(semente);
    const int esperaMs = db::locks::defaultWaitMs();
    vigiaEsperas(esperaMs);
    registro.linha({"S", std::to_string(a.geracao), std::to_string(::getpid())});
    auto conn = erpdb::open(a.banco, a.usuario, std::getenv("ERP_PASSWORD"));
    TDataModule_Library dm;
    dm.Database1.attach(conn);
    DataModule_Library = &dm;
    entidade::RegistraJanelasTipos();
    listaEntidades = new TF_Entidade2();
    F_Entidade2 = listaEntidades;
    listaEntidades->Show();
    listaPedidos = new TF_DigitacaoPedido();
    F_DigitacaoPedido = listaPedidos;
    listaPedidos->Show();
    listaPedidos->ComboEmpresa->setKeyValue(db::Value(int64_t(2)));
    listaPedidos->ComboEmpresaCloseUp();
    listaPedidos->origem = "CA";
    QApplication::processEvents();
    long seq = 0, impressas = 0;
    const auto& s = salvamentos();
    while (QDateTime::currentSecsSinceEpoch() < ate && seq < kSavesPerGeneration) {
        const int escolha = int(sorte() % (s.size() + 2));
        const auto inicio = std::chrono::steady_clock::now();
        std::string oque;
        ui::Messages::script();  // no answer left over from the step before
        try {
            if (escolha < int(s.size())) {
                oque = s[size_t(escolha)].campo;
                s[size_t(escolha)].faz(kBase + a.geracao * 1000 + ++seq);
            } else {
                const auto& i = impressoes()[sorte() % impressoes().size()];
                oque = i.nome;
                imprime(a, i, ++impressas);
            }
        } catch (const std::exception& e) {
            registro.linha({"E", oque, e.what()});
            // A window a step left up is closed, so the next step starts from the lists.
            for (int guarda = 0; QApplication::activeModalWidget() && guarda < 5; ++guarda) sai(QApplication::activeModalWidget());
        }
        const long ms =
            long(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - inicio).count());
        registro.linha({"D", oque, std::to_string(ms)});
    }
    registro.linha({"F", std::to_string(seq), std::to_string(impressas)});
    F_DigitacaoPedido = nullptr;
    listaPedidos->Free();
    F_Entidade2 = nullptr;
    listaEntidades->Free();
    DataModule_Library = nullptr;
    return 0;
}

// ---------------------------------------------------------------------------------------------
// prepare

int prepara(const std::string& banco) {
    auto dono = erpdb::openAsOwner(banco);
    for (const Campo& c : campos()) dono->exec(c.inicial);
    auto item = dono->execute(campo("item.QUANTIDADE").leitura);
    if (!item->next()) throw std::runtime_error("order 51001 has no item of product 60001 (erpitens --keep adds it)");
    // The towns of the demo clients' postal codes, as the registry keeps them.
    const char* postais[] = {
        "INSERT INTO MERIX_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) SELECT 3509502, 3509502, "
        "'CAMPINAS', 'SP', 3509502 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM MERIX_FIN.CIDADE WHERE ID_CIDADE = 3509502)",
        "INSERT INTO MERIX_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) SELECT 3534401, 3534401, "
        "'OSASCO', 'SP', 3534401 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM MERIX_FIN.CIDADE WHERE ID_CIDADE = 3534401)",
        "INSERT INTO MERIX_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) SELECT 3550308, 3550308, "
        "'SAO PAULO', 'SP', 3550308 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM MERIX_FIN.CIDADE WHERE ID_CIDADE = 3550308)",
        "INSERT INTO MERIX_FIN.CEP (CEP, CODIGO_CIDADE) SELECT '13010-100', 3509502 FROM DUAL "
        "WHERE NOT EXISTS (SELECT 1 FROM MERIX_FIN.CEP WHERE CEP = '13010-100')",
        "INSERT INTO MERIX_FIN.CEP (CEP, CODIGO_CIDADE) SELECT '06010-000', 3534401 FROM DUAL "
        "WHERE NOT EXISTS (SELECT 1 FROM MERIX_FIN.CEP WHERE CEP = '06010-000')",
        "INSERT INTO MERIX_FIN.CEP (CEP, CODIGO_CIDADE) SELECT '01010-000', 3550308 FROM DUAL "
        "WHERE NOT EXISTS (SELECT 1 FROM MERIX_FIN.CEP WHERE CEP = '01010-000')",
        "UPDATE MERIX_FIN.CLIENTE SET CIDADE = 'OSASCO' WHERE CODIGO_CLIENTE = 503",
        "UPDATE MERIX_FIN.CLIENTE SET UF = 'SP', CEP = '01010-000' WHERE CODIGO_CLIENTE = 501",
    };
    for (const char* sql : postais) dono->exec(sql);
    dono->exec("COMMIT");
    // The invoices' numbers before the soak: a duplicate found at the end must be the soak's.
    std::ofstream antes(banco + ".numeros-antes");
    auto cur = dono->execute(
        "SELECT CODIGO_EMPRESA || '/' || NOTA_SAIDA FROM MERIX_MAT.NOTA_SAIDA WHERE NOTA_SAIDA IS NOT NULL "
        "GROUP BY CODIGO_EMPRESA, NOTA_SAIDA HAVING COUNT(*) > 1");
    while (cur->next()) antes << cur->value(0).asString() << "\n";
    std::cout << "erpsoak: starting values stored\n";
    return 0;
}

// ---------------------------------------------------------------------------------------------
// check

std::vector<std::vector<std::string>> linhasDe(const std::string& arquivo) {
    std::vector<std::vector<std::string>> r;
    std::ifstream in(arquivo);
    for (std::string l; std::getline(in, l);) {
        std::vector<std::string> p;
        std::stringstream ss(l);
        for (std::string x; std::getline(ss, x, '\t');) p.push_back(x);
        if (!p.empty()) r.push_back(p);
    }
    return r;
}

struct Tentativa {
    long base = 0, valor = 0;
    std::string desfecho;  // "ok", "conflict", "refused", "" (killed before the answer)
    std::string texto;
};

int confere(const std::string& banco, const std::string& logs, const std::string& saida, int mortes, int quedas,
            int travadas) {
    auto dono = erpdb::openAsOwner(banco);
    std::map<std::string, std::vector<Tentativa>> porCampo;
    std::map<std::string, int> recusas;
    int erros = 0, naoDigitadas = 0, esperasLongas = 0, impressoes = 0, impressoesFalhas = 0, impressoesTravadas = 0, geracoes = 0;
    long maiorMs = 0;
    std::string maiorOque;
    std::vector<std::string> textosErros;
    for (const QString& nome : QDir(QString::fromStdString(logs)).entryList({"workstation-*.log"}, QDir::Files)) {
        const std::string arquivo = logs + "/" + nome.toStdString();
        for (const auto& p : linhasDe(arquivo)) {
            const std::string& k = p[0];
            if (k == "S") ++geracoes;
            else if (k == "T" && p.size() >= 4) {
                porCampo[p[1]].push_back({std::atol(p[2].c_str()), std::atol(p[3].c_str()), "", ""});
            } else if (k == "R" && p.size() >= 4) {
                for (auto& t : porCampo[p[1]])
                    if (t.valor == std::atol(p[2].c_str())) {
                        t.desfecho = p[3];
                        t.texto = p.size() > 4 ? p[4] : "";
                    }
                if (p[3] == "refused") ++recusas[p.size() > 4 ? p[4] : ""];
            } else if (k == "E" || k == "X") {
                ++erros;
                if (textosErros.size() < 5) textosErros.push_back(p.size() > 2 ? p[1] + ": " + p[2] : p[1]);
            } else if (k == "W") ++esperasLongas;
            else if (k == "N") ++naoDigitadas;
            else if (k == "Q" && p.size() >= 3) {
                ++impressoes;
                if (p[2] == "-2") ++impressoesTravadas;
                else if (p[2] != "0") ++impressoesFalhas;
            } else if (k == "D" && p.size() >= 3 && std::atol(p[2].c_str()) > maiorMs) {
                maiorMs = std::atol(p[2].c_str());
                maiorOque = p[1];
            }
        }
    }

    // Lost updates, per field. The accepted saves of a field form one chain from the starting
    // value to the stored one, each save replacing the value its window showed. A value stored
    // is seen (as the shown value) by the save that replaced it; a value that two saves replaced
    // was overwritten by one of them unseen; a value nobody replaced that is not the stored one
    // was overwritten unseen. Saves whose answer the kill took count as stored when their value
    // is the stored one or was shown to a later save.
    int tentadas = 0, aceitas = 0, conflitos = 0, semResposta = 0, perdidas = 0, recusadasGravadas = 0;
    std::vector<std::string> detalhes;
    for (const Campo& c : campos()) {
        auto& ts = porCampo[c.id];
        auto cur = dono->execute(c.leitura);
        const long final = cur->next() ? valorDe(c.forma, cur->value(0).asString()) : -1;
        std::map<long, int> vistoPor;  // value -> saves that showed it
        std::set<long> vistos;
        for (const auto& t : ts) vistos.insert(t.base);
        std::set<long> gravados;
        for (const auto& t : ts) {
            ++tentadas;
            if (t.desfecho == "ok") ++aceitas;
            else if (t.desfecho == "conflict") ++conflitos;
            else if (t.desfecho.empty()) ++semResposta;
            const bool guardado = t.valor == final || vistos.count(t.valor);
            if (t.desfecho == "ok" || (t.desfecho.empty() && guardado)) gravados.insert(t.valor);
            else if (guardado) {
                ++recusadasGravadas;
                detalhes.push_back(std::string(c.id) + ": " + std::to_string(t.valor) + " was answered \"" + t.texto +
                                   "\" but is stored");
            }
        }
        for (const auto& t : ts)
            if (gravados.count(t.valor)) ++vistoPor[t.base];
        for (long v : gravados) {
            if (v == final) continue;
            const int n = vistoPor.count(v) ? vistoPor[v] : 0;
            if (n != 1) {
                ++perdidas;
                detalhes.push_back(std::string(c.id) + ": " + std::to_string(v) +
                                   (n == 0 ? " was accepted and overwritten by a save that never showed it"
                                           : " was replaced by " + std::to_string(n) + " saves that each showed it"));
            }
        }
        if (vistoPor[0] > 1) {
            ++perdidas;
            detalhes.push_back(std::string(c.id) + ": the starting value was replaced by " + std::to_string(vistoPor[0]) +
                               " saves");
        }
        if (final != 0 && !gravados.count(final)) {
            ++perdidas;
            detalhes.push_back(std::string(c.id) + ": the stored value " + std::to_string(final) + " is no accepted save's");
        }
    }

    // Form numbers: none given to two invoices (beyond those the demo data starts with).
    std::set<std::string> antes;
    {
        std::ifstream in(banco + ".numeros-antes");
        for (std::string l; std::getline(in, l);) antes.insert(l);
    }
    int duplicados = 0;
    {
        auto cur = dono->execute(
            "SELECT CODIGO_EMPRESA || '/' || NOTA_SAIDA FROM MERIX_MAT.NOTA_SAIDA WHERE NOTA_SAIDA IS NOT NULL "
            "GROUP BY CODIGO_EMPRESA, NOTA_SAIDA HAVING COUNT(*) > 1");
        while (cur->next())
            if (!antes.count(cur->value(0).asString())) {
                ++duplicados;
                detalhes.push_back("form number " + cur->value(0).asString() + " is recorded on two invoices");
            }
    }
    // Every printed invoice has its pages: its recorded number is on a page of the soak's output
    // (a finished print's file or the part file a killed print left).
    std::string paginas;
    for (const QString& nome : QDir(QString::fromStdString(saida)).entryList(QDir::Files)) {
        if (nome.endsWith(".log") || nome.endsWith(".documentos")) continue;
        QFile f(QDir(QString::fromStdString(saida)).filePath(nome));
        if (f.open(QIODevice::ReadOnly)) paginas += f.readAll().toStdString();
    }
    int semPaginas = 0, notasImpressas = 0;
    {
        auto cur = dono->execute(
            "SELECT SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA FROM MERIX_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA IN "
            "(1001, 1002, 4001, 4002) AND SITUACAO = 'I'");
        while (cur->next()) {
            ++notasImpressas;
            const std::string n = cur->value(1).asString();
            const QRegularExpression forma(QStringLiteral("(?<![0-9])0*%1(?![0-9])").arg(QString::fromStdString(n)));
            if (!QString::fromStdString(paginas).contains(forma)) {
                ++semPaginas;
                detalhes.push_back("invoice " + cur->value(0).asString() + " is recorded with number " + n +
                                   ", which no page of the soak carries");
            }
        }
    }
    // SQLite's own check of the file, beside the engine's sessions.
    std::string integridade;
    {
        sqlite3* arquivo = nullptr;
        if (sqlite3_open_v2(banco.c_str(), &arquivo, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(arquivo, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK)
                while (sqlite3_step(st) == SQLITE_ROW)
                    integridade += (integridade.empty() ? "" : "; ") +
                                   std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            sqlite3_finalize(st);
        }
        if (integridade.empty()) integridade = std::string("not run: ") + sqlite3_errmsg(arquivo);
        sqlite3_close(arquivo);
    }

    std::cout << "erpsoak: workstations started " << geracoes << ", killed " << mortes << ", crashed " << quedas
              << ", hung " << travadas << "\n"
              << "erpsoak: saves " << tentadas << ": accepted " << aceitas << ", refused as changed by another "
              << conflitos << ", refused otherwise "
              << [&] {
                     int n = 0;
                     for (auto& [t, k] : recusas) n += k;
                     return n;
                 }()
              << ", answer lost to a kill " << semResposta << "; edits that took no typing " << naoDigitadas << "\n";
    for (const auto& [t, k] : recusas) std::cout << "erpsoak:   refused " << k << "x: " << t << "\n";
    std::cout << "erpsoak: lost updates " << perdidas << ", refused saves stored " << recusadasGravadas << "\n"
              << "erpsoak: prints " << impressoes << " (failed " << impressoesFalhas << ", hung " << impressoesTravadas
              << "), invoices recorded printed " << notasImpressas << ", without their pages " << semPaginas << "\n"
              << "erpsoak: duplicate form numbers " << duplicados << "\n"
              << "erpsoak: integrity_check " << integridade << "\n"
              << "erpsoak: lock waits past the lock wait " << esperasLongas << "; longest step " << maiorMs << " ms ("
              << maiorOque << ")\n"
              << "erpsoak: steps that failed " << erros << "\n";
    for (const auto& e : textosErros) std::cout << "erpsoak:   " << e << "\n";
    for (const auto& d : detalhes) std::cout << "erpsoak:   " << d << "\n";
    const bool bom = perdidas == 0 && recusadasGravadas == 0 && duplicados == 0 && semPaginas == 0 && integridade == "ok" &&
                     esperasLongas == 0 && quedas == 0 && travadas == 0 && impressoesTravadas == 0 && erros == 0 &&
                     aceitas > 0;
    std::cout << (bom ? "erpsoak: every check holds\n" : "erpsoak: FAILED\n");
    return bom ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: erpsoak prepare DATABASE | work DATABASE --user NAME --log FILE --generation G --until EPOCH "
                     "--out DIR --bin DIR [--seed N] | check DATABASE --logs DIR --out DIR [--kills N] [--crashes N] "
                     "[--hangs N]\n";
        return 2;
    }
    const std::string comando = argv[1];
    Ambiente a;
    a.banco = argv[2];
    std::string log, logs;
    long ate = 0;
    unsigned semente = unsigned(::getpid());
    int mortes = 0, quedas = 0, travadas = 0;
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string o = argv[i], v = argv[i + 1];
        if (o == "--user") a.usuario = v;
        else if (o == "--log") log = v;
        else if (o == "--generation") a.geracao = std::atol(v.c_str());
        else if (o == "--until") ate = std::atol(v.c_str());
        else if (o == "--out") a.saida = v;
        else if (o == "--bin") a.bin = v;
        else if (o == "--seed") semente = unsigned(std::atol(v.c_str()));
        else if (o == "--logs") logs = v;
        else if (o == "--kills") mortes = std::atoi(v.c_str());
        else if (o == "--crashes") quedas = std::atoi(v.c_str());
        else if (o == "--hangs") travadas = std::atoi(v.c_str());
        else if (o == "--settings") settings::useFile(v);
    }
    if (!std::getenv("DISPLAY") || !*std::getenv("DISPLAY")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ui::Application::ensureQt();
    try {
        if (comando == "prepare") return prepara(a.banco);
        if (comando == "check") return confere(a.banco, logs, a.saida, mortes, quedas, travadas);
        if (comando == "work") {
            if (a.usuario.empty() || log.empty() || a.bin.empty() || a.saida.empty() || !std::getenv("ERP_PASSWORD")) {
                std::cerr << "erpsoak: work needs --user, --log, --out, --bin and ERP_PASSWORD\n";
                return 2;
            }
            if (a.geracao < 1 || a.geracao > 899) {
                std::cerr << "erpsoak: --generation runs from 1 to 899\n";
                return 2;
            }
            registro.abre(log);
            ui::Messages::script();  // no box waits for a user
            return trabalha(a, ate, semente);
        }
    } catch (const std::exception& e) {
        std::cerr << "erpsoak: " << e.what() << "\n";
        registro.linha({"X", e.what()});
        return 1;
    }
    std::cerr << "erpsoak: unknown command " << comando << "\n";
    return 2;
}
