#include "ledgerpatch/printing/outgoing/U_ImpressaoNotaSaidaSormaki.h"

#include "framework/Rotinas.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/printing/U_Impressao_Nota_Saida_Comum.h"

using namespace impressao;
using print::clNone;

namespace {

constexpr int kLimiteItens = 13;
constexpr const char* kValor = "###,###,##0.00";

}  // namespace

void ImprimeNotaSaidaSormaki(TF_Nota_Faturada*& Janela) {
    auto W = [&]() -> TF_Nota_Faturada& { return *Janela; };
    auto Campo = [&](const char* nome) -> db::Field& { return W().Q_Imprime_Nota.FieldByName(nome); };

    W().RDprint.TamanhoQteLinhas = 66;
    W().RDprint.TamanhoQteColunas = 160;
    W().RDprint.TamanhoQteLPP = print::Seis;
    W().RDprint.FonteTamanhoPadrao = print::S20cpp;
    W().RDprint.UsaGerenciadorImpr = true;
    U_MERIX::BuscaConfig("calculo_faturamento");  // read by every layout; Sormaki bills one way only
    ReabreImpressaoPorChaves(W());

    while (!W().Q_Imprime_Nota.Eof()) {
        // One job per invoice.
        TrabalhoNotas trabalho(W().RDprint);
        W().RDprint.Abrir();
        W().RDprint.Setup();
        W().RDprint.OpcoesPreview.BotaoImprimir = W().RDprint.OpcoesPreview.Preview ? print::Inativo : print::Ativo;
        {
            print::TRDprint& rd = W().RDprint;
            const bool grava = !rd.OpcoesPreview.Preview && Campo("SITUACAO").AsString() != "I";
            if (W().NotaInicial == 0) W().ProximaNota = trabalho.Sorteia(Campo("Codigo_Empresa").AsFloat(), false);

            rd.Imp(4, 96, "XX", clNone);
            rd.ImpF(4, 128, NumeroFormulario(W().ProximaNota), print::expandido, clNone);
            rd.ImpF(9, 1, Copia(Campo("DESCRICAO_NATUREZA_OPERACAO").AsString(), 1, 40), print::comp17, clNone);
            std::string cfop = Rotinas::TiraEspacos(Campo("CODIGO_NATUREZA_OPERACAO").AsString());
            rd.Imp(9, 52, Copia(cfop, 1, 1) + "." + Copia(cfop, 2, 15), clNone);
            rd.Imp(12, 1, Campo("NOME_CLIENTE").AsString(), clNone);
            const std::string tipoPessoa = Campo("tipo_pessoa").AsString();
            rd.Imp(12, 96, DocumentoCliente(tipoPessoa, Campo("CGC_CLIENTE").AsString()), clNone);
            rd.Imp(12, 138, Campo("DATA_EMISSAO").AsString(), clNone);
            rd.Imp(14, 1, Campo("ENDERECO_CLIENTE").AsString(), clNone);
            rd.Imp(14, 83, Campo("BAIRRO_CLIENTE").AsString(), clNone);
            rd.Imp(14, 111, Campo("CEP_CLIENTE").AsString(), clNone);
            rd.Imp(14, 138, Campo("DATA_SAIDA").AsString(), clNone);
            rd.Imp(16, 1, Campo("CIDADE_CLIENTE").AsString(), clNone);
            rd.Imp(16, 68, Campo("FONE_CLIENTE").AsString(), clNone);
            rd.Imp(16, 90, Campo("UF_CLIENTE").AsString(), clNone);
            rd.Imp(16, 96, tipoPessoa == "E" ? std::string("ISENTO") : Campo("INSCRICAO_ESTADUAL_CLIENTE").AsString(),
                   clNone);

            const bool suframa = IsencaoSuframa(W());

            // Receivables. The titles of an invoice that is written back print with its form number
            // (the write-back renumbers them in the same transaction); the others print as stored.
            int linha = 18;
            int coluna = 1;
            db::Query& fatura = W().Q_Fatura;
            fatura.Close();
            fatura.ParamByName("Sequencial_Nota_Saida").AsVariant(Campo("SEQUENCIAL_NOTA_SAIDA").AsVariant());
            fatura.Open();
            while (!fatura.Eof()) {
                std::string numero = fatura.FieldByName("numero_titulo").AsString();
                if (grava) numero = TituloNaNota(numero, W().ProximaNota);
                std::string texto = numero + "  " + fatura.FieldByName("data_vencimento").AsString() + "  " +
                                    Formata(kValor, fatura.FieldByName("valor"));
                int largura = Rotinas::Comprimento(texto);
                if (largura + coluna > 146) {
                    ++linha;
                    coluna = 1;
                }
                rd.Imp(linha, coluna, texto, clNone);
                coluna += largura + 10;
                fatura.Next();
            }

            // Items.
            db::Query& item = AbreItensFrig(W());
            linha = 21;
            int contagem = 0;
            db::Value tipoFrete;
            while (!item.Eof()) {
                ++linha;
                ++contagem;
                auto I = [&](const char* nome) -> db::Field& { return item.FieldByName(nome); };
                tipoFrete = I("tipo_frete").AsVariant();
                if (I("CODIGO_PRODUTO").IsNull()) {
                    if (I("observacao_corpo").IsNull()) {
                        rd.Imp(linha, 9, Copia(I("DESCRICAO").AsString(), 1, 40), clNone);
                        if (I("TOTAL_ITEM").AsFloat() > 0)
                            rd.Imp(linha, 135, Rotinas::PreencheEsquerda(Formata(kValor, I("TOTAL_ITEM")), 10), clNone);
                    } else {
                        ImprimeTextoLinhas(rd, I("observacao_corpo").AsString(), linha, contagem, 11);
                        if (I("DESCONTO_SUFRAMA").AsFloat() != 0)
                            rd.Imp(linha, 135, Rotinas::PreencheEsquerda(Formata(kValor, I("DESCONTO_SUFRAMA")), 10),
                                   clNone);
                    }
                } else {
                    rd.Imp(linha, 1, Rotinas::PreencheEsquerda(Formata("#####", I("CODIGO_PRODUTO")), 5), clNone);
                    rd.Imp(linha, 9, Copia(I("DESCRICAO").AsString(), 1, 40), clNone);
                    rd.Imp(linha, 76, Copia(I("CODIGO_CLASSIFICACAO").AsString(), 1, 5), clNone);
                    rd.Imp(linha, 84, I("CODIGO_SITUACAO_TRIBUTARIA").AsString(), clNone);
                    rd.Imp(linha, 93, Copia(I("CODIGO_UNIDADE_MEDIDA").AsString(), 1, 3), clNone);
                    rd.Imp(linha, 97, Rotinas::PreencheEsquerda(Formata("#####.00", I("PESO_LIQUIDO")), 7), clNone);
                    rd.Imp(linha, 108, Rotinas::PreencheEsquerda(Formata(kValor, I("VALOR_UNITARIO")), 10), clNone);
                    rd.Imp(linha, 127, Rotinas::PreencheEsquerda(Formata(kValor, I("TOTAL_ITEM")), 10), clNone);
                    if (!suframa) rd.Imp(linha, 145, Formata("#0.0", I("ALIQUOTA_ICMS")), clNone);
                }
                item.Next();
            }

            ++linha;
            AbreObservacao(W(), Campo("SEQUENCIAL_NOTA_SAIDA").AsVariant());
            for (db::Query& obs = W().Q_Observacao; !obs.Eof(); obs.Next())
                ImprimeObservacaoPartes(rd, obs.FieldByName("OBSERVACAO").AsString(), linha, contagem, 143, 11);
            if (contagem < 12) ++linha;
            ImprimeNotaFrete(W(), rd, linha, contagem, 11);
            VerificaLimiteItens(contagem, kLimiteItens);

            AbreParametrosEFrete(W(), tipoFrete);

            rd.Imp(41, 19, Formata(kValor, Campo("BASE_ICMS")), clNone);
            rd.Imp(41, 50, Formata(kValor, Campo("IMPOSTO_ICMS")), clNone);
            rd.Imp(41, 85, "0,00", clNone);
            rd.Imp(41, 115, "0,00", clNone);
            rd.Imp(41, 140, Formata(kValor, Campo("total_produtos")), clNone);
            rd.Imp(43, 19, FreteNosTotais(W()), clNone);
            rd.Imp(43, 50, "0,00", clNone);
            rd.Imp(43, 85, Formata(kValor, Campo("despesas_acessorias")), clNone);
            rd.Imp(43, 115, Formata(kValor, Campo("VALOR_TOTAL_IPI")), clNone);
            rd.Imp(43, 140, Formata(kValor, Campo("valor_total")), clNone);

            rd.Imp(46, 2, Campo("razao_social_transportadora").AsString(), clNone);
            rd.Imp(46, 73, Campo("tipo_frete").AsString(), clNone);
            rd.ImpF(46, 79, Campo("PLACA_VEICULO").AsString(), print::comp12, clNone);
            rd.Imp(46, 105, Campo("cgc_transportadora").AsString(), clNone);
            rd.Imp(48, 2, Campo("endereco_transportadora").AsString(), clNone);
            rd.Imp(48, 70, Campo("cidade_transportadora").AsString(), clNone);
            rd.Imp(48, 97, Campo("uf_transportadora").AsString(), clNone);
            rd.Imp(48, 105, Campo("inscricao_estadual_transp").AsString(), clNone);
            if (Campo("quantidade_volumes").AsFloat() != 0)
                rd.Imp(50, 11, Campo("quantidade_volumes").AsString(), clNone);
            rd.Imp(50, 20, Campo("especie_volumes").AsString(), clNone);
            rd.Imp(50, 51, Campo("marca").AsString(), clNone);
            rd.Imp(50, 105, Formata("###.00", Campo("peso_bruto")), clNone);
            rd.Imp(50, 138, Formata("###.00", Campo("peso_liquido")), clNone);
            rd.Imp(51, 23, "Pedido No. - " + Campo("Numero_Pedido").AsString(), clNone);

            trabalho.NotaConcluida(grava ? GravacaoNotaC(W(), W().ProximaNota) : Gravacao{});
            if (grava && W().NotaInicial > 0) W().ProximaNota = W().ProximaNota + 1;
            W().Q_Imprime_Nota.Next();
            trabalho.Fecha();
        }
        if (!ContinuaLote(W())) break;
    }
    W().Q_Imprime_Nota.Close();
}
