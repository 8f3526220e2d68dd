// erptelas DATABASE --user NAME [--settings INI] [--company N] [--out FOLDER]
// A picture of every page of every window: logs in as the user (password from ERP_PASSWORD),
// loads the three libraries as erphost does and, offscreen on a 1366x768 screen, walks every
// window (tools/telas/Percurso.h: each window export, the windows each leads to, every tab page,
// on the demo records that hold the data) and saves each page as FOLDER/CLASS[-STATE][-PAGE].png
// (default demo/out/telas). It warns about what a clerk would miss: a window larger than the
// screen (the picture shows where the screen ends), a control outside its window, a caption cut
// short, a label with no control beside it, a look-up list empty although its source has rows or
// not showing the stored row's text, a grid column headed by a raw field name; and lists every
// message shown on the way. Exit status 0 when every export showed a window, 1 otherwise.
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <string>
#include <vector>

#include "host/Host.h"
#include "host/erphost/Idioma.h"
#include "platform/settings/Settings.h"
#include "tools/telas/Percurso.h"

using telas::kScreenHeight;
using telas::kScreenWidth;

int main(int argc, char** argv) {
    std::string banco, usuario, pasta;
    int empresa = 2;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--user" && i + 1 < argc) usuario = argv[++i];
        else if (a == "--settings" && i + 1 < argc) settings::useFile(argv[++i]);
        else if (a == "--company" && i + 1 < argc) empresa = std::atoi(argv[++i]);
        else if (a == "--out" && i + 1 < argc) pasta = argv[++i];
        else if (banco.empty()) banco = a;
    }
    setvbuf(stdout, nullptr, _IOLBF, 0);  // what it did so far, also when a window hangs the run
    const char* senha = std::getenv("ERP_PASSWORD");
    if (banco.empty() || usuario.empty() || !senha) {
        std::cerr << "usage: erptelas DATABASE --user NAME [--settings INI] [--company N] [--out FOLDER]"
                     " (password in ERP_PASSWORD)\n";
        return 2;
    }
    if (pasta.empty()) pasta = (std::filesystem::path(banco).parent_path() / "out" / "telas").string();
    std::filesystem::create_directories(pasta);

    // Offscreen, on a screen of the size the clerks have.
    QTemporaryDir tela;
    const std::string config = tela.filePath("screen.json").toStdString();
    std::ofstream(config) << "{\"screens\": [{\"name\": \"erptelas\", \"x\": 0, \"y\": 0, \"width\": " << kScreenWidth
                          << ", \"height\": " << kScreenHeight << ", \"logicalDpi\": 96, \"dpr\": 1}]}\n";
    ::setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).c_str(), 1);
    QApplication app(argc, argv);
    // Qt's own texts, dates and numbers as erphost shows them.
    if (!host::carregaPortugues(app)) std::cerr << "erptelas: Qt's pt_BR translations are not installed\n";
    alarm(400);  // a window that waits for a person ends the run instead of hanging it

    host::Host h;
    int falhas = 0;
    try {
        host::LoginData d;
        d.database = banco;
        d.user = usuario;
        d.password = senha;
        d.defaultCompany = empresa;
        h.login(d);
        for (const auto& f : h.start({"ledgerpatch", "orderpatch", "stockpatch"})) {
            std::cerr << "erptelas: " << f << "\n";
            ++falhas;
        }
        int fotos = 0, avisos = 0;
        auto aviso = [&](const std::string& texto) {
            ++avisos;
            std::cout << "erptelas: WARNING " << texto << "\n";
        };
        const QDir pastaFotos(QString::fromStdString(pasta));
        // Qt's PNG quality is its compression turned round: 80 is zlib's level 1.
        constexpr int kQualidadePng = 80;
        QSemaphore livres(8);
        std::mutex trava;
        std::vector<std::string> naoGravadas;
        QThreadPool gravacao;  // last, so that it is ended (its pictures written) before the rest goes
        gravacao.setMaxThreadCount(2);
        telas::Percurso percurso;
        percurso.aoFalhar = aviso;
        percurso.aoMensagem = [](const telas::Mensagem& m) {
            std::cout << "erptelas: message \"" << m.texto.toStdString() << "\" (closed)\n";
        };
        percurso.aoVer = [&](const telas::Vista& v) {
            for (const std::string& s : telas::confere(v.janela, v.classe)) aviso(v.nome.toStdString() + ": " + s.substr(s.find(": ") + 2));
            QPixmap foto = v.janela->grab();
            if (foto.width() > kScreenWidth || foto.height() > kScreenHeight) {
                // Where the screen ends: what lies beyond is out of a clerk's reach.
                QPainter p(&foto);
                p.setPen(QPen(Qt::red, 3, Qt::DashLine));
                p.drawRect(QRect(0, 0, std::min(foto.width(), kScreenWidth) - 2, std::min(foto.height(), kScreenHeight) - 2));
            }
            const QString arquivo = pastaFotos.filePath(v.nome + ".png");
            ++fotos;
            std::cout << "erptelas: " << arquivo.toStdString() << " (" << foto.width() << "x" << foto.height() << ")\n";
            // Encoding takes as long as the walk itself: it is done beside it, a few pictures
            // ahead at most, at zlib's fastest level (the same pixels in a file a few per cent larger).
            livres.acquire();
            gravacao.start([imagem = foto.toImage(), arquivo, &livres, &naoGravadas, &trava] {
                if (!imagem.save(arquivo, "PNG", kQualidadePng)) {
                    std::lock_guard<std::mutex> l(trava);
                    naoGravadas.push_back(arquivo.toStdString());
                }
                livres.release();
            });
        };
        falhas += percurso.percorre(h);
        gravacao.waitForDone();
        for (const std::string& arquivo : naoGravadas) {
            --fotos;
            aviso("could not write " + arquivo);
        }
        std::cout << "erptelas: " << fotos << " pictures in " << pasta << ", " << avisos << " warnings\n";
        h.unloadAll();
    } catch (const std::exception& x) {
        std::cerr << "erptelas: " << x.what() << "\n";
        return 1;
    }
    return falhas ? 1 : 0;
}
