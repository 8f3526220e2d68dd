#pragma once
// System error texts in Portuguese for the host's messages ("permissão negada"), and the check
// that a file can be written before anything is printed to it.
#include <optional>
#include <string>

namespace db {
class OraError;
}

namespace host {

// What a database error says to the clerk: a Portuguese sentence with Oracle's code and text after
// it ("O registro está sendo alterado em outra estação; tente de novo. (ORA-30006: resource
// busy...)").
std::string textoErroBanco(const db::OraError& erro);

// The Portuguese text of an errno value ("permissão negada"); an unknown one gives the C
// library's text with its number.
std::string textoErroSistema(int erro);

// nullopt when `path` can be written (created, or an existing file replaced); otherwise the
// message "Não foi possível gravar o arquivo PATH: motivo". Nothing is created or changed.
std::optional<std::string> verificaGravacao(const std::string& path);

}  // namespace host
