#include "ledgerpatch/printing/certificates/CertificadoAvulsoQuenvar.h"

#include <algorithm>

#include "framework/Rotinas.h"
#include "framework/certificados/Certificado.h"

namespace certificado_avulso::quenvar {

using namespace valores;

std::vector<Celula> Bloco(const int (&p)[20][2], const Variante& v) {
    auto c = [&p](int i, Valor valor, Quando q = Quando::Sempre, print::TFonte f = print::comp17,
                  const char* texto = nullptr) {
        return Celula{p[i][0], p[i][1], valor, q, f, 0, 0, texto};
    };
    return {
        c(0, Notas), c(1, v.serie), c(2, PesoPagina), c(3, QuantidadePagina), c(4, Graus, Quando::GrauDado),
        c(5, PontoEmbarque), c(6, Remetente), c(7, v.firma, Quando::Sempre, print::comp17, v.textoFirma),
        c(8, Consignatario), c(9, v.sif), c(10, EmbarcadorGuardado), c(11, TransporteOuPlaca), c(12, Destino),
        c(13, v.hora, v.quandoHora), c(14, NumeroLacre), c(15, Vias), c(16, PontoEmbarque30, Quando::Sempre, v.fonteData),
        c(17, Dia, Quando::Sempre, v.fonteData), c(18, Mes, Quando::Sempre, v.fonteData),
        c(19, v.ano, Quando::Sempre, v.fonteData),
    };
}

Forma FormaDe(const certificados::formas::FormaQuenvar& f, const Variante& v) {
    int posicoes[20][2];
    for (int i = 0; i < 20; ++i) {
        posicoes[i][0] = f.bloco[i].linha;
        posicoes[i][1] = f.bloco[i].coluna;
    }
    return Forma{f.primeira, f.linhas, 120, f.descricao, f.peso, f.quantidade, f.volume, Bloco(posicoes, v)};
}

const Variante& SerieTres() {
    static const Variante v = [] {
        Variante s;
        s.serie = valores::SerieTres;
        return s;
    }();
    return v;
}

int LinhasObservacao(int caracteres, int largura) {
    return caracteres <= 0 ? 0 : std::min(8, (caracteres + largura - 1) / largura);
}

namespace {

struct Impressao {
    const Layout& l;
    Janela& j;
    Contexto x;
    const Forma* f = nullptr;
    int b = 0;
    std::string texto;

    Impressao(const Layout& layout, Janela& janela) : l(layout), j(janela), x{janela} {}

    void Escreve(int linha, int coluna, const std::string& t) { j.RDprint1.ImpF(linha, coluna, t, print::comp17, print::clNone); }
    int ColunaObservacao() const { return f->observacao ? f->observacao : f->descricao; }
    int ColunaEnchimento() const { return f->enchimento ? f->enchimento : f->descricao; }
    void Enchimento() { Escreve(b++, ColunaEnchimento(), Rotinas::RepeteCaracter("x", f->largura)); }
    void Peca() {
        Escreve(b++, ColunaObservacao(), certificados::SemQuebraLinha(Rotinas::TiraEspacos(Inicio(texto, f->largura))));
        texto = Resto(texto, f->largura);
    }
    void NovaPagina() {
        ImprimeCelulas(f->bloco, x);
        j.RDprint1.Novapagina();
        b = f->primeira;
        x.pesoPagina = x.quantidadePagina = 0;
    }

    void Executa() {
        if (l.prepara) l.prepara(j);
        x.comestivel = VerificaComestivel(j, l.ticket) == 1;
        f = x.comestivel ? &l.comestivel : &l.naoComestivel;
        const int s = f->primeira, n = f->linhas;
        db::Query& itens = j.Q_Relatorio;
        itens.First();
        x.consignatario = itens.FieldByName("CONSIGNATARIO").AsString();
        x.embarcador = itens.FieldByName("EMBARCADOR").AsString();
        texto = MemoAparado(j);
        const int k = LinhasObservacao(Tamanho(texto), f->largura);
        const int c = s + n - 1 - k;
        b = s;
        int contagem = 0;
        while (!itens.Eof()) {
            ++contagem;
            if (b == s + n) NovaPagina();
            const double peso = itens.FieldByName("PESO").AsFloat(), quantidade = itens.FieldByName("QUANTIDADE").AsFloat();
            if (f->codigo) Escreve(b, f->codigo, itens.FieldByName("CODIGO_PRODUTO_SIF").AsString());
            Escreve(b, f->descricao, itens.FieldByName("DESCRICAO").AsString());
            Escreve(b, f->peso, Peso15(peso));
            Escreve(b, f->quantidade, Quantidade10(quantidade));
            Escreve(b, f->volume, itens.FieldByName("NATUREZA_VOLUME").AsString());
            x.pesoPagina += peso;
            x.quantidadePagina += quantidade;
            itens.Next();
            ++b;
            VerificaConsignatarioDestino(j);
            if (k > 0 && contagem == n - k)
                while (b < s + n) Peca();
        }
        // The text again at the foot of the last page, unless the first page ended with it; a
        // text past eight rows goes on over the reserved rows of further pages.
        if (contagem != n - k) texto = MemoAparado(j);
        if (x.comestivel && l.fechoComestivel == Fecho::AposItens) {
            const bool cheia = b == s + n;
            while (!texto.empty() && b < c) Peca();
            if (b - s < n && b <= c) Enchimento();
            if (cheia) texto.clear();
            while (!texto.empty()) {
                if (b == s + n) NovaPagina();
                if (b <= c) Enchimento();
                else Peca();
            }
        } else {
            while (!texto.empty() || b < s + n) {
                if (b == s + n) NovaPagina();
                if (b <= c) Enchimento();
                else Peca();
            }
        }
        ImprimeCelulas(f->bloco, x);
    }
};

}  // namespace

void Imprime(const Layout& layout, Janela*& janela) {
    Impressao impressao(layout, *janela);
    impressao.Executa();
}

}  // namespace certificado_avulso::quenvar
