#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Dulvero.h"

#include "framework/Rotinas.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/printing/U_Impressao_Nota_Dulvero_Comum.h"
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Comum.h"

namespace devolucao::dulvero {

namespace {

using impressao::Formata;
using Rotinas::AlinhaDireita;
using Rotinas::Copia;

constexpr const char* kValor = "###,###,##0.00";
// Counted lines of a sheet (one less after a carried line); a return of up to kSemQuebra lines
// keeps to one sheet.
constexpr int kLinhasFolha = 19;
constexpr int kSemQuebra = 20;
// The first of the three rows of the return's observation.
constexpr int kLinhaObservacao = 36;

// One row per selected return with an entry invoice, by entry number. The address block is the
// entry invoice's rural property, each column the client's where the property has none.
std::string ConsultaCabecalho() {
    return "SELECT DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE, DEVOLUCAO_CLIENTE.SITUACAO SITUACAO_DEVOLUCAO,\n"
           "       DEVOLUCAO_CLIENTE.NUMERO_NOTA_ENTRADA, DEVOLUCAO_CLIENTE.OBSERVACAO,\n"
           "       NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA.NOTA_ENTRADA, NOTA_ENTRADA.CODIGO_EMPRESA,\n"
           "       NOTA_ENTRADA.SITUACAO, NOTA_ENTRADA.SERIE, NOTA_ENTRADA.ESPECIE, NOTA_ENTRADA.DATA_ENTRADA,\n"
           "       NOTA_ENTRADA.DATA_EMISSAO, NOTA_ENTRADA.TOTAL_PRODUTOS, NOTA_ENTRADA.VALOR_TOTAL,\n"
           "       NOTA_ENTRADA.DESCONTOS DESCONTO, NOTA_ENTRADA.FRETE, NOTA_ENTRADA.ESPECIE_VOLUMES,\n"
           "       NOTA_ENTRADA.PESO_BRUTO, NOTA_ENTRADA.PESO_LIQUIDO, 0 QUANTIDADE_VOLUMES,\n"
           "       DECODE(NOTA_ENTRADA.TIPO_FRETE, 'C','1','2') TIPO_FRETE,\n"
           "       CLIENTE.CODIGO_CLIENTE, CLIENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, CLIENTE.TIPO_PESSOA,\n"
           "       CLIENTE.ID_ENTIDADE,\n"
           "       NVL(PROPRIEDADE_RURAL.ENDERECO, CLIENTE.ENDERECO ||' '|| CLIENTE.NUMERO) ENDERECO_CLIENTE,\n"
           "       NVL(PROPRIEDADE_RURAL.BAIRRO, CLIENTE.BAIRRO) BAIRRO_CLIENTE,\n"
           "       NVL(PROPRIEDADE_RURAL.CIDADE, CLIENTE.CIDADE) CIDADE_CLIENTE,\n"
           "       DECODE(CLIENTE.UF,'EX','',NVL(PROPRIEDADE_RURAL.INSCRICAO_ESTADUAL, CLIENTE.INSCRICAO_ESTADUAL)) "
           "INSCRICAO_ESTADUAL_CLIENTE,\n"
           "       DECODE(CLIENTE.UF,'EX','',NVL(PROPRIEDADE_RURAL.CEP, CLIENTE.CEP)) CEP_CLIENTE,\n"
           "       DECODE(CLIENTE.UF,'EX','',NVL(PROPRIEDADE_RURAL.UF, CLIENTE.UF)) UF_CLIENTE,\n"
           "       NVL(PROPRIEDADE_RURAL.CNPJ, CLIENTE.CGC) CGC_CLIENTE,\n"
           "       NVL(PROPRIEDADE_RURAL.FONE, CLIENTE.FONE) FONE_CLIENTE, TIPO_CLIENTE.DESCRICAO RAMO_ATIVIDADE,\n"
           "       (CASE WHEN (TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA IS NULL) THEN 'O PROPRIO' "
           "ELSE TRANSPORTADORA.RAZAO_SOCIAL END) RAZAO_SOCIAL_TRANSPORTADORA,\n"
           "       TRANSPORTADORA.ENDERECO ||' '|| TRANSPORTADORA.NUMERO ENDERECO_TRANSPORTADORA,\n"
           "       TRANSPORTADORA.CIDADE CIDADE_TRANSPORTADORA, TRANSPORTADORA.UF UF_TRANSPORTADORA,\n"
           "       TRANSPORTADORA.CGC CGC_TRANSPORTADORA, TRANSPORTADORA.TELEFONE FONE_TRANSPORTADORA,\n"
           "       TRANSPORTADORA.FAX FAX_TRANSPORTADORA, TRANSPORTADORA.PLACA_VEICULO,\n"
           "       MERIX_MAT.F_NATUREZA_OPERACAO(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) CODIGO_NATUREZA_OPERACAO,\n"
           "       NATUREZA_OPERACAO.NOME DESCRICAO_NATUREZA_OPERACAO,\n"
           "       MERIX_MAT.F_ALIQUOTA_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) ALIQUOTA_ICMS,\n"
           "       MERIX_MAT.F_BASE_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) BASE_ICMS,\n"
           "       MERIX_MAT.F_VALOR_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) IMPOSTO_ICMS,\n"
           "       MERIX_MAT.F_VALOR_IPI(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) VALOR_TOTAL_IPI\n"
           "  FROM MERIX_VEN.DEVOLUCAO_CLIENTE, MERIX_MAT.NOTA_ENTRADA, MERIX_FIN.CLIENTE, MERIX_VEN.TRANSPORTADORA,\n"
           "       MERIX_FIN.TIPO_CLIENTE, MERIX_COOP.PROPRIEDADE_RURAL, MERIX_MAT.NATUREZA_OPERACAO\n"
           " WHERE DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE IN (select numero from merix.clausula_in where chave = 0)\n"
           "   AND NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA = DEVOLUCAO_CLIENTE.SEQUENCIAL_NOTA_ENTRADA\n"
           "   AND CLIENTE.CODIGO_CLIENTE = NOTA_ENTRADA.CODIGO_CLIENTE\n"
           "   AND TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA (+) = NOTA_ENTRADA.SEQUENCIAL_TRANSPORTADORA\n"
           "   AND TIPO_CLIENTE.SEQUENCIAL_TIPO_CLIENTE (+) = CLIENTE.SEQUENCIAL_TIPO_CLIENTE\n"
           "   AND PROPRIEDADE_RURAL.ID_PROPRIEDADE_RURAL (+) = NOTA_ENTRADA.ID_PROPRIEDADE_RURAL\n"
           "   AND NATUREZA_OPERACAO.CODIGO_NATUREZA_OPERACAO (+) = "
           "MERIX_MAT.NATUREZA_DEVOLUCAO(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA)\n"
           " ORDER BY NOTA_ENTRADA.NOTA_ENTRADA";
}

// The return's items in the order they were typed, each valued at quantity times unit value (also
// a product sold by weight); the newer form also reads the sold item's IPI.
std::string ConsultaItens(bool novo) {
    return std::string(
               "SELECT DEVOLUCAO_CLIENTE_ITEM.*,\n"
               "       DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE * DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO VALOR_TOTAL_PRODUTO,\n"
               "       PRODUTO.CODIGO_PRODUTO, PRODUTO.DESCRICAO_FATURAMENTO DESCRICAO_PRODUTO,\n"
               "       PRODUTO.CODIGO_UNIDADE_MEDIDA, PRODUTO.CLASSIFICACAO_FISCAL, PRODUTO.EMBALAGEM,\n"
               "       ITEM_GRUPO_ICMS.CODIGO_SITUACAO_TRIBUTARIA, ITEM_GRUPO_ICMS.OBSERVACAO,\n"
               "       ITEM_GRUPO_ICMS.ALIQUOTA ALIQUOTA_ICMS, ITEM_SAIDA_PRODUTO.DESCONTO, NOTA_SAIDA.NOTA_SAIDA") +
           (novo ? ",\n       ITEM_SAIDA_PRODUTO.ALIQUOTA_IPI, ITEM_SAIDA_PRODUTO.VALOR_IPI" : "") + "\n" +
           FonteItens() + " ORDER BY DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_ITEM, PRODUTO.DESCRICAO_FATURAMENTO";
}

// Where each form prints the item columns (the code at 24 and the description at 33 on both).
struct ColunasItem {
    int situacao, quantidade, unitario, total, aliquota;
    int larguraAliquota;
    const char* aliquotaNula;  // the rate's mask when the group row has none
    int aliquotaIpi, valorIpi;  // 0: not on the form
};
constexpr ColunasItem kAntigo{89, 95, 107, 122, 133, 5, "###%", 0, 0};
constexpr ColunasItem kNovo{80, 88, 96, 111, 123, 3, "##%", 127, 129};

void ImprimeDevolucao(Devolucao& d, bool novo) {
    print::TRDprint& rd = d.rd;
    auto imp = [&](int l, int c, const std::string& t) { rd.Imp(l, c, t); };
    const ColunasItem& colunas = novo ? kNovo : kAntigo;
    const std::string numero = impressao::NumeroSeisDigitos(d.numero, false);

    db::Query itens;
    AbrePorDevolucao(itens, ConsultaItens(novo), "ID_DEVOLUCAO_CLIENTE", d.Chave());
    int linhasNota = 0;
    for (; !itens.Eof(); itens.Next()) linhasNota += itens.FieldByName("OBSERVACAO").IsNull() ? 1 : 2;
    itens.First();

    auto cabecalho = [&](bool continuacao) {
        const std::string cep = d.Texto("CEP_CLIENTE");
        ::dulvero::ImprimeCabecalho(
            rd, {numero, d.Texto("DESCRICAO_NATUREZA_OPERACAO"), d.Texto("CODIGO_NATUREZA_OPERACAO"),
                 d.Texto("CODIGO_CLIENTE") + "- " + d.Texto("RAZAO_SOCIAL_CLIENTE"), d.Texto("CGC_CLIENTE"),
                 d.Texto("DATA_EMISSAO"), d.Texto("ENDERECO_CLIENTE"), d.Texto("BAIRRO_CLIENTE"),
                 continuacao ? ::dulvero::CepContinuacao(cep) : cep, d.Texto("DATA_ENTRADA"), d.Texto("CIDADE_CLIENTE"),
                 d.Texto("FONE_CLIENTE"), d.Texto("UF_CLIENTE"), d.Texto("INSCRICAO_ESTADUAL_CLIENTE"), 112});
    };
    cabecalho(false);

    // Every full sheet breaks: the sheet allowance of the line pre-count would let a long return
    // run past its item rows.
    ::dulvero::Folhas folhas(rd, {kLinhasFolha, linhasNota, -1, &::dulvero::kAnulacoesDevolucao,
                                  [&] { ::dulvero::ImprimeRodape(rd, numero); }, [&] { cabecalho(true); },
                                  kSemQuebra});
    int& linha = folhas.linha;
    const std::string observacao = U_MERIX::JuntaLinhas(d.Texto("OBSERVACAO"));
    int restantes = linhasNota;  // counted lines not printed yet
    for (; !itens.Eof(); itens.Next()) {
        auto I = [&](const char* nome) -> const db::Field& { return itens.FieldByName(nome); };
        const int linhasItem = I("OBSERVACAO").IsNull() ? 1 : 2;
        // On the return's last sheet the items keep off the rows of its observation: an item that
        // would reach them opens the next sheet.
        const bool ultimaFolha =
            linhasNota <= kSemQuebra || folhas.contagem + restantes < kLinhasFolha - folhas.Transportado();
        if (!observacao.empty() && ultimaFolha && folhas.contagem > 0 && linha + linhasItem >= kLinhaObservacao)
            folhas.Quebra();
        restantes -= linhasItem;
        ++linha;
        folhas.Transporte();
        ++folhas.contagem;
        imp(linha, 24, AlinhaDireita(Formata("######", I("CODIGO_PRODUTO")), 7));
        imp(linha, 33, Copia(I("DESCRICAO_PRODUTO").AsString(), 1, 25));
        imp(linha, colunas.situacao, I("CODIGO_SITUACAO_TRIBUTARIA").AsString());
        imp(linha, colunas.quantidade, AlinhaDireita(Formata("##0.000#", I("QUANTIDADE")), 10));
        imp(linha, colunas.unitario, AlinhaDireita(Formata(kValor, I("VALOR_UNITARIO")), 10));
        imp(linha, colunas.total, AlinhaDireita(Formata(kValor, I("VALOR_TOTAL_PRODUTO")), 11));
        imp(linha, colunas.aliquota,
            AlinhaDireita(::dulvero::Percentual(I("ALIQUOTA_ICMS"), colunas.aliquotaNula), colunas.larguraAliquota));
        if (colunas.aliquotaIpi) {
            imp(linha, colunas.aliquotaIpi, AlinhaDireita(::dulvero::Percentual(I("ALIQUOTA_IPI"), "##%"), 3));
            // The amount shares column 129 with the rate's last character and is placed second.
            imp(linha, colunas.valorIpi, AlinhaDireita(Formata("###,##0.00", I("VALOR_IPI")), 9));
        }
        if (!I("OBSERVACAO").IsNull()) {
            ++folhas.contagem;
            ++linha;
            imp(linha, 33, Copia(U_MERIX::JuntaLinhas(I("OBSERVACAO").AsString()), 1, 80));
        }
        folhas.total += I("VALOR_TOTAL_PRODUTO").AsFloat();
        folhas.TransportaPagina();
    }

    for (int k = 0; k < 3; ++k) imp(kLinhaObservacao + k, 33, Copia(observacao, k * 80 + 1, 80));

    imp(41, 24, AlinhaDireita(d.Formata(kValor, "BASE_ICMS"), 15));
    imp(41, 41, AlinhaDireita(d.Formata(kValor, "IMPOSTO_ICMS"), 15));
    imp(41, 72, "0,00");
    imp(41, 94, "0,00");
    imp(41, 105, AlinhaDireita(d.Formata(kValor, "TOTAL_PRODUTOS"), 21));
    imp(43, 24, AlinhaDireita(d.Formata(kValor, "FRETE"), 15));
    imp(43, 52, "0,00");
    imp(43, 94, "0,00");
    imp(43, 105, AlinhaDireita(d.Formata(kValor, "VALOR_TOTAL"), 21));

    imp(46, 24, d.Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
    imp(46, 91, d.Texto("TIPO_FRETE"));
    imp(46, 109, d.Texto("UF_TRANSPORTADORA"));
    imp(46, 114, d.Texto("CGC_TRANSPORTADORA"));
    imp(48, 24, d.Texto("ENDERECO_TRANSPORTADORA"));
    imp(48, 81, d.Texto("CIDADE_TRANSPORTADORA"));
    imp(50, 30, d.Texto("QUANTIDADE_VOLUMES"));
    imp(50, 46, d.Texto("ESPECIE_VOLUMES"));
    imp(50, 102, AlinhaDireita(d.Formata("#,##0.000", "PESO_BRUTO"), 9));
    imp(50, 119, AlinhaDireita(d.Formata("#,##0.000", "PESO_LIQUIDO"), 9));
    ::dulvero::ImprimeRodape(rd, numero, false);
}

}  // namespace

void Imprime(TF_Devolucao_Nota_Saida& janela, print::TRDprint& rd, bool novo) {
    FormularioDevolucao f;
    f.linhas = 68;
    f.colunas = 137;  // the rightmost field (the ICMS rate, the IPI amount) ends on column 137
    f.lpp = print::Oito;
    f.fonte = print::S17cpp;
    f.setup = false;
    f.consulta = ConsultaCabecalho();
    // Every return not written back yet draws its number, whatever controla_formulario says; one
    // whose entry invoice is printed or cancelled is not written back, so it draws none.
    f.numeracao = Numeracao::Alocada;
    f.controlaFormulario = false;
    f.regraSeisDigitos = true;
    f.entradaSemGravacao = "IC";
    f.imprime = [novo](Devolucao& d) { ImprimeDevolucao(d, novo); };
    ImprimeDevolucoes(janela, rd, f);
}

}  // namespace devolucao::dulvero

void ImprimeNotaDevolucaoDulvero(TF_Devolucao_Nota_Saida* janela, print::TRDprint* rd) {
    devolucao::dulvero::Imprime(*janela, *rd, false);
}
