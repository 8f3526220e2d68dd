#include "ledgerpatch/printing/outgoing-second/U_Impressao_Nota_Saida_Hovalmira.h"

#include "framework/Rotinas.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/printing/U_Impressao_Nota_Saida_Comum.h"

using namespace impressao;
using print::clNone;
using Rotinas::AlinhaDireita;
using Rotinas::AlinhaEsquerda;
using Rotinas::PreencheEsquerda;

namespace {

constexpr const char* kValor = "###,###,##0.00";
constexpr int kLargura = 61;

}  // namespace

void ImprimeNotaSaidaHovalmira(TF_Nota_Faturada*& Janela) {
    auto W = [&]() -> TF_Nota_Faturada& { return *Janela; };
    auto Campo = [&](const char* nome) -> db::Field& { return W().Q_Imprime_Nota.FieldByName(nome); };

    const std::string calculo = U_MERIX::BuscaConfig("calculo_faturamento").asString();
    print::TRDprint& rd = W().RDprint;
    rd.TamanhoQteLinhas = 66;
    rd.TamanhoQteColunas = 166;
    rd.FonteTamanhoPadrao = print::S12cpp;
    ImprimeSelecaoNumerada(W(), rd, [&] {
        const std::string numero = NumeroFormulario(W().ProximaNota);

        // Header.
        rd.Imp(2, 61, "XX", clNone);
        rd.Imp(2, 88, numero, clNone);
        rd.Imp(7, 2, Copia(Campo("DESCRICAO_NATUREZA_OPERACAO").AsString(), 1, 28), clNone);
        rd.Imp(7, 31, Campo("CODIGO_NATUREZA_OPERACAO").AsString(), clNone);
        rd.Imp(10, 2, Campo("NOME_ENTIDADE_CLIENTE").AsString(), clNone);
        const std::string documento = Campo("CGC_CLIENTE").AsString();
        rd.Imp(10, 62, Campo("tipo_pessoa").AsString() == "J" ? FormataCNPJ(documento) : FormataCPF(documento), clNone);
        rd.Imp(10, 86, Campo("DATA_EMISSAO").AsString(), clNone);
        rd.Imp(12, 2, Campo("ENDERECO_CLIENTE").AsString(), clNone);
        rd.Imp(12, 53, Campo("BAIRRO_CLIENTE").AsString(), clNone);
        rd.Imp(12, 73, Campo("CEP_CLIENTE").AsString(), clNone);
        rd.Imp(12, 86, Campo("DATA_SAIDA").AsString(), clNone);
        rd.Imp(14, 2, Campo("CIDADE_CLIENTE").AsString(), clNone);
        rd.Imp(14, 37, Campo("FONE_CLIENTE").AsString(), clNone);
        rd.Imp(14, 57, Campo("UF_CLIENTE").AsString(), clNone);
        rd.Imp(14, 62, RegistroInscricao(Campo("INSCRICAO_ESTADUAL_CLIENTE").AsVariant(), Campo("TIPO_PESSOA").AsVariant(),
                                   Campo("UF_CLIENTE").AsVariant()), clNone);
        // The seal setting is the company row the parameters query holds now (the previous
        // invoice's, or what the window left there for the first).
        db::Query& parametros = W().Q_Parametros;
        if (parametros.Active() && !parametros.Eof() && parametros.FieldByName("utiliza_selo_fiscal").AsFloat() == 1)
            rd.Imp(15, 10, "ESTA NF ACOMPANHA SELO FISCAL N. " + Campo("SELO_FISCAL").AsString(), clNone);

        // Items, without a limit.
        db::Query& item = AbreItens(W(), calculo == "METODO_J");
        int linha = 23;
        int itens = 0;
        db::Value tipoFrete;
        double quantidadeUltimo = 0;
        for (; !item.Eof(); item.Next(), ++linha, ++itens) {
            auto I = [&](const char* nome) -> db::Field& { return item.FieldByName(nome); };
            rd.Imp(linha, 1, PreencheEsquerda(Formata("#####", I("CODIGO_PRODUTO")), 5), clNone);
            rd.Imp(linha, 7, Copia(I("DESCRICAO").AsString(), 1, 40), clNone);
            rd.Imp(linha, 51, I("CODIGO_SITUACAO_TRIBUTARIA").AsString(), clNone);
            rd.Imp(linha, 55, Copia(I("CODIGO_UNIDADE_MEDIDA").AsString(), 1, 3), clNone);
            rd.Imp(linha, 57, PreencheEsquerda(Formata("00#.###", I("QUANTIDADE")), 7), clNone);
            rd.Imp(linha, 65, PreencheEsquerda(Formata("#####.00", I("PESO_LIQUIDO")), 6), clNone);
            rd.Imp(linha, 72, PreencheEsquerda(Formata("###,##0.00", I("VALOR_UNITARIO")), 8), clNone);
            rd.Imp(linha, 83, PreencheEsquerda(Formata(kValor, I("TOTAL_ITEM")), 10), clNone);
            rd.Imp(linha, 94, Formata("#0", I("ALIQUOTA_ICMS")), clNone);
            tipoFrete = I("tipo_frete").AsVariant();
            quantidadeUltimo = I("QUANTIDADE").AsFloat();
        }

        // Observations: ten items take the place of eleven or twelve, so the first line never
        // lands on the tenth item.
        linha = itens <= 9 ? 34 : itens <= 12 ? 35 : 36;
        AbreObservacao(W(), Campo("sequencial_nota_saida").AsVariant());
        auto Observacao = [&](const std::string& texto) {
            for (const std::string& l : QuebraTextoAspas(U_MERIX::JuntaLinhas(texto), kLargura))
                rd.Imp(linha++, 11, l, clNone);
        };
        if (!Campo("Observacoes_Corpo").IsNull()) Observacao(Campo("OBSERVACOES_CORPO").AsString());
        for (db::Query& obs = W().Q_Observacao; !obs.Eof(); obs.Next())
            Observacao(obs.FieldByName("observacao").AsString());

        AbreParametrosEFrete(W(), tipoFrete);
        db::Query& peso = AbrePesoNota(W());
        const double frete = Campo("frete").AsFloat();

        if (!Campo("observacoes").IsNull()) rd.Imp(38, 40, Campo("observacoes").AsString(), clNone);

        // Totals.
        rd.Imp(40, 14, Formata(kValor, Campo("BASE_ICMS")), clNone);
        rd.Imp(40, 30, Formata(kValor, Campo("IMPOSTO_ICMS")), clNone);
        rd.Imp(40, 55, "0,00", clNone);
        rd.Imp(40, 70, "0,00", clNone);
        rd.Imp(40, 82, Formata(kValor, Campo("total_produtos")), clNone);
        rd.Imp(42, 14, FreteNosTotais(W()), clNone);
        rd.Imp(42, 30, "0,00", clNone);
        rd.Imp(42, 55, Formata(kValor, Campo("despesas_acessorias")), clNone);
        rd.Imp(42, 70, Formata(kValor, Campo("VALOR_TOTAL_IPI")), clNone);
        rd.Imp(42, 82, Formata(kValor, Campo("valor_total")), clNone);

        // Carrier, volumes, order.
        rd.Imp(45, 2, Campo("razao_social_transportadora").AsString(), clNone);
        rd.Imp(45, 57, Campo("tipo_frete").AsString(), clNone);
        rd.Imp(45, 59, Campo("PLACA_VEICULO").AsString(), clNone);
        rd.Imp(45, 75, Campo("cgc_transportadora").AsString(), clNone);
        rd.Imp(47, 2, Campo("endereco_transportadora").AsString(), clNone);
        rd.Imp(47, 48, Campo("cidade_transportadora").AsString(), clNone);
        rd.Imp(47, 70, Campo("uf_transportadora").AsString(), clNone);
        rd.Imp(47, 75, Campo("inscricao_estadual_transp").AsString(), clNone);
        rd.Imp(49, 10, Campo("quantidade_volumes").AsString(), clNone);
        rd.Imp(49, 20, quantidadeUltimo <= 1 ? Campo("especie_volumes").AsString() : std::string("DIVERSOS"), clNone);
        rd.Imp(49, 67, Formata("###.000", Campo("peso_bruto")), clNone);
        rd.Imp(49, 84, Formata("###.000", peso.FieldByName("peso_liquido")), clNone);
        rd.Imp(51, 20, "Pedido No. - " + Campo("Numero_Pedido").AsString(), clNone);

        // Fiscal block: the ICMS summary, or the retained ICMS of the freight service.
        const double percentualBase = parametros.Eof() ? 0 : parametros.FieldByName("PERCENTUAL_BASE").AsFloat();
        const bool freteNaNota = !parametros.Eof() && parametros.FieldByName("imprime_frete_nota").AsFloat() == 1;
        db::Query& fr = W().Q_Frete;
        const double aliquotaFrete = fr.Eof() ? 0 : fr.FieldByName("ALIQUOTA_ICMS").AsFloat();
        if (percentualBase == 0) {
            rd.Imp(52, 2, "Nat Op Base Calc ICMS  Valor do ICMS Aliq", clNone);
            db::Query& resumo = AbreResumo(W());
            linha = 52;
            for (; !resumo.Eof(); resumo.Next()) {
                ++linha;
                auto R = [&](const char* nome) -> db::Field& { return resumo.FieldByName(nome); };
                rd.Imp(linha, 2, AlinhaDireita(R("CODIGO_NATUREZA_OPERACAO").AsString(), 7), clNone);
                if (!freteNaNota) {
                    rd.Imp(linha, 10, Montante(R("BASE_CALCULO").AsFloat()), clNone);
                    rd.Imp(linha, 25, Montante(R("IMPOSTO_DEBITADO").AsFloat()), clNone);
                    rd.Imp(linha, 39, Formata("##0.00", R("Aliquota")), clNone);
                } else {
                    rd.Imp(linha, 11, Montante(R("BASE_CALCULO").AsFloat() - frete), clNone);
                    rd.Imp(linha, 24, AlinhaEsquerda(R("OBSERVACAO").AsString(), 22), clNone);
                    rd.Imp(linha, 49, Montante(R("IMPOSTO_DEBITADO").AsFloat() - aliquotaFrete * frete / 100), clNone);
                    rd.Imp(linha, 66, Formata("##0.00", R("Aliquota")), clNone);
                }
            }
            if (freteNaNota) {
                ++linha;
                rd.Imp(linha, 2, "Base de Cálculo do Frete: ", clNone);
                rd.Imp(linha, 31, Montante(frete), clNone);
                rd.Imp(linha, 57, "ICMS Frete: ", clNone);
                rd.Imp(linha, 66, Montante(aliquotaFrete * frete / 100), clNone);
            }
        } else if (percentualBase > 0 && freteNaNota) {
            const double base = percentualBase * frete / 100;
            rd.Imp(52, 2, "SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)", clNone);
            rd.Imp(53, 5, "VALOR DA PRESTACAO R$        " + Montante(frete), clNone);
            rd.Imp(54, 5, "BASE DE CALCULO    R$        " + Montante(base), clNone);
            rd.Imp(55, 5, "ICMS A SER RETIDO  R$        " + Montante(aliquotaFrete * base / 100), clNone);
        }

        // Receipt stub.
        rd.Imp(61, 86, numero, clNone);
        // The stub names the client by its entity code and name; the print query's NOME_CLIENTE
        // is the name alone, as the other forms print it.
        rd.Imp(63, 20, Campo("CODIGO_ENTIDADE_CLIENTE").AsString() + " - " + Campo("NOME_CLIENTE").AsString(), clNone);
        rd.Imp(63, 75, "R$ " + Formata(kValor, Campo("valor_total")), clNone);
    }, GravacaoNota);
}
