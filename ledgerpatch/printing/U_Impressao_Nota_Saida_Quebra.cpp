/*
 * Wraps a text in three steps: it marks the characters inside closed quotations, looks for
 * unmarked blanks or tabs, and cuts just after the one chosen for each line. Working in UTF-32
 * makes one index one code point, so a letter of several UTF-8 bytes counts once.
 */
#include "ledgerpatch/printing/U_Impressao_Nota_Saida_Quebra.h"

#include <QString>
#include <algorithm>

namespace impressao {

std::vector<std::string> QuebraTextoAspas(const std::string& texto, int largura) {
    const std::u32string t = QString::fromStdString(texto).toStdU32String();
    const int n = int(t.size());
    // Positions inside a quoted passage (the marks included) cannot end a line.
    std::vector<bool> citado(t.size(), false);
    for (int k = 0; k < n; ++k) {
        if (t[k] != U'"' && t[k] != U'\'') continue;
        int fim = k + 1;
        while (fim < n && t[fim] != t[k]) ++fim;
        if (fim == n) continue;  // unmatched: an apostrophe, not a quotation
        for (int j = k; j <= fim; ++j) citado[j] = true;
        // Resumes after the closing mark, so the other kind of mark inside the passage opens
        // nothing.
        k = fim;
    }
    auto Quebra = [&](int j) { return (t[j] == U' ' || t[j] == U'\t') && !citado[j]; };

    std::vector<std::string> linhas;
    int inicio = 0;
    while (inicio < n) {
        if (n - inicio <= largura) {  // the rest fits
            linhas.push_back(QString::fromStdU32String(t.substr(inicio)).toStdString());
            break;
        }
        int corte = -1;
        // With largura 5, "ab cd ef" breaks at index 2, giving "ab " and then "cd ef".
        for (int j = inicio + 1; j < n && j - inicio < largura; ++j)
            if (Quebra(j)) corte = j;
        if (corte < 0)
            for (int j = inicio + std::max(1, largura); j < n; ++j)
                if (Quebra(j)) {
                    corte = j;
                    break;
                }
        const int fim = corte < 0 ? n : corte + 1;
        linhas.push_back(QString::fromStdU32String(t.substr(inicio, fim - inicio)).toStdString());
        inicio = fim;
    }
    return linhas;
}

}  // namespace impressao
