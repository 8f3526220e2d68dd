#include "ledgerpatch/printing/outgoing-second/U_Impressao_Nota_Saida_Trelbom_Comum.h"

#include "framework/U_MERIX.h"

namespace impressao::trelbom {

quenvar::Formulario FormularioOito() {
    quenvar::Formulario f;
    f.linhas = 100;
    f.colunas = 165;
    f.colunasTituloColuna = {59, 85, 113, 139};
    f.maxTitulos = 0;
    f.cCodigo = 11;
    f.cDescricao = 20;
    f.larguraDescricao = 45;
    f.cQuantidade = 79;
    f.cSituacao = 91;
    f.cUnidade = 99;
    f.cPeso = 109;
    f.cUnitario = 124;
    f.cTotal = 145;
    f.cAliquota = 157;
    f.cTexto = 20;
    f.larguraTexto = 40;
    f.pontoEmBranco = true;
    f.pesoPorCaixa = false;
    f.cTotalTexto = 145;
    f.larguraObservacao = 133;
    f.notaFreteNoCorpo = false;
    f.colunasTotais[0] = 23, f.colunasTotais[1] = 52, f.colunasTotais[2] = 83, f.colunasTotais[3] = 111,
    f.colunasTotais[4] = 141;
    f.placaCondensada = true;
    f.colunasResumo[0] = 98, f.colunasResumo[1] = 104, f.colunasResumo[2] = 117, f.colunasResumo[3] = 135,
    f.colunasResumo[4] = 152;
    f.larguraObservacaoResumo = 22;
    // Reference prices: groups of code and price filled downwards, 24 columns apart, each under
    // its heading, left of the ICMS summary and the classification grid at column 97.
    f.cCodigoPauta = 12;
    f.cPrecoPauta = 21;
    f.deslocaPauta = 24;
    f.colunaLimitePauta = 97;
    f.colunasClassificacao[0] = 97, f.colunasClassificacao[1] = 113, f.colunasClassificacao[2] = 129,
    f.colunasClassificacao[3] = 145;
    f.comentario = "/*PRG#7869*/";
    f.setupEncerra = true;
    return f;
}

void Imprime(TF_Nota_Faturada*& janela, const quenvar::Formulario& f) {
    U_MERIX::BuscaConfig("calculo_faturamento");  // read by every layout; these forms bill one way only
    quenvar::ImprimeFormulario(janela, f);
}

}  // namespace impressao::trelbom
