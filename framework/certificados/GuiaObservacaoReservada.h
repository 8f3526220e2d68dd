#pragma once
// The engine of the transit guides whose item area keeps its last rows for the observation
// (Glendor and the Quenvar plants): the first page reserves as many rows as the observation needs
// (at most eight), filler lines of "x" close the last page's free rows, and every page ends with
// a data block of that page's sums. Each layout is a table of its own.
#include "framework/certificados/Certificado.h"

namespace certificados {

struct Posicao {
    int linha = 0;
    int coluna = 0;
};

// Where the data block prints each of its fields.
struct BlocoReservado {
    Posicao notas, serie, peso, quantidade, graus;
    Posicao pontoEmbarque, remetente, marca, consignatario, origem, embarcador;
    Posicao placa, destino, horaLacre, numeroLacre, vias;
    Posicao local, dia, mes, ano;
};

// One page variant (edible or inedible products): first item row P, item rows N, item columns.
struct VarianteReservada {
    int primeiraLinha;
    int linhas;
    int colunaDescricao, colunaPeso, colunaQuantidade, colunaNatureza;
    BlocoReservado bloco;
};

struct LayoutReservado {
    VarianteReservada comestivel;
    VarianteReservada naoComestivel;
    int larguraObservacao;
    // The page geometry the layout sets on RDprint1 itself (0 lines: the host's).
    int linhasPagina = 0;
    int colunasPagina = 0;
    // Without an issue date typed: the first item row's DATA_EMISSAO (else today).
    bool dataDaNota = false;
    // The transport line's plate: PLACA_VEICULO (else PLACAS).
    bool placaVeiculo = false;
    // The last edible page prints the year two columns further left when the company's
    // IMPRIME_DADOS_CERTIFICADO is 1.
    bool anoRecuado = false;
};

// Prints the layout on RDprint1 of the window: the edibility check of the first row's order,
// the lots of every order and product the guide prints stamped before the first item, the items
// with the observation rows, the filler lines and a data block per page; the window's check of
// consignee and destination (`verifica`) after each item.
void ImprimeGuiaObservacaoReservada(const LayoutReservado& layout, TF_CertificadoInspecao*& janela,
                                    void (*verifica)(TF_CertificadoInspecao&));

}  // namespace certificados
