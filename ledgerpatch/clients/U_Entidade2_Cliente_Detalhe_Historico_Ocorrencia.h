#pragma once
// TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia ("Detalhes Ocorrência"): one occurrence of a
// client's credit history over the client window's occurrence query, with its attached file.
// Also the occurrence page's query and its add, modify and delete handler, so the client window
// and its tests share them. Occurrences of kind Sefaz come from the tax-registry consultation:
// their date, kind and text are not changed here and they are never deleted.
#include <functional>
#include <string>

#include "ledgerpatch/entities/Registro.h"
#include "platform/db/UpdateSQL.h"

class TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia : public entidade::TDetalheRegistro {
    Q_OBJECT
public:
    explicit TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia(QWidget* owner = nullptr);
    ~TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia() override;

    ui::TDBEdit* dedtData;
    ui::TDBRadioGroup* rgTipoOcorrencia;
    ui::TDBMemo* memHistorico;
    ui::TDBEdit* edtArquivo;
    ui::TSpeedButton* btnArquivo;

    // Date, kind and text read-only (a Sefaz occurrence) or writable.
    void ProtegeConsulta(bool protege);

    void FormShow() override;
    void Novo() override;
    void btnArquivoClick();

private:
    // The occurrence in edit or insert is stored, so that its row exists.
    void GravaPendente();
    std::string arquivoEscolhido_;  // file name part of the file chosen for this occurrence
};

extern TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia* F_Entidade2_Cliente_Detalhe_Historico_Ocorrencia;

namespace ocorrencia_cliente {

// The text of an occurrence kind ('E' "Serasa", ...); empty for an unknown one.
std::string DescricaoTipoConsulta(const std::string& tipo);

// The page's query `Q_Ocorrencia` (cached updates through `upd`): the client's occurrences newest
// first, a new one's defaults, the display copies before a post. `codigoCliente` gives the
// client of a new row.
void PreparaOcorrencias(db::Query& q, db::UpdateSQL& upd, std::function<double()> codigoCliente);

enum class Acao { Adiciona, Modifica, Exclui };
// "Adiciona", "Modifica" and "Exclui" of the page: the occurrence window for one use (a Sefaz
// occurrence shown with date, kind and text read-only), or the deletion asked and written at
// once; a Sefaz occurrence is refused deletion.
void ManutencaoOcorrencia(QWidget* owner, db::Query& q, Acao acao);

// "&Abrir Anexo": the current occurrence's file written to the private folder and opened.
void AbreAnexo(db::Query& q);

}  // namespace ocorrencia_cliente
