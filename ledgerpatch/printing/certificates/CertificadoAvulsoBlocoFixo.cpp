#include "ledgerpatch/printing/certificates/CertificadoAvulsoBlocoFixo.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "framework/Rotinas.h"
#include "framework/certificados/Certificado.h"
#include "framework/certificados/FormaMurlane.h"
#include "platform/db/DisplayFormat.h"

namespace certificado_avulso::bloco_fixo {

namespace {

const std::string kInicioOrdena = "SELECT * FROM ( ";
const std::string kFimOrdena = " ) ORDER BY PRODUTO";

double NumeroDasNotas(const std::string& notas) {
    const std::string t = Rotinas::TiraEspacos(notas);
    char* fim = nullptr;
    const double v = std::strtod(t.c_str(), &fim);
    if (t.empty() || fim != t.c_str() + t.size()) throw std::runtime_error("NOTAS \"" + notas + "\" is not a number");
    return v;
}

struct Impressao {
    const Layout& l;
    Janela& j;
    Contexto x;
    int b = 0;
    int ultima = 0;
    std::string o;
    int k = 0;

    Impressao(const Layout& layout, Janela& janela) : l(layout), j(janela), x{janela} {}

    int Usadas() const { return b - l.primeira; }
    void Escreve(int linha, const Coluna& c, const std::string& t) {
        if (c.imp) j.RDprint1.Imp(linha, c.coluna, t, print::clNone);
        else j.RDprint1.ImpF(linha, c.coluna, t, print::comp17, print::clNone);
    }
    void NovaPagina() {
        j.RDprint1.Novapagina();
        x.pesoPagina = x.quantidadePagina = 0;
        b = l.primeira;
    }
    void FechaPagina() {
        ImprimeCelulas(l.bloco, x);
        int linha = 0;
        switch (l.continua) {
        case Continua::UltimaLinha: linha = ultima; break;
        case Continua::AbaixoDaUltima: linha = ultima + 1; break;
        case Continua::Linha23: linha = 23; break;
        case Continua::Nenhuma: break;
        }
        if (linha > 0) Escreve(linha, Coluna{l.colunaContinua, 0, 0, l.continuaImp}, "CONTINUA...");
        NovaPagina();
    }

    void MontaObservacao() {
        const std::string memo = MemoAparado(j);
        o = Rotinas::RepeteCaracter("*", l.largura) + "Obs:" + memo;
        k = memo.empty() ? 0 : (Tamanho(o) + l.largura - 1) / l.largura;
    }
    void LinhaObservacao() {
        if (Tamanho(o) < l.largura) o += Rotinas::RepeteCaracter("X", l.largura - Tamanho(o));
        Escreve(b++, Coluna{l.colunaPecas}, certificados::SemQuebraLinha(Rotinas::TiraEspacos(Inicio(o, l.largura))));
        o = Resto(o, l.largura);
    }

    void Remetentes() {
        db::Query& itens = j.Q_Relatorio;
        if (l.remetente == RegraRemetente::Fixo) {
            x.remetente = l.remetenteFixo;
            return;
        }
        x.remetente = itens.FieldByName("REMETENTE").AsString();
        x.embarcador = itens.FieldByName("EMBARCADOR").AsString();
        if (l.remetente != RegraRemetente::Corvela || x.remetente != "CORVELA") return;
        db::Query q("Data_Base");
        q.DatabaseObject = &j.Data_Base;
        q.SQL.Add("Select Razao_Social");
        q.SQL.Add("  from merix_fis.empresa");
        q.SQL.Add(" where codigo_empresa = 3");
        q.Open();
        x.remetente = q.FieldByName("Razao_Social").AsString();
        x.embarcador = "FRIGORIFICO MURLANE LTDA";
    }

