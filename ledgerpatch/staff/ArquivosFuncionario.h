#pragma once
// The pictures and files of a person's staff records, as the employee and outsourced-worker
// windows keep them: the photo and the signature in the record's own columns (each written by an
// update of its own), and the files in MERIX_RH.FUNCIONARIO_ARQUIVO under the entity's code, so
// every record of the person shares them. Stored names are opened only through
// fw::AbreArquivoGuardado.
#include <functional>
#include <string>

#include "platform/db/Query.h"
#include "platform/db/Value.h"

class QLabel;
class QVBoxLayout;
class QWidget;
namespace ui {
class TDBImage;
class TSpeedButton;
}

namespace staff {

// The files page's layout: the buttons "Adiciona Arquivo" and "Exclui Arquivo" (named `nomeAdiciona`
// and `nomeExclui`, the texts as hints too) in a row at its top; the list goes below.
QVBoxLayout* BotoesArquivos(QWidget* pagina, ui::TSpeedButton*& adiciona, const char* nomeAdiciona, ui::TSpeedButton*& exclui,
                            const char* nomeExclui);

// `acao` (through ui::dispatch) on a double click of `w`, the pictures' way of choosing a file.
void AoDuploClique(QWidget* w, std::function<void()> acao);

// The photo's file asked for and stored in FOTO and NOME_ARQUIVO_FOTO of `codigo`: false when
// cancelled, or refused (a name of more than 30 characters, bytes that are no picture) with its
// message.
bool EscolheFoto(const db::Value& codigo);
// The stored photo of `codigo` shown in `imagem`; nothing changes when there is none. The bytes
// are decoded by what they are, whatever the stored name says.
void MostraFoto(QLabel* imagem, const db::Value& codigo);
// The signature's bitmap asked for and stored in ASSINATURA of `codigo`, shown in `imagem`
// (`editar` puts the record into edit first): false when cancelled or refused with its message.
bool EscolheAssinatura(ui::TDBImage* imagem, const db::Value& codigo, const std::function<void()>& editar);

// The entity's files (`soImagens`: those named as pictures, ".jpeg", ".jpg" or ".bmp" in lower
// case) with their size as "n KB" or "n MB", in a cached query whose update object is `upd`.
void PreparaArquivos(db::Query& q, db::UpdateSQL& upd, bool soImagens);
void AbreArquivos(db::Query& q, const db::Value& codigoEntidade);
// A new row of the entity for the file `caminho`: its file-name part, its bytes (`comoImagem`: a
// picture, a bitmap turned into JPEG), the server's date; applied at once.
void IncluiArquivo(db::Query& q, const db::Value& codigoEntidade, const std::string& caminho, bool comoImagem);
// The current row after "Deseja excluir o arquivo?", applied at once; false when not removed.
bool ExcluiArquivo(db::Query& q);
// The current row written to the user's private folder under its file-name part and opened.
void AbreArquivoDaLista(db::Query& q);

}  // namespace staff
