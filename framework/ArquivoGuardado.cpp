#include "framework/ArquivoGuardado.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "framework/C_ClausulaSQL.h"
#include "framework/U_MERIX.h"
#include "framework/U_MERIX_Exportacao.h"

namespace fw {

std::string NomeArquivoGuardado(const std::string& nome) {
    const size_t barra = nome.find_last_of("/\\");
    std::string parte = barra == std::string::npos ? nome : nome.substr(barra + 1);
    if (parte == "." || parte == "..") return {};
    if (std::any_of(parte.begin(), parte.end(), [](unsigned char c) { return c < 0x20; })) return {};
    return parte;
}

bool ArquivoExecutavel(const std::string& nome) {
    const size_t ponto = nome.find_last_of('.');
    if (ponto == std::string::npos) return false;
    const std::string ext = ClausulaSQL::Maiusculas(nome.substr(ponto + 1));
    // Kinds that a desktop starts instead of showing: launchers, scripts and installers.
    static const char* const programas[] = {"DESKTOP", "SH",  "BASH", "CSH", "KSH", "ZSH", "RUN", "APPIMAGE",
                                            "BIN",     "EXE", "COM",  "BAT", "CMD", "MSI", "SCR", "PIF",
                                            "LNK",     "JAR", "PY",   "PL",  "RB",  "VBS", "WSF", "PS1",
                                            "DEB",     "RPM", "FLATPAKREF"};
    return std::any_of(std::begin(programas), std::end(programas), [&](const char* p) { return ext == p; });
}

db::Blob LeArquivo(const std::string& caminho) {
    QFile f(QString::fromStdString(caminho));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("Não foi possível ler o arquivo " + caminho + ": " + f.errorString().toStdString());
    const QByteArray dados = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw std::runtime_error("Não foi possível ler o arquivo " + caminho + ": " + f.errorString().toStdString());
    return db::Blob(dados.begin(), dados.end());
}

std::string AbreArquivoGuardado(const std::string& nomeGuardado, const db::Blob& conteudo) {
    const std::string nome = NomeArquivoGuardado(nomeGuardado);
    if (nome.empty()) throw std::runtime_error("Nome de arquivo inválido: \"" + nomeGuardado + "\".");
    if (ArquivoExecutavel(nome))
        throw std::runtime_error("O arquivo \"" + nome + "\" é um programa e não será aberto.");
    const std::string caminho = U_MERIX::PastaPrivadaUsuario() + nome;
    auto falha = [&caminho] {
        return std::runtime_error("Não foi possível gravar o arquivo " + caminho + ": " + std::strerror(errno));
    };
    const int fd = ::open(caminho.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) throw falha();
    // A file left there earlier keeps its mode through O_CREAT: take any execute bit away.
    bool ok = ::fchmod(fd, 0600) == 0;
    size_t escrito = 0;
    while (ok && escrito < conteudo.size()) {
        const ssize_t n = ::write(fd, conteudo.data() + escrito, conteudo.size() - escrito);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) escrito += static_cast<size_t>(n);
    }
    if (!ok) {
        const int erro = errno;
        ::close(fd);
        errno = erro;
        throw falha();
    }
    if (::close(fd) != 0) throw falha();
    if (!AbreArquivo(caminho)) throw std::runtime_error("Não foi possível abrir o arquivo " + caminho + ".");
    return caminho;
}

}  // namespace fw
