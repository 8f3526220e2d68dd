#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Quenvar.h"

#include "framework/Rotinas.h"
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Quenvar_Drenvik.h"
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Quenvar_Soltari.h"
#include "platform/ui/Dispatch.h"

namespace devolucao::folha {

namespace {

struct Folha {
    const FormaUnica& f;
    Devolucao& d;

    void Imp(Pos p, const std::string& texto) const {
        if (p.linha > 0) d.rd.Imp(p.linha, p.coluna, texto);
    }
    void ImpF(Pos p, const std::string& texto, print::TFonte fonte) const {
        if (p.linha > 0) d.rd.ImpF(p.linha, p.coluna, texto, fonte);
    }

    void Cabecalho() const {
        Imp(f.xx, "XX");
        ImpF(f.numero, d.NumeroFormulario(), print::expandido);
        const std::string natureza = Rotinas::Copia(d.Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 40);
        if (f.naturezaComp17) ImpF(f.natureza, natureza, print::comp17);
        else Imp(f.natureza, natureza);
        Imp(f.cfop, d.Texto("CODIGO_NATUREZA_OPERACAO"));
        Imp(f.nome, d.Texto("RAZAO_SOCIAL_CLIENTE"));
        Imp(f.documento, d.documento);
        Imp(f.emissao, d.Texto("DATA_EMISSAO"));
        Imp(f.endereco, d.Texto("ENDERECO_CLIENTE"));
        Imp(f.bairro, d.Texto("BAIRRO_CLIENTE"));
        Imp(f.cep, d.Texto("CEP_CLIENTE"));
        Imp(f.entrada, d.Texto("DATA_ENTRADA"));
        Imp(f.cidade, d.Texto("CIDADE_CLIENTE"));
        Imp(f.fone, d.Texto("FONE_CLIENTE"));
        Imp(f.uf, d.Texto("UF_CLIENTE"));
        Imp(f.inscricao, d.Texto("INSCRICAO_ESTADUAL_CLIENTE"));
        if (f.horaEntrada) Imp(f.hora, d.Texto("HORA_ENTRADA"));
    }

    void Totais() const {
        const char* m = "###,###,##0.00";
        // The freight box prints the entry invoice's freight.
        const std::string valores[2][5] = {
            {d.Formata(m, "BASE_ICMS"), d.Formata(m, "IMPOSTO_ICMS"),
             f.substituicao ? d.Formata(m, "BASE_ICMS_SUBSTITUICAO") : "0,00",
             f.substituicao ? d.Formata(m, "IMPOSTO_ICMS_SUBSTITUICAO") : "0,00", d.Formata(m, "TOTAL_PRODUTOS")},
            {d.Formata(m, "FRETE"), "0,00", d.Formata(m, "DESPESAS_ACESSORIAS"), d.Formata(m, "VALOR_TOTAL_IPI"),
             d.Formata(m, "VALOR_TOTAL")}};
        for (int c = 0; c < 5; ++c) {
            d.rd.Imp(f.linhaTotais1, f.colunasTotais[c], valores[0][c]);
            d.rd.Imp(f.linhaTotais2, f.colunasTotais[c], valores[1][c]);
        }
    }