    void Executa() {
        if (l.prepara) l.prepara(j);
        db::Query& itens = j.Q_Relatorio;
        if (l.ordena) OrdenaRelatorioPorProduto(itens);
        itens.First();
        if (l.fim == Fim::BlocoObservacao) MontaObservacao();
        Remetentes();
        x.consignatario = itens.FieldByName("CONSIGNATARIO").AsString();
        if (l.referencias) {
            j.ConsignatarioReferencia = x.consignatario;
            j.DestinoReferencia = itens.FieldByName("DESTINO").AsString();
        }
        double nota = 0;
        if (l.porNota && !itens.Eof()) nota = NumeroDasNotas(itens.FieldByName("NOTAS").AsString());
        b = l.primeira;
        while (!itens.Eof()) {
            if (l.porNota) {
                const double atual = NumeroDasNotas(itens.FieldByName("NOTAS").AsString());
                if (atual != nota) {
                    x.notas = db::formatFloat("0", nota);
                    ImprimeCelulas(l.bloco, x);
                    x.notas.clear();
                    NovaPagina();
                    nota = atual;
                }
            }
            if (Usadas() == l.linhas) FechaPagina();
            const double peso = itens.FieldByName("PESO").AsFloat(), quantidade = itens.FieldByName("QUANTIDADE").AsFloat();
            std::string descricao = itens.FieldByName("DESCRICAO").AsString();
            if (l.descricao.corte) descricao = Inicio(descricao, l.descricao.corte);
            Escreve(b, l.descricao, descricao);
            Escreve(b, l.peso, certificados::Numero(peso, ",0.000", l.peso.largura));
            Escreve(b, l.quantidade, certificados::Numero(quantidade, ",0.00", l.quantidade.largura));
            Escreve(b, l.natureza, itens.FieldByName("NATUREZA_VOLUME").AsString());
            x.pesoPagina += peso;
            x.quantidadePagina += quantidade;
            itens.Next();
            ultima = b++;
            if (l.fim == Fim::BlocoObservacao && k > 0 && Usadas() == l.linhas - k) {
                while (Tamanho(o) > 1) LinhaObservacao();
                MontaObservacao();
            }
            VerificaConsignatarioDestino(j);
        }
        if (l.fim == Fim::Pecas) FimComPecas();
        else FimComBloco();
        ImprimeCelulas(l.bloco, x);
    }

    void FimComPecas() {
        if (j.Memo1TemLinhas() || Usadas() < l.linhas) {
            if (Usadas() == l.linhas) FechaPagina();
            if (b != l.primeira) {
                const std::string asteriscos = Rotinas::RepeteCaracter("*", l.asteriscos);
                if (l.asteriscosImp) j.RDprint1.Imp(b, l.colunaAsteriscos, asteriscos, print::clNone);
                else j.RDprint1.ImpF(b, l.colunaAsteriscos, asteriscos, l.fonteAsteriscos, print::clNone);
                ++b;
            }
        }
        for (const std::string& peca : TresPecas(j, l.largura)) {
            if (Usadas() == l.linhas) FechaPagina();
            Escreve(b++, Coluna{l.colunaPecas, 0, 0, l.pecasImp}, peca);
        }
    }

    void FimComBloco() {
        const bool vazio = MemoAparado(j).empty();
        if (vazio && Usadas() < l.linhas && b != l.primeira)
            Escreve(b++, Coluna{l.colunaPecas}, Rotinas::RepeteCaracter("*", l.largura));
        if (!vazio && Usadas() < l.linhas && b != l.primeira)
            while (Usadas() < l.linhas) LinhaObservacao();
    }
};

}  // namespace

void OrdenaRelatorioPorProduto(db::Query& q) {
    const std::string antigo = q.SQL.Text();
    const bool ordenado = antigo.rfind(kInicioOrdena, 0) == 0;
    q.Close();
    if (!ordenado) q.SQL.setText(kInicioOrdena + antigo + kFimOrdena);
    try {
        q.Open();
    } catch (...) {
        q.Close();
        q.SQL.setText(antigo);
        q.Open();
        throw;
    }
}

Layout LayoutMurlane(bool totais, Valor embarcador, Continua continua, RegraRemetente remetente, Fim fim) {
    using namespace certificados::formas;
    using namespace valores;
    const Forma& f = Murlane();
    std::vector<CampoBloco> campos = {{kNotas, Notas}, {kSerie, Serie}};
    if (totais) campos.insert(campos.end(), {{kPeso, PesoPagina}, {kQuantidade, QuantidadePagina}});
    campos.insert(campos.end(), {
        {kTemperatura, Graus}, {kRemetente, RemetenteGuardado}, {kConsignatario, Consignatario},
        {kEmbarcador, embarcador}, {kTransporte, MeioEPlaca}, {kDestino, Destino}, {kHoraLacre, HoraLacre},
        {kNumeroLacre, NumeroLacre}, {kVias, Vias}, {kDia, Dia, Quando::Sempre, print::normal},
        {kMes, Mes, Quando::Sempre, print::normal}, {kAno, Ano2, Quando::Sempre, print::normal},
    });
    Layout l{nullptr, f.primeira, f.linhas, {f.descricao}, {f.peso, 15}, {f.quantidade, 10}, {f.volume},
             CelulasDaForma(f, f, campos), continua, f.continua, false, remetente, nullptr, fim};
    l.asteriscos = f.asteriscos;
    l.colunaAsteriscos = f.descricao;
    l.largura = f.largura;
    l.colunaPecas = f.descricao;
    return l;
}

void Imprime(const Layout& layout, Janela*& janela) {
    Impressao impressao(layout, *janela);
    impressao.Executa();
}

}  // namespace certificado_avulso::bloco_fixo
