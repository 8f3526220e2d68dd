/*
 * Words failures in Portuguese and probes a path before it is written to. verificaGravacao puts
 * the path in front of textoErroSistema's reason, while textoErroBanco works apart from both,
 * choosing its sentence from the database error's code. Nothing is kept between calls.
 */
#include "host/erphost/SystemErrors.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/db/OraError.h"

namespace host {

std::string textoErroSistema(int erro) {
    switch (erro) {
        case EACCES:
        case EPERM: return "permissão negada";
        case ENOENT: return "arquivo ou pasta inexistente";
        case ENOTDIR: return "um componente do caminho não é uma pasta";
        case EISDIR: return "é uma pasta";
        case EEXIST: return "o arquivo já existe";
        case ENOSPC: return "não há espaço livre no dispositivo";
        case EDQUOT: return "cota de disco excedida";
        case EROFS: return "sistema de arquivos somente leitura";
        case ENAMETOOLONG: return "nome de arquivo muito longo";
        case ELOOP: return "links simbólicos demais no caminho";
        case EMFILE:
        case ENFILE: return "arquivos abertos demais";
        case EIO: return "erro de entrada e saída";
        case EBUSY: return "dispositivo ou recurso ocupado";
        case ETXTBSY: return "arquivo em uso";
        case EFBIG: return "arquivo grande demais";
        case ENOMEM: return "memória insuficiente";
        case EINVAL: return "argumento inválido";
        default: return std::string(std::strerror(erro)) + " (erro " + std::to_string(erro) + ")";
    }
}

std::string textoErroBanco(const db::OraError& erro) {
    const std::string detalhe = " (" + std::string(erro.what()) + ")";
    switch (erro.code()) {
        case db::ora::ResourceBusy:
        case db::ora::LockWaitTimeout:
            return "O registro está sendo alterado em outra estação; tente de novo." + detalhe;
        case db::ora::InvalidLogon: return "Usuário ou senha inválidos." + detalhe;
        case 12154: return "Arquivo de banco de dados não encontrado." + detalhe;
        case db::ora::InvalidRolePassword:
        case db::ora::RoleNotGranted: return "A senha do papel do banco de dados não confere." + detalhe;
        default: break;
    }
    // Codes without a sentence above fall back to saveErrorText; an empty result means it has none
    // either, and the general sentence at the end is used.
    const std::string texto = db::saveErrorText(erro, {});
    // saveErrorText ends its sentence with the code alone: the whole detail goes after it instead.
    if (!texto.empty()) {
        // Cutting at the last " (ORA-" keeps the code from showing twice: "Texto. (ORA-00001)"
        // becomes "Texto." and then gets the full detail. A text without that mark is kept whole.
        const std::size_t codigo = texto.rfind(" (ORA-");
        return (codigo == std::string::npos ? texto : texto.substr(0, codigo)) + detalhe;
    }
    return "Erro do banco de dados." + detalhe;
}

// Looks at the file first and its folder second, returning at the first obstacle, so the message
// names the one nearest to the file.
std::optional<std::string> verificaGravacao(const std::string& path) {
    auto falha = [&](int erro) {
        return std::optional<std::string>("Não foi possível gravar o arquivo " + path + ": " + textoErroSistema(erro));
    };
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return falha(EISDIR);
        if (::access(path.c_str(), W_OK) != 0) return falha(errno);
    } else if (errno != ENOENT) {
        // A missing file is no obstacle, since it will be created; another stat failure, such as a
        // folder on the way that may not be searched, is reported.
        return falha(errno);
    }
    // The folder must take a new file (the pages are written beside it first).
    std::filesystem::path pasta = std::filesystem::path(path).parent_path();
    // A bare name such as "saida.txt" has an empty parent path, which stat would refuse; it means
    // the current folder.
    if (pasta.empty()) pasta = ".";
    if (::stat(pasta.c_str(), &st) != 0) return falha(errno);
    if (!S_ISDIR(st.st_mode)) return falha(ENOTDIR);
    // Creating an entry in a folder takes search permission (X_OK) as well as write permission.
    if (::access(pasta.c_str(), W_OK | X_OK) != 0) return falha(errno);
    return std::nullopt;
}

}  // namespace host