    void Transporte() const {
        Imp(f.transportadora, d.Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
        Imp(f.tipoFrete, d.Texto("TIPO_FRETE"));
        ImpF(f.placa, d.Texto("PLACA_VEICULO"), print::comp12);
        Imp(f.cgc, d.Texto("CGC_TRANSPORTADORA"));
        Imp(f.enderecoTransp, d.Texto("ENDERECO_TRANSPORTADORA"));
        Imp(f.cidadeTransp, d.Texto("CIDADE_TRANSPORTADORA"));
        Imp(f.ufTransp, d.Texto("UF_TRANSPORTADORA"));
        Imp(f.inscricaoTransp, d.Texto("INSCRICAO_ESTADUAL_TRANSP"));
        Imp(f.volumes, d.Texto("QUANTIDADE_VOLUMES"));
        Imp(f.especie, d.Texto("ESPECIE_VOLUMES"));
        Imp(f.bruto, Rotinas::AlinhaDireita(d.Formata("#,##0.000", "PESO_BRUTO"), 9));
        Imp(f.liquido, Rotinas::AlinhaDireita(d.Formata("#,##0.000", "PESO_LIQUIDO"), 9));
    }

    void Imprime() const {
        Cabecalho();
        db::Query itens;
        AbrePorDevolucao(itens, ConsultaItens(f.comentario), "ID_DEVOLUCAO_CLIENTE", d.Chave());
        int linha = f.linhaItens;
        int contagem = ImprimeItens(d, itens, linha, f.itens);
        contagem += ImprimeObservacoes(d, linha, f.larguraObservacoes, f.colunaObservacoes);
        impressao::VerificaLimiteItens(contagem, f.limite);
        Totais();
        Transporte();
        if (f.primeiraReferencia)
            ImprimeReferencias(d, f.primeiraReferencia, f.ultimaReferencia, f.colunaReferencias);
        ImpF(f.canhotoNumero, d.NumeroFormulario(), print::expandido);
        if (f.linhaListaInferior) ImprimeListaInferior(d, f.linhaListaInferior, f.listaInferior);
    }
};

}  // namespace

void Imprime(TF_Devolucao_Nota_Saida* janela, print::TRDprint* rd, const FormaUnica& forma,
             std::vector<std::pair<int, LayoutDevolucao>> entregas, LayoutDevolucao outros) {
    FormularioDevolucao f;
    f.entregas = std::move(entregas);
    f.outros = outros;
    f.linhas = forma.linhas;
    f.colunas = forma.colunas;
    f.lpp = forma.seis ? print::Seis : print::Oito;
    f.fonte = print::S20cpp;
    if (forma.seis) f.spooler = true;
    f.cabecalho = {.horaEntrada = forma.horaEntrada,
                   .tipoNota = forma.tipoNota,
                   .substituicao = forma.substituicao,
                   .propriedade = false,
                   .comentario = forma.comentario};
    f.imprime = [&forma](Devolucao& d) { Folha{forma, d}.Imprime(); };
    ImprimeDevolucoes(*janela, *rd, f);
}

}  // namespace devolucao::folha

void ImprimeNotaDevolucaoQuenvar(TF_Devolucao_Nota_Saida* janela, print::TRDprint* rd) {
    using namespace devolucao::folha;
    static const FormaUnica kQuenvar{
        .linhas = 86, .colunas = 160, .seis = false, .comentario = "", .substituicao = true, .horaEntrada = true,
        .tipoNota = true,
        .xx = {6, 116}, .numero = {4, 117}, .natureza = {12, 1}, .naturezaComp17 = true, .cfop = {12, 51},
        .nome = {16, 1}, .documento = {16, 96}, .emissao = {16, 140}, .endereco = {19, 1}, .bairro = {19, 83},
        .cep = {19, 112}, .entrada = {19, 140}, .cidade = {21, 1}, .fone = {21, 61}, .uf = {21, 89},
        .inscricao = {21, 96}, .hora = {21, 140},
        .linhaItens = 32,
        .itens = {.codigo = 1, .descricao = 11, .quantidade = 60, .classificacao = 69, .situacao = 76, .unidade = 84,
                  .peso = 97, .unitario = 113, .total = 135, .aliquota = 148, .textoLinhas = 8},
        .limite = 20, .larguraObservacoes = 141, .colunaObservacoes = 11,
        .linhaTotais1 = 56, .linhaTotais2 = 59, .colunasTotais = {19, 50, 85, 115, 145},
        .transportadora = {63, 2}, .tipoFrete = {63, 95}, .placa = {63, 100}, .cgc = {63, 126},
        .enderecoTransp = {65, 2}, .cidadeTransp = {65, 90}, .ufTransp = {65, 120}, .inscricaoTransp = {65, 126},
        .volumes = {68, 11}, .especie = {68, 20}, .bruto = {68, 120}, .liquido = {68, 146},
        .primeiraReferencia = 72, .ultimaReferencia = 78, .colunaReferencias = 2,
        .canhotoNumero = {}, .linhaListaInferior = 0, .listaInferior = {}};
    Imprime(janela, rd, kQuenvar, {{4, ImprimeNotaDevolucaoQuenvarSoltari}, {5, ImprimeNotaDevolucaoQuenvarDrenvik}});
}
