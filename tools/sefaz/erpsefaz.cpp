// erpsefaz DATABASE --user NAME [--settings INI] [--serve --ca-out FILE]
// The demo's taxpayer registry: the manager service's registry query over TLS on 127.0.0.1
// (a certificate signed by an authority made at start), answering from MERIX.DEMO_CADASTRO_SEFAZ.
// Every company whose service address is https://127.0.0.1 is pointed at it.
// Without --serve it then looks up, as the order save does, the company clients of the demo table
// and prints what the registry said of each, and exits. With --serve it writes the authority's
// certificate to FILE once the companies point at it (the clients trust it through ERP_NET_CA_FILE)
// and serves until it is stopped or its parent ends.
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <sys/prctl.h>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

#include "erpdb/Erpdb.h"
#include "framework/U_DataModule_Library.h"
#include "framework/U_SEFAZ.h"
#include "platform/db/Query.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Application.h"
#include "tools/sefaz/RegistroDemo.h"

namespace {

bool Grava(const QString& arquivo, const QByteArray& conteudo) {
    // Written aside and renamed: a reader that sees the file sees all of it.
    const QString parte = arquivo + QStringLiteral(".part");
    QFile f(parte);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(conteudo) != conteudo.size()) return false;
    f.close();
    QFile::remove(arquivo);
    return QFile::rename(parte, arquivo);
}

const char* Resultado(int r) {
    switch (r) {
        case 0: return "registered and enabled";
        case 1: return "registered, not enabled";
        case -1: return "not registered";
        default: return "no answer";
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string banco, usuario, caOut;
    bool serve = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--user" && i + 1 < argc) usuario = argv[++i];
        else if (a == "--settings" && i + 1 < argc) settings::useFile(argv[++i]);
        else if (a == "--ca-out" && i + 1 < argc) caOut = argv[++i];
        else if (a == "--serve") serve = true;
        else if (banco.empty()) banco = a;
    }
    const char* senha = std::getenv("ERP_PASSWORD");
    if (banco.empty() || usuario.empty() || !senha || (serve && caOut.empty())) {
        std::cerr << "usage: erpsefaz DATABASE --user NAME [--settings INI] [--serve --ca-out FILE] (password in "
                     "ERP_PASSWORD)\n";
        return 2;
    }
    // The service lives as long as whoever started it.
    if (serve) ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // It shows no window, display or not.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ui::Application::ensureQt();
    auto ca = nettest::MakeCaSigned();
    QTemporaryDir dir;
    if (!ca || !dir.isValid()) {
        std::cerr << "erpsefaz: the registry's certificate could not be made (openssl)\n";
        return 1;
    }
    try {
        auto conn = erpdb::open(banco, usuario, senha);
        TDataModule_Library dm;
        dm.Database1.attach(conn);
        dm.Database1.Params().setValues("USER NAME", usuario);
        dm.Database1.Params().setValues("PASSWORD", senha);
        DataModule_Library = &dm;
        registro::RegistroDemo servico(ca->server);
        servico.Aponta();
        std::cout << "erpsefaz: registry on " << servico.url().toString().toStdString() << " (TLS, its own CA)\n";
        if (serve) {
            std::cout.flush();
            if (!Grava(QString::fromStdString(caOut), ca->caPem)) {
                std::cerr << "erpsefaz: cannot write " << caOut << "\n";
                return 1;
            }
            const int r = QCoreApplication::exec();
            DataModule_Library = nullptr;
            return r;
        }
        // The walk: this process's own lookups trust the authority.
        const QString caFile = dir.filePath(QStringLiteral("ca.pem"));
        if (!Grava(caFile, ca->caPem)) return 1;
        ::setenv("ERP_NET_CA_FILE", caFile.toLocal8Bit().constData(), 1);
        TF_SEFAZ sefaz;
        db::Query q("Data_Base");
        q.SQL.Add("SELECT MIN(C.CODIGO_CLIENTE) CLIENTE, D.CNPJ, D.UF, MIN(D.NOME) NOME, MIN(D.SITUACAO) SITUACAO");
        q.SQL.Add("  FROM MERIX.DEMO_CADASTRO_SEFAZ D, MERIX_FIN.CLIENTE C");
        q.SQL.Add(" WHERE C.CGC = D.CNPJ AND C.UF = D.UF AND C.TIPO_PESSOA = 'J'");
        q.SQL.Add(" GROUP BY D.CNPJ, D.UF ORDER BY 1");
        q.Open();
        bool ok = true;
        for (; !q.Eof(); q.Next()) {
            const std::string situacao = q.FieldByName("SITUACAO").AsString();
            const int r = sefaz.ConsultaCNPJ(1, q.FieldByName("CNPJ").AsString(), q.FieldByName("UF").AsString());
            const int esperado = situacao == "H" ? 0 : situacao == "B" ? 1 : -1;
            ok = ok && r == esperado;
            std::cout << "erpsefaz: client " << q.FieldByName("CLIENTE").AsString() << " "
                      << q.FieldByName("NOME").AsString() << ": " << Resultado(r) << " ("
                      << (sefaz.XMLCadastro.SituacaoRetorno.empty() ? std::string("-") : sefaz.XMLCadastro.SituacaoRetorno)
                      << " " << sefaz.XMLCadastro.MotivoRetorno << ")\n";
        }
        DataModule_Library = nullptr;
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "erpsefaz: " << e.what() << "\n";
        return 1;
    }
}
