#include "orderpatch/printing/U_CertificadoInspecaoAvulsa.h"

#include "framework/Rotinas.h"
#include "framework/certificados/Certificado.h"

std::string SubstituiQuebraLinha(TF_CertificadoInspecaoAvulsa&, const std::string& texto) {
    return certificados::SemQuebraLinha(texto);
}

namespace certificado_avulso {

void Imprime(const Layout& l, TF_CertificadoInspecaoAvulsa*& janela) {
    using certificados::Numero;
    TF_CertificadoInspecaoAvulsa& j = *janela;
    db::Query& itens = j.Q_Certificado_Avulsa;
    auto escreve = [&j](int linha, int coluna, const std::string& t, print::TFonte f = print::comp17) {
        j.RDprint1.ImpF(linha, coluna, t, f, print::clNone);
    };
    const int F = l.primeiraLinha, N = l.linhasPorPagina, M = l.limiteObservacao;
    double peso = 0, volume = 0;
    int linha = F, ultimaLinha = F;
    const Lidos lidos{j.Edit2->Text(), j.Edit4->Text(), j.Edit13->Text(), j.Edit15->Text()};
    auto quebra = [&] {
        l.bloco(j, lidos, peso, volume);
        if (l.continua) escreve(ultimaLinha, 124, "CONTINUA...");
        j.RDprint1.Novapagina();
        peso = 0;
        volume = 0;
        linha = F;
    };

    for (itens.First(); !itens.Eof(); itens.Next()) {
        if (linha - F == N) quebra();
        escreve(linha, l.descricao, itens.FieldByName("DESCRICAO").AsString());
        escreve(linha, l.peso, Numero(itens.FieldByName("PESO").AsFloat(), ",0.000", 15));
        escreve(linha, l.volume, Numero(itens.FieldByName("VOLUME").AsFloat(), ",0.00", l.larguraVolume));
        escreve(linha, l.natureza, itens.FieldByName("NATUREZA").AsString());
        volume += itens.FieldByName("VOLUME").AsFloat();
        peso += itens.FieldByName("PESO").AsFloat();
        ultimaLinha = linha;
        ++linha;
    }

    if (l.asteriscosSempre || !j.Memo1->toPlainText().isEmpty() || linha - F < N) {
        if (linha - F == N) quebra();
        if (linha != F) {
            escreve(linha, l.colunaAsteriscos, Rotinas::RepeteCaracter("*", l.asteriscos), print::normal);
            ++linha;
        }
    }

    std::string texto = Rotinas::TiraEspacos(j.Memo1->Text());
    if (!texto.empty()) texto = l.prefixoObservacao + texto;
    // An observation with no room left on the form goes on on the next one, to its last
    // character; with no observation the "X" fill covers only the room there is.
    if (!texto.empty() || linha - F < M) {
        do {
            if (linha - F >= M) quebra();
            const int falta = 126 - certificados::Tamanho(texto);
            if (falta > 0) texto += Rotinas::RepeteTexto("X", falta);
            escreve(linha, l.colunaObservacao,
                    SubstituiQuebraLinha(j, Rotinas::TiraEspacos(certificados::Inicio(texto, 126))));
            texto = certificados::Resto(texto, 126);
            ++linha;
        } while (!texto.empty() || linha - F < M);
    }
    l.bloco(j, lidos, peso, volume);
}

}  // namespace certificado_avulso
