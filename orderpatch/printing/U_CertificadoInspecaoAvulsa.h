#pragma once
// The stand-alone certificate window's method and the print cycle of its layouts: typed items,
// an asterisk line, the observation in lines of 126 characters filled with "X" over the item
// area, and a data block on every form.
#include <string>

#include "host/print/U_CertificadoInspecaoAvulsa.h"

// The text with every carriage return and line feed turned into one blank (same length).
std::string SubstituiQuebraLinha(TF_CertificadoInspecaoAvulsa& janela, const std::string& texto);

namespace certificado_avulso {

// The texts read once, at the start of the print.
struct Lidos {
    std::string consignatario, destino, remetente, embarcador;
};

struct Layout {
    int primeiraLinha;
    int linhasPorPagina;
    int descricao, peso, volume, larguraVolume, natureza;  // item line columns
    bool continua;         // "CONTINUA..." on the last item row, column 124, after the block
    bool asteriscosSempre;  // the asterisk line closes the items always (else when Memo1 has lines or room)
    int asteriscos, colunaAsteriscos;
    const char* prefixoObservacao;  // in front of a non-empty observation
    int limiteObservacao;  // the observation's "X" fill covers the item rows up to F + this - 1
    int colunaObservacao;
    // The data block, from the window, the values read at the start and the page totals.
    void (*bloco)(TF_CertificadoInspecaoAvulsa& janela, const Lidos& lidos, double peso, double volume);
};

void Imprime(const Layout& layout, TF_CertificadoInspecaoAvulsa*& janela);

}  // namespace certificado_avulso
