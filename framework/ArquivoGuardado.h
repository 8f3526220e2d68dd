#pragma once
// Files kept in database rows: read in from the disk to be stored, written out to the user's
// private folder to be looked at. A stored name is never trusted as a path: only its file-name
// part is used, and a file that the desktop would run as a program is not opened.
#include <string>

#include "platform/db/Value.h"

namespace fw {

// The file-name part of a stored name (after the last '/' or '\'); empty when nothing usable
// is left ("", ".", "..").
std::string NomeArquivoGuardado(const std::string& nome);
// Whether the desktop would start a file of that name as a program instead of showing it.
bool ArquivoExecutavel(const std::string& nome);

// The whole content of a file; raises a Portuguese text naming it when it cannot be read.
db::Blob LeArquivo(const std::string& caminho);

// Writes `conteudo` to the user's private folder under the stored name's file-name part
// (overwriting, read and write for the user only, no link followed) and opens it with the
// desktop's application for its kind (fw::AbreArquivo). A name with nothing usable, or of a
// program, is refused with a Portuguese text and nothing is written. Returns the file written.
std::string AbreArquivoGuardado(const std::string& nomeGuardado, const db::Blob& conteudo);

}  // namespace fw
