#pragma once
// What the transit guides on Murlane's and Crovane's forms share (RDprint2, no lots stamped): the
// item statement over the invoices of the selected orders, the item line, the "CORVELA" rule of
// sender and shipper and the data blocks, each a table of cells of the layout.
#include <string>
#include <vector>

#include "host/print/U_CertificadoInspecao.h"
#include "platform/print/RDprint.h"

namespace certificados {

// The item statement: one row per product and order (and per invoice with `porNota`, whose
// NOTAS is then the row's own invoice number and SIF the product's).
std::string ComandoItensMurlane(bool porNota);

enum class FonteB {
    Notas, NotaAnterior, Serie, Peso, Quantidade, Graus,
    PontoEmbarque, Remetente, Consignatario, Origem, Embarcador,
    RemetenteLido, EmbarcadorLido,  // the values read before the first item
    RemetenteColuna, EmbarcadorColuna, OrigemPreenchida,
    Fixo, MeioTransporte, Destino, HoraLacre, LacreSIF, Lacre,
    Vias, ViasPositivas, Cidade, Dia, Mes, Ano2, Ano4,
};

struct CelulaB {
    int linha;
    int coluna;
    FonteB fonteTexto;
    print::TFonte fonte = print::comp17;
    int largura = 0;          // the quantity's width
    const char* texto = nullptr;  // FonteB::Fixo
    int colunaNaQuebra = 0;   // the column in a block printed when the items fill a page (0: the same)
};

// One guide's print state.
struct GuiaB {
    TF_CertificadoInspecao*& janela;
    // Murlane: the transfer-breakdown edits replace boarding point, sender, origin and shipper.
    bool transferencia = false;
    int primeiraLinha = 0;
    int linhas = 0;
    int linha = 0;
    double peso = 0;
    double quantidade = 0;
    std::string consignatario, remetente, embarcador;
    double data = 0;
    std::string notaAnterior;

    TF_CertificadoInspecao& w() { return *janela; }
    db::Query& q() { return janela->Q_Relatorio; }
    print::TRDprint& rd() { return janela->RDprint2; }
    std::string Campo(const char* nome) { return q().FieldByName(nome).AsString(); }
    bool Cheia() const { return linha - primeiraLinha == linhas; }

    // Sender and shipper of the first row: company 3's name and "FRIGORIFICO MURLANE LTDA" when
    // REMETENTE is "CORVELA", else the typed edits (with `digitados`) or the row's values.
    void LeRemetenteEmbarcador(bool digitados);
    // The item line at the current row (columns of description, weight, quantity, packing) and
    // the page totals; the row moves down.
    void ImprimeItem(int descricao, int peso, int quantidade, int natureza);
    void ImprimeBloco(const std::vector<CelulaB>& bloco, bool naQuebra = false);
    // The block, a new page and the totals back to 0.
    void NovaPagina(const std::vector<CelulaB>& bloco, bool naQuebra = false);
};

}  // namespace certificados
